// The battle HUD's side of the action game's item pages: it reads the battle
// world's item sheets and opens its popups on its own stack.
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"
#include "storage/FileUtils.h"
#include "ui/Button.h"
#include "ui/Widget.h"

using namespace engine;

const ItemSheets* HudLayer::itemSheets() const { return GameManager::getInstance()->getWorld(); }

bool HudLayer::addItemPopup(Node* page, int zOrder) {
    addChild(page, zOrder);
    setAsPopup(page);
    ddiyong(page);
    return true;
}

Sprite* HudLayer::addSpriteToButton(const std::string& fileName, ui::Button* button, ui::TextureResType type) {
    if (!button) return nullptr;
    const bool fromSheet = type == ui::TextureResType::PLIST;
    Sprite* sprite = fromSheet ? Sprite::createWithSpriteFrameName(fileName) : Sprite::create(fileName);
    if (!sprite) {
        log("HudLayer::addSpriteToButton: no picture \"%s\"", fileName.c_str());
        return nullptr;
    }
    button->addChild(sprite);
    sprite->setName("sprite");
    sprite->setPosition(Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    return sprite;
}
