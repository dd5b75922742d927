// The item pages of the editor HUD: icons and bonus readers, the popup
// decorations, the shop page with its buy popup and purchase, the bag slots
// with equipping, the three-option dialog and the SAM shop.
#include "ItemPagesFixture.h"

#include "common/GameManager.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "ui/Button.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- icons and readers

struct IconCase {
    // `item` is the key of the item's row, whose "sprite" names the frame that gets cut, and it
    // also serves as the name of the test case.
    const char* item;
    float width, height;  // of the cut rectangle
    float dx, dy;         // its origin from the picture's
};

class ItemIconTest : public ItemPagesTest, public ::testing::WithParamInterface<IconCase> {};

// The cut is compared with the frame's own rectangle rather than with fixed coordinates, because
// the frame may lie anywhere in the sheet.
TEST_P(ItemIconTest, ThePictureIsCutToItsMiddleAndItsLowestFiftyPoints) {
    const IconCase& c = GetParam();
    const std::string frame = world->getItemStat(c.item, "sprite");
    const Rect whole = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)->getRect();
    Sprite* icon = hud->getIconSprite(c.item);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getName(), "icon");
    // One child is the picture and the other the border. The picture is the first, and an item
    // without one keeps only the border.
    ASSERT_EQ(icon->getChildrenCount(), 2u);
    auto* picture = dynamic_cast<Sprite*>(icon->getChildren().at(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getName(), "sprite");
    const Rect cut = picture->getTextureRect();
    EXPECT_FLOAT_EQ(cut.size.width, c.width);
    EXPECT_FLOAT_EQ(cut.size.height, c.height);
    EXPECT_FLOAT_EQ(cut.origin.x - whole.origin.x, c.dx);
    EXPECT_FLOAT_EQ(cut.origin.y - whole.origin.y, c.dy);
    EXPECT_EQ(picture->getPosition(), Vec2(icon->getContentSize().width / 2, icon->getContentSize().height / 2));
}

// A side of at most 50 is kept whole. A longer width loses the same amount left and right, so the
// axe's 120 gives (120 - 50) / 2 = 35. A longer height loses only its top: the potion's 80 by 80
// gives 15 across and 80 - 50 = 30 down.
INSTANTIATE_TEST_SUITE_P(Pictures, ItemIconTest,
                         ::testing::Values(IconCase{"cap", 40, 40, 0, 0},       // small: whole
                                           IconCase{"axe", 50, 30, 35, 0},      // wide: its middle 50
                                           IconCase{"potion", 50, 50, 15, 30}),  // large: middle, lowest 50
                         [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.item); });

// The buckler's row has no "sprite" entry, which must still give a usable icon and not null.
TEST_F(ItemPagesTest, AnItemWithoutAPictureShowsFrameAndBorderOnly) {
    Sprite* icon = hud->getIconSprite("buckler");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getChildrenCount(), 1u);
    EXPECT_EQ(icon->getChildByName("sprite"), nullptr);
}

TEST_F(ItemPagesTest, BonusReadersReadTheSheetOfTheItemsType) {
    EXPECT_EQ(hud->getAPFromItem("axe"), 12);
    EXPECT_EQ(hud->getDPFromItem("cap"), 3);
    EXPECT_EQ(hud->getGPFromItem("buckler"), 4);
    // The potion's row does hold an "ap" of 9. The reader goes by the type of the item, so the 9
    // is not taken for a bonus.
    EXPECT_EQ(hud->getAPFromItem("potion"), 0);  // a usable item has no bonus, whatever its row says
    // A name found in none of the tables reads as 0.
    EXPECT_EQ(hud->getHPFromItem("nothing"), 0);
}

// ---------------------------------------------------------------- decorations

TEST_F(ItemPagesTest, RopeAroundAHundredByForty) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 40));
    ItemPages::ropeAround(node);
    int across = 0, up = 0;
    // Pieces along the top and bottom carry kRopeTag, those along the sides do not, so the tag is
    // enough to count the two kinds apart.
    for (Node* piece : node->getChildren()) (piece->getTag() == ItemPages::kRopeTag ? across : up)++;
    EXPECT_EQ(across, 12);  // x = 0, 20, ..., 100 at the top and the bottom
    EXPECT_EQ(up, 6);       // y = 0, 16, 32 on each side
    // The positions show where each run ends: 100 is a multiple of 20, so a piece sits right on
    // the corner, while the side pieces stop at 32 because the next step of 16 would pass the
    // height of 40.
    EXPECT_EQ(node->getChildren().at(10)->getPosition(), Vec2(100, 40));
    EXPECT_EQ(node->getChildren().back()->getPosition(), Vec2(100, 32));
}

// The alignment given to the text widget, then the one expected on the label that replaces it.
struct AlignCase {
    TextHAlignment h;
    TextVAlignment v;
    TextHAlignment wantH;
    TextVAlignment wantV;
};

class LabelSwapTest : public ItemPagesTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelSwapTest, TheLabelTakesTheWidgetsPlaceAndAlignment) {
    Node* parent = Node::create();
    ui::Text* text = ui::Text::create("Hello there", "visitor1.ttf", 20);
    text->setName("lblThing");
    text->setPosition(Vec2(30, 40));
    text->setAnchorPoint(Vec2(0, 1));
    text->setTextHorizontalAlignment(GetParam().h);
    text->setTextVerticalAlignment(GetParam().v);
    // The widget needs a parent, since the label is put into that parent in its place.
    parent->addChild(text);
    Label* label = ItemPages::changeTextWithLabel(text, 0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(parent->getChildByName("lblThing"), label);
    // A count of one shows that the widget was taken out and not merely covered by the label.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(label->getString(), "Hello there");
    EXPECT_EQ(label->getPosition(), Vec2(30, 40));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(label->getScale(), 0.3125f);
    EXPECT_EQ(label->getHorizontalAlignment(), GetParam().wantH);
    EXPECT_EQ(label->getVerticalAlignment(), GetParam().wantV);
    // The 0 passed as width means no limit, so the label keeps a width of 0 and does not wrap or
    // shrink.
    EXPECT_EQ(label->getDimensions().width, 0);
}

// Horizontally CENTER is kept and RIGHT turns into LEFT; vertically BOTTOM is kept and TOP turns
// into CENTER. The last row holds the two fallback values, which stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Alignments, LabelSwapTest,
    ::testing::Values(AlignCase{TextHAlignment::RIGHT, TextVAlignment::TOP, TextHAlignment::LEFT, TextVAlignment::CENTER},
                      AlignCase{TextHAlignment::CENTER, TextVAlignment::BOTTOM, TextHAlignment::CENTER,
                                TextVAlignment::BOTTOM},
                      AlignCase{TextHAlignment::LEFT, TextVAlignment::CENTER, TextHAlignment::LEFT,
                                TextVAlignment::CENTER}));

TEST_F(ItemPagesTest, ALabelWithAWidthShrinksItsTextToFit) {
    Node* parent = Node::create();
    ui::Text* text = ui::Text::create("A rather long line of text for a narrow box", "visitor1.ttf", 20);
    parent->addChild(text);
    Label* label = ItemPages::changeTextWithLabel(text, 100);
    ASSERT_NE(label, nullptr);
    // The label's box is measured before scaling: 320 x 0.3125 gives the 100 points asked for.
    EXPECT_FLOAT_EQ(label->getDimensions().width, 320);
    EXPECT_EQ(label->getOverflow(), Label::Overflow::SHRINK);
    // The smaller font is what makes the long text fit, so it stays on one line instead of
    // wrapping.
    EXPECT_LT(label->getRenderingFontSize(), 40);
    EXPECT_EQ(label->getStringNumLines(), 1);
}

// ---------------------------------------------------------------- shop page, buy popup, purchase

class ShopTest : public ItemPagesTest {
protected:
    // Each good's node is named after its item, so the name in the shop table is enough to find
    // it.
    Node* good(const std::string& name) { return on(hud->shopLayer, name); }
};

TEST_F(ShopTest, AGoodChosenOnceIsDescribedAndChosenAgainIsOffered) {
    hud->showShopLayer("smith");
    ASSERT_NE(hud->shopLayer, nullptr);
    EXPECT_TRUE(world->isPaused);
    // The shop page also shows the bag and doubles as the inventory layer, so the slot functions
    // work on it without a bag page being open.
    EXPECT_EQ(hud->inventoryLayer, hud->shopLayer);
    // The page opens on its first good, described.
    EXPECT_EQ(hud->selectedShopItem, good("axe"));
    // The fixture adds a text for "potion desc" only, so the axe is described by its lookup key.
    EXPECT_EQ(shown(on(hud->shopLayer, "lblDescription")), "[axe]\naxe desc");
    EXPECT_EQ(shown(on(hud->shopLayer, "lblPrice")), "95");
    // Goods are tagged from kFirstGoodTag upwards and "smith" sells four, at +0 to +3. The place
    // at +4 exists in the layout and is hidden rather than removed.
    ASSERT_NE(hud->shopLayer->getChildByTag(ItemPages::kFirstGoodTag + 4), nullptr);
    EXPECT_FALSE(hud->shopLayer->getChildByTag(ItemPages::kFirstGoodTag + 4)->isVisible());  // no fifth good
    // A first choice moves the selection frame and describes the good; choosing the same one again
    // opens the popup.
    hud->selectShopItem(good("cap"));
    EXPECT_EQ(on(hud->shopLayer, "sptSelect")->getPosition(), good("cap")->getPosition());
    EXPECT_EQ(hud->buyLayer, nullptr);
    hud->selectShopItem(good("cap"));
    ASSERT_NE(hud->buyLayer, nullptr);
    EXPECT_EQ(hud->buyLayer->getName(), "cap");
    EXPECT_EQ(shown(on(hud->buyLayer, "lblCoin")), "40");
    EXPECT_EQ(shown(on(hud->buyLayer, "lblStatDP")), "DP +3");
    // The cap has only a "dp" value. A bonus the item lacks is shown as a grey "N/A" instead of
    // "+0".
    Node* none = on(hud->buyLayer, "lblStatAP");
    EXPECT_EQ(shown(none), "N/A");
    EXPECT_EQ(dynamic_cast<ui::Text*>(none)->getTextColor(), Color4B(127, 127, 127, 255));
    EXPECT_NE(on(on(hud->buyLayer, "btnIcon"), "sprite"), nullptr);
}

TEST_F(ShopTest, AUsableItemsAbilityIsPutIntoItsDescription) {
    hud->showShopLayer("smith");
    hud->selectShopItem(good("potion"));
    EXPECT_EQ(shown(on(hud->shopLayer, "lblDescription")), "[potion]\nHeals 3 points.");
    // An ability of 0 counts as none, so nothing is filled in and the "%d" of the text stays.
    world->itemStatTable["potion"].asValueMap()["ability"] = Value("0");
    EXPECT_EQ(hud->getItemDescription("potion"), "Heals %d points.");
}

TEST_F(ShopTest, APurchaseWithExactlyTheGoldPaysAddsAndSavesTheBag) {
    // Adding the difference sets the purse to exactly 95, whatever it held before. That is the
    // lowest amount that can pay for the axe.
    gm->addCoin(95 - gm->getCoin());
    hud->showShopLayer("smith");
    // The page opens with the axe already selected, so a single call here is the second choice.
    hud->selectShopItem(good("axe"));  // second choice: offered
    ASSERT_NE(hud->buyLayer, nullptr);
    hud->onBuyItemClick();
    EXPECT_EQ(gm->getCoin(), 0);
    EXPECT_EQ(bag.getItemName(0), "axe");
    EXPECT_EQ(storedBag(), "0,axe,1");
    EXPECT_EQ(hud->buyLayer, nullptr);
    // After the purchase no popup is left, while the shop page stays open for the next one.
    EXPECT_EQ(hud->secondPopup, nullptr);
    EXPECT_NE(hud->shopLayer, nullptr);
}

TEST_F(ShopTest, GoldSpentDuringTheWaitBuysNothing) {
    gm->addCoin(100 - gm->getCoin());
    hud->showShopLayer("smith");
    hud->selectShopItem(good("axe"));
    // Leaves 90 against a price of 95. The popup was opened while the gold sufficed, so only a
    // second check at the purchase itself can refuse it.
    gm->addCoin(-10);  // spent elsewhere before the delayed purchase
    hud->onBuyItemClick();
    EXPECT_EQ(gm->getCoin(), 90);
    EXPECT_EQ(bag.getOccupiedSlotCount(), 0);
    EXPECT_NE(hud->buyLayer, nullptr);
    // A full bag buys nothing either, and a negative price is refused.
    gm->addCoin(1000);
    // 36 swords fill the bag, so the gold now suffices but the room does not; the purse stays at
    // 90 + 1000 = 1090.
    bag.addItem("sword", Inventory::kOnePerSlot, 36);
    hud->onBuyItemClick();
    EXPECT_EQ(gm->getCoin(), 1090);
    bag.reset();
    // Changed while the popup is open, so the refusal also shows that the price is read from the
    // table at the purchase. Taking -50 as a price would have added gold.
    world->weaponStatTable["axe"].asValueMap()["price"] = Value(-50);
    hud->onBuyItemClick();
    EXPECT_EQ(gm->getCoin(), 1090);
    EXPECT_EQ(bag.getOccupiedSlotCount(), 0);
}

TEST_F(ShopTest, AMissingLayoutOpensNothingAndLeavesTheWorldRunning) {
    // Points the file search at a folder where the page's layout is not found. The world may be
    // paused only once the page exists, or it would stand still with no page to close.
    FileUtils::getInstance()->setRootPaths({MOSSBRAND_FIXTURES_DIR});
    hud->showShopLayer("smith");
    EXPECT_EQ(hud->shopLayer, nullptr);
    EXPECT_FALSE(world->isPaused);
}

// ---------------------------------------------------------------- bag slots, equipping, the dialog

class SlotTest : public ItemPagesTest {
protected:
    void SetUp() override {
        ItemPagesTest::SetUp();
        // Empties the purse so that a balance checked later is exactly what the test earned.
        gm->addCoin(-gm->getCoin());
    }
    Node* slotButton(int tag) { return on(hud->inventoryLayer, "btnSlot" + std::to_string(tag)); }
    // The tag of this label holds the current page, counted from 0. Tests set it directly to jump
    // to a page without pressing the arrows.
    Node* page() { return on(hud->inventoryLayer, "lblPage"); }
    // Chooses twice: the second choice acts.
    void choose(Node* button) {
        hud->selectInventorySlot(button);
        hud->selectInventorySlot(button);
    }
    // The first call moves the cursor to the option and the second runs it. Option 0 is where the
    // cursor starts, so a single call would already run that one.
    void confirm(Node* option) {
        hud->selectABCOption(option);
        hud->selectABCOption(option);
    }
    Node* option(int i) { return on(hud->abcLayer, "btn" + std::to_string(i)); }
};

TEST_F(SlotTest, SlotsAreReadByPageAndTheArrowsStopAtBothEnds) {
    for (int i = 0; i < 23; ++i) bag.addItem("item" + std::to_string(i), Inventory::kOnePerSlot);
    hud->showShopLayer("smith");
    Node* next = on(hud->shopLayer, "btnRight");
    Node* previous = on(hud->shopLayer, "btnLeft");
    page()->setTag(2);
    // A page shows nine slots, so slot 4 of page 2 is bag index 2 x 9 + 4 = 22, the last of the 23
    // items.
    hud->selectInventorySlot(slotButton(4));
    EXPECT_EQ(shown(on(hud->shopLayer, "lblDescription")), "[item22]x1\nitem22 desc");
    page()->setTag(3);
    hud->selectInventorySlot(next);  // the first press only selects
    EXPECT_EQ(shown(on(hud->shopLayer, "lblDescription")), "");
    hud->selectInventorySlot(next);
    // 36 slots at nine a page make pages 0 to 3, so the arrow has no effect on page 3.
    EXPECT_EQ(page()->getTag(), 3);
    page()->setTag(0);
    choose(previous);
    // The arrow is still selected after choose(), so this is one more press at the first page; the
    // tag must not go below 0.
    hud->selectInventorySlot(previous);
    EXPECT_EQ(page()->getTag(), 0);
    // Changing to the other arrow costs one press that only selects it, so two presses move one
    // page.
    hud->selectInventorySlot(next);
    hud->selectInventorySlot(next);
    EXPECT_EQ(page()->getTag(), 1);
}

TEST_F(SlotTest, AnEmptySlotShowsNothingAndOpensNoDialog) {
    hud->showShopLayer("smith");
    // Even the second choice, which opens the dialog on an occupied slot, does nothing here.
    choose(slotButton(3));
    EXPECT_EQ(shown(on(hud->shopLayer, "lblDescription")), "");
    EXPECT_EQ(hud->abcLayer, nullptr);
}

TEST_F(SlotTest, EquippingWearsTheItemAndReturnsTheDefaultWeapon) {
    bag.addItem("axe", Inventory::kOnePerSlot);
    bag.addItem("cap", Inventory::kOnePerSlot);
    // The axe leaves slot 0, the cap moves up into it, and the default sword the hero was using
    // comes back at the end, in slot 1.
    hud->equipItem(0);
    EXPECT_EQ(ItemSheets::getHeroWeapon(0), "axe");
    EXPECT_EQ(bag.getItemName(0), "cap");
    EXPECT_EQ(bag.getItemName(1), "sword");
    EXPECT_EQ(bag.getItemCount(1), 1);
    // Index 0 is now the cap, because the bag closed up after the axe was taken. The sword is all
    // that remains, and equipping has stored the bag as well.
    hud->equipItem(0);  // no helmet worn: nothing comes back
    EXPECT_EQ(ItemSheets::getHeroHelmet(0), "cap");
    EXPECT_EQ(bag.getOccupiedSlotCount(), 1);
    EXPECT_EQ(storedBag(), "0,sword,1");
}

TEST_F(SlotTest, TheSaleOfferPaysATenthOfThePriceForEachPiece) {
    // A tenth of 95 is cut to 9 before it is multiplied, so seven pieces bring 63 and not the 66
    // that a tenth of the whole sum would give.
    world->itemStatTable["herb"].asValueMap()["price"] = Value(95);
    bag.addItem("herb", Inventory::kStackable, 7);
    bag.addItem("cap", Inventory::kOnePerSlot);
    hud->showShopLayer("smith");
    choose(slotButton(0));
    ASSERT_NE(hud->abcLayer, nullptr);
    EXPECT_EQ(shown(on(hud->abcLayer, "lblOption1")), "Sell (9x7=63gold)");
    EXPECT_EQ(on(hud->abcLayer, "lblOption2"), nullptr);  // no third option
    confirm(option(1));
    EXPECT_EQ(gm->getCoin(), 63);
    EXPECT_EQ(storedBag(), "0,cap,1");
    // The dialog stays open after the sale and its tag tells which action was carried out; that is
    // how the next confirm is recognised as a repeat.
    EXPECT_EQ(hud->abcLayer->getTag(), ItemPages::kSell);
    // The slot now holds the cap: a repeated confirm closes the dialog instead of selling it.
    hud->selectABCOption(option(1));
    EXPECT_EQ(hud->abcLayer, nullptr);
    EXPECT_EQ(gm->getCoin(), 63);
    EXPECT_EQ(bag.getItemName(0), "cap");
}

TEST_F(SlotTest, AnEmptyThirdOptionsButtonStillConfirms) {
    bag.addItem("herb", Inventory::kStackable, 2);  // usable, without ability
    hud->showShopLayer("smith");
    // Only the shop pointer is cleared. The inventory layer still refers to the same page, so
    // slotButton() keeps finding its buttons.
    hud->shopLayer = nullptr;  // the slots act as the bag page's: no sale
    choose(slotButton(0));
    ASSERT_NE(hud->abcLayer, nullptr);
    EXPECT_EQ(on(hud->abcLayer, "lblOption2"), nullptr);
    ASSERT_NE(option(2), nullptr);
    // The label of the third option is absent, but its button still exists and keeps the tag by
    // which the option is recognised.
    EXPECT_EQ(option(2)->getTag(), 2);
    hud->selectABCOption(option(2));  // moves the cursor only
    EXPECT_NE(hud->abcLayer, nullptr);
    hud->selectABCOption(option(2));
    EXPECT_EQ(hud->abcLayer, nullptr);  // the third action of an item without ability: close
    EXPECT_EQ(bag.getTotalItemCount("herb"), 2);
}

TEST_F(SlotTest, EquipAndThrowAwayFromTheDialogSaveTheBagAndKeepItOpen) {
    bag.addItem("buckler", Inventory::kOnePerSlot);
    bag.addItem("potion", Inventory::kStackable, 5);
    hud->showShopLayer("smith");
    hud->shopLayer = nullptr;
    choose(slotButton(0));
    ASSERT_NE(hud->abcLayer, nullptr);
    EXPECT_EQ(shown(on(hud->abcLayer, "lblOption2")), "Equip");
    // Outside the shop the third option equips. The buckler leaves the bag without a replacement,
    // since no shield was worn, and the potions move up to slot 0.
    confirm(option(2));
    EXPECT_EQ(ItemSheets::getHeroShield(0), "buckler");
    EXPECT_EQ(storedBag(), "1,potion,5");
    EXPECT_EQ(hud->abcLayer->getTag(), ItemPages::kEquip);
    hud->closePopup();
    // Clears the pointer by hand, so that the next choice starts without an open dialog.
    hud->abcLayer = nullptr;
    choose(slotButton(0));
    // Throws away the whole stack of five in one go, which leaves the stored text empty.
    confirm(option(1));
    EXPECT_EQ(hud->abcLayer->getTag(), ItemPages::kThrowAway);
    EXPECT_EQ(storedBag(), "");
    EXPECT_EQ(shown(on(hud->inventoryLayer, "lblDescription")), "");
}

TEST_F(SlotTest, TheCursorMovesBesideTheOptionAndBobs) {
    bag.addItem("axe", Inventory::kOnePerSlot);
    hud->showShopLayer("smith");
    hud->shopLayer = nullptr;
    choose(slotButton(0));
    ASSERT_NE(hud->sptCursor, nullptr);
    EXPECT_EQ(hud->selectedAbcOption, option(0));
    // A single call: the option is only marked, so the axe must still be in the bag at the end.
    hud->selectABCOption(option(1));
    const Rect box = option(1)->getBoundingBox();
    const Vec2 at = hud->sptCursor->getPosition();
    // The cursor stands to the left of the option: from the button's left edge, back by half the
    // cursor's own width and a gap of 10.
    EXPECT_FLOAT_EQ(at.x, box.origin.x - hud->sptCursor->getBoundingBox().size.width / 2 - 10);
    EXPECT_FLOAT_EQ(at.y, box.origin.y + box.size.height / 2);
    // After 0.2 seconds the cursor is 5 points further left. The tolerance allows for the rounding
    // of the running action.
    h.advance(0.2f);
    EXPECT_NEAR(hud->sptCursor->getPositionX(), at.x - 5, 0.01);
    EXPECT_EQ(bag.getItemName(0), "axe");  // moving changes nothing
}

// ---------------------------------------------------------------- the SAM shop

class SamShopTest : public ItemPagesTest {
protected:
    void SetUp() override {
        ItemPagesTest::SetUp();
        gm->addCoin(-gm->getCoin());
    }
    // A product is found by the name of the stone it gives, not by the one it costs.
    Node* product(const char* name) { return on(hud->samShopLayer, name); }
    Node* verdict() { return on(hud->samShopLayer, "lblResultDescription"); }
};

TEST_F(SamShopTest, CountsAndFeesOfATrade) {
    EXPECT_EQ(EditorHud::getSamFee(0), 11);
    EXPECT_EQ(EditorHud::getSamFee(3), 135);
    EXPECT_EQ(EditorHud::getSamFee(5), 3135);
    // One trade takes seven stones and gives one of the next kind. 20 wood make two trades: 14
    // wood in, 2 stones out, and a fee of 2 x 11 = 22.
    bag.addItem("wood", Inventory::kStackable, 20);
    bag.addItem("crystal", Inventory::kStackable, 6);
    hud->showSAMShop();
    ASSERT_NE(hud->samShopLayer, nullptr);
    EXPECT_EQ(hud->samShopIngredientName, "wood");
    EXPECT_EQ(shown(on(hud->samShopLayer, "lblIngredientCount")), "x14");
    EXPECT_EQ(shown(on(hud->samShopLayer, "lblResultCount")), "x2");
    EXPECT_EQ(shown(on(hud->samShopLayer, "lblFee")), "22");
    EXPECT_NE(on(on(hud->samShopLayer, "imgResult"), "icon"), nullptr);
    hud->selectSamShopItem(product("diamond"));  // another product: the frame moves, no dialog
    // Levels count the steps along the row from wood to diamond: wood to stone is 0, crystal to
    // diamond is 5. Six crystals are one short of a trade, hence the "x0".
    EXPECT_EQ(hud->samShopStoneLevel, 5);
    EXPECT_EQ(shown(on(hud->samShopLayer, "lblIngredientCount")), "x0");
    hud->selectSamShopItem(product("diamond"));
    EXPECT_EQ(hud->abcLayer, nullptr);
    EXPECT_EQ(shown(verdict()), "Not enough ingredients");
}

TEST_F(SamShopTest, TheFeeAtExactlyTheGoldTradesAndOneShortDoesNot) {
    bag.addItem("wood", Inventory::kStackable, 14);
    // 14 wood make two trades for 22 gold, so 21 is one short. The shop opens with "stone"
    // selected, so a single call already asks for the trade.
    gm->addCoin(21);
    hud->showSAMShop();
    hud->selectSamShopItem(product("stone"));
    EXPECT_EQ(hud->abcLayer, nullptr);
    EXPECT_EQ(shown(verdict()), "Not enough gold");
    // Brings the purse to exactly 22, which is enough: the fee may use up all the gold.
    gm->addCoin(1);
    hud->selectSamShopItem(product("stone"));
    ASSERT_NE(hud->abcLayer, nullptr);
    EXPECT_EQ(shown(on(hud->abcLayer, "lblOption1")), "Exchange(Fee 22gold)");
    EXPECT_EQ(shown(verdict()), "Press A to exchange");
}

TEST_F(SamShopTest, TheExchangeChangesBagAndGoldAndSavesBoth) {
    bag.addItem("wood", Inventory::kStackable, 16);
    bag.addItem("axe", Inventory::kOnePerSlot);
    gm->addCoin(30);
    hud->showSAMShop();
    hud->selectSamShopItem(product("stone"));
    ASSERT_NE(hud->abcLayer, nullptr);
    hud->selectABCOption(on(hud->abcLayer, "btn1"));
    hud->selectABCOption(on(hud->abcLayer, "btn1"));
    // Of 16 wood, 14 go into two trades and 30 - 22 = 8 gold is left. The new stones stand behind
    // the axe because the wood's slot is still in use.
    EXPECT_EQ(gm->getCoin(), 8);
    EXPECT_EQ(bag.getTotalItemCount("wood"), 2);
    EXPECT_EQ(bag.getTotalItemCount("stone"), 2);
    EXPECT_EQ(storedBag(), "1,wood,2,0,axe,1,1,stone,2");
    EXPECT_EQ(shown(verdict()), "Not enough ingredients");
    EXPECT_NE(hud->abcLayer, nullptr);  // no further trade: the dialog stays until B
    // Any other option of an exchange dialog closes it.
    hud->selectABCOption(on(hud->abcLayer, "btn0"));
    hud->selectABCOption(on(hud->abcLayer, "btn0"));
    EXPECT_EQ(hud->abcLayer, nullptr);
}

TEST_F(SamShopTest, AFullBagRefusesTheExchange) {
    // Seven wood fill one slot and the axes the other 35, so no slot is free for the stone. The
    // slot that the trade itself would empty is not counted as room.
    bag.addItem("wood", Inventory::kStackable, 7);
    bag.addItem("axe", Inventory::kOnePerSlot, 35);
    gm->addCoin(100);
    hud->showSAMShop();
    hud->selectSamShopItem(product("stone"));
    ASSERT_NE(hud->abcLayer, nullptr);  // choosing checks ingredients and gold, the exchange the room
    // Called directly, without going through the dialog's options. Gold and wood must both be
    // unchanged afterwards, so the room has to be checked before either is taken.
    hud->runSamExchange();
    EXPECT_EQ(gm->getCoin(), 100);
    EXPECT_EQ(bag.getTotalItemCount("wood"), 7);
}

}  // namespace
