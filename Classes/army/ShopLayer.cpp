/*
 * Builds and runs the shop page, with one tab of buildings to place and one of gold and lumber
 * packs sold for gems. Choosing a tab empties the scroll view "sv" and refills it with cards
 * cloned from templates in the layout; a card's tag holds its index, which the click handlers read
 * back. Buying a building closes the shop and hands the choice to the world and the base page,
 * while buying a pack changes the balances at once and saves them. The base page's handlers at the
 * end open the shop as a popup and can steer it to the packs.
 */
#include "army/ShopLayer.h"

#include <algorithm>
#include <string>

#include "actions/Actions.h"
#include "homebase/BattleHud.h"
#include "battle/HelloWorld.h"
#include "common/CreateNode.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/LayoutLookup.h"
#include "common/PopupTabs.h"
#include "common/QuilLabel.h"
#include "common/StoreKeys.h"
#include "common/TopBar.h"
#include "net/TolvaneServerManager.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"
#include "common/TextColours.h"

using namespace engine;

namespace {

constexpr int kLayoutZOrder = 4, kBackgroundZOrder = -100, kTabIconZOrder = 100;
constexpr float kCloseShiftX = 100;
const Vec2 kTopBarOffset(-98, 3);
constexpr float kTitleWidthShare = 0.8f;
constexpr float kAmountGap = 50;
constexpr float kScrollSeconds = 0.3f, kScrollEaseRate = 2.0f;
const Color4B kWhiteText(255, 255, 255, 255), kShortfallText(textColour::kShortfall);

// Looks through the whole subtree, not just direct children, and gives null for a null root, so
// lookups can be nested without a check at each step.
Node* child(Node* root, const std::string& name) { return root ? ui::Helper::seekNodeByName(root, name) : nullptr; }

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

void colour(Node* label, bool enough) {
    if (auto* text = dynamic_cast<ui::Text*>(label)) text->setTextColor(enough ? kWhiteText : kShortfallText);
}

// A sender that is null or no node yields -1, which the range checks in onBuyBuilding and buyPack
// turn away along with other bad indices.
int tagOf(Ref* ref) {
    auto* node = dynamic_cast<Node*>(ref);
    return node ? node->getTag() : -1;
}

}  // namespace

ShopLayer* ShopLayer::create() { return createNode<ShopLayer>(); }

// ---------------------------------------------------------------- the pack figures

int ShopLayer::getMineGoldPerHour(int castleLevel) { return BattleHud::getMineGoldPerHour(castleLevel); }

// Pack n is worth 2n + 1 hours of mine output: 1, 3, 5 and so on. At 100 gold an hour, pack 2
// gives 500. The castle level is read at each call, so the card and the purchase agree as long as
// the level has not changed in between.
int ShopLayer::goldPackAmount(int pack) {
    return getMineGoldPerHour(storeKey::get(storeKey::kCastleLevel)) * (2 * pack + 1);
}
// The multiplication comes before the integer division, so the fraction is dropped only once, at
// the end. With 10 gems for an hour, pack 1 costs 10 * 3 / 4 = 7 gems; dividing first would give
// 6.
int ShopLayer::goldPackGems(int pack) { return GameManager::getInstance()->getGemForHour() * (2 * pack + 1) / 4; }
int ShopLayer::treePackAmount(int pack) { return kLumberPackUnit * (2 * pack + 1); }
// Half the gold pack's rate, rounded down on its own: with 10 gems for an hour, pack 1 costs 30 /
// 8 = 3.
int ShopLayer::treePackGems(int pack) { return GameManager::getInstance()->getGemForHour() * (2 * pack + 1) / 8; }

// ---------------------------------------------------------------- building the page

bool ShopLayer::init() {
    if (!PageBase::init()) return false;
    setName("shopLayer");
    ndShopLayer = ui::LayoutLoader::createNodeWithVisibleSize(kLayout);
    if (!ndShopLayer) {
        log("ShopLayer: no layout \"%s\"; no shop", kLayout);
        return false;
    }
    addChild(ndShopLayer, kLayoutZOrder);
    ndShopLayer->setName("shopLayer");
    setAsPopup(ndShopLayer);
    ndShopLayer->setTag(0);
    // Centres the layout vertically. The close button is then raised by the same offset, which
    // keeps its distance from the screen's top equal to its distance from the layout's top. On an
    // 800 high screen a 720 high layout sits at 40, and a button at 680 moves to 720, which is 760
    // on the screen.
    ndShopLayer->setPositionY(size.height / 2 - ndShopLayer->getContentSize().height / 2);
    if (Node* back = child(ndShopLayer, "imgBackground")) back->setLocalZOrder(kBackgroundZOrder);

    Vec2 barAt;
    if (auto* close = dynamic_cast<ui::Widget*>(child(ndShopLayer, "btnClose"))) {
        close->addClickEventListener([this](Ref*) { closeShop(); });
        close->setPositionY(close->getPositionY() + ndShopLayer->getPositionY());
        close->setPositionX(close->getPositionX() - kCloseShiftX);
        barAt = close->getPosition();
    }
    // The bar is placed relative to the close button, so this has to follow the button's shifts
    // above.
    if (TopBar* bar = TopBar::create()) {
        ndShopLayer->addChild(bar);
        bar->setPosition(barAt + kTopBarOffset);
    }
    for (int n = 0; n < kTabCount; ++n) {
        if (auto* tab = dynamic_cast<ui::Widget*>(tabButton(n)))
            tab->addClickEventListener([this](Ref* sender) { onShopTabClick(sender); });
        if (Node* icon = child(ndShopLayer, numbered("imgTabIcon", n))) icon->setLocalZOrder(kTabIconZOrder);
    }
    onShopTabClick(tabButton(kResourceTab));
    log("init done");
    return true;
}

Node* ShopLayer::tabButton(int tab) const { return child(ndShopLayer, numbered("btnTab", tab)); }

// The button and its icon are looked up as two nodes, so both are hidden. Only visibility changes:
// onShopTabClick still accepts the hidden tab's number.
void ShopLayer::hideTab(int tab) {
    for (const char* stem : {"btnTab", "imgTabIcon"})
        if (Node* node = child(ndShopLayer, numbered(stem, tab))) node->setVisible(false);
}

// ---------------------------------------------------------------- tabs and cards

void ShopLayer::onShopTabClick(Ref* sender) {
    // The tab number comes from the button's tag, which init leaves as the layout loaded it. A
    // missing button arrives here as null, reads as -1 and ends in the log.
    const int tab = tagOf(sender);
    if (tab != kBuildingTab && tab != kResourceTab) {
        log("ShopLayer: no tab %d", tab);
        return;
    }
    currentTab = tab;
    popupTabs::select(ndShopLayer, kTabCount, currentTab);
    auto* sv = dynamic_cast<ui::ScrollView*>(child(ndShopLayer, "sv"));
    if (!sv) {
        log("ShopLayer: the layout has no scroll view \"sv\"");
        return;
    }
    // Cards are rebuilt on every selection, even of the tab already shown, so counts, prices and
    // affordability are those of this moment. Gold bought on the pack tab thus counts when the
    // building tab is opened next.
    sv->removeAllChildren();
    if (currentTab == kBuildingTab)
        buildBuildingCards();
    else
        buildPackCards();
    sizeScrollView();
}

// Relies on onShopTabClick having found "sv" and emptied it. A card that cannot be cloned is
// skipped before x advances, so it leaves no gap in the row.
void ShopLayer::buildBuildingCards() {
    GameManager* gm = GameManager::getInstance();
    BattleHud* base = gm->battleHud;
    auto* sv = dynamic_cast<ui::ScrollView*>(child(ndShopLayer, "sv"));
    auto* templ = dynamic_cast<ui::Widget*>(child(ndShopLayer, "btnBuildingTemp"));
    if (!base || !templ) {
        log("ShopLayer: the building tab needs the base page and its card template");
        return;
    }
    const HelloWorld* world = gm->getWorld();
    const float imageScale = world ? world->imageScale : 0.5f;
    float x = kFirstCardX;
    for (int i = 0; i < kBuildingCards; ++i) {
        auto* card = dynamic_cast<ui::Button*>(templ->clone());
        if (!card) continue;
        card->setVisible(true);
        card->addClickEventListener([this](Ref* sender) { onBuyBuilding(sender); });
        sv->addChild(card);
        card->setPosition(Vec2(x, kCardY));
        // The tag is the building index that onBuyBuilding reads back and maps to a unit type.
        card->setTag(i);
        card->setName(numbered("buildingCard", i));
        x += kCardStep;
        const float cardWidth = card->getContentSize().width;
        if (auto* title = dynamic_cast<QuilLabel*>(
                BattleHud::replaceTextToQuilLabel(dynamic_cast<ui::Text*>(child(card, "lblTitle"))))) {
            title->setString(LanguageManager::getInstance()->getText(BattleHud::getBuildingName(i)));
            title->setWidth(kTitleWidthShare * cardWidth, true);
        }
        const int count = base->getCurrentBuildingCount(i), max = base->getMaxBuildingCount(i);
        ui::ImageView* picture = nullptr;
        if (Node* placeholder = child(card, "img")) {
            picture = ui::ImageView::create(BattleHud::getBuildingSpriteName(i), ui::TextureResType::PLIST);
            if (picture) {
                // Cancels the world's image scale: at 0.5, also the fallback when there is no
                // world, the picture is drawn at 2.
                picture->setScale(1.0f / imageScale);
                picture->setPosition(placeholder->getPosition());
                picture->setName("picture");
                card->addChild(picture);
            }
            placeholder->removeFromParent();
        }
        Node* lblCount = child(card, "lblCount");
        LayoutLookup::setNodeText(lblCount, std::to_string(count) + "/" + std::to_string(max));
        // Count, gold and lumber are coloured separately so the player sees which one blocks the
        // purchase. At 3/3 the count takes the shortfall colour and the card is disabled however
        // rich the player is; a balance equal to the price is enough.
        colour(lblCount, count < max);
        const int gold = base->getBuildingPriceGold(i), lumber = base->getBuildingPriceTree(i);
        Node* lblGold = child(card, "lblGold");
        Node* lblTree = child(card, "lblTree");
        LayoutLookup::setNodeText(lblGold, std::to_string(gold));
        LayoutLookup::setNodeText(lblTree, std::to_string(lumber));
        colour(lblGold, gm->getCoin() >= gold);
        colour(lblTree, gm->getTree() >= lumber);
        const bool enabled = count < max && gm->getCoin() >= gold && gm->getTree() >= lumber;
        card->setEnabled(enabled);
        if (picture) picture->setColor(enabled ? Color3B::WHITE : Color3B::GRAY);
    }
}

// Lays out the gold packs and then the lumber packs in one row, x running on across both kinds.
// Each kind brings its own amount and price functions, the same ones buyPack calls, and like the
// building tab it needs "sv" to be there already.
void ShopLayer::buildPackCards() {
    GameManager* gm = GameManager::getInstance();
    auto* sv = dynamic_cast<ui::ScrollView*>(child(ndShopLayer, "sv"));
    struct Kind {
        const char* stem;
        const char* titleKey;
        const char* icon;
        int (*amount)(int);
        int (*gems)(int);
        bool gold;
    };
    const Kind kinds[] = {{"btnGold", "gold text", "imgGold", &goldPackAmount, &goldPackGems, true},
                          {"btnTree", "tree", "imgTree", &treePackAmount, &treePackGems, false}};
    float x = kFirstCardX;
    for (const Kind& kind : kinds) {
        for (int i = 0; i < kPacksPerKind; ++i) {
            auto* templ = dynamic_cast<ui::Widget*>(child(ndShopLayer, numbered(kind.stem, i)));
            auto* card = templ ? dynamic_cast<ui::Button*>(templ->clone()) : nullptr;
            if (!card) continue;
            card->setVisible(true);
            const bool gold = kind.gold;
            // The kind is captured by value because the tag restarts at 0 for each kind and cannot
            // tell gold from lumber.
            card->addClickEventListener([this, gold](Ref* sender) { buyPack(sender, gold); });
            sv->addChild(card);
            card->setPosition(Vec2(x, kCardY));
            card->setTag(i);
            card->setName(numbered(kind.gold ? "goldPack" : "treePack", i));
            x += kCardStep;
            const int amount = kind.amount(i);
            LanguageManager::getInstance()->setLocalizedString(dynamic_cast<ui::Text*>(child(card, "lblTitle")),
                                                              kind.titleKey);
            Node* lblAmount = child(card, "lblAmount");
            LayoutLookup::setNodeText(lblAmount, std::to_string(amount));
            gm->alignToCenter(child(card, kind.icon), lblAmount, kAmountGap, card->getContentSize().width / 2, 0);
            LayoutLookup::setNodeText(child(card, "lblGem"), std::to_string(kind.gems(i)));
            // A pack that would give nothing (no production row for the castle level) is not sold.
            card->setEnabled(amount > 0);
        }
    }
}

// The inner width ends at the right edge of the furthest card: a card centred at 900 and 200 wide
// gives 1000. Each centre is compared with the right edge found so far, which works for cards
// added left to right more than half a width apart.
void ShopLayer::sizeScrollView() {
    auto* sv = dynamic_cast<ui::ScrollView*>(child(ndShopLayer, "sv"));
    if (!sv) return;
    float m = 0;
    for (Node* card : sv->getChildren())
        if (card->getPositionX() > m) m = card->getPositionX() + card->getBoundingBox().size.width / 2;
    const float height = sv->getContentSize().height;
    sv->setInnerContainerSize(Size(m, height));
    sv->setPositionX(0);
    sv->setContentSize(Size(size.width, height));
}

// ---------------------------------------------------------------- buying

void ShopLayer::onBuyBuilding(Ref* sender) {
    GameManager* gm = GameManager::getInstance();
    BattleHud* base = gm->battleHud;
    HelloWorld* world = gm->getWorld();
    const int index = tagOf(sender);
    if (!base || !world || index < 0 || index >= kBuildingCards) {
        log("ShopLayer: building card %d without the base", index);
        return;
    }
    // Checked on the click rather than when the card is built, so a busy workforce leaves the card
    // enabled. The shop stays open under the offer.
    if (!base->isWorkerAvailable()) {
        base->showNotEnoughWorkerUseGem();
        return;
    }
    // Kept to the frame's end: the card's own click is still running.
    retain();
    autorelease();
    // The index was copied from the card beforehand, and from here on only locals are used, since
    // the page is being taken down. No price is deducted in this method.
    closeShop();
    const int type = BattleHud::getUnitIndex(index);
    world->createBuildingTemplate(type, HelloWorld::getSpriteNameForUnit(type));
    base->currentJob = BattleHud::kPlacingBuilding;
    base->currentJobDetailIndex = index;
}

void ShopLayer::onBuyGold(Ref* sender) { buyPack(sender, true); }
void ShopLayer::onBuyTree(Ref* sender) { buyPack(sender, false); }

void ShopLayer::buyPack(Ref* sender, bool gold) {
    const int pack = tagOf(sender);
    if (pack < 0 || pack >= kPacksPerKind) {
        log("ShopLayer: no pack %d", pack);
        return;
    }
    // The figures of the model, the same the card shows.
    const int amount = gold ? goldPackAmount(pack) : treePackAmount(pack);
    const int gems = gold ? goldPackGems(pack) : treePackGems(pack);
    if (amount <= 0) {
        log("ShopLayer: pack %d gives nothing at this castle level; not sold", pack);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    // Holding exactly the price is enough: for a price of 7, a balance of 7 passes and 6 is
    // refused. Both refusals come before any balance is touched.
    if (gm->getGem() < gems) {
        showInstanceMessage(LanguageManager::getInstance()->getText("not enough gems"), 0);
        return;
    }
    gm->addGem(-gems);
    if (gold)
        gm->addCoin(amount);
    else
        gm->addTree(amount);
    // Both changed balances go into one save, after the debit and the credit, so the gems spent
    // and the goods received are stored together.
    std::vector<int> codes = {BattleHud::kGemField, gold ? BattleHud::kGoldField : BattleHud::kTreeField};
    TolvaneServerManager::getInstance()->saveUserData(codes);
}

// ---------------------------------------------------------------- scrolling to the packs, closing

void ShopLayer::onGoldClickFromTopBar() {
    if (currentTab != kResourceTab) onShopTabClick(tabButton(kResourceTab));
    scrollPacksTo(0);
}

void ShopLayer::onTreeClickFromTopBar() {
    if (currentTab != kResourceTab) onShopTabClick(tabButton(kResourceTab));
    auto* sv = dynamic_cast<ui::ScrollView*>(child(ndShopLayer, "sv"));
    if (!sv) return;
    // Moving the inner container left brings later cards into view, hence the minus. The shift is
    // capped by the hidden width: with 1500 of content in a view of 1000 it goes no further than
    // -500, which keeps blank space from showing after the last card.
    scrollPacksTo(-std::min(kLumberScrollMax, sv->getInnerContainerSize().width - sv->getContentSize().width));
}

void ShopLayer::onGemClickFromTopBar() {
    if (currentTab != kResourceTab) onShopTabClick(tabButton(kResourceTab));
}

void ShopLayer::scrollPacksTo(float x) {
    auto* sv = dynamic_cast<ui::ScrollView*>(child(ndShopLayer, "sv"));
    if (!sv || !sv->getInnerContainer()) return;
    Node* inner = sv->getInnerContainer();
    // Stops a scroll still running, so two quick taps do not leave two moves pulling the container
    // to different places.
    inner->stopAllActions();
    inner->runAction(EaseOut::create(MoveTo::create(kScrollSeconds, Vec2(x, 0)), kScrollEaseRate));
}

// The hero page, if it is a sibling, is shown again first, while this page still has its parent.
void ShopLayer::closeShop() {
    if (Node* parent = getParent())
        if (Node* heroPage = parent->getChildByName("heroPage")) heroPage->setVisible(true);
    closeThis();
}

// ---------------------------------------------------------------- the base page's ways in

void BattleHud::onShopClick() {
    if (getChildByName("shopLayer")) return;  // one shop at a time
    ShopLayer* shop = ShopLayer::create();
    if (!shop) return;
    addPopup(shop);
    if (HelloWorld* w = world()) w->setVisible(false);
    // Selects the first tab once more after init has chosen the resource tab, so the cards are
    // built a second time.
    shop->onShopTabClick(ui::Helper::seekNodeByName(shop->ndShopLayer, "btnTab0"));
}

// Opens the shop if needed, then looks it up again by name: if it could not be created the cast
// gives null and nothing happens. A shop already open is reused and only switched and scrolled.
void BattleHud::onMoreGoldClick() {
    if (!getChildByName("shopLayer")) onShopClick();
    if (auto* shop = dynamic_cast<ShopLayer*>(getChildByName("shopLayer"))) shop->onGoldClickFromTopBar();
}

void BattleHud::onMoreTreeClick() {
    if (!getChildByName("shopLayer")) onShopClick();
    if (auto* shop = dynamic_cast<ShopLayer*>(getChildByName("shopLayer"))) shop->onTreeClickFromTopBar();
}
