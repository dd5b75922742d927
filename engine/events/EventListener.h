// EventListener: the base of the listeners that the EventDispatcher calls.
// A listener is registered once, either with the scene-graph priority of a
// node or with a fixed priority; register a clone() to listen twice. The
// dispatcher holds a reference to every registered listener.
#pragma once
#include <cstdint>
#include <vector>

#include "base/Ref.h"

namespace engine {

class Event;
class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE, CONTROLLER, CUSTOM };

    Type getType() const { return _type; }
    // A disabled listener stays registered but is skipped.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registered; }
    // The node of a scene-graph listener (null when fixed or not registered).
    Node* getAssociatedNode() const { return _node; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }

    // False when no callback is set, so registering it would be pointless.
    virtual bool checkAvailable() const = 0;
    // A new, unregistered listener with the same callbacks (autoreleased).
    virtual EventListener* clone() const = 0;

protected:
    explicit EventListener(Type type) : _type(type) {}
    // Delivers a non-touch event to the callbacks.
    virtual void handle(Event* event) { (void)event; }

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    uint64_t _order = 0;
    // Serials of the touches this listener took (one-by-one touch listeners).
    std::vector<uint64_t> _claimedTouches;
};

}  // namespace engine
