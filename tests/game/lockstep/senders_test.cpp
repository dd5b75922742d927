// The command senders of a running match and the own-order operation: each
// sender's piece and stamp, and an own order carrying one frame in the own
// record and in the record the peer gets.
#include <functional>
#include <ostream>

#include "game/BattleWorldFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Holds the match at frame 100 so that stamps can be compared as plain numbers. An order's stamp
// is its frame plus HelloWorld::kCommandLead, which the expected pieces fix at 42 (100 gives 142),
// while a report carries the frame itself. Changing the lead means rewriting the literal pieces in
// both tables below.
class SenderTest : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        startMatch(2);
        mm = MultiplayManager::getInstance();
        // Cleared once the match has started, so that tests expecting exactly one record, or none,
        // count only what their own call queued.
        mm->msgList.clear();
        // Senders that are given no frame take their stamp from this timer.
        world->gameFrameTimer = 100;
    }
    // What the next flush would put on the wire for the queue, marks aside.
    std::vector<std::string> pieces() const {
        // Reads the queue without emptying it and keeps its order, so msgList can still be checked
        // afterwards.
        std::vector<std::string> out;
        for (const Msg& msg : mm->msgList)
            if (msg.msgType != "z") out.push_back(MultiplayManager::writePiece(msg));
        return out;
    }
    MultiplayManager* mm = nullptr;
};

struct SenderCase {
    const char* name;
    // Takes the manager as an argument because the table is built before any fixture exists; the
    // call runs only in the test body.
    std::function<void(MultiplayManager&)> call;
    const char* piece;  // "" for a sender that queues nothing
    // GoogleTest finds this by argument-dependent lookup and prints the name when a case fails;
    // without it the struct would be shown as raw bytes.
    friend void PrintTo(const SenderCase& c, std::ostream* os) { *os << c.name; }
};

class SenderTableTest : public SenderTest, public ::testing::WithParamInterface<SenderCase> {};

TEST_P(SenderTableTest, QueuesItsPieceWithItsStamp) {
    GetParam().call(*mm);
    const std::string want = GetParam().piece;
    if (want.empty()) {
        // Looks at the queue itself and not at pieces(), which skips marks, so a queued mark would
        // fail the case too.
        EXPECT_TRUE(mm->msgList.empty());
        return;
    }
    // Fatal, because the next line indexes the first piece.
    ASSERT_EQ(mm->msgList.size(), 1u);
    EXPECT_EQ(pieces()[0], want);
}

using MM = MultiplayManager;
// A piece is the code directly followed by its first field, then the other fields joined by
// underscores, with the stamp last. The move passes an offset of 5, so 100 + 42 + 5 = 147; the
// attack move given at frame 90 becomes 132. createdUnit writes the caller's 300 unchanged, and
// the reports i, 8, v and t stay at 100. Id lists go out as passed, with or without a closing bar,
// and -1 is written out for an absent attacker.
INSTANTIATE_TEST_SUITE_P(
    AtFrame100, SenderTableTest,
    ::testing::Values(
        SenderCase{"created_unit_takes_the_callers_frame", [](MM& m) { m.createdUnit(5, 1, 300, 200, 300); },
                   "95_1_300_200_300"},
        SenderCase{"move_adds_its_offset", [](MM& m) { m.moveUnit("12|13|", 500, 600, 5); }, "412|13|_500_600_147"},
        SenderCase{"attack_move", [](MM& m) { m.moveAndAttackTo("12|13", 500, 600); }, "m12|13_500_600_142"},
        SenderCase{"attack_move_of_an_earlier_frame", [](MM& m) { m.moveAndAttackTo("12", 5, 6, 90); }, "m12_5_6_132"},
        SenderCase{"enemy_attack_move_is_a_report", [](MM& m) { m.enemyMoveAndAttackTo("3", 5, 6); }, "i3_5_6_100"},
        SenderCase{"attack_target", [](MM& m) { m.attackTarget("12|", 77); }, "j12|_77_142"},
        SenderCase{"gather_gold", [](MM& m) { m.gatherGold("4", 30); }, "b4_30_142"},
        SenderCase{"gather_tree", [](MM& m) { m.gatherTree("4", 31); }, "d4_31_142"},
        SenderCase{"worker_building", [](MM& m) { m.workerBuilding(4, 9, 10, 20); }, "64_9_10_20_142"},
        SenderCase{"return_gold", [](MM& m) { m.returnGold("4", 1); }, "c4_1_142"},
        SenderCase{"return_lumber", [](MM& m) { m.returnLumber("4", 2); }, "e4_2_142"},
        SenderCase{"killed_unit_without_attacker", [](MM& m) { m.killedUnit(77, -1, -1, -1); }, "877_-1_-1_-1_100"},
        SenderCase{"dead_unit", [](MM& m) { m.deadUnit(7, 3, 40, 50); }, "v7_3_40_50_100"},
        SenderCase{"cut_tree", [](MM& m) { m.cutTree(31, 4, 40, 50, 1); }, "t31_4_40_50_1_100"},
        SenderCase{"attack_unit_is_empty", [](MM& m) { m.attackUnit("1", 2, 3); }, ""},
        SenderCase{"stop_unit_is_empty", [](MM& m) { m.stopUnit("1", 2, 3); }, ""},
        SenderCase{"attack_ddang_is_empty", [](MM& m) { m.attackDdang(1, 2, 3); }, ""},
        SenderCase{"move_flag_changed_is_empty", [](MM& m) { m.moveFlagChanged(1, 2, 3); }, ""},
        SenderCase{"target_changed_is_empty", [](MM& m) { m.targetChanged(1, 2); }, ""}),
    [](const ::testing::TestParamInfo<SenderCase>& info) { return std::string(info.param.name); });

// Every own order, given at a frame some steps before the operation is called (as the held move
// is), queues one own record and one sent record with the same stamp.
struct OwnOrderCase {
    const char* code;
    const char* ids;
    // Only the fields a code uses reach its piece: "j" writes targetID, "m" writes value0 and
    // value1, "6" writes all three values. The others stay 0 here and do not appear in the text.
    int targetID, value0, value1, value2;
    const char* piece;  // the sent piece, given at frame 95
    friend void PrintTo(const OwnOrderCase& c, std::ostream* os) { *os << c.code; }
};

class OwnOrderTest : public SenderTest, public ::testing::WithParamInterface<OwnOrderCase> {};

TEST_P(OwnOrderTest, OneStampInTheOwnRecordAndTheSentOne) {
    const OwnOrderCase& c = GetParam();
    HMsg order;
    order.msgType = c.code;
    order.sourceIDs = c.ids;
    order.targetID = c.targetID;
    order.value0 = c.value0;
    order.value1 = c.value1;
    order.value2 = c.value2;
    // The world stands at frame 100 but the order was given at 95, so a stamp taken from the
    // current frame would be 142 and fail against the expected 137.
    world->queueOwnOrder(order, 95);
    ASSERT_EQ(world->ownMsgList.size(), 1u);
    EXPECT_EQ(world->ownMsgList.back().startTime, 95 + HelloWorld::kCommandLead);
    EXPECT_EQ(world->ownMsgList.back().msgType, c.code);
    ASSERT_EQ(mm->msgList.size(), 1u);
    EXPECT_EQ(mm->msgList.back().startTime, 95 + HelloWorld::kCommandLead);
    // The stamp checks above follow any change of kCommandLead; this literal text pins its value
    // as well as the field order.
    EXPECT_EQ(pieces()[0], c.piece);
}

INSTANTIATE_TEST_SUITE_P(Codes, OwnOrderTest,
                         ::testing::Values(OwnOrderCase{"4", "3|4|", 0, 400, 300, 0, "43|4|_400_300_137"},
                                           OwnOrderCase{"m", "3|", 0, 400, 300, 0, "m3|_400_300_137"},
                                           OwnOrderCase{"j", "3|", 7, 0, 0, 0, "j3|_7_137"},
                                           OwnOrderCase{"b", "4", 30, 0, 0, 0, "b4_30_137"},
                                           OwnOrderCase{"d", "4", 31, 0, 0, 0, "d4_31_137"},
                                           OwnOrderCase{"6", "4", 0, 9, 3, 5, "64_9_3_5_137"},
                                           OwnOrderCase{"c", "4", 0, 1, 0, 0, "c4_1_137"},
                                           OwnOrderCase{"e", "4", 0, 2, 0, 0, "e4_2_137"}),
                         [](const ::testing::TestParamInfo<OwnOrderCase>& info) {
                             // GoogleTest builds test names from this, so each result must be
                             // unique and hold only letters, digits and underscores.
                             return std::string("code_") + info.param.code;
                         });

// ---------------------------------------------------------------- the mark

struct MarkCase {
    const char* piece;
    // Refused cases leave the members below at 0, since the test returns before reading them.
    bool accepted;
    int frame, hashedFrame;
    uint32_t hash;
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.piece; }
};

class MarkReadTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkReadTest, ReadsStrictly) {
    const MarkCase& c = GetParam();
    MultiplayManager::PeerMark mark;
    std::string why;
    EXPECT_EQ(MultiplayManager::readMark(c.piece, mark, why), c.accepted) << why;
    if (!c.accepted) return;
    EXPECT_EQ(mark.frame, c.frame);
    EXPECT_EQ(mark.hashedFrame, c.hashedFrame);
    EXPECT_EQ(mark.hash, c.hash);
    // Writing the values back must give the very same text, which keeps reader and writer in step:
    // 185, 180 and 0x9f0c11ab give "z185_180_9f0c11ab" again, the hash as eight lower-case hex
    // digits.
    EXPECT_EQ(MultiplayManager::writeMark(c.frame, c.hashedFrame, c.hash), c.piece);
}

// A mark has exactly three fields: frame, hashed frame and hash. Both frames may be -1, but a
// frame of -2 is refused, as are a missing or extra field, a letter in a number, upper-case hex
// and a six-digit hash. 9999999999 does not fit a 32-bit int, whose largest value is 2147483647.
INSTANTIATE_TEST_SUITE_P(Pieces, MarkReadTest,
                         ::testing::Values(MarkCase{"z-1_-1_00000000", true, -1, -1, 0},
                                           MarkCase{"z185_180_9f0c11ab", true, 185, 180, 0x9f0c11abu},
                                           MarkCase{"z185_180", false, 0, 0, 0},
                                           MarkCase{"z185_180_9f0c11ab_1", false, 0, 0, 0},
                                           MarkCase{"zx_180_9f0c11ab", false, 0, 0, 0},
                                           MarkCase{"z185_180_9F0C11AB", false, 0, 0, 0},
                                           MarkCase{"z185_180_9f0c11", false, 0, 0, 0},
                                           MarkCase{"z-2_180_9f0c11ab", false, 0, 0, 0},
                                           MarkCase{"z9999999999_1_00000000", false, 0, 0, 0}));

// Through the channel: a mark is consumed (never a command), one that goes back or lies
// implausibly far ahead is refused with a log line.
TEST_F(SenderTest, TheChannelKeepsMarksOutOfTheCommandsAndRefusesBadOnes) {
    // Must exist before the first message, since a refusal shows only in the log and in a mark
    // that stays as it was.
    harness::LogCapture logs;
    mm->onMessageReceived("z140_120_0000abcd");
    EXPECT_TRUE(mm->rmsgList.empty());
    ASSERT_TRUE(mm->peerMark.known);
    EXPECT_EQ(mm->peerMark.frame, 140);
    mm->onMessageReceived("z139_120_0000abcd");
    EXPECT_TRUE(logs.contains("goes back"));
    EXPECT_EQ(mm->peerMark.frame, 140);
    // The world is at frame 100 and the last accepted mark at 140. The check for 140 after the
    // next message covers this refusal too.
    mm->onMessageReceived("z5000_120_0000abcd");
    EXPECT_TRUE(logs.contains("implausibly far ahead"));
    mm->onMessageReceived("z14x_120_0000abcd");
    EXPECT_TRUE(logs.contains("no number"));
    EXPECT_EQ(mm->peerMark.frame, 140);
    // One message can hold several pieces split by a slash. The order goes to rmsgList and the
    // mark to peerMark, so the list holds one entry and not two. Taking 150 here also shows that
    // refused marks do not block later good ones.
    mm->onMessageReceived("m3|_400_300_180/z150_120_0000abcd");
    EXPECT_EQ(mm->peerMark.frame, 150);
    EXPECT_EQ(mm->rmsgList.size(), 1u);
}

}  // namespace
