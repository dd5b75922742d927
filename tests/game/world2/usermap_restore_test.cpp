// User map texts placed in the world, and saved matches restored from their
// slot; malformed texts and damaged records are refused whole.
#include <ostream>
#include <string>

#include "WorldFixture.h"
#include "hud/HudLayer.h"
#include "storage/UserDefault.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// The template map is 20 x 20 tiles: 400 deco cells, column by column.
// A tree in cell 10 (tile 0, 10); the player's castle and a swordman; an ally; an enemy orc ordered to
// attack-move after two minutes and an orc hq with no production interval; a gold mine.
const std::string kValidMap = "20/20_0/10|49/1|0/389_7/2/2|1/8/8_1/17/17_23/2/2/12/12|29/0/0/14/3_11/15/15";

// The text splits at "_" into six sections: size, deco runs, then the player's, ally's, enemy's
// and neutral objects. Deco runs are value/count pairs: 10 + 1 + 389 = 400 cells, so the one 49
// lands in cell 10, which is column 0, row 10.
TEST_F(WorldTest, ValidUserMapIsPlacedAtTheFirstTick) {
    gm->loadMapData = kValidMap;
    start(-5);  // the first step runs the one-second work at once
    EXPECT_TRUE(gm->loadMapData.empty());
    EnemyBase* orc = nullptr;
    EnemyBase* hq = nullptr;
    // Placed units wait in this array until the next frame files them by side, so right after
    // start() the enemies have to be looked up here by type.
    for (EnemyBase* o : world->unitsToCreateArray) {
        if (o->unitType == 23) orc = o;
        if (o->unitType == 29) hq = o;
    }
    // Must be an ASSERT: the checks below dereference both pointers.
    ASSERT_TRUE(orc && hq);
    EXPECT_EQ(orc->unitAct, 2);
    // The entry 23/2/2/12/12 reads type, order, minutes and tile, so 2 minutes become 2 * 60 = 120
    // seconds.
    EXPECT_EQ(orc->scheduledAttackTime, 120);
    // The tile is packed into one number with the map's 20 tiles as the stride, here 252.
    EXPECT_EQ(orc->getTag(), 12 + 12 * 20);
    EXPECT_EQ(hq->scheduledProductUnit, -1);  // an interval of 0 makes no waves
    EXPECT_EQ(world->getTileGIDAt(world->decoLayer, Vec2(0, 10)), 49);

    h.frames(1);
    int trees = 0, mines = 0;
    for (EnemyBase* o : world->mutualArray) {
        // No section lists a tree object; the unit of type 22 comes from the deco value 49. The
        // mine is the neutral section's 11/15/15.
        trees += o->unitType == 22;
        mines += o->unitType == 11;
    }
    EXPECT_EQ(trees, 1);
    EXPECT_EQ(mines, 1);
    EXPECT_EQ(world->heroArray.size(), 2u);
    // The ally's swordman is kept apart from the player's two units in heroArray.
    EXPECT_EQ(world->readyHeroArray.size(), 1u);
    EXPECT_EQ(world->enemyArray.size(), 2u);
}

// GoogleTest finds PrintTo by the argument's type and prints the case's name when it fails. The
// name also becomes the test's suffix, so it must be unique and hold just letters, digits and
// underscores.
struct BadMap {
    const char* name;
    friend void PrintTo(const BadMap& c, std::ostream* os) { *os << c.name; }
    std::string text;
};
class BadUserMapTest : public WorldTest, public ::testing::WithParamInterface<BadMap> {};

TEST_P(BadUserMapTest, IsRefusedWholeWithAMessage) {
    harness::LogCapture logs;
    gm->loadMapData = GetParam().text;
    start(-5);
    // Enough frames for queued units to reach the side arrays, so that the empty arrays below show
    // nothing was placed.
    h.frames(3);
    // The text is used up on refusal as well as on success.
    EXPECT_TRUE(gm->loadMapData.empty());
    EXPECT_TRUE(logs.contains("user map refused"));
    EXPECT_TRUE(world->heroArray.empty());
    EXPECT_TRUE(world->enemyArray.empty());
    EXPECT_TRUE(world->mutualArray.empty());
    EXPECT_NE(gm->getHudLayer()->getChildByName("lblMapError"), nullptr);
}

// In negative_count the runs still add up to 401 - 1 = 400, so a check of the total alone would
// let it pass. Tiles run from 0 to 19, which puts 20/3 just off the map, while the castle at 18/3
// starts on it and reaches past the edge.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadUserMapTest,
    ::testing::Values(BadMap{"few_sections", "20/20_0/400_7/2/2"},
                      BadMap{"larger_than_template", "30/30_0/900_____"},
                      BadMap{"larger_than_any_map", "200/200_0/40000_____"},
                      BadMap{"runs_short", "20/20_0/399_7/2/2___"},
                      BadMap{"runs_long", "20/20_0/401_7/2/2___"},
                      BadMap{"negative_count", "20/20_0/401|0/-1_7/2/2___"},
                      BadMap{"run_without_count", "20/20_0/400|49_7/2/2___"},
                      BadMap{"object_off_map", "20/20_0/400_1/20/3___"},
                      BadMap{"negative_coordinate", "20/20_0/400_1/-1/3___"},
                      BadMap{"building_over_edge", "20/20_0/400_7/18/3___"},
                      BadMap{"mine_for_the_player", "20/20_0/400_11/3/3___"},
                      BadMap{"soldier_as_neutral", "20/20_0/400_____1/3/3"},
                      BadMap{"unknown_type", "20/20_0/400_95/3/3___"},
                      BadMap{"cut_enemy_entry", "20/20_0/400___23/2/2/12_"},
                      BadMap{"absurd_minutes", "20/20_0/400___23/2/99999/12/12_"},
                      BadMap{"not_a_number", "20/20_0/400_1/3x/3___"}),
    [](const ::testing::TestParamInfo<BadMap>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- saved matches

// One object record of 21 values, each followed by ",".
std::string record(int type, const char* frame, int maxEnergy, int energy, int side, int x, int y, bool building,
                   const char* queue = "-1,-1,-1,-1,-1,") {
    // There are 15 values before the queue and one after it. The queue is pasted in as it is, so a
    // caller's text must bring five values and its own closing comma to keep the total at 21.
    return std::to_string(type) + "," + frame + "," + std::to_string(maxEnergy) + "," + std::to_string(energy) +
           ",obj," + std::to_string(side) + "," + std::to_string(x) + "," + std::to_string(y) + "," +
           (building ? "true" : "false") + ",-1,false,true,-1,-1,-1," + queue + "false,";
}

// stage2.tmx has 24 fog cells.
const std::string kFog24 = "003300000000000000000012";

class RestoreTest : public WorldTest {
protected:
    void load(const std::string& data, const std::string& extra) {
        UserDefault::getInstance()->setStringForKey("savedData1", data);
        // An empty extra leaves the key unwritten instead of storing an empty text.
        if (!extra.empty()) UserDefault::getInstance()->setStringForKey("savedDataExtra1", extra);
        // The records and both loading fields must be in place before start(), which does the
        // restoring. The slot number matches the 1 that ends the keys.
        gm->isLoadingGame = true;
        gm->loadingSlot = 1;
        start(2);
    }
};

TEST_F(RestoreTest, FixtureRecordRestoresTimeResourcesObjectsDifficultyAndFog) {
    // The leading block has six values; the second to fourth are the time, gold and lumber checked
    // below. The object records follow without a separator of their own.
    const std::string data = "2,75,300,200,-100,-50," + record(1, "swordmanStand0.png", 100, 40, 0, 125, 125, false) +
                             record(6, "barracks.png", 500, 500, 0, 325, 225, true, "-1,4,-1,4,-1,") +
                             record(22, "whatever.png", 10, 10, 2, 575, 375, false);
    load(data, "2," + kFog24 + ",");
    EXPECT_EQ(world->lastTick, 75);
    EXPECT_NEAR(world->gameTimer, 75, 0.05);  // and the first frame's step
    EXPECT_EQ(world->gold, 300);
    EXPECT_EQ(world->lumber, 200);
    EXPECT_EQ(world->difficultyMode, 2);
    h.frames(1);
    // The swordman and the barracks have side 0 and share heroArray, in record order, while the
    // tree's side 2 sends it to mutualArray.
    ASSERT_EQ(world->heroArray.size(), 2u);
    EnemyBase* swordman = world->heroArray.at(0);
    EXPECT_EQ(swordman->energy, 40);
    EXPECT_EQ(swordman->maxEnergy, 100);
    EXPECT_TRUE(swordman->canFindTarget);
    ASSERT_EQ(world->mutualArray.size(), 1u);
    EnemyBase* tree = world->mutualArray.at(0);
    // The saved frame name "whatever.png" is not kept for a tree. rfind with position 0 tests for
    // a prefix.
    EXPECT_EQ(tree->sptName.rfind("tree2_", 0), 0u) << tree->sptName;
    // Restoring a tree also sets its deco tile, with the same value 49 that stands for a tree in a
    // user map.
    EXPECT_EQ(world->getTileGIDAt(world->decoLayer, world->getCoordinateFromPosition(Vec2(575, 375))), 49);
    // Cells saved as seen come back explored; never-seen ones stay black.
    EXPECT_EQ(world->fogArray.at(23)->appliedState, 1);
    // The digits are not the applied states: cell 23 is saved as 2 and comes back as 1, while cell
    // 5 is saved as 0 and stays 0.
    EXPECT_EQ(world->fogArray.at(5)->appliedState, 0);
}

struct DamagedRecord {
    const char* name;
    friend void PrintTo(const DamagedRecord& c, std::ostream* os) { *os << c.name; }
    std::string data, extra;
};
class DamagedRecordTest : public RestoreTest, public ::testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedRecordTest, IsRefusedWholeAndRestoresNothing) {
    harness::LogCapture logs;
    load(GetParam().data, GetParam().extra);
    EXPECT_TRUE(logs.contains("saved match of slot 1 refused"));
    // In bad_fog_digit and bad_difficulty the damage sits in the extra text and the main record is
    // well formed, so zero gold and time here mean that both texts are checked before either is
    // applied.
    EXPECT_EQ(world->gold, 0);
    EXPECT_EQ(world->lastTick, 0);
    EXPECT_TRUE(world->unitsToCreateArray.empty());
    EXPECT_EQ(world->difficultyMode, 0);
    for (Fog* fog : world->fogArray) EXPECT_EQ(fog->appliedState, 0);
}

const std::string kOne = record(1, "swordmanStand0.png", 100, 40, 0, 125, 125, false);

// The first 30 characters of kOne end at "ob", inside the fifth of its 21 values. The case
// five_values stops one short of the six leading values.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecordTest,
    ::testing::Values(DamagedRecord{"empty", "", "2,"},
                      DamagedRecord{"five_values", "2,75,300,200,-100,", "2,"},
                      DamagedRecord{"cut_object", "2,75,300,200,-100,-50," + kOne.substr(0, 30), "2,"},
                      DamagedRecord{"unknown_type", "2,75,300,200,-100,-50," + record(95, "x.png", 1, 1, 0, 1, 1, false),
                                    "2,"},
                      DamagedRecord{"bad_side", "2,75,300,200,-100,-50," + record(1, "x.png", 1, 1, 7, 1, 1, false), "2,"},
                      DamagedRecord{"text_for_gold", "2,75,lots,200,-100,-50," + kOne, "2,"},
                      DamagedRecord{"bad_fog_digit", "2,75,300,200,-100,-50," + kOne, "2,0033000000000000000000x7,"},
                      DamagedRecord{"bad_difficulty", "2,75,300,200,-100,-50," + kOne, "9," + kFog24 + ","}),
    [](const ::testing::TestParamInfo<DamagedRecord>& info) { return std::string(info.param.name); });

// The six leading values alone make a valid record, and a missing extra text leaves the difficulty
// at 0 without refusing the match.
TEST_F(RestoreTest, RecordWithoutObjectsOrExtraRestoresTimeAndResourcesOnly) {
    load("2,30,5,6,0,0,", "");
    EXPECT_EQ(world->lastTick, 30);
    EXPECT_EQ(world->gold, 5);
    EXPECT_EQ(world->lumber, 6);
    EXPECT_TRUE(world->unitsToCreateArray.empty());
    EXPECT_EQ(world->difficultyMode, 0);
}

}  // namespace
