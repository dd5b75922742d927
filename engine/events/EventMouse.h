// EventMouse: a mouse button went down or up, the pointer moved, or the wheel
// turned. Locations are in design units, origin bottom left (the same space
// as touch locations). A move carries the button held during it, if any.
#pragma once
#include "base/Geometry.h"
#include "events/Event.h"

namespace engine {

class EventMouse : public Event {
public:
    enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };
    enum class MouseButton { BUTTON_UNSET = -1, BUTTON_LEFT = 0, BUTTON_RIGHT = 1, BUTTON_MIDDLE = 2,
                             BUTTON_4 = 3, BUTTON_5 = 4 };

    explicit EventMouse(MouseEventType type) : Event(Type::MOUSE), _mouseEventType(type) {}

    MouseEventType getMouseEventType() const { return _mouseEventType; }
    MouseButton getMouseButton() const { return _button; }
    void setMouseButton(MouseButton button) { _button = button; }

    // Sets the new location; the old one becomes the previous location.
    void setLocation(const Vec2& designPoint, const Vec2& previousPoint) {
        _point = designPoint;
        _previousPoint = previousPoint;
    }
    Vec2 getLocation() const { return _point; }
    Vec2 getPreviousLocation() const { return _previousPoint; }
    Vec2 getDelta() const { return _point - _previousPoint; }
    float getCursorX() const { return _point.x; }
    float getCursorY() const { return _point.y; }

    void setScrollData(float scrollX, float scrollY) {
        _scrollX = scrollX;
        _scrollY = scrollY;
    }
    float getScrollX() const { return _scrollX; }
    float getScrollY() const { return _scrollY; }

private:
    MouseEventType _mouseEventType;
    MouseButton _button = MouseButton::BUTTON_UNSET;
    Vec2 _point, _previousPoint;
    float _scrollX = 0, _scrollY = 0;
};

}  // namespace engine
