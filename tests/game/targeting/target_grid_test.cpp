// The per-step target searches go through the target grids; the plain scans
// of the side lists stay as the reference. On random fields of a few hundred
// units (on a 25-pixel lattice, so equal distances are everywhere) with every
// flag the searches test, both must choose the same unit for every searcher,
// over many game steps and while units move, die and join with the grids
// open. A grid that missed a cell at the box's edge, kept a stale filing, or
// broke a tie other than by the list order fails here.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"
#include "world/BenchWorld.h"

namespace {

class TargetGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::freshGame();
        std::string error;
        world = benchworld::buildWorld(MOSSBRAND_ASSETS_DIR, error);
        ASSERT_NE(world, nullptr) << error;
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        harness::freshGame();
    }

    // `count` units of random kinds and flags on a lattice around the middle of the map.
    void scatter(int count, std::mt19937& rng) {
        GameManager* gm = GameManager::getInstance();
        std::uniform_int_distribution<int> lattice(0, 80);
        const int types[] = {UnitType::kSwordman, UnitType::kArcher, UnitType::kHelicopter, UnitType::kWizard,
                             UnitType::kOrcAxe};
        for (int i = 0; i < count; ++i) {
            const int type = types[rng() % 5];
            const int side = static_cast<int>(rng() % 2);
            const engine::Vec2 at(1500 + 25.0f * float(lattice(rng)), 1500 + 25.0f * float(lattice(rng)));
            EnemyBase* u = world->createUnit(type, side, false, at, gm->getUnitName(type), 1,
                                             world->getSpriteNameForUnit(type));
            ASSERT_NE(u, nullptr);
            u->untouchable = rng() % 9 == 0;
            u->wantToEli = side == 1 && rng() % 5 == 0;
            u->isZombie = side == 1 && rng() % 7 == 0;
            const int reach[] = {50000, 300000, 250000, 2000000};  // the last beyond the 500-pixel box
            u->monitoringDistance = reach[rng() % 4];
        }
        world->gravityUpdateHandler(benchworld::kStep);  // files them
    }

    // Every unit of both lists as a searcher of both kinds, by the grids and by the scans.
    void expectSameChoices(const std::string& when) {
        world->heroGrid.open(&world->heroArray, TargetGrid::kHeroMark);
        world->enemyGrid.open(&world->enemyArray, TargetGrid::kEnemyMark);
        for (auto* list : {&world->heroArray, &world->enemyArray})
            for (EnemyBase* finder : *list) {
                ASSERT_EQ(world->findTargetEnemy(finder), world->findTargetEnemyByScan(finder)) << when;
                ASSERT_EQ(world->findTargetHero(finder), world->findTargetHeroByScan(finder)) << when;
                if (world->findTargetHeroByScan(finder)) ++chosen;
            }
        world->heroGrid.close();
        world->enemyGrid.close();
    }

    HelloWorld* world = nullptr;
    harness::Harness h;
    int chosen = 0;
};

}  // namespace

TEST_F(TargetGridTest, ChoicesEqualThePlainScanOverManySteps) {
    std::mt19937 rng(4242);
    scatter(300, rng);
    // Some units out of reach of everything, some unreachable targets remembered.
    for (int i = 0; i < 20; ++i) world->heroArray.at(size_t(i))->energy = 0;
    for (int i = 0; i < 10; ++i)
        world->heroArray.at(size_t(i + 30))->UnreachableUnitList.push_back(world->enemyArray.at(size_t(i)));
    for (int step = 0; step < 120; ++step) {
        benchworld::step(world);
        if (step % 4 == 0) expectSameChoices("after step " + std::to_string(step));
    }
    EXPECT_GT(chosen, 100);  // the fields gave the searches something to choose
}

TEST_F(TargetGridTest, MovesDeathsAndJoinsWhileOpenAreSeen) {
    std::mt19937 rng(99);
    scatter(250, rng);
    world->heroGrid.open(&world->heroArray, TargetGrid::kHeroMark);
    world->enemyGrid.open(&world->enemyArray, TargetGrid::kEnemyMark);
    std::uniform_int_distribution<int> lattice(0, 80);
    for (int round = 0; round < 200; ++round) {
        auto& list = rng() % 2 ? world->heroArray : world->enemyArray;
        if (list.empty()) break;
        EnemyBase* u = list.at(rng() % list.size());
        switch (rng() % 4) {
            case 0:  // a long jump, across cells
                u->setPosition(engine::Vec2(1500 + 25.0f * float(lattice(rng)), 1500 + 25.0f * float(lattice(rng))));
                break;
            case 1:  // a step of a few pixels, maybe over a cell edge
                u->setPosition(u->getPosition() + engine::Vec2(float(rng() % 7) - 3, float(rng() % 7) - 3));
                break;
            case 2:
                world->removeDeadUnit(u);
                break;
            default: {
                // A new unit of the other list joins.
                GameManager* gm = GameManager::getInstance();
                EnemyBase* n = world->createUnit(UnitType::kSwordman, 0, false, u->getPosition(),
                                                 gm->getUnitName(UnitType::kSwordman), 1,
                                                 world->getSpriteNameForUnit(UnitType::kSwordman));
                world->heroArray.pushBack(n);
                world->sideListsChanged();
            }
        }
        for (auto* l : {&world->heroArray, &world->enemyArray})
            for (EnemyBase* finder : *l) {
                ASSERT_EQ(world->findTargetEnemy(finder), world->findTargetEnemyByScan(finder)) << "round " << round;
                ASSERT_EQ(world->findTargetHero(finder), world->findTargetHeroByScan(finder)) << "round " << round;
            }
    }
    world->heroGrid.close();
    world->enemyGrid.close();
}
