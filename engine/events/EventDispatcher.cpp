#include "events/EventDispatcher.h"

namespace engine {

void EventDispatcher::pauseEventListenersForTarget(Node*, bool) {}
void EventDispatcher::resumeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::removeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::removeAllEventListeners() {}

}  // namespace engine
