// The league service client: its requests (PUT and the text header), its
// own clock in the device's time zone, and what each reply reaches: the
// title's flags, lists and callbacks, or the running battle world.
#include <functional>
#include <ostream>

#include "OnlineRequestsFixture.h"
#include "battle/HelloWorld.h"
#include "common/StoreKeys.h"
#include "net/ServerManager.h"
#include "support/LogCapture.h"

namespace {

using loopback::HttpReply;

// Gives the league tests a short way to the client singleton. Tests that check the clock expect it
// to start with timeEstablished false and webTime at -1.
class LeagueClientTest : public OnlineRequestsTest {
protected:
    ServerManager* league() { return ServerManager::getInstance(); }
};

// One row pairs a client call with the request it must produce. The target is compared whole, so
// an encoded id or a stray query would show, and an empty body is checked as strictly as a full
// one.
struct LeagueRequest {
    const char* name;
    std::function<void(ServerManager*)> act;
    const char* method;
    const char* target;
    const char* body;
    // False means the content type is left unchecked, not that the header must be absent.
    bool textHeader;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LeagueRequest. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const LeagueRequest& c, std::ostream* os) { *os << c.name; }

// The score rows use distinct numbers so that swapped arguments show up: the third argument goes
// out as weapon, the sixth as league and the seventh as result. Time is sent in whole hundredths
// with the rest cut off, so 12.345 becomes 1234 and 1 becomes 100. Names and message boxes are
// form-encoded by the client, while setUserInfo sends the text it is given, which the caller must
// have joined already.
const LeagueRequest kRequests[] = {
    {"Time", [](auto* m) { m->getHttpTime(); }, "GET", "/time", "", false},
    {"ScoreInHundredthsWithEncodedTexts",
     [](auto* m) { m->sendColosseumScore(12.345f, 6, 2, "1001", "Ann & Bo", 3, 1); }, "POST", "/api/leagues",
     "id=1001&name=Ann+%26+Bo&time=1234&kill=6&result=1&weapon=2&league=3", true},
    {"Ranking", [](auto* m) { m->getColosseumRank(3, 2); }, "GET", "/api/leagues/3_2", "", false},
    {"SeasonEnd", [](auto* m) { m->forceResultLeague(); }, "GET", "/forceResultLeague", "", false},
    {"UserRecord", [](auto* m) { m->getUserInfo("10 01"); }, "GET", "/api/users/10+01", "", false},
    {"NewUserRecordUnchanged", [](auto* m) { m->setUserInfo("id=1001&name=Ann"); }, "POST", "/api/users",
     "id=1001&name=Ann", true},
    {"MessageBoxIsAPut", [](auto* m) { m->updateMessageBox("1001", "league_1_9|gift"); }, "PUT", "/api/users/1001",
     "id=1001&messageBox=league_1_9%7Cgift", true},
    // The service takes a user's writes only with its key: the stored record id goes last.
    {"ScoreWithTheKey",
     [](auto* m) {
         // The key is stored inside the action, so it is set while the test runs and not while
         // this static table is built. The rows without "_id" in their body depend on no key being
         // stored when they start.
         storeKey::set(storeKey::kRecordId, std::string("5fab"));
         m->sendColosseumScore(1, 6, 2, "1001", "Ann", 3, 1);
     },
     "POST", "/api/leagues", "id=1001&name=Ann&time=100&kill=6&result=1&weapon=2&league=3&_id=5fab", true},
    {"UserRecordWithTheKey",
     [](auto* m) {
         // The key is appended even to text the caller composed, so callers of setUserInfo must
         // not add "_id" themselves.
         storeKey::set(storeKey::kRecordId, std::string("5fab"));
         m->setUserInfo("id=1001&name=Ann");
     },
     "POST", "/api/users", "id=1001&name=Ann&_id=5fab", true},
    {"MessageBoxWithTheKey",
     [](auto* m) {
         storeKey::set(storeKey::kRecordId, std::string("5fab"));
         m->updateMessageBox("1001", "x");
     },
     "PUT", "/api/users/1001", "id=1001&messageBox=x&_id=5fab", true},
};

// WithParamInterface is used rather than TestWithParam because the fixture is already a GoogleTest
// test class, and TestWithParam would bring in a second Test base.
class LeagueRequestTest : public LeagueClientTest, public ::testing::WithParamInterface<LeagueRequest> {};

TEST_P(LeagueRequestTest, ReachesTheServerByteForByte) {
    const LeagueRequest& c = GetParam();
    c.act(league());
    loopback::HttpExchange request;
    // This is an assertion that stops the test, because the comparisons below would otherwise read
    // a request that was not filled in.
    ASSERT_TRUE(onlyRequest(request));
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.target, c.target);
    EXPECT_EQ(request.body, c.body);
    if (c.textHeader) {
        EXPECT_EQ(request.headers["content-type"], "text/plain;charset=utf-8");
    }
}

// The row name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(League, LeagueRequestTest, ::testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

// The service's clock reads the server's text as device-local time, 9 hours on; its calendar is the device's.
TEST_F(LeagueClientTest, ClockInAFarTimeZone) {
    // The sign in a POSIX zone string is reversed: "-14" means ahead of UTC. The zone has to be in
    // place before the reply is handled, because the server's text is converted with it.
    ScopedTimeZone zone("MBT-14");  // 14 hours east of UTC
    server.script("/time", HttpReply::text("2024-02-29 20:00:00"));
    league()->getHttpTime();
    // The call returns before the reply is handled, so the clock is still unset here and becomes
    // valid during the pumping below.
    EXPECT_FALSE(league()->timeEstablished);
    ASSERT_TRUE(harness::pumpUntil([&] { return league()->timeEstablished; }));
    // 20:00 local at UTC+14 is 06:00 UTC; plus 9 hours, 15:00 UTC = 05:00 local on 1 March.
    EXPECT_EQ(league()->webTime, 1709218800.0);
    // Month and year follow the C tm convention: months count from 0, so 2 is March, and years
    // count from 1900, so 124 is 2024.
    EXPECT_EQ(league()->getDay(), 1);
    EXPECT_EQ(league()->getMonth(), 2);
    EXPECT_EQ(league()->getYear(), 124);
    // Going back from 1 March must land on the leap day, 29 February, with month 1. Subtracting
    // one from the day number would give 0.
    EXPECT_EQ(league()->getYesterdayDay(), 29);
    EXPECT_EQ(league()->getYesterdayMonth(), 1);
    // The clock runs on from webTime by the device time elapsed since the reply, fractions
    // included, without another request.
    deviceTime += 90.5;
    EXPECT_DOUBLE_EQ(league()->getCurrentTime(), 1709218800.0 + 90.5);
}

TEST_F(LeagueClientTest, TimeRepliesThatAreNoServerTimeAreRefused) {
    // The four replies fail in different ways: no seconds, a letter O in place of a zero, an empty
    // text, and an HTTP error status.
    Title* page = openTitle();
    for (HttpReply reply : {HttpReply::text("2024-02-29 20:00"), HttpReply::text("2024-02-29 2O:00:00"),
                            HttpReply::text(""), HttpReply::json("{}", 500)}) {
        SCOPED_TRACE(reply.body);
        // Cleared on each pass; otherwise the first refusal would satisfy the check for the later
        // replies too.
        page->isTimeGetFailed = false;
        ASSERT_TRUE(exchange("/time", reply, [&] { league()->getHttpTime(); }));
        EXPECT_TRUE(page->isTimeGetFailed);
        EXPECT_FALSE(league()->timeEstablished);
        // A refused reply leaves webTime at its unset value of -1 instead of a partly parsed time.
        EXPECT_EQ(league()->webTime, -1);
    }
    // With no title up a refusal only logs.
    gm()->titleLayer = nullptr;
    // The page object is still alive and merely detached from the game manager, so the test can
    // read its flag and see that the client did not reach it.
    page->isTimeGetFailed = false;
    ASSERT_TRUE(exchange("/time", HttpReply::text("soon"), [&] { league()->getHttpTime(); }));
    EXPECT_FALSE(page->isTimeGetFailed);
}

TEST_F(LeagueClientTest, MonthNames) {
    struct Name {
        const char* text;
        int index;
    };
    // Indexes here count from 1, unlike getMonth, which counts from 0. Three letters match in
    // lower case or with a capital first letter; other spellings, lengths and digits give -1.
    const Name names[] = {{"Jan", 1}, {"jan", 1}, {"Sep", 9}, {"sep", 9}, {"Dec", 12}, {"dec", 12},
                          {"SEP", -1}, {"09", -1}, {"Sept", -1}, {"", -1}, {"se", -1}};
    for (const Name& n : names) EXPECT_EQ(ServerManager::getMonthIndex(n.text), n.index) << n.text;
}

TEST_F(LeagueClientTest, RankingRepliesIntoTheTitle) {
    // The client finds the title through the game manager, so it must be open before the reply
    // arrives.
    Title* page = openTitle();
    // League 1 of a tier nobody played yet: an empty ranking, received.
    ASSERT_TRUE(exchange("", "", [&] { league()->getColosseumRank(4, 1); }));
    EXPECT_TRUE(page->isColosseumRankInfoReceived);
    EXPECT_TRUE(page->colosseumRankInfoName.empty());

    // Cleared so that the second reply has to set it again.
    page->isColosseumRankInfoReceived = false;
    // B has no time, C has its time as text and "D" is not an object, so these three are dropped
    // whole. E stays although its kill count is 0, since zero is a value and not a missing member.
    ASSERT_TRUE(exchange("/api/leagues/4_1",
                         "[{\"name\":\"A\",\"result\":3,\"time\":1200,\"kill\":5,\"weapon\":1},"
                         "{\"name\":\"B\",\"result\":2,\"kill\":5,\"weapon\":1},"
                         "{\"name\":\"C\",\"result\":2,\"time\":\"1300\",\"kill\":5,\"weapon\":1},"
                         "\"D\","
                         "{\"name\":\"E\",\"result\":1,\"time\":1500,\"kill\":0,\"weapon\":2}]",
                         [&] { league()->getColosseumRank(4, 1); }));
    EXPECT_TRUE(page->isColosseumRankInfoReceived);
    // The five lists are parallel: index 1 means E in each. Storing the valid members of a
    // rejected entry would shift the lists against one another.
    EXPECT_EQ(page->colosseumRankInfoName, (std::vector<std::string>{"A", "E"}));
    EXPECT_EQ(page->colosseumRankInfoResult, (std::vector<int>{3, 1}));
    EXPECT_EQ(page->colosseumRankInfoTime, (std::vector<int>{1200, 1500}));
    EXPECT_EQ(page->colosseumRankInfoKill, (std::vector<int>{5, 0}));
    EXPECT_EQ(page->colosseumRankInfoWeapon, (std::vector<int>{1, 2}));
}

TEST_F(LeagueClientTest, RankingFailures) {
    Title* page = openTitle();
    // A league that does not exist on the local server.
    ASSERT_TRUE(exchange("", "", [&] { league()->getColosseumRank(4, 7); }));
    // An unknown league has its own flag, separate from a failed request, so the title can tell
    // the two apart.
    EXPECT_TRUE(page->isLeagueNotFound);
    EXPECT_FALSE(page->isGetRankFailed);
    page->isLeagueNotFound = false;
    // Another error text only logs; no document, or no ranking, is a failure.
    ASSERT_TRUE(exchange("/api/leagues/4_1", "{\"error\":\"busy\"}", [&] { league()->getColosseumRank(4, 1); }));
    EXPECT_FALSE(page->isLeagueNotFound);
    EXPECT_FALSE(page->isGetRankFailed);
    // The first two replies yield no JSON document, and the third is valid JSON but an object
    // where the ranking array is expected. The flag is cleared on each pass so that each reply
    // must raise it.
    for (const char* reply : {"null", "not json", "{\"rank\":[]}"}) {
        SCOPED_TRACE(reply);
        page->isGetRankFailed = false;
        ASSERT_TRUE(exchange("/api/leagues/4_1", reply, [&] { league()->getColosseumRank(4, 1); }));
        EXPECT_TRUE(page->isGetRankFailed);
    }
    // Checked once at the end, so it covers the replies of the whole test: none of them may pass
    // for a received ranking.
    EXPECT_FALSE(page->isColosseumRankInfoReceived);
}

TEST_F(LeagueClientTest, ScoreAnswerReachesTheRunningWorldOnly) {
    storeKey::set(storeKey::kRecordId, server.players().add("Ann").rid);  // player 1001, who posts its scores
    HudLayer* hud = openHud();
    // Shown beforehand so that its presence or absence later tells whether an answer was applied.
    hud->showIndicator();
    // No battle running: logged and dropped.
    harness::LogCapture log;
    // With an empty path and reply nothing is scripted, so the local server works out the answer
    // itself.
    ASSERT_TRUE(exchange("", "", [&] { league()->sendColosseumScore(75.5f, 3, 1, "1001", "Ann", 2, 1); }));
    EXPECT_TRUE(log.contains("no battle is running; league index 1 dropped"));
    EXPECT_FALSE(store()->hasKey("KEY_CURRENT_COLOSSEUM_LEAGUE_INDEX"));
    EXPECT_NE(hud->getChildByName("btnIndicator"), nullptr);

    HelloWorld* world = HelloWorld::create();
    // The holder keeps a reference, because an object from create() is autoreleased and could be
    // gone once the exchange runs the main loop.
    holder.pushBack(world);
    ASSERT_EQ(gm()->getWorld(), world);
    // Index 4 differs from the 1 that the local server gave above, so the stored value can only
    // come from this reply.
    server.script("/api/leagues", HttpReply::json("{\"result\":4}"));
    ASSERT_TRUE(exchange("", "", [&] { league()->sendColosseumScore(75.5f, 3, 1, "1001", "Ann", 2, 1); }));
    EXPECT_EQ(store()->getIntegerForKey("KEY_CURRENT_COLOSSEUM_LEAGUE_INDEX", 0), 4);
    EXPECT_TRUE(log.contains("league index: 4"));
    EXPECT_EQ(hud->getChildByName("btnIndicator"), nullptr);

    // An error or a reply without the index changes nothing.
    for (const char* reply : {"{\"error\":\"closed\",\"result\":5}", "{\"result\":\"5\"}"}) {
        ASSERT_TRUE(exchange("/api/leagues", reply, [&] { league()->sendColosseumScore(70, 3, 1, "1001", "Ann", 2, 1); }));
        EXPECT_EQ(store()->getIntegerForKey("KEY_CURRENT_COLOSSEUM_LEAGUE_INDEX", 0), 4);
    }
}

TEST_F(LeagueClientTest, UserRecordRepliesReachTheTitlesCallbacks) {
    storeKey::set(storeKey::kRecordId, server.players().add("Ann").rid);  // player 1001, who writes its record
    Title* page = openTitle();
    ASSERT_TRUE(exchange("", "", [&] { league()->setUserInfo("id=1001&name=Ann"); }));
    EXPECT_TRUE(page->isUserInfoCreatedOrNotKnow);
    // Written and then read back through getUserInfo, so the text passes through the local
    // server's record before it reaches the title.
    ASSERT_TRUE(exchange("", "", [&] { league()->updateMessageBox("1001", "league_2_9"); }));
    ASSERT_TRUE(exchange("", "", [&] { league()->getUserInfo("1001"); }));
    EXPECT_EQ(page->strMessageBox, "league_2_9");

    // Set by hand so that the unknown user visibly ends the wait. The same reply turns
    // isUserInfoCreatedOrNotKnow off, which the creation above had left on.
    page->isWaitingForUserInfoCreated = true;
    ASSERT_TRUE(exchange("", "", [&] { league()->getUserInfo("2002"); }));  // nobody of that id
    EXPECT_FALSE(page->isUserInfoCreatedOrNotKnow);
    EXPECT_FALSE(page->isWaitingForUserInfoCreated);

    // Another error takes the title's failure path (its toast); no document is a failed ranking flag.
    const size_t children = page->getChildrenCount();
    ASSERT_TRUE(exchange("/api/users/1001", "{\"error\":\"busy\"}", [&] { league()->getUserInfo("1001"); }));
    EXPECT_EQ(page->getChildrenCount(), children + 1);
    ASSERT_TRUE(exchange("/api/users/1001", "null", [&] { league()->getUserInfo("1001"); }));
    EXPECT_TRUE(page->isGetRankFailed);

    // Contrast with the unknown user above: a failed creation does not end the wait.
    page->isWaitingForUserInfoCreated = true;
    ASSERT_TRUE(exchange("/api/users", "{\"error\":\"full\"}", [&] { league()->setUserInfo("id=1001"); }));
    EXPECT_TRUE(page->isWaitingForUserInfoCreated);  // onCreateUserFailed only logs
    // Cleared because the empty user record above raised this same flag, which the message box
    // reply shares.
    page->isGetRankFailed = false;
    ASSERT_TRUE(exchange("/api/users/1001", "null", [&] { league()->updateMessageBox("1001", "x"); }));
    EXPECT_TRUE(page->isGetRankFailed);
}

TEST_F(LeagueClientTest, RepliesWithNoTitleUpSetNothing) {
    Title* page = BareTitle::create();
    holder.pushBack(page);  // not registered with GameManager
    // With a title registered these would set, in order, the failed, not-found and received flags.
    for (const char* reply : {"null", "{\"error\":\"league not found\"}", "[]"})
        ASSERT_TRUE(exchange("/api/leagues/1_1", reply, [&] { league()->getColosseumRank(1, 1); }));
    ASSERT_TRUE(exchange("/api/users/1", "{\"error\":\"user not found\"}", [&] { league()->getUserInfo("1"); }));
    ASSERT_TRUE(exchange("/api/users/1", "{\"messageBox\":\"m\"}", [&] { league()->getUserInfo("1"); }));
    ASSERT_TRUE(exchange("/time", HttpReply::text("x"), [&] { league()->getHttpTime(); }));
    EXPECT_FALSE(page->isGetRankFailed);
    EXPECT_FALSE(page->isLeagueNotFound);
    EXPECT_FALSE(page->isColosseumRankInfoReceived);
    EXPECT_FALSE(page->isTimeGetFailed);
    // An unknown user would have turned this off, so true means the page kept its starting value.
    EXPECT_TRUE(page->isUserInfoCreatedOrNotKnow);
    EXPECT_EQ(page->strMessageBox, "");
}

}  // namespace
