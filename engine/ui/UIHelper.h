// Helper: lookups in widget trees and small shared widget chores.
// The seek functions search depth-first, the root first, through widgets and
// plain nodes alike (a scroll view's items are found through its container).
#pragma once
#include <string>

#include "base/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace engine::ui {

class Widget;

class Helper {
public:
    // The first widget named `name` in the tree of `root` (root included), or null.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
    // The same for any node (sprites and plain nodes of a layout).
    static Node* seekNodeByName(Node* root, const std::string& name);
    // Applies percent sizes and positions again from `root` down (after its size changed).
    static void doLayout(Node* root);

    // A font name ending in ".ttf" or ".otf" is a font file; anything else a system font name.
    static bool isFontFile(const std::string& fontName);
    static void setLabelFont(Label* label, const std::string& fontName, float fontSize);
};

}  // namespace engine::ui
