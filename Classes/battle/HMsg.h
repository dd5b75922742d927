// HMsg: one of the player's own multiplay commands, waiting in the world's
// ownMsgList for the frame at which both sides execute it. Same fields, in the
// same order, as the channel's Msg.
#pragma once
#include <string>

class HMsg {
public:
    std::string msgType;    // one-letter code
    std::string sourceIDs;  // unit ids joined by "|"
    int targetID = 0;
    int value0 = 0, value1 = 0, value2 = 0, value3 = 0;
    int startTime = 0;  // gameFrameTimer value at which it runs
};
