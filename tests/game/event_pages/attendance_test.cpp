// Monthly attendance: the first title page of each server day adds one to
// mission 0, told apart by the server date (the day alone for a store that
// kept no date yet).
#include <gtest/gtest.h>

#include "EventPagesFixture.h"

namespace {

std::string attendDate() { return storeKey::get(storeKey::kMonthlyEventAttendDate); }

TEST_F(EventPagesTest, AttendanceCountsOncePerTitlePageAndServerDay) {
    at("2026-03-03 09:00:00");
    keepCountersOfThisMonth();
    openTitle()->checkMonthlyEventAttend();
    EXPECT_EQ(progress(0), 1);
    title->checkMonthlyEventAttend();  // the poll, 0.1 s later
    openTitle()->checkMonthlyEventAttend();  // a later title page the same day
    EXPECT_EQ(progress(0), 1);
    // A title page left open past midnight counts nothing more; the next one does.
    clock += 86400;
    title->checkMonthlyEventAttend();
    EXPECT_EQ(progress(0), 1);
    openTitle()->checkMonthlyEventAttend();
    EXPECT_EQ(progress(0), 2);
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventAttendDay), 4);
    EXPECT_EQ(attendDate(), "2026-03-04");
}

// The 5th of one month is not the 5th of the next: the stored date decides.
TEST_F(EventPagesTest, AttendanceOnTheSameDayOfTheNextMonthCounts) {
    at("2026-03-05 10:00:00");
    keepCountersOfThisMonth();
    openTitle()->checkMonthlyEventAttend();
    EXPECT_EQ(progress(0), 1);
    EXPECT_EQ(attendDate(), "2026-03-05");
    at("2026-04-05 10:00:00");
    openTitle()->checkMonthlyEventAttend();
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventMonth), 4);  // the new month's counters, with its first visit
    EXPECT_EQ(progress(0), 1);
    EXPECT_EQ(attendDate(), "2026-04-05");
}

// A store from before the date was kept: its day decides until the first counted visit stores a date.
TEST_F(EventPagesTest, AttendanceWithoutAStoredDateFallsBackToTheDay) {
    at("2026-04-05 10:00:00");
    keepCountersOfThisMonth();
    storeKey::set(storeKey::kMonthlyEventAttendDay, 5);
    openTitle()->checkMonthlyEventAttend();
    EXPECT_EQ(progress(0), 0);
    EXPECT_EQ(attendDate(), "");
    at("2026-04-06 10:00:00");
    openTitle()->checkMonthlyEventAttend();
    EXPECT_EQ(progress(0), 1);
    EXPECT_EQ(attendDate(), "2026-04-06");
}

// Without the server clock there is no day to count: the title page counts once the clock is set.
TEST_F(EventPagesTest, AttendanceWaitsForTheServerClock) {
    tsm()->timeEstablished = false;
    openTitle()->checkMonthlyEventAttend();
    EXPECT_FALSE(title->isMonthlyEventAttendChecked);
    EXPECT_EQ(progress(0), 0);
    at("2026-04-06 10:00:00");
    title->checkMonthlyEventAttend();
    EXPECT_TRUE(title->isMonthlyEventAttendChecked);
    EXPECT_EQ(progress(0), 1);
}

}  // namespace
