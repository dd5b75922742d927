// ScrollView: a clipping panel that shows part of a larger inner container.
// Children added to the scroll view go into the container (getChildren and
// the lookups of a ScrollView* see the container's children). The container
// is at least as large as the view; it starts with its top-left corner at the
// view's top-left corner and never leaves the bounds [view - container, 0]
// on either axis.
//
// Percent 0 is the top (vertical) or the left (horizontal), 100 the bottom or
// the right. scrollTo... moves over `time` seconds of the frame clock and
// lands exactly on its target at the end (eased out when `attenuated`);
// jumpTo... moves at once. Dragging moves the container with the finger along
// the scroll direction, clamped to the bounds (no bounce, no inertia). A drag
// that starts on a child widget (a button in the list) takes the touch from it
// once it has moved more than kChildFocusCancelOffset, so the child's click
// does not fire.
#pragma once
#include <string>

#include "ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    static constexpr float kChildFocusCancelOffset = 5;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _innerContainer; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    // --- timed scrolls
    void scrollToBottom(float time, bool attenuated);
    void scrollToTop(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);
    bool isAutoScrolling() const { return _autoScrolling; }
    void stopAutoScroll();

    // --- jumps
    void jumpToBottom();
    void jumpToTop();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }

    // --- children go into the inner container
    using Widget::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const Vector<Node*>& getChildren() const;
    ssize_t getChildrenCount() const;
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    template <class T>
    T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    template <class T>
    T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    ScrollView() = default;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    const Vector<Node*>& getCloneableChildren() const override;

    // Bounds of the container's position.
    Vec2 minPosition() const;
    Vec2 clampPosition(const Vec2& position) const;
    Vec2 positionForPercent(const Vec2& percent) const;
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    void moveBy(const Vec2& delta);
    bool scrollsX() const { return _direction == Direction::HORIZONTAL || _direction == Direction::BOTH; }
    bool scrollsY() const { return _direction == Direction::VERTICAL || _direction == Direction::BOTH; }

    Layout* _innerContainer = nullptr;
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    bool _scrollBarEnabled = true;

    bool _autoScrolling = false;
    bool _autoScrollAttenuated = false;
    float _autoScrollDuration = 0;
    float _autoScrollElapsed = 0;
    Vec2 _autoScrollStart, _autoScrollTarget;

    Vec2 _childTouchStart;
    bool _childTouchTaken = false;
};

}  // namespace engine::ui
