// The action game's role-playing pages over the battle world: the battle HUD
// opens them with their fixed texts and pauses the world under them (the
// pages themselves are legacy/RolePages; no screen of the game opens one).
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "hud/HudLayer.h"

void HudLayer::pausePageWorld() {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world) return;
    world->isInEvent = false;
    world->pauseLayer();
}
