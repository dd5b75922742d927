// Unit record texts decoded into records, and the stored hero lists written
// from them.
#include <memory>

#include "GameCoreFixture.h"
#include "core/UnitInfo.h"

namespace {

// Rows with decodes false stop at the null check, so their zeros are filler that is not compared
// with anything.
struct DecodeCase {
    const char* text;
    bool decodes;
    int unitType, level, rank;
    float x, y;
    double endTime;
    int unitState;
};

// The second field packs rank and level as rank * 100 + level: 305 gives rank 3 and level 5, while
// 7 gives rank 0. A negative value such as -5 stays whole as the level with rank 0. A text without
// a position yields -1, -1, and letters read as 0. At least two fields are needed, so "27" gives
// no record.
const DecodeCase kDecodes[] = {
    {"12/305", true, 12, 5, 3, -1, -1, 0, 0},
    {"3/7/10/12", true, 3, 7, 0, 10, 12, 0, 0},
    {"3/7/10/12/900/1", true, 3, 7, 0, 10, 12, 900, 1},
    {"1/2/3/4/5/6/7", true, 1, 2, 0, 3, 4, 5, 6},
    {"a/b", true, 0, 0, 0, -1, -1, 0, 0},
    {"1/-5", true, 1, -5, 0, -1, -1, 0, 0},
    {"4/8/9", true, 4, 8, 0, -1, -1, 0, 0},          // unpaired x dropped
    {"4/8/9/10/11", true, 4, 8, 0, 9, 10, 0, 0},     // unpaired end time dropped
    {"", false, 0, 0, 0, 0, 0, 0, 0},
    {"27", false, 0, 0, 0, 0, 0, 0, 0},
};

TEST_F(GameCoreTest, UnitRecordTextsDecode) {
    for (const DecodeCase& c : kDecodes) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<UnitInfo> info(gm()->getUnitInfoFromString(c.text));
        // ASSERT rather than EXPECT, because the field checks below would dereference a null
        // record if a row that should decode did not.
        ASSERT_EQ(info != nullptr, c.decodes);
        if (!info) continue;
        EXPECT_EQ(info->unitType, c.unitType);
        EXPECT_EQ(info->level, c.level);
        EXPECT_EQ(info->rank, c.rank);
        EXPECT_FLOAT_EQ(info->x, c.x);
        EXPECT_FLOAT_EQ(info->y, c.y);
        EXPECT_DOUBLE_EQ(info->endTime, c.endTime);
        EXPECT_EQ(info->unitState, c.unitState);
    }
}

TEST_F(GameCoreTest, HeroListsRoundTripThroughTheStore) {
    auto* store = engine::UserDefault::getInstance();
    UnitInfo a, b;
    a.unitType = 47;
    a.level = 9;
    a.rank = 6;
    a.x = 12.9f;
    a.y = -0.5f;
    b.unitType = 48;
    gm()->saveHeroDeck({&a, &b});
    EXPECT_EQ(a.rank, 4);  // clamped in the caller's record too
    EXPECT_EQ(store->getIntegerForKey("KEY_UNITS_HERO_DECK_COUNT"), 2);
    // Rank 6 is first cut to 4, then packed with level 9 as 4 * 100 + 9 = 409.
    EXPECT_EQ(store->getIntegerForKey("KEY_UNITS_HERO_DECK_FORMAT_0_levelAndRank"), 409);
    EXPECT_EQ(store->getIntegerForKey("KEY_UNITS_HERO_DECK_FORMAT_0_x"), 12);
    // Coordinates are stored as integers cut towards zero: 12.9 becomes 12 and -0.5 becomes 0,
    // where rounding down would give -1.
    EXPECT_EQ(store->getIntegerForKey("KEY_UNITS_HERO_DECK_FORMAT_0_y"), 0);
    auto deck = gm()->getHeroDeck();
    ASSERT_EQ(deck.size(), 2u);
    EXPECT_EQ(deck[1]->unitType, 48);
    // getHeroDeck hands back newly made records that belong to the caller, so the test deletes
    // them; a and b stay on the stack.
    for (UnitInfo* info : deck) delete info;

    gm()->saveHeroInventory({&b});
    EXPECT_EQ(store->getIntegerForKey("KEY_UNITS_HERO_INVENTORY_COUNT"), 1);
    EXPECT_EQ(store->getIntegerForKey("KEY_UNITS_HERO_INVENTORY_FORMAT_0_unitType"), 48);
}

}  // namespace
