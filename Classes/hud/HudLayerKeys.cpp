// The HUD's keys and game controllers. Of the keys only the back key acts in
// a battle, on release: it closes the top popup, leaves a raid for the own
// base, or opens the battle menu. A key pressed while the action game's dialog
// box is open advances the box instead (no screen opens one). Controllers are
// only reported to the log.
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "events/Controller.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerController.h"
#include "hud/HudLayer.h"
#include "legacy/SideScroller.h"

using namespace engine;

// The battle acts on key release only; a press reaches only an open dialog box, and none while a warp is
// pending.
void HudLayer::onKeyPressed(EventKeyboard::KeyCode, Event*) {
    const HelloWorld* world = GameManager::getInstance()->getWorld();
    if (world && world->indexToWarp != sideScroller::kNoWarp) return;
    forwardKeyToDialog();
}

void HudLayer::onKeyReleased(EventKeyboard::KeyCode key, Event*) {
    if (key != EventKeyboard::KeyCode::KEY_BACK) return;
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!popupArray.empty()) {
        closePopup();
        if (popupArray.empty() && world && world->isPaused) world->resumeLayer();
        return;
    }
    if (isRaid) {
        goToBattleScene();
        return;
    }
    if (world && HelloWorld::isArena(world->gameMode)) return;
    onMenuClick();
}

void HudLayer::keyDown(int key) {
    setKeyFlag(key, true);
}

void HudLayer::keyUp(int key) {
    setKeyFlag(key, false);
}

void HudLayer::registerControllerListener() {
    auto* pads = EventListenerController::create();
    pads->onConnected = [](Controller*, Event*) { log("Game controller connected"); };
    pads->onDisconnected = [](Controller*, Event*) { log("Game controller disconnected"); };
    pads->onKeyDown = [](Controller*, int key, Event*) { log("KeyDown:%d", key); };
    pads->onKeyUp = [](Controller* pad, int key, Event*) { logPadKeyUp(pad, key); };
    pads->onAxisEvent = [](Controller*, int, Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(pads, this);
    _listener = pads;
}
