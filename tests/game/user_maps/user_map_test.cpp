// User map texts placed in the world; malformed texts are refused whole.
#include <ostream>
#include <string>

#include "game/BattleWorldFixture.h"
#include "hud/HudLayer.h"
#include "storage/UserDefault.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// The template map is 20 x 20 tiles: 400 deco cells, column by column.
// A tree in cell 10 (tile 0, 10); the player's castle and a swordman; an ally; an enemy orc ordered to
// attack-move after two minutes and an orc hq with no production interval; a gold mine.
const std::string kValidMap = "20/20_0/10|49/1|0/389_7/2/2|1/8/8_1/17/17_23/2/2/12/12|29/0/0/14/3_11/15/15";

class UserMapTest : public BattleWorldTest {};

TEST_F(UserMapTest, ValidUserMapIsPlacedAtTheFirstTick) {
    gm->loadMapData = kValidMap;
    start(-5);  // the first step runs the one-second work at once
    EXPECT_TRUE(gm->loadMapData.empty());
    EnemyBase* orc = nullptr;
    EnemyBase* hq = nullptr;
    for (EnemyBase* o : world->unitsToCreateArray) {
        if (o->unitType == UnitType::kOrcAxe) orc = o;
        if (o->unitType == UnitType::kOrcHq) hq = o;
    }
    ASSERT_TRUE(orc && hq);
    EXPECT_EQ(orc->unitAct, 2);
    EXPECT_EQ(orc->scheduledAttackTime, 120);
    EXPECT_EQ(orc->getTag(), 12 + 12 * 20);
    EXPECT_EQ(hq->scheduledProductUnit, -1);  // an interval of 0 makes no waves
    EXPECT_EQ(world->getTileGIDAt(world->decoLayer, Vec2(0, 10)), 49);

    h.frames(1);
    int trees = 0, mines = 0;
    for (EnemyBase* o : world->mutualArray) {
        trees += o->unitType == UnitType::kMapTree;
        mines += o->unitType == UnitType::kGoldMine;
    }
    EXPECT_EQ(trees, 1);
    EXPECT_EQ(mines, 1);
    EXPECT_EQ(world->heroArray.size(), 2u);
    EXPECT_EQ(world->readyHeroArray.size(), 1u);
    EXPECT_EQ(world->enemyArray.size(), 2u);
}

struct BadMap {
    const char* name;
    friend void PrintTo(const BadMap& c, std::ostream* os) { *os << c.name; }
    std::string text;
};
class BadUserMapTest : public BattleWorldTest, public ::testing::WithParamInterface<BadMap> {};

TEST_P(BadUserMapTest, IsRefusedWholeWithAMessage) {
    harness::LogCapture logs;
    gm->loadMapData = GetParam().text;
    start(-5);
    h.frames(3);
    EXPECT_TRUE(gm->loadMapData.empty());
    EXPECT_TRUE(logs.contains("user map refused"));
    EXPECT_TRUE(world->heroArray.empty());
    EXPECT_TRUE(world->enemyArray.empty());
    EXPECT_TRUE(world->mutualArray.empty());
    EXPECT_NE(gm->getHudLayer()->getChildByName("lblMapError"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BadUserMapTest,
    ::testing::Values(
        BadMap{"few_sections", "20/20_0/400_7/2/2"}, BadMap{"larger_than_template", "30/30_0/900_____"},
        BadMap{"larger_than_any_map", "200/200_0/40000_____"}, BadMap{"runs_short", "20/20_0/399_7/2/2___"},
        BadMap{"runs_long", "20/20_0/401_7/2/2___"}, BadMap{"negative_count", "20/20_0/401|0/-1_7/2/2___"},
        BadMap{"run_without_count", "20/20_0/400|49_7/2/2___"}, BadMap{"object_off_map", "20/20_0/400_1/20/3___"},
        BadMap{"negative_coordinate", "20/20_0/400_1/-1/3___"}, BadMap{"building_over_edge", "20/20_0/400_7/18/3___"},
        BadMap{"mine_for_the_player", "20/20_0/400_11/3/3___"}, BadMap{"soldier_as_neutral", "20/20_0/400_____1/3/3"},
        BadMap{"unknown_type", "20/20_0/400_95/3/3___"}, BadMap{"cut_enemy_entry", "20/20_0/400___23/2/2/12_"},
        BadMap{"absurd_minutes", "20/20_0/400___23/2/99999/12/12_"}, BadMap{"not_a_number", "20/20_0/400_1/3x/3___"}),
    [](const ::testing::TestParamInfo<BadMap>& info) { return std::string(info.param.name); });

}  // namespace
