// EventDispatcher: delivers touches, keys, mouse, controller and custom
// events to the registered listeners, in this order:
//   1. listeners of negative fixed priority, lowest value first;
//   2. listeners of scene-graph priority, the top-most drawn node first (the
//      reverse of the draw order: children before their parent, higher z
//      before lower z, later arrival before earlier; several listeners of one
//      node in the order they were registered). The order is taken from the
//      running scene's tree at each dispatch;
//   3. listeners of positive fixed priority, lowest value first.
// Equal fixed priorities go in registration order.
//
// A scene-graph listener gets nothing while its node is outside the running
// scene, not running (never entered, or exited), or paused (Node::pause).
// Invisible nodes still get events: hit tests decide whether a hidden widget
// reacts, so a hidden layer still hears the back key.
//
// Touches: the one-by-one listeners see each touch first. One that returns
// true from onTouchBegan takes the touch and gets its moves and its end; with
// swallowing on, no later listener of either kind sees that touch at all for
// its whole life. The all-at-once listeners then get the touches of the phase
// that nobody swallowed (nothing when none are left).
//
// Listeners may be added or removed from inside a callback: a removed one is
// not called again, an added one hears from the next event on. A node
// destroyed during a dispatch takes its listeners with it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "events/EventListener.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `fixedPriority` must not be 0 (that value stands for the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener of fixed priority 1; returns it (owned by the dispatcher).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    bool hasEventListener(EventListener::Type type) const;

    // Target bookkeeping, driven by Node (onEnter/onExit, pause/resume, cleanup, destruction).
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, bool recursive = false);

    // While disabled nothing is dispatched.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // The one-by-one listeners that took `touch` and hear its moves and end, in dispatch order: what a
    // tap there reaches (a swallowing one ends the list, since no later listener saw the touch).
    std::vector<EventListener*> listenersHolding(const Touch* touch) const;

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

private:
    void addListener(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    // Registered listeners of `type` (and `customName` for custom events) in
    // dispatch order, each retained; release with releaseAll.
    std::vector<EventListener*> collect(EventListener::Type type, const std::string* customName) const;
    // Several types at once, sharing one walk of the scene.
    void collect(const std::vector<EventListener::Type>& types, const std::string* customName,
                 std::vector<std::vector<EventListener*>>& out) const;
    static void releaseAll(std::vector<EventListener*>& listeners);
    // May the listener be called now?
    bool isLive(const EventListener* listener) const;
    bool isTargetPaused(const Node* node) const { return _pausedTargets.count(node) != 0; }
    void dispatchTouchEvent(EventTouch* event);
    void dispatchToListeners(Event* event, const std::vector<EventListener*>& listeners);

    std::vector<EventListener*> _listeners;  // registration order, one reference each
    std::unordered_set<const Node*> _pausedTargets;
    uint64_t _nextOrder = 1;
    bool _enabled = true;
};

}  // namespace engine
