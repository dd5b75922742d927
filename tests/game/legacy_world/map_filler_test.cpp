// The battle world's side-scroller map filler over the fixture maps
// legacy_world/fill10 and fill6 (a floor row, an empty "deco" layer): the 10
// x 10 map's one enemy and six box attempts (counted in draws of rand, since
// no spot is good while every tile is a way tile), gold chests beyond the
// second turned silver, the 6 x 6 map refused, the random blocks of an empty
// map, and the particle shower.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/BattleWorldFixture.h"
#include "render/Sprite.h"
#include "support/LogCapture.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"
#include "units/UnitType.h"

namespace {

using engine::Vec2;

class MapFillerTest : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        ASSERT_TRUE(start(2));
        world->enemyPlacementObserver = [this](Vec2 tile) { placements.push_back(tile); };
    }
    engine::TMXTiledMap* load(const char* file) {
        engine::TMXTiledMap* map = engine::TMXTiledMap::create(file);
        if (map) {
            map->setVisible(false);
            world->addChild(map);
        }
        return map;
    }
    // The value of rand() after `draws` draws from `seed`.
    static int randAfter(unsigned seed, int draws) {
        srand(seed);
        for (int i = 0; i < draws; ++i) rand();
        return rand();
    }
    std::vector<Vec2> placements;
};

TEST_F(MapFillerTest, ATenByTenMapGetsOneEnemyAndSixBoxAttempts) {
    engine::TMXTiledMap* map = load("legacy_world/fill10.tmx");
    ASSERT_NE(map, nullptr);
    map->getLayer("deco")->setVisible(false);
    const auto boxes = world->destructableArray.size();
    srand(9);
    world->addEnemiesToMap(map, 1, false);
    const int next = rand();
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_GE(placements[0].x, 3);
    EXPECT_LE(placements[0].x, 6);
    EXPECT_GE(placements[0].y, 4);
    EXPECT_LE(placements[0].y, 7);
    // Two draws for the enemy's tile, two for each of the six box spots, none good.
    EXPECT_EQ(next, randAfter(9, 2 + 6 * 2));
    EXPECT_EQ(world->destructableArray.size(), boxes);
    EXPECT_TRUE(map->getLayer("deco")->isVisible());
}

TEST_F(MapFillerTest, AMapOfSixTilesIsRefusedWithNothingPlacedOrDrawn) {
    engine::TMXTiledMap* map = load("legacy_world/fill6.tmx");
    ASSERT_NE(map, nullptr);
    harness::LogCapture log;
    srand(9);
    world->addEnemiesToMap(map, 1, false);
    const int next = rand();
    EXPECT_TRUE(placements.empty());
    EXPECT_EQ(next, randAfter(9, 0));
    EXPECT_TRUE(log.contains("too small to fill"));
}

TEST_F(MapFillerTest, TheThirdGoldChestOfAStageComesOutSilver) {
    engine::TMXTiledMap* map = load("legacy_world/fill10.tmx");
    ASSERT_NE(map, nullptr);
    std::vector<EnemyBase*> chests;
    for (int i = 0; i < 3; ++i) chests.push_back(world->addDestructableToMap(map, 4, 5, 7));
    EXPECT_EQ(world->goldChestCount, 2);
    const int kinds[] = {7, 7, 6}, energies[] = {150, 150, 50}, chances[] = {30, 30, 10};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(chests[i], nullptr);
        EXPECT_EQ(chests[i]->secondTag, kinds[i]) << i;
        EXPECT_EQ(chests[i]->energy, energies[i]) << i;
        EXPECT_EQ(chests[i]->goldChance, chances[i]) << i;
        EXPECT_EQ(chests[i]->unitType, UnitType::kLootBox);
        EXPECT_TRUE(world->destructableArray.contains(chests[i]));
        EXPECT_EQ(chests[i]->getParent(), world->batch);
        EXPECT_GE(chests[i]->getPositionX(), 200);
        EXPECT_LT(chests[i]->getPositionX(), 250);
        EXPECT_FLOAT_EQ(chests[i]->getPositionY(), 4 * 50 + 23);
    }
    EXPECT_GE(chests[0]->rewards, 15);
    EXPECT_LE(chests[0]->rewards, 19);
    EXPECT_LE(chests[2]->rewards, 4);
    EnemyBase* plain = world->addDestructableToMap(map, 4, 5, 3);
    EXPECT_EQ(plain->energy, 5);
    EXPECT_EQ(plain->rewards, 0);
}

TEST_F(MapFillerTest, AnEmptyMapGetsItsBlocksOnlyInsideTheMargins) {
    engine::TMXTiledMap* map = load("legacy_world/fill10.tmx");
    ASSERT_NE(map, nullptr);
    engine::TMXLayer* stage = map->getLayer("stage");
    int stamped = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        srand(seed);
        world->setEmptyMap(map);
    }
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 9; ++y) {  // row 9 is the floor
            const uint32_t gid = stage->getTileGIDAt(Vec2(float(x), float(y)));
            if (gid == 0) continue;
            ++stamped;
            EXPECT_TRUE(gid == 34 || gid == 130) << x << "," << y;
            EXPECT_TRUE(x >= 3 && x < 7 && y >= 4 && y < 7) << x << "," << y;
        }
    EXPECT_GT(stamped, 0);
}

TEST_F(MapFillerTest, TheShowerThrowsOneGreyParticleThatFallsAndGoesInASecond) {
    const auto before = world->batch->getChildrenCount();
    world->purgatoryUpdate(0);
    ASSERT_EQ(world->batch->getChildrenCount(), before + 1);
    engine::Node* particle = nullptr;
    for (engine::Node* child : world->batch->getChildren())
        if (child->getPosition() == Vec2(400, 1075)) particle = child;
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getOpacity(), 150);
    EXPECT_FLOAT_EQ(particle->getScaleX(), 0.1f);
    EXPECT_FLOAT_EQ(particle->getScaleY(), 0.2f);
    EXPECT_EQ(particle->getColor().r, particle->getColor().b);
    particle->retain();
    h.advance(0.5);
    EXPECT_NE(particle->getParent(), nullptr);
    h.advance(0.55);
    EXPECT_EQ(particle->getParent(), nullptr);
    EXPECT_NEAR(particle->getScaleY(), 2.0f, 0.05f);  // grown as it fell
    particle->release();
    world->tournamentSchedule(0);  // the check finds nothing to start
}

}  // namespace
