// StageRevive: the ways back into a lost stage of the action game and its
// free-coin video, which the battle HUD (HudLayer) and the editor HUD
// (EditorHud) both carry on top of the pause popup and the exits:
//   - the continue offer (reviveLayer): 500 coins plus 100 a continue taken,
//     at most 2,000, paid 2 s into its 3 s animation at the price of the
//     count before it; the editor HUD asks a rewarded video (3) for the first;
//   - the revive popup (deadPopup): gems (the price on its own label), a
//     video, or death, which costs hero experience (each HUD's onReviveByDead);
//   - the free-coin button (btnFreeCoin): the stage's coins and experience
//     granted again after a video, or "ADS FAILED"; used once.
// Nothing in the game builds the offer, the popup or the button, so none of
// this runs in play. Each HUD says through the hooks at the bottom which world
// it revives and how it shows a toast, closes a popup and stops its result count.
#pragma once
#include <string>

#include "hud/StageExit.h"
#include "ui/Widget.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
class Widget;
}  // namespace ui
}  // namespace engine

class StageRevive : public StageExit {
public:
    // Continue prices: the first continue is free (the editor HUD asks a video for it).
    static constexpr int kContinueBasePrice = 500, kContinuePriceStep = 100, kContinueTopPrice = 2000;
    static constexpr float kReviveAnimationSeconds = 3.0f;
    static constexpr float kContinuePayDelay = kReviveAnimationSeconds * 2 / 3;  // 2 s
    static constexpr float kMusicDelay = 2.0f;
    static constexpr float kReviveRise = 50;
    static constexpr float kPelkScale = 4;
    static constexpr int kGemReviveImmuneSeconds = 10;
    // Rewarded video indexes (GameManager::showVideo): the first continue, the free coins and the revive.
    static constexpr int kContinueVideo = 3, kRewardVideo = 1;
    // A revive by death costs three tenths (30 %) of the experience the level needs, at most kDeathLossCap.
    static constexpr int kDeathLossTenths = 3;
    static constexpr int kDeathLossCap = 3000;
    static constexpr float kVideoFailedDelay = 0.1f, kWaitMessageDelay = 0.01f;
    static constexpr int kRewardFontSize = 30;

    // ---- members: a piece is shown exactly while its member is set (nothing in the game sets one)
    engine::ui::Widget* reviveLayer = nullptr;  // the continue offer: "sptPelk", "btnContinue", "btnClose"
    int reviveCount = 0;                        // continues taken in this stage; grows only
    engine::Node* deadPopup = nullptr;          // the revive popup: "lblGemPrice" (digits), "btnClose"
    engine::ui::Button* btnFreeCoin = nullptr;  // the stage result's free-coin video button
    engine::Node* pauseItem = nullptr;          // the earlier game's pause button; nothing makes one

    // Coins for the continue after `continuesTaken` continues: 500 + 100 each, at most 2,000; 0 for the first.
    static int continuePrice(int continuesTaken);
    // The continue offer's button, on the ended event only: the first continue goes to the HUD's video,
    // the others play the revive animation when the coins suffice (else nothing happens and the offer stays).
    void tryGameContinue(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Completes a continue 2 s into its animation and takes its coins.
    void reviveLater(float dt);
    // The revive popup's gem answer: the gems on "lblGemPrice" (text that is no number: 0) bring the world
    // back with the hero immune for 10 s; too few gems toast "not enough gem" and the popup stays.
    void onReviveByGem();
    // The video answer: the editor HUD asks rewarded video 1; both show "btnClose" and stop the result count.
    void onReviveByVideo();
    void onReplayVideo(engine::Ref*, engine::ui::Widget::TouchEventType) {}
    // The free-coin button's reward (coin and experience labels in its place) or failure message; once.
    void closeVideoDone(float dt);
    void closeVideoFailed(float dt);
    void closeWaitMessageBoxLater();
    void closeWaitMessageBoxLaterAndShowSucess();
    void playCoinSoundLater() {}
    void playBackgroundMusicLater(float) {}
    void closeWaitMessageBox(float) {}
    void closeWaitMessageBoxAndShowSuccess(float) {}

    // The experience left after a revive by death: 30 % of the level's need (at most 3,000) lost, never
    // below 0, truncated; worked in tenths, so 5,000 less 30 % of 1,000 is exactly 4,700.
    static int experienceAfterDeath(int experience, int need);
    // The last check point becomes the save point, copied as stored.
    static void copyCheckPointToSavePoint();

protected:
    // Close the offer (pop-out), show the pause and record buttons again, the music's later call, the
    // HUD's world revived (reviveContinuedWorld); the payment and the count are the caller's.
    void completeContinue();
    // What the editor HUD alone does: the first continue's video, the world's revive after a continue, the
    // revive popup's video.
    virtual void askFirstContinueVideo() {}
    virtual void reviveContinuedWorld() {}
    virtual void askReviveVideo() {}
    // The HUD's world, revived for gems: its end and event cleared, resumed, the hero immune for `seconds`;
    // then resumed once more after the result count stopped. Nothing without a world.
    virtual void reviveWorldForGems(int seconds) = 0;
    virtual void resumeRevivedWorld() = 0;
    virtual void stopResultCount() = 0;
    virtual void closeRevivePopup() = 0;
    virtual void showReviveToast(const std::string& text) = 0;

    template <class World>
    static void reviveForGems(World* world, int seconds) {
        if (!world) return;
        world->isGameOver = false;
        world->isInEvent = false;
        world->resumeLayer();
        world->immortalForSec(seconds);
    }
};
