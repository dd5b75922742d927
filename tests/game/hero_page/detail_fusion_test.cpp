// The hero detail (figures, upgrade refusals in their order, deck moves and
// the 12-slot cap, release) and fusion (candidate groups, three picked by
// identity, the result card).
#include "HeroPageFixture.h"
#include "ui/Widget.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Exercises the hero detail and the fusion page through the page's handlers, starting from heroes
// stored as type/level+100*rank records. A test opens the page, selects a hero or picks fusion
// candidates, presses a button and then compares the stored text, the saves and the popups. The
// handlers work on the hero selected earlier, so a detail has to be shown before an upgrade, move
// or release. Fusion builds on the same helpers and adds its own candidate list, whose indices
// shift with each pick.
class DetailTest : public HeroPageTest {
protected:
    Node* detail() const { return page->getChildByName("heroDetail"); }
    // The pointer is borrowed from the page's list, which owns the hero, so it must not be kept
    // past a removal. Indices close up after one, and at() throws when the index is out of range.
    UnitInfo* inventory(size_t i) const { return page->unitInfoListHeroInventory.at(i).get(); }
};

// One upgrade attempt. The level is the stored one, counted from 0 and shown one higher; the name
// becomes the test's suffix, so it must be unique and made of letters, digits or underscores.
struct UpgradeCase {
    const char* name;
    int level, rank;
    int goldShort, lumberShort;  // how far below each price the stored amount is (0: exactly enough)
    const char* refusal;          // "" when the upgrade goes through
};
class UpgradeTest : public DetailTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeTest, RefusalsComeInTheirOrder) {
    const UpgradeCase& c = GetParam();
    storeHeroes("", "50/" + std::to_string(c.level + 100 * c.rank) + "_");
    ASSERT_NE(open(), nullptr);
    // Both prices depend on the level before the upgrade, so they are read first and the stored
    // amounts set relative to them.
    const int gold = gm->getMaxGold(c.level), lumber = gm->getMaxTree(c.level);
    gm->setCoin(gold - c.goldShort);
    gm->setTree(lumber - c.lumberShort);
    page->showHeroDetail(inventory(0), false);
    EXPECT_EQ(textIn(detail(), "lblGold"), std::to_string(gold));
    page->onUpgradeUnitClick();
    if (*c.refusal) {
        EXPECT_EQ(pageToast(), text(c.refusal));
        // A refusal must leave no trace: level and gold stay as they were and nothing is sent.
        EXPECT_EQ(inventory(0)->level, c.level);
        EXPECT_EQ(gm->getCoin(), gold - c.goldShort);
        EXPECT_EQ(saveCount(), 0u);
        return;
    }
    EXPECT_EQ(inventory(0)->level, c.level + 1);
    EXPECT_EQ(gm->getCoin(), 0);
    EXPECT_EQ(gm->getTree(), 0);
    EXPECT_EQ(storedInventory(), "_50/" + std::to_string(c.level + 1 + 100 * c.rank) + "_");
    EXPECT_EQ(saveNames(), std::vector<std::string>({"gold,tree,hivt"}));
    // The detail is open again on the same hero, with the lightning.
    ASSERT_NE(detail(), nullptr);
    // The same object is still selected, so the upgrade changes the hero in place and does not
    // replace it.
    EXPECT_EQ(page->selectedUnitInfo, inventory(0));
    EXPECT_NE(detail()->getChildByName("lightning"), nullptr);
}

// The first case fails all three checks at once and must report gold, the second has enough gold
// and must report lumber. The ceiling is 10 shown levels plus 2 for each rank: at rank 0 stored
// level 9 is Lv.10 and refused while 8 passes, at rank 4 stored level 17 is Lv.18 and refused.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, UpgradeTest,
    ::testing::Values(UpgradeCase{"GoldFirstEvenAtTheCeiling", 9, 0, 1, 1, "not enough gold"},
                      UpgradeCase{"LumberSecond", 3, 1, 0, 1, "not enough lumber"},
                      UpgradeCase{"CeilingOfRankZero", 9, 0, 0, 0, "max level alert"},
                      UpgradeCase{"CeilingOfRankFour", 17, 4, 0, 0, "max level alert"},
                      UpgradeCase{"BelowTheCeiling", 8, 0, 0, 0, ""},
                      UpgradeCase{"RankTwoAtLevelTwelve", 12, 2, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailTest, ADeckHerosUpgradeSendsTheDeck) {
    // A deck record carries a place after the level; -1/-1 stands for a hero not yet placed.
    storeHeroes("51/0/-1/-1_", "");
    ASSERT_NE(open(), nullptr);
    gm->setCoin(gm->getMaxGold(0));
    gm->setTree(gm->getMaxTree(0));
    page->onEquipedHeroClick(pageNode("btnEquip0"));
    ASSERT_NE(detail(), nullptr);
    // A deck hero can only be taken out of the deck here; moving in and releasing are offered for
    // inventory heroes.
    EXPECT_TRUE(in(detail(), "btnRemoveFromDeck")->isVisible());
    EXPECT_FALSE(in(detail(), "btnMoveToDeck")->isVisible());
    EXPECT_FALSE(in(detail(), "btnFire")->isVisible());
    page->onUpgradeUnitClick();
    EXPECT_EQ(storedDeck(), "_51/1/-1/-1_");
    // The save names the deck field and not the inventory, because only the list holding the hero
    // has changed.
    EXPECT_EQ(saveNames(), std::vector<std::string>({"gold,tree,hdck"}));
    // An empty slot opens nothing.
    page->closePopup();
    page->onEquipedHeroClick(pageNode("btnEquip1"));
    EXPECT_EQ(detail(), nullptr);
}

TEST_F(DetailTest, FiguresCountTheRankTheHealerAndAFeaturedHero) {
    const int featured = gm->getMonthlyHeroType();
    // A featured hero's figures carry an added bonus text, so the healer's plain figures can be
    // checked only while type 56 is not featured.
    ASSERT_NE(featured, 56);
    ASSERT_NE(gm->getMidMonthHeroType(), 56);
    storeHeroes("", "56/201_" + std::to_string(featured) + "/403_");
    ASSERT_NE(open(), nullptr);
    page->showHeroDetail(inventory(0), false);
    // The record 56/201 is rank 2 at stored level 1. Rank adds a fifth per step, so the factor is
    // 1.4, and the healer's attack is shown ten times as large. The float steps and the final
    // truncation have to match the page's, or the text could differ by one.
    const int healerAttack = int(float(gm->getUnitATT(UnitType::kHeroHealer, 1)) * 1.4f * 10);
    EXPECT_EQ(textIn(detail(), "lblAttack"), std::to_string(healerAttack));
    EXPECT_EQ(textIn(detail(), "lblHP"), std::to_string(int(float(gm->getUnitHP(UnitType::kHeroHealer, 1)) * 1.4f)));
    EXPECT_EQ(textIn(detail(), "lblLevel"), "Lv.2/14");
    EXPECT_EQ(textIn(detail(), "lblPopulation"), "16%");
    EXPECT_EQ(textIn(detail(), "lblRank"), text("great hero"));

    page->showHeroDetail(inventory(1), false);
    const int attack = int(float(gm->getUnitATT(featured, 3)) * 1.8f);
    // A featured hero shows half the figure again in brackets, rounded down. The percentage is 10
    // plus 3 per rank, so rank 4 gives 22 with a bonus of 11.
    EXPECT_EQ(textIn(detail(), "lblAttack"), std::to_string(attack) + "(+" + std::to_string(attack / 2) + ")");
    EXPECT_EQ(textIn(detail(), "lblPopulation"), "22%(+11)");
    EXPECT_EQ(stack(), std::vector<std::string>({"heroDetail"})) << "one detail at a time";
}

TEST_F(DetailTest, TheDeckTakesTwelveHeroes) {
    storeHeroes(heroes(47, 0, 11), heroes(48, 0, 2));
    ASSERT_NE(open(), nullptr);
    page->showHeroDetail(inventory(0), false);
    page->onMoveToDeckUnitClick();
    EXPECT_EQ(page->unitInfoListHeroDeck.size(), 12u);
    EXPECT_EQ(page->unitInfoListHeroDeck.back()->unitType, UnitType::kHeroGoblin);
    EXPECT_EQ(detail(), nullptr);
    // The first move took the front hero out, so index 0 now means the remaining goblin.
    page->showHeroDetail(inventory(0), false);
    page->onMoveToDeckUnitClick();
    EXPECT_EQ(pageToast(), text("not enough slot"));
    EXPECT_EQ(page->unitInfoListHeroDeck.size(), 12u);
    EXPECT_EQ(page->unitInfoListHeroInventory.size(), 1u);
    // Only the successful move is sent, with both lists in one save; the refused one adds nothing.
    EXPECT_EQ(saveNames(), std::vector<std::string>({"hdck,hivt"}));
}

TEST_F(DetailTest, RemovingFromTheDeckMayEmptyIt) {
    storeHeroes("49/2/-1/-1_", "");
    ASSERT_NE(open(), nullptr);
    page->onEquipedHeroClick(pageNode("btnEquip0"));
    page->onRemoveFromDeckUnitClick();
    // An empty list is stored as a single underscore, and the hero's place is dropped on return to
    // the inventory.
    EXPECT_EQ(storedDeck(), "_");
    EXPECT_EQ(storedInventory(), "_49/2_");
    EXPECT_TRUE(page->shouldSaveHeroDeckInfo);
}

TEST_F(DetailTest, ReleasingOneOfTwoEqualHeroesRemovesOnlyIt) {
    storeHeroes("", "52/1_52/1_60/0_");
    ASSERT_NE(open(), nullptr);
    page->showHeroDetail(inventory(1), false);
    page->onFireHeroClick();
    ASSERT_EQ(stack(), std::vector<std::string>({"heroDetail", "messageBox"}));
    tapWidget(in(page->getChildByName("messageBox"), "btnNo"));
    EXPECT_EQ(stack(), std::vector<std::string>({"heroDetail"}));
    EXPECT_EQ(page->unitInfoListHeroInventory.size(), 3u);
    page->onFireHeroClick();
    page->onFireOk();
    EXPECT_TRUE(stack().empty());
    // One of the two equal heroes is left, so the removal goes by the selected object and not by
    // matching type and level.
    EXPECT_EQ(storedInventory(), "_52/1_60/0_");
    EXPECT_EQ(saveNames(), std::vector<std::string>({"hivt"}));
}

// ---------------------------------------------------------------- fusion

class FusionTest : public DetailTest {
protected:
    Node* fusion() const { return page->getChildByName("fusionPage"); }
    // Writes the candidates in the stored record form, in their current order, so that grouping
    // and order can be compared as one string.
    std::string candidates() const {
        std::string out;
        for (const UnitInfo* hero : page->unitInfoListHeroInventoryArrangedForFusion)
            out += std::to_string(hero->unitType) + "/" + std::to_string(hero->level + 100 * hero->rank) + "_";
        return out;
    }
    // Picks the candidate now at `index`.
    void pick(int index) {
        auto* view = dynamic_cast<ui::ScrollView*>(in(fusion(), "svInventory"));
        ASSERT_NE(view, nullptr);
        page->onHeroInFusionClick(view->getChildByTag(index));
    }
};

TEST_F(FusionTest, CandidatesComeInGroupsOfOneTypeAndRank) {
    // Types 50 and 51 each have three heroes of rank 1, stored interleaved. The three of type 62
    // already have the top rank, and type 53 reaches three only by counting the deck hero, so
    // neither group appears.
    storeHeroes("53/100_", "50/100_51/100_50/100_51/100_62/400_62/400_62/400_50/100_51/100_53/100_53/100_");
    ASSERT_NE(open(), nullptr);
    page->onFusionClick();
    ASSERT_NE(fusion(), nullptr);
    EXPECT_EQ(candidates(), "50/100_50/100_50/100_51/100_51/100_51/100_");
    EXPECT_EQ(fusion()->getChildByName("imgResult")->getOpacity(), 0);
}

TEST_F(FusionTest, TwoGroupsOfOneRankFuseTheirPickedThree) {
    storeHeroes("", "50/200_50/200_50/200_51/200_51/201_51/202_");
    ASSERT_NE(open(), nullptr);
    page->onFusionClick();
    EXPECT_EQ(candidates(), "50/200_50/200_50/200_51/200_51/201_51/202_");
    // Index 3 is pressed three times because each pick closes the gap: 51/200, then 51/201, then
    // 51/202.
    pick(3);
    pick(3);
    pick(3);
    pick(0);  // a fourth pick is ignored
    EXPECT_EQ(page->unitInfoListHeroSelectedForFusion.size(), 3u);
    EXPECT_NE(fusion()->getChildByName("selectedHeroSpine2"), nullptr);
    page->onFusionButtonClick(in(fusion(), "btnFusion"));
    // The fused hero goes to the end of the inventory one rank higher, and the untouched group
    // keeps its place.
    EXPECT_EQ(storedInventory(), "_50/200_50/200_50/200_51/300_");
    EXPECT_EQ(saveNames(), std::vector<std::string>({"hivt"}));
    Node* result = fusion()->getChildByName("imgResult");
    EXPECT_EQ(textIn(result, "lblMaxLevelBefore"), "14");
    EXPECT_EQ(textIn(result, "lblMaxLevelAfter"), "16");
    EXPECT_EQ(textIn(result, "lblSkillBefore"), "16%");
    EXPECT_EQ(textIn(result, "lblSkillAfter"), "19%");
    // The button is disabled after a fusion, while the result card is fading in.
    EXPECT_FALSE(dynamic_cast<ui::Widget*>(in(fusion(), "btnFusion"))->isEnabled());
    h.advance(3.5);
    EXPECT_EQ(result->getOpacity(), 255);
    page->onOkFusionResult();
    EXPECT_EQ(fusion(), nullptr);
    EXPECT_EQ(page->unitInfoListHeroInventory.size(), 4u);
}

TEST_F(FusionTest, ThreePickedOfFourGoByIdentityAndTheFirstPicksLevelStays) {
    storeHeroes("", "57/0_57/1_57/2_57/3_");
    ASSERT_NE(open(), nullptr);
    page->onFusionClick();
    pick(3);  // level 3 first
    pick(1);  // level 1
    // With level 3 gone the candidates are levels 0, 1 and 2, so index 1 is level 1; once that is
    // gone, index 1 is level 2. The result 57/103 is rank 1 with level 3, from the first pick.
    pick(1);  // level 2
    page->onFusionButtonClick(in(fusion(), "btnFusion"));
    EXPECT_EQ(storedInventory(), "_57/0_57/103_");
}

TEST_F(FusionTest, ASelectionOfTwoIsRefusedAndAnUnpickMovesTheRestUp) {
    storeHeroes("", "57/0_57/1_57/2_");
    ASSERT_NE(open(), nullptr);
    page->onFusionClick();
    pick(0);
    pick(0);
    page->onSelectedHeroClickForFusion(in(fusion(), "btnEquip0"));
    ASSERT_EQ(page->unitInfoListHeroSelectedForFusion.size(), 1u);
    EXPECT_EQ(page->unitInfoListHeroSelectedForFusion[0]->level, 1);
    // The hero given back joins the end of the candidates and does not return to its old position.
    EXPECT_EQ(candidates(), "57/2_57/0_");
    page->onFusionButtonClick(in(fusion(), "btnFusion"));
    EXPECT_EQ(pageToast(), text("fusion alert"));
    EXPECT_TRUE(dynamic_cast<ui::Widget*>(in(fusion(), "btnFusion"))->isEnabled());
    EXPECT_EQ(saveCount(), 0u);
    // An empty slot gives nothing back.
    page->onSelectedHeroClickForFusion(in(fusion(), "btnEquip2"));
    EXPECT_EQ(page->unitInfoListHeroSelectedForFusion.size(), 1u);
}

}  // namespace
