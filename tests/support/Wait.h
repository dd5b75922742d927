// Waiting for real I/O (sockets, worker threads) in tests without sleeping:
// run frames through Director::mainLoop until the condition holds or a
// wall-clock bound passes. The bound is generous: it is only reached when a
// test fails, and a loaded machine running a sanitizer build can take seconds
// over a loopback round trip.
//
// How many frames a wait runs depends on the machine's load, so it matters
// whether those frames carry time:
// - waitHeld runs frames of 0 s. The main-thread queue is drained and queued
//   sends go out, but no timer, step or action advances: a test that counts
//   game time around the wait (a job's clock, a channel's liveness, a toast's
//   life) sees the same times however long the I/O took. The condition must
//   not need game time to become true.
// - pumpUntil runs frames of 1/60 s, for a condition that needs the game to
//   run as well (a reply acted on by the once-a-second tick). Only use it
//   where any number of extra frames leaves the test's outcome alone.
//
// MOSSBRAND_TEST_IO_LAG_FRAMES=N plays a slow machine: each pumpUntil first
// runs N frames, as if the I/O had taken that long. A test that fails with it
// (ctest with the variable set, say N = 400) depends on the machine's load.
#pragma once
#include <functional>

namespace harness {

// True as soon as `condition` holds (checked before each frame), false after `seconds` of wall time.
bool pumpUntil(const std::function<bool()>& condition, double seconds = 30.0);
// The same with the game's clock held: every frame it runs is one of 0 s.
bool waitHeld(const std::function<bool()>& condition, double seconds = 30.0);

}  // namespace harness
