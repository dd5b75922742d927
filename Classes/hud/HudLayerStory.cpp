// The story events of the two stage intros: the HUD reads the event's script
// from the language sheet ("event<e>_<n>", to the first missing line), tells
// the world who says each line (HelloWorldDialogue.cpp shows it), lets a touch
// finish a line being typed or go on to the next, frames the scene with black
// bars and a SKIP button, and leaves once: for the title with the stage's
// ready popup, or after stage 12's story for the end credits.
#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "core/EndingCredit.h"
#include "core/GameManager.h"
#include "core/LanguageManager.h"
#include "core/QuilLabel.h"
#include "core/Scene.h"
#include "core/Transition.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"
#include "title/Title.h"
#include "ui/Text.h"

using namespace engine;

namespace {

const char* const kNarratorMarker = "adin>";
constexpr size_t kNarratorMarkerBytes = 5;  // the marker is taken to open the line
constexpr char kSpeakerMark = '>';

constexpr float kBarHeight = HelloWorld::kLetterboxHeight, kBarExtraWidth = 20, kBarInSeconds = 0.6f;
constexpr float kBarOutShift = 80, kBarOutSeconds = 1.0f;
constexpr int kBarZOrder = 5;
constexpr int kSkipFontSize = 80;
constexpr float kSkipRightMargin = 60, kSkipDrop = 50;
constexpr float kLeaveFadeSeconds = 2.0f;
constexpr int kEndingStage = 12;  // its story leads to the end credits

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
    const float barWidth = float(int(size.width) + int(kBarExtraWidth));
    const Size bar(barWidth, kBarHeight);
    blackTop = Sprite::create("whiteRect.png");
    blackBottom = Sprite::create("whiteRect.png");
    if (!blackTop || !blackBottom) return;
    for (Sprite* sprite : {blackTop, blackBottom}) {
        addChild(sprite, kBarZOrder);
        sprite->setStretchEnabled(true);  // the picture fills the bar
        sprite->setContentSize(bar);
        sprite->setColor(Color3B::BLACK);
    }
    blackTop->setName("blackTop");
    blackTop->setAnchorPoint(Vec2(0.5f, 1));
    blackTop->setPosition(Vec2(size.width / 2, size.height + kBarHeight));
    blackTop->runAction(MoveBy::create(kBarInSeconds, Vec2(0, -kBarHeight)));
    blackBottom->setName("blackBottom");
    blackBottom->setAnchorPoint(Vec2(0.5f, 0));
    blackBottom->setPosition(Vec2(size.width / 2, -kBarHeight));
    blackBottom->runAction(MoveBy::create(kBarInSeconds, Vec2(0, kBarHeight)));

    LanguageManager* language = LanguageManager::getInstance();
    if (ui::Text* skip = ui::Text::create("SKIP", language->getLocalizedFont(), kSkipFontSize)) {
        skip->setName("btnSkip");
        blackBottom->addChild(skip);
        const Size own = skip->getContentSize();
        skip->setPosition(Vec2(barWidth - own.width * skip->getScaleX() / 2 - kSkipRightMargin,
                               kBarHeight / 2 + own.height * skip->getScaleY() / 2 - kSkipDrop));
        skip->setTouchEnabled(true);
        skip->addClickEventListener([this](Ref*) { onSkipClick(); });
        skip->setOpacity(0);  // the glyph label below shows the word
        if (QuilLabel* shown = QuilLabel::create("SKIP", kSkipFontSize, Color3B::WHITE, false, false,
                                                 QuilLabel::kAlignCenter, false)) {
            shown->setName("lblSkip");
            shown->setPosition(skip->getPosition());
            blackBottom->addChild(shown);
        }
    }
    hideBtns();
}

void HudLayer::hideBlackTopAndBottom() {
    if (!blackTop || !blackBottom) return;
    blackTop->runAction(Sequence::create(MoveBy::create(kBarOutSeconds, Vec2(0, kBarOutShift)), RemoveSelf::create()));
    blackBottom->runAction(
        Sequence::create(MoveBy::create(kBarOutSeconds, Vec2(0, -kBarOutShift)), RemoveSelf::create()));
    blackTop = blackBottom = nullptr;
    showBtns();
}
