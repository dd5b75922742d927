// The HUD's periodic work (update every 0.1 s, oneSecUpdate every 1 s), its
// popup stack, the loading indicator, the story touch listener, the teardown
// before a scene change, the way back to the own base and the game speed.
#include <climits>
#include <string>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LoadingIndicator.h"
#include "core/Scheduler.h"
#include "core/Transition.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "hud/HudLayer.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// The hero arena's match lasts this long in game time; then the wider energy bar wins.
constexpr float kArenaSeconds = 60;
constexpr float kRaidFadeSeconds = 2.0f, kBaseFadeSeconds = 1.0f;

}  // namespace

// ---------------------------------------------------------------- periodic work

void HudLayer::update(float) {
    GameManager* gm = GameManager::getInstance();
    if (isVideoDone) {
        isVideoDone = false;
        if (HelloWorld* world = gm->getWorld()) world->getSupportFromVideo(gm->videoIndex);
        closePopup();     // the support offer
        onResumeClick();  // the popup under it, and the world goes on
        onMenuClick();    // the player comes back to the battle menu
    }
    if (hideIndicatorRequested) {
        hideIndicatorRequested = false;
        hideIndicator();
    }
    if (lblVs) runArenaTimer();
    if (gm->raidMatchState == GameManager::kRaidOpponentFound) startRaidMatch();
    if (lblPeerWait) {
        HelloWorld* world = gm->getWorld();
        const bool waiting = world && world->isWaitingForPeer();
        lblPeerWait->setVisible(waiting);
        if (imgPeerWait) imgPeerWait->setVisible(waiting);
    }
}

void HudLayer::runArenaTimer() {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world) return;
    const int left = int(kArenaSeconds - world->gameTimer);
    if (left < 0) {
        lblVs->setString("0");
        // Equal bars go to the player; endGame acts on its first call only.
        const float own = imgPvpPlayerEnergy ? imgPvpPlayerEnergy->getContentSize().width : 0;
        const float enemy = imgPvpEnemyEnergy ? imgPvpEnemyEnergy->getContentSize().width : 0;
        world->endGame(own >= enemy);
    } else if (left < int(kArenaSeconds)) {
        lblVs->setString(std::to_string(left));
    }
}

void HudLayer::startRaidMatch() {
    GameManager* gm = GameManager::getInstance();
    gm->raidMatchState = GameManager::kRaidStarted;
    // The time scale outlives the scene: back to normal speed while the world is still registered.
    setGameSpeed(1.0f);
    removeListener();
    gm->nextScene = GameManager::kRaidScene;
    Director::getInstance()->replaceScene(TransitionFade::create(kRaidFadeSeconds, HelloWorld::scene(GameManager::kRaidScene, 0, false)));
}

void HudLayer::oneSecUpdate(float) { GameManager::getInstance()->getPathCall = 0; }

// ---------------------------------------------------------------- popup stack

bool HudLayer::setAsPopup(Node* node) {
    if (!node) return false;
    popupArray.pushBack(node);
    node->setLocalZOrder(kPopupBaseZOrder + int(popupArray.size()));
    return true;
}

void HudLayer::closePopup() {
    if (popupArray.empty()) return;
    Node* top = popupArray.back();
    // The stack may hold its last reference: keep it until it has left its parent.
    top->retain();
    popupArray.popBack();
    top->removeFromParent();
    top->release();
}

Node* HudLayer::getPopup() const { return popupArray.empty() ? nullptr : popupArray.back(); }

ui::Button* HudLayer::addSmallButton(Node* parent, const Size& size, const Vec2& at, const std::string& name) {
    auto* button = ui::Button::create("uiBoxSmall.png", "", "", ui::TextureResType::PLIST);
    if (!button) return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(size);
    button->setPosition(at);
    button->setName(name);
    parent->addChild(button);
    return button;
}

// ---------------------------------------------------------------- loading indicator

void HudLayer::showIndicator() {
    if (ui::Button* cover = loadingIndicator::show(this, size))
        cover->addClickEventListener([this](Ref*) { hideIndicator(); });
}

// Every indicator goes: two senders may each have shown one.
void HudLayer::hideIndicator() { loadingIndicator::hide(this, INT_MAX); }

// ---------------------------------------------------------------- listeners and teardown

void HudLayer::addListener() {
    if (touchListener) return;
    auto* touches = EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) {
        log("onTouchesBegan");
        readyToShowNextTalk();
    };
    touches->onTouchesMoved = [](const std::vector<Touch*>&, Event*) {};
    touches->onTouchesEnded = [](const std::vector<Touch*>&, Event*) {};
    touches->onTouchesCancelled = [](const std::vector<Touch*>&, Event*) { log("onTouchesCancelled"); };
    getEventDispatcher()->addEventListenerWithFixedPriority(touches, kStoryListenerPriority);
    touchListener = touches;
}

void HudLayer::removeListener() {
    removeUsedAssets();
    EventDispatcher* dispatcher = getEventDispatcher();
    for (EventListener** own : {&touchListener, &listener, &_listener}) {
        if (*own) dispatcher->removeEventListener(*own);
        *own = nullptr;
    }
    unscheduleAllCallbacks();
}

void HudLayer::removeUsedAssets() {
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->removeUsedAssets();
    popupArray.clear();
    endingTalkArray.clear();
    menus.clear();
}

void HudLayer::goToBattleScene() {
    GameManager* gm = GameManager::getInstance();
    setGameSpeed(1.0f);
    removeListener();
    gm->isThisCampaignFromDailyMission = 0;
    gm->setHudLayer(nullptr);
    gm->nextScene = GameManager::kOwnBaseScene;
    Director::getInstance()->replaceScene(TransitionFade::create(kBaseFadeSeconds, HelloWorld::scene(GameManager::kOwnBaseScene, 0, false)));
}

void HudLayer::setGameSpeed(float speed) {
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->gameSpeed = int(speed);
    Director::getInstance()->getScheduler()->setTimeScale(speed);
}
