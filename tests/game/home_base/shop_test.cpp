// The shop over the base: building cards with their counts, prices and
// states, the gold and lumber packs for gems, the counters that open it on
// their packs, starting a placement, and closing it.
#include <algorithm>
#include <ostream>
#include <string>

#include "EconomyFixture.h"
#include "common/TextColours.h"
#include "army/ShopLayer.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// What the player holds enough of is white; a shortfall stands out in its own colour.
const Color4B kWhite(255, 255, 255, 255), kRed(textColour::kShortfall);

class ShopTest : public EconomyBaseTest {
protected:
    ShopLayer* shop() const { return dynamic_cast<ShopLayer*>(base->getChildByName("shopLayer")); }
    ui::ScrollView* sv() const {
        return dynamic_cast<ui::ScrollView*>(ui::Helper::seekNodeByName(shop()->ndShopLayer, "sv"));
    }
    ui::Button* card(const std::string& name) const { return dynamic_cast<ui::Button*>(sv()->getChildByName(name)); }
};

struct CardCase {
    const char* name;
    std::string village;  // after the castle
    int gold, lumber;
    bool countRed, goldRed, lumberRed, enabled;
};

void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class CardTest : public ShopTest, public ::testing::WithParamInterface<CardCase> {};

// The farm card at castle level 0 (limit 1; the first costs 150 gold and 50 lumber).
TEST_P(CardTest, TheFarmCardShowsWhyItCannotBeBought) {
    const CardCase& c = GetParam();
    fund(c.gold, c.lumber);
    ASSERT_TRUE(openBase("7/0/14/15_" + c.village));
    base->onShopClick();
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->currentTab, ShopLayer::kBuildingTab);
    ui::Button* farm = card("buildingCard2");
    ASSERT_NE(farm, nullptr);
    const bool built = !c.village.empty();
    EXPECT_EQ(textIn(farm, "lblCount"), built ? "1/1" : "0/1");
    EXPECT_EQ(textIn(farm, "lblGold"), built ? "300" : "150");
    EXPECT_EQ(textColour(farm, "lblCount"), c.countRed ? kRed : kWhite);
    EXPECT_EQ(textColour(farm, "lblGold"), c.goldRed ? kRed : kWhite);
    EXPECT_EQ(textColour(farm, "lblTree"), c.lumberRed ? kRed : kWhite);
    EXPECT_EQ(farm->isEnabled(), c.enabled);
    Node* picture = farm->getChildByName("picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getColor(), c.enabled ? Color3B::WHITE : Color3B::GRAY);
    EXPECT_EQ(farm->getChildByName("img"), nullptr) << "the placeholder goes";
}

INSTANTIATE_TEST_SUITE_P(States, CardTest,
                         ::testing::Values(CardCase{"AtTheLimit", "9/0/4/4_", 9999, 9999, true, false, false, false},
                                           CardCase{"GoldShort", "", 149, 9999, false, true, false, false},
                                           CardCase{"LumberShort", "", 9999, 49, false, false, true, false},
                                           CardCase{"Affordable", "", 150, 50, false, false, false, true}),
                         [](const ::testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

// Six cards from x = 487, 740 apart; the inner width ends half a card after the last; the world hides.
TEST_F(ShopTest, TheBuildingTabLaysOutSixCards) {
    ASSERT_TRUE(openBase("7/0/14/15_"));
    base->onShopClick();
    EXPECT_EQ(base->getPopup(), shop());
    EXPECT_EQ(shop()->getLocalZOrder(), 201);
    EXPECT_FALSE(world->isVisible());
    ASSERT_EQ(sv()->getChildrenCount(), 6);
    ui::Button* last = card("buildingCard5");
    EXPECT_EQ(last->getPosition(), Vec2(4187, 429));
    EXPECT_EQ(last->getTag(), 5);
    EXPECT_FLOAT_EQ(sv()->getInnerContainerSize().width, 4187 + last->getBoundingBox().size.width / 2);
    base->onShopClick();
    EXPECT_EQ(base->popupArray.size(), 1u) << "never a second shop";
}

// Packs: gold by the mine's hourly output at the castle level (here 100, level 1), lumber fixed.
TEST_F(ShopTest, APackIsBoughtWithExactlyEnoughGemsAtTheModelsFigures) {
    fund(19000, 0, 15 + 22);
    ASSERT_TRUE(openBase("7/1/14/15_"));
    base->onMoreGoldClick();
    ASSERT_EQ(shop()->currentTab, ShopLayer::kResourceTab);
    const struct {
        const char* card;
        const char* amount;
        const char* gems;
    } packs[] = {{"goldPack0", "100", "15"}, {"goldPack1", "300", "45"}, {"goldPack2", "500", "75"},
                 {"treePack0", "240", "7"},  {"treePack1", "720", "22"}, {"treePack2", "1200", "37"}};
    for (const auto& pack : packs) {
        EXPECT_EQ(textIn(card(pack.card), "lblAmount"), pack.amount) << pack.card;
        EXPECT_EQ(textIn(card(pack.card), "lblGem"), pack.gems) << pack.card;
        EXPECT_TRUE(card(pack.card)->isEnabled()) << pack.card;
    }
    // A label changed on screen changes nothing of what is paid or credited.
    LayoutLookup::setNodeText(ui::Helper::seekNodeByName(card("goldPack2"), "lblGem"), "1");
    LayoutLookup::setNodeText(ui::Helper::seekNodeByName(card("goldPack2"), "lblAmount"), "999999");
    settle();
    const size_t saved = saves().size();
    shop()->onBuyGold(card("goldPack2"));
    EXPECT_NE(shop()->getChildByTag(PageBase::kToastTag), nullptr) << "not enough gems";
    EXPECT_EQ(gm->getGem(), 37);
    // Two buys back to back: their saves reach the server in the order made, the second once the first
    // is answered, so the record keeps the last figures.
    shop()->onBuyTree(card("treePack1"));
    shop()->onBuyGold(card("goldPack0"));
    EXPECT_EQ(gm->getGem(), 0);
    EXPECT_EQ(gm->getCoin(), 19100);
    EXPECT_EQ(gm->getTree(), 720);
    shop()->onBuyGold(card("goldPack0"));
    EXPECT_EQ(gm->getCoin(), 19100) << "no gems left";
    const auto bodies = saves(saved + 2);
    ASSERT_EQ(bodies.size(), saved + 2);
    EXPECT_EQ(fieldsOf(bodies[saved]), "gem=15&tree=720");
    EXPECT_EQ(fieldsOf(bodies[saved + 1]), "gem=0&gold=19100");
    EXPECT_EQ(record()["gem"], "0");

    // With no production row for the castle level, the gold packs give nothing and are not sold.
    sheet(gm->buildingAbilityForCastleLevelTable, "level,mine,lumbermill\r\n7,100_5000,80_4000\r\n");
    fund(0, 0, 100);
    base->onMoreTreeClick();
    ASSERT_EQ(shop()->currentTab, ShopLayer::kResourceTab);
    shop()->onShopTabClick(ui::Helper::seekNodeByName(shop()->ndShopLayer, "btnTab1"));
    EXPECT_EQ(textIn(card("goldPack0"), "lblAmount"), "0");
    EXPECT_FALSE(card("goldPack0")->isEnabled());
    shop()->onBuyGold(card("goldPack0"));
    EXPECT_EQ(gm->getGem(), 100);
}

// The counters open the shop once and scroll to their packs; the shop's own bar does the same.
TEST_F(ShopTest, TheCountersScrollToTheirPacks) {
    ASSERT_TRUE(openBase("7/0/14/15_"));
    tapWidget(ui::Helper::seekNodeByName(base->ndTopBar, "btnTree"));
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->currentTab, ShopLayer::kResourceTab);
    h.advance(0.4);
    const float lumberX =
        -std::min(2300.0f, sv()->getInnerContainerSize().width - sv()->getContentSize().width);
    EXPECT_LT(lumberX, 0);
    EXPECT_FLOAT_EQ(sv()->getInnerContainer()->getPositionX(), lumberX);
    base->onMoreGoldClick();
    EXPECT_EQ(base->popupArray.size(), 1u);
    h.advance(0.4);
    EXPECT_FLOAT_EQ(sv()->getInnerContainer()->getPositionX(), 0);

    shop()->onShopTabClick(ui::Helper::seekNodeByName(shop()->ndShopLayer, "btnTab0"));
    Node* ownBar = ui::Helper::seekNodeByName(shop()->ndShopLayer, "topBar");
    ASSERT_NE(ownBar, nullptr);
    tapWidget(ui::Helper::seekNodeByName(ownBar, "btnGold"));
    EXPECT_EQ(shop()->currentTab, ShopLayer::kResourceTab);
    EXPECT_EQ(base->popupArray.size(), 1u) << "the shop's own bar opens no second shop";
    Node* tab1 = ui::Helper::seekNodeByName(shop()->ndShopLayer, "btnTab1");
    Node* strip = ui::Helper::seekNodeByName(shop()->ndShopLayer, "tabBack");
    EXPECT_EQ(tab1->getContentSize(), Size(250.35f, 237.16f));
    EXPECT_EQ(tab1->getLocalZOrder(), strip->getLocalZOrder() + 1);
    Node* tab0 = ui::Helper::seekNodeByName(shop()->ndShopLayer, "btnTab0");
    EXPECT_EQ(tab0->getContentSize(), Size(250.35f, 199.01f));
    EXPECT_EQ(tab0->getColor(), Color3B::GRAY);
}

// A card starts the base's placement once the shop has closed; without a free worker the offer opens
// over the shop.
TEST_F(ShopTest, ACardStartsThePlacementOrOffersAWorker) {
    fund(9999, 9999);
    ASSERT_TRUE(openBase("7/0/14/15_9/0/4/4/" + at(kStart + 100) + "/2_"));
    base->onShopClick();
    shop()->onBuyBuilding(card("buildingCard0"));
    EXPECT_NE(shop(), nullptr) << "the shop stays";
    EXPECT_NE(base->getChildByName("notEnoughWorker"), nullptr);
    EXPECT_EQ(world->buildingTemplate, nullptr);
    base->closePopup();

    base->workerCount = 2;
    shop()->onBuyBuilding(card("buildingCard0"));
    h.frames(1);
    EXPECT_EQ(shop(), nullptr);
    EXPECT_TRUE(world->isVisible());
    ASSERT_NE(world->buildingTemplate, nullptr);
    EXPECT_EQ(world->buildingTemplate->getTag(), UnitType::kGoldMine);
    EXPECT_EQ(base->currentJob, BattleHud::kPlacingBuilding);
    EXPECT_EQ(base->currentJobDetailIndex, 0);
    EXPECT_TRUE(base->areCancelButtonsShown);
}

// Closing shows the hero page the shop covered again.
TEST_F(ShopTest, ClosingOverAHeroPageShowsItAgain) {
    ASSERT_TRUE(openBase("7/0/14/15_"));
    base->onHeroClick();
    Node* heroPage = base->getChildByName("heroPage");
    ASSERT_NE(heroPage, nullptr);
    heroPage->setVisible(false);
    base->onShopClick();
    tapWidget(ui::Helper::seekNodeByName(shop()->ndShopLayer, "btnClose"));
    EXPECT_EQ(shop(), nullptr);
    EXPECT_TRUE(heroPage->isVisible());
    EXPECT_EQ(base->getPopup(), heroPage);
}

}  // namespace
