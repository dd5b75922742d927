/*
 * Creates and copies the listener only; its callbacks are not called from here.
 */
#include "events/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // Copied with the callbacks, or the clone would fall back to not swallowing. Touches already
    // taken stay with this listener.
    copy->_swallowTouches = _swallowTouches;
    return copy;
}

}  // namespace engine
