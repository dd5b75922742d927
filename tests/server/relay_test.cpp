// The multiplay relay with clients of the game's own WebSocket: the empty join
// of a player who waits alone (so exactly one of a pair is the host), a pair,
// the frames it keeps to itself, frames over its size limit, and the silence
// rule of a match on a clock of the test's own.
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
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
    void SetUp() override {
        relay.setClock([this] { return now.load(); });
        ASSERT_TRUE(relay.start());
    }

    bool open(harness::SocketRecorder& r, WebSocket& ws) {
        return ws.init(r, "ws://127.0.0.1:" + std::to_string(relay.port()), &kProtocols) &&
               harness::pumpUntil([&] { return r.has("open"); });
    }

    harness::Harness h;
    std::atomic<double> now{0};  // the relay's clock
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

// ---------------------------------------------------------------- silence in a match

struct SilenceCase {
    const char* name;
    const char* aSends;  // a's last frame, at time 0
    const char* bSends;  // b's last frame, at bAt
    double bAt;
    double checkAt;      // the relay looks for silence then
    bool bTold;          // b hears a's quit frame, as if a had disconnected
    bool aClosed, bClosed;
    friend void PrintTo(const SilenceCase& c, std::ostream* os) { *os << c.name; }
};

const double kLimit = server::MultiplayRelay::kSilenceLimit;
const SilenceCase kSilenceCases[] = {
    {"a falls silent while b plays", "3100", "z5_-1_00000000", kLimit - 1, kLimit + 0.1, true, true, false},
    {"a falls silent after its first batch", "9500_7_1800_600_0", "3100", kLimit - 1, kLimit + 0.1, true, true,
     false},
    {"both fall silent", "3100", "3100", 0, kLimit + 0.1, false, true, true},
    {"b is silent for half the limit", "3100", "z5_-1_00000000", kLimit / 2 - 0.1, kLimit + 0.1, false, true, true},
    {"both are heard within the limit", "3100", "z5_-1_00000000", 1, kLimit - 0.01, false, false, false},
    {"a pair still in the lobby", "1race0", "3", 0, 100 * kLimit, false, false, false},
};

class SilenceTest : public RelayTest, public ::testing::WithParamInterface<SilenceCase> {
protected:
    bool pairUp() {
        if (!open(ra, a) || !open(rb, b)) return false;
        a.send("aOak_1200_77");
        if (!harness::pumpUntil([&] { return ra.has("msg:0"); })) return false;
        b.send("aElm_900_78");
        return harness::pumpUntil([&] { return rb.has("msg:0Oak_1200_77") && ra.has("msg:0Elm_900_78"); });
    }
    // `client` sends `frame` at `time` of the relay's clock; true once the relay has dealt with it (the
    // partner heard it: a frame is recorded before the relay acts on it).
    bool sendAt(WebSocket& client, const std::string& frame, double time) {
        now = time;
        client.send(frame);
        harness::SocketRecorder& partner = &client == &a ? rb : ra;
        return harness::pumpUntil([&] { return partner.has("msg:" + frame); });
    }
};

// A player in its match that stays silent for the limit has lost its link: its partner is told as if
// it had left (it wins), and it is closed. A partner silent too (the network between them failed) is
// closed as well, and neither is told. Players in the lobby are never timed.
TEST_P(SilenceTest, ASilentPlayerInItsMatchIsClosedAndItsPartnerToldUnlessBothWentQuiet) {
    const SilenceCase& c = GetParam();
    ASSERT_TRUE(pairUp());
    ASSERT_TRUE(sendAt(a, c.aSends, 0));
    ASSERT_TRUE(sendAt(b, c.bSends, c.bAt));
    now = c.checkAt;
    relay.checkSilence();
    if (c.aClosed) { ASSERT_TRUE(harness::pumpUntil([&] { return ra.has("close"); })); }
    if (c.bClosed) { ASSERT_TRUE(harness::pumpUntil([&] { return rb.has("close"); })); }
    if (c.bTold) { ASSERT_TRUE(harness::pumpUntil([&] { return rb.has("msg:2Oak_1200_77"); })); }
    if (!c.aClosed && !c.bClosed) {
        // Still a pair: each hears the other.
        a.send("1hi");
        b.send("1yo");
        ASSERT_TRUE(harness::pumpUntil([&] { return rb.has("msg:1hi") && ra.has("msg:1yo"); }));
    }
    EXPECT_EQ(rb.has("msg:2Oak_1200_77"), c.bTold);
    EXPECT_FALSE(ra.has("msg:2Elm_900_78"));
    EXPECT_EQ(ra.has("close"), c.aClosed);
    EXPECT_EQ(rb.has("close"), c.bClosed);
    if (c.bTold) { EXPECT_EQ(relay.partnerOf(relay.clients().front()), 0) << "the pair is dissolved"; }
}

INSTANTIATE_TEST_SUITE_P(Pairs, SilenceTest, ::testing::ValuesIn(kSilenceCases),
                         [](const ::testing::TestParamInfo<SilenceCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

}  // namespace
