/*
 * Implements the node tree together with its transforms, life cycle, timers and drawing. Adding or
 * reordering a child may just mark the order as stale, and sortChildren() restores it by z and
 * then arrival. Timers and actions go to the scheduler and action manager that getScheduler() and
 * getActionManager() select: those of the ancestor clock the node runs on, or else the Director's.
 * Event listeners stay with the Director's dispatcher. Life-cycle calls pass down the tree over
 * copies of the child lists, since handlers may change them.
 */
#include "core/Node.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>

#include "actions/Action.h"
#include "base/Log.h"
#include "core/ActionManager.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "events/EventDispatcher.h"
#include "render/Renderer.h"

namespace engine {

namespace {
// One counter serves all nodes and only goes up, so no two nodes share an arrival number and
// sorting by z and arrival has no ties.
uint64_t g_nextArrival = 1;
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

// The scheduler and action manager a node keeps for its descendants; its
// actions step first, as the Director's do.
struct Node::Clock {
    Scheduler scheduler;
    ActionManager actionManager;
    Clock() {
        // The callback captures the address of this Clock, so a Clock must stay where it was
        // built. Nodes hold it by unique_ptr, where a move passes on the pointer and leaves the
        // object in place.
        scheduler.scheduleUpdate(&actionManager, Scheduler::PRIORITY_SYSTEM,
                                 [this](float dt) { actionManager.update(dt); });
    }
};

Node::Node() : _orderOfArrival(g_nextArrival++) {}

Node* Node::create() {
    Node* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() { return true; }

Node::~Node() {
    if (_ownClock) {
        // Descendants kept alive elsewhere must not refer to the clock that goes now, and nothing
        // on it may still fire.
        for (Node* child : children()) child->changeClock(nullptr, false);
        _ownClock->actionManager.reset();
        _ownClock->scheduler.reset();
        _ownClock.reset();
    }
    // A child that someone else still holds outlives this node and must not keep a pointer to it.
    for (Node* child : children()) child->_parent = nullptr;
    _childList.clear();
    if (_userObject) _userObject->release();
    Director* director = Director::peekInstance();
    if (_clock) {
        _clock->scheduler.forgetTarget(this);
        _clock->actionManager.forgetTarget(this);
    }
    // The Director's managers are told even if the node ran on another clock. They key their
    // records by address, and a leftover could otherwise be taken for a later node at the same
    // place.
    if (director) {
        director->getScheduler()->forgetTarget(this);
        director->getActionManager()->forgetTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

// This is the clock the node runs on, not one it owns. A node with its own clock is itself still
// timed by the clock above it, and its descendants use the new one.
Scheduler* Node::getScheduler() const {
    return _clock ? &_clock->scheduler : Director::getInstance()->getScheduler();
}
ActionManager* Node::getActionManager() const {
    return _clock ? &_clock->actionManager : Director::getInstance()->getActionManager();
}
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// ---------------------------------------------------------------- own clock

void Node::setOwnClock(bool on) {
    if (on == hasOwnClock()) return;
    // Holding the old clock in a local keeps it alive until the function returns, while
    // changeClock() below still moves the children's timers and actions off it.
    std::unique_ptr<Clock> old = std::move(_ownClock);
    if (on) _ownClock = std::make_unique<Clock>();
    // The children move from the clock they ran on to the one they run on now.
    Clock* to = clockForChildren();
    for (Node* child : children()) child->changeClock(to, true);
}

// The caller sets the pace of the descendants: passing half of dt runs them at half speed, and
// leaving out the call holds them still.
void Node::stepOwnClock(float dt) {
    if (_ownClock) _ownClock->scheduler.update(dt);
}

Scheduler* Node::getOwnScheduler() const { return _ownClock ? &_ownClock->scheduler : nullptr; }
ActionManager* Node::getOwnActionManager() const { return _ownClock ? &_ownClock->actionManager : nullptr; }

// With move set, timers, actions and the paused mark go along to the new clock. Without it just
// the pointer changes, which the destructor uses before it empties the old clock. A null clock
// stands for the Director's scheduler and action manager.
void Node::changeClock(Clock* to, bool move) {
    if (_clock == to) return;
    if (move) {
        Scheduler* toScheduler = to ? &to->scheduler : Director::getInstance()->getScheduler();
        ActionManager* toActions = to ? &to->actionManager : Director::getInstance()->getActionManager();
        // The moves have to come before _clock changes, because getScheduler() and
        // getActionManager() read _clock to find the source.
        getScheduler()->moveTarget(this, *toScheduler);
        getActionManager()->moveTarget(this, *toActions);
    }
    _clock = to;
    // Below a node of its own clock everything stays on that clock.
    if (_ownClock) return;
    for (Node* child : children()) child->changeClock(to, move);
}

void Node::followParentClock(Node* child, const Node* parent) {
    // A node without a parent goes back to the Director's scheduler and action manager.
    Clock* want = parent ? parent->clockForChildren() : nullptr;
    if (child->_clock != want) child->changeClock(want, true);
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child refused");
        return;
    }
    if (child == this || child->_parent) {
        log("Node::addChild: child already has a parent; refused");
        return;
    }
    // The parent test above does not catch a root. If A holds B and A has no parent,
    // B->addChild(A) gets this far, and the walk up from B finds A.
    for (const Node* p = this; p; p = p->_parent) {
        if (p == child) {
            log("Node::addChild: adding an ancestor as a child would make a cycle; refused");
            return;
        }
    }
    child->_tag = tag;
    insertChild(child, localZOrder);
    child->_parent = this;
    // The child changes clock before it enters, so timers and actions set up earlier are already
    // on the right clock when onEnter() resumes them.
    followParentClock(child, this);
    // Under a running parent the child enters at once; otherwise it waits for the parent's own
    // onEnter().
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->_name = name;
    addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
}

void Node::insertChild(Node* child, int z) {
    child->_localZOrder = z;
    child->_orderOfArrival = g_nextArrival++;
    // The newest arrival belongs after every child of z <= its own: at the back of a sorted
    // list, unless a greater z is there. In a list already out of order it waits for the sort.
    Node* last = _childList.back();
    // With z values 0, 0, 5 in the list, a new child of z 7 is in place at the back. One of z 0 is
    // appended after the 5 and marked, and the sort later moves it between the second 0 and the 5.
    if (_childOrderStale || (last && last->_localZOrder > z)) {
        child->_zOrderPending = true;
        _childOrderStale = true;
    }
    _childList.pushBack(child);
}

namespace {
bool zThenArrival(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}
}  // namespace

// Every child's (z, arrival) is unique, so the sorted order is the one an eager
// insertion at each change would have kept. The children that did not change are
// still in order among themselves: take out the changed ones, sort them, merge.
void Node::sortChildren() const {
    _childOrderStale = false;
    _childList.reorder([](std::vector<Node*>& list) {
        std::vector<Node*> moved;
        size_t kept = 0;
        for (Node* child : list) {
            if (child->_zOrderPending) {
                child->_zOrderPending = false;
                moved.push_back(child);
            } else {
                // Unchanged children are packed to the front of the same vector. The write
                // position never passes the read position, so nothing is overwritten before it has
                // been read.
                list[kept++] = child;
            }
        }
        // This happens when the changed child has left the list since the mark was set. Nothing
        // was packed closer, so the list is still whole and in order.
        if (moved.empty()) return;
        std::sort(moved.begin(), moved.end(), zThenArrival);
        std::vector<Node*> merged;
        merged.reserve(list.size());
        // Just the first `kept` slots are valid input here; what lies behind them is left over
        // from packing. As (z, arrival), kept (0,1) (0,2) (5,3) and moved (0,4) merge to (0,1)
        // (0,2) (0,4) (5,3).
        std::merge(list.begin(), list.begin() + static_cast<ptrdiff_t>(kept), moved.begin(), moved.end(),
                   std::back_inserter(merged), zThenArrival);
        list.swap(merged);
    });
}

Node* Node::getChildByTag(int tag) const {
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : children())
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : children())
        if (child->_name == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->_parent) node = node->_parent;
    // The result is null when the topmost ancestor is not a Scene, as in a subtree that has not
    // been added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    ssize_t index = children().getIndex(child);
    if (index < 0) {
        log("Node::removeChild: not a child of this node; ignored");
        return;
    }
    detachChild(child, index, cleanup);
}

void Node::detachChild(Node* child, ssize_t index, bool cleanup) {
    // Keep the child alive while it leaves: onExit may drop the last other reference.
    child->retain();
    // Exit and cleanup run while the child still has its parent and clock, so handlers can use
    // both and cleanup() reaches the managers that hold its timers and actions. With cleanup off,
    // these are kept and move with the child in followParentClock().
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    followParentClock(child, nullptr);
    // The child list may have changed inside onExit; find the child again.
    const Vector<Node*>& list = children();
    ssize_t at = list.at(static_cast<size_t>(index)) == child ? index : list.getIndex(child);
    // The mark belongs to the list the child is leaving; insertChild() decides afresh when it is
    // added somewhere.
    child->_zOrderPending = false;
    if (at >= 0) _childList.erase(static_cast<size_t>(at));
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        logVerbose("Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (!child) {
        logVerbose("Node::removeChildByName: no child named '%s'", name.c_str());
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is looked at again on each turn because exit handlers may add or remove children;
    // one added meanwhile is removed too. Taking the last child spares shifting the others.
    while (!_childList.empty()) {
        Node* child = children().back();
        detachChild(child, _childList.ssize() - 1, cleanup);
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) {
        log("Node::reorderChild: not a child of this node; ignored");
        return;
    }
    // A new arrival: the child goes after every child of its new z, as when it was added.
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = g_nextArrival++;
    child->_zOrderPending = true;
    // Nothing is sorted here, so several changes made before the next sort share one pass.
    _childOrderStale = true;
}

void Node::setLocalZOrder(int z) {
    if (_parent) {
        // An unchanged z must not reach reorderChild(), which would give the node a new arrival
        // number and move it behind siblings of equal z.
        if (z != _localZOrder) _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

void Node::setUserObject(Ref* object) {
    // Retaining first matters when the same object is set again: releasing first could destroy it
    // if this node held the last reference.
    if (object) object->retain();
    if (_userObject) _userObject->release();
    _userObject = object;
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& position) {
    // A NaN would pass through the cached transform into the world transforms of all descendants.
    // The old position stays in force.
    if (std::isnan(position.x) || std::isnan(position.y)) {
        log("Node::setPosition: NaN refused");
        return;
    }
    _position = position;
    _transformDirty = true;
    onTransformChanged();
}

void Node::setNormalizedPosition(const Vec2& position) {
    Size parentSize = _parent ? _parent->getContentSize() : Size();
    // The fraction is turned into a plain position with the parent's size at this moment; the
    // fraction itself is not stored.
    setPosition(Vec2(position.x * parentSize.width, position.y * parentSize.height));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    _transformDirty = true;
    onTransformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    _transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    _contentSize = Size(std::isnan(size.width) ? 0 : size.width, std::isnan(size.height) ? 0 : size.height);
    _transformDirty = true;
    onTransformChanged();
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    _transformDirty = true;
    onTransformChanged();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    _transformDirty = true;
    onTransformChanged();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    _transformDirty = true;
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    _transformDirty = true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // The cache covers just this node's step to its parent. World transforms are put together on
    // request, so a moved parent does not have to mark its descendants.
    if (_transformDirty) {
        Vec2 ap = getAnchorPointInPoints();
        float x = _position.x, y = _position.y;
        // For a 100x50 node with anchor (0.5, 0.5) at position (10, 10), the anchor goes to (60,
        // 35), which leaves the unscaled bottom-left corner at (10, 10).
        if (_ignoreAnchorPointForPosition) {
            x += ap.x;
            y += ap.y;
        }
        // The sign makes positive degrees turn clockwise with y up: at 90 the point (1, 0) goes to
        // (0, -1).
        float rad = -_rotation * kPi / 180.0f;
        float cr = std::cos(rad), sr = std::sin(rad);
        AffineTransform rs{cr * _scaleX, sr * _scaleX, -sr * _scaleY, cr * _scaleY, 0, 0};
        AffineTransform m = rs;
        if (_skewX != 0 || _skewY != 0) {
            AffineTransform skew{1, std::tan(_skewY * kPi / 180.0f), std::tan(_skewX * kPi / 180.0f), 1, 0, 0};
            // Skew is applied in the node's own axes first, then scale and rotation. Swapping the
            // two operands would give a different shape.
            m = skew.concat(rs);
        }
        // Put the anchor point at the position.
        m.tx = x - (m.a * ap.x + m.c * ap.y);
        m.ty = y - (m.b * ap.x + m.d * ap.y);
        _transform = m;
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent is appended on the right, so a point passes through the nearest parent first and
    // the root last.
    for (const Node* p = _parent; p; p = p->_parent) t = t.concat(p->getNodeToParentTransform());
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The result is measured from the anchor point, not from the bottom-left corner, so a world
    // point exactly on the anchor gives (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// ---------------------------------------------------------------- look

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    unsigned value = _opacity;
    for (const Node* p = _parent; p; p = p->_parent) {
        // The first ancestor that does not cascade ends the walk, and opacities above it no longer
        // count. The division truncates: 128 under a cascading parent of 128 gives 16384 / 255 =
        // 64.
        if (!p->_cascadeOpacity) break;
        value = value * p->_opacity / 255;
    }
    return static_cast<uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = _color.r, g = _color.g, b = _color.b;
    for (const Node* p = _parent; p; p = p->_parent) {
        if (!p->_cascadeColor) break;
        // Each channel is scaled on its own, as opacity is, but under the separate colour flag:
        // 200 under a parent value of 128 gives 100.
        r = r * p->_color.r / 255;
        g = g * p->_color.g / 255;
        b = b * p->_color.b / 255;
    }
    return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// ---------------------------------------------------------------- life cycle

void Node::onEnter() {
    // The flag goes up before the children enter, so a child that a handler adds here is entered
    // by addChild(). It is not in the copy if it arrives after the copy was made, and so does not
    // enter twice.
    _running = true;
    // Iterate over a copy: a child's onEnter may add or remove siblings.
    Vector<Node*> children = this->children();
    // A child that a sibling's handler has removed no longer has this node as its parent and is
    // passed over.
    for (Node* child : children)
        if (child->_parent == this) child->onEnter();
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

void Node::onEnterTransitionDidFinish() {
    Vector<Node*> children = this->children();
    for (Node* child : children)
        if (child->_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    Vector<Node*> children = this->children();
    for (Node* child : children)
        if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Timers, actions and listeners are paused and not removed, so a node taken out without
    // cleanup picks them up again at its next onEnter().
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
    // The flag drops before the children exit, so a child added by one of their handlers is not
    // entered into a tree that is leaving.
    _running = false;
    Vector<Node*> children = this->children();
    for (Node* child : children)
        if (child->_parent == this) child->onExit();
}

void Node::cleanup() {
    // Unlike onExit(), this discards actions, timers and listeners for good, here and in the whole
    // subtree, so entering again does not bring them back.
    getActionManager()->removeAllActionsFromTarget(this);
    getScheduler()->unscheduleAllForTarget(this);
    getEventDispatcher()->removeEventListenersForTarget(this);
    Vector<Node*> children = this->children();
    for (Node* child : children) child->cleanup();
}

void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---------------------------------------------------------------- scheduling

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a plain pointer to this node and no reference. cleanup() unschedules it,
    // and the destructor has the scheduler forget the node.
    getScheduler()->scheduleUpdate(this, priority, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(callback, this, interval, repeat, delay, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // The repeat count covers calls after the first, so 0 means a single call, made after the
    // delay.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action refused");
        return nullptr;
    }
    // The action joins the manager this node runs on, so under an ancestor's own clock it keeps
    // that clock's pace.
    getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
ssize_t Node::getNumberOfRunningActions() const { return getActionManager()->getNumberOfRunningActionsInTarget(this); }
ssize_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return getActionManager()->getNumberOfRunningActionsInTargetByTag(this, tag);
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Returning here leaves out the whole subtree, so children of a hidden node are not drawn even
    // when they are visible themselves.
    if (!_visible) return;
    AffineTransform world = getNodeToParentTransform().concat(parentTransform);
    size_t i = 0;
    const auto& kids = children().data();
    // This relies on the children being in z order. With z values -1, 0 and 3, the -1 is drawn
    // first, then this node, then 0 and 3 on top; `i` carries over between the loops.
    for (; i < kids.size() && kids[i]->_localZOrder < 0; ++i) kids[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world);
}

void Node::draw(Renderer* renderer, const AffineTransform& transform) {
    if (renderer) renderer->drawNode(this, transform);
}

std::string Node::getDescription() const {
    char buf[128];
    // A long name is cut so that the text and its terminator fit into the 128 bytes.
    std::snprintf(buf, sizeof buf, "<Node | tag = %d, name = %s>", _tag, _name.c_str());
    return buf;
}

}  // namespace engine
