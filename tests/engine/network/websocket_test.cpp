#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "network/WebSocket.h"
#include "platform/LocalConfig.h"
#include "servers/ChatServer.h"
#include "servers/EchoServer.h"
#include "servers/GameServer.h"
#include "servers/MultiplayRelay.h"
#include "support/Harness.h"
#include "support/SocketRecorder.h"
#include "support/Wait.h"

using engine::network::WebSocket;

namespace {

using Recorder = harness::SocketRecorder;

std::string wsUrl(uint16_t port) { return "ws://127.0.0.1:" + std::to_string(port); }

const std::vector<std::string> kGameProtocols = {"", "echo-protocol"};

// Connects two clients to the server on `port` and waits until both are open.
bool openBoth(uint16_t port, Recorder& ra, WebSocket& a, Recorder& rb, WebSocket& b,
              const std::vector<std::string>* protocols = nullptr) {
    return a.init(ra, wsUrl(port), protocols) && b.init(rb, wsUrl(port), protocols) &&
           harness::pumpUntil([&] { return ra.has("open") && rb.has("open"); });
}

class WebSocketTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(echo.start()); }
    void TearDown() override { engine::LocalConfig::getInstance()->clearOverrides(); }

    // Connects to the echo server and waits until both ends see the connection.
    bool openEcho(Recorder& r, WebSocket& ws) {
        return ws.init(r, wsUrl(echo.port())) &&
               harness::waitHeld([&] { return r.has("open") && echo.clientCount() >= 1; });
    }

    harness::Harness h;
    loopback::EchoServer echo;
};

TEST_F(WebSocketTest, EchoGivesOpenMessagesAndCloseInOrder) {
    Recorder r;
    WebSocket ws;
    ASSERT_TRUE(ws.init(r, wsUrl(echo.port()), &kGameProtocols));
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::CONNECTING);
    ws.send("too early");  // not open yet: dropped
    ASSERT_TRUE(harness::pumpUntil([&] { return r.has("open"); }));
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::OPEN);
    // Only the non-empty protocol is offered; the server picked none and that is fine.
    EXPECT_EQ(echo.lastOfferedProtocols(), "echo-protocol");
    EXPECT_EQ(ws.getProtocol(), "");
    ws.send("hello");
    ws.send("");
    const unsigned char bytes[] = {0, 1, 2, 255};
    ws.send(bytes, sizeof bytes);
    ASSERT_TRUE(harness::pumpUntil([&] { return r.events.size() == 4; }));
    ws.close();
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::CLOSING);
    ASSERT_TRUE(harness::pumpUntil([&] { return r.has("close"); }));
    EXPECT_EQ(r.events, (std::vector<std::string>{"open", "msg:hello", "msg:", "bin:4", "close"}));
    EXPECT_EQ(r.messages[2], std::string("\0\1\2\xff", 4));
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::CLOSED);
    ws.send("after close");  // dropped, no event
    h.frames(5);
    EXPECT_EQ(r.events.size(), 5u);
    EXPECT_TRUE(r.onMainThread);
}

TEST_F(WebSocketTest, ServerPickedProtocolIsReported) {
    loopback::EchoServer picky;
    picky.setSelectedProtocol("echo-protocol");
    ASSERT_TRUE(picky.start());
    Recorder r;
    WebSocket ws;
    ASSERT_TRUE(ws.init(r, wsUrl(picky.port()), &kGameProtocols));
    ASSERT_TRUE(harness::pumpUntil([&] { return r.has("open"); }));
    EXPECT_EQ(ws.getProtocol(), "echo-protocol");
}

TEST_F(WebSocketTest, ServerSideCloseGivesCloseWithoutError) {
    Recorder r;
    WebSocket ws;
    ASSERT_TRUE(openEcho(r, ws));
    echo.disconnectAll();
    ASSERT_TRUE(harness::pumpUntil([&] { return r.has("close"); }));
    EXPECT_EQ(r.events, (std::vector<std::string>{"open", "close"}));
}

TEST_F(WebSocketTest, RefusedConnectionsGiveConnectionFailureThenClose) {
    loopback::EchoServer gone;  // a port nobody listens on any more
    ASSERT_TRUE(gone.start());
    const std::string closedPort = wsUrl(gone.port());
    gone.stop();
    loopback::GameServer notWebSocket;  // answers the upgrade request with 404
    ASSERT_TRUE(notWebSocket.start());
    for (const std::string& url : {closedPort, wsUrl(notWebSocket.port()) + "/chat"}) {
        Recorder r;
        WebSocket ws;
        ASSERT_TRUE(ws.init(r, url, &kGameProtocols));
        ASSERT_TRUE(harness::pumpUntil([&] { return r.has("close"); })) << url;
        EXPECT_EQ(r.events, (std::vector<std::string>{"error:1", "close"})) << url;
        EXPECT_TRUE(r.onMainThread) << url;
    }
}

TEST_F(WebSocketTest, OversizedFrameBreaksTheConnectionWithAnError) {
    Recorder r;
    WebSocket ws;
    ASSERT_TRUE(openEcho(r, ws));
    echo.send(echo.clients()[0], std::string((16u << 20) + 1, 'x'));
    ASSERT_TRUE(harness::pumpUntil([&] { return r.has("close"); }));
    EXPECT_EQ(r.events, (std::vector<std::string>{"open", "error:2", "close"}));
}

TEST_F(WebSocketTest, ShutdownWithOpenSocketsIsCleanAndAFreshSocketWorks) {
    Recorder ra, rb;
    auto a = std::make_unique<WebSocket>();
    auto b = std::make_unique<WebSocket>();
    ASSERT_TRUE(openBoth(echo.port(), ra, *a, rb, *b));
    a->send("in flight");
    WebSocket::shutdownAll();
    h.frames(10);
    a->send("after shutdown");  // nobody to carry it: dropped
    a.reset();
    b.reset();
    Recorder rc;
    WebSocket c;
    ASSERT_TRUE(openEcho(rc, c));
    c.send("again");
    ASSERT_TRUE(harness::pumpUntil([&] { return rc.has("msg:again"); }));
}

TEST_F(WebSocketTest, ServerThatNeverAnswersTheHandshakeTimesOut) {
    engine::LocalConfig::getInstance()->setOverride("ws_connect_timeout", "1");
    loopback::GameServer silent;  // accepts the connection, holds the upgrade request forever
    silent.script("/", loopback::HttpReply{200, "", "text/plain", true});
    ASSERT_TRUE(silent.start());
    Recorder r;
    WebSocket ws;
    ASSERT_TRUE(ws.init(r, wsUrl(silent.port()), &kGameProtocols));
    ASSERT_TRUE(harness::pumpUntil([&] { return r.has("close"); }));
    EXPECT_EQ(r.events, (std::vector<std::string>{"error:0", "close"}));
}

// A peer that completes the handshake and then goes quiet: it never reads (so
// it answers no ping) and never writes, but holds the TCP connection open, as
// a vanished host behind a live NAT or a dropped network does.
class QuietPeer {
public:
    QuietPeer() : _acceptor(_io, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        _acceptor.async_accept([this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket) {
            if (ec) return;
            _ws = std::make_unique<Stream>(std::move(socket));
            _ws->async_accept([](boost::system::error_code) {});
        });
        _thread = std::thread([this] { _io.run(); });
    }
    ~QuietPeer() {
        _io.stop();
        _thread.join();
    }
    uint16_t port() const { return _acceptor.local_endpoint().port(); }

private:
    using Stream = boost::beast::websocket::stream<boost::asio::ip::tcp::socket>;
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    std::unique_ptr<Stream> _ws;
    std::thread _thread;
};

TEST_F(WebSocketTest, APeerThatGoesQuietTimesOutWithinTheIdleSetting) {
    engine::LocalConfig::getInstance()->setOverride("ws_idle_timeout", "0.5");
    QuietPeer peer;
    Recorder r;
    WebSocket ws;
    // Taken before the connection opens: the idle time runs from the open on the socket's own thread, which
    // the open event reaches this thread after, by however long a loaded machine takes.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(ws.init(r, wsUrl(peer.port()), &kGameProtocols));
    ASSERT_TRUE(harness::waitHeld([&] { return r.has("open"); }));
    ASSERT_TRUE(harness::waitHeld([&] { return r.has("close"); }));
    const double silentFor = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(r.events, (std::vector<std::string>{"open", "error:0", "close"}));
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::CLOSED);
    EXPECT_GE(silentFor, 0.5);  // not before the peer had its time to answer the ping
}

// The keep-alive pings are what keep a quiet but living connection open: a
// chat room where nobody speaks for a while must not be dropped.
TEST_F(WebSocketTest, AQuietPeerThatAnswersPingsStaysOpenPastTheIdleSetting) {
    // A period long enough that a loaded machine still answers its ping in time (the ping goes at half of it).
    engine::LocalConfig::getInstance()->setOverride("ws_idle_timeout", "3");
    Recorder r;
    WebSocket ws;
    ASSERT_TRUE(openEcho(r, ws));
    EXPECT_FALSE(harness::waitHeld([&] { return r.has("close"); }, 7));  // more than two idle periods
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::OPEN);
    ws.send("still here");
    ASSERT_TRUE(harness::pumpUntil([&] { return r.has("msg:still here"); }));
    EXPECT_EQ(r.events, (std::vector<std::string>{"open", "msg:still here"}));
}

TEST_F(WebSocketTest, MalformedAddressesAreRefusedAtInit) {
    for (const char* url : {"", "ws://", "http://127.0.0.1:1/", "ws://127.0.0.1:99999", "ws://a b/", "wss//x"}) {
        Recorder r;
        WebSocket ws;
        EXPECT_FALSE(ws.init(r, url)) << url;
    }
}

TEST_F(WebSocketTest, DestroyedSocketDeliversNothingAfterwards) {
    Recorder r;
    auto ws = std::make_unique<WebSocket>();
    ASSERT_TRUE(openEcho(r, *ws));
    ws->send("one");
    ws->send("two");
    // Wait until the echoes are queued for the main thread, then destroy before they are delivered.
    ASSERT_TRUE(harness::pumpUntil([&] { return echo.received().size() == 2; }));
    ws.reset();
    h.frames(30);
    for (const std::string& e : r.events) EXPECT_TRUE(e == "open" || e == "msg:one" || e == "msg:two") << e;
    EXPECT_FALSE(r.has("close"));
    ASSERT_TRUE(harness::waitHeld([&] { return echo.clientCount() == 0; }));
}

TEST_F(WebSocketTest, FramesArrivingAfterCloseAreDropped) {
    Recorder r;
    WebSocket ws;
    ASSERT_TRUE(openEcho(r, ws));
    echo.send(echo.clients()[0], "late");
    ws.close();
    ASSERT_TRUE(harness::pumpUntil([&] { return r.has("close"); }));
    EXPECT_FALSE(r.has("msg:late"));
}

TEST_F(WebSocketTest, RelayPairsTwoClientsAndRelaysTheirFrames) {
    loopback::MultiplayRelay relay;
    ASSERT_TRUE(relay.start());
    Recorder ra, rb;
    WebSocket a, b;
    ASSERT_TRUE(openBoth(relay.port(), ra, a, rb, b, &kGameProtocols));
    a.send("aOak_1200_77");
    ASSERT_TRUE(harness::pumpUntil([&] { return relay.received().size() == 1; }));
    b.send("aElm_900_78");
    ASSERT_TRUE(harness::pumpUntil([&] { return ra.has("msg:0Elm_900_78") && rb.has("msg:0Oak_1200_77"); }));
    a.send("412|13_500_600_142/j14_15_142");
    b.send("1race1");
    ASSERT_TRUE(harness::pumpUntil(
        [&] { return rb.has("msg:412|13_500_600_142/j14_15_142") && ra.has("msg:1race1"); }));
    // A partner that leaves is announced as a quit.
    b.close();
    ASSERT_TRUE(harness::pumpUntil([&] { return ra.has("msg:2Elm_900_78"); }));
}

TEST_F(WebSocketTest, ChatServerBroadcastsJoinMessageAndQuitLines) {
    loopback::ChatServer chat;
    ASSERT_TRUE(chat.start());
    Recorder ra, rb;
    WebSocket a, b;
    ASSERT_TRUE(openBoth(chat.port(), ra, a, rb, b, &kGameProtocols));
    a.send("08mb_Oak");
    ASSERT_TRUE(harness::pumpUntil([&] { return rb.has("msg:0Oak"); }));
    b.send("015mb_Elm");
    ASSERT_TRUE(harness::pumpUntil([&] { return ra.has("msg:0Elm"); }));
    a.send("garbage");  // ignored
    a.send("18mb_hello_there");
    ASSERT_TRUE(harness::pumpUntil([&] { return rb.has("msg:1Oak : hello_there"); }));
    b.send("215mb_Elm");
    ASSERT_TRUE(harness::pumpUntil([&] { return rb.has("msg:1Oak : hello_there") && ra.has("msg:2Elm"); }));
    EXPECT_EQ(ra.messages, (std::vector<std::string>{"0Oak", "0Elm", "1Oak : hello_there", "2Elm"}));

    loopback::ChatServer::Line line;
    EXPECT_TRUE(loopback::ChatServer::parseLine("115mb_x", line));
    EXPECT_EQ(line.language, 15);
    EXPECT_EQ(line.tag, "mb");
    for (const char* bad : {"", "0", "3mb_x", "0mb_x", "08_x", "08mbx"}) EXPECT_FALSE(loopback::ChatServer::parseLine(bad, line)) << bad;
}

}  // namespace

#include "support/TlsEchoServer.h"

namespace {

TEST_F(WebSocketTest, SecureEchoWithTheServersCertificateAndRefusalWithoutIt) {
    harness::TlsEchoServer tls(h.tempDir() + "/server.pem");
    ASSERT_TRUE(tls.ready());
    ASSERT_TRUE(tls.start());
    const std::string url = "wss://127.0.0.1:" + std::to_string(tls.port()) + "/";
    Recorder trusted;
    WebSocket secure;
    ASSERT_TRUE(secure.init(trusted, url, &kGameProtocols, h.tempDir() + "/server.pem"));
    ASSERT_TRUE(harness::pumpUntil([&] { return trusted.has("open"); }));
    secure.send("over tls");
    ASSERT_TRUE(harness::pumpUntil([&] { return trusted.has("msg:over tls"); }));

    // Without that certificate the server is not trusted: connection failure, then close.
    Recorder untrusted;
    WebSocket refused;
    ASSERT_TRUE(refused.init(untrusted, url, &kGameProtocols));
    ASSERT_TRUE(harness::pumpUntil([&] { return untrusted.has("close"); }));
    EXPECT_EQ(untrusted.events, (std::vector<std::string>{"error:1", "close"}));
    secure.close();
    ASSERT_TRUE(harness::pumpUntil([&] { return trusted.has("close"); }));
}

// A trusted certificate is not enough: it must be issued for the name connected to. The server's
// certificate names only 127.0.0.1, so "localhost" (the same machine) is refused.
TEST_F(WebSocketTest, TrustedCertificateForAnotherHostNameIsRefused) {
    harness::TlsEchoServer tls(h.tempDir() + "/server.pem");
    ASSERT_TRUE(tls.ready());
    ASSERT_TRUE(tls.start());
    Recorder r;
    WebSocket ws;
    ASSERT_TRUE(ws.init(r, "wss://localhost:" + std::to_string(tls.port()) + "/", &kGameProtocols,
                        h.tempDir() + "/server.pem"));
    ASSERT_TRUE(harness::pumpUntil([&] { return r.has("close"); }));
    EXPECT_EQ(r.events, (std::vector<std::string>{"error:1", "close"}));
}

}  // namespace
