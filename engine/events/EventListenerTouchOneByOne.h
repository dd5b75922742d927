// EventListenerTouchOneByOne: gets each touch on its own. Returning true from
// onTouchBegan takes the touch: the listener then gets its moves and its end.
// With swallowing on, a taken touch reaches no later listener at all.
#pragma once
#include <functional>

#include "events/EventListener.h"

namespace engine {

class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using Callback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

    BeganCallback onTouchBegan;
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool _swallowTouches = false;
};

}  // namespace engine
