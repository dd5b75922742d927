// The channel's tick and its ends: the 0.3 s rule, a queue that a closed
// channel drops, the quit that disconnect still sends; and, in a match, the
// peer's commands over the relay, liveness on the fixed-step clock, a peer
// that goes away (the relay says so) ending the battle as a win, this side's
// own link going (its channel closed, its ping unanswered) ending it as
// disconnected, and a side out of step telling the peer before it closes.
#include <functional>
#include <ostream>

#include "base/Log.h"
#include "game/multiplay/MultiplayFixture.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

Msg move(int id) {
    Msg m;
    m.msgType = "4";
    m.sourceIDs = std::to_string(id);
    m.value0 = 10;
    m.value1 = 20;
    m.startTime = 30;
    return m;
}

TEST_F(ChannelTest, TheCallThatPassesThreeTenthsSendsNothingAndTheNextSendsWhatGathered) {
    ASSERT_TRUE(peer.pair(mm));
    mm->collectTime = 0;
    mm->msgList.push_back(move(1));
    mm->update(0.2f);  // 0.2 s collected: sent
    EXPECT_TRUE(mm->msgList.empty());
    mm->msgList.push_back(move(2));
    mm->update(0.2f);  // 0.4 s: this call sends nothing and starts over
    EXPECT_EQ(mm->msgList.size(), 1u);
    EXPECT_EQ(mm->collectTime, 0);
    mm->msgList.push_back(move(3));
    mm->update(0.2f);  // what gathered goes out as one frame
    EXPECT_TRUE(mm->msgList.empty());
    ASSERT_TRUE(peer.hears("42_10_20_30/43_10_20_30"));
    EXPECT_EQ(peer.recorder.messages, (std::vector<std::string>{"41_10_20_30", "42_10_20_30/43_10_20_30"}));
}

TEST_F(ChannelTest, CommandsQueuedWhileClosedAreGoneAfterTheNextUpdate) {
    mm->msgList.push_back(move(1));
    mm->update(0.1f);
    EXPECT_TRUE(mm->msgList.empty());
    ASSERT_TRUE(peer.pair(mm));
    mm->disconnect();
    mm->msgList.push_back(move(2));
    mm->update(0.1f);
    EXPECT_TRUE(mm->msgList.empty());
    // The relay tells the peer its partner left once it has seen the close, after anything sent before it.
    ASSERT_TRUE(peer.hears("2Oak_1000_77"));
    EXPECT_EQ(peer.recorder.messages, std::vector<std::string>{"2Oak_1000_77"});
}

// The battle HUD's exit and the lobby's close queue the quit and disconnect at once.
TEST_F(ChannelTest, TheQuitOfSendQuitAndDisconnectReachesThePeer) {
    ASSERT_TRUE(peer.pair(mm));
    mm->sendQuit();
    mm->disconnect();
    EXPECT_FALSE(mm->isConnected);
    EXPECT_EQ(mm->enemyRace, -1);
    ASSERT_TRUE(peer.hears("2"));
    EXPECT_EQ(peer.recorder.messages, std::vector<std::string>{"2"});
    // The quit dissolved the pair and the manager's connection is gone.
    ASSERT_TRUE(harness::waitHeld([&] { return peer.relay.clientCount() == 1; }, kIoBound));
}

TEST_F(ChannelTest, AReplacedConnectionNoLongerSpeaksForTheChannel) {
    ASSERT_TRUE(peer.pair(mm));
    mm->connect();  // a new connection; the old one is closed
    ASSERT_TRUE(harness::waitHeld([&] { return mm->isConnected && peer.relay.clientCount() == 2; }, kIoBound));
    h.frames(30);
    EXPECT_TRUE(mm->isConnected);  // the old connection's close did not count
    // The relay told the peer its partner left; the new connection waits unpaired.
    ASSERT_TRUE(peer.hears("2Oak_1000_77"));
}

// A multiplayer stage keeps what the peer's world sent before this one was built; leftovers of an
// earlier match go when the channel connects for the next.
TEST_F(ChannelTest, ANewConnectionStartsWithoutAnEarlierMatchsCommands) {
    mm->msgList.push_back(move(1));
    mm->rmsgList.push_back(move(2));
    mm->setOwnStartSecond(100);
    mm->setPeerStartSecond(100);
    mm->connect();
    EXPECT_TRUE(mm->msgList.empty());
    EXPECT_TRUE(mm->rmsgList.empty());
    EXPECT_FALSE(mm->isStartAgreed());
}

// ---------------------------------------------------------------- in a match

TEST_F(MatchChannelTest, ThePeersCommandOverTheRelayMovesItsUnit) {
    startMatch(2);
    ASSERT_TRUE(world->isMultiplayStarted);
    EnemyBase* theirs = place(UnitType::kSwordman, 1, Vec2(525, 325));
    theirs->unitID = 7;
    h.frames(1);
    peer.socket.send("47_300_200_" + std::to_string(world->gameFrameTimer));
    // The world steps no further while the command crosses the relay: it is due when it arrives.
    ASSERT_TRUE(harness::waitHeld([&] { return !mm->rmsgList.empty(); }, kIoBound));
    EXPECT_TRUE(h.framesUntil([&] { return theirs->moveFlagPos == Vec2(300, 200); }, 0.2));
    EXPECT_EQ(world->refusedPeerCommands, 0);
}

// A stepping world's marks reach the peer alone, and a frame of commands ends with one.
TEST_F(MatchChannelTest, MarksReachThePeerAndAFrameOfCommandsEndsWithOne) {
    startMatch(2);
    ASSERT_TRUE(world->isMultiplayStarted);
    ASSERT_TRUE(peer.hears("o"));  // the stage's own ping, answered so that the match goes on
    peer.socket.send("p");
    // Every batch is a detail line: the log capture gets it, a run without --verbose prints nothing.
    harness::LogCapture logs;
    engine::setLogQuiet(false);  // the capture keeps stderr quiet: print what a run without --verbose prints
    ::testing::internal::CaptureStderr();
    // The world steps on the game's clock until a flush sends its mark (at least once a keep-alive
    // period); the clock stands while the relay carries it.
    const bool sent = h.framesUntil([&] { return logs.contains("sends z"); }, 2 * MultiplayManager::kKeepAliveSeconds);
    const bool marked = sent && peer.hearsOne([](const std::string& m) { return m[0] == 'z'; });
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(sent) << "no mark left";
    ASSERT_TRUE(marked);
    EXPECT_EQ(printed.find("sends z"), std::string::npos) << printed;
    HMsg move;
    move.msgType = "4";
    move.sourceIDs = "1";
    move.value0 = 300;
    move.value1 = 200;
    const int frame = world->gameFrameTimer;
    world->queueOwnOrder(move, frame);
    const std::string piece = "41_300_200_" + std::to_string(frame + HelloWorld::kCommandLead) + "/z";
    EXPECT_TRUE(peer.hearsOne([&](const std::string& m) { return m.rfind(piece, 0) == 0; }));
}

// The stage's set-up ping is answered; then nothing arrives for the liveness limit, and the manager pings.
TEST_F(MatchChannelTest, SilenceForTheLimitSendsAPing) {
    startMatch(2);
    ASSERT_TRUE(peer.hears("o"));  // the stage's own ping
    peer.socket.send("p");
    ASSERT_TRUE(harness::waitHeld([&] { return mm->isPingSuccess; }, kIoBound));
    const double lastHeard = mm->lastMsgTime;
    peer.recorder.messages.clear();
    // Measured when the ping leaves, on the fixed-step clock alone: nothing arrives meanwhile.
    ASSERT_TRUE(h.framesUntil([&] { return mm->pingStartTime > lastHeard; }, 2 * kLivenessLimit));
    const double silence = mm->pingStartTime - lastHeard;
    EXPECT_GE(silence, kLivenessLimit);
    EXPECT_LT(silence, kLivenessLimit + 0.1);
    EXPECT_FALSE(world->isGameEnded);
    EXPECT_TRUE(peer.hears("o"));
}

struct SilentPeerCase {
    const char* name;
    bool multiplayer;
    friend void PrintTo(const SilentPeerCase& c, std::ostream* os) { *os << c.name; }
};

class SilentPeerTest : public MatchChannelTest, public ::testing::WithParamInterface<SilentPeerCase> {};

// A ping unanswered for the limit, with no word of the relay that the peer left: this side's own link
// is what failed. Its match ends as disconnected, not as a win; only a match of its own.
TEST_P(SilentPeerTest, AnUnansweredPingEndsTheMatchAsDisconnectedOnlyInAMultiplayerWorld) {
    const bool multiplayer = GetParam().multiplayer;
    if (multiplayer)
        startMatch(2);
    else
        start(2);
    // The stage's ping leaves as the match starts; the idle one once the channel was silent for the limit.
    // The clock stands while the relay carries it.
    ASSERT_TRUE(h.framesUntil([&] { return !mm->isPingSuccess; }, 2 * kLivenessLimit)) << "no ping left";
    ASSERT_TRUE(peer.hearsStill("o"));
    const double sent = mm->pingStartTime;
    while (fixedClock() < sent + kLivenessLimit - 0.05) h.frames(1);
    EXPECT_FALSE(world->isGameEnded);
    EXPECT_TRUE(mm->isConnected);
    EXPECT_EQ(mm->pingStartTime, sent);  // no second ping moved the time-out on
    while (fixedClock() < sent + kLivenessLimit + 0.1) h.frames(1);
    EXPECT_EQ(world->isGameEnded, multiplayer);
    EXPECT_EQ(world->matchBreak, multiplayer ? HelloWorld::kDisconnected : HelloWorld::kNoBreak);
    EXPECT_EQ(mm->isConnected, !multiplayer);
}

INSTANTIATE_TEST_SUITE_P(Worlds, SilentPeerTest,
                         ::testing::Values(SilentPeerCase{"multiplayer", true}, SilentPeerCase{"single_play", false}),
                         CaseName());

struct GoneCase {
    const char* name;
    void (*leave)(RelayPeer& peer);
    bool won;           // else it ends as disconnected
    bool channelStays;  // the manager's own connection outlives the match
    friend void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }
};

// The peer sent nothing since its "p": the relay's clock passes the limit, and the manager's ping
// shows the relay that this side still plays.
void peerFallsSilent(RelayPeer& p) {
    p.relayTime = server::MultiplayRelay::kSilenceLimit + 0.5;
    MultiplayManager* mm = MultiplayManager::getInstance();
    p.recorder.messages.clear();
    mm->ping();
    mm->update(0);
    // Relayed: the relay has heard it at the new time.
    ASSERT_TRUE(waitForIo([&] {
        return std::any_of(p.recorder.messages.begin(), p.recorder.messages.end(),
                           [](const std::string& m) { return m[0] == 'o'; });
    }));
    p.relay.checkSilence();
}

const GoneCase kGoneCases[] = {
    {"the peer quits as the lobby does", [](RelayPeer& p) { p.socket.send("2"); }, true, true},
    {"the peer drops its connection", [](RelayPeer& p) { p.socket.close(); }, true, true},
    {"the peer falls silent past the limit", peerFallsSilent, true, true},
    {"the relay closes the channel", [](RelayPeer& p) { p.relay.disconnect(p.managerClient()); }, false, false},
    {"the relay vanishes", [](RelayPeer& p) { p.relay.stop(); }, false, false},
};

class GoneTest : public MatchChannelTest, public ::testing::WithParamInterface<GoneCase> {};

// A peer that left (told by the relay) gives this side the win; this side's own channel gone gives
// nobody the win. Exactly one side wins when one side's network fails, neither when the relay goes.
TEST_P(GoneTest, TheRunningMatchEndsByWhoseLinkWent) {
    startMatch(2);
    ASSERT_TRUE(peer.hearsStill("o"));
    peer.socket.send("p");
    ASSERT_TRUE(waitForIo([&] { return mm->isPingSuccess; }));
    GetParam().leave(peer);
    // Each way reaches the manager as an event of its channel, which ends the match on arrival.
    ASSERT_TRUE(waitForIo([&] { return world->isGameEnded; }));
    EXPECT_EQ(!world->isGameOver, GetParam().won) << "ended as a win";
    EXPECT_EQ(world->matchBreak, GetParam().won ? HelloWorld::kNoBreak : HelloWorld::kDisconnected);
    EXPECT_EQ(mm->isConnected, GetParam().channelStays);
}

INSTANTIATE_TEST_SUITE_P(Ways, GoneTest, ::testing::ValuesIn(kGoneCases), CaseName());

// A world that waits for the peer sends nothing new, yet the relay must hear that it plays.
class WaitingMatchTest : public MatchChannelTest {
protected:
    WaitingMatchTest() { peerKeepsPace = false; }
    // The frames of the manager's the relay has that carry a mark.
    size_t marksSent() const {
        size_t count = 0;
        for (const loopback::Frame& f : peer.relay.received())
            if (f.client == peer.managerClient() && (f.data[0] == 'z' || f.data.find("/z") != std::string::npos)) ++count;
        return count;
    }
};

TEST_F(WaitingMatchTest, AWorldWaitingForThePeerStillSendsItsMarkEverySecond) {
    startMatch(2);
    ASSERT_TRUE(peer.hearsStill("o"));
    peer.socket.send("p");
    ASSERT_TRUE(waitForIo([&] { return mm->isPingSuccess; }));
    for (int i = 0; i < 100 && !world->isStalled; ++i) h.frames(1);
    ASSERT_TRUE(world->isStalled);
    // Everything sent before the wait has come: its last mark is the one it waits with.
    const std::string waiting = "z" + std::to_string(HelloWorld::kCommandLead - 1) + "_";
    ASSERT_TRUE(waitForIo([&] {
        for (const loopback::Frame& f : peer.relay.received())
            if (f.client == peer.managerClient() && f.data.find(waiting) != std::string::npos) return true;
        return false;
    }));
    const size_t before = marksSent();
    h.advance(3 * MultiplayManager::kKeepAliveSeconds + 0.05);
    EXPECT_EQ(world->gameFrameTimer, HelloWorld::kCommandLead);  // it waited all along
    EXPECT_TRUE(waitForIo([&] { return marksSent() >= before + 3; })) << marksSent() - before << " marks";
}

// The peer's mark carries another hash for frame 60: this side ends out of step, and the peer hears
// why before the relay tells it the connection went, so it ends out of step too rather than win.
TEST_F(MatchChannelTest, AnOutOfStepSideTellsThePeerBeforeItCloses) {
    startMatch(2);
    while (world->gameFrameTimer <= HelloWorld::kHashInterval) h.frames(1);
    const uint32_t* own = world->ownHashOf(HelloWorld::kHashInterval);
    ASSERT_NE(own, nullptr);
    const std::string notice = MultiplayManager::writeOutOfStep(HelloWorld::kHashInterval, *own);
    peer.recorder.messages.clear();
    peer.socket.send(MultiplayManager::writeMark(world->gameFrameTimer + 5, HelloWorld::kHashInterval, *own ^ 1));
    ASSERT_TRUE(waitForIo([&] { return world->isGameEnded; }));
    EXPECT_EQ(world->matchBreak, HelloWorld::kOutOfStep);
    ASSERT_TRUE(waitForIo([&] { return peer.heard("2Oak_1000_77"); }));
    const std::vector<std::string>& heard = peer.recorder.messages;
    auto told = std::find_if(heard.begin(), heard.end(),
                             [&](const std::string& m) { return m.find(notice) != std::string::npos; });
    auto gone = std::find(heard.begin(), heard.end(), "2Oak_1000_77");
    ASSERT_NE(told, heard.end()) << "the notice " << notice << " never came";
    EXPECT_LT(told - heard.begin(), gone - heard.begin());
}

// Leaving on purpose is the HUD's to show: the channel's own close does not end the battle.
TEST_F(MatchChannelTest, LeavingTheMatchOnPurposeDoesNotEndItAsAWin) {
    startMatch(2);
    ASSERT_TRUE(peer.hears("o"));
    mm->sendQuit();
    mm->disconnect();
    ASSERT_TRUE(peer.hears("2"));
    ASSERT_TRUE(harness::waitHeld([&] { return peer.relay.clientCount() == 1; }, kIoBound));
    h.frames(30);
    EXPECT_FALSE(world->isGameEnded);
}

}  // namespace
