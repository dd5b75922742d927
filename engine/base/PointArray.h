// PointArray: a reference-counted, ordered list of points (routes, paths).
#pragma once
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

// Keeps an ordered list of points in a reference-counted object that create hands out already
// autoreleased. Edits tolerate a bad index: an insert past the end appends, while a replace or
// remove there does nothing.
class PointArray : public Ref {
public:
    // The creator's reference goes to the pool, so a caller that keeps the array past the next
    // drain must retain it. The capacity only reserves memory; count() starts at 0.
    static PointArray* create(size_t capacity) {
        auto* array = new PointArray();
        array->_points.reserve(capacity);
        array->autorelease();
        return array;
    }
    void addControlPoint(const Vec2& p) { _points.push_back(p); }
    void insertControlPoint(const Vec2& p, size_t index) {
        // With 3 points, index 9 becomes 3 and the point goes last.
        if (index > _points.size()) index = _points.size();
        _points.insert(_points.begin() + static_cast<std::ptrdiff_t>(index), p);
    }
    // Out of range: the zero point (callers check count() first).
    Vec2 getControlPointAtIndex(size_t index) const { return index < _points.size() ? _points[index] : Vec2(); }
    void replaceControlPoint(const Vec2& p, size_t index) {
        if (index < _points.size()) _points[index] = p;
    }
    void removeControlPointAtIndex(size_t index) {
        if (index < _points.size()) _points.erase(_points.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void clear() { _points.clear(); }
    size_t count() const { return _points.size(); }
    // A view of the live list; adding or removing points can invalidate iterators into it.
    const std::vector<Vec2>& getControlPoints() const { return _points; }

private:
    PointArray() = default;
    std::vector<Vec2> _points;
};

}  // namespace engine
