// No document and an "error" member, handler by handler: the failure code,
// the offline flag and the error mark each one leaves for the pages.
#include <functional>
#include <ostream>

#include "OnlineRequestsFixture.h"
#include "support/LogCapture.h"

namespace {

using T = TolvaneServerManager;
// The value must differ from each failure code used in the table, or a handler that sets its code
// could not be told from one that leaves it alone.
constexpr int kUntouched = 42;  // errorCode before the reply: handlers without a code leave it

// Each row gives one request and what must be left after two bad replies: first "null", a reply
// without a document, then an object holding only an "error". The path alone does not identify a
// handler, since several requests share "/mb/getuserdata/".
struct FailureCase {
    const char* name;
    const char* path;
    std::function<void(T*)> send;
    int noDocumentCode;
    bool noDocumentOffline;
    bool errorMarks;        // an "error" raises isFailedToGetNetworkData
    int errorCode;          // errorCode after a reply that is only an "error"
    bool errorFails;        // and isServerFailed after it
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Two rows stand out. For ArenaRank an "error" alone raises no mark, but the missing ranking sets
// kArenaRankMissingCode and counts as a server failure. For ArenaScore an "error" raises both the
// mark and the failure, with errorCode left alone.
const FailureCase kCases[] = {
    {"FindMatch", "/mb/findmatch/", [](T* s) { s->findMatch(1); }, kUntouched, false, true, kUntouched, false},
    {"OtherPlayer", "/mb/getuserdata/", [](T* s) { s->getOtherUserData("id=1"); }, T::kOtherPlayerFailureCode, true,
     true, kUntouched, false},
    {"TopPlayers", "/mb/findtopplayers/", [](T* s) { s->getTopPlayers(50); }, T::kTopPlayersFailureCode, true, true,
     kUntouched, false},
    {"ArenaRank", "/mb/getarnrank/", [](T* s) { s->getArenaRank(); }, T::kArenaRankFailureCode, true, false,
     T::kArenaRankMissingCode, true},
    {"ArenaScore", "/mb/arnsv/", [](T* s) { s->sendArenaScore(70); }, kUntouched, false, true, kUntouched, true},
    {"ArenaReward", "/mb/getuserdata/", [](T* s) { s->getArenaReward(); }, T::kArenaRewardFailureCode, true, false,
     kUntouched, false},
    {"Shield", "/mb/addshield/", [](T* s) { s->addShield(6); }, T::kShieldFailureCode, true, true, kUntouched, false},
    {"Pvp6Rank", "/mb/getp6rank/", [](T* s) { s->getPvp6Rank(); }, kUntouched, false, true, kUntouched, false},
    {"Pvp12Tickets", "/mb/getuserdata/", [](T* s) { s->getPvp12ResultAndTicket(); }, kUntouched, false, true,
     kUntouched, false},
    {"Pvp12Opponent", "/mb/p12findmatch/", [](T* s) { s->findMatchForPvp12(); }, kUntouched, false, true, kUntouched,
     false},
    {"Pvp6Result", "/mb/p6sv/", [](T* s) { s->sendPvp6Result(1000); }, kUntouched, false, true, kUntouched, false},
    {"MapUpload", "/mb/usmpupload/", [](T* s) { s->uploadMap("m", "70/70_"); }, kUntouched, false, true, kUntouched,
     false},
    {"MapDelete", "/mb/usmpdelete/", [](T* s) { s->deleteMap("m1"); }, kUntouched, false, true, kUntouched, false},
    {"MapList", "/mb/getusmplike/", [](T* s) { s->downloadMapList(2); }, kUntouched, false, true, kUntouched, false},
    {"MapDownload", "/mb/getusmpget/", [](T* s) { s->downloadMap("m1"); }, kUntouched, false, true, kUntouched, false},
    {"MapResult", "/mb/setusmpresult/", [](T* s) { s->uploadCustomMapResult("m1", 0, 1, 0, 1); }, kUntouched, false,
     true, kUntouched, false},
};

class OnlineFailureTest : public OnlineRequestsTest, public ::testing::WithParamInterface<FailureCase> {};

// Sends the row's request twice on the same client, so the marks of the first half are reset
// before the second reply is judged.
TEST_P(OnlineFailureTest, NoDocumentAndErrorLeaveTheirMarks) {
    const FailureCase& c = GetParam();
    // Every page is up: a failure writes none of them.
    Title* page = openTitle();
    HeroPage* heroes = openHeroPage();
    BattleHud* base = openBase();
    // A waiting state is set beforehand, so a handler that wrongly reported a result to the hero
    // page would visibly change it.
    heroes->pvpNetworkState = HeroPage::kPvpRankAsked;
    tsm()->errorCode = kUntouched;
    harness::LogCapture log;
    ASSERT_TRUE(exchange(c.path, "null", [&] { c.send(tsm()); }));
    EXPECT_TRUE(tsm()->isServerFailed);
    EXPECT_EQ(tsm()->isOffline, c.noDocumentOffline);
    EXPECT_EQ(tsm()->errorCode, c.noDocumentCode);
    // The two kinds of failure stay apart: a missing document raises isServerFailed, and this mark
    // is kept for replies with an "error".
    EXPECT_FALSE(tsm()->isFailedToGetNetworkData);
    EXPECT_TRUE(log.contains("docu null"));
    EXPECT_EQ(heroes->pvpNetworkState, HeroPage::kPvpRankAsked);
    // The base's own requests hear of their failure (it ends their wait); nothing else reaches the base.
    const std::string name = c.name;
    // These are the names from the table, so renaming one of those rows, or adding another request
    // made by the base, means changing this line too.
    const bool baseRequest = name == "OtherPlayer" || name == "TopPlayers" || name == "Shield";
    // A failed base request still ends as kReplyApplied, which is what stops the wait;
    // repliesFailed below is what tells it from a success.
    EXPECT_EQ(base->networkStateGetData, baseRequest ? BattleHud::kReplyApplied : BattleHud::kNoReply);
    EXPECT_EQ(base->repliesFailed != 0, baseRequest);
    base->networkStateGetData = BattleHud::kNoReply;
    EXPECT_FALSE(page->isColosseumRankInfoReceived);

    // The first reply left this true in every row. Without the reset, rows that expect false after
    // an "error" would fail on the old value.
    tsm()->isServerFailed = false;
    tsm()->errorCode = kUntouched;
    // Forgets the lines of the first reply, so the "boom" line is looked for in the log of the
    // second alone.
    log.clear();
    ASSERT_TRUE(exchange(c.path, "{\"error\":\"boom\"}", [&] { c.send(tsm()); }));
    EXPECT_TRUE(log.contains("server data error: boom"));
    EXPECT_EQ(tsm()->isFailedToGetNetworkData, c.errorMarks);
    EXPECT_EQ(tsm()->errorCode, c.errorCode);
    EXPECT_EQ(tsm()->isServerFailed, c.errorFails);
}

// The names double as test names, so they must stay unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Online, OnlineFailureTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
