// Fighting in the editor world: the damage floor and the removal of the dead,
// the short freeze of a hit enemy, the bookkeeping of a kill, attack orders
// planned on the editor map, retaliation, the world's unit orders, the gate
// script and the unit's own mover.
#include <ostream>

#include "EditorWorldFixture.h"
#include "common/StoreKeys.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

class EditorWorldFightTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);  // files the template's castle and farm
    }
    // An attacking unit of `side` at tile (x, y), filed at once.
    EnemyBase* fighter(int x, int y, int side) {
        EnemyBase* unit = place(UnitType::kSwordman, x, y, side);
        world->unitsToCreateArray.eraseObject(unit);
        (side == Movable::kEnemySide ? world->enemyArray : world->heroArray).pushBack(unit);
        return unit;
    }
    bool blinking(Movable* unit) const { return unit->blinkingTime > 0; }
};

struct Hit {
    const char* label;
    int energy, dp, damage;
    int energyAfter;  // when it stays
    bool removed;
    friend void PrintTo(const Hit& c, std::ostream* os) { *os << c.label; }
};

class EditorWorldHitTest : public ::testing::WithParamInterface<Hit>, public EditorWorldFightTest {};

TEST_P(EditorWorldHitTest, AHitTakesAtLeastOnePointAndRemovesTheDead) {
    const Hit& c = GetParam();
    EnemyBase* hero = fighter(5, 5, Movable::kPlayerSide);
    EnemyBase* enemy = fighter(6, 5, Movable::kEnemySide);
    for (EnemyBase* unit : {hero, enemy}) {
        unit->energy = c.energy;
        unit->dp = c.dp;
    }
    hero->retain();
    world->attackHero(hero, c.damage);
    world->attackEnemy(enemy, c.damage);
    EXPECT_EQ(world->heroArray.contains(hero), !c.removed);
    EXPECT_EQ(hero->getParent() != nullptr, !c.removed);
    EXPECT_EQ(world->enemiesToRemove.contains(enemy), c.removed);  // the missile pass removes it
    if (!c.removed) {
        EXPECT_EQ(hero->energy, c.energyAfter);
        EXPECT_EQ(enemy->energy, c.energyAfter);
        EXPECT_TRUE(blinking(hero) && blinking(enemy));
    }
    hero->release();
}

INSTANTIATE_TEST_SUITE_P(Damage, EditorWorldHitTest,
                         ::testing::Values(Hit{"belowDefence", 10, 5, 3, 9, false},
                                           Hit{"leavesOne", 3, 0, 2, 1, false},
                                           Hit{"leavesNone", 2, 0, 2, 0, true},
                                           Hit{"defenceAbsorbsAllButOne", 1, 50, 10, 0, true}),
                         [](const ::testing::TestParamInfo<Hit>& info) { return info.param.label; });

TEST_F(EditorWorldFightTest, SeveralHitsInAStepFreezeTheWorldOnceFor70Milliseconds) {
    EnemyBase* enemy = fighter(6, 5, Movable::kEnemySide);
    enemy->energy = 100;
    world->attackEnemy(enemy, 5);
    world->attackEnemy(enemy, 5);
    EXPECT_TRUE(world->isPaused);
    const float clock = world->gameTimer;
    h.advance(0.06);
    EXPECT_TRUE(world->isPaused);
    EXPECT_FLOAT_EQ(world->gameTimer, clock);  // the step stands still
    h.advance(0.02);
    EXPECT_FALSE(world->isPaused);
    h.frames(1);
    EXPECT_GT(world->gameTimer, clock);
}

TEST_F(EditorWorldFightTest, ARemovedEnemyIsCountedEverywhereAndLeavesEveryList) {
    EnemyBase* enemy = fighter(6, 5, Movable::kEnemySide);
    world->MovableArray.pushBack(enemy);
    world->spiderArray.pushBack(enemy);
    Movable* chaser = Movable::createMovable(EditorWorld::kChasingMissile, 5, 0, "slash.png");
    chaser->target = enemy;
    world->chasingMissileArray.pushBack(chaser);
    gm->totalScore = 7;
    storeKey::set(storeKey::kEnemyKillCount, 2, 1);
    enemy->retain();
    world->removeEnemy(enemy);
    EXPECT_EQ(storeKey::get(storeKey::kEnemyKillCount, 1), 3);
    EXPECT_EQ(storeKey::getKillsByName("unit"), 1);
    EXPECT_EQ(world->killCountForRecord, 1);
    EXPECT_EQ(gm->totalKill, 1);
    EXPECT_EQ(gm->totalScore, 107);
    EXPECT_FALSE(world->enemyArray.contains(enemy) || world->MovableArray.contains(enemy) ||
                 world->spiderArray.contains(enemy));
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_EQ(chaser->target.get(), nullptr);
    enemy->release();
    // Counters stop at the int limit.
    gm->totalScore = 2147483600;
    world->removeEnemy(fighter(7, 5, Movable::kEnemySide));
    EXPECT_EQ(gm->totalScore, 2147483647);
}

TEST_F(EditorWorldFightTest, AttackNearHeroSendsTheEnemyAtTheNearestAttackableHero) {
    EnemyBase* enemy = fighter(10, 10, Movable::kEnemySide);
    Vector<EnemyBase*> all = world->heroArray;
    for (EnemyBase* own : all) world->heroArray.eraseObject(own);
    world->attackNearHero(enemy);
    EXPECT_EQ(enemy->attackFlagPos, Vec2::ZERO);  // nobody there: no order

    EnemyBase* far = fighter(16, 10, Movable::kPlayerSide);
    EnemyBase* nearFlyer = fighter(12, 10, Movable::kPlayerSide);
    nearFlyer->isFlying = true;  // out of a melee unit's reach
    enemy->attackType = Movable::kMeleeAttack;
    world->attackNearHero(enemy);
    EXPECT_EQ(enemy->attackFlagPos, far->getPosition());
    EXPECT_TRUE(enemy->canFindTarget);
    // Planned on the editor map, whose path grid is all walls: a walker finds no route there and stops.
    EXPECT_EQ(enemy->targetMoveTilePos, Vec2(16, 10));
    EXPECT_EQ(enemy->failedFindPathEnd, Vec2(16, 10));
    EXPECT_EQ(enemy->routePositionArray->count(), 0u);
    // A flyer goes straight for the hero.
    EnemyBase* flyer = fighter(10, 12, Movable::kEnemySide);
    flyer->isFlying = true;
    world->attackNearHero(flyer);
    ASSERT_EQ(flyer->routePositionArray->count(), 1u);
    EXPECT_EQ(flyer->routePositionArray->getControlPointAtIndex(0), far->getPosition());
}

TEST_F(EditorWorldFightTest, RevengeSendsOnlyIdleArrivedFightersNearTheVictim) {
    EnemyBase* victim = fighter(5, 5, Movable::kPlayerSide);
    EnemyBase* attacker = fighter(9, 5, Movable::kEnemySide);
    attacker->isEnemy = true;
    EnemyBase* ready = fighter(5, 6, Movable::kPlayerSide);
    EnemyBase* walking = fighter(6, 6, Movable::kPlayerSide);
    walking->isArrived = false;
    EnemyBase* gatherer = fighter(4, 6, Movable::kPlayerSide);
    gatherer->isGatheringGold = true;
    EnemyBase* unarmed = fighter(4, 5, Movable::kPlayerSide);
    unarmed->attackType = Movable::kNoAttack;
    EnemyBase* distant = fighter(5, 18, Movable::kPlayerSide);  // 650 points away
    world->revengeAttack(victim, attacker);
    EXPECT_EQ(ready->attackFlagPos, attacker->getPosition());
    for (EnemyBase* held : {walking, gatherer, unarmed, distant}) EXPECT_EQ(held->attackFlagPos, Vec2::ZERO);
}

TEST_F(EditorWorldFightTest, UnitOrdersSendAHeroAtTheNearestEnemyInSight) {
    EnemyBase* seeker = fighter(5, 5, Movable::kPlayerSide);
    seeker->isFlying = true;  // walkers find no route on the editor's path grid
    seeker->canFindTarget = true;
    seeker->monitoringDistance = 200 * 200;
    EnemyBase* nearer = fighter(8, 5, Movable::kEnemySide);   // 150 points
    fighter(9, 5, Movable::kEnemySide);                       // 200 points: at the edge of its sight
    EnemyBase* hidden = fighter(7, 5, Movable::kEnemySide);   // nearest, but not to be touched
    hidden->untouchable = true;
    world->updateUnitMove(0.016f);
    EXPECT_EQ(seeker->target.get(), nearer);
    EXPECT_FALSE(seeker->canFindTarget);
    ASSERT_GT(seeker->routePositionArray->count(), 0u);
    EXPECT_GT(seeker->getPositionX(), world->getPositionFromTileCoordinate(5, 5).x);  // under way
}

TEST_F(EditorWorldFightTest, AnEnemyDropsATargetThatLeftItsSight) {
    EnemyBase* enemy = fighter(5, 5, Movable::kEnemySide);
    EnemyBase* gone = fighter(15, 5, Movable::kPlayerSide);
    enemy->target = gone;
    enemy->canFindTarget = false;
    enemy->monitoringDistance = 10 * 10;  // nobody else in sight either
    world->updateUnitMove(0.016f);
    EXPECT_EQ(enemy->target.get(), nullptr);
    EXPECT_TRUE(enemy->canFindTarget);
}

TEST_F(EditorWorldFightTest, TheMoverWalksAThreePointRouteAndArrives) {
    EnemyBase* unit = place(UnitType::kSwordman, 2, 10);
    unit->extraSpeed = 1000;  // 10 points of |dx| + |dy| a tick
    const Vec2 from = unit->getPosition();
    const Vec2 route[] = {from + Vec2(15, 0), from + Vec2(15, 12), from + Vec2(30, 12)};
    for (const Vec2& p : route) unit->addRoute(p);
    unit->move(1.0f);  // whatever the frame: one tick
    EXPECT_NEAR(unit->getPositionX(), from.x + 10, 1e-3);
    EXPECT_EQ(unit->getPositionY(), from.y);
    unit->move(0.0f);
    EXPECT_EQ(unit->getPosition(), route[0]);  // within reach: on the point, which is dropped
    EXPECT_EQ(unit->routePositionArray->count(), 2u);
    int ticks = 2;
    while (!unit->isArrived && ticks < 20) {
        unit->move(0.016f);
        ++ticks;
    }
    EXPECT_EQ(unit->getPosition(), route[2]);
    EXPECT_EQ(ticks, 6);  // 5 + 12 + 15 points: two ticks each for the last two legs
    EXPECT_FALSE(unit->wantToEli);
}

TEST_F(EditorWorldFightTest, TheStageThreeGatesOpenOneACallAndTheLateOneCatchesUp) {
    harness::LogCapture log;
    world->stageIndex = 3;
    world->gameTimer = 240;
    world->checkGameSchedule();
    EXPECT_EQ(world->lastGameScheduleIndex, -1);  // not before 240 s have passed
    world->gameTimer = 790;
    for (int expected = 0; expected < 4; ++expected) {
        world->checkGameSchedule();
        EXPECT_EQ(world->lastGameScheduleIndex, expected);
    }
    world->checkGameSchedule();  // the fifth waits for 300 s, long passed
    EXPECT_EQ(world->lastGameScheduleIndex, 4);
    world->checkGameSchedule();
    EXPECT_EQ(world->lastGameScheduleIndex, 4);  // no sixth
    // This map is 20 tiles wide: the gates of a 70-tile stage are refused, never written off the grid.
    EXPECT_TRUE(log.contains("tile 28,12 is off the map"));
}

TEST_F(EditorWorldFightTest, AGateEmptiesItsDecoTilesAndSendsTheZombies) {
    for (int x = 8; x <= 13; ++x) world->setDecoGid(Vec2(float(x), 17), EditorWorld::kBuildingGid);
    EnemyBase* zombie = fighter(15, 15, Movable::kEnemySide);
    zombie->isZombie = true;
    world->stageIndex = 4;
    world->gameTimer = 661;
    world->checkGameSchedule();
    for (int x = 8; x <= 13; ++x) EXPECT_EQ(decoAt(x, 17), 0) << x;
    EXPECT_EQ(world->lastGameScheduleIndex, 0);
    EXPECT_NE(zombie->attackFlagPos, Vec2::ZERO);
    EXPECT_EQ(gm->tileState[10][17], 101);  // the path grid sees the opened tiles
}

TEST_F(EditorWorldFightTest, TheAttackRuleAndPriorities) {
    EnemyBase* melee = place(UnitType::kSwordman, 3, 3);
    melee->attackType = Movable::kMeleeAttack;
    EnemyBase* flyer = place(UnitType::kSwordman, 4, 3);
    flyer->isFlying = true;
    EXPECT_FALSE(EditorWorld::canAttack(melee, flyer));
    melee->attackType = Movable::kNoAttack;
    EXPECT_TRUE(EditorWorld::canAttack(melee, flyer));
    EXPECT_EQ(EditorWorld::getAttackPriority(12), 1);
    EXPECT_EQ(EditorWorld::getAttackPriority(9), 0);
    EXPECT_EQ(EditorWorld::getAttackPriority(1), 2);
    // The template's castle stands at tile (2, 2): within reach from the map, never from beyond it.
    ASSERT_NE(world->getNearestCastle(Vec2(500, 500)), nullptr);
    EXPECT_EQ(world->getNearestCastle(Vec2(9000, 9000)), nullptr);
    EXPECT_EQ(world->findTarget(1000), nullptr);  // no hero to measure from
}

}  // namespace
