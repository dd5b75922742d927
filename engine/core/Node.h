// Node: the element of the scene tree. Children are kept sorted by local
// z-order, then by order of arrival. Position places the anchor point in the
// parent's space; rotation is clockwise in degrees. Opacity and colour cascade
// to children of a node whose cascade flag is on.
//
// Schedules and actions of a node run whether or not the node is in a scene;
// leaving a scene (onExit) pauses them and entering (onEnter) resumes them.
// So a node that was never added to a scene but schedules an update runs it
// every frame, which background services built on nodes rely on.
// Removal with cleanup, and destruction, drop every action, schedule and
// listener of the node: none of them fires afterwards.
//
// Own clock. A node may keep a scheduler and an action manager of its own for
// everything below it (setOwnClock): the actions and schedules of its
// descendants then advance only when its owner calls stepOwnClock, never with
// the Director's frames. The node itself stays on its parent's clock. A node
// that joins or leaves such a subtree takes its running actions, timers and
// paused marks with it, their progress kept.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/Vector.h"

namespace engine {

class Action;
class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class Renderer;
namespace ui {
class Widget;
}

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
    template <class T>
    T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    const Vector<Node*>& getChildren() const { return children(); }
    ssize_t getChildrenCount() const { return _childList.ssize(); }
    Node* getParent() const { return _parent; }
    Scene* getScene() const;

    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setZOrder(int z) { setLocalZOrder(z); }
    int getZOrder() const { return _localZOrder; }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject; }

    // --- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void getPosition(float* x, float* y) const { *x = _position.x; *y = _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Position as a fraction of the parent's content size.
    void setNormalizedPosition(const Vec2& position);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
    virtual void setScaleY(float scaleY) { setScale(_scaleX, scaleY); }
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    // Bounding box in the parent's space.
    virtual Rect getBoundingBox() const;
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- look
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    // Visible itself and all of its ancestors.
    bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    uint8_t getOpacity() const { return _opacity; }
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }

    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // --- life cycle
    bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, schedules and listeners of this node and its subtree.
    virtual void cleanup();

    // --- scheduling (see Scheduler for the timing rules)
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Member-function forms; the key is derived from the member pointer.
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0) {
        schedule(bindSelector(selector), interval, selectorKey(selector));
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        scheduleOnce(bindSelector(selector), delay, selectorKey(selector));
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) { unschedule(selectorKey(selector)); }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const { return isScheduled(selectorKey(selector)); }

    // Pauses schedules, actions and event listeners of this node only.
    virtual void pause();
    virtual void resume();

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    // Stops one running action with this tag.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    ssize_t getNumberOfRunningActions() const;
    ssize_t getNumberOfRunningActionsByTag(int tag) const;

    // --- drawing
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    // Called by visit between the negative-z and the other children.
    virtual void draw(Renderer* renderer, const AffineTransform& transform);

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // --- own clock of the descendants (see the top of this file)
    void setOwnClock(bool on);
    bool hasOwnClock() const { return _ownClock != nullptr; }
    // Advances the descendants' actions (first) and schedules by dt; nothing without an own clock.
    void stepOwnClock(float dt);
    // The descendants' scheduler and action manager; null without an own clock.
    Scheduler* getOwnScheduler() const;
    ActionManager* getOwnActionManager() const;

    std::string getDescription() const;

protected:
    // Widgets keep their pictures and title labels as children of their own beside the tree's.
    friend class ui::Widget;
    Node();
    // Gives `child` its z and a new arrival and files it; the child's parent is set by the caller.
    void insertChild(Node* child, int z);
    // The children by z, then arrival (a child added or reordered later comes after its equals).
    // A z change only marks the child; the list is put in order when next read, so a world
    // that reorders a thousand units a step pays once per read, not once per unit.
    const Vector<Node*>& children() const {
        if (_childOrderStale) sortChildren();
        return _childList;
    }
    void sortChildren() const;
    void detachChild(Node* child, ssize_t index, bool cleanup);
    virtual void onTransformChanged() {}

    struct Clock;
    // The clock this node's children run on: its own, else the one it runs on itself (null: the Director's).
    Clock* clockForChildren() const { return _ownClock ? _ownClock.get() : _clock; }
    // Moves this node's actions, timers and paused marks to `to` (null: the Director's), and those of
    // the descendants that ran on this node's clock; with `move` false only the pointers change
    // (the old clock is going away with everything on it).
    virtual void changeClock(Clock* to, bool move);
    // A node that has just been given `parent` (or lost it, null) runs on the clock the parent gives.
    static void followParentClock(Node* child, const Node* parent);

    template <class T>
    std::function<void(float)> bindSelector(void (T::*selector)(float)) {
        T* self = static_cast<T*>(this);
        return [self, selector](float dt) { (self->*selector)(dt); };
    }
    template <class T>
    static std::string selectorKey(void (T::*selector)(float)) {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&selector);
        std::string key = "sel:";
        static const char* hex = "0123456789abcdef";
        for (size_t i = 0; i < sizeof(selector); ++i) {
            key += hex[bytes[i] >> 4];
            key += hex[bytes[i] & 15];
        }
        return key;
    }

    // Read through children(); written only by insertChild, detachChild and the destructor.
    mutable Vector<Node*> _childList;
    mutable bool _childOrderStale = false;  // some child is out of its place
    bool _zOrderPending = false;            // this node's z or arrival changed since its parent sorted
    Node* _parent = nullptr;
    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0, _skewX = 0, _skewY = 0;
    bool _ignoreAnchorPointForPosition = false;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;

    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color = Color3B::WHITE;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

    bool _running = false;

    Clock* _clock = nullptr;            // the clock this node runs on; null: the Director's
    std::unique_ptr<Clock> _ownClock;  // the clock of its descendants, when it keeps one
};

}  // namespace engine
