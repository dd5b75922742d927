/*
 * Creates the box and the text as separate nodes, so the text is no child of the box and callers
 * give both the same position; showTyped then cuts the text to a byte count.
 */
#include "core/TalkBox.h"

#include "base/Utf8.h"
#include "core/LanguageManager.h"
#include "core/Node.h"
#include "render/Label.h"
#include "ui/ImageView.h"

using namespace engine;

ui::ImageView* talkBox::addBox(Node* parent, const Vec2& at, int z, std::function<void()> onTap) {
    auto* box = ui::ImageView::create("uiBox.png");
    // Without a parent the box comes back unattached, with no size, position or tap handler set.
    if (!box || !parent) return box;
    box->setScale9Enabled(true);
    box->setTouchEnabled(true);
    box->setContentSize(kBoxSize);
    box->setPosition(at);
    if (onTap) box->addClickEventListener([onTap](Ref*) { onTap(); });
    parent->addChild(box, z);
    return box;
}

Label* talkBox::addText(Node* parent, const Vec2& at, const std::string& text, int fontSize) {
    Label* label = LanguageManager::getInstance()->getLocalizedLabel(text.c_str(), Color4B(0, 0, 0, 255), fontSize);
    if (!label || !parent) return label;
    label->setName("lbl");
    label->setPosition(at + Vec2(kTextOffset, 0));
    label->setDimensions(kTextArea.width, kTextArea.height);
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    parent->addChild(label);
    return label;
}

// For "né", three bytes in UTF-8, a count of 2 shows "n"; a negative count shows nothing.
void talkBox::showTyped(Label* label, const std::string& text, int bytes) {
    if (!label) return;
    // A partly typed character waits for its last byte.
    label->setString(text.substr(0, utf8::prefixLength(text, bytes < 0 ? 0 : size_t(bytes))));
}
