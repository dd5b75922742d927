// Widget: the base of the UI widgets. A widget takes a touch only when the
// touch begins inside it (hit test in its own space, so anchor, scale and
// rotation count), when it and every widget above it are enabled, when it and
// all its ancestors are visible, when no clipping ancestor cuts the point off,
// and when no node drawn above it swallowed the touch first. A click fires on
// a touch that ends inside the widget; one that ends outside is cancelled.
// Widgets swallow the touches they take unless told otherwise.
//
// Pictures and title labels of a widget are "renderers": children of its own,
// kept apart from the tree's children, so lookups by name, getChildren() and
// clone() see only what a layout or the game added.
//
// Size: a widget that adapts to its content (ignoreContentAdaptWithSize(true),
// the default of pictures and texts) takes the size of its picture or text.
// setContentSize sets a custom size and stops adapting. Percent sizes and
// positions follow the parent's content size whenever the widget is added or
// the parent widget is resized (Helper::doLayout re-applies them to a tree).
//
// clone() copies a whole widget tree (names, tags, geometry, layout and
// looks, plain Node, Sprite and Label children included); listeners are not
// copied.
#pragma once
#include <functional>
#include <string>

#include "core/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
class Event;
}  // namespace engine

namespace engine::ui {

enum class TextureResType { LOCAL, PLIST };

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class SizeType { ABSOLUTE, PERCENT };
    enum class PositionType { ABSOLUTE, PERCENT };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- state
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Enabled itself and every widget above it.
    bool isAncestorsEnabled() const;
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // Lets a parent widget (a scroll view) watch the touches this widget takes.
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    // --- listeners
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchCallback = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { _clickCallback = callback; }
    // Whether anything listens to the widget's touches or clicks (a button nobody listens to is a picture).
    virtual bool hasTouchHandlers() const { return _clickCallback || _touchCallback; }

    // --- hit testing; `worldPoint` in design units
    virtual bool hitTest(const Vec2& worldPoint) const;
    // False when a clipping ancestor (a layout with clipping on) does not show the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // --- size and position
    void setContentSize(const Size& size) override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    const Size& getCustomSize() const { return _customSize; }
    // The picture's (or text's) own size.
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    virtual Node* getVirtualRenderer() { return this; }
    void setSizeType(SizeType type);
    SizeType getSizeType() const { return _sizeType; }
    // Fractions of the parent's content size (1 = the whole parent).
    void setSizePercent(const Vec2& percent);
    const Vec2& getSizePercent() const { return _sizePercent; }
    void setPositionType(PositionType type);
    PositionType getPositionType() const { return _positionType; }
    void setPositionPercent(const Vec2& percent);
    const Vec2& getPositionPercent() const { return _positionPercent; }
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    // Applies the percent size and position against a parent of `parentSize`.
    void updateSizeAndPosition(const Size& parentSize);
    Size getWorldSize() const;

    // --- tree
    void addChild(Node* child) override { addChild(child, child ? child->getLocalZOrder() : 0); }
    void addChild(Node* child, int localZOrder) override {
        addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
    }
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

    // --- copy
    Widget* clone();

    // --- life cycle and drawing
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    const Vector<Node*>& getProtectedChildren() const { return _protectedChildren; }

    // Called on the nearest parent widget for every touch a child with propagation takes.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // Touch handlers bound to the widget's own listener (public for the dispatcher's callbacks).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    Widget() = default;
    // The end of every create(): init, then hand the widget to the autorelease pool (null when init fails).
    template <class T>
    static T* initAndAutorelease(T* widget) {
        if (widget->init()) {
            widget->autorelease();
            return widget;
        }
        delete widget;
        return nullptr;
    }

    // Renderers: drawn before the tree's children, in their own z order.
    void addProtectedChild(Node* child, int localZOrder = 0);
    void removeProtectedChild(Node* child);
    // The pictures and labels of a widget run on its clock too.
    void changeClock(Clock* to, bool move) override;

    // Size changed: lay out renderers and percent children again.
    virtual void onSizeChanged();
    // The content size the widget adapts to (the picture's or text's size).
    void adaptToRendererSize(const Size& rendererSize);

    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    // clone(): a new widget of the same kind, then its properties, then its children.
    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget* model) { (void)model; }
    void copyProperties(Widget* model);
    virtual void copyClonedWidgetChildren(Widget* model);
    // The tree children of a widget as clone() sees them (a scroll view's are its container's).
    virtual const Vector<Node*>& getCloneableChildren() const { return children(); }

    // Loads a picture into a renderer sprite; a missing frame or file gives a placeholder (logged once).
    static void loadSpriteTexture(Sprite* sprite, const std::string& name, TextureResType type);

    void pushTouchEvent(TouchEventType type);
    void propagateTouchEvent(TouchEventType type, Touch* touch);

    bool _enabled = true;
    bool _touchEnabled = false;
    bool _bright = true;
    bool _highlighted = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _hitted = false;
    BrightStyle _brightStyle = BrightStyle::NONE;
    ccWidgetTouchCallback _touchCallback;
    ccWidgetClickCallback _clickCallback;
    EventListenerTouchOneByOne* _touchListener = nullptr;
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;

    bool _ignoreSize = false;
    Size _customSize;
    SizeType _sizeType = SizeType::ABSOLUTE;
    Vec2 _sizePercent;
    PositionType _positionType = PositionType::ABSOLUTE;
    Vec2 _positionPercent;
    bool _applyingLayout = false;

    Vector<Node*> _protectedChildren;

private:
    void registerTouchListener();
    void unregisterTouchListener();
};

}  // namespace engine::ui
