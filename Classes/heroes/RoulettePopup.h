// RoulettePopup: the mid-month event's roulette, opened from the event popup's
// mid-month banner as its popup "midMonthEventPopup". It shows the hero of the
// current window (GameManager::getMidMonthHeroType) three times, its texts and
// a wheel of eight sectors, two of which win the hero; the others pay gold,
// lumber or gems. The player spins once a server day for free, and once more
// after each rewarded video (index 15), at most one video every six hours.
//
// A spin turns the wheel for 5.3 s and then opens the prize's reward popup
// (heroes/RewardPopup.h); its OK grants the prize, flies resources to a
// temporary top bar on the title page and closes the roulette. From the spin
// on the roulette cannot be closed by its own buttons. A prize is decided when
// the spin starts: should the page leave before OK (the back key closes the
// whole event popup), the prize is granted as the page leaves.
//
// The page polls every frame: the countdown to the window's end, the free
// roll, a finished video and the video's cool-down.
#pragma once
#include <functional>
#include <string>

#include "base/Geometry.h"
#include "common/LayoutLookup.h"
#include "common/PageBase.h"

namespace engine {
class Ref;
namespace ui {
class Button;
class Widget;
}  // namespace ui
}  // namespace engine

class RoulettePopup : public PageBase {
public:
    static constexpr const char* kLayout = "RudolphRoulette.csb";
    static constexpr const char* kRewardPopupName = "rewardPopup";
    static constexpr int kVideoIndex = 15;
    static constexpr int kVideoCoolDownSeconds = 21600;
    static constexpr int kWinterHeroType = 74;  // stands beside the wheel from December to February
    static constexpr int kRollSteps = 3600;     // the spin's random part in tenths of a degree
    static constexpr int kResourceTagStep = 10000;
    // One sector of the wheel: reduced angles from `from` (included) to `below` (excluded).
    struct Sector {
        float from, below;
        bool hero;           // wins the mid-month hero
        int type, amount;    // else the resource (rewardPopup::Resource) and its amount
        const char* logLine;
    };
    static const Sector kSectors[];
    static const Sector kRestSector;  // every other angle
    // The sector of a reduced angle.
    static const Sector& sectorAt(float angle);
    // A wheel rotation reduced to 0 .. 359.9 in tenths (the sign of a negative rotation stays).
    static float reduceAngle(float rotation);
    // Seconds to the end of the mid-month window on server day `day` of month `month`, given the seconds to
    // the next server day.
    static int timeLeft(int day, int month, int secondsToNewDay);

    static RoulettePopup* create();
    RoulettePopup() = default;
    bool init() override;
    void update(float dt) override;
    void onExit() override;

    void onRollClick(engine::Ref* sender);
    void onVideoClick(engine::Ref* sender);
    void rollTheRoulette();
    void showReward();
    engine::ui::Button* showUnitRewardPopup(std::string units, const char* text);
    engine::ui::Button* showResourceRewardPopup(int type, int amount, const char* text);
    void closeResourceRewardPopup();
    void onRewardUnitOkClick();

    // Whether today's free roll is used: by the stored server date, or by the day of the month alone when an
    // older install stored no date.
    static bool isFreeRollUsed();
    // The prize decided by the running spin and not granted yet; null when none.
    const Sector* prizeWaiting() const { return _prize; }

    int month = 0;
    int day = 0;
    int heroType = -1;
    engine::Node* layer = nullptr;
    engine::ui::Widget* imgRoulette = nullptr;
    bool isTestLeftPressed = false, isTestRightPressed = false;
    std::string strUnitReward;
    // Draws below n for the spin; the game's generator unless a test sets one.
    std::function<int(int)> randomSource;

private:
    int randomBelow(int n);
    void placeFigures();
    void setVideoRollShown(bool shown);
    // Grants `sector`'s prize at once (no popup, no flight).
    void grant(const Sector& sector);
    // Updates stop and the roulette's two popups close: the reward popup, then the layout.
    void stopAndClose();

    const Sector* _prize = nullptr;
    float _plannedRotation = 0;
    LayoutLookup _layout{"RoulettePopup"};
};
