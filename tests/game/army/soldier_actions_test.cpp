// The unit info popup and what it does to a soldier: its three kinds, the
// move to the deck and back with their refusals, firing after the question,
// and a stored upgrade finished for gems with the refresh that follows.
#include <ostream>

#include "ArmyFixture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

class UnitInfoTest : public ArmyTest {
protected:
    Node* info() const { return base->getChildByName(BattleHud::kUnitInfoLayer); }
    bool shows(const char* button) const {
        Node* node = info() ? info()->getChildByName(button) : nullptr;
        return node && node->isVisible();
    }
};

TEST_F(UnitInfoTest, EachKindShowsItsButtonsAndTheSoldiersFigures) {
    ASSERT_TRUE(openArmy("_3/1/-1/-1/0/0_", "_1/0/3/4_"));
    base->onTrainClick();
    base->onUnitInInventoryClick(card("svInventory", 0));
    ASSERT_NE(info(), nullptr);
    EXPECT_EQ(info()->getTag(), BattleHud::kInventorySoldier);
    EXPECT_TRUE(shows("btnMoveToDeck"));
    EXPECT_TRUE(shows("btnFire"));
    EXPECT_FALSE(shows("btnRemoveFromDeck"));
    EXPECT_FALSE(shows("btnHire"));
    EXPECT_FALSE(shows("btnUpgrade"));
    EXPECT_FALSE(shows("btnComplete")) << "an idle soldier has nothing to finish";
    EXPECT_EQ(textOf(info()->getChildByName("lblLevel")), "Lv.2");
    EXPECT_EQ(textOf(info()->getChildByName("lblHP")), std::to_string(gm->getUnitHP(UnitType::kCatapult, 1)));
    EXPECT_EQ(textOf(ui::Helper::seekNodeByName(info(), "lblAttack")),
              std::to_string(gm->getUnitATT(UnitType::kCatapult, 1)));
    EXPECT_EQ(textOf(ui::Helper::seekNodeByName(info(), "lblPopulation")), "4");
    EXPECT_EQ(textOf(info()->getChildByName("lblName")), text("catapult"));
    EXPECT_EQ(textOf(info()->getChildByName("lblDesc")), text("catapult desc"));
    // Fire takes the layout place of "to deck", which moves to the hire button's place.
    EXPECT_EQ(info()->getChildByName("btnMoveToDeck")->getPosition(), Vec2(1090, 220));
    EXPECT_EQ(info()->getChildByName("btnFire")->getPosition(), Vec2(410, 220));

    // A second card replaces the popup: one info popup at a time, above the train popup.
    base->onUnitInDeckClick(card("svDeck", 0));
    EXPECT_EQ(stack(), (std::vector<std::string>{"trainLayer", "unitTrainLayer"}));
    EXPECT_EQ(info()->getTag(), BattleHud::kDeckSoldier);
    EXPECT_TRUE(shows("btnRemoveFromDeck"));
    EXPECT_FALSE(shows("btnFire")) << "a deck soldier cannot be fired";
    EXPECT_EQ(info()->getChildByName("btnRemoveFromDeck")->getPosition(), Vec2(750, 220));
}

// ---------------------------------------------------------------- actions as a table

enum class Act { kToDeck, kFromDeck, kFire, kFinishForGems };
struct ActionCase {
    const char* name;
    std::string inventory, deck;
    int gems;
    Act act;
    const char* toast;            // the refusal, or null
    std::string inventoryAfter;   // type/level pairs
    size_t deckAfter;
    std::vector<std::string> sent;  // field names of each save the action sends at once
};
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class SoldierActionTest : public UnitInfoTest, public ::testing::WithParamInterface<ActionCase> {};

std::string repeat(int count, const char* piece) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}
std::string records(int count, const char* record) { return "_" + repeat(count, record); }
const std::string kUpgrading = "_1/2/-1/-1/" + std::to_string(1700000000 + 600) + "/1_";  // kStart + 600

TEST_P(SoldierActionTest, ChangesTheListsOrRefuses) {
    const ActionCase& c = GetParam();
    storeKey::set(storeKey::kGem, c.gems);
    ASSERT_TRUE(openArmy(c.inventory, c.deck));
    base->onTrainClick();
    const size_t before = arrived().size();
    if (c.act == Act::kFromDeck)
        base->onUnitInDeckClick(card("svDeck", 0));
    else
        base->onUnitInInventoryClick(card("svInventory", 0));
    switch (c.act) {
        case Act::kToDeck:
            base->onMoveToDeckUnitClick();
            break;
        case Act::kFromDeck:
            base->onRemoveFromDeckUnitClick();
            break;
        case Act::kFire:
            base->onFireUnitClick();
            EXPECT_EQ(stack().back(), "fireQuestion");
            base->onConfirmFireClick();
            EXPECT_EQ(stack(), std::vector<std::string>{"trainLayer"});
            break;
        case Act::kFinishForGems:
            ASSERT_TRUE(shows("btnComplete"));
            base->onCompleteUnitTrainClick(info()->getChildByName("btnComplete"));
            h.advance(0.2);  // the next refresh raises the level and shows the soldier again
            if (c.toast) break;
            EXPECT_EQ(gm->getGem(), c.gems - 30) << "the layout's price";
            EXPECT_EQ(info()->getTag(), BattleHud::kInventorySoldier);
            EXPECT_EQ(textOf(info()->getChildByName("lblLevel")), "Lv.4");
            EXPECT_EQ(textOf(card("svInventory", 0)->getChildByName("lblLevel")), "Lv.4");
            break;
    }
    EXPECT_EQ(toast(), c.toast ? text(c.toast) : "");
    EXPECT_EQ(inventory(), c.inventoryAfter);
    EXPECT_EQ(base->unitInfoListDeck.size(), c.deckAfter);
    EXPECT_EQ(base->unitsDeck.size(), c.deckAfter) << "figure i and record i stay one soldier";
    EXPECT_EQ(savedNames(before), c.sent);
    EXPECT_EQ(countOf("trainLayer"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, SoldierActionTest,
    ::testing::Values(
        // Food 12 of 14: a swordman (1) joins the deck, a catapult (4) does not.
        ActionCase{"ASwordmanFitsTheFood", "_1/0/-1/-1/0/0_", records(3, "3/0/3/4_"), 0, Act::kToDeck, nullptr, "",
                   4, {}},
        ActionCase{"ACatapultIsShortOfFood", "_3/0/-1/-1/0/0_", records(3, "3/0/3/4_"), 0, Act::kToDeck,
                   "not enough food", "3/0_", 3, {}},
        // A full inventory takes nobody back from the deck.
        ActionCase{"TheInventoryIsFull", records(50, "2/0/-1/-1/0/0_"), "_1/0/3/4_", 0, Act::kFromDeck,
                   "inventory full", repeat(50, "2/0_"),
                   1, {}},
        ActionCase{"BackFromTheDeck", "_", "_1/0/3/4_", 0, Act::kFromDeck, nullptr, "1/0_", 0, {}},
        // The last soldier fired: the inventory is "_", stored and sent at once.
        ActionCase{"TheLastSoldierFired", "_2/0/-1/-1/0/0_", "_", 0, Act::kFire, nullptr, "", 0, {"inventory"}},
        // A stored upgrade finished for the layout's 30 gems: gems at once, then the level with 4 and 0.
        ActionCase{"AnUpgradeFinishedForGems", kUpgrading, "_", 100, Act::kFinishForGems, nullptr, "1/3_", 0,
                   {"gem", "inventory,gem"}},
        ActionCase{"AnUpgradeShortOfGems", kUpgrading, "_", 29, Act::kFinishForGems, "not enough gems", "1/2_", 0,
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
