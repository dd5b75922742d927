// The wrapper of both real-time channels over an echo server on loopback:
// texts held while connecting, sends after close, an empty message, and a
// wrapper that goes while its connection is still being opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/NetworkWebSocket.h"
#include "servers/EchoServer.h"
#include "support/Harness.h"
#include "support/Wait.h"

using engine::network::WebSocket;

namespace {

class NetworkWebSocketTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running. The server must be up before
    // url() is called, since the address contains its port.
    void SetUp() override { ASSERT_TRUE(echo.start()); }

    std::string url() const { return "ws://127.0.0.1:" + std::to_string(echo.port()); }
    std::vector<std::string> serverGot() const {
        std::vector<std::string> texts;
        for (const loopback::Frame& f : echo.received()) texts.push_back(f.data);
        return texts;
    }
    // A wrapper whose events are written into `events`.
    std::unique_ptr<NetworkWebSocket> recording(std::vector<std::string>& events) {
        auto ws = NetworkWebSocket::create(url());
        // Returns null when the connection cannot be started, which is why callers assert the
        // result first. The callbacks are set after connect, and tests replace them later still,
        // before any frames are pumped.
        if (!ws->connect()) return nullptr;
        // The callbacks hold a reference to the caller's vector. The tests declare it before the
        // wrapper, so the wrapper is destroyed first.
        ws->setOnConnectionOpenedCallBack([&events] { events.push_back("open"); });
        ws->setOnMessageReceivedCallBack([&events](const std::string& m) { events.push_back("msg:" + m); });
        ws->setOnConnectionClosedCallBack([&events] { events.push_back("close"); });
        ws->setOnErrorOccurredCallBack([&events](const WebSocket::ErrorCode& e) {
            events.push_back(std::string("error:") + NetworkWebSocket::errorName(e));
        });
        return ws;
    }

    harness::Harness h;
    loopback::EchoServer echo;
};

TEST_F(NetworkWebSocketTest, TextsSentWhileConnectingGoOutInOrderBeforeWhatTheOpenedCallbackSends) {
    std::vector<std::string> events;
    auto ws = recording(events);
    ASSERT_TRUE(ws);
    EXPECT_EQ(ws->getState(), WebSocket::State::CONNECTING);
    // Replaces the callback that records open, so the four events awaited below are the four
    // echoes.
    ws->setOnConnectionOpenedCallBack([&] { ws->send("hello"); });
    for (const char* text : {"one", "two", "three"}) EXPECT_TRUE(ws->send(text));
    ASSERT_TRUE(harness::pumpUntil([&] { return events.size() == 4; }));
    EXPECT_EQ(serverGot(), (std::vector<std::string>{"one", "two", "three", "hello"}));
    EXPECT_EQ(events, (std::vector<std::string>{"msg:one", "msg:two", "msg:three", "msg:hello"}));
    // The empty name of the list is not offered; the other one is.
    EXPECT_EQ(echo.lastOfferedProtocols(), "echo-protocol");
}

TEST_F(NetworkWebSocketTest, ASendAfterCloseIsDroppedWithoutAWord) {
    std::vector<std::string> events;
    auto ws = recording(events);
    ASSERT_TRUE(ws);
    EXPECT_TRUE(ws->close());  // still connecting: nothing happens
    ASSERT_TRUE(harness::pumpUntil([&] { return ws->getState() == WebSocket::State::OPEN; }));
    EXPECT_TRUE(ws->close());
    // Waits for the close itself to be reported, so the send below meets a finished connection and
    // not one still closing.
    ASSERT_TRUE(harness::pumpUntil([&] { return !events.empty() && events.back() == "close"; }));
    // True does not mean sent: the text is dropped, and the caller gets no sign of it.
    EXPECT_TRUE(ws->send("late"));
    // Gives a stray text or error event time to arrive before the checks that there is none.
    h.frames(20);
    EXPECT_TRUE(serverGot().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close"}));
}

TEST_F(NetworkWebSocketTest, AZeroLengthMessageReachesTheCallbackAsAnEmptyText) {
    std::vector<std::string> events;
    auto ws = recording(events);
    ASSERT_TRUE(ws);
    // Waits for both ends: the wrapper may be open before the server counts its client, and
    // clients()[0] needs that entry.
    ASSERT_TRUE(harness::waitHeld([&] { return !events.empty() && echo.clientCount() == 1; }));
    echo.send(echo.clients()[0], "");
    ASSERT_TRUE(harness::pumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"open", "msg:"}));
}

TEST_F(NetworkWebSocketTest, AWrapperDestroyedWhileConnectingCallsNothingBack) {
    std::vector<std::string> events;
    auto ws = recording(events);
    ASSERT_TRUE(ws);
    ws->send("held");
    // Destroyed before any frame is pumped, so the connection is not open yet and the held text is
    // still unsent.
    ws.reset();
    h.frames(60);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(serverGot().empty());
    // The wrapper's end must also release the server's side, or the connection would linger there.
    ASSERT_TRUE(harness::waitHeld([&] { return echo.clientCount() == 0; }));
}

TEST_F(NetworkWebSocketTest, ARefusedAddressIsToldOnlyToTheCaller) {
    auto ws = NetworkWebSocket::create("http://127.0.0.1:1/");
    // The http scheme is refused at once, so the false return is the whole report. The wrapper
    // stays usable: send still returns true and the state reads CLOSED.
    EXPECT_FALSE(ws->connect());
    EXPECT_TRUE(ws->send("nowhere"));
    EXPECT_EQ(ws->getState(), WebSocket::State::CLOSED);
    auto unstarted = NetworkWebSocket::create(url());
    EXPECT_EQ(unstarted->getState(), WebSocket::State::CONNECTING);  // no client yet
    EXPECT_TRUE(unstarted->send("before connect"));                  // dropped
    EXPECT_EQ(unstarted->getSocket(), nullptr);
}

}  // namespace
