// Every request of the raid, colosseum, hero arena and user map topics, byte
// for byte as the loopback game server receives it: method, address and the
// body's fields in order, player texts form-encoded and the rest as it is.
#include <functional>
#include <ostream>

#include "OnlineRequestsFixture.h"

namespace {

// Drives the server manager through a table of calls and compares what a loopback server receives
// with the expected path and body. A row's lambda first puts the player's identity in place,
// partly in fields of the manager and partly in the store, then makes one call; the parameterized
// test picks up the request and checks it. Two plain tests after the table cover what a body can't
// tell: the states and the count the manager keeps, and list orders that send nothing.
struct RequestCase {
    const char* name;
    std::function<void(TolvaneServerManager*, engine::UserDefault*)> act;
    const char* path;
    const char* body;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RequestCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

// Sets the manager's field and leaves the store alone. A row that skips this shows the value the
// field starts with: findMatch then sends "id=-2".
void asPlayer7(TolvaneServerManager* s) { s->requestedID = "7"; }
// The record id is read from the store and becomes "_id" in most bodies, or "userrid" in the map
// requests. The Pvp6 ticket row gets its "_id" from the manager's savedRID instead.
void withRecordId(engine::UserDefault* st, const char* rid) { st->setStringForKey("KEY_RID", rid); }

// The same pointer serves as argument and as expected body, so a field added, dropped or encoded
// again on the way makes the row fail.
const char* const kRevengeBody = "id=1002&name=1&trophy=1&gold=1&tree=1&hdck=1&heropos=1&deck=1&buildings=1&shield_end=1";

// The body is compared as one string, so swapping two fields fails a row just as a wrong value
// does. Names end up in the test names and must be unique and made of letters, digits and
// underscores. Several calls come in pairs, with and without a record id, because they differ in
// what they do without one: getArenaRank sends an empty "_id=", getPvp6Rank sends "_id=_", and
// getArenaReward falls back to "id=7".
const RequestCase kCases[] = {
    // --- raid opponents and rankings
    {"FindMatch", [](auto* s, auto*) { asPlayer7(s); s->findMatch(1500); }, "/mb/findmatch/", "id=7&trophy=1500"},
    {"FindMatchBeforeTheIdIsSet", [](auto* s, auto*) { s->findMatch(0); }, "/mb/findmatch/", "id=-2&trophy=0"},
    // The search opens a raid of this player: it carries the player's key.
    {"FindMatchWithTheKey", [](auto* s, auto* st) { withRecordId(st, "5fab"); asPlayer7(s); s->findMatch(1500); },
     "/mb/findmatch/", "_id=5fab&id=7&trophy=1500"},
    {"OtherPlayerSendsTheCallersBodyUnchanged", [](auto* s, auto*) { s->getOtherUserData(kRevengeBody); },
     "/mb/getuserdata/", kRevengeBody},
    {"TopPlayersWithoutIdentity", [](auto* s, auto* st) { withRecordId(st, "5fab"); asPlayer7(s); s->getTopPlayers(50); },
     "/mb/findtopplayers/", "count=50"},
    // --- colosseum and shield
    {"ArenaRankByRecordId", [](auto* s, auto* st) { withRecordId(st, "5fab"); s->getArenaRank(); }, "/mb/getarnrank/",
     "_id=5fab"},
    {"ArenaRankWithoutRecordId", [](auto* s, auto*) { asPlayer7(s); s->getArenaRank(); }, "/mb/getarnrank/", "_id="},
    {"ArenaScoreWithEntryId",
     [](auto* s, auto* st) {
         withRecordId(st, "5fab");
         // A space becomes "+" and "&" becomes "%26"; left as it is, the ampersand would end the
         // name field early. The next row stores no entry id, and its body has no arenarid field
         // at all.
         st->setStringForKey("KEY_Name", "Ann & Bo");
         st->setStringForKey("KEY_ARENA_RID", "ar9");
         s->sendArenaScore(75);
     },
     "/mb/arnsv/", "_id=5fab&score=75&name=Ann+%26+Bo&arenarid=ar9"},
    {"ArenaScoreBeforeTheFirstEntry", [](auto* s, auto*) { s->sendArenaScore(61); }, "/mb/arnsv/",
     "_id=&score=61&name="},
    {"ArenaRewardByRecordId", [](auto* s, auto* st) { withRecordId(st, "5fab"); asPlayer7(s); s->getArenaReward(); },
     "/mb/getuserdata/", "_id=5fab&arena_reward=1"},
    {"ArenaRewardTakesAOneCharacterRecordId",
     [](auto* s, auto* st) { withRecordId(st, "x"); asPlayer7(s); s->getArenaReward(); }, "/mb/getuserdata/",
     "_id=x&arena_reward=1"},
    {"ArenaRewardByPlayerIdWithoutRecordId", [](auto* s, auto*) { asPlayer7(s); s->getArenaReward(); },
     "/mb/getuserdata/", "id=7&arena_reward=1"},
    {"ShieldSendsTheGemsOfTheMoment",
     [](auto* s, auto* st) { st->setIntegerForKey("KEY_GEM_COUNT", 35); asPlayer7(s); s->addShield(24); },
     "/mb/addshield/", "id=7&hour=24&gem=35"},
    {"ShieldWithTheKey",
     [](auto* s, auto* st) {
         withRecordId(st, "5fab");
         // The gem count is read from the store during the call, so it has to be set before
         // addShield. With a record id stored, "_id" goes in front of "id"; the row above has none
         // and leaves the field out.
         st->setIntegerForKey("KEY_GEM_COUNT", 35);
         asPlayer7(s);
         s->addShield(24);
     },
     "/mb/addshield/", "_id=5fab&id=7&hour=24&gem=35"},
    // --- hero arena
    {"Pvp6RankByRecordId", [](auto* s, auto* st) { withRecordId(st, "5fab"); s->getPvp6Rank(); }, "/mb/getp6rank/",
     "_id=5fab"},
    {"Pvp6RankWithoutRecordId", [](auto* s, auto*) { s->getPvp6Rank(); }, "/mb/getp6rank/", "_id=_"},
    {"Pvp12Rank", [](auto* s, auto*) { s->getPvp12Rank(); }, "/mb/getp12rank/", "_id=_"},
    {"Pvp6TicketsBySavedRecordId",
     [](auto* s, auto*) { asPlayer7(s); s->savedRID = "5fab"; s->getPvp6ResultAndTicket(); }, "/mb/getuserdata/",
     "_id=5fab&pvp6Ticket=1&pvp6_refill_start_time=1&pvp_rwd_6=1"},
    {"Pvp12TicketsByPlayerId", [](auto* s, auto*) { asPlayer7(s); s->getPvp12ResultAndTicket(); },
     "/mb/getuserdata/", "id=7&pvp12Ticket=1&pvp12_refill_start_time=1&pvp_rwd_12=1"},
    {"Pvp6OpponentWithTrophiesNeverStored", [](auto* s, auto*) { asPlayer7(s); s->findMatchForPvp6(); },
     "/mb/p6findmatch/", "trophy=0"},
    {"Pvp12OpponentWithStoredTrophies",
     [](auto* s, auto* st) { st->setIntegerForKey("KEY_PVP12_TROPHY", 1234); s->findMatchForPvp12(); },
     "/mb/p12findmatch/", "trophy=1234"},
    {"Pvp6ResultDefaults", [](auto* s, auto*) { s->sendPvp6Result(1010); }, "/mb/p6sv/",
     "_id=_&name=Unknown&trophy=1010&data=_"},
    {"Pvp12ResultEncodesTheName",
     [](auto* s, auto* st) {
         withRecordId(st, "5fab");
         st->setStringForKey("KEY_Name", "A&B");
         // The deck text goes out as stored, slashes and underscores included, while the name
         // beside it is encoded. With nothing stored, the defaults row sends "_" for id and deck
         // and "Unknown" for the name.
         st->setStringForKey("KEY_UNITS_HERO_DECK", "47/102/1/2_48/3_");
         s->sendPvp12Result(990);
     },
     "/mb/p12sv/", "_id=5fab&name=A%26B&trophy=990&data=47/102/1/2_48/3_"},
    // --- user maps
    {"UploadWithoutAccount",
     [](auto* s, auto*) { s->uploadMap("My Map", "70/70_1/2|3/4_0/5/6"); }, "/mb/usmpupload/",
     "userid=-1&username=&mapdata=70/70_1/2|3/4_0/5/6&mapname=My+Map"},
    {"UploadEncodesNameAndUploader",
     [](auto* s, auto* st) {
         st->setStringForKey("KEY_SAVED_ID", "1001");
         // The last letter is two bytes in UTF-8, C3 AB, and each is escaped by itself, giving
         // "Zo%C3%AB". The map data in the same body is not encoded.
         st->setStringForKey("KEY_Name", "Zoë");
         s->uploadMap("a&b=c", "70/70_");
     },
     "/mb/usmpupload/", "userid=1001&username=Zo%C3%AB&mapdata=70/70_&mapname=a%26b%3Dc"},
    {"DeleteNamesTheUploader",
     [](auto* s, auto* st) { st->setStringForKey("KEY_SAVED_ID", "1001"); s->deleteMap("m17"); }, "/mb/usmpdelete/",
     "_id=m17&userid=1001"},
    // The map's "_id" is the map's: the player's key goes as "userrid".
    {"UploadWithTheKey",
     [](auto* s, auto* st) {
         withRecordId(st, "5fab");
         // The uploader's number comes from this key and not from requestedID; without it the
         // upload row above sends "userid=-1".
         st->setStringForKey("KEY_SAVED_ID", "1001");
         st->setStringForKey("KEY_Name", "Zo");
         s->uploadMap("Hill", "70/70_");
     },
     "/mb/usmpupload/", "userid=1001&username=Zo&mapdata=70/70_&mapname=Hill&userrid=5fab"},
    {"DeleteWithTheKey",
     [](auto* s, auto* st) {
         withRecordId(st, "5fab");
         st->setStringForKey("KEY_SAVED_ID", "1001");
         s->deleteMap("m17");
     },
     "/mb/usmpdelete/", "_id=m17&userid=1001&userrid=5fab"},
    {"PlayResultWithTheKey",
     [](auto* s, auto* st) { withRecordId(st, "5fab"); s->uploadCustomMapResult("m17", 1, 0, 0, 1); },
     "/mb/setusmpresult/", "_id=m17&like=1&dislike=0&success=0&fail=1&userrid=5fab"},
    {"ListByRecent", [](auto* s, auto*) { s->downloadMapList(0); }, "/mb/getusmprecent/", ""},
    {"ListByTrophy", [](auto* s, auto*) { s->downloadMapList(1); }, "/mb/getusmptrophy/", ""},
    {"ListByLike", [](auto* s, auto*) { s->downloadMapList(2); }, "/mb/getusmplike/", ""},
    {"Download", [](auto* s, auto*) { s->downloadMap("m17"); }, "/mb/getusmpget/", "_id=m17"},
    {"PlayResult", [](auto* s, auto*) { s->uploadCustomMapResult("m17", 1, 0, 0, 1); }, "/mb/setusmpresult/",
     "_id=m17&like=1&dislike=0&success=0&fail=1"},
    {"ResetLikes", [](auto* s, auto*) { s->resetMapLike(); }, "/mb/usmpresetlike/", "reset=like"},
};

// WithParamInterface adds GetParam to a fixture that is already a test class, so the rows share
// the set-up of the plain tests below.
class OnlineRequestTableTest : public OnlineRequestsTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(OnlineRequestTableTest, ReachesTheServerByteForByte) {
    const RequestCase& c = GetParam();
    c.act(tsm(), store());
    loopback::HttpExchange request;
    // An assertion rather than an expectation: without a request the comparisons below would only
    // report an empty exchange.
    ASSERT_TRUE(onlyRequest(request));
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, c.path);
    EXPECT_EQ(request.body, c.body);
}

INSTANTIATE_TEST_SUITE_P(Online, OnlineRequestTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlineRequestsTest, AListOrderOfNoListSendsNothing) {
    tsm()->downloadMapList(0);
    ASSERT_TRUE(waitForRequests(1));
    settle();
    // Moved off kMapAsked by hand, so the last check proves that an unknown order still marks the
    // state although nothing is sent. The orders 3 and -1 lie just outside the known 0 to 2.
    tsm()->downloadMapListState = TolvaneServerManager::kMapDone;
    tsm()->downloadMapList(3);
    tsm()->downloadMapList(-1);
    // A request sent by mistake would arrive late, so the count is read only after this pause.
    settle();
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(tsm()->downloadMapListState, TolvaneServerManager::kMapAsked);
}

// The ranking request keeps the count it asked for; the map requests mark their state as asked.
TEST_F(OnlineRequestsTest, RequestsMarkWhatTheyAskedFor) {
    tsm()->getTopPlayers(50);
    EXPECT_EQ(tsm()->topPlayerCount, 50);
    struct Mark {
        std::function<void(TolvaneServerManager*)> send;
        // A pointer to a data member lets one loop check three different state fields.
        int TolvaneServerManager::*state;
    };
    const Mark marks[] = {{[](auto* s) { s->uploadMap("m", "70/70_"); }, &TolvaneServerManager::uploadState},
                          {[](auto* s) { s->deleteMap("m1"); }, &TolvaneServerManager::uploadState},
                          {[](auto* s) { s->downloadMapList(1); }, &TolvaneServerManager::downloadMapListState},
                          {[](auto* s) { s->downloadMap("m1"); }, &TolvaneServerManager::downloadMapState},
                          {[](auto* s) { s->uploadCustomMapResult("m1", 0, 0, 1, 0); },
                           &TolvaneServerManager::downloadMapState}};
    for (const Mark& mark : marks) {
        // Upload and delete share uploadState, and the last two rows share downloadMapState.
        // Without this reset the second of a pair would pass on the mark left by the first.
        tsm()->*mark.state = TolvaneServerManager::kMapDone;
        mark.send(tsm());
        // Read straight after the call, so the mark has to be set by the call itself and not by a
        // reply.
        EXPECT_EQ(tsm()->*mark.state, TolvaneServerManager::kMapAsked);
    }
    settle();
}

}  // namespace
