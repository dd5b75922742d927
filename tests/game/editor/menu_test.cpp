// The editor menu: its modes and six slots, the confirmation box, saving with
// the server's date, the refusal to upload an empty slot, and the ways out:
// load into a new editor, play in the battle world, quit to the title. Keys
// and the controller change nothing.
#include <ctime>

#include "EditorFixture.h"
#include "core/Transition.h"
#include "events/EventKeyboard.h"
#include "render/Label.h"
#include "storage/UserDefault.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "support/Mark.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Calls the editor's HUD directly on a freshly opened copy of the shipped template, then reads the
// outcome from the key-value store, the node tree and the game manager. Most actions pass through
// one helper that follows the menu's own order: open it, choose a mode, choose a slot, answer yes.
// Widgets are looked up by name when needed, because closing a popup takes its nodes away. Tests
// that leave the editor must run more frames and fetch the new scene's objects again, since hud
// and world still point at the old ones.
class EditorMenuTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test starts with a null
        // hud or world.
        ASSERT_NE(open(kShippedTemplate), nullptr);
        h.frames(1);
    }
    void TearDown() override {
        // The clock is set through a static function, so a fixed clock from setServerDate would
        // otherwise carry over into the next test.
        TolvaneServerManager::setDeviceClock(nullptr);
        EditorTest::TearDown();
    }
    // Null while the menu is closed, which the tests use as their check. It searches anew on each
    // call, so it keeps no pointer to a removed menu.
    Node* menu() const { return hud->getChildByName("editMenu"); }
    Node* box() const { return hud->getChildByName("messageBox"); }
    ui::Widget* find(Node* root, const char* name) const { return ui::Helper::seekWidgetByName(root, name); }
    // A button's caption is a child named "lbl". If it is missing or not a Text, "(none)" is
    // returned, so the comparison fails with readable output instead of a null dereference.
    std::string labelOf(Node* root, const std::string& button) const {
        auto* lbl = dynamic_cast<ui::Text*>(find(find(root, button.c_str()), "lbl"));
        return lbl ? lbl->getString() : "(none)";
    }
    // Opens the menu, picks a mode and a slot, and says yes.
    void carryOut(int mode, int slot) {
        // A menu left open by an earlier call is reused, which lets one test save and then load or
        // play.
        if (!menu()) hud->onMenuClick();
        hud->onMenuModeClick(find(menu(), kModeButtons[mode]));
        hud->showMenuConfirm(find(menu(), ("btnSlot" + std::to_string(slot)).c_str()));
        // A fatal assertion ends only this helper: yes is not pressed, the failure is recorded and
        // the calling test runs on.
        ASSERT_NE(box(), nullptr);
        hud->onMenuConfirmClick();
    }
    void setServerDate(int year, int month, int day) {
        std::tm date{};
        // std::tm counts years from 1900 and months from 0, so 2024, 3, 5 is stored as 124, 2, 5.
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        // timegm takes the fields as UTC. Noon leaves twelve hours on either side, so a smaller
        // time zone shift cannot change the date.
        date.tm_hour = 12;
        // The clock stands still and is installed before the server time arrives, so no device
        // time passes between that moment and the save.
        TolvaneServerManager::setDeviceClock([] { return 1000.0; });
        TolvaneServerManager::getInstance()->onServerTime(timegm(&date));
    }
    // Indexed by the mode given to carryOut, so the order must match the values of EditorHud's
    // mode constants.
    static constexpr const char* kModeButtons[] = {"btnSave", "btnLoad", "btnPlay", "btnUpload"};
};

TEST_F(EditorMenuTest, OpensInSaveModeWithTheSlotsLabels) {
    // The slot number is appended to the key, so this names slot 4. It is stored before the menu
    // opens, and slots without a name show "EMPTY".
    UserDefault::getInstance()->setStringForKey("KEY_MAP_SAVE_NAME_FORMAT4", "2023/12/31");
    hud->onMenuClick();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->getLocalZOrder(), 111);
    EXPECT_EQ(hud->firstPopup, menu());
    EXPECT_EQ(find(menu(), "btnSave")->getColor(), Color3B::GREEN);
    EXPECT_EQ(find(menu(), "btnLoad")->getColor(), Color3B::WHITE);
    EXPECT_EQ(dynamic_cast<ui::Text*>(find(menu(), "lblTitle"))->getString(), "Save");
    EXPECT_EQ(labelOf(menu(), "btnPlay"), "Play");
    EXPECT_EQ(labelOf(menu(), "btnQuit"), "Exit");
    EXPECT_EQ(labelOf(menu(), "btnSlot0"), "EMPTY");
    EXPECT_EQ(labelOf(menu(), "btnSlot4"), "2023/12/31");
    // The pop-in ends at full size.
    h.advance(0.5);
    EXPECT_FLOAT_EQ(menu()->getScale(), 1.0f);
    hud->closePopup();
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(hud->firstPopup, nullptr);
}

// The chosen mode must be kept outside the menu's nodes, because closePopup removes them before
// the second onMenuClick.
TEST_F(EditorMenuTest, ReopensInTheLastModeChosen) {
    hud->onMenuClick();
    hud->onMenuModeClick(find(menu(), "btnLoad"));
    EXPECT_EQ(dynamic_cast<ui::Text*>(find(menu(), "lblTitle"))->getString(), "Load");
    hud->closePopup();
    hud->onMenuClick();
    EXPECT_EQ(find(menu(), "btnLoad")->getColor(), Color3B::GREEN);
    EXPECT_EQ(find(menu(), "btnSave")->getColor(), Color3B::WHITE);
    EXPECT_EQ(dynamic_cast<ui::Text*>(find(menu(), "lblTitle"))->getString(), "Load");
}

TEST_F(EditorMenuTest, SavingStoresTheServerDateAndTheMapText) {
    setServerDate(2024, 3, 5);
    world->brushTile(3, Vec2(5, 6));
    // One step of the world files the painted unit in its side's list before the map is saved.
    h.frames(1);
    carryOut(EditorHud::kSaveMode, 3);
    EXPECT_EQ(box(), nullptr);  // the box closed, the menu stays
    EXPECT_EQ(hud->firstPopup, menu());
    UserDefault* store = UserDefault::getInstance();
    // Month and day are padded with a blank to two characters: 3 becomes " 3", while 11 stays
    // "11".
    EXPECT_EQ(store->getStringForKey("KEY_MAP_SAVE_NAME_FORMAT3"), "2024/ 3/ 5");
    EXPECT_EQ(labelOf(menu(), "btnSlot3"), "2024/ 3/ 5");
    EXPECT_EQ(store->getStringForKey("KEY_MAP_SAVE_DATA_FORMAT3"), world->buildMapText());
    // Brush numbers are not unit types: brush 3 paints type 1, so the entry for tile (5, 6) reads
    // 1/5/6.
    EXPECT_NE(world->buildMapText().find("_1/5/6|_"), std::string::npos);
    // The default comes back only if nothing is stored under the key, so this shows that slot 2
    // was left alone.
    EXPECT_EQ(store->getStringForKey("KEY_MAP_SAVE_DATA_FORMAT2", "none"), "none");
}

TEST_F(EditorMenuTest, SavingBeforeTheServerClockIsKnownIsDatedAtItsFallback) {
    carryOut(EditorHud::kSaveMode, 0);
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("KEY_MAP_SAVE_NAME_FORMAT0"), "1970/ 1/ 1");
    EXPECT_EQ(EditorHud::formatSaveLabel(2024, 11, 23), "2024/11/23");
}

TEST_F(EditorMenuTest, UploadModeRefusesAnEmptySlot) {
    hud->onMenuClick();
    hud->onMenuModeClick(find(menu(), "btnUpload"));
    hud->showMenuConfirm(find(menu(), "btnSlot2"));
    EXPECT_EQ(box(), nullptr);
    auto* message = hud->getChildByName<Label*>("lblInstanceMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), LanguageManager::getInstance()->getText("save before upload"));
    // A saved slot opens the box in upload mode too.
    UserDefault::getInstance()->setStringForKey("KEY_MAP_SAVE_NAME_FORMAT2", "2024/ 3/ 5");
    // Only the name key was stored, without any map text, and that is enough for the slot to count
    // as saved.
    hud->showMenuConfirm(find(menu(), "btnSlot2"));
    EXPECT_NE(box(), nullptr);
}

TEST_F(EditorMenuTest, TheBoxAsksForTheModeAndNoClosesOnlyTheBox) {
    hud->onMenuClick();
    hud->onMenuModeClick(find(menu(), "btnPlay"));
    // Both widgets must dismiss the box. The second round uses the menu that the first one left
    // open, still in play mode.
    for (const char* button : {"btnNo", "btnBlock"}) {
        hud->showMenuConfirm(find(menu(), "btnSlot1"));
        ASSERT_NE(box(), nullptr);
        // One above the menu's 111, so the box is drawn over it.
        EXPECT_EQ(box()->getLocalZOrder(), 112);
        EXPECT_EQ(hud->secondPopup, box());
        EXPECT_EQ(dynamic_cast<ui::Text*>(find(box(), "lblDescription"))->getString(), "Play?");
        h.frames(1);
        // A tap in the middle of the button.
        ui::Widget* no = find(box(), button);
        // A node's position is given in its parent's space, so the parent does the conversion to
        // the point to tap.
        harness::tap(no->getParent()->convertToWorldSpace(no->getPosition()));
        h.frames(1);
        EXPECT_EQ(box(), nullptr) << button;
        EXPECT_NE(menu(), nullptr) << button;
        EXPECT_EQ(hud->secondPopup, nullptr);
    }
    // Refusing does not reset the slot that was picked.
    EXPECT_EQ(hud->selectedMenuSlot, 1);
}

TEST_F(EditorMenuTest, YesAndNoTradePlacesInTheBox) {
    hud->onMenuClick();
    hud->showMenuConfirm(find(menu(), "btnSlot0"));
    // The layout has yes on the left; the editor shows it on the right.
    EXPECT_GT(find(box(), "btnYes")->getPositionX(), find(box(), "btnNo")->getPositionX());
}

TEST_F(EditorMenuTest, LoadingRebuildsTheEditorAtOnceWithTheSlotsText) {
    world->brushTile(3, Vec2(5, 6));
    h.frames(1);
    carryOut(EditorHud::kSaveMode, 0);
    // The new world could be allocated at the old one's address, so comparing pointers would prove
    // nothing; the mark tells them apart.
    harness::mark(world);
    harness::LogCapture log;
    carryOut(EditorHud::kLoadMode, 0);
    // No frame has run since yes was pressed, so the text is still waiting for the new world's
    // first step.
    EXPECT_EQ(gm->loadMapData, UserDefault::getInstance()->getStringForKey("KEY_MAP_SAVE_DATA_FORMAT0"));
    h.frames(1);
    Scene* running = Director::getInstance()->getRunningScene();
    EXPECT_EQ(dynamic_cast<TransitionFade*>(running), nullptr);  // no fade
    EditorHud* next = gm->getEditorHud();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next->world, nullptr);
    ASSERT_FALSE(harness::isMarked(next->world)) << "a new world";
    EXPECT_EQ(next->world->stageIndex, 0);
    EXPECT_EQ(gm->currentStageIndex, 0);
    h.frames(1);
    EXPECT_TRUE(gm->loadMapData.empty());  // the new world took the text
    EXPECT_TRUE(log.contains("EditorWorld removeUsedAssets"));
}

TEST_F(EditorMenuTest, PlayingBuildsThePaintedMapInTheBattleWorld) {
    world->brushTile(8, Vec2(10, 10));   // castle
    world->brushTile(3, Vec2(20, 20));   // swordman
    world->brushTile(2, Vec2(30, 30));   // gold mine
    world->brushTile(1, Vec2(40, 40));   // tree
    world->createUnit(UnitType::kOrcAxe, 1, false, world->getPositionFromTileCoordinate(50, 50), "orcAxe", 1,
                      "orcAxeStand0.png");
    h.frames(1);
    carryOut(EditorHud::kSaveMode, 1);
    carryOut(EditorHud::kPlayMode, 1);
    // The editor's pointer is cleared within the click itself, before any frame runs.
    EXPECT_EQ(gm->getEditorHud(), nullptr);
    EXPECT_EQ(gm->nextScene, 0);
    h.frames(3);
    HelloWorld* battle = gm->getWorld();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(dynamic_cast<TransitionFade*>(Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_EQ(battle->stageIndex, -5);
    EXPECT_TRUE(gm->loadMapData.empty());
    auto count = [](const Vector<EnemyBase*>& list, int type) {
        int n = 0;
        for (EnemyBase* unit : list) n += unit->unitType == type;
        return n;
    };
    // The brushes come out as other type numbers: 8 as type 7, 3 as type 1, 2 as type 11 and 1 as
    // type 22. The mine and the tree belong to neither side and so land in mutualArray.
    EXPECT_EQ(count(battle->heroArray, 7), 1);
    EXPECT_EQ(count(battle->heroArray, 1), 1);
    EXPECT_EQ(count(battle->mutualArray, 11), 1);
    EXPECT_EQ(count(battle->mutualArray, 22), 1);
    EXPECT_EQ(count(battle->enemyArray, 23), 1);
}

TEST_F(EditorMenuTest, PlayingAnEmptySlotGivesTheBattleNoObjects) {
    // Nothing is stored in slot 5. Unlike upload, play mode accepts such a slot and still opens
    // the battle.
    carryOut(EditorHud::kPlayMode, 5);
    h.frames(3);
    HelloWorld* battle = gm->getWorld();
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->heroArray.empty() && battle->enemyArray.empty() && battle->mutualArray.empty());
}

TEST_F(EditorMenuTest, QuitLeavesForTheTitleBehindAFade) {
    hud->onMenuClick();
    hud->onExitClick();
    EXPECT_EQ(gm->getEditorHud(), nullptr);
    h.frames(1);
    EXPECT_NE(dynamic_cast<TransitionFade*>(Director::getInstance()->getRunningScene()), nullptr);
    // Long enough for the fade to end, after which the running scene is the title's own and no
    // longer the transition.
    h.advance(2.1);
    Scene* running = Director::getInstance()->getRunningScene();
    bool title = false;
    for (Node* child : running->getChildren()) title = title || dynamic_cast<Title*>(child);
    EXPECT_TRUE(title);
}

TEST_F(EditorMenuTest, KeysAndTheControllerChangeNothing) {
    harness::LogCapture log;
    world->moveScreen(Vec2(-500, -500));
    hud->onMenuClick();
    // Taken after moveScreen and the opening of the menu, so only the input below could make a
    // difference.
    const Vec2 camera = world->getPosition();
    using Key = EventKeyboard::KeyCode;
    for (Key key : {Key::KEY_BACK, Key::KEY_LEFT_ARROW, Key::KEY_RIGHT_ARROW, Key::KEY_UP_ARROW, Key::KEY_DOWN_ARROW,
                    Key::KEY_TAB, Key::KEY_ENTER, Key::KEY_E, Key::KEY_1})
        harness::pressKey(key);
    // A single press might scroll too briefly to notice; holding the key over five frames would
    // let a movement add up.
    harness::holdKey(Key::KEY_RIGHT_ARROW);
    h.frames(5);
    harness::releaseKey(Key::KEY_RIGHT_ARROW);
    EXPECT_EQ(world->getPosition(), camera);
    EXPECT_FALSE(world->isMapMoveLeft || world->isMapMoveRight || world->isMapMoveUp || world->isMapMoveDown);
    EXPECT_NE(menu(), nullptr);
    EXPECT_EQ(gm->getEditorHud(), hud);

    harness::connectController(3);
    harness::pressControllerButton(3, 7);
    harness::disconnectController(3);
    // The log lines prove that the controller's events did arrive, so the unchanged camera is not
    // just a sign of lost input.
    EXPECT_TRUE(log.contains("Game controller connected"));
    EXPECT_TRUE(log.contains("KeyDown:7"));
    EXPECT_TRUE(log.contains("KeyUp:7"));
    EXPECT_TRUE(log.contains("Game controller disconnected"));
    EXPECT_EQ(world->getPosition(), camera);
}

}  // namespace
