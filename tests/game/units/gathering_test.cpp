#include "UnitWorld.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"

using engine::Vec2;
using unittest::UnitWorld;

namespace {
bool shows(Movable* m, const char* frame) {
    return m->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
}

struct Gathering : UnitWorld {
    EnemyBase* castle = nullptr;
    EnemyBase* mine = nullptr;
    void SetUp() override {
        UnitWorld::SetUp();
        loadMap(30, 20, {{20, 4}, {22, 4}});
        castle = building(7, 2, 8, 0, "castle.png");
        mine = building(11, 16, 8, 2, "mine.png");
        mine->setTag(0);  // the stage builder's worker count
        mine->energy = 1000;
    }
    EnemyBase* worker(Vec2 at) {
        EnemyBase* w = unit(0, at);
        w->extraSpeed = 900;
        return w;
    }
};
}  // namespace

TEST_F(Gathering, AWholeGoldTrip) {
    EnemyBase* w = worker(castle->getApproachingPoint(mine->getPosition()) + Vec2(5, 0));
    world->setWorkerToMine(w, mine);
    EXPECT_EQ(w->unitAct, 5);
    EXPECT_TRUE(w->isTemporaryFlying);

    ASSERT_GT(stepUntil([&] { return w->isInMine; }, 600), 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->untouchable);
    EXPECT_EQ(w->attackType, 2);
    EXPECT_EQ(mine->getTag(), 1);
    EXPECT_TRUE(shows(mine, "mine1.png"));

    // 3.0 s inside, then out with a load.
    const int inside = stepUntil([&] { return !w->isInMine; }, 400);
    EXPECT_NEAR(inside, 180, 2);
    EXPECT_TRUE(w->isCarryingGold);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->unitName, "workerGold");
    EXPECT_EQ(mine->energy, 960);
    EXPECT_EQ(mine->getTag(), 0);
    EXPECT_TRUE(shows(mine, "mine.png"));
    EXPECT_EQ(w->returningPlace.get(), castle);

    ASSERT_GT(stepUntil([&] { return world->gold > 0; }, 600), 0);
    EXPECT_EQ(world->gold, 40);
    EXPECT_EQ(world->totalEarnedGold, 40);
    EXPECT_FALSE(w->isCarryingGold);
    EXPECT_EQ(w->unitName, "worker");
    EXPECT_EQ(w->attackType, 0);
    // Straight back to the mine for the next load.
    EXPECT_EQ(w->unitAct, 5);
    EXPECT_EQ(w->target.get(), mine);
}

// The battle keeps only the player's stock: a computer worker carries its
// loads to its own side's castle, and they never reach the player's gold or lumber.
TEST_F(Gathering, AComputerWorkersLoadsGoToItsOwnCastleNotToThePlayer) {
    EnemyBase* enemyCastle = building(7, 24, 14, 1, "castle.png");
    EnemyBase* miner = unit(0, enemyCastle->getApproachingPoint(mine->getPosition()), 1);
    EnemyBase* chopper = unit(0, centre(21, 7), 1);
    for (EnemyBase* w : {miner, chopper}) w->extraSpeed = 900;
    chopper->ap = 80;
    world->setWorkerToMine(miner, mine);
    world->setWorkerToTree(chopper, tree(20, 4, 80));

    // The lumber trip is the shorter one; the gold worker is still on its first trip after it.
    ASSERT_GE(stepUntil([&] { return chopper->isCarryingTree; }, 600), 0);
    EXPECT_EQ(chopper->returningPlace.get(), enemyCastle);
    ASSERT_GE(stepUntil([&] { return !chopper->isCarryingTree; }, 600), 0);
    ASSERT_GE(stepUntil([&] { return miner->isCarryingGold; }, 600), 0);
    EXPECT_EQ(miner->returningPlace.get(), enemyCastle);
    ASSERT_GE(stepUntil([&] { return !miner->isCarryingGold; }, 600), 0);
    EXPECT_EQ(world->gold, 0);
    EXPECT_EQ(world->lumber, 0);
    EXPECT_EQ(world->totalEarnedGold, 0);
}

TEST_F(Gathering, WorkersAreCountedOutOfTheMineEvenWithoutACastle) {
    world->removeDeadUnit(castle);
    EnemyBase* a = worker(mine->getApproachingPoint(Vec2(0, 0)));
    EnemyBase* b = worker(mine->getApproachingPoint(Vec2(0, 0)) + Vec2(0, 3));
    world->setWorkerToMine(a, mine);
    step(30);
    world->setWorkerToMine(b, mine);
    ASSERT_GT(stepUntil([&] { return a->isInMine && b->isInMine; }, 300), 0);
    EXPECT_EQ(mine->getTag(), 2);
    stepUntil([&] { return !a->isInMine; }, 400);
    EXPECT_TRUE(shows(mine, "mine1.png"));  // b is still inside
    stepUntil([&] { return !b->isInMine; }, 400);
    // Both left with a load and no castle to go to: the mine shows empty again.
    EXPECT_EQ(mine->getTag(), 0);
    EXPECT_TRUE(shows(mine, "mine.png"));
    EXPECT_TRUE(a->isCarryingGold);
    EXPECT_EQ(a->returningPlace.get(), nullptr);
}

TEST_F(Gathering, AMineEmptiedByTheLastLoadIsRemoved) {
    mine->energy = 40;
    EnemyBase* w = worker(mine->getApproachingPoint(Vec2(0, 0)));
    world->setWorkerToMine(w, mine);
    stepUntil([&] { return w->isCarryingGold; }, 600);
    EXPECT_TRUE(w->isCarryingGold);
    EXPECT_EQ(w->currentMine.get(), nullptr);
    EXPECT_FALSE(world->mutualArray.contains(mine));
    // The load stays with the worker, which gets no delivery order.
    EXPECT_EQ(w->returningPlace.get(), nullptr);
}

TEST_F(Gathering, ALumberTrip) {
    EnemyBase* first = tree(20, 4, 80);
    EnemyBase* second = tree(22, 4, 80);
    first->retain();
    EnemyBase* w = worker(centre(14, 4));
    w->ap = 40;
    world->setWorkerToTree(w, first);
    EXPECT_EQ(w->unitAct, 6);

    ASSERT_GT(stepUntil([&] { return w->unitActDetail == 3; }, 600), 0);
    EXPECT_EQ(w->currentAnimationType, 2);
    // Two swings of 40 fell the 80 wood.
    ASSERT_GT(stepUntil([&] { return w->isCarryingTree; }, 300), 0);
    EXPECT_LT(first->energy, 1);
    EXPECT_EQ(w->unitName, "workerWood");
    EXPECT_EQ(world->getTileGIDAt(world->decoLayer, Vec2(20, 4)), 0);
    EXPECT_EQ(gm->tileState[20][4], 0);
    EXPECT_FALSE(world->mutualArray.contains(first));
    EXPECT_EQ(w->returningPlace.get(), castle);
    EXPECT_EQ(w->nextTree.get(), second);
    EXPECT_EQ(w->currentTree.get(), nullptr);

    ASSERT_GT(stepUntil([&] { return world->lumber > 0; }, 900), 0);
    EXPECT_EQ(world->lumber, 40);
    EXPECT_FALSE(w->isCarryingTree);
    // Off to the kept next tree; the stump has faded away meanwhile or does so within 5 s.
    EXPECT_EQ(w->currentTree.get(), second);
    EXPECT_EQ(w->unitAct, 6);
    h.advance(5.1);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
}

TEST_F(Gathering, ATreeFelledByAnotherWorkerSendsTheSwingerOn) {
    EnemyBase* first = tree(20, 4, 80);
    EnemyBase* second = tree(22, 4, 80);
    EnemyBase* w = worker(centre(14, 4));
    w->ap = 10;
    world->setWorkerToTree(w, first);
    stepUntil([&] { return w->unitActDetail == 3; }, 600);
    first->energy = 0;  // felled meanwhile
    step(60);
    EXPECT_EQ(w->currentTree.get(), second);
    EXPECT_FALSE(w->isCarryingTree);
}
