// The village's storage: base strings written and read back into the same
// objects, the user data query as the server gets it, damaged records refused
// one by one without anything placed off the map, the starting base of a new
// player, a base without a castle recovering, and a stale base that loads only
// once the server's copy has come.
#include <ostream>
#include <regex>

#include "HomeBaseFixture.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// "{T}" in a case's text is a job's end 100 s after the start, "{S}" one 50 s after it (within a tree's
// legal length).
std::string withEnd(std::string text) {
    text = std::regex_replace(text, std::regex("\\{T\\}"), std::to_string(HomeBaseTest::kStart + 100));
    return std::regex_replace(text, std::regex("\\{S\\}"), std::to_string(HomeBaseTest::kStart + 50));
}

struct Shape {
    int type, level, state;
    Vec2 at;
    friend bool operator==(const Shape& a, const Shape& b) {
        return a.type == b.type && a.level == b.level && a.state == b.state && a.at == b.at;
    }
    friend void PrintTo(const Shape& s, std::ostream* os) {
        *os << s.type << "/" << s.level << " state " << s.state << " at " << s.at.x << "," << s.at.y;
    }
};

struct VillageCase {
    const char* name;
    const char* stored;
    const char* written;  // the text the base writes back
    int closedTiles;      // footprints on the path grid
};
void PrintTo(const VillageCase& c, std::ostream* os) { *os << c.name; }

class VillageTest : public HomeBaseTest, public ::testing::WithParamInterface<VillageCase> {
protected:
    std::vector<Shape> shapes() const {
        std::vector<Shape> out;
        for (Movable* object : base->buildings)
            out.push_back({object->unitType, object->level, object->unitState, object->getPosition()});
        return out;
    }
};

// A village is written as it stands and read back into the same objects; the server gets the text as written.
TEST_P(VillageTest, IsWrittenAndReadBackIntoTheSameObjects) {
    const VillageCase& c = GetParam();
    ASSERT_TRUE(openBase(withEnd(c.stored)));
    const std::vector<Shape> first = shapes();
    EXPECT_EQ(closedTiles(), c.closedTiles);
    for (Movable* object : base->buildings) {
        if (object->unitState == Movable::kStateNormal) {
            EXPECT_EQ(object->lblTimeLeft, nullptr) << object->unitType;
            continue;
        }
        const double expected = object->unitType == UnitType::kBaseTree ? 50 : 100;
        EXPECT_NEAR(object->buildingCompleteTimeLeft, expected, 0.2) << object->unitType;
        ASSERT_NE(object->lblTimeLeft, nullptr) << object->unitType;
        EXPECT_EQ(object->lblTimeLeft->getParent(), world);
    }
    base->updateBuildingsSaveData();
    EXPECT_EQ(storeKey::get(storeKey::kBuildings), withEnd(c.written));
    std::vector<int> codes = {BattleHud::kBuildingsField};
    base->saveUserData(codes);
    EXPECT_TRUE(codes.empty()) << "the caller's list is emptied";
    const auto bodies = saves(1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(fieldsOf(bodies[0]), "buildings=" + withEnd(c.written));
    EXPECT_EQ(bodies[0].rfind("_id=" + player.rid + "&id=" + player.id + "&", 0), 0u) << bodies[0];
    EXPECT_EQ(record()["buildings"], withEnd(c.written));

    // Read back: the same objects where they stood.
    ASSERT_TRUE(openBase(storeKey::get(storeKey::kBuildings)));
    EXPECT_EQ(shapes(), first);
    base->updateBuildingsSaveData();
    EXPECT_EQ(storeKey::get(storeKey::kBuildings), withEnd(c.written));
}

INSTANTIATE_TEST_SUITE_P(
    Villages, VillageTest,
    ::testing::Values(
        VillageCase{"Idle", "7/3/14/15_11/2/17/18_", "7/3/14/15_11/2/17/18_", 21},
        VillageCase{"Busy", "7/3/14/15_11/2/17/18/{T}/1_44/0/5/13/{S}/3_44/0/26/13/{S}/2_",
                    "7/3/14/15_11/2/17/18/{T}/1_44/0/5/13/{S}/3_44/0/26/13/{S}/2_", 23},
        // The last tiles a castle's and a farm's footprints can take, top right and bottom left.
        VillageCase{"TileEdges", "7/0/30/28_9/1/1/1_", "7/0/30/28_9/1/1/1_", 18},
        // Past an edge a position comes back ten tiles inside it.
        VillageCase{"PastTheEdges", "7/0/40/40_9/1/-3/8_", "7/0/22/20_9/1/10/8_", 18},
        // A pair with a value over 100 is a doubled point, halved and snapped to its tile.
        VillageCase{"DoubledPoints", "7/0/700/800_11/2/1050/760_", "7/0/7/8_11/2/10/7_", 21}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeBaseTest, PositionsAreWrittenAsTheirTilesAndAVillageOfOneIsNotStored) {
    ASSERT_TRUE(openBase("7/0/14/15_9/0/8/8_"));
    Movable* castle = object(UnitType::kCastle);
    castle->setPositionX(749.9f);
    base->updateBuildingsSaveData();
    EXPECT_EQ(storeKey::get(storeKey::kBuildings).substr(0, 10), "7/0/14/15_");
    castle->setPositionX(750);
    base->updateBuildingsSaveData();
    EXPECT_EQ(storeKey::get(storeKey::kBuildings).substr(0, 10), "7/0/15/15_");

    const std::string kept = storeKey::get(storeKey::kBuildings);
    base->buildings.eraseObject(object(UnitType::kFarm));
    base->updateBuildingsSaveData();
    EXPECT_EQ(storeKey::get(storeKey::kBuildings), kept) << "one object is no village to keep";
}

struct QueryCase {
    const char* name;
    std::vector<int> codes;
    const char* extra;
    const char* fields;  // as the server got them, the identity left out
};
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

class UserDataQueryTest : public HomeBaseTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(UserDataQueryTest, ReachesTheServerByteForByte) {
    const QueryCase& c = GetParam();
    ASSERT_TRUE(openBase("7/1/14/15_"));
    storeKey::set(storeKey::kGem, 5);
    storeKey::set(storeKey::kCoin, 250);
    storeKey::set(storeKey::kTree, 30);
    storeKey::set(storeKey::kUnitInventoryText, std::string("_1/0/-1/-1/0/0_"));
    storeKey::set(storeKey::kUnitDeckText, std::string("_2/0/3/4_"));
    std::vector<int> codes = c.codes;
    base->saveUserData(codes, c.extra);
    const auto bodies = saves(1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(fieldsOf(bodies[0]), c.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, UserDataQueryTest,
    ::testing::Values(QueryCase{"GoldAndBuildings", {1, 3}, "", "gold=250&buildings=7/1/14/15_"},
                      QueryCase{"HireOfferNeverStored", {7}, "", "search_state=000&search_items=1,2,1"},
                      QueryCase{"ACodeTwice", {0, 0}, "", "gem=5&gem=5"},
                      QueryCase{"DeckThenInventory", {5, 4}, "", "deck=_2/0/3/4_&inventory=_1/0/-1/-1/0/0_"},
                      QueryCase{"ACodeWithoutAField", {2, 6, 3}, "", "tree=30&buildings=7/1/14/15_"},
                      QueryCase{"WorkersBought", {0}, "worker_bought=1", "gem=5&worker_bought=1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedCase {
    const char* name;
    const char* record;
    const char* logged;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedVillageTest : public HomeBaseTest, public ::testing::WithParamInterface<DamagedCase> {};

// A damaged record is logged and skipped; the castle beside it stands and nothing lands off the map.
TEST_P(DamagedVillageTest, ABadRecordIsLoggedAndNothingIsPlacedOffTheMap) {
    const DamagedCase& c = GetParam();
    harness::LogCapture log;
    ASSERT_TRUE(openBase(std::string("7/1/14/15_") + c.record + "__"));
    EXPECT_GE(log.count(c.logged), 1) << c.record;
    ASSERT_EQ(base->buildings.size(), 1u);
    EXPECT_EQ(base->buildings.at(0)->unitType, UnitType::kCastle);
    EXPECT_EQ(closedTiles(), 12) << "only the castle's footprint";
    EXPECT_TRUE(base->isLoadComplete);
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedVillageTest,
    ::testing::Values(DamagedCase{"NoPosition", "9/1_", "has no position"},
                      DamagedCase{"ThreeFields", "9/1/3_", "has no position"},
                      DamagedCase{"FiveFields", "9/1/3/4/1700000000_", "fields; ignored"},
                      DamagedCase{"NoNumber", "9/x/3/4_", "is no number"},
                      DamagedCase{"ASoldier", "1/1/5/5_", "stands in no base"},
                      DamagedCase{"ABuildingOfNoBase", "41/0/5/5_", "stands in no base"},
                      DamagedCase{"NoSuchType", "99/1/5/5_", "out of range"},
                      DamagedCase{"FootprintOverTheTop", "7/0/5/29_", "its footprint leaves the map"},
                      DamagedCase{"FootprintOverTheRight", "7/0/31/10_", "its footprint leaves the map"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeBaseTest, AStateTheObjectCannotBeInReadsAsIdle) {
    harness::LogCapture log;
    ASSERT_TRUE(openBase(withEnd("7/1/14/15_6/0/8/8/{T}/3_44/0/3/3/{T}/1_")));
    EXPECT_EQ(log.count("does not fit"), 2);
    ASSERT_NE(object(UnitType::kBarracks), nullptr) << "a barracks is never cut, and never removed as a cut tree";
    EXPECT_EQ(object(UnitType::kBarracks)->unitState, Movable::kStateNormal);
    ASSERT_NE(object(UnitType::kBaseTree), nullptr);
    EXPECT_EQ(object(UnitType::kBaseTree)->unitState, Movable::kStateNormal);
    h.advance(2);
    EXPECT_NE(object(UnitType::kBarracks), nullptr);
}

// A new player: castle, mine and the two columns of trees, stored and sent at once; the refresh runs.
TEST_F(HomeBaseTest, ANewPlayerGetsTheStartingBaseStoredAndSentAtOnce) {
    storeKey::set(storeKey::kCoin, 300);
    ASSERT_TRUE(openBase());
    ASSERT_NE(object(UnitType::kCastle), nullptr);
    ASSERT_NE(object(UnitType::kGoldMine), nullptr);
    // The castle at (725, 775) with its 4 x 3 footprint from (650, 850): the columns 13 to 16.
    Movable* castle = object(UnitType::kCastle);
    EXPECT_EQ(castle->getPosition(), Vec2(725, 775));
    const Vec2 first = world->getCoordinateFromPosition(Vec2(650, 850));
    EXPECT_EQ(first.x, 13);
    EXPECT_EQ(castle->buildingStartCoordinate, first);
    EXPECT_EQ(castle->buildingOccupySize, Size(4, 3));
    for (int row = 0; row < 3; ++row) {
        for (int column = 12; column <= 17; ++column)
            EXPECT_EQ(taken(column, int(first.y) + row), column >= 13 && column <= 16) << column << "," << row;
    }
    EXPECT_EQ(object(UnitType::kGoldMine)->getPosition(), Vec2(875, 925));
    EXPECT_EQ(object(UnitType::kGoldMine)->buildingStartCoordinate, world->getCoordinateFromPosition(Vec2(800, 1000)));
    EXPECT_NE(world->getChildByName("newminebutton17_18"), nullptr) << "the mine has its collect button";
    EXPECT_EQ(objects(UnitType::kBaseTree).size(), 26u);
    for (int row = 5; row <= 17; ++row)
        for (int column : {5, 26}) EXPECT_TRUE(taken(column, row - 1)) << "a tree at " << column << "," << row;
    EXPECT_EQ(storeKey::get(storeKey::kCastleLevel), 0);
    const std::string village = storeKey::get(storeKey::kBuildings);
    EXPECT_EQ(village.substr(0, 20), "7/0/14/15_11/0/17/18");
    const auto bodies = saves(1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(fieldsOf(bodies[0]), "buildings=" + village);
    h.advance(0.1);
    EXPECT_EQ(base->lastGoldUpdated, 300) << "the display refresh runs";
}

// A base without a castle asks for the server's copy once; still without one it gets the starting
// buildings beside what it has, keeps its army, and nobody is locked out.
TEST_F(HomeBaseTest, ABaseWithoutACastleFetchesItsRecordOnceThenGetsTheStartingBuildings) {
    storeKey::set(storeKey::kUnitInventoryText, std::string("_2/1/-1/-1/0/0_"));
    harness::LogCapture log;
    ASSERT_TRUE(openBase("9/1/5/5_"));
    EXPECT_TRUE(base->buildings.empty()) << "nothing is placed before the server's copy";
    EXPECT_FALSE(base->isLoadComplete);
    EXPECT_NE(find("btnIndicator"), nullptr);
    ASSERT_EQ(posts("getuserdata").size(), 1u);
    settle();
    h.advance(1.1);
    EXPECT_TRUE(base->isLoadComplete);
    EXPECT_EQ(find("btnIndicator"), nullptr);
    ASSERT_NE(object(UnitType::kCastle), nullptr);
    EXPECT_EQ(object(UnitType::kCastle)->getPosition(), Vec2(725, 775)) << "on the new player's spot, free here";
    EXPECT_NE(object(UnitType::kGoldMine), nullptr);
    EXPECT_NE(object(UnitType::kFarm), nullptr) << "what the base had stays";
    EXPECT_TRUE(objects(UnitType::kBaseTree).empty()) << "no trees and no tutorial for an old player";
    ASSERT_EQ(base->unitInfoListInventory.size(), 1u);
    EXPECT_EQ(base->unitInfoListInventory[0]->unitType, UnitType::kArcher);
    EXPECT_EQ(server.requestsFor("/mb/getuserdata/").size(), 1u);
    EXPECT_NE(record()["buildings"].find("7/0/14/15_"), std::string::npos);
    EXPECT_EQ(log.count("fetched again"), 1);
    EXPECT_EQ(log.count("still has no castle"), 1);
}

// An empty base after the tutorial is no lock-out either: the starting buildings, then a base.
TEST_F(HomeBaseTest, AnEmptyBaseAfterTheTutorialIsNoLockOut) {
    ASSERT_TRUE(openBase(""));
    settle();
    h.advance(1.1);
    EXPECT_EQ(gm->battleHud, base) << "the base stays up";
    EXPECT_NE(object(UnitType::kCastle), nullptr);
    EXPECT_TRUE(objects(UnitType::kBaseTree).empty());
}

// Marked stale, the base waits for the server's copy and loads that; fetched once in a run, it loads at once.
TEST_F(HomeBaseTest, AStaleBaseLoadsOnlyAfterTheServersCopyHasCome) {
    server.players().add("Bea", {});  // another record the reply must not mix in
    // The record as the server keeps it.
    tsm()->saveUserData("buildings=7/4/14/15_9/0/8/8_&inventory=_1/2/-1/-1/0/0_");
    settle();
    storeKey::set(storeKey::kBattleDataInvalidate, true);
    ASSERT_TRUE(openBase("7/0/3/3_"));
    EXPECT_TRUE(base->buildings.empty());
    EXPECT_TRUE(base->isLoadAllUserDataRequested);
    EXPECT_NE(find("btnIndicator"), nullptr);
    ASSERT_EQ(posts("getuserdata").size(), 1u);
    settle();
    h.advance(1.1);
    ASSERT_NE(object(UnitType::kCastle), nullptr);
    EXPECT_EQ(object(UnitType::kCastle)->level, 4);
    EXPECT_NE(object(UnitType::kFarm), nullptr);
    ASSERT_EQ(base->unitInfoListInventory.size(), 1u);
    EXPECT_EQ(base->unitInfoListInventory[0]->level, 2);
    EXPECT_FALSE(storeKey::get(storeKey::kBattleDataInvalidate));
    EXPECT_TRUE(gm->isBattleDataLoadComplete);
    EXPECT_TRUE(base->isLoadComplete);
    EXPECT_EQ(find("btnIndicator"), nullptr);

    storeKey::set(storeKey::kBattleDataInvalidate, true);
    ASSERT_TRUE(openBase());
    EXPECT_NE(object(UnitType::kCastle), nullptr) << "already fetched in this run: loaded at once";
    EXPECT_EQ(server.requestsFor("/mb/getuserdata/").size(), 1u);
}

}  // namespace
