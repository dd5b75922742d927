// The fuzz targets' reading of a multiplay command line
// "code,ids,target,v0,v1,v2,v3,frame" into a Msg: numbers clamped to int,
// missing fields empty or 0. The frame field is left to the caller.
#pragma once
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/FieldText.h"
#include "net/Msg.h"

namespace fuzz {

inline long long clampedNumber(const std::string& text) {
    return std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 10), INT_MIN, INT_MAX);
}

// The fields of the line (8 at least) and the Msg of its first seven.
inline Msg readCommandLine(const std::string& line, std::vector<std::string>& fields) {
    fields = splitFields(line, ",");
    fields.resize(std::max<size_t>(fields.size(), 8));
    Msg msg;
    msg.msgType = fields[0];
    msg.sourceIDs = fields[1];
    msg.targetID = int(clampedNumber(fields[2]));
    msg.value0 = int(clampedNumber(fields[3]));
    msg.value1 = int(clampedNumber(fields[4]));
    msg.value2 = int(clampedNumber(fields[5]));
    msg.value3 = int(clampedNumber(fields[6]));
    return msg;
}

}  // namespace fuzz
