// Scheduler: per-frame updates (ordered by priority, then by arrival) and
// keyed interval timers per target, all on the main thread.
//
// Timing rules. Every dt handed to update() is first multiplied by the time
// scale (the game speed). A timer accumulates dt; it fires once `delay` has
// passed and then each time a further `interval` has passed, being handed the
// interval (or, for interval 0, the frame's dt). Several periods passed in one
// long frame fire several times, so the count of firings over any run equals
// elapsed / interval. `repeat` counts the firings after the first
// (REPEAT_FOREVER never stops). Scheduling a key that a target already has
// replaces its interval, repeat and delay.
//
// Paused targets keep their timers but neither their timers nor their updates
// advance. Callbacks may schedule and unschedule anything, themselves included.
// performFunctionInMainThread() may be called from any thread; the queue is
// drained after the timers of each frame.
#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;
    // Priority of the action manager: actions step before every other update.
    static constexpr int PRIORITY_SYSTEM = -2147483647 - 1;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(float dt);

    void setTimeScale(float scale);
    float getTimeScale() const { return _timeScale; }

    void scheduleUpdate(const void* target, int priority, std::function<void(float)> callback);
    void unscheduleUpdate(const void* target);
    bool hasUpdate(const void* target) const;

    void schedule(std::function<void(float)> callback, const void* target, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void schedule(std::function<void(float)> callback, const void* target, float interval, const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Live timers of a target, its per-frame update counted as one more.
    size_t scheduledCount(const void* target) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    // Drops everything: updates, timers, paused marks, queued functions; time scale 1.
    void reset();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;
    // Drops every trace of a target (its timers, update and paused mark).
    void forgetTarget(const void* target);
    // Hands a target's timers (their progress kept), its update and its paused mark to `to`.
    // Safe inside this scheduler's own update: what moved no longer runs here.
    void moveTarget(const void* target, Scheduler& to);

    void performFunctionInMainThread(std::function<void()> function);
    // Number of functions waiting for the main thread.
    size_t pendingMainThreadFunctions() const;
    void runMainThreadFunctions();

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        uint64_t order;
        std::function<void(float)> callback;
        bool removed = false;
    };
    struct Timer {
        const void* target;
        std::string key;
        std::function<void(float)> callback;
        double interval = 0, delay = 0, elapsed = 0;
        unsigned repeat = 0, timesExecuted = 0;
        bool useDelay = false;
        bool removed = false;
        uint64_t generation = 0;
    };

    void runTimer(const std::shared_ptr<Timer>& timer, float dt);

    float _timeScale = 1.0f;
    uint64_t _nextOrder = 1;
    uint64_t _generation = 0;
    std::vector<std::shared_ptr<UpdateEntry>> _updates;  // sorted by priority, then order
    std::list<std::shared_ptr<Timer>> _timers;           // in order of scheduling
    std::unordered_set<const void*> _paused;
    bool _updatesDirty = false;

    mutable std::mutex _queueMutex;
    std::vector<std::function<void()>> _mainThreadQueue;
};

}  // namespace engine
