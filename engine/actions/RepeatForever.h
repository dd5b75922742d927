// RepeatForever: runs an interval action again and again until stopped. The
// overshoot of each loop is carried into the next, so loops keep exact time.
#pragma once
#include "actions/Action.h"

namespace engine {

class RepeatForever : public ActionInterval {
public:
    // A null action is refused (null with a log line).
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return _inner; }

    // Composites refuse endless children: a sequence or spawn could never end.
    static bool isEndless(const FiniteTimeAction* action) {
        return dynamic_cast<const RepeatForever*>(action) != nullptr;
    }

private:
    ActionInterval* _inner = nullptr;  // retained
    double _loopTime = 0;              // time into the running loop
};

}  // namespace engine
