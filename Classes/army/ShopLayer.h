// ShopLayer: the shop page (gold and lumber for gems).
// Stand-in until Home base II lands: a page with an empty layout root named "shopLayer"
// that remembers which tab it was asked to hide and which offer to show, so
// the top bar's hooks have somewhere to go.
#pragma once
#include <string>
#include <vector>

#include "core/PageBase.h"

class ShopLayer : public PageBase {
public:
    static ShopLayer* create();
    bool init() override;

    void hideTab(int tab);
    void onGoldClickFromTopBar();
    void onTreeClickFromTopBar();
    void onGemClickFromTopBar();

    // The layout root; a top bar inside it belongs to this shop.
    engine::Node* shopLayer = nullptr;
    std::vector<int> hiddenTabs;
    // "gold", "tree" or "gem": the offer last asked for.
    std::string shownOffer;

};
