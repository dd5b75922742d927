/*
 * Runs both waits through one loop that differs only in the time a frame carries; pumpUntil runs
 * its lag frames first.
 */
#include "support/Wait.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/Director.h"

namespace harness {

namespace {

constexpr float kFrame = 1.0f / 60;

int lagFrames() {
    // Read once per process: changing the variable after the first pumpUntil has no effect. Unset,
    // negative or non-numeric text gives 0.
    static const int frames = [] {
        const char* text = std::getenv("MOSSBRAND_TEST_IO_LAG_FRAMES");
        return text ? std::max(0, std::atoi(text)) : 0;
    }();
    return frames;
}

bool runUntil(const std::function<bool()>& condition, double seconds, float dt) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    engine::Director* director = engine::Director::getInstance();
    while (!condition()) {
        // Reached only when the condition has just failed, so a condition already true succeeds
        // even with a bound of 0.
        if (std::chrono::steady_clock::now() > deadline) return false;
        director->mainLoop(dt);
        std::this_thread::yield();
    }
    return true;
}

}  // namespace

bool pumpUntil(const std::function<bool()>& condition, double seconds) {
    for (int i = 0; i < lagFrames(); ++i) engine::Director::getInstance()->mainLoop(kFrame);
    return runUntil(condition, seconds, kFrame);
}

bool waitHeld(const std::function<bool()>& condition, double seconds) { return runUntil(condition, seconds, 0); }

}  // namespace harness
