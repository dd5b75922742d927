// The action game's quests and reset on the editor HUD: quest slots keep their
// counts in their widgets' tags, a slot without a required count hides, a
// missing slot is skipped; the quest-done alert pauses the world; the
// two-option dialog asks for the reset; the reset wipes the hero, the bag,
// the equipment and exactly its listed keys, and builds a fresh editor scene.
// The battle HUD's reset entries do nothing.
#include <string>

#include "common/StoreKeys.h"
#include "game/BattleWorldFixture.h"
#include "game/editor_world/EditorWorldFixture.h"
#include "hud/HudLayer.h"
#include "legacy/Inventory.h"
#include "render/Label.h"
#include "render/SpriteFrameCache.h"
#include "support/Mark.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// Fixture that opens an editor world and works on its HUD. The quest widgets are not taken from a
// layout: tests build the slots they need, call the HUD's quest methods and read the widgets back.
// In a slot the label's tag is the collected count and the icon's tag the required one.
class QuestsTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
        // Setting up a slot for "herb" looks up the icon's picture here, so the image is expected
        // to show itemSmall.png.
        world->itemStatTable["herb"] = Value(ValueMap{{"sprite", Value("itemSmall.png")}});
    }
    // Quest slot i's widgets as the HUD reads them: a text and an icon node whose tag-0 child is an image.
    void buildSlot(int i, float x) {
        // The widgets must be direct children of the HUD under these exact names, for slot 1
        // "lblQuest1" and "questIcon1", as label() and icon() look them up that way too.
        ui::Text* label = ui::Text::create("", "Arial", 20);
        label->setName("lblQuest" + std::to_string(i));
        hud->addChild(label);
        Node* icon = Node::create();
        icon->setName("questIcon" + std::to_string(i));
        // Only the icon is given a place; the label is moved to the icon's x when the quest is set
        // up.
        icon->setPositionX(x);
        ui::ImageView* image = ui::ImageView::create();
        icon->addChild(image, 0, 0);
        hud->addChild(icon);
    }
    ui::Text* label(int i) const {
        return dynamic_cast<ui::Text*>(hud->getChildByName("lblQuest" + std::to_string(i)));
    }
    Node* icon(int i) const { return hud->getChildByName("questIcon" + std::to_string(i)); }
    static std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }
    // Texts may be labels or text widgets, so both are tried. "(none)" keeps a missing node apart
    // from an empty text.
    static std::string shown(Node* root, const char* name) {
        Node* node = ItemPages::findNamed(root, name);
        if (auto* l = dynamic_cast<Label*>(node)) return l->getString();
        if (auto* t = dynamic_cast<ui::Text*>(node)) return t->getString();
        return "(none)";
    }
};

TEST_F(QuestsTest, ASlotCountsItsOwnItemInItsTags) {
    // All three slots exist but only slot 1 is set up; its icon stands at 100 * 2 = 200, the x
    // expected of the label below.
    for (int i = 0; i < 3; ++i) buildSlot(i, 100.0f * float(i + 1));
    // The arguments are the slot, the item, the count so far and the required count.
    hud->initQuest(1, "herb", 0, 3);
    EXPECT_EQ(label(1)->getString(), "0/3");
    EXPECT_TRUE(label(1)->isVisible());
    EXPECT_TRUE(icon(1)->isVisible());
    EXPECT_EQ(icon(1)->getTag(), 3);
    EXPECT_EQ(label(1)->getTag(), 0);
    EXPECT_FLOAT_EQ(label(1)->getPositionX(), 200);
    EXPECT_EQ(hud->questItemName1, "herb");
    auto* image = dynamic_cast<ui::ImageView*>(icon(1)->getChildByTag(0));
    EXPECT_EQ(image->getName(), "herb");
    EXPECT_EQ(image->getTextureFile(), "itemSmall.png");

    hud->checkQuestForCollectingItem("herb");
    EXPECT_EQ(label(1)->getString(), "1/3");
    hud->checkQuestForCollectingItem("herb");
    EXPECT_EQ(label(1)->getString(), "2/3");
    // No slot asks for this item, so the text and the tag both stay at 2.
    hud->checkQuestForCollectingItem("stone");
    EXPECT_EQ(label(1)->getString(), "2/3");
    EXPECT_EQ(label(1)->getTag(), 2);
    // Not capped at the required count.
    hud->checkQuestForCollectingItem("herb");
    hud->checkQuestForCollectingItem("herb");
    EXPECT_EQ(label(1)->getString(), "4/3");
}

// The collected count starts where the text says: a slot set up at 2 of 3 counts on to 3 of 3.
TEST_F(QuestsTest, ASlotSetUpPartlyDoneCountsOnFromItsCount) {
    buildSlot(0, 50);
    hud->initQuest(0, "herb", 2, 3);
    EXPECT_EQ(label(0)->getString(), "2/3");
    hud->checkQuestForCollectingItem("herb");
    EXPECT_EQ(label(0)->getString(), "3/3");
}

TEST_F(QuestsTest, ASlotWithoutARequiredCountHidesAndKeepsItsName) {
    buildSlot(2, 300);
    // A value put there beforehand tells a name left alone from one that was cleared or
    // overwritten.
    hud->questItemName2 = "old";
    // The text is still written before the widgets hide, but neither the name member nor the
    // icon's image takes the new item.
    hud->initQuest(2, "herb", 0, 0);
    EXPECT_EQ(label(2)->getString(), "0/0");
    EXPECT_FALSE(label(2)->isVisible());
    EXPECT_FALSE(icon(2)->isVisible());
    EXPECT_EQ(hud->questItemName2, "old");
    EXPECT_NE(icon(2)->getChildByTag(0)->getName(), "herb");
}

TEST_F(QuestsTest, MissingSlotsAreSkipped) {
    hud->initQuest(0, "herb", 0, 3);  // no widgets at all
    EXPECT_EQ(hud->questItemName0, "herb");
    hud->initQuest(5, "herb", 0, 3);  // no such slot: no name member either
    EXPECT_EQ(hud->questItemName1, "");
    EXPECT_EQ(hud->questItemName2, "");
    // Slot 0 now has the name "herb" but no widgets, so the item matches a slot whose label is
    // missing; the call must get past it.
    hud->checkQuestForCollectingItem("herb");
}

TEST_F(QuestsTest, TheQuestAlertPausesTheWorldAndAsksYesOrNo) {
    hud->showQuestDoneAlert();
    Node* alert = hud->selectDialog;
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getParent(), hud);
    EXPECT_EQ(alert->getLocalZOrder(), EditorHud::kSelectDialogZOrder);
    EXPECT_EQ(alert->getTag(), EditorHud::kGoToQuestAlert);
    EXPECT_EQ(hud->firstPopup, alert);
    // The dialog is placed by its left edge: at 400 wide on a HUD 800 wide it would stand at 400 -
    // 200 = 200.
    EXPECT_FLOAT_EQ(alert->getPositionX(), hud->size.width / 2 - alert->getContentSize().width / 2);
    EXPECT_TRUE(world->isPaused);
    EXPECT_EQ(shown(alert, "lblOptionA"), "A. " + text("yes"));
    EXPECT_EQ(shown(alert, "lblOptionB"), "B. " + text("no"));
    auto* title = dynamic_cast<Label*>(ItemPages::findNamed(alert, "lblTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), text("go to quest npc"));
    // Dimensions are measured before scaling, so the wrap width on screen is their product; at
    // scale 0.5 the label would have to be twice the title width.
    EXPECT_FLOAT_EQ(title->getDimensions().width * title->getScale(), EditorHud::kDialogTitleWidth);
}

TEST_F(QuestsTest, WithBothPopupSlotsTakenTheAlertOpensNothingAndLeavesTheWorldRunning) {
    // Two popups fill firstPopup and secondPopup, and both dialog entries must then give up. The
    // world may pause only together with a dialog that really opened.
    hud->setAsPopup(Node::create());
    hud->setAsPopup(Node::create());
    hud->showQuestDoneAlert();
    hud->onResetClick();
    EXPECT_EQ(hud->selectDialog, nullptr);
    EXPECT_EQ(hud->abDialog, nullptr);
    EXPECT_FALSE(world->isPaused);
    // The test gave the bare nodes no parent, so it empties both slots itself before the fixture
    // is torn down.
    hud->firstPopup = hud->secondPopup = nullptr;
}

TEST_F(QuestsTest, TheResetQuestionIsATwoOptionDialogOfTypeZero) {
    hud->onResetClick();
    Node* dialog = hud->abDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), hud);
    EXPECT_EQ(dialog->getLocalZOrder(), EditorHud::kAbDialogZOrder);
    // The dialog's tag carries its type, here the reset question and below the 4 passed as last
    // argument.
    EXPECT_EQ(dialog->getTag(), EditorHud::kResetDialog);
    EXPECT_EQ(hud->firstPopup, dialog);
    EXPECT_EQ(shown(dialog, "lblTitle"), text("reset ask"));
    EXPECT_NE(dynamic_cast<Label*>(ItemPages::findNamed(dialog, "lblTitle")), nullptr) << "a wrapped label";
    // These options have no space after the point, unlike the "A. " of the quest alert.
    EXPECT_EQ(shown(dialog, "lblOptionA"), "A." + text("yes"));
    EXPECT_EQ(shown(dialog, "lblOptionB"), "B." + text("no"));
    EXPECT_TRUE(dynamic_cast<ui::Widget*>(ItemPages::findNamed(dialog, "lblOptionB"))->isTouchEnabled());

    // Called while the reset question is still open; abDialog must then show the new type and
    // texts.
    hud->showABDialog("Sure?", "go", "stay", 4);
    EXPECT_EQ(hud->abDialog->getTag(), 4);
    EXPECT_EQ(shown(hud->abDialog, "lblOptionA"), "A.go");
}

// What the reset writes, at the edges of its ranges, and what it leaves alone.
TEST_F(QuestsTest, TheResetWipesTheHeroAndExactlyItsKeysAndBuildsAFreshEditor) {
    // The bag lives on this function's stack and the HUD only borrows its address, so the pointer
    // is cleared below before the frame in which the old scene goes.
    Inventory bag;
    bag.addItem("herb", Inventory::kStackable, 4);
    hud->inventory = &bag;
    ItemSheets::setHeroLevel(0, 7);
    ItemSheets::setHeroExp(0, 300);
    ItemSheets::setHeroWeapon(0, "axe");
    ItemSheets::setHeroHelmet(0, "cap");
    ItemSheets::setHeroShoes(0, "boots");
    ItemSheets::setHeroShield(0, "buckler");
    // A second hero with the same level shows that only hero 0 is wiped.
    ItemSheets::setHeroLevel(1, 7);
    storeKey::set(storeKey::kLastSavePoint, "3_1_1");
    storeKey::set(storeKey::kLastSaveHealth, 12);
    storeKey::set(storeKey::kAlchyCombiningItemName, "axe");
    storeKey::set(storeKey::kAlchyCombineStartTime, "2024");
    storeKey::set(storeKey::kPotSoulCount, 9);
    // The reset covers 0 to 9 for the first index and 0 to 4 for the other two, 10 * 5 * 5 = 250
    // keys. The inside rows hold both end corners; each outside row goes one past a single range.
    const int inside[][3] = {{0, 0, 0}, {9, 4, 4}, {5, 0, 4}};
    const int outside[][3] = {{10, 0, 0}, {0, 5, 0}, {0, 0, 5}};
    for (const auto& k : inside) storeKey::set(storeKey::kPotBroken, true, k[0], k[1], k[2]);
    for (const auto& k : outside) storeKey::set(storeKey::kPotBroken, true, k[0], k[1], k[2]);
    // Marks tell the old scene and HUD from new ones; comparing addresses would not do, as a new
    // object may land where a freed one was.
    harness::mark(Director::getInstance()->getRunningScene());
    harness::mark(hud);

    hud->processReset();
    EXPECT_EQ(ItemSheets::getHeroLevel(0), 0);
    EXPECT_EQ(ItemSheets::getHeroExp(0), 0);
    EXPECT_EQ(ItemSheets::getHeroLevel(1), 7);
    EXPECT_EQ(bag.getTotalItemCount("herb"), 0);
    // The weapon goes back to a sword, while the other three pieces become empty.
    EXPECT_EQ(storeKey::get(storeKey::kHeroWeapon, 0), "sword");
    for (const auto* key : {&storeKey::kHeroHelmet, &storeKey::kHeroShoes, &storeKey::kHeroShield})
        EXPECT_EQ(storeKey::get(*key, 0), "");
    EXPECT_EQ(storeKey::get(storeKey::kLastSavePoint), "0_4_2");
    EXPECT_EQ(storeKey::get(storeKey::kLastSaveHealth), 60);
    EXPECT_EQ(storeKey::get(storeKey::kAlchyCombiningItemName), "");
    EXPECT_EQ(storeKey::get(storeKey::kAlchyCombineStartTime), "");
    EXPECT_EQ(storeKey::get(storeKey::kPotSoulCount), 0);
    for (const auto& k : inside) {
        // The flag is stored as false, not erased, so the key must still exist.
        EXPECT_TRUE(storeKey::has(storeKey::kPotBroken, k[0], k[1], k[2]));
        EXPECT_FALSE(storeKey::get(storeKey::kPotBroken, k[0], k[1], k[2])) << k[0] << k[1] << k[2];
    }
    for (const auto& k : outside)
        EXPECT_TRUE(storeKey::get(storeKey::kPotBroken, k[0], k[1], k[2])) << k[0] << k[1] << k[2];
    // The test never set this key, so its absence shows that the reset's loop does not write one
    // past the first range.
    EXPECT_FALSE(storeKey::has(storeKey::kPotBroken, 10, 4, 4));
    EXPECT_EQ(hud->touchListener, nullptr) << "the listeners leave first";

    // The old scene goes at the end of the frame; the new editor is of stage 0.
    hud->inventory = nullptr;
    h.frames(1);
    Scene* after = Director::getInstance()->getRunningScene();
    EXPECT_FALSE(harness::isMarked(after));
    EditorHud* fresh = gm->getEditorHud();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(harness::isMarked(fresh));
    ASSERT_NE(fresh->world, nullptr);
    EXPECT_EQ(fresh->world->stageIndex, 0);
    EXPECT_EQ(fresh->world->getScene(), after);
    // The old HUD and world went with their scene, so the fixture's pointers move to the new ones
    // before anything else uses them.
    hud = fresh;
    world = fresh->world;
}

// ---------------------------------------------------------------- the battle HUD

class BattleQuestsTest : public BattleWorldTest {};

TEST_F(BattleQuestsTest, TheBattleHudsResetEntriesDoNothing) {
    ASSERT_TRUE(start(2));
    HudLayer* hud = gm->getHudLayer();
    ItemSheets::setHeroLevel(0, 7);
    storeKey::set(storeKey::kPotSoulCount, 9);
    harness::mark(engine::Director::getInstance()->getRunningScene());
    hud->onResetClick();
    hud->processReset();
    // A scene change takes hold only at the end of a frame, so one has to pass before the mark can
    // prove that the scene is still the same.
    h.frames(1);
    EXPECT_EQ(ItemSheets::getHeroLevel(0), 7);
    EXPECT_EQ(storeKey::get(storeKey::kPotSoulCount), 9);
    EXPECT_TRUE(harness::isMarked(engine::Director::getInstance()->getRunningScene()));
    // No popup means that the reset question was not opened either.
    EXPECT_EQ(hud->getPopup(), nullptr);
}

}  // namespace
