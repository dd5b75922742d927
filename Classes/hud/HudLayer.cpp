#include "hud/HudLayer.h"

#include "core/CreateNode.h"
#include "core/GameManager.h"

HudLayer* HudLayer::create() { return createNode<HudLayer>(); }

void HudLayer::onMenuClick() {
    GameManager::getInstance()->playSoundEffect(3);
    isMenuOpen = true;
}

void HudLayer::videoDone() {
    int index = GameManager::getInstance()->videoIndex;
    if (index >= 4 && index <= 6) isSupportVideoDone = true;
}
