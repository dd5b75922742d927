// MonthlyEventPopup: the monthly event, opened as "monthlyEventPopup" over
// the event list. The month's layout (November's, December's or the
// salamander's, decorated by month) shows the monthly hero, six missions
// chosen by the month's parity with their capped progress, and the hero
// button. A finished mission pays 100 gems once; with all six taken, the
// hero goes into the hero inventory and the missions start over, twice a
// month. The counters live in the settings store (GameManager keeps them);
// the popup only shows and takes, re-reading them at every click, since the
// title's poll may reset them for a new server month while it is open.
#pragma once
#include <ctime>
#include <string>

#include "common/LayoutLookup.h"
#include "common/PageBase.h"

namespace engine {
class Ref;
namespace ui {
class Widget;
}
}  // namespace engine

class MonthlyEventPopup : public PageBase {
public:
    static constexpr int kShownMissions = 6;
    static constexpr int kHeroesPerMonth = 2;
    static constexpr int kMissionGems = 100;
    static constexpr float kRowStep = 360;
    static constexpr float kProgressWidth = 480, kProgressHeight = 84;

    static MonthlyEventPopup* create();
    MonthlyEventPopup() = default;
    ~MonthlyEventPopup() override = default;
    void update(float dt) override;
    bool init() override;

    void addMissions();
    void updateLayer();
    // True once six of the twelve counters are negative: the month's six rewards are taken.
    bool isAllMissionClearAndReceived() const;
    void onReceiveRewardForItem(engine::Ref* sender);
    void onReceiveHeroClick(engine::Ref* sender);

    // The layout of `month` (1-12), and the mission row `row` (0-5) shows in it.
    static const char* layoutFor(int month);
    static int missionOfRow(int row, int month);

    engine::Node* layer = nullptr;  // the month's layout
    int month = 0;                  // server month at opening
    int day = 0;                    // server day of the month at opening
    std::time_t openedAt = 0;       // server time at opening

private:
    void decorate();
    void tintBoxes(const engine::Color3B& tint);
    void placeHero();
    void addMissionIcon(engine::Node* row, int mission);
    // "(mission complete n/6)" on the hero button.
    void showReceivedCount(int received);
    // The progress texts and bar of a row for the shown count.
    void showProgress(engine::Node* row, int shown, int goal);
    engine::ui::Widget* rowNamed(int row);

    LayoutLookup _layout{"MonthlyEventPopup"};
};
