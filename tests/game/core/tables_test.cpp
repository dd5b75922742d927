#include <gtest/gtest.h>

#include "GameCoreFixture.h"
#include "storage/FileUtils.h"
#include "units/UnitType.h"

class BattleTablesTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("tables");
        gm()->loadBattleData();
    }
};

TEST_F(BattleTablesTest, UnitStatisticsByNameAndLevel) {
    struct Case {
        int unitType, level, hp;
    };
    const Case hp[] = {
        {1, 1, 150}, {1, 3, 180}, {2, 1, 90} /* quoted */, {2, 2, 99},
        {2, 3, 0},    // a short row lacks the column: 0, not the value of the row above
        {1, 4, 0},    // a level without a column
        {25, 1, 0},   // a cell that is no number
        {25, 2, -7},  // sign allowed
        {25, 3, 42},  // leading blank allowed
        {3, 1, 0},    // a unit without a row
        {-1, 1, 0},
    };
    for (const Case& c : hp) EXPECT_EQ(gm()->getUnitHP(c.unitType, c.level), c.hp) << c.unitType << "/" << c.level;
    EXPECT_EQ(gm()->getUnitATT(UnitType::kArcher, 2), 14);
    EXPECT_EQ(gm()->getUnitATT(UnitType::kArcher, 3), 0);  // cells beyond the header are dropped
    EXPECT_EQ(gm()->unitATTTable["archer"].asValueMap().size(), 2u);
    EXPECT_EQ(gm()->buildingCountForCastleLevelTable["2"].asValueMap().at("farm").asString(), "4");
}

TEST_F(BattleTablesTest, StorageCapsAndDefaults) {
    struct Case {
        int level, gold, tree;
    };
    const Case cases[] = {
        {0, 400000, 600000},  // empty cell
        {1, 100000, 120000},
        {2, 150000, 130000},
        {3, 150000, 600000},  // no lumber part
        {4, 0, 0},            // not numbers
        {9, 400000, 600000},  // no such row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gm()->getMaxGold(c.level), c.gold) << c.level;
        EXPECT_EQ(gm()->getMaxTree(c.level), c.tree) << c.level;
    }
    EXPECT_EQ(gm()->getMaxGold(), 400000);  // no stored castle level: row 0
    engine::UserDefault::getInstance()->setIntegerForKey("KEY_CASTLE_LEVEL", 1);
    EXPECT_EQ(gm()->getMaxGold(), 100000);
    EXPECT_EQ(gm()->getMaxTree(), 120000);
}

TEST_F(BattleTablesTest, MissingSheetsStayEmpty) {
    EXPECT_TRUE(gm()->unitCompleteTimeTable.empty());
    EXPECT_TRUE(gm()->buildingAbilityForCastleLevelTable.empty());
}

TEST(BattleSheet, FinalLineEndAddsOnlyTheEmptyKey) {
    engine::ValueMap with, without;
    GameManager::parseBattleSheet("name,1,2\r\nswordman,150,165\r\n", with);
    GameManager::parseBattleSheet("name,1,2\r\nswordman,150,165", without);
    ASSERT_EQ(with.size(), 2u);
    EXPECT_EQ(with.count(""), 1u);
    with.erase("");
    EXPECT_EQ(with, without);

    engine::ValueMap empty;
    GameManager::parseBattleSheet("", empty);
    GameManager::parseBattleSheet("\r\n", empty);
    GameManager::parseBattleSheet("name", empty);
    std::string cell;
    EXPECT_FALSE(GameManager::findCell(empty, "swordman", "1", cell));
}

TEST_F(GameCoreTest, AssetTablesCoverTheCatalogue) {
    h.useAssetPack();
    engine::FileUtils::getInstance()->addSearchPath("Language");
    gm()->loadBattleData();
    // Levels count from 0: a new soldier or hero has hit points and attack from the first row.
    for (int id : {0, 1, 2, 3, 4, 23, 24, 25, 26, 27, 30, 31, 40, 45, 47, 56, 91})
        for (int level : {0, 1}) {
            EXPECT_GT(gm()->getUnitHP(id, level), 0) << id << " at level " << level;
            EXPECT_GT(gm()->getUnitATT(id, level), 0) << id << " at level " << level;
        }
    EXPECT_GT(gm()->getMaxGold(0), 0);
    EXPECT_GT(gm()->getMaxGold(1), 0);
    EXPECT_LT(gm()->getMaxGold(1), gm()->getMaxGold(2));
}

// Cells are read as numbers clamped to the int range, whichever end they leave it at.
TEST(BattleSheet, CellNumbersClampAtBothEnds) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"42", 42},
                 {"-7", -7},
                 {"12abc", 12},
                 {"abc", 0},
                 {"", 0},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1},
                 {"999999999999999999999999", 2147483647},
                 {"-999999999999999999999999", -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(GameManager::cellToInt(c.text), c.value) << c.text;
}
