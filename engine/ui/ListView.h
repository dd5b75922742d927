// ListView: a scroll view that stacks its items, top to bottom (vertical, the
// default) or left to right, with a margin between neighbours. Items are
// widgets; the list lays them out at once whenever one is added or removed,
// and again before drawing when refreshView() or requestDoLayout() asked for
// it (for items whose size changed after they were added). The container
// grows to hold every item and keeps the top of the list where it was.
// Gravity places an item across the direction (left, right or centred).
#pragma once
#include <string>

#include "ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    bool init() override;
    ~ListView() override;

    // A template for pushBackDefaultItem / insertDefaultItem (copied with clone()).
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return _model; }
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    void pushBackCustomItem(Widget* item);
    // An index past the end appends; a negative one is refused.
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();

    Widget* getItem(ssize_t index) const;
    const Vector<Widget*>& getItems() const { return _items; }
    ssize_t getIndex(Widget* item) const { return _items.getIndex(item); }
    ssize_t getItemCount() const { return _items.ssize(); }

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setDirection(Direction direction);

    // Lays the items out now.
    void doLayout();
    void refreshView() { doLayout(); }
    // Lays the items out before the next drawing.
    void requestDoLayout() { _layoutDirty = true; }
    void forceDoLayout() { doLayout(); }

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    ListView() = default;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    Vector<Widget*> _items;
    Widget* _model = nullptr;
    float _itemsMargin = 0;
    Gravity _gravity = Gravity::CENTER_HORIZONTAL;
    bool _layoutDirty = false;
};

}  // namespace engine::ui
