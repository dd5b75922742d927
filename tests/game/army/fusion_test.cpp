// Unit fusion: the candidate pairs, the choice of two equal soldiers, the
// start that erases exactly two records, the guards on a stored end time, a
// gem finish priced at the press and the collect, damaged slots, the slot
// count by barracks, and the slots restored from the server's record.
#include <ostream>

#include "ArmyFixture.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

class FusionTest : public ArmyTest {
protected:
    // The base with `inventory`, the train popup on its fusion tab.
    void openFusion(const std::string& inventory, const std::string& village = kVillage) {
        ASSERT_TRUE(openArmy(inventory, "_", village));
        base->onTrainClick();
        base->onTrainTabClick(rootChild("btnTab1"));
    }
    Node* page(const std::string& name) const { return in("ndUpgrade", name); }
    // The candidate cards' tags (inventory indexes), in place order.
    std::vector<int> candidates() const {
        std::vector<int> tags;
        auto* list = dynamic_cast<ui::ScrollView*>(page("sv"));
        for (Node* card : list->getInnerContainer()->getChildren()) tags.push_back(card->getTag());
        return tags;
    }
    void choose(int index) {
        auto* list = dynamic_cast<ui::ScrollView*>(page("sv"));
        for (Node* card : list->getInnerContainer()->getChildren())
            if (card->getTag() == index) return base->onUnitClickInUpgradeTab(card);
        ADD_FAILURE() << "no card for record " << index;
    }
    bool shows(const char* name) const { return page(name) && page(name)->isVisible(); }
    std::time_t endOf(int slot) const { return gm->getSavedTime(storeKey::kFusionEndTime.nameOf(slot).c_str()); }
};

TEST_F(FusionTest, EqualPairsAreListedAndAThirdWaitsForAFourth) {
    openFusion("_1/0/-1/-1/0/0_2/0/-1/-1/0/0_1/0/-1/-1/0/0_1/1/-1/-1/0/0_1/0/-1/-1/0/0_");
    EXPECT_EQ(candidates(), (std::vector<int>{0, 2})) << "the third swordman of level 0 has no partner";
    base->unitInfoListInventory.push_back(std::make_unique<UnitInfo>(UnitInfo{1, 0}));
    base->updateUnitListForUpgrade();
    EXPECT_EQ(candidates(), (std::vector<int>{0, 2, 4, 5}));
}

TEST_F(FusionTest, TwoEqualChoicesStartAFusionThatErasesTwoAdjacentRecords) {
    openFusion("_2/0/-1/-1/0/0_1/0/-1/-1/0/0_1/0/-1/-1/0/0_3/0/-1/-1/0/0_3/1/-1/-1/0/0_3/0/-1/-1/0/0_");
    EXPECT_EQ(candidates(), (std::vector<int>{1, 2, 3, 5}));
    choose(1);
    EXPECT_EQ(page("btnUpgrade0")->getTag(), 1);
    EXPECT_EQ(candidates(), (std::vector<int>{2, 3, 5})) << "a chosen soldier leaves the list";
    choose(3);
    EXPECT_FALSE(shows("btnUpgrade")) << "a swordman and a catapult make no pair";
    base->onSlotClickInUpgradeTab(page("btnUpgrade1"));
    choose(2);
    EXPECT_EQ(candidates(), (std::vector<int>{3, 5}));
    ASSERT_TRUE(shows("btnUpgrade"));
    EXPECT_EQ(textOf(page("btnUpgrade0")->getChildByName("lblLevel")), "Lv.1");
    const size_t before = arrived().size();
    base->onUpgradeClickInUpgradeTab();
    EXPECT_EQ(inventory(), "2/0_3/0_3/1_3/0_") << "both swordmen, side by side, are gone";
    EXPECT_EQ(storeKey::get(storeKey::kFusionCode, 0), 1);
    EXPECT_EQ(endOf(0), kStart + base->getUnitUpgradeTime(1, 0));
    const std::vector<std::string> sent = arrived();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back(), "inventory=" + storeKey::get(storeKey::kUnitInventoryText) + "&fusion=" +
                               BattleHud::fusionText());
    EXPECT_TRUE(shows("imgProcessing"));
    EXPECT_EQ(textOf(page("imgProcessing")->getChildByName("lblLevel")), "Lv.1");
    EXPECT_TRUE(shows("btnComplete"));
    EXPECT_FALSE(shows("btnUpgrade0"));
    // While the slot runs, a tap on a card does nothing.
    page("btnUpgrade0")->setTag(-1);
    choose(1);
    EXPECT_EQ(page("btnUpgrade0")->getTag(), -1);
}

// A gem finish is priced from the time left at the press; the next tick shows the collect, which gives one
// soldier of the next level, above the inventory's limit if need be.
TEST_F(FusionTest, AGemFinishThenTheCollect) {
    storeKey::set(storeKey::kGem, 1000);
    openFusion("_1/0/-1/-1/0/0_1/0/-1/-1/0/0_");
    choose(0);
    choose(1);
    base->onUpgradeClickInUpgradeTab();
    const int duration = base->getUnitUpgradeTime(1, 0);
    ASSERT_GT(duration, 10);
    clock += 10;
    LayoutLookup::setNodeText(page("btnComplete")->getChildByName("lbl"), "0");  // a stale label
    for (int i = 0; i < 50; ++i) base->unitInfoListInventory.push_back(std::make_unique<UnitInfo>(UnitInfo{2, 0}));
    const size_t before = arrived().size();
    base->onCompleteUpgradeClick(page("btnComplete"));
    EXPECT_EQ(gm->getGem(), 1000 - gm->getGemForTimeLeft(duration - 10));
    EXPECT_EQ(endOf(0), kStart + 10);
    // Looked at before the save is waited for: that wait runs frames, and may pass the tick under load.
    EXPECT_TRUE(shows("btnComplete")) << "until the next tick";
    std::vector<std::string> sent = arrived();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back(), "gem=" + std::to_string(gm->getGem()) + "&fusion=_1/" + std::to_string(kStart + 10) +
                               "_-1/0_-1/0_-1/0_");
    h.advance(1.1);
    EXPECT_FALSE(shows("btnComplete"));
    ASSERT_TRUE(shows("btnFinish"));
    base->onFinishUpgradeClick();
    EXPECT_EQ(base->unitInfoListInventory.size(), 51u);
    EXPECT_EQ(base->unitInfoListInventory.back()->unitType, UnitType::kSwordman);
    EXPECT_EQ(base->unitInfoListInventory.back()->level, 1);
    EXPECT_EQ(storeKey::get(storeKey::kFusionCode, 0), -1);
    EXPECT_EQ(arrived().back(), "inventory=" + storeKey::get(storeKey::kUnitInventoryText) +
                                        "&fusion=_-1/0_-1/0_-1/0_-1/0_");
    EXPECT_TRUE(shows("btnUpgrade0"));
}

TEST_F(FusionTest, AFinishWithoutGemsOrBeforeTheEndChangesNothing) {
    storeKey::set(storeKey::kGem, 0);
    openFusion("_1/0/-1/-1/0/0_1/0/-1/-1/0/0_");
    choose(0);
    choose(1);
    base->onUpgradeClickInUpgradeTab();
    base->onCompleteUpgradeClick(page("btnComplete"));
    EXPECT_EQ(toast(), text("not enough gems"));
    EXPECT_EQ(endOf(0), kStart + base->getUnitUpgradeTime(1, 0));
    base->onFinishUpgradeClick();
    EXPECT_EQ(storeKey::get(storeKey::kFusionCode, 0), 1) << "a running fusion is not collected";
    EXPECT_TRUE(base->unitInfoListInventory.empty());
}

// Stored end times: before now or far ahead become now; longer than the unit's time, the unit's time.
struct GuardCase {
    const char* name;
    long long endFromNow;
    long long expectFromNow;  // -1: the duration
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }
class FusionGuardTest : public FusionTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(FusionGuardTest, PullsAStoredEndTimeIn) {
    const GuardCase& c = GetParam();
    storeKey::set(storeKey::kFusionCode, 1002, 0);  // an archer of level 1
    gm->saveTime(storeKey::kFusionEndTime.nameOf(0).c_str(), kStart + c.endFromNow);
    openFusion("_");
    h.advance(1.1);
    const long long duration = base->getUnitUpgradeTime(2, 1);
    EXPECT_EQ(endOf(0), kStart + (c.expectFromNow < 0 ? duration : c.expectFromNow));
    EXPECT_EQ(shows("btnFinish"), c.expectFromNow == 0);
}

INSTANTIATE_TEST_SUITE_P(Guards, FusionGuardTest,
                         ::testing::Values(GuardCase{"InThePast", -5, 0}, GuardCase{"FarAhead", 1500001, 0},
                                           GuardCase{"LongerThanTheUnitsTime", 1500000, -1},
                                           GuardCase{"Running", 20, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FusionTest, ADamagedSlotIsMadeIdle) {
    ASSERT_TRUE(openArmy("_"));
    const int damaged[] = {-7, 6, 99001, 1000 * 99 + 1};
    for (int code : damaged) {
        storeKey::set(storeKey::kFusionCode, code, 1);
        harness::LogCapture log;
        EXPECT_EQ(base->fusionCode(1), -1) << code;
        EXPECT_TRUE(log.contains("names no soldier")) << code;
        EXPECT_EQ(storeKey::get(storeKey::kFusionCode, 1), -1);
    }
    storeKey::set(storeKey::kFusionCode, 1000 * 98 + 40, 1);
    EXPECT_EQ(base->fusionCode(1), 98040) << "a wizard of level 98 fuses into 99";
}

// One barracks gives one slot; four or more give four; switching slots empties the choice.
TEST_F(FusionTest, SlotsFollowTheBarracksAndSwitchingEmptiesTheChoice) {
    openFusion("_1/0/-1/-1/0/0_1/0/-1/-1/0/0_",
               "7/0/14/15_6/0/3/3_6/0/8/3_6/0/3/24_6/0/8/24_6/0/26/24_9/0/20/8_");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(shows(("btnTab" + std::to_string(i)).c_str())) << i;
    choose(0);
    base->onUpgradeTabClick(page("btnTab2"));
    EXPECT_EQ(train()->getTag(), 2);
    EXPECT_EQ(page("btnUpgrade0")->getTag(), -1);
    EXPECT_EQ(page("btnTab2")->getColor(), Color3B::WHITE);
    EXPECT_EQ(page("btnTab0")->getColor(), Color3B(166, 166, 166));
}

// A fresh store (a reinstall) gets the running fusion back from the server's whole record.
TEST_F(FusionTest, SlotsComeBackFromTheServersRecord) {
    openFusion("_1/0/-1/-1/0/0_1/0/-1/-1/0/0_");
    choose(0);
    choose(1);
    base->onUpgradeClickInUpgradeTab();
    const std::string kept = BattleHud::fusionText();
    EXPECT_EQ(record()["fusion"], kept);
    storeKey::set(storeKey::kFusionCode, -1, 0);
    gm->saveTime(storeKey::kFusionEndTime.nameOf(0).c_str(), 0);
    tsm()->getAllUserData();
    ASSERT_TRUE(harness::pumpUntil([] { return storeKey::get(storeKey::kFusionCode, 0) == 1; }));
    EXPECT_EQ(BattleHud::fusionText(), kept);
    // A damaged record slot is idle; the others are taken.
    BattleHud::storeFusionText("_1/5_x/9_-1/0_25/77_");
    EXPECT_EQ(BattleHud::fusionText(), "_1/5_-1/0_-1/0_25/77_");
}

}  // namespace
