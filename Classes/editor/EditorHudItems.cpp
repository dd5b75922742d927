// The action game's item pages that the editor HUD carries: the item shop
// page, the bag slots with equipping, the three-option dialog's opening and
// the SAM shop. No screen of the game opens them; the pieces both HUDs share
// are in legacy/ItemPages.
#include <cmath>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "legacy/Inventory.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace engine;

namespace {
// The shop page looks for this many goods buttons, btnSlot0_0 to btnSlot8_0, and reads the keys
// "item 0" to "item 8" of the shop's table to fill them.
constexpr int kGoodsPerShop = 9;
constexpr float kGoodFrameScale = 6.3f, kArrowFrameScale = 4.2f, kCoinScale = 4.5f;
constexpr float kTitleScaleUp = 1.5f;
constexpr int kSamProducts = 6;

// The stone chain of the SAM shop, one row a product button.
struct StoneGrade {
    // The product name does three jobs: it becomes the button's name, the language key of its
    // title and the item name that the bag counts and adds.
    const char* product;
    const char* ingredient;
};
// The row index is the stone's grade and sets its fee, so moving a row changes prices. From the
// second row on, the ingredient is the product of the row above.
constexpr StoneGrade kStoneChain[kSamProducts] = {{"stone", "wood"},  {"iron", "stone"},    {"copper", "iron"},
                                                  {"gold", "copper"}, {"crystal", "gold"}, {"diamond", "crystal"}};

// What equipping an item type puts on (and takes off) hero slot 0.
struct WornPiece {
    std::string (*get)(int);
    void (*set)(int, const std::string&);
};
// equipItem indexes this table with the item type itself, so the rows must follow the type numbers
// from kWeaponItem to kShoesItem, with the weapon at 0. A row out of order would put a helmet on
// as a shield.
const WornPiece kWorn[] = {{&ItemSheets::getHeroWeapon, &ItemSheets::setHeroWeapon},
                           {&ItemSheets::getHeroHelmet, &ItemSheets::setHeroHelmet},
                           {&ItemSheets::getHeroShield, &ItemSheets::setHeroShield},
                           {&ItemSheets::getHeroShoes, &ItemSheets::setHeroShoes}};

// Gives null both when the name is not found and when the node found is not a text.
ui::Text* textWidget(Node* root, const std::string& name) {
    return dynamic_cast<ui::Text*>(ItemPages::findNamed(root, name));
}

// The pattern must hold exactly two %s, which the compiler cannot check here. A result longer than
// 511 bytes is cut.
std::string format(const char* pattern, const std::string& a, const std::string& b) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, a.c_str(), b.c_str());
    return text;
}

// The selection frame stands on a button when it sits where the button sits.
bool standsOn(Node* frame, Node* button) { return frame && frame->getPosition() == button->getPosition(); }

// A null node or one that is not a button is ignored, so callers can pass the result of a search
// without testing it first.
void onClick(Node* node, const std::function<void(Ref*)>& handler) {
    auto* button = dynamic_cast<ui::Button*>(node);
    if (!button) return;
    button->addClickEventListener(handler);
    button->setPressedActionEnabled(true);
}
}  // namespace

// Null as long as the HUD has no world, so callers must test it.
const ItemSheets* EditorHud::itemSheets() const { return world; }

bool EditorHud::addItemPopup(Node* page, int zOrder) {
    // The popup slot is claimed before the page joins the HUD, so a refused page is not left on
    // the screen.
    if (!setAsPopup(page)) return false;
    addChild(page, zOrder);
    ddiyong(page);
    return true;
}

// ---------------------------------------------------------------- the item shop page

void EditorHud::showShopLayer(const std::string& shopName) {
    if (!world) {
        log("EditorHud::showShopLayer: no world");
        return;
    }
    Node* page = loadItemPage("SmithShop.csb", kItemPageZOrder);
    // Leaving here, before the world is paused, keeps the game running when the page could not be
    // opened.
    if (!page) return;
    world->isInEvent = false;
    world->pauseLayer();
    // One page plays both parts. A set shopLayer makes selectInventorySlot offer a sale instead of
    // equipping, and inventoryLayer tells it where the description text is.
    shopLayer = inventoryLayer = page;
    Node* root = firstPopup;
    GameManager* gm = GameManager::getInstance();

    ropeAround(findNamed(page, "imgBack"));
    if (Label* title = changeTextWithLabel(textWidget(page, "lblTitle"), 0)) {
        const std::string text = format("%s(%s)", textOf("shop"), textOf(shopName));
        title->setString(text);
        title->setScale(title->getScale() * kTitleScaleUp);
        log("str: %s", text.c_str());
    }
    setNodeText(findNamed(page, "lblCoin"), std::to_string(gm->getCoin()));
    changeCoinToAnimation(findNamed(page, "sptCoin"));
    if (Sprite* coin = changeCoinToAnimation(findNamed(page, "sptPriceCoin"))) coin->setScale(kCoinScale);
    changeTextWithLabel(textWidget(page, "lblDescription"), 608);
    if (Label* tip = changeTextWithLabel(textWidget(page, "lblTip"), 313))
        tip->setString(textOf("press a to see the detail"));
    // The arrows share the bag slots' handler, which tells them apart by their tags.
    for (const char* arrow : {"btnLeft", "btnRight"})
        onClick(findNamed(page, arrow), [this](Ref* sender) { selectInventorySlot(dynamic_cast<Node*>(sender)); });
    if (Node* pageLabel = findNamed(root, "lblPage")) {
        // The label's tag is the store of the current bag page, counted from 0.
        // selectInventorySlot reads it to find the bag index and writes it when an arrow turns the
        // page.
        pageLabel->setTag(0);
        if (auto* text = dynamic_cast<ui::Text*>(pageLabel)) text->setFontName("visitor1.ttf");
    }
    for (int i = 0; i < kSlotsPerPage; ++i) {
        Node* slot = findNamed(root, "btnSlot" + std::to_string(i));
        if (!slot) continue;
        if (Label* count = addCountLabel(slot, "0")) count->setVisible(false);
        onClick(slot, [this](Ref* sender) { selectInventorySlot(dynamic_cast<Node*>(sender)); });
    }
    // Points into the world's own table instead of copying it. It stays null for an unknown shop
    // or an entry that is not a map, and then the goods buttons are hidden.
    const ValueMap* goods = nullptr;
    const auto entry = world->shopTable.find(shopName);
    if (entry != world->shopTable.end() && entry->second.getType() == Value::Type::MAP) goods = &entry->second.asValueMap();
    std::string firstGood;
    for (int i = 0; i < kGoodsPerShop; ++i) {
        // The suffix _0 keeps the goods apart from the bag slots, which use the same numbers
        // without it.
        Node* good = findNamed(page, "btnSlot" + std::to_string(i) + "_0");
        if (!good) continue;
        onClick(good, [this](Ref* sender) { selectShopItem(dynamic_cast<Node*>(sender)); });
        std::string name;
        if (goods) {
            const auto item = goods->find("item " + std::to_string(i));
            if (item != goods->end()) name = item->second.asString();
        }
        // From here on the button is found by the name of its good and no longer by its layout
        // name. selectShopItem takes the item from this name and ignores a button whose name is
        // empty.
        good->setName(name);
        if (name.empty()) {
            good->setVisible(false);
            continue;
        }
        addSpriteToButton(name, dynamic_cast<ui::Button*>(good));
        // Only the first place counts: a shop that leaves "item 0" out opens with no good
        // selected, even if later places are filled.
        if (i == 0) firstGood = name;
    }
    updateInventory();
    showInstanceMessage(textOf("a to select b to cancel"), 0);
    // Runs the click handler by hand so that the page opens with a description and a price. This
    // counts as a first click only while the frame stands elsewhere; on the same spot it would
    // open the buy dialog.
    if (!firstGood.empty()) selectShopItem(findNamed(root, firstGood));
}

void EditorHud::selectShopItem(Node* button) {
    if (!button || button->getName().empty()) return;
    // A good's tag must be above kNextPageTag, or its click would be handled as one on the bag.
    if (button->getTag() <= kNextPageTag) {
        selectInventorySlot(button);
        return;
    }
    selectedShopItem = selectedInventorySlot = button;
    const std::string name = button->getName();
    Node* frame = findNamed(firstPopup, "sptSelect");
    // Buying takes two clicks. The first moves the frame to the good and shows its text and price;
    // the second finds the frame already there and opens the buy dialog. Clicking another good in
    // between starts over.
    if (!standsOn(frame, button)) {
        if (frame) {
            frame->setPosition(button->getPosition());
            frame->setScale(kGoodFrameScale);
        }
        setNodeText(findNamed(shopLayer, "lblDescription"), "[" + textOf(name) + "]\n" + getItemDescription(name));
        const int price = world ? world->getItemPrice(world->getItemType(name), name) : -1;
        setNodeText(findNamed(shopLayer, "lblPrice"), std::to_string(price));
    } else {
        showBuyLayer(button, name);
    }
    updateInventory();
}

// ---------------------------------------------------------------- the bag slots

void EditorHud::selectInventorySlot(Node* button) {
    if (!button) return;
    if (!inventory || !world) {
        log("EditorHud::selectInventorySlot: no bag or no world");
        return;
    }
    // The page label has to be a sibling of the clicked button. Without it the bag is treated as
    // standing on page 0.
    Node* pageLabel = button->getParent() ? button->getParent()->getChildByName("lblPage") : nullptr;
    int page = pageLabel ? pageLabel->getTag() : 0;
    selectedInventorySlot = button;
    const int tag = button->getTag();
    // Tags from 0 up to kSlotsPerPage - 1 are slots of the visible page; any other tag is no slot,
    // which covers the arrows.
    const bool isSlot = tag >= 0 && tag < kSlotsPerPage;
    // The tag is a place on the page, not in the bag: tag 3 on page 2 is bag index 2 *
    // kSlotsPerPage + 3. For an arrow the value is meaningless, so the bag is asked only when
    // isSlot holds.
    const int slot = page * kSlotsPerPage + tag;
    const std::string name = isSlot ? inventory->getItemName(slot) : std::string();
    const int count = isSlot ? inventory->getItemCount(slot) : 0;
    Node* frame = findNamed(firstPopup, "sptSelect");
    Node* description = findNamed(inventoryLayer, "lblDescription");
    // The first click only moves the frame and shows the description; everything below needs a
    // second click on the same button. This holds for the arrows too, so a page turns only once
    // its arrow is framed.
    if (!standsOn(frame, button)) {
        if (frame) {
            frame->setPosition(button->getPosition());
            frame->setScale(isSlot ? kGoodFrameScale : kArrowFrameScale);
        }
        // An empty slot (or an arrow) shows no description.
        if (!isSlot || count < 1) {
            setNodeText(description, "");
        } else {
            char head[256];
            std::snprintf(head, sizeof head, "[%s]x%d\n", textOf(name).c_str(), count);
            setNodeText(description, head + getItemDescription(name));
        }
        updateInventory();
        return;
    }
    if (tag == kPreviousPageTag || tag == kNextPageTag) {
        // Pages count from 0, so a bag of five full pages ends at page 4. A bag smaller than one
        // page would give -1, which max lifts to 0.
        const int lastPage = std::max(0, inventory->getMaxSlotCount() / kSlotsPerPage - 1);
        // The page stops at both ends and does not wrap round.
        page = tag == kPreviousPageTag ? std::max(0, page - 1) : std::min(lastPage, page + 1);
        if (pageLabel) pageLabel->setTag(page);
        updateInventory();
        return;
    }
    if (!isSlot || count < 1) {
        updateInventory();
        return;
    }
    const int type = world->getItemType(name);
    if (shopLayer) {
        // An item sells for a tenth of its price, rounded down: at price 95 the unit is 9, and
        // three of them show as 9x3=27. Below price 10 the unit is 0, and a negative price is
        // raised to 0 first.
        const int unit = std::max(0, world->getItemPrice(type, name)) / 10;
        char sell[256];
        std::snprintf(sell, sizeof sell, "%s (%dx%d=%d%s)", textOf("sell").c_str(), unit, count, unit * count,
                      textOf("bug").c_str());
        showABCDialog(textOf("select action"), textOf("cancel"), sell, "");
    } else if (type >= ItemSheets::kWeaponItem && type <= ItemSheets::kShoesItem) {
        showABCDialog(textOf("select action"), textOf("cancel"), textOf("throw away"), textOf("equip"));
    } else if (type == ItemSheets::kUsableItem) {
        // "use" is offered only for an item whose sheet row has an ability; for the others the
        // empty text makes the dialog drop its third option.
        const bool usable = !world->getItemStat(ItemSheets::kUsableItem, name, "ability").empty();
        showABCDialog(textOf("select action"), textOf("cancel"), textOf("throw away"), usable ? textOf("use") : "");
    }
    // The dialog carries the item's name, so the item can be read from it once an option is
    // chosen. Outside the shop, types not listed above open no dialog, hence the test.
    if (abcLayer) abcLayer->setName(name);
    updateInventory();
}

void EditorHud::equipItem(int slot) {
    if (!inventory || !world) {
        log("EditorHud::equipItem: no bag or no world");
        return;
    }
    const std::string name = inventory->getItemName(slot);
    const int type = world->getItemType(name);
    std::string old;
    if (type >= ItemSheets::kWeaponItem && type <= ItemSheets::kShoesItem) {
        // The worn piece must be read before it is overwritten, or it would be lost instead of
        // going back to the bag.
        old = kWorn[type].get(0);
        kWorn[type].set(0, name);
    }
    // The new piece leaves the bag before the old one returns, so the swap needs no extra free
    // slot even in a full bag.
    inventory->removeItem(slot);
    if (!old.empty()) {
        inventory->addItem(old, Inventory::kOnePerSlot);
        updateInventory();
    }
    // Saving comes last, so the stored bag has both halves of the swap.
    saveBag();
}

// ---------------------------------------------------------------- the three-option dialog

void EditorHud::showABCDialog(const std::string& title, const std::string& first, const std::string& second,
                              const std::string& third) {
    Node* dialog = loadItemPage("ThreeOptionDialog.csb", kAbcZOrder);
    if (!dialog) return;
    abcLayer = dialog;
    ropeAround(findNamed(dialog, "imgBack"));
    sptCursor = findNamed(dialog, "sptCursor");
    // The two moves cancel out, 5 to the left and 5 back, so the endless loop sways the cursor
    // without letting it drift.
    if (sptCursor)
        sptCursor->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.2f, Vec2(-5, 0)), MoveBy::create(0.2f, Vec2(5, 0)))));
    // The text goes into the widget before the widget is turned into a label. The label is
    // returned because the third option may have to be removed again.
    auto swap = [dialog](const char* name, const std::string& text, float width) {
        ui::Text* widget = textWidget(dialog, name);
        if (widget) widget->setString(text);
        return changeTextWithLabel(widget, width);
    };
    swap("lblTitle", title, 533);
    swap("lblOption0", first, 0);
    // A new dialog's cursor starts on its own first option, whatever the last dialog chose.
    selectedAbcOption = nullptr;
    selectABCOption(findNamed(dialog, "btn0"));
    swap("lblOption1", second, 0);
    Label* thirdLabel = swap("lblOption2", third, 0);
    // An empty third text makes this a two-option dialog, as the shop's sale and the stone
    // exchange use it.
    if (third.empty() && thirdLabel) thirdLabel->removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------- the SAM shop

int EditorHud::getSamFee(int grade) { return int(std::lround(std::pow(5.0, grade))) + 10; }

// Works out the largest trade the bag allows, afresh at each call, so the page, the dialog and the
// exchange agree as long as the bag does not change between them. The rate test also prevents a
// division by zero.
EditorHud::SamTrade EditorHud::getSamTrade() {
    SamTrade trade;
    const int rate = samShopExchangeRate;
    if (!inventory || rate < 1) return trade;
    const int count = inventory->getTotalItemCount(samShopIngredientName);
    // Whole lots only: 17 stones at a rate of 5 give 15 usable and 3 products, and 2 stay in the
    // bag.
    trade.usable = count / rate * rate;
    trade.products = trade.usable / rate;
    // The fee is charged for each product and is 5 to the power of the grade, plus 10: 11, 15, 35,
    // 135, 635 and 3135 down the chain. Three coppers, grade 2, cost 105.
    trade.fee = trade.products * getSamFee(samShopStoneLevel);
    return trade;
}

void EditorHud::showSAMShop() {
    if (!world) {
        log("EditorHud::showSAMShop: no world");
        return;
    }
    Node* page = loadItemPage("SamShop.csb", kSamShopZOrder);
    if (!page) return;
    world->isInEvent = false;
    world->pauseLayer();
    samShopLayer = page;
    LanguageManager* language = LanguageManager::getInstance();
    ropeAround(findNamed(page, "imgBack"));
    if (ui::Text* feeTitle = textWidget(page, "lblFeeTitle")) language->setLocalizedString(feeTitle, "fee");
    setNodeText(findNamed(page, "lblCoin"), std::to_string(GameManager::getInstance()->getCoin()));
    changeCoinToAnimation(findNamed(page, "sptCoin"));
    if (Sprite* coin = changeCoinToAnimation(findNamed(page, "sptCoinFee"))) coin->setScale(kCoinScale);
    changeTextWithLabel(textWidget(page, "lblDescription"), 285.24f);
    changeTextWithLabel(textWidget(page, "lblIngredient"), 0);
    changeTextWithLabel(textWidget(page, "lblResult"), 0);
    changeTextWithLabel(textWidget(page, "lblResultDescription"), 642.77f);
    if (Label* tip = changeTextWithLabel(textWidget(page, "lblTip"), 313))
        tip->setString(textOf("press a to see the detail"));
    for (int i = 0; i < kSamProducts; ++i) {
        // The layout name is needed just this once. After the renaming below, the button is found
        // by its product.
        Node* button = findNamed(firstPopup, "btnSlot" + std::to_string(i));
        if (!button) continue;
        onClick(button, [this](Ref* sender) { selectSamShopItem(dynamic_cast<Node*>(sender)); });
        button->setName(kStoneChain[i].product);
        addSpriteToButton(kStoneChain[i].product, dynamic_cast<ui::Button*>(button));
    }
    // Choosing the first product through the click handler sets the stone, its ingredient and its
    // grade, which the counts and the fee on the page depend on.
    selectSamShopItem(findNamed(firstPopup, kStoneChain[0].product));
}

void EditorHud::selectSamShopItem(Node* button) {
    if (!button || button->getName().empty()) return;
    selectedSamShopItem = button;
    samShopResultStoneName = button->getName();
    // A name outside the chain would keep grade 0 and the ingredient of the previous choice, so
    // button names must match the products in kStoneChain.
    samShopStoneLevel = 0;
    for (int grade = 0; grade < kSamProducts; ++grade) {
        if (samShopResultStoneName != kStoneChain[grade].product) continue;
        samShopStoneLevel = grade;
        samShopIngredientName = kStoneChain[grade].ingredient;
    }
    Node* frame = findNamed(firstPopup, "sptSelect");
    // Works like the shop: the first click frames the stone and describes it, the second offers
    // the exchange.
    if (!standsOn(frame, button)) {
        if (frame) {
            frame->setPosition(button->getPosition());
            frame->setScale(kGoodFrameScale);
        }
        setNodeText(findNamed(firstPopup, "lblDescription"),
                    "[" + textOf(samShopResultStoneName) + "]\n" + getItemDescription(samShopResultStoneName));
    } else {
        const SamTrade trade = getSamTrade();
        if (trade.usable >= samShopExchangeRate && trade.products > 0 &&
            GameManager::getInstance()->getCoin() >= trade.fee) {
            char exchange[256];
            std::snprintf(exchange, sizeof exchange, "%s(%s %d%s)", textOf("exchange").c_str(), textOf("fee").c_str(),
                          trade.fee, textOf("bug").c_str());
            showABCDialog(textOf("select action"), textOf("cancel"), exchange, "");
        } else {
            // The blinking text is the verdict updateSamShop writes, so the player is pointed at
            // what is lacking.
            blink(firstPopup, "lblResultDescription", 0.4f);
        }
    }
    // Runs after either kind of click, since the choice above may have changed the ingredient, the
    // grade and with them all the amounts.
    updateSamShop();
}

// Redraws the page from the bag, the coins and the chosen stone and keeps no state of its own, so
// it can be called again after any change.
void EditorHud::updateSamShop() {
    Node* page = firstPopup;
    if (!page) return;
    const SamTrade trade = getSamTrade();
    const int coin = GameManager::getInstance()->getCoin();
    setNodeText(findNamed(page, "lblCoin"), std::to_string(coin));
    setNodeText(findNamed(page, "lblIngredient"), textOf(samShopIngredientName));
    setNodeText(findNamed(page, "lblResult"), textOf(samShopResultStoneName));
    const std::pair<const char*, const std::string*> boxes[] = {{"imgIngredient", &samShopIngredientName},
                                                                {"imgResult", &samShopResultStoneName}};
    for (const auto& [boxName, stone] : boxes) {
        Node* box = findNamed(page, boxName);
        if (!box) continue;
        // The old icon goes first, found by the name given below; otherwise each refresh would
        // stack another sprite in the box.
        box->removeChildByName("icon");
        const std::string frame = world ? world->getItemStat(ItemSheets::kUsableItem, *stone, "sprite") : "";
        // A stone without a loaded sprite frame leaves its box empty.
        if (frame.empty() || !SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) continue;
        Sprite* icon = Sprite::createWithSpriteFrameName(frame);
        icon->setName("icon");
        icon->setPosition(Vec2(box->getContentSize().width / 2, box->getContentSize().height / 2));
        box->addChild(icon);
    }
    setNodeText(findNamed(page, "lblIngredientCount"), "x" + std::to_string(trade.usable));
    setNodeText(findNamed(page, "lblResultCount"), "x" + std::to_string(trade.products));
    setNodeText(findNamed(page, "lblFee"), std::to_string(trade.fee));
    // Missing stones are reported before missing money. As usable is a multiple of the rate, being
    // below the rate means that not even one lot is there.
    const char* verdict = trade.usable < samShopExchangeRate ? "not enough ingredient"
                          : coin < trade.fee                 ? "not enough money"
                                                             : "press a to make exchange";
    setNodeText(findNamed(page, "lblResultDescription"), textOf(verdict));
}

void EditorHud::runSamExchange() {
    if (!inventory) {
        log("EditorHud::runSamExchange: no bag");
        return;
    }
    GameManager* gm = GameManager::getInstance();
    // The trade is worked out again on confirmation instead of being taken from the dialog.
    // Stones, bag space and coins are then checked in turn, and nothing is changed until all three
    // have passed.
    const SamTrade trade = getSamTrade();
    const int kind = getInventoryTypeForItemType(ItemSheets::kUsableItem);
    if (trade.products < 1) {
        showInstanceMessage(textOf("not enough ingredient"), 0);
        return;
    }
    // Asked while the ingredients are still in the bag, so slots that the trade itself would free
    // do not count.
    if (!inventory->isSlotAvailableForThisItem(samShopResultStoneName, kind, trade.products)) {
        showInstanceMessage(textOf("not enough inventory slot"), 0);
        return;
    }
    if (gm->getCoin() < trade.fee) {
        showInstanceMessage(textOf("not enough money"), 0);
        gm->playSoundEffect(kNoMoneySound);
        return;
    }
    gm->addCoin(-trade.fee);
    inventory->removeItem(samShopIngredientName, trade.usable);
    inventory->addItem(samShopResultStoneName, kind, trade.products);
    saveBag();
    // When another trade is possible its dialog opens at once, in the popup slot this one holds.
    const SamTrade next = getSamTrade();
    if (next.products > 0 && gm->getCoin() >= next.fee) {
        closePopup();
        abcLayer = nullptr;
    }
    Node* product = selectedSamShopItem;
    selectedSamShopItem = nullptr;
    // With the frame still on the product this acts as a second click: it opens a dialog if
    // another trade can be paid and blinks the verdict if not. Either way the page shows the new
    // counts and coins.
    selectSamShopItem(product);
    if (abcLayer) blink(abcLayer, "lblOption1");
    // The delay leaves the dialog up long enough for the blink to be seen.
    scheduleOnce([this](float dt) { closeABCLayerLater(dt); }, kActionDelay, "closeABCLayerLater");
}
