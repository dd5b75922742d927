// Handlers the HUD's construction binds whose pages come with later work.
// Each is the smallest honest stand-in; the page that builds it replaces the
// stand-in here and names its own source in the header's file map.
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/GameManager.h"
#include "events/Controller.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerController.h"
#include "hud/HudLayer.h"

using namespace engine;

// The HUD acts on key release only.
void HudLayer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
// Stand-in until "Battle HUD IV" lands: the back key closes nothing and opens no menu yet.
void HudLayer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

// Game controllers are only reported to the log.
void HudLayer::registerControllerListener() {
    auto* pads = EventListenerController::create();
    pads->onConnected = [](Controller*, Event*) { log("Game controller connected"); };
    pads->onDisconnected = [](Controller*, Event*) { log("Game controller disconnected"); };
    pads->onKeyDown = [](Controller*, int key, Event*) { log("KeyDown:%d", key); };
    pads->onKeyUp = [](Controller* pad, int key, Event*) {
        if (pad) log("tag:%d DeviceId:%d DeviceName:%s", pad->getTag(), pad->getDeviceId(), pad->getDeviceName().c_str());
        log("KeyUp:%d", key);
    };
    pads->onAxisEvent = [](Controller*, int, Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(pads, this);
    _listener = pads;
}

// Stand-in until "Battle HUD V" lands: the story does not go on to its next line yet.
void HudLayer::readyToShowNextTalk() { isReadyToShowNextTalk = true; }

// Stand-in until "Battle HUD IV" lands: closes the top popup and lets the world go on.
void HudLayer::onResumeClick() {
    closePopup();
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->resumeLayer();
}

// Stand-in until "Battle HUD IV" lands: the sound of the menu and a flag, no menu popup yet.
void HudLayer::onMenuClick() {
    GameManager::getInstance()->playSoundEffect(3);
    isMenuOpen = true;
}

void HudLayer::videoDone() {
    int index = GameManager::getInstance()->videoIndex;
    if (index >= 4 && index <= 6) isVideoDone = true;
}
