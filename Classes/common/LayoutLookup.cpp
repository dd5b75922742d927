/*
 * Finds nodes by name under a layout root and reads or writes their text, turning an absent name
 * into a null result and a log line. The lookups feed the other methods: setText fetches the
 * sheet's text and passes it to setPlainText, which finds the node and lets setNodeText choose the
 * setter by the node's run-time type. The names already reported live in the object, so two
 * LayoutLookup objects each log the same name once.
 */
#include "common/LayoutLookup.h"

#include "base/Log.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "render/Label.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextField.h"
#include "ui/UIHelper.h"

using namespace engine;

void LayoutLookup::reportMissing(const std::string& name) {
    // The insert both tests and records: its second member is true only when the name was not in
    // the set yet.
    if (_missing.insert(name).second) log("%s: no \"%s\" in the layout; going on without it", _owner.c_str(), name.c_str());
}

Node* LayoutLookup::node(Node* root, const std::string& name) {
    Node* found = root ? ui::Helper::seekNodeByName(root, name) : nullptr;
    if (!found) reportMissing(name);
    return found;
}

ui::Widget* LayoutLookup::widget(Node* root, const std::string& name) {
    // A null root, an absent name and a node that is no widget all end as null here, so one check
    // reports the three.
    auto* found = dynamic_cast<ui::Widget*>(root ? ui::Helper::seekNodeByName(root, name) : nullptr);
    if (!found) reportMissing(name);
    return found;
}

Node* LayoutLookup::node(Node* root, const std::string& parent, const std::string& child) {
    Node* up = node(root, parent);
    // The lookup of the parent has already reported it, so nothing is logged twice. A missing
    // child is recorded with its path, as in "panel/icon", which keeps it apart from an "icon"
    // missing under another parent.
    if (!up) return nullptr;
    Node* found = ui::Helper::seekNodeByName(up, child);
    if (!found) reportMissing(parent + "/" + child);
    return found;
}

bool LayoutLookup::setNodeText(Node* node, const std::string& text) {
    // A text widget goes through LanguageManager because its font and outline copies must follow
    // the new text; the two label kinds take the string alone. A null node matches no cast and
    // gives false.
    if (auto* widget = dynamic_cast<ui::Text*>(node)) {
        LanguageManager::getInstance()->setLocalizedStringNotKey(widget, text);
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        label->setString(text);
    } else if (auto* glyphs = dynamic_cast<QuilLabel*>(node)) {
        glyphs->setString(text);
    } else {
        return false;
    }
    return true;
}

std::string LayoutLookup::nodeText(Node* node) {
    if (auto* widget = dynamic_cast<ui::Text*>(node)) return widget->getString();
    if (auto* field = dynamic_cast<ui::TextField*>(node)) return field->getString();
    if (auto* label = dynamic_cast<Label*>(node)) return label->getString();
    if (auto* glyphs = dynamic_cast<QuilLabel*>(node)) return glyphs->getString();
    return "";
}

void LayoutLookup::setText(Node* root, const std::string& name, const std::string& key) {
    setPlainText(root, name, LanguageManager::getInstance()->getText(key));
}

void LayoutLookup::setPlainText(Node* root, const std::string& name, const std::string& text) {
    Node* found = node(root, name);
    // An absent node was reported by node() under its plain name. One that exists but cannot show
    // text gets an entry of its own, such as "lblGold (a text)", so the log tells the two cases
    // apart.
    if (found && !setNodeText(found, text)) reportMissing(name + " (a text)");
}

ui::Widget* LayoutLookup::onClick(Node* root, const std::string& name, std::function<void(Ref*)> handler) {
    ui::Widget* found = widget(root, name);
    if (found) found->addClickEventListener(std::move(handler));
    return found;
}

void LayoutLookup::setTitlePlate(Node* titleBack, const std::string& key) {
    if (!titleBack) return;
    auto* label = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(titleBack, "lblTitle"));
    if (!label) {
        reportMissing("titleBack/lblTitle");
        return;
    }
    // The text must be set before the measuring below, or the plate would be sized to the previous
    // text.
    label->setString(LanguageManager::getInstance()->getText(key));
    // The content size ignores the label's own scale, hence the factor: a text 300 wide at scale
    // 0.5 gives 300 * 0.5 + 100 = 250, and the label goes to x 125.
    const float width = label->getContentSize().width * label->getScaleX() + 100;
    if (auto* plate = dynamic_cast<ui::ImageView*>(titleBack)) {
        plate->setScale9Enabled(true);
        plate->setContentSize(Size(width, kTitlePlateHeight));
    }
    label->setPositionX(width / 2);
}
