// Saved matches restored from their slot; damaged records are refused whole.
#include <ostream>
#include <string>

#include "game/BattleWorldFixture.h"
#include "battle/SavedMatchRecord.h"
#include "hud/HudLayer.h"
#include "storage/UserDefault.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// One object record of 21 values, each followed by ",".
std::string record(int type, const char* frame, int maxEnergy, int energy, int side, int x, int y, bool building,
                   const char* queue = "-1,-1,-1,-1,-1,") {
    // The caller's queue text has to bring five values and its own closing comma. With the fifteen
    // before it and the last "false," they make 21, so a shorter queue would shift the values of
    // the records behind it.
    return std::to_string(type) + "," + frame + "," + std::to_string(maxEnergy) + "," + std::to_string(energy) +
           ",obj," + std::to_string(side) + "," + std::to_string(x) + "," + std::to_string(y) + "," +
           (building ? "true" : "false") + ",-1,false,true,-1,-1,-1," + queue + "false,";
}

// stage2.tmx has 24 fog cells.
const std::string kFog24 = "003300000000000000000012";

class RestoreTest : public BattleWorldTest {
protected:
    // Both strings and the two loading fields are set before start(2), since the stage is started
    // from them. An empty extra leaves its key unwritten, so such a test runs without a second
    // string rather than with an empty one.
    void load(const std::string& data, const std::string& extra) {
        UserDefault::getInstance()->setStringForKey("savedData1", data);
        if (!extra.empty()) UserDefault::getInstance()->setStringForKey("savedDataExtra1", extra);
        gm->isLoadingGame = true;
        gm->loadingSlot = 1;
        start(2);
    }
};

TEST_F(RestoreTest, FixtureRecordRestoresTimeResourcesObjectsDifficultyAndFog) {
    // Six values come before the objects: the second to fourth return below as lastTick 75, gold
    // 300 and lumber 200, and the last two are the view. The barracks brings its own queue of five
    // values in place of the default.
    const std::string data = "2,75,300,200,-100,-50," + record(1, "swordmanStand0.png", 100, 40, 0, 125, 125, false) +
                             record(6, "barracks.png", 500, 500, 0, 325, 225, true, "-1,4,-1,4,-1,") +
                             record(22, "whatever.png", 10, 10, 2, 575, 375, false);
    load(data, "2," + kFog24 + ",");
    EXPECT_EQ(world->lastTick, 75);
    EXPECT_NEAR(world->gameTimer, 75, 0.05);  // and the first frame's step
    EXPECT_EQ(world->gold, 300);
    EXPECT_EQ(world->lumber, 200);
    EXPECT_EQ(world->difficultyMode, 2);
    // The unit arrays are read one frame after the start. The swordman and the barracks, both of
    // side 0, land in heroArray, and the object of side 2 in mutualArray.
    h.frames(1);
    ASSERT_EQ(world->heroArray.size(), 2u);
    EnemyBase* swordman = world->heroArray.at(0);
    EXPECT_EQ(swordman->energy, 40);
    EXPECT_EQ(swordman->maxEnergy, 100);
    EXPECT_TRUE(swordman->canFindTarget);
    ASSERT_EQ(world->mutualArray.size(), 1u);
    EnemyBase* tree = world->mutualArray.at(0);
    // The record names the frame "whatever.png", yet the tree shows one starting with "tree2_", so
    // the saved frame name does not decide its looks. rfind from position 0 is a test for a
    // prefix.
    EXPECT_EQ(tree->sptName.rfind("tree2_", 0), 0u) << tree->sptName;
    EXPECT_EQ(world->getTileGIDAt(world->decoLayer, world->getCoordinateFromPosition(Vec2(575, 375))), 49);
    // Cells saved as seen come back explored; never-seen ones stay black.
    EXPECT_EQ(world->fogArray.at(23)->appliedState, 1);
    // In kFog24 the digit at index 23 is 2 and the one at index 5 is 0.
    EXPECT_EQ(world->fogArray.at(5)->appliedState, 0);
}

// One damaged pair: data goes to the slot's main string and extra to its second one. PrintTo makes
// a failure print the case's name instead of its raw contents.
struct DamagedRecord {
    const char* name;
    friend void PrintTo(const DamagedRecord& c, std::ostream* os) { *os << c.name; }
    std::string data, extra;
};
class DamagedRecordTest : public RestoreTest, public ::testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedRecordTest, IsRefusedWholeAndRestoresNothing) {
    // The capture has to exist before load, because the refusal is logged while the match starts.
    harness::LogCapture logs;
    load(GetParam().data, GetParam().extra);
    EXPECT_TRUE(logs.contains("saved match of slot 1 refused"));
    EXPECT_EQ(world->gold, 0);
    EXPECT_EQ(world->lastTick, 0);
    EXPECT_TRUE(world->unitsToCreateArray.empty());
    EXPECT_EQ(world->difficultyMode, 0);
    for (Fog* fog : world->fogArray) EXPECT_EQ(fog->appliedState, 0);
}

const std::string kOne = record(1, "swordmanStand0.png", 100, 40, 0, 125, 125, false);

// Each row has one fault. The cut object ends after 30 characters, inside "obj", its fifth value.
// The last two rows have a sound main string and a fault in the extra one, so gold staying 0 there
// shows that both are checked before either is applied.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecordTest,
    ::testing::Values(
        DamagedRecord{"empty", "", "2,"}, DamagedRecord{"five_values", "2,75,300,200,-100,", "2,"},
        DamagedRecord{"cut_object", "2,75,300,200,-100,-50," + kOne.substr(0, 30), "2,"},
        DamagedRecord{"unknown_type", "2,75,300,200,-100,-50," + record(95, "x.png", 1, 1, 0, 1, 1, false), "2,"},
        DamagedRecord{"bad_side", "2,75,300,200,-100,-50," + record(1, "x.png", 1, 1, 7, 1, 1, false), "2,"},
        DamagedRecord{"text_for_gold", "2,75,lots,200,-100,-50," + kOne, "2,"},
        DamagedRecord{"text_in_view", "2,75,300,200,-100.5x,-50," + kOne, "2,"},
        DamagedRecord{"exponent_in_view", "2,75,300,200,1e5,-50," + kOne, "2,"},
        DamagedRecord{"bad_fog_digit", "2,75,300,200,-100,-50," + kOne, "2,0033000000000000000000x7,"},
        DamagedRecord{"bad_difficulty", "2,75,300,200,-100,-50," + kOne, "9," + kFog24 + ","}),
    [](const ::testing::TestParamInfo<DamagedRecord>& info) { return std::string(info.param.name); });

// A digit string shorter than the fog grid is skipped whole: not one cell of
// it is applied, and the rest of the record still loads.
TEST_F(RestoreTest, FogDigitsFewerThanTheCellsAreSkippedWhole) {
    // These are 23 digits for 24 cells, one too few. Unlike a wrong character among the digits, a
    // short string does not refuse the record: difficulty 2 and gold 5 still arrive.
    load("2,30,5,6,0,0,", "2," + std::string(23, '3') + ",");
    EXPECT_EQ(world->difficultyMode, 2);
    EXPECT_EQ(world->gold, 5);
    for (Fog* fog : world->fogArray) EXPECT_EQ(fog->appliedState, Fog::kNeverSeen);
}

// The view is written with seven decimals and placed at its integer part, truncated toward zero.
TEST_F(RestoreTest, TheViewIsPlacedAtTheIntegerPartOfItsDecimals) {
    struct Case {
        const char* x;
        const char* y;
        int wantX, wantY;
    };
    // The values separate truncation from its neighbours: -1187.5 gives -1187 where rounding down
    // would give -1188, and 0.9999999 gives 0 where rounding to nearest would give 1. "412." has
    // no digit after its point and still parses.
    for (const Case& c : {Case{"-1187.5000000", "-640.9000000", -1187, -640}, Case{"-0.5000000", "0.9999999", 0, 0},
                          Case{"12", "-3", 12, -3}, Case{"412.", "7.25", 412, 7}}) {
        SavedMatch m;
        std::string why;
        // The string ends right after the sixth value, without the closing comma the other records
        // have, and is still accepted.
        ASSERT_TRUE(parseSavedMatch(std::string("2,30,5,6,") + c.x + "," + c.y, "", 0, m, why)) << c.x << " " << why;
        EXPECT_EQ(m.layerX, c.wantX) << c.x;
        EXPECT_EQ(m.layerY, c.wantY) << c.y;
    }
    load("2,30,5,6,-100.5000000,-50.2500000", "");
    EXPECT_EQ(world->gold, 5) << "a record with decimals loads";
}

TEST_F(RestoreTest, RecordWithoutObjectsOrExtraRestoresTimeAndResourcesOnly) {
    // With no extra string the difficulty stays at 0, although the time and resources are
    // restored.
    load("2,30,5,6,0,0,", "");
    EXPECT_EQ(world->lastTick, 30);
    EXPECT_EQ(world->gold, 5);
    EXPECT_EQ(world->lumber, 6);
    EXPECT_TRUE(world->unitsToCreateArray.empty());
    EXPECT_EQ(world->difficultyMode, 0);
}

}  // namespace
