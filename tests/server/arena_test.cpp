// The colosseum and the hero arena of the game server: rankings by UTC day
// and week, the best scores kept, periods closed once into rewards the game
// reads with getuserdata, opponents among the nearest teams, bad posts
// refused, and everything kept in the store across a restart and a schema
// step.
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "ServerTestSupport.h"
#include "server/ArenaStore.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/Schema.h"
#include "servers/BlockingClient.h"
#include "servers/GameServer.h"

namespace {

using loopback::BlockingClient;
using servertest::member;

constexpr std::time_t kMonday = 1709546400;  // 2024-03-04 10:00:00 UTC
constexpr std::time_t kDay = 86400;

class ArenaServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.setClock([this] { return now.load(); });
        ASSERT_TRUE(game.start());
        client = std::make_unique<BlockingClient>(game.port());
        ann = game.players().add("Ann");
        bea = game.players().add("Bea");
    }
    std::string post(const std::string& method, const std::string& body) {
        auto answer = client->post(method, body);
        EXPECT_TRUE(answer.ok) << method;
        return answer.body;
    }
    std::string field(const server::PlayerStore::Record& who, const std::string& name) {
        return member(post("getuserdata", "_id=" + who.rid + "&" + name + "=1"), name.c_str());
    }

    std::atomic<std::time_t> now{kMonday};
    loopback::GameServer game;
    std::unique_ptr<BlockingClient> client;
    server::PlayerStore::Record ann, bea;
};

TEST_F(ArenaServerTest, ColosseumRanksTheDaysBestTimes) {
    const std::string first = post("arnsv", "_id=" + ann.rid + "&score=90&name=Ann");
    const std::string entry = member(first, "arenarid");
    EXPECT_EQ(member(first, "result"), "ok");
    EXPECT_EQ(entry.size(), 24u);
    EXPECT_EQ(member(post("arnsv", "_id=" + ann.rid + "&score=75&name=Ann&arenarid=" + entry), "arenarid"), entry);
    post("arnsv", "_id=" + ann.rid + "&score=80&name=Ann&arenarid=" + entry);  // slower: the best stays
    now += 60;
    post("arnsv", "_id=" + bea.rid + "&score=75&name=B%2Ce_a");  // a tie, later: placed after

    const std::string rank = post("getarnrank", "_id=" + ann.rid);
    EXPECT_EQ(member(rank, "names"), "Ann_75,B e a_75,");
    EXPECT_EQ(member(rank, "total"), "2");
    EXPECT_EQ(member(rank, "you"), "0");
    EXPECT_EQ(member(post("getarnrank", "_id=" + bea.rid), "you"), "1");
    EXPECT_EQ(member(post("getarnrank", "_id="), "you"), "-1");
}

TEST_F(ArenaServerTest, ColosseumTimeEqualToTheBestKeepsTheEarlierPlaceInATie) {
    const std::string entry = member(post("arnsv", "_id=" + ann.rid + "&score=75&name=Ann"), "arenarid");
    now += 60;
    post("arnsv", "_id=" + bea.rid + "&score=75&name=Bea");
    now += 60;
    post("arnsv", "_id=" + ann.rid + "&score=75&name=Ann&arenarid=" + entry);  // no better: her first post counts

    const std::string rank = post("getarnrank", "_id=" + ann.rid);
    EXPECT_EQ(member(rank, "names"), "Ann_75,Bea_75,");
    EXPECT_EQ(member(rank, "you"), "0");
}

TEST_F(ArenaServerTest, ColosseumRefusesBadScores) {
    for (const std::string& body : {"_id=" + ann.rid + "&score=0", "_id=" + ann.rid + "&score=-3",
                                    "_id=" + ann.rid + "&score=fast", "_id=" + ann.rid}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(member(post("arnsv", body), "error"), "bad value for score");
    }
    EXPECT_EQ(member(post("arnsv", "_id=5f00&score=70"), "error"), "no user");
    EXPECT_EQ(member(post("arnsv", "_id=" + ann.rid + "&id=" + bea.id + "&score=70"), "error"), "id mismatch");
    EXPECT_EQ(member(post("getarnrank", "_id=" + ann.rid), "total"), "0");
}

TEST_F(ArenaServerTest, AColosseumDayClosesOnceIntoRewards) {
    auto cy = game.players().add("Cy");
    const std::string monday = member(post("arnsv", "_id=" + ann.rid + "&score=75&name=Ann"), "arenarid");
    post("arnsv", "_id=" + bea.rid + "&score=90&name=Bea");
    EXPECT_EQ(field(ann, "arena_reward"), "0");  // nothing before the day is over

    now += kDay;
    EXPECT_EQ(member(post("getarnrank", "_id=" + cy.rid), "total"), "0");  // a new day's league
    EXPECT_EQ(field(ann, "arena_reward"), "0_2");
    EXPECT_EQ(field(bea, "arena_reward"), "1_2");
    EXPECT_EQ(field(cy, "arena_reward"), "0");

    // The game hands the reward out and clears it; the day is not closed again.
    post("saveuser", "_id=" + ann.rid + "&arena_reward=0");
    post("getarnrank", "_id=" + ann.rid);
    EXPECT_EQ(field(ann, "arena_reward"), "0");
    // Monday's entry id does not name Tuesday's entry.
    const std::string tuesday =
        member(post("arnsv", "_id=" + ann.rid + "&score=95&name=Ann&arenarid=" + monday), "arenarid");
    EXPECT_NE(tuesday, monday);
    EXPECT_EQ(member(post("getarnrank", "_id=" + ann.rid), "names"), "Ann_95,");
}

TEST_F(ArenaServerTest, HeroArenaRanksTheWeeksTrophiesPerSize) {
    post("p6sv", "_id=" + ann.rid + "&name=Ann&trophy=1100&data=47/102/1/2_48/3_");
    post("p6sv", "_id=" + bea.rid + "&name=B%7Cea&trophy=1200&data=50/1_");
    post("p12sv", "_id=" + ann.rid + "&name=Ann&trophy=900&data=47/1_");
    const std::string six = post("getp6rank", "_id=" + ann.rid);
    EXPECT_EQ(member(six, "names"), "B ea|1200|50/1_,Ann|1100|47/102/1/2_48/3_");
    EXPECT_EQ(member(six, "you"), "1|1100");
    EXPECT_EQ(member(six, "total"), "2");
    const std::string twelve = post("getp12rank", "_id=" + ann.rid);
    EXPECT_EQ(member(twelve, "names"), "Ann|900|47/1_");
    EXPECT_EQ(member(twelve, "you"), "0|900");
    EXPECT_EQ(member(post("getp12rank", "_id=" + bea.rid), "you"), "-1|1000");
    EXPECT_EQ(member(post("getp6rank", "_id=_"), "you"), "-1|1000");

    // A later result replaces the week's entry: trophies go up and down.
    post("p6sv", "_id=" + ann.rid + "&name=Ann&trophy=1250&data=47/1_");
    EXPECT_EQ(member(post("getp6rank", "_id=" + ann.rid), "you"), "0|1250");

    for (const auto& [body, error] : {std::pair<std::string, const char*>{"_id=" + ann.rid + "&trophy=x&data=_",
                                                                           "bad value for trophy"},
                                      {"_id=" + ann.rid + "&trophy=1&data=47/1_,x|9", "bad value for data"},
                                      {"_id=_&trophy=1&data=_", "no user"}}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(member(post("p6sv", body), "error"), error);
    }
    EXPECT_EQ(member(post("getp6rank", "_id=" + ann.rid), "you"), "0|1250");
}

TEST_F(ArenaServerTest, AHeroArenaWeekClosesIntoRewards) {
    // A player who never played: full tickets, no refill running, no reward waiting.
    const std::string fresh =
        post("getuserdata", "_id=" + ann.rid + "&pvp6Ticket=1&pvp6_refill_start_time=1&pvp_rwd_6=1&pvp12Ticket=1");
    EXPECT_EQ(member(fresh, "pvp6Ticket"), "3");
    EXPECT_EQ(member(fresh, "pvp12Ticket"), "3");
    EXPECT_EQ(member(fresh, "pvp6_refill_start_time"), "0");
    EXPECT_EQ(member(fresh, "pvp_rwd_6"), "_");
    EXPECT_NE(fresh.find("\"pvp6Ticket\":3"), std::string::npos);  // a number, as the game reads it

    post("p6sv", "_id=" + ann.rid + "&name=Ann&trophy=1100&data=47/1_");
    post("p6sv", "_id=" + bea.rid + "&name=Bea&trophy=1200&data=48/1_");
    post("p12sv", "_id=" + ann.rid + "&name=Ann&trophy=900&data=47/1_");
    now += 5 * kDay;  // Saturday: the same week
    post("getp6rank", "_id=" + ann.rid);
    EXPECT_EQ(field(ann, "pvp_rwd_6"), "_");
    now += 2 * kDay;  // the next Monday
    EXPECT_EQ(member(post("getp6rank", "_id=" + ann.rid), "you"), "-1|1000");
    EXPECT_EQ(field(ann, "pvp_rwd_6"), "1_2_1100");
    EXPECT_EQ(field(bea, "pvp_rwd_6"), "0_2_1200");
    EXPECT_EQ(field(ann, "pvp_rwd_12"), "0_1_900");
    EXPECT_EQ(field(bea, "pvp_rwd_12"), "_");
    post("saveuser", "_id=" + ann.rid + "&pvp_rwd_6=_");
    post("getp12rank", "_id=" + ann.rid);
    EXPECT_EQ(field(ann, "pvp_rwd_6"), "_");  // closed once
}

// The week's first day is Sunday, as the game's time left to the week's end counts it.
TEST(ArenaPeriodsTest, DaysAndWeeksInUtc) {
    EXPECT_EQ(server::ArenaStore::dayOf(kMonday), server::ArenaStore::dayOf(kMonday - 36000));
    EXPECT_EQ(server::ArenaStore::dayOf(kMonday) + 1, server::ArenaStore::dayOf(kMonday + 50400));
    const std::time_t sunday = 1709424000;  // 2024-03-03 00:00:00 UTC
    EXPECT_EQ(server::ArenaStore::weekOf(sunday), server::ArenaStore::weekOf(sunday + 7 * kDay - 1));
    EXPECT_EQ(server::ArenaStore::weekOf(sunday), server::ArenaStore::weekOf(sunday - 1) + 1);
}

TEST_F(ArenaServerTest, OpponentsComeFromTheNearestLatestTeams) {
    // Nobody posted a team: the arena guard, as many heroes as the arena takes.
    const std::string guard = post("p12findmatch", "trophy=0");
    EXPECT_EQ(member(guard, "name"), "Arena Guard");
    EXPECT_EQ(member(guard, "trophy"), "1000");
    EXPECT_EQ(member(guard, "data"), server::ArenaStore::guardDeck(12));
    EXPECT_EQ(server::ArenaStore::guardDeck(6), "47/1_48/1_49/1_50/1_51/1_52/1_");

    // Ann's team of last week is not hers any more.
    post("p6sv", "_id=" + ann.rid + "&name=Ann&trophy=1000&data=1/1_");
    now += 7 * kDay;
    post("p6sv", "_id=" + ann.rid + "&name=Ann&trophy=9000&data=2/1_");
    int trophy = 990;
    for (const char* name : {"P1", "P2", "P3", "P4", "P5", "Far"}) {
        auto player = game.players().add(name);
        trophy += std::string(name) == "Far" ? 4000 : 10;
        post("p6sv", "_id=" + player.rid + "&name=" + name + "&trophy=" + std::to_string(trophy) + "&data=47/1_");
    }
    std::set<std::string> met;
    for (int i = 0; i < 100; ++i) met.insert(member(post("p6findmatch", "trophy=1000"), "name"));
    EXPECT_EQ(met, (std::set<std::string>{"P1", "P2", "P3", "P4", "P5"}));
    EXPECT_EQ(member(post("p12findmatch", "trophy=1000"), "name"), "Arena Guard");  // the other size's pool
    EXPECT_EQ(member(post("p6findmatch", "trophy=lots"), "error"), "bad value for trophy");
}

// The answers live in the store file: a new server on it has them, and so does a store of the schema before.
TEST(ArenaStoreFileTest, AnswersOutliveARestartAndASchemaStep) {
    servertest::TempFolder folder;
    const std::string path = folder.file("players.db");
    std::string error;
    std::string annRid, annId;
    {
        // A store as the server before the arenas left it: schema version 2 with one player.
        auto steps = server::playerStoreSchema();
        steps.resize(2);
        auto db = server::Database::open(path, steps, error);
        ASSERT_TRUE(db) << error;
        db->exec("INSERT INTO players VALUES (1001, '5f0123456789abcdef012345', '2024-01-01 10:00:00');"
                 "INSERT INTO fields VALUES (1001, 'name', 'Ann'), (1001, 'trophy', '900');");
        annRid = "5f0123456789abcdef012345";
        annId = "1001";
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first server" : "after the restart");
        std::shared_ptr<server::PlayerStore> store = server::PlayerStore::open(path, error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->database().version(), server::playerStoreSchema().back().version);
        server::GameServer game(store, 1);
        game.setClock([] { return kMonday; });
        ASSERT_TRUE(game.start());
        BlockingClient client(game.port());
        if (run == 0) {
            client.post("arnsv", "_id=" + annRid + "&score=75&name=Ann");
            client.post("p6sv", "_id=" + annRid + "&name=Ann&trophy=1100&data=47/1_");
            client.request(boost::beast::http::verb::post, "/api/leagues",
                           "id=" + annId + "&name=Ann&time=7500&kill=3&result=1&weapon=0&league=2&_id=" + annRid);
        }
        EXPECT_EQ(member(client.post("getarnrank", "_id=" + annRid).body, "names"), "Ann_75,");
        EXPECT_EQ(member(client.post("getp6rank", "_id=" + annRid).body, "you"), "0|1100");
        EXPECT_EQ(client.get("/api/leagues/2_1").body,
                  R"([{"name":"Ann","result":1,"time":7500,"kill":3,"weapon":0}])");
        EXPECT_EQ(member(client.post("getuserdata", "_id=" + annRid + "&trophy=1").body, "trophy"), "900");
    }
}

}  // namespace
