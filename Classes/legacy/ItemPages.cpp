/*
 * Builds the item icons and popups, sells the offered item, and carries out what the player
 * confirms in the bag dialog. A popup enters through loadItemPage, which hands it to the HUD's
 * addItemPopup hook. showBuyLayer leaves the offered name on buyLayer, and onBuyItemClick later
 * reads it from there. selectABCOption moves the cursor first and acts when the same option is
 * chosen again. It finds the item from selectedInventorySlot, and changes to the bag end in
 * saveBag. The layer pointers are shared state, so code that closes a popup also clears its
 * pointer.
 */
#include "legacy/ItemPages.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/ItemSheets.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "legacy/Inventory.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {
constexpr float kRopeScale = 4;
constexpr float kRopeStepAcross = 20, kRopeStepUp = 16;
const Color3B kNoStatColor(127, 127, 127);
constexpr float kHintScale = 4.5f;
const Vec2 kHintPosition(196, 660);

// The bonus statistics of the buy popup, in the order it shows them.
struct StatLine {
    // Name of the layout node that shows the value; showBuyLayer skips the line when the layout
    // has no such node.
    const char* label;
    const char* stat;
    // A printf format with exactly one int place, because formatted passes it a single int.
    const char* format;
};
constexpr StatLine kStatLines[] = {{"lblStatHP", "hp", "HP +%d"},
                                   {"lblStatAP", "ap", "AP +%d"},
                                   {"lblStatDP", "dp", "DP +%d"},
                                   {"lblStatGP", "gp", "GP +%d"},
                                   {"lblStatSP", "sp", "SP +%d"}};

// The sheet reader of each equipment type (weapon, helmet, shield, shoes).
using StatReader = int (ItemSheets::*)(const std::string&, const std::string&) const;
// Indexed directly by the item type in bonusOf, so the order here must follow the type numbers; a
// new equipment type needs an entry here and a wider range check there.
constexpr StatReader kBonusReaders[] = {&ItemSheets::getWeaponStat, &ItemSheets::getHelmetStat,
                                        &ItemSheets::getShieldStat, &ItemSheets::getShoesStat};

// The text is cut at 63 characters plus the terminator, so a longer format loses its end instead
// of overrunning the buffer.
std::string formatted(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}  // namespace

std::string ItemPages::textOf(const std::string& key) { return LanguageManager::getInstance()->getText(key); }

// ---------------------------------------------------------------- icons and readers

Sprite* ItemPages::getIconSprite(const std::string& itemName) {
    Sprite* frame = Sprite::createWithSpriteFrameName("icon_frame.png");
    if (!frame) return nullptr;
    frame->setName("icon");
    const Vec2 middle(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    const ItemSheets* sheets = itemSheets();
    // Without sheets the name stays empty and takes the same path as an item whose picture is not
    // in the frame cache: the icon still comes back with frame and border.
    const std::string pictureName = sheets ? sheets->getItemStat(itemName, "sprite") : std::string();
    if (!pictureName.empty() && SpriteFrameCache::getInstance()->hasSpriteFrame(pictureName)) {
        Sprite* picture = Sprite::createWithSpriteFrameName(pictureName);
        picture->setName("sprite");
        const Rect rect = picture->getTextureRect();
        if (rect.size.width > kIconSide || rect.size.height > kIconSide) {
            const float w = std::min(rect.size.width, kIconSide), h = std::min(rect.size.height, kIconSide);
            // Cuts in texture coordinates, where y grows downwards, so getMaxY is the picture's
            // bottom edge. A 64 x 80 picture at (100, 200) gives w = h = 50, x = 100 + 32 - 25 =
            // 107 and y = 280 - 50 = 230. The content size has to be read before setTextureRect,
            // which changes it.
            const Rect cut(rect.origin.x + picture->getContentSize().width / 2 - w / 2, rect.getMaxY() - h, w, h);
            picture->setTextureRect(cut);
        }
        picture->setPosition(middle);
        frame->addChild(picture);
    } else {
        // Remembers the names already reported, so a page that redraws its icons logs each missing
        // picture once per run.
        static std::set<std::string> told;
        if (told.insert(itemName).second)
            log("ItemPages::getIconSprite: \"%s\" has no picture frame (\"%s\"); frame and border only",
                itemName.c_str(), pictureName.c_str());
    }
    // Added after the picture, so the border is drawn over the picture's edges.
    Sprite* border = Sprite::createWithSpriteFrameName("iconBorder.png");
    if (border) {
        border->setPosition(middle);
        frame->addChild(border);
    }
    return frame;
}

Sprite* ItemPages::addSpriteToButton(const std::string& itemName, ui::Button* button) {
    if (!button) return nullptr;
    Sprite* icon = getIconSprite(itemName);
    if (!icon) return nullptr;
    button->addChild(icon);
    // Overrides the name "icon" given by getIconSprite, so code that looks among the button's
    // children finds the whole icon as "sprite".
    icon->setName("sprite");
    icon->setPosition(Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    return icon;
}

// Picks the reader for the item's type and asks it for one stat. Usable items, unknown names and a
// HUD without sheets give 0, so callers can add the result without checking.
int ItemPages::bonusOf(const std::string& name, const char* stat) const {
    const ItemSheets* sheets = itemSheets();
    if (!sheets) return 0;
    const int type = sheets->getItemType(name);
    // This check must stay ahead of the table access below, since a type outside the equipment
    // range would index past kBonusReaders.
    if (type < ItemSheets::kWeaponItem || type > ItemSheets::kShoesItem) return 0;
    return (sheets->*kBonusReaders[type])(name, stat);
}

int ItemPages::getItemTypeInSlot(int slot) const {
    const ItemSheets* sheets = itemSheets();
    if (!sheets || !inventory) return ItemSheets::kNoItem;
    return sheets->getItemType(inventory->getItemName(slot));
}

std::string ItemPages::getItemDescription(const std::string& name) const {
    const std::string text = textOf(name + " desc");
    const ItemSheets* sheets = itemSheets();
    if (!sheets || sheets->getItemType(name) != ItemSheets::kUsableItem) return text;
    // atoi turns an empty or non-numeric entry into 0, which leaves the text without a number put
    // in, just like a real 0.
    const int ability = std::atoi(sheets->getItemStat(ItemSheets::kUsableItem, name, "ability").c_str());
    return ability >= 1 ? LanguageManager::withNumber(text, ability) : text;
}

// ---------------------------------------------------------------- decorations

void ItemPages::ropeAround(Node* node) {
    if (!node) return;
    const Size box = node->getContentSize();
    // Adds one rope piece; a missing frame skips that piece and the rest of the rope goes on.
    auto rope = [node](float x, float y, int tag) {
        Sprite* piece = Sprite::createWithSpriteFrameName("ropeParticle.png");
        if (!piece) return;
        piece->setScale(kRopeScale);
        piece->setPosition(Vec2(x, y));
        node->addChild(piece, 0, tag);
    };
    // Running one step past the width closes the right-hand corner: a box 90 wide gets pieces at
    // 0, 20 and so on up to 100, where stopping at the width would end at 80. Only these top and
    // bottom pieces carry kRopeTag.
    for (float x = 0; x < box.width + kRopeStepAcross; x += kRopeStepAcross) {
        rope(x, box.height, kRopeTag);
        rope(x, 0, kRopeTag);
    }
    // The side pieces have no tag, so a search for kRopeTag does not find them. This loop stops
    // below the height, as the row above already covers the top corners.
    for (float y = 0; y < box.height; y += kRopeStepUp) {
        rope(0, y, Node::INVALID_TAG);
        rope(box.width, y, Node::INVALID_TAG);
    }
}

// Copies what it needs from the widget, then removes it, so the caller must go on with the
// returned label and not with the pointer it passed in. The label keeps the widget's name, which
// lets findNamed and setNodeText reach it afterwards.
Label* ItemPages::changeTextWithLabel(ui::Text* text, float width) {
    if (!text) return nullptr;
    Label* label = LanguageManager::getInstance()->getLocalizedLabel("", text->getTextColor(), kLabelFontSize);
    if (!label) return nullptr;
    label->setName(text->getName());
    // A widget without a parent still gives a label, but one that hangs in no tree until the
    // caller adds it.
    if (Node* parent = text->getParent()) parent->addChild(label, text->getLocalZOrder());
    label->setPosition(text->getPosition());
    label->setAnchorPoint(text->getAnchorPoint());
    label->setScale(kLabelScale);
    const TextHAlignment h = text->getTextHorizontalAlignment();
    const TextVAlignment v = text->getTextVerticalAlignment();
    log("alignment: %d, %d", int(h), int(v));
    if (v == TextVAlignment::CENTER) log("center");
    if (v == TextVAlignment::BOTTOM) log("bottom");
    label->setAlignment(h == TextHAlignment::RIGHT ? TextHAlignment::LEFT : h,
                        v == TextVAlignment::TOP ? TextVAlignment::CENTER : v);
    label->setString(text->getString());
    if (width > 0) {
        label->setOverflow(Label::Overflow::SHRINK);
        // Dimensions are measured before scaling, so the wanted width is divided by the scale: 327
        // becomes 1046.4, and 1046.4 * 0.3125 is 327 again on the page. SHRINK makes longer text
        // smaller to fit.
        label->setDimensions(width / kLabelScale, 0);
    }
    // Has to come last, because the text, position, colour and parent above are read from the
    // widget.
    text->removeFromParent();
    return label;
}

// Pops the node in over 0.3 seconds: up from a tenth to 1.1, back to 0.95, then to 1. It ends at
// scale 1 whatever scale the node had before.
void ItemPages::ddiyong(Node* node) {
    if (!node) return;
    node->setScale(0.1f);
    node->runAction(
        Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.05f, 0.95f), ScaleTo::create(0.05f, 1.0f)));
}

Label* ItemPages::addCountLabel(Node* button, const std::string& text) {
    if (!button) return nullptr;
    Label* count = Label::createWithSystemFont(text, "visitor1.ttf", 80);
    if (!count) return nullptr;
    count->setTextColor(Color4B(0, 0, 0, 255));
    count->enableOutline(Color4B(255, 255, 255, 255), 8);
    // The font size of 80 and the outline of 8 shrink with this to 6.4 and 0.64 points in the
    // button's own space.
    count->setScale(0.08f);
    count->setName("lblCount");
    // Anchored at its lower right corner, so a longer count grows to the left and stays inside the
    // button.
    count->setAnchorPoint(Vec2(1, 0));
    count->setPosition(Vec2(button->getContentSize().width - 2, 1));
    // Order 1 keeps the count above an icon that addSpriteToButton adds at the default order,
    // whichever is added first.
    button->addChild(count, 1);
    return count;
}

// ---------------------------------------------------------------- widget helpers

Node* ItemPages::findNamed(Node* root, const std::string& name) {
    return root ? ui::Helper::seekNodeByName(root, name) : nullptr;
}

// Takes either kind because changeTextWithLabel may have swapped the widget for a label. A null
// node fails both casts and nothing happens, so the result of findNamed can be passed straight in.
void ItemPages::setNodeText(Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(node))
        label->setString(text);
    else if (auto* widget = dynamic_cast<ui::Text*>(node))
        widget->setString(text);
}

void ItemPages::blink(Node* root, const std::string& name, float seconds) {
    if (Node* node = findNamed(root, name)) node->runAction(Blink::create(seconds, 2));
}

// Returns a page only once the HUD has accepted it, so a caller that gets null must leave its
// layer pointers as they are.
Node* ItemPages::loadItemPage(const char* file, int zOrder) {
    Node* page = ui::LayoutLoader::createNode(file);
    if (!page) {
        log("ItemPages: no layout \"%s\"; nothing opens", file);
        return nullptr;
    }
    // Places the left edge, not the middle: a page 600 wide on a host 800 wide gets x = 100. The
    // height position stays as the layout has it.
    page->setPositionX(itemHostWidth() / 2 - page->getContentSize().width / 2);
    page->setTag(0);
    if (!addItemPopup(page, zOrder)) {
        log("ItemPages: no popup slot for \"%s\"; nothing opens", file);
        return nullptr;
    }
    return page;
}

void ItemPages::saveBag() {
    if (inventory) inventory->saveData();
}

// ---------------------------------------------------------------- buy popup and purchase

void ItemPages::showBuyLayer(Node* button, const std::string& itemName) {
    const ItemSheets* sheets = itemSheets();
    if (!button || !sheets) {
        log("ItemPages::showBuyLayer: no good or no item sheets");
        return;
    }
    Node* popup = loadItemPage("ItemBuyPopup.csb", buyLayerZOrder());
    if (!popup) return;
    ddiyong(popup);
    buyLayer = popup;
    // onBuyItemClick buys by this name, while the texts below come from itemName, so the button
    // must be named after the item it offers.
    popup->setName(button->getName());
    const int type = sheets->getItemType(itemName);

    ropeAround(findNamed(popup, "imgBack"));
    // Width 0 leaves the title's line unbounded. A layout without this widget gives null all the
    // way through and the title is skipped.
    if (Label* title = changeTextWithLabel(dynamic_cast<ui::Text*>(findNamed(popup, "lblTitle")), 0))
        title->setString(textOf(itemName));
    addSpriteToButton(itemName, dynamic_cast<ui::Button*>(findNamed(popup, "btnIcon")));
    if (Label* about = changeTextWithLabel(dynamic_cast<ui::Text*>(findNamed(popup, "lblDescription")), 327))
        about->setString(textOf(itemName + " desc"));
    setNodeText(findNamed(popup, "lblCoin"), std::to_string(sheets->getItemPrice(type, itemName)));
    changeCoinToAnimation(findNamed(popup, "sptCoin"));
    for (const StatLine& line : kStatLines) {
        Node* label = findNamed(popup, line.label);
        if (!label) continue;
        const std::string value = sheets->getItemStat(type, itemName, line.stat);
        // An empty entry means the item has no such stat and shows a grey "N/A"; an entry of "0"
        // is a value and shows as "HP +0".
        if (value.empty()) {
            setNodeText(label, "N/A");
            if (auto* widget = dynamic_cast<ui::Text*>(label)) widget->setTextColor(Color4B(kNoStatColor));
            label->setColor(kNoStatColor);
        } else {
            setNodeText(label, formatted(line.format, std::atoi(value.c_str())));
        }
    }
    if (Label* question = changeTextWithLabel(dynamic_cast<ui::Text*>(findNamed(popup, "lblQuestion")), 515))
        question->setString(textOf("want to buy"));
    if (Label* yes = changeTextWithLabel(dynamic_cast<ui::Text*>(findNamed(popup, "lblYes")), 0))
        yes->setString("A." + textOf("yes"));
    if (Label* no = changeTextWithLabel(dynamic_cast<ui::Text*>(findNamed(popup, "lblNo")), 0))
        no->setString("B." + textOf("no"));
}

void ItemPages::onBuyItemClick() {
    const ItemSheets* sheets = itemSheets();
    if (!buyLayer || !sheets || !inventory) {
        log("ItemPages::onBuyItemClick: no buy popup, item sheets or bag");
        return;
    }
    // Copied into a string of its own, as the popup that holds the name is closed before this
    // method ends.
    const std::string name = buyLayer->getName();
    const int type = sheets->getItemType(name);
    const int kind = getInventoryTypeForItemType(type);
    const int price = sheets->getItemPrice(type, name);
    GameManager* gm = GameManager::getInstance();
    // The purchase runs a second after A checked it: the bag or the gold may have changed since.
    if (price < 0) {
        log("ItemPages::onBuyItemClick: \"%s\" has no price (%d); not sold", name.c_str(), price);
        return;
    }
    // The room and gold checks stand before the first change, so a refused purchase leaves bag and
    // gold untouched and the popup open.
    if (!inventory->isSlotAvailableForThisItem(name, kind, 1)) {
        showItemToast(textOf("not enough inventory slot"));
        return;
    }
    // Gold equal to the price is enough: 100 coins buy an item for 100 and leave 0.
    if (gm->getCoin() < price) {
        showItemToast(textOf("not enough money"));
        gm->playSoundEffect(kNoMoneySound);
        return;
    }
    inventory->addItem(name, kind);
    gm->addCoin(-price);
    saveBag();
    closeItemPopup();
    // Cleared with the close, so another confirm stops at the check at the top instead of buying
    // again through a closed popup.
    buyLayer = nullptr;
    updateInventory();
}

// ---------------------------------------------------------------- the three-option dialog

void ItemPages::selectABCOption(Node* option) {
    if (!option) return;
    // A new option only takes the cursor; choosing the same option again falls through and
    // confirms it.
    if (option != selectedAbcOption) {
        selectedAbcOption = option;
        if (sptCursor) {
            const Rect box = option->getBoundingBox();
            // Puts the cursor left of the option at half its height. With a cursor 30 wide and an
            // option starting at x = 200, its position is 200 - 15 - 10 = 175.
            sptCursor->setPosition(box.origin + Vec2(-sptCursor->getBoundingBox().size.width / 2 - 10,
                                                     box.size.height / 2));
        }
        return;
    }
    // The exchange dialog uses the same cursor but not the bag, so it must be handled before
    // confirmInventoryOption. Tag 1 exchanges and any other tag closes.
    if (samShopLayer) {
        if (option->getTag() == 1) {
            runSamExchange();
        } else {
            closeItemPopup();
            abcLayer = nullptr;
        }
        return;
    }
    confirmInventoryOption(option);
}

// Works out the slot, checks that it still holds the expected item, turns the option's tag into an
// action and carries it out.
void ItemPages::confirmInventoryOption(Node* option) {
    const ItemSheets* sheets = itemSheets();
    Node* slotButton = selectedInventorySlot;
    if (!abcLayer || !inventory || !sheets || !slotButton) {
        log("ItemPages::selectABCOption: no dialog, bag, item sheets or slot to act on");
        return;
    }
    Node* pageLabel = slotButton->getParent() ? slotButton->getParent()->getChildByName("lblPage") : nullptr;
    // The page number is kept as the tag of the "lblPage" label beside the slot buttons; without
    // that label page 0 is taken. Page 2 and button 4 give slot 2 * 9 + 4 = 22.
    const int page = pageLabel ? pageLabel->getTag() : 0;
    const int slot = page * kSlotsPerPage + slotButton->getTag();
    const std::string name = inventory->getItemName(slot);
    // Read before any removal, because selling and throwing away take the whole count.
    const int count = inventory->getItemCount(slot);
    auto close = [this] {
        closeItemPopup();
        abcLayer = nullptr;
    };
    // After a sale or a throw the bag closes its gaps: the slot may now hold another item, or none.
    if (count < 1 || (!abcLayer->getName().empty() && abcLayer->getName() != name)) {
        log("ItemPages::selectABCOption: slot %d no longer holds \"%s\"; closing", slot,
            abcLayer->getName().c_str());
        close();
        return;
    }
    // Closing is the default, so tag 0 and a usable item whose ability is below 1 both end there.
    int action = kClose;
    const int tag = option->getTag();
    if (tag == 1) {
        // The same option sells while the shop page is open and throws away otherwise, so
        // shopLayer must be null whenever no shop is showing.
        action = shopLayer ? kSell : kThrowAway;
    } else if (tag != 0) {
        if (getItemTypeInSlot(slot) != ItemSheets::kUsableItem)
            action = kEquip;
        else if (std::atoi(sheets->getItemStat(ItemSheets::kUsableItem, name, "ability").c_str()) >= 1)
            action = kUse;
    }
    // Gives the check above something to compare on the next confirm; an empty name passes that
    // check.
    abcLayer->setName(name);
    abcLayer->setTag(action);
    Node* dialog = abcLayer;
    switch (action) {
        case kClose: close(); return;
        case kEquip:
            equipItem(slot);
            blink(dialog, "lblOption2");
            break;
        case kUse: blink(dialog, "lblOption2"); break;
        case kSell: {
            const int price = sheets->getItemPrice(sheets->getItemType(name), name);
            // A tenth of the price is rounded down per piece before multiplying: price 57 and
            // count 3 pay 5 * 3 = 15, not 17. The product is formed in long long and held between
            // 0 and INT_MAX, so a large stack cannot wrap into a negative payment.
            const long long paid = std::max(0LL, (long long)(price / 10) * count);
            GameManager::getInstance()->addCoin(int(std::min<long long>(paid, INT_MAX)));
            inventory->removeItem(name, count);
            saveBag();
            updateInventory();
            blink(dialog, "lblOption1");
            break;
        }
        case kThrowAway:
            inventory->removeItem(name, count);
            saveBag();
            updateInventory();
            blink(dialog, "lblOption1");
            // The thrown item's description would otherwise stay on the bag page.
            setNodeText(findNamed(inventoryLayer, "lblDescription"), "");
            break;
        default: break;
    }
    itemHost()->scheduleOnce([this](float dt) { closeABCLayerLater(dt); }, kActionDelay, "closeABCLayerLater");
}

// ---------------------------------------------------------------- quest alert and the B hint

void ItemPages::selectSelectDialog(float) {
    if (!selectDialog) return;
    // Read before closing, since the dialog may not outlive closeItemPopup.
    const int tag = selectDialog->getTag();
    closeItemPopup();
    // Cleared before the next popup opens, so selectDialog does not point at the closed alert
    // meanwhile.
    selectDialog = nullptr;
    if (tag == 0) showGoToNPC();
}

void ItemPages::addBToCloseToLayer(Node* layer) {
    if (!layer) return;
    Sprite* hint = Sprite::createWithSpriteFrameName("bToCloseReleased.png");
    if (!hint) return;
    layer->addChild(hint);
    GameManager::getInstance()->runAnimation(hint, "bToCloseAni", true, false);
    // With this anchor, kHintPosition is the hint's lower right corner, and scaling enlarges it up
    // and to the left.
    hint->setAnchorPoint(Vec2(1, 0));
    hint->setPosition(kHintPosition);
    hint->setScale(kHintScale);
}
