// Waiting for real I/O (sockets, worker threads) in tests without sleeping:
// run frames of 1/60 s through Director::mainLoop until the condition holds or
// a wall-clock bound passes.
#pragma once
#include <functional>

namespace harness {

// True as soon as `condition` holds (checked before each frame), false after `seconds` of wall time. The
// default bound is generous: it is only reached when a test fails, and a loaded machine running a sanitizer
// build can take seconds over a loopback round trip.
bool pumpUntil(const std::function<bool()>& condition, double seconds = 30.0);

}  // namespace harness
