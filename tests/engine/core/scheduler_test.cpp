/*
 * Checks the scheduler that the Director steps once per frame: interval timers, delays and
 * repeats, per-frame updates, pausing, time scale, and work handed over from another thread.
 * Timers are found by target address and key together, while an update is found by its target
 * alone. Callbacks capture locals by reference, so they must be gone before anything runs frames
 * after the test has returned.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "core/Director.h"
#include "core/Scheduler.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {
Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
// Used for their addresses only, as two distinct targets; the values are never read.
int target1, target2;
}  // namespace

TEST(Scheduler, IntervalTimersFireOncePerPeriodWithTheInterval) {
    harness::Harness h;
    std::vector<float> got;
    scheduler()->schedule([&](float dt) { got.push_back(dt); }, &target1, 0.1f, "t");
    h.advance(1.0);
    ASSERT_EQ(got.size(), 10u);
    // The callback receives the timer's interval, not the length of the frame that happened to
    // fire it.
    EXPECT_FLOAT_EQ(got[0], 0.1f);
    // A long frame of 0.35 s fires three times and keeps the remainder.
    h.frames(1, 0.35f);
    EXPECT_EQ(got.size(), 13u);
    h.frames(3);  // 0.05 + 3/60 = 0.1
    EXPECT_EQ(got.size(), 14u);
}

TEST(Scheduler, DelayRepeatAndOnce) {
    harness::Harness h;
    int once = 0, repeated = 0;
    // The arguments after the target are interval, repeat count, delay and key; a repeat count of
    // 0 means a single firing.
    scheduler()->schedule([&](float) { ++once; }, &target1, 0, 0, 1.0f, "once");
    scheduler()->schedule([&](float) { ++repeated; }, &target1, 0.5f, 2, 0.25f, "rep");
    h.advance(0.98);
    EXPECT_EQ(once, 0);
    h.advance(1.0 / 60 * 2);  // now 1.0167 s
    EXPECT_EQ(once, 1);
    h.advance(5);
    EXPECT_EQ(once, 1);
    // The firings fall due at 0.25, 0.75 and 1.25 s, after which the timer removes itself.
    EXPECT_EQ(repeated, 3);  // first after the delay, then two repeats
    EXPECT_FALSE(scheduler()->isScheduled("rep", &target1));
}

// A teardown check counts what a target still has: finished and unscheduled timers do not count.
TEST(Scheduler, ScheduledCountSeesLiveTimersAndTheUpdate) {
    harness::Harness h;
    scheduler()->schedule([](float) {}, &target1, 0, 0, 0.1f, "once");
    scheduler()->schedule([](float) {}, &target1, 0.5f, "tick");
    scheduler()->scheduleUpdate(&target1, 0, [](float) {});
    // Two timers and the per-frame update.
    EXPECT_EQ(scheduler()->scheduledCount(&target1), 3u);
    EXPECT_EQ(scheduler()->scheduledCount(&target2), 0u);
    h.advance(0.2);
    // The one-shot was due at 0.1 s and is gone; tick has not fired yet but still counts, as does
    // the update.
    EXPECT_EQ(scheduler()->scheduledCount(&target1), 2u);
    scheduler()->unscheduleAllForTarget(&target1);
    EXPECT_EQ(scheduler()->scheduledCount(&target1), 0u);
}

TEST(Scheduler, UpdatesRunByPriorityThenArrival) {
    harness::Harness h;
    std::string order;
    scheduler()->scheduleUpdate(&target1, 5, [&](float) { order += "a"; });
    scheduler()->scheduleUpdate(&target2, -1, [&](float) { order += "b"; });
    int target3;
    scheduler()->scheduleUpdate(&target3, 5, [&](float) { order += "c"; });
    h.frames(1);
    // A lower priority value runs earlier, so b at -1 leads; a and c share 5 and keep the order in
    // which they were registered.
    EXPECT_EQ(order, "bac");
    scheduler()->unscheduleUpdate(&target1);
    scheduler()->unscheduleUpdate(&target2);
    scheduler()->unscheduleUpdate(&target3);
}

TEST(Scheduler, TimeScaleScalesEverything) {
    harness::Harness h;
    int ticks = 0;
    float seen = 0;
    scheduler()->schedule([&](float) { ++ticks; }, &target1, 1.0f, "t");
    scheduler()->scheduleUpdate(&target2, 0, [&](float dt) { seen = dt; });
    scheduler()->setTimeScale(3);
    h.advance(1.0);
    EXPECT_EQ(ticks, 3);
    // An update sees the scaled step, 3/60 s, while the timer reaches three one-second periods in
    // one real second.
    EXPECT_FLOAT_EQ(seen, 3.0f / 60);
    scheduler()->setTimeScale(-1);  // refused
    EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 3);
    scheduler()->unscheduleUpdate(&target2);
}

TEST(Scheduler, CallbacksMayUnscheduleAndRescheduleThemselves) {
    harness::Harness h;
    int a = 0, b = 0;
    scheduler()->schedule(
        [&](float) {
            ++a;
            // The callback removes the timer it is running from, so the scheduler has to keep the
            // callable alive until it returns.
            scheduler()->unschedule("a", &target1);
            scheduler()->schedule([&](float) { ++b; }, &target1, 0, "b");
        },
        &target1, 0, "a");
    h.frames(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // scheduled during the frame: starts next frame
    h.frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(Scheduler, PausedTargetKeepsItsTimersAndUpdate) {
    harness::Harness h;
    int ticks = 0, updates = 0;
    scheduler()->schedule([&](float) { ++ticks; }, &target1, 0.5f, "t");
    scheduler()->scheduleUpdate(&target1, 0, [&](float) { ++updates; });
    h.advance(0.25);
    EXPECT_EQ(updates, 15);
    scheduler()->pauseTarget(&target1);
    h.advance(2);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(updates, 15);  // a paused target's per-frame update does not run either
    scheduler()->resumeTarget(&target1);
    h.advance(0.25);
    // The 0.25 s from before the pause was kept: with the 0.25 s after it, the period of 0.5 s is
    // complete. The two paused seconds add nothing.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(updates, 30);
    scheduler()->unscheduleUpdate(&target1);
}

// A timer that pauses its own target (a popup that stops the world, say) fires no more in that frame,
// however many periods the frame covers, and goes on after the resume.
TEST(Scheduler, ATimerThatPausesItsTargetStopsWithinTheFrame) {
    harness::Harness h;
    int ticks = 0;
    scheduler()->schedule(
        [&](float) {
            if (++ticks == 1) scheduler()->pauseTarget(&target1);
        },
        &target1, 0.1f, "t");
    // The frame covers three whole periods of 0.1 s, so the pause has to be noticed between
    // firings, not only between frames.
    h.frames(1, 0.35f);
    EXPECT_EQ(ticks, 1);
    h.frames(30);
    EXPECT_EQ(ticks, 1);
    scheduler()->resumeTarget(&target1);
    h.advance(0.5);
    EXPECT_GT(ticks, 1);
    scheduler()->unschedule("t", &target1);
}

TEST(Scheduler, MainThreadQueueDrainsEachFrame) {
    harness::Harness h;
    int ran = 0;
    // The worker only queues the function. It runs on the main thread in the next frame, so the
    // plain int needs no lock.
    std::thread worker([&] { scheduler()->performFunctionInMainThread([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 0);
    h.frames(1);
    EXPECT_EQ(ran, 1);
}

TEST(Scheduler, BadIntervalsAndDelaysAreLoggedAndRunEveryFrame) {
    harness::Harness h;
    harness::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    int negative = 0, notANumber = 0, endless = 0, badDelay = 0, tiny = 0;
    scheduler()->schedule([&](float) { ++negative; }, &target1, -1.0f, "negative");
    scheduler()->schedule([&](float) { ++notANumber; }, &target1, nan, "nan");
    scheduler()->schedule([&](float) { ++endless; }, &target1, inf, "inf");
    scheduler()->schedule([&](float) { ++badDelay; }, &target2, 0, 0, nan, "delay");
    // Below the rounding allowance: per frame, not a loop that never ends.
    scheduler()->schedule([&](float) { ++tiny; }, &target2, 1e-7f, "tiny");
    // Negative, NaN and infinite intervals give one line each. The tiny interval is not reported,
    // being valid though too short to count periods with.
    EXPECT_EQ(log.count("invalid interval"), 3);
    EXPECT_EQ(log.count("invalid delay"), 1);
    h.frames(3);
    EXPECT_EQ(negative, 3);
    EXPECT_EQ(notANumber, 3);
    EXPECT_EQ(endless, 3);
    EXPECT_EQ(badDelay, 1);  // a one-shot without its delay
    EXPECT_EQ(tiny, 3);
    scheduler()->unscheduleAllForTarget(&target1);
    scheduler()->unscheduleAllForTarget(&target2);
}
