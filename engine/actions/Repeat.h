// Repeat: runs an action a number of times back to back. Loop boundaries are
// computed from the total elapsed time, so long repeats do not drift.
#pragma once
#include "actions/Action.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    // A null action is refused (null with a log line).
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateTime(static_cast<double>(t) * _duration); }
    void updateTime(double time) override;
    FiniteTimeAction* getInnerAction() const { return _inner; }

private:
    // Ends the running loop and starts the next one, if any; false when stopped meanwhile.
    bool finishLoop();

    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned _times = 0;
    unsigned _loopsDone = 0;
};

}  // namespace engine
