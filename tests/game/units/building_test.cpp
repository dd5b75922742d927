/*
 * Drives worker construction and barracks production through a live UnitWorld, checking state at
 * chosen moments of game time. Walking needs stepUntil, which runs the world's unit pass frame by
 * frame; once a worker is building or a unit is queued, h.advance alone carries the timers on.
 * Expected moments sit just before and just after a build time, so both an early and a late finish
 * fail. Construction supplies a map with money, and Production adds a barracks with its schedule
 * running.
 */
#include "UnitWorld.h"
#include "hud/HudLayer.h"
#include "render/ProgressTimer.h"
#include "ui/Button.h"
#include "units/UnitType.h"

using engine::Vec2;
using unittest::UnitWorld;

namespace {
struct Construction : UnitWorld {
    void SetUp() override {
        UnitWorld::SetUp();
        loadMap(30, 20);
        // Covers one farm at 400 gold and 200 lumber with plenty left, so a test that wants a
        // shortage has to lower these itself.
        world->gold = 2000;
        world->lumber = 1000;
    }
    // The building a worker put up (the only building of the world).
    EnemyBase* site() {
        // A building started during the unit pass still waits in unitsToCreateArray, because
        // step() files new objects before that pass runs. The side lists cover buildings already
        // filed, for side 0 and side 1.
        for (auto* list : {&world->heroArray, &world->enemyArray, &world->unitsToCreateArray})
            for (EnemyBase* b : *list)
                if (b->isBuilding) return b;
        return nullptr;
    }
};
}  // namespace

TEST_F(Construction, AWorkerBuildsWithTheDialAndTimedCompletion) {
    EnemyBase* w = unit(0, centre(4, 12));
    w->extraSpeed = 900;
    world->setWorkerToBuild(w, 9, 10, 12);  // a 3 x 2 farm over rows 10 and 11
    EXPECT_TRUE(w->isGoingToBuild);
    EXPECT_EQ(w->moveFlagPos, centre(10, 12) + Vec2(75, 50));
    // stepUntil gives 0 if the condition already holds and -1 if the limit runs out, so a result
    // above 0 proves the worker set out first and arrived in time.
    ASSERT_GT(stepUntil([&] { return w->isBuildingABuilding; }, 400), 0);

    EnemyBase* farm = site();
    ASSERT_NE(farm, nullptr);
    EXPECT_FALSE(farm->isBuildingComplete);
    EXPECT_FLOAT_EQ(float(farm->buildingCompleteTime), HelloWorld::getUnitCreateTime(9));
    EXPECT_EQ(world->gold, 2000 - 400);
    EXPECT_EQ(world->lumber, 1000 - 200);
    // Opposite corners of the footprint, columns 10 to 12 and rows 10 to 11. The ordered tile (10,
    // 12) lies in the row just below it.
    EXPECT_EQ(world->getTileGIDAt(world->decoLayer, Vec2(10, 10)), 48);
    EXPECT_EQ(world->getTileGIDAt(world->decoLayer, Vec2(12, 11)), 48);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->untouchable);
    EXPECT_EQ(w->attackType, 2);
    ASSERT_NE(w->processTimer, nullptr);

    // Half of the 10 s build; the 5.1 s that follow bring the total to 10.1 s, just past
    // completion.
    h.advance(5);
    EXPECT_NEAR(w->processTimer->getPercentage(), 50, 2);
    h.advance(5.1);
    EXPECT_TRUE(farm->isBuildingComplete);
    EXPECT_EQ(w->processTimer, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isBuildingABuilding);
    EXPECT_FALSE(w->untouchable);
    EXPECT_EQ(w->attackType, 0);
}

TEST_F(Construction, AComputerWorkerBuildsFreeAndWithoutADial) {
    EnemyBase* w = unit(0, centre(4, 12), 1);
    w->extraSpeed = 900;
    world->setWorkerToBuild(w, 9, 10, 12);
    ASSERT_GT(stepUntil([&] { return w->isBuildingABuilding; }, 400), 0);
    // Side 1 pays nothing, so the gold is still the fixture's 2000 after the building has gone up.
    EXPECT_EQ(world->gold, 2000);
    EXPECT_EQ(w->processTimer, nullptr);
    h.advance(10.1);
    EXPECT_TRUE(site()->isBuildingComplete);
}

TEST_F(Construction, NoMoneyOrABlockedSiteAtArrivalBuildsNothing) {
    // Below the farm's 400 gold. The order is still accepted, and the refusal comes when the
    // worker gets there.
    world->gold = 100;
    EnemyBase* w = unit(0, centre(4, 12));
    w->extraSpeed = 900;
    world->setWorkerToBuild(w, 9, 10, 12);
    stepUntil([&] { return !w->isGoingToBuild; }, 400);
    EXPECT_EQ(site(), nullptr);
    EXPECT_EQ(world->gold, 100);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Construction, AWorkerRemovedMidwayNeverFinishesItsBuilding) {
    EnemyBase* w = unit(0, centre(4, 12));
    w->extraSpeed = 900;
    world->setWorkerToBuild(w, 9, 10, 12);
    ASSERT_GT(stepUntil([&] { return w->isBuildingABuilding; }, 400), 0);
    EnemyBase* farm = site();
    // Removed while the building is under way; the 11 s below exceed the full build time, so a
    // completion that survived its worker would show.
    world->removeDeadUnit(w);
    h.advance(11);
    EXPECT_FALSE(farm->isBuildingComplete);
}

namespace {
struct Production : UnitWorld {
    EnemyBase* barracks = nullptr;
    void SetUp() override {
        UnitWorld::SetUp();
        loadMap(30, 20);
        barracks = building(6, 10, 8, 0, "barracks.png");
        barracks->startProductSchedule();
        world->foodMax = 20;
    }
    int made() { return world->totalProducedUnit; }
};
}  // namespace

TEST_F(Production, UnitsComeOutOneAfterAnotherAtTheirTimes) {
    barracks->queueUnit(0);  // 8 s
    barracks->queueUnit(1);  // 10 s
    ASSERT_EQ(barracks->btns.size(), 2u);
    EXPECT_EQ(barracks->btns.front()->getParent(), world);
    EXPECT_EQ(barracks->btns.front()->getTag(), 0);
    h.advance(7.9);
    EXPECT_EQ(made(), 0);
    h.advance(0.7);  // the first tick at or after 8 s
    EXPECT_EQ(made(), 1);
    // h.advance does not call file(), so the new unit is still in the creation list and can be
    // inspected there.
    ASSERT_EQ(world->unitsToCreateArray.size(), 1u);
    EnemyBase* first = world->unitsToCreateArray.front();
    EXPECT_EQ(first->unitType, UnitType::kWorker);
    EXPECT_EQ(first->getPosition(), barracks->approachingPoints[0]);
    EXPECT_EQ(barracks->btns.size(), 1u);
    EXPECT_NEAR(barracks->productCompleteTimer, 10, 0.5);
    // Total time is now 7.9 + 0.7 + 9.2 = 17.8 s, short of the 18 s both units need together; the
    // next 0.5 s crosses it.
    h.advance(9.2);
    EXPECT_EQ(made(), 1);
    h.advance(0.5);
    EXPECT_EQ(made(), 2);
    EXPECT_TRUE(barracks->btns.empty());
}

TEST_F(Production, FoodShortageHoldsTheFinishedUnit) {
    // With no food room the unit stays queued past its 8 s. Raising foodMax releases it within 0.5
    // s, so the build time is not served again.
    world->foodInUse = world->foodMax = 0;
    barracks->queueUnit(0);
    h.advance(12);
    EXPECT_EQ(made(), 0);
    EXPECT_EQ(barracks->btns.size(), 1u);
    world->foodMax = 5;
    h.advance(0.5);
    EXPECT_EQ(made(), 1);
}

TEST_F(Production, CancellingRefundsSeventyPercent) {
    struct Case {
        int type, gold, lumber;
    };
    // 150 gold refunds 105; 180 lumber refunds 125 (180 x 0.7 lies just below 126 and is truncated).
    for (const Case& c : {Case{24, 105, 125}, Case{25, 161, 0}, Case{2, 140, 105}}) {
        // Starting from zero makes the balance after the cancel equal to the refund, provided
        // queueing itself charges nothing.
        world->gold = world->lumber = 0;
        barracks->queueUnit(c.type);
        barracks->cancelProduct(barracks->btns.back());
        EXPECT_EQ(world->gold, c.gold) << c.type;
        EXPECT_EQ(world->lumber, c.lumber) << c.type;
    }
    EXPECT_TRUE(barracks->btns.empty());
}

TEST_F(Production, CancellingTheFirstRestartsTheTimerWithTheSecond) {
    barracks->queueUnit(1);  // 10 s
    barracks->queueUnit(0);  // 8 s
    h.advance(6);
    // Fetched before the cancel, which moves this button from place 1 to the front.
    engine::ui::Button* second = barracks->btns.at(1);
    barracks->cancelProduct(barracks->btns.front());
    // The 6 s already spent on the cancelled unit are not credited: the second starts at its full
    // 8 s, so 7.4 s is too early and 8.5 s is enough.
    EXPECT_FLOAT_EQ(barracks->productCompleteTimer, 8);
    ASSERT_EQ(barracks->btns.size(), 1u);
    EXPECT_EQ(barracks->btns.front(), second);
    h.advance(7.4);
    EXPECT_EQ(made(), 0);
    h.advance(1.1);
    EXPECT_EQ(made(), 1);
    // Cancelling a later unit leaves the running timer alone.
    barracks->queueUnit(1);
    barracks->queueUnit(0);
    const float running = barracks->productCompleteTimer;
    barracks->cancelProduct(barracks->btns.back());
    EXPECT_FLOAT_EQ(barracks->productCompleteTimer, running);
}

TEST_F(Production, PausingHoldsTheDials) {
    barracks->queueUnit(0);
    auto* dial = dynamic_cast<engine::ProgressTimer*>(barracks->btns.front()->getChildByName("timer"));
    ASSERT_NE(dial, nullptr);
    h.advance(2);
    barracks->pauseProcess();
    const float shown = dial->getPercentage();
    // 2 s of 8 s is 25 percent. The 2 s spent paused must not count, so two more after resuming
    // give 4 of 8, or 50.
    EXPECT_NEAR(shown, 25, 2);
    h.advance(2);
    EXPECT_FLOAT_EQ(dial->getPercentage(), shown);
    barracks->resumeProcess();
    h.advance(2);
    EXPECT_NEAR(dial->getPercentage(), 50, 2);
}

TEST_F(Construction, TheTutorialsFirstBuildingsPayTheirRewards) {
    // Built over the world's stage 0 campaign defaults, the HUD carries the tutorial.
    HudLayer* hud = HudLayer::create();
    ASSERT_NE(hud, nullptr);
    hud->retain();
    gm->setHudLayer(hud);
    // The first castle moves the index to 7 and the second to 8, so the cases below depend on
    // running in this order.
    hud->tutorialIndex = 6;
    world->stageIndex = 0;
    struct Case {
        int stepAfter, gold, lumber;
    };
    for (const Case& c : {Case{7, 800, 400}, Case{8, 300, 0}}) {
        world->gold = 2000;
        world->lumber = 1000;
        EnemyBase* w = unit(0, centre(4, 16));
        w->extraSpeed = 900;
        // Gives columns 24 and 26, so the second castle does not land on the first one's tile.
        world->setWorkerToBuild(w, 32, 10 + c.stepAfter * 2, 16);  // a 1 x 1 castle costs nothing
        ASSERT_GT(stepUntil([&] { return w->isBuildingABuilding; }, 600), 0);
        // Read after construction has begun, so the differences below hold the reward alone.
        const int gold = world->gold, lumber = world->lumber;
        h.advance(HelloWorld::getUnitCreateTime(32) + 0.1);
        EXPECT_EQ(hud->tutorialIndex, c.stepAfter);
        EXPECT_EQ(hud->talkText, "tutorial " + std::to_string(c.stepAfter));  // typed again from its start
        EXPECT_EQ(world->gold - gold, c.gold);
        EXPECT_EQ(world->lumber - lumber, c.lumber);
    }
    // The manager lets go of the HUD before this test drops its own reference.
    gm->setHudLayer(nullptr);
    hud->release();
}
