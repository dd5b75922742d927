/*
 * Binds one event name to one callback at creation and calls it with the event cast to its custom
 * type.
 */
#include "events/EventListenerCustom.h"

#include "events/EventCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, const Callback& callback) {
    auto* listener = new EventListenerCustom();
    listener->_eventName = eventName;
    listener->_callback = callback;
    listener->autorelease();
    return listener;
}

// Goes through create(), so the copy is autoreleased and starts enabled.
EventListenerCustom* EventListenerCustom::clone() const { return create(_eventName, _callback); }

void EventListenerCustom::handle(Event* event) {
    if (_callback) _callback(static_cast<EventCustom*>(event));
}

}  // namespace engine
