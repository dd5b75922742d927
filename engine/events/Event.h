// Event: the base of everything the EventDispatcher delivers. A listener may
// stop an event so that no later listener sees it; while a listener runs,
// getCurrentTarget() is the node it was registered with (null for listeners
// of fixed priority).
#pragma once

namespace engine {

class Node;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, MOUSE, CONTROLLER, CUSTOM };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    Node* getCurrentTarget() const { return _currentTarget; }

private:
    friend class EventDispatcher;
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace engine
