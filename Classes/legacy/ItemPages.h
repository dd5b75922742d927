// ItemPages: the item pages of the earlier action game that both HUDs carry
// (the editor's EditorHud and the battle's HudLayer): the item icon and the
// equipment bonus readers, the popup decorations (rope frame, text-to-label
// swap, coin hook, pop-in), the buy popup and the purchase, the three-option
// dialog's cursor and confirm with the bag actions behind it (equip, use,
// sell, throw away, exchange), the quest alert's confirm and the B hint.
//
// Each HUD answers the hooks below: which world's item sheets it reads, how
// it registers and closes a popup and shows a toast. The pages that only the
// editor HUD opens (the item shop page, the inventory slots, the SAM shop)
// live in EditorHud.
//
// Every action that changes the bag saves it in the same step, together with
// the gold, so a restart neither loses a bought item nor returns a sold one.
#pragma once
#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class Inventory;
class ItemSheets;

class ItemPages {
public:
    static constexpr int kSlotsPerPage = 9;
    // Tags of the slot pages' buttons: slots 0 to 8, then the arrows; goods from 11.
    static constexpr int kPreviousPageTag = 9, kNextPageTag = 10, kFirstGoodTag = 11;
    static constexpr float kIconSide = 50;
    static constexpr int kRopeTag = 7;
    static constexpr float kLabelScale = 0.3125f;
    static constexpr int kLabelFontSize = 40;
    static constexpr float kActionDelay = 1.0f;  // a confirmed line blinks, then the action's close is due
    static constexpr int kNoMoneySound = 10;
    // The dialog's actions, kept as its tag.
    enum AbcAction : int { kEquip = 0, kThrowAway = 1, kClose = 2, kUse = 3, kSell = 4 };

    virtual ~ItemPages() = default;

    Inventory* inventory = nullptr;  // non-owning; no screen of the game sets one
    engine::Node* shopLayer = nullptr;
    engine::Node* inventoryLayer = nullptr;
    engine::Node* buyLayer = nullptr;  // named by the item it offers
    engine::Node* selectedShopItem = nullptr;
    engine::Node* selectedInventorySlot = nullptr;
    engine::Node* abcLayer = nullptr;
    engine::Node* selectedAbcOption = nullptr;
    engine::Node* sptCursor = nullptr;
    engine::Node* samShopLayer = nullptr;
    engine::Node* selectedSamShopItem = nullptr;
    engine::Node* selectDialog = nullptr;  // the quest-done alert
    std::string samShopResultStoneName, samShopIngredientName;
    int samShopStoneLevel = 0;
    int samShopExchangeRate = 7;

    // How the bag holds an item type: usable items (4) stack (1), every other one takes a slot (0).
    static int getInventoryTypeForItemType(int itemType) { return itemType == 4 ? 1 : 0; }

    // ---- icons and bonus readers
    // The item's picture cut to at most 50 x 50 (its middle across, its lowest 50 points up) on a frame
    // under a border; the frame is named "icon".
    engine::Sprite* getIconSprite(const std::string& itemName);
    // The icon, named "sprite", at the button's centre; null without a button.
    engine::Sprite* addSpriteToButton(const std::string& itemName, engine::ui::Button* button);
    int getHPFromItem(const std::string& name) const { return bonusOf(name, "hp"); }
    int getAPFromItem(const std::string& name) const { return bonusOf(name, "ap"); }
    int getDPFromItem(const std::string& name) const { return bonusOf(name, "dp"); }
    int getGPFromItem(const std::string& name) const { return bonusOf(name, "gp"); }
    int getSPFromItem(const std::string& name) const { return bonusOf(name, "sp"); }
    // The item type of the name in the bag's slot; -1 without a bag or sheets.
    int getItemTypeInSlot(int slot) const;
    // "[name]\n" is the caller's; this is the localized "<name> desc", with a usable item's ability put in.
    std::string getItemDescription(const std::string& name) const;

    // ---- popup decorations
    static void ropeAround(engine::Node* node);
    // Replaces the text widget by a label of the current language that takes its place, text and look;
    // a width above 0 bounds its line. Null without a widget.
    static engine::Label* changeTextWithLabel(engine::ui::Text* text, float width);
    // The coin stays a picture: no animated coin.
    static engine::Sprite* changeCoinToAnimation(engine::Node*) { return nullptr; }
    static void ddiyong(engine::Node* node);
    // A count in the button's lower right corner, named "lblCount": black on a white outline.
    static engine::Label* addCountLabel(engine::Node* button, const std::string& text);

    // ---- buy popup and purchase
    void showBuyLayer(engine::Node* button, const std::string& itemName);
    // Buys one of the offered item: checks room and gold again, takes the price, adds the item, saves the bag.
    void onBuyItemClick();
    void updateInventory() {}

    // ---- three-option dialog, quest alert, B hint
    void selectABCOption(engine::Node* option);
    void closeABCLayerLater(float) {}
    void selectSelectDialog(float dt);
    void addBToCloseToLayer(engine::Node* layer);

    // ---- widget helpers
    // The node named `name` in the tree of `root` (root included); null when none or without a root.
    static engine::Node* findNamed(engine::Node* root, const std::string& name);
    // Shows `text` on a label or text widget; anything else is left alone.
    static void setNodeText(engine::Node* node, const std::string& text);
    // 2 blinks in `seconds` on the named child of `root`, when there is one.
    static void blink(engine::Node* root, const std::string& name, float seconds = 0.5f);

protected:
    // The item sheets of the HUD's world; null while it has none.
    virtual const ItemSheets* itemSheets() const = 0;
    // The HUD node that holds the pages and runs their schedules.
    virtual engine::Node* itemHost() = 0;
    virtual float itemHostWidth() const = 0;
    // Adds a loaded page to the HUD and registers it as a popup; false (nothing added) when refused.
    virtual bool addItemPopup(engine::Node* page, int zOrder) = 0;
    virtual void closeItemPopup() = 0;
    virtual void showItemToast(const std::string& text) = 0;
    virtual int buyLayerZOrder() const = 0;
    // What only the editor HUD does; the battle HUD opens no such page.
    virtual void equipItem(int) {}
    virtual void runSamExchange() {}
    // The transport popup to a quest character (legacy/RolePages).
    virtual void showGoToNPC() = 0;

    // Loads a page layout and puts it centred across the HUD with tag 0; null (logged) when it cannot be loaded.
    engine::Node* loadItemPage(const char* file, int zOrder);
    // Saves the bag after a change (the gold is stored as it changes).
    void saveBag();
    // The localized text of a key.
    static std::string textOf(const std::string& key);

private:
    int bonusOf(const std::string& name, const char* stat) const;
    void confirmInventoryOption(engine::Node* option);
};
