// The reply check and the reply handlers, against scripted and default
// replies of the loopback game server.
#include <functional>
#include <ostream>

#include "ServerClientFixture.h"
#include "support/LogCapture.h"
#include "support/Mark.h"

using loopback::HttpReply;

namespace {

// One reply to a save together with the state it must leave behind. It separates a request that
// failed on the way, which also puts the client offline, from a reply that arrived but holds no
// usable document.
struct CheckCase {
    const char* name;
    HttpReply reply;
    bool offline;
    const char* errorDetail;  // null: the client's own error text
    // Only has to occur somewhere in the captured log, so a row may give just the start of a
    // message, as "sm " does.
    const char* logLine;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type.
// Without it a failing case is printed as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// The first two rows expect the client to go offline, the others do not. The last row needs the
// explicit length 19: four characters of null, the zero byte and 14 characters of JSON. Built from
// the literal alone, the string would end at the zero byte and the row would merely repeat the
// "Null" one. As it is, a parser reading past the zero would meet a good result.
const CheckCase kChecks[] = {
    {"HttpError", HttpReply::json("{}", 500), true, nullptr, "sm HTTP"},
    {"Dropped", {200, "", "application/json", false, true}, true, nullptr, "sm "},
    {"EmptyBody", HttpReply::json(""), false, "errNotSet", "buffer is empty"},
    {"Null", HttpReply::json("null"), false, "errNotSet", "docu null"},
    {"NotJson", HttpReply::text("<html>oops"), false, "https json parsing error", "sm ** https json parsing error"},
    {"NotAnObject", HttpReply::json("[1,2]"), false, "errNotSet", "docu null"},
    {"ZeroByteCutsTheBody", HttpReply::json(std::string("null\0{\"result\":\"1\"}", 19)), false, "errNotSet",
     "docu null"},
};

// WithParamInterface supplies GetParam() on top of the shared server and client fixture, which
// TEST_P needs.
class ReplyCheckTest : public ServerClientTest, public ::testing::WithParamInterface<CheckCase> {};

// Scripts the reply, sends one save and waits for the answer to be handled before reading any
// flag. The title is opened only to prove that it is left alone.
TEST_P(ReplyCheckTest, NoUsableReplyIsAFailure) {
    const CheckCase& c = GetParam();
    // Opened before the request is sent, so that it covers what is logged while the reply is
    // handled.
    harness::LogCapture log;
    server.script("/mb/saveuser/", c.reply);
    Title* page = openTitle();
    // With a name pending, an accepted save would ask to hide the indicator and move
    // nameHandleState to 3. Without this line the last two checks could hardly fail.
    page->isNameRequested = true;
    tsm()->saveUserData(std::string("gem=1"));
    ASSERT_TRUE(waitForRequests(1));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(tsm()->isServerFailed);
    EXPECT_EQ(tsm()->isOffline, c.offline);
    // A null expectation cannot be compared with the string. For those rows it is enough that the
    // detail is neither empty nor the "errNotSet" placeholder.
    if (c.errorDetail) {
        EXPECT_EQ(tsm()->errorDetail, c.errorDetail);
    } else {
        EXPECT_NE(tsm()->errorDetail, "errNotSet");
        EXPECT_FALSE(tsm()->errorDetail.empty());
    }
    EXPECT_TRUE(log.contains(c.logLine));
    // This flag belongs to a reply that was understood and refused the save, as in the refused
    // save test below. An unusable reply raises isServerFailed alone.
    EXPECT_FALSE(tsm()->isFailedToGetNetworkData);
    // Nothing was saved: the title's states stay.
    EXPECT_FALSE(page->hideIndicatorRequested);
    EXPECT_EQ(page->nameHandleState, 0);
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Replies, ReplyCheckTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

// The two flags have different lifetimes. isOffline follows the latest reply, so the download
// after the 503 clears it, while isServerFailed stays up through later successes and has to be
// reset by whoever handles the failure.
TEST_F(ServerClientTest, LaterGoodReplyClearsOfflineButNotTheFailure) {
    server.script("/mb/saveuser/", HttpReply::json("{}", 503));
    tsm()->saveUserData(std::string("gem=1"));
    ASSERT_TRUE(waitForRequests(1));
    settle();
    EXPECT_TRUE(tsm()->isOffline);
    tsm()->requestedID = "1001";
    server.players().add("Ann");
    // No reply is scripted for this path, so the answer comes from the server's own player
    // records.
    tsm()->getUserData("gem=1");
    ASSERT_TRUE(waitForRequests(2));
    settle();
    EXPECT_FALSE(tsm()->isOffline);
    EXPECT_TRUE(tsm()->isServerFailed);
}

// A save the server refuses must not leave a wait indicator up for good.
TEST_F(ServerClientTest, RefusedSaveEndsTheWaitAndLetsThePlayerRetry) {
    Title* page = openTitle();
    HudLayer* hud = HudLayer::create();
    holder.pushBack(hud);
    gm()->setHudLayer(hud);
    page->isNameRequested = true;
    page->isSendingPassword = true;
    // A start value other than 3, so that the 3 expected below must come from the reply.
    page->nameHandleState = 2;
    // The refusal carries an arena record id as well, so that the check on KEY_ARENA_RID shows the
    // error is looked at before anything is stored.
    server.script("/mb/saveuser/", HttpReply::json("{\"error\":\"database failure\",\"arenarid\":\"a1\"}"));
    tsm()->saveUserData(std::string("password=x&gem=3"));
    ASSERT_TRUE(waitForRequests(1));
    settle();
    EXPECT_TRUE(tsm()->isFailedToGetNetworkData);
    EXPECT_TRUE(page->hideIndicatorRequested);
    // State 3 means that the request was answered, not that it succeeded: an accepted save ends in
    // 3 too. The outcome has to be read from resultMessage.
    EXPECT_EQ(page->nameHandleState, 3);
    EXPECT_FALSE(page->isSendingPassword);  // not taken for the password's confirmation
    // The player gets a fixed text here. The server's own "database failure" is not passed on.
    EXPECT_EQ(tsm()->resultMessage, "save failed");
    EXPECT_FALSE(store()->hasKey("KEY_ARENA_RID"));

    // Outside the registration the failure surfaces through the failure flag.
    page->isNameRequested = false;
    // Lowered again, because the first refusal raised it and would otherwise satisfy the check
    // after the second one.
    page->hideIndicatorRequested = false;
    // A value that no reply in these tests sets. It must survive, since with no name requested the
    // registration state is not the reply's to change.
    page->nameHandleState = 5;
    server.script("/mb/saveuser/", HttpReply::json("{\"error\":\"save failed\"}"));
    tsm()->saveUserData(std::string("gem=3"));
    ASSERT_TRUE(waitForRequests(2));
    settle();
    EXPECT_TRUE(page->hideIndicatorRequested);
    EXPECT_TRUE(hud->hideIndicatorRequested);
    EXPECT_EQ(page->nameHandleState, 5);
    EXPECT_TRUE(tsm()->isServerFailed);
    EXPECT_EQ(tsm()->errorDetail, "save failed");
}

// The counterpart of the refused save: the same pending name and the same state 3, but the arena
// record id is now kept and no failure is flagged.
TEST_F(ServerClientTest, GoodSaveHidesIndicatorsAndKeepsTheArenaRecordId) {
    Title* page = openTitle();
    HudLayer* hud = HudLayer::create();
    holder.pushBack(hud);
    gm()->setHudLayer(hud);
    page->isNameRequested = true;
    server.script("/mb/saveuser/", HttpReply::json("{\"result\":\"ok\",\"arenarid\":\"ar77\"}"));
    tsm()->saveUserData(std::string("gem=3"));
    ASSERT_TRUE(waitForRequests(1));
    settle();
    EXPECT_TRUE(page->hideIndicatorRequested);
    EXPECT_TRUE(hud->hideIndicatorRequested);
    EXPECT_EQ(page->nameHandleState, 3);
    EXPECT_EQ(store()->getStringForKey("KEY_ARENA_RID"), "ar77");
    EXPECT_FALSE(tsm()->isServerFailed);
}

// Registration, save, rename and record download against the default records.
TEST_F(ServerClientTest, AccountLifeAgainstTheLoopbackRecords) {
    Title* page = openTitle();
    // "-1" stands for having no account yet. The registration replaces it with the id the server
    // hands out.
    tsm()->requestedID = "-1";
    // The space, "&" and "=" would break up a form body if sent as they are. Finding the whole
    // name in the server's record proves that it was encoded on the way out and decoded on
    // arrival.
    tsm()->registerName("Ann & Co=1");
    ASSERT_TRUE(waitForRequests(1));
    settle();
    EXPECT_EQ(page->nameHandleState, 3);
    const std::string id = store()->getStringForKey("KEY_SAVED_ID");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(tsm()->requestedID, id);
    // After a registration resultMessage holds the new id on success and the error text on
    // refusal, so a caller has to tell the two apart.
    EXPECT_EQ(tsm()->resultMessage, id);
    EXPECT_EQ(tsm()->savedRID, store()->getStringForKey("KEY_RID"));
    loopback::PlayerRecords::Record record;
    ASSERT_TRUE(server.players().find(id, record));
    EXPECT_EQ(record.fields["name"], "Ann & Co=1");

    // The same name again is refused, and the title still hears back.
    page->nameHandleState = 2;
    // Back to "-1", so that this is again a registration of a new account and not an update of the
    // one just made.
    tsm()->requestedID = "-1";
    tsm()->registerName("Ann & Co=1");
    ASSERT_TRUE(waitForRequests(2));
    settle();
    EXPECT_EQ(page->nameHandleState, 3);
    EXPECT_EQ(tsm()->resultMessage, "same name exist");
    // The refused attempt left "-1" in place. The save, rename and download below must name the
    // account created first.
    tsm()->requestedID = id;

    store()->setIntegerForKey("coinCount", 1200);
    store()->setIntegerForKey("KEY_GEM_COUNT", 35);
    store()->setStringForKey("KEY_UNITS_HERO_DECK", "47/102/3/4_");
    // The codes select what goes into the save. Between them they must cover coins, gems and the
    // hero deck, because the download at the end expects those values back from the server.
    std::vector<int> codes = {1, 0, 11};
    tsm()->saveUserData(codes);
    tsm()->rename("Bea");
    // The count runs over the whole test: two registrations, then the save and the rename, make
    // four.
    ASSERT_TRUE(waitForRequests(4));
    settle();
    // A rename reports through its own state, apart from the nameHandleState used by the
    // registration.
    EXPECT_EQ(page->renameHandleState, 3);
    EXPECT_EQ(store()->getStringForKey("KEY_Name"), "Bea");
    EXPECT_EQ(tsm()->resultMessage, "");

    // A fresh device restores everything from the record.
    store()->setIntegerForKey("coinCount", 0);
    store()->setIntegerForKey("KEY_GEM_COUNT", 0);
    store()->setStringForKey("KEY_Name", "");
    store()->setStringForKey("KEY_UNITS_HERO_DECK", "");
    // Tells the reply handler which of the title's requests is being answered. The handler lowers
    // it and raises isAllUserDataArrived instead.
    page->isAllUserDataRequested = true;
    tsm()->getAllUserData();
    ASSERT_TRUE(waitForRequests(5));
    settle();
    EXPECT_TRUE(page->isAllUserDataArrived);
    EXPECT_FALSE(page->isAllUserDataRequested);
    EXPECT_EQ(gm()->getCoin(), 1200);
    EXPECT_EQ(gm()->getGem(), 35);
    EXPECT_EQ(store()->getStringForKey("KEY_Name"), "Bea");
    EXPECT_EQ(store()->getStringForKey("KEY_UNITS_HERO_DECK"), "47/102/3/4_");
    // The deck text is split at "_" and each piece at "/". "47/102/3/4_" is one unit, as the empty
    // rest after the last "_" is not counted; its second number, 102, is levelAndRank and its
    // third, 3, is x.
    EXPECT_EQ(store()->getIntegerForKey("KEY_UNITS_HERO_DECK_COUNT"), 1);
    EXPECT_EQ(store()->getIntegerForKey("KEY_UNITS_HERO_DECK_FORMAT_0_levelAndRank"), 102);
    EXPECT_EQ(store()->getIntegerForKey("KEY_UNITS_HERO_DECK_FORMAT_0_x"), 3);
    EXPECT_EQ(store()->getStringForKey("KEY_SEARCH_STATE"), "000");
    // The default of -7 tells a stored 0 from a missing key: the day count was written, and it is
    // 0 for an account made just now.
    EXPECT_EQ(store()->getIntegerForKey("DayCount", -7), 0);
    EXPECT_FALSE(tsm()->isServerFailed);
}

TEST_F(ServerClientTest, PlatformIdCheckAndLogin) {
    Title* page = openTitle();
    auto ann = server.players().add("Ann", {{"playid", "g:77"}, {"password", "pw&1"}});
    page->isUserIDExistCheckRequested = true;
    tsm()->checkPlayID("g:77");
    ASSERT_TRUE(waitForRequests(1));
    settle();
    EXPECT_EQ(gm()->playerIDWithGPSID, ann.id);
    EXPECT_EQ(gm()->playerRIDWithGPSID, ann.rid) << "the account's key, for the switch to it";
    EXPECT_TRUE(page->isUserIDExistCheckArrived);
    EXPECT_FALSE(page->isUserIDExistCheckRequested);

    // Unknown platform id: "-1" keeps the earlier answer.
    page->isUserIDExistCheckArrived = false;
    // The request flag is not raised again, and the arrival is still expected: the title must hear
    // back even when the id is unknown.
    tsm()->checkPlayID("g:78");
    ASSERT_TRUE(waitForRequests(2));
    settle();
    EXPECT_EQ(gm()->playerIDWithGPSID, ann.id);
    EXPECT_TRUE(page->isUserIDExistCheckArrived);

    // A failed login restarts the game with the old account.
    store()->setStringForKey("KEY_SAVED_ID", "55");
    tsm()->changeAccount("Ann", "wrong");
    ASSERT_TRUE(waitForRequests(3));
    settle();
    EXPECT_TRUE(tsm()->isFailedToGetNetworkData);
    EXPECT_EQ(store()->getStringForKey("KEY_SAVED_ID"), "55");
    EXPECT_FALSE(harness::isMarked(gm()->titleLayer));  // the title restarted the game (a new one follows the intro)

    // The mark identifies this title object. Once a login restarts the game, titleLayer no longer
    // points to the marked one.
    harness::mark(openTitle());
    tsm()->changeAccount("Ann", "pw&1");
    // Counts logins only, so that requests of other kinds sent since the restart cannot end the
    // wait too early.
    ASSERT_TRUE(harness::waitHeld([&] { return server.requestsFor("/mb/userlogin/").size() >= 2; }));
    settle();
    EXPECT_EQ(store()->getStringForKey("KEY_SAVED_ID"), ann.id);
    EXPECT_EQ(tsm()->requestedID, ann.id);
    // The login proves the account: its key names the requests from now on.
    EXPECT_EQ(store()->getStringForKey("KEY_RID"), ann.rid);
    EXPECT_EQ(tsm()->savedRID, ann.rid);
    EXPECT_FALSE(harness::isMarked(gm()->titleLayer));
}

// No title is open here, so the handlers must manage without one. A registration goes to the same
// path as a save, and its "result" is taken as the new id only when it is text.
TEST_F(ServerClientTest, AccountRepliesWithoutTheTitleStoreOnlyTheIds) {
    server.script("/mb/saveuser/", HttpReply::json("{\"result\":\"1234\"}"));
    store()->setStringForKey("KEY_RID", "old-rid");
    tsm()->registerName("Ann");
    ASSERT_TRUE(waitForRequests(1));
    settle();
    EXPECT_EQ(store()->getStringForKey("KEY_SAVED_ID"), "1234");
    EXPECT_EQ(store()->getStringForKey("KEY_RID"), "old-rid");  // no "_id" in the reply
    EXPECT_EQ(tsm()->requestedID, "1234");

    // An id of the wrong type is no id.
    server.script("/mb/saveuser/", HttpReply::json("{\"result\":99}"));
    tsm()->registerName("Bob");
    ASSERT_TRUE(waitForRequests(2));
    settle();
    EXPECT_EQ(store()->getStringForKey("KEY_SAVED_ID"), "1234");
    EXPECT_EQ(tsm()->resultMessage, "save failed");

    server.script("/mb/changename/", HttpReply::json("null"));
    tsm()->changeName("Cy");
    ASSERT_TRUE(waitForRequests(3));
    settle();
    // A null document is treated differently here than after a save: the name change sets code 1
    // and goes offline, while the save stays online.
    EXPECT_EQ(tsm()->errorCode, 1);
    EXPECT_TRUE(tsm()->isOffline);
}

// --- player record download

struct RecordCase {
    const char* name;
    // Prepares the store before the download. It may be null when the row needs no earlier state.
    std::function<void(engine::UserDefault*)> before;
    const char* reply;
    std::function<void(engine::UserDefault*, TolvaneServerManager*, GameManager*)> check;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// Each row seeds the store, sends one record reply and checks what was kept. Members not named in
// a reply count as absent, so a row shows the rule for just the members it carries.
const RecordCase kRecords[] = {
    {"ShortListsKeepTheStoredOnes",
     [](auto* st) {
         st->setStringForKey("KEY_UNITS_INVENTORY", "1/2/3/4/0/0_");
         st->setStringForKey("KEY_UNITS_DECK", "1/2/3/4_");
         st->setStringForKey("KEY_BUILDINGS", "old");
     },
     R"({"inventory":"x","deck":"","buildings":"b"})",
     [](auto* st, auto*, auto*) {
         EXPECT_EQ(st->getStringForKey("KEY_UNITS_INVENTORY"), "1/2/3/4/0/0_");
         EXPECT_EQ(st->getStringForKey("KEY_UNITS_DECK"), "1/2/3/4_");
         // The minimum length is not the same for all lists: one character replaces the buildings,
         // while "x" is too short to replace the inventory.
         EXPECT_EQ(st->getStringForKey("KEY_BUILDINGS"), "b");
     }},
    {"ProgressOnlyRises",
     [](auto* st) {
         st->setIntegerForKey("KEY_ARENA_CLEAR_COUNT", 5);
         st->setIntegerForKey("LastClearStage", 9);
     },
     R"({"arena_clr_cnt":5,"stage_clr_idx":12})",
     [](auto* st, auto*, auto*) {
         EXPECT_EQ(st->getIntegerForKey("KEY_ARENA_CLEAR_COUNT"), 5);
         EXPECT_EQ(st->getIntegerForKey("LastClearStage"), 12);
     }},
    {"ProgressNeverFalls",
     [](auto* st) {
         st->setIntegerForKey("KEY_ARENA_CLEAR_COUNT", 5);
         st->setIntegerForKey("LastClearStage", 9);
     },
     R"({"arena_clr_cnt":2,"stage_clr_idx":4})",
     [](auto* st, auto*, auto*) {
         EXPECT_EQ(st->getIntegerForKey("KEY_ARENA_CLEAR_COUNT"), 5);
         EXPECT_EQ(st->getIntegerForKey("LastClearStage"), 9);
     }},
    {"BanOnlyForOne", nullptr, R"({"ban":2,"post":"a-1|b-2","rewarded_index":4})",
     [](auto*, auto* s, auto* gm) {
         // Only the number 1 bans. 2 does not, and neither does the text "1" in a later row.
         EXPECT_FALSE(s->isBannedUser);
         EXPECT_EQ(s->postBoxConent, "a-1|b-2");
         EXPECT_EQ(gm->rewardedCode, 4);
     }},
    {"Banned", nullptr, R"({"ban":1})", [](auto*, auto* s, auto*) { EXPECT_TRUE(s->isBannedUser); }},
    {"MonthlyEventOnlyWhenInvalidated", nullptr, R"({"monthlyEvent":"m1"})",
     [](auto* st, auto*, auto*) { EXPECT_FALSE(st->hasKey("KEY_MONTHLY_EVENT_INFO")); }},
    {"MonthlyEventInvalidated", [](auto* st) { st->setBoolForKey("KEY_MONTHLY_EVENT_INFO_INVALIDATE", true); },
     R"({"monthlyEvent":"m1"})",
     [](auto* st, auto*, auto*) {
         EXPECT_EQ(st->getStringForKey("KEY_MONTHLY_EVENT_INFO"), "m1");
         // Storing the event does not lower the invalidate flag, so a later record may replace the
         // event again.
         EXPECT_TRUE(st->getBoolForKey("KEY_MONTHLY_EVENT_INFO_INVALIDATE"));
     }},
    {"HeroPositionsSkipShortPieces", nullptr, R"({"heropos":"7_8/9"})",
     [](auto* st, auto*, auto*) {
         // "7" has no second number and is dropped. The index counts the pairs kept, so "8/9"
         // lands at 0 and not at 1.
         EXPECT_EQ(st->getIntegerForKey("KEY_HERO_POS_X_FORMAT_0"), 8);
         EXPECT_EQ(st->getIntegerForKey("KEY_HERO_POS_Y_FORMAT_0"), 9);
         EXPECT_FALSE(st->hasKey("KEY_HERO_POS_X_FORMAT_1"));
     }},
    {"HeroPositionsBeyondAnIntAreClamped", nullptr, R"({"heropos":"99999999999/-99999999999"})",
     [](auto* st, auto*, auto*) {
         EXPECT_EQ(st->getIntegerForKey("KEY_HERO_POS_X_FORMAT_0"), 2147483647);
         // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot
         // be written as an int literal.
         EXPECT_EQ(st->getIntegerForKey("KEY_HERO_POS_Y_FORMAT_0"), -2147483647 - 1);
     }},
    // Workers bought on any device come back with the record; a record without them takes none away.
    {"BoughtWorkersAreRestored", nullptr, R"({"worker_bought":1})",
     [](auto* st, auto*, auto*) { EXPECT_TRUE(st->getBoolForKey("KEY_WORKER_BOUGHT")); }},
    {"BoughtWorkersStayBought", [](auto* st) { st->setBoolForKey("KEY_WORKER_BOUGHT", true); },
     R"({"worker_bought":0})", [](auto* st, auto*, auto*) { EXPECT_TRUE(st->getBoolForKey("KEY_WORKER_BOUGHT")); }},
    {"HeroPositions", nullptr, R"({"heropos":"3/4_5/6_"})",
     [](auto* st, auto*, auto*) {
         EXPECT_EQ(st->getIntegerForKey("KEY_HERO_POS_X_FORMAT_0"), 3);
         EXPECT_EQ(st->getIntegerForKey("KEY_HERO_POS_Y_FORMAT_0"), 4);
         EXPECT_EQ(st->getIntegerForKey("KEY_HERO_POS_X_FORMAT_1"), 5);
         EXPECT_EQ(st->getIntegerForKey("KEY_HERO_POS_Y_FORMAT_1"), 6);
     }},
    {"EmptyHeroDeck", [](auto* st) { st->setIntegerForKey("KEY_UNITS_HERO_DECK_COUNT", 3); },
     R"({"hdck":"_","hivt":"48/205_49/1_"})",
     [](auto* st, auto*, auto*) {
         EXPECT_EQ(st->getStringForKey("KEY_UNITS_HERO_DECK"), "_");
         // The "_" holds no unit, so the old count of 3 must be overwritten with 0. The default of
         // -1 would show up if the key were missing.
         EXPECT_EQ(st->getIntegerForKey("KEY_UNITS_HERO_DECK_COUNT", -1), 0);
         EXPECT_EQ(st->getIntegerForKey("KEY_UNITS_HERO_INVENTORY_COUNT"), 2);
         EXPECT_EQ(st->getIntegerForKey("KEY_UNITS_HERO_INVENTORY_FORMAT_0_unitType"), 48);
         EXPECT_EQ(st->getIntegerForKey("KEY_UNITS_HERO_INVENTORY_FORMAT_0_levelAndRank"), 205);
         EXPECT_EQ(st->getIntegerForKey("KEY_UNITS_HERO_INVENTORY_FORMAT_1_unitType"), 49);
     }},
    {"MistypedMembersAreAbsent", [](auto* st) { st->setIntegerForKey("KEY_TROPHY", 40); },
     R"({"trophy":"1200","name":7,"gold":1.5,"ban":"1","heropos":5,"first_launch_date":null,"time":3})",
     [](auto* st, auto* s, auto* gm) {
         // The record's numbers must be JSON integers: "1200" as text leaves the stored 40, and
         // 1.5 gives no coins. The version check works the other way round and expects its numbers
         // as text.
         EXPECT_EQ(st->getIntegerForKey("KEY_TROPHY"), 40);
         EXPECT_FALSE(st->hasKey("KEY_Name"));
         EXPECT_EQ(gm->getCoin(), 0);
         EXPECT_FALSE(s->isBannedUser);
         EXPECT_FALSE(st->hasKey("KEY_FIRST_LAUNCH_DATE"));
     }},
    {"DayCountFromFirstLaunch", nullptr,
     R"({"first_launch_date":"2020-02-28 23:00:00","time":"2020-03-01 00:30:00","_id":"5fcc"})",
     [](auto* st, auto* s, auto*) {
         // Calendar days are counted, not full 24 hours. Only 25.5 hours lie between the two
         // times, but the dates go from 28 to 29 February, 2020 being a leap year, and on to 1
         // March, which makes 2.
         EXPECT_EQ(st->getIntegerForKey("DayCount", -1), 2);
         EXPECT_EQ(st->getStringForKey("KEY_RID"), "5fcc");
         EXPECT_EQ(s->savedRID, "5fcc");
     }},
    {"ShortDatesLeaveTheDayCount", [](auto* st) { st->setIntegerForKey("DayCount", 11); },
     R"({"first_launch_date":"2020","time":"2020-03-01 00:30:00"})",
     [](auto* st, auto*, auto*) {
         // "2020" is too short to give a date, so the count stays at 11, yet the text itself is
         // stored as it came.
         EXPECT_EQ(st->getIntegerForKey("DayCount"), 11);
         EXPECT_EQ(st->getStringForKey("KEY_FIRST_LAUNCH_DATE"), "2020");
     }},
    {"NotADocumentStoresNothing", nullptr, R"("just text")",
     [](auto* st, auto* s, auto*) {
         // The reply is valid JSON but its root is a text, not an object. That ends in code 4
         // before any member is read.
         EXPECT_TRUE(s->isServerFailed);
         EXPECT_EQ(s->errorCode, 4);
     }},
};

class RecordReplyTest : public ServerClientTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordReplyTest, StoresWhatTheReplyCarries) {
    const RecordCase& c = GetParam();
    {
        // In this notation the sign is reversed, so the zone is 14 hours ahead of UTC. A day count
        // that went through local time could shift here. The block keeps the zone in force until
        // the row's check has run.
        ScopedTimeZone far("MBT-14");
        // Calling an empty std::function throws, so rows without preparation have to be skipped
        // here.
        if (c.before) c.before(store());
        server.script("/mb/getuserdata/", HttpReply::json(c.reply));
        tsm()->getUserData("x=1");
        ASSERT_TRUE(waitForRequests(1));
        ASSERT_TRUE(settle());
        c.check(store(), tsm(), gm());
    }
}

INSTANTIATE_TEST_SUITE_P(Records, RecordReplyTest, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerClientTest, RecordReplyRaisesThePagesFlags) {
    Title* page = openTitle();
    BattleHud* base = BattleHud::create();
    holder.pushBack(base);
    gm()->battleHud = base;
    gm()->titleLayer = page;  // the base page takes over from the title; both are up here
    // Two requests are pending on purpose, to show which one a single reply answers: the hero info
    // goes first and the full download keeps waiting.
    page->isHeroInfoRequested = true;
    page->isAllUserDataRequested = true;
    tsm()->isInitUserDataRequested = true;
    server.script("/mb/getuserdata/", HttpReply::json("{\"gem\":5}"));
    tsm()->getUserData("gem=1");
    ASSERT_TRUE(waitForRequests(1));
    settle();
    EXPECT_TRUE(tsm()->isInitUserDataReceived);
    EXPECT_EQ(base->networkStateGetData, 3);
    EXPECT_TRUE(page->isHeroInfoArrived);
    EXPECT_FALSE(page->isHeroInfoRequested);
    EXPECT_TRUE(page->isAllUserDataRequested);  // one reply answers one request
    EXPECT_FALSE(page->isAllUserDataArrived);

    // An "error" reply stores nothing and raises nothing.
    base->networkStateGetData = 4;
    server.script("/mb/getuserdata/", HttpReply::json("{\"error\":\"no user\",\"gem\":9}"));
    tsm()->getUserData("gem=1");
    ASSERT_TRUE(waitForRequests(2));
    settle();
    // The refused reply carried 9 gems. The 5 from the first reply must remain.
    EXPECT_EQ(gm()->getGem(), 5);
    EXPECT_EQ(base->networkStateGetData, 4);
    EXPECT_TRUE(tsm()->isServerFailed);
    EXPECT_TRUE(tsm()->isOffline);
    // A refused download goes offline and leaves this flag down, whereas a refused save raises it.
    EXPECT_FALSE(tsm()->isFailedToGetNetworkData);
}

TEST_F(ServerClientTest, OwnRank) {
    BattleHud* base = BattleHud::create();
    holder.pushBack(base);
    gm()->battleHud = base;
    server.players().add("A", {{"trophy", "900"}});
    server.players().add("B", {{"trophy", "300"}});
    tsm()->getMyRank(500);
    ASSERT_TRUE(waitForRequests(1));
    settle();
    // Of the two stored players only the one with 900 trophies is above 500, which gives rank 2.
    EXPECT_EQ(base->myRank, 2);
    EXPECT_TRUE(base->isMyRankReceived);
    server.script("/mb/getrank/", HttpReply::json("{}"));
    tsm()->getMyRank(500);
    ASSERT_TRUE(waitForRequests(2));
    settle();
    // A reply without a rank replaces the earlier 2 with 999 instead of leaving it.
    EXPECT_EQ(base->myRank, 999);
    EXPECT_EQ(TolvaneServerManager::getIntIfUndefineZero("undefined"), 0);
    // Leading digits are read with their sign and the rest is ignored. Text that does not start
    // with a number gives 0.
    EXPECT_EQ(TolvaneServerManager::getIntIfUndefineZero("-12ab"), -12);
    EXPECT_EQ(TolvaneServerManager::getIntIfUndefineZero("x"), 0);
}

// --- version check

struct VersionCase {
    const char* name;
    // 8 selects the "ko" part of the message. The other values used in the table, 0 and 2, select
    // "en", wherever it stands in the list.
    int language;
    const char* reply;
    // A missing version code reads as -1 and a missing maintenance value as 0. 3 and 7 are the
    // reward values set before the request, so they mean that the reply changed nothing.
    int versionCode, maintenance, rewardCode, rewardGems;
    const char* rewardMsg;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

// Message parts are split at "/" and then at "_", so "en_a_b" yields only "a". "12_50" is reward
// code 12 with 50 gems. An empty message resets the code to 0 but still takes the 50 gems. A
// version code that is present but unreadable, "abc", becomes 0 and not -1.
const VersionCase kVersions[] = {
    {"KoreanPlayerGetsKorean", 8, R"({"rewardMsg":"en_Hello/ko_Annyeong","rewardCode":"12_50"})", -1, 0, 12, 50,
     "Annyeong"},
    {"OthersGetEnglish", 0, R"({"rewardMsg":"ko_Annyeong/en_Hello","rewardCode":"12_50"})", -1, 0, 12, 50, "Hello"},
    {"EmptyMessageCancelsTheNotice", 0, R"({"rewardMsg":"","rewardCode":"12_50"})", -1, 0, 0, 50, "before"},
    {"UnderscoreCutsTheMessage", 2, R"({"rewardMsg":"en_a_b"})", -1, 0, 3, 7, "a"},
    {"CodeWithoutUnderscoreChangesNothing", 0, R"({"rewardCode":"12"})", -1, 0, 3, 7, "before"},
    {"NumbersAsText", 0, R"({"aosVersionCode":"abc","serverMaintenance":"2"})", 0, 2, 3, 7, "before"},
    {"MistypedMembersAreAbsent", 0, R"({"aosVersionCode":314,"rewardCode":5,"rewardMsg":["en_x"]})", -1, 0, 3, 7,
     "before"},
    {"ErrorStillReadsTheRest", 0, R"({"error":"busy","aosVersionCode":"320"})", 320, 0, 3, 7, "before"},
    {"NumbersBeyondAnIntAreClamped", 0,
     R"({"aosVersionCode":"99999999999999999999","serverMaintenance":"-99999999999","rewardCode":"4_3000000000"})",
     2147483647, -2147483647 - 1, 4, 2147483647, "before"},
};

class VersionTest : public ServerClientTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, StoresTheNotice) {
    const VersionCase& c = GetParam();
    store()->setIntegerForKey("SelectedLanguage", c.language);
    // The three values set here differ from what any reply in the table carries, so an untouched
    // member can be told from a stored one.
    gm()->rewardCode = 3;
    gm()->rewardGemCount = 7;
    gm()->rewardMsg = "before";
    server.script("/checkVersion", HttpReply::json(c.reply));
    tsm()->checkServer();
    ASSERT_TRUE(waitForRequests(1));
    settle();
    // Holds for the row with an "error" member too: the check counts as complete once an object
    // has arrived.
    EXPECT_TRUE(tsm()->isCheckServerComplete);
    EXPECT_FALSE(tsm()->isOffline);
    EXPECT_EQ(gm()->receivedVersionCode, c.versionCode);
    EXPECT_EQ(gm()->serverMaintenance, c.maintenance);
    EXPECT_EQ(gm()->rewardCode, c.rewardCode);
    EXPECT_EQ(gm()->rewardGemCount, c.rewardGems);
    EXPECT_EQ(gm()->rewardMsg, c.rewardMsg);
    EXPECT_EQ(tsm()->getCurrentTimeT(), -1);  // no "time" member
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionTest, ::testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerClientTest, VersionCheckAnchorsTheClock) {
    server.setClock([] { return static_cast<std::time_t>(1709251200); });  // 2024-03-01 00:00:00
    tsm()->checkServer();
    // Waits for the handled reply itself, as the clock is set only then.
    ASSERT_TRUE(harness::pumpUntil([&] { return tsm()->isCheckServerComplete; }));
    EXPECT_EQ(tsm()->getCurrentTimeT(), 1709251200);
    EXPECT_EQ(gm()->receivedVersionCode, 313);

    server.script("/checkVersion", HttpReply::json("null"));
    // Lowered by hand, so that only the second reply could raise it again. A null document must
    // not.
    tsm()->isCheckServerComplete = false;
    tsm()->checkServer();
    ASSERT_TRUE(waitForRequests(2));
    settle();
    EXPECT_FALSE(tsm()->isCheckServerComplete);
    EXPECT_TRUE(tsm()->isServerFailed);
    // The failed check keeps the clock from the first reply and does not fall back to -1.
    EXPECT_EQ(tsm()->getCurrentTimeT(), 1709251200);
}

// Two requests are under way together, and each reply must reach its own fields of the title. The
// game info comes from the server's default reply, the reward text from the scripted "rc" member.
TEST_F(ServerClientTest, GameInfoAndRewardContentReachTheTitle) {
    Title* page = openTitle();
    server.script("/getrewardcontent", HttpReply::json("{\"rc\":\"100 gems\"}"));
    tsm()->getGameInfo();
    tsm()->getRewardInfo();
    ASSERT_TRUE(waitForRequests(2));
    settle();
    EXPECT_TRUE(page->isGameInfoRecieved);
    EXPECT_EQ(page->av, 313);
    EXPECT_EQ(page->rewardIndex, 0);
    EXPECT_EQ(page->iv, 0);
    EXPECT_TRUE(page->isRewardInfoReceived);
    EXPECT_EQ(page->rewardInfo, "100 gems");
}

}  // namespace
