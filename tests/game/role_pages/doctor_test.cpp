// The doctor's evolution page of the editor HUD and the evolving sequence
// that pays for it: what the page shows for a tier, the first missing
// condition, the confirm, the count to 100 %, the tier raised and the old
// tier's costs taken once, and a payment checked again when it is taken.
#include <climits>

#include "RolePagesFixture.h"
#include "ui/Button.h"

using namespace engine;

namespace {

class DoctorTest : public RolePagesTest {
protected:
    void open() {
        hud->showDoctorShop();
        ASSERT_NE(hud->doctorShopLayer, nullptr);
        page = hud->doctorShopLayer;
    }
    Node* slot(int i) const { return on(page, "btnSlot" + std::to_string(i)); }
    std::string description() const { return shown(on(page, "lblDescription")); }
    // Confirms and counts the evolving steps from there.
    void confirm() {
        hud->confirmDoctorShop();
        startSteps();
    }
    void evolve(int ticks) { steps(ticks, RolePages::kEvolvingTickSeconds); }

    Node* page = nullptr;
};

TEST_F(DoctorTest, ATierOfTwoIngredientsShowsTwoPicturesAndFourCountLabels) {
    open();
    EXPECT_TRUE(world->isPaused);
    EXPECT_EQ(shown(on(page, "lblTitle")), text("evolution"));
    EXPECT_EQ(shown(on(page, "lblFee")), "100");
    EXPECT_EQ(shown(on(page, "lblTip")), "A." + text("evolution") + "   B." + text("cancel"));
    EXPECT_TRUE(running(on(page, "lblTip")));  // it blinks for ever
    const char* counts[] = {"2", "1", "", ""};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown(on(slot(i), "lblCount")), counts[i]);
    }
    EXPECT_EQ(on(slot(0), "sprite"), nullptr);  // the herb has no picture
    EXPECT_NE(on(slot(1), "sprite"), nullptr);  // the potion has one
    EXPECT_EQ(on(slot(2), "sprite"), nullptr);
    EXPECT_EQ(on(slot(3), "sprite"), nullptr);
    // It opens on the first ingredient.
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(0));
    EXPECT_EQ(shown(on(page, "lblItemName")), text("herb"));
}

TEST_F(DoctorTest, GoldAndLevelBothShortNameTheGoldFirst) {
    setGold(99);
    open();
    EXPECT_EQ(description(), text("not enough money"));
    // Then the level, then the ingredients, then ready.
    struct Step {
        std::function<void()> change;
        const char* key;
    };
    const Step steps[] = {{[&] { setGold(100); }, "need to reach max level"},
                          {[&] { ItemSheets::setHeroLevel(0, 10); }, "not enough ingredient"},
                          {[&] { bag.addItem("herb", Inventory::kStackable, 2); }, "not enough ingredient"},
                          {[&] { bag.addItem("potion", Inventory::kStackable, 1); }, "ready to evolution"}};
    for (const Step& step : steps) {
        step.change();
        hud->updateDoctorShop();
        EXPECT_EQ(description(), text(step.key));
    }
}

TEST_F(DoctorTest, TheLevelLineReadsTheMaximaOfThisTierAndTheNext) {
    ItemSheets::setHeroLevel(0, 10);
    open();
    EXPECT_EQ(shown(on(page, "lblLevel")), "LV 10/10->10/20");
}

TEST_F(DoctorTest, SelectingAButtonNamesTheIngredientOfItsTag) {
    open();
    hud->selectDoctorShopItem(slot(1));
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(1));
    EXPECT_EQ(on(page, "sptSelect")->getPosition(), slot(1)->getPosition());
    EXPECT_EQ(shown(on(page, "lblItemName")), text("potion"));
    hud->selectDoctorShopItem(slot(3));  // tier 0 needs no fourth ingredient
    EXPECT_EQ(shown(on(page, "lblItemName")), "");
    hud->selectDoctorShopItem(nullptr);
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(3));
}

TEST_F(DoctorTest, AConfirmWithAConditionUnmetBlinksTheDescriptionAndKeepsThePage) {
    open();
    hud->confirmDoctorShop();
    EXPECT_EQ(hud->doctorShopLayer, page);
    EXPECT_TRUE(running(on(page, "lblDescription")));
    evolve(5);
    EXPECT_EQ(description(), text("not enough money"));
}

TEST_F(DoctorTest, EvolvingCountsToAHundredThenRaisesTheTierAndTakesTheOldTiersCostsOnce) {
    meetTierZero(150);
    bag.addItem("herb", Inventory::kStackable, 1);  // one herb more than tier 0 asks
    open();
    confirm();
    EXPECT_EQ(hud->doctorShopLayer, nullptr);  // a second A goes to the next page in line
    EXPECT_EQ(hud->firstPopup, page);          // the page stays on screen while it counts
    hud->confirmDoctorShop();                  // nothing open: nothing
    evolve(1);
    EXPECT_EQ(hud->evolvingPercent, 1);
    EXPECT_EQ(description(), "1%");
    evolve(98);
    EXPECT_EQ(description(), "99%");
    EXPECT_EQ(tier(), "0");
    EXPECT_EQ(gm->getCoin(), 150);
    evolve(1);
    EXPECT_EQ(tier(), "1");
    EXPECT_EQ(gm->getCoin(), 50);
    EXPECT_EQ(bag.getTotalItemCount("herb"), 1);
    EXPECT_EQ(bag.getTotalItemCount("potion"), 0);
    EXPECT_EQ(storedBag(), "1,herb,1");  // saved with the gold
    EXPECT_EQ(hud->firstPopup, nullptr);
    EXPECT_FALSE(world->isPaused);
    evolve(20);
    EXPECT_EQ(tier(), "1");
    EXPECT_EQ(gm->getCoin(), 50);
}

TEST_F(DoctorTest, ASecondEvolutionCountsFromZero) {
    meetTierZero();
    open();
    confirm();
    evolve(100);
    ASSERT_EQ(tier(), "1");
    ItemSheets::setHeroLevel(0, 20);
    setGold(500);
    bag.addItem("herb", Inventory::kStackable, 5);
    open();
    confirm();
    ASSERT_EQ(hud->doctorShopLayer, nullptr);
    evolve(1);
    EXPECT_EQ(hud->evolvingPercent, 1);
    EXPECT_EQ(tier(), "1");
    evolve(99);
    EXPECT_EQ(tier(), "2");
    EXPECT_EQ(gm->getCoin(), 0);
    EXPECT_EQ(bag.getTotalItemCount("herb"), 0);
}

TEST_F(DoctorTest, APageReopenedDuringTheCountCannotStartASecondPayment) {
    meetTierZero(300);
    open();
    confirm();
    evolve(10);
    open();  // the doctor's page once more, over the counting one
    hud->confirmDoctorShop();
    hud->confirmDoctorShop();
    EXPECT_EQ(hud->doctorShopLayer, page);
    evolve(90);
    EXPECT_EQ(tier(), "1");
    EXPECT_EQ(gm->getCoin(), 200);
    // The page over the counting one stays open, and the world paused under it.
    EXPECT_EQ(hud->secondPopup, page);
    EXPECT_EQ(hud->doctorShopLayer, page);
    EXPECT_TRUE(world->isPaused);
    evolve(200);
    EXPECT_EQ(tier(), "1");
    EXPECT_EQ(gm->getCoin(), 200);
}

TEST_F(DoctorTest, GoldSpentDuringTheCountTakesNothingAndThePageSaysWhy) {
    meetTierZero();
    open();
    confirm();
    evolve(50);
    gm->addCoin(-1);
    evolve(50);
    EXPECT_EQ(tier(), "0");
    EXPECT_EQ(gm->getCoin(), 99);
    EXPECT_EQ(bag.getTotalItemCount("herb"), 2);
    EXPECT_EQ(bag.getTotalItemCount("potion"), 1);
    EXPECT_EQ(description(), text("not enough money"));
    EXPECT_EQ(hud->doctorShopLayer, page);  // open again, for another try
    EXPECT_TRUE(world->isPaused);
    // An ingredient used meanwhile is caught the same way.
    gm->addCoin(1);
    bag.removeItem("potion", 1);
    hud->confirmDoctorShop();
    EXPECT_EQ(hud->doctorShopLayer, page);
    bag.addItem("potion", Inventory::kStackable, 1);
    confirm();
    evolve(50);
    bag.removeItem("herb", 1);
    evolve(50);
    EXPECT_EQ(tier(), "0");
    EXPECT_EQ(gm->getCoin(), 100);
    EXPECT_EQ(description(), text("not enough ingredient"));
}

struct TierCase {
    const char* stored;
    const char* after;
};

class StoredTierTest : public DoctorTest, public ::testing::WithParamInterface<TierCase> {};

// A tier that is no number is tier 0; one past the int range is the largest and never passes it.
TEST_P(StoredTierTest, TheStoredTierIsReadAsANumberAndRaisedByOne) {
    storeKey::set(storeKey::kHeroTier, std::string(GetParam().stored), 0);
    world->evolutionTable[std::to_string(INT_MAX)] = world->evolutionTable["0"];
    meetTierZero();
    open();
    confirm();
    evolve(100);
    EXPECT_EQ(tier(), GetParam().after);
    EXPECT_EQ(gm->getCoin(), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredTierTest,
                         ::testing::Values(TierCase{"0", "1"}, TierCase{"pink", "1"},
                                           TierCase{"99999999999", "2147483647"}));

}  // namespace
