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
#include <chrono>
#include <functional>
#include <string>
#include <thread>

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

// A bound, in wall seconds, for the waits on real I/O; the fixed-step frames run as fast as they can.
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::Director::getInstance()->mainLoop(0);
        std::this_thread::yield();
    }
    return true;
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
        if (!harness::pumpUntil([&] { return mm->isConnected; }, kIoBound))
            return ::testing::AssertionFailure() << "the manager never connected";
        mm->isConnectionStateChanged = false;
        mm->tryQuickMatch();
        auto waitingAlone = [&] {
            return std::any_of(mm->receivedMsgList.begin(), mm->receivedMsgList.end(),
                               [](const LobbyNotice& notice) { return notice.code == '0' && notice.payload.empty(); });
        };
        if (!harness::pumpUntil(waitingAlone, kIoBound))
            return ::testing::AssertionFailure() << "the manager never heard the empty join";
        if (!socket.init(recorder, url(), &NetworkWebSocket::kProtocols) ||
            !harness::pumpUntil([&] { return recorder.has("open"); }, kIoBound))
            return ::testing::AssertionFailure() << "the peer never connected";
        socket.send("aElm_900_78");
        if (!harness::pumpUntil([&] { return mm->enemyName == "Elm" && heard("0Oak_1000_77"); }, kIoBound))
            return ::testing::AssertionFailure() << "the two were never paired";
        // Each test starts from what the pairing left: no unread notice, nothing heard yet.
        mm->receivedMsgList.clear();
        mm->isMsgArrived = false;
        mm->enemyStateChanged = false;
        recorder.messages.clear();
        return ::testing::AssertionSuccess();
    }

    // A frame the manager sent, the lockstep mark that ends a stepping world's flushes aside.
    bool heard(const std::string& frame) const {
        return std::any_of(recorder.messages.begin(), recorder.messages.end(), [&](const std::string& message) {
            const size_t mark = message.rfind("/z");
            return message == frame || (mark != std::string::npos && message.substr(0, mark) == frame);
        });
    }
    // Waits until the peer has heard `frame`.
    bool hears(const std::string& frame) {
        return harness::pumpUntil([&] { return heard(frame); }, kIoBound);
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
