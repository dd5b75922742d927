// TrackEntry: one animation played (or queued) on a track of a
// SkeletonAnimation: its name, loop flag, time on the track and its own
// listeners. The skeleton keeps it alive while it is current or queued; keep a
// reference (retain) to use it after it has ended.
#pragma once
#include <functional>
#include <string>

#include "base/Ref.h"

namespace engine {

class TrackEntry : public Ref {
public:
    using Listener = std::function<void(TrackEntry*)>;

    const std::string& getAnimationName() const { return _animationName; }
    int getTrackIndex() const { return _trackIndex; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    // Duration of one run of the animation, in seconds.
    float getDuration() const { return _duration; }
    // Seconds since the entry started (negative while an initial delay runs).
    double getTrackTime() const { return _trackTime; }
    // When a queued entry starts, in seconds of its predecessor's track time.
    float getDelay() const { return _delay; }
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale);
    // Runs completed so far (each loop counts once).
    int getCompletedCount() const { return _completed; }
    bool hasEnded() const { return _ended; }

    void setStartListener(Listener listener) { _onStart = std::move(listener); }
    void setCompleteListener(Listener listener) { _onComplete = std::move(listener); }
    void setEndListener(Listener listener) { _onEnd = std::move(listener); }

private:
    friend class SkeletonAnimation;
    TrackEntry() = default;

    std::string _animationName;
    int _trackIndex = 0;
    bool _loop = false;
    float _duration = 0;
    double _trackTime = 0;
    float _delay = 0;
    float _timeScale = 1;
    int _completed = 0;
    bool _started = false;
    bool _ended = false;
    Listener _onStart, _onComplete, _onEnd;
};

}  // namespace engine
