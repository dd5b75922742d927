/*
 * Gives a node touch handling, a size that is fixed, percent-based or taken from its renderer, and
 * deep copying. A touch that hits sets the highlight, is offered to the widget ancestors and then
 * reaches the widget's own callbacks. Size changes end in onSizeChanged, which lays out the child
 * widgets again, so percent sizes settle from the top down. The nodes that draw the widget are
 * kept in _protectedChildren, apart from the normal children, so entering, leaving, cleanup, clock
 * changes and drawing have to be passed on to them here.
 */
#include "ui/Widget.h"

#include <cmath>
#include <typeinfo>

#include "base/Log.h"
#include "core/Director.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "render/Texture2D.h"
#include "ui/Layout.h"

namespace engine::ui {

namespace {

// Leaves out position and content size. The callers set those themselves, because for a widget
// they must follow the layout settings.
void copyNodeBasics(Node* to, const Node* from) {
    to->setName(from->getName());
    to->setTag(from->getTag());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setIgnoreAnchorPointForPosition(from->isIgnoreAnchorPointForPosition());
    to->setScale(from->getScaleX(), from->getScaleY());
    to->setRotation(from->getRotation());
    to->setSkewX(from->getSkewX());
    to->setSkewY(from->getSkewY());
    to->setVisible(from->isVisible());
    to->setOpacity(from->getOpacity());
    to->setColor(from->getColor());
    to->setCascadeOpacityEnabled(from->isCascadeOpacityEnabled());
    to->setCascadeColorEnabled(from->isCascadeColorEnabled());
    to->setLocalZOrder(from->getLocalZOrder());
}

// Creates the label by its font kind, then copies the layout and effects. The system font call
// takes no alignment or width, so the setters below supply them for that kind. Returns null if the
// label could not be created.
Label* cloneLabel(const Label* from) {
    Label* label = nullptr;
    switch (from->getLabelType()) {
        case Label::LabelType::TTF:
            label = Label::createWithTTF(from->getTTFConfig(), from->getString(), from->getHorizontalAlignment(),
                                         int(from->getMaxLineWidth()));
            break;
        case Label::LabelType::BMFONT:
            label = Label::createWithBMFont(from->getBMFontFilePath(), from->getString(),
                                            from->getHorizontalAlignment(), int(from->getMaxLineWidth()));
            break;
        case Label::LabelType::STRING_TEXTURE:
            label = Label::createWithSystemFont(from->getString(), from->getSystemFontName(),
                                                from->getSystemFontSize());
            break;
    }
    if (!label) return nullptr;
    label->setDimensions(from->getDimensions().width, from->getDimensions().height);
    label->setMaxLineWidth(from->getMaxLineWidth());
    label->setAlignment(from->getHorizontalAlignment(), from->getVerticalAlignment());
    label->setLineSpacing(from->getLineSpacing());
    label->setTextColor(from->getTextColor());
    // An outline size of 0 means there is none to copy, so enableOutline is not called.
    if (from->getOutlineSize() > 0) label->enableOutline(from->getOutlineColor(), from->getOutlineSize());
    if (from->isShadowEnabled())
        label->enableShadow(from->getShadowColor(), from->getShadowOffset(), from->getShadowBlurRadius());
    return label;
}

// A copy of a node of the tree below a widget; null (logged) for kinds clone() does not know.
Node* cloneNode(Node* from) {
    // A widget copies itself and its own children, so the rest of this function handles only plain
    // nodes, sprites and labels.
    if (auto* widget = dynamic_cast<Widget*>(from)) return widget->clone();
    Node* copy = nullptr;
    // Compares the exact type, not the base class: a subclass of Sprite would lose its own state
    // if it were copied as a bare Sprite, so it counts as unknown.
    const std::type_info& type = typeid(*from);
    if (type == typeid(Node)) {
        copy = Node::create();
        // A plain node has no picture or text to give it a size, so the size is copied.
        copy->setContentSize(from->getContentSize());
    } else if (type == typeid(Sprite)) {
        auto* sprite = static_cast<Sprite*>(from);
        Sprite* s = sprite->getSpriteFrame() ? Sprite::createWithSpriteFrame(sprite->getSpriteFrame()) : Sprite::create();
        s->setFlippedX(sprite->isFlippedX());
        s->setFlippedY(sprite->isFlippedY());
        s->setBlendFunc(sprite->getBlendFunc());
        copy = s;
    } else if (type == typeid(Label)) {
        copy = cloneLabel(static_cast<Label*>(from));
    }
    if (!copy) {
        // Logged once per kind. Everything below the skipped node is left out of the copy too.
        logOnce(std::string("ui-clone:") + type.name(),
                std::string("Widget::clone: a child of kind ") + type.name() + " is not copied");
        return nullptr;
    }
    copyNodeBasics(copy, from);
    copy->setPosition(from->getPosition());
    // A child that cannot be copied is skipped, while its siblings are still copied.
    for (Node* child : from->getChildren())
        if (Node* c = cloneNode(child)) copy->addChild(c, c->getLocalZOrder());
    return copy;
}

}  // namespace

Widget* Widget::create() { return initAndAutorelease(new Widget()); }

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setBright(true);
    return true;
}

Widget::~Widget() {
    // A protected child that is retained elsewhere outlives this widget, so its parent pointer is
    // cleared before the list lets go of it.
    for (Node* child : _protectedChildren) child->_parent = nullptr;
    _protectedChildren.clear();
    if (_touchListener) {
        // The listener's handlers capture this widget, so the dispatcher must drop it now.
        // peekInstance may give null, in which case there is no dispatcher to tell.
        if (Director* director = Director::peekInstance())
            director->getEventDispatcher()->removeEventListener(_touchListener);
        // Matches the retain in registerTouchListener.
        _touchListener->release();
    }
}

// ---------------------------------------------------------------- state

void Widget::setEnabled(bool enabled) {
    // Only this widget's own flag and look change. Widgets below it stop taking new touches
    // because isAncestorsEnabled reads the flag up the tree.
    _enabled = enabled;
    setBright(enabled);
}

// Checks this widget too, not just those above it. Plain nodes in between have no such flag and
// are passed over.
bool Widget::isAncestorsEnabled() const {
    for (const Widget* w = this; w; w = w->getWidgetParent())
        if (!w->_enabled) return false;
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (enabled)
        registerTouchListener();
    else
        unregisterTouchListener();
}

// Creates the listener once and uses it again after each unregister. It may be called repeatedly,
// as onEnter does, because a listener already registered is not added twice.
void Widget::registerTouchListener() {
    if (!_touchListener) {
        _touchListener = EventListenerTouchOneByOne::create();
        // The widget holds its own reference, so the listener survives being removed from the
        // dispatcher.
        _touchListener->retain();
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    _touchListener->setSwallowTouches(_swallowTouches);
    if (!_touchListener->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Widget::unregisterTouchListener() {
    if (_touchListener && _touchListener->isRegistered()) getEventDispatcher()->removeEventListener(_touchListener);
    _highlighted = false;
}

void Widget::setBright(bool bright) {
    _bright = bright;
    if (_bright) {
        // Makes the next call take effect. The disabled look does not change _brightStyle, so
        // after NORMAL, disabled and bright again it would still be NORMAL, and setBrightStyle
        // would return without restoring the normal look.
        _brightStyle = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (_brightStyle == style) return;
    _brightStyle = style;
    if (style == BrightStyle::NORMAL) onPressStateChangedToNormal();
    if (style == BrightStyle::HIGHLIGHT) onPressStateChangedToPressed();
}

// While the widget is not bright, the flag still changes but the disabled look stays.
void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted) return;
    _highlighted = highlighted;
    if (_bright)
        setBrightStyle(highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    else
        onPressStateChangedToDisabled();
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    // Without a listener the stored value is enough, as registerTouchListener applies it.
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

// ---------------------------------------------------------------- touches

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Takes the point into the widget's own space, so rotation, skew and the scales of its
    // ancestors are accounted for. There the box starts at 0,0 whatever the anchor point is.
    AffineTransform t = getNodeToWorldTransform();
    // A zero determinant, as with an x scale of 0, leaves no inverse to compute.
    if (t.a * t.d - t.b * t.c == 0) return false;  // squashed to nothing
    Vec2 p = t.inverse().apply(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(p);
}

// Each clipping layout above must contain the point, so a part of a widget that is cut off from
// view takes no touch. The walk goes through plain nodes as well.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* n = _parent; n; n = n->getParent()) {
        auto* layout = dynamic_cast<const Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

// Accepts the touch only if the widget is visible, enabled up the tree, hit, and not clipped at
// that point. Returning false leaves the touch to other listeners, and this one gets no moves or
// end for it. The ancestors hear of the touch before the widget's own callback.
bool Widget::onTouchBegan(Touch* touch, Event* event) {
    _hitted = false;
    _touchBeganPosition = touch->getLocation();
    if (isVisibleInTree() && isAncestorsEnabled() && hitTest(_touchBeganPosition) &&
        isClippingParentContainsPoint(_touchBeganPosition))
        _hitted = true;
    if (!_hitted) return false;
    retain();  // a handler may remove this widget
    setHighlighted(true);
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, touch);
    pushTouchEvent(TouchEventType::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event) {
    _touchMovePosition = touch->getLocation();
    retain();
    // The highlight follows the finger out of the widget and back in. It is set before the
    // ancestors are told, so one that clears it in reply has the last word for this move.
    setHighlighted(hitTest(_touchMovePosition) && isClippingParentContainsPoint(_touchMovePosition));
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, touch);
    pushTouchEvent(TouchEventType::MOVED);
    release();
}

// Gives the widget's own callback ENDED if the finger lifts on the highlighted widget, and
// CANCELED otherwise. The ancestors get ENDED in both cases, and get it first, so what they do can
// still turn the result into CANCELED.
void Widget::onTouchEnded(Touch* touch, Event* event) {
    _touchEndPosition = touch->getLocation();
    retain();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, touch);
    // A parent that took the touch over (a scroll view being dragged) has cleared the highlight.
    bool inside = _highlighted && hitTest(_touchEndPosition) && isClippingParentContainsPoint(_touchEndPosition) &&
                  isVisibleInTree() && isAncestorsEnabled();
    setHighlighted(false);
    if (inside) {
        pushTouchEvent(TouchEventType::ENDED);
        // Tested after the touch callback has run, so a click callback removed there is not
        // called.
        if (_clickCallback) {
            ccWidgetClickCallback callback = _clickCallback;  // the handler may replace it
            callback(this);
        }
    } else {
        pushTouchEvent(TouchEventType::CANCELED);
    }
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event* event) {
    retain();
    setHighlighted(false);
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, touch);
    pushTouchEvent(TouchEventType::CANCELED);
    release();
}

void Widget::pushTouchEvent(TouchEventType type) {
    if (!_touchCallback) return;
    // Calls a copy, as the handler may replace or clear _touchCallback while it runs.
    ccWidgetTouchCallback callback = _touchCallback;
    callback(this, type);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

// Only hands the touch upward, with the widget that was touched still as the sender. The chain
// stops at a widget that does not propagate or has no widget above it.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    Widget* parent = getWidgetParent();
    if (parent && _propagateTouchEvents) parent->interceptTouchEvent(type, sender, touch);
}

// ---------------------------------------------------------------- size and position

void Widget::setContentSize(const Size& size) {
    // Negative, infinite and NaN sides become 0, so (-5, 30) is stored as (0, 30).
    Size s(std::isfinite(size.width) && size.width > 0 ? size.width : 0,
           std::isfinite(size.height) && size.height > 0 ? size.height : 0);
    _customSize = s;
    // An explicit size ends the adapting to the renderer. Percent sizes come through here as well,
    // so they end it too.
    _ignoreSize = false;
    Node::setContentSize(s);
    onSizeChanged();
}

// Switching on takes the renderer's size and also stores it as the custom size, so switching off
// later keeps that size: 100x40 with a 60x20 renderer becomes 60x20 and stays so.
void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    Node::setContentSize(ignore ? getVirtualRendererSize() : _customSize);
    if (ignore) _customSize = _contentSize;
    onSizeChanged();
}

// Called after the renderer's content has changed. It uses Node::setContentSize because the
// widget's own setter would clear _ignoreSize. onSizeChanged runs even for a fixed size, so that
// subclasses can place the renderer again.
void Widget::adaptToRendererSize(const Size& rendererSize) {
    if (_ignoreSize) {
        Node::setContentSize(rendererSize);
        _customSize = rendererSize;
    }
    onSizeChanged();
}

// A child with a percent size calls setContentSize in turn, which carries the change further down
// the tree.
void Widget::onSizeChanged() {
    for (Node* child : children())
        if (auto* widget = dynamic_cast<Widget*>(child)) widget->updateSizeAndPosition(_contentSize);
}

void Widget::setSizeType(SizeType type) {
    _sizeType = type;
    // Without a parent there is nothing to measure against; the type is applied when the widget is
    // added to one.
    if (_parent) updateSizeAndPosition(_parent->getContentSize());
}

// Percents are fractions: 0.5 of a parent 200 wide gives 100. Setting one also switches the size
// type to PERCENT.
void Widget::setSizePercent(const Vec2& percent) {
    _sizePercent = percent;
    _sizeType = SizeType::PERCENT;
    if (_parent) updateSizeAndPosition(_parent->getContentSize());
}

void Widget::setPositionType(PositionType type) {
    _positionType = type;
    if (_parent) updateSizeAndPosition(_parent->getContentSize());
}

void Widget::setPositionPercent(const Vec2& percent) {
    _positionPercent = percent;
    // Switched before the update, which ignores the percent for other position types.
    _positionType = PositionType::PERCENT;
    if (_parent) updateSizeAndPosition(_parent->getContentSize());
}

void Widget::setPosition(const Vec2& position) {
    Node::setPosition(position);
    // Skipped while a layout is being applied, since the position then comes from the percent
    // itself.
    if (_positionType == PositionType::PERCENT && !_applyingLayout && _parent) {
        // Keep the percent in step with a position set directly.
        const Size& ps = _parent->getContentSize();
        // With a parent 200 wide, x = 50 stores 0.25. A parent side of 0 keeps the old percent and
        // avoids a division by zero.
        if (ps.width > 0) _positionPercent.x = _position.x / ps.width;
        if (ps.height > 0) _positionPercent.y = _position.y / ps.height;
    }
}

// Does nothing visible to a widget whose size and position are both absolute. The flag keeps
// setPosition from computing the percent back from the result.
void Widget::updateSizeAndPosition(const Size& parentSize) {
    _applyingLayout = true;
    if (_sizeType == SizeType::PERCENT)
        setContentSize(Size(parentSize.width * _sizePercent.x, parentSize.height * _sizePercent.y));
    if (_positionType == PositionType::PERCENT)
        setPosition(Vec2(parentSize.width * _positionPercent.x, parentSize.height * _positionPercent.y));
    _applyingLayout = false;
}

Size Widget::getWorldSize() const { return getNodeToWorldTransform().applyToRect(Rect(Vec2::ZERO, _contentSize)).size; }

// ---------------------------------------------------------------- tree

void Widget::addChild(Node* child, int localZOrder, int tag) {
    Node::addChild(child, localZOrder, tag);
    // Lays out only a child that really ended up here.
    if (child && child->getParent() == this)
        if (auto* widget = dynamic_cast<Widget*>(child)) widget->updateSizeAndPosition(_contentSize);
}

void Widget::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    // Goes through the other overload, so a named child is laid out as well.
    addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

// The nearest widget above, not always the direct parent: plain nodes in between are skipped.
Widget* Widget::getWidgetParent() const {
    for (Node* n = _parent; n; n = n->getParent())
        if (auto* widget = dynamic_cast<Widget*>(n)) return widget;
    return nullptr;
}

// Keeps the list sorted by z, which visit relies on, with equal values in the order they were
// added. With -1, 0, 0 in the list, a new -1 goes in at index 1 and a new 0 at index 3. A child
// that already has a parent is ignored.
void Widget::addProtectedChild(Node* child, int localZOrder) {
    if (!child || child->_parent) return;
    child->_localZOrder = localZOrder;
    size_t index = _protectedChildren.size();
    while (index > 0 && _protectedChildren.at(index - 1)->getLocalZOrder() > localZOrder) --index;
    _protectedChildren.insert(index, child);
    child->_parent = this;
    followParentClock(child, this);
    // A widget already running has had its onEnter, so the child must be entered here.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Widget::changeClock(Clock* to, bool move) {
    // The protected children run on what this widget gives its children: its clock, as it had one.
    Clock* before = clockForChildren();
    Node::changeClock(to, move);
    // Only children still on the former clock follow; one that was given a clock of its own keeps
    // it.
    for (Node* child : _protectedChildren)
        if (child->_clock == before) child->changeClock(clockForChildren(), move);
}

void Widget::removeProtectedChild(Node* child) {
    ssize_t index = _protectedChildren.getIndex(child);
    if (index < 0) return;
    // Keeps the child alive until the end, as erasing it from the list may drop the last
    // reference. Exit and cleanup run while it still has its parent.
    child->retain();
    if (_running) child->onExit();
    child->cleanup();
    child->_parent = nullptr;
    followParentClock(child, nullptr);
    _protectedChildren.erase(static_cast<size_t>(index));
    child->release();
}

// ---------------------------------------------------------------- copy

Widget* Widget::createCloneInstance() { return Widget::create(); }

// createCloneInstance decides the class of the copy. Properties go before children, so that
// children with percent values are measured against the final size.
Widget* Widget::clone() {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

void Widget::copyProperties(Widget* model) {
    copyNodeBasics(this, model);
    _sizeType = model->_sizeType;
    _sizePercent = model->_sizePercent;
    _positionType = model->_positionType;
    _positionPercent = model->_positionPercent;
    // Comes before the sizes because it may resize the widget, as TextField does when it updates
    // its label. The lines below then put the model's values in place.
    copySpecialProperties(model);
    _ignoreSize = model->_ignoreSize;
    _customSize = model->_customSize;
    // Uses the Node setter, since the widget's own would clear the _ignoreSize just copied.
    Node::setContentSize(model->getContentSize());
    onSizeChanged();
    // The flag keeps setPosition from replacing the copied percent.
    _applyingLayout = true;
    setPosition(model->getPosition());
    _applyingLayout = false;
    setTouchEnabled(model->_touchEnabled);
    setSwallowTouches(model->_swallowTouches);
    _propagateTouchEvents = model->_propagateTouchEvents;
    // Written directly, because setEnabled would also change the look. A widget that is disabled
    // but bright is copied as such.
    _enabled = model->_enabled;
    setBright(model->_bright);
}

void Widget::copyClonedWidgetChildren(Widget* model) {
    for (Node* child : model->getCloneableChildren())
        if (Node* c = cloneNode(child)) addChild(c, c->getLocalZOrder());
}

void Widget::loadSpriteTexture(Sprite* sprite, const std::string& name, TextureResType type) {
    // An empty name leaves the sprite as it is.
    if (name.empty()) return;
    if (type == TextureResType::PLIST) {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        if (cache->hasSpriteFrame(name)) {
            sprite->setSpriteFrame(cache->getSpriteFrameByName(name));
            return;
        }
        // Logged once per name, so a frame that is asked for repeatedly does not fill the log.
        logOnce("ui-frame:" + name, "Widget: no sprite frame named \"" + name + "\"; showing a placeholder");
        Texture2D* placeholder = Texture2D::createPlaceholder(name);
        sprite->setTexture(placeholder);
        // The sprite may still have the rectangle of an earlier frame, so it is set to the whole
        // placeholder.
        sprite->setTextureRect(Rect(Vec2::ZERO, placeholder->getContentSize()));
        return;
    }
    sprite->setTexture(name);  // a missing file gives the texture cache's placeholder
}

// ---------------------------------------------------------------- life cycle and drawing

void Widget::onEnter() {
    Node::onEnter();
    // Loops over a copy, since a child's onEnter may change the list.
    Vector<Node*> renderers = _protectedChildren;
    for (Node* child : renderers) child->onEnter();
    if (_touchEnabled) registerTouchListener();  // cleanup() drops listeners; a widget added again listens again
    // A widget parent lays out its children itself. Under a plain node nothing else does, so
    // percent values are applied on entering.
    if (_parent && (_sizeType == SizeType::PERCENT || _positionType == PositionType::PERCENT) &&
        !dynamic_cast<Widget*>(_parent))
        updateSizeAndPosition(_parent->getContentSize());
}

void Widget::onExit() {
    // The renderers leave before the widget's own node does, the reverse of onEnter.
    Vector<Node*> renderers = _protectedChildren;
    for (Node* child : renderers) child->onExit();
    _highlighted = false;
    Node::onExit();
}

void Widget::cleanup() {
    Node::cleanup();
    // Protected children are not in the normal child list, so they are cleaned up separately,
    // again over a copy.
    Vector<Node*> renderers = _protectedChildren;
    for (Node* child : renderers) child->cleanup();
}

void Widget::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // A hidden widget hides its renderers and children too.
    if (!_visible) return;
    AffineTransform world = getNodeToParentTransform().concat(parentTransform);
    // Children behind (negative z) first, then the widget's own renderers behind, the widget, its renderers in
    // front and the children in front: a child put behind a widget (a text's outline copies, a glow behind a
    // button) is drawn behind its picture or text too.
    const auto& kids = children().data();
    const auto& renderers = _protectedChildren;
    // Both indexes carry on from the first pair of loops to the second, so both lists must be
    // sorted by z. Children at -1 and 2 with renderers at -1 and 0 draw as child -1, renderer -1,
    // the widget, renderer 0, child 2.
    size_t i = 0, r = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) kids[i]->visit(renderer, world);
    for (; r < renderers.size() && renderers.at(r)->getLocalZOrder() < 0; ++r) renderers.at(r)->visit(renderer, world);
    draw(renderer, world);
    for (; r < renderers.size(); ++r) renderers.at(r)->visit(renderer, world);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world);
}

}  // namespace engine::ui
