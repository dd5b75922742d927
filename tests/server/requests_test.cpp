// The game server over real sockets: bad requests are refused with the
// error the game reads, a log line and no change (among them every change
// without the record id, every field the game does not save, and every value
// out of its bounds or no clean text); many clients at once are all answered
// and every save they were told of is kept.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ServerTestSupport.h"
#include "servers/BlockingClient.h"
#include "servers/GameServer.h"

namespace {

using loopback::BlockingClient;
using servertest::member;

// Starts a game server with two known players before each test. The copies kept in ann and bea
// supply the generated ids for requests and also serve as the state before the request, so a test
// can compare the store with them afterwards.
class ServerRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start());
        // Both players go straight into the server's store, without a request. Their gold differs
        // (100 and 200), so a value read back also shows whose record it came from.
        ann = game.players().add("Ann", {{"gold", "100"}, {"post", "1-2-3"}});
        bea = game.players().add("Bea", {{"gold", "200"}});
    }
    // `text` with {ANN_RID}, {ANN_ID}, {BEA_ID} and {BEA_RID} put in.
    std::string fill(std::string text) const {
        // Works on its own copy of the text, so the shared table rows keep their placeholders. The
        // ids exist only after SetUp, which is why a row can't hold them itself.
        for (const auto& [key, value] : {std::pair<std::string, std::string>{"{ANN_RID}", ann.rid},
                                         {"{ANN_ID}", ann.id},
                                         {"{BEA_ID}", bea.id},
                                         {"{BEA_RID}", bea.rid}}) {
            // Searches from the start again after each replacement, so a placeholder that occurs
            // twice is filled twice. The loop ends only because no value contains its own key.
            for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
        }
        return text;
    }

    loopback::GameServer game;
    server::PlayerStore::Record ann, bea;
};

// One request that must be refused. The body is a std::string, unlike the other members, because
// some rows build it at a computed length.
struct BadRequest {
    const char* name;
    const char* method;
    std::string body;
    const char* error;
};
// GoogleTest finds this through the argument's namespace and prints the case name in failure
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const BadRequest& c, std::ostream* os) { *os << c.name; }

// Several rows put a valid gold=1 beside the bad part: Ann starts with 100, so a save applied
// halfway would show in the comparison of her fields. Others sit just past an edge: 2147483648 is
// one more than a signed 32-bit int holds, and the body over the cap has as many p's as the limit
// allows, so the text in front of them takes it over. In the text rows, ED A0 80 would encode
// U+D800, and E2 82 lacks the third byte of its sequence.
const BadRequest kBadRequests[] = {
    {"UnknownMethod", "givegems", "_id={ANN_RID}&gem=9999", "unknown method"},
    {"BrokenPercentEscape", "saveuser", "_id={ANN_RID}&gold=1&name=A%zzB", "bad form"},
    {"CutPercentEscape", "saveuser", "_id={ANN_RID}&gold=1&post=x%4", "bad form"},
    {"BodyOverTheCap", "saveuser", "_id={ANN_RID}&gold=1&post=" + std::string(server::HttpServer::kDefaultBodyLimit, 'p'),
     "request too large"},
    {"GoldThatIsNoNumber", "saveuser", "_id={ANN_RID}&gold=lots&post=x", "bad value for gold"},
    {"GemsPastTheGamesInt", "saveuser", "_id={ANN_RID}&gem=2147483648", "bad value for gem"},
    {"TrophiesWithTrailingText", "saveuser", "_id={ANN_RID}&trophy=12abc", "bad value for trophy"},
    {"WorkersBoughtThatIsNoNumber", "saveuser", "_id={ANN_RID}&worker_bought=yes", "bad value for worker_bought"},
    {"FieldNameOfOtherCharacters", "saveuser", "_id={ANN_RID}&gold=1&po%2Fst=x", "bad field name"},
    {"EmptyName", "rename", "_id={ANN_RID}&name=", "bad value for name"},
    {"SaveWithTheRecordIdOfAnotherPlayer", "saveuser", "_id={ANN_RID}&id={BEA_ID}&gold=1", "id mismatch"},
    {"ReadWithTheRecordIdOfAnotherPlayer", "getuserdata", "_id={ANN_RID}&id={BEA_ID}&gold=1", "id mismatch"},
    {"RenameWithTheRecordIdOfAnotherPlayer", "rename", "_id={ANN_RID}&id={BEA_ID}&name=Cy", "id mismatch"},
    {"RankOfNoNumber", "getrank", "id={ANN_ID}&trophy=many", "bad value for trophy"},
    // A player id alone changes nobody's record.
    {"SaveWithAPlayerIdAlone", "saveuser", "id={BEA_ID}&gold=123456&gem=99999", "no record id"},
    {"PasswordWithAPlayerIdAlone", "saveuser", "id={BEA_ID}&password=mine", "no record id"},
    {"RenameWithAPlayerIdAlone", "rename", "id={BEA_ID}&name=Cy", "no record id"},
    {"NameChangeWithAPlayerIdAlone", "changename", "id={BEA_ID}&name=Cy", "no record id"},
    {"ShieldWithAPlayerIdAlone", "addshield", "id={BEA_ID}&hour=24&gem=2147483647", "no record id"},
    {"SearchWithAPlayerIdAlone", "findmatch", "id={BEA_ID}&trophy=0", "no record id"},
    {"ColosseumScoreWithoutARecordId", "arnsv", "id={BEA_ID}&score=5&name=Bea", "no record id"},
    {"ArenaResultWithoutARecordId", "p6sv", "id={BEA_ID}&trophy=5&name=Bea&data=47/1_", "no record id"},
    // A record holds the fields the game saves, in their bounds.
    {"FieldTheGameDoesNotSave", "saveuser", "_id={ANN_RID}&gold=1&s1=x", "unknown field"},
    {"NegativeGold", "saveuser", "_id={ANN_RID}&gold=-5", "bad value for gold"},
    {"NegativeGems", "saveuser", "_id={ANN_RID}&gem=-1", "bad value for gem"},
    {"TrophiesPastTheGames", "saveuser", "_id={ANN_RID}&trophy=100001", "bad value for trophy"},
    {"NegativeTrophies", "saveuser", "_id={ANN_RID}&trophy=-1", "bad value for trophy"},
    {"StageBelowNone", "saveuser", "_id={ANN_RID}&stage_clr_idx=-2", "bad value for stage_clr_idx"},
    {"WorkersBoughtTwice", "saveuser", "_id={ANN_RID}&worker_bought=2", "bad value for worker_bought"},
    {"BanLifted", "saveuser", "_id={ANN_RID}&ban=0", "bad value for ban"},
    {"NameOverItsSize", "saveuser", "_id={ANN_RID}&name=" + std::string(65, 'n'), "bad value for name"},
    {"BaseOverItsSize", "saveuser", "_id={ANN_RID}&buildings=" + std::string(16 * 1024 + 1, '7'),
     "bad value for buildings"},
    {"RenameOverTheNamesSize", "rename", "_id={ANN_RID}&name=" + std::string(65, 'n'), "bad value for name"},
    {"ArenaTrophiesBelowNothing", "p6sv", "_id={ANN_RID}&trophy=-1&name=Ann&data=47/1_", "bad value for trophy"},
    {"ColosseumTimePastADay", "arnsv", "_id={ANN_RID}&score=86401&name=Ann", "bad value for score"},
    // Texts are UTF-8 without NUL.
    {"NameThatIsNoUtf8", "saveuser", "_id={ANN_RID}&name=%FF%FE%C0%AF", "bad text"},
    {"OverlongSlash", "saveuser", "_id={ANN_RID}&post=%C0%AF", "bad text"},
    {"LoneSurrogate", "saveuser", "_id={ANN_RID}&post=%ED%A0%80", "bad text"},
    {"CutSequence", "saveuser", "_id={ANN_RID}&post=ab%E2%82", "bad text"},
    {"TextWithANul", "saveuser", "_id={ANN_RID}&post=a%00b", "bad text"},
    {"FieldNameWithANul", "getuserdata", "_id={ANN_RID}&go%00ld=1", "bad text"},
};

// Each row runs on a fixture of its own, with a fresh server and fresh players, so no row depends
// on what an earlier one left behind.
class BadRequestTest : public ServerRequestTest, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(BadRequestTest, GetsTheErrorTheGameReadsALogLineAndChangesNothing) {
    // Set up before the request is sent, so that the refusal falls within what it collects.
    servertest::LogLines log;
    const auto answer = BlockingClient(game.port()).post(GetParam().method, fill(GetParam().body));
    ASSERT_TRUE(answer.ok);
    // A refused request is still answered with status 200; the refusal is in the error member of
    // the body. An unknown path differs: it gets a 404.
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(member(answer.body, "error"), GetParam().error) << answer.body;
    EXPECT_EQ(log.count("refused"), 1u);
    server::PlayerStore::Record annAfter, beaAfter;
    ASSERT_TRUE(game.players().find(ann.id, annAfter));
    ASSERT_TRUE(game.players().find(bea.id, beaAfter));
    // All fields are compared, not just those named in the request, and Bea is checked too because
    // some rows aim at her id.
    EXPECT_EQ(annAfter.fields, ann.fields);
    EXPECT_EQ(beaAfter.fields, bea.fields);
    // Still two records: a refused request must not register a new player either.
    EXPECT_EQ(game.players().size(), 2u);
    // The server goes on answering.
    EXPECT_EQ(member(BlockingClient(game.port()).post("getuserdata", fill("_id={ANN_RID}&gold=1")).body, "gold"),
              "100");
}

// The row's name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Requests, BadRequestTest, ::testing::ValuesIn(kBadRequests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerRequestTest, UnknownPathIsNotFound) {
    const auto answer = BlockingClient(game.port()).get("/nothing/here");
    ASSERT_TRUE(answer.ok);
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(member(answer.body, "error"), "not found");
}

TEST_F(ServerRequestTest, ManyClientsAtOnceAreAllAnsweredAndEverySaveIsKept) {
    constexpr int kThreads = 8, kSaves = 40;
    // What one thread saw of the server. Each thread writes only its own Player, and the main
    // thread reads them after the joins, so no lock is needed.
    struct Player {
        std::string id, rid;
        std::vector<int> acknowledged;  // the saves the server answered with the player's ids
        int lastGold = -1;
        bool wonTheTwinName = false;
        int wrongReads = 0;
    };
    // Sized once before any thread starts; growing it later would invalidate the references the
    // threads hold.
    std::vector<Player> players(kThreads);
    // Counts the registered players and serves as the starting line for the rename race.
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it; everything else is captured
        // by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            Player& me = players[t];
            BlockingClient client(game.port());
            // The id -1 asks for a new player. The answer carries the player id in result and the
            // record id in _id, and the later saves send both.
            auto reg = client.post("saveuser", "id=-1&name=P" + std::to_string(t));
            me.id = member(reg.body, "result");
            me.rid = member(reg.body, "_id");
            // Everybody wants the same name at once: one gets it.
            ++ready;
            while (ready < kThreads) std::this_thread::yield();
            // Reached only once all eight threads have registered, so the renames compete. The
            // winner is the one whose answer repeats the name.
            me.wonTheTwinName = member(client.post("rename", "_id=" + me.rid + "&name=Twin").body, "result") == "Twin";
            for (int i = 0; i < kSaves; ++i) {
                // Half the players open a connection per request, the others keep theirs.
                BlockingClient fresh(game.port());
                // Odd threads use the connection made for this round, even ones the client they
                // registered with.
                BlockingClient& via = t % 2 ? fresh : client;
                // Gold and post carry the same round number: thread 3 in round 7 sends gold=7 and
                // post=3-7. A record mixing two saves would therefore show.
                const std::string body = "_id=" + me.rid + "&id=" + me.id + "&gold=" + std::to_string(i) +
                                         "&post=" + std::to_string(t) + "-" + std::to_string(i);
                auto save = via.post("saveuser", body);
                if (member(save.body, "result") == me.id) {
                    me.acknowledged.push_back(i);
                    me.lastGold = i;
                }
                // Reads back in rounds 4, 9 and so on up to 39, eight times per player. Only this
                // thread saves to this record, so the gold must equal that of the last
                // acknowledged save.
                if (i % 5 == 4) {
                    auto read = via.post("getuserdata", "_id=" + me.rid + "&gold=1");
                    if (member(read.body, "gold") != std::to_string(me.lastGold)) ++me.wrongReads;
                }
            }
        });
    }
    // All results are read after this point; the joins make the threads' writes visible here.
    for (auto& thread : threads) thread.join();

    // Ann and Bea from SetUp plus one per thread, 10 in all: no registration was lost or doubled.
    EXPECT_EQ(game.players().size(), 2u + kThreads);
    int twins = 0;
    for (int t = 0; t < kThreads; ++t) {
        const Player& me = players[t];
        twins += me.wonTheTwinName;
        EXPECT_EQ(me.acknowledged.size(), static_cast<size_t>(kSaves)) << "player " << t;
        EXPECT_EQ(me.wrongReads, 0) << "player " << t;
        server::PlayerStore::Record record;
        ASSERT_TRUE(game.players().find(me.id, record)) << "player " << t;
        // With all 40 saves acknowledged, lastGold is 39, and the store must hold exactly that.
        EXPECT_EQ(record.fields["gold"], std::to_string(me.lastGold));
        // Each save is whole: its post goes with its gold.
        EXPECT_EQ(record.fields["post"], std::to_string(t) + "-" + std::to_string(me.lastGold));
    }
    // Exactly one: zero would mean that nobody got the free name, two that the check and the
    // change of a name can interleave.
    EXPECT_EQ(twins, 1);
}

}  // namespace
