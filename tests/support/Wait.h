// Waiting for real I/O (sockets, worker threads) in tests without sleeping:
// run frames of 1/60 s through Director::mainLoop until the condition holds or
// a wall-clock bound passes.
#pragma once
#include <functional>

namespace harness {

// True as soon as `condition` holds (checked before each frame), false after `seconds` of wall time.
bool pumpUntil(const std::function<bool()>& condition, double seconds = 5.0);

}  // namespace harness
