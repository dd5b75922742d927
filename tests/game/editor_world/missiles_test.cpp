// Missiles of the editor world: the damage spread of hero missiles, the
// piercing ones, the 50-point height band, chasing turns and their angle
// wrap, the guns' queues filed by tag, and a missile leaving the map whole
// (no editor stage tile is a wall).
#include <cstdlib>
#include <ostream>

#include "EditorWorldFixture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Each test starts with an opened world that has run one frame, then puts units and missiles into
// the world's lists by hand. That lets it run a single update pass, often with a dt of 0, and read
// the outcome from energy and list membership.
class EditorWorldMissileTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
    }
    // A sturdy enemy at tile (x, y), filed.
    EnemyBase* target(int x, int y) {
        EnemyBase* unit = place(UnitType::kSwordman, x, y, Movable::kEnemySide);
        // place() leaves the unit in the waiting queue. Taking it out before listing it by hand
        // keeps the next step from filing it a second time.
        world->unitsToCreateArray.eraseObject(unit);
        world->enemyArray.pushBack(unit);
        // Far more than a test takes away: sixty shots of at most 11 cost 660, so the unit
        // outlives the longest loop.
        unit->energy = 100000;
        unit->dp = 0;
        return unit;
    }
    // A player's missile of `damage` flying nowhere, at `at`.
    Movable* shot(int damage, Vec2 at) {
        return world->createMissile(0, damage, false, 10, 0, 0, at, false, "");
    }
};

TEST_F(EditorWorldMissileTest, CreatedMissilesFlyTheirAngleAndJoinTheirSidesList) {
    // Angle 90 is straight up, hence rotation 0. With 1 and 100 as its flight values the arrow has
    // risen from 300 to 350 after half a second, and its flight is over by 1.1 seconds.
    Movable* arrow = world->createMissile(1, 7, false, 1, 90, 100, Vec2(300, 300), true, "");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getTag(), EditorWorld::kStraightMissile);
    EXPECT_EQ(arrow->energy, 7);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 0);  // 90 - angle
    EXPECT_TRUE(world->enemyMissileArray.contains(arrow));
    EXPECT_EQ(arrow->getParent(), world->spriteBatch);
    // The flight's end takes the arrow out of its list and off the batch. This reference keeps it
    // alive for the last getParent() check.
    arrow->retain();
    h.advance(0.5);
    EXPECT_NEAR(arrow->getPositionY(), 350, 1);
    h.advance(0.6);
    EXPECT_FALSE(world->enemyMissileArray.contains(arrow));  // its flight's end removes it
    EXPECT_EQ(arrow->getParent(), nullptr);
    arrow->release();
}

TEST_F(EditorWorldMissileTest, NineDamageHitsForNineAndTenSpreadsFromEightToEleven) {
    EnemyBase* enemy = target(8, 8);
    shot(9, enemy->getPosition());
    world->missileUpdate(0);
    EXPECT_EQ(enemy->energy, 100000 - 9);
    EXPECT_TRUE(world->heroMissileArray.empty());  // spent
    // Sixty seeds must stay within 8 to 11 and also reach both ends, so a spread that is too
    // narrow fails as well as one that is too wide.
    bool low = false, high = false;
    for (int seed = 1; seed <= 60; ++seed) {
        srand(unsigned(seed));
        const int before = enemy->energy;
        shot(10, enemy->getPosition());
        world->missileUpdate(0);
        const int dealt = before - enemy->energy;
        EXPECT_GE(dealt, 8);
        EXPECT_LE(dealt, 11);
        low = low || dealt == 8;
        high = high || dealt == 11;
    }
    EXPECT_TRUE(low && high);
}

TEST_F(EditorWorldMissileTest, APiercingMissileHitsEveryStepItOverlaps) {
    EnemyBase* enemy = target(8, 8);
    Movable* piercing = shot(5, enemy->getPosition());
    // Set before the first update, as this tag keeps the missile from being spent on its first
    // hit. Two passes at 5 take 10 in all; damage this small is not spread, so the sum is exact.
    piercing->secondTag = EditorWorld::kPiercingSecondTag;
    world->missileUpdate(0);
    world->missileUpdate(0);
    EXPECT_EQ(enemy->energy, 100000 - 10);
    EXPECT_TRUE(world->heroMissileArray.contains(piercing));
}

// One height offset and whether it should still hit. The rows straddle the limit on both sides: 50
// hits and 51 misses, so the limit itself belongs to the band.
struct Band {
    const char* label;
    float rise;  // of the missile over the enemy
    bool hit;
    friend void PrintTo(const Band& b, std::ostream* os) { *os << b.label; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the missile fixture already has.
class EditorWorldBandTest : public ::testing::WithParamInterface<Band>, public EditorWorldMissileTest {};

TEST_P(EditorWorldBandTest, AHeroMissileMeetsOnlyEnemiesWithin50PointsOfItsHeight) {
    EnemyBase* enemy = target(8, 8);
    // A tall enemy whose box reaches the missile either way.
    enemy->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Scaled around its middle, the box grows equally up and down, so a miss at 51 points comes
    // from the height rule and not from boxes that fail to touch.
    enemy->setScale(4);
    shot(5, enemy->getPosition() + Vec2(0, GetParam().rise));
    world->missileUpdate(0);
    EXPECT_EQ(enemy->energy < 100000, GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Heights, EditorWorldBandTest,
                         ::testing::Values(Band{"above50", 50, true}, Band{"above51", 51, false},
                                           Band{"below50", -50, true}, Band{"below51", -51, false}),
                         [](const ::testing::TestParamInfo<Band>& info) { return info.param.label; });

// movingAngle before and after a single update. The rotation comes from the unwrapped sum, while
// the stored angle wraps only above 360: 359 + 2 = 361 gives rotation -361 and angle 1, but 358 +
// 2 = 360 stays 360.
struct Turn {
    const char* label;
    Vec2 targetFrom;  // the target's place relative to the missile
    int angle, after;
    float rotation;  // minus the angle before it wraps
    bool upsideDown;
    friend void PrintTo(const Turn& t, std::ostream* os) { *os << t.label; }
};

class EditorWorldChaseTest : public ::testing::WithParamInterface<Turn>, public EditorWorldMissileTest {};

TEST_P(EditorWorldChaseTest, AChasingMissileTurnsTwoDegreesTowardItsTarget) {
    const Turn& t = GetParam();
    EnemyBase* prey = target(10, 10);
    Movable* missile = Movable::createMovable(EditorWorld::kChasingMissile, 5, 0, "slash.png");
    world->spriteBatch->addChild(missile);
    missile->setPosition(prey->getPosition() - t.targetFrom);
    missile->target = prey;
    // With the target at bearing 180, headings 0 and 360 are both exactly half a turn away, yet 0
    // goes up to 2 and 360 goes down to 358, so the two are not interchangeable here.
    missile->movingAngle = t.angle;
    world->chasingMissileArray.pushBack(missile);
    world->chasingMissileUpdate(0);
    EXPECT_EQ(missile->movingAngle, t.after);
    EXPECT_FLOAT_EQ(missile->getRotation(), t.rotation);
    EXPECT_EQ(missile->isFlippedY(), t.upsideDown);
}

// Bearings: a target to the left is 180 degrees, one above about 90.
INSTANTIATE_TEST_SUITE_P(
    Turns, EditorWorldChaseTest,
    ::testing::Values(Turn{"straightBehindTurnsUp", {-100, 0}, 0, 2, -2, false},
                      Turn{"straightBehindTheOtherWayTurnsDown", {-100, 0}, 360, 358, -358, false},
                      Turn{"towardTheBearing", {-100, 0}, 100, 102, -102, true},
                      Turn{"pastTheTopWraps", {0, 100}, 359, 1, -361, false},
                      Turn{"threeSixtyStays", {0, 100}, 358, 360, -360, false}),
    [](const ::testing::TestParamInfo<Turn>& info) { return info.param.label; });

TEST_F(EditorWorldMissileTest, AStraightMissileLeavesTheMapWhole) {
    Movable* missile = Movable::createMovable(EditorWorld::kStraightMissile, 5, 0, "slash.png");
    world->spriteBatch->addChild(missile);
    // Ten points short of the right edge at 1000, so the ten steps, half a second in all, carry
    // the missile across it.
    missile->setPosition(Vec2(990, 500));
    missile->extraSpeed = 950;
    world->straightMovingArray.pushBack(missile);
    for (int i = 0; i < 10; ++i) world->gravityUpdateForStraight(0.05f);
    EXPECT_GT(missile->getPositionX(), 1000);
    EXPECT_TRUE(world->straightMovingArray.contains(missile));
    EXPECT_FALSE(world->bulletWasted);
    world->isPaused = true;
    const Vec2 held = missile->getPosition();
    world->gravityUpdateForStraight(0.05f);
    EXPECT_EQ(missile->getPosition(), held);
}

TEST_F(EditorWorldMissileTest, TheFireLoopFilesTheGunsMissilesByTagAndFlashes) {
    EnemyBase* gun = target(5, 5);
    world->fireableArray.pushBack(gun);
    const int tags[] = {EditorWorld::kStraightMissile, EditorWorld::kChasingMissile, EditorWorld::kCustomMissile,
                        EditorWorld::kBouncingMissile};
    Vector<Movable*> made;
    for (int tag : tags) {
        Movable* m = Movable::createMovable(tag, 5, 0, "slash.png");
        m->setPosition(Vec2(100, 100));
        gun->missileQueue.pushBack(m);
        // made keeps the order of tags, so the indexes 0 to 3 below mean straight, chasing, custom
        // and bouncing even after the loop has emptied the gun's queue.
        made.pushBack(m);
    }
    // Counted before the loop, as only the difference matters: the four flashes are direct
    // children of the world, the missiles are not.
    const size_t children = world->getChildrenCount();
    world->enemyFireLoop(0);
    EXPECT_TRUE(gun->missileQueue.empty());
    EXPECT_TRUE(world->straightMovingArray.contains(made.at(0)));
    EXPECT_TRUE(world->chasingMissileArray.contains(made.at(1)));
    EXPECT_FALSE(world->enemyMissileArray.contains(made.at(1)));  // a chaser hurts by its own list
    EXPECT_TRUE(world->customMovingArray.contains(made.at(2)));
    EXPECT_TRUE(world->MovableMissileArray.contains(made.at(3)));
    EXPECT_EQ(world->enemyMissileArray.size(), 3u);
    EXPECT_EQ(world->getChildrenCount(), children + 4);  // one flash a missile
    h.advance(0.2);
    EXPECT_EQ(world->getChildrenCount(), children);
}

TEST_F(EditorWorldMissileTest, EnemyShotsHurtEveryHeroTheyMeetAndAreSpent) {
    EnemyBase* a = place(UnitType::kSwordman, 6, 6);
    EnemyBase* b = place(UnitType::kSwordman, 6, 6);
    // Both heroes stand on one tile so that a single bolt overlaps both in the same pass. With dp
    // at 0 the loss equals the damage: 50 - 7 = 43.
    for (EnemyBase* hero : {a, b}) {
        world->unitsToCreateArray.eraseObject(hero);
        world->heroArray.pushBack(hero);
        hero->energy = 50;
        hero->dp = 0;
    }
    b->immortal = true;
    Movable* bolt = world->createMissile(0, 7, false, 10, 0, 0, a->getPosition(), true, "");
    bolt->retain();
    world->enemyUpdate(0);
    EXPECT_EQ(a->energy, 43);
    EXPECT_EQ(b->energy, 50);
    EXPECT_FALSE(world->enemyMissileArray.contains(bolt));
    EXPECT_EQ(bolt->getParent(), nullptr);
    bolt->release();
}

}  // namespace
