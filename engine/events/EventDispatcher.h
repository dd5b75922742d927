// EventDispatcher: delivers touches, keys, mouse, controller and custom events
// to listeners. (Being completed: only the target bookkeeping exists so far.)
#pragma once

namespace engine {

class Node;

class EventDispatcher {
public:
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
};

}  // namespace engine
