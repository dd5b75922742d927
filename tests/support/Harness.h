// Headless test harness: a fresh engine for each test and a fixed-step clock.
// advance(seconds) runs whole frames of exactly 1/60 s through the real
// Director::mainLoop, so timed behaviour is exact and repeatable.
#pragma once
#include <functional>
#include <string>

#include "base/Geometry.h"

namespace engine {
class Scene;
}

namespace harness {

class Harness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // frameWidth x frameHeight is the window size in pixels the Director sees.
    explicit Harness(float frameWidth = 2368, float frameHeight = 1334);
    // A program on the harness keeps its settings in `folder`, which its starter made and removes.
    explicit Harness(const std::string& folder, float frameWidth = 2368, float frameHeight = 1334);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs frames of 1/60 s until `seconds` have passed (rounded to whole frames).
    void advance(double seconds);
    // Runs `count` frames of `dt` each.
    void frames(int count, float dt = kFrame);
    // Runs frames of 1/60 s until `condition` holds (checked before each), at most `seconds` of them; false
    // when it never does. For what the game does on its own clock, with no I/O to wait for (harness::waitHeld).
    bool framesUntil(const std::function<bool()>& condition, double seconds);
    // Replaces the running scene and runs one frame so that it has entered.
    void run(engine::Scene* scene);

    // Relative file names resolve under tests/fixtures by default; this switches to assets/.
    void useAssetPack();
    // The asset pack's layouts (assets/UI) are found after the fixtures: scenes that build the battle
    // HUD get its panels.
    void useAssetLayouts();

    // A folder for this test alone (also the engine's writable folder, so the
    // settings store starts empty in it), removed afterwards unless it was given.
    const std::string& tempDir() const { return _tempDir; }

private:
    void start(float frameWidth, float frameHeight);
    std::string _tempDir;
    bool _ownsDir = true;
};

// Number of whole frames of 1/60 s in `seconds`.
int framesFor(double seconds);

}  // namespace harness
