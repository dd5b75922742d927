// Touch gestures on the map: panning and its clamp, the minimap's jump and
// drag, the box selection of the drag-select mode, and the building
// template's drag with its threshold, clamp, edge scrolling and build order.
#include <ostream>

#include "BattleTouchFixture.h"
#include "render/DrawNode.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- panning

struct PanCase {
    const char* name;
    Vec2 by;  // the finger's way, screen pixels
    bool clampX, clampY;
    friend void PrintTo(const PanCase& c, std::ostream* os) { *os << c.name; }
};

class PanTest : public BattleTouchTest, public ::testing::WithParamInterface<PanCase> {};

// The map follows the finger and keeps at most 500 screen pixels of empty space beyond an edge.
TEST_P(PanTest, TheMapFollowsTheFingerUpToItsMargin) {
    const PanCase& c = GetParam();
    const Vec2 start = world->getPosition();
    const Vec2 from(1184, 700);
    harness::drag(0, from, from + c.by, 8);
    const float mapW = world->mapSize.width * 50 * world->layerScale, mapH = world->mapSize.height * 50 * world->layerScale;
    Vec2 expected = start + c.by;
    if (c.clampX) expected.x = c.by.x > 0 ? 500 : world->size.width - mapW - 500;
    if (c.clampY) expected.y = c.by.y > 0 ? 500 : world->size.height - mapH - 500;
    EXPECT_EQ(world->getPosition(), expected);
    EXPECT_EQ(world->twoTouchEnabled, 0);
    EXPECT_FLOAT_EQ(world->getScale(), world->layerScale);
}

INSTANTIATE_TEST_SUITE_P(Ways, PanTest,
                         ::testing::Values(PanCase{"a little", {-120, 80}, false, false},
                                           PanCase{"far right", {3000, 0}, true, false},
                                           PanCase{"far left", {-4000, 0}, true, false},
                                           PanCase{"far up", {0, 3000}, false, true},
                                           PanCase{"far down", {0, -4000}, false, true}),
                         NameOfCase());

// Two fingers lifted one after the other end one gesture: one tap, not a move and an attack-move.
TEST_F(BattleTouchTest, TwoFingersLiftedMakeOneTap) {
    EnemyBase* soldier = own(UnitType::kSwordman, ground() + Vec2(-200, 0));
    world->selectUnit(soldier);
    const Vec2 a = screenOf(ground()), b = a + Vec2(20, 0);
    harness::touchDown(0, a);
    harness::touchDown(1, b);
    EXPECT_EQ(world->touchCount, 2);
    harness::touchUp(1, b);
    harness::touchUp(0, a);
    EXPECT_EQ(soldier->unitAct, Movable::kActMove);
    EXPECT_EQ(soldier->moveFlagPos, worldOf(b));
}

// ---------------------------------------------------------------- the minimap

class MiniMapTouchTest : public BattleTouchTest {
protected:
    // The screen point of the minimap over a world point, and the view centred on that point.
    Vec2 onMiniMap(Vec2 at) const { return world->miniMapScreenRect().origin + at * world->miniMapScale; }
    Vec2 viewCentredOn(Vec2 at) const { return -at * world->layerScale + Vec2(world->size.width / 2, world->size.height / 2); }
    static bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }
};

// A touch on the minimap moves the view at once; its release is no tap on the map.
TEST_F(MiniMapTouchTest, ATouchJumpsTheViewAndItsReleaseOrdersNothing) {
    ASSERT_GT(world->miniMapScale, 0);
    EnemyBase* soldier = own(UnitType::kSwordman, ground());
    world->selectUnit(soldier);
    const Vec2 target(700, 500);
    harness::touchDown(0, onMiniMap(target));
    EXPECT_TRUE(near(world->getPosition(), viewCentredOn(target)));
    harness::touchUp(0, onMiniMap(target));
    EXPECT_NE(soldier->unitAct, Movable::kActMove);
    EXPECT_EQ(world->selectedArray.size(), 1u);

    // The same selection and a tap on the map: a move.
    tapAt(ground());
    EXPECT_EQ(soldier->unitAct, Movable::kActMove);
}

// Past about 12 px the view follows the finger over the minimap; the map itself never pans.
TEST_F(MiniMapTouchTest, ADragOnItKeepsTheViewFollowingTheFinger) {
    const Vec2 a(500, 500), b(900, 600);
    harness::touchDown(0, onMiniMap(a));
    harness::touchMove(0, onMiniMap(a) + Vec2(5, 5));  // 50 squared: not yet
    EXPECT_TRUE(near(world->getPosition(), viewCentredOn(a)));
    EXPECT_FALSE(world->isMapMovingByMiniMap);
    harness::touchMove(0, onMiniMap(b));
    EXPECT_TRUE(world->isMapMovingByMiniMap);
    EXPECT_TRUE(near(world->getPosition(), viewCentredOn(b)));
    harness::touchUp(0, onMiniMap(b));
    EXPECT_TRUE(near(world->getPosition(), viewCentredOn(b)));
}

// ---------------------------------------------------------------- box selection

TEST_F(BattleTouchTest, TheDragSelectModeMakesOneBoxSelectionInsteadOfAPan) {
    EnemyBase* first = own(UnitType::kSwordman, ground());
    EnemyBase* second = own(UnitType::kArcher, ground() + Vec2(60, 20));
    EnemyBase* outside = own(UnitType::kSwordman, ground() + Vec2(300, 0));
    auto* button = dynamic_cast<ui::Widget*>(ui::Helper::seekNodeByName(hud->rightBottomPanelForCampaign, "btnSelectDrag"));
    ASSERT_NE(button, nullptr);
    harness::tap(button->convertToWorldSpace(Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
    ASSERT_TRUE(hud->imgDragSelected->isVisible());

    const Vec2 start = world->getPosition();
    const Vec2 from = screenOf(ground() + Vec2(-40, -40)), to = screenOf(ground() + Vec2(100, 60));
    harness::touchDown(0, from);
    harness::touchMove(0, (from + to) / 2);
    harness::touchMove(0, to);
    // While the finger moves the box shows on the HUD, and the map stays.
    EXPECT_EQ(hud->draw->getPrimitives().size(), 1u);
    EXPECT_EQ(world->getPosition(), start);
    harness::touchUp(0, to);
    std::vector<EnemyBase*> selected(world->selectedArray.begin(), world->selectedArray.end());
    EXPECT_EQ(selected, (std::vector<EnemyBase*>{first, second}));
    EXPECT_FALSE(world->selectedArray.contains(outside));
    EXPECT_FALSE(hud->imgDragSelected->isVisible());
    EXPECT_TRUE(hud->draw->getPrimitives().empty());
    EXPECT_EQ(soundsPlayed("pencilShort.wav"), 1);

    // The mode is off: the same drag pans and selects nothing new.
    harness::drag(0, from, to);
    EXPECT_NE(world->getPosition(), start);
    EXPECT_EQ(world->selectedArray.size(), 2u);
}

// ---------------------------------------------------------------- the building template

class TemplateDragTest : public BattleTouchTest {
protected:
    void SetUp() override {
        BattleTouchTest::SetUp();
        worker = own(UnitType::kWorker, ground() + Vec2(-250, 0));
        world->selectUnit(worker);
        world->createBuildingTemplate(UnitType::kFarm, "farm.png");
        ASSERT_NE(world->buildingTemplate, nullptr);
    }
    Vec2 templateOnScreen() const { return screenOf(world->buildingTemplate->getPosition() + Vec2(75, 50)); }
    EnemyBase* worker = nullptr;
};

// 30 px is 900 squared, under the threshold of 1000: the template stays and the release only
// ends the armed command.
TEST_F(TemplateDragTest, AShortDragMovesNothingAndOnlyEndsTheCommand) {
    world->selectCommand(HudLayer::kBuildPage);
    const Vec2 corner = world->buildingTemplate->getPosition();
    const Vec2 from = templateOnScreen();
    harness::drag(0, from, from + Vec2(30, 0));
    EXPECT_FALSE(worker->isGoingToBuild);
    ASSERT_NE(world->buildingTemplate, nullptr);
    EXPECT_EQ(world->buildingTemplate->getPosition(), corner);
    EXPECT_EQ(world->selectedCommand, HudLayer::kNoCommand);
}

// Dragged onto free ground with one worker selected: the worker is sent to build there, once.
TEST_F(TemplateDragTest, ADragOntoFreeGroundOrdersTheBuildingOnce) {
    const Vec2 from = templateOnScreen();
    harness::touchDown(0, from);
    harness::touchMove(0, from + Vec2(-150, 40));
    harness::touchMove(0, from + Vec2(-200, 0));
    const Vec2 tile = world->buildingTemplateCoordinate;
    ASSERT_TRUE(world->isBuildingReadyToBuild);
    ASSERT_NE(world->buildingTemplate, nullptr);
    harness::touchUp(0, from + Vec2(-200, 0));
    EXPECT_TRUE(worker->isGoingToBuild);
    EXPECT_EQ(worker->builderBuildingIndex, UnitType::kFarm);
    EXPECT_EQ(worker->builderCoordinate, tile);
    EXPECT_EQ(world->buildingTemplate, nullptr);
    EXPECT_EQ(hud->getChildByName("btnCancelBuilding"), nullptr);
    // The worker's advanced page was opened for the next building.
    EXPECT_EQ(world->selectedCommand, HudLayer::kNoCommand);
    EXPECT_EQ(ring()[0], HudLayer::kBuildAirport);
}

TEST_F(TemplateDragTest, WithTwoUnitsSelectedNothingIsOrdered) {
    EnemyBase* other = own(UnitType::kSwordman, ground() + Vec2(-300, 0));
    world->selectUnit(other);
    const Vec2 from = templateOnScreen();
    harness::drag(0, from, from + Vec2(-200, 0));
    EXPECT_TRUE(world->isBuildingTemplateMoved);
    EXPECT_FALSE(worker->isGoingToBuild);
    EXPECT_NE(world->buildingTemplate, nullptr);
}

TEST_F(TemplateDragTest, AnOccupiedSiteOrdersNothingAndTheTemplateWaits) {
    centreOn(castle()->getPosition() + Vec2(300, 0));
    const Vec2 from = templateOnScreen();
    harness::drag(0, from, screenOf(castle()->getPosition()) + Vec2(75, 50) * world->layerScale);
    EXPECT_FALSE(world->isBuildingReadyToBuild);
    EXPECT_FALSE(worker->isGoingToBuild);
    EXPECT_NE(world->buildingTemplate, nullptr);
}

struct ClampCase {
    const char* name;
    Vec2 finger;  // the release point, screen pixels
    Vec2 corner;  // where the template's corner ends; -1: not clamped on that axis
    bool left, right, down, up;  // the edge-scroll flags while the finger is there
    friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
};

class TemplateClampTest : public TemplateDragTest, public ::testing::WithParamInterface<ClampCase> {};

// The template never leaves the map: its corner stays a tile in from the left and bottom edges
// and whole on the map at the right and top; a finger near a screen edge asks the step to scroll.
TEST_P(TemplateClampTest, TheCornerStaysOnTheMapAndTheEdgesAskForScrolling) {
    const ClampCase& c = GetParam();
    // The map's lower left corner on the screen for the left and bottom cases, its upper right for the others.
    if (c.corner.x == 50 || c.corner.y == 50)
        world->moveScreen(Vec2(300, 300));
    else
        world->moveScreen(Vec2(-1e6f, -1e6f));
    worker->setPosition(worldOf(Vec2(1184, 667)));
    world->createBuildingTemplate(UnitType::kFarm, "farm.png");
    const Vec2 from = templateOnScreen();
    harness::touchDown(0, from);
    harness::touchMove(0, c.finger);
    EXPECT_EQ(world->isMapMoveLeft, c.left);
    EXPECT_EQ(world->isMapMoveRight, c.right);
    EXPECT_EQ(world->isMapMoveDown, c.down);
    EXPECT_EQ(world->isMapMoveUp, c.up);
    const Vec2 corner = world->buildingTemplate->getPosition();
    if (c.corner.x >= 0) {
        EXPECT_EQ(corner.x, c.corner.x);
    }
    if (c.corner.y >= 0) {
        EXPECT_EQ(corner.y, c.corner.y);
    }
    harness::touchUp(0, c.finger);
    EXPECT_FALSE(world->isMapMoveLeft || world->isMapMoveRight || world->isMapMoveDown || world->isMapMoveUp);
}

// The farm is 3 x 2 on a 30 x 20 map: its corner lies at most at (1350, 900).
INSTANTIATE_TEST_SUITE_P(Corners, TemplateClampTest,
                         ::testing::Values(ClampCase{"lower left", {30, 40}, {50, 50}, true, false, true, false},
                                           ClampCase{"left", {30, 700}, {50, -1}, true, false, false, false},
                                           ClampCase{"upper right", {2350, 1320}, {1350, 900}, false, true, false, true},
                                           ClampCase{"top", {1184, 1300}, {-1, 900}, false, false, false, true}),
                         NameOfCase());

// Held near the left edge the view scrolls 30 px a step; released, it stops.
TEST_F(TemplateDragTest, TheViewScrollsWhileTheTemplateIsHeldAtAnEdge) {
    centreOn(Vec2(750, 500));
    const Vec2 from = templateOnScreen();
    const float x = world->getPositionX();
    harness::touchDown(0, from);
    harness::touchMove(0, Vec2(40, from.y));
    h.frames(2);
    EXPECT_FLOAT_EQ(world->getPositionX(), x + 60);
    harness::touchUp(0, Vec2(40, from.y));
    h.frames(2);
    EXPECT_FLOAT_EQ(world->getPositionX(), x + 60);
}

// While a template shows, a drag beside it never pans the map.
TEST_F(TemplateDragTest, DragsNeverPanWhileATemplateShows) {
    const Vec2 start = world->getPosition();
    harness::drag(0, Vec2(1184, 1000), Vec2(1184, 1010));
    EXPECT_EQ(world->getPosition(), start);
}

}  // namespace
