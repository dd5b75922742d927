/*
 * Checks the monthly missions, the featured heroes and the daily stage by setting values in the
 * store and reading them back after a call. Dates come from the server clock, which setServerTime
 * anchors and deviceSeconds then moves on. The fixture's far time zone makes a month or day taken
 * from local time fail.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "PagesFixture.h"

namespace {

// Also takes numbers outside 0 to 11, which the tests use to prove that nothing was written under
// them. The prefix has 39 characters, so any int fits the buffer.
std::string progressKey(int i) {
    char key[64];
    std::snprintf(key, sizeof key, "KEY_MONTHLY_EVENT_INFO_PROGRESS_FORMAT_%d", i);
    return key;
}

class MonthlyTest : public PagesTest {};

TEST_F(MonthlyTest, ProgressAddsUntilClosed) {
    store()->setIntegerForKey(progressKey(3), 5);
    gm()->addMonthlyEventProgress(3, 3);
    EXPECT_EQ(store()->getIntegerForKey(progressKey(3)), 8);
    // -1 marks a closed mission; adding 3 must leave it at -1 and not turn it into 2.
    store()->setIntegerForKey(progressKey(4), -1);
    gm()->addMonthlyEventProgress(4, 3);
    EXPECT_EQ(store()->getIntegerForKey(progressKey(4)), -1);
    gm()->addMonthlyEventProgress(0, 1);
    EXPECT_EQ(store()->getIntegerForKey(progressKey(0)), 1);
    // No such mission: nothing is written.
    gm()->addMonthlyEventProgress(12, 1);
    gm()->addMonthlyEventProgress(-1, 1);
    EXPECT_FALSE(store()->hasKey(progressKey(12)));
    EXPECT_FALSE(store()->hasKey(progressKey(-1)));
    const int goals[] = {12, 30, 200, 80, 50, 150, 150, 400, 14, 40, 40, 50};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(gm()->getMonthlyEventProgressMax(i), goals[i]);
    // Numbers outside the twelve missions get a goal of 100.
    EXPECT_EQ(gm()->getMonthlyEventProgressMax(12), 100);
    EXPECT_EQ(gm()->getMonthlyEventProgressMax(-1), 100);
}

// The month is the server's UTC month: late on 31 March UTC (already 1 April in
// Kiritimati) the March event goes on; the April server time resets it once.
TEST_F(MonthlyTest, MonthResetFollowsTheServerMonthInUtc) {
    gm()->checkIsNewMonthlyEvent();
    EXPECT_FALSE(store()->hasKey("KEY_MONTHLY_EVENT_INFO_MONTH"));  // no server time yet: nothing written

    store()->setIntegerForKey("KEY_MONTHLY_EVENT_INFO_MONTH", 3);
    store()->setIntegerForKey("KEY_MONTHLY_EVENT_INFO_RECEIVE_COUNT", 2);
    // Mission 5 is closed and the others stand at 7, so the reset has to clear running and closed
    // missions alike.
    for (int i = 0; i < 12; ++i) store()->setIntegerForKey(progressKey(i), i == 5 ? -1 : 7);
    setServerTime("2026-03-31 23:30:00");
    gm()->checkIsNewMonthlyEvent();
    EXPECT_EQ(store()->getIntegerForKey(progressKey(0)), 7);
    EXPECT_EQ(store()->getIntegerForKey("KEY_MONTHLY_EVENT_INFO_RECEIVE_COUNT"), 2);

    deviceSeconds += 3600;  // 00:30 on 1 April UTC
    gm()->checkIsNewMonthlyEvent();
    EXPECT_EQ(store()->getIntegerForKey("KEY_MONTHLY_EVENT_INFO_MONTH"), 4);
    EXPECT_EQ(store()->getIntegerForKey("KEY_MONTHLY_EVENT_INFO_RECEIVE_COUNT"), 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(store()->getIntegerForKey(progressKey(i)), 0) << i;
    // Progress made after the reset must outlive a second check in the same month.
    gm()->addMonthlyEventProgress(2, 4);
    gm()->checkIsNewMonthlyEvent();
    EXPECT_EQ(store()->getIntegerForKey(progressKey(2)), 4);
}

TEST_F(MonthlyTest, NoStoredMonthResetsAtOnce) {
    // With no month stored, the first check that has a server time counts as a new month: it
    // stores 7 and clears the progress.
    setServerTime("2026-07-10 00:00:00");
    store()->setIntegerForKey(progressKey(1), 9);
    gm()->checkIsNewMonthlyEvent();
    EXPECT_EQ(store()->getIntegerForKey("KEY_MONTHLY_EVENT_INFO_MONTH"), 7);
    EXPECT_EQ(store()->getIntegerForKey(progressKey(1)), 0);
}

TEST_F(MonthlyTest, FeaturedHeroesByServerMonthAndDay) {
    // Both answers are -1 as long as the server time is unknown.
    EXPECT_EQ(gm()->getMonthlyHeroType(), -1);
    EXPECT_EQ(gm()->getMidMonthHeroType(), -1);
    struct Case {
        const char* time;
        int month, mid;
    };
    // The second hero changes between the 15th and the 16th: one second past 23:59:59 on 15 March
    // turns 77 into 78, while the hero of the month stays 71. At 18:00 UTC on 31 December it is
    // already January in the test's time zone, yet December's 74 is expected.
    const Case cases[] = {{"2026-02-10 12:00:00", 67, 76}, {"2026-03-15 23:59:59", 71, 77},
                          {"2026-03-16 00:00:00", 71, 78}, {"2026-12-31 18:00:00", 74, 75},
                          {"2026-01-15 12:00:00", 66, 75}, {"2026-11-16 00:00:00", 65, 91}};
    for (const Case& c : cases) {
        setServerTime(c.time);
        EXPECT_EQ(gm()->getMonthlyHeroType(), c.month) << c.time;
        EXPECT_EQ(gm()->getMidMonthHeroType(), c.mid) << c.time;
    }
}

TEST_F(MonthlyTest, DailyMissionStage) {
    EXPECT_EQ(gm()->getDailyMissionCampaignStageIndex(), 0);
    // Columns are the last cleared stage, the day count and the expected stage. Below 35 the stage
    // after the last cleared one is taken, so 34 gives 35, and -20 is held at 0. From 35 on the
    // day count decides, wrapped into 0 to 35: 40 gives 4, 71 gives 35 and -5 gives 31.
    const int cases[][3] = {{34, 0, 35}, {35, 40, 4}, {60, 71, 35}, {35, -5, 31}, {-20, 0, 0}};
    for (const auto& c : cases) {
        store()->setIntegerForKey("LastClearStage", c[0]);
        store()->setIntegerForKey("DayCount", c[1]);
        EXPECT_EQ(gm()->getDailyMissionCampaignStageIndex(), c[2]) << c[0] << " " << c[1];
    }
}

}  // namespace
