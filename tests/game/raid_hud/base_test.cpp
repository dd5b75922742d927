// The opponent's base in a raid, built from the texts the matchmaking stored:
// the enemy info panel, buildings by the base string's position rule with
// their footprints and busy states, damaged records refused one by one,
// soldiers pulled into the field, heroes on their listed tiles or walking to
// the castle, and the side flip.
#include <ostream>
#include <string>

#include "RaidHudFixture.h"
#include "actions/Action.h"
#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kMapTiles = 30;  // the raid fixture map is 30 x 30

class RaidBaseTest : public RaidHudTest {
protected:
    // The nth object of `type` the raid set-up made, on whatever list it stands now, or null.
    EnemyBase* made(int type, int nth = 0) {
        for (const auto* list : {&world->unitsToCreateArray, &world->enemyArray, &world->mutualArray, &world->heroArray})
            for (EnemyBase* unit : *list)
                if (unit->unitType == type && nth-- == 0) return unit;
        return nullptr;
    }
    size_t madeCount() {
        return world->unitsToCreateArray.size() + world->enemyArray.size() + world->mutualArray.size() +
               world->heroArray.size();
    }
    bool occupied(int x, int y) { return gm->tileState[x][y] > 0; }
    // Every tile of the rectangle is occupied, and the ring just around it is not.
    void expectFootprint(int firstX, int firstY, int w, int h) {
        for (int x = firstX - 1; x <= firstX + w; ++x) {
            for (int y = firstY - 1; y <= firstY + h; ++y) {
                if (x < 0 || y < 0 || x >= kMapTiles || y >= kMapTiles) continue;
                const bool inside = x >= firstX && x < firstX + w && y >= firstY && y < firstY + h;
                EXPECT_EQ(occupied(x, y), inside) << "tile " << x << "," << y;
            }
        }
    }
    Vec2 tileCentre(int x, int y) { return world->getPositionFromTileCoordinate(x, y); }
};

TEST_F(RaidBaseTest, TheEnemyInfoPanelShowsTheOpponent) {
    gm->raidEnemyName = "Rival <&>";
    gm->raidEnemyTrophy = 1234;
    gm->raidEnemyGold = 500;
    gm->raidEnemyTree = 70;
    harness::LogCapture log;
    buildRaid();
    EXPECT_FALSE(log.contains("HUD layout")) << "a shipped layout lacks a widget the raid needs";
    Node* panel = find("battleEnemyInfo");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getLocalZOrder(), 5);
    const std::pair<const char*, const char*> texts[] = {
        {"lblName", "Rival <&>"}, {"lblTrophy", "1234"}, {"lblGold", "500"}, {"lblTree", "70"}};
    for (const auto& [name, value] : texts) {
        auto* label = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(panel, name));
        ASSERT_TRUE(label) << name;
        EXPECT_EQ(label->getString(), value) << name;
    }
}

// Tiles at most 100 are tiles (x 50, no flip of y); a coordinate above 100 makes the pair a doubled
// point. Odd footprints are centred on their middle tile; the tiles under each footprint are closed.
TEST_F(RaidBaseTest, BuildingsStandByThePositionRuleOnTheirFootprints) {
    gm->raidEnemyBuildings = "7/3/14/15_11/2/700/800_9/1/120/40_";
    buildRaid();
    EnemyBase* castle = made(UnitType::kCastle);
    EnemyBase* mine = made(UnitType::kGoldMine);
    EnemyBase* farm = made(UnitType::kFarm);
    ASSERT_TRUE(castle && mine && farm);
    EXPECT_EQ(castle->getPosition(), Vec2(700, 775));  // 4 x 3: only y is shifted
    EXPECT_EQ(mine->getPosition(), Vec2(375, 425));    // (350, 400) from the doubled point, 3 x 3
    EXPECT_EQ(farm->getPosition(), Vec2(85, 20));      // (60, 20): one coordinate above 100 halves both
    expectFootprint(12, 13, 4, 3);
    expectFootprint(6, 20, 3, 3);
    expectFootprint(0, 28, 3, 2);
    EXPECT_EQ(castle->level, 3);
    EXPECT_EQ(castle->maxEnergy, gm->getUnitHP(UnitType::kCastle, 3));
    EXPECT_EQ(castle->energy, castle->maxEnergy);
    EXPECT_EQ(castle->ap, gm->getUnitATT(UnitType::kCastle, 3));
    EXPECT_EQ(castle->getLocalZOrder(), -775);
    EXPECT_EQ(castle->alliSide, Movable::kEnemySide);
    EXPECT_TRUE(castle->isEnemy);
    EXPECT_EQ(mine->alliSide, Movable::kEnemySide) << "a building of the base is the opponent's, mines too";
    EXPECT_TRUE(world->enemyArray.contains(castle));
}

struct BusyCase {
    const char* name;
    int type, state;
    bool animated, growing;
    double cutTime;
    friend void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }
};

class RaidBusyTest : public RaidBaseTest, public ::testing::WithParamInterface<BusyCase> {};

// A busy building shows "Upgrade..." 60 above it with an energy bar of 1/100; being built it
// plays its construction; a young tree grows from half size by the time it is grown.
TEST_P(RaidBusyTest, BusyBuildingsShowTheirState) {
    const BusyCase& c = GetParam();
    // The asset pack's sheet and animations, with the construction the base plays.
    const std::string res = std::string(MOSSBRAND_ASSETS_DIR) + "/res/";
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(res + "MossbrandNV.plist"));
    ASSERT_TRUE(AnimationCache::getInstance()->addAnimationsWithFile(res + "animations.plist"));
    TolvaneServerManager::getInstance()->onServerTime(1700000000);
    char record[64];
    std::snprintf(record, sizeof record, "%d/2/8/8/1700000040/%d_", c.type, c.state);
    gm->raidEnemyBuildings = record;
    buildRaid();
    EnemyBase* building = made(c.type);
    ASSERT_TRUE(building);
    EXPECT_EQ(building->unitState, c.state);
    EXPECT_NEAR(building->buildingCompleteTimeLeft, 40, 2);
    ASSERT_TRUE(building->lblTimeLeft);
    EXPECT_EQ(building->lblTimeLeft->getString(), "Upgrade...");
    EXPECT_EQ(building->lblTimeLeft->getParent(), world);
    EXPECT_EQ(building->lblTimeLeft->getPosition(), building->getPosition() + Vec2(0, 60));
    EXPECT_EQ(building->lblTimeLeft->getLocalZOrder(), building->getParent()->getLocalZOrder() + 1);
    EXPECT_EQ(building->energy, 1);
    EXPECT_EQ(building->maxEnergy, 100);
    EXPECT_EQ(building->getActionByTag(GameManager::kAnimationActionTag) != nullptr, c.animated);
    EXPECT_DOUBLE_EQ(building->buildingCompleteTime, c.cutTime);
    if (c.growing) {
        EXPECT_NEAR(building->getScaleX(), 0.5f, 0.01f);
        h.advance(45);
        EXPECT_NEAR(building->getScaleX(), 1.0f, 0.1f) << "grown, wobbling a little";
    }
}

INSTANTIATE_TEST_SUITE_P(States, RaidBusyTest,
                         ::testing::Values(BusyCase{"upgrading", UnitType::kBarracks, 1, false, false, 0},
                                           BusyCase{"being built", UnitType::kLumberMill, 2, true, false, 0},
                                           BusyCase{"a growing tree", UnitType::kBaseTree, 2, false, true, 0},
                                           BusyCase{"a tree being cut", UnitType::kBaseTree, 3, false, false, 60}));

// Another player's job ends are outside input: the raid computes with them only within what a job can
// last (logged when cut), and a job that ended already shows as done. The tree grows over its legal 60 s
// plus 60 s for the mill after it in the text.
TEST_F(RaidBaseTest, JobEndsOutsideWhatAJobCanLastAreBoundedForTheShow) {
    TolvaneServerManager::getInstance()->onServerTime(1700000000);
    harness::LogCapture log;
    gm->raidEnemyBuildings = "44/0/5/5/2147483647/2_6/0/14/8/93999999/1_10/0/20/20_";
    buildRaid();
    EnemyBase* tree = made(UnitType::kBaseTree);
    EnemyBase* barracks = made(UnitType::kBarracks);
    ASSERT_TRUE(tree && barracks && made(UnitType::kLumberMill));
    EXPECT_DOUBLE_EQ(tree->buildingCompleteTimeLeft, 120);
    EXPECT_TRUE(log.contains("longer than it can take"));
    EXPECT_DOUBLE_EQ(barracks->buildingCompleteTimeLeft, 0);
    h.advance(121);
    EXPECT_NEAR(tree->getScaleX(), 1.0f, 0.1f) << "grown within the legal time";
}

TEST_F(RaidBaseTest, AnIdleBuildingHasNoBusyLabel) {
    gm->raidEnemyBuildings = "6/1/8/8_";
    buildRaid();
    ASSERT_TRUE(made(UnitType::kBarracks));
    EXPECT_EQ(made(UnitType::kBarracks)->lblTimeLeft, nullptr);
    EXPECT_EQ(made(UnitType::kBarracks)->getActionByTag(GameManager::kAnimationActionTag), nullptr);
}

// Each damaged record is logged and skipped; the good ones around it stand.
TEST_F(RaidBaseTest, DamagedBuildingRecordsAreSkippedOneByOne) {
    gm->raidEnemyBuildings =
        "7/1_"           // no position
        "9/1/3_"         // cut short
        "99/1/5/5_"      // no such type
        "-1/0/5/5_"      // an empty slot
        "1/1/5/5_"       // a soldier is no building
        "7/1/29/10_"     // the castle's footprint leaves the map on the right
        "7/1/10/29_"     // at the top
        "9/1/5/0_"       // a farm's at the bottom
        "9/1/-3/8_"      // and on the left
        "x/1/5/5_"       // no number
        "__"             // empty pieces
        "9/2/20/20_";    // a good farm after all of them
    harness::LogCapture log;
    buildRaid();
    EXPECT_EQ(madeCount(), 1u);
    ASSERT_TRUE(made(UnitType::kFarm));
    EXPECT_EQ(made(UnitType::kFarm)->level, 2);
    EXPECT_EQ(log.count("has no position"), 2);
    EXPECT_EQ(log.count("stands in no base"), 2);
    EXPECT_EQ(log.count("its footprint leaves the map"), 4);
    EXPECT_GE(log.count("unit record"), 2) << "the record reader reports the unknown type and the bad number";
}

TEST_F(RaidBaseTest, TreesAndMinesOfTheBaseStandOnNoSide) {
    gm->raidEnemyBuildings = "44/1/3/3_";
    gm->raidEnemyDeck = "11/1/9/9_";
    buildRaid();
    ASSERT_TRUE(made(UnitType::kBaseTree));
    EXPECT_EQ(made(UnitType::kBaseTree)->alliSide, Movable::kNeutralSide);
    EXPECT_FALSE(made(UnitType::kBaseTree)->isEnemy);
    ASSERT_TRUE(made(UnitType::kGoldMine));
    EXPECT_EQ(made(UnitType::kGoldMine)->alliSide, Movable::kNeutralSide) << "a mine that came as a unit turns neutral";
    EXPECT_TRUE(world->mutualArray.contains(made(UnitType::kBaseTree)));
    EXPECT_TRUE(world->mutualArray.contains(made(UnitType::kGoldMine)));
}

// Soldiers stand on their tile's centre (rows from the top) or their halved point, pulled into
// the 0..1500 square, stopped, and fight for the opponent.
TEST_F(RaidBaseTest, SoldiersArePulledIntoTheFieldAndTurnEnemies) {
    gm->raidEnemyDeck = "1/2/5/5_2/1/3100/-40_1/2/5_";
    buildRaid();
    EnemyBase* swordman = made(UnitType::kSwordman);
    EnemyBase* archer = made(UnitType::kArcher);
    ASSERT_TRUE(swordman && archer);
    EXPECT_EQ(made(UnitType::kSwordman, 1), nullptr) << "the cut record is skipped";
    EXPECT_EQ(swordman->getPosition(), tileCentre(5, 5));
    EXPECT_EQ(archer->getPosition(), Vec2(1400, 100));
    EXPECT_EQ(swordman->level, 2);
    EXPECT_EQ(swordman->maxEnergy, gm->getUnitHP(UnitType::kSwordman, 2));
    EXPECT_FALSE(swordman->isBuilding);
    EXPECT_EQ(swordman->unitAct, Movable::kActIdle);
    EXPECT_EQ(swordman->alliSide, Movable::kEnemySide);
    EXPECT_TRUE(swordman->isEnemy);
    EXPECT_EQ(swordman->getLocalZOrder(), HelloWorld::depthOf(swordman));
    EXPECT_TRUE(world->enemyArray.contains(archer));
    EXPECT_TRUE(world->heroArray.empty());
}

// Heroes without a position start at (0, 0) and walk to their spots 200 below and left of the
// castle, 100 apart by their place in the hero deck (empty places count).
TEST_F(RaidBaseTest, HeroesWithoutPositionsWalkToTheCastle) {
    gm->raidEnemyBuildings = "7/1/14/15_";
    gm->raidEnemyHeroDeck = "47/105__48/2_49/3_";
    buildRaid();
    const Vec2 castle(700, 750);
    const int types[] = {UnitType::kHeroOrc, UnitType::kHeroGoblin, UnitType::kHeroSpearman};
    const float steps[] = {0, 2, 3};
    for (int k = 0; k < 3; ++k) {
        EnemyBase* hero = made(types[k]);
        ASSERT_TRUE(hero) << k;
        EXPECT_EQ(hero->getPosition(), Vec2(0, 0)) << k;
        EXPECT_EQ(hero->moveFlagPos, castle + Vec2(-200 + 100 * steps[k], -200)) << k;
        EXPECT_EQ(hero->alliSide, Movable::kEnemySide) << k;
    }
    EnemyBase* orc = made(UnitType::kHeroOrc);
    EXPECT_EQ(orc->level, 5);
    EXPECT_EQ(orc->rank, 1);
    EXPECT_EQ(orc->maxEnergy, int(float(gm->getUnitHP(UnitType::kHeroOrc, 5)) * 1.2f));
}

TEST_F(RaidBaseTest, WithoutACastleHeroesWalkToTheFallbackSpot) {
    gm->raidEnemyHeroDeck = "47/1_";
    buildRaid();
    ASSERT_TRUE(made(UnitType::kHeroOrc));
    EXPECT_EQ(made(UnitType::kHeroOrc)->moveFlagPos, Vec2(100, 100));
}

// Listed tiles go to the placed heroes in order (empty places of the deck take none), over their
// own positions; a hero beyond the list keeps its record's position; position records that are no
// tile of the map are skipped.
TEST_F(RaidBaseTest, HeroesStandOnTheirListedTiles) {
    gm->raidEnemyHeroDeck = "_47/1/4/4__48/1_49/1/6/7_";
    gm->raidEnemyHeroPos = "2/2_x/3_40/1_9_3/3_";
    harness::LogCapture log;
    buildRaid();
    EXPECT_EQ(log.count("is no tile of the map"), 3);
    EXPECT_EQ(made(UnitType::kHeroOrc)->getPosition(), tileCentre(2, 2));
    EXPECT_EQ(made(UnitType::kHeroGoblin)->getPosition(), tileCentre(3, 3));
    EXPECT_EQ(made(UnitType::kHeroSpearman)->getPosition(), tileCentre(6, 7));
    EnemyBase* spearman = made(UnitType::kHeroSpearman);
    EXPECT_EQ(spearman->getLocalZOrder(), HelloWorld::depthOf(spearman));
}

// The path grid is rebuilt after the base stands: its buildings block routes at once.
TEST_F(RaidBaseTest, ThePathGridKnowsTheBaseAtOnce) {
    EXPECT_EQ(gm->tileState[14][14], 0);
    gm->raidEnemyBuildings = "6/1/15/15_";
    buildRaid();
    EXPECT_GT(gm->tileState[14][14], 0);
}

}  // namespace
