// The colosseum (ranking, score post, season result) and the base's shield:
// what each reply writes into the title or the base HUD, against the real
// answers of the local game server and scripted ones.
#include "OnlineRequestsFixture.h"
#include "support/LogCapture.h"

namespace {

using loopback::HttpReply;

class ColosseumRequestsTest : public OnlineRequestsTest {
protected:
    // A registered player whose ids the client keeps, as after the title's start.
    void registerAnn() {
        server.setClock([] { return std::time_t(1709632830); });
        auto record = server.players().add("Ann");
        store()->setStringForKey("KEY_RID", record.rid);
        store()->setStringForKey("KEY_Name", "Ann");
        tsm()->requestedID = record.id;
        annRid = record.rid;
    }
    std::string annRid;
};

// The score post's reply keeps the entry id; the ranking then lists the player with its place.
TEST_F(ColosseumRequestsTest, AScoreEntersTheDaysRankingOnTheLocalServer) {
    registerAnn();
    server.players().add("Bea");
    HudLayer* hud = openHud();
    ASSERT_TRUE(exchange("", "", [&] { tsm()->sendArenaScore(75); }));
    const std::string entry = store()->getStringForKey("KEY_ARENA_RID", "");
    EXPECT_EQ(entry.size(), 24u);
    EXPECT_TRUE(hud->hideIndicatorRequested);
    // The next post names the entry, and a slower clear keeps the best.
    ASSERT_TRUE(exchange("", "", [&] { tsm()->sendArenaScore(90); }));
    EXPECT_EQ(server.requests().back().form["arenarid"], entry);
    EXPECT_EQ(store()->getStringForKey("KEY_ARENA_RID", ""), entry);

    Title* page = openTitle();
    ASSERT_TRUE(exchange("", "", [&] { tsm()->getArenaRank(); }));
    EXPECT_TRUE(page->isColosseumRankInfoReceived);
    EXPECT_EQ(page->strRankInfo, "Ann_75,");
    EXPECT_EQ(page->colosseumTotal, 1);
    EXPECT_EQ(page->colosseumMe, 0);
    EXPECT_FALSE(tsm()->isOffline);

    // No season has ended: the result is "0", which the popup ignores.
    ASSERT_TRUE(exchange("", "", [&] { tsm()->getArenaReward(); }));
    EXPECT_TRUE(page->isArenaRecordRecieved);
    EXPECT_EQ(page->arenaRecord, "0");
}

TEST_F(ColosseumRequestsTest, RankingReplyIntoTheTitle) {
    Title* page = openTitle();
    page->colosseumMe = 4;
    ASSERT_TRUE(exchange("/mb/getarnrank/", "{\"names\":\"a_75,b_90,\",\"total\":12}", [&] { tsm()->getArenaRank(); }));
    EXPECT_TRUE(page->isColosseumRankInfoReceived);
    EXPECT_EQ(page->strRankInfo, "a_75,b_90,");
    EXPECT_EQ(page->colosseumTotal, 12);
    EXPECT_EQ(page->colosseumMe, 4);  // no "you": kept

    // An "error" beside the ranking is only logged; without one the ranking is missing: code 7.
    page->isColosseumRankInfoReceived = false;
    ASSERT_TRUE(exchange("/mb/getarnrank/", "{\"error\":\"slow\",\"names\":\"c_60,\",\"you\":0,\"total\":1}",
                         [&] { tsm()->getArenaRank(); }));
    EXPECT_EQ(page->strRankInfo, "c_60,");
    EXPECT_EQ(page->colosseumMe, 0);
    EXPECT_FALSE(tsm()->isFailedToGetNetworkData);
    EXPECT_FALSE(tsm()->isServerFailed);
    ASSERT_TRUE(exchange("/mb/getarnrank/", "{\"error\":\"slow\"}", [&] { tsm()->getArenaRank(); }));
    EXPECT_EQ(tsm()->errorCode, TolvaneServerManager::kArenaRankMissingCode);
    EXPECT_TRUE(tsm()->isServerFailed);
    EXPECT_TRUE(tsm()->isOffline);
}

TEST_F(ColosseumRequestsTest, RepliesWithNoTitleUpWriteNoPage) {
    ASSERT_TRUE(exchange("/mb/getarnrank/", "{\"names\":\"a_75,\",\"total\":1,\"you\":0}", [&] { tsm()->getArenaRank(); }));
    ASSERT_TRUE(exchange("/mb/getuserdata/", "{\"arena_reward\":\"3_50\"}", [&] { tsm()->getArenaReward(); }));
    EXPECT_FALSE(tsm()->isServerFailed);
    Title* page = openTitle();
    EXPECT_FALSE(page->isColosseumRankInfoReceived);
    EXPECT_FALSE(page->isArenaRecordRecieved);
    EXPECT_EQ(page->strRankInfo, "");
}

TEST_F(ColosseumRequestsTest, SeasonResultOnlyWhenTheReplyCarriesOne) {
    Title* page = openTitle();
    ASSERT_TRUE(exchange("/mb/getuserdata/", "{\"time\":\"2024-03-05 10:00:30\"}", [&] { tsm()->getArenaReward(); }));
    EXPECT_FALSE(page->isArenaRecordRecieved);
    ASSERT_TRUE(
        exchange("/mb/getuserdata/", "{\"error\":\"late\",\"arena_reward\":\"4_50\"}", [&] { tsm()->getArenaReward(); }));
    EXPECT_TRUE(page->isArenaRecordRecieved);
    EXPECT_EQ(page->arenaRecord, "4_50");
    EXPECT_FALSE(tsm()->isFailedToGetNetworkData);  // logged only
}

TEST_F(ColosseumRequestsTest, ShieldEndGoesToTheBase) {
    BattleHud* base = openBase();
    harness::LogCapture log;
    ASSERT_TRUE(exchange("/mb/addshield/", "{\"result\":\"2024-03-06 10:00:30\"}", [&] { tsm()->addShield(24); }));
    EXPECT_TRUE(log.contains("addshield 24"));
    EXPECT_EQ(base->shieldEndTimeT, 1709719230);
    EXPECT_EQ(base->networkStateGetData, BattleHud::kReplyApplied);

    // Not a server time, or none: the end is kept, the reply still counts.
    for (const char* reply : {"{\"result\":\"tomorrow\"}", "{\"result\":\"2024-03-06 10:00\"}", "{\"error\":\"gems\"}"}) {
        SCOPED_TRACE(reply);
        base->networkStateGetData = BattleHud::kReplyHandled;
        ASSERT_TRUE(exchange("/mb/addshield/", reply, [&] { tsm()->addShield(6); }));
        EXPECT_EQ(base->shieldEndTimeT, 1709719230);
        EXPECT_EQ(base->networkStateGetData, BattleHud::kReplyApplied);
    }
    EXPECT_TRUE(tsm()->isFailedToGetNetworkData);
    // A later good reply clears the mark.
    ASSERT_TRUE(exchange("/mb/addshield/", "{\"result\":\"2024-03-07 10:00:30\"}", [&] { tsm()->addShield(6); }));
    EXPECT_FALSE(tsm()->isFailedToGetNetworkData);
}

TEST_F(ColosseumRequestsTest, ShieldReplyWithNoBaseUpChangesOnlyTheStatus) {
    tsm()->isFailedToGetNetworkData = true;
    ASSERT_TRUE(exchange("/mb/addshield/", "{\"result\":\"2024-03-06 10:00:30\"}", [&] { tsm()->addShield(24); }));
    EXPECT_FALSE(tsm()->isFailedToGetNetworkData);
    EXPECT_FALSE(tsm()->isOffline);
    EXPECT_FALSE(store()->hasKey("KEY_SHIELD_END_TIME_STR"));
}

// Whatever becomes of the score post, the battle HUD's wait ends.
TEST_F(ColosseumRequestsTest, ScorePostEndsTheHudsWaitOnEveryOutcome) {
    struct Outcome {
        const char* name;
        HttpReply reply;
        bool failed;
    };
    const Outcome outcomes[] = {
        {"kept", HttpReply::json("{\"result\":\"ok\",\"arenarid\":\"ar1\"}"), false},
        {"refused", HttpReply::json("{\"error\":\"no user\"}"), true},
        {"no document", HttpReply::json("null"), true},
        {"no answer", HttpReply::json("{}", 502), true},
    };
    HudLayer* hud = openHud();
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.name);
        hud->hideIndicatorRequested = false;
        tsm()->isServerFailed = false;
        ASSERT_TRUE(exchange("/mb/arnsv/", o.reply, [&] { tsm()->sendArenaScore(80); }));
        EXPECT_TRUE(hud->hideIndicatorRequested);
        EXPECT_EQ(tsm()->isServerFailed, o.failed);
    }
    EXPECT_EQ(store()->getStringForKey("KEY_ARENA_RID", ""), "ar1");
}

}  // namespace
