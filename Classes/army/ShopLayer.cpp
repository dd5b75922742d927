#include "army/ShopLayer.h"

#include "core/CreateNode.h"

ShopLayer* ShopLayer::create() { return createNode<ShopLayer>(); }

bool ShopLayer::init() {
    if (!PageBase::init()) return false;
    shopLayer = engine::Node::create();
    shopLayer->setContentSize(size);
    addChild(shopLayer, 0, "shopLayer");
    return true;
}

void ShopLayer::hideTab(int tab) { hiddenTabs.push_back(tab); }
void ShopLayer::onGoldClickFromTopBar() { shownOffer = "gold"; }
void ShopLayer::onTreeClickFromTopBar() { shownOffer = "tree"; }
void ShopLayer::onGemClickFromTopBar() { shownOffer = "gem"; }
