// The multiplay lobby on the real title, against the real relay on loopback:
// LobbyTest is a title test (asset pack, loopback game server, the title's
// online state) with a RelayPeer whose engine WebSocket plays the other
// player. The lobby is opened by the title's multiplay button; the channel's
// liveness and the peer's start wait read the fixed-step clock.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/multiplay/MultiplayFixture.h"
#include "game/title/TitleFixture.h"
#include "net/MultiplayLobby.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

class LobbyTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        ASSERT_TRUE(peer.started);
        mm = MultiplayManager::getInstance();
        mm->setClock(fixedClock);
        signUpReturningPlayer("Ann");
        storeKey::set(storeKey::kMultiplayTrophy, 1200);
        openTitle();
        goOnline();
    }

    // The title's multiplay button; the lobby it opened.
    MultiplayLobby* openLobby() {
        title->onMultiplayClick();
        return lobby();
    }
    MultiplayLobby* lobby() { return dynamic_cast<MultiplayLobby*>(title->getChildByName("multiplayLobby")); }
    engine::Node* widget(const std::string& name) {
        MultiplayLobby* l = lobby();
        return l ? find(l->layout, name) : nullptr;
    }
    std::string shown(const std::string& name) { return LayoutLookup::nodeText(widget(name)); }
    std::string startLabel() { return LayoutLookup::nodeText(find(widget("btnStart"), "lbl")); }
    bool enabled(const std::string& name) {
        auto* w = dynamic_cast<engine::ui::Widget*>(widget(name));
        return w && w->isEnabled();
    }
    // The animation playing in a bubble ("" when it shows none).
    std::string bubbleFace(const char* bubble) {
        auto* face = dynamic_cast<engine::SkeletonAnimation*>(find(widget(bubble), "emoticon"));
        return face ? face->getCurrentAnimationName(0) : "";
    }

    // The frames the relay received from the lobby's connection.
    std::vector<std::string> sentByLobby() {
        std::vector<std::string> frames;
        const int client = peer.managerClient();
        for (const loopback::Frame& f : peer.relay.received())
            if (f.client == client) frames.push_back(f.data);
        return frames;
    }
    bool lobbySent(const std::string& frame) {
        std::vector<std::string> frames = sentByLobby();
        return std::find(frames.begin(), frames.end(), frame) != frames.end();
    }
    // A frame from the lobby's connection held `piece`, alone or among others of one batch.
    bool lobbySentPiece(const std::string& piece) {
        for (const std::string& frame : sentByLobby())
            if (hasPiece(frame, piece)) return true;
        return false;
    }
    // The peer heard a frame holding `piece`.
    bool peerHeardPiece(const std::string& piece) {
        for (const std::string& frame : peer.recorder.messages)
            if (hasPiece(frame, piece)) return true;
        return false;
    }
    static bool hasPiece(const std::string& frame, const std::string& piece) {
        size_t start = 0;
        for (;;) {
            const size_t slash = frame.find('/', start);
            if (frame.compare(start, slash == std::string::npos ? std::string::npos : slash - start, piece) == 0)
                return true;
            if (slash == std::string::npos) return false;
            start = slash + 1;
        }
    }

    // The start button pressed; the lobby connects, asks for a quick match and waits alone.
    ::testing::AssertionResult searchAlone() {
        tapWidget(widget("btnStart"));
        if (!RelayPeer::waitFor([&] { return lobbySent("aAnn_1200_" + storeKey::get(storeKey::kSavedId)); }))
            return ::testing::AssertionFailure() << "the lobby never asked for a quick match";
        if (!RelayPeer::waitFor([&] { return mm->isHost; }))
            return ::testing::AssertionFailure() << "the lobby never heard that it waits alone";
        return ::testing::AssertionSuccess();
    }
    // The peer connects and asks for a quick match, as "Elm" with 900 trophies unless told otherwise.
    ::testing::AssertionResult peerAsks(const std::string& quickMatch = "aElm_900_78") {
        if (!peer.socket.init(peer.recorder, peer.url(), &NetworkWebSocket::kProtocols) ||
            !RelayPeer::waitFor([&] { return peer.recorder.has("open"); }))
            return ::testing::AssertionFailure() << "the peer never connected";
        peer.socket.send(quickMatch);
        return ::testing::AssertionSuccess();
    }
    // Paired with the lobby waiting first: the lobby is the host. The peer's lobby sends its race (human)
    // as a lobby does on pairing, which ends the search, unless `peerSendsRace` is off.
    ::testing::AssertionResult pair(bool peerSendsRace = true) {
        ::testing::AssertionResult alone = searchAlone();
        if (!alone) return alone;
        ::testing::AssertionResult asked = peerAsks();
        if (!asked) return asked;
        if (!RelayPeer::waitFor([&] { return shown("lblYou") == "Elm" && peer.heard("1race0"); }))
            return ::testing::AssertionFailure() << "the lobby never showed its opponent";
        if (peerSendsRace) {
            peer.socket.send("1race0");
            if (!RelayPeer::waitFor([&] { return !lobby()->isFindingMatch; }))
                return ::testing::AssertionFailure() << "the peer's race never arrived";
        }
        peer.recorder.messages.clear();
        return ::testing::AssertionSuccess();
    }
    // Both pressed start: the peer's ready arrives, then the lobby's own press.
    ::testing::AssertionResult bothReady() {
        peer.socket.send("3");
        if (!RelayPeer::waitFor([&] { return mm->enemyGameReady; }))
            return ::testing::AssertionFailure() << "the peer's ready never arrived";
        tapWidget(widget("btnStart"));
        if (!peer.hears("3")) return ::testing::AssertionFailure() << "the peer never heard the lobby's ready";
        return ::testing::AssertionSuccess();
    }

    RelayPeer peer;
    MultiplayManager* mm = nullptr;
};
