/*
 * Shows the player's gems, gold and lumber and leads taps on them to the shop. The bar polls: init
 * starts a timer whose ticks run update, which compares each shown number with the amount in
 * GameManager and counts toward it, so code that changes an amount need not tell the bar. Taps
 * pass through getShopLayer, which finds or opens the shop, and the shop's own handler then does
 * the rest.
 */
#include "common/TopBar.h"

#include <algorithm>
#include <string>

#include "army/ShopLayer.h"
#include "homebase/BattleHud.h"
#include "base/Log.h"
#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/PageBase.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

// A null ref or one that is not a Node gives 0, which makes the add methods below add nothing.
int tagOf(Ref* ref) {
    auto* node = dynamic_cast<Node*>(ref);
    return node ? node->getTag() : 0;
}

// One counting step of a shown amount; true when it moved.
bool step(ui::Text* label, int& shown, int stored) {
    // A missing label reports no movement, so its gauge is not redrawn either.
    if (!label || shown == stored) return false;
    shown = GameManager::getInstance()->makeNumberCloseTo(shown, stored);
    label->setString(std::to_string(shown));
    return true;
}

// The fill is set through the width: 150 of 600 gives a quarter of kGaugeWidth. A cap of 0 or less
// counts as full, which also avoids dividing by zero, and an amount above the cap stops at full
// width.
void drawGauge(ui::Widget* gauge, int stored, int cap) {
    if (!gauge) return;
    float ratio = cap > 0 ? static_cast<float>(stored) / static_cast<float>(cap) : 1.0f;
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    gauge->setContentSize(Size(ratio * TopBar::kGaugeWidth, TopBar::kGaugeHeight));
}

}  // namespace

TopBar* TopBar::create() { return createNode<TopBar>(); }

bool TopBar::init() {
    if (!Layer::init()) return false;
    size = Director::getInstance()->getVisibleSize();
    ndTopBar = ui::LayoutLoader::createNode("TopBar.csb");
    if (ndTopBar) {
        addChild(ndTopBar, 4, "topBar");
        struct Hook {
            const char* button;
            void (TopBar::*handler)();
        };
        static const Hook kHooks[] = {
            {"btnGold", &TopBar::onGoldClick}, {"btnTree", &TopBar::onTreeClick}, {"btnGem", &TopBar::onGemClick}};
        for (const Hook& hook : kHooks) {
            ui::Widget* button = ui::Helper::seekWidgetByName(ndTopBar, hook.button);
            if (!button) continue;
            // A lambda can capture a local variable but not a member of hook, hence this copy.
            auto handler = hook.handler;
            button->addClickEventListener([this, handler](Ref*) { (this->*handler)(); });
        }
        // A widget that is absent or of another type leaves its pointer null, which the code below
        // and the ticks check for.
        lblGemInHud = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(ndTopBar, "lblGem"));
        lblGoldInHud = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(ndTopBar, "lblGold"));
        lblTreeInHud = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(ndTopBar, "lblTree"));
        _goldGauge = ui::Helper::seekWidgetByName(ndTopBar, "imgGoldGuage");
        _treeGauge = ui::Helper::seekWidgetByName(ndTopBar, "imgTreeGuage");
    }
    GameManager* gm = GameManager::getInstance();
    // Gems have no gauge to draw, so their count starts at the stored amount.
    lastGemUpdated = gm->getGem();
    // Gold and lumber start one off, so the first tick draws their gauges.
    lastGoldUpdated = gm->getCoin() - 1;
    lastTreeUpdated = gm->getTree() - 1;
    if (lblGemInHud) lblGemInHud->setString(std::to_string(gm->getGem()));
    if (lblGoldInHud) lblGoldInHud->setString(std::to_string(gm->getCoin()));
    if (lblTreeInHud) lblTreeInHud->setString(std::to_string(gm->getTree()));
    schedule([this](float dt) { update(dt); }, kTickSeconds, "topBarTick");
    return true;
}

void TopBar::update(float) {
    GameManager* gm = GameManager::getInstance();
    step(lblGemInHud, lastGemUpdated, gm->getGem());
    const int gold = gm->getCoin();
    // The gauge takes the stored amount, not the number still counting, so it jumps to its new
    // width while the label catches up. It is redrawn only on ticks that move the label.
    if (step(lblGoldInHud, lastGoldUpdated, gold)) drawGauge(_goldGauge, gold, gm->getMaxGold());
    const int tree = gm->getTree();
    if (step(lblTreeInHud, lastTreeUpdated, tree)) drawGauge(_treeGauge, tree, gm->getMaxTree());
}

// The bar looks two levels up. Under a parent named "shopLayer" it is already inside a shop, and
// that shop is reused; otherwise the grandparent must be a PageBase, which receives a new shop as
// a popup. The result can be null, so callers check it.
ShopLayer* TopBar::getShopLayer() {
    Node* parent = getParent();
    Node* grandparent = parent ? parent->getParent() : nullptr;
    if (parent && parent->getName() == "shopLayer") return dynamic_cast<ShopLayer*>(grandparent);
    auto* page = dynamic_cast<PageBase*>(grandparent);
    if (!page) {
        log("TopBar: not placed on a page; no shop to open");
        return nullptr;
    }
    ShopLayer* shop = ShopLayer::create();
    if (!shop) return nullptr;
    page->addPopup(shop);
    // Buildings are bought on the base page only: elsewhere there is no base to place them on.
    if (page != GameManager::getInstance()->battleHud) shop->hideTab(ShopLayer::kBuildingTab);
    return shop;
}

void TopBar::onGoldClick() {
    if (ShopLayer* shop = getShopLayer()) shop->onGoldClickFromTopBar();
}

void TopBar::onTreeClick() {
    if (ShopLayer* shop = getShopLayer()) shop->onTreeClickFromTopBar();
}

void TopBar::onGemClick() {
    if (ShopLayer* shop = getShopLayer()) shop->onGemClickFromTopBar();
}

// The sender's tag is the amount: a node tagged 100 adds 100. The label follows on later ticks,
// through update.
void TopBar::addGem(Ref* ref) { GameManager::getInstance()->addGem(tagOf(ref)); }
void TopBar::addGold(Ref* ref) { GameManager::getInstance()->addCoin(tagOf(ref)); }
void TopBar::addLumber(Ref* ref) { GameManager::getInstance()->addTree(tagOf(ref)); }
