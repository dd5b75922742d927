// The attendance board: one claim per server day of the month on its sixteen
// slots (gems, and three soldiers), the cursor wrapping after the last, check
// marks on the claimed slots, a soldier slot that waits for room, and nothing
// claimable before the server clock has a time.
#include <ostream>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "render/Sprite.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

class AttendanceTest : public RewardsTest {
protected:
    Node* board() const { return popup(BattleHud::kAttendPopup); }
    ui::Widget* slot(int i) const { return widgetIn(board(), "btn_" + std::to_string(i)); }
    std::vector<int> enabledSlots() const {
        std::vector<int> open;
        for (int i = 0; i < BattleHud::kAttendSlots; ++i)
            if (slot(i) && slot(i)->isEnabled()) open.push_back(i);
        return open;
    }
    int checkMarks() const {
        int n = 0;
        for (int i = 0; i < BattleHud::kAttendSlots; ++i) n += slot(i) && slot(i)->getChildByName("sptCheck");
        return n;
    }
    static std::string fullInventory() {
        std::string text = "_";
        for (int i = 0; i < 50; ++i) text += "1/0_";
        return text;
    }
};

struct AttendCase {
    const char* name;
    int storedDay;       // the day of the month of the last claim
    std::time_t shift;   // the server clock after kStart (the 14th, 22:13 UTC)
    const char* cursor;  // the stored cursor; null: none stored
    bool fullInventory;
    int open;                 // the one slot open, -1 none
    const char* cursorAfter;  // after a press on the slot at the cursor
    int gems;                 // gems after that press
    int checksAfter;          // check marks on the board after it
};

void PrintTo(const AttendCase& c, std::ostream* os) { *os << c.name; }

class AttendCaseTest : public AttendanceTest, public ::testing::WithParamInterface<AttendCase> {};

TEST_P(AttendCaseTest, TheBoardOpensTodaysSlotOnly) {
    const AttendCase& c = GetParam();
    storeKey::set(storeKey::kDailyRewardReceivedDay, c.storedDay);
    if (c.cursor) storeKey::set(storeKey::kAttendCursor, std::string(c.cursor));
    clock += double(c.shift);
    ASSERT_TRUE(openArmy(c.fullInventory ? fullInventory() : "_"));
    const size_t soldiers = base->unitInfoListInventory.size();
    base->onDailyRewardClick();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(enabledSlots(), c.open < 0 ? std::vector<int>{} : std::vector<int>{c.open});

    const int at = BattleHud::attendCursor();
    const size_t before = arrived().size();
    base->onDailyRewardReceiveClick(slot(at));
    EXPECT_EQ(storeKey::get(storeKey::kAttendCursor), c.cursorAfter);
    EXPECT_EQ(gm->getGem(), c.gems);
    EXPECT_EQ(checkMarks(), c.checksAfter);
    const bool claimed = std::string(c.cursorAfter) != (c.cursor ? c.cursor : "0_0");
    if (claimed) {
        EXPECT_EQ(storeKey::get(storeKey::kDailyRewardReceivedDay), BattleHud::serverDayOfMonth(now()));
        EXPECT_EQ(enabledSlots(), std::vector<int>{}) << "claimed: the rebuilt board has no open slot";
        const std::vector<std::string> sent = savesSince(before);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].rfind(c.gems ? "gem=10" : "inventory=", 0), 0u) << sent[0];
    } else {
        EXPECT_EQ(storeKey::get(storeKey::kDailyRewardReceivedDay), c.storedDay);
        EXPECT_EQ(base->unitInfoListInventory.size(), soldiers);
        EXPECT_EQ(savesSince(before), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Days, AttendCaseTest,
    ::testing::Values(AttendCase{"a new player", 0, 0, nullptr, false, 0, "1_1", 10, 1},
                      AttendCase{"claimed today", 14, 0, "3_3", false, -1, "3_3", 0, 3},
                      AttendCase{"the same day of the next month", 14, 30 * 86400, "3_3", false, -1, "3_3", 0, 3},
                      AttendCase{"the next day", 14, 86400, "3_3", false, 3, "4_4", 10, 4},
                      AttendCase{"the last slot wraps to the first", 14, 86400, "15_15", false, 15, "0_0", 0, 0},
                      AttendCase{"a soldier slot with a full inventory", 14, 86400, "6_6", true, 6, "6_6", 0, 6},
                      AttendCase{"a soldier slot with room", 14, 86400, "13_13", false, 13, "14_14", 0, 14},
                      AttendCase{"a cursor past the board", 14, 86400, "18_18", false, 2, "3_3", 10, 3},
                      AttendCase{"a cursor that is no number", 14, 86400, "x_x", false, 0, "1_1", 10, 1},
                      AttendCase{"a negative cursor", 14, 86400, "-3_-3", false, 0, "1_1", 10, 1}),
    [](const ::testing::TestParamInfo<AttendCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// A new player's board: slot 0 says "receive", the others their day numbers; the soldiers stand in their slots.
TEST_F(AttendanceTest, ANewBoardShowsReceiveAndTheDayNumbers) {
    ASSERT_TRUE(openArmy("_"));
    base->onDailyRewardClick();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(textOf(slot(0)->getChildByName("lbl")), text("receive"));
    const std::string day = text("day 1");
    for (int i : {1, 9, 15}) {
        std::string expected = day;
        expected.replace(expected.find('1'), 1, std::to_string(i + 1));
        EXPECT_EQ(textOf(slot(i)->getChildByName("lbl")), expected) << i;
    }
    for (int i : {6, 13, 15}) {
        EXPECT_NE(slot(i)->getChildByName("sptUnit"), nullptr) << i;
        EXPECT_EQ(slot(i)->getChildByName("img"), nullptr) << i;
    }
    EXPECT_EQ(slot(1)->getChildByName("img")->getColor(), Color3B::GRAY) << "a closed slot is greyed";
    EXPECT_EQ(slot(0)->getChildByName("img")->getColor(), Color3B::WHITE);
    base->onDailyRewardReceiveClick(slot(0));
    EXPECT_EQ(slot(0)->getChildByName("lbl"), nullptr) << "the check mark takes the text's place";
}

// The soldier slot gives the troll once room has been made; the red dot follows today's claim.
TEST_F(AttendanceTest, TheTrollComesOnceThereIsRoomAndTheDotFollowsTheClaim) {
    storeKey::set(storeKey::kDailyRewardReceivedDay, 13);
    storeKey::set(storeKey::kAttendCursor, std::string("6_6"));
    ASSERT_TRUE(openArmy(fullInventory()));
    h.advance(1.1);
    Node* dot = in(in(base, "btnDailyReward"), "imgRedDot");
    EXPECT_TRUE(dot->isVisible());
    base->onDailyRewardClick();
    base->onDailyRewardReceiveClick(slot(6));
    EXPECT_EQ(toast(), text("inventory full"));
    h.advance(1.1);
    EXPECT_TRUE(slot(6)->isEnabled()) << "enabled again after its second";
    base->unitInfoListInventory.pop_back();
    base->onDailyRewardReceiveClick(slot(6));
    EXPECT_EQ(base->unitInfoListInventory.back()->unitType, UnitType::kTroll);
    EXPECT_EQ(storeKey::get(storeKey::kAttendCursor), "7_7");
    h.advance(1.1);
    EXPECT_FALSE(dot->isVisible());
}

// Before the first server time the board shows, every slot closed, and a press stores nothing.
TEST_F(AttendanceTest, NothingIsClaimableBeforeTheClock) {
    ASSERT_TRUE(openArmy("_"));
    tsm()->timeEstablished = false;
    base->onDailyRewardClick();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(enabledSlots(), std::vector<int>{});
    base->onDailyRewardReceiveClick(slot(0));
    EXPECT_FALSE(storeKey::has(storeKey::kDailyRewardReceivedDay)) << "no day of 1970";
    EXPECT_EQ(storeKey::get(storeKey::kAttendCursor), "0_0");
    EXPECT_EQ(gm->getGem(), 0);
}

}  // namespace
