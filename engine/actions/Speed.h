// Speed: runs an interval action at a multiple of the frame time; the speed can
// change while it runs (0 holds it, negative or NaN speeds are logged as 0).
#pragma once
#include "actions/Action.h"

namespace engine {

class Speed : public Action {
public:
    // A null action is refused (null with a log line).
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override { return _inner->isDone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed);
    ActionInterval* getInnerAction() const { return _inner; }

private:
    ActionInterval* _inner = nullptr;  // retained
    float _speed = 1;
};

}  // namespace engine
