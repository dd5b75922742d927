// EventCustom: an event of the program's own, named, carrying an opaque
// pointer that the sender owns for the duration of the dispatch.
#pragma once
#include <string>

#include "events/Event.h"

namespace engine {

class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName) : Event(Type::CUSTOM), _eventName(eventName) {}

    const std::string& getEventName() const { return _eventName; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

private:
    std::string _eventName;
    void* _userData = nullptr;
};

}  // namespace engine
