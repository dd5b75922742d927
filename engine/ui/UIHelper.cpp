/*
 * Walks node trees to find nodes or lay them out, and applies a font name to a label as either a
 * font file or a system font. The three lookups share the recursive seek and differ only in the
 * match they pass.
 */
#include "ui/UIHelper.h"

#include <cctype>

#include "render/Label.h"
#include "ui/Widget.h"

namespace engine::ui {

namespace {
// The suffix must be lower case, since only s is folded: "Arial.TTF" matches ".ttf" from index 5
// on.
bool endsWith(const std::string& s, const char* suffix) {
    std::string x(suffix);
    if (s.size() < x.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - x.size() + i])) != x[i]) return false;
    return true;
}

template <class Match>
Node* seek(Node* root, const Match& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (Node* child : root->getChildren())
        if (Node* found = seek(child, match)) return found;
    return nullptr;
}
}  // namespace

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    if (name.empty()) return nullptr;
    // The static cast holds because the match accepts only nodes that are widgets.
    return static_cast<Widget*>(
        seek(root, [&](Node* n) { return n->getName() == name && dynamic_cast<Widget*>(n); }));
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    return static_cast<Widget*>(seek(root, [&](Node* n) { return n->getTag() == tag && dynamic_cast<Widget*>(n); }));
}

Node* Helper::seekNodeByName(Node* root, const std::string& name) {
    if (name.empty()) return nullptr;
    return seek(root, [&](Node* n) { return n->getName() == name; });
}

void Helper::doLayout(Node* root) {
    if (!root) return;
    for (Node* child : root->getChildren()) {
        // A child is sized before its own children: with 50% at two levels under a width of 400,
        // they get 200, then 100.
        if (auto* widget = dynamic_cast<Widget*>(child)) widget->updateSizeAndPosition(root->getContentSize());
        doLayout(child);
    }
}

bool Helper::isFontFile(const std::string& fontName) {
    return endsWith(fontName, ".ttf") || endsWith(fontName, ".otf") || endsWith(fontName, ".ttc");
}

void Helper::setLabelFont(Label* label, const std::string& fontName, float fontSize) {
    if (!label) return;
    if (isFontFile(fontName)) {
        // Starts from the label's present config, so the fields not set here survive.
        TTFConfig config = label->getTTFConfig();
        config.fontFilePath = fontName;
        config.fontSize = fontSize;
        config.outlineSize = label->getOutlineSize();  // keep an outline already set
        label->setTTFConfig(config);
    } else {
        label->setSystemFontName(fontName);
        label->setSystemFontSize(fontSize);
    }
}

}  // namespace engine::ui
