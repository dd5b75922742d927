// The lobby before the start: opening from the title's button, the search and
// the pairing (in both orders, and with both joins in one frame), the two
// panels and what passes between them (races, emoticons and their bubbles),
// and every way the lobby ends before a match: the opponent's quit, a lost
// connection, the back key; plus the notices that change nothing.
#include <ostream>

#include "LobbyFixture.h"
#include "render/SpriteFrameCache.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- opening

TEST_F(LobbyTest, TheButtonOpensTheLobbyWithTheOpponentHidden) {
    clearAudioCalls();
    MultiplayLobby* l = openLobby();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{text("beta alert")});
    EXPECT_EQ(audioCalls(), std::vector<std::string>{"effect page-flip-1.wav"});
    EXPECT_EQ(title->getPopup(), l);
    EXPECT_EQ(l->layout->getName(), "multiplayReady");
    EXPECT_EQ(find(l->layout, "imgBackMap")->getContentSize(), l->size);
    EXPECT_EQ(find(l->layout, "imgHeroBack"), nullptr);
    EXPECT_EQ(shown("lblRoomName"), text("multiplay"));
    EXPECT_EQ(startLabel(), text("quick match"));
    EXPECT_TRUE(enabled("btnStart"));
    EXPECT_EQ(shown("lblMe"), "Ann");
    EXPECT_EQ(shown("lblRecordMe"), "1200");
    for (const char* hidden : {"btnHumanEnemy", "btnOrcEnemy", "imgSelectedEnemy", "imgEnemy", "lblYou", "lblRecordYou"})
        EXPECT_FALSE(widget(hidden)->isVisible()) << hidden;
    for (int i = 0; i < MultiplayLobby::kEmoticonCount; ++i)
        EXPECT_FALSE(enabled("btnEmoticon" + std::to_string(i))) << i;
    EXPECT_TRUE(widget("imgHeroBackLeather")->isVisible());
    EXPECT_FALSE(widget("imgHeroBackGold")->isVisible());
    EXPECT_EQ(widget("imgTalkHero")->getOpacity(), 0);
    EXPECT_FALSE(mm->isConnected);
}

// The Part showed the human again on reopening while the channel kept the orc: the kept race is what is shown.
TEST_F(LobbyTest, AReopenedLobbyShowsTheRaceTheChannelKept) {
    mm->heroRace = MultiplayLobby::kOrc;
    openLobby();
    EXPECT_EQ(widget("imgSelectedHero")->getPosition(), widget("btnOrcHero")->getPosition());
    auto* figure = dynamic_cast<Sprite*>(widget("imgHero"));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName("orcAxeStand0.png"));
}

TEST_F(LobbyTest, WhileOfflineTheButtonWarnsAndOpensNothing) {
    tsm()->isOffline = true;
    clearAudioCalls();
    title->onMultiplayClick();
    // One toast at a time: the failure takes the beta warning's place.
    EXPECT_EQ(toasts(), std::vector<std::string>{text("network fail play offline")});
    EXPECT_EQ(lobby(), nullptr);
    EXPECT_TRUE(audioCalls().empty());
}

// ---------------------------------------------------------------- pairing

enum class Order { LobbyWaitsFirst, PeerWaitsFirst, BothJoinsInOneFrame };

struct PairingCase {
    const char* name;
    Order order;
    bool lobbyHosts;
    friend void PrintTo(const PairingCase& c, std::ostream* os) { *os << c.name; }
};

class PairingTest : public LobbyTest, public ::testing::WithParamInterface<PairingCase> {};

// The player who waited alone is the host, and only that one: both joins in one frame once left both players guests.
TEST_P(PairingTest, ExactlyOnePlayerHostsAndEachSeesTheOther) {
    const PairingCase& c = GetParam();
    MultiplayLobby* l = openLobby();
    if (c.order == Order::LobbyWaitsFirst) {
        ASSERT_TRUE(searchAlone());
        ASSERT_TRUE(peerAsks());
    } else if (c.order == Order::PeerWaitsFirst) {
        ASSERT_TRUE(peerAsks());
        ASSERT_TRUE(peer.hears("0"));  // the peer waits alone
        tapWidget(widget("btnStart"));
    } else {
        tapWidget(widget("btnStart"));
        ASSERT_TRUE(RelayPeer::waitFor([&] { return mm->isConnected && !mm->isConnectionStateChanged; }));
        // The lobby sleeps while both joins arrive, and meets them in one frame.
        l->pause();
        ASSERT_TRUE(RelayPeer::waitFor([&] { return mm->receivedMsgList.size() == 1; }));
        ASSERT_TRUE(peerAsks());
        ASSERT_TRUE(RelayPeer::waitFor([&] { return mm->receivedMsgList.size() == 2; }));
        l->resume();
        h.frames(1);
        EXPECT_TRUE(mm->receivedMsgList.empty());
        EXPECT_EQ(shown("lblYou"), "Elm");
    }
    ASSERT_TRUE(RelayPeer::waitFor([&] { return shown("lblYou") == "Elm" && peer.heard("1race0"); }));
    EXPECT_EQ(mm->isHost, c.lobbyHosts);
    // The peer heard the empty join exactly when it waited alone, so it hosts exactly when the lobby does not.
    EXPECT_EQ(peer.heard("0"), !c.lobbyHosts);
    EXPECT_TRUE(peer.heard("0Ann_1200_" + storeKey::get(storeKey::kSavedId)));

    EXPECT_EQ(shown("lblRecordYou"), "900");
    EXPECT_TRUE(widget("lblYou")->isVisible());
    for (const char* name : {"btnHumanEnemy", "btnOrcEnemy", "imgSelectedEnemy", "imgEnemy"})
        EXPECT_TRUE(widget(name)->isVisible()) << name;
    EXPECT_EQ(widget("imgSelectedEnemy")->getPosition(), widget("btnHumanEnemy")->getPosition());
    EXPECT_EQ(widget("imgEnemy")->getScaleX(), -2);
    EXPECT_EQ(startLabel(), text("battle"));
    EXPECT_TRUE(enabled("btnStart"));
    EXPECT_TRUE(enabled("btnEmoticon0"));
}

INSTANTIATE_TEST_SUITE_P(Orders, PairingTest,
                         ::testing::Values(PairingCase{"the lobby waits first", Order::LobbyWaitsFirst, true},
                                           PairingCase{"the peer waits first", Order::PeerWaitsFirst, false},
                                           PairingCase{"both joins in one frame", Order::BothJoinsInOneFrame,
                                                       true}),
                         CaseName());

// Another player's number: a bad count pairs all the same and shows as no trophies; the name is text only.
TEST_F(LobbyTest, TheOpponentsNameIsShownAsSentAndABadCountAsNoTrophies) {
    openLobby();
    ASSERT_TRUE(searchAlone());
    // A name that is a key of the language sheet, and trophies that are no number.
    ASSERT_TRUE(peerAsks("abattle_12x_79"));
    ASSERT_TRUE(RelayPeer::waitFor([&] { return widget("lblYou")->isVisible(); }));
    EXPECT_EQ(shown("lblYou"), "battle");
    EXPECT_EQ(shown("lblRecordYou"), "");
    EXPECT_TRUE(enabled("btnStart"));
}

// ---------------------------------------------------------------- races and emoticons

struct MessageCase {
    const char* name;
    const char* frame;      // from the peer
    int enemyRace;          // afterwards
    const char* figure;     // the opponent's figure afterwards
    const char* face;       // the animation in the opponent's bubble ("" none)
    bool stillFinding;      // the search text still animates
    friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
};

const MessageCase kMessageCases[] = {
    {"race 1 is the orc", "1race1", 1, "orcAxeStand0.png", "", false},
    {"any other number is the orc too", "1race7", 1, "orcAxeStand0.png", "", false},
    {"race 0 is the human", "1race0", 0, "swordmanStand0.png", "", false},
    {"race alone is neither", "1race", 0, "swordmanStand0.png", "", true},
    {"race without a number is neither", "1racex", 0, "swordmanStand0.png", "", true},
    {"an emoticon plays in the bubble", "12", 0, "swordmanStand0.png", "angry", true},
    {"two digits are no emoticon", "112", 0, "swordmanStand0.png", "", true},
};

class MessageTest : public LobbyTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageTest, ThePeersMessageChangesItsSideOnly) {
    const MessageCase& c = GetParam();
    MultiplayLobby* l = openLobby();
    ASSERT_TRUE(pair(false));
    ASSERT_TRUE(l->isFindingMatch);
    peer.socket.send(c.frame);
    ASSERT_TRUE(RelayPeer::waitFor([&] { return mm->receivedMsg == std::string(c.frame + 1); }));
    h.frames(2);
    EXPECT_EQ(mm->enemyRace, c.enemyRace);
    auto* figure = dynamic_cast<Sprite*>(widget("imgEnemy"));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName(c.figure));
    EXPECT_EQ(figure->getScaleX(), -2);
    EXPECT_EQ(figure->getScaleY(), 2);
    EXPECT_EQ(widget("imgSelectedEnemy")->getPosition(),
              widget(c.enemyRace == 1 ? "btnOrcEnemy" : "btnHumanEnemy")->getPosition());
    EXPECT_EQ(bubbleFace("imgTalkEnemy"), c.face);
    EXPECT_EQ(bubbleFace("imgTalkHero"), "");
    EXPECT_EQ(l->isFindingMatch, c.stillFinding);
    EXPECT_EQ(shown("lblYou"), "Elm");
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageTest, ::testing::ValuesIn(kMessageCases), CaseName());

TEST_F(LobbyTest, TheOwnRaceAndEmoticonReachThePeer) {
    openLobby();
    ASSERT_TRUE(pair());
    tapWidget(widget("btnOrcHero"));
    ASSERT_TRUE(peer.hears("1race1"));
    EXPECT_EQ(mm->heroRace, MultiplayLobby::kOrc);
    EXPECT_EQ(widget("imgSelectedHero")->getPosition(), widget("btnOrcHero")->getPosition());
    EXPECT_EQ(widget("imgHero")->getScaleX(), 2);
    tapWidget(widget("btnEmoticon3"));
    EXPECT_EQ(bubbleFace("imgTalkHero"), "sad");
    ASSERT_TRUE(peer.hears("13"));
    EXPECT_EQ(widget("imgTalkHero")->getScaleX(), 1.5f);
    EXPECT_EQ(bubbleFace("imgTalkEnemy"), "");
}

// The bubble fades in over 0.1 s, stays 3 s and fades out over 0.1 s; a second emoticon restarts all of it.
TEST_F(LobbyTest, ABubbleFadesOnItsFramesAndASecondEmoticonRestartsIt) {
    MultiplayLobby* l = openLobby();
    Node* bubble = widget("imgTalkEnemy");
    l->showEmoticon(2, false);
    EXPECT_EQ(bubble->getScaleX(), -1.5f);
    h.frames(5);
    EXPECT_LT(bubble->getOpacity(), 255);
    h.frames(1);  // 0.1 s
    EXPECT_EQ(bubble->getOpacity(), 255);
    h.frames(94);  // frame 100, while it shows: the second emoticon
    l->showEmoticon(0, false);
    EXPECT_EQ(bubbleFace("imgTalkEnemy"), "hi");
    EXPECT_EQ(bubble->getChildrenCount(), 1u);  // the first face is gone
    h.frames(186);
    EXPECT_EQ(bubble->getOpacity(), 255);  // 3.1 s after the second
    h.frames(5);
    EXPECT_GT(bubble->getOpacity(), 0);
    EXPECT_LT(bubble->getOpacity(), 255);
    h.frames(1);  // 3.2 s after the second: faded out, the face removed
    EXPECT_EQ(bubble->getOpacity(), 0);
    EXPECT_EQ(bubbleFace("imgTalkEnemy"), "");
}

// ---------------------------------------------------------------- ways out before the start

struct QuitCase {
    const char* name;
    void (*leave)(RelayPeer& peer);
    friend void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }
};

class OpponentLeavesTest : public LobbyTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(OpponentLeavesTest, AFreshLobbySearchesAtOnce) {
    MultiplayLobby* first = openLobby();
    ASSERT_TRUE(pair());
    first->retain();
    GetParam().leave(peer);
    ASSERT_TRUE(RelayPeer::waitFor([&] { return lobby() != first; }));
    MultiplayLobby* fresh = lobby();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(childrenNamed("multiplayLobby"), 1);
    EXPECT_TRUE(fresh->isFindingMatch);
    EXPECT_FALSE(enabled("btnStart"));
    EXPECT_EQ(shown("lblStatus"), text("finding match"));
    EXPECT_EQ(mm->enemyRace, -1);
    // The fresh lobby's own connection asks for a match again.
    ASSERT_TRUE(RelayPeer::waitFor([&] { return mm->isHost && peer.relay.clientCount() >= 1; }));
    first->release();
}

INSTANTIATE_TEST_SUITE_P(Ways, OpponentLeavesTest,
                         ::testing::Values(QuitCase{"the opponent quits", [](RelayPeer& p) { p.socket.send("2"); }},
                                           QuitCase{"the opponent drops its connection",
                                                    [](RelayPeer& p) { p.socket.close(); }}),
                         CaseName());

TEST_F(LobbyTest, ALostConnectionWhileSearchingClosesTheLobbyWithinASecond) {
    openLobby();
    ASSERT_TRUE(searchAlone());
    peer.relay.disconnect(peer.managerClient());
    ASSERT_TRUE(RelayPeer::waitFor([&] { return !mm->isConnected; }));
    h.frames(harness::framesFor(1.0) + 1);
    EXPECT_EQ(lobby(), nullptr);
    EXPECT_TRUE(title->popupArray.empty());
    for (const std::string& toast : toasts()) EXPECT_EQ(toast, text("beta alert"));  // nothing more is said
}

// A connection still opening is no lost connection: the first status tick may come before it opens.
TEST_F(LobbyTest, TheSearchSurvivesAConnectionStillOpening) {
    MultiplayLobby* l = openLobby();
    h.frames(59);
    l->onStartClick(widget("btnStart"));
    EXPECT_TRUE(mm->isConnecting());
    h.frames(1);  // the status tick, most likely before the relay answers
    EXPECT_EQ(lobby(), l);
    ASSERT_TRUE(RelayPeer::waitFor([&] { return mm->isHost; }));
    EXPECT_EQ(lobby(), l);
}

TEST_F(LobbyTest, AFullRoomChangesNothingAndTheSearchGoesOn) {
    MultiplayLobby* l = openLobby();
    ASSERT_TRUE(searchAlone());
    mm->onMessageReceived("0err_0");
    h.frames(harness::framesFor(1.0) + 1);
    EXPECT_TRUE(mm->isHost);
    EXPECT_EQ(mm->enemyRace, -1);
    EXPECT_FALSE(widget("lblYou")->isVisible());
    EXPECT_EQ(lobby(), l);
    EXPECT_EQ(shown("lblStatus").rfind(text("finding match") + ".", 0), 0u);
}

TEST_F(LobbyTest, StartPressedWhileAloneDisablesTheButtonAndSendsNothing) {
    MultiplayLobby* l = openLobby();
    ASSERT_TRUE(searchAlone());
    const size_t sent = sentByLobby().size();
    auto* start = dynamic_cast<ui::Widget*>(widget("btnStart"));
    start->setEnabled(true);
    l->onStartClick(start);
    EXPECT_FALSE(start->isEnabled());
    h.frames(30);
    EXPECT_EQ(sentByLobby().size(), sent);
    EXPECT_FALSE(l->isGameStarted);
}

// The title's back key closes the lobby as its close button does: the opponent hears the quit.
TEST_F(LobbyTest, TheBackKeyLeavesTheChannelToo) {
    openLobby();
    ASSERT_TRUE(pair());
    harness::pressKey(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(lobby(), nullptr);
    EXPECT_FALSE(mm->isConnected);
    ASSERT_TRUE(peer.hears("2"));
}

TEST_F(LobbyTest, TheCloseButtonLeavesTheChannel) {
    openLobby();
    ASSERT_TRUE(pair());
    tapWidget(widget("btnClose"));
    EXPECT_EQ(lobby(), nullptr);
    EXPECT_EQ(mm->enemyName, "");
    ASSERT_TRUE(peer.hears("2"));
    EXPECT_EQ(peer.recorder.messages, std::vector<std::string>{"2"});
}

}  // namespace
