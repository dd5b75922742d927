// Msg: one command of the multiplay lockstep as it travels on the channel.
#pragma once
#include <string>

class Msg {
public:
    std::string msgType;    // one-letter code
    std::string sourceIDs;  // unit ids joined by "|"
    int targetID = 0;
    int value0 = 0, value1 = 0, value2 = 0, value3 = 0;
    int startTime = 0;  // frame at which both sides execute it
};
