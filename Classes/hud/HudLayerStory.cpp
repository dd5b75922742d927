// The story events of the two stage intros: the HUD reads the event's script
// from the language sheet ("event<e>_<n>", to the first missing line), tells
// the world who says each line (HelloWorldDialogue.cpp shows it), lets a touch
// finish a line being typed or go on to the next, frames the scene with black
// bars and a SKIP button, and leaves once: for the title with the stage's
// ready popup, or after stage 12's story for the end credits. Also the action
// game's dialog pause, one-off NPC message and intro, which no screen reaches.
#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/EndingCredit.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "core/Scene.h"
#include "core/Transition.h"
#include "events/EventListener.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"
#include "title/Title.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"

using namespace engine;

namespace {

const char* const kNarratorMarker = "adin>";
constexpr size_t kNarratorMarkerBytes = 5;  // the marker is taken to open the line
constexpr char kSpeakerMark = '>';

constexpr float kLeaveFadeSeconds = 2.0f;
constexpr int kEndingStage = 12;  // its story leads to the end credits
constexpr int kIntroLayoutZOrder = 5;

}  // namespace

void HudLayer::showEvent(int index, bool) {
    eventIndex = index;
    isReadyToShowNextTalk = true;
    talkIndex = 0;
    talkState = 0;
    schedule(&HudLayer::onEvent);
    showBlackTopAndBottom();
}

void HudLayer::onEvent(float) {
    // Lines wait until the scene is on screen: the fade that brings it in shows it halfway.
    if (!isReadyToShowNextTalk || !isRunning()) return;
    isReadyToShowNextTalk = false;
    char key[32];
    std::snprintf(key, sizeof key, "event%d_%d", eventIndex, talkIndex);
    const std::string text = LanguageManager::getInstance()->getText(key);
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (text.empty() || text == key) {
        endEvent();
    } else if (text.find(kNarratorMarker) != std::string::npos) {
        if (world) world->showTalkText(text.substr(kNarratorMarkerBytes), 0, "");
    } else if (const size_t mark = text.find(kSpeakerMark); mark != std::string::npos) {
        if (world) world->showTalkText(text.substr(mark + 1), 1, text.substr(0, mark));
    } else {
        // A line of neither form shows nothing; the previous box stays.
        log("story line %s has no speaker mark; skipped", key);
    }
    ++talkIndex;
}

void HudLayer::readyToShowNextTalk() {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world || !world->isInEvent) return;
    if (world->isTalkTyping())
        world->finishTalkTyping();
    else
        isReadyToShowNextTalk = true;
}

void HudLayer::endEvent() {
    unschedule(&HudLayer::onEvent);
    hideBlackTopAndBottom();
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->endEvent();
    onSkipClick();
}

void HudLayer::onSkipClick() {
    if (isSceneChanging) return;
    isSceneChanging = true;
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    const int stage = world ? world->stageIndex : gm->currentStageIndex;
    gm->setHudLayer(nullptr);
    gm->nextScene = GameManager::kCampaignScene;
    Scene* scene = Scene::create();
    if (gm->currentStageIndex != kEndingStage) {
        if (Title* title = Title::create()) {
            scene->addChild(title);
            title->showStageReady(stage);
        }
    } else if (EndingCredit* credits = EndingCredit::create()) {
        scene->addChild(credits);
    }
    removeListener();
    Director::getInstance()->replaceScene(TransitionFade::create(kLeaveFadeSeconds, scene));
}

void HudLayer::showBlackTopAndBottom() {
    slideLetterboxIn([this] { onSkipClick(); }, false);
    hideBtns();
}

void HudLayer::hideBlackTopAndBottom() {
    if (slideLetterboxOut()) showBtns();
}

// ---------------------------------------------------------------- the action game's pieces

void HudLayer::showDialog(const char*, const char*, const char*) {
    if (touchListener) touchListener->setEnabled(false);
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->pauseLayer();
    enableJoystick(false);
}

void HudLayer::messageBoxClosed(Node*) {
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->resumeLayer();
    if (touchListener) touchListener->setEnabled(true);
    enableJoystick(true);
}

void HudLayer::showSingleNPCMessage(const std::string& text) {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    isReadyToShowNextTalk = false;
    if (world) world->isInEvent = true;
    talkIndex = 0;
    schedule(&HudLayer::onDisposableMessageEvent);
    if (world) world->showTalkText(text, 1, "");
    showBlackTopAndBottom();
}

void HudLayer::onDisposableMessageEvent(float) {
    if (!isReadyToShowNextTalk) return;
    isReadyToShowNextTalk = false;
    // The message's schedule stops here too: endEvent leaves the scene only once.
    unschedule(&HudLayer::onDisposableMessageEvent);
    endEvent();
}

void HudLayer::showIntro() {
    GameManager* gm = GameManager::getInstance();
    if (hudLayer) hudLayer->setVisible(false);
    if (HudLayer* shown = gm->getHudLayer()) shown->hideBtns();
    showIntroStory();
    gm->nextScene = GameManager::kIntroBackdropScene;
    Node* intro = ui::LayoutLoader::createNode("Intro.csb");
    if (!intro) {
        log("HudLayer::showIntro: no layout \"Intro.csb\"; the story scrolls alone");
        return;
    }
    intro->setPositionX(size.width / 2 - intro->getContentSize().width / 2);
    addChild(intro, kIntroLayoutZOrder);
    setAsPopup(intro);
}
