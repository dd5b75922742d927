// Fingers and the mouse on the editor world (the shipped 70 x 70 template on
// a 2368 x 1334 screen, the camera at the map's bottom left): strokes hand
// each tile over once, taps, the HUD's widgets keeping their touches, two
// fingers, the spring-back, the minimap, cancelled touches, the drag sound,
// and the mouse's edge scrolling and right-button drag.
#include <ostream>

#include "EditorFixture.h"
#include "events/EventMouse.h"
#include "support/Input.h"
#include "ui/Button.h"

using namespace engine;
using harness::touchCancel;
using harness::touchDown;
using harness::touchMove;
using harness::touchUp;

namespace {

class EditorTouchTest : public EditorShippedTest {
protected:
    void SetUp() override {
        EditorShippedTest::SetUp();
        ASSERT_EQ(world->getPosition(), Vec2::ZERO);
    }
    void useTool(int mode) { hud->onLeftMenuClick(hud->menuArray.at(size_t(mode))); }
    int typeAt(int x, int y) const {
        EnemyBase* object = taggedAt(x, y);
        return object ? object->unitType : -1;
    }
};

TEST_F(EditorTouchTest, AStrokeHandsEachTileOverOnceFromItsFirstMove) {
    hud->selectedBrush = 3;  // swordman, type 1
    touchDown(0, onScreen(20, 55));
    EXPECT_EQ(objectCount(), 0) << "nothing is painted at touch-down";
    touchMove(0, onScreen(20, 55) + Vec2(5, 5));
    EXPECT_EQ(typeAt(20, 55), 1);
    // Another brush while the finger stays on the tile: the tile is not handed over again.
    hud->selectedBrush = 15;  // orc axe, type 23
    touchMove(0, onScreen(20, 55) + Vec2(-10, 10));
    EXPECT_EQ(typeAt(20, 55), 1);
    touchMove(0, onScreen(21, 55));
    EXPECT_EQ(typeAt(21, 55), 23);
    touchUp(0, onScreen(21, 55));
    EXPECT_EQ(objectCount(), 2);
    EXPECT_EQ(soundsPlayed(kDragSound), 1);
}

TEST_F(EditorTouchTest, ATapBrushesOnlyATileOtherThanTheLastOne) {
    hud->selectedBrush = 3;
    harness::tap(onScreen(20, 55));
    EXPECT_EQ(typeAt(20, 55), 1);
    // The eraser on the same tile: still the last tile handed over, so nothing happens.
    useTool(EditorHud::kEraser);
    harness::tap(onScreen(20, 55));
    EXPECT_EQ(typeAt(20, 55), 1);
    harness::tap(onScreen(22, 55));
    harness::tap(onScreen(20, 55));
    EXPECT_EQ(typeAt(20, 55), -1);
    EXPECT_EQ(soundsPlayed(kDragSound), 0) << "taps make no drag sound";
}

// A stroke that begins on a widget of the HUD belongs to the widget: the map under it is never painted.
struct WidgetCase {
    const char* label;
    Vec2 start;
    friend void PrintTo(const WidgetCase& c, std::ostream* os) { *os << c.label; }
};

class EditorWidgetTouchTest : public EditorTouchTest, public ::testing::WithParamInterface<WidgetCase> {};

TEST_P(EditorWidgetTouchTest, PaintsNothingUnderIt) {
    hud->selectedBrush = 3;
    const Vec2 start = GetParam().start;
    harness::drag(0, start, start + Vec2(-160, -120), 6);
    EXPECT_EQ(objectCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Widgets, EditorWidgetTouchTest,
                         ::testing::Values(WidgetCase{"brush_list", Vec2(2268, 700)},
                                           WidgetCase{"tool_button", Vec2(105, 1230)},
                                           WidgetCase{"menu_button", Vec2(327, 480)}));

TEST_F(EditorTouchTest, TwoFingersBlockStrokesUntilOneLifts) {
    hud->selectedBrush = 3;
    touchDown(0, onScreen(20, 55));
    touchDown(1, onScreen(30, 55));
    EXPECT_EQ(world->touchCount, 2);
    EXPECT_EQ(world->twoTouchEnabled, 1);
    touchMove(0, onScreen(21, 55));
    touchMove(0, onScreen(22, 55));
    EXPECT_EQ(objectCount(), 0);
    touchUp(1, onScreen(30, 55));
    EXPECT_EQ(world->touchCount, 1);
    EXPECT_EQ(world->twoTouchEnabled, 1) << "the flag stays until every finger is up";
    // The remaining finger strokes again.
    touchMove(0, onScreen(23, 55));
    EXPECT_EQ(typeAt(23, 55), 1);
    touchUp(0, onScreen(23, 55));
    EXPECT_EQ(world->touchCount, 0);
    EXPECT_EQ(world->twoTouchEnabled, 0);
    EXPECT_EQ(soundsPlayed(kDragSound), 0) << "a release after two fingers is no drag end";
}

TEST_F(EditorTouchTest, AReleaseAfterTwoFingersIsNoTap) {
    EnemyBase* unit = world->brushTile(3, Vec2(20, 55));
    h.frames(1);
    useTool(EditorHud::kHand);
    harness::tap(onScreen(20, 55));
    ASSERT_EQ(hud->selectedUnitForEditDetail.get(), unit);
    h.advance(0.5);
    // A tap on empty ground would deselect; after a second finger it is nothing.
    touchDown(0, onScreen(30, 55));
    touchDown(1, onScreen(35, 55));
    touchUp(1, onScreen(35, 55));
    touchUp(0, onScreen(30, 55));
    EXPECT_EQ(hud->selectedUnitForEditDetail.get(), unit);
}

TEST_F(EditorTouchTest, ReleasingTwoFingersSpringsTheWorldBackInsideTheMap) {
    useTool(EditorHud::kHand);
    touchDown(0, Vec2(1000, 500));
    touchDown(1, Vec2(1000, 500));
    // The camera may show 600 points below the map while the fingers are down.
    touchMove(0, Vec2(1000, 1100));
    EXPECT_FLOAT_EQ(world->getPositionY(), 600);
    touchUp(1, Vec2(1000, 500));
    touchUp(0, Vec2(1000, 1100));
    h.advance(0.1);
    EXPECT_GT(world->getPositionY(), 0) << "eased over 0.2 s";
    h.advance(0.3);
    EXPECT_NEAR(world->getPositionY(), 0, 0.01);
    EXPECT_NEAR(world->getPositionX(), 0, 0.01);
}

TEST_F(EditorTouchTest, ATouchOnTheMiniMapMovesTheCameraAndNeverPaints) {
    hud->selectedBrush = 3;
    const Rect r = world->miniMapRect();
    ASSERT_GT(r.size.width, 0);
    const Vec2 middle = r.origin + Vec2(r.size.width / 2, r.size.height / 2);
    // The map point under the finger goes to the middle of the screen.
    auto cameraFor = [&](Vec2 point) {
        const Vec2 mapPoint = (point - r.origin) / world->miniMapScale;
        return Vec2(1184, 667) - mapPoint;
    };
    touchDown(0, middle);
    EXPECT_NEAR(world->getPositionX(), cameraFor(middle).x, 0.5);
    EXPECT_NEAR(world->getPositionY(), cameraFor(middle).y, 0.5);
    const Vec2 jumped = world->getPosition();
    touchMove(0, middle + Vec2(8, 8));  // 128 squared points: not yet followed
    EXPECT_EQ(world->getPosition(), jumped);
    touchMove(0, middle + Vec2(20, 10));
    EXPECT_NEAR(world->getPositionX(), cameraFor(middle + Vec2(20, 10)).x, 0.5);
    EXPECT_NEAR(world->getPositionY(), cameraFor(middle + Vec2(20, 10)).y, 0.5);
    touchUp(0, middle + Vec2(20, 10));
    harness::tap(middle + Vec2(40, 40));
    EXPECT_EQ(objectCount(), 0);
    EXPECT_EQ(soundsPlayed(kDragSound), 0);
}

TEST_F(EditorTouchTest, ACancelledTouchCountsAsEndedAndDoesNothingElse) {
    hud->selectedBrush = 3;
    touchDown(0, onScreen(20, 55));
    touchDown(1, onScreen(25, 55));
    touchCancel(1, onScreen(25, 55));
    touchCancel(0, onScreen(20, 55));
    EXPECT_EQ(world->touchCount, 0);
    EXPECT_EQ(world->twoTouchEnabled, 0);
    EXPECT_EQ(objectCount(), 0);
    EXPECT_EQ(soundsPlayed(kDragSound), 0);
    // Later strokes still work.
    harness::drag(0, onScreen(30, 55), onScreen(32, 55), 4);
    EXPECT_EQ(typeAt(31, 55), 1);
    EXPECT_EQ(typeAt(32, 55), 1);
}

// The end of any one-finger drag plays the pencil sound once, whatever the tool.
class EditorDragSoundTest : public EditorTouchTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditorDragSoundTest, PlaysOncePerDrag) {
    useTool(GetParam());
    harness::drag(0, onScreen(20, 55), onScreen(26, 52), 8);
    EXPECT_EQ(soundsPlayed(kDragSound), 1);
    harness::drag(0, onScreen(26, 52), onScreen(20, 55), 8);
    EXPECT_EQ(soundsPlayed(kDragSound), 2);
}

INSTANTIATE_TEST_SUITE_P(Tools, EditorDragSoundTest,
                         ::testing::Values(int(EditorHud::kPencil), int(EditorHud::kEraser), int(EditorHud::kHand)));

// ---------------------------------------------------------------- the mouse

struct EdgeCase {
    const char* label;
    Vec2 pointer;
    bool left, right, down, up;
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.label; }
};

class EditorMouseEdgeTest : public EditorTouchTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EditorMouseEdgeTest, SetsTheScrollFlagOfItsEdge) {
    const EdgeCase& c = GetParam();
    harness::mouseMove(c.pointer);
    EXPECT_EQ(world->isMapMoveLeft, c.left);
    EXPECT_EQ(world->isMapMoveRight, c.right);
    EXPECT_EQ(world->isMapMoveDown, c.down);
    EXPECT_EQ(world->isMapMoveUp, c.up);
    // Back in the middle, every flag is cleared.
    harness::mouseMove(Vec2(1184, 667));
    EXPECT_FALSE(world->isMapMoveLeft || world->isMapMoveRight || world->isMapMoveDown || world->isMapMoveUp);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EditorMouseEdgeTest,
    ::testing::Values(EdgeCase{"middle", Vec2(1184, 667), false, false, false, false},
                      EdgeCase{"left", Vec2(9, 667), true, false, false, false},
                      EdgeCase{"just_inside_left", Vec2(10, 667), false, false, false, false},
                      EdgeCase{"right", Vec2(2359, 667), false, true, false, false},
                      EdgeCase{"bottom", Vec2(1184, 9), false, false, true, false},
                      EdgeCase{"top", Vec2(1184, 1325), false, false, false, true},
                      EdgeCase{"top_left_corner", Vec2(2, 1330), true, false, false, true}));

TEST_F(EditorTouchTest, TheScrollFlagsMoveTheCameraEachFrame) {
    harness::mouseMove(Vec2(2365, 667));
    h.frames(3);
    EXPECT_FLOAT_EQ(world->getPositionX(), -90);
    harness::mouseMove(Vec2(1184, 667));
    h.frames(3);
    EXPECT_FLOAT_EQ(world->getPositionX(), -90);
}

TEST_F(EditorTouchTest, TheRightButtonDragsTheMapFreelyAndSpringsItBack) {
    using Button = EventMouse::MouseButton;
    harness::mouseDown(Button::BUTTON_RIGHT, Vec2(1000, 700));
    harness::mouseMove(Vec2(1300, 900));
    // Past the camera's bounds: the drag does not clamp.
    EXPECT_EQ(world->getPosition(), Vec2(300, 200));
    harness::mouseUp(Button::BUTTON_RIGHT, Vec2(1300, 900));
    h.advance(0.4);
    EXPECT_NEAR(world->getPositionX(), 0, 0.01);
    EXPECT_NEAR(world->getPositionY(), 0, 0.01);
}

TEST_F(EditorTouchTest, TheLeftButtonDragsNothing) {
    using Button = EventMouse::MouseButton;
    world->moveScreen(Vec2(-500, -500));
    harness::mouseDown(Button::BUTTON_LEFT, Vec2(1000, 700));
    harness::mouseMove(Vec2(1300, 900));
    harness::mouseUp(Button::BUTTON_LEFT, Vec2(1300, 900));
    h.advance(0.4);
    EXPECT_EQ(world->getPosition(), Vec2(-500, -500));
}

}  // namespace
