/*
 * Drives one frame as a fixed sequence: per-frame updates, then timers, then erasing what was
 * marked removed, then the queued functions. Unscheduling only raises a removed flag, which
 * queries and running passes check, so a callback can drop entries while their container is being
 * walked. Targets serve purely as address keys and are not dereferenced. Only the function queue
 * is guarded by a mutex; the other state has to stay on one thread.
 */
#include "core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace engine {

namespace {
// Absorbs the rounding of summed frame times (60 frames of 1/60 s make 1 s).
constexpr double kTimeEpsilon = 1e-6;
}

void Scheduler::setTimeScale(float scale) {
    // The negated comparison also catches NaN, for which `scale >= 0` is false. The former scale
    // stays in force.
    if (!(scale >= 0) || std::isinf(scale)) {
        log("Scheduler::setTimeScale: invalid scale %f refused", scale);
        return;
    }
    _timeScale = scale;
}

void Scheduler::scheduleUpdate(const void* target, int priority, std::function<void(float)> callback) {
    for (auto& e : _updates) {
        if (e->target == target && !e->removed) {
            // Already scheduled: keep the entry and its place, take the new priority and callback.
            if (e->priority != priority) {
                e->priority = priority;
                _updatesDirty = true;
            }
            e->callback = std::move(callback);
            return;
        }
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->order = _nextOrder++;
    entry->callback = std::move(callback);
    _updates.push_back(std::move(entry));
    _updatesDirty = true;
}

// The flagged entry stays in the vector until the end of an update(). Scheduling the target again
// before then skips it and appends a new entry with a later order, so the target goes behind
// others of equal priority.
void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& e : _updates)
        if (e->target == target) e->removed = true;
}

bool Scheduler::hasUpdate(const void* target) const {
    for (auto& e : _updates)
        if (e->target == target && !e->removed) return true;
    return false;
}

void Scheduler::schedule(std::function<void(float)> callback, const void* target, float interval, unsigned repeat,
                         float delay, const std::string& key) {
    // Calling an empty std::function throws std::bad_function_call, so it is stopped here and not
    // in the middle of a frame.
    if (!callback) {
        log("Scheduler::schedule: empty callback for key '%s' refused", key.c_str());
        return;
    }
    if (!(interval >= 0) || std::isinf(interval)) {
        log("Scheduler::schedule: invalid interval %f for key '%s'; using 0", interval, key.c_str());
        interval = 0;
    }
    if (!(delay >= 0) || std::isinf(delay)) {
        log("Scheduler::schedule: invalid delay %f for key '%s'; using 0", delay, key.c_str());
        delay = 0;
    }
    for (auto& t : _timers) {
        // A live timer is changed in place: its elapsed time, count of firings and position in the
        // list carry over.
        if (t->target == target && t->key == key && !t->removed) {
            t->interval = interval;
            t->repeat = repeat;
            t->delay = delay;
            t->useDelay = delay > 0;
            t->callback = std::move(callback);
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0;
    timer->generation = _generation;
    _timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& t : _timers)
        if (t->target == target && t->key == key) t->removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (auto& t : _timers)
        if (t->target == target && t->key == key && !t->removed) return true;
    return false;
}

size_t Scheduler::scheduledCount(const void* target) const {
    size_t count = hasUpdate(target) ? 1 : 0;
    for (auto& t : _timers)
        if (t->target == target && !t->removed) ++count;
    return count;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : _timers)
        if (t->target == target) t->removed = true;
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : _timers) t->removed = true;
    for (auto& e : _updates) e->removed = true;
}

void Scheduler::reset() {
    _updates.clear();
    _timers.clear();
    _paused.clear();
    _timeScale = 1.0f;
    _updatesDirty = false;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _mainThreadQueue.clear();
}

void Scheduler::pauseTarget(const void* target) { _paused.insert(target); }
void Scheduler::resumeTarget(const void* target) { _paused.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return _paused.count(target) != 0; }

// Needed before a target's address can be reused: a paused mark left behind would also hold for
// the next object at that address.
void Scheduler::forgetTarget(const void* target) {
    unscheduleAllForTarget(target);
    _paused.erase(target);
}

void Scheduler::moveTarget(const void* target, Scheduler& to) {
    // Without this check the loop below would append live copies to the very list it is walking
    // and never reach its end.
    if (&to == this) return;
    for (auto& t : _timers) {
        if (t->target != target || t->removed) continue;
        auto copy = std::make_shared<Timer>(*t);
        // Stamped with the receiver's counter, so if the receiver is in the middle of its own
        // timer pass the timer waits for its next frame.
        copy->generation = to._generation;
        to._timers.push_back(std::move(copy));
        t->removed = true;
    }
    for (auto& e : _updates) {
        if (e->target != target || e->removed) continue;
        to.scheduleUpdate(target, e->priority, e->callback);
        e->removed = true;
    }
    if (_paused.erase(target)) to._paused.insert(target);
}

void Scheduler::runTimer(const std::shared_ptr<Timer>& t, float dt) {
    t->elapsed += dt;
    if (t->useDelay) {
        if (t->elapsed + kTimeEpsilon < t->delay) return;
        // The epsilon lets a timer fire a hair early, which would make this difference slightly
        // negative; the clamp drops that.
        t->elapsed = std::max(0.0, t->elapsed - t->delay);
        t->useDelay = false;
        ++t->timesExecuted;
        // The count already includes this firing: with repeat 2 the third firing gives 3 > 2 and
        // is the last.
        bool last = t->repeat != REPEAT_FOREVER && t->timesExecuted > t->repeat;
        // Marked before the call, so a callback that schedules this key again gets a new timer
        // instead of altering the one that is ending.
        if (last) t->removed = true;
        auto callback = t->callback;  // the callback may reschedule this key
        callback(static_cast<float>(t->delay));
        if (last || t->removed) return;
    }
    // An interval within the rounding allowance would never let the loop below end: it is per frame.
    if (t->interval <= kTimeEpsilon) {
        ++t->timesExecuted;
        bool last = t->repeat != REPEAT_FOREVER && t->timesExecuted > t->repeat;
        if (last) t->removed = true;
        t->elapsed = 0;
        auto callback = t->callback;
        callback(dt);
        return;
    }
    while (!t->removed && t->elapsed + kTimeEpsilon >= t->interval) {
        t->elapsed = std::max(0.0, t->elapsed - t->interval);
        ++t->timesExecuted;
        bool last = t->repeat != REPEAT_FOREVER && t->timesExecuted > t->repeat;
        if (last) t->removed = true;
        auto callback = t->callback;
        callback(static_cast<float>(t->interval));
        // The callback may have paused its own target. Periods not yet fired stay in elapsed and
        // are made up after resuming.
        if (_paused.count(t->target)) break;
    }
}

void Scheduler::update(float dt) {
    if (!(dt >= 0) || std::isinf(dt)) {
        log("Scheduler::update: invalid dt %f; using 0", dt);
        dt = 0;
    }
    dt *= _timeScale;

    if (_updatesDirty) {
        std::stable_sort(_updates.begin(), _updates.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
        _updatesDirty = false;
    }
    // Snapshot: updates scheduled during this pass start next frame.
    std::vector<std::shared_ptr<UpdateEntry>> updates = _updates;
    for (auto& e : updates) {
        if (e->removed || _paused.count(e->target)) continue;
        // Called through a copy because the callback may schedule its target again, which replaces
        // e->callback while it would still be running.
        auto callback = e->callback;
        callback(dt);
    }

    // Timers scheduled during this pass start next frame (their generation is newer).
    uint64_t generation = _generation++;
    // Appending to a std::list leaves `it` valid, so this loop does reach timers added by
    // callbacks and relies on the generation to skip them. If the counter was 5, this pass runs
    // timers stamped up to 5 and new ones get 6. A timer scheduled by an update callback above was
    // still stamped 5 and runs in this frame.
    for (auto it = _timers.begin(); it != _timers.end(); ++it) {
        auto timer = *it;
        if (timer->removed || timer->generation > generation || _paused.count(timer->target)) continue;
        runTimer(timer, dt);
    }

    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& e) { return e->removed; }),
                   _updates.end());
    _timers.remove_if([](const auto& t) { return t->removed; });

    runMainThreadFunctions();
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _mainThreadQueue.push_back(std::move(function));
}

size_t Scheduler::pendingMainThreadFunctions() const {
    std::lock_guard<std::mutex> lock(_queueMutex);
    return _mainThreadQueue.size();
}

void Scheduler::runMainThreadFunctions() {
    // Swapped out so that the functions run without the lock: one that queues another would
    // otherwise deadlock on the non-recursive mutex. What they add waits for the next drain.
    std::vector<std::function<void()>> queue;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        queue.swap(_mainThreadQueue);
    }
    for (auto& f : queue)
        if (f) f();
}

}  // namespace engine
