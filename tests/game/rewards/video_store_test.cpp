// The video store: each tab's ladder pays by step through the reward boxes,
// saved after the credit; one video per tab every 300 s; the unit of the day
// moves on only when it is granted; a new day reopens the store only when it
// is on top; the base's red dot tells of a ready video while the store is
// closed.
#include <ostream>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "render/Sprite.h"
#include "support/LogCapture.h"
#include "support/Mark.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kRandomVideo = 9, kUnitVideo = 10, kGemVideo = 11;

class VideoStoreTest : public RewardsTest {
protected:
    Node* store() const { return popup(BattleHud::kVideoStorePopup); }
    Node* panel(const char* name) const { return in(store(), name); }
    ui::Widget* step(const char* panelName, int i) const {
        return widgetIn(panel(panelName), "btnGem" + std::to_string(i));
    }
    static void setSteps(int random, int unit, int gem) {
        storeKey::set(storeKey::kVideoStoreRandomIndex, random);
        storeKey::set(storeKey::kVideoStoreUnitIndex, unit);
        storeKey::set(storeKey::kVideoStoreGemIndex, gem);
    }
    // Every tab watched at `when`.
    void watchedAll(std::time_t when) const {
        for (const auto& key : {storeKey::kVideoStoreRandomWatchedTime, storeKey::kVideoStoreUnitWatchedTime,
                                storeKey::kVideoStoreGemWatchedTime})
            gm->saveTime(key.name, when);
    }
    Node* redDot() const { return in(in(base, "btnVideoStore"), "imgRedDot"); }
};

// A grant by tab and step: what is credited, the box shown and what the server receives after the credit.
struct GrantCase {
    int video;
    int step;
    int lumber, gold, gems;  // credited (gems once the box is confirmed)
    int unitType;            // joins the inventory, 0 none
    const char* box;         // the box on top
    const char* saved;       // the names of the fields of the one save
};

void PrintTo(const GrantCase& c, std::ostream* os) { *os << "video " << c.video << " step " << c.step; }

class GrantTest : public VideoStoreTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(GrantTest, AWatchedVideoPaysItsStep) {
    const GrantCase& c = GetParam();
    const int tab = c.video - kRandomVideo;
    setSteps(tab == 0 ? c.step : 0, tab == 1 ? c.step : 0, tab == 2 ? c.step : 0);
    storeKey::set(storeKey::kVideoStoreUnitDay, 3);  // the unit of the day is the catapult
    ASSERT_TRUE(openArmy("_"));
    dice({0});  // the random draw gives a swordman
    base->onVideoStoreClick();
    const size_t before = arrived().size();
    videoWatched(c.video);
    EXPECT_FALSE(gm->isVideoDone);
    EXPECT_EQ(BattleHud::videoStoreStep(tab), c.step + 1);
    EXPECT_EQ(gm->getSavedTime((tab == 0   ? storeKey::kVideoStoreRandomWatchedTime
                                : tab == 1 ? storeKey::kVideoStoreUnitWatchedTime
                                           : storeKey::kVideoStoreGemWatchedTime)
                                   .name),
              now());
    EXPECT_EQ(stack().back(), c.box);
    EXPECT_EQ(gm->getTree(), c.lumber);
    EXPECT_EQ(gm->getCoin(), c.gold);
    EXPECT_EQ(store()->getTag(), tab) << "the store shows the tab of the video";
    if (c.unitType) {
        ASSERT_EQ(base->unitInfoListInventory.size(), 1u);
        EXPECT_EQ(base->unitInfoListInventory[0]->unitType, c.unitType);
        EXPECT_EQ(textOf(in(popup(BattleHud::kUnitRewardBox), "lblGemCount")), "1");
        EXPECT_EQ(storeKey::get(storeKey::kVideoStoreUnitDay), c.video == kUnitVideo ? 4 : 3)
            << "the unit of the day moves on only when it is granted";
    }
    if (c.gems) {
        EXPECT_EQ(savesSince(before), std::vector<std::string>{}) << "nothing is saved before the gems are in";
        tapWidget(in(popup("gemRewardMessageBox"), "btnOk"));
        h.advance(2.5);
        EXPECT_EQ(gm->getGem(), c.gems);
    }
    settle();
    std::vector<std::string> names;
    for (const std::string& fields : savesSince(before)) {
        std::string joined;
        size_t at = 0;
        while (at < fields.size()) {
            const size_t eq = fields.find('=', at);
            size_t amp = fields.find('&', at);
            if (amp == std::string::npos) amp = fields.size();
            joined += (joined.empty() ? "" : ",") + fields.substr(at, eq - at);
            at = amp + 1;
        }
        names.push_back(joined);
    }
    EXPECT_EQ(names, std::vector<std::string>{c.saved});
    const std::vector<std::string> sent = savesSince(before);
    if (c.lumber) {
        EXPECT_EQ(sent[0], "tree=" + std::to_string(c.lumber)) << "saved after the credit";
    }
    if (c.gold) {
        EXPECT_EQ(sent[0], "gold=" + std::to_string(c.gold));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ladders, GrantTest,
    ::testing::Values(GrantCase{kRandomVideo, 0, 20, 0, 0, 0, "treeRewardMessageBox", "tree"},
                      GrantCase{kRandomVideo, 5, 0, 0, 0, 1, BattleHud::kUnitRewardBox, "inventory"},
                      GrantCase{kRandomVideo, 6, 40, 0, 0, 0, "treeRewardMessageBox", "tree"},
                      GrantCase{kRandomVideo, 11, 0, 0, 0, 1, BattleHud::kUnitRewardBox, "inventory"},
                      GrantCase{kUnitVideo, 4, 20, 0, 0, 0, "treeRewardMessageBox", "tree"},
                      GrantCase{kUnitVideo, 5, 0, 100, 0, 0, "treeRewardMessageBox", "gold"},
                      GrantCase{kUnitVideo, 10, 40, 0, 0, 0, "treeRewardMessageBox", "tree"},
                      GrantCase{kUnitVideo, 11, 0, 0, 0, 3, BattleHud::kUnitRewardBox, "inventory"},
                      GrantCase{kGemVideo, 0, 0, 0, 5, 0, "gemRewardMessageBox", "gem,gold,tree"},
                      GrantCase{kGemVideo, 5, 0, 0, 20, 0, "gemRewardMessageBox", "gem,gold,tree"},
                      GrantCase{kGemVideo, 11, 0, 0, 20, 0, "gemRewardMessageBox", "gem,gold,tree"}));

// A tab's next video waits 300 s from the last grant: at 300 s it is refused, at 301 s it starts.
TEST_F(VideoStoreTest, TheNextVideoOfATabWaitsOverThreeHundredSeconds) {
    setVideo(true);
    ASSERT_TRUE(openArmy("_"));
    base->onVideoStoreClick();
    base->onVideoGemClick();
    EXPECT_EQ(videosShown, 1) << "a tab never watched is ready at once";
    EXPECT_EQ(gm->videoIndex, kGemVideo);
    videoWatched(kGemVideo);
    base->closePopup();  // the gem box, credited
    clock += 300;
    base->onVideoGemClick();
    EXPECT_EQ(videosShown, 1);
    EXPECT_EQ(toast(), text("video not available"));
    base->onVideoRandomClick();
    EXPECT_EQ(videosShown, 2) << "each tab waits on its own";
    clock += 1;
    base->onVideoGemClick();
    EXPECT_EQ(videosShown, 3);
    setVideo(false);
    clock += 400;
    base->onVideoUnitClick();
    EXPECT_EQ(videosShown, 3) << "no video on the device";
}

// The ready step shows its amount beside its icon; a waiting one the time left; both by the refresh.
TEST_F(VideoStoreTest, TheCurrentStepShowsItsAmountOrTheWait) {
    setSteps(0, 0, 5);
    ASSERT_TRUE(openArmy("_"));
    base->onVideoStoreClick();
    Node* gemTab = in(store(), "btnTab2");
    base->onVideoTabClick(gemTab);
    EXPECT_EQ(gemTab->getContentSize().height, 237.16f);
    EXPECT_EQ(in(store(), "btnTab0")->getContentSize().height, 199.01f);
    EXPECT_TRUE(panel("ndTabGem")->isVisible());
    EXPECT_FALSE(panel("ndTabRandom")->isVisible());
    std::vector<std::string> amounts;
    for (int i = 0; i < BattleHud::kVideoSteps; ++i) amounts.push_back(textOf(in(step("ndTabGem", i), "lblGold")));
    EXPECT_EQ(amounts, (std::vector<std::string>{"5", "5", "5", "5", "5", "20", "5", "5", "5", "5", "5", "20"}));
    for (int i = 0; i < BattleHud::kVideoSteps; ++i) {
        EXPECT_EQ(step("ndTabGem", i)->isEnabled(), i == 5) << i;
        EXPECT_EQ(in(step("ndTabGem", i), "img")->isVisible(), i < 5) << "check marks on the steps taken, " << i;
        EXPECT_EQ(step("ndTabGem", i)->getOpacity(), i > 5 ? 150 : 255) << i;
    }
    h.advance(0.2);
    EXPECT_TRUE(in(step("ndTabGem", 5), "imgIconGold")->isVisible());
    EXPECT_EQ(textOf(in(step("ndTabGem", 5), "lblGold")), "20");
    EXPECT_EQ(textOf(in(store(), "lblTimer")), "RESET: 01:46:40");

    gm->saveTime(storeKey::kVideoStoreGemWatchedTime.name, now() - 100);
    h.advance(1.1);
    EXPECT_FALSE(in(step("ndTabGem", 5), "imgIconGold")->isVisible());
    EXPECT_EQ(textOf(in(step("ndTabGem", 5), "lblGold")), "03:20") << "200 s to the next video";
}

// The unit of the day, by the counter's remainder over 11; a negative counter gives the swordman.
TEST_F(VideoStoreTest, TheUnitOfTheDayFollowsItsCounter) {
    const std::pair<int, int> days[] = {{0, 25}, {1, 1}, {4, 31}, {8, 27}, {10, 26}, {11, 25}, {24, 2}, {-1, 1}};
    for (const auto& [day, unit] : days) EXPECT_EQ(BattleHud::getUnitIndexForVideoStore(day), unit) << day;
}

// A unit step will not start its video into a full inventory; a grant that arrives anyway goes above the limit.
TEST_F(VideoStoreTest, AUnitStepWaitsForRoomButAGrantIsNeverLost) {
    setVideo(true);
    setSteps(5, 11, 0);
    std::string full = "_";
    for (int i = 0; i < 50; ++i) full += "2/0_";
    ASSERT_TRUE(openArmy(full));
    base->onVideoStoreClick();
    base->onVideoRandomClick();
    EXPECT_EQ(toast(), text("inventory full"));
    base->onVideoUnitClick();
    EXPECT_EQ(videosShown, 0);
    base->onVideoGemClick();
    EXPECT_EQ(videosShown, 1) << "a gem step needs no room";
    videoWatched(kUnitVideo);
    EXPECT_EQ(base->unitInfoListInventory.size(), 51u);
    EXPECT_EQ(base->unitInfoListInventory.back()->unitType, UnitType::kGoblin);
}

// On a new day the store on top is rebuilt on the reset ladders; under another popup it stays as it is.
TEST_F(VideoStoreTest, ANewDayReopensTheStoreOnlyOnTop) {
    setSteps(4, 4, 4);
    ASSERT_TRUE(openArmy("_"));
    base->onVideoStoreClick();
    base->onVideoTabClick(in(store(), "btnTab1"));
    harness::mark(store());
    passSeconds(kToMidnight);
    ASSERT_NE(store(), nullptr);
    EXPECT_FALSE(harness::isMarked(store())) << "rebuilt";
    EXPECT_EQ(store()->getTag(), 0) << "on the random tab";
    EXPECT_TRUE(step("ndTabRandom", 0)->isEnabled());
    EXPECT_FALSE(in(step("ndTabRandom", 0), "img")->isVisible());

    setSteps(4, 4, 4);
    base->onVideoTabClick(in(store(), "btnTab0"));
    harness::mark(store());
    base->onDailyRewardClick();  // another popup on top
    passSeconds(kDay);
    EXPECT_TRUE(harness::isMarked(store())) << "not reopened under another popup";
    EXPECT_TRUE(step("ndTabRandom", 4)->isEnabled()) << "its buttons keep the old steps";
    EXPECT_EQ(BattleHud::videoStoreStep(0), 0);
}

// The red dot lights while the store is closed and some tab has a step and its video ready.
TEST_F(VideoStoreTest, TheRedDotTellsOfAReadyVideoWhileTheStoreIsClosed) {
    ASSERT_TRUE(openArmy("_"));
    h.advance(1.1);
    EXPECT_TRUE(redDot()->isVisible()) << "nothing watched yet";
    watchedAll(now());
    h.advance(1.1);
    EXPECT_FALSE(redDot()->isVisible());
    clock += 301;
    setSteps(12, 12, 12);
    h.advance(1.1);
    EXPECT_FALSE(redDot()->isVisible()) << "every ladder finished for the day";
    setSteps(12, 3, 12);
    base->onVideoStoreClick();
    h.advance(1.1);
    EXPECT_FALSE(redDot()->isVisible()) << "not updated while the store is open";
    base->closePopup();
    h.advance(1.1);
    EXPECT_TRUE(redDot()->isVisible());
}

// A stored step off the ladder is clamped to it, with a line in the log.
TEST_F(VideoStoreTest, AStepOffTheLadderIsClamped) {
    harness::LogCapture log;
    setSteps(40, -2, 12);
    EXPECT_EQ(BattleHud::videoStoreStep(0), 12);
    EXPECT_EQ(BattleHud::videoStoreStep(1), 0);
    EXPECT_EQ(BattleHud::videoStoreStep(2), 12);
    EXPECT_TRUE(log.contains("off the ladder"));
}

}  // namespace
