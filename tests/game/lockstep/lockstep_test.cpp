// The lockstep loop of a multiplayer stage: own commands at their frame,
// received ones late or early, the catch-up, the start delay, received
// commands that are refused (also a group order past its size), the wait at
// the lead for the peer's marks (shown on the HUD), and the end out of step
// when the two worlds part.
#include <climits>
#include <cstdio>
#include <ctime>
#include <ostream>

#include "actions/Actions.h"
#include "game/BattleWorldFixture.h"
#include "common/QuilLabel.h"
#include "hud/HudLayer.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

Msg received(const char* code, const std::string& ids, int startTime, int v0 = 0, int v1 = 0, int v2 = 0) {
    Msg m;
    m.msgType = code;
    m.sourceIDs = ids;
    m.startTime = startTime;
    m.value0 = v0;
    m.value1 = v1;
    m.value2 = v2;
    return m;
}

// The own swordman's (id 9) move to (x, y).
HMsg ownMove(int x, int y) {
    HMsg move;
    move.msgType = "4";
    move.sourceIDs = "9";
    move.value0 = x;
    move.value1 = y;
    return move;
}

void deliver(const Msg& msg) {
    MultiplayManager* mm = MultiplayManager::getInstance();
    std::lock_guard<std::mutex> lock(mm->rmsgLock);
    mm->rmsgList.push_back(msg);
}

class LockstepTest : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        startMatch(2);
        own = place(1, 0, Vec2(125, 125));
        peer = place(1, 1, Vec2(525, 325));
        own->unitID = 9;
        peer->unitID = 7;
        h.frames(1);
        ASSERT_TRUE(world->isMultiplayStarted);
    }
    EnemyBase* own = nullptr;
    EnemyBase* peer = nullptr;
};

TEST_F(LockstepTest, OwnCommandRunsAtItsFrameNotBefore) {
    HMsg move = ownMove(400, 300);
    move.startTime = world->gameFrameTimer + HelloWorld::kCommandLead;
    world->ownMsgList.push_back(move);
    while (world->gameFrameTimer < move.startTime) {
        EXPECT_NE(own->moveFlagPos, Vec2(400, 300));
        h.frames(1);
    }
    h.frames(1);
    EXPECT_EQ(own->moveFlagPos, Vec2(400, 300));
    EXPECT_EQ(own->unitAct, 1);
    EXPECT_TRUE(world->ownMsgList.empty());
}

TEST_F(LockstepTest, ReceivedCommandStampedBehindRunsInTheNextFrame) {
    deliver(received("4", "7", 0, 300, 200));
    const int frame = world->gameFrameTimer;
    h.frames(1);
    EXPECT_EQ(peer->moveFlagPos, Vec2(300, 200));
    EXPECT_NE(own->moveFlagPos, Vec2(300, 200));
    EXPECT_EQ(world->gameFrameTimer, frame + 1);
    EXPECT_TRUE(MultiplayManager::getInstance()->rmsgList.empty());
}

TEST_F(LockstepTest, ReceivedCommandStampedAheadWaitsAndTheLaggingSideCatchesUp) {
    const int frame = world->gameFrameTimer;
    deliver(received("4", "7", frame + 100, 300, 200));
    h.frames(1);
    EXPECT_EQ(world->frameToCover, 100 - HelloWorld::kCommandLead - 1);
    EXPECT_NE(peer->moveFlagPos, Vec2(300, 200));
    // Two steps a frame until the distance is made up, one step a frame after.
    h.frames(1);
    EXPECT_EQ(world->gameFrameTimer, frame + 4);
    while (world->frameToCover > 0) h.frames(1);
    const int caughtUp = world->gameFrameTimer;
    h.frames(1);
    EXPECT_EQ(world->gameFrameTimer, caughtUp + 1);
    EXPECT_EQ(peer->moveFlagPos, Vec2(300, 200));
}

TEST_F(LockstepTest, QuitOfThePeerEndsTheBattleAsAWin) {
    deliver(received("2", "", world->gameFrameTimer));
    h.frames(1);
    EXPECT_TRUE(world->isGameEnded);
    EXPECT_FALSE(world->isGameOver) << "ended as a win";
}

struct BadCommand {
    const char* name;
    friend void PrintTo(const BadCommand& c, std::ostream* os) { *os << c.name; }
    Msg msg;
};

// The peer also has a worker, id 8, so that build orders reach the check of their tile.
class RefusedCommandTest : public LockstepTest, public ::testing::WithParamInterface<BadCommand> {
protected:
    void SetUp() override {
        LockstepTest::SetUp();
        EnemyBase* worker = place(0, 1, Vec2(475, 325));
        ASSERT_TRUE(worker);
        worker->unitID = 8;
        h.frames(1);
    }
};

TEST_P(RefusedCommandTest, IsLoggedAndDroppedWithoutEffect) {
    harness::LogCapture logs;
    const Vec2 flag = peer->moveFlagPos;
    const size_t enemies = world->enemyArray.size() + world->unitsToCreateArray.size();
    deliver(GetParam().msg);
    h.frames(2);
    EXPECT_TRUE(logs.contains("refused command")) << GetParam().name;
    EXPECT_EQ(world->refusedPeerCommands, 1);
    EXPECT_EQ(peer->moveFlagPos, flag);
    EXPECT_EQ(world->enemyArray.size(), enemies);
    EXPECT_FALSE(world->isGameEnded);
    EXPECT_TRUE(MultiplayManager::getInstance()->rmsgList.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedCommandTest,
                         ::testing::Values(BadCommand{"unknown code", received("z", "7", 0)},
                                           BadCommand{"ids not numbers", received("4", "7|x", 0, 300, 200)},
                                           BadCommand{"empty ids", received("m", "", 0, 300, 200)},
                                           BadCommand{"position off the map", received("4", "7", 0, 300, 5000)},
                                           BadCommand{"negative position", received("m", "7", 0, -1, 200)},
                                           BadCommand{"only own units", received("4", "9", 0, 300, 200)},
                                           BadCommand{"a gold mine created", received("9", "50", 0, 11, 300, 200)},
                                           BadCommand{"an unknown type created", received("9", "50", 0, 500, 300, 200)},
                                           BadCommand{"an existing id created", received("9", "7", 0, 1, 300, 200)},
                                           BadCommand{"created off the map", received("9", "50", 0, 1, 300, -20)},
                                           BadCommand{"frame far ahead", received("4", "7", 100000, 300, 200)},
                                           BadCommand{"negative frame", received("4", "7", -5, 300, 200)},
                                           BadCommand{"soldier sent to build", received("6", "7", 0, 6, 2, 2)},
                                           BadCommand{"soldier returns a load", received("c", "7", 0, 8)},
                                           BadCommand{"load returned to a soldier", received("e", "8", 0, 7)},
                                           BadCommand{"load returned to an own unit", received("c", "8", 0, 9)},
                                           // stage2.tmx is 12 x 8 tiles
                                           BadCommand{"build tile past the right edge", received("6", "8", 0, 6, 12, 2)},
                                           BadCommand{"build tile past the bottom edge", received("6", "8", 0, 6, 2, 8)},
                                           BadCommand{"build tile negative", received("6", "8", 0, 6, -1, 2)},
                                           BadCommand{"most negative frame", received("4", "7", INT_MIN, 300, 200)},
                                           BadCommand{"most positive frame", received("4", "7", INT_MAX, 300, 200)}),
                         [](const ::testing::TestParamInfo<BadCommand>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

struct GroupCase {
    const char* name;
    size_t ids;  // the peer's unit 7 first, then ids of no unit
    bool obeyed;
    friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
};

class GroupCommandTest : public LockstepTest, public ::testing::WithParamInterface<GroupCase> {};

// A group order names at most the limit of units: a full group is obeyed, one id more refuses the whole order.
TEST_P(GroupCommandTest, AGroupUpToTheLimitIsObeyedAndALargerOneRefused) {
    std::string ids = "7|";  // each id ends in "|", as the sender writes a group
    for (size_t i = 1; i < GetParam().ids; ++i) ids += std::to_string(1000 + i) + "|";
    deliver(received("4", ids, 0, 300, 200));
    h.frames(2);
    EXPECT_EQ(world->refusedPeerCommands, GetParam().obeyed ? 0 : 1);
    EXPECT_EQ(peer->moveFlagPos == Vec2(300, 200), GetParam().obeyed);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GroupCommandTest,
                         ::testing::Values(GroupCase{"one", 1, true},
                                           GroupCase{"the_limit", size_t(HelloWorld::kMaxCommandUnits), true},
                                           GroupCase{"one_over", size_t(HelloWorld::kMaxCommandUnits) + 1, false}),
                         [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

// The map is 12 x 8 tiles; a farm covers columns x .. x + 2 and rows y - 2 .. y - 1.
TEST_F(LockstepTest, ABuildOrderWhoseFootprintLeavesTheMapIsRefused) {
    EnemyBase* worker = place(0, 1, Vec2(325, 225));
    worker->unitID = 8;
    h.frames(1);
    harness::LogCapture logs;
    deliver(received("6", "8", world->gameFrameTimer, 9, 10, 4));
    deliver(received("6", "8", world->gameFrameTimer, 9, 4, 1));
    h.frames(2);
    EXPECT_EQ(world->refusedPeerCommands, 2);
    EXPECT_EQ(logs.count("footprint leaves the map"), 2);
    EXPECT_FALSE(worker->isGoingToBuild);
    deliver(received("6", "8", world->gameFrameTimer, 9, 9, 2));
    h.frames(2);
    EXPECT_EQ(world->refusedPeerCommands, 2);
    EXPECT_TRUE(worker->isGoingToBuild);
    EXPECT_EQ(worker->builderCoordinate, Vec2(9, 2));
}

// The peer checks every order of this side before running it; this device checks its own the same
// way, so a worker's order given to a soldier (its worker fell, say) is refused on both alike.
TEST_F(LockstepTest, AnOwnOrderThePeerRefusesIsRefusedHereToo) {
    harness::LogCapture logs;
    HMsg build;
    build.msgType = "6";
    build.sourceIDs = "9";  // the own swordman
    build.value0 = 6;
    build.value1 = 2;
    build.value2 = 2;
    world->queueOwnOrder(build, world->gameFrameTimer);
    HMsg fell = build;
    fell.msgType = "d";
    world->queueOwnOrder(fell, world->gameFrameTimer);
    h.frames(HelloWorld::kCommandLead + 2);
    EXPECT_TRUE(world->ownMsgList.empty());
    EXPECT_EQ(logs.count("refused own command \"6\" ids \"9\""), 1);
    EXPECT_EQ(logs.count("refused own command \"d\" ids \"9\""), 1);
    EXPECT_FALSE(own->isGoingToBuild);
    // Only the peer's refusals count towards ending the match.
    EXPECT_EQ(world->refusedPeerCommands, 0);
}

TEST_F(LockstepTest, ValidCreationMakesThePeersUnitWithItsId) {
    deliver(received("9", "50", world->gameFrameTimer, 1, 300, 200));
    h.frames(2);
    EnemyBase* made = HelloWorld::findUnitByID(world->enemyArray, 50);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->unitType, UnitType::kSwordman);
    EXPECT_EQ(world->refusedPeerCommands, 0);
}

// The peer ran what this side refused: the worlds part, and the match ends for both without a winner.
TEST_F(LockstepTest, APeerThatKeepsSendingBadCommandsEndsTheMatchOutOfStep) {
    harness::LogCapture logs;
    for (int i = 0; i < HelloWorld::kMaxRefusedCommands - 1; ++i) deliver(received("z", "7", 0));
    h.frames(1);
    EXPECT_FALSE(world->isGameEnded);
    deliver(received("z", "7", 0));
    h.frames(1);
    EXPECT_TRUE(world->isGameEnded);
    EXPECT_TRUE(world->isGameOver) << "not a win";
    EXPECT_EQ(world->matchBreak, HelloWorld::kOutOfStep);
    EXPECT_TRUE(logs.contains("commands this side refused"));
    EXPECT_FALSE(MultiplayManager::getInstance()->isConnected);
}

// ---------------------------------------------------------------- fixed steps and the lead

struct PaceCase {
    const char* name;
    std::vector<float> frames;  // frame times
    int steps;                  // steps they run
    friend void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }
};

class FixedStepTest : public LockstepTest, public ::testing::WithParamInterface<PaceCase> {};

// Each step is one launch frame interval, whatever the frame time; at most three a frame.
TEST_P(FixedStepTest, AFrameRunsTheStepsItsTimeCovers) {
    const int from = world->gameFrameTimer;
    const float timer = world->gameTimer;
    for (float dt : GetParam().frames) h.frames(1, dt);
    EXPECT_EQ(world->gameFrameTimer - from, GetParam().steps);
    EXPECT_NEAR(world->gameTimer - timer, GetParam().steps / 60.0f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(PaceCase{"sixtieths", {1 / 60.0f, 1 / 60.0f, 1 / 60.0f}, 3},
                                           PaceCase{"a_thirtieth", {1 / 30.0f}, 2},
                                           PaceCase{"half_frames", {1 / 120.0f, 1 / 120.0f, 1 / 120.0f, 1 / 120.0f}, 2},
                                           PaceCase{"a_long_frame_runs_three", {0.5f}, 3},
                                           PaceCase{"a_long_frame_is_not_made_up", {0.5f, 1 / 60.0f}, 4},
                                           PaceCase{"tiny_frames", {0.001f, 0.001f, 0.001f}, 0}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

// Everything on the map runs on the steps: a unit's move and a timer do not advance in a frame
// without a step.
TEST_F(LockstepTest, TheMapsActionsAndTimersAdvanceOnlyWithTheSteps) {
    own->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    int fired = 0;
    own->schedule([&](float) { ++fired; }, 0.1f, "probe");
    const float x = own->getPositionX();
    h.frames(6, 1 / 360.0f);  // one sixtieth in six frames: one step
    EXPECT_NEAR(own->getPositionX(), x + 1, 0.01);
    h.frames(5, 1 / 60.0f);
    EXPECT_NEAR(own->getPositionX(), x + 6, 0.01);
    EXPECT_EQ(fired, 1);
}

// The peer's marks are the test's to give.
class LeadTest : public LockstepTest {
protected:
    LeadTest() { peerKeepsPace = false; }
    void markPeerAt(int frame) { MultiplayManager::getInstance()->onMessageReceived("z" + std::to_string(frame) + "_-1_00000000"); }
    bool waitNoticeShown() {
        HudLayer* hud = gm->getHudLayer();
        Node* notice = hud ? hud->getChildByName("lblPeerWait") : nullptr;
        return notice && notice->isVisible();
    }
};

// A side never runs a step more than the command lead past the peer's last mark: it stalls one
// frame past that, its world standing still, and goes on when the next mark comes.
TEST_F(LeadTest, ASideStallsOneFramePastTheLimitAndResumesOnTheMark) {
    const int mark = world->gameFrameTimer + 5;
    markPeerAt(mark);
    const HMsg move = ownMove(550, 125);  // inside the 600-pixel map: the peer would refuse a move off it
    world->queueOwnOrder(move, world->gameFrameTimer);
    int frames = 0;
    while (!world->isStalled && frames < 200) {
        h.frames(1);
        ++frames;
    }
    ASSERT_TRUE(world->isStalled);
    // The step of frame mark + lead ran; the next one waits.
    EXPECT_EQ(world->gameFrameTimer, mark + HelloWorld::kCommandLead + 1);
    const Vec2 at = own->getPosition();
    h.frames(30);
    EXPECT_EQ(world->gameFrameTimer, mark + HelloWorld::kCommandLead + 1);
    EXPECT_EQ(own->getPosition(), at);
    markPeerAt(mark + 1);
    h.frames(1);
    EXPECT_EQ(world->gameFrameTimer, mark + HelloWorld::kCommandLead + 2);
    EXPECT_NE(own->getPosition(), at);
    h.frames(1);
    EXPECT_TRUE(world->isStalled);
}

struct FirstMarkCase {
    const char* name;
    bool markComes;  // the peer's first mark comes while this side waits; else none ever does
    friend void PrintTo(const FirstMarkCase& c, std::ostream* os) { *os << c.name; }
};

class FirstMarkTest : public LeadTest, public ::testing::WithParamInterface<FirstMarkCase> {};

// The side that starts first runs only the steps no command of the peer can reach (its first order
// is stamped kCommandLead on) and waits there for the peer's first mark, however long: the HUD says
// so. A world never plays on alone.
TEST_P(FirstMarkTest, TheSideThatStartsFirstWaitsAtTheLead) {
    h.frames(100);
    EXPECT_TRUE(world->isStalled);
    EXPECT_EQ(world->gameFrameTimer, HelloWorld::kCommandLead);
    EXPECT_TRUE(waitNoticeShown());
    if (GetParam().markComes) {
        markPeerAt(5);
        h.frames(1);
        EXPECT_FALSE(world->isStalled);
        EXPECT_EQ(world->gameFrameTimer, HelloWorld::kCommandLead + 1);
        h.advance(0.2);
        EXPECT_FALSE(waitNoticeShown());  // the short waits at the new bound are the lockstep's rhythm
        h.advance(5);
        EXPECT_EQ(world->gameFrameTimer, 5 + HelloWorld::kCommandLead + 1);  // the mark's bound holds
        EXPECT_TRUE(waitNoticeShown());
    } else {
        h.advance(60);
        EXPECT_EQ(world->gameFrameTimer, HelloWorld::kCommandLead);
        EXPECT_TRUE(world->isStalled);
        EXPECT_TRUE(waitNoticeShown());
        EXPECT_FALSE(world->isGameEnded);  // the channel's ping rule ends it, not the wait
    }
}

INSTANTIATE_TEST_SUITE_P(Peers, FirstMarkTest,
                         ::testing::Values(FirstMarkCase{"its_first_mark_comes", true},
                                           FirstMarkCase{"it_sends_none", false}),
                         [](const ::testing::TestParamInfo<FirstMarkCase>& info) { return std::string(info.param.name); });

TEST_F(LeadTest, AMarkGoingBackIsRefused) {
    markPeerAt(30);
    h.frames(10);
    harness::LogCapture logs;
    markPeerAt(20);
    EXPECT_TRUE(logs.contains("goes back"));
    EXPECT_EQ(MultiplayManager::getInstance()->peerMark.frame, 30);
}

// Every flush of a stepping world ends with its mark: the frame before its own, its last hash.
TEST_F(LockstepTest, EveryFlushEndsWithTheMark) {
    MultiplayManager* mm = MultiplayManager::getInstance();
    while (world->gameFrameTimer < HelloWorld::kHashInterval) h.frames(1);
    ASSERT_FALSE(world->hashLog.empty());
    const std::string mark = world->lockstepMark();
    EXPECT_EQ(mark, MultiplayManager::writeMark(world->gameFrameTimer - 1, HelloWorld::kHashInterval,
                                                world->hashLog.back().second));
    HMsg move;
    move.msgType = "4";
    move.sourceIDs = "9";
    world->queueOwnOrder(move, world->gameFrameTimer);
    std::vector<std::string> pieces;
    for (const Msg& msg : mm->msgList) pieces.push_back(MultiplayManager::writePiece(msg));
    EXPECT_EQ(pieces.size(), 1u);
}

// ---------------------------------------------------------------- out of step

class OutOfStepTest : public LeadTest {
protected:
    // The peer keeps pace with hashless marks until this world has hashed its first frame.
    void playToTheFirstHash() {
        while (world->gameFrameTimer <= HelloWorld::kHashInterval) {
            markPeerAt(world->gameFrameTimer);
            h.frames(1);
        }
        ASSERT_NE(world->ownHashOf(HelloWorld::kHashInterval), nullptr);
        ownHash = *world->ownHashOf(HelloWorld::kHashInterval);
    }
    void peerHashed(int frame, uint32_t hash) {
        MultiplayManager::getInstance()->onMessageReceived(MultiplayManager::writeMark(frame, frame, hash));
    }
    std::string resultTitle() {
        HudLayer* hud = gm->getHudLayer();
        auto* title = hud && hud->resultPopup ? dynamic_cast<QuilLabel*>(hud->resultPopup->getChildByName("lblResultTitle"))
                                              : nullptr;
        return title ? title->getString() : "(no result popup)";
    }
    static std::string hex(uint32_t hash) {
        char text[16];
        std::snprintf(text, sizeof text, "%08x", hash);
        return text;
    }
    uint32_t ownHash = 0;
};

// A hash that differs from the own ends the match for this side with the study's report in the log:
// the frame, both hashes and the commands that ran last; the popup says what happened.
TEST_F(OutOfStepTest, ADifferentHashEndsTheMatchWithAReport) {
    const HMsg move = ownMove(300, 125);
    const std::string stamp = std::to_string(world->gameFrameTimer + HelloWorld::kCommandLead);
    world->queueOwnOrder(move, world->gameFrameTimer);
    playToTheFirstHash();
    harness::LogCapture logs;
    const uint32_t theirs = ownHash ^ 1;
    peerHashed(HelloWorld::kHashInterval, theirs);
    h.frames(1);
    EXPECT_TRUE(world->isGameEnded);
    EXPECT_TRUE(world->isGameOver) << "not a win";
    EXPECT_EQ(world->matchBreak, HelloWorld::kOutOfStep);
    EXPECT_TRUE(logs.contains("out of step at frame 60, own hash " + hex(ownHash) + ", peer's hash " + hex(theirs)));
    EXPECT_TRUE(logs.contains("out of step:   " + stamp + " own 49_300_125_" + stamp)) << "the own move, run last";
    EXPECT_EQ(resultTitle(), LanguageManager::getInstance()->getText("the game went out of step"));
}

TEST_F(OutOfStepTest, AnEqualHashPlaysOn) {
    playToTheFirstHash();
    peerHashed(HelloWorld::kHashInterval, ownHash);
    h.frames(2);
    EXPECT_FALSE(world->isGameEnded);
    EXPECT_EQ(world->comparedPeerHashFrame, HelloWorld::kHashInterval);
}

struct NoticeCase {
    const char* name;
    int frame;          // the frame of the peer's notice (-1: without hashes)
    bool sameHash;      // the peer's hash there is the own one
    bool ends;
    friend void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }
};

class PeerNoticeTest : public OutOfStepTest, public ::testing::WithParamInterface<NoticeCase> {};

// The peer found the game out of step first: this side ends too, unless its own hash of that frame
// is the one the peer claims for itself (then the claim is the peer's alone).
TEST_P(PeerNoticeTest, EndsTheMatchUnlessTheOwnHashDisprovesIt) {
    const NoticeCase& c = GetParam();
    playToTheFirstHash();
    harness::LogCapture logs;
    MultiplayManager::getInstance()->onMessageReceived(
        MultiplayManager::writeOutOfStep(c.frame, c.sameHash ? ownHash : ownHash ^ 0x10));
    EXPECT_EQ(world->isGameEnded, c.ends);
    EXPECT_EQ(world->matchBreak, c.ends ? HelloWorld::kOutOfStep : HelloWorld::kNoBreak);
    EXPECT_EQ(logs.contains("the peer found the game out of step"), c.ends);
    EXPECT_EQ(logs.contains("refused the peer's out-of-step notice"), !c.ends);
}

INSTANTIATE_TEST_SUITE_P(Notices, PeerNoticeTest,
                         ::testing::Values(NoticeCase{"another_hash", HelloWorld::kHashInterval, false, true},
                                           NoticeCase{"a_frame_not_hashed_here_yet", 10 * HelloWorld::kHashInterval,
                                                      true, true},
                                           NoticeCase{"without_hashes", -1, true, true},
                                           NoticeCase{"the_own_hash", HelloWorld::kHashInterval, true, false}),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

// A multiplayer match held until its start.
class MatchStartTest : public BattleWorldTest {
protected:
    // Both sides chose `second`.
    static void agreeOn(double second) {
        MultiplayManager* mm = MultiplayManager::getInstance();
        mm->forgetStartSeconds();
        mm->setOwnStartSecond(second);
        mm->setPeerStartSecond(second);
    }
};

TEST_F(MatchStartTest, MatchIsHeldUntilThreeSecondsAfterTheServerStart) {
    const time_t now = std::time(nullptr);
    TolvaneServerManager::getInstance()->onServerTime(now);
    agreeOn(double(now - 1));
    start(2, 0, true);
    HMsg due;
    due.msgType = "4";
    due.sourceIDs = "1";
    world->ownMsgList.push_back(due);
    h.frames(30);
    EXPECT_FALSE(world->isMultiplayStarted);
    EXPECT_EQ(world->gameFrameTimer, 0);
    EXPECT_FLOAT_EQ(world->gameTimer, 0);
    EXPECT_EQ(world->ownMsgList.size(), 1u);  // an order runs at its frame, the first step at the earliest
    agreeOn(double(now - 3));
    h.frames(2);
    EXPECT_TRUE(world->isMultiplayStarted);
    EXPECT_EQ(world->gameFrameTimer, 1);
    EXPECT_TRUE(world->ownMsgList.empty());
}

TEST_F(MatchStartTest, MatchStaysHeldWithoutAServerClock) {
    start(2, 0, true);
    h.frames(10);
    EXPECT_FALSE(world->isMultiplayStarted);
}

}  // namespace
