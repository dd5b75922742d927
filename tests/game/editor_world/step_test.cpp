// The editor world object and its game step: the constructor's defaults, the
// filing of placed units by side with the minimap redraws it asks for, depth
// order (also while paused), scrolling within the map, the clock, the dt cap,
// the cover layer, the fire input, pause, resume, the end of a game once it
// is cleared, and the teardown.
#include <ostream>
#include <string>

#include "EditorWorldFixture.h"
#include "actions/Actions.h"
#include "render/DrawNode.h"
#include "support/LogCapture.h"
#include "units/Laser.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// No set-up of its own: the tests open the world themselves, because one opens a stage without a
// cover, one checks a world that was only created, and some must start a log capture before
// opening.
class EditorWorldStepTest : public EditorWorldTest {};

TEST_F(EditorWorldStepTest, TheConstructorSetsTheDefaultsTheSimulationReliesOn) {
    // Only created, never opened, so the sizes of 70 are the values a world has before a stage is
    // loaded.
    EditorWorld* w = EditorWorld::create();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mapSizeWidth, 70);
    EXPECT_EQ(w->mapSizeHeight, 70);
    EXPECT_FALSE(w->isGameOver || w->isPaused || w->isInEvent || w->isGameClear);
    EXPECT_FALSE(w->isMapMoveLeft || w->isMapMoveRight || w->isMapMoveUp || w->isMapMoveDown);
    EXPECT_EQ(w->battleReadyCountDown, 3);
    EXPECT_EQ(w->labelPoolCount, 10);
    EXPECT_EQ(w->labelPoolIndex, 0);
    EXPECT_EQ(w->labelPool.size(), 10u);
    EXPECT_EQ(w->lastGameScheduleIndex, -1);
    EXPECT_EQ(w->selectedCommand, -1);
    EXPECT_EQ(w->currentQuestID, -1);
    EXPECT_EQ(w->lastMoveDirection, -1);
    EXPECT_EQ(w->secondTouchID, -1);
    EXPECT_EQ(w->loadedBulletCount, -1);
    EXPECT_EQ(w->totalBulletCount, -1);
    EXPECT_EQ(w->indexToWarp, -9999);
    EXPECT_EQ(w->maxLayerScale, 1.0f);
    EXPECT_EQ(w->minLayerScale, 1.0f);
    EXPECT_EQ(w->miniMapFrameWidth, 300);
    EXPECT_EQ(w->miniMapFrameHeight, 200);
    EXPECT_EQ(w->miniMapScale, 1.0f);
    EXPECT_EQ(w->miniMapStartPos, Vec2(10, 10));
    EXPECT_TRUE(w->isAutoTargetingOn);
    EXPECT_TRUE(w->blackSheepWell);
    EXPECT_TRUE(w->isSnowing);
    EXPECT_FALSE(w->testingFlag || w->isBattleStarted || w->readyToMove || w->resultDone || w->blockKeys);
    EXPECT_EQ(w->gold + w->lumber + w->foodInUse + w->foodMax, 0);
    EXPECT_EQ(w->totalKillUnit + w->kill + w->destroy + w->coin + w->room + w->boss + w->time + w->totalScore, 0);
    EXPECT_EQ(w->currentScore, 0);
    EXPECT_EQ(w->gameTimer, 0);
    EXPECT_EQ(w->laser, nullptr);
    EXPECT_EQ(w->resultLayer, nullptr);
    EXPECT_EQ(w->thePortal, nullptr);
    EXPECT_TRUE(w->strStage.empty());
    EXPECT_TRUE(w->unitStatTable.empty() && w->weaponStatTable.empty() && w->evolutionTable.empty());
    EXPECT_TRUE(w->MovableArray.empty() && w->MovableMissileArray.empty() && w->heroMissileArray.empty());
}

// Where a unit placed in one frame is after the next step.
struct Filing {
    const char* label;
    int side;
    bool enemy;  // isEnemy after the factory
    // The first four values double as indexes into the lists array of the test, so the two orders
    // must stay the same. kNowhere is 4, which the loop never reaches, so it demands that all four
    // lists lack the unit.
    enum List { kHeroes, kEnemies, kMutual, kReady, kNowhere } list;
    friend void PrintTo(const Filing& f, std::ostream* os) { *os << f.label; }
};

class EditorWorldFilingTest : public ::testing::WithParamInterface<Filing>, public EditorWorldTest {};

TEST_P(EditorWorldFilingTest, APlacedUnitJoinsItsSideListInTheNextStep) {
    const Filing& f = GetParam();
    ASSERT_NE(open(), nullptr);
    h.frames(1);
    EnemyBase* unit = place(UnitType::kSwordman, 10, 15, f.side);
    ASSERT_NE(unit, nullptr);
    // Set after placing and before the step that files, so a row can make flag and side disagree.
    unit->isEnemy = f.enemy;
    EXPECT_EQ(world->unitsToCreateArray.size(), 1u);
    h.frames(1);
    EXPECT_TRUE(world->unitsToCreateArray.empty());
    const Vector<EnemyBase*>* lists[] = {&world->heroArray, &world->enemyArray, &world->mutualArray,
                                         &world->readyHeroArray};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lists[i]->contains(unit), i == f.list) << "list " << i;
}

// The last two rows set flag against side. With the flag, a unit on the player's side still joins
// the enemies; without it, a unit of the enemy side leaves the queue and joins none of the lists.
INSTANTIATE_TEST_SUITE_P(
    EverySide, EditorWorldFilingTest,
    ::testing::Values(Filing{"own", Movable::kPlayerSide, false, Filing::kHeroes},
                      Filing{"enemy", Movable::kEnemySide, true, Filing::kEnemies},
                      Filing{"neutral", Movable::kNeutralSide, false, Filing::kMutual},
                      Filing{"waiting", Movable::kWaitingAlly, false, Filing::kReady},
                      Filing{"enemyOnOwnSide", Movable::kPlayerSide, true, Filing::kEnemies},
                      Filing{"sideOneWithoutEnemyFlag", Movable::kEnemySide, false, Filing::kNowhere}),
    [](const auto& info) { return std::string(info.param.label); });

// Which minimap layers a frame's placements redraw.
struct Redraw {
    const char* label;
    bool building, unit;
    bool moving, still;
    friend void PrintTo(const Redraw& r, std::ostream* os) { *os << r.label; }
};

class EditorWorldRedrawTest : public ::testing::WithParamInterface<Redraw>, public EditorWorldTest {};

TEST_P(EditorWorldRedrawTest, FilingRedrawsTheMovingLayerForUnitsAndTheStillLayerForBuildings) {
    const Redraw& r = GetParam();
    ASSERT_NE(open(), nullptr);
    h.frames(1);
    ASSERT_NE(world->drawMiniMapForMoving, nullptr);
    ASSERT_NE(world->drawMiniMapForNonMoving, nullptr);
    // A marker each layer loses only when it is redrawn; the half-second redraw is kept away.
    world->halfSecTimer = 10;
    // Drawn last, so each marker sits one below the count taken next. Its place at (-1, -1) sets
    // it apart from shapes drawn for things on the map.
    world->drawMiniMapForMoving->drawPoint(Vec2(-1, -1), 1, Color4F::RED);
    world->drawMiniMapForNonMoving->drawPoint(Vec2(-1, -1), 1, Color4F::RED);
    const size_t moving = world->drawMiniMapForMoving->getPrimitives().size();
    const size_t still = world->drawMiniMapForNonMoving->getPrimitives().size();
    if (r.building) place(UnitType::kFarm, 12, 12, Movable::kPlayerSide, true);
    if (r.unit) place(UnitType::kWorker, 10, 15);
    h.frames(1);
    // A redraw shows in two ways: fewer primitives than before, or another shape where the marker
    // was. The size is tested first to keep the index in range; before is at least 1, as the
    // marker itself was counted.
    auto hasMarker = [](DrawNode* node, size_t before) {
        return node->getPrimitives().size() >= before && node->getPrimitives()[before - 1].points.front() == Vec2(-1, -1);
    };
    EXPECT_EQ(!hasMarker(world->drawMiniMapForMoving, moving), r.moving);
    EXPECT_EQ(!hasMarker(world->drawMiniMapForNonMoving, still), r.still);
}

INSTANTIATE_TEST_SUITE_P(Placements, EditorWorldRedrawTest,
                         ::testing::Values(Redraw{"buildingsOnly", true, false, false, true},
                                           Redraw{"unitsOnly", false, true, true, false},
                                           Redraw{"both", true, true, true, true},
                                           Redraw{"nothing", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(EditorWorldStepTest, APausedWorldKeepsDepthOrderButFilesOnlyAfterResume) {
    ASSERT_NE(open(), nullptr);
    EnemyBase* standing = place(UnitType::kSwordman, 10, 10);
    h.frames(1);
    ASSERT_TRUE(world->heroArray.contains(standing));
    world->pauseLayer();
    EXPECT_TRUE(world->isPaused);
    // Moved while paused, so a correct order afterwards must come from the paused step. The order
    // is minus the box's lower edge, cut to a whole number: an edge at 98.6 gives -98, and a unit
    // lower on the screen is drawn in front.
    standing->setPosition(Vec2(300, 123));
    EnemyBase* late = place(UnitType::kSwordman, 11, 11);
    const float clock = world->gameTimer;
    h.frames(2);
    EXPECT_EQ(standing->getLocalZOrder(), -int(standing->getBoundingBox().getMinY()));
    EXPECT_EQ(world->unitsToCreateArray.size(), 1u);
    EXPECT_FALSE(world->heroArray.contains(late));
    EXPECT_EQ(world->gameTimer, clock);
    world->resumeLayer();
    EXPECT_FALSE(world->isPaused);
    h.frames(1);
    EXPECT_TRUE(world->heroArray.contains(late));
}

TEST_F(EditorWorldStepTest, FlyingUnitsKeepTheirOwnDrawingOrder) {
    ASSERT_NE(open(), nullptr);
    EnemyBase* helicopter = place(UnitType::kHelicopter, 10, 10);
    h.frames(2);
    // Depth ordering would give a negative number here, since the box lies well above y = 0; 10
    // shows that the step left it alone.
    EXPECT_EQ(helicopter->getLocalZOrder(), 10);
}

TEST_F(EditorWorldStepTest, PausingFreezesTheEnemiesAndResumingLetsThemGo) {
    ASSERT_NE(open(), nullptr);
    EnemyBase* enemy = place(UnitType::kOrcAxe, 10, 10, Movable::kEnemySide);
    EnemyBase* own = place(UnitType::kSwordman, 12, 10);
    // This step files the enemy. The pause works through the world's lists, so the enemy has to be
    // in one before pauseLayer() is called.
    h.frames(1);
    enemy->runAction(MoveBy::create(1, Vec2(100, 0)));
    // The own unit is the control: it keeps moving through the paused frames, which shows that
    // actions still run and that the enemy stands still because of the pause.
    own->runAction(MoveBy::create(1, Vec2(100, 0)));
    const Vec2 enemyAt = enemy->getPosition(), ownAt = own->getPosition();
    world->pauseLayer();
    h.frames(10);
    EXPECT_EQ(enemy->getPosition(), enemyAt);
    EXPECT_NE(own->getPosition(), ownAt);  // only the four lists are paused
    world->resumeLayer();
    h.frames(10);
    EXPECT_NE(enemy->getPosition(), enemyAt);
}

// Scrolling by the flags, 30 points a flag and step, within the map (20 x 20 tiles: 1000 x 1000 points).
struct Scroll {
    const char* label;
    Size window;
    Vec2 start;
    bool up, down, left, right;
    int frames;
    // The layer moves against the view, so scrolling up or right makes its position negative. The
    // limit there is window minus map: 800 - 1000 = -200 and 480 - 1000 = -520; the other limit is
    // 0. A window larger than the map makes the first limit positive, and with all four flags set
    // it wins: 1200 - 1000 = 200 and 1100 - 1000 = 100.
    Vec2 expected;
    friend void PrintTo(const Scroll& s, std::ostream* os) { *os << s.label; }
};

// The window size is needed when the fixture is constructed, so this suite takes
// EditorWorldFixture directly and forwards SetUp and TearDown to it. GetParam() works in the
// constructor because gtest sets the parameter before it creates the test.
class EditorWorldScrollTest : public ::testing::TestWithParam<Scroll>, public EditorWorldFixture {
protected:
    EditorWorldScrollTest() : EditorWorldFixture(GetParam().window.width, GetParam().window.height) {}
    void SetUp() override { setUp(); }
    void TearDown() override { tearDown(); }
};

TEST_P(EditorWorldScrollTest, TheFlagsScrollThirtyPointsAStepAndStopAtTheMapsEdges) {
    const Scroll& s = GetParam();
    ASSERT_NE(open(), nullptr);
    world->moveScreen(s.start);
    world->isMapMoveUp = s.up;
    world->isMapMoveDown = s.down;
    world->isMapMoveLeft = s.left;
    world->isMapMoveRight = s.right;
    h.frames(s.frames);
    EXPECT_EQ(world->getPosition(), s.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EdgesAndCorners, EditorWorldScrollTest,
    ::testing::Values(
        Scroll{"upOneStep", {800, 480}, {0, 0}, true, false, false, false, 1, {0, -30}},
        Scroll{"upToTheTop", {800, 480}, {0, 0}, true, false, false, false, 30, {0, -520}},
        Scroll{"downToTheBottom", {800, 480}, {0, -100}, false, true, false, false, 10, {0, 0}},
        Scroll{"leftToTheLeftEdge", {800, 480}, {-100, 0}, false, false, true, false, 10, {0, 0}},
        Scroll{"rightToTheRightEdge", {800, 480}, {0, 0}, false, false, false, true, 30, {-200, 0}},
        Scroll{"upAndRightDiagonally", {800, 480}, {0, 0}, true, false, false, true, 2, {-60, -60}},
        Scroll{"upAndRightIntoTheCorner", {800, 480}, {0, 0}, true, false, false, true, 40, {-200, -520}},
        Scroll{"mapUnderTheScreen", {1200, 1100}, {0, 0}, true, true, true, true, 5, {200, 100}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EditorWorldStepTest, TheClockIsWrittenJustAfterEachWholeSecond) {
    ASSERT_NE(open(), nullptr);
    // Starts from a known zero, whatever opening did to the clock. The steps are multiples of a
    // quarter second, which floats hold exactly, so the sums 1.0, 1.25, 2.0 and 2.25 carry no
    // rounding error.
    world->gameTimer = 0;
    world->lastTick = 0;
    hud->lblTimer->setString("before");
    world->gravityUpdate(1.0f);  // exactly one second: not yet past it
    EXPECT_EQ(hud->lblTimer->getString(), "before");
    world->gravityUpdate(0.25f);
    EXPECT_EQ(hud->lblTimer->getString(), "00:01");
    EXPECT_EQ(world->lastTick, 1);
    // Brings the clock to exactly 2.0. The text changes only once the time is past the second, so
    // it still shows 00:01.
    world->gravityUpdate(0.75f);
    EXPECT_EQ(hud->lblTimer->getString(), "00:01");
    world->gravityUpdate(0.25f);
    EXPECT_EQ(hud->lblTimer->getString(), "00:02");
}

TEST_F(EditorWorldStepTest, ALongFrameCountsInFullOnTheClockButCappedOnTheTimeBudget) {
    ASSERT_NE(open(), nullptr);
    const float clock = world->gameTimer;
    // Set by hand to compare what one step of 0.1 does to each: the clock and this timer take all
    // of it, the budget only 0.03, going from 100 to 99.97.
    world->doubleClickTimer = 1.0f;
    gm->totalTime = 100;
    world->gravityUpdate(0.1f);
    EXPECT_FLOAT_EQ(world->gameTimer, clock + 0.1f);
    EXPECT_FLOAT_EQ(world->doubleClickTimer, 0.9f);
    EXPECT_FLOAT_EQ(gm->totalTime, 99.97f);
    gm->totalTime = 0;
    world->gravityUpdate(0.1f);
    EXPECT_EQ(gm->totalTime, 0);  // counted only while above 0
}

TEST_F(EditorWorldStepTest, TheCoverTurnsSeeThroughWhileItsFirstTileHoldsATile) {
    ASSERT_NE(open(), nullptr);
    TMXLayer* cover = world->stageCover;
    ASSERT_NE(cover, nullptr);
    // The tile at (0, 0) is the switch and gets replaced below, so the opacity is read from
    // another tile of the layer, which stays in place.
    Sprite* shown = cover->getTileAt(Vec2(3, 0));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(world->isStageCoverTransparent);
    EXPECT_EQ(shown->getOpacity(), 167);
    EXPECT_EQ(cover->getLocalZOrder(), 100);
    // GID 0 empties the tile. The cover is checked only after the next step, which makes it opaque
    // and drops it from order 100 to 1.
    cover->setTileGID(0, Vec2(0, 0));
    h.frames(1);
    EXPECT_FALSE(world->isStageCoverTransparent);
    EXPECT_EQ(shown->getOpacity(), 255);
    EXPECT_EQ(cover->getLocalZOrder(), 1);
    cover->setTileGID(1, Vec2(0, 0));
    h.frames(1);
    EXPECT_TRUE(world->isStageCoverTransparent);
    EXPECT_EQ(shown->getOpacity(), 167);
}

TEST_F(EditorWorldStepTest, WithoutACoverLayerTheStepLeavesTheCoverAlone) {
    // Has to exist before open(), which is where the missing layer is logged.
    harness::LogCapture log;
    ASSERT_NE(open(kNoCover), nullptr);
    EXPECT_EQ(world->stageCover, nullptr);
    EXPECT_TRUE(log.contains("no \"stage_cover\" layer"));
    h.frames(3);
    EXPECT_FALSE(world->isStageCoverTransparent);
    // The clock has moved, so the step did run without a cover and was not merely skipped.
    EXPECT_GT(world->gameTimer, 0);
}

TEST_F(EditorWorldStepTest, TheFireKeyFiresOnItsCoolDownAndItsReleaseDropsTheBeam) {
    ASSERT_NE(open(), nullptr);
    auto* beam = new Laser();
    beam->autorelease();
    world->addChild(beam);
    world->laser = beam;
    gm->firePressed = true;
    world->gravityUpdate(0.01f);
    // Firing starts the cool-down at its full 0.3, and this same step takes nothing off it yet.
    EXPECT_FLOAT_EQ(world->playerFireCoolTimeMax, 0.3f);
    EXPECT_FLOAT_EQ(world->playerFireCoolTime, 0.3f);
    EXPECT_EQ(world->laser, beam);  // held: the beam stays
    // Letting go removes the beam in the very next step, although far less time than the cool-down
    // of 0.3 has passed.
    gm->firePressed = false;
    world->gravityUpdate(0.01f);
    EXPECT_EQ(world->laser, nullptr);
    EXPECT_EQ(beam->getParent(), nullptr);
}

TEST_F(EditorWorldStepTest, AClearedGameEndsOnceAndTheStepStops) {
    ASSERT_NE(open(), nullptr);
    EnemyBase* enemy = place(UnitType::kOrcAxe, 10, 10, Movable::kEnemySide);
    h.frames(1);
    // The flag alone is enough: the next step sees it, ends the game as won and unschedules itself
    // together with its four side passes, while bubbleUpdate keeps running.
    world->isGameClear = true;
    h.frames(1);
    EXPECT_FALSE(world->isGameOver);  // won
    for (const char* key : {"gravityUpdate", "gravityUpdateForCoins", "gravityUpdateForStraight",
                            "gravityUpdateForCustomMoving", "gravityUpdateForFlyingOrSwimingEnemies"})
        EXPECT_FALSE(world->isScheduled(key)) << key;
    EXPECT_TRUE(world->isScheduled("bubbleUpdate"));
    const float clock = world->gameTimer;
    const Vec2 enemyAt = enemy->getPosition();
    // Started after the end, so it shows that the freeze also holds back actions added later, not
    // only those already running.
    enemy->runAction(MoveBy::create(1, Vec2(100, 0)));  // the enemies stay frozen
    h.frames(5);
    EXPECT_EQ(world->gameTimer, clock);
    EXPECT_EQ(enemy->getPosition(), enemyAt);
}

TEST_F(EditorWorldStepTest, ALostGameLeavesTheWorldOver) {
    ASSERT_NE(open(), nullptr);
    // false means lost. isGameOver tells a defeat from a win: the cleared game above ends with it
    // still false.
    world->endGame(false);
    EXPECT_TRUE(world->isGameOver);
}

TEST_F(EditorWorldStepTest, TheSetUpSchedulesTheStepAndItsSidePasses) {
    ASSERT_NE(open(), nullptr);
    for (const char* key : {"gravityUpdate", "gravityUpdateForCoins", "gravityUpdateForStraight",
                            "gravityUpdateForCustomMoving", "gravityUpdateForFlyingOrSwimingEnemies", "bubbleUpdate",
                            "makeSomeBubbles"})
        EXPECT_TRUE(world->isScheduled(key)) << key;
}

TEST_F(EditorWorldStepTest, TheTeardownLeavesNothingScheduledAndNoPointersInTheGameManager) {
    harness::LogCapture log;
    ASSERT_NE(open(), nullptr);
    // A portal brings the sucking pass with it, one more thing for the teardown to stop, along
    // with the suckingObject and thePortal pointers it has to clear.
    world->createPortal(Vec2(300, 300));
    ASSERT_TRUE(world->isScheduled("sucking"));
    world->retain();  // the scene lets go of it when it is replaced; the test looks at it first
    // This call on the HUD sets off the whole teardown. The log line shows that removeUsedAssets
    // ran, and the scheduled passes, the children and both of the manager's pointers must be gone
    // when it returns.
    hud->removeListener();
    EXPECT_TRUE(log.contains("EditorWorld removeUsedAssets"));
    for (const char* key : {"gravityUpdate", "bubbleUpdate", "makeSomeBubbles", "sucking", "gravityUpdateForCoins"})
        EXPECT_FALSE(world->isScheduled(key)) << key;
    EXPECT_EQ(world->getChildrenCount(), 0);
    EXPECT_EQ(world->suckingObject, nullptr);
    EXPECT_EQ(world->thePortal, nullptr);
    EXPECT_EQ(gm->getEditorHud(), nullptr);
    EXPECT_EQ(gm->getWorld(), nullptr);
    world->release();
}

}  // namespace
