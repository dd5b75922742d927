// The world's bookkeeping of units: the featured heroes' bonus on the server
// clock, ready-made units entered with addUnit and listed in MovableArray, the
// monthly kill tasks of the computer's dead, and the silent removal of the
// base screen that leaves counts and tiles alone.
#include <ostream>
#include <string>

#include "common/StoreKeys.h"
#include "game/BattleWorldFixture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

class WorldUnitsTest : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        // The asset pack's battle tables: heroes and units get their statistics by level.
        FileUtils::getInstance()->addSearchPath(std::string(MOSSBRAND_ASSETS_DIR) + "/Language");
        gm->loadBattleData();
    }
    void TearDown() override {
        BattleWorldTest::TearDown();
        TolvaneServerManager::setDeviceClock(nullptr);
    }
    // The server clock at `text` (UTC), running on a device clock the test moves.
    void serverTimeAt(const char* text) {
        TolvaneServerManager::setDeviceClock([this] { return deviceSeconds; });
        TolvaneServerManager::getInstance()->setTime(text);
    }
    int progress(int mission) { return storeKey::get(storeKey::kMonthlyEventProgress, mission); }

    double deviceSeconds = 1000;
};

struct BonusCase {
    const char* name;
    const char* serverTime;  // null: no server time yet
    int heroType;
    bool featured;
    friend void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }
};

class HeroBonusTest : public WorldUnitsTest, public ::testing::WithParamInterface<BonusCase> {};

// Hit and skill of the month's hero and of the half-month span's hero rise by half (truncated);
// hit points never do.
TEST_P(HeroBonusTest, FeaturedHeroesHitAndCastHalfAsMuchAgain) {
    const BonusCase& c = GetParam();
    start(2);
    if (c.serverTime) serverTimeAt(c.serverTime);
    EnemyBase* hero = place(c.heroType, Movable::kPlayerSide, Vec2(300, 300));
    ASSERT_TRUE(hero);
    hero->rank = 1;
    const int level = 3;
    world->setHeroLevelInfo(hero, level);
    const int ap = int(float(gm->getUnitATT(c.heroType, level)) * world->getUnitAttackCoolTime(c.heroType) * 1.2f);
    const int skill = gm->getHeroSkillRate(c.heroType, 1);
    ASSERT_GT(ap, 1) << "the table gives the hero something to raise";
    EXPECT_EQ(hero->ap, c.featured ? int(float(ap) * 1.5f) : ap);
    EXPECT_EQ(hero->skillRate, c.featured ? int(float(skill) * 1.5f) : skill);
    EXPECT_EQ(hero->maxEnergy, int(float(gm->getUnitHP(c.heroType, level)) * 1.2f));
    EXPECT_EQ(hero->energy, hero->maxEnergy);
    EXPECT_EQ(hero->level, level);
}

INSTANTIATE_TEST_SUITE_P(
    Months, HeroBonusTest,
    ::testing::Values(BonusCase{"MarchHero", "2026-03-10 12:00:00", 71, true},
                      BonusCase{"SpanFromTheSixteenthOfFebruary", "2026-03-10 12:00:00", 77, true},
                      BonusCase{"SpanFromTheSixteenthOfMarch", "2026-03-16 00:00:00", 78, true},
                      BonusCase{"AnotherHero", "2026-03-10 12:00:00", 72, false},
                      BonusCase{"NoServerClockNoBonus", nullptr, 71, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The featured hero follows the running server clock, not its last answer.
TEST_F(WorldUnitsTest, TheSpanChangesAsTheServerClockRunsOnToTheSixteenth) {
    start(2);
    serverTimeAt("2026-03-15 23:59:30");
    EXPECT_EQ(gm->getMidMonthHeroType(), 77);
    deviceSeconds += 60;
    EXPECT_EQ(gm->getMidMonthHeroType(), 78);
    serverTimeAt("2026-03-31 23:59:30");
    deviceSeconds += 60;
    EXPECT_EQ(gm->getMonthlyHeroType(), 73) << "April's hero";
}

// A unit made outside the factory joins the world only when it is new; either way it is no
// building and stands still, and helicopters and the bat monster fly above the rest.
TEST_F(WorldUnitsTest, AddUnitEntersAReadyMadeUnit) {
    start(2);
    EnemyBase* outside = EnemyBase::createEnemy(1, 150, 650, "swordmanStand0.png");
    outside->isBuilding = true;
    outside->unitAct = Movable::kActMove;
    world->addUnit(outside, false);
    EXPECT_FALSE(outside->isBuilding);
    EXPECT_EQ(outside->unitAct, Movable::kActIdle);
    EXPECT_FALSE(world->unitsToCreateArray.contains(outside));
    EXPECT_FALSE(world->MovableArray.contains(outside));
    EXPECT_EQ(outside->getParent(), nullptr);

    world->addUnit(outside, true);
    EXPECT_TRUE(world->unitsToCreateArray.contains(outside));
    EXPECT_TRUE(world->MovableArray.contains(outside));
    EXPECT_EQ(outside->getParent(), world->batch);
    h.frames(1);
    EXPECT_TRUE(world->heroArray.contains(outside));

    // A factory unit is filed already: entering it again does not file it twice.
    EnemyBase* made = place(UnitType::kSwordman, Movable::kPlayerSide, Vec2(400, 300));
    world->addUnit(made, true);
    h.frames(1);
    int filed = 0;
    for (EnemyBase* unit : world->heroArray) filed += unit == made;
    EXPECT_EQ(filed, 1);

    for (int flyer : {4, 82}) {
        EnemyBase* unit = EnemyBase::createEnemy(flyer, 70, 650, "helicopter0.png");
        world->addUnit(unit, false);
        EXPECT_TRUE(unit->isFlying) << flyer;
        EXPECT_EQ(unit->getLocalZOrder(), 10) << flyer;
    }
}

TEST_F(WorldUnitsTest, ADeadUnitLeavesMovableArray) {
    start(2);
    EnemyBase* unit = EnemyBase::createEnemy(1, 150, 650, "swordmanStand0.png");
    world->addUnit(unit, true);
    h.frames(1);
    world->removeDeadUnit(unit);
    EXPECT_FALSE(world->MovableArray.contains(unit));
}

struct KillCase {
    int unitType, mission;  // mission -1: none
    friend void PrintTo(const KillCase& c, std::ostream* os) { *os << "type " << c.unitType; }
};

class KillTaskTest : public WorldUnitsTest, public ::testing::WithParamInterface<KillCase> {};

// The computer's dead count for the monthly task of their kind; the player's own never do.
TEST_P(KillTaskTest, ComputerKillsAdvanceTheirMonthlyTask) {
    const KillCase& c = GetParam();
    start(2);
    place(UnitType::kCastle, Movable::kPlayerSide, Vec2(150, 150));  // the player holds on
    EnemyBase* enemy = place(c.unitType, Movable::kEnemySide, Vec2(500, 300));
    EnemyBase* own = place(c.unitType, Movable::kPlayerSide, Vec2(300, 300));
    h.frames(1);
    world->removeDeadUnit(own);
    for (int mission = 0; mission < GameManager::kMonthlyMissionCount; ++mission)
        EXPECT_EQ(progress(mission), 0) << "the player's own " << c.unitType << ", mission " << mission;
    world->removeDeadUnit(enemy);
    for (int mission = 0; mission < GameManager::kMonthlyMissionCount; ++mission)
        EXPECT_EQ(progress(mission), mission == c.mission ? 1 : 0) << "mission " << mission;
}

INSTANTIATE_TEST_SUITE_P(Kinds, KillTaskTest,
                         ::testing::Values(KillCase{25, 2}, KillCase{1, 3}, KillCase{27, 4}, KillCase{24, 5},
                                           KillCase{23, 6}, KillCase{30, 7}, KillCase{31, 7}, KillCase{2, -1}));

TEST_F(WorldUnitsTest, AClosedKillTaskStaysClosed) {
    start(2);
    storeKey::set(storeKey::kMonthlyEventProgress, -1, 2);
    EnemyBase* goblin = place(UnitType::kGoblin, Movable::kEnemySide, Vec2(500, 300));
    h.frames(1);
    world->removeDeadUnit(goblin);
    EXPECT_EQ(progress(2), -1);
}

// The base screen takes its units off the map silently: no kill, no defeat, no tile freed.
TEST_F(WorldUnitsTest, ASilentRemovalLeavesCountsAndTiles) {
    start(2);
    EnemyBase* barracks = place(UnitType::kBarracks, Movable::kPlayerSide, Vec2(500, 500));
    world->setOccupy(Vec2(425, 575), 3, 3, true, barracks);
    world->resetPathState();
    EnemyBase* soldier = place(UnitType::kSwordman, Movable::kPlayerSide, Vec2(300, 300));
    EnemyBase* enemy = place(UnitType::kOrcSpear, Movable::kEnemySide, Vec2(700, 300));
    h.frames(1);
    world->MovableArray.pushBack(soldier);
    world->selectedArray.pushBack(soldier);
    soldier->showSelectedCircle(true);
    soldier->ndLevelCircle = Node::create();
    world->addChild(soldier->ndLevelCircle);
    Node* ring = soldier->ndLevelCircle;
    const Vec2 tile = world->getCoordinateFromPosition(barracks->getPosition());
    ASSERT_GT(gm->tileState[int(tile.x)][int(tile.y)], 0);

    for (EnemyBase* unit : {soldier, barracks, enemy}) world->removeCharacter(unit);
    EXPECT_FALSE(world->heroArray.contains(soldier));
    EXPECT_FALSE(world->MovableArray.contains(soldier));
    EXPECT_FALSE(world->selectedArray.contains(soldier));
    EXPECT_FALSE(world->enemyArray.contains(enemy));
    EXPECT_EQ(soldier->getParent(), nullptr);
    EXPECT_EQ(ring->getParent(), nullptr);
    if (soldier->sptSelectedCircle) {
        EXPECT_FALSE(soldier->sptSelectedCircle->isVisible());
    }
    EXPECT_EQ(world->totalKillUnit, 0);
    EXPECT_EQ(progress(5), 0);
    EXPECT_FALSE(world->isGameOver);
    EXPECT_FALSE(world->isGameEnded);
    EXPECT_GT(gm->tileState[int(tile.x)][int(tile.y)], 0) << "the footprint stays taken";
    world->removeCharacter(nullptr);
}

// A unit made in this step and removed before it is filed stays off the side lists.
TEST_F(WorldUnitsTest, AUnitRemovedBeforeItIsFiledIsNotFiledLater) {
    start(2);
    EnemyBase* soldier = place(UnitType::kSwordman, Movable::kPlayerSide, Vec2(300, 300));
    world->removeCharacter(soldier);
    h.frames(1);
    EXPECT_FALSE(world->heroArray.contains(soldier));
}

}  // namespace
