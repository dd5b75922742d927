// Fog of war as units walk, the camera clamp and the minimap's fit.
#include <ostream>

#include "game/BattleWorldFixture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// stage2.tmx is 12 x 8 tiles: a fog grid of 6 x 4 cells.
Fog* cell(HelloWorld* world, int c, int r) { return world->fogArray.at(size_t(c + r * 6)); }

class FogCameraTest : public BattleWorldTest {};

TEST_F(FogCameraTest, FogCellIndexFollowsHundredPixelColumnsAndRefusesPointsOffTheGrid) {
    start(2);
    ASSERT_EQ(world->fogArray.size(), 24u);
    EXPECT_EQ(world->getFogIndex(Vec2(99.9f, 0)), 0);
    EXPECT_EQ(world->getFogIndex(Vec2(100, 0)), 1);
    EXPECT_EQ(world->getFogIndex(Vec2(0, 100)), 6);
    EXPECT_EQ(world->getFogIndex(Vec2(-1, 50)), -1);
    EXPECT_EQ(world->getFogIndex(Vec2(600, 50)), -1);  // would wrap into the next row
    EXPECT_EQ(world->getFogIndex(Vec2(50, 400)), -1);
}

TEST_F(FogCameraTest, FogClearsAroundAWalkingWorkerAndStaysExploredBehindIt) {
    start(2);
    EnemyBase* worker = place(UnitType::kWorker, 0, Vec2(50, 50));
    ASSERT_TRUE(worker);
    h.advance(0.6);
    EXPECT_EQ(cell(world, 0, 0)->appliedState, 3);
    EXPECT_FALSE(cell(world, 0, 0)->isVisible());
    EXPECT_EQ(cell(world, 1, 1)->appliedState, 3);
    EXPECT_EQ(cell(world, 2, 0)->appliedState, 2);  // the far ring dims
    EXPECT_EQ(cell(world, 2, 0)->getOpacity(), 100);
    EXPECT_EQ(cell(world, 2, 2)->appliedState, 0);  // a far-ring corner is not seen
    EXPECT_EQ(cell(world, 5, 3)->appliedState, 0);

    worker->setPosition(Vec2(550, 350));
    h.advance(0.6);
    EXPECT_EQ(cell(world, 0, 0)->appliedState, 1);
    EXPECT_TRUE(cell(world, 0, 0)->isVisible());
    EXPECT_EQ(cell(world, 0, 0)->getOpacity(), 150);
    EXPECT_EQ(cell(world, 2, 0)->appliedState, 1);
    EXPECT_EQ(cell(world, 5, 3)->appliedState, 3);
    h.advance(2);
    EXPECT_EQ(cell(world, 0, 0)->appliedState, 1);  // explored cells stay so until seen again
}

// Sight wins over the outer ring: a cell next to one worker stays fully
// visible though it lies in the far ring of another worker counted after it.
TEST_F(FogCameraTest, CellInOneUnitsSightStaysVisibleInsideAnothersOuterRing) {
    start(2);
    EnemyBase* near = place(UnitType::kWorker, 0, Vec2(50, 50));  // cell (0, 0): sees (1, 0) and (1, 1)
    EnemyBase* far = place(UnitType::kWorker, 0, Vec2(350, 50));  // cell (3, 0): (1, 0) and (1, 1) are its outer ring
    ASSERT_TRUE(near && far);
    h.advance(0.6);
    for (int r : {0, 1}) {
        EXPECT_EQ(cell(world, 1, r)->appliedState, Fog::kInSight) << r;
        EXPECT_FALSE(cell(world, 1, r)->isVisible()) << r;
    }
    EXPECT_EQ(cell(world, 5, 0)->appliedState, Fog::kEdgeOfSight);  // an outer-ring cell nobody sees
}

TEST_F(FogCameraTest, EnemyBuildingSeenOnceStaysShownWhileAnEnemySoldierHides) {
    start(2);
    EnemyBase* worker = place(UnitType::kWorker, 0, Vec2(450, 250));
    EnemyBase* soldier = place(UnitType::kSwordman, 1, Vec2(550, 350));
    EnemyBase* barracks = place(UnitType::kBarracks, 1, Vec2(550, 250));
    ASSERT_TRUE(worker && soldier && barracks);
    h.advance(0.6);
    EXPECT_FALSE(soldier->isUnderFog);
    EXPECT_FALSE(barracks->isUnderFog);
    EXPECT_TRUE(barracks->isDetected);
    worker->setPosition(Vec2(50, 50));
    h.advance(0.6);
    EXPECT_TRUE(soldier->isUnderFog);
    EXPECT_FALSE(barracks->isUnderFog);
}

TEST_F(FogCameraTest, RaidRevealsTheWholeMapAtTheFirstUpdate) {
    start(2);
    gm->currentStageIndex = -3;
    EnemyBase* soldier = place(UnitType::kSwordman, 1, Vec2(550, 350));
    h.advance(0.6);
    EXPECT_TRUE(world->isRevealingMap);
    for (Fog* fog : world->fogArray) EXPECT_EQ(fog->appliedState, 3);
    EXPECT_FALSE(soldier->isUnderFog);
}

struct ClampCase {
    Vec2 wanted, expected;
    friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.wanted.x << ", " << c.wanted.y; }
};
class CameraClampTest : public BattleWorldTest, public ::testing::WithParamInterface<ClampCase> {};

// stage6.tmx is 60 x 40 tiles, zoom 2, window 2368 x 1334: up to 500 screen pixels beyond each edge.
TEST_P(CameraClampTest, CameraStaysWithinTheMarginOfTheMap) {
    start(6);
    world->moveScreen(GetParam().wanted);
    EXPECT_EQ(world->getPosition(), GetParam().expected);
    EXPECT_FLOAT_EQ(world->viewRect.origin.x, -GetParam().expected.x / 2);
    EXPECT_FLOAT_EQ(world->viewRect.size.width, 2368.0f / 2);
}

INSTANTIATE_TEST_SUITE_P(Positions, CameraClampTest,
                         ::testing::Values(ClampCase{{800, -100000}, {500, -3166}},
                                           ClampCase{{-100000, 800}, {-4132, 500}},
                                           ClampCase{{-1000, -1000}, {-1000, -1000}}));

TEST_F(FogCameraTest, MiniMapFitsAWideMapAcrossTheFrame) {
    start(6);
    EXPECT_FLOAT_EQ(world->miniMapScale, 400.0f / 3000);
    EXPECT_NEAR(world->miniMapDrawStartPos.y, 66.67f, 0.01f);
    EXPECT_FLOAT_EQ(world->miniMapDrawStartPos.x, 0);
    EXPECT_FLOAT_EQ(world->miniMapWidth, 400);
    EXPECT_NEAR(world->miniMapHeight, 266.67f, 0.01f);
    EXPECT_NEAR(world->miniMapBit, 6.67f, 0.01f);
}

TEST_F(FogCameraTest, CameraDoesNotMoveInTheHeroArena) {
    start(6);
    world->gameMode = 6;
    const Vec2 before = world->getPosition();
    world->moveScreen(Vec2(-3000, -2000));
    EXPECT_EQ(world->getPosition(), before);
}

}  // namespace
