// The action game's traps: the spikes' two-second toggle, the spike wall's
// turns and its one shake per contact run, the swinging axe and the flying
// knife, every trap freed by the autorelease pool, and a gun's queued missile
// launched by the editor world's fire loop with a flash.
#include <gtest/gtest.h>

#include "base/WeakPtr.h"
#include "game/BattleWorldFixture.h"
#include "game/editor_world/EditorWorldFixture.h"
#include "render/Sprite.h"
#include "units/FireableBase.h"
#include "units/Traps.h"

namespace {

using engine::Vec2;

class TrapTest : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        ASSERT_TRUE(start(2));
    }
};

TEST_F(TrapTest, SpikesComeOutAndHideEveryTwoSeconds) {
    HiddenSpike* spike = HiddenSpike::create();
    ASSERT_NE(spike, nullptr);
    world->batch->addChild(spike);
    EXPECT_TRUE(spike->immortal);
    EXPECT_FALSE(spike->canMove);
    h.advance(1.9);
    EXPECT_FALSE(spike->isDamaging);
    h.advance(0.2);
    EXPECT_TRUE(spike->isDamaging);
    h.advance(2.0);
    EXPECT_FALSE(spike->isDamaging);
}

TEST_F(TrapTest, TwoWallHitsRollingRightShakeOnceAndTheTickTurnsTheWallBackSlowly) {
    SpikeWall* wall = SpikeWall::create();
    ASSERT_NE(wall, nullptr);
    world->batch->addChild(wall);
    EXPECT_TRUE(wall->wantsToGoLeft);
    wall->wantsToGoLeft = false;  // rolling right, as after a turn
    wall->wantsToGoRight = true;
    const auto actions = world->getNumberOfRunningActions();
    wall->encounteredWall();
    wall->encounteredWall();
    EXPECT_EQ(world->getNumberOfRunningActions(), actions + 1);
    EXPECT_TRUE(wall->isReadyToMove);
    h.advance(1.05);
    EXPECT_TRUE(wall->wantsToGoLeft);
    EXPECT_FALSE(wall->wantsToGoRight);
    EXPECT_EQ(wall->extraSpeed, SpikeWall::kLeftSpeed);
    EXPECT_FALSE(wall->isReadyToMove);
    // Moving left: no shake, but the next tick still turns it.
    h.advance(0.5);
    const auto settled = world->getNumberOfRunningActions();
    wall->encounteredWall();
    EXPECT_EQ(world->getNumberOfRunningActions(), settled);
    h.advance(1.0);
    EXPECT_TRUE(wall->wantsToGoRight);
    EXPECT_EQ(wall->extraSpeed, SpikeWall::kRightSpeed);
}

TEST_F(TrapTest, TheAxeSwingsOnAPivotAboveItAndTheKnifeSpins) {
    SwingAxe* axe = SwingAxe::create();
    FlyingKnife* knife = FlyingKnife::create();
    ASSERT_TRUE(axe && knife);
    world->batch->addChild(axe);
    world->batch->addChild(knife);
    EXPECT_EQ(axe->getAnchorPoint(), Vec2(0.5f, -2.0f));
    EXPECT_FALSE(axe->canMove);
    EXPECT_TRUE(knife->immortal);
    EXPECT_EQ(knife->monitoringDistance, 1000);
    h.advance(0.25);
    EXPECT_NEAR(axe->getRotation(), 50, 1);
    EXPECT_NEAR(knife->getRotation(), 180, 4);
}

// Each create() hands its trap to the autorelease pool, so the map's removal of a trap frees it.
TEST_F(TrapTest, EveryTrapIsFreedOnceTheMapLetsItGo) {
    engine::Node* holder = engine::Node::create();
    world->batch->addChild(holder);
    engine::WeakPtr<EnemyBase> traps[] = {
        HiddenSpike::create(), SpikeWall::create(), SwingAxe::create(), FlyingKnife::create(),
        FireableBase::create(1, 30, 0, "workerAxeStand0.png", 0, 0, 6, 6, 100)};
    for (auto& trap : traps) {
        ASSERT_TRUE(trap);
        holder->addChild(trap.get());
    }
    h.frames(2);
    for (auto& trap : traps) EXPECT_TRUE(trap);
    holder->removeFromParentAndCleanup(true);
    h.frames(1);  // the frame's end drains the pool
    for (auto& trap : traps) EXPECT_FALSE(trap);
}

class GunTrapTest : public EditorWorldTest {};

TEST_F(GunTrapTest, AQueuedMissileIsLaunchedByTheFireLoopWithAFlash) {
    ASSERT_NE(open(), nullptr);
    h.frames(1);
    FireableBase* gun = FireableBase::create(1, 30, 0, "workerAxeStand0.png", 2, 10, 6, 6, 300);
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->sptGun, nullptr);
    EXPECT_EQ(gun->sptGun->getParent(), gun);
    EXPECT_FLOAT_EQ(gun->fireCoolTime, 1.5f);
    EXPECT_EQ(gun->monitoringDistance, 300);
    world->spriteBatch->addChild(gun);
    world->fireableArray.pushBack(gun);
    Movable* missile = Movable::createMovable(EditorWorld::kStraightMissile, 5, 0, "arrow.png");
    missile->setTag(EditorWorld::kStraightMissile);
    missile->setPosition(Vec2(320, 240));
    gun->missileArray.pushBack(missile);
    const auto children = world->getChildrenCount();
    world->enemyFireLoop(0);
    EXPECT_TRUE(gun->missileArray.empty());
    EXPECT_TRUE(world->straightMovingArray.contains(missile));
    EXPECT_TRUE(world->enemyMissileArray.contains(missile));
    EXPECT_EQ(missile->getParent(), world->spriteBatch);
    EXPECT_EQ(world->getChildrenCount(), children + 1);  // the flash
}

}  // namespace
