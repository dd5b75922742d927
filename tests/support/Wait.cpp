#include "support/Wait.h"

#include <chrono>
#include <thread>

#include "core/Director.h"

namespace harness {

bool pumpUntil(const std::function<bool()>& condition, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    engine::Director* director = engine::Director::getInstance();
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        director->mainLoop(1.0f / 60);
        std::this_thread::yield();
    }
    return true;
}

}  // namespace harness
