// The raid deck drop: the square spiral over free tiles (open ground, around
// occupied tiles, at the map's corner, out to the outermost ring, on a map with
// no free tile left), the HUD's start of the raid, and the refusals (an
// occupied tap, a second drop).
#include <ostream>
#include <vector>

#include "RaidHudFixture.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

const Vec2 kBaseTile(10, 10);

std::vector<UnitInfo> soldiers(int count) {
    UnitInfo soldier;
    soldier.unitType = UnitType::kSwordman;
    soldier.level = 1;
    return std::vector<UnitInfo>(size_t(count), soldier);
}

class DeckDropTest : public RaidHudTest {
protected:
    // Drops the deck on `tile` and returns the units it created, in order.
    std::vector<EnemyBase*> drop(Vec2 tile) {
        const size_t before = world->unitsToCreateArray.size();
        world->placeDeckUnitForRaid(world->getPositionFromTileCoordinate(tile));
        std::vector<EnemyBase*> made;
        for (size_t i = before; i < world->unitsToCreateArray.size(); ++i) made.push_back(world->unitsToCreateArray.at(i));
        return made;
    }
    Vec2 offsetOf(EnemyBase* unit, Vec2 base) { return world->getCoordinateFromPosition(unit->getPosition()) - base; }
    void block(Vec2 tile) { gm->setPathState(int(tile.x), int(tile.y), 1); }
};

// The visiting order from the base tile: (0, 0), ring 1 from (1, 1), ring 2 from (1, 2), ring 3 from (1, 3).
const Vec2 kSpiral[] = {{0, 0},   {1, 1},   {1, 0},  {1, -1},  {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                        {1, 2},   {2, 2},   {2, 1},  {2, 0},   {2, -1}, {2, -2},  {1, -2}, {0, -2}, {-1, -2},
                        {-2, -2}, {-2, -1}, {-2, 0}, {-2, 1},  {-2, 2}, {-1, 2},  {0, 2},  {1, 3}};

TEST_F(DeckDropTest, TheDeckFillsTheSquareSpiralOnOpenGround) {
    buildRaid();
    hud->deckUnitList = soldiers(26);
    const std::vector<EnemyBase*> made = drop(kBaseTile);
    ASSERT_EQ(made.size(), 26u);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(offsetOf(made[i], kBaseTile), kSpiral[i]) << "unit " << i;
    // Each entry learns where its unit went.
    EXPECT_EQ(Vec2(hud->deckUnitList[9].x, hud->deckUnitList[9].y),
              world->getPositionFromTileCoordinate(kBaseTile + kSpiral[9]));
}

// Occupied tiles drop out of the order; the free ones keep theirs.
TEST_F(DeckDropTest, OccupiedTilesAreSkippedInSpiralOrder) {
    buildRaid();
    const Vec2 blocked[] = {kSpiral[1], kSpiral[2], kSpiral[6], kSpiral[9]};
    for (Vec2 offset : blocked) block(kBaseTile + offset);
    hud->deckUnitList = soldiers(8);
    const std::vector<EnemyBase*> made = drop(kBaseTile);
    const Vec2 expected[] = {kSpiral[0], kSpiral[3], kSpiral[4], kSpiral[5], kSpiral[7], kSpiral[8], kSpiral[10],
                             kSpiral[11]};
    ASSERT_EQ(made.size(), 8u);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(offsetOf(made[i], kBaseTile), expected[i]) << "unit " << i;
}

// Tiles off the map count as occupied; the corner unit keeps off the border (x 50, y 25 kept).
TEST_F(DeckDropTest, AtTheBottomLeftCornerTheSpiralStaysOnTheMap) {
    buildRaid();
    const Vec2 corner(0, world->mapSize.height - 1);
    hud->deckUnitList = soldiers(6);
    const std::vector<EnemyBase*> made = drop(corner);
    ASSERT_EQ(made.size(), 6u);
    EXPECT_EQ(made[0]->getPosition(), Vec2(50, 25));
    // The entries keep their tiles' centres; the units stand off the border.
    const Vec2 expected[] = {{0, 0}, {1, 0}, {1, -1}, {0, -1}, {2, 0}, {2, -1}};
    for (size_t i = 0; i < made.size(); ++i) {
        const UnitInfo& entry = hud->deckUnitList[i];
        EXPECT_EQ(world->getCoordinateFromPosition(Vec2(entry.x, entry.y)) - corner, expected[i]) << "unit " << i;
    }
    // One coordinate at most is corrected, x first: the next unit's x is clear, so its y is raised.
    EXPECT_EQ(made[1]->getPosition(), Vec2(75, 50));
}

// A map with no free tile but the tapped one: the walk ends at the last ring that touches the
// map, and the units left without a tile are logged and not made.
TEST_F(DeckDropTest, UnitsLeftWithoutATileAreNotCreatedAndTheWalkEnds) {
    buildRaid();
    for (int x = 0; x < int(world->mapSize.width); ++x)
        for (int y = 0; y < int(world->mapSize.height); ++y)
            if (Vec2(float(x), float(y)) != kBaseTile) block(Vec2(float(x), float(y)));
    hud->deckUnitList = soldiers(3);
    harness::LogCapture log;
    const std::vector<EnemyBase*> made = drop(kBaseTile);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(log.count("no free tile left"), 2);
    EXPECT_TRUE(hud->isRaidStarted);
}

struct LoneTileCase {
    const char* name;
    Vec2 base;  // the tapped tile
    Vec2 free;  // the one other free tile of the 30 x 30 raid map
    friend void PrintTo(const LoneTileCase& c, std::ostream* os) { *os << c.name; }
};

class DeckDropLoneTileTest : public DeckDropTest, public ::testing::WithParamInterface<LoneTileCase> {};

// The walk reaches every ring that touches the map, the outermost included: a deck larger than the
// free tiles of the inner rings puts its last unit on the far tile, and none is lost.
TEST_P(DeckDropLoneTileTest, TheSecondUnitFindsTheOnlyOtherFreeTileOnAnyRing) {
    buildRaid();
    ASSERT_EQ(world->mapSize, Size(30, 30));
    const LoneTileCase& c = GetParam();
    for (int x = 0; x < int(world->mapSize.width); ++x)
        for (int y = 0; y < int(world->mapSize.height); ++y) {
            const Vec2 tile{float(x), float(y)};
            if (tile != c.base && tile != c.free) block(tile);
        }
    hud->deckUnitList = soldiers(2);
    harness::LogCapture log;
    const std::vector<EnemyBase*> made = drop(c.base);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(Vec2(hud->deckUnitList[1].x, hud->deckUnitList[1].y), world->getPositionFromTileCoordinate(c.free));
    EXPECT_EQ(log.count("no free tile left"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rings, DeckDropLoneTileTest,
    ::testing::Values(LoneTileCase{"next_ring", kBaseTile, kBaseTile + Vec2(1, 1)},
                      LoneTileCase{"inner_ring_corner", kBaseTile, {0, 0}},
                      LoneTileCase{"outermost_ring_corner", kBaseTile, {29, 29}},
                      LoneTileCase{"outermost_ring_side", kBaseTile, {29, 3}},
                      LoneTileCase{"far_corner_from_a_corner", {0, 29}, {29, 0}},
                      LoneTileCase{"far_side_from_an_edge", {29, 7}, {0, 7}}),
    [](const ::testing::TestParamInfo<LoneTileCase>& info) { return info.param.name; });

TEST_F(DeckDropTest, TheDropStartsTheRaidOnTheHudOnce) {
    buildRaid();
    Node* battle = find("ndBattle");
    ASSERT_TRUE(battle);
    ASSERT_TRUE(battle->getChildByName("btnFindMatch"));
    const float barY = hud->bottomUnitBar->getPositionY();
    hud->deckUnitList = soldiers(2);
    EXPECT_EQ(drop(kBaseTile).size(), 2u);
    EXPECT_TRUE(hud->isRaidStarted);
    EXPECT_EQ(battle->getChildByName("btnFindMatch"), nullptr);
    for (const char* name : {"btnSelectDrag", "btnSelectScreen", "btnSelectAll"}) {
        ASSERT_TRUE(find(name)) << name;
        EXPECT_TRUE(find(name)->isVisible()) << name;
    }
    h.advance(0.6);
    EXPECT_FLOAT_EQ(hud->bottomUnitBar->getPositionY(), barY - 600);
    // A second tap drops nothing more.
    EXPECT_TRUE(drop(kBaseTile + Vec2(5, 5)).empty());
}

TEST_F(DeckDropTest, AnOccupiedTapIsRefusedAndALaterTapMayDrop) {
    buildRaid();
    block(kBaseTile);
    hud->deckUnitList = soldiers(2);
    harness::LogCapture log;
    EXPECT_TRUE(drop(kBaseTile).empty());
    EXPECT_TRUE(log.contains("the spot clicked is occupied"));
    EXPECT_FALSE(hud->isRaidStarted);
    EXPECT_TRUE(find("btnFindMatch"));
    EXPECT_EQ(drop(kBaseTile + Vec2(3, 0)).size(), 2u);
}

// Heroes get their level statistics by rank: from the hero deck always, from the soldiers'
// list when they are heroes (they have a skeleton); soldiers keep their record's statistics.
TEST_F(DeckDropTest, HeroesDroppedTakeTheirLevelAndRankStatistics) {
    FileUtils::getInstance()->addSearchPath(std::string(MOSSBRAND_ASSETS_DIR) + "/spine");
    buildRaid();
    UnitInfo hero;
    hero.unitType = UnitType::kHeroOrc;
    hero.level = 4;
    hero.rank = 2;
    hud->deckUnitList = soldiers(1);
    hud->deckUnitList.push_back(hero);
    hud->heroDeckUnitList = {hero};
    const std::vector<EnemyBase*> made = drop(kBaseTile);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->maxEnergy, gm->getUnitHP(UnitType::kSwordman, 1));
    ASSERT_TRUE(made[1]->spine);
    const int rankedHp = int(float(gm->getUnitHP(UnitType::kHeroOrc, 4)) * 1.4f);
    EXPECT_EQ(made[1]->maxEnergy, rankedHp);
    EXPECT_EQ(made[2]->maxEnergy, rankedHp);
    EXPECT_EQ(made[2]->rank, 2);
}

}  // namespace
