// Production and collection: once a second every collect button is filled
// from its building's production clock; a tap credits within the castle's
// storage, restarts the clock, floats "+N" and saves.
#include <ostream>
#include <string>

#include "EconomyFixture.h"
#include "common/QuilLabel.h"
#include "ui/LoadingBar.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// The collect button and the saved production clock share one key, collectButtonName(building), so
// the helpers below always address the same building's pair.
class CollectionTest : public EconomyBaseTest {
protected:
    Node* collectButton(Movable* building) const {
        return world->getChildByName(BattleHud::collectButtonName(building));
    }
    // The building's production clock was last restarted `ago` seconds before now.
    void collectedAgo(Movable* building, double ago) {
        // The subtraction is done in double and then cut to whole seconds, so `ago` may be
        // fractional. A negative `ago` puts the clock ahead of now, which the ClockAhead case
        // uses.
        gm->saveTime(BattleHud::collectButtonName(building).c_str(), std::time_t(double(now()) - ago));
    }
    std::time_t clockOf(Movable* building) const {
        return gm->getSavedTime(BattleHud::collectButtonName(building).c_str());
    }
};

// One row of the accrual table: `ago` is the clock's age in seconds (negative means ahead of now)
// and `amount` is what the button must read for a level 1 building.
struct AccrualCase {
    const char* name;
    int type;
    double ago;
    int amount;
};

// Googletest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the struct's raw bytes.
void PrintTo(const AccrualCase& c, std::ostream* os) { *os << c.name; }

class AccrualTest : public CollectionTest, public ::testing::WithParamInterface<AccrualCase> {};

// Rate 100 an hour (80 for the lumber mill) counts ten times over an hour, at most a day, within storage.
TEST_P(AccrualTest, TheButtonShowsWhatPiledUp) {
    const AccrualCase& c = GetParam();
    // Each record reads type/level/column/row and ends with an underscore: a castle (7), a gold
    // mine (11) and a lumber mill (10), all at level 1.
    ASSERT_TRUE(openBase("7/1/14/15_11/1/8/8_10/1/20/20_"));
    Movable* building = object(c.type);
    collectedAgo(building, c.ago);
    // Buttons refill once a second, so 1.1 s is enough for one refill after the clock was moved.
    h.advance(1.1);
    Node* button = collectButton(building);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(textIn(button, "lbl"), std::to_string(c.amount));
    // These are the level 1 storages of the two producers. They bound the amount and are also the
    // bar's 100 percent: 500 gold in a mine fills 500 * 100 / 5000 = 10 percent.
    const int storage = c.type == UnitType::kGoldMine ? 5000 : 4000;
    auto* bar = dynamic_cast<ui::LoadingBar*>(ui::Helper::seekNodeByName(button, "pbCollect"));
    EXPECT_FLOAT_EQ(bar->getPercent(), float(c.amount) * 100 / float(storage));
    EXPECT_EQ(button->isVisible(), c.amount > 0) << "unselected, it shows only when there is something";
    if (c.ago < 0) {
        EXPECT_EQ(clockOf(building), now()) << "a clock ahead restarts now";
    }
}

// The mine makes 100 * 10 = 1000 in an hour. After 35 s that is 9.72, cut to 9, and 36 s gives
// exactly 10. The 200000 s case counts as one day, 24000, which the storage cuts to 5000.
INSTANTIATE_TEST_SUITE_P(Elapsed, AccrualTest,
                         ::testing::Values(AccrualCase{"None", UnitType::kGoldMine, 0, 0},
                                           AccrualCase{"ThirtyFiveSeconds", UnitType::kGoldMine, 35, 9},
                                           AccrualCase{"ThirtySixSeconds", UnitType::kGoldMine, 36, 10},
                                           AccrualCase{"PartOfAnHour", UnitType::kGoldMine, 1800, 500},
                                           AccrualCase{"AnHourOfLumber", UnitType::kLumberMill, 3600, 800},
                                           AccrualCase{"OverADayCapsAtStorage", UnitType::kGoldMine, 200000, 5000},
                                           AccrualCase{"ClockAhead", UnitType::kGoldMine, -500, 0}),
                         [](const ::testing::TestParamInfo<AccrualCase>& info) {
                             // Googletest accepts just letters and digits in a parameter name and
                             // needs each one unique within the suite, so new cases must be named
                             // accordingly.
                             return std::string(info.param.name);
                         });

// A busy building's button hides while it is built; the selected one shows even at 0; a bad sheet
// never gives a negative amount; a building never collected shows a full day, capped.
TEST_F(CollectionTest, VisibilityAndBadSheets) {
    // The second mine's record also carries an end time and state 2, being built. Its job ends 500
    // s after the start, well beyond this test.
    ASSERT_TRUE(openBase("7/1/14/15_11/1/8/8_11/1/20/20/" + at(kStart + 500) + "/2_"));
    Movable* idle = object(UnitType::kGoldMine, 0);
    Movable* building = object(UnitType::kGoldMine, 1);
    // Only the idle mine gets a clock. The other is left without one to show what a building never
    // collected yields.
    collectedAgo(idle, 0);
    base->onUnitSelected(idle);
    h.advance(1.1);
    EXPECT_TRUE(collectButton(idle)->isVisible()) << "selected";
    EXPECT_EQ(textIn(collectButton(building), "lbl"), "5000") << "never collected: a full day, capped";
    EXPECT_FALSE(collectButton(building)->isVisible()) << "being built";

    // The mine's cell holds rate and storage, here -100 and 5000. Uncorrected, an hour at that
    // rate would give -1000.
    sheet(gm->buildingAbilityForCastleLevelTable, "level,mine,lumbermill\r\n1,-100_5000,80\r\n");
    collectedAgo(idle, 3600);
    h.advance(1.0);
    EXPECT_EQ(textIn(collectButton(idle), "lbl"), "0");
    // The amount is also asked of the model directly, so a label that merely hides a negative
    // number would not pass.
    EXPECT_EQ(base->getCollectableAmount(idle, now()), 0);
}

struct CollectCase {
    const char* name;
    int stock, amount;
    int after;
    bool full;    // the storage message shows
    bool taken;   // the button resets, the clock restarts and it saves
};

void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }

class CollectTest : public CollectionTest, public ::testing::WithParamInterface<CollectCase> {};

// The castle stores 20000 gold at level 1.
TEST_P(CollectTest, ATapCreditsWithinTheStorage) {
    const CollectCase& c = GetParam();
    fund(c.stock, 0);
    ASSERT_TRUE(openBase("7/1/14/15_11/1/8/8_"));
    Movable* mine = object(UnitType::kGoldMine);
    // For 50 gold the clock goes back 50 * 3.6 = 180 s, and 1000 an hour over 180 s is 50.
    collectedAgo(mine, c.amount * 3.6);  // 100 an hour: 1 every 3.6 s
    h.advance(1.1);
    Node* button = collectButton(mine);
    ASSERT_EQ(textIn(button, "lbl"), std::to_string(c.amount));
    const std::time_t before = clockOf(mine);
    // Saves still under way must arrive before the baseline is counted, or one of them would be
    // taken for the tap's own save.
    settle();
    const size_t saved = saves().size();
    // Time moves on so that a restarted clock can be told from an untouched one. With nothing to
    // collect, `before` equals the old now, and without this step both outcomes would look alike.
    clock += 2;
    base->onMineButtonClick(ui::Helper::seekNodeByName(button, "btn"));
    EXPECT_EQ(gm->getCoin(), c.after);
    EXPECT_EQ(toast(), c.full ? text("gold reached max") : "");
    EXPECT_EQ(textIn(button, "lbl"), c.taken ? "0" : std::to_string(c.amount));
    EXPECT_EQ(clockOf(mine), c.taken ? now() : before);
    auto* floating = dynamic_cast<QuilLabel*>(world->getChildByName("collectedAmount"));
    if (!c.taken) {
        EXPECT_EQ(floating, nullptr);
        // Gives an unwanted save time to arrive; comparing the count at once could miss it.
        settle();
        EXPECT_EQ(saves().size(), saved);
        return;
    }
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->getString(), "+" + std::to_string(c.amount)) << "the amount read, also when capped";
    EXPECT_EQ(floating->getLocalZOrder(), button->getLocalZOrder() + 1);
    const auto bodies = saves(saved + 1);
    ASSERT_EQ(bodies.size(), saved + 1);
    // A capped credit saves the capped stock, not the sum. Lumber is absent because it did not
    // change, and the production clock is not among the saved fields.
    EXPECT_EQ(fieldsOf(bodies.back()), "gold=" + std::to_string(c.after) + "&buildings=7/1/14/15_11/1/8/8_");
    h.advance(2.1);
    EXPECT_EQ(world->getChildByName("collectedAmount"), nullptr) << "it rises, fades and goes";
}

// Over: 19990 + 50 is cut to 20000, the message shows and the mine is still emptied, so 40 gold is
// lost. AtIt: with no room at all the mine keeps its 50. ReachingIt: filling the storage exactly
// brings no message.
INSTANTIATE_TEST_SUITE_P(Storage, CollectTest,
                         ::testing::Values(CollectCase{"Below", 100, 50, 150, false, true},
                                           CollectCase{"ReachingIt", 19950, 50, 20000, false, true},
                                           CollectCase{"Over", 19990, 50, 20000, true, true},
                                           CollectCase{"AtIt", 20000, 50, 20000, true, false},
                                           CollectCase{"NothingToCollect", 100, 0, 100, false, false}),
                         [](const ::testing::TestParamInfo<CollectCase>& info) { return std::string(info.param.name); });

// A lumber mill's button credits lumber into the lumber storage.
TEST_F(CollectionTest, ALumberMillCreditsLumber) {
    // An hour of a level 1 mill is worth 800, but there is room for just 10 below the lumber limit
    // of 16000, so this tap is capped.
    fund(0, 15990);
    ASSERT_TRUE(openBase("7/1/14/15_10/1/20/20_"));
    Movable* mill = object(UnitType::kLumberMill);
    collectedAgo(mill, 3600);
    h.advance(1.1);
    base->onTreeButtonClick(ui::Helper::seekNodeByName(collectButton(mill), "btn"));
    EXPECT_EQ(gm->getTree(), 16000);
    EXPECT_EQ(toast(), text("tree reached max"));
    const auto bodies = saves(1);
    EXPECT_EQ(fieldsOf(bodies.back()), "tree=16000&buildings=7/1/14/15_10/1/20/20_");
}

}  // namespace
