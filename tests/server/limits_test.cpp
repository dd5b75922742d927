// What bounds the work one client can make the servers do: registrations and
// logins a minute per address (on the server's clock), the password hashing
// on a pool of its own whose full queue answers "server busy" while every
// other request goes on, a WebSocket client that never reads closed once its
// send queue is full, and the settings file that sets these limits.
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <atomic>
#include <future>

#include "ServerTestSupport.h"
#include "server/HashPool.h"
#include "server/Settings.h"
#include "server/WebSocketServer.h"
#include "servers/BlockingClient.h"
#include "servers/GameServer.h"

namespace {

using loopback::BlockingClient;
using servertest::member;

constexpr std::time_t kNoon = 1709553600;  // 2024-03-04 12:00:00 UTC

server::Settings limited(int registrations, int logins) {
    server::Settings settings;
    settings.registrationsPerMinute = registrations;
    settings.loginsPerMinute = logins;
    return settings;
}

class RateLimitTest : public ::testing::Test {
protected:
    void start(const server::Settings& settings) {
        game = std::make_unique<loopback::GameServer>("mb", settings);
        game->setClock([this] { return now.load(); });
        ASSERT_TRUE(game->start());
        client = std::make_unique<BlockingClient>(game->port());
    }
    std::string post(const std::string& method, const std::string& body) { return client->post(method, body).body; }

    std::atomic<std::time_t> now{kNoon};
    std::unique_ptr<loopback::GameServer> game;
    std::unique_ptr<BlockingClient> client;
};

TEST_F(RateLimitTest, OneAddressRegistersOnlySoManyPlayersAMinute) {
    start(limited(3, 0));
    std::string rid;
    for (int i = 0; i < 3; ++i) {
        rid = member(post("saveuser", "id=-1&name=P" + std::to_string(i)), "_id");
        ASSERT_EQ(rid.size(), 24u) << i;
    }
    servertest::LogLines log;
    EXPECT_EQ(member(post("saveuser", "id=-1&name=P3"), "error"), "too many requests");
    EXPECT_EQ(log.count("too many registrations"), 1u);
    EXPECT_EQ(game->players().size(), 3u);
    // Saves of a registered player are no registrations.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(member(post("saveuser", "_id=" + rid + "&gold=" + std::to_string(i)), "_id"), rid);
    // The bucket refills over the minute: a third of it gives one more.
    now += 20;
    EXPECT_EQ(member(post("saveuser", "id=-1&name=P3"), "result"), "1004");
    EXPECT_EQ(member(post("saveuser", "id=-1&name=P4"), "error"), "too many requests");
}

TEST_F(RateLimitTest, OneAddressTriesOnlySoManyLoginsAMinute) {
    start(limited(0, 3));
    game->players().add("Ann", {{"password", "right"}, {"playid", "g-ann"}});
    EXPECT_EQ(member(post("userlogin", "name=Ann&password=wrong"), "error"), "login failed");
    EXPECT_EQ(member(post("userlogin", "name=Ann&password=wrong2"), "error"), "login failed");
    // The platform id look-up opens the account too: it counts with the logins.
    EXPECT_EQ(member(post("checkplayid", "playid=g-ann"), "result"), "1001");
    servertest::LogLines log;
    EXPECT_EQ(member(post("userlogin", "name=Ann&password=right"), "error"), "too many requests");
    EXPECT_EQ(member(post("checkplayid", "playid=g-ann"), "error"), "too many requests");
    EXPECT_EQ(log.count("refused"), 2u);
    now += 60;
    EXPECT_EQ(member(post("userlogin", "name=Ann&password=right"), "result"), "1001");
}

TEST(RateLimitBucketTest, EachAddressHasItsOwnBucketAndAClockThatGoesBackRefillsNothing) {
    server::RateLimit limit(2);
    EXPECT_TRUE(limit.take("10.0.0.1", kNoon));
    EXPECT_TRUE(limit.take("10.0.0.1", kNoon));
    EXPECT_FALSE(limit.take("10.0.0.1", kNoon));
    EXPECT_TRUE(limit.take("10.0.0.2", kNoon));
    EXPECT_FALSE(limit.take("10.0.0.1", kNoon - 3600));
    EXPECT_TRUE(limit.take("10.0.0.1", kNoon + 30));
    server::RateLimit none(0);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(none.take("10.0.0.1", kNoon));
    // Many addresses at once stay bounded and the newest still gets its tokens.
    for (size_t i = 0; i < server::RateLimit::kMaxAddresses + 10; ++i) limit.take("a" + std::to_string(i), kNoon);
    EXPECT_TRUE(limit.take("late", kNoon));
}

// The pool's one thread held by a job of the test's, its queue of one filled: a password request is refused at
// once, and the server's other answers go on meanwhile.
TEST(HashPoolServerTest, AFullPoolAnswersServerBusyWhileEverythingElseAnswers) {
    server::Settings settings;
    settings.hashThreads = 1;
    settings.hashQueue = 1;
    loopback::GameServer game("mb", settings);
    ASSERT_TRUE(game.start());
    const auto ann = game.players().add("Ann");
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    ASSERT_TRUE(game.hashes().submit([&holding, released] {
        holding = true;
        released.wait();
    }));
    ASSERT_TRUE(servertest::waitUntil([&] { return holding.load(); }));
    ASSERT_TRUE(game.hashes().submit([] {}));  // fills the queue
    EXPECT_FALSE(game.hashes().submit([] {}));

    BlockingClient client(game.port());
    servertest::LogLines log;
    EXPECT_EQ(member(client.post("saveuser", "_id=" + ann.rid + "&password=pw").body, "error"), "server busy");
    EXPECT_EQ(member(client.post("userlogin", "name=Ann&password=pw").body, "error"), "server busy");
    EXPECT_EQ(log.count("the password queue is full"), 2u);
    EXPECT_EQ(client.get("/time").status, 200);
    EXPECT_EQ(member(client.post("saveuser", "_id=" + ann.rid + "&gold=5").body, "_id"), ann.rid);
    release.set_value();
    // Once the pool has room the password is set, and opens the account.
    ASSERT_TRUE(servertest::waitUntil([&] {
        return member(client.post("saveuser", "_id=" + ann.rid + "&password=pw").body, "_id") == ann.rid;
    }));
    EXPECT_EQ(member(client.post("userlogin", "name=Ann&password=pw").body, "_id"), ann.rid);
}

// A client that never reads: its socket buffers fill, then its queue; past the cap the server closes it.
class SendQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws.setSendQueueLimit(kCap);
        ASSERT_TRUE(ws.start());
    }
    // A WebSocket client of its own connection; `tinyBuffer` makes the kernel hold little for it.
    std::unique_ptr<boost::beast::websocket::stream<boost::asio::ip::tcp::socket>> connect(bool tinyBuffer) {
        auto client = std::make_unique<boost::beast::websocket::stream<boost::asio::ip::tcp::socket>>(io);
        auto& socket = client->next_layer();
        socket.open(boost::asio::ip::tcp::v4());
        if (tinyBuffer) socket.set_option(boost::asio::socket_base::receive_buffer_size(4096));
        socket.connect({boost::asio::ip::make_address("127.0.0.1"), ws.port()});
        client->handshake("127.0.0.1", "/");
        return client;
    }
    int newestClient() {
        auto ids = ws.clients();
        return ids.empty() ? 0 : ids.back();
    }

    static constexpr size_t kCap = 64 * 1024;
    boost::asio::io_context io;
    server::WebSocketServer ws;
};

TEST_F(SendQueueTest, AClientThatNeverReadsIsClosedOnceItsQueueIsFull) {
    servertest::LogLines log;
    auto stalled = connect(true);
    ASSERT_TRUE(servertest::waitUntil([&] { return ws.clientCount() == 1; }));
    const int id = newestClient();
    const std::string chunk(16 * 1024, 'x');
    // The kernel takes megabytes before the queue grows; far more than that is offered, a little at a time.
    size_t offered = 0;
    const bool closed = servertest::waitUntil([&] {
        if (ws.clientCount() == 0) return true;
        if (offered < (256u << 20)) {
            for (int i = 0; i < 16; ++i) ws.send(id, chunk);
            offered += 16 * chunk.size();
        }
        return false;
    });
    ASSERT_TRUE(closed) << offered << " bytes offered";
    EXPECT_EQ(log.count("fell behind"), 1u);
    // The server goes on: a new client is served.
    auto next = connect(false);
    ASSERT_TRUE(servertest::waitUntil([&] { return ws.clientCount() == 1; }));
    ws.send(newestClient(), "hello");
    boost::beast::flat_buffer buffer;
    next->read(buffer);
    EXPECT_EQ(boost::beast::buffers_to_string(buffer.data()), "hello");
}

TEST_F(SendQueueTest, AClientThatReadsLateGetsEverythingBelowTheCap) {
    auto late = connect(true);
    ASSERT_TRUE(servertest::waitUntil([&] { return ws.clientCount() == 1; }));
    const int id = newestClient();
    // A burst the size of the cap at most, before the client reads anything: nothing is dropped.
    for (int i = 0; i < 16; ++i) ws.send(id, std::to_string(i) + std::string(kCap / 16 - 8, '.'));
    ws.broadcast("last");
    for (int i = 0; i < 16; ++i) {
        boost::beast::flat_buffer buffer;
        late->read(buffer);
        EXPECT_EQ(boost::beast::buffers_to_string(buffer.data()).rfind(std::to_string(i), 0), 0u) << i;
    }
    boost::beast::flat_buffer buffer;
    late->read(buffer);
    EXPECT_EQ(boost::beast::buffers_to_string(buffer.data()), "last");
    EXPECT_EQ(ws.clientCount(), 1u);
}

struct SettingsCase {
    const char* name;
    const char* text;
    bool good;
    const char* error;  // a part of the error, for a bad one
};
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

const SettingsCase kSettingsCases[] = {
    {"AllOfThem",
     "# the operator's\nadmin_token = t0k3n\nregistrations_per_minute = 5\nlogins_per_minute=7\n\nhash_threads = 3\n"
     "hash_queue = 9\nsend_queue_bytes = 65536\n",
     true, ""},
    {"NoLineIsTheDefaults", "", true, ""},
    {"UnknownKey", "admin_token = x\nturbo = 1\n", false, "line 2: no setting \"turbo\""},
    {"NoEquals", "hash_threads 3\n", false, "line 1"},
    {"NoNumber", "hash_queue = many\n", false, "no value for hash_queue"},
    {"NoThreads", "hash_threads = 0\n", false, "no value for hash_threads"},
    {"TinyQueue", "send_queue_bytes = 10\n", false, "no value for send_queue_bytes"},
    {"NegativeLimit", "logins_per_minute = -1\n", false, "no value for logins_per_minute"},
};

class SettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsTest, ReadsTheOperatorsFileOrSaysWhichLineIsWrong) {
    server::Settings settings;
    std::string error;
    EXPECT_EQ(server::Settings::parse(GetParam().text, settings, error), GetParam().good) << error;
    if (!GetParam().good) {
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
        EXPECT_EQ(settings.hashThreads, server::Settings{}.hashThreads) << "a bad file changes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsTest, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFileTest, EverySettingIsRead) {
    server::Settings settings;
    std::string error;
    ASSERT_TRUE(server::Settings::parse(kSettingsCases[0].text, settings, error)) << error;
    EXPECT_EQ(settings.adminToken, "t0k3n");
    EXPECT_EQ(settings.registrationsPerMinute, 5);
    EXPECT_EQ(settings.loginsPerMinute, 7);
    EXPECT_EQ(settings.hashThreads, 3u);
    EXPECT_EQ(settings.hashQueue, 9u);
    EXPECT_EQ(settings.sendQueueBytes, 65536u);
}

}  // namespace
