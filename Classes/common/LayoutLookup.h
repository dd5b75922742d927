// LayoutLookup: a page's way to the named widgets of its layouts. Layout files
// are assets and may lack a name: such a lookup gives null and says so in the
// log once per name (a page polled every 0.1 s would otherwise repeat it), and
// the page carries on without that widget.
//
// Also the small chores every page does with what it finds: texts from the
// language sheet, click handlers, the title plate sized to its text.
#pragma once
#include <functional>
#include <set>
#include <string>

namespace engine {
class Node;
class Ref;
namespace ui {
class Widget;
}
}  // namespace engine

class LayoutLookup {
public:
    static constexpr float kTitlePlateHeight = 104.39f;

    // `owner` names the page in the log lines ("Title", "Intro").
    explicit LayoutLookup(std::string owner) : _owner(std::move(owner)) {}

    // The first node named `name` under `root` (root included); null, logged once, when absent.
    engine::Node* node(engine::Node* root, const std::string& name);
    // The same for a widget (a node of another type counts as absent).
    engine::ui::Widget* widget(engine::Node* root, const std::string& name);
    // The node `child` under the node `parent` under `root`.
    engine::Node* node(engine::Node* root, const std::string& parent, const std::string& child);

    // The text widget or label `name` shows the sheet's text of `key` (or `text` as given).
    void setText(engine::Node* root, const std::string& name, const std::string& key);
    void setPlainText(engine::Node* root, const std::string& name, const std::string& text);
    // Sets the text of a text widget, engine label or glyph label; false for any other node.
    static bool setNodeText(engine::Node* node, const std::string& text);
    // The text a text widget, text field, engine label or glyph label shows ("" for others).
    static std::string nodeText(engine::Node* node);

    // Binds `handler` to the click of widget `name`; returns the widget (null when absent).
    engine::ui::Widget* onClick(engine::Node* root, const std::string& name,
                                std::function<void(engine::Ref*)> handler);
    // Shows the sheet's text of `key` in the plate's "lblTitle", widens the
    // plate (a nine-slice image) to the text plus 100 at the plate height,
    // and centres the text in it.
    void setTitlePlate(engine::Node* titleBack, const std::string& key);

    // Names logged as missing so far.
    const std::set<std::string>& missing() const { return _missing; }

private:
    void reportMissing(const std::string& name);

    std::string _owner;
    std::set<std::string> _missing;
};
