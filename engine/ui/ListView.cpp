/*
 * Keeps its items in _items, in stacking order, beside the container children that ScrollView
 * manages, and works out each position from sizes, scales, margin and gravity. The push and insert
 * calls end in insertCustomItem(), and removals in removeChild() or
 * removeAllChildrenWithCleanup(), so both collections change together there. A change to _items is
 * followed by doLayout(), which resizes the container before placing anything in it. A layout put
 * off through _layoutDirty is done by visit() just before drawing.
 */
#include "ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace engine::ui {

ListView* ListView::create() { return initAndAutorelease(new ListView()); }

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

ListView::~ListView() {
    if (_model) _model->release();
}

void ListView::setItemModel(Widget* model) {
    // The new model is retained before the old one is released, so passing the current model again
    // can't drop its last reference in between. Null clears the model.
    if (model) model->retain();
    if (_model) _model->release();
    _model = model;
}

void ListView::pushBackDefaultItem() {
    if (!_model) {
        log("ListView::pushBackDefaultItem: no item model set; ignored");
        return;
    }
    pushBackCustomItem(_model->clone());
}

void ListView::insertDefaultItem(ssize_t index) {
    if (!_model) {
        log("ListView::insertDefaultItem: no item model set; ignored");
        return;
    }
    insertCustomItem(_model->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, _items.ssize()); }

void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item) {
        log("ListView: null item refused");
        return;
    }
    if (index < 0) {
        log("ListView: negative item index %zd refused", index);
        return;
    }
    if (item->getParent()) {
        log("ListView: the item already has a parent; refused");
        return;
    }
    // An index past the end is cut to the item count: with 3 items, index 10 becomes 3 and
    // appends.
    size_t at = std::min(static_cast<size_t>(index), _items.size());
    _items.insert(at, item);
    ScrollView::addChild(item, item->getLocalZOrder(), item->getTag());
    doLayout();
}

Widget* ListView::getItem(ssize_t index) const {
    if (index < 0 || index >= _items.ssize()) return nullptr;
    return _items.at(static_cast<size_t>(index));
}

void ListView::removeItem(ssize_t index) {
    Widget* item = getItem(index);
    if (!item) {
        log("ListView::removeItem: no item %zd", index);
        return;
    }
    removeChild(item, true);
}

// On an empty list the index is -1, for which getItem() gives null, so removeItem() just logs.
void ListView::removeLastItem() { removeItem(_items.ssize() - 1); }

void ListView::removeAllItems() { removeAllChildrenWithCleanup(true); }

void ListView::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto* widget = dynamic_cast<Widget*>(child);
    ssize_t index = widget ? _items.getIndex(widget) : -1;
    // A child put in with addChild() has no entry in _items; it gives -1 and is removed below
    // without a new layout.
    if (index >= 0) {
        // Holds the child through both removals, as either could drop the last reference while it
        // is still needed.
        child->retain();
        _items.erase(static_cast<size_t>(index));
        ScrollView::removeChild(child, cleanup);
        child->release();
        doLayout();
        return;
    }
    ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    _items.clear();
    doLayout();
}

void ListView::setItemsMargin(float margin) {
    _itemsMargin = std::isfinite(margin) ? std::max(0.0f, margin) : 0;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    // A list runs one way; BOTH and NONE fall back to vertical.
    if (direction != Direction::HORIZONTAL) direction = Direction::VERTICAL;
    ScrollView::setDirection(direction);
    // Gravity acts across the direction, so one that belongs to the other axis is replaced by the
    // centred one: LEFT turns into CENTER_VERTICAL when the list becomes horizontal, while TOP is
    // kept there.
    if (_gravity == Gravity::TOP || _gravity == Gravity::BOTTOM || _gravity == Gravity::CENTER_VERTICAL) {
        if (direction == Direction::VERTICAL) _gravity = Gravity::CENTER_HORIZONTAL;
    } else if (direction == Direction::HORIZONTAL) {
        _gravity = Gravity::CENTER_VERTICAL;
    }
    doLayout();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    doLayout();
}

// Adds up the scaled lengths to size the container, then walks a cursor along it. Example,
// vertical: view height 100, items 30 and 40 high, margin 10, anchors at 0.5. The total is 80, the
// container is fitted to 100, the cursor starts at 100, the first item lands at y 85, the cursor
// drops to 60 and the second lands at 40.
void ListView::doLayout() {
    _layoutDirty = false;
    if (!_innerContainer) return;
    const bool vertical = _direction != Direction::HORIZONTAL;
    float total = 0;
    for (Widget* item : _items) {
        // The absolute scale lets an item mirrored by a negative scale take up its full room.
        total += vertical ? item->getContentSize().height * std::fabs(item->getScaleY())
                          : item->getContentSize().width * std::fabs(item->getScaleX());
    }
    if (!_items.empty()) total += _itemsMargin * float(_items.size() - 1);
    const Size& view = _contentSize;
    if (vertical)
        setInnerContainerSize(Size(view.width, total));
    else
        setInnerContainerSize(Size(total, view.height));
    // Read back because setInnerContainerSize() raises a short total to the view size; starting
    // from the total would leave a gap above the first item.
    const Size inner = _innerContainer->getContentSize();

    float cursor = vertical ? inner.height : 0;  // top edge (vertical) or left edge of the next item
    for (Widget* item : _items) {
        Size s(item->getContentSize().width * std::fabs(item->getScaleX()),
               item->getContentSize().height * std::fabs(item->getScaleY()));
        Vec2 anchor = item->getAnchorPoint();
        float x, y;
        if (vertical) {
            y = cursor - s.height + s.height * anchor.y;
            switch (_gravity) {
                case Gravity::LEFT: x = s.width * anchor.x; break;
                case Gravity::RIGHT: x = inner.width - s.width + s.width * anchor.x; break;
                default: x = (inner.width - s.width) / 2 + s.width * anchor.x; break;
            }
            cursor -= s.height + _itemsMargin;
        } else {
            x = cursor + s.width * anchor.x;
            switch (_gravity) {
                case Gravity::BOTTOM: y = s.height * anchor.y; break;
                case Gravity::TOP: y = inner.height - s.height + s.height * anchor.y; break;
                default: y = (inner.height - s.height) / 2 + s.height * anchor.y; break;
            }
            cursor += s.width + _itemsMargin;
        }
        item->setPosition(Vec2(x, y));
    }
}

void ListView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (_layoutDirty) doLayout();
    ScrollView::visit(renderer, parentTransform);
}

Widget* ListView::createCloneInstance() { return ListView::create(); }

void ListView::copySpecialProperties(Widget* model) {
    ScrollView::copySpecialProperties(model);
    auto* list = dynamic_cast<ListView*>(model);
    if (!list) return;
    setItemModel(list->_model);
    _itemsMargin = list->_itemsMargin;
    _gravity = list->_gravity;
    // The base version is called because the list's own would run a layout and could alter the
    // gravity just copied.
    ScrollView::setDirection(list->_direction);
}

void ListView::copyClonedWidgetChildren(Widget* model) {
    auto* list = dynamic_cast<ListView*>(model);
    if (!list) return;
    // Going through pushBackCustomItem() fills the copy's _items as well as its container, in the
    // same order.
    for (Widget* item : list->_items) pushBackCustomItem(item->clone());
}

}  // namespace engine::ui
