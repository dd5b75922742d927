// EventTouch: one phase (began, moved, ended, cancelled) of one or more touches.
#pragma once
#include <vector>

#include "events/Event.h"

namespace engine {

class Touch;

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    explicit EventTouch(EventCode code = EventCode::BEGAN) : Event(Type::TOUCH), _code(code) {}

    EventCode getEventCode() const { return _code; }
    void setEventCode(EventCode code) { _code = code; }
    // The caller keeps the touches alive while the event is dispatched.
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

}  // namespace engine
