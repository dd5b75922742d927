// The multiplay relay with clients of the game's own WebSocket: the empty join
// of a player who waits alone (so exactly one of a pair is the host), a pair,
// the frames it keeps to itself, and frames over its size limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "network/WebSocket.h"
#include "servers/MultiplayRelay.h"
#include "support/Harness.h"
#include "support/SocketRecorder.h"
#include "support/Wait.h"

using engine::network::WebSocket;

namespace {

const std::vector<std::string> kProtocols = {"", "echo-protocol"};

class RelayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(relay.start()); }

    bool open(harness::SocketRecorder& r, WebSocket& ws) {
        return ws.init(r, "ws://127.0.0.1:" + std::to_string(relay.port()), &kProtocols) &&
               harness::pumpUntil([&] { return r.has("open"); });
    }

    harness::Harness h;
    loopback::MultiplayRelay relay;
    harness::SocketRecorder ra, rb;
    WebSocket a, b;
};

TEST_F(RelayTest, TheOneWhoWaitsAloneHearsTheEmptyJoinAndThePairHearsEachOther) {
    ASSERT_TRUE(open(ra, a));
    ASSERT_TRUE(open(rb, b));
    a.send("aOak_1200_77");
    ASSERT_TRUE(harness::pumpUntil([&] { return ra.has("msg:0"); }));
    b.send("aElm_900_78");
    ASSERT_TRUE(harness::pumpUntil([&] { return ra.messages.size() == 2 && rb.messages.size() == 1; }));
    EXPECT_EQ(ra.messages, (std::vector<std::string>{"0", "0Elm_900_78"}));
    EXPECT_EQ(rb.messages, std::vector<std::string>{"0Oak_1200_77"});  // the second never waited: not the host
}

TEST_F(RelayTest, TheFirstMemberOfANamedRoomHearsTheEmptyJoinAndAThirdIsRefused) {
    harness::SocketRecorder rc;
    WebSocket c;
    ASSERT_TRUE(open(ra, a));
    ASSERT_TRUE(open(rb, b));
    ASSERT_TRUE(open(rc, c));
    a.send("0den_Oak");
    ASSERT_TRUE(harness::pumpUntil([&] { return ra.has("msg:0"); }));
    b.send("0den_Elm");
    ASSERT_TRUE(harness::pumpUntil([&] { return ra.has("msg:0Elm") && rb.has("msg:0Oak"); }));
    c.send("0den_Ash");
    ASSERT_TRUE(harness::pumpUntil([&] { return rc.has("msg:0err_0"); }));
    EXPECT_EQ(rb.messages, std::vector<std::string>{"0Oak"});
}

TEST_F(RelayTest, AFrameOverTheLimitIsRefusedWithALogLineAndThePairGoesOn) {
    servertest::LogLines logs;
    ASSERT_TRUE(open(ra, a));
    ASSERT_TRUE(open(rb, b));
    a.send("aOak_1200_77");
    ASSERT_TRUE(harness::pumpUntil([&] { return ra.has("msg:0"); }));
    b.send("aElm_900_78");
    ASSERT_TRUE(harness::pumpUntil([&] { return rb.has("msg:0Oak_1200_77"); }));
    const std::string atLimit = "4" + std::string(server::MultiplayRelay::kMaxRelayFrame - 1, '1');
    a.send(atLimit + "1");  // one byte over
    a.send("q");            // the host's close of the room is the relay's own
    a.send(atLimit);
    ASSERT_TRUE(harness::pumpUntil([&] { return rb.messages.size() == 2; }));
    EXPECT_EQ(rb.messages[1], atLimit);
    EXPECT_EQ(logs.count("relay: refused a frame of"), 1u);
    EXPECT_EQ(relay.partnerOf(relay.clients()[0]), relay.clients()[1]);
}

}  // namespace
