// The frame loop in single play and the game step's timers, through the
// fixed-step harness.
#include <cmath>
#include <ostream>
#include <vector>

#include "game/BattleWorldFixture.h"
#include "hud/HudLayer.h"
#include "common/QuilLabel.h"
#include "render/Label.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Runs battles frame by frame and checks what happens at which game time. The game speed sets how
// many steps one frame makes, up to three, and the clocks, gates and hell difficulty events follow
// the sum of those steps, not the number of frames. A typical test starts a stage, places units,
// runs frames until gameTimer has passed a certain moment and then reads the world's lists and
// counters. Placed units wait in unitsToCreateArray until a step files them, so a frame has to run
// before a list is checked.
struct SpeedCase {
    int speed;
    float frame;
    float expectedGameTime;  // after one frame
    // Found by GoogleTest through the argument's type, so a failing case is reported by its speed
    // and frame time instead of its raw bytes.
    friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << "speed " << c.speed << " frame " << c.frame; }
};

class StepSpeedTest : public BattleWorldTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StepSpeedTest, StepsPerFrameFollowTheSpeedWithTheCapAboveOne) {
    const SpeedCase c = GetParam();
    start(2);
    world->gameSpeed = c.speed;
    // Only the difference is checked, so the test does not depend on the clock standing at 0 after
    // the start.
    const float before = world->gameTimer;
    h.frames(1, c.frame);
    EXPECT_NEAR(world->gameTimer - before, c.expectedGameTime, 1e-4);
    EXPECT_EQ(world->gameFrameTimer, 0);  // single play does not count lockstep frames
}

INSTANTIATE_TEST_SUITE_P(Speeds, StepSpeedTest,
                         ::testing::Values(SpeedCase{1, 0.05f, 0.05f},       // raw frame time at speed 1
                                           SpeedCase{2, 0.05f, 2 * 0.033f},  // capped at 0.033
                                           SpeedCase{3, 0.05f, 3 * 0.033f},
                                           SpeedCase{3, 1 / 60.f, 3 / 60.f},    // below the cap: untouched
                                           SpeedCase{9, 1 / 60.f, 3 / 60.f}));  // never more than three

// Samples the step's timers every frame and counts how often each periodic job ran.
struct TimerCounts {
    int clearChecks = 0, waveChecks = 0, clockTicks = 0, fogUpdates = 0, miniMapUpdates = 0;
};

// Compares each timer before and after a single frame. A comparison adds 0 or 1, so a job is
// counted at most once a frame.
TimerCounts runAndCount(harness::Harness& h, HelloWorld* world, int frames) {
    TimerCounts c;
    for (int i = 0; i < frames; ++i) {
        const float check = world->lastTimeCheck, fog = world->fogUpdateTimer, mini = world->halfSecTimer;
        const int ten = world->lastTenTick, tick = world->lastTick;
        h.frames(1);
        c.clearChecks += world->lastTimeCheck != check;
        c.waveChecks += world->lastTenTick != ten;
        c.clockTicks += world->lastTick != tick;
        // A reset shows as the countdown jumping up; three steps a frame can hold at most one reset each.
        c.fogUpdates += world->fogUpdateTimer > fog;
        c.miniMapUpdates += world->halfSecTimer > mini;
    }
    return c;
}

class BattleStepTest : public BattleWorldTest {};

TEST_F(BattleStepTest, TimersKeepTheirPeriodsOverALongRunAndRunFasterAtSpeedThree) {
    start(2);
    const TimerCounts slow = runAndCount(h, world, harness::framesFor(125));
    EXPECT_NEAR(world->gameTimer, 125.0f, 0.05f);
    EXPECT_EQ(slow.clearChecks, 2);  // after 60 s and 120 s
    // One every ten seconds: 125 s hold twelve full periods.
    EXPECT_EQ(slow.waveChecks, 12);
    EXPECT_EQ(slow.clockTicks, 125);  // once a second
    // A period of half a second gives 125 / 0.5 = 250; the tolerance of one allows for a reset
    // that falls just inside or outside the run.
    EXPECT_NEAR(slow.fogUpdates, 250, 1);
    EXPECT_NEAR(slow.miniMapUpdates, 250, 1);
    HudLayer* hud = gm->getHudLayer();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->lblTimer, nullptr);
    EXPECT_EQ(hud->lblTimer->getString(), gm->getTimeLeftInString(world->lastTick));

    // The same game time at three steps a frame takes a third of the frames.
    TearDown();
    SetUp();
    // A new battle with fresh timers; the hud pointer taken from the first one is not used from
    // here on.
    start(2);
    world->gameSpeed = 3;
    const float t0 = world->gameTimer;
    const TimerCounts fast = runAndCount(h, world, harness::framesFor(125.0 / 3));
    // One frame more or less is now three steps, hence a wider tolerance than in the slow run.
    EXPECT_NEAR(world->gameTimer - t0, 125.0f, 0.1f);
    EXPECT_EQ(fast.clearChecks, 2);
    EXPECT_EQ(fast.waveChecks, 12);
}

// The side given to place decides the list: 0 goes to heroArray, 1 to enemyArray and 2 to
// mutualArray.
TEST_F(BattleStepTest, NewObjectsJoinTheirListsOneStepAfterCreation) {
    start(2);
    EnemyBase* worker = place(UnitType::kWorker, 0, Vec2(125, 125));
    EnemyBase* enemy = place(UnitType::kSwordman, 1, Vec2(525, 325));
    EnemyBase* mine = place(UnitType::kGoldMine, 2, Vec2(325, 225));
    ASSERT_TRUE(worker && enemy && mine);
    EXPECT_FALSE(world->heroArray.contains(worker));
    h.frames(1);
    EXPECT_TRUE(world->heroArray.contains(worker));
    EXPECT_TRUE(world->enemyArray.contains(enemy));
    EXPECT_TRUE(world->mutualArray.contains(mine));
    EXPECT_TRUE(world->unitsToCreateArray.empty());
}

TEST_F(BattleStepTest, WaitingAlliedHeroJoinsWhenAUnitComesNearButNotFromTheOrigin) {
    start(2);
    EnemyBase* ally = place(UnitType::kSwordman, 3, Vec2(300, 200));
    EnemyBase* atOrigin = place(UnitType::kSwordman, 3, Vec2(0, 0));
    h.frames(1);
    ASSERT_TRUE(world->readyHeroArray.contains(ally));
    // About 283 pixels from the ally at (300, 200) and only 100 from the one at the origin, so
    // distance cannot be what keeps the second one waiting.
    place(UnitType::kWorker, 0, Vec2(100, 0));  // within reach of both
    // The first of these frames files the worker; only after that can it be found near the ally.
    h.frames(3);
    EXPECT_TRUE(world->heroArray.contains(ally));
    EXPECT_EQ(ally->alliSide, 0);
    EXPECT_TRUE(world->readyHeroArray.contains(atOrigin));
}

TEST_F(BattleStepTest, SupportTroopsOfAVideoAppearAtTheSupportPoints) {
    start(2);
    for (int i = 0; i < 6; ++i) world->supportPointArray->addControlPoint(Vec2(100.0f + 50 * i, 100));
    world->finishedVideo = 5;
    h.frames(2);
    // Back at -1 the request is used up, so later steps do not send the troops again.
    EXPECT_EQ(world->finishedVideo, -1);
    std::vector<int> types;
    for (EnemyBase* unit : world->heroArray) types.push_back(unit->unitType);
    EXPECT_EQ(std::count(types.begin(), types.end(), 1), 3);
    EXPECT_EQ(std::count(types.begin(), types.end(), 2), 3);
}

TEST_F(BattleStepTest, StageThreeGatesOpenAtTheirTimesButNotInTheColosseum) {
    for (bool colosseum : {false, true}) {
        SCOPED_TRACE(colosseum);
        // The fixture has already been set up once for this test; each round ends that battle and
        // begins its own.
        TearDown();
        SetUp();
        start(3);
        // Set after the stage has started, so both rounds load the same map and differ only in
        // what the step does.
        gm->isColosseum = colosseum;
        world->gameSpeed = 3;
        auto gate = [this](int x, int y) { return world->getTileGIDAt(world->decoLayer, Vec2(float(x), float(y))); };
        ASSERT_EQ(gate(28, 12), 48);
        while (world->gameTimer < 239.0f) h.frames(1);
        EXPECT_EQ(gate(28, 12), 48);
        EXPECT_EQ(world->lastGameScheduleIndex, -1);
        while (world->gameTimer < 251.0f) h.frames(1);
        // An open gate has lost its tile, which reads as 0, and its cell in tileState is cleared
        // too; in the Colosseum both keep their values.
        EXPECT_EQ(gate(28, 15), colosseum ? 48 : 0);
        EXPECT_EQ(gm->tileState[28][15], colosseum ? 1 : 0);
        EXPECT_EQ(gate(13, 31), 48);  // the second gate waits for 420 s
        EXPECT_EQ(world->lastGameScheduleIndex, colosseum ? -1 : 0);
    }
}

TEST_F(BattleStepTest, HellDifficultyClonesOneUnitAfterThirtySecondsThenTwo) {
    start(2, 1);
    ASSERT_EQ(world->difficultyMode, 1);
    // The castle matters: without one the enemy grows at 30 s instead of being cloned, as the next
    // test shows.
    ASSERT_TRUE(place(UnitType::kCastle, 0, Vec2(150, 150)));
    EnemyBase* orc = place(UnitType::kOrcAxe, 1, Vec2(575, 375));
    ASSERT_TRUE(orc);
    place(UnitType::kOrcAxe, 1, Vec2(575, 325));
    place(UnitType::kOrcAxe, 1, Vec2(525, 375));
    h.frames(1);
    ASSERT_EQ(world->enemyArray.size(), 3u);
    while (world->gameTimer < 29.9f) h.frames(1);
    EXPECT_EQ(world->cloneCounter, 0);
    while (world->gameTimer < 30.2f) h.frames(1);
    EXPECT_EQ(world->cloneCounter, 1);
    EXPECT_EQ(world->enemyArray.size(), 4u);
    EXPECT_TRUE(world->enemyArray.back()->wantToEli);
    while (world->gameTimer < 60.3f) h.frames(1);
    EXPECT_EQ(world->cloneCounter, 2);
    // The second round adds two clones to the four units there, one more than the first round did.
    EXPECT_EQ(world->enemyArray.size(), 6u);
}

TEST_F(BattleStepTest, HellDifficultyWithoutACastleGrowsTheEnemyOnce) {
    start(2, 1);
    EnemyBase* orc = place(UnitType::kOrcAxe, 1, Vec2(575, 375));
    ASSERT_TRUE(orc);
    h.frames(1);
    orc->maxEnergy = 100;
    // Low on purpose, to tell a refill from mere scaling: 40 * 1.5 would be 60, but the energy
    // ends at the new maximum of 100 * 1.5 = 150.
    orc->energy = 40;
    while (world->gameTimer < 30.2f) h.frames(1);
    EXPECT_TRUE(world->isHardModeEnded);
    EXPECT_FLOAT_EQ(orc->getScale(), 1.5f);
    EXPECT_EQ(orc->maxEnergy, 150);
    EXPECT_EQ(orc->energy, 150);
    // Still one unit: on this path nothing is cloned.
    EXPECT_EQ(world->enemyArray.size(), 1u);
}

}  // namespace

// Once the battle has ended no game step runs: the clock stands still.
TEST_F(BattleStepTest, EndOfBattleStopsTheStep) {
    start(2);
    h.frames(3);
    world->endGame(false);
    // The step is scheduled under this name, and ending the battle takes it off the schedule,
    // which is why the clock stops.
    EXPECT_FALSE(world->isScheduled("gravityUpdate"));
    const float time = world->gameTimer;
    h.advance(1.0);
    EXPECT_EQ(world->gameTimer, time);
    // The first end was a defeat. Had this call been taken, isGameClear would be true.
    world->endGame(true);  // a second end changes nothing
    EXPECT_FALSE(world->isGameClear);
}
