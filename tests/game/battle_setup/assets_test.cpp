// The battle maps of the asset pack: every mode's map loads, and the campaign
// maps are playable layouts (own castle, worker, gold mine, trees, enemy base).
#include "game/battle_setup/BattleSetupFixture.h"

using namespace engine;

namespace {
// Mode 0 alone doesn't settle the map: its rows differ by stage -5, by gameMode 6 and by the
// colosseum flag.
struct MapCase {
    int mode, stage, gameMode;
    bool colosseum;
    const char* file;
};
}  // namespace

class AssetMaps : public BattleSetupTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(AssetMaps, LoadAndBuild) {
    const MapCase& c = GetParam();
    h.useAssetPack();
    FileUtils::getInstance()->addSearchPath("tilemap");
    // The search path and the colosseum flag must be in place before build, which picks and loads
    // the map.
    gm()->isColosseum = c.colosseum;
    // Has to exist before build, since the refusals and unknown codes checked below are logged
    // while the map loads.
    harness::LogCapture log;
    build(c.mode, c.stage, c.gameMode);
    HelloWorld* w = world();
    ASSERT_NE(w->theMap, nullptr) << c.file;
    EXPECT_EQ(w->mapFileForStage(c.stage), c.file);
    EXPECT_FALSE(log.contains("refused")) << c.file;
    EXPECT_FALSE(log.contains("unknown placement code")) << c.file;
    EXPECT_LE(w->mapSize.width, 100);
    EXPECT_LE(w->mapSize.height, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AssetMaps,
    ::testing::Values(MapCase{1, 0, 0, false, "stage0Intro.tmx"}, MapCase{0, -5, 0, false, "stage_70_templete.tmx"},
                      MapCase{0, 1, 6, false, "heroesArena.tmx"}, MapCase{-4, -4, 0, false, "battleSingle0.tmx"},
                      MapCase{0, 0, 0, true, "colosseum0.tmx"}, MapCase{-3, -3, 0, false, "battleLobby.tmx"},
                      MapCase{-1, -1, 0, false, "battleLobby.tmx"}, MapCase{-2, 0, 0, false, "title.tmx"},
                      MapCase{2, 0, 0, false, "springMountain.tmx"}));

class CampaignMaps : public BattleSetupTest, public ::testing::WithParamInterface<int> {};

TEST_P(CampaignMaps, HoldAPlayableLayout) {
    const int stage = GetParam();
    h.useAssetPack();
    FileUtils::getInstance()->addSearchPath("tilemap");
    harness::LogCapture log;
    build(0, stage);
    HelloWorld* w = world();
    ASSERT_NE(w->theMap, nullptr);
    EXPECT_FALSE(log.contains("unknown placement code"));
    // Adds up the comparison as 0 or 1 for each unit the stage builder made. Side 0 is the
    // player's, 1 the enemy's, and 2 is the one used for things such as trees.
    auto count = [&](int type, int side) {
        int n = 0;
        for (EnemyBase* unit : w->unitsToCreateArray) n += unit->unitType == type && unit->alliSide == side;
        return n;
    };
    // Exactly one is required here, while the other counts only set a lower limit, so a map may
    // hold more of those.
    EXPECT_EQ(count(7, 0), 1);
    EXPECT_GE(count(0, 0), 1);
    EXPECT_GE(count(11, 2), 1);
    EXPECT_GE(count(22, 2), 10);
    EXPECT_GE(count(29, 1), 1);
    EXPECT_GE(w->heroPointArray->count(), 1u);
    EXPECT_TRUE(w->isBuildingExistWhenStartTheGame);
}

// The upper end is left out, so this runs stages 0 to 11.
INSTANTIATE_TEST_SUITE_P(FirstChapter, CampaignMaps, ::testing::Range(0, 12));

TEST_F(BattleSetupTest, StageThreeGatesAreShutUntilTheirWaves) {
    h.useAssetPack();
    FileUtils::getInstance()->addSearchPath("tilemap");
    build(0, 3);
    HelloWorld* w = world();
    ASSERT_NE(w->theMap, nullptr);
    // Tile ranges with both ends included: the first gate is column 28, rows 12 to 18, which is 7
    // tiles, and the second is row 31, columns 13 to 20, which is 8.
    struct Gate {
        int x0, x1, y0, y1;
    };
    const Gate gates[] = {{28, 28, 12, 18}, {13, 20, 31, 31}, {41, 41, 12, 18}, {13, 20, 39, 39}, {30, 30, 57, 60}};
    for (const Gate& g : gates)
        for (int x = g.x0; x <= g.x1; ++x)
            for (int y = g.y0; y <= g.y1; ++y) {
                // A shut gate needs both: the tile on the deco layer that shows it, and the
                // occupied mark that keeps units from passing.
                EXPECT_EQ(gid("deco", x, y), 48) << x << "," << y;
                EXPECT_TRUE(w->isOccupied(Vec2(float(x), float(y))));
            }
    int zombies = 0;
    for (EnemyBase* unit : w->unitsToCreateArray) zombies += unit->isZombie;
    EXPECT_GE(zombies, 5);
}
