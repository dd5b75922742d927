// The multiplay channel against the real relay on loopback: RelayPeer starts
// the relay, points the game's relay address at it and plays the other player
// with an engine WebSocket of its own. pair() runs a quick match as the lobby
// does: the manager connects, asks for a match and waits alone (hearing the
// empty join "0"); the peer's own quick match then pairs the two.
//
// ChannelTest is the channel alone; MatchChannelTest adds a battle world. Both
// read the manager's liveness on the fixed-step clock (the Director's time);
// the relay's silence rule reads relayTime, which only a test moves. A wait for
// real I/O that must not move a liveness deadline runs frames of no time
// (waitForIo), so a loaded machine changes nothing but how long it takes.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <functional>
#include <string>

#include "core/Director.h"
#include "common/StoreKeys.h"
#include "game/BattleWorldFixture.h"
#include "net/MultiplayManager.h"
#include "net/NetworkWebSocket.h"
#include "network/WebSocket.h"
#include "platform/LocalConfig.h"
#include "servers/MultiplayRelay.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/SocketRecorder.h"
#include "support/Wait.h"

// A bound, in wall seconds, for the waits on real I/O. They hold the game's clock (harness::waitHeld): the
// channel's liveness counts fixed-step time, which must not run on while a frame crosses the relay.
constexpr double kIoBound = 30;

// The liveness limit as the game means it: 5.001 seconds, not 5001.
constexpr double kLivenessLimit = 5.001;

// A case's name as a test name: every character that is not a letter or a digit becomes "_".
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};

inline double fixedClock() { return engine::Director::getInstance()->getTotalTime(); }

// True once `condition` holds, pumping frames of no time (events are handed over, no clock moves);
// false after `seconds` of wall time.
inline bool waitForIo(const std::function<bool()>& condition, double seconds = kIoBound) {
    return harness::waitHeld(condition, seconds);
}

class RelayPeer {
public:
    RelayPeer() {
        relay.setClock([this] { return relayTime.load(); });
        started = relay.start();
        engine::LocalConfig::getInstance()->setOverride("relay_port", std::to_string(relay.port()));
    }
    ~RelayPeer() { engine::LocalConfig::getInstance()->clearOverrides(); }

    std::string url() const { return "ws://127.0.0.1:" + std::to_string(relay.port()); }

    ::testing::AssertionResult pair(MultiplayManager* mm) {
        if (!started) return ::testing::AssertionFailure() << "the relay did not start";
        storeKey::set(storeKey::kPlayerName, "Oak");
        storeKey::set(storeKey::kSavedId, "77");
        mm->connect();
        if (!waitFor([&] { return mm->isConnected; }))
            return ::testing::AssertionFailure() << "the manager never connected";
        mm->isConnectionStateChanged = false;
        mm->tryQuickMatch();
        auto waitingAlone = [&] {
            return std::any_of(mm->receivedMsgList.begin(), mm->receivedMsgList.end(),
                               [](const LobbyNotice& notice) { return notice.code == '0' && notice.payload.empty(); });
        };
        if (!waitFor(waitingAlone))
            return ::testing::AssertionFailure() << "the manager never heard the empty join";
        if (!socket.init(recorder, url(), &NetworkWebSocket::kProtocols) ||
            !waitFor([&] { return recorder.has("open"); }))
            return ::testing::AssertionFailure() << "the peer never connected";
        socket.send("aElm_900_78");
        if (!waitFor([&] { return mm->enemyName == "Elm" && heard("0Oak_1000_77"); }))
            return ::testing::AssertionFailure() << "the two were never paired";
        // Each test starts from what the pairing left: no unread notice, nothing heard yet.
        mm->receivedMsgList.clear();
        mm->isMsgArrived = false;
        mm->enemyStateChanged = false;
        recorder.messages.clear();
        return ::testing::AssertionSuccess();
    }

    // Runs frames until the manager has sent what it queued. Its update sends every 0.1 s of game time, so
    // how many frames this takes depends on the game's clock alone, not on the machine.
    static void flush(MultiplayManager* mm) {
        for (int frame = 0; frame < 60 && !mm->msgList.empty(); ++frame)
            engine::Director::getInstance()->mainLoop(harness::Harness::kFrame);
    }

    // A frame the manager sent, the lockstep mark that ends a stepping world's flushes aside.
    bool heard(const std::string& frame) const {
        return std::any_of(recorder.messages.begin(), recorder.messages.end(), [&](const std::string& message) {
            const size_t mark = message.rfind("/z");
            return message == frame || (mark != std::string::npos && message.substr(0, mark) == frame);
        });
    }
    // Waits for `condition` with the game's clock held. Only what the manager queued meanwhile (an answer to
    // something that arrived) is sent, by the frames its update needs.
    static bool waitFor(const std::function<bool()>& condition) {
        MultiplayManager* mm = MultiplayManager::getInstance();
        return harness::waitHeld(
            [&] {
                flush(mm);
                return condition();
            },
            kIoBound);
    }
    // Waits until the peer has heard `frame`.
    bool hears(const std::string& frame) {
        return waitFor([&] { return heard(frame); });
    }
    // Waits until the peer has heard a frame that passes `test`.
    bool hearsOne(const std::function<bool(const std::string&)>& test) {
        return waitFor([&] { return std::any_of(recorder.messages.begin(), recorder.messages.end(), test); });
    }
    // The same with the fixed-step clock standing still.
    bool hearsStill(const std::string& frame) {
        return waitForIo([&] { return heard(frame); });
    }

    // The relay's id of the manager's connection: the first client, as it connected first.
    int managerClient() const {
        std::vector<int> ids = relay.clients();
        return ids.empty() ? 0 : *std::min_element(ids.begin(), ids.end());
    }

    bool started = false;
    std::atomic<double> relayTime{0};  // the relay's clock: still unless a test moves it
    loopback::MultiplayRelay relay;
    harness::SocketRecorder recorder;
    engine::network::WebSocket socket;
};

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::freshGame();
        mm = MultiplayManager::getInstance();
        mm->setClock(fixedClock);
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        harness::freshGame();
    }

    harness::Harness h;
    RelayPeer peer;
    MultiplayManager* mm = nullptr;
};

// A multiplayer stage whose players met through the relay.
class MatchChannelTest : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        mm = MultiplayManager::getInstance();
        mm->setClock(fixedClock);
        ASSERT_TRUE(peer.pair(mm));
    }

    RelayPeer peer;
    MultiplayManager* mm = nullptr;
};
