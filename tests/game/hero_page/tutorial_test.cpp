// The hero page's first-visit tutorial, played by taps from the first box to
// the 100 gems, and the openings that show none.
#include "HeroPageFixture.h"
#include "ui/Widget.h"

using namespace engine;

namespace {

class HeroTutorialTest : public HeroPageTest {
protected:
    void SetUp() override {
        HeroPageTest::SetUp();
        // Cleared here because each test calls open() itself, so the page always opens with the
        // tutorial still undone.
        storeKey::set(storeKey::kHeroPageTutorialDone, false);
    }
    // An empty result means no box is showing: either the page has no box node, or the node has no
    // parent.
    std::string boxText() const {
        Node* box = page->heroPageTutorialNode;
        return box && box->getParent() ? LayoutLookup::nodeText(box->getChildByName("lbl")) : "";
    }
    // Needs a box to exist, because the node is used without the null check that boxText() makes.
    void tapBox() { tapWidget(page->heroPageTutorialNode->getChildByName("imgBox")); }
    // Null stands both for a button without an arrow and for a missing button.
    Node* arrowOn(Node* button) const { return button ? button->getChildByName("arrow") : nullptr; }
};

// The index runs from the first box to 6. Boxes show texts 0 to 3 at the start and at indexes 2, 4
// and 5; at 1 and 3 an arrow waits for the player to pick a hero, then to move it.
TEST_F(HeroTutorialTest, TheWholeTutorialByTaps) {
    storeHeroes("", "");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(boxText(), text("hero tutorial 0"));
    EXPECT_EQ(LayoutLookup::nodeText(pageNode("btnGacha0")->getChildByName("lbl")), text("free"));
    EXPECT_EQ(stack(), std::vector<std::string>({"heroPageTutorial"}));

    tapBox();
    EXPECT_EQ(page->heroPageTutorialIndex, 1);
    EXPECT_TRUE(stack().empty());
    EXPECT_NE(arrowOn(pageNode("btnGacha0")), nullptr);

    // The free pick, through the server's time.
    tapWidget(pageNode("btnGacha0"));
    ASSERT_TRUE(harness::pumpUntil([&] { return page->getChildByName("itemGet") != nullptr; }));
    h.advance(3);
    tapWidget(in(page->getChildByName("itemGet"), "btnOk"));
    EXPECT_EQ(page->heroPageTutorialIndex, 2);
    EXPECT_EQ(boxText(), text("hero tutorial 1"));
    EXPECT_EQ(arrowOn(pageNode("btnGacha0")), nullptr);

    tapBox();
    EXPECT_EQ(page->heroPageTutorialIndex, 3);
    Node* card = inventoryRow()->getChildByTag(0);
    ASSERT_NE(arrowOn(card), nullptr);

    tapWidget(card);
    Node* detail = page->getChildByName("heroDetail");
    ASSERT_NE(detail, nullptr);
    // The card is looked up again rather than reused, so the check holds even if the row was
    // rebuilt.
    EXPECT_EQ(arrowOn(inventoryRow()->getChildByTag(0)), nullptr);
    EXPECT_NE(arrowOn(in(detail, "btnMoveToDeck")), nullptr);
    // Opening the detail moves only the arrow; the step advances from 3 to 4 with the move to the
    // deck.
    EXPECT_EQ(page->heroPageTutorialIndex, 3);

    tapWidget(in(detail, "btnMoveToDeck"));
    EXPECT_EQ(page->heroPageTutorialIndex, 4);
    EXPECT_EQ(boxText(), text("hero tutorial 2"));
    EXPECT_EQ(page->unitInfoListHeroDeck.size(), 1u);

    tapBox();
    EXPECT_EQ(page->heroPageTutorialIndex, 5);
    EXPECT_EQ(boxText(), text("hero tutorial 3"));
    EXPECT_TRUE(storeKey::get(storeKey::kHeroPageTutorialDone));
    // Both figures are taken just before the last tap, so the differences below belong to it
    // alone. The done flag is already set by now, one box ahead of the gems.
    const int gems = gm->getGem();
    const size_t before = saveCount();

    tapBox();
    EXPECT_EQ(page->heroPageTutorialIndex, 6);
    EXPECT_EQ(gm->getGem(), gems + 100);
    Node* reward = page->getChildByName("gemRewardMessageBox");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(textIn(reward, "lblGemCount"), "100");
    EXPECT_EQ(textIn(reward, "lblDescription"), text("battle tutorial reward"));
    EXPECT_EQ(saveNames(before), std::vector<std::string>({"gem"}));
    EXPECT_EQ(record()["gem"], std::to_string(gems + 100));
    tapWidget(in(reward, "btnOk"));
    EXPECT_TRUE(stack().empty());
}

TEST_F(HeroTutorialTest, ADetailClosedWithoutAMoveLeavesStepThreeAndAMoveElsewhereShowsNoBox) {
    storeHeroes("", "");
    ASSERT_NE(open(), nullptr);
    page->onHeroPageTutorialBoxClick();
    gm->addGoldKey(1);
    // Step 1 is met by a pick from this chest too, and the arrow still leaves the wood one.
    page->onChestClick(pageNode("btnGacha1"));  // the gold chest by key instead
    page->onClosePickHero();
    EXPECT_EQ(boxText(), text("hero tutorial 1"));
    EXPECT_EQ(arrowOn(pageNode("btnGacha0")), nullptr);
    page->onHeroPageTutorialBoxClick();
    page->onHeroInInventoryClick(inventoryRow()->getChildByTag(0));
    page->closePopup();
    EXPECT_EQ(page->heroPageTutorialIndex, 3);
    EXPECT_EQ(arrowOn(inventoryRow()->getChildByTag(0)), nullptr);
}

// SetUp left the done flag false, so it is the stored hero that keeps the tutorial away.
TEST_F(HeroTutorialTest, ReopeningWithOneHeroShowsNone) {
    storeHeroes("", heroes(48, 0, 1));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(page->heroPageTutorialNode, nullptr);
    EXPECT_TRUE(stack().empty());
    // Nor does the wood chest become free.
    EXPECT_NE(LayoutLookup::nodeText(pageNode("btnGacha0")->getChildByName("lbl")), text("free"));
    // The same move takes step 3 to 4 during the tutorial; outside it, no box may appear.
    page->showHeroDetail(page->unitInfoListHeroInventory[0].get(), false);
    page->onMoveToDeckUnitClick();
    EXPECT_EQ(page->heroPageTutorialNode, nullptr);
}

}  // namespace
