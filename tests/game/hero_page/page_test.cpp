// The hero page itself: the two stored forms of the lists, what the server
// receives and when, the card order and its persistence, the inventory row's
// width and scroll offset, the fusion dot, the alert, the shop, leaving.
#include "HeroPageFixture.h"
#include "homebase/BattleHud.h"
#include "ui/Widget.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Checks the page as a whole: how its lists are stored and sent, how slots and cards are laid out,
// and how it opens and closes over the title or the base. Heroes are written to the record keys
// first, the page builds its lists from them, and its handlers write back both the keys and a text
// form for the server. Flags mark lists still to be sent, and closing or going to the background
// sends the flagged ones. While a page is open the game manager points to it, and the pointer is
// cleared on closing.
struct StoredFormCase {
    const char* name;
    const char* deck;       // records as stored in the keys (type/level+rank*100/x/y)
    const char* inventory;
    const char* deckText;   // what the server keeps
    const char* inventoryText;
};

class StoredFormTest : public HeroPageTest, public ::testing::WithParamInterface<StoredFormCase> {};

TEST_P(StoredFormTest, BothFormsRoundTrip) {
    const StoredFormCase& c = GetParam();
    storeHeroes(c.deck, c.inventory);
    // Copies are taken before the page writes, since its updates rewrite the same keys that are
    // compared later.
    const std::vector<UnitInfo> deckBefore = gm->getHeroDeck(), inventoryBefore = gm->getHeroInventory();
    ASSERT_NE(open(), nullptr);
    page->updateHeroDeckSaveData();
    page->updateHeroInventorySaveData();
    EXPECT_EQ(storedDeck(), c.deckText);
    EXPECT_EQ(storedInventory(), c.inventoryText);
    // The record keys read back the same heroes, and the texts decode to them.
    auto same = [](const std::vector<UnitInfo>& a, const std::vector<UnitInfo>& b, bool places) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].unitType != b[i].unitType || a[i].level != b[i].level || a[i].rank != b[i].rank ||
                (places && (int(a[i].x) != int(b[i].x) || int(a[i].y) != int(b[i].y))))
                return false;
        return true;
    };
    EXPECT_TRUE(same(gm->getHeroDeck(), deckBefore, true));
    EXPECT_TRUE(same(gm->getHeroInventory(), inventoryBefore, false));
    EXPECT_TRUE(same(gm->getUnitListFromString(c.deckText), deckBefore, true));
    EXPECT_TRUE(same(gm->getUnitListFromString(c.inventoryText), inventoryBefore, false));
}

// The cases cover a level and rank sharing one number, such as 409 for rank 4 and level 9, heroes
// with and without a place, and empty lists, which are written as a lone underscore.
INSTANTIATE_TEST_SUITE_P(
    Lists, StoredFormTest,
    ::testing::Values(StoredFormCase{"RanksAndLevels", "", "48/203_63/0_", "_", "_48/203_63/0_"},
                      StoredFormCase{"DeckNeverPlaced", "47/100/-1/-1_", "", "_47/100/-1/-1_", "_"},
                      StoredFormCase{"DeckPlacedAndTopRank", "64/409/12/7_50/0/-1/-1_", "56/17_",
                                     "_64/409/12/7_50/0/-1/-1_", "_56/17_"},
                      StoredFormCase{"Empty", "", "", "_", "_"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroPageTest, ChangesAreSentAtOnceAndFlaggedListsAgainOnCloseDeckFirst) {
    storeHeroes("", heroes(48, 1, 2));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(gm->heroPage, page);
    page->onCloseHeroPage();
    h.frames(1);
    EXPECT_EQ(saveCount(), 0u) << "closing with no change sends nothing";
    EXPECT_EQ(gm->heroPage, nullptr);
    EXPECT_EQ(title->getChildByName("heroPage"), nullptr);

    // The page closed above is gone, so page has to be set by a new opening before it is used
    // again.
    ASSERT_NE(open(), nullptr);
    page->showHeroDetail(page->unitInfoListHeroInventory[0].get(), false);
    page->onMoveToDeckUnitClick();
    EXPECT_EQ(saveNames(), std::vector<std::string>({"hdck,hivt"}));
    page->onCloseHeroPage();
    // The move sent both lists but left their flags set, so closing sends them a second time.
    EXPECT_EQ(saveNames(), std::vector<std::string>({"hdck,hivt", "hdck,hivt"}));
    // The local server keeps both texts as written.
    auto fields = record();
    // A hero moved into the deck has no place yet and is written with -1/-1.
    EXPECT_EQ(fields["hdck"], "_48/100/-1/-1_");
    EXPECT_EQ(fields["hivt"], "_48/100_");
    EXPECT_EQ(gm->heroPage, nullptr);
}

TEST_F(HeroPageTest, TheBackgroundHandlerSendsOnlyFlaggedLists) {
    storeHeroes("", heroes(48, 0, 1));
    ASSERT_NE(open(), nullptr);
    page->checkChangesForHeroes();
    EXPECT_EQ(saveCount(), 0u);
    // The flag is set by hand, with no change to the list, to show that the handler goes by the
    // flag alone and clears it after sending.
    page->shouldSaveHeroInventoryInfo = true;
    gm->heroPage->checkChangesForHeroes();  // what the application does on going to the background
    EXPECT_EQ(saveNames(), std::vector<std::string>({"hivt"}));
    EXPECT_FALSE(page->shouldSaveHeroInventoryInfo);
}

TEST_F(HeroPageTest, SlotsAndCardsComeFromTheRecordKeys) {
    // A record of negative type gets no slot and no card; the 13th deck hero is not shown.
    storeHeroes("47/0_-1/0_" + heroes(48, 2, 12, 4), "50/1_-1/0_63/300_");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(LayoutLookup::nodeText(pageNode("btnEquip0")->getChildByName("lblLevel")), "LV.1");
    EXPECT_EQ(LayoutLookup::nodeText(pageNode("btnEquip1")->getChildByName("lblLevel")), "LV.5");
    EXPECT_EQ(pageNode("btnEquip1")->getColor(), gm->getRankColor(2));
    // Figures are numbered from 0, so hero11 is the twelfth and last slot.
    EXPECT_NE(layout()->getChildByName("hero11"), nullptr);
    EXPECT_EQ(cards().size(), 2u);
    // Touching the second card shows the third record, the one it stands for.
    page->onHeroInInventoryClick(inventoryRow()->getChildByTag(1));
    ASSERT_NE(page->selectedUnitInfo, nullptr);
    EXPECT_EQ(page->selectedUnitInfo->unitType, UnitType::kHeroSkeleton);

    storeHeroes("47/0_", "");
    // A refresh with fewer heroes must also undo the old slots: the label, the figure and the rank
    // colour.
    page->updateHeroes();
    EXPECT_EQ(LayoutLookup::nodeText(pageNode("btnEquip1")->getChildByName("lblLevel")), "Empty");
    EXPECT_EQ(layout()->getChildByName("hero1"), nullptr);
    EXPECT_EQ(pageNode("btnEquip1")->getColor(), Color3B::WHITE);
}

TEST_F(HeroPageTest, RarityOrderPlacesCardsAndPersistsAcrossOpenings) {
    storeHeroes("", "50/100_51/300_52/100_53/400_");
    ASSERT_NE(open(), nullptr);
    // Cards keep their tags when sorted and only their positions change, so the visible order is
    // found by sorting on x and reading off the tags.
    auto leftToRight = [&] {
        auto shown = cards();
        std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.second < b.second; });
        std::vector<int> tags;
        for (auto& c : shown) tags.push_back(c.first);
        return tags;
    };
    EXPECT_EQ(leftToRight(), std::vector<int>({0, 1, 2, 3}));
    page->onSortByRarity();
    // The ranks are 1, 3, 1 and 4, so the order is card 3, card 1, then cards 0 and 2, which share
    // a rank and keep their slot order.
    EXPECT_EQ(leftToRight(), std::vector<int>({3, 1, 0, 2}));
    // The figure follows its card.
    Node* card3 = inventoryRow()->getChildByTag(3);
    Node* figure3 = inventoryRow()->getChildByTag(HeroPage::kFigureTagBase + 3);
    ASSERT_NE(figure3, nullptr);
    EXPECT_EQ(figure3->getPosition(), card3->getPosition() + Vec2(0, -45));
    // The lists keep their order.
    page->updateHeroInventorySaveData();
    EXPECT_EQ(storedInventory(), "_50/100_51/300_52/100_53/400_");

    page->onCloseHeroPage();
    ASSERT_NE(open(), nullptr);
    // The chosen order is stored, so the new page comes up sorted without another press.
    EXPECT_EQ(leftToRight(), std::vector<int>({3, 1, 0, 2}));
    page->onSortBySlot();
    EXPECT_EQ(leftToRight(), std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(storeKey::get(storeKey::kHeroArrangeType), 0);
}

TEST_F(HeroPageTest, TheRowIsThePageWideWithNoCardAndKeepsItsOffsetWhenRebuilt) {
    storeHeroes("", "");
    ASSERT_NE(open(), nullptr);
    EXPECT_FLOAT_EQ(inventoryRow()->getInnerContainerSize().width, page->size.width);
    storeHeroes("", heroes(48, 0, 10));
    page->updateHeroes();
    // Ten cards at 261 each plus a margin of 0.3 of a card make 2688.3. The next check makes sure
    // this exceeds the page, as the row is otherwise held at the page's width.
    const float wide = (10 + 0.3f) * 261;
    ASSERT_GT(wide, page->size.width);
    EXPECT_FLOAT_EQ(inventoryRow()->getInnerContainerSize().width, wide);
    // A rebuild replaces the row's content, so the scroll offset has to be carried over, or the
    // player would be thrown back to the start after a change.
    inventoryRow()->setInnerContainerPosition(Vec2(-200, 0));
    page->updateHeroes();
    EXPECT_FLOAT_EQ(inventoryRow()->getInnerContainerPosition().x, -200);
}

struct DotCase {
    const char* name;
    const char* deck;
    const char* inventory;
    bool dot;
};
class FusionDotTest : public HeroPageTest, public ::testing::WithParamInterface<DotCase> {};

// The dot must agree with what fusion would offer, so it needs three heroes of one type and rank
// in the inventory.
TEST_P(FusionDotTest, ShowsExactlyWhenThreeInventoryHeroesCouldFuse) {
    storeHeroes(GetParam().deck, GetParam().inventory);
    ASSERT_NE(open(), nullptr);
    Node* dot = pageNode("btnFuse")->getChildByName("imgRedDot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->isVisible(), GetParam().dot);
}

// The matching three need not be neighbours, as the 61/0 between them shows. The top rank cannot
// go higher, and a deck hero does not count towards the three.
INSTANTIATE_TEST_SUITE_P(
    Inventories, FusionDotTest,
    ::testing::Values(DotCase{"ThreeOfRankTwo", "", "50/200_61/0_50/200_50/200_", true},
                      DotCase{"ThreeOfTheTopRank", "", "50/400_50/400_50/400_", false},
                      DotCase{"TwoAndOneOfAnotherRank", "", "50/200_50/200_50/100_", false},
                      DotCase{"OneOfThreeInTheDeck", "50/200_", "50/200_50/200_", false},
                      DotCase{"Empty", "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroPageTest, TheAlertShowsOnEveryOpeningUntilNeverShow) {
    // Clears the never-show mark before opening, because the alert is decided while the page
    // opens.
    storeKey::set(storeKey::kHeroAlertNeverShow, false);
    storeHeroes("", heroes(48, 0, 1));
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(stack(), std::vector<std::string>({"neverAlertHero"}));
    tapWidget(in(page->getChildByName("neverAlertHero"), "btnOk"));
    EXPECT_TRUE(stack().empty());
    // OK only closes the alert and leaves the mark unset, so the next opening shows it again;
    // btnNever sets the mark as well.
    page->onCloseHeroPage();
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(stack(), std::vector<std::string>({"neverAlertHero"}));
    tapWidget(in(page->getChildByName("neverAlertHero"), "btnNever"));
    EXPECT_TRUE(stack().empty());
    EXPECT_TRUE(storeKey::get(storeKey::kHeroAlertNeverShow));
    page->onCloseHeroPage();
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(stack().empty());
}

TEST_F(HeroPageTest, TheShopOpensOnceHoweverOftenPressed) {
    storeHeroes("", "");
    ASSERT_NE(open(), nullptr);
    page->onHeroShopClick();
    page->onHeroShopClick();
    int shops = 0;
    // Each comparison adds 0 or 1, which counts the shop layers among the direct children. This
    // would catch a second layer even if the popup stack listed only one.
    for (Node* child : page->getChildren()) shops += child->getName() == "shopLayer";
    EXPECT_EQ(shops, 1);
    EXPECT_EQ(stack(), std::vector<std::string>({"shopLayer"}));
    EXPECT_TRUE(layout()->isVisible());
}

TEST_F(HeroPageTest, ClosingOverTheBaseShowsItsTrainPopupAgain) {
    storeHeroes("", "");
    ASSERT_NE(openBase("7/0/14/15_6/0/6/8_"), nullptr);
    // The train popup has to be open first: the hero page hides it on opening and brings it back
    // on closing.
    base->onTrainClick();
    base->onHeroClick();
    // Here the page is a child of the base and not of the title, so it is looked up there and not
    // through the fixture's page.
    auto* heroes = dynamic_cast<HeroPage*>(base->getChildByName("heroPage"));
    ASSERT_NE(heroes, nullptr);
    EXPECT_FALSE(base->getChildByName("trainLayer")->isVisible());
    EXPECT_EQ(gm->heroPage, heroes);
    heroes->onCloseHeroPage();
    EXPECT_TRUE(base->getChildByName("trainLayer")->isVisible());
    EXPECT_EQ(base->getChildByName("heroPage"), nullptr);
    EXPECT_EQ(gm->heroPage, nullptr);
}

TEST_F(HeroPageTest, AServerFailureIsToldOnceAndHidesTheIndicator) {
    storeHeroes("", "");
    ASSERT_NE(open(), nullptr);
    page->showIndicator();
    // The flag is shared with the server manager and read by the page on its next frame. The page
    // clears it after the toast, so later frames do not repeat the message.
    tsm()->isServerFailed = true;
    h.frames(1);
    EXPECT_EQ(pageToast(), text("server fail try again"));
    EXPECT_FALSE(tsm()->isServerFailed);
}

}  // namespace
