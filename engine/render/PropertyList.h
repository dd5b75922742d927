// PropertyList: reads property-list files (XML or binary, through libplist)
// into Values, and the "{x,y}" / "{{x,y},{w,h}}" strings that sprite sheets
// and particle files keep geometry in. Broken input gives false and a log line.
#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Value.h"

namespace engine {

class PropertyList {
public:
    // Nesting deeper than this is refused rather than followed.
    static constexpr int kMaxDepth = 64;

    // The file's top-level dictionary; false (logged) when missing or not a dictionary plist.
    static bool readFile(const std::string& filename, ValueMap& out);
    // `what` names the data in log lines.
    static bool parse(const std::string& data, const std::string& what, ValueMap& out);

    // The value under `key`, or null.
    static const Value* find(const ValueMap& map, const char* key);

    // A file name read from a property list may only name a file under the asset
    // folders: not absolute, no "..".
    static bool isAssetRelative(const std::string& name);

    // Strict parsers: false for anything but the exact shape with finite numbers.
    static bool parseVec2(const std::string& text, Vec2& out);
    static bool parseSize(const std::string& text, Size& out);
    static bool parseRect(const std::string& text, Rect& out);
};

}  // namespace engine
