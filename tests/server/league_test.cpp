// The league service of the game server's host: scores placed in leagues of
// a tier, the best entry kept, rankings and the leagues that exist, the end
// of a season into message boxes, and the user records.
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/LeagueService.h"
#include "servers/BlockingClient.h"
#include "servers/GameServer.h"

namespace {

using loopback::BlockingClient;
using servertest::member;
namespace http = boost::beast::http;

class LeagueServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start());
        client = std::make_unique<BlockingClient>(game.port());
    }
    BlockingClient::Answer send(http::verb verb, const std::string& target, const std::string& body = "") {
        auto answer = client->request(verb, target, body);
        EXPECT_TRUE(answer.ok) << target;
        return answer;
    }
    std::string score(const std::string& user, int tier, int result, int time) {
        return send(http::verb::post, "/api/leagues",
                    "id=" + user + "&name=N" + user + "&time=" + std::to_string(time) + "&kill=2&result=" +
                        std::to_string(result) + "&weapon=1&league=" + std::to_string(tier))
            .body;
    }
    std::string ranking(const std::string& league) { return send(http::verb::get, "/api/leagues/" + league).body; }

    loopback::GameServer game;
    std::unique_ptr<BlockingClient> client;
};

TEST_F(LeagueServiceTest, ScoresFillTheLeaguesOfATierInTurn) {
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
    EXPECT_EQ(ranking("2_1"),
              "[{\"name\":\"Nc\",\"result\":2,\"time\":9900,\"kill\":2,\"weapon\":1},"
              "{\"name\":\"Nb\",\"result\":1,\"time\":8000,\"kill\":2,\"weapon\":1},"
              "{\"name\":\"Na\",\"result\":1,\"time\":8500,\"kill\":2,\"weapon\":1}]");
}

TEST_F(LeagueServiceTest, OnlyLeaguesThatExistHaveARanking) {
    score("a", 2, 1, 9000);
    EXPECT_EQ(ranking("5_1"), "[]");  // the first league of a tier, empty
    for (const char* league : {"2_2", "2_0", "10_1", "-1_1", "x_1", "2", "2_1_1", "2_"}) {
        SCOPED_TRACE(league);
        EXPECT_EQ(member(ranking(league), "error"), "league not found");
    }
}

TEST_F(LeagueServiceTest, BadScoresAreRefused) {
    struct Bad {
        const char* body;
        const char* error;
    };
    const Bad bads[] = {
        {"name=N&time=1&kill=1&result=1&weapon=1&league=1", "bad value for id"},
        {"id=a&time=1.5&kill=1&result=1&weapon=1&league=1", "bad value for time"},
        {"id=a&time=1&kill=1&result=1&weapon=1", "bad value for league"},
        {"id=a&time=1&kill=1&result=1&weapon=1&league=10", "bad value for league"},
        {"id=a%zz&time=1&kill=1&result=1&weapon=1&league=1", "bad form"},
    };
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.body);
        EXPECT_EQ(member(send(http::verb::post, "/api/leagues", bad.body).body, "error"), bad.error);
    }
    EXPECT_EQ(ranking("1_1"), "[]");
}

TEST_F(LeagueServiceTest, TheSeasonEndsIntoMessageBoxes) {
    send(http::verb::post, "/api/users", "id=a&name=Ann");
    send(http::verb::put, "/api/users/a", "id=a&messageBox=gift");
    score("a", 2, 1, 9000);
    score("b", 2, 1, 8000);
    score("c", 3, 1, 8000);
    EXPECT_EQ(member(send(http::verb::get, "/forceResultLeague").body, "result"), "2");
    EXPECT_EQ(member(send(http::verb::get, "/api/users/a").body, "messageBox"), "gift|league_2_2");
    EXPECT_EQ(member(send(http::verb::get, "/api/users/b").body, "messageBox"), "league_1_2");
    EXPECT_EQ(member(send(http::verb::get, "/api/users/c").body, "messageBox"), "league_1_1");
    // A new season: the leagues start empty.
    EXPECT_EQ(ranking("2_1"), "[]");
    EXPECT_EQ(member(score("b", 2, 0, 1), "result"), "1");
}

TEST_F(LeagueServiceTest, UserRecords) {
    EXPECT_EQ(member(send(http::verb::get, "/api/users/a%20b").body, "error"), "user not found");
    EXPECT_EQ(member(send(http::verb::post, "/api/users", "id=a%20b&name=Ann&level=3").body, "result"), "ok");
    const std::string user = send(http::verb::get, "/api/users/a%20b").body;
    EXPECT_EQ(member(user, "id"), "a b");
    EXPECT_EQ(member(user, "name"), "Ann");
    EXPECT_EQ(member(user, "level"), "3");
    EXPECT_EQ(member(user, "messageBox"), "");

    EXPECT_EQ(member(send(http::verb::put, "/api/users/a%20b", "id=a+b&messageBox=x%7Cy").body, "result"), "ok");
    send(http::verb::post, "/api/users", "id=a%20b&name=Ann2");  // a new record keeps the box
    EXPECT_EQ(member(send(http::verb::get, "/api/users/a%20b").body, "messageBox"), "x|y");
    EXPECT_EQ(member(send(http::verb::get, "/api/users/a%20b").body, "name"), "Ann2");

    EXPECT_EQ(member(send(http::verb::put, "/api/users/a%20b", "id=c&messageBox=z").body, "error"), "id mismatch");
    EXPECT_EQ(member(send(http::verb::put, "/api/users/c", "id=c&messageBox=z").body, "error"), "user not found");
    EXPECT_EQ(member(send(http::verb::put, "/api/users/a%20b", "id=a+b").body, "error"), "bad value for messageBox");
    EXPECT_EQ(member(send(http::verb::post, "/api/users", "name=Nobody").body, "error"), "bad value for id");
    EXPECT_EQ(send(http::verb::get, "/api/users/").status, 404);  // a prefix route needs a rest
}

}  // namespace
