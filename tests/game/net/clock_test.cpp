// The server clock and its calendar: anchored to the server's time, counted
// on by the device clock, in UTC whatever the device's time zone; one time
// request in flight, retried with a growing delay, never unsetting a clock
// that is already anchored.
#include <cctype>
#include <iterator>

#include "ServerClientFixture.h"
#include "core/Director.h"

using loopback::HttpReply;

namespace {

// 2024-02-29 23:59:30 UTC
constexpr std::time_t kLeapEve = 1709251170;

const char* const kZones[] = {"UTC0", "MBT-14", "MBT+12", "MBT-5:45", "MBT+3:30MBS,M3.5.0,M10.5.0"};

class ClockZoneTest : public ServerClientTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClockZoneTest, BeforeTheFirstReply) {
    ScopedTimeZone zone(GetParam());
    TolvaneServerManager* s = tsm();
    EXPECT_EQ(s->getCurrentTimeT(), -1);
    EXPECT_EQ(TolvaneServerManager::getStrFromTime(-1), "1970-01-01 00:00:00");
    EXPECT_EQ(s->getDay(), 1);
    EXPECT_EQ(s->getMonth(), 1);
    EXPECT_EQ(s->getYear(), 1970);
    EXPECT_EQ(s->getTimeLeftToSunday(), 3 * 86400 + 1);
    EXPECT_EQ(s->getTimeLeftToNewDay(), 86401);
}

TEST_P(ClockZoneTest, AcrossTheDayChange) {
    ScopedTimeZone zone(GetParam());
    TolvaneServerManager* s = tsm();
    s->setTime("2024-02-29 23:59:30");
    EXPECT_EQ(s->month, 2);
    EXPECT_EQ(s->day, 29);
    EXPECT_EQ(s->getCurrentTimeT(), kLeapEve);
    EXPECT_EQ(s->getDay(), 29);
    EXPECT_EQ(s->getTimeLeftToNewDay(), 30);
    deviceTime += 45;
    EXPECT_EQ(s->getCurrentTimeT(), kLeapEve + 45);
    EXPECT_EQ(TolvaneServerManager::getStrFromTime(s->getCurrentTimeT()), "2024-03-01 00:00:15");
    EXPECT_EQ(s->getDay(), 1);
    EXPECT_EQ(s->getMonth(), 3);
    EXPECT_EQ(s->day, 1);
    EXPECT_EQ(s->getYear(), 2024);
    EXPECT_EQ(s->getTimeLeftToNewDay(), 86385);
    // Friday 00:00:15: two days to Sunday less 15 s.
    EXPECT_EQ(s->getTimeLeftToSunday(), 2 * 86400 - 15);
    // The server's yesterday, in UTC.
    EXPECT_EQ(s->getYesterdayDay(), 28);
    EXPECT_EQ(s->getYesterdayMonth(), 1);
    EXPECT_EQ(s->getYesterdayYear(), 124);
    EXPECT_EQ(gm()->getDayDiff(2020, 2, 28, 2020, 3, 1), 2);
    EXPECT_EQ(gm()->getDayDiff(2020, 3, 1, 2020, 2, 28), -2);
    EXPECT_EQ(gm()->getDayDiff(2024, 3, 30, 2024, 4, 1), 2);
}

TEST_P(ClockZoneTest, TextAndValueAreInverse) {
    ScopedTimeZone zone(GetParam());
    TolvaneServerManager* s = tsm();
    for (std::time_t t = 0; t < 4102444800; t += 7919 * 3600 + 1237) {
        std::string text = TolvaneServerManager::getStrFromTime(t);
        ASSERT_EQ(text.size(), 19u);
        ASSERT_EQ(s->getTimeTFromStr(text), t) << text;
    }
    EXPECT_EQ(s->getTimeTFromStr("2024/02/29T23.59.30"), kLeapEve);  // separators may be anything
}

INSTANTIATE_TEST_SUITE_P(Zones, ClockZoneTest, ::testing::ValuesIn(kZones), [](const auto& info) {
    std::string name;
    for (const char* c = info.param; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST_F(ServerClientTest, ShortTimeTexts) {
    TolvaneServerManager* s = tsm();
    s->setTime("2024-02");  // too short: nothing
    EXPECT_EQ(s->getCurrentTimeT(), -1);
    EXPECT_EQ(s->month, 0);

    s->setTime("2024-02-29 23:59:30");
    deviceTime += 100;
    // 10 to 18 characters: month and day, but the anchor keeps its time and restarts the count.
    s->setTime("2025-07-04 1");
    EXPECT_EQ(s->month, 7);
    EXPECT_EQ(s->day, 4);
    EXPECT_EQ(s->getCurrentTimeT(), kLeapEve);
    deviceTime += 5;
    EXPECT_EQ(s->getCurrentTimeT(), kLeapEve + 5);
    // Fixed places that hold no number read as 0.
    s->setTime("abcd-ef-gh");
    EXPECT_EQ(s->month, 0);
    EXPECT_EQ(s->day, 0);
}

TEST_F(ServerClientTest, SundayAndMonthTables) {
    TolvaneServerManager* s = tsm();
    s->setTime("2024-03-03 00:00:00");  // a Sunday
    EXPECT_EQ(s->getTimeLeftToSunday(), 604800);
    EXPECT_EQ(s->getTimeLeftToNewDay(), 86400);
    const int lengths[] = {30, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 30};
    for (int m = 0; m <= 13; ++m) EXPECT_EQ(TolvaneServerManager::getLastDayOfMonth(m), lengths[m]) << m;
    EXPECT_EQ(TolvaneServerManager::getMonthIndex("Sep"), 9);
    EXPECT_EQ(TolvaneServerManager::getMonthIndex("sep"), 9);
    EXPECT_EQ(TolvaneServerManager::getMonthIndex("SEP"), -1);
    EXPECT_EQ(TolvaneServerManager::getMonthIndex("Jan"), 1);
    EXPECT_EQ(TolvaneServerManager::getMonthIndex("dec"), 12);
    EXPECT_EQ(TolvaneServerManager::getMonthIndex(""), -1);
}

TEST_F(ServerClientTest, OffsetFromUtc) {
    {
        ScopedTimeZone zone("MBT-5:45");
        EXPECT_EQ(tz_offset(0), 5 * 3600 + 45 * 60);
    }
    {
        ScopedTimeZone zone("MBT+3:30");
        EXPECT_EQ(tz_offset(-1), -(3 * 3600 + 30 * 60));
    }
}

TEST_F(ServerClientTest, TimeReplyAnchorsTheClockInAFarZone) {
    ScopedTimeZone zone("MBT-14");
    server.setClock([] { return kLeapEve; });
    tsm()->getHttpTime();
    ASSERT_TRUE(harness::waitHeld([&] { return tsm()->getCurrentTimeT() != -1; }));
    EXPECT_EQ(tsm()->getCurrentTimeT(), kLeapEve);
    deviceTime += 45;
    EXPECT_EQ(tsm()->getDay(), 1);
    EXPECT_EQ(tsm()->getMonth(), 3);
    // Moving the device clock moves the server clock until the next anchor.
    deviceTime -= 3600;
    EXPECT_EQ(tsm()->getCurrentTimeT(), kLeapEve + 45 - 3600);
}

TEST_F(ServerClientTest, OneTimeRequestInFlight) {
    server.setClock([] { return kLeapEve; });
    server.script("/time", HttpReply{200, "2024-02-29 23:59:30", "text/plain", true});
    for (int i = 0; i < 5; ++i) tsm()->getHttpTime();
    ASSERT_TRUE(harness::waitHeld([&] { return server.heldCount("/time") == 1; }));
    for (int i = 0; i < 30; ++i) {
        tsm()->getHttpTime();
        h.frames(1);
    }
    EXPECT_EQ(server.requestsFor("/time").size(), 1u);
    EXPECT_TRUE(tsm()->isTimeRequestInFlight());
    EXPECT_EQ(tsm()->getCurrentTimeT(), -1);
    server.release("/time");
    ASSERT_TRUE(harness::waitHeld([&] { return tsm()->getCurrentTimeT() != -1; }));
    EXPECT_EQ(tsm()->getCurrentTimeT(), kLeapEve);

    // Asking again keeps the anchored clock running while the reply is out.
    server.script("/time", HttpReply{200, "2024-03-01 10:00:00", "text/plain", true});
    deviceTime += 10;
    tsm()->getHttpTime();
    ASSERT_TRUE(harness::waitHeld([&] { return server.heldCount("/time") == 1; }));
    EXPECT_EQ(tsm()->getCurrentTimeT(), kLeapEve + 10);
    EXPECT_TRUE(tsm()->timeEstablished);
    server.release("/time");
    ASSERT_TRUE(harness::waitHeld([&] { return !tsm()->isTimeRequestInFlight(); }));
    EXPECT_EQ(TolvaneServerManager::getStrFromTime(tsm()->getCurrentTimeT()), "2024-03-01 10:00:00");
    EXPECT_EQ(server.requestsFor("/time").size(), 2u);
}

TEST_F(ServerClientTest, FailedTimeRequestIsRetriedWithAGrowingDelay) {
    server.setClock([] { return kLeapEve; });
    for (int i = 0; i < 3; ++i) server.script("/time", HttpReply::text("", 503));
    tsm()->getHttpTime();
    // The replies are waited for with the game's clock held: each delay runs on the fixed step alone.
    ASSERT_TRUE(harness::waitHeld([&] { return tsm()->timeRetryDelay() > 0; }));
    EXPECT_FLOAT_EQ(tsm()->timeRetryDelay(), 1.0f);
    // Callers that find the clock unset while a retry is planned send nothing more.
    for (int i = 0; i < 10; ++i) tsm()->getHttpTime();
    EXPECT_EQ(server.requestsFor("/time").size(), 1u);
    EXPECT_FALSE(tsm()->isTimeRequestInFlight());

    h.frames(harness::framesFor(1.0) - 1);
    EXPECT_FLOAT_EQ(tsm()->timeRetryDelay(), 1.0f) << "no retry before its second";
    h.frames(1);
    EXPECT_NE(tsm()->timeRetryDelay(), 1.0f) << "retried at its second";
    ASSERT_TRUE(harness::waitHeld([&] { return tsm()->timeRetryDelay() > 1.5f; }));
    EXPECT_FLOAT_EQ(tsm()->timeRetryDelay(), 2.0f);
    EXPECT_EQ(server.requestsFor("/time").size(), 2u);
    h.advance(2.1);
    ASSERT_TRUE(harness::waitHeld([&] { return tsm()->timeRetryDelay() > 3.0f; }));
    EXPECT_FLOAT_EQ(tsm()->timeRetryDelay(), 4.0f);
    h.advance(4.1);
    // The fourth request gets the default answer and the retries stop.
    ASSERT_TRUE(harness::waitHeld([&] { return tsm()->getCurrentTimeT() != -1; }));
    EXPECT_EQ(tsm()->getCurrentTimeT(), kLeapEve);
    h.advance(120);
    EXPECT_EQ(server.requestsFor("/time").size(), 4u);
    EXPECT_FLOAT_EQ(tsm()->timeRetryDelay(), 0.0f);

    // A failure once anchored leaves the clock running and asks nobody again.
    server.script("/time", HttpReply::text("", 503));
    tsm()->getHttpTime();
    ASSERT_TRUE(harness::waitHeld([&] { return !tsm()->isTimeRequestInFlight(); }));
    h.advance(120);
    EXPECT_EQ(server.requestsFor("/time").size(), 5u);
    EXPECT_EQ(tsm()->getCurrentTimeT(), kLeapEve);
}

// While the server keeps failing, each retry waits twice the one before, up
// to a minute, and then a minute every time.
TEST_F(ServerClientTest, TimeRetryDelayGrowsToAMinuteAndStaysThere) {
    const float expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (size_t i = 0; i < std::size(expected); ++i) server.script("/time", HttpReply::text("", 503));
    tsm()->getHttpTime();
    for (size_t i = 0; i < std::size(expected); ++i) {
        // The retry planned after the failure of request i + 1, which leaves once its delay has passed.
        ASSERT_TRUE(harness::waitHeld(
            [&] { return server.requestsFor("/time").size() == i + 1 && tsm()->timeRetryDelay() > 0; }))
            << i;
        EXPECT_FLOAT_EQ(tsm()->timeRetryDelay(), expected[i]) << i;
        h.advance(expected[i] + 0.1);
    }
}

TEST_F(ServerClientTest, WaitingHeroPageHearsTheTime) {
    HeroPage* page = HeroPage::create();
    holder.pushBack(page);
    gm()->heroPage = page;
    page->isTimeRequestedForGacha = true;
    server.script("/time", HttpReply::text("", 500));
    tsm()->setTime("2024-02-29 23:59:30");
    tsm()->getHttpTime();
    // The first answer fails; the page still gets its time from the retry.
    ASSERT_TRUE(harness::waitHeld([&] { return tsm()->timeRetryDelay() > 0; }));
    // Frames up to the one where the retry leaves, no further: the page's poll takes the answer on a
    // later frame, so frames run after it arrived would hide it.
    ASSERT_TRUE(h.framesUntil([&] { return tsm()->timeRetryDelay() == 0; }, 1.1));
    ASSERT_TRUE(harness::waitHeld([&] { return page->isTimeReceivedForGacha; }));
    EXPECT_FALSE(page->isTimeRequestedForGacha);
    EXPECT_EQ(server.requestsFor("/time").size(), 2u);
}

}  // namespace
