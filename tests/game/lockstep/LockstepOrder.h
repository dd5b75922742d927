// An own order of a player, as the tap interpreter hands it to HelloWorld::queueOwnOrder: the
// in-process match and the lockstep client program script their orders with it.
#pragma once
#include <string>

#include "battle/HMsg.h"

namespace lockstep {

inline HMsg order(const char* code, const std::string& ids, int targetID = 0, int v0 = 0, int v1 = 0, int v2 = 0) {
    HMsg m;
    m.msgType = code;
    m.sourceIDs = ids;
    m.targetID = targetID;
    m.value0 = v0;
    m.value1 = v1;
    m.value2 = v2;
    return m;
}

}  // namespace lockstep
