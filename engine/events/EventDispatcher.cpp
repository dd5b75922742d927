/*
 * Delivers events to listeners in a fixed ranking: negative fixed priorities, then scene-graph
 * listeners from the topmost drawn node down, then positive ones. Each dispatch works on a
 * snapshot from collect(), whose entries are retained, and asks isLive() again before a call
 * because an earlier callback may have removed, disabled or paused a later listener. Touches take
 * their own path, where one-by-one listeners claim a touch when it begins and all-at-once
 * listeners get what was not swallowed. Registration holds one reference to the listener, which
 * unregister() gives up.
 */
#include "events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "base/Log.h"
#include "core/Director.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "core/Transition.h"
#include "events/EventController.h"
#include "events/EventCustom.h"
#include "events/EventKeyboard.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/EventMouse.h"
#include "events/EventTouch.h"
#include "events/Touch.h"

namespace engine {

namespace {

// Draw positions of the nodes that carry scene-graph listeners, found by
// walking the tree in the order Node::visit draws it.
struct SceneOrder {
    std::unordered_map<const Node*, int64_t> index;  // -1 until reached
    size_t remaining = 0;
    int64_t next = 0;

    // Numbers nodes in drawing order: children with negative z, the node itself, then the other
    // children. A parent with children A at z -1 and B at z 0 yields A 0, parent 1, B 2. The
    // children must already be sorted by z, since the first loop stops at the first one that is
    // not negative.
    void walk(const Node* node) {
        // Once each wanted node has its number, the rest of the tree is not walked.
        if (remaining == 0) return;
        const auto& kids = node->getChildren().data();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i]);
        auto it = index.find(node);
        if (it != index.end() && it->second < 0) {
            it->second = next;
            --remaining;
        }
        ++next;
        for (; i < kids.size(); ++i) walk(kids[i]);
    }

    void walkScene(const Scene* scene) {
        // A fade draws the scene it covers (the old one, then the new one) beneath its own layer.
        if (auto* fade = dynamic_cast<const TransitionFade*>(scene)) {
            // Must pick the same scene as TransitionFade::visit(). `next` runs on into the second
            // walk, so the fade's own nodes get higher numbers and their listeners come before
            // those of the covered scene.
            const Scene* inner = fade->hasSwitched() ? fade->getInScene() : fade->getOutScene();
            if (inner) walk(inner);
        }
        walk(scene);
    }
};

EventListener::Type listenerTypeFor(Event::Type type) {
    switch (type) {
        case Event::Type::KEYBOARD: return EventListener::Type::KEYBOARD;
        case Event::Type::MOUSE: return EventListener::Type::MOUSE;
        case Event::Type::CONTROLLER: return EventListener::Type::CONTROLLER;
        case Event::Type::CUSTOM: return EventListener::Type::CUSTOM;
        case Event::Type::TOUCH: break;
    }
    // dispatchEvent() routes touch events elsewhere before it calls this, so this result only
    // completes the function.
    return EventListener::Type::TOUCH_ONE_BY_ONE;
}

struct Candidate {
    EventListener* listener;
    int group;    // 0 negative fixed, 1 scene graph, 2 positive fixed
    int64_t key;  // ascending within the group
    uint64_t order;
};

}  // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// ---------------------------------------------------------------- registration

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node; refused");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for the scene graph; refused");
        return;
    }
    addListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // Priority 1 places the listener after the scene-graph listeners for the same name; equal
    // priorities are served in order of registration.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) {
        log("EventDispatcher: null listener refused");
        return;
    }
    // Node, priority and order are stored in the listener itself, so a second registration would
    // overwrite the first.
    if (listener->_registered) {
        log("EventDispatcher: listener is already registered; register a clone instead");
        return;
    }
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    listener->_order = _nextOrder++;
    listener->_claimedTouches.clear();
    _listeners.push_back(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    // A dispatch in progress may still hold this listener in its snapshot; the cleared flag makes
    // isLive() reject it there.
    listener->_registered = false;
    listener->_node = nullptr;
    listener->_claimedTouches.clear();
    // Last: dropping the listener may destroy what its callbacks hold, which may call back in here.
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    unregister(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    // Gathered first because unregister() erases from _listeners, which would invalidate a loop
    // over it. The other bulk removals do the same.
    std::vector<EventListener*> doomed;
    for (EventListener* l : _listeners)
        if (l->_type == type) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> doomed;
    for (EventListener* l : _listeners)
        if (l->_type == EventListener::Type::CUSTOM && static_cast<EventListenerCustom*>(l)->getEventName() == eventName)
            doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> doomed = _listeners;
    for (EventListener* l : doomed) removeEventListener(l);
}

bool EventDispatcher::hasEventListener(EventListener::Type type) const {
    return std::any_of(_listeners.begin(), _listeners.end(), [type](const EventListener* l) { return l->_type == type; });
}

// ---------------------------------------------------------------- targets

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    // The mark belongs to the node, not to its listeners, and needs none to be registered. The
    // recursion reaches only the children present at this moment.
    _pausedTargets.insert(target);
    if (recursive)
        for (Node* child : target->getChildren()) pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    _pausedTargets.erase(target);
    if (recursive)
        for (Node* child : target->getChildren()) resumeEventListenersForTarget(child, true);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    _pausedTargets.erase(target);
    std::vector<EventListener*> doomed;
    for (EventListener* l : _listeners)
        if (l->_node == target) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
    if (recursive) {
        // Walks a copy because releasing a listener may destroy what its callbacks hold, and that
        // code could change the child list.
        Vector<Node*> children = target->getChildren();
        for (Node* child : children) removeEventListenersForTarget(child, true);
    }
}

// ---------------------------------------------------------------- ordering

bool EventDispatcher::isLive(const EventListener* listener) const {
    // _registered has to be checked before the node: unregister() nulls _node, so a removed
    // scene-graph listener would otherwise pass as one of fixed priority, which needs no running
    // node.
    if (!listener->_registered || !listener->_enabled) return false;
    const Node* node = listener->_node;
    return !node || (node->isRunning() && !isTargetPaused(node));
}

void EventDispatcher::collect(const std::vector<EventListener::Type>& types, const std::string* customName,
                              std::vector<std::vector<EventListener*>>& out) const {
    // Produces one list per requested type, in the order of `types`. Each listener in a list
    // carries an extra reference that the caller must release, usually through releaseAll().
    out.assign(types.size(), {});
    std::vector<EventListener*> matching;
    SceneOrder order;
    for (EventListener* l : _listeners) {
        if (std::find(types.begin(), types.end(), l->_type) == types.end()) continue;
        // The cast holds because callers pass a name only when CUSTOM is the single type asked
        // for.
        if (customName && static_cast<EventListenerCustom*>(l)->getEventName() != *customName) continue;
        if (!isLive(l)) continue;
        matching.push_back(l);
        // emplace() reports true only for a node's first listener. Counting a node twice would
        // keep `remaining` above zero and force a walk of the whole tree.
        if (l->_node && order.index.emplace(l->_node, -1).second) ++order.remaining;
    }
    // One walk serves all requested types, and none is made when only fixed-priority listeners
    // match. Without a running scene the positions stay -1 and the scene-graph listeners are
    // dropped below.
    if (order.remaining > 0) {
        if (Scene* scene = Director::getInstance()->getRunningScene()) order.walkScene(scene);
    }

    for (size_t t = 0; t < types.size(); ++t) {
        std::vector<Candidate> candidates;
        for (EventListener* l : matching) {
            if (l->_type != types[t]) continue;
            if (l->_node) {
                int64_t at = order.index[l->_node];
                if (at < 0) continue;  // not in the running scene
                // Negated so that what is drawn last, and so lies on top, comes first: positions 3
                // and 7 become keys -3 and -7, and 7 is served first.
                candidates.push_back({l, 1, -at, l->_order});
            } else {
                candidates.push_back({l, l->_fixedPriority < 0 ? 0 : 2, l->_fixedPriority, l->_order});
            }
        }
        // The registration order is unique, so it settles each tie and an unstable sort still
        // gives a repeatable result.
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            if (a.group != b.group) return a.group < b.group;
            if (a.key != b.key) return a.key < b.key;
            return a.order < b.order;
        });
        out[t].reserve(candidates.size());
        for (const Candidate& c : candidates) {
            // Keeps the listener alive for the whole dispatch even if a callback unregisters it.
            c.listener->retain();
            out[t].push_back(c.listener);
        }
    }
}

std::vector<EventListener*> EventDispatcher::collect(EventListener::Type type, const std::string* customName) const {
    std::vector<std::vector<EventListener*>> out;
    collect({type}, customName, out);
    return std::move(out[0]);
}

void EventDispatcher::releaseAll(std::vector<EventListener*>& listeners) {
    for (EventListener* l : listeners) l->release();
    listeners.clear();
}

// ---------------------------------------------------------------- dispatch

void EventDispatcher::dispatchEvent(Event* event) {
    // While the dispatcher is disabled, events are dropped, not kept for later.
    if (!event || !_enabled) return;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        return;
    }
    std::string name;
    const std::string* customName = nullptr;
    if (event->getType() == Event::Type::CUSTOM) {
        name = static_cast<EventCustom*>(event)->getEventName();
        customName = &name;
    }
    std::vector<EventListener*> listeners = collect(listenerTypeFor(event->getType()), customName);
    dispatchToListeners(event, listeners);
    releaseAll(listeners);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchToListeners(Event* event, const std::vector<EventListener*>& listeners) {
    for (EventListener* l : listeners) {
        // Checked before each listener, so an event that arrives already stopped reaches nobody.
        if (event->isStopped()) break;
        if (!isLive(l)) continue;
        event->_currentTarget = l->_node;
        l->handle(event);
    }
    event->_currentTarget = nullptr;
}

std::vector<EventListener*> EventDispatcher::listenersHolding(const Touch* touch) const {
    std::vector<EventListener*> holding;
    if (!touch) return holding;
    // collect() returns live listeners only, so a paused or off-scene one is left out even if it
    // has a claim. The references are dropped again in the loop: the returned pointers are not
    // owned by the caller and rest on the listeners staying registered.
    for (EventListener* l : collect(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr)) {
        const auto& claims = l->_claimedTouches;
        if (std::find(claims.begin(), claims.end(), touch->_serial) != claims.end()) holding.push_back(l);
        l->release();
    }
    return holding;
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    using Code = EventTouch::EventCode;
    // Both lists are collected before any callback runs, so a listener registered during the
    // one-by-one pass first takes part in the next event.
    std::vector<std::vector<EventListener*>> lists;
    collect({EventListener::Type::TOUCH_ONE_BY_ONE, EventListener::Type::TOUCH_ALL_AT_ONCE}, nullptr, lists);
    const std::vector<EventListener*>& oneByOne = lists[0];
    const std::vector<EventListener*>& allAtOnce = lists[1];
    const Code code = event->getEventCode();
    const bool ending = code == Code::ENDED || code == Code::CANCELLED;

    std::vector<Touch*> touches;
    for (Touch* t : event->getTouches()) {
        if (!t) continue;
        // Held until the end of the function, because the serials are read again after the
        // callbacks have run.
        t->retain();
        touches.push_back(t);
    }

    std::vector<Touch*> remaining;
    for (Touch* touch : touches) {
        if (event->isStopped()) break;
        for (EventListener* base : oneByOne) {
            if (event->isStopped()) break;
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            if (code == Code::BEGAN) {
                // An earlier listener in the ranking has swallowed the touch, so those after it
                // are not offered its beginning.
                if (touch->_swallowed) break;
                if (!isLive(l) || !l->onTouchBegan) continue;
                event->_currentTarget = l->_node;
                bool claimed = l->onTouchBegan(touch, event);
                // The callback may have removed its own listener. Recording the claim or the
                // swallow then would withhold the touch from others with nobody left to follow it.
                if (claimed && l->_registered) {
                    l->_claimedTouches.push_back(touch->_serial);
                    if (l->isSwallowTouches()) touch->_swallowed = true;
                }
                continue;
            }
            auto& claims = l->_claimedTouches;
            auto it = std::find(claims.begin(), claims.end(), touch->_serial);
            // Later phases go only to listeners that claimed this touch when it began.
            if (it == claims.end()) continue;
            // Erased before the callback, which could unregister the listener and so clear the
            // claims, leaving `it` invalid; and before isLive(), so that a listener paused in the
            // meantime gives up the claim too.
            if (ending) claims.erase(it);
            if (!isLive(l)) continue;
            const EventListenerTouchOneByOne::Callback& callback =
                code == Code::MOVED ? l->onTouchMoved : code == Code::ENDED ? l->onTouchEnded : l->onTouchCancelled;
            event->_currentTarget = l->_node;
            if (callback) callback(touch, event);
        }
        // The swallowed flag sits on the Touch object, so a later phase that carries the same
        // object is kept from the all-at-once listeners as well.
        if (!touch->_swallowed) remaining.push_back(touch);
    }
    if (ending) {
        // Listeners left out of this dispatch (paused, off-scene) forget the ended touches too.
        for (EventListener* l : _listeners) {
            // Also covers an event stopped early: listeners that were never reached would
            // otherwise keep a claim on a touch that has ended.
            auto& claims = l->_claimedTouches;
            for (Touch* touch : touches)
                claims.erase(std::remove(claims.begin(), claims.end(), touch->_serial), claims.end());
        }
    }

    // All-at-once listeners get the unswallowed touches together in one call, and no call at all
    // when every touch was swallowed.
    if (!remaining.empty()) {
        for (EventListener* base : allAtOnce) {
            if (event->isStopped()) break;
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            if (!isLive(l)) continue;
            const EventListenerTouchAllAtOnce::Callback& callback =
                code == Code::BEGAN   ? l->onTouchesBegan
                : code == Code::MOVED ? l->onTouchesMoved
                : code == Code::ENDED ? l->onTouchesEnded
                                      : l->onTouchesCancelled;
            event->_currentTarget = l->_node;
            if (callback) callback(remaining, event);
        }
    }
    event->_currentTarget = nullptr;
    for (Touch* t : touches) t->release();
    releaseAll(lists[0]);
    releaseAll(lists[1]);
}

}  // namespace engine
