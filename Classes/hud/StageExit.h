// StageExit: the pause popup, the result counters and the stage exits of the
// action game, which the battle HUD (HudLayer) and the editor HUD (EditorHud)
// both carry with the same behaviour. The popup ("Brinholt_UI_Pause.json")
// pauses the world while it is shown; its resume acts at the press, its retry
// and stage select at the release, handing over to closeSchedule 0.01 s
// later. The coin, kill and experience counters tick every 0.05 s one after
// the other, then reveal the exit buttons. Each HUD says through the hooks at
// the bottom which world it pauses, how it tears down and how it leaves.
//
// Nothing in the game opens the popup or the counters but the game manager's
// controller callback; the HUDs only carry them.
#pragma once
#include <functional>

#include "base/Geometry.h"
#include "ui/Widget.h"

namespace engine {
class Node;
class Ref;
class Scene;
namespace ui {
class Button;
class ImageView;
class Layout;
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

class StageExit {
public:
    static constexpr const char* kPauseLayout = "Brinholt_UI_Pause.json";
    static constexpr float kCounterInterval = 0.05f;
    static constexpr float kExitDelay = 0.01f;
    // Exit codes of whereToGo.
    enum Exit : int { kNextStageExit = 0, kRetryExit = 1, kStageSelectExit = 2, kMainMenuExit = 3 };
    // The page an exit leaves GameManager::page at: the stage list, the main menu.
    static constexpr int kStageListPage = 2, kMainMenuPage = 0;
    // What the HUDs write into GameManager::page at their set-up.
    static constexpr int kHudSetUpPage = 9;
    // The last stage of the last theme: no next stage.
    static constexpr int kLastTheme = 3, kLastStage = 23;

    virtual ~StageExit() = default;

    // ---- the pause popup
    engine::ui::Layout* pauseLayer = nullptr;  // the popup while it is shown; null otherwise
    engine::Node* recordItem = nullptr;        // the earlier game's record button; nothing makes one
    bool isRecording = false;
    int whereToGo = kNextStageExit;
    // Shows the popup once and pauses the world; a layout that cannot be read opens nothing (logged).
    void showPauseLayer();
    // Closes the popup and resumes the world; with no popup, nothing. Acts on every touch event.
    void resumeGame(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // On the release only: bank the coins and leave by retry or for the stage select.
    void retryStage(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void toStageSelect(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void enableButtons(bool) {}

    // ---- the result counters (a stage-clear screen fills the inputs and the widgets)
    int coinCount = 0, enemyKilledCount = 0, enemyMaxCount = 0, expCount = 0, maxExpCount = 0;
    int increasingCoinCount = 0;
    float increasingEnemyCount = 0;
    int increasingExpCount = 0;
    int increasingCounter = 0, increasingCounterMax = 0;
    engine::ui::Text* lblCoinCount = nullptr;
    engine::ui::Text* lblEnemyCount = nullptr;
    engine::ui::Text* lblExpCount = nullptr;
    engine::ui::LoadingBar* pbExp = nullptr;
    engine::ui::ImageView* sptMaxTalkBalloon = nullptr;
    engine::ui::Button* btnNext = nullptr;
    engine::ui::Button* btnRetry = nullptr;
    engine::ui::Button* btnHome = nullptr;
    // Starts the coin counter with `ticks` ticks a counter (what a stage-clear screen does).
    void startCounting(int ticks);
    void coinLabelScheduler(float dt);
    void enemyLabelScheduler(float dt);
    void expLabelScheduler(float dt);

    // ---- the exits (on the release only)
    void toMain(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void nextStage(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Tears down and acts by whereToGo: 0 the stage list page, 1 the same stage built again in place of
    // the running scene, 2 the HUD's own way (leaveForStageSelect), 3 the main menu page.
    void closeSchedule(float dt);

protected:
    // The HUD node: it holds the popup and runs the schedules.
    virtual engine::Node* exitHost() = 0;
    virtual engine::Size exitScreenSize() const = 0;
    virtual void pauseExitWorld() = 0;
    virtual void resumeExitWorld() = 0;
    // The world's saveCoinIfStarCollected.
    virtual void bankExitCoins() = 0;
    // The battle HUD asks the game server for the time before leaving for the main menu or the stage list.
    virtual void askExitServerTime() {}
    // The HUD's removeUsedAssets, and its removeListener.
    virtual void tearDownForExit() = 0;
    virtual void removeExitListeners() = 0;
    // Exit code 2 after the teardown.
    virtual void leaveForStageSelect() = 0;
    // Builds the running stage's scene again; read before the teardown, run after it.
    virtual std::function<engine::Scene*()> retrySceneMaker() = 0;

private:
    void scheduleClose();
};
