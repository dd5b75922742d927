// The side passes of the game step: the shared effect tick, missiles against
// the other side's units, firing objects and breakable map objects.
#include "game/BattleWorldFixture.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Sets up units, missiles, a firing object and a crate by hand and mostly calls one pass of the
// step at a time, so that an effect can be traced to a single call. Which pass handles a missile
// depends on the list it is in: enemyMissileArray for shots at the player's units,
// heroMissileArray for shots at enemies and breakable objects. A spent missile leaves its list,
// and a unit that dies leaves the list of its side.
class SidePassTest : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        start(2);
    }
    // A missile of `damage` centred on `at`, 20 x 20 pixels.
    Movable* missile(Vec2 at, int damage, bool isEnemy, int tag = 19) {
        Movable* m = Movable::createMovable(100, damage, 0, "arrow.png");
        m->setContentSize(Size(20, 20));
        m->setPosition(at);
        m->isEnemy = isEnemy;
        m->setTag(tag);
        // The missile is now in the scene but in no list; a test has to push it into one before a
        // pass will see it.
        world->batch->addChild(m);
        return m;
    }
    EnemyBase* unit(int side, Vec2 at) {
        EnemyBase* u = place(UnitType::kSwordman, side, at);
        h.frames(2);  // filed into its side's list
        return u;
    }
};

// The first call leaves 0.016 on the timer. The second brings it to 0.026, which reaches the
// period, and the timer goes back to exactly 0 without keeping the remainder.
TEST_F(SidePassTest, TheEffectTickComesWhenTheSharedTimerReachesItsPeriod) {
    world->missileEffectCollapsedTime = 0;
    world->enemyUpdate(0.016f);
    EXPECT_FLOAT_EQ(world->missileEffectCollapsedTime, 0.016f);
    world->enemyUpdate(0.010f);
    EXPECT_EQ(world->missileEffectCollapsedTime, 0.0f);
    world->isGameOver = true;  // a finished battle leaves the timer alone
    world->enemyUpdate(0.010f);
    EXPECT_EQ(world->missileEffectCollapsedTime, 0.0f);
}

TEST_F(SidePassTest, StepsWithEmptyListsChangeNoUnit) {
    EnemyBase* own = unit(0, Vec2(200, 200));
    EnemyBase* enemy = unit(1, Vec2(400, 200));
    const int ownEnergy = own->energy, enemyEnergy = enemy->energy;
    h.advance(1);
    EXPECT_EQ(own->energy, ownEnergy);
    EXPECT_EQ(enemy->energy, enemyEnergy);
    EXPECT_TRUE(world->enemyMissileArray.empty());
    EXPECT_TRUE(world->heroMissileArray.empty());
}

struct HitCase {
    int damage;
    bool immortal;
    // For the other cases this is the exact loss from a starting energy of 50.
    int energyLost;  // -1: the unit dies
};
class EnemyMissileTest : public SidePassTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyMissileTest, AnEnemyMissileHurtsThePlayersUnitItMeetsAndIsSpent) {
    const HitCase c = GetParam();
    EnemyBase* own = unit(0, Vec2(200, 200));
    // With a defence of 3, damage 13 takes 10 and leaves 40; damage 2 would come to -1 and is
    // raised to 1, leaving 49; damage 80 comes to 77, more than the 50 there is, and kills.
    own->dp = 3;
    own->energy = 50;
    own->immortal = c.immortal;
    Movable* m = missile(own->getPosition(), c.damage, true);
    world->enemyMissileArray.pushBack(m);
    world->enemyUpdate(0.001f);
    // Holds in all four cases: the missile is used up even when the unit is immortal or dies of
    // the hit.
    EXPECT_TRUE(world->enemyMissileArray.empty());
    EXPECT_FALSE(m->getParent());
    if (c.energyLost < 0) {
        EXPECT_TRUE(own->isDead);
        EXPECT_FALSE(world->heroArray.contains(own));
    } else {
        EXPECT_EQ(own->energy, 50 - c.energyLost);
        EXPECT_FALSE(own->isDead);
    }
}

INSTANTIATE_TEST_SUITE_P(Hits, EnemyMissileTest,
                         ::testing::Values(HitCase{13, false, 10},  // defence taken off
                                           HitCase{2, false, 1},    // at least 1
                                           HitCase{13, true, 0},    // immortal: spent, no harm
                                           HitCase{80, false, -1}));

TEST_F(SidePassTest, AMissileThatMeetsNobodyStaysOnItsWay) {
    EnemyBase* own = unit(0, Vec2(200, 200));
    Movable* m = missile(own->getPosition() + Vec2(300, 0), 20, true);
    world->enemyMissileArray.pushBack(m);
    world->enemyUpdate(0.001f);
    EXPECT_TRUE(world->enemyMissileArray.contains(m));
    // Switched off before the missile is put right on the unit, so that the flag alone can be what
    // prevents the hit.
    m->isHurting = false;
    m->setPosition(own->getPosition());
    world->enemyUpdate(0.001f);
    EXPECT_TRUE(world->enemyMissileArray.contains(m));  // a harmless missile passes through
}

TEST_F(SidePassTest, ThePlayersMissileHurtsAnEnemyWithinReachAndKillsIt) {
    EnemyBase* enemy = unit(1, Vec2(400, 200));
    // Without defence each hit takes its full 5: energy goes from 8 to 3, and the second hit uses
    // up the rest.
    enemy->dp = 0;
    enemy->energy = 8;
    Movable* high = missile(enemy->getPosition() + Vec2(0, 60), 5, false);
    world->heroMissileArray.pushBack(high);
    world->missileUpdate(0.001f);
    EXPECT_EQ(enemy->energy, 8);  // more than 50 pixels above: passes over
    high->setPosition(enemy->getPosition());
    world->missileUpdate(0.001f);
    EXPECT_EQ(enemy->energy, 3);
    EXPECT_FALSE(world->heroMissileArray.contains(high));
    // The first missile was spent on its hit, so a new one is needed.
    Movable* second = missile(enemy->getPosition(), 5, false);
    world->heroMissileArray.pushBack(second);
    world->missileUpdate(0.001f);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_FALSE(world->enemyArray.contains(enemy));
}

// Each queued missile is filed twice: by isEnemy into the enemy's or the player's missile list,
// and by tag into the list for its way of moving, 16 for chasing and 15 for straight.
TEST_F(SidePassTest, AFiringObjectReleasesItsQueueIntoTheListsOfEachMissilesKind) {
    Movable* gun = Movable::createMovable(100, 1, 0, "arrow.png");
    world->batch->addChild(gun);
    world->fireableArray.pushBack(gun);
    Movable* chasing = missile(Vec2(100, 100), 5, true, 16);
    // The helper has already put it on the batch. It is taken off again so that the last check
    // proves that the fire loop adds it.
    chasing->removeFromParent();
    Movable* straight = missile(Vec2(100, 100), 5, false, 15);
    gun->missileQueue.pushBack(chasing);
    gun->missileQueue.pushBack(straight);
    world->enemyFireLoop(0.016f);
    EXPECT_TRUE(gun->missileQueue.empty());
    EXPECT_TRUE(world->enemyMissileArray.contains(chasing));
    EXPECT_TRUE(world->chasingMissileArray.contains(chasing));
    EXPECT_TRUE(world->heroMissileArray.contains(straight));
    EXPECT_TRUE(world->straightMovingArray.contains(straight));
    EXPECT_EQ(chasing->getParent(), world->batch);
}

TEST_F(SidePassTest, ABreakableObjectIsDestroyedAndScoredWhenItsEnergyRunsOut) {
    EnemyBase* crate = place(UnitType::kMapTree, 2, Vec2(300, 300));
    h.frames(2);
    // Two hits of 8 are needed: the first leaves 4, the second takes more than is left. The hit
    // tried in between must not count.
    crate->energy = 12;
    crate->secondTag = 2;
    world->destructableArray.pushBack(crate);
    Movable* first = missile(crate->getPosition(), 8, false);
    world->heroMissileArray.pushBack(first);
    world->destructableUpdate();
    EXPECT_EQ(crate->energy, 4);  // below 10 a hit lands whole
    EXPECT_FALSE(world->heroMissileArray.contains(first));
    EXPECT_FALSE(first->getParent());

    crate->untouchable = true;
    Movable* ignored = missile(crate->getPosition(), 8, false);
    world->heroMissileArray.pushBack(ignored);
    world->destructableUpdate();
    EXPECT_TRUE(world->heroMissileArray.contains(ignored));
    // This missile still lies on the crate and would strike in the next pass, once the crate can
    // be hit again.
    world->removeMissile(ignored);

    crate->untouchable = false;
    world->heroMissileArray.pushBack(missile(crate->getPosition(), 8, false));
    world->destructableUpdate();
    EXPECT_FALSE(world->destructableArray.contains(crate));
    EXPECT_FALSE(crate->getParent());
    // The world's score and the manager's total are separate counts: the same crate adds 20 to one
    // and 10 to the other.
    EXPECT_EQ(world->currentScore, 20);
    EXPECT_EQ(gm->totalDestroy, 1);
    EXPECT_EQ(gm->totalScore, 10);
}

// The inset is taken off at both ends of an axis: x goes from 10 to 13 and the width from 30 to 30
// - 2 * 3 = 24; y goes from 20 to 25 and the height from 40 to 40 - 2 * 5 = 30.
TEST_F(SidePassTest, RectInsetShrinksEverySide) {
    const Rect r = HelloWorld::RectInset(Rect(10, 20, 30, 40), 3, 5);
    EXPECT_EQ(r, Rect(13, 25, 24, 30));
}

}  // namespace
