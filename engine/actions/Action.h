// Base classes of timed actions. An action runs on one target node through the
// ActionManager; `step(dt)` advances it by the frame's (scaled) dt and
// `update(t)` applies progress t in [0, 1].
//
// Timing rule: every step, the first included, consumes its dt, so an action of
// duration d started during frame N is done on the first frame at which d has
// passed since then (a 1 s delay completes after exactly 60 frames of 1/60 s).
#pragma once
#include "base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) { (void)dt; }
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration);
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float _duration = 0;
};

// Completes within the step in which it starts.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override { (void)t; }

protected:
    bool _done = false;
};

class ActionInterval : public FiniteTimeAction {
public:
    // Slack for float frame times summing to a duration (60 x 1/60 s is 1 s).
    static constexpr double TIME_EPSILON = 1e-6;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    double getElapsed() const { return _elapsed; }
    // Applies the state at `time` seconds since the start. step() drives it with
    // the elapsed time in double precision (so composites keep exact frame
    // boundaries); the default maps the time to progress and calls update().
    virtual void updateTime(double time);
    // A negative or NaN duration is logged and taken as 0.
    bool initWithDuration(float duration);

    // Shared by composites: apply `time` seconds to a child, instant or interval.
    static void advanceChild(FiniteTimeAction* child, double time);

protected:
    double _elapsed = 0;
};

}  // namespace engine
