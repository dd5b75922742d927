// The daily missions: a done mission pays its 5 gems once, an open one goes to
// its battle, and the first refresh of a new server day clears every mission,
// claim and video ladder (an open popup is rebuilt); without the server clock
// nothing resets.
#include <ostream>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "support/Mark.h"
#include "title/Title.h"
#include "ui/ScrollView.h"

using namespace engine;

namespace {

class MissionTest : public RewardsTest {
protected:
    Node* missions() const { return popup(BattleHud::kDailyMissionPopup); }
    ui::Widget* missionButton(int i) const { return widgetIn(missions(), "btn" + std::to_string(i)); }
    Node* redDot() const { return in(in(base, "btnMission"), "imgRedDot"); }
};

// Two presses on a won mission: 5 gems and one save with the new count; the button hides, the dot goes out.
TEST_F(MissionTest, ADoneMissionPaysOnceAndSavesOnce) {
    storeKey::set(storeKey::kDailyMissionNetworkBattle, true);
    storeKey::set(storeKey::kGem, 10);
    ASSERT_TRUE(openArmy("_"));
    h.advance(1.1);
    EXPECT_TRUE(redDot()->isVisible()) << "a won mission waits for its claim";
    base->onMissionClick();
    ASSERT_NE(missions(), nullptr);
    EXPECT_FALSE(redDot()->isVisible()) << "opening hides the dot";
    EXPECT_EQ(textOf(in(missions(), "lblTimeLeft")), "Awesome Mossbrand!");
    EXPECT_EQ(textOf(in(missions(), "lblMission2")), text("daily mission 2"));
    EXPECT_EQ(textOf(missionButton(2)->getChildByName("lbl")), text("receive"));
    EXPECT_EQ(textOf(missionButton(0)->getChildByName("lbl")), text("challenge"));
    h.advance(1.1);
    EXPECT_EQ(textOf(in(missions(), "lblTimeLeft")), "(01:46:40)") << "the refresh shows the time to the UTC midnight";

    const size_t before = arrived().size();
    base->onDailyMissionClick(missionButton(2));
    base->onDailyMissionClick(missionButton(2));
    EXPECT_EQ(gm->getGem(), 15);
    EXPECT_TRUE(storeKey::get(storeKey::kDailyMissionReceived, 2));
    EXPECT_FALSE(missionButton(2)->isVisible());
    EXPECT_FALSE(missionButton(2)->isEnabled());
    EXPECT_EQ(savesSince(before), (std::vector<std::string>{"gem=15"}));
    base->closePopup();
    base->onMissionClick();
    EXPECT_FALSE(missionButton(2)->isVisible()) << "a claimed mission stays hidden on the rebuilt popup";
    h.advance(1.1);
    EXPECT_FALSE(redDot()->isVisible());
}

// Each open mission's button leads to its battle.
struct GoCase {
    int mission;
    const char* screen;  // the popup on top afterwards
    bool onTitle;        // of the new title page, else of the base
};

void PrintTo(const GoCase& c, std::ostream* os) { *os << "mission " << c.mission; }

class MissionGoTest : public MissionTest, public ::testing::WithParamInterface<GoCase> {};

TEST_P(MissionGoTest, EachGoOpensItsScreen) {
    const GoCase& c = GetParam();
    storeKey::set(storeKey::kLastClearStage, 4);  // the day's stage is 5, of chapter 0
    ASSERT_TRUE(openArmy("_"));
    tsm()->isOffline = false;  // the server has answered: the title lets the colosseum open
    base->onMissionClick();
    base->onDailyMissionClick(missionButton(c.mission));
    if (!c.onTitle) {
        EXPECT_EQ(stack(), (std::vector<std::string>{c.screen})) << "the mission popup goes, the battle popup comes";
        EXPECT_EQ(gm->battleHud, base);
        return;
    }
    EXPECT_EQ(gm->battleHud, nullptr) << "the base is left";
    Title* title = gm->titleLayer;
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->popupArray.empty());
    EXPECT_EQ(title->popupArray.back()->getName(), c.screen);
    if (c.mission == BattleHud::kMissionCampaign) {
        EXPECT_EQ(gm->isThisCampaignFromDailyMission, 1);
        EXPECT_EQ(gm->nextScene, GameManager::kCampaignScene);
        EXPECT_EQ(gm->playedStageIndexForTitle, 5) << "the ready popup of the day's stage";
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionGoTest,
                         ::testing::Values(GoCase{BattleHud::kMissionArena, "colosseum", true},
                                           GoCase{BattleHud::kMissionCampaign, "stageReady", true},
                                           GoCase{BattleHud::kMissionRaid, "battlePopup", false},
                                           GoCase{BattleHud::kMissionLocalBattle, "battlePopup", false}));

// The day's stage locked at the chosen difficulty has no row to press: the player is left on the list.
TEST_F(MissionTest, ALockedDayStageLeavesThePlayerOnTheStageList) {
    storeKey::set(storeKey::kLastClearStage, 4);
    storeKey::set(storeKey::kDifficultyMode, 3);  // hard, where nothing is cleared yet
    ASSERT_TRUE(openArmy("_"));
    base->onMissionClick();
    base->onDailyMissionClick(missionButton(BattleHud::kMissionCampaign));
    Title* title = gm->titleLayer;
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->popupArray.empty());
    EXPECT_EQ(title->popupArray.back()->getName(), "stageSelect");
    EXPECT_EQ(title->popupArray.back()->getTag(), 0);
    EXPECT_EQ(title->getChildByName("stageReady"), nullptr);
}

// At the day change with the popup open: everything open again, the popup rebuilt, the ladders at 0.
TEST_F(MissionTest, ANewServerDayRebuildsThePopupAndZeroesTheLadders) {
    for (int i = 0; i < BattleHud::kMissionCount; ++i) storeKey::set(storeKey::kDailyMissionReceived, true, i);
    storeKey::set(storeKey::kDailyMissionArena, true);
    storeKey::set(storeKey::kDailyMissionLocalBattle, true);
    storeKey::set(storeKey::kVideoStoreRandomIndex, 7);
    storeKey::set(storeKey::kVideoStoreUnitIndex, 12);
    storeKey::set(storeKey::kVideoStoreGemIndex, 3);
    ASSERT_TRUE(openArmy("_"));
    base->onMissionClick();
    harness::mark(missions());
    EXPECT_FALSE(missionButton(0)->isVisible()) << "claimed today";
    passSeconds(kToMidnight - 2);
    EXPECT_TRUE(harness::isMarked(missions())) << "still the same day";
    EXPECT_FALSE(missionButton(0)->isVisible());
    passSeconds(2);
    ASSERT_NE(missions(), nullptr);
    EXPECT_FALSE(harness::isMarked(missions())) << "rebuilt";
    EXPECT_EQ(stack(), (std::vector<std::string>{BattleHud::kDailyMissionPopup}));
    for (int i = 0; i < BattleHud::kMissionCount; ++i) {
        EXPECT_TRUE(missionButton(i)->isVisible()) << i;
        EXPECT_EQ(textOf(missionButton(i)->getChildByName("lbl")), text("challenge")) << i;
        EXPECT_FALSE(BattleHud::isMissionDone(i)) << i;
        EXPECT_FALSE(storeKey::get(storeKey::kDailyMissionReceived, i)) << i;
    }
    EXPECT_EQ(storeKey::get(storeKey::kVideoStoreRandomIndex), 0);
    EXPECT_EQ(storeKey::get(storeKey::kVideoStoreUnitIndex), 0);
    EXPECT_EQ(storeKey::get(storeKey::kVideoStoreGemIndex), 0);
}

// Without the server clock no day is decided: the flags and ladders stay.
TEST_F(MissionTest, WithTheClockUnsetNothingResets) {
    storeKey::set(storeKey::kDailyMissionNetworkBattle, true);
    storeKey::set(storeKey::kVideoStoreGemIndex, 4);
    ASSERT_TRUE(openArmy("_"));
    tsm()->timeEstablished = false;
    passSeconds(3 * kDay);
    EXPECT_TRUE(storeKey::get(storeKey::kDailyMissionNetworkBattle));
    EXPECT_EQ(storeKey::get(storeKey::kVideoStoreGemIndex), 4);
}

}  // namespace
