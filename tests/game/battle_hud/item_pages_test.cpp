// The battle HUD's share of the action game's item pages: it reads the battle
// world's item sheets, and its buy popup and purchase go through its own
// popup stack.
#include "BattleHudFixture.h"
#include "common/StoreKeys.h"
#include "legacy/Inventory.h"

using namespace engine;

TEST_F(BattleHudTest, TheBuyPopupAndPurchaseUseTheBattleWorldsSheets) {
    build(0, 4);
    ASSERT_NE(hud, nullptr);
    world->weaponStatTable["axe"] = Value(ValueMap{{"ap", Value("12")}, {"price", Value(30)}});
    EXPECT_EQ(hud->getAPFromItem("axe"), 12);
    Inventory bag;
    hud->inventory = &bag;
    gm->addCoin(50 - gm->getCoin());
    Node* good = Node::create();
    good->setName("axe");
    hud->showBuyLayer(good, "axe");
    ASSERT_NE(hud->buyLayer, nullptr);
    EXPECT_EQ(hud->getPopup(), hud->buyLayer);
    EXPECT_EQ(hud->buyLayer->getLocalZOrder(), HudLayer::kPopupBaseZOrder + 1);
    hud->onBuyItemClick();
    EXPECT_EQ(gm->getCoin(), 20);
    EXPECT_EQ(storeKey::get(storeKey::kInventoryData), "0,axe,1");
    EXPECT_EQ(hud->buyLayer, nullptr);
    EXPECT_EQ(hud->getPopup(), nullptr);
    hud->inventory = nullptr;
}
