// EventListenerTouchAllAtOnce: gets every touch of a phase together, except
// the touches a swallowing one-by-one listener took.
#pragma once
#include <functional>
#include <vector>

#include "events/EventListener.h"

namespace engine {

class Touch;

class EventListenerTouchAllAtOnce : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();

    bool checkAvailable() const override {
        return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
    }
    EventListenerTouchAllAtOnce* clone() const override;

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
};

}  // namespace engine
