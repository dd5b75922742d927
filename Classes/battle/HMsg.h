// HMsg: one of the player's own multiplay commands, waiting in the world's
// ownMsgList for the frame at which both sides execute it. Same fields, in the
// same order, as the channel's Msg.
#pragma once
#include <string>

#include "net/Msg.h"

class HMsg {
public:
    std::string msgType;    // one-letter code
    std::string sourceIDs;  // unit ids joined by "|"
    int targetID = 0;
    int value0 = 0, value1 = 0, value2 = 0, value3 = 0;
    int startTime = 0;  // gameFrameTimer value at which it runs
};

// The record as the channel carries it: field for field.
inline Msg toMsg(const HMsg& record) {
    Msg msg;
    msg.msgType = record.msgType;
    msg.sourceIDs = record.sourceIDs;
    msg.targetID = record.targetID;
    msg.value0 = record.value0;
    msg.value1 = record.value1;
    msg.value2 = record.value2;
    msg.value3 = record.value3;
    msg.startTime = record.startTime;
    return msg;
}
