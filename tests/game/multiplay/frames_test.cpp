// Frames over the real relay: what the peer sends, as the manager reads it
// (lobby frames, batches, pings, bare and malformed pieces), and what the
// manager's queue goes out as. Plus the table that both sides share, read back
// piece for piece, and the limits of a frame.
#include <ostream>
#include <vector>

#include "game/multiplay/MultiplayFixture.h"
#include "support/LogCapture.h"

namespace {

// A Msg as one text: code:ids:target:v0:v1:v2:v3:start.
std::string describe(const Msg& m) {
    return m.msgType + ":" + m.sourceIDs + ":" + std::to_string(m.targetID) + ":" + std::to_string(m.value0) + ":" +
           std::to_string(m.value1) + ":" + std::to_string(m.value2) + ":" + std::to_string(m.value3) + ":" +
           std::to_string(m.startTime);
}

// Copies the commands out as text while holding rmsgLock, so a frame that arrives meanwhile cannot
// change the list in mid-loop, and the caller compares a copy with no lock held.
std::vector<std::string> received(MultiplayManager* mm) {
    std::lock_guard<std::mutex> lock(mm->rmsgLock);
    std::vector<std::string> out;
    for (const Msg& m : mm->rmsgList) out.push_back(describe(m));
    return out;
}

// The arguments follow the field order of describe. record("4", "12|13", 0, 500, 600, 0, 0, 142)
// goes out as the piece 412|13_500_600_142: the code, the ids, the two values and the start, with
// the unused target left off.
Msg record(const char* code, const std::string& ids, int target, int v0, int v1, int v2, int v3, int start) {
    Msg m;
    m.msgType = code;
    m.sourceIDs = ids;
    m.targetID = target;
    m.value0 = v0;
    m.value1 = v1;
    m.value2 = v2;
    m.value3 = v3;
    m.startTime = start;
    return m;
}

// ---------------------------------------------------------------- the reader

struct ReadCase {
    const char* name;
    // Each entry is a frame of its own and is waited for before the next one goes, so a case with
    // two entries tests what the first leaves behind.
    std::vector<std::string> frames;           // sent by the peer, in order
    std::vector<std::string> commands;         // rmsgList afterwards
    std::vector<std::string> notices;          // the payloads of receivedMsgList afterwards
    // With nullptr the log is not looked at and logCount has no effect; otherwise the count must
    // match exactly.
    const char* log = nullptr;                 // a line that must have been logged ...
    int logCount = 0;                          // ... this many times
    // Runs last, after the lists are compared, so it may change the manager, as the start cases do
    // with setOwnStartSecond. The lambdas capture nothing, which is what lets them be plain
    // function pointers.
    void (*check)(MultiplayManager*) = nullptr;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

// A piece is a one-letter code followed by fields split by underscores, and the code decides where
// they land. In j14_15_142 the second field is the target, in t3_4_500_600_9_77 the fields after
// the id are four values and the start, and 512_3 puts its id 12 in both ids and target. The seven
// refused pieces have a field too few or too many, an empty field, a letter or plus sign in a
// number, or a number of ten digits; m1_2_3_4 behind them is still read.
const ReadCase kReadCases[] = {
    {"a two-piece batch", {"412|13_500_600_142/j14_15_142"},
     {"4:12|13:0:500:600:0:0:142", "j:14:15:0:0:0:0:142"}, {}},
    {"the longest piece", {"t3_4_500_600_9_77"}, {"t:3:0:4:500:600:9:77"}, {}},
    {"negative numbers", {"877_-1_-1_-1_100"}, {"8:77:0:-1:-1:-1:0:100"}, {}},
    {"empty pieces", {"//"}, {}, {}, "continue", 2},
    {"bare codes keep their letter alone", {"r/s/q/3/2/a/y9_9"},
     {"r::0:0:0:0:0:0", "s::0:0:0:0:0:0", "q::0:0:0:0:0:0", "3::0:0:0:0:0:0", "2::0:0:0:0:0:0", "a::0:0:0:0:0:0",
      "y::0:0:0:0:0:0"}, {}},
    {"codes only the reader knows", {"h1_2_3_4/g9_1_2/k3_4_5/l6_7/512_3"},
     {"h:1:0:2:3:0:0:4", "g:9:0:1:2:0:0:0", "k:3:0:4:5:0:0:0", "l:6:7:0:0:0:0:0", "5:12:12:3:0:0:0:0"}, {}},
    {"load returns carry their frame", {"c5_6_142/e7_8_143"}, {"c:5:0:6:0:0:0:142", "e:7:0:8:0:0:0:143"}, {}},
    {"a mark never reaches the commands", {"m1_2_3_4/z3_-1_00000000"}, {"m:1:0:2:3:0:0:4"}, {}},
    {"malformed pieces are refused and the rest is read",
     {"412_500_600/4x_5a0_600_142/j14_15_142_9/5x_3/41__2_3/41_1234567890_0_0/41_+2_3_4/m1_2_3_4"},
     {"m:1:0:2:3:0:0:4"}, {}, "multiplay: refused piece", 7},
    {"a batch past the piece limit keeps its first pieces", {[] {
         // Starts with one piece and adds kMaxPiecesPerFrame more, so the frame is exactly one
         // piece too long. The log names piece 1025, the first past a limit of 1024, and the 1024
         // before it are kept.
         std::string frame = "r";
         for (size_t i = 1; i <= MultiplayManager::kMaxPiecesPerFrame; ++i) frame += "/r";
         return frame;
     }()},
     std::vector<std::string>(MultiplayManager::kMaxPiecesPerFrame, "r::0:0:0:0:0:0"), {},
     "multiplay: refused piece 1025", 1},
    {"a join fills the opponent", {"0Oak_120_77"}, {}, {"Oak_120_77"}, nullptr, 0,
     [](MultiplayManager* mm) {
         // The leading 0 of the frame is its code; the rest splits into name, trophies and id.
         EXPECT_EQ(mm->enemyName, "Oak");
         EXPECT_EQ(mm->enemyTrophy, 120);
         EXPECT_EQ(mm->enemyID, "77");
         EXPECT_EQ(mm->enemyRace, 0);
         EXPECT_TRUE(mm->enemyStateChanged);
         EXPECT_EQ(mm->receivedMsgCode, "0");
     }},
    {"the empty join of a lone player clears the host", {"0"}, {}, {""}, nullptr, 0,
     [](MultiplayManager* mm) {
         // The test sets isHost to true before it sends the frame, so false here can only come
         // from the join.
         EXPECT_FALSE(mm->isHost);
         EXPECT_EQ(mm->enemyName, "Elm");  // the opponent stays
     }},
    // Settled: a join of fewer or more than three fields passes to the lobby alone.
    {"a room-full join changes no opponent field", {"0err_0"}, {}, {"err_0"}, "multiplay: refused join", 1,
     [](MultiplayManager* mm) {
         // Elm, 900 and 78 are what pairing left. The payload err_0 has two fields, so none of
         // them may be overwritten, yet the lobby still gets the notice.
         EXPECT_EQ(mm->enemyName, "Elm");
         EXPECT_EQ(mm->enemyTrophy, 900);
         EXPECT_EQ(mm->enemyID, "78");
         EXPECT_FALSE(mm->enemyStateChanged);
     }},
    // Another player's number: a bad count pairs all the same and shows as no trophies.
    {"trophies are read strictly", {"0Ash_12x_79"}, {}, {"Ash_12x_79"}, "the trophies are no count", 1,
     [](MultiplayManager* mm) {
         EXPECT_EQ(mm->enemyName, "Ash");
         // 12x must not be read as 12. The bad count becomes -1, while the name beside it is still
         // taken.
         EXPECT_EQ(mm->enemyTrophy, -1);
         EXPECT_EQ(mm->enemyRace, 0);
     }},
    {"a message is a notice", {"1race1"}, {}, {"race1"}, nullptr, 0,
     [](MultiplayManager* mm) { EXPECT_EQ(mm->receivedMsgCode, "1"); }},
    {"a quit clears the opponent", {"2bye"}, {}, {"bye"}, nullptr, 0,
     [](MultiplayManager* mm) {
         // An empty name and -1 stand for no opponent; 0 would not do for the race, since a join
         // sets that value.
         EXPECT_EQ(mm->enemyName, "");
         EXPECT_EQ(mm->enemyTrophy, -1);
         EXPECT_EQ(mm->enemyRace, -1);
         EXPECT_TRUE(mm->enemyStateChanged);
     }},
    {"the first start frame readies the opponent", {"3"}, {}, {}, nullptr, 0,
     [](MultiplayManager* mm) {
         // One start frame means ready, not started, so the start time stays 0 until a second one
         // comes.
         EXPECT_TRUE(mm->enemyGameReady);
         EXPECT_FALSE(mm->isGameStarted);
         EXPECT_FALSE(mm->isStartAgreed());
         EXPECT_EQ(mm->gameStartedTime, 0);
     }},
    {"the second start frame carries the peer's start second", {"3", "31700000123.9"}, {}, {}, nullptr, 0,
     [](MultiplayManager* mm) {
         EXPECT_TRUE(mm->enemyGameReady);
         EXPECT_TRUE(mm->isGameStarted);
         EXPECT_FALSE(mm->isStartAgreed());  // the own second is not known yet
         // The start is agreed once both seconds are known, and the later one counts: the peer's
         // 1700000123.9 loses its fraction and beats the own 1700000120, which gives 1700000123.
         mm->setOwnStartSecond(1700000120.0);
         EXPECT_EQ(mm->gameStartedTime, 1700000123.0);
     }},
    {"a start second that is no number reads 0", {"3", "3soon"}, {}, {}, "multiplay: refused start time", 1,
     [](MultiplayManager* mm) {
         // The unreadable second counts as 0, so the own 5 is the later one and the game can still
         // start.
         mm->setOwnStartSecond(5);
         EXPECT_EQ(mm->gameStartedTime, 5);
     }},
    {"a ping answer ends the wait", {"p"}, {}, {}, "ping diff", 1,
     [](MultiplayManager* mm) { EXPECT_TRUE(mm->isPingSuccess); }},
};

// ChannelTest is no parameterized fixture, so the parameter interface is added beside it.
class ReadFrameTest : public ChannelTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadFrameTest, TheManagerReadsWhatThePeerSent) {
    const ReadCase& c = GetParam();
    ASSERT_TRUE(peer.pair(mm));
    // These two flags are set against what the cases expect: the empty join must turn isHost off
    // and the ping answer must turn isPingSuccess on. Left as pairing set them, a frame that did
    // nothing could pass.
    mm->isHost = true;
    mm->isPingSuccess = false;
    harness::LogCapture logs;
    for (const std::string& frame : c.frames) {
        // Must be cleared before the send. A flag still set from the previous frame would end the
        // wait at once, and the checks could run before this frame was read.
        mm->isMsgArrived = false;
        peer.socket.send(frame);
        ASSERT_TRUE(harness::waitHeld([&] { return mm->isMsgArrived; }, kIoBound)) << frame;
    }
    // Whole lists are compared, so a command too many, or one out of order, fails as well as a
    // missing one.
    EXPECT_EQ(received(mm), c.commands);
    std::vector<std::string> notices;
    // The payload lacks the code letter: 1race1 is stored as race1, and the code is kept in
    // receivedMsgCode.
    for (const LobbyNotice& notice : mm->receivedMsgList) notices.push_back(notice.payload);
    EXPECT_EQ(notices, c.notices);
    if (c.log) {
        EXPECT_EQ(logs.count(c.log), c.logCount);
    }
    if (c.check) c.check(mm);
}

INSTANTIATE_TEST_SUITE_P(Frames, ReadFrameTest, ::testing::ValuesIn(kReadCases),
                         CaseName());

TEST_F(ChannelTest, APingIsAnsweredInTheNextFrameAndStoresNothing) {
    ASSERT_TRUE(peer.pair(mm));
    peer.socket.send("o");
    ASSERT_TRUE(peer.hears("p"));
    // The reader knows the code o, as the table test below shows, but the manager answers it and
    // does not pass it on as a command.
    EXPECT_TRUE(mm->rmsgList.empty());
    EXPECT_TRUE(mm->isPingSuccess);  // answering is not asking
}

TEST_F(ChannelTest, AFrameLongerThanTheLimitIsRefusedWhole) {
    harness::LogCapture logs;
    // The code plus kMaxFrameBytes digits is one byte too long. The call goes straight to the
    // handler without a socket, so its effects can be checked on the next line.
    mm->onMessageReceived("4" + std::string(MultiplayManager::kMaxFrameBytes, '1'));
    EXPECT_TRUE(logs.contains("multiplay: refused a frame of"));
    // A refused frame does not even count as arrived, so a wait on this flag would not end for it.
    EXPECT_FALSE(mm->isMsgArrived);
    EXPECT_TRUE(mm->rmsgList.empty());
    // One byte of code, the limit less 7 digits and the 6 bytes of _2_3_4 add up to exactly the
    // limit, which is still accepted.
    mm->onMessageReceived("4" + std::string(MultiplayManager::kMaxFrameBytes - 7, '1') + "_2_3_4");  // at the limit
    EXPECT_EQ(mm->rmsgList.size(), 1u);
}

// ---------------------------------------------------------------- the writer

struct WriteCase {
    const char* name;
    // The order of the queue is the order of the pieces in the frame.
    std::vector<Msg> queue;
    std::string frame;  // what the peer hears
    bool pings;         // the frame carries a ping: its time is taken and its answer awaited
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

// The code decides which fields are written: j takes the ids, target and start and drops the four
// 99s, and r drops everything. For a the ids field holds a ready text, whose underscores go out
// unchanged. The ping o has a start of 90 in the queue but is written as the bare letter.
const WriteCase kWriteCases[] = {
    {"one move", {record("4", "12|13", 0, 500, 600, 0, 0, 142)}, "412|13_500_600_142", false},
    {"a unit made, then a ping",
     {record("9", "77", 0, 7, 400, 300, 0, 88), record("o", "", 0, 0, 0, 0, 0, 90)}, "977_7_400_300_88/o", true},
    {"every order and report",
     {record("m", "1|2", 0, 5, 6, 0, 0, 42), record("j", "3", 4, 0, 0, 0, 0, 43), record("b", "5", 6, 0, 0, 0, 0, 44),
      record("d", "7", 8, 0, 0, 0, 0, 45), record("6", "9", 0, 2, 10, 11, 0, 46),
      record("8", "12", 0, -1, -1, -1, 0, 47), record("v", "13", 0, 14, 15, 16, 0, 48),
      record("t", "17", 0, 18, 19, 20, 21, 49), record("i", "22", 0, 23, 24, 0, 0, 50)},
     "m1|2_5_6_42/j3_4_43/b5_6_44/d7_8_45/69_2_10_11_46/812_-1_-1_-1_47/v13_14_15_16_48/t17_18_19_20_21_49/"
     "i22_23_24_50",
     false},
    {"fields a code does not carry are not written",
     {record("j", "3", 4, 99, 99, 99, 99, 43), record("r", "5", 6, 7, 8, 9, 10, 11)}, "j3_4_43/r", false},
    {"the quick match carries its text", {record("a", "Oak_1000_77", 0, 0, 0, 0, 0, 0), record("p", "", 0, 0, 0, 0, 0, 0)},
     "aOak_1000_77/p", false},
};

class WriteFrameTest : public ChannelTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteFrameTest, TheQueueGoesOutAsOneFrame) {
    const WriteCase& c = GetParam();
    ASSERT_TRUE(peer.pair(mm));
    // Replaces whatever pairing may have left in the queue, so the frame holds the pieces of the
    // case alone.
    mm->msgList.assign(c.queue.begin(), c.queue.end());
    // Starts the collected time at a known value, so the single update of one whole interval below
    // is what sends the queue.
    mm->collectTime = 0;
    mm->update(MultiplayManager::kUpdateInterval);
    EXPECT_TRUE(mm->msgList.empty());
    // Sending o starts a wait for the answer, so the flag drops; a frame without o, even one that
    // carries the answer p, leaves it true.
    EXPECT_EQ(mm->isPingSuccess, !c.pings);
    if (c.pings) {
        // Compared before the wait for the peer, while the clock still stands where the update
        // read it.
        EXPECT_EQ(mm->pingStartTime, fixedClock());
    }
    ASSERT_TRUE(peer.hears(c.frame));
    // The whole recording is compared, so a queue sent twice or piece by piece would fail here.
    EXPECT_EQ(peer.recorder.messages, std::vector<std::string>{c.frame});
}

INSTANTIATE_TEST_SUITE_P(Queues, WriteFrameTest, ::testing::ValuesIn(kWriteCases),
                         CaseName());

// Nothing is paired or sent here: the calls fill msgList, and writeBatch turns it into text. The
// seven pieces stand in the order of the calls, and the first is built from the stored name,
// trophies and id.
TEST_F(ChannelTest, TheLobbyRequestsAndThePingQueueTheirCodes) {
    storeKey::set(storeKey::kPlayerName, "Oak");
    storeKey::set(storeKey::kSavedId, "77");
    storeKey::set(storeKey::kMultiplayTrophy, 1200);
    mm->requestQuickMatch();
    mm->requestGameStart();
    mm->sendQuit();
    mm->closeGame();
    mm->paused();
    mm->resumed();
    mm->pingBack();
    mm->ping();  // no world: nothing
    const std::vector<std::string> frames = MultiplayManager::writeBatch(mm->msgList);
    EXPECT_EQ(frames, std::vector<std::string>{"aOak_1200_77/3/2/q/r/s/p"});
}

// Every code of the shared table: what the writer spells, the reader gives back field for field.
TEST(MultiplayWire, EveryCodeReadsBackWhatItsWriterWrote) {
    // Fields a code carries mostly get different numbers, so two swapped fields would show. Fields
    // it does not carry are 0, because the reader leaves them so. Code 5 has 44 twice, since its
    // piece holds the id once and the reader fills ids and target from it.
    const Msg kAll[] = {
        record("9", "77", 0, 7, 400, 300, 0, 88), record("4", "1|2", 0, 5, 6, 0, 0, 7),
        record("m", "3", 0, 8, 9, 0, 0, 10),       record("i", "4", 0, 11, 12, 0, 0, 13),
        record("h", "5", 0, 14, 15, 0, 0, 16),     record("j", "6", 17, 0, 0, 0, 0, 18),
        record("b", "7", 19, 0, 0, 0, 0, 20),      record("d", "8", 21, 0, 0, 0, 0, 22),
        record("6", "9", 0, 23, 24, 25, 0, 26),    record("8", "10", 0, -1, -1, -1, 0, 27),
        record("v", "11", 0, 28, 29, 30, 0, 31),   record("t", "12", 0, 32, 33, 34, 35, 36),
        record("c", "13", 0, 37, 0, 0, 0, 0),      record("e", "14", 0, 38, 0, 0, 0, 0),
        record("g", "15", 0, 39, 40, 0, 0, 0),     record("k", "16", 0, 41, 42, 0, 0, 0),
        record("l", "17", 43, 0, 0, 0, 0, 0),      record("5", "44", 44, 45, 0, 0, 0, 0),
        record("o", "", 0, 0, 0, 0, 0, 0),         record("q", "", 0, 0, 0, 0, 0, 0),
    };
    for (const Msg& m : kAll) {
        const std::string piece = MultiplayManager::writePiece(m);
        Msg back;
        std::string why;
        ASSERT_TRUE(MultiplayManager::readPiece(piece, back, why)) << piece << ": " << why;
        // Comparing the described texts covers all eight fields at once and prints both sides when
        // they differ.
        EXPECT_EQ(describe(back), describe(m)) << piece;
    }
}

TEST(MultiplayWire, AQueuePastAFrameLimitIsSplitIntoFramesThePeerAccepts) {
    std::list<Msg> many(MultiplayManager::kMaxPiecesPerFrame + 10, record("r", "", 0, 0, 0, 0, 0, 0));
    std::vector<std::string> frames = MultiplayManager::writeBatch(many);
    ASSERT_EQ(frames.size(), 2u);
    // A full frame of bare letters has one byte per piece and a slash between neighbours: with a
    // limit of 1024 that is 1024 + 1023 = 2047 bytes. The ten pieces left over make the second
    // frame.
    EXPECT_EQ(frames[0].size(), 2 * MultiplayManager::kMaxPiecesPerFrame - 1);
    EXPECT_EQ(frames[1], "r/r/r/r/r/r/r/r/r/r");

    const std::string ids = std::string(1000, '1');
    // Each piece takes 1 + 1000 + 6 = 1007 bytes, about 100 KB in all, while 100 pieces are far
    // below the piece limit. The split therefore has to come from the byte limit.
    std::list<Msg> wide(100, record("4", ids, 0, 1, 2, 0, 0, 3));
    frames = MultiplayManager::writeBatch(wide);
    ASSERT_GE(frames.size(), 2u);
    size_t pieces = 0;
    for (const std::string& frame : frames) {
        EXPECT_LE(frame.size(), MultiplayManager::kMaxFrameBytes);
        // Slashes stand between pieces, so a frame holds one piece more than it has slashes. The
        // sum of 100 shows that no piece was lost or doubled at a split.
        pieces += std::count(frame.begin(), frame.end(), '/') + 1;
    }
    EXPECT_EQ(pieces, 100u);
}

// Two pieces whose frame, with the slash between them, is the byte limit or one byte more.
struct FitCase {
    const char* name;
    size_t over;  // bytes past the limit the pair would take as one frame
    size_t frames;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};
class FrameFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FrameFitTest, TheSlashBetweenPiecesCountsTowardsTheByteLimit) {
    const FitCase& c = GetParam();
    const Msg small = record("4", "1", 0, 1, 2, 0, 0, 3);
    // This is 41_1_2_3, 8 bytes long, so the wide piece needs ids of the limit plus over less 16
    // bytes.
    const std::string second = MultiplayManager::writePiece(small);
    // The first piece is the second with its one id grown to ids: the pair then takes ids + 2 * second bytes.
    const size_t ids = MultiplayManager::kMaxFrameBytes + c.over - 2 * second.size();
    const Msg wide = record("4", std::string(ids, '1'), 0, 1, 2, 0, 0, 3);
    const std::string first = MultiplayManager::writePiece(wide);
    // Checks the arithmetic first: if the format of a piece changed, the case would no longer sit
    // on the limit and its result would mean nothing.
    ASSERT_EQ(first.size() + 1 + second.size(), MultiplayManager::kMaxFrameBytes + c.over);

    const std::vector<std::string> frames = MultiplayManager::writeBatch({wide, small});
    const std::vector<std::string> expected =
        c.frames == 1 ? std::vector<std::string>{first + "/" + second} : std::vector<std::string>{first, second};
    for (const std::string& frame : frames) EXPECT_LE(frame.size(), MultiplayManager::kMaxFrameBytes);
    EXPECT_EQ(frames, expected);
}

// The second case is the one that tells: without the slash the pair would seem to fit exactly, and
// one frame a byte over the limit would go out.
INSTANTIATE_TEST_SUITE_P(Limit, FrameFitTest,
                         ::testing::Values(FitCase{"exactly_the_limit", 0, 1}, FitCase{"one_byte_over", 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
