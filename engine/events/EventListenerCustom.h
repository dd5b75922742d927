// EventListenerCustom: called for the custom events of one name.
#pragma once
#include <functional>
#include <string>

#include "events/EventListener.h"

namespace engine {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, const Callback& callback);

    const std::string& getEventName() const { return _eventName; }
    // Both parts are needed: without a name no event could be matched to the listener, without a
    // callback nothing would run.
    bool checkAvailable() const override { return !_eventName.empty() && static_cast<bool>(_callback); }
    EventListenerCustom* clone() const override;

protected:
    void handle(Event* event) override;

private:
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    // Set by create() alone and without a setter, so the name can't change while the listener is
    // registered.
    std::string _eventName;
    Callback _callback;
};

}  // namespace engine
