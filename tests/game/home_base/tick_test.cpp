// The base's tick and display refresh: jobs complete one a tick and never run
// past their legal length, a cut tree pays its lumber up to the cap and goes,
// a raid's result is credited within the caps and saved, a failed request is
// told once, one reply serves every flag set, army upgrades finish, the finish
// price follows the selection, the server day and the red dots.
#include <climits>
#include <ostream>

#include "HomeBaseFixture.h"
#include "support/LogCapture.h"
#include "ui/Button.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

std::string at(std::time_t t) { return std::to_string(static_cast<long long>(t)); }

class BaseTickTest : public HomeBaseTest {
protected:
    // One tick of the base (0.1 s).
    void tick() { h.frames(6); }
};

// Two jobs that end together: the one earlier in the list completes in that tick, the other in the next
// one, and it loses that tick's time. Each completion saves the base.
TEST_F(BaseTickTest, TwoJobsEndingTogetherCompleteInTwoTicks) {
    const std::string end = at(kStart + 1);
    ASSERT_TRUE(openBase("7/0/14/15_9/0/8/8/" + end + "/2_9/0/20/8/" + end + "/2_"));
    Movable* first = object(UnitType::kFarm, 0);
    Movable* second = object(UnitType::kFarm, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(base->availableWorkerCount, -1) << "more jobs than workers: none free";
    int ticks = 0;
    while (first->unitState != Movable::kStateNormal && ticks++ < 30) tick();
    ASSERT_EQ(first->unitState, Movable::kStateNormal);
    EXPECT_EQ(second->unitState, Movable::kStateBeingBuilt);
    EXPECT_GT(second->buildingCompleteTimeLeft, first->buildingCompleteTimeLeft);
    EXPECT_EQ(first->lblTimeLeft, nullptr);
    EXPECT_EQ(base->availableWorkerCount, 0);
    tick();
    EXPECT_EQ(second->unitState, Movable::kStateNormal);
    EXPECT_EQ(base->availableWorkerCount, 1);
    EXPECT_EQ(savedFields(2), (std::vector<std::string>{"buildings=7/0/14/15_9/0/8/8_9/0/20/8/" + end + "/2_&gem=0",
                                                        "buildings=7/0/14/15_9/0/8/8_9/0/20/8_&gem=0"}));
}

// A stored job end is outside input. Read on a base with the server clock, or when the clock comes later,
// a job ending further off than a fresh one would is cut to its legal length, logged and saved; one that ended
// while the base was closed (however long ago: the found input ended in 1972, and its bar's arithmetic ran out
// of int) has no time left and completes in the first tick. The other records stand as they are.
struct LoadedJobCase {
    const char* name;
    long long end;  // the farm's stored job end
    bool clockLater;
    bool cut;
};
void PrintTo(const LoadedJobCase& c, std::ostream* os) { *os << c.name; }

class LoadedJobTest : public BaseTickTest, public ::testing::WithParamInterface<LoadedJobCase> {};

TEST_P(LoadedJobTest, RunsNoLongerThanAFreshJobAndNeverBackwards) {
    const LoadedJobCase& c = GetParam();
    const int legal = BattleHud::getUnitUpgradeTime(UnitType::kFarm, 0);
    ASSERT_GT(legal, 10);
    harness::LogCapture log;
    if (c.clockLater) {
        tsm()->timeEstablished = false;
        server.script("/time", loopback::HttpReply{200, "", "text/plain", true});  // held: the test sets it
    }
    const std::string tree = "44/0/5/13/" + at(kStart + 30) + "/2_";
    // The tree first: a job completing in a tick takes that tick from the objects after it.
    ASSERT_TRUE(openBase("7/0/14/15_" + tree + "9/0/8/8/" + std::to_string(c.end) + "/2_"));
    Movable* farm = object(UnitType::kFarm);
    ASSERT_NE(farm, nullptr);
    ASSERT_NE(object(UnitType::kBaseTree), nullptr) << "the rest of the base string stands";
    const double expectedLeft = c.cut ? legal : std::max(0.0, double(c.end - kStart));
    if (c.clockLater) {
        EXPECT_DOUBLE_EQ(farm->buildingCompleteTimeLeft, legal) << "no time is taken from an unset clock";
        tsm()->onServerTime(kStart);
    } else {
        EXPECT_DOUBLE_EQ(farm->buildingCompleteTimeLeft, expectedLeft);
        EXPECT_DOUBLE_EQ(object(UnitType::kBaseTree)->buildingCompleteTimeLeft, 30);
    }
    tick();  // on a clock that came late, its first pass restores the times before the tick takes its 0.1 s
    EXPECT_EQ(log.contains("longer than it can take"), c.cut);
    EXPECT_NEAR(object(UnitType::kBaseTree)->buildingCompleteTimeLeft, 29.9, 1e-6);
    if (expectedLeft > 0) {
        EXPECT_NEAR(farm->buildingCompleteTimeLeft, expectedLeft - 0.1, 1e-6);
        EXPECT_EQ(farm->unitState, Movable::kStateBeingBuilt);
    } else {
        EXPECT_EQ(farm->unitState, Movable::kStateNormal) << "completed in the first tick";
    }
    EXPECT_GE(farm->energy, 0);
    EXPECT_LE(farm->energy, 100);
    if (c.cut) {
        EXPECT_DOUBLE_EQ(farm->buildingCompleteTime, double(kStart + legal));
        const std::string expected = "7/0/14/15_" + tree + "9/0/8/8/" + at(kStart + legal) + "/2_";
        EXPECT_EQ(storeKey::get(storeKey::kBuildings), expected);
        const auto bodies = saves(1);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(fieldsOf(bodies[0]), "buildings=" + expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, LoadedJobTest,
                         ::testing::Values(LoadedJobCase{"InItsLength", HomeBaseTest::kStart + 50, false, false},
                                           LoadedJobCase{"PastItsLength", HomeBaseTest::kStart + 100000, false, true},
                                           LoadedJobCase{"PastItsLengthOnTheLateClock", HomeBaseTest::kStart + 100000,
                                                         true, true},
                                           LoadedJobCase{"EndedWhileAway", HomeBaseTest::kStart - 3600, false, false},
                                           LoadedJobCase{"EndedLongBeforeTheClock", 93999999, false, false},
                                           LoadedJobCase{"EndedLongBeforeTheLateClock", 93999999, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A running job that grows past its legal length (as no start does) is cut by the tick, and the cut is saved;
// the bar then shows the share done.
TEST_F(BaseTickTest, AJobOverItsLegalLengthIsCutAndSaved) {
    ASSERT_TRUE(openBase("7/0/14/15_9/0/8/8/" + at(kStart + 60) + "/2_"));
    const int legal = BattleHud::getUnitUpgradeTime(UnitType::kFarm, 0);
    ASSERT_GT(legal, 60);
    Movable* farm = object(UnitType::kFarm);
    farm->buildingCompleteTimeLeft = legal + 500;
    tick();
    EXPECT_DOUBLE_EQ(farm->buildingCompleteTimeLeft, legal) << "cut after this tick's time was taken";
    EXPECT_DOUBLE_EQ(farm->buildingCompleteTime, double(kStart + legal));
    const std::string expected = "7/0/14/15_9/0/8/8/" + at(kStart + legal) + "/2_";
    EXPECT_EQ(storeKey::get(storeKey::kBuildings), expected);
    const auto bodies = saves(1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(fieldsOf(bodies[0]), "buildings=" + expected);
    EXPECT_EQ(farm->energy, 0);
    h.advance(legal / 2.0);
    EXPECT_NEAR(farm->energy, 50, 1) << "the bar shows the share done";
}

struct TreeCase {
    const char* name;
    int lumberBelowCap;  // lumber = cap - this
    int mills;
    int expectedBelowCap;
    bool full;  // "tree reached max" shown
};
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class TreeCutTest : public BaseTickTest, public ::testing::WithParamInterface<TreeCase> {};

// A cut tree pays 40 lumber and 120 more for each lumber mill, up to the castle's cap; lumber above the
// cap stays. The tree leaves the selection, the list, the map and its tile.
TEST_P(TreeCutTest, ACutTreePaysItsLumberUpToTheCapAndGoes) {
    const TreeCase& c = GetParam();
    const int cap = gm->getMaxTree(0);
    storeKey::set(storeKey::kTree, cap - c.lumberBelowCap);
    std::string village = "7/0/14/15_44/0/5/13/" + at(kStart + 1) + "/3_";
    for (int i = 0; i < c.mills; ++i) village += "10/0/" + std::to_string(20 + 4 * i) + "/20_";
    ASSERT_TRUE(openBase(village));
    Movable* tree = object(UnitType::kBaseTree);
    ASSERT_NE(tree, nullptr);
    EXPECT_DOUBLE_EQ(base->getLegalJobLength(tree), 60.0 + 60.0 * c.mills);
    EnemyBase* treeUnit = dynamic_cast<EnemyBase*>(tree);
    world->selectUnit(treeUnit);
    ASSERT_EQ(base->selectedUnit, tree);
    ASSERT_TRUE(taken(5, 16));
    h.advance(1.2);
    EXPECT_EQ(object(UnitType::kBaseTree), nullptr);
    EXPECT_EQ(base->selectedUnit, nullptr);
    EXPECT_FALSE(world->heroArray.contains(treeUnit));
    EXPECT_FALSE(taken(5, 16)) << "its tile is free again";
    EXPECT_EQ(gm->getTree(), cap - c.expectedBelowCap);
    EXPECT_EQ(toast() == text("tree reached max"), c.full);
    const auto bodies = saves(1);
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(fieldsOf(bodies.back()).rfind("tree=" + std::to_string(cap - c.expectedBelowCap) + "&buildings=7/0/14/15_",
                                            0),
              0u)
        << bodies.back();
}

INSTANTIATE_TEST_SUITE_P(Trees, TreeCutTest,
                         ::testing::Values(TreeCase{"Plain", 1000, 0, 960, false},
                                           TreeCase{"TwoMills", 1000, 2, 720, false},
                                           TreeCase{"ToTheCap", 10, 0, 0, true},
                                           TreeCase{"AboveTheCap", -500, 0, -500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RaidCase {
    const char* name;
    int trophies, gold, lumber;
    int trophyChange, goldLoot, lumberLoot;
    int expectedTrophies, expectedGold, expectedLumber;
};
void PrintTo(const RaidCase& c, std::ostream* os) { *os << c.name; }

class RaidCreditTest : public BaseTickTest, public ::testing::WithParamInterface<RaidCase> {};

// The raid just played is credited once, within the castle's caps (gold 50000, lumber 40000 at level 0),
// and sent as its own save.
TEST_P(RaidCreditTest, IsCreditedWithinTheCapsAndSaved) {
    const RaidCase& c = GetParam();
    storeKey::set(storeKey::kTrophy, c.trophies);
    storeKey::set(storeKey::kCoin, c.gold);
    storeKey::set(storeKey::kTree, c.lumber);
    gm->raidRewardTrophy = c.trophyChange;
    gm->raidRewardGold = c.goldLoot;
    gm->raidRewardTree = c.lumberLoot;
    ASSERT_TRUE(openBase("7/0/14/15_"));
    tick();
    EXPECT_EQ(storeKey::get(storeKey::kTrophy), c.expectedTrophies);
    EXPECT_EQ(gm->getCoin(), c.expectedGold);
    EXPECT_EQ(gm->getTree(), c.expectedLumber);
    EXPECT_EQ(textOf(find("btnTrophy")->getChildByName("lbl")), std::to_string(c.expectedTrophies));
    EXPECT_EQ(gm->raidRewardTrophy + gm->raidRewardGold + gm->raidRewardTree, 0);
    const auto bodies = saves(1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(fieldsOf(bodies[0]), "gold=" + std::to_string(c.expectedGold) + "&tree=" +
                                       std::to_string(c.expectedLumber) + "&trophy=" +
                                       std::to_string(c.expectedTrophies));
    h.advance(2);
    EXPECT_EQ(saves().size(), 1u) << "credited once";
}

INSTANTIATE_TEST_SUITE_P(
    Raids, RaidCreditTest,
    ::testing::Values(RaidCase{"BelowTheCaps", 1000, 9000, 100, 12, 5000, 300, 1012, 14000, 400},
                      RaidCase{"ToTheCaps", 1000, 48000, 39900, 12, 5000, 300, 1012, 50000, 40000},
                      RaidCase{"AlreadyOverTheCaps", 1000, 52000, 45000, 12, 5000, 300, 1012, 52000, 45000},
                      RaidCase{"TrophiesPastTheCeiling", 99990, 0, 0, 20, 0, 0, 1000, 0, 0},
                      RaidCase{"TrophiesNeverBelowNothing", 5, 0, 0, -20, 0, 0, 0, 0, 0},
                      RaidCase{"ALossOnly", 1000, 10, 10, -8, 0, 0, 992, 10, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed request is told once, at the next once-a-second step, and the indicator goes; the step
// itself waits for the next tick, which does the rest.
TEST_F(BaseTickTest, AFailedRequestIsToldOnceAndTheStepRunsOnTheNextTick) {
    ASSERT_TRUE(openBase("7/0/14/15_"));
    h.advance(1.5);
    base->showIndicator();
    tsm()->isServerFailed = true;
    gm->raidRewardGold = 100;
    h.advance(1.0);
    EXPECT_EQ(toast(), text("server fail try again"));
    EXPECT_FALSE(tsm()->isServerFailed);
    EXPECT_EQ(find("btnIndicator"), nullptr);
    EXPECT_EQ(gm->raidRewardGold, 0) << "the next tick ran the step";
    base->removeChildByTag(BattleHud::kToastLabelTag);
    h.advance(2.0);
    EXPECT_EQ(toast(), "") << "told once";
}

// A reply serves its own request only: the record's reply loads the base and leaves the top players and
// the shield waiting for theirs.
TEST_F(BaseTickTest, AReplyServesItsOwnRequestOnly) {
    tsm()->saveUserData("buildings=7/2/14/15_");
    settle();
    storeKey::set(storeKey::kBattleDataInvalidate, true);
    ASSERT_TRUE(openBase("7/0/3/3_"));
    base->isTopRankRequested = true;
    base->addShieldRequested = true;
    ASSERT_EQ(posts("getuserdata").size(), 1u);
    harness::pumpUntil([&] { return base->networkStateGetData != BattleHud::kNoReply; });
    h.advance(1.0);
    EXPECT_EQ(base->networkStateGetData, BattleHud::kReplyHandled);
    EXPECT_FALSE(base->isLoadAllUserDataRequested);
    EXPECT_TRUE(base->isTopRankRequested);
    EXPECT_TRUE(base->addShieldRequested);
    EXPECT_EQ(base->getChildByName(BattleHud::kDefenceRecordPopup), nullptr);
    ASSERT_NE(object(UnitType::kCastle), nullptr);
    EXPECT_EQ(object(UnitType::kCastle)->level, 2);
}

// The finish button shows what finishing the selection's job costs now; a job that ends rebuilds the panel.
TEST_F(BaseTickTest, TheFinishPriceFollowsTheSelectedJob) {
    ASSERT_TRUE(openBase("7/0/14/15_9/0/8/8/" + at(kStart + 100) + "/2_"));
    Movable* farm = object(UnitType::kFarm);
    base->btnComplete->setPositionY(100);
    base->onUnitSelected(farm);
    h.advance(0.2);
    EXPECT_EQ(textOf(base->btnComplete->getChildByName("lblCount")),
              std::to_string(gm->getGemForTimeLeft(int(farm->buildingCompleteTimeLeft))));
    EXPECT_EQ(base->selectionButtons, (std::vector<std::string>{"btnInfo", "btnComplete"}));
    farm->unitState = Movable::kStateNormal;  // its job has ended
    h.advance(0.1);
    EXPECT_EQ(base->selectionButtons, std::vector<std::string>{"btnInfo"}) << "an ended job rebuilds the panel";
}

// Army upgrades: one past its legal length is cut and saved, two ending on the same step both finish.
TEST_F(BaseTickTest, ArmyUpgradesFinishOnTheirStepAndNeverRunPastTheirLength) {
    const int legal = BattleHud::getUnitUpgradeTime(UnitType::kArcher, 0);
    storeKey::set(storeKey::kUnitInventoryText, "_1/2/-1/-1/" + at(kStart + 5) + "/1_2/0/-1/-1/" + at(kStart + 100000) +
                                                    "/1_1/0/-1/-1/" + at(kStart + 5) + "/1_");
    ASSERT_TRUE(openBase("7/0/14/15_"));
    h.advance(1.1);
    ASSERT_EQ(base->unitInfoListInventory.size(), 3u);
    EXPECT_DOUBLE_EQ(base->unitInfoListInventory[1]->endTime, double(kStart + legal));
    const auto capped = saves(1);
    ASSERT_EQ(capped.size(), 1u);
    EXPECT_EQ(fieldsOf(capped[0]).rfind("inventory=_1/2/-1/-1/" + at(kStart + 5) + "/1_2/0/-1/-1/" +
                                            at(kStart + legal) + "/1_",
                                        0),
              0u)
        << capped[0];

    clock += 6;
    h.advance(1.0);
    const UnitInfo& first = *base->unitInfoListInventory[0];
    const UnitInfo& third = *base->unitInfoListInventory[2];
    EXPECT_EQ(first.level, 3);
    EXPECT_EQ(first.unitState, Movable::kStateNormal);
    EXPECT_EQ(third.level, 1);
    EXPECT_EQ(third.unitState, Movable::kStateNormal);
    EXPECT_EQ(base->unitInfoListInventory[1]->unitState, Movable::kStateUpgrading);
    const auto bodies = saves(3);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(fieldsOf(bodies[2]).substr(0, 28), "inventory=_1/3/-1/-1/" + at(kStart + 5).substr(0, 7));
    EXPECT_NE(bodies[2].find("&gem="), std::string::npos) << "a finished upgrade saves the inventory and the gems";
}

TEST_F(BaseTickTest, ANewServerDayIsStoredByItsDayOfTheMonthAndTheRedDotsFollow) {
    storeKey::set(storeKey::kTodayInt, 13);
    storeKey::set(storeKey::kDailyRewardReceivedDay, 14);
    storeKey::set(storeKey::kDailyMissionNetworkBattle, true);
    ASSERT_TRUE(openBase("7/0/14/15_"));
    h.advance(0.1);
    EXPECT_EQ(storeKey::get(storeKey::kTodayInt), 14);
    Node* dailyDot = find("btnDailyReward")->getChildByName("imgRedDot");
    Node* missionDot = find("btnMission")->getChildByName("imgRedDot");
    EXPECT_FALSE(dailyDot->isVisible()) << "today's attendance is claimed";
    EXPECT_FALSE(storeKey::get(storeKey::kDailyMissionNetworkBattle)) << "the new day cleared yesterday's missions";
    storeKey::set(storeKey::kDailyMissionNetworkBattle, true);
    h.advance(1.0);
    EXPECT_TRUE(missionDot->isVisible()) << "a raid was won and its reward not claimed";
    storeKey::set(storeKey::kDailyMissionReceived, true, 2);
    clock += 86400 * 30;  // the 14th of December: the same day of the month, not a new day
    h.advance(1.0);
    EXPECT_EQ(storeKey::get(storeKey::kTodayInt), 14);
    EXPECT_FALSE(missionDot->isVisible());
    clock += 86400;
    h.advance(1.0);
    EXPECT_EQ(storeKey::get(storeKey::kTodayInt), 15);
    EXPECT_TRUE(dailyDot->isVisible());
}

// Without the server clock nothing is decided by time: no job runs, no day is stored; the base asks for the time.
TEST_F(BaseTickTest, WithoutTheServerClockNoJobRunsAndNoDayIsDecided) {
    tsm()->timeEstablished = false;
    server.script("/time", loopback::HttpReply{200, "", "text/plain", true});  // held: the clock stays unset
    storeKey::set(storeKey::kTodayInt, 3);
    ASSERT_TRUE(openBase("7/0/14/15_9/0/8/8/" + at(kStart + 1) + "/2_"));
    EXPECT_TRUE(harness::waitHeld([&] { return server.heldCount("/time") == 1; })) << "the base asks for the time";
    h.advance(3);
    EXPECT_EQ(object(UnitType::kFarm)->unitState, Movable::kStateBeingBuilt);
    EXPECT_EQ(storeKey::get(storeKey::kTodayInt), 3);
    // The time comes: the job's time left is taken from its end on the server clock, and it ends.
    tsm()->onServerTime(kStart);
    h.advance(1.5);
    EXPECT_EQ(object(UnitType::kFarm)->unitState, Movable::kStateNormal);
    EXPECT_EQ(storeKey::get(storeKey::kTodayInt), 14);
}

}  // namespace
