// The campaign panel's speed switches and selection buttons, and the five
// control groups beside the minimap, all through taps on the HUD's buttons.
#include <ostream>
#include <vector>

#include "SelectionPanelFixture.h"
#include "core/Director.h"
#include "core/Scheduler.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- game speed

struct SpeedCase {
    const char* name;
    std::vector<int> presses;  // 2: the 2x button, 3: the 3x button
    // Expected twice: as the world's gameSpeed and as the scheduler's time scale, which have to
    // agree.
    int speed;
    bool marker2x, marker3x;
    friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
};

class SpeedSwitchTest : public SelectionPanelTest, public ::testing::WithParamInterface<SpeedCase> {};

// Each switch toggles between its speed and 1; switching one on turns the other's marker off.
TEST_P(SpeedSwitchTest, TogglesItsSpeedAndTheMarkers) {
    const SpeedCase& c = GetParam();
    // The taps follow each other on the same panel, so each one starts from the speed the last one
    // left. For {3, 2} the speed goes 1, 3, 2 and only the 2x marker is left showing.
    for (int press : c.presses) tapWidget(panelNode(press == 2 ? "btn2xFast" : "btn3xFast"));
    EXPECT_EQ(world->gameSpeed, c.speed);
    EXPECT_FLOAT_EQ(Director::getInstance()->getScheduler()->getTimeScale(), float(c.speed));
    EXPECT_EQ(panelNode("img2xSelected")->isVisible(), c.marker2x);
    EXPECT_EQ(panelNode("img3xSelected")->isVisible(), c.marker3x);
}

// A repeated press returns to speed 1 with both markers off, while a press of the other switch
// goes straight to that switch's speed without passing through 1.
INSTANTIATE_TEST_SUITE_P(Presses, SpeedSwitchTest,
                         ::testing::Values(SpeedCase{"2x", {2}, 2, true, false},
                                           SpeedCase{"2x twice", {2, 2}, 1, false, false},
                                           SpeedCase{"2x then 3x", {2, 3}, 3, false, true},
                                           SpeedCase{"3x then 2x", {3, 2}, 2, true, false},
                                           SpeedCase{"3x twice", {3, 3}, 1, false, false}),
                         NameOfCase());

// ---------------------------------------------------------------- selection buttons

TEST_F(SelectionPanelTest, SelectAllAndSelectOnScreenTakeTheForcesAndEndTheDragMode) {
    // The three units separate the two buttons: one in the middle of the screen, one 3000 to the
    // right and so out of view, and a worker close by that must be left out although it is
    // visible.
    const Vec2 at = screenMiddle();
    EnemyBase* near = own(UnitType::kSwordman, at);
    EnemyBase* far = own(UnitType::kArcher, at + Vec2(3000, 0));
    EnemyBase* worker = own(UnitType::kWorker, at + Vec2(40, 0));
    // The mark is switched on by hand so that the tap has a drag mode to end; otherwise the check
    // that it is hidden would pass without the button doing anything.
    hud->imgDragSelected->setVisible(true);
    tapWidget(panelNode("btnSelectAll"));
    EXPECT_EQ(toastText(hud), LanguageManager::getInstance()->getText("select all"));
    EXPECT_FALSE(hud->imgDragSelected->isVisible());
    EXPECT_TRUE(world->selectedArray.contains(near));
    EXPECT_TRUE(world->selectedArray.contains(far));
    EXPECT_FALSE(world->selectedArray.contains(worker));

    hud->imgDragSelected->setVisible(true);
    tapWidget(panelNode("btnSelectScreen"));
    EXPECT_EQ(toastText(hud), LanguageManager::getInstance()->getText("select screen"));
    EXPECT_FALSE(hud->imgDragSelected->isVisible());
    EXPECT_TRUE(world->selectedArray.contains(near));
    // The far archer was selected by the first button, so its absence shows that selecting the
    // screen replaces the old selection instead of adding to it.
    EXPECT_FALSE(world->selectedArray.contains(far));
}

TEST_F(SelectionPanelTest, TheDragSelectButtonTogglesItsMarkAndToastsWhenItTurnsOn) {
    tapWidget(panelNode("btnSelectDrag"));
    EXPECT_TRUE(hud->imgDragSelected->isVisible());
    EXPECT_EQ(toastText(hud), LanguageManager::getInstance()->getText("drag to select"));
    // The first tap's toast has to expire first. If it were still up, the empty text expected
    // below could not show that switching the mode off makes no toast of its own.
    h.advance(3);  // the toast has gone
    tapWidget(panelNode("btnSelectDrag"));
    EXPECT_FALSE(hud->imgDragSelected->isVisible());
    EXPECT_EQ(toastText(hud), "");
}

// ---------------------------------------------------------------- control groups

TEST_F(SelectionPanelTest, TheRowStartsRightOfTheMinimapWithTheDeleteButtonHiddenAfterIt) {
    // x walks along the row: each slot starts at the last one's x plus its button's width plus 10.
    // With buttons 80 wide, slot 2 would stand at startX + 180.
    const float startX = world->miniMapStartPos.x + world->miniMapFrameWidth + 20;
    float x = startX;
    for (int i = 0; i < HudLayer::kShortcutCount; ++i) {
        ASSERT_NE(slot(i), nullptr) << i;
        EXPECT_EQ(slot(i)->getPosition(), Vec2(x, world->miniMapStartPos.y)) << i;
        // The tag counts from 0 and the label from 1, so the slot tagged 0 is the one labelled
        // "1".
        EXPECT_EQ(inSlot(i, "btn")->getTag(), i);
        auto* index = dynamic_cast<ui::Text*>(inSlot(i, "lblIndex"));
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(index->getString(), std::to_string(i + 1));
        EXPECT_EQ(slotCount(i), "0");
        x += inSlot(i, "btn")->getContentSize().width + 10;
    }
    Node* remove = hud->getChildByName("deleteShortcut");
    ASSERT_NE(remove, nullptr);
    EXPECT_FALSE(remove->isVisible());
    EXPECT_EQ(remove->getPosition(), Vec2(x + 10, world->miniMapStartPos.y + 10));
    // The slots use the tags 0 to kShortcutCount - 1, so this is the first free one and the delete
    // button cannot be taken for a slot.
    EXPECT_EQ(remove->getTag(), HudLayer::kShortcutCount);
}

TEST_F(SelectionPanelTest, AnEmptySlotWithNothingSelectedStaysEmptyButShowsTheDeleteButton) {
    tapSlot(0);
    EXPECT_EQ(toastText(hud), "no selected units");
    EXPECT_TRUE(showsEmpty(0));
    EXPECT_TRUE(hud->shortcutList[0].empty());
    EXPECT_TRUE(hud->getChildByName("deleteShortcut")->isVisible());
    // The slot counts as chosen even though it took no group, which is why the delete button
    // shows.
    EXPECT_EQ(hud->selectedShortcut, 0);
}

// A group of four shows 4; after two deaths a tap selects the other two, centres the view on the
// last of them, shows 2 and stores only their ids.
TEST_F(SelectionPanelTest, AGroupDropsItsDeadAndIsCalledBackWithTheViewOnIt) {
    const Vec2 at = screenMiddle();
    std::vector<EnemyBase*> units;
    for (int i = 0; i < 4; ++i) units.push_back(own(UnitType::kSwordman, at + Vec2(40.0f * float(i), 0)));
    for (EnemyBase* unit : units) world->selectUnit(unit);
    tapSlot(1);
    // The ids are joined by "|" in the order the units were selected, with no bar at the end.
    const std::string ids = std::to_string(units[0]->unitID) + "|" + std::to_string(units[1]->unitID) + "|" +
                            std::to_string(units[2]->unitID) + "|" + std::to_string(units[3]->unitID);
    EXPECT_EQ(hud->shortcutList[1], ids);
    EXPECT_EQ(slotCount(1), "4");
    EXPECT_FALSE(inSlot(1, "lblPlus")->isVisible());
    EXPECT_TRUE(inSlot(1, "img")->isVisible());
    EXPECT_EQ(inSlot(1, "img")->getContentSize(), Size(80, 80));
    // Green marks the chosen slot; the others keep plain white.
    EXPECT_EQ(inSlot(1, "btn")->getColor(), Color3B(0, 255, 0));
    EXPECT_EQ(inSlot(0, "btn")->getColor(), Color3B(255, 255, 255));

    // The first and third units die, so the survivors are neither at one end of the list nor side
    // by side, and their order can be checked.
    world->removeDeadUnit(units[0]);
    world->removeDeadUnit(units[2]);
    // Clearing the selection and moving the view away leave the tap to do both jobs: what is
    // selected and centred afterwards can only come from the stored group.
    world->deselectAll();
    world->moveScreen(world->getPosition() + Vec2(-300, 100));
    tapSlot(1);
    std::vector<EnemyBase*> selected(world->selectedArray.begin(), world->selectedArray.end());
    EXPECT_EQ(selected, (std::vector<EnemyBase*>{units[1], units[3]}));
    EXPECT_EQ(slotCount(1), "2");
    EXPECT_EQ(hud->shortcutList[1], std::to_string(units[1]->unitID) + "|" + std::to_string(units[3]->unitID));
    const Vec2 last = units[3]->getPosition();
    // The layer is placed so that the last survivor falls on the middle of the HUD. At scale 1 on
    // a HUD of 1280 by 720, a unit at (500, 300) puts the layer at (140, 60).
    EXPECT_EQ(world->getPosition(), -last * world->layerScale + Vec2(hud->size.width / 2, hud->size.height / 2));
    EXPECT_EQ(hud->selectedShortcut, 1);
}

// A slot whose units have all died answers every tap with "no selected units", a selection or
// not, until it is deleted; afterwards a tap makes a new group from the selection.
TEST_F(SelectionPanelTest, AnAllDeadSlotStaysUntilDeletedThenTakesANewGroup) {
    EnemyBase* gone = own(UnitType::kSwordman, screenMiddle());
    world->selectUnit(gone);
    tapSlot(2);
    const std::string stored = hud->shortcutList[2];
    world->removeDeadUnit(gone);
    // A living unit is selected before the taps to show that the slot does not take it over while
    // the dead unit's id is still stored.
    EnemyBase* fresh = own(UnitType::kArcher, screenMiddle() + Vec2(50, 0));
    world->selectUnit(fresh);
    // The second tap must act like the first. It would make a new group if the first had cleared
    // the stored ids, so these are compared each time although the slot shows as empty.
    for (int tap = 0; tap < 2; ++tap) {
        tapSlot(2);
        EXPECT_EQ(toastText(hud), "no selected units");
        EXPECT_TRUE(showsEmpty(2));
        EXPECT_EQ(hud->shortcutList[2], stored);
        EXPECT_EQ(world->selectedArray.size(), 1u);
        EXPECT_EQ(world->selectedArray.front(), fresh);
    }
    tapDelete();
    EXPECT_TRUE(hud->shortcutList[2].empty());
    EXPECT_FALSE(hud->getChildByName("deleteShortcut")->isVisible());
    // -1 stands for no chosen slot. The delete button is hidden by now, so the next step calls its
    // handler directly.
    EXPECT_EQ(hud->selectedShortcut, -1);
    // Delete with no slot chosen does nothing.
    hud->onShortcutDeleteClick(nullptr);
    EXPECT_EQ(hud->selectedShortcut, -1);

    tapSlot(2);
    EXPECT_EQ(hud->shortcutList[2], std::to_string(fresh->unitID));
    EXPECT_EQ(slotCount(2), "1");
}

// Pieces of a stored group that are empty, negative or no number are passed over.
TEST_F(SelectionPanelTest, ABadPieceOfAStoredGroupIsIgnored) {
    EnemyBase* unit = own(UnitType::kSwordman, screenMiddle());
    // For a unit with id 7 this is "|-4|x|7||", which splits into an empty piece, -4, x, 7 and two
    // more empty pieces. Only 7 names a unit.
    hud->shortcutList[3] = "|-4|x|" + std::to_string(unit->unitID) + "||";
    tapSlot(3);
    ASSERT_EQ(world->selectedArray.size(), 1u);
    EXPECT_EQ(world->selectedArray.front(), unit);
    // The tap writes the list back, so the bad pieces are gone from the slot and not just skipped.
    EXPECT_EQ(hud->shortcutList[3], std::to_string(unit->unitID));
}

}  // namespace
