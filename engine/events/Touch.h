// Touch: one finger from touch-down to touch-up. Locations are in design
// units with the origin at the bottom left; the "InView" forms measure y
// from the top of the design area instead. The id is the one the host gave.
#pragma once
#include <cstdint>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch();

    int getID() const { return _id; }
    Vec2 getLocation() const { return _point; }
    Vec2 getPreviousLocation() const { return _previousPoint; }
    Vec2 getStartLocation() const { return _startPoint; }
    Vec2 getDelta() const { return _point - _previousPoint; }
    Vec2 getLocationInView() const;
    Vec2 getPreviousLocationInView() const;
    Vec2 getStartLocationInView() const;

    // The first call sets the start point; later calls keep the previous one.
    void setTouchInfo(int id, const Vec2& designPoint);

private:
    friend class EventDispatcher;
    int _id = 0;
    bool _started = false;
    // A touch taken by a swallowing listener stays taken for its whole life.
    bool _swallowed = false;
    uint64_t _serial;
    Vec2 _point, _previousPoint, _startPoint;
};

}  // namespace engine
