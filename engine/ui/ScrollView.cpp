/*
 * Moves one inner container, which holds the children, behind a clipped view. Child calls are
 * passed on to that container, and its position, clamped between minPosition() and zero on each
 * axis, decides what is seen. In y, the minimum shows the top of the content and 0 the bottom.
 * Timed scrolls and jumps share startAutoScroll(), while drags go through moveBy(), whether they
 * began on the view itself or on a child widget. A touch or a directly set position stops a timed
 * scroll, since its next step would overwrite the move.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "actions/Easing.h"
#include "events/Touch.h"

namespace engine::ui {

namespace {
const char* const kAutoScrollKey = "ui.ScrollView.autoScroll";
// Float frame times add up to a hair under the duration; this much short counts as done.
constexpr float kTimeEpsilon = 1e-4f;

float clampPercent(float percent) { return std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f; }
}  // namespace

ScrollView* ScrollView::create() { return initAndAutorelease(new ScrollView()); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _innerContainer = Layout::create();
    _innerContainer->setName("");
    // Widget's version is called because this class's addChild() hands children to
    // _innerContainer, which would make the container its own child.
    Widget::addChild(_innerContainer, 1, INVALID_TAG);
    _clippingEnabled = true;
    setTouchEnabled(true);
    return true;
}

// ---------------------------------------------------------------- container

const Size& ScrollView::getInnerContainerSize() const { return _innerContainer->getContentSize(); }

Vec2 ScrollView::getInnerContainerPosition() const { return _innerContainer->getPosition(); }

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = _contentSize;
    Size old = _innerContainer->getContentSize();
    Size fitted(std::isfinite(size.width) ? std::max(size.width, view.width) : view.width,
                std::isfinite(size.height) ? std::max(size.height, view.height) : view.height);
    // Keep what is shown at the top where it is.
    Vec2 pos = _innerContainer->getPosition();
    // The top edge, in view coordinates, stays put while the height changes. With a view 100 high,
    // a container 200 high at y -100 has its top at 100; grown to 300 it moves to y -200, and the
    // same content shows.
    float top = pos.y + old.height;
    _innerContainer->setContentSize(fitted);
    _innerContainer->setPosition(clampPosition(Vec2(pos.x, top - fitted.height)));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    stopAutoScroll();
    _innerContainer->setPosition(clampPosition(position));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Covers a size change that comes before init() has made the container.
    if (!_innerContainer) return;
    const Size& inner = _innerContainer->getContentSize();
    if (inner.width < _contentSize.width || inner.height < _contentSize.height || inner == Size::ZERO) {
        Vec2 pos = _innerContainer->getPosition();
        float top = pos.y + inner.height;
        Size fitted(std::max(inner.width, _contentSize.width), std::max(inner.height, _contentSize.height));
        _innerContainer->setContentSize(fitted);
        _innerContainer->setPosition(Vec2(pos.x, top - fitted.height));
    }
    // Needed even when the container was big enough: a larger view shortens the scroll range,
    // which can leave the old position outside it.
    _innerContainer->setPosition(clampPosition(_innerContainer->getPosition()));
}

Vec2 ScrollView::minPosition() const {
    const Size& inner = _innerContainer->getContentSize();
    // A view 100 high over 300 of content gives -200. The cap at 0 covers content smaller than the
    // view and keeps the lower bound valid for std::clamp.
    return Vec2(std::min(0.0f, _contentSize.width - inner.width), std::min(0.0f, _contentSize.height - inner.height));
}

Vec2 ScrollView::clampPosition(const Vec2& position) const {
    Vec2 min = minPosition();
    float x = std::isfinite(position.x) ? position.x : 0;
    // An unusable y falls back to the top of the content, as an unusable x does to the left edge.
    float y = std::isfinite(position.y) ? position.y : min.y;
    return Vec2(std::clamp(x, min.x, 0.0f), std::clamp(y, min.y, 0.0f));
}

// x percent 0 = left, 100 = right; y percent 0 = top, 100 = bottom.
Vec2 ScrollView::positionForPercent(const Vec2& percent) const {
    Vec2 min = minPosition();
    // y runs against the percent: with a minimum of -200, 25 percent gives -200 * 0.75 = -150.
    return Vec2(min.x * clampPercent(percent.x) / 100, min.y * (1 - clampPercent(percent.y) / 100));
}

float ScrollView::getScrolledPercentVertical() const {
    float minY = minPosition().y;
    // With nothing to scroll the answer is 0, which also avoids dividing by zero below. Otherwise
    // y -150 with a minimum of -200 reads as 25 percent.
    if (minY >= 0) return 0;
    return (1 - _innerContainer->getPositionY() / minY) * 100;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float minX = minPosition().x;
    if (minX >= 0) return 0;
    return _innerContainer->getPositionX() / minX * 100;
}

// ---------------------------------------------------------------- timed scrolls

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
    Vec2 to = clampPosition(target);
    // Written as a negation so that NaN also takes this branch, which jumps at once and schedules
    // nothing.
    if (!(time > 0) || !std::isfinite(time)) {
        stopAutoScroll();
        _innerContainer->setPosition(to);
        return;
    }
    _autoScrolling = true;
    _autoScrollAttenuated = attenuated;
    _autoScrollDuration = time;
    _autoScrollElapsed = 0;
    // Starting from where the container is now lets a scroll begun during another one carry on
    // without a jump.
    _autoScrollStart = _innerContainer->getPosition();
    _autoScrollTarget = to;
    schedule(
        [this](float dt) {
            _autoScrollElapsed += dt;
            float t = std::min(1.0f, _autoScrollElapsed / _autoScrollDuration);
            // Sixty steps of 1/60 s may total slightly under 1 s; the tolerance ends the scroll
            // then instead of a frame later, and the container is put exactly on the target.
            if (_autoScrollElapsed >= _autoScrollDuration - kTimeEpsilon) {
                Vec2 target = _autoScrollTarget;
                stopAutoScroll();
                _innerContainer->setPosition(target);
                return;
            }
            // SineOut starts fast and slows down: at half the time it is about 0.71 of the way.
            float k = _autoScrollAttenuated ? easeValue(EaseKind::SineOut, t) : t;
            _innerContainer->setPosition(_autoScrollStart + (_autoScrollTarget - _autoScrollStart) * k);
        },
        kAutoScrollKey);
}

void ScrollView::stopAutoScroll() {
    if (!_autoScrolling) return;
    _autoScrolling = false;
    unschedule(kAutoScrollKey);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    startAutoScroll(Vec2(_innerContainer->getPositionX(), 0), time, attenuated);
}
void ScrollView::scrollToTop(float time, bool attenuated) {
    startAutoScroll(Vec2(_innerContainer->getPositionX(), minPosition().y), time, attenuated);
}
void ScrollView::scrollToLeft(float time, bool attenuated) {
    startAutoScroll(Vec2(0, _innerContainer->getPositionY()), time, attenuated);
}
void ScrollView::scrollToRight(float time, bool attenuated) {
    startAutoScroll(Vec2(minPosition().x, _innerContainer->getPositionY()), time, attenuated);
}
void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    startAutoScroll(Vec2(_innerContainer->getPositionX(), positionForPercent(Vec2(0, percent)).y), time, attenuated);
}
void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    startAutoScroll(Vec2(positionForPercent(Vec2(percent, 0)).x, _innerContainer->getPositionY()), time, attenuated);
}
void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated) {
    startAutoScroll(positionForPercent(percent), time, attenuated);
}

// ---------------------------------------------------------------- jumps

void ScrollView::jumpToBottom() { scrollToBottom(0, false); }
// A time of 0 takes the immediate branch of startAutoScroll(), so a jump is clamped like a scroll
// and ends a running one.
void ScrollView::jumpToTop() { scrollToTop(0, false); }
void ScrollView::jumpToLeft() { scrollToLeft(0, false); }
void ScrollView::jumpToRight() { scrollToRight(0, false); }
void ScrollView::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }
void ScrollView::jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }
void ScrollView::jumpToPercentBothDirection(const Vec2& percent) { scrollToPercentBothDirection(percent, 0, false); }

// ---------------------------------------------------------------- touches

void ScrollView::moveBy(const Vec2& delta) {
    Vec2 d(scrollsX() ? delta.x : 0, scrollsY() ? delta.y : 0);
    if (d.x == 0 && d.y == 0) return;
    _innerContainer->setPosition(clampPosition(_innerContainer->getPosition() + d));
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    bool taken = Layout::onTouchBegan(touch, event);
    // A touch that is not taken leaves a running scroll alone.
    if (taken) stopAutoScroll();
    return taken;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    moveBy(touch->getDelta());
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    Layout::interceptTouchEvent(type, sender, touch);
    // The view's own touches already move it in onTouchMoved(); handling them here too would move
    // it twice.
    if (sender == this) return;
    switch (type) {
        case TouchEventType::BEGAN:
            stopAutoScroll();
            _childTouchStart = touch->getLocation();
            _childTouchTaken = false;
            break;
        case TouchEventType::MOVED: {
            Vec2 offset = touch->getLocation() - _childTouchStart;
            // Only travel along a scrolling axis counts, so a purely sideways drag in a vertical
            // view leaves the touch with the child.
            float along = scrollsX() && scrollsY() ? std::hypot(offset.x, offset.y)
                          : scrollsX()             ? std::fabs(offset.x)
                          : scrollsY()             ? std::fabs(offset.y)
                                                   : 0;
            if (_childTouchTaken) {
                sender->setHighlighted(false);
                // After the takeover each move adds just its own delta, because the takeover
                // already covered the whole offset.
                moveBy(touch->getDelta());
            } else if (along > kChildFocusCancelOffset) {
                // Taking over: catch up with the finger from where it went down.
                _childTouchTaken = true;
                sender->setHighlighted(false);
                moveBy(offset);
            }
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            break;
    }
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(Node* child, int localZOrder, int tag) { _innerContainer->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _innerContainer->addChild(child, localZOrder, name);
}

// The container is itself a direct child of this view, so it takes the second path, as null does.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == _innerContainer)
        _innerContainer->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _innerContainer->removeAllChildrenWithCleanup(cleanup); }

const Vector<Node*>& ScrollView::getChildren() const { return _innerContainer->getChildren(); }
ssize_t ScrollView::getChildrenCount() const { return _innerContainer->getChildrenCount(); }
Node* ScrollView::getChildByName(const std::string& name) const { return _innerContainer->getChildByName(name); }
Node* ScrollView::getChildByTag(int tag) const { return _innerContainer->getChildByTag(tag); }
// Offers the content for cloning rather than the container, since the copy's init() makes a
// container of its own.
const Vector<Node*>& ScrollView::getCloneableChildren() const { return _innerContainer->getChildren(); }

// ---------------------------------------------------------------- copy

Widget* ScrollView::createCloneInstance() { return ScrollView::create(); }

void ScrollView::copySpecialProperties(Widget* model) {
    Layout::copySpecialProperties(model);
    auto* view = dynamic_cast<ScrollView*>(model);
    if (!view) return;
    _direction = view->_direction;
    _bounceEnabled = view->_bounceEnabled;
    _inertiaEnabled = view->_inertiaEnabled;
    _scrollBarEnabled = view->_scrollBarEnabled;
    Node::setContentSize(view->getContentSize());
    _innerContainer->setContentSize(view->getInnerContainerSize());
    // View and container sizes match the model's by now, so its position is taken without
    // clamping. A timed scroll under way in the model is not carried over.
    _innerContainer->setPosition(view->getInnerContainerPosition());
}

}  // namespace engine::ui
