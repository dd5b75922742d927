/*
 * Puts a dark cover and a text on a parent as two separate children, and takes them away again by
 * name. The names given in show() are the ones hide() searches for, so they must change together.
 */
#include "common/LoadingIndicator.h"

#include "common/LanguageManager.h"
#include "render/Label.h"
#include "ui/Button.h"

using namespace engine;

namespace loadingIndicator {

ui::Button* show(Node* parent, const Size& size) {
    if (!parent) return nullptr;
    ui::Button* cover = ui::Button::create("uiBoxSmall.png", "", "", ui::TextureResType::PLIST);
    if (cover) {
        parent->addChild(cover, kCoverZOrder);
        cover->setScale(100);
        cover->setOpacity(150);
        cover->setColor(Color3B::BLACK);
        cover->setPosition(size.width / 2, size.height / 2);
        cover->setName("btnIndicator");
    }
    Label* text = LanguageManager::getInstance()->getLocalizedLabel("Loading...", Color4B(255, 255, 255, 255), 80);
    if (text) {
        // A child of the parent, not of the cover, so the cover's scale of 100 and its opacity do
        // not reach the text.
        parent->addChild(text, kTextZOrder);
        text->setPosition(size.width / 2, size.height / 2);
        text->setName("lblIndicator");
    }
    return cover;
}

void hide(Node* parent, int limit) {
    if (!parent) return;
    static const char* const kNames[] = {"btnIndicator", "lblIndicator"};
    for (const char* name : kNames) {
        // Each show() adds another pair, so one name can occur several times. With a limit of 11
        // and three covers, three are removed and the fourth search ends the loop.
        for (int i = 0; i < limit; ++i) {
            Node* node = parent->getChildByName(name);
            if (!node) break;
            node->removeFromParentAndCleanup(true);
        }
    }
}

}  // namespace loadingIndicator
