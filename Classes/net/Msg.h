// Msg: one command of the multiplay lockstep as it travels on the channel:
// a one-letter code, the unit ids it concerns ("|"-joined), a target, four
// values and the frame at which both peers execute it. A new record has empty
// strings and all numbers 0.
#pragma once
#include <string>

class Msg {
public:
    std::string msgType;
    std::string sourceIDs;
    int targetID = 0;
    int value0 = 0, value1 = 0, value2 = 0, value3 = 0;
    int startTime = 0;
};
