// The start of a match: the countdown once both players pressed start, the
// hand-over to the multiplayer stage through the title, the one start second
// both worlds begin after whichever side's arrives first, a peer whose start
// never comes, and the multiplayer map as the host's and the guest's device
// build it.
#include <ostream>

#include "LobbyFixture.h"
#include "battle/HelloWorld.h"
#include "core/Transition.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// The countdown's value after `frames` frames, as the lobby's float arithmetic has it.
float countDownAfter(int frames) {
    float left = MultiplayLobby::kCountDownSeconds;
    for (int i = 0; i < frames; ++i) left -= harness::Harness::kFrame;
    return left;
}

class StartTest : public LobbyTest {
protected:
    // Paired (the lobby hosting unless `guest`), the peer ready, the lobby's own start pressed.
    ::testing::AssertionResult readyToCount(bool guest = false) {
        openLobby();
        if (guest) {
            ::testing::AssertionResult asked = peerAsks();
            if (!asked) return asked;
            if (!peer.hears("0")) return ::testing::AssertionFailure() << "the peer never waited";
            tapWidget(widget("btnStart"));
            if (!RelayPeer::waitFor([&] { return shown("lblYou") == "Elm" && peer.heard("1race0"); }))
                return ::testing::AssertionFailure() << "never paired";
            peer.socket.send("1race0");
            if (!RelayPeer::waitFor([&] { return !lobby()->isFindingMatch; }))
                return ::testing::AssertionFailure() << "the peer's race never arrived";
        } else {
            ::testing::AssertionResult paired = pair();
            if (!paired) return paired;
        }
        peer.socket.send("3");
        if (!RelayPeer::waitFor([&] { return mm->enemyGameReady; }))
            return ::testing::AssertionFailure() << "the peer's ready never arrived";
        lobby()->onStartClick(widget("btnStart"));
        return ::testing::AssertionSuccess();
    }
    // Runs frames until the lobby hands over; the number of frames it took.
    int framesToLaunch() {
        int frames = 0;
        while (gm()->titleLayer && frames < 400) {
            h.frames(1);
            ++frames;
        }
        return frames;
    }
    // The server clock now.
    double serverSecond() { return double(tsm()->getCurrentTimeT()); }
    // The peer's world reports its castle, as createdUnit writes it.
    void peerReportsItsCastle() { peer.socket.send("9500_7_1800_600_0"); }
    HelloWorld* world() { return gm()->getWorld(); }
};

TEST_F(StartTest, TheCountdownShowsWholeSecondsAndTheStageStartsAsItRunsOut) {
    ASSERT_TRUE(readyToCount());
    const std::string second = std::to_string(tsm()->getCurrentTimeT());
    int launch = 1;
    while (countDownAfter(launch) >= 0) ++launch;

    h.frames(1);
    // First frame: the buttons go, the host closes the room.
    EXPECT_EQ(shown("lblStatus"), "Game starts in 2");
    EXPECT_FALSE(widget("btnStart")->isVisible());
    EXPECT_FALSE(widget("btnClose")->isVisible());
    for (int frame = 2; frame < launch; ++frame) {
        h.frames(1);
        ASSERT_NE(gm()->titleLayer, nullptr) << "launched early, at frame " << frame;
        EXPECT_EQ(shown("lblStatus"), "Game starts in " + std::to_string(int(countDownAfter(frame)))) << frame;
    }
    h.frames(1);  // the frame the time runs out
    EXPECT_EQ(gm()->titleLayer, nullptr);
    EXPECT_EQ(shown("lblStatus"), "Game starts in 0");
    EXPECT_FALSE(mm->isGameStarted);
    ASSERT_NE(world(), nullptr);
    EXPECT_EQ(world()->stageIndex, MultiplayLobby::kMultiplayStage);
    EXPECT_NE(dynamic_cast<TransitionFade*>(Director::getInstance()->getRunningScene()), nullptr);
    ASSERT_TRUE(peer.hears("3" + second));
    EXPECT_TRUE(lobbySentPiece("q"));
    EXPECT_FALSE(mm->isStartAgreed());  // the peer's second has not come
}

TEST_F(StartTest, AGuestDoesNotCloseTheRoom) {
    ASSERT_TRUE(readyToCount(true));
    EXPECT_FALSE(mm->isHost);
    framesToLaunch();
    ASSERT_TRUE(peer.hears("3" + std::to_string(tsm()->getCurrentTimeT())));
    EXPECT_FALSE(lobbySentPiece("q"));
}

// The countdown waits for both presses: the own press alone, or the peer's ready alone, counts nothing.
TEST_F(StartTest, NoCountdownBeforeBothPressedStart) {
    openLobby();
    ASSERT_TRUE(pair());
    lobby()->onStartClick(widget("btnStart"));
    h.frames(200);
    EXPECT_EQ(lobby()->countDown, MultiplayLobby::kCountDownSeconds);
    EXPECT_TRUE(widget("btnStart")->isVisible());
    peer.socket.send("3");
    ASSERT_TRUE(RelayPeer::waitFor([&] { return mm->enemyGameReady; }));
    h.frames(1);
    EXPECT_LT(lobby()->countDown, MultiplayLobby::kCountDownSeconds);
}

struct StartSecondCase {
    const char* name;
    bool peerFirst;  // the peer's start second (and its castle) arrive before the own countdown ends
    friend void PrintTo(const StartSecondCase& c, std::ostream* os) { *os << c.name; }
};

class StartSecondTest : public StartTest, public ::testing::WithParamInterface<StartSecondCase> {};

// Each side keeps both seconds: the match begins 3 s after the later, whichever came first.
TEST_P(StartSecondTest, BothWorldsBeginThreeSecondsAfterTheLaterSecond) {
    ASSERT_TRUE(readyToCount());
    const double own = serverSecond();
    const double peers = own + 1;  // the peer's countdown ended in the next second
    if (GetParam().peerFirst) {
        peer.socket.send("3" + std::to_string(int64_t(peers)));
        peerReportsItsCastle();
        ASSERT_TRUE(RelayPeer::waitFor([&] { return !mm->rmsgList.empty(); }));
    }
    framesToLaunch();
    ASSERT_NE(world(), nullptr);
    if (!GetParam().peerFirst) {
        EXPECT_FALSE(mm->isStartAgreed());
        peer.socket.send("3" + std::to_string(int64_t(peers)));
        peerReportsItsCastle();
    }
    ASSERT_TRUE(RelayPeer::waitFor([&] { return mm->isStartAgreed(); }));
    // The castle's report follows its start second; the world takes it once it steps.
    ASSERT_TRUE(RelayPeer::waitFor([&] { return !mm->rmsgList.empty(); }));
    EXPECT_EQ(mm->gameStartedTime, peers);
    h.advance(2.1);  // the fade: the world is on screen
    ASSERT_TRUE(world()->isRunning());

    deviceSeconds += peers + 2 - own;  // 2 s after the later second: still held
    h.frames(3);
    EXPECT_FALSE(world()->isMultiplayStarted);
    deviceSeconds += 1;  // 3 s after it
    h.frames(1);
    EXPECT_TRUE(world()->isMultiplayStarted);
    // The peer's castle, though it came before this world was built, stands on the map.
    EXPECT_TRUE(h.framesUntil([&] { return HelloWorld::findUnitByID(world()->enemyArray, 500) != nullptr; }, 1));
    EXPECT_FALSE(world()->isGameEnded);
}

INSTANTIATE_TEST_SUITE_P(Orders, StartSecondTest,
                         ::testing::Values(StartSecondCase{"the own second first", false},
                                           StartSecondCase{"the peers second first", true}),
                         CaseName());

// The own second alone starts nothing, however late the clock: the world waits for the peer's.
TEST_F(StartTest, TheWorldIsHeldUntilBothSecondsAreKnown) {
    ASSERT_TRUE(readyToCount());
    framesToLaunch();
    h.advance(2.1);  // the fade: the world is on screen
    ASSERT_TRUE(world()->isRunning());
    deviceSeconds += 60;
    h.frames(3);
    EXPECT_FALSE(world()->isMultiplayStarted);
    peer.socket.send("3" + std::to_string(int64_t(serverSecond() - 60)));
    ASSERT_TRUE(RelayPeer::waitFor([&] { return world()->isMultiplayStarted; }));
}

// A peer whose start never comes: 10 s after the own countdown ended the battle ends, as a lost link
// (this side cannot tell whose link it was, so nobody wins).
TEST_F(StartTest, APeerStartThatNeverComesEndsTheBattle) {
    ASSERT_TRUE(readyToCount());
    framesToLaunch();
    const double ended = fixedClock();
    HelloWorld* w = world();
    ASSERT_NE(w, nullptr);
    // The peer's channel lives: it answers the stage's ping, so only the missing start can end the
    // battle. The clock stands while the relay carries the ping and its answer.
    while (mm->isPingSuccess && fixedClock() < ended + 1) h.frames(1);  // the stage's ping leaves
    ASSERT_TRUE(waitForIo([&] { return peerHeardPiece("o"); }));
    peer.socket.send("p");
    ASSERT_TRUE(waitForIo([&] { return mm->isPingSuccess; }));
    harness::LogCapture logs;
    while (fixedClock() < ended + MultiplayManager::kPeerStartWaitSeconds - 0.05) h.frames(1);
    EXPECT_FALSE(w->isGameEnded);
    EXPECT_TRUE(mm->isConnected);
    h.advance(0.1);
    EXPECT_TRUE(w->isGameEnded);
    EXPECT_EQ(w->matchBreak, HelloWorld::kDisconnected);
    EXPECT_TRUE(logs.contains("the peer's start never came"));
    EXPECT_FALSE(mm->isConnected);
    EXPECT_FALSE(w->isMultiplayStarted);
}

// A start second far past the own would hold this world for ever: it counts as never come.
TEST_F(StartTest, APeerSecondFarPastTheOwnIsRefused) {
    ASSERT_TRUE(readyToCount());
    framesToLaunch();
    const double ended = fixedClock();
    ASSERT_NE(world(), nullptr);
    ASSERT_TRUE(RelayPeer::waitFor([&] { return peerHeardPiece("o"); }));
    peer.socket.send("p");  // the stage's ping answered: only the start can end the battle
    ASSERT_TRUE(RelayPeer::waitFor([&] { return mm->isPingSuccess; }));
    const double own = serverSecond();
    harness::LogCapture log;
    peer.socket.send("3" + std::to_string(int64_t(own + 3600)));
    ASSERT_TRUE(RelayPeer::waitFor([&] { return mm->isGameStarted; }));
    EXPECT_FALSE(mm->isStartAgreed());
    EXPECT_TRUE(log.contains("refused the peer's start second"));
    while (fixedClock() < ended + MultiplayManager::kPeerStartWaitSeconds + 0.05) h.frames(1);
    EXPECT_TRUE(world()->isGameEnded);
    EXPECT_TRUE(log.contains("the peer's start second has not come"));
}

// ---------------------------------------------------------------- the multiplayer map

struct MapCase {
    const char* name;
    bool host;
    Vec2 castleTile;  // where this device's own castle stands
    friend void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }
};

class MultiplayMapTest : public StartTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MultiplayMapTest, EachDeviceBuildsItsOwnCastleAndWorkerAndNoOther) {
    const MapCase& c = GetParam();
    mm->isHost = c.host;
    gm()->isColosseum = true;  // left from a colosseum visit: the stage's own map is loaded all the same
    clearAudioCalls();
    title->goToMultiplayStage(MultiplayLobby::kMultiplayStage);
    ASSERT_FALSE(audioCalls().empty());
    EXPECT_EQ(audioCalls()[0], "effect page-flip-1.wav");
    EXPECT_EQ(gm()->titleLayer, nullptr);
    EXPECT_EQ(gm()->nextScene, GameManager::kCampaignScene);
    EXPECT_FALSE(gm()->isColosseum);
    HelloWorld* w = world();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isMultiplay);
    EXPECT_EQ(w->difficultyMode, 0);
    EXPECT_EQ(w->heroPointArray->count(), 0u);

    int castles = 0, workers = 0, others = 0;
    int mines[2] = {0, 0}, trees[2] = {0, 0};  // west and east halves
    const float half = w->mapSize.width * 50 / 2;
    for (EnemyBase* unit : w->unitsToCreateArray) {
        const int east = unit->getPositionX() < half ? 0 : 1;
        if (unit->alliSide == Movable::kNeutralSide) {
            if (unit->unitType == UnitType::kGoldMine) ++mines[east];
            if (unit->unitType == UnitType::kMapTree) ++trees[east];
        } else if (unit->alliSide == Movable::kPlayerSide && unit->unitType == UnitType::kCastle) {
            ++castles;
            EXPECT_EQ(unit->buildingStartCoordinate, c.castleTile);
        } else if (unit->alliSide == Movable::kPlayerSide && unit->unitType == UnitType::kWorker) {
            ++workers;
        } else {
            ++others;
        }
    }
    EXPECT_EQ(castles, 1);
    EXPECT_EQ(workers, 1);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(mines[0], 1);
    EXPECT_EQ(mines[1], 1);
    EXPECT_GT(trees[0], 10);
    EXPECT_GT(trees[1], 10);
    // Both reported to the peer, then the stage's ping.
    std::vector<std::string> codes;
    for (const Msg& m : mm->msgList) codes.push_back(m.msgType);
    EXPECT_EQ(codes, (std::vector<std::string>{"9", "9", "o"}));
    TransitionFade* fade = fadeAfterAFrame();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), Title::kStageFadeSeconds);
}

INSTANTIATE_TEST_SUITE_P(Devices, MultiplayMapTest,
                         ::testing::Values(MapCase{"the host", true, Vec2(5, 31)},
                                           MapCase{"the guest", false, Vec2(41, 6)}),
                         CaseName());

}  // namespace
