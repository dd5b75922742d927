// The league service of the game server's host: scores placed in leagues of
// a tier, the best entry kept, rankings and the leagues that exist, the end
// of a season into message boxes (an admin route), and the user records,
// each written only by its owner.
#include <gtest/gtest.h>

#include <map>

#include "ServerTestSupport.h"
#include "server/LeagueService.h"
#include "servers/BlockingClient.h"
#include "servers/GameServer.h"

namespace {

using loopback::BlockingClient;
using servertest::member;
namespace http = boost::beast::http;

using Record = server::PlayerStore::Record;

// GoogleTest builds a new fixture for each test, so every test starts with its own server, empty
// leagues and no users. The helpers chain: score() gets the player's id and key from user(), then
// posts through send() over the one client connection.
class LeagueServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running. The client can only be made
        // after the start, because it needs the port.
        ASSERT_TRUE(game.start());
        client = std::make_unique<BlockingClient>(game.port());
    }
    // A refusal still passes the check here: it arrives as an answer with an "error" member, or
    // with status 404. Callers must look at the body or the status themselves.
    BlockingClient::Answer send(http::verb verb, const std::string& target, const std::string& body = "") {
        auto answer = client->request(verb, target, body);
        EXPECT_TRUE(answer.ok) << target;
        return answer;
    }
    // The league's users are the game's players; each writes with its own key.
    const Record& user(const std::string& name) {
        // A player is added on the first use of its name and found again after that, so one name
        // keeps one id and one key through a test. The reference stays valid while more users are
        // added, since std::map does not move its elements; tests hold two of them at once.
        auto it = users.find(name);
        if (it == users.end()) it = users.emplace(name, game.players().add(name)).first;
        return it->second;
    }
    std::string score(const std::string& name, int tier, int result, int time) {
        const Record& who = user(name);
        // Name, kill and weapon follow from the arguments or are fixed, so entries differ only in
        // result and time. User "c" is posted as "Nc", the name the ranking shows. In the answer,
        // "result" is the number of the league within the tier, not the result that was sent.
        return send(http::verb::post, "/api/leagues",
                    "id=" + who.id + "&name=N" + name + "&time=" + std::to_string(time) + "&kill=2&result=" +
                        std::to_string(result) + "&weapon=1&league=" + std::to_string(tier) + "&_id=" + who.rid)
            .body;
    }
    std::string ranking(const std::string& league) { return send(http::verb::get, "/api/leagues/" + league).body; }
    std::string userPath(const std::string& name) { return "/api/users/" + user(name).id; }

    // Members are destroyed in reverse order, so the client's connection goes before the server it
    // is connected to.
    loopback::GameServer game;
    std::unique_ptr<BlockingClient> client;
    std::map<std::string, Record> users;
};

TEST_F(LeagueServiceTest, ScoresFillTheLeaguesOfATierInTurn) {
    // The loop takes every place in league 1 of tier 3, so the next new player must open league 2.
    // The check on u7 below needs kLeagueSize to be above 7, or u7 would be a new player as well.
    for (int i = 0; i < server::LeagueService::kLeagueSize; ++i)
        ASSERT_EQ(member(score("u" + std::to_string(i), 3, 1, 9000), "result"), "1");
    EXPECT_EQ(member(score("late", 3, 1, 9000), "result"), "2");
    EXPECT_EQ(member(score("u7", 3, 2, 9000), "result"), "1");  // a player stays in its league
    EXPECT_EQ(member(score("other", 4, 1, 9000), "result"), "1");  // each tier has its own
}

TEST_F(LeagueServiceTest, RankingKeepsEachPlayersBestEntry) {
    score("a", 2, 1, 9000);
    score("b", 2, 1, 8000);
    score("c", 2, 2, 9900);
    score("a", 2, 1, 9500);  // slower: kept 9000
    score("b", 2, 0, 1000);  // a lower result: kept
    score("a", 2, 1, 8500);  // faster at the same result: taken
    // A higher result ranks first, whatever the time: c leads with result 2 at 9900. Equal results
    // are ordered by the shorter time, so b at 8000 stands before a at 8500. Comparing the whole
    // text also fixes the members and their order, and shows that neither id nor key is answered.
    EXPECT_EQ(ranking("2_1"),
              "[{\"name\":\"Nc\",\"result\":2,\"time\":9900,\"kill\":2,\"weapon\":1},"
              "{\"name\":\"Nb\",\"result\":1,\"time\":8000,\"kill\":2,\"weapon\":1},"
              "{\"name\":\"Na\",\"result\":1,\"time\":8500,\"kill\":2,\"weapon\":1}]");
}

TEST_F(LeagueServiceTest, OnlyLeaguesThatExistHaveARanking) {
    score("a", 2, 1, 9000);
    EXPECT_EQ(ranking("5_1"), "[]");  // the first league of a tier, empty
    // A league is named tier_number. "2_2" is well formed, but one player in tier 2 has opened
    // only league 1; "2_0" lies below the first number, 10 and -1 are no tiers, and the rest do
    // not have the form.
    for (const char* league : {"2_2", "2_0", "10_1", "-1_1", "x_1", "2", "2_1_1", "2_"}) {
        SCOPED_TRACE(league);
        EXPECT_EQ(member(ranking(league), "error"), "league not found");
    }
}

TEST_F(LeagueServiceTest, BadScoresAreRefused) {
    const Record& a = user("a");
    const Record& b = user("b");
    const std::string key = "&_id=" + a.rid;
    struct Bad {
        std::string body;
        const char* error;
    };
    // Each row breaks one rule and is right otherwise, so the error it gets can only come from
    // that rule. "%zz" is no hex escape, while "%FF" decodes to a byte that never occurs in UTF-8.
    // The last row pairs b's id with a's key.
    const Bad bads[] = {
        {"name=N&time=1&kill=1&result=1&weapon=1&league=1" + key, "bad value for id"},
        {"id=" + a.id + "&time=1.5&kill=1&result=1&weapon=1&league=1" + key, "bad value for time"},
        {"id=" + a.id + "&time=1&kill=-1&result=1&weapon=1&league=1" + key, "bad value for kill"},
        {"id=" + a.id + "&time=1&kill=1&result=1&weapon=1" + key, "bad value for league"},
        {"id=" + a.id + "&time=1&kill=1&result=1&weapon=1&league=10" + key, "bad value for league"},
        {"id=" + a.id + "%zz&time=1&kill=1&result=1&weapon=1&league=1" + key, "bad form"},
        {"id=" + a.id + "&name=%FF&time=1&kill=1&result=1&weapon=1&league=1" + key, "bad text"},
        // Only its owner posts a user's score.
        {"id=" + a.id + "&time=1&kill=1&result=1&weapon=1&league=1", "no record id"},
        {"id=" + b.id + "&time=1&kill=1&result=1&weapon=1&league=1" + key, "id mismatch"},
    };
    servertest::LogLines log;
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.body);
        EXPECT_EQ(member(send(http::verb::post, "/api/leagues", bad.body).body, "error"), bad.error);
    }
    // Nine rows must give nine log lines, one for each refusal.
    EXPECT_EQ(log.count("refused"), std::size(bads));
    // Every row that names a valid tier names tier 1, so its empty ranking shows that no refused
    // score was stored.
    EXPECT_EQ(ranking("1_1"), "[]");
}

TEST_F(LeagueServiceTest, TheSeasonEndsIntoMessageBoxes) {
    const Record& a = user("a");
    // The record has to be posted first, because a put does not create one. The box then holds
    // "gift", to show that the season's message is appended after a "|" and does not replace it.
    send(http::verb::post, "/api/users", "id=" + a.id + "&name=Ann&_id=" + a.rid);
    send(http::verb::put, userPath("a"), "id=" + a.id + "&messageBox=gift&_id=" + a.rid);
    score("a", 2, 1, 9000);
    score("b", 2, 1, 8000);
    score("c", 3, 1, 8000);
    // This "2" is not the number of leagues that had players: LeagueAdminTest gets the same answer
    // without posting any score.
    EXPECT_EQ(member(send(http::verb::get, "/forceResultLeague").body, "result"), "2");
    // The numbers in the message fit the place and the count of players in the league: b at 8000
    // is 1 of 2, a at 9000 is 2 of 2, and c, alone in tier 3, is 1 of 1. Neither b nor c posted a
    // user record, yet both have a box to read afterwards.
    EXPECT_EQ(member(send(http::verb::get, userPath("a")).body, "messageBox"), "gift|league_2_2");
    EXPECT_EQ(member(send(http::verb::get, userPath("b")).body, "messageBox"), "league_1_2");
    EXPECT_EQ(member(send(http::verb::get, userPath("c")).body, "messageBox"), "league_1_1");
    // A new season: the leagues start empty.
    EXPECT_EQ(ranking("2_1"), "[]");
    EXPECT_EQ(member(score("b", 2, 0, 1), "result"), "1");
}

TEST_F(LeagueServiceTest, UserRecordsAreWrittenByTheirOwnerOnly) {
    const Record& a = user("a");
    const Record& b = user("b");
    const std::string key = "&_id=" + a.rid;
    // Being a player of the game is not enough: the league has no record of a user until one is
    // posted.
    EXPECT_EQ(member(send(http::verb::get, userPath("a")).body, "error"), "user not found");
    EXPECT_EQ(member(send(http::verb::post, "/api/users", "id=" + a.id + "&name=Ann&level=3" + key).body, "result"), "ok");
    const std::string record = send(http::verb::get, userPath("a")).body;
    EXPECT_EQ(member(record, "id"), a.id);
    EXPECT_EQ(member(record, "name"), "Ann");
    EXPECT_EQ(member(record, "level"), "3");
    EXPECT_EQ(member(record, "messageBox"), "");
    // Reading a record takes no key, so a key kept in it would be given to whoever asks.
    EXPECT_EQ(record.find(a.rid), std::string::npos) << "the key is not kept in the record";

    // "%7C" is the escaped "|", the separator between messages, so the box must come back decoded.
    EXPECT_EQ(member(send(http::verb::put, userPath("a"), "id=" + a.id + "&messageBox=x%7Cy" + key).body, "result"), "ok");
    send(http::verb::post, "/api/users", "id=" + a.id + "&name=Ann2" + key);  // a new record keeps the box
    EXPECT_EQ(member(send(http::verb::get, userPath("a")).body, "messageBox"), "x|y");
    EXPECT_EQ(member(send(http::verb::get, userPath("a")).body, "name"), "Ann2");

    servertest::LogLines log;
    // The id and the key come on top of kMaxRecordFields further fields, which puts the form over
    // the limit.
    std::string many = "id=" + a.id + key;
    for (size_t i = 0; i < server::LeagueService::kMaxRecordFields; ++i) many += "&f" + std::to_string(i) + "=1";
    const std::pair<std::string, const char*> posts[] = {
        {"id=" + a.id + "&name=Eve", "no record id"},
        {"id=" + a.id + "&name=Eve&_id=" + b.rid, "id mismatch"},
        {"name=Nobody" + key, "bad value for id"},
        {"id=" + a.id + "&name=" + std::string(server::LeagueService::kMaxValue + 1, 'n') + key, "bad value for name"},
        {many, "too many fields"},
    };
    for (const auto& [body, error] : posts) {
        // The body is cut for the trace, as two of the rows are very long.
        SCOPED_TRACE(body.substr(0, 60));
        EXPECT_EQ(member(send(http::verb::post, "/api/users", body).body, "error"), error);
    }
    // All of these go to a's address, so the first row has a key that fits the address but an id
    // that does not.
    const std::pair<std::string, const char*> puts[] = {
        {"id=" + b.id + "&messageBox=z" + key, "id mismatch"},  // another user than the address
        {"id=" + a.id + "&messageBox=z", "no record id"},
        {"id=" + a.id + "&messageBox=z&_id=" + b.rid, "id mismatch"},
        {"id=" + a.id + key, "bad value for messageBox"},
    };
    for (const auto& [body, error] : puts) {
        SCOPED_TRACE(body);
        EXPECT_EQ(member(send(http::verb::put, userPath("a"), body).body, "error"), error);
    }
    // Five posts and four puts make nine refusals. The count is taken before the put for b below,
    // which fails for another reason.
    EXPECT_EQ(log.count("refused"), std::size(posts) + std::size(puts));
    EXPECT_EQ(member(send(http::verb::get, userPath("a")).body, "name"), "Ann2");
    EXPECT_EQ(member(send(http::verb::get, userPath("a")).body, "messageBox"), "x|y");
    // Here id, key and address all agree, but b never posted a record.
    EXPECT_EQ(member(send(http::verb::put, userPath("b"), "id=" + b.id + "&messageBox=z&_id=" + b.rid).body, "error"),
              "user not found");
    EXPECT_EQ(send(http::verb::get, "/api/users/").status, 404);  // a prefix route needs a rest
}

// The season's end is the operator's: from the loopback address while no admin token is set, and then only
// with the token, from anywhere (a proxy on the machine would make everybody loopback).
TEST(LeagueAdminTest, TheSeasonEndsOnlyWithTheAdminToken) {
    // The token must be in the settings before the server is built, so this test makes its own
    // server instead of using the fixture.
    server::Settings settings;
    settings.adminToken = "s3cret-token";
    loopback::GameServer game("mb", settings);
    ASSERT_TRUE(game.start());
    BlockingClient client(game.port());
    servertest::LogLines log;
    // The client connects from the loopback address, which would be enough if no token were set.
    EXPECT_EQ(member(client.get("/forceResultLeague").body, "error"), "not allowed");
    // The start of the right token is not accepted, nor, in the next request, the whole token
    // without "Bearer" before it.
    EXPECT_EQ(member(client.request(http::verb::get, "/forceResultLeague", "", {{"Authorization", "Bearer s3cret"}}).body,
                     "error"),
              "not allowed");
    EXPECT_EQ(member(client.request(http::verb::get, "/forceResultLeague", "", {{"Authorization", "s3cret-token"}}).body,
                     "error"),
              "not allowed");
    EXPECT_EQ(log.count("refused"), 3u);
    EXPECT_EQ(member(client.request(http::verb::get, "/forceResultLeague", "",
                                    {{"Authorization", "Bearer s3cret-token"}})
                         .body,
                     "result"),
              "2");
    // The text searched for is the part that the wrong and the right token share, so one search
    // covers both.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

struct AddressCase {
    const char* address;
    bool loopback;
};

TEST(AdminAddressTest, OnlyTheLoopbackAddressesCountAsTheMachinesOwn) {
    // All of 127.x.x.x is loopback, also when written as an IPv4 address mapped into IPv6. An
    // empty text and the name "localhost" are not numeric addresses and count as foreign.
    const AddressCase cases[] = {{"127.0.0.1", true},   {"127.8.9.10", true}, {"::1", true},
                                 {"::ffff:127.0.0.1", true}, {"10.0.0.7", false}, {"192.168.1.2", false},
                                 {"::ffff:10.0.0.7", false}, {"2001:db8::1", false}, {"", false},
                                 {"localhost", false}};
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(server::isLoopbackAddress(c.address), c.loopback);
        server::HttpRequest request;
        request.address = c.address;
        EXPECT_EQ(server::isAdminRequest(request, ""), c.loopback) << "no token: loopback only";
    }
}

}  // namespace
