// The alchemy room of the editor HUD: the ingredient the bag offers, the
// weapon of the next rank with its fee, what is missing, and the two pricing
// tables (gems for a waiting time, combining minutes of a rank).
#include <climits>

#include "RolePagesFixture.h"

using namespace engine;

namespace {

struct GemCase {
    int minutes, gems;
};

class GemPriceTest : public ::testing::TestWithParam<GemCase> {};

// Each divisor step on both sides of its bound: a bound or a divisor off by one row moves a result.
TEST_P(GemPriceTest, MinutesOverTheDivisorOfTheirStepPlusTwo) {
    EXPECT_EQ(RolePages::getGemForMinute(GetParam().minutes), GetParam().gems);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GemPriceTest,
    ::testing::Values(GemCase{0, 2}, GemCase{-10, 1}, GemCase{59, 21}, GemCase{60, 17}, GemCase{119, 31},
                      GemCase{120, 29}, GemCase{179, 42}, GemCase{180, 40}, GemCase{239, 52}, GemCase{240, 50},
                      GemCase{359, 73}, GemCase{360, 72}, GemCase{479, 95}, GemCase{480, 92}, GemCase{719, 136},
                      GemCase{720, 131}, GemCase{1439, 261}, GemCase{1440, 193}, GemCase{2879, 385},
                      GemCase{2880, 340}, GemCase{4319, 508}, GemCase{4320, 476}, GemCase{5759, 634},
                      GemCase{5760, 604}, GemCase{7199, 755}, GemCase{7200, 736}, GemCase{8639, 883},
                      GemCase{8640, 857}, GemCase{10000, 992}));

struct RankCase {
    int level, minutes;
};

class CombineMinutesTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(CombineMinutesTest, MinutesThenHoursThenDaysARank) {
    EXPECT_EQ(RolePages::getAlchyWeaponCombineMinutes(GetParam().level), GetParam().minutes);
}

INSTANTIATE_TEST_SUITE_P(Ranks, CombineMinutesTest,
                         ::testing::Values(RankCase{0, 1}, RankCase{5, 26}, RankCase{6, 60}, RankCase{17, 720},
                                           RankCase{18, 1440}, RankCase{20, 4320},
                                           RankCase{INT_MAX, INT_MAX}));  // kept within the int range

class AlchemyTest : public RolePagesTest {
protected:
    void open() {
        hud->showAlchyShop();
        ASSERT_NE(hud->alchyShopLayer, nullptr);
    }
    Node* page(const std::string& name) const { return on(hud->alchyShopLayer, name); }
    // The picture in ingredient box i, or null.
    Node* ingredientPicture(int i) const {
        Node* icon = on(page("imgIngredient" + std::to_string(i)), "icon");
        return icon ? icon->getChildByName("sprite") : nullptr;
    }
};

TEST_F(AlchemyTest, TheFirstOfTwoWeaponsOfTheTopPriceIsTheIngredientAndAMissingCopyIsDimmed) {
    bag.addItem("dagger", Inventory::kOnePerSlot);
    bag.addItem("mace", Inventory::kOnePerSlot);
    bag.addItem("axe", Inventory::kOnePerSlot);
    open();
    EXPECT_TRUE(world->isPaused);
    EXPECT_EQ(shown(page("lblTitle")), text("alchy room"));
    EXPECT_EQ(shown(page("lblTip")), "A." + text("combine") + "   B." + text("cancel"));
    EXPECT_EQ(hud->alchyIngredientWeaponName, "mace");
    EXPECT_EQ(shown(page("lblIngredientName")), text("mace") + "(1/2)");
    ASSERT_NE(ingredientPicture(0), nullptr);
    ASSERT_NE(ingredientPicture(1), nullptr);
    EXPECT_EQ(ingredientPicture(0)->getOpacity(), 255);
    EXPECT_EQ(ingredientPicture(1)->getOpacity(), RolePages::kDimmedOpacity);
    // Rank 1 leads to rank 2.
    EXPECT_EQ(hud->alchyIngredientNextWeaponName, "halberd");
    EXPECT_EQ(hud->alchyNextWeaponLevel, 2);
    EXPECT_EQ(shown(page("lblFee")), "300");
    EXPECT_NE(on(page("imgResult"), "icon"), nullptr);
    EXPECT_EQ(shown(page("lblResultDescription")), text("not enough ingredient"));
    EXPECT_FALSE(hud->isReadyCombineInAlchyShop);
}

TEST_F(AlchemyTest, TwoCopiesAndTheFeeMakeTheCombinationReadyWithTheFeeBesideItsCoin) {
    bag.addItem("mace", Inventory::kOnePerSlot, 2);
    setGold(300);
    setGems(7);
    open();
    EXPECT_EQ(ingredientPicture(1)->getOpacity(), 255);
    EXPECT_EQ(shown(page("lblResultDescription")), text("press a to make exchange"));
    EXPECT_TRUE(hud->isReadyCombineInAlchyShop);
    EXPECT_EQ(shown(page("lblGemCount")), "7");
    // Fee and coin stand side by side, 15 apart, centred on the fee title.
    Node* fee = page("lblFee");
    Node* coin = page("sptCoinFee");
    const float feeWidth = fee->getContentSize().width * fee->getScaleX();
    const float coinWidth = coin->getContentSize().width * coin->getScaleX();
    EXPECT_NEAR(coin->getPositionX() - coin->getContentSize().width * coin->getScaleX() / 2 -
                    (fee->getPositionX() + feeWidth / 2),
                15, 0.01);
    EXPECT_NEAR((fee->getPositionX() - feeWidth / 2 + coin->getPositionX() + coinWidth / 2) / 2,
                page("lblFeeTitle")->getPositionX(), 0.01);
}

TEST_F(AlchemyTest, OneGoldShortSaysSo) {
    bag.addItem("mace", Inventory::kOnePerSlot, 2);
    setGold(299);
    open();
    EXPECT_EQ(shown(page("lblResultDescription")), text("not enough money"));
    EXPECT_FALSE(hud->isReadyCombineInAlchyShop);
}

TEST_F(AlchemyTest, TheTopWeaponHasNoNextRankAndHidesItsFeeCoin) {
    bag.addItem("halberd", Inventory::kOnePerSlot, 2);
    setGold(10000);
    open();
    EXPECT_EQ(hud->alchyIngredientWeaponName, "halberd");
    EXPECT_EQ(hud->alchyNextWeaponLevel, -1);
    EXPECT_EQ(hud->alchyIngredientNextWeaponName, "");
    EXPECT_EQ(shown(page("lblDescription")), text("no next weapon"));
    EXPECT_EQ(shown(page("lblResultDescription")), text("-"));
    EXPECT_FALSE(page("sptCoinFee")->isVisible());
    EXPECT_FALSE(hud->isReadyCombineInAlchyShop);
}

TEST_F(AlchemyTest, ABagWithoutAWeaponOffersTheDaggerAndAStoredCombinationIsOnlyLookedUp) {
    bag.addItem("herb", Inventory::kStackable, 3);
    open();
    EXPECT_EQ(hud->alchyIngredientWeaponName, "dagger");
    EXPECT_EQ(shown(page("lblIngredientName")), text("dagger") + "(0/2)");
    EXPECT_EQ(hud->alchyIngredientNextWeaponName, "axe");  // the first of rank 1 by name
    // A stored name is the ingredient whatever the bag holds, and its rank is read from the weapon sheet.
    storeKey::set(storeKey::kAlchyCombiningItemName, std::string("axe"));
    storeKey::set(storeKey::kAlchyCombineStartTime, std::string("2026-12-31 10:00"));
    setGold(300);
    hud->updateAlchyShop();
    EXPECT_EQ(hud->alchyIngredientWeaponName, "axe");
    EXPECT_EQ(hud->alchyIngredientNextWeaponName, "halberd");
    EXPECT_TRUE(hud->isReadyCombineInAlchyShop);  // under way: no copies needed
    EXPECT_FALSE(page("lblFee")->isVisible());
    EXPECT_FALSE(page("lblFeeTitle")->isVisible());
    storeKey::set(storeKey::kAlchyCombiningItemName, std::string("no such weapon"));
    hud->updateAlchyShop();
    EXPECT_EQ(hud->alchyIngredientNextWeaponName, "axe");
}

}  // namespace
