// ShopLayer: the shop page, over the own base or another page. Tab 0 sells
// buildings (a card closes the shop and starts the base's placement, which
// charges the price), tab 1 gold and lumber for gems (paid and credited at
// once, then saved). Its own top bar's gold and lumber buttons scroll to the
// matching packs. Cards are clones of the layout's templates, rebuilt from the
// current figures each time a tab is selected.
//
// Pages without the base (the title, the hero page) hide the building tab:
// its cards need the base page and its world.
#pragma once
#include <string>

#include "common/PageBase.h"

namespace engine {
class Ref;
}

class ShopLayer : public PageBase {
public:
    static constexpr const char* kLayout = "Shop.csb";
    static constexpr int kBuildingTab = 0, kResourceTab = 1, kTabCount = 2;
    static constexpr int kBuildingCards = 6, kPacksPerKind = 3;
    static constexpr float kFirstCardX = 487, kCardStep = 740, kCardY = 429;
    static constexpr int kLumberPackUnit = 240;
    static constexpr float kLumberScrollMax = 2300;

    static ShopLayer* create();
    bool init() override;

    void onShopTabClick(engine::Ref* sender);
    void onBuyBuilding(engine::Ref* sender);
    void onBuyGold(engine::Ref* sender);
    void onBuyTree(engine::Ref* sender);
    void onGoldClickFromTopBar();
    void onTreeClickFromTopBar();
    // The gems are spent on the resource tab: it is shown.
    void onGemClickFromTopBar();
    void hideTab(int tab);
    void closeShop();

    // Gold an hour of one mine at `castleLevel` (the base's own lookup).
    static int getMineGoldPerHour(int castleLevel);
    // Pack i (0 to 2) of a kind: what it gives and what it costs, as its card shows them.
    static int goldPackAmount(int pack);
    static int goldPackGems(int pack);
    static int treePackAmount(int pack);
    static int treePackGems(int pack);

    engine::Node* ndShopLayer = nullptr;
    int currentTab = 0;

private:
    engine::Node* tabButton(int tab) const;
    void buildBuildingCards();
    void buildPackCards();
    void sizeScrollView();
    void buyPack(engine::Ref* sender, bool gold);
    void scrollPacksTo(float x);
};
