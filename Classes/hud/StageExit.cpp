// The pause popup, the result counters and the exits both HUDs share.
#include "hud/StageExit.h"

#include <climits>
#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/StageRecord.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutLoader.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

using TouchType = ui::Widget::TouchEventType;

// The market whose recording ends the pause popup before it opens.
constexpr int kRecordingMarket = 11;
constexpr int kCounterSteps = 10;  // each counter adds a tenth of its value a tick
constexpr float kBalloonRise = 1000;

// Each key names one schedule on the host node. An unschedule must use the key its schedule was
// started with, or that counter goes on ticking.
const char* const kCoinCounter = "coinLabelScheduler";
const char* const kEnemyCounter = "enemyLabelScheduler";
const char* const kExpCounter = "expLabelScheduler";
const char* const kCloseKey = "closeSchedule";

// The pop of a revealed piece: small, past full size, back to it.
void pop(Node* node, float first, float second, float third) {
    // Pieces that were never set are skipped here, so callers can pass their widget members
    // unchecked.
    if (!node) return;
    node->runAction(Sequence::create(ScaleTo::create(first, 0.5f), ScaleTo::create(second, 1.1f),
                                     ScaleTo::create(third, 1.0f)));
}

// A button the layout lacks is logged and left unbound; the remaining buttons still get their
// callbacks.
void bind(Node* root, const char* name, const ui::Widget::ccWidgetTouchCallback& callback) {
    if (ui::Widget* button = ui::Helper::seekWidgetByName(root, name)) {
        button->addTouchEventListener(callback);
    } else {
        log("StageExit: %s lacks %s; skipped", StageExit::kPauseLayout, name);
    }
}

void show(ui::Text* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

// ---------------------------------------------------------------- the pause popup

void StageExit::showPauseLayer() {
    GameManager* gm = GameManager::getInstance();
    if (recordItem) recordItem->setVisible(false);
    // A call during a recording first ends the recording. On the recording market it stops there,
    // so nothing is paused and no popup opens.
    if (isRecording) {
        isRecording = false;
        if (gm->market == kRecordingMarket) return;
    }
    // While a popup is up, a second call must not build another over it or pause the world again.
    if (pauseLayer) return;
    // Cleared before the layout is loaded, so a held fire is dropped even when the popup then
    // fails to open.
    gm->firePressed = false;
    auto* layout = dynamic_cast<ui::Layout*>(ui::LayoutLoader::createNode(kPauseLayout));
    if (!layout) {
        log("StageExit: %s cannot be read as a panel; no pause popup, the stage goes on", kPauseLayout);
        return;
    }
    pauseLayer = layout;
    Node* host = exitHost();
    // Centres the popup across the screen with y at 0: on a screen 1280 wide, a popup 800 wide
    // gets x = 640 - 400 = 240.
    pauseLayer->setPosition(Vec2(exitScreenSize().width / 2 - pauseLayer->getContentSize().width / 2, 0));
    host->addChild(pauseLayer);
    bind(pauseLayer, "Button_14", [this](Ref* sender, TouchType type) { resumeGame(sender, type); });
    bind(pauseLayer, "Button_14_0", [this](Ref* sender, TouchType type) { retryStage(sender, type); });
    bind(pauseLayer, "Button_14_1", [this](Ref* sender, TouchType type) { toStageSelect(sender, type); });
    // The game is marked as stopped and the world paused only once the popup is in place, so a
    // failed load leaves play running. resumeGame undoes these steps.
    gm->isInMiddleOfGame = false;
    gm->saveCoin();
    enableButtons(false);
    pauseExitWorld();
}

void StageExit::resumeGame(Ref*, TouchType) {
    // The touch type is not looked at, so the press already closes the popup. Later events of the
    // same touch find pauseLayer null and end here, which keeps the world from being resumed
    // twice.
    if (!pauseLayer) return;
    pauseLayer->removeFromParentAndCleanup(true);
    pauseLayer = nullptr;
    GameManager::getInstance()->isInMiddleOfGame = true;
    resumeExitWorld();
    enableButtons(true);
}

void StageExit::retryStage(Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    // Coins are banked while the world still stands, since closeSchedule tears it down. The popup
    // is left up and the world stays paused until then.
    bankExitCoins();
    whereToGo = kRetryExit;
    scheduleClose();
}

void StageExit::toStageSelect(Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    askExitServerTime();
    bankExitCoins();
    whereToGo = kStageSelectExit;
    scheduleClose();
}

// ---------------------------------------------------------------- the result counters

void StageExit::startCounting(int ticks) {
    // The three counters share this limit and the tick count, so they must run one after another.
    // At 0.05 s a tick, 10 ticks give each counter 0.5 s; with 0, each jumps to its total on its
    // first tick.
    increasingCounterMax = ticks;
    increasingCounter = 0;
    exitHost()->schedule([this](float dt) { coinLabelScheduler(dt); }, kCounterInterval, kCoinCounter);
}

void StageExit::coinLabelScheduler(float) {
    log("coinLabelScheduler");
    // The step is a whole-number tenth: 57 coins step by 5 and fewer than 10 coins by 0. The last
    // tick therefore sets the exact total.
    increasingCoinCount = stageRecord::addWithin(increasingCoinCount, coinCount / kCounterSteps);
    ++increasingCounter;
    if (increasingCounter >= increasingCounterMax) {
        increasingCoinCount = coinCount;
        // Back to zero before the kill counter starts, because that one counts its ticks in the
        // same member.
        increasingCounter = 0;
        Node* host = exitHost();
        host->schedule([this](float dt) { enemyLabelScheduler(dt); }, kCounterInterval, kEnemyCounter);
        host->unschedule(kCoinCounter);
    }
    show(lblCoinCount, std::to_string(increasingCoinCount));
}

void StageExit::enemyLabelScheduler(float) {
    // Kept as a float so that small counts still move: 7 kills add 0.7 a tick and read 0, 1, 2 on
    // the first three. The last tick sets the whole count, so rounding cannot leave the text one
    // short.
    increasingEnemyCount += float(enemyKilledCount) / kCounterSteps;
    ++increasingCounter;
    const bool done = increasingCounter >= increasingCounterMax;
    if (done) {
        increasingEnemyCount = float(enemyKilledCount);
        increasingCounter = 0;
    }
    // Two ints of up to 11 characters, the slash and the terminator need 24 bytes, so 32 always
    // hold the text.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", int(increasingEnemyCount), enemyMaxCount);
    show(lblEnemyCount, text);
    if (!done) return;
    Node* host = exitHost();
    host->schedule([this](float dt) { expLabelScheduler(dt); }, kCounterInterval, kExpCounter);
    host->unschedule(kEnemyCounter);
}

void StageExit::expLabelScheduler(float) {
    increasingExpCount = stageRecord::addWithin(increasingExpCount, expCount / kCounterSteps);
    ++increasingCounter;
    const bool done = increasingCounter >= increasingCounterMax;
    if (done) {
        increasingExpCount = expCount;
        increasingCounter = 0;
    }
    show(lblExpCount, std::to_string(expCount));
    // No experience needed for the next level reads as a full bar.
    if (pbExp) pbExp->setPercent(maxExpCount > 0 ? float(increasingExpCount) * 100 / float(maxExpCount) : 100);
    if (!done) return;
    exitHost()->unschedule(kExpCounter);
    // A needed experience of 0 counts as reached here too, in line with the full bar above. The
    // lift is relative to where the balloon stands, so each finished count raises it again.
    if (expCount >= maxExpCount && sptMaxTalkBalloon) {
        sptMaxTalkBalloon->setPositionY(sptMaxTalkBalloon->getPositionY() + kBalloonRise);
        pop(sptMaxTalkBalloon, 0.001f, 0.1f, 0.05f);
    }
    // The exits appear only now, after the last of the three counters has finished.
    for (ui::Button* button : {btnNext, btnRetry, btnHome}) {
        if (!button) continue;
        button->setVisible(true);
        pop(button, 0.01f, 0.1f, 0.06f);
    }
}

// ---------------------------------------------------------------- the exits

void StageExit::toMain(Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    askExitServerTime();
    bankExitCoins();
    whereToGo = kMainMenuExit;
    scheduleClose();
}

void StageExit::nextStage(Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    removeExitListeners();
    GameManager* gm = GameManager::getInstance();
    // After the last stage there is nothing to go on to, so no exit is scheduled.
    if (gm->theme == kLastTheme && gm->currentStageIndex == kLastStage) return;
    // With no life left, the player is sent to the stage select instead of the next stage.
    whereToGo = gm->life > 0 ? kNextStageExit : kStageSelectExit;
    scheduleClose();
}

void StageExit::scheduleClose() {
    // closeSchedule reads whereToGo when it runs, so callers set it first. The delay also lets the
    // button's touch callback return before the teardown begins.
    exitHost()->scheduleOnce([this](float dt) { closeSchedule(dt); }, kExitDelay, kCloseKey);
}

void StageExit::closeSchedule(float) {
    const int exit = whereToGo;
    // The stage to build again is read while its world still stands.
    const std::function<Scene*()> retry = exit == kRetryExit ? retrySceneMaker() : nullptr;
    tearDownForExit();
    GameManager* gm = GameManager::getInstance();
    switch (exit) {
        case kNextStageExit: gm->page = kStageListPage; break;
        // The maker is tested before it is called, as calling an empty std::function throws.
        case kRetryExit:
            // Scenes replace one another throughout: the same stage is built anew in place of this one.
            if (Scene* scene = retry ? retry() : nullptr) Director::getInstance()->replaceScene(scene);
            break;
        case kStageSelectExit: leaveForStageSelect(); break;
        case kMainMenuExit: gm->page = kMainMenuPage; break;
        default: log("StageExit: exit code %d names no exit; nothing done", exit); break;
    }
}
