/*
 * Checks how a moment is stored as six integers and read back, and what is derived from such
 * records: day counts, gem prices for waiting time and the countdown of the campaign chests.
 * Values go in through gm() and are checked either as raw integers in store() or through the
 * matching getter. The chest tests set the server time first and then move deviceSeconds, on which
 * the server clock runs on. The last test starts without a server time and lets a loopback server
 * hold the reply until it is released.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "PagesFixture.h"
#include "core/Director.h"
#include "network/HttpClient.h"
#include "servers/GameServer.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

namespace {

class TimeRecordsTest : public PagesTest {};

// Fields follow std::tm: years count from 1900 and months from 0, so the epoch is 70, 0, 1 and
// March is 2. A negative time is stored as the epoch, so -5 reads back as 0.
TEST_F(TimeRecordsTest, RecordsHoldUtcFieldsWhateverTheZone) {
    gm()->saveTime("T", 0);
    const char* const suffixes[] = {"_year", "_month", "_day", "_hour", "_min", "_sec"};
    const int epoch[] = {70, 0, 1, 0, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(store()->getIntegerForKey(std::string("T") + suffixes[i]), epoch[i]);
    gm()->saveTime("N", -5);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(store()->getIntegerForKey(std::string("N") + suffixes[i]), epoch[i]);
    EXPECT_EQ(gm()->getSavedTime("N"), 0);

    // 23:30 UTC on the 31st is already the 1st at 13:30 in Kiritimati: the record keeps the UTC day.
    const std::time_t lateInMonth = utc(2026, 3, 31, 23, 30, 5);
    gm()->saveTime("L", lateInMonth);
    EXPECT_EQ(store()->getIntegerForKey("L_month"), 2);
    EXPECT_EQ(store()->getIntegerForKey("L_day"), 31);
    EXPECT_EQ(store()->getIntegerForKey("L_hour"), 23);

    // Round trips at the edges: a leap day, the day missing from Kiritimati's calendar, 2^31
    // seconds (one past a signed 32-bit time), and 1 March 2100, which follows 28 February.
    for (std::time_t t : {std::time_t(0), std::time_t(1), lateInMonth, utc(2024, 2, 29, 12), utc(1994, 12, 31, 10),
                          utc(2038, 1, 19, 3, 14, 8), utc(2100, 3, 1)}) {
        gm()->saveTime("R", t);
        EXPECT_EQ(gm()->getSavedTime("R"), t) << t;
    }
}

TEST_F(TimeRecordsTest, NeverWrittenAndDamagedRecordsReadAsTheFarPast) {
    // Six zero fields mean this date: year 0 is 1900, month 0 is January, and day 0 is the day
    // before the 1st.
    const std::time_t farPast = utc(1899, 12, 31);
    EXPECT_EQ(gm()->getSavedTime("NEVER"), farPast);
    harness::LogCapture logs;
    gm()->saveTime("D", utc(2026, 5, 5));
    // Months run from 0 to 11; 40 must make the record unreadable, not roll over into a later
    // year.
    store()->setIntegerForKey("D_month", 40);
    EXPECT_EQ(gm()->getSavedTime("D"), farPast);
    gm()->saveTime("P", utc(2026, 5, 5));
    store()->deleteValueForKey("P_sec");
    EXPECT_EQ(gm()->getSavedTime("P"), farPast);
    EXPECT_TRUE(logs.contains("time record D"));
    EXPECT_TRUE(logs.contains("time record P"));
}

TEST_F(TimeRecordsTest, DayDifferences) {
    EXPECT_EQ(gm()->getDayDiff(2020, 2, 28, 2020, 3, 1), 2);
    EXPECT_EQ(gm()->getDayDiff(2020, 3, 1, 2020, 2, 28), -2);
    // Kiritimati skipped 31 December 1994 on its local calendar; the game's calendar does not.
    EXPECT_EQ(gm()->getDayDiff(1994, 12, 30, 1995, 1, 1), 2);
    EXPECT_EQ(gm()->getDayDiff(2025, 12, 31, 2026, 12, 31), 365);
    std::tm date = make_tm(2026, 4, 9);
    EXPECT_EQ(date.tm_year, 126);
    EXPECT_EQ(date.tm_mon, 3);
    EXPECT_EQ(date.tm_mday, 9);
    EXPECT_EQ(date.tm_hour + date.tm_min + date.tm_sec + date.tm_isdst, 0);
}

// The expected prices fit seconds / 30 + 1 below 120, then / 36, / 45 from 1800, / 60 from 7200
// and / 90 from 36000, each plus 1, and / 120 with nothing added from a day on. The cheaper rate
// covers the whole wait, so the price drops at a boundary: 7199 costs 160, 7200 costs 121.
TEST_F(TimeRecordsTest, GemPriceAtEveryBoundary) {
    const int cases[][2] = {{0, 1},      {29, 1},      {30, 2},     {119, 4},     {120, 4},     {1799, 50},
                            {1800, 41},  {3600, 81},   {7199, 160}, {7200, 121},  {35999, 600}, {36000, 401},
                            {86399, 960}, {86400, 720}, {172800, 1440}};
    for (const auto& c : cases) EXPECT_EQ(gm()->getGemForTimeLeft(c[0]), c[1]) << c[0];
    EXPECT_EQ(gm()->getGemForHour(), 60);
}

TEST_F(TimeRecordsTest, CampaignChestCountsThreeHoursOnTheServerClock) {
    setServerTime("2026-06-01 10:00:00");
    const std::time_t taken = server()->getCurrentTimeT();
    gm()->saveTime("KEY_CAMPAIGN_CHEST_GET_TIME_1", taken);
    deviceSeconds += 10799;
    EXPECT_EQ(gm()->getTimeLeftForCampaignChest(1), 1);
    deviceSeconds += 1;
    EXPECT_EQ(gm()->getTimeLeftForCampaignChest(1), 0);
    // A chest never taken is ready.
    EXPECT_LT(gm()->getTimeLeftForCampaignChest(0), 0);
}

TEST_F(TimeRecordsTest, ChestTakenInTheFutureStartsAgainFromNow) {
    setServerTime("2026-06-01 10:00:00");
    const std::time_t now = server()->getCurrentTimeT();
    gm()->saveTime("KEY_CAMPAIGN_CHEST_GET_TIME_2", now + 7200);
    // Two hours ahead is past the one-hour tolerance, so the query itself rewrites the record to
    // now and the full 10800 seconds remain.
    EXPECT_EQ(gm()->getTimeLeftForCampaignChest(2), 10800);
    EXPECT_EQ(gm()->getSavedTime("KEY_CAMPAIGN_CHEST_GET_TIME_2"), now);
    deviceSeconds += 1;
    EXPECT_EQ(gm()->getTimeLeftForCampaignChest(2), 10799);
    // Up to an hour ahead is kept as it is.
    gm()->saveTime("KEY_CAMPAIGN_CHEST_GET_TIME_2", now + 1 + 3600);
    // Exactly 3600 ahead still counts as tolerated: 3600 + 10800 = 14400.
    EXPECT_EQ(gm()->getTimeLeftForCampaignChest(2), 14400);
}

// Before the first server time every chapter's timer reads full, and however
// often the chapter list asks, one time request is in flight.
TEST_F(TimeRecordsTest, ChestQueriesBeforeServerTimeSendOneTimeRequest) {
    loopback::GameServer game;
    ASSERT_TRUE(game.start());
    game.script("/time", loopback::HttpReply{200, "2026-06-01 10:00:00", "text/plain", true});
    server()->serverUrl = "http://127.0.0.1:" + std::to_string(game.port());
    for (int poll = 0; poll < 20; ++poll)
        for (int chapter = 0; chapter < 3; ++chapter) EXPECT_EQ(gm()->getTimeLeftForCampaignChest(chapter), 10800);
    ASSERT_TRUE(harness::waitHeld([&] { return game.heldCount("/time") == 1; }));
    for (int chapter = 0; chapter < 3; ++chapter) gm()->getTimeLeftForCampaignChest(chapter);
    h.frames(10);
    EXPECT_EQ(game.requestsFor("/time").size(), 1u);
    EXPECT_EQ(game.release("/time"), 1u);
    // The server clock reads negative until the first time reply has been handled.
    ASSERT_TRUE(harness::pumpUntil([&] { return server()->getCurrentTimeT() >= 0; }));
    EXPECT_LT(gm()->getTimeLeftForCampaignChest(0), 0);
    engine::network::HttpClient::destroyInstance();
}

}  // namespace
