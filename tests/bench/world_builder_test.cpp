// The world the game-step benchmark measures checks its own workload: it must
// refuse an empty world and a world whose units did not survive, and pass a
// real one whose fighters then really fight.
#include <gtest/gtest.h>

#include <string>

#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "units/EnemyBase.h"
#include "world/BenchWorld.h"

namespace {
class BenchWorldTest : public ::testing::Test {
protected:
    void SetUp() override { harness::freshGame(); }
    void TearDown() override {
        // The scene goes before the state it points into.
        engine::Director::getInstance()->reset();
        harness::freshGame();
    }
    // The benchmark's stage on the asset pack, or a failed assertion with the builder's reason.
    HelloWorld* build() {
        std::string error;
        HelloWorld* world = benchworld::buildWorld(MOSSBRAND_ASSETS_DIR, error);
        EXPECT_NE(world, nullptr) << error;
        return world;
    }
    harness::Harness h;
};
}  // namespace

TEST_F(BenchWorldTest, AnEmptyWorldFailsTheWorkloadCheck) {
    HelloWorld* world = build();
    ASSERT_NE(world, nullptr);
    benchworld::populate(world, 0);
    EXPECT_EQ(benchworld::checkWorkload(world, 0), "the world is empty");
    EXPECT_EQ(benchworld::checkWorkload(nullptr, 100), "no world");
}

TEST_F(BenchWorldTest, UnitsThatDidNotSurviveFailTheCheck) {
    // A world whose units are gone after their first step (no hit points) must not be timed.
    HelloWorld* world = build();
    ASSERT_NE(world, nullptr);
    benchworld::populate(world, 40);
    for (EnemyBase* unit : world->enemyArray) unit->energy = 0;
    const std::string why = benchworld::checkWorkload(world, 40);
    EXPECT_NE(why.find("20 units alive of the 40 placed"), std::string::npos) << why;
}

TEST_F(BenchWorldTest, ARealWorldPassesAndItsFightersLandHits) {
    HelloWorld* world = build();
    ASSERT_NE(world, nullptr);
    benchworld::populate(world, 100);
    ASSERT_EQ(benchworld::checkWorkload(world, 100), "");
    const benchworld::Census before = benchworld::census(world);
    EXPECT_EQ(before.units, 100);
    EXPECT_GT(before.walking, 0);
    EXPECT_GT(before.gathering, 0);
    EXPECT_GT(before.fighting, 0);
    for (int i = 0; i < 300; ++i) benchworld::step(world);
    const benchworld::Census after = benchworld::census(world);
    EXPECT_LT(after.energy, before.energy);
}
