// Every request of the server client, byte for byte, as the loopback game
// server receives it: method, address and body in field order.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ServerClientFixture.h"
#include "common/StoreKeys.h"
#include "support/LogCapture.h"

namespace {

// Each row is run by RequestTest: act calls the client with the manager and the settings store,
// and the one request that follows must match method, path and body exactly. A null body is not an
// empty one: it stands for the request of the whole record, "id=-2" followed by kAllFieldsBody,
// while "" expects no body at all.
struct RequestCase {
    const char* name;
    std::function<void(TolvaneServerManager*, engine::UserDefault*)> act;
    const char* method;
    const char* path;
    const char* body;
};

// GoogleTest finds this overload by the argument's type, so a failing case is reported by its name
// and not as a dump of the struct's bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

// The text starts with "&" because it is appended directly to the id field. Field order counts,
// since bodies are compared as whole strings.
const char* const kAllFieldsBody =
    "&name=1&trophy=1&arena_clr_cnt=1&stage_clr_idx=1&buildings=1&inventory=1&deck=1&hdck=1&hivt=1&gem=1&gold=1"
    "&tree=1&spc_units=1&defence_record=1&search_state=1&search_items=1&attend=1&gift_day=1&post=1&ban=1"
    "&shield_end=1&first_launch_date=1&heropos=1&worker_bought=1&fusion=1";

// Sets the player id only. The record id comes from "KEY_RID" in the store, so a case that wants
// "_id=" in front must store that key as well; without it the body starts at "id=7".
void asPlayer7(TolvaneServerManager* s) { s->requestedID = "7"; }

// Rows that never call asPlayer7 or set requestedID go out with the client's starting id, "-2".
// The generic lambdas convert to the std::function in the struct, so a row can leave the parameter
// it does not use unnamed.
const RequestCase kCases[] = {
    {"RegisterNameEncodesTheName",
     [](auto* s, auto*) { s->registerName("A&B=C d+e"); }, "POST", "/mb/saveuser/",
     "id=-2&name=A%26B%3DC+d%2Be"},
    // Tried again for an account that exists (its password save was refused), the server needs its key.
    {"RegisterNameAgainCarriesTheRecordId",
     [](auto* s, auto* st) { st->setStringForKey("KEY_RID", "5fab"); asPlayer7(s); s->registerName("Ann"); },
     "POST", "/mb/saveuser/", "_id=5fab&id=7&name=Ann"},
    {"RegisterNameWithoutAnAccountIgnoresAStrayRecordId",
     [](auto* s, auto* st) { st->setStringForKey("KEY_RID", "5fab"); s->requestedID = "-1"; s->registerName("Ann"); },
     "POST", "/mb/saveuser/", "id=-1&name=Ann"},
    {"RenameEmptyIsNonameWithOneCharacterRid",
     [](auto* s, auto* st) { st->setStringForKey("KEY_RID", "x"); asPlayer7(s); s->rename(""); }, "POST",
     "/mb/rename/", "id=7&name=Noname"},
    {"RenameWithRecordId",
     [](auto* s, auto* st) { st->setStringForKey("KEY_RID", "5fab"); asPlayer7(s); s->rename("Bo b"); }, "POST",
     "/mb/rename/", "_id=5fab&id=7&name=Bo+b"},
    {"CheckPlayIdEncodesThePlatformId", [](auto* s, auto*) { s->checkPlayID("g:12/3"); }, "POST",
     "/mb/checkplayid/", "playid=g%3A12%2F3"},
    {"LoginEncodesNameAndPassword", [](auto* s, auto*) { s->changeAccount("n m", "p&w=1"); }, "POST",
     "/mb/userlogin/", "name=n+m&password=p%26w%3D1"},
    {"ChangeName", [](auto* s, auto*) { asPlayer7(s); s->changeName("Zed"); }, "POST", "/mb/changename/",
     "id=7&name=Zed"},
    {"ChangeNameWithTheKey",
     [](auto* s, auto* st) { st->setStringForKey("KEY_RID", "5fab"); asPlayer7(s); s->changeName("Zed"); }, "POST",
     "/mb/changename/", "_id=5fab&id=7&name=Zed"},
    {"PostBoxUploadWithTheKey",
     [](auto* s, auto* st) { st->setStringForKey("KEY_RID", "5fab"); asPlayer7(s); s->setPostBoxItem("a-1"); },
     "POST", "/mb/saveuser/", "_id=5fab&id=7&post=a-1"},
    {"PostBoxDownloadByRecordId",
     [](auto* s, auto* st) { st->setStringForKey("KEY_RID", "5fab"); asPlayer7(s); s->getPostBoxItem(); }, "POST",
     "/mb/getuserdata/", "_id=5fab&post=1"},
    {"PostBoxDownloadByPlayerId", [](auto* s, auto*) { asPlayer7(s); s->getPostBoxItem(); }, "POST",
     "/mb/getuserdata/", "id=7&post=1"},
    {"PostBoxUploadEncodesTheText", [](auto* s, auto*) { asPlayer7(s); s->setPostBoxItem("a-1|b&c"); }, "POST",
     "/mb/saveuser/", "id=7&post=a-1%7Cb%26c"},
    {"SaveCodesInListOrder",
     [](auto* s, auto* st) {
         // The values are stored as gold, gem, stage, which happens to match the body, but it is
         // the code list below that sets the order: 1 gives gold=1200, 0 gives gem=35 and 14 gives
         // stage_clr_idx=7.
         st->setStringForKey("KEY_RID", "5fab");
         st->setIntegerForKey("coinCount", 1200);
         st->setIntegerForKey("KEY_GEM_COUNT", 35);
         st->setIntegerForKey("LastClearStage", 7);
         asPlayer7(s);
         // The list is a named variable because saveUserData empties the list it is given, so it
         // has to be able to change the caller's vector.
         std::vector<int> codes = {1, 0, 14};
         s->saveUserData(codes);
     },
     "POST", "/mb/saveuser/", "_id=5fab&id=7&gold=1200&gem=35&stage_clr_idx=7"},
    {"SaveCodeDefaults",
     [](auto* s, auto*) {
         asPlayer7(s);
         // Nothing is stored here, so each code shows its fallback: 7 gives "000", 14 gives -1,
         // and 3 still sends its field with an empty value instead of leaving it out.
         std::vector<int> codes = {7, 14, 3};
         s->saveUserData(codes);
     },
     "POST", "/mb/saveuser/", "id=7&search_state=000&stage_clr_idx=-1&buildings="},
    {"SaveCodesThatAddNothing",
     [](auto* s, auto* st) {
         // Only the values the codes below read are stored. The gem count is left out on purpose
         // of the expected body, which has gem=0.
         st->setIntegerForKey("KEY_TREE_COUNT", 9);
         st->setStringForKey("KEY_UNITS_HERO_DECK", "47/102/1/2_");
         st->setStringForKey("KEY_UNITS_HERO_INVENTORY", "48/3_");
         asPlayer7(s);
         // Codes 12, 13 and 99 add no field and leave no stray "&". The others follow list order:
         // 0 gem, 2 tree, 11 hdck, 10 hivt, then 0 again, so a repeated code repeats its field.
         // The deck and inventory texts go out with their slashes unencoded, unlike a name.
         std::vector<int> codes = {0, 12, 2, 13, 11, 10, 99, 0};
         s->saveUserData(codes);
     },
     "POST", "/mb/saveuser/", "id=7&gem=0&tree=9&hdck=47/102/1/2_&hivt=48/3_&gem=0"},
    {"SaveCallerFields", [](auto* s, auto*) { asPlayer7(s); s->saveUserData(std::string("pvp6Ticket=2&x=1")); },
     "POST", "/mb/saveuser/", "id=7&pvp6Ticket=2&x=1"},
    {"CollectedSaveOfRaisedFlags",
     [](auto* s, auto* st) {
         // Gems are stored and flagged before gold, yet the body has gold first: the collected
         // save uses its own field order, not the order in which the flags were raised.
         st->setIntegerForKey("KEY_GEM_COUNT", 35);
         st->setIntegerForKey("coinCount", 5);
         asPlayer7(s);
         // The flags are raised by hand to test the collecting step alone; CurrencySaveTest covers
         // how a change of currency raises them.
         s->shouldSaveGem = true;
         s->shouldSaveGold = true;
         s->saveCheckedData();
     },
     "POST", "/mb/saveuser/", "id=7&gold=5&gem=35"},
    {"Ban", [](auto* s, auto* st) { st->setStringForKey("KEY_RID", "5fab"); asPlayer7(s); s->banMe(); }, "POST",
     "/mb/saveuser/", "_id=5fab&id=7&ban=1&trophy=0"},
    {"WholeRecordBeforeTheIdIsSet", [](auto* s, auto*) { s->getAllUserData(); }, "POST", "/mb/getuserdata/",
     nullptr},
    {"ChosenFieldsByRecordId",
     [](auto* s, auto* st) { st->setStringForKey("KEY_RID", "5fab"); asPlayer7(s); s->getUserData("last_launch_date=1"); },
     "POST", "/mb/getuserdata/", "_id=5fab&last_launch_date=1"},
    {"OwnRank", [](auto* s, auto*) { asPlayer7(s); s->getMyRank(1500); }, "POST", "/mb/getrank/",
     "id=7&trophy=1500"},
    {"VersionCheck", [](auto* s, auto*) { s->checkServer(); }, "GET", "/checkVersion", ""},
    {"GameInfo", [](auto* s, auto*) { s->getGameInfo(); }, "GET", "/getgameinfo", ""},
    {"RewardContent", [](auto* s, auto*) { s->getRewardInfo(); }, "GET", "/getrewardcontent", ""},
    {"Time", [](auto* s, auto*) { s->getHttpTime(); }, "GET", "/time", ""},
    {"GetWithoutBody", [](auto* s, auto*) { s->sendGet("ping", &TolvaneServerManager::onActionNotNeededComplete); },
     "GET", "/mb/ping/", ""},
};

// ServerClientTest is a plain fixture that the TEST_F tests share, so the parameter support is
// added here as a second base.
class RequestTest : public ServerClientTest, public ::testing::WithParamInterface<RequestCase> {};

// Runs the row's action and compares what arrived. Nothing is scripted, so the server gives its
// own answers; only the request is checked here.
TEST_P(RequestTest, ReachesTheServerByteForByte) {
    const RequestCase& c = GetParam();
    c.act(tsm(), store());
    loopback::HttpExchange request;
    // This has to be a fatal check: without exactly one request there is nothing meaningful in
    // request to compare below.
    ASSERT_TRUE(onlyRequest(request));
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.target, c.path);
    // Building a std::string from a null pointer is undefined, so the null of the whole-record row
    // is replaced before any conversion. Its id is -2 because that row sets no player id.
    std::string body = c.body ? c.body : std::string("id=-2") + kAllFieldsBody;
    EXPECT_EQ(request.body, body);
    // The form content type is required of posts only; the GET rows are not checked for a content
    // type.
    if (request.method == "POST") {
        EXPECT_EQ(request.headers["content-type"], "application/x-www-form-urlencoded");
    }
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores, or GoogleTest rejects the suite.
INSTANTIATE_TEST_SUITE_P(Requests, RequestTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Sent raw, "Ann&level=99" would split into name=Ann and a separate level=99, giving three fields
// with the id. Encoded, the server decodes it back into one name, so two fields arrive.
TEST_F(ServerClientTest, EncodedNameArrivesAsOneField) {
    tsm()->registerName("Ann&level=99");
    ASSERT_TRUE(waitForRequests(1));
    settle();
    auto form = server.requests()[0].form;
    EXPECT_EQ(form.size(), 2u);
    EXPECT_EQ(form["name"], "Ann&level=99");
    EXPECT_EQ(form.count("level"), 0u);
}

TEST_F(ServerClientTest, PasswordNeverReachesTheLog) {
    // The capture must exist before the calls, since the lines of interest are written while the
    // requests are being sent.
    harness::LogCapture log;
    tsm()->changeAccount("ann", "s3cret&x");
    // A second way in: here the caller supplies ready-made fields, so the password has to be cut
    // out of text the client did not build itself.
    tsm()->saveUserData(std::string("password=hunter2&gem=5"));
    ASSERT_TRUE(waitForRequests(2));
    settle();
    EXPECT_TRUE(log.contains("send post: name=ann&password="));
    // Only the value is dropped. The field name stays, and the gem field after it is still logged,
    // so the line keeps its use for tracing.
    EXPECT_TRUE(log.contains("send post: id=-2&password=&gem=5"));
    // The search uses "s3cret" without its "&x", so it would find the password in both its plain
    // and its encoded form.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    }
    // The server still gets the value.
    EXPECT_EQ(server.requestsFor("/mb/userlogin/")[0].form["password"], "s3cret&x");
}

TEST_F(ServerClientTest, BodyForLogLeavesOtherFieldsAlone) {
    // The name has to match in full: "password" loses its value while "passwords" keeps it. The
    // last field, "b", has no "=" and passes through unchanged.
    EXPECT_EQ(TolvaneServerManager::bodyForLog("a=1&password=x&passwords=y&b"), "a=1&password=&passwords=y&b");
    // With no "&" after it, the value runs to the end of the text and is removed up to there.
    EXPECT_EQ(TolvaneServerManager::bodyForLog("password=only"), "password=");
    EXPECT_EQ(TolvaneServerManager::bodyForLog(""), "");
    // The record id is the player's key: the log shows neither it nor the password.
    EXPECT_EQ(TolvaneServerManager::bodyForLog("_id=5fab&id=7&gold=1&userrid=5fab&rid=x"),
              "_id=&id=7&gold=1&userrid=&rid=x");
    // Replies are JSON, so the key is what counts: the value under "_id" is blanked, while the
    // same text as the value of "x" stays.
    EXPECT_EQ(TolvaneServerManager::replyForLog(R"({"result":"1001","_id":"5fab0c","x":"_id"})"),
              R"({"result":"1001","_id":"","x":"_id"})");
    EXPECT_EQ(TolvaneServerManager::replyForLog(R"({"_id":"5f)"), R"({"_id":"5f)");
}

TEST_F(ServerClientTest, SaveCodesEmptyTheListAndSendNothingWhenNoFieldResults) {
    // None of these codes yields a field. A post holding nothing but the id would be pointless, so
    // the call must send nothing, and it still has to use up the list.
    std::vector<int> codes = {12, 13, 42};
    tsm()->saveUserData(codes);
    EXPECT_TRUE(codes.empty());
    tsm()->saveCheckedData();  // no flag raised
    settle();
    // Covers both calls above: the save without fields and the collected save without flags.
    EXPECT_TRUE(server.requests().empty());
    gm()->addGem(3);
    EXPECT_TRUE(tsm()->shouldSaveGem);
    tsm()->saveCheckedData();
    // Checked before any waiting, so the flag falls when the save is made and not when its reply
    // comes. A change made after that raises it again for the next save.
    EXPECT_FALSE(tsm()->shouldSaveGem);
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(server.requests()[0].body, "id=-2&gem=3");
}

// Member pointers let one test body run for every currency: add is the GameManager call that
// changes the balance, and flag is the mark it must raise on the server client. The field is the
// complete text expected after the id.
struct CurrencyCase {
    const char* name;
    void (GameManager::*add)(int);
    bool TolvaneServerManager::*flag;
    const char* field;
    // A friend defined inside the struct is found only through an argument of this type, which is
    // how GoogleTest looks it up.
    friend void PrintTo(const CurrencyCase& c, std::ostream* os) { *os << c.name; }
};

class CurrencySaveTest : public ServerClientTest, public ::testing::WithParamInterface<CurrencyCase> {};

// Each currency's change marks its own field, and the collected save sends that field alone.
TEST_P(CurrencySaveTest, AChangeGoesOutInTheCollectedSaveUnderItsOwnField) {
    (gm()->*GetParam().add)(3);
    // Shows that the change itself raises the flag; no save code is passed by hand.
    EXPECT_TRUE(tsm()->*GetParam().flag);
    tsm()->saveCheckedData();
    EXPECT_FALSE(tsm()->*GetParam().flag);
    loopback::HttpExchange request;
    ASSERT_TRUE(onlyRequest(request));
    // Comparing the whole body also proves that the other two currencies are absent. The balance
    // starts at zero, so adding 3 sends the total 3.
    EXPECT_EQ(request.body, std::string("id=-2&") + GetParam().field);
}

// The expected fields show that lumber travels as "tree", so the flag's name and the field's name
// differ for that row.
INSTANTIATE_TEST_SUITE_P(
    Currencies, CurrencySaveTest,
    ::testing::Values(CurrencyCase{"gold", &GameManager::addCoin, &TolvaneServerManager::shouldSaveGold, "gold=3"},
                      CurrencyCase{"lumber", &GameManager::addTree, &TolvaneServerManager::shouldSaveLumber, "tree=3"},
                      CurrencyCase{"gems", &GameManager::addGem, &TolvaneServerManager::shouldSaveGem, "gem=3"}),
    [](const ::testing::TestParamInfo<CurrencyCase>& info) { return info.param.name; });

// Saves carry whole values: the next goes out only once the one before is answered, so the record ends
// with the last values made, whatever order the server would apply two connections in.
TEST_F(ServerClientTest, SavesGoOutOneAtATimeInTheOrderTheyWereMade) {
    // The player must exist on the server, because the end of the test reads the stored record to
    // see the result of both saves.
    const loopback::PlayerRecords::Record player = server.players().add("Ann");
    tsm()->requestedID = player.id;
    storeKey::set(storeKey::kRecordId, player.rid);
    // The server keeps back its answer to the first save until release is called, which makes the
    // time between request and reply as long as the test needs.
    server.script("/mb/saveuser/", loopback::HttpReply::heldOwnAnswer());
    tsm()->saveUserData(std::string("gem=15&tree=720"));
    tsm()->saveUserData(std::string("gem=0&gold=19100"));
    ASSERT_TRUE(harness::waitHeld([&] { return server.heldCount("/mb/saveuser/") == 1; }));
    // One pending request while one is held means the second save has not even been handed to the
    // HTTP client.
    EXPECT_EQ(engine::network::HttpClient::getInstance()->pendingRequests(), 1u) << "the second waits";
    // The count returned is the number of answers let go. It is 1 because the second save had not
    // reached the server.
    EXPECT_EQ(server.release("/mb/saveuser/"), 1u);
    ASSERT_TRUE(settle());
    const auto saves = server.requestsFor("/mb/saveuser/");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].body, "_id=" + player.rid + "&id=" + player.id + "&gem=15&tree=720");
    EXPECT_EQ(saves[1].body, "_id=" + player.rid + "&id=" + player.id + "&gem=0&gold=19100");
    loopback::PlayerRecords::Record record;
    ASSERT_TRUE(server.players().find(player.id, record));
    // The fields tell the order apart: gem is in both saves and must hold the second value, 0, not
    // 15. Tree comes from the first save alone and gold from the second, so neither save may be
    // lost.
    EXPECT_EQ(record.fields["gem"], "0");
    EXPECT_EQ(record.fields["tree"], "720");
    EXPECT_EQ(record.fields["gold"], "19100");
}

// Several saves of one field waiting behind the one in flight leave oldest first, so the newest value is
// the one the record keeps.
TEST_F(ServerClientTest, SavesWaitingBehindOneInFlightLeaveOldestFirst) {
    const loopback::PlayerRecords::Record player = server.players().add("Ann");
    store()->setStringForKey("KEY_RID", player.rid);
    tsm()->requestedID = player.id;
    server.script("/mb/saveuser/", loopback::HttpReply::heldOwnAnswer());
    // Made in one go with no pumping between them, so the first is in flight and three are waiting
    // when the answer is held.
    for (const char* gems : {"1", "2", "3", "4"}) tsm()->saveUserData("gem=" + std::string(gems));
    ASSERT_TRUE(harness::pumpUntil([&] { return server.heldCount("/mb/saveuser/") == 1; }));
    // One release is enough for all four: the later saves get their answers without being held.
    EXPECT_EQ(server.release("/mb/saveuser/"), 1u);
    ASSERT_TRUE(harness::pumpUntil([&] { return server.requestsFor("/mb/saveuser/").size() == 4; }));
    ASSERT_TRUE(settle());
    std::vector<std::string> bodies;
    for (const auto& save : server.requestsFor("/mb/saveuser/")) bodies.push_back(save.body);
    const std::string id = "_id=" + player.rid + "&id=" + player.id;
    // The full list is compared, so a skipped, merged or reordered save would fail here even if
    // the last value were right.
    EXPECT_EQ(bodies, (std::vector<std::string>{id + "&gem=1", id + "&gem=2", id + "&gem=3", id + "&gem=4"}));
    loopback::PlayerRecords::Record record;
    ASSERT_TRUE(server.players().find(player.id, record));
    EXPECT_EQ(record.fields["gem"], "4");
}

// A save dropped with the HTTP client (shut down before its reply came) holds no later save back.
TEST_F(ServerClientTest, ASaveDroppedWithTheClientHoldsNoLaterSaveBack) {
    server.script("/mb/saveuser/", loopback::HttpReply::heldOwnAnswer());
    tsm()->saveUserData(std::string("gem=1"));
    tsm()->saveUserData(std::string("gem=2"));
    ASSERT_TRUE(harness::waitHeld([&] { return server.heldCount("/mb/saveuser/") == 1; }));
    // At this point gem=1 is at the server without its answer and gem=2 is still waiting for it.
    // The reply that would have let the next save go can no longer arrive.
    engine::network::HttpClient::destroyInstance();
    tsm()->saveUserData(std::string("gem=3"));
    // Three requests are expected, so the save that was waiting when the client was shut down is
    // still sent, ahead of the newer one.
    ASSERT_TRUE(waitForRequests(3));
    ASSERT_TRUE(settle());
    std::vector<std::string> bodies;
    for (const auto& save : server.requestsFor("/mb/saveuser/")) bodies.push_back(save.body);
    EXPECT_EQ(bodies, (std::vector<std::string>{"id=-2&gem=1", "id=-2&gem=2", "id=-2&gem=3"}));
}

// "KEY_SERVER" picks the port: 1 the second server, anything else the first.
TEST_F(ServerClientTest, ServerSlotPicksThePort) {
    // Overrides would take the place of the default host and ports that the table expects.
    engine::LocalConfig::getInstance()->clearOverrides();
    struct Slot {
        bool stored;
        int value;
        const char* url;
    };
    // The rows for 2 and -1 show that the value is neither clamped nor reduced: only exactly 1
    // selects port 8109. An absent key behaves as a stored 0 does.
    const Slot slots[] = {{false, 0, "http://127.0.0.1:8103"}, {true, 0, "http://127.0.0.1:8103"},
                          {true, 1, "http://127.0.0.1:8109"},  {true, 2, "http://127.0.0.1:8103"},
                          {true, -1, "http://127.0.0.1:8103"}};
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.stored ? std::to_string(slot.value) : std::string("absent"));
        if (slot.stored)
            store()->setIntegerForKey("KEY_SERVER", slot.value);
        else
            store()->deleteValueForKey("KEY_SERVER");
        // The address is kept in serverUrl, so a changed slot or override takes effect only
        // through another call.
        tsm()->setServerUrl();
        EXPECT_EQ(tsm()->serverUrl, slot.url);
    }
    // Created after the loop, so the warning looked for below can come only from the remote host.
    harness::LogCapture log;
    engine::LocalConfig::getInstance()->setOverride("server_host", "games.example.org");
    tsm()->setServerUrl();
    EXPECT_TRUE(log.contains("without TLS"));  // a remote server over plain http is called out
    // Drops the warning of the plain http call; otherwise the last check would find that old line.
    log.clear();
    engine::LocalConfig::getInstance()->setOverride("server_scheme", "https");
    store()->setIntegerForKey("KEY_SERVER", 1);
    tsm()->setServerUrl();
    // Scheme, host and slot combine: both overrides apply and slot 1 still decides the port.
    EXPECT_EQ(tsm()->serverUrl, "https://games.example.org:8109");
    EXPECT_FALSE(log.contains("without TLS"));
}

TEST_F(ServerClientTest, SecondSlotRequestsReachTheSecondServer) {
    loopback::GameServer alt;
    ASSERT_TRUE(alt.start());
    // The second server listens on a port known only at run time, so the override has to be in
    // place before setServerUrl builds the address.
    engine::LocalConfig::getInstance()->setOverride("game_port_alt", std::to_string(alt.port()));
    store()->setIntegerForKey("KEY_SERVER", 1);
    tsm()->setServerUrl();
    tsm()->getHttpTime();
    // The time is -1 until the reply has been handled, so any other value shows that the answer
    // came back from the second server.
    ASSERT_TRUE(harness::pumpUntil([&] { return tsm()->getCurrentTimeT() != -1; }));
    EXPECT_EQ(alt.requestsFor("/time").size(), 1u);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ServerClientTest, InitReadsTheSavedRecordIdAndSetsDefaults) {
    store()->setStringForKey("KEY_RID", "5fab");
    // The saved record id is read when the instance is set up, so the key is stored first and the
    // old instance removed, which makes tsm() build a new one.
    TolvaneServerManager::destroyInstance();
    TolvaneServerManager* s = tsm();
    EXPECT_EQ(s->savedRID, "5fab");
    EXPECT_EQ(s->apiName, "mb");
    EXPECT_EQ(s->requestedID, "-2");
    EXPECT_TRUE(s->isOffline);
    EXPECT_FALSE(s->isServerFailed);
    EXPECT_EQ(s->errorCode, -1);
    EXPECT_EQ(s->errorDetail, "errNotSet");
    EXPECT_EQ(s->pvpTicketMax, 3);
    EXPECT_EQ(s->pvpTargetTrophy, 1000);
    EXPECT_EQ(s->pvp6TicketRefillStartTime, "0");
    EXPECT_TRUE(s->shouldGetPvp12Info);
    EXPECT_EQ(s->uploadState, -1);
    EXPECT_EQ(s->downloadMapState, -1);
    // Until the server has told its time this member holds the device's time, while
    // getCurrentTimeT still reports -1, so callers can tell that no server time is known.
    EXPECT_EQ(s->receivedWebTimeT, static_cast<std::time_t>(deviceTime));
    EXPECT_EQ(s->getCurrentTimeT(), -1);
}

}  // namespace
