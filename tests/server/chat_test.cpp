// The chat server's names, with clients over real sockets: a name is the
// connection's that joined with it until it leaves, a second join with it is
// refused, a client without a name neither speaks nor quits, and a quit is
// announced only for the quitting client's own name.
#include <gtest/gtest.h>

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "server/ChatServer.h"

namespace {

namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// A chat client of its own connection that keeps every line it hears, read on a thread of its own.
class ChatClient {
public:
    explicit ChatClient(uint16_t port) : _ws(_io) {
        _ws.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port});
        _ws.handshake("127.0.0.1", "/");
        _ws.text(true);
        _reader = std::thread([this] {
            for (;;) {
                boost::beast::flat_buffer buffer;
                boost::beast::error_code ec;
                _ws.read(buffer, ec);
                if (ec) break;
                std::lock_guard<std::mutex> lock(_mutex);
                _heard.push_back(boost::beast::buffers_to_string(buffer.data()));
            }
            _closed = true;
        });
    }
    ~ChatClient() {
        boost::beast::error_code ignored;
        _ws.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
        _reader.join();
    }
    void say(const std::string& line) {
        std::lock_guard<std::mutex> lock(_writeMutex);
        _ws.write(boost::asio::buffer(line));
    }
    std::vector<std::string> heard() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _heard;
    }
    bool hears(const std::string& line) {
        return servertest::waitUntil([&] {
            auto lines = heard();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
    }

private:
    boost::asio::io_context _io;
    websocket::stream<tcp::socket> _ws;
    std::thread _reader;
    std::mutex _writeMutex;
    mutable std::mutex _mutex;
    std::vector<std::string> _heard;
    std::atomic<bool> _closed{false};
};

class ChatNameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(chat.start()); }
    std::unique_ptr<ChatClient> joined(const std::string& name) {
        auto client = std::make_unique<ChatClient>(chat.port());
        client->say("08mb_" + name);
        EXPECT_TRUE(client->hears("0" + name)) << name;
        return client;
    }

    server::ChatServer chat;
};

TEST_F(ChatNameTest, ASecondJoinWithANameInUseIsRefusedAndCannotSpeakOrQuitInItsName) {
    auto alice = joined("Alice");
    auto watcher = joined("Wes");
    servertest::LogLines log;
    ChatClient impostor(chat.port());
    impostor.say("08mb_Alice");
    ASSERT_TRUE(impostor.hears(server::ChatServer::kNameTaken));
    impostor.say("18mb_I am Alice : give me your gems");
    impostor.say("28mb_Alice");
    ASSERT_TRUE(servertest::waitUntil([&] { return log.count("ignored") >= 2; }));
    alice->say("18mb_still me");
    ASSERT_TRUE(watcher->hears("1Alice : still me"));
    // The watcher heard its own join and Alice's line, and nothing in Alice's name from anyone else.
    const std::vector<std::string> expected = {"0Wes", "1Alice : still me"};
    EXPECT_EQ(watcher->heard(), expected);
    EXPECT_EQ(log.count("joined with a name in use; refused"), 1u);
}

TEST_F(ChatNameTest, AQuitIsAnnouncedForTheQuittersOwnNameOnlyAndFreesIt) {
    auto alice = joined("Alice");
    auto bob = joined("Bob");
    // Bob's quit line names Alice: the quit is Bob's.
    bob->say("28mb_Alice");
    ASSERT_TRUE(alice->hears("2Bob"));
    bob->say("18mb_after");
    // Alice's name is still hers; Bob's is free for the next to join.
    auto again = joined("Bob");
    alice->say("18mb_here");
    ASSERT_TRUE(again->hears("1Alice : here"));
    for (const std::string& line : alice->heard()) {
        EXPECT_NE(line, "2Alice");
        EXPECT_NE(line, "1Bob : after");
    }
}

TEST_F(ChatNameTest, ANameIsFreeOnceItsConnectionHasGone) {
    auto watcher = joined("Wes");
    {
        auto alice = joined("Alice");
    }
    ASSERT_TRUE(watcher->hears("2Alice"));
    auto next = joined("Alice");
    next->say("18mb_hi");
    EXPECT_TRUE(watcher->hears("1Alice : hi"));
}

TEST_F(ChatNameTest, NamesAndTextsPastTheirSizeAreIgnored) {
    auto watcher = joined("Wes");
    servertest::LogLines log;
    ChatClient longName(chat.port());
    longName.say("08mb_" + std::string(server::ChatServer::kMaxName + 1, 'n'));
    watcher->say("18mb_" + std::string(server::ChatServer::kMaxText + 1, 't'));
    watcher->say("18mb_" + std::string(server::ChatServer::kMaxText, 't'));
    ASSERT_TRUE(watcher->hears("1Wes : " + std::string(server::ChatServer::kMaxText, 't')));
    EXPECT_EQ(watcher->heard().size(), 2u);
    EXPECT_EQ(log.count("ignored"), 2u);
}

}  // namespace
