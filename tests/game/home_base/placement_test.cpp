// Placing buildings on the base, cutting trees and finishing jobs for gems;
// the workers with their popup and the no-worker offer; the economy tables.
// Every price is the model's: what a label says is never what is charged.
#include <cmath>
#include <ostream>

#include "HomeBaseFixture.h"
#include "actions/Action.h"
#include "support/LogCapture.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// These are shop indexes as BattleHud numbers them, not unit types: the farm is index 2 but type
// 9. The BuildingKinds test lists the whole mapping.
constexpr int kFarmIndex = 2, kTreeIndex = 1, kMineIndex = 0, kMillIndex = 5;
// The smallest base used here: one level 0 castle. Tests append further records to it, which works
// because each record ends with an underscore.
const char* const kVillage = "7/0/14/15_";

// Writes a time the way building records hold it, as whole seconds. The cast picks one fixed
// to_string overload whatever type time_t is on the platform.
std::string at(std::time_t t) { return std::to_string(static_cast<long long>(t)); }

// Shared by the placement, refusal, worker and economy tests. It calls the page's own click
// handlers and then checks the stored resources, the world and the bodies sent to the test server.
class PlacementTest : public HomeBaseTest {
protected:
    // The shop's building card: the placement of building `index` begins, its template over the tile
    // whose lower-left corner is (x, y) tiles from the bottom left.
    void beginPlacement(int index, int x, int y) {
        base->currentJob = BattleHud::kPlacingBuilding;
        base->currentJobDetailIndex = index;
        const int type = BattleHud::getUnitIndex(index);
        world->createBuildingTemplate(type, BattleHud::getBuildingSpriteName(index));
        // A failed ASSERT leaves just this helper, not the calling test, which would then go on
        // without a template.
        ASSERT_NE(world->buildingTemplate, nullptr);
        // For (4, 8) this gives (200, 399), one pixel under the tile corner at (200, 400).
        world->buildingTemplate->setPosition(Vec2(float(x * 50), float(y * 50 - 1)));
        world->checkBuildingTemplate();
    }
    // Writes straight to the store, so nothing is saved to the server. It may be called with the
    // base open, since prices are checked against the stored values. Leaving out `gems` sets them
    // to 0.
    void fund(int gold, int lumber, int gems = 0) {
        storeKey::set(storeKey::kCoin, gold);
        storeKey::set(storeKey::kTree, lumber);
        storeKey::set(storeKey::kGem, gems);
    }
    float yOf(const char* name) { return find(name)->getPositionY(); }
};

TEST_F(PlacementTest, OkPaysAndPlacesABusyBuildingThatTheTickCompletes) {
    fund(2000, 1000);
    ASSERT_TRUE(openBase(kVillage));
    // Read before the placement starts, because the button then slides off the screen and this is
    // the height it must return to.
    const float battleY = yOf("btnBattle");
    beginPlacement(kFarmIndex, 4, 8);
    EXPECT_TRUE(base->areCancelButtonsShown);
    EXPECT_FALSE(base->ndTopBar->isVisible());
    h.advance(0.3);
    EXPECT_NEAR(yOf("btnOk"), find("btnOk")->getContentSize().height / 2 + 20, 0.5f);
    EXPECT_NEAR(find("btnOk")->getPositionX(), base->size.width / 2 + 150, 0.5f);
    EXPECT_NEAR(find("btnCancel")->getPositionX(), base->size.width / 2 - 150, 0.5f);
    EXPECT_LT(yOf("btnBattle"), 0) << "the other widgets slide away";

    // Both prices are read before OK, since they depend on how many farms stand: once this one is
    // placed, the same call gives the second farm's price.
    const int gold = base->getBuildingPriceGold(kFarmIndex), lumber = base->getBuildingPriceTree(kFarmIndex);
    EXPECT_EQ(gold, 500) << "the first farm costs row 0";
    base->onOkClick();
    Movable* farm = object(UnitType::kFarm);
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(gm->getCoin(), 2000 - gold);
    EXPECT_EQ(gm->getTree(), 1000 - lumber);
    const int build = BattleHud::getUnitCreatingTime(UnitType::kFarm, 0);
    EXPECT_EQ(farm->unitState, Movable::kStateBeingBuilt);
    EXPECT_DOUBLE_EQ(farm->buildingCompleteTimeLeft, build);
    // buildingCompleteTimeLeft counts down in seconds, while buildingCompleteTime is the fixed end
    // on the clock. The end time is what goes into the record.
    EXPECT_DOUBLE_EQ(farm->buildingCompleteTime, double(kStart + build));
    // The footprint the template checked (columns 4-6, rows 20-21 from the top), the building in its middle.
    EXPECT_EQ(farm->getPosition(), Vec2(275, 450));
    // Two opposite corners of the footprint are taken, and the tiles just right of, above and
    // below it are free, so a footprint shifted or too large by one tile would fail.
    EXPECT_TRUE(taken(4, 20) && taken(6, 21) && !taken(7, 21) && !taken(4, 19) && !taken(4, 22));
    ASSERT_NE(farm->lblTimeLeft, nullptr);
    EXPECT_EQ(farm->lblTimeLeft->getString(), "Building...");
    EXPECT_NE(farm->getActionByTag(GameManager::kAnimationActionTag), nullptr) << "the construction loop";
    EXPECT_EQ(world->buildingTemplate, nullptr);
    EXPECT_EQ(base->currentJob, BattleHud::kNoJob);
    EXPECT_EQ(base->selectedUnit, farm);
    // A new village has one worker and this job holds it.
    EXPECT_EQ(base->availableWorkerCount, 0);
    EXPECT_TRUE(base->ndTopBar->isVisible());
    h.advance(0.3);
    // The widget returns to its old height without the fraction, hence the trunc.
    EXPECT_FLOAT_EQ(yOf("btnBattle"), std::trunc(battleY)) << "every widget back where it stood";
    const auto bodies = saves(1);
    ASSERT_EQ(bodies.size(), 1u);
    // Gold, lumber and buildings travel in one save. The position (275, 450) is stored as tile 275
    // / 50 = 5 and 450 / 50 = 9, followed by the end time and state 2.
    EXPECT_EQ(fieldsOf(bodies[0]), "gold=" + std::to_string(2000 - gold) + "&tree=" + std::to_string(1000 - lumber) +
                                       "&buildings=7/0/14/15_9/0/5/9/" + at(kStart + build) + "/2_");
    // With the 0.3 s already passed since OK, this goes just beyond the end of the job, so a tick
    // sees it finished.
    h.advance(build);
    EXPECT_EQ(farm->unitState, Movable::kStateNormal);
    EXPECT_EQ(farm->lblTimeLeft, nullptr);
    EXPECT_EQ(base->availableWorkerCount, 1);
    EXPECT_EQ(base->getBuildingPriceGold(kFarmIndex), 1000) << "the second farm costs row 1";

    // Loaded again it stands where it was placed, on the same tiles.
    ASSERT_TRUE(openBase(storeKey::get(storeKey::kBuildings)));
    // The record holds tile 5/9 and not the pixel position, so loading has to restore the half
    // tile of a building three tiles wide: 5.5 * 50 = 275.
    EXPECT_EQ(object(UnitType::kFarm)->getPosition(), Vec2(275, 450));
    EXPECT_TRUE(taken(4, 20) && taken(6, 21) && !taken(4, 19) && !taken(4, 22));
}

// Exactly the price in gold and in lumber is enough: the farm is placed and leaves nothing of either.
TEST_F(PlacementTest, ExactlyThePriceIsEnoughAndLeavesNothing) {
    fund(500, 200);
    ASSERT_TRUE(openBase(kVillage));
    // The next two checks pin the shipped prices. If the table changes, the test stops here
    // instead of failing later for an unclear reason.
    ASSERT_EQ(base->getBuildingPriceGold(kFarmIndex), 500);
    ASSERT_EQ(base->getBuildingPriceTree(kFarmIndex), 200);
    beginPlacement(kFarmIndex, 4, 8);
    base->onOkClick();
    // An empty toast means that no refusal was shown. One gold or one lumber less is refused, as
    // the ShortOfGold and ShortOfLumber cases show.
    EXPECT_EQ(toast(), "");
    EXPECT_NE(object(UnitType::kFarm), nullptr);
    EXPECT_EQ(gm->getCoin(), 0);
    EXPECT_EQ(gm->getTree(), 0);
}

TEST_F(PlacementTest, CancelDropsThePlacementAndPaysNothing) {
    fund(2000, 1000);
    ASSERT_TRUE(openBase(kVillage));
    const float battleY = yOf("btnBattle");
    beginPlacement(kFarmIndex, 4, 8);
    h.advance(0.3);
    base->onCancelClick();
    EXPECT_EQ(world->buildingTemplate, nullptr);
    EXPECT_EQ(base->currentJob, BattleHud::kNoJob);
    EXPECT_EQ(gm->getCoin(), 2000);
    // Just the castle is left: the template was never one of the base's buildings.
    EXPECT_EQ(base->buildings.size(), 1u);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(yOf("btnBattle"), std::trunc(battleY));
    EXPECT_LT(yOf("btnOk"), 0);
    // Waits before looking, because a save sent by mistake would arrive late and go unnoticed.
    settle();
    EXPECT_TRUE(saves().empty());
}

// Each row spoils one condition and leaves the others good, so the refusal seen can come from that
// condition alone.
struct RefusalCase {
    const char* name;
    int gold, lumber;
    // blocked puts the template over the castle, busyWorker adds a farm that occupies the single
    // worker, and clockSet false takes away the server time.
    bool blocked, busyWorker, clockSet;
    const char* toastKey;  // null: the no-worker offer opens instead
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class PlacementRefusalTest : public PlacementTest, public ::testing::WithParamInterface<RefusalCase> {};

// Whatever stops it, OK pays nothing and the placement stays as it was: template, buttons and job.
TEST_P(PlacementRefusalTest, OkRefusesBeforePayingAndThePlacementStays) {
    const RefusalCase& c = GetParam();
    fund(c.gold, c.lumber);
    // The extra farm is under construction until 500 s after the start, so its worker stays busy
    // for the whole test.
    ASSERT_TRUE(openBase(c.busyWorker ? std::string(kVillage) + "9/0/20/8/" + at(kStart + 500) + "/2_" : kVillage));
    // Cleared after the base has opened, so the missing clock affects the OK click and not the
    // loading.
    if (!c.clockSet) tsm()->timeEstablished = false;
    server.script("/time", loopback::HttpReply{200, "", "text/plain", true});
    // Over the castle (tiles 12-15, rows 13-15 from the top) or on open ground.
    if (c.blocked)
        beginPlacement(kFarmIndex, 13, 16);
    else
        beginPlacement(kFarmIndex, 4, 8);
    base->onOkClick();
    if (c.toastKey)
        EXPECT_EQ(toast(), text(c.toastKey));
    else
        EXPECT_NE(base->getChildByName("notEnoughWorker"), nullptr);
    EXPECT_EQ(gm->getCoin(), c.gold);
    EXPECT_EQ(gm->getTree(), c.lumber);
    // With a busy worker the first farm comes from the record, so a wrongly placed one would be
    // the second, at index 1.
    EXPECT_EQ(object(UnitType::kFarm, c.busyWorker ? 1 : 0), nullptr);
    EXPECT_NE(world->buildingTemplate, nullptr);
    EXPECT_EQ(base->currentJob, BattleHud::kPlacingBuilding);
    EXPECT_TRUE(base->areCancelButtonsShown);
}

// BlockedSpot covers columns 13-15 and rows 12-13 from the top, which meets the castle in row 13.
// The farm costs 500 gold and 200 lumber, so 499 and 199 are one short each. NoFreeWorker has no
// toast because the offer opens.
INSTANTIATE_TEST_SUITE_P(
    Refusals, PlacementRefusalTest,
    ::testing::Values(RefusalCase{"BlockedSpot", 2000, 1000, true, false, true, "you cannot build there"},
                      RefusalCase{"ShortOfGold", 499, 1000, false, false, true, "not enough gold"},
                      RefusalCase{"ShortOfLumber", 2000, 199, false, false, true, "not enough lumber"},
                      RefusalCase{"NoFreeWorker", 2000, 1000, false, true, true, nullptr},
                      RefusalCase{"NoServerClock", 2000, 1000, false, false, false, "server fail try again"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the refusals above, which keep the placement open for another try, an index without a
// placement drops the template and the job.
TEST_F(PlacementTest, AnIndexThatCannotBePlacedEndsThePlacementUnpaid) {
    fund(5000, 5000);
    ASSERT_TRUE(openBase(kVillage));
    beginPlacement(9, 4, 8);  // the orc barracks has no placement
    base->onOkClick();
    EXPECT_EQ(gm->getCoin(), 5000);
    EXPECT_EQ(world->buildingTemplate, nullptr);
    EXPECT_EQ(base->currentJob, BattleHud::kNoJob);
}

// A planted tree starts at half size, grows to full size over its time, holds a worker until grown.
TEST_F(PlacementTest, APlantedTreeGrowsAndHoldsAWorkerUntilGrown) {
    fund(5000, 5000);
    ASSERT_TRUE(openBase(kVillage));
    beginPlacement(kTreeIndex, 4, 8);
    base->onOkClick();
    Movable* tree = object(UnitType::kBaseTree);
    ASSERT_NE(tree, nullptr);
    // The growing time is read from the model, so the steps below stay right when the table
    // changes.
    const int grow = BattleHud::getUnitCreatingTime(UnitType::kBaseTree, 0);
    EXPECT_NEAR(tree->getScaleX(), 0.5f, 0.01f);
    EXPECT_EQ(base->availableWorkerCount, 0);
    h.advance(grow / 2.0);
    // The scale follows the share of time passed: 0.5 + 0.5 * 1/2 = 0.75. The tolerance leaves
    // room for the coarse steps of the ticks.
    EXPECT_NEAR(tree->getScaleX(), 0.75f, 0.05f);
    // The extra 0.2 s makes sure that a tick runs after the end, as it is the tick that sets the
    // normal state and frees the worker.
    h.advance(grow / 2.0 + 0.2);
    EXPECT_EQ(tree->unitState, Movable::kStateNormal);
    EXPECT_FLOAT_EQ(tree->getScaleX(), 1.0f);
    EXPECT_EQ(base->availableWorkerCount, 1);
}

// Mines and lumber mills get a collect button named after their tile; a lumber mill's shows lumber.
TEST_F(PlacementTest, MinesAndLumberMillsGetTheirCollectButtons) {
    ASSERT_TRUE(openBase("7/0/14/15_11/0/4/4_10/0/8/4_9/0/12/4_"));
    // The names end in the column and row of the record, 4/4 for the mine and 8/4 for the mill,
    // with a different prefix for each kind.
    Node* mine = world->getChildByName("newminebutton4_4");
    Node* mill = world->getChildByName("treeButton8_4");
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(mill, nullptr);
    EXPECT_EQ(mine->getLocalZOrder(), 200);
    // The button stands 160 units above its building, scaled with the world's images; the same
    // scale applies to the button itself.
    EXPECT_EQ(mine->getPosition(), object(UnitType::kGoldMine)->getPosition() + Vec2(0, 160 * world->imageScale));
    EXPECT_FLOAT_EQ(mine->getScale(), world->imageScale);
    auto* icon = dynamic_cast<ui::ImageView*>(ui::Helper::seekNodeByName(mill, "imgIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), Size(78, 92));
    EXPECT_EQ(ui::Helper::seekNodeByName(mill, "pbCollect")->getColor(), Color3B(46, 161, 34));
    // Counts the world's children that contain a collect bar rather than looking up names, so a
    // button under an unexpected name would be found too.
    int buttons = 0;
    for (Node* child : world->getChildren()) buttons += ui::Helper::seekNodeByName(child, "pbCollect") != nullptr;
    EXPECT_EQ(buttons, 2) << "the farm has none";
}

// Gems end a job at once; the next tick completes it. The price is the model's, whatever the label says.
TEST_F(PlacementTest, GemsFinishAJobThatTheNextTickCompletes) {
    fund(0, 0, 100);
    ASSERT_TRUE(openBase(std::string(kVillage) + "9/0/4/8/" + at(kStart + 100) + "/2_"));
    Movable* farm = object(UnitType::kFarm);
    base->onUnitSelected(farm);
    // The label is changed to 1 so that a handler charging what the label says would take 1 gem
    // and fail the check.
    LayoutLookup::setNodeText(base->btnComplete->getChildByName("lblCount"), "1");
    // Read before the click, because the price depends on the time left and the click sets that to
    // 0.
    const int price = base->getGemPriceToFinish(farm);
    // The real price must differ from the label's 1, or the test could not tell which of them was
    // charged.
    ASSERT_GT(price, 1);
    base->onCompleteClick();
    EXPECT_EQ(gm->getGem(), 100 - price);
    EXPECT_EQ(farm->unitState, Movable::kStateBeingBuilt) << "not at once";
    EXPECT_EQ(farm->buildingCompleteTimeLeft, 0);
    h.advance(0.1);
    EXPECT_EQ(farm->unitState, Movable::kStateNormal);
    // One body holds the new gem count alone. The other has it beside the buildings, where the
    // farm's record has lost its end time and state because the job is done.
    EXPECT_EQ(savedFields(2), (std::vector<std::string>{"buildings=7/0/14/15_9/0/4/8_&gem=" + std::to_string(100 - price),
                                                        "gem=" + std::to_string(100 - price)}));

    // The same job again with no gems: the click must leave the countdown running.
    storeKey::set(storeKey::kGem, 0);
    ASSERT_TRUE(openBase(std::string(kVillage) + "9/0/4/8/" + at(kStart + 100) + "/2_"));
    base->onUnitSelected(object(UnitType::kFarm));
    base->onCompleteClick();
    EXPECT_EQ(toast(), text("not enough gems"));
    // More than 90 of the 100 s remain, which allows for a little time passing but not for a
    // finished job.
    EXPECT_GT(object(UnitType::kFarm)->buildingCompleteTimeLeft, 90);
}

// Cutting a tree costs 10 gold and 10 more for each lumber mill, and takes 10 s.
TEST_F(PlacementTest, CuttingATreeCostsByTheLumberMillsAndTakesTenSeconds) {
    fund(1000, 0);
    // Two lumber mills (10) and one tree (44), so the price is 10 + 2 * 10 = 30.
    ASSERT_TRUE(openBase("7/0/14/15_10/0/20/20_10/0/24/20_44/0/5/13_"));
    Movable* tree = object(UnitType::kBaseTree);
    base->onUnitSelected(tree);
    EXPECT_EQ(base->getTreeCuttingPrice(), 30);
    // The label is set to 0 to show that the price comes from getTreeCuttingPrice: 1000 - 30
    // leaves 970.
    LayoutLookup::setNodeText(find("btnCutTree")->getChildByName("lblGold"), "0");
    base->onCutTreeClick();
    EXPECT_EQ(gm->getCoin(), 970);
    EXPECT_EQ(tree->unitState, Movable::kStateTreeBeingCut);
    EXPECT_DOUBLE_EQ(tree->buildingCompleteTimeLeft, 10);
    EXPECT_DOUBLE_EQ(tree->buildingCompleteTime, double(kStart + 10));
    ASSERT_NE(tree->lblTimeLeft, nullptr);
    EXPECT_EQ(tree->lblTimeLeft->getString(), "Upgrade...");
    EXPECT_EQ(base->availableWorkerCount, 0);
    const auto bodies = saves(1);
    ASSERT_EQ(bodies.size(), 1u);
    // The tree stays in the record while it is cut, with its end time and state 3 where a
    // construction has 2. Lumber is missing because it is credited at the end.
    EXPECT_EQ(fieldsOf(bodies[0]), "gold=970&buildings=7/0/14/15_10/0/20/20_10/0/24/20_44/0/5/13/" +
                                       at(kStart + 10) + "/3_");
    h.advance(10.2);
    EXPECT_EQ(object(UnitType::kBaseTree), nullptr);
    // The stock began at 0, so all 280 lumber comes from this one cut.
    EXPECT_EQ(gm->getTree(), 40 + 2 * 120);
}

TEST_F(PlacementTest, CuttingIsRefusedWithoutGoldOrAFreeWorker) {
    // Two mills make the price 30, so 29 is one short.
    fund(29, 0);
    ASSERT_TRUE(openBase("7/0/14/15_10/0/20/20_10/0/24/20_44/0/5/13_44/0/6/13_"));
    base->onUnitSelected(object(UnitType::kBaseTree, 0));
    base->onCutTreeClick();
    EXPECT_EQ(toast(), text("not enough gold"));
    EXPECT_EQ(object(UnitType::kBaseTree, 0)->unitState, Movable::kStateNormal);
    // The first tree is still selected after the refusal, so the second click cuts it without a
    // new selection. It takes the single worker, and the other tree then fails for that reason and
    // not for gold.
    fund(1000, 0);
    base->onCutTreeClick();
    base->onUnitSelected(object(UnitType::kBaseTree, 1));
    base->onCutTreeClick();
    EXPECT_EQ(object(UnitType::kBaseTree, 1)->unitState, Movable::kStateNormal);
    EXPECT_NE(base->getChildByName("notEnoughWorker"), nullptr) << "no worker: the offer opens";
    // 1000 - 30: the first cut was paid and the refused one cost nothing.
    EXPECT_EQ(gm->getCoin(), 970);
}

// ---------------------------------------------------------------- workers

struct SlotCase {
    const char* name;
    // Stages count from 0 and -1 means none cleared, so a value of 11 stands for 12 cleared
    // stages.
    int lastClearStage, colosseumWins;
    // Null leaves the stored value untouched, as for a player without any.
    const char* special;
    bool bought;
    int workersAtLoad;
    // Progress stops at the goal, so 25 wins show as 20. Slot 3 counts the stages after the first
    // 12: a last stage of 22 means 23 cleared, which shows 23 - 12 = 11.
    int shown[3];  // progress shown for slots 1 to 3 (the goals are 12, 20, 12)
    bool cleared[3];
    // 200 gems for each slot not yet earned by progress. Special units add workers without
    // lowering it, and a past purchase does not lower it either.
    int price;
    bool buyEnabled;
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class WorkerSlotTest : public PlacementTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(WorkerSlotTest, SlotsOpenByProgressAndThePopupPricesTheMissingOnes) {
    const SlotCase& c = GetParam();
    // All of the progress is stored before the base opens, because workerCount is checked as it
    // stands right after loading.
    storeKey::set(storeKey::kLastClearStage, c.lastClearStage);
    storeKey::set(storeKey::kArenaClearCount, c.colosseumWins);
    if (c.special) storeKey::set(storeKey::kSpecialUnits, std::string(c.special));
    storeKey::set(storeKey::kWorkerBought, c.bought);
    ASSERT_TRUE(openBase(kVillage));
    EXPECT_EQ(base->workerCount, c.workersAtLoad);
    // The label reads free/total, and both numbers are equal here because no job is running.
    EXPECT_EQ(textOf(find("lblWorker")), std::to_string(c.workersAtLoad) + "/" + std::to_string(c.workersAtLoad));
    base->onWorkerClick();
    Node* popup = base->getChildByName("workerPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(base->getPopup(), popup);
    // Searches inside the popup alone, so a widget of the same name elsewhere on the page cannot
    // be picked up.
    auto in = [&](const std::string& name) { return ui::Helper::seekNodeByName(popup, name); };
    const int goals[] = {12, 20, 12};
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string rule = text(("worker condition " + std::to_string(slot)).c_str());
        EXPECT_EQ(textOf(in("lblCondition" + std::to_string(slot))),
                  rule + "(" + std::to_string(c.shown[slot - 1]) + "/" + std::to_string(goals[slot - 1]) + ")");
        EXPECT_EQ(in("imgClear" + std::to_string(slot))->isVisible(), c.cleared[slot - 1]) << slot;
        EXPECT_EQ(in("img" + std::to_string(slot)), nullptr) << "the place holder gives way to a worker";
    }
    auto* buy = dynamic_cast<ui::Widget*>(in("btnBuy"));
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(textOf(buy->getChildByName("lbl")), std::to_string(c.price));
    EXPECT_EQ(buy->isEnabled(), c.buyEnabled);
    // Four workers is the most there can be, so the button and the "or" line go once they are
    // reached, whatever the price label says.
    EXPECT_EQ(buy->isVisible(), c.workersAtLoad < 4);
    EXPECT_EQ(in("lblOr")->isVisible(), c.workersAtLoad < 4);
}

// NewPlayer has three open slots, 3 * 200 = 600. TwelveStages has earned one, leaving 400.
// SpecialSlots has two workers but still pays 600. Bought shows all slots cleared with progress at
// 0; its price stays 600, but the button is hidden.
INSTANTIATE_TEST_SUITE_P(
    Slots, WorkerSlotTest,
    ::testing::Values(SlotCase{"NewPlayer", -1, 0, nullptr, false, 1, {0, 0, 0}, {false, false, false}, 600, true},
                      SlotCase{"TwelveStages", 11, 0, nullptr, false, 2, {12, 0, 0}, {true, false, false}, 400, true},
                      SlotCase{"OneStageShort", 22, 0, nullptr, false, 2, {12, 0, 11}, {true, false, false}, 400, true},
                      SlotCase{"TwentyFourStages", 23, 25, nullptr, false, 4, {12, 20, 12}, {true, true, true}, 0,
                               false},
                      SlotCase{"SpecialSlots", -1, 0, "1001", false, 2, {0, 0, 0}, {false, false, false}, 600, true},
                      SlotCase{"SpecialAndStages", 11, 0, "1001", false, 3, {12, 0, 0}, {true, false, false}, 400,
                               true},
                      SlotCase{"Bought", -1, 0, nullptr, true, 4, {0, 0, 0}, {true, true, true}, 600, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlacementTest, BuyingTheWorkersReopensThePopupAndTheRecordKeepsThePurchase) {
    // The full price is 3 * 200 = 600, so 700 gems leave 100.
    fund(0, 0, 700);
    ASSERT_TRUE(openBase(kVillage));
    base->onWorkerClick();
    Node* buy = ui::Helper::seekNodeByName(base->getChildByName("workerPopup"), "btnBuy");
    LayoutLookup::setNodeText(buy->getChildByName("lbl"), "1");
    base->onBuyWorkersClick(buy);
    EXPECT_EQ(gm->getGem(), 100);
    EXPECT_TRUE(storeKey::get(storeKey::kWorkerBought));
    EXPECT_EQ(base->workerCount, 4);
    EXPECT_EQ(base->availableWorkerCount, 4);
    // The popup is replaced and not stacked, so a single back key still closes it.
    ASSERT_EQ(base->popupArray.size(), 1u);
    Node* popup = base->getChildByName("workerPopup");
    ASSERT_NE(popup, nullptr);
    // The old button is compared by address alone and must not be used after the click, since its
    // popup has been replaced.
    EXPECT_NE(ui::Helper::seekNodeByName(popup, "btnBuy"), buy) << "opened again";
    EXPECT_FALSE(ui::Helper::seekNodeByName(popup, "btnBuy")->isVisible());
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_TRUE(ui::Helper::seekNodeByName(popup, "imgClear" + std::to_string(slot))->isVisible());
    const auto bodies = saves(1);
    ASSERT_EQ(bodies.size(), 1u);
    // The gems and the purchase go out in one save, so the server cannot hold one without the
    // other.
    EXPECT_EQ(fieldsOf(bodies[0]), "gem=100&worker_bought=1");
    EXPECT_EQ(record()["worker_bought"], "1");

    // The record comes back on another device: the purchase with it.
    storeKey::set(storeKey::kWorkerBought, false);
    tsm()->getAllUserData();
    // The reply arrives asynchronously, so the test keeps pumping until the stored flag is true
    // again.
    ASSERT_TRUE(harness::pumpUntil([] { return storeKey::get(storeKey::kWorkerBought); }));
}

TEST_F(PlacementTest, BuyingIsRefusedWithoutTheGemsAndTheButtonRestsASecond) {
    // One gem short of the 600 that a new player pays.
    fund(0, 0, 599);
    ASSERT_TRUE(openBase(kVillage));
    base->onWorkerClick();
    auto* buy = dynamic_cast<ui::Widget*>(ui::Helper::seekNodeByName(base->getChildByName("workerPopup"), "btnBuy"));
    base->onBuyWorkersClick(buy);
    EXPECT_EQ(toast(), text("not enough gems"));
    EXPECT_EQ(gm->getGem(), 599);
    EXPECT_FALSE(storeKey::get(storeKey::kWorkerBought));
    EXPECT_FALSE(buy->isEnabled());
    // The button is disabled by the refused click too, and 1.05 s is just past its one second of
    // rest.
    h.advance(1.05);
    EXPECT_TRUE(buy->isEnabled());
}

// With no free worker the offer finishes the job that ends first, for the model's price of its time left.
TEST_F(PlacementTest, TheNoWorkerOfferFinishesTheSoonestJob) {
    fund(0, 0, 100);
    ASSERT_TRUE(openBase("7/0/14/15_9/0/4/8/" + at(kStart + 500) + "/2_9/0/8/8/" + at(kStart + 500) + "/2_"));
    // Both times lie within the same whole second. Compared exactly, the second farm at 10.3 would
    // be first; the expected winner is the first farm, so whole seconds decide and a tie goes to
    // the earlier building.
    object(UnitType::kFarm, 0)->buildingCompleteTimeLeft = 10.7;
    object(UnitType::kFarm, 1)->buildingCompleteTimeLeft = 10.3;
    EXPECT_FALSE(base->isWorkerAvailable());
    base->showNotEnoughWorkerUseGem();
    Node* offer = base->getChildByName("notEnoughWorker");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(textOf(offer->getChildByName("lbl")), text("not enough worker use gem"));
    Node* ok = ui::Helper::seekNodeByName(offer, "btnOk");
    // The price is for whole seconds left: 10.7 counts as 10.
    const int price = gm->getGemForTimeLeft(10);
    EXPECT_EQ(textOf(ok->getChildByName("lbl")), std::to_string(price));
    // A label of 0 would make the job free if the handler trusted it.
    LayoutLookup::setNodeText(ok->getChildByName("lbl"), "0");
    base->onUseGemToFinishWorkerClick(ok);
    EXPECT_EQ(gm->getGem(), 100 - price);
    EXPECT_EQ(object(UnitType::kFarm, 0)->buildingCompleteTimeLeft, 0) << "the first of two within the same second";
    EXPECT_GT(object(UnitType::kFarm, 1)->buildingCompleteTimeLeft, 10);
    EXPECT_EQ(base->getChildByName("notEnoughWorker"), nullptr);
    settle();  // the gem save can travel behind the building's
    const auto fields = savedFields(1);
    // Searches all the bodies instead of checking a fixed place, because the order of the two
    // saves may vary.
    EXPECT_NE(std::find(fields.begin(), fields.end(), "gem=" + std::to_string(100 - price)), fields.end());

    storeKey::set(storeKey::kGem, 0);
    base->showNotEnoughWorkerUseGem();
    base->onUseGemToFinishWorkerClick(nullptr);
    EXPECT_EQ(toast(), text("not enough gems"));
    EXPECT_NE(base->getChildByName("notEnoughWorker"), nullptr) << "the offer stays open";
}

// ---------------------------------------------------------------- the economy tables

class EconomyTest : public PlacementTest {
protected:
    // Replaces one of the game's tables for a test. The table is emptied before parsing, so it
    // holds just the rows given here, whatever was shipped.
    void sheet(engine::ValueMap& table, const std::string& text) {
        table.clear();
        GameManager::parseBattleSheet(text, table);
    }
};

TEST_F(EconomyTest, LookupsReadTheTablesAfresh) {
    // The counts matter for the price rows below: five trees (44), two farms (9) and one orc
    // barracks (42).
    ASSERT_TRUE(openBase("7/0/14/15_44/0/3/3_44/0/4/3_44/0/5/3_44/0/6/3_44/0/7/3_9/0/10/10_9/0/14/10_42/0/20/10_"));
    sheet(gm->castleStorageForCastleLevelTable, "level,resources\r\n0,7_8\r\n3,\r\n4,50_80\r\n");
    // Level 3 has an empty cell, so the lookup falls back to its defaults of 400000 gold and
    // 600000 lumber. Level 4 has 50_80, which is used as it stands.
    EXPECT_EQ(base->getMaxGold(3), 400000);
    EXPECT_EQ(base->getMaxTree(3), 600000);
    EXPECT_EQ(base->getMaxGold(4), 50);
    EXPECT_EQ(base->getMaxTree(4), 80);
    EXPECT_EQ(base->getMaxGold(), 7) << "before any castle level is stored: row 0";
    EXPECT_EQ(base->getMaxGold(4), gm->getMaxGold(4)) << "one code with GameManager's";

    sheet(gm->buildingUpgradePriceForLevelTable, "level,castle,swordman\r\n0,0,15_4\r\n1,20000_9000,\r\n");
    // A cell holds gold_lumber. The castle's level 0 cell is a bare 0 without a second part, so
    // its lumber price is 0 as well.
    EXPECT_EQ(base->getUnitUpgradePriceGold(UnitType::kCastle, 0), 0);
    EXPECT_EQ(base->getUnitUpgradePriceTree(UnitType::kCastle, 0), 0);
    EXPECT_EQ(base->getUnitUpgradePriceGold(1, 0), 15);
    EXPECT_EQ(base->getUnitUpgradePriceTree(1, 0), 4);
    EXPECT_EQ(base->getUnitUpgradePriceGold(UnitType::kCastle, 1), 20000) << "keyed by the current level";

    sheet(gm->buildingPriceForCastleLevelTable, "count,tree,farm,orc barracks\r\n0,5_2,10_1,30_3\r\n1,6_3,11_4,31_3\r\n"
                                                "2,7_4,12_5,32_3\r\n");
    // The row is normally the number already built, as the two farms show with row 2, 12_5. Trees
    // keep row 0 however many stand here; counting them would ask for a row 5 that this table does
    // not have.
    EXPECT_EQ(base->getBuildingPriceGold(kTreeIndex), 5) << "five trees: still row 0";
    EXPECT_EQ(base->getBuildingPriceTree(kTreeIndex), 2) << "five trees: still row 0";
    EXPECT_EQ(base->getBuildingPriceGold(kFarmIndex), 12) << "two farms: row 2";
    EXPECT_EQ(base->getBuildingPriceTree(kFarmIndex), 5) << "two farms: row 2";
    EXPECT_EQ(base->getCurrentBuildingCount(9), 1) << "orc barracks only";
    EXPECT_EQ(base->getCurrentBuildingCount(kFarmIndex), 2);

    sheet(gm->buildingCountForCastleLevelTable, "level,farm,mine\r\n0,12abc,abc\r\n");
    // A number is read up to the first character that is not a digit, so 12abc gives 12, and abc,
    // with no leading digits, gives 0.
    EXPECT_EQ(base->getMaxBuildingCount(kFarmIndex), 12);
    EXPECT_EQ(base->getMaxBuildingCount(kMineIndex), 0);

    sheet(gm->buildingAbilityForCastleLevelTable, "level,mine,lumbermill\r\n2,200_2000,150\r\n");
    // The first part of a cell is the hourly rate and the second the storage. A missing part or a
    // missing row reads as 0.
    EXPECT_EQ(base->getMineGoldPerHour(2), 200);
    EXPECT_EQ(base->getMineGoldStorage(2), 2000);
    EXPECT_EQ(base->getLumbermillTreePerHour(2), 150);
    EXPECT_EQ(base->getLumbermillTreeStorage(2), 0) << "no second part";
    EXPECT_EQ(base->getMineGoldPerHour(3), 0) << "no row: nothing produced";
}

// These lookups are static, so a plain TEST is enough and no base has to be opened.
TEST(BuildingKinds, IndexTypeNameAndSpriteMapBothWays) {
    const struct {
        int index, type;
        const char* name;
    } kinds[] = {{-1, 7, "castle"},        {0, 11, "mine"},        {1, 44, "tree"},          {2, 9, "farm"},
                 {3, 6, "barracks"},       {4, 12, "watcher tower"}, {5, 10, "lumbermill"}, {6, 8, "factory"},
                 {7, 5, "airport"},        {8, 29, "orc hq"},      {9, 42, "orc barracks"},  {10, 28, "orc bunker"},
                 {11, 43, "orc troll house"}};
    for (const auto& k : kinds) {
        EXPECT_EQ(BattleHud::getUnitIndex(k.index), k.type) << k.index;
        EXPECT_EQ(BattleHud::getBuildingName(k.index), k.name) << k.index;
        EXPECT_EQ(BattleHud::getBuildingIndex(k.type), k.index) << k.type;
        EXPECT_EQ(BattleHud::getBuildingSpriteName(k.index), HelloWorld::getSpriteNameForUnit(k.type));
    }
    // An index beyond the table falls back to the castle in both the name and the type.
    EXPECT_EQ(BattleHud::getBuildingName(12), "castle");
    EXPECT_EQ(BattleHud::getUnitIndex(12), 7);
    EXPECT_EQ(BattleHud::getBuildingIndex(1), BattleHud::kNoBuildingIndex);
    // This list is wider than the table above: types 38, 39, 41 and 46 count as buildings without
    // appearing there.
    for (int type : {5, 6, 7, 8, 9, 10, 11, 12, 28, 29, 38, 39, 41, 42, 43, 44, 46})
        EXPECT_TRUE(BattleHud::isBuilding(type)) << type;
    for (int type : {0, 1, 4, 13, 22, 27, 40, 45, 47}) EXPECT_FALSE(BattleHud::isBuilding(type)) << type;
}

TEST_F(PlacementTest, TileIndexesAndPositionsAreInverseOnTileCorners) {
    ASSERT_TRUE(openBase(kVillage));
    // The points probe tile borders: x 749.9 still belongs to tile 14 and snaps to 700, while 750
    // starts tile 15 and stays. A y of 1499 snaps to 1450.
    for (Vec2 p : {Vec2(0, 0), Vec2(749.9f, 10), Vec2(750, 1499), Vec2(1599, 333)}) {
        const Vec2 snapped = base->getPositionForTileIndex(base->getTileIndexForPos(p));
        EXPECT_EQ(snapped, Vec2(float(int(p.x) / 50 * 50), float(int(p.y) / 50 * 50))) << p.x << "," << p.y;
    }
}

}  // namespace
