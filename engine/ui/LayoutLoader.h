// LayoutLoader: builds a node tree from a layout file in our JSON layout
// format (engine/ui/LAYOUT_FORMAT.md). A name ending in ".csb" (the layout
// editor's name for a layout) reads the file of the same stem ending in
// ".json"; any other name is read as it stands. Files are found through the
// search path.
//
// Bad input never crashes and never half-applies a broken value:
//   - a missing file, a file that is not valid JSON (garbage, truncated), or
//     one without a "root" object: logged, null;
//   - an unknown node type: logged, built as a plain Node (its name, geometry
//     and children are kept, so lookups below it still work);
//   - a member of the wrong JSON type, a negative or non-finite size, a value
//     out of range: logged, that member is ignored;
//   - nesting deeper than kMaxDepth or more than kMaxNodes nodes: logged, the
//     excess is skipped.
#pragma once
#include <string>

#include "base/Geometry.h"

namespace engine {
class Node;
}

namespace engine::ui {

class LayoutLoader {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxNodes = 20000;

    // The root node of the layout (autoreleased), or null when it cannot be read.
    static Node* createNode(const std::string& filename);
    // Loaded at `size`: the root takes that size and percent sizes and positions follow it.
    static Node* createNode(const std::string& filename, const Size& size);
    // Loaded at the visible size of the screen.
    static Node* createNodeWithVisibleSize(const std::string& filename);
    // From layout text; `source` names it in log lines.
    static Node* createNodeFromString(const std::string& json, const std::string& source = "(layout text)");

    // The file a layout name reads: "X.csb" -> "X.json", anything else unchanged.
    static std::string layoutFileFor(const std::string& name);
};

}  // namespace engine::ui
