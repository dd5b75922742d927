// Raid opponents and the base's ranking: the loot pool of a matched or a
// chosen opponent, what a reply without some members leaves behind, and the
// trophy ranking with its limit.
#include <ostream>

#include "OnlineRequestsFixture.h"
#include "support/LogCapture.h"

namespace {

constexpr std::time_t kNow = 1709632830;  // 2024-03-05 10:00:30 UTC

// One row gives what the opponent owns and the circumstances, then the loot pool the client must
// compute from them.
struct LootCase {
    const char* name;
    bool matched;        // findmatch; else a chosen player (revenge or visit)
    int gold, tree;
    const char* shield;  // "future", "past", a text of its own, or null for none
    bool visiting;
    // False leaves the client without a server time, so a shield's end cannot be compared with the
    // present.
    bool clockSet;
    int lootGold, lootTree;
};

void PrintTo(const LootCase& c, std::ostream* os) { *os << c.name; }

// Matched opponents give half, cut to whole numbers: 999 gives 499. Chosen ones give three tenths,
// at most 500: 1666 gives 499.8, cut to 499, while 2000 would give 600 and is capped. Gold and
// tree are worked out separately, so -400 gold gives 0 while 5 tree still gives 1.
const LootCase kLoot[] = {
    {"MatchedTakesHalfTruncated", true, 999, 3, nullptr, false, true, 499, 1},
    {"MatchedOddGold", true, 1001, 0, nullptr, false, true, 500, 0},
    {"MatchedIgnoresVisitingAndShield", true, 800, 800, "future", true, true, 400, 400},
    {"ChosenTakesThreeTenths", false, 1000, 1666, nullptr, false, true, 300, 499},
    {"ChosenIsCappedAt500", false, 2000, 1667, nullptr, false, true, 500, 500},
    {"ChosenUnderARunningShieldWinsNothing", false, 1000, 1000, "future", false, true, 0, 0},
    {"ChosenAfterItsShieldEnded", false, 1000, 1000, "past", false, true, 300, 300},
    {"AVisitWinsNothing", false, 1000, 1000, nullptr, true, true, 0, 0},
    {"AnyShieldCountsWhileTheClockIsUnset", false, 1000, 1000, "past", false, false, 0, 0},
    {"AShieldThatIsNoServerTimeIsNone", false, 1000, 1000, "2024-03-05T10:00:30", false, true, 300, 300},
    {"ANegativeStoreWinsNothing", false, -400, 5, nullptr, false, true, 0, 1},
};

class RaidLootTest : public OnlineRequestsTest, public ::testing::WithParamInterface<LootCase> {};

TEST_P(RaidLootTest, LootPoolFollowsTheRules) {
    const LootCase& c = GetParam();
    // Must come before the exchange, because the shield is judged against the clock while the
    // reply is handled.
    if (c.clockSet) tsm()->onServerTime(kNow);
    gm()->isVisiting = c.visiting;
    std::string shield;
    if (c.shield) {
        const std::string kind = c.shield;
        // An hour to either side of kNow keeps the shield clearly running or clearly over. Other
        // texts go into the reply unchanged, which is how the malformed time gets there.
        shield = kind == "future" ? TolvaneServerManager::getStrFromTime(kNow + 3600)
                 : kind == "past" ? TolvaneServerManager::getStrFromTime(kNow - 3600)
                                  : kind;
    }
    // Without a shield the member is left out altogether, which is a different case from an empty
    // text.
    const std::string reply = "{\"id\":\"1002\",\"name\":\"Bea\",\"trophy\":1300,\"gold\":" + std::to_string(c.gold) +
                              ",\"tree\":" + std::to_string(c.tree) +
                              (c.shield ? ",\"shield_end\":\"" + shield + "\"" : std::string()) + "}";
    if (c.matched)
        ASSERT_TRUE(exchange("/mb/findmatch/", reply, [&] { tsm()->findMatch(1200); }));
    else
        ASSERT_TRUE(exchange("/mb/getuserdata/", reply, [&] { tsm()->getOtherUserData("id=1002&gold=1"); }));
    EXPECT_EQ(gm()->raidEnemyGold, c.lootGold);
    EXPECT_EQ(gm()->raidEnemyTree, c.lootTree);
    // The opponent is stored even when there is nothing to win from it.
    EXPECT_EQ(gm()->raidEnemyID, "1002");
}

INSTANTIATE_TEST_SUITE_P(Raids, RaidLootTest, ::testing::ValuesIn(kLoot),
                         [](const auto& info) { return std::string(info.param.name); });

// A reply never mixes two opponents: what it lacks is empty afterwards, the base included.
TEST_F(OnlineRequestsTest, AnOpponentReplyLeavesNothingOfThePreviousOne) {
    // 2 is the state of a screen still waiting for an opponent. Setting it by hand makes sure that
    // the found state comes from this reply.
    gm()->raidMatchState = 2;
    ASSERT_TRUE(exchange("/mb/findmatch/",
                         "{\"id\":\"1002\",\"_id\":\"r2\",\"name\":\"Bea\",\"trophy\":1300,\"gold\":10,\"tree\":20,"
                         "\"deck\":\"1/1_\",\"hdck\":\"47/1_\",\"heropos\":\"3/4_\",\"buildings\":\"7/1/30/30_\"}",
                         [&] { tsm()->findMatch(1200); }));
    EXPECT_EQ(gm()->raidMatchState, GameManager::kRaidOpponentFound);
    EXPECT_EQ(gm()->raidEnemyRID, "r2");
    EXPECT_EQ(gm()->raidEnemyName, "Bea");
    EXPECT_EQ(gm()->raidEnemyTrophy, 1300);
    EXPECT_EQ(gm()->raidEnemyBuildings, "7/1/30/30_");
    EXPECT_EQ(gm()->raidEnemyHeroPos, "3/4_");

    // The second reply omits the record id, decks, hero positions and buildings, all of which
    // Bea's reply had filled.
    gm()->raidMatchState = 2;
    ASSERT_TRUE(exchange("/mb/findmatch/", "{\"id\":\"1003\",\"name\":\"Cy\",\"trophy\":900,\"gold\":4,\"tree\":6}",
                         [&] { tsm()->findMatch(1200); }));
    EXPECT_EQ(gm()->raidMatchState, GameManager::kRaidOpponentFound);
    EXPECT_EQ(gm()->raidEnemyID, "1003");
    EXPECT_EQ(gm()->raidEnemyRID, "");
    EXPECT_EQ(gm()->raidEnemyDeck, "");
    EXPECT_EQ(gm()->raidEnemyHeroDeck, "");
    EXPECT_EQ(gm()->raidEnemyHeroPos, "");
    EXPECT_EQ(gm()->raidEnemyBuildings, "");  // an empty base, never Bea's

    // A chosen opponent the same way; its record id is the matched one's business.
    gm()->raidEnemyRID = "r2";
    // Planted again because Cy's reply has just emptied it; otherwise the check below would pass
    // without the reply doing anything.
    gm()->raidEnemyBuildings = "7/1/30/30_";
    // The base is opened here because its networkStateGetData records that the reply was applied.
    BattleHud* base = openBase();
    ASSERT_TRUE(exchange("/mb/getuserdata/", "{\"id\":\"1004\",\"name\":\"Di\",\"gold\":100,\"tree\":100}",
                         [&] { tsm()->getOtherUserData("id=1004&gold=1"); }));
    EXPECT_EQ(gm()->raidEnemyID, "1004");
    EXPECT_EQ(gm()->raidEnemyRID, "r2");
    EXPECT_EQ(gm()->raidEnemyTrophy, 900);  // no "trophy": the Part keeps the last one
    EXPECT_EQ(gm()->raidEnemyBuildings, "");
    EXPECT_EQ(base->networkStateGetData, BattleHud::kReplyApplied);
}

TEST_F(OnlineRequestsTest, MatchmakingOutcomes) {
    struct Outcome {
        const char* name;
        loopback::HttpReply reply;
        int state;
    };
    // The first reply has an id besides its error, and the second has loot but no id. Both mean
    // that there is no opponent, and neither may be stored in part.
    const Outcome outcomes[] = {
        {"error", loopback::HttpReply::json("{\"error\":\"no match\",\"id\":\"9\"}"), GameManager::kRaidNoOpponent},
        {"no opponent id", loopback::HttpReply::json("{\"name\":\"Bea\",\"gold\":5,\"tree\":5}"),
         GameManager::kRaidNoOpponent},
        // No document: the screen keeps waiting (until the player cancels).
        {"no document", loopback::HttpReply::json("null"), 2},
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.name);
        // A known id from an earlier opponent, so that storing the "9" of the error reply or
        // clearing the field would be caught.
        gm()->raidEnemyID = "1002";
        gm()->raidMatchState = 2;
        ASSERT_TRUE(exchange("/mb/findmatch/", o.reply, [&] { tsm()->findMatch(1200); }));
        EXPECT_EQ(gm()->raidMatchState, o.state);
        EXPECT_EQ(gm()->raidEnemyID, "1002");  // nothing stored
    }
    // These flags are read after the loop and so reflect its last reply. Keep the row without a
    // document last, since a later good reply can clear the failure flag.
    EXPECT_TRUE(tsm()->isServerFailed);
    EXPECT_TRUE(tsm()->isFailedToGetNetworkData);
}

TEST_F(OnlineRequestsTest, RankingListsOnlyWholeEntriesBelowTheLimit) {
    BattleHud* base = openBase();
    // A leftover entry, to show that a reply replaces the list rather than adding to it.
    base->topRankIDs = {"stale"};
    // The limit itself, 100000, is still listed and 100001 is not. The third trophy count is 2^63
    // + 5: it does not fit a signed 64-bit integer, and cut down to 32 bits it would pass for a
    // harmless 5. A negative count, a missing name, a count given as text and a bare number also
    // drop their entries, while a count of 0 is kept.
    ASSERT_TRUE(exchange("/mb/findtopplayers/",
                         "{\"result\":["
                         "{\"id\":\"1\",\"name\":\"A\",\"trophy\":100000},"
                         "{\"id\":\"2\",\"name\":\"B\",\"trophy\":100001},"
                         "{\"id\":\"3\",\"name\":\"C\",\"trophy\":9223372036854775813},"
                         "{\"id\":\"4\",\"name\":\"D\",\"trophy\":-5},"
                         "{\"id\":\"5\",\"trophy\":50},"
                         "{\"id\":\"6\",\"name\":\"F\",\"trophy\":\"70\"},"
                         "7,"
                         "{\"id\":\"8\",\"name\":\"H\",\"trophy\":0}]}",
                         [&] { tsm()->getTopPlayers(50); }));
    // The three lists are parallel, so a dropped entry must be missing from each of them.
    EXPECT_EQ(base->topRankIDs, (std::vector<std::string>{"1", "8"}));
    EXPECT_EQ(base->topRankNames, (std::vector<std::string>{"A", "H"}));
    EXPECT_EQ(base->topRankTrophys, (std::vector<int>{100000, 0}));
    EXPECT_EQ(base->networkStateGetData, BattleHud::kReplyApplied);

    // No "result" (or one of another type) is an empty ranking.
    base->networkStateGetData = BattleHud::kReplyHandled;
    // The object would make a valid entry by itself, but it is not inside an array, so it is not
    // read as one. The reply still counts as applied and clears the old list.
    ASSERT_TRUE(exchange("/mb/findtopplayers/", "{\"result\":{\"id\":\"1\"}}", [&] { tsm()->getTopPlayers(50); }));
    EXPECT_TRUE(base->topRankIDs.empty());
    EXPECT_TRUE(base->topRankTrophys.empty());
    EXPECT_EQ(base->networkStateGetData, BattleHud::kReplyApplied);
}

TEST_F(OnlineRequestsTest, RankingWithNoBaseUpTouchesNoPage) {
    // Raised beforehand to show that a good reply clears the failure flag even when no page is
    // there to take the ranking.
    tsm()->isFailedToGetNetworkData = true;
    ASSERT_TRUE(exchange("/mb/findtopplayers/", "{\"result\":[{\"id\":\"1\",\"name\":\"A\",\"trophy\":5}]}",
                         [&] { tsm()->getTopPlayers(50); }));
    EXPECT_FALSE(tsm()->isOffline);
    EXPECT_FALSE(tsm()->isFailedToGetNetworkData);
    // A base that opens afterwards starts empty and unflagged.
    BattleHud* base = openBase();
    EXPECT_TRUE(base->topRankIDs.empty());
    EXPECT_EQ(base->networkStateGetData, BattleHud::kNoReply);
}

}  // namespace
