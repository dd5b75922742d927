/*
 * Checks how GameManager carries unit records between UnitInfo values, slash-separated texts
 * joined by underscores, and entries in the key store. A table drives the decoding of single
 * texts; later tests cover list texts, single stored records and counted lists, where one
 * parameterised body serves three stored lists. Level and rank travel as one number, rank times
 * 100 plus level. Damaged input has to come back as an absent value, an empty slot or a shorter
 * list.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

namespace {

// A refused row gives just its text and false, leaving the rest to the defaults. In a good row,
// 12/305 means level 305 % 100 = 5 and rank 305 / 100 = 3, and a text without a position expects
// -1 for x and y. Three or five fields are refused, while a seventh is ignored.
struct DecodeCase {
    const char* text;
    bool valid;
    int type = 0, level = 0, rank = 0;
    float x = 0, y = 0;
    double endTime = 0;
    int state = 0;
};

// Good records decode field by field; cut-short, non-numeric and out-of-range ones read as nothing.
const DecodeCase kDecodeCases[] = {
    {"12/305", true, 12, 5, 3, -1, -1, 0, 0},
    {"3/7/10/12", true, 3, 7, 0, 10, 12, 0, 0},
    {"3/7/10/12/900/1", true, 3, 7, 0, 10, 12, 900, 1},
    {"1/2/3/4/5/2/7", true, 1, 2, 0, 3, 4, 5, 2},
    {" 4/ 409/-3/12.0", true, 4, 9, 4, -3, 12, 0, 0},
    {"91/499", true, 91, 99, 4, -1, -1, 0, 0},
    {"", false},
    {"27", false},
    {"a/b", false},
    {"1/2/3", false},
    {"1/2/3/4/5", false},
    {"1//3/4", false},
    {"1/2x", false},
    {"92/1", false},
    {"-1/0", true, -1, 0, 0, -1, -1, 0, 0},
    {"-2/1", false},
    {"1/500", false},
    {"1/-5", false},
    {"1/1/2/3/4/4", false},
    {"99999999999999999999/1", false},
};

class UnitRecordsTest : public PagesTest {};

TEST_F(UnitRecordsTest, DecodesRecordTexts) {
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.text);
        std::optional<UnitInfo> info = gm()->getUnitInfoFromString(c.text);
        // ASSERT ends the whole test at the first row that disagrees, so the lines below can't
        // read an empty optional.
        ASSERT_EQ(info.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(info->unitType, c.type);
        EXPECT_EQ(info->level, c.level);
        EXPECT_EQ(info->rank, c.rank);
        EXPECT_FLOAT_EQ(info->x, c.x);
        EXPECT_FLOAT_EQ(info->y, c.y);
        EXPECT_DOUBLE_EQ(info->endTime, c.endTime);
        EXPECT_EQ(info->unitState, c.state);
    }
}

TEST_F(UnitRecordsTest, BadRecordsAreLoggedAndListsSkipThem) {
    harness::LogCapture logs;
    // The leading and doubled underscores make empty pieces, which add nothing to the list. With
    // garbage and 1/2/3 dropped as well, three records remain.
    std::vector<UnitInfo> list = gm()->getUnitListFromString("_1/2_garbage_47/310/4/5__1/2/3_60/1_");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].unitType, UnitType::kSwordman);
    EXPECT_EQ(list[1].unitType, UnitType::kHeroOrc);
    EXPECT_EQ(list[1].rank, 3);
    EXPECT_EQ(list[1].level, 10);
    EXPECT_EQ(list[2].unitType, UnitType::kHeroLion);
    EXPECT_TRUE(logs.contains("garbage"));
    EXPECT_TRUE(logs.contains("1/2/3"));
}

TEST_F(UnitRecordsTest, ListStringsRoundTrip) {
    std::vector<UnitInfo> inventory(2);
    inventory[0] = {5, 7, 0, 3, 4, 123456, 1};
    inventory[1] = {44, 0, 0, 10, 11, 0, 0};
    // The second argument is the number of fields per record: 6 runs through to the state, 4 stops
    // after the position and 2 after the packed level and rank.
    const std::string text = GameManager::getStringFromUnitList(inventory, 6);
    EXPECT_EQ(text, "5/7/3/4/123456/1_44/0/10/11/0/0_");
    std::vector<UnitInfo> back = gm()->getUnitListFromString(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_DOUBLE_EQ(back[0].endTime, 123456);
    EXPECT_EQ(back[0].unitState, 1);
    UnitInfo hero{70, 12, 3, 1, 2, 0, 0};
    EXPECT_EQ(GameManager::getStringFromUnitInfo(hero, 2), "70/312");
    EXPECT_EQ(GameManager::getStringFromUnitInfo(hero, 4), "70/312/1/2");
}

// Rank 6 is cut to 4 before packing, so level 9 is stored as 4 * 100 + 9 = 409. Fractions drop
// towards zero, taking -0.5 to 0. End time 77 and state 2 don't survive: both read back as 0.
TEST_F(UnitRecordsTest, RecordKeysClampRankAndTruncatePositions) {
    UnitInfo info{50, 9, 6, 12.9f, -0.5f, 77, 2};
    gm()->saveUnitInfo("K", info);
    EXPECT_EQ(info.rank, 4);  // the clamp reaches the caller's record
    EXPECT_EQ(store()->getIntegerForKey("K_unitType"), 50);
    EXPECT_EQ(store()->getIntegerForKey("K_levelAndRank"), 409);
    EXPECT_EQ(store()->getIntegerForKey("K_x"), 12);
    EXPECT_EQ(store()->getIntegerForKey("K_y"), 0);
    std::optional<UnitInfo> back = gm()->getSavedUnitInfo("K");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 9);
    EXPECT_EQ(back->rank, 4);
    EXPECT_FLOAT_EQ(back->x, 12);
    EXPECT_DOUBLE_EQ(back->endTime, 0);
    EXPECT_EQ(back->unitState, 0);
}

TEST_F(UnitRecordsTest, DamagedStoredRecordsReadAsNothing) {
    harness::LogCapture logs;
    EXPECT_FALSE(gm()->getSavedUnitInfo("NEVER"));
    UnitInfo good{48, 1, 0, 0, 0, 0, 0};
    gm()->saveUnitInfo("BAD_TYPE", good);
    store()->setIntegerForKey("BAD_TYPE_unitType", 400);
    EXPECT_FALSE(gm()->getSavedUnitInfo("BAD_TYPE"));
    gm()->saveUnitInfo("BAD_RANK", good);
    // 905 unpacks to level 5 and rank 9, above the highest rank of 4.
    store()->setIntegerForKey("BAD_RANK_levelAndRank", 905);
    EXPECT_FALSE(gm()->getSavedUnitInfo("BAD_RANK"));
    gm()->saveUnitInfo("PART", good);
    store()->deleteValueForKey("PART_levelAndRank");
    EXPECT_FALSE(gm()->getSavedUnitInfo("PART"));
    // Without a position it stands at (0, 0).
    gm()->saveUnitInfo("NOPOS", good);
    store()->deleteValueForKey("NOPOS_x");
    ASSERT_TRUE(gm()->getSavedUnitInfo("NOPOS"));
    EXPECT_FLOAT_EQ(gm()->getSavedUnitInfo("NOPOS")->x, 0);
    EXPECT_TRUE(logs.contains("BAD_TYPE"));
    EXPECT_TRUE(logs.contains("PART"));
}

// One stored list, with its read and write methods held as member pointers so the same test body
// can call them on gm(). recordFormat is passed to snprintf with a single int, so it must hold
// exactly one %d.
struct ListCase {
    const char* name;
    std::vector<UnitInfo> (GameManager::*read)() const;
    void (GameManager::*write)(std::vector<UnitInfo>&) const;
    const char* countKey;
    const char* recordFormat;
    std::string recordKey(int index) const {
        char key[96];
        std::snprintf(key, sizeof key, recordFormat, index);
        return key;
    }
};

class StoredListTest : public UnitRecordsTest, public ::testing::WithParamInterface<ListCase> {};

// Saving five records and then two shows that the count decides how much is read: the records at
// indexes 2 to 4 stay behind, and the second half of the test relies on them.
TEST_P(StoredListTest, ShorterListsAndMissingEntries) {
    const ListCase& c = GetParam();
    std::vector<UnitInfo> five;
    for (int i = 0; i < 5; ++i) five.push_back(UnitInfo{47 + i, i, 1, float(i), float(2 * i), 0, 0});
    (gm()->*c.write)(five);
    EXPECT_EQ(store()->getIntegerForKey(c.countKey), 5);
    std::vector<UnitInfo> two(five.begin(), five.begin() + 2);
    (gm()->*c.write)(two);
    std::vector<UnitInfo> back = (gm()->*c.read)();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].unitType, UnitType::kHeroGoblin);
    EXPECT_EQ(back[1].rank, 1);
    EXPECT_FLOAT_EQ(back[1].y, 2);
    EXPECT_TRUE(store()->hasKey(c.recordKey(4) + "_unitType"));  // left in the store, not read

    // A record whose entries are missing keeps its place as an empty slot
    // instead of reading as a worker at (0, 0); the one after keeps its place.
    store()->setIntegerForKey(c.countKey, 3);
    // With the count raised to 3, index 2 is again the type 49 record of the first save. Losing
    // the type entry alone empties all of slot 1: its level reads 0, though 1 was saved.
    store()->deleteValueForKey(c.recordKey(1) + "_unitType");
    back = (gm()->*c.read)();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].unitType, UnitType::kHeroOrc);
    EXPECT_EQ(back[1].unitType, -1);
    EXPECT_EQ(back[1].level, 0);
    EXPECT_EQ(back[2].unitType, UnitType::kHeroSpearman);

    for (int count : {-1, 1000000}) {
        store()->setIntegerForKey(c.countKey, count);
        EXPECT_TRUE((gm()->*c.read)().empty()) << count;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, StoredListTest,
    ::testing::Values(ListCase{"HeroInventory", &GameManager::getHeroInventory, &GameManager::saveHeroInventory,
                               "KEY_UNITS_HERO_INVENTORY_COUNT", "KEY_UNITS_HERO_INVENTORY_FORMAT_%d"},
                      ListCase{"HeroDeck", &GameManager::getHeroDeck, &GameManager::saveHeroDeck,
                               "KEY_UNITS_HERO_DECK_COUNT", "KEY_UNITS_HERO_DECK_FORMAT_%d"},
                      ListCase{"UnitDeck", &GameManager::getBattleUnitDeck, &GameManager::saveBattleUnitDeck,
                               "KEY_UNITS_DECK_COUNT", "KEY_UNITS_DECK_%d"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// The count and record are written by hand rather than by a list save, which pins the key names
// getBattleUnitInventory reads.
TEST_F(UnitRecordsTest, UnitInventoryIsReadFromItsKeys) {
    store()->setIntegerForKey("KEY_UNITS_INVENTORY_COUNT", 1);
    UnitInfo soldier{1, 3, 0, 5, 6, 0, 0};
    gm()->saveUnitInfo("KEY_UNITS_INVENTORY_0", soldier);
    std::vector<UnitInfo> inventory = gm()->getBattleUnitInventory();
    ASSERT_EQ(inventory.size(), 1u);
    EXPECT_EQ(inventory[0].level, 3);
    EXPECT_TRUE(gm()->getHeroDeck().empty());
}

TEST_F(UnitRecordsTest, EmptyDeckSaveIsLogged) {
    harness::LogCapture logs;
    std::vector<UnitInfo> none;
    gm()->saveBattleUnitDeck(none);
    EXPECT_TRUE(logs.contains("save deck count 0"));
    // The default of -1 tells a stored 0 from a missing count.
    EXPECT_EQ(store()->getIntegerForKey("KEY_UNITS_DECK_COUNT", -1), 0);
}

}  // namespace
