/*
 * Turns each draw call into a Primitive appended to one list, so shapes stay in call order until
 * the list is cleared. Points, lines, segments and dots build their entry directly, while
 * rectangles, polygons and circles are reduced to a point array and pass through addPolygon.
 * Coordinates and sizes are tested before anything is appended, so a refused call leaves the list
 * as it was. Outlines copy the current line width into their entry, so a later setLineWidth
 * affects only shapes added after it.
 */
#include "render/DrawNode.h"

#include <cmath>

#include "base/Log.h"

namespace engine {

namespace {
bool finite(const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool finite(float v) { return std::isfinite(v); }
// NaN or infinity in any argument, a negative radius, or a segment count outside 3 to kMaxPoints
// stops the circle before circlePoints divides by the count and reserves that many points. Zero
// radius passes, and a scale may be zero or negative, which flattens or mirrors the shape.
bool usableCircle(const Vec2& center, float radius, float angle, int segments, float scaleX, float scaleY) {
    if (finite(center) && finite(radius) && radius >= 0 && finite(angle) && finite(scaleX) && finite(scaleY) &&
        segments >= 3 && segments <= DrawNode::kMaxPoints)
        return true;
    log("DrawNode: circle (radius %g, %d segments) refused", radius, segments);
    return false;
}
}  // namespace

// A failed init deletes the node here because autorelease has not been called on it yet. A refused
// width still yields a node, which then keeps kDefaultLineWidth.
DrawNode* DrawNode::create(float defaultLineWidth) {
    auto* node = new DrawNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->setLineWidth(defaultLineWidth);
    node->autorelease();
    return node;
}

bool DrawNode::init() { return Node::init(); }

void DrawNode::setLineWidth(float width) {
    // A refused width leaves the previous one in force; zero is accepted.
    if (!finite(width) || width < 0) {
        log("DrawNode: line width %g refused", width);
        return;
    }
    _lineWidth = width;
}

// The pointer and count are tested before the loop reads any point, and one non-finite point
// refuses the whole shape. `what` only names the shape in the log.
bool DrawNode::checkPoints(const Vec2* points, int count, int minimum, const char* what) const {
    if (!points || count < minimum || count > kMaxPoints) {
        log("DrawNode: %s with %d points refused", what, count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!finite(points[i])) {
            log("DrawNode: %s with a non-finite point refused", what);
            return false;
        }
    }
    return true;
}

// Does no checks, so callers must validate the points first. It appends exactly one entry, which
// lets the circle methods complete it through back().
void DrawNode::addPolygon(std::vector<Vec2> points, const Color4F& fill, bool filled, float lineWidth,
                          const Color4F& border, bool closed) {
    Primitive p;
    p.kind = Primitive::Kind::POLYGON;
    p.points = std::move(points);
    p.fillColor = fill;
    p.filled = filled;
    p.lineWidth = lineWidth;
    p.borderColor = border;
    p.closed = closed;
    _primitives.push_back(std::move(p));
}

void DrawNode::drawPoint(const Vec2& point, float pointSize, const Color4F& color) {
    if (!checkPoints(&point, 1, 1, "point") || !finite(pointSize)) return;
    Primitive p;
    p.kind = Primitive::Kind::POINT;
    p.points = {point};
    // The size travels in the radius field, since a point has no outline width.
    p.radius = pointSize;
    p.fillColor = color;
    p.filled = true;
    _primitives.push_back(std::move(p));
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    Vec2 points[2] = {from, to};
    if (!checkPoints(points, 2, 2, "line")) return;
    Primitive p;
    p.kind = Primitive::Kind::LINE;
    p.points = {from, to};
    // A line carries its colour in borderColor and its thickness in lineWidth, whereas a segment
    // uses fillColor and radius, so a reader must look at the kind first.
    p.borderColor = color;
    p.lineWidth = _lineWidth;
    _primitives.push_back(std::move(p));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Vec2 points[2] = {from, to};
    if (!checkPoints(points, 2, 2, "segment") || !finite(radius) || radius < 0) return;
    Primitive p;
    p.kind = Primitive::Kind::SEGMENT;
    p.points = {from, to};
    p.radius = radius;
    p.fillColor = color;
    p.filled = true;
    _primitives.push_back(std::move(p));
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The corners run around the edge, so consecutive ones share a side: (0,0) to (4,3) gives
    // (0,0), (4,0), (4,3), (0,3). Swapping the corners along one axis reverses the winding.
    Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPoly(corners, 4, true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::drawPoly(const Vec2* points, int count, bool closePolygon, const Color4F& color) {
    // Two points are enough for an outline, while the filled forms need three to enclose an area.
    if (!checkPoints(points, count, 2, "outline")) return;
    addPolygon(std::vector<Vec2>(points, points + count), Color4F(0, 0, 0, 0), false, _lineWidth, color,
               closePolygon);
}

void DrawNode::drawSolidPoly(const Vec2* points, int count, const Color4F& color) {
    if (!checkPoints(points, count, 3, "polygon")) return;
    addPolygon(std::vector<Vec2>(points, points + count), color, true, 0, Color4F(0, 0, 0, 0), true);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!checkPoints(points, count, 3, "polygon") || !finite(borderWidth)) return;
    // A zero or negative border width is stored as 0, meaning no outline, and the border colour is
    // kept but has no effect.
    addPolygon(std::vector<Vec2>(points, points + count), fillColor, true, borderWidth > 0 ? borderWidth : 0,
               borderColor, true);
}

std::vector<Vec2> DrawNode::circlePoints(const Vec2& center, float radius, float angle, int segments, float scaleX,
                                         float scaleY) {
    std::vector<Vec2> points;
    points.reserve(static_cast<size_t>(segments));
    // The full turn is split evenly and the first point is not repeated, as a closed outline joins
    // the ends itself. Four segments, radius 10, angle 0 and scales of 1 give points about (10,0),
    // (0,10), (-10,0) and (0,-10) from the centre.
    const float step = 2.0f * float(M_PI) / float(segments);
    for (int i = 0; i < segments; ++i) {
        float a = angle + step * float(i);
        // Scaling comes after the angle is applied, so `angle` moves the starting point along an
        // ellipse without tilting its axes.
        points.emplace_back(center.x + radius * std::cos(a) * scaleX, center.y + radius * std::sin(a) * scaleY);
    }
    return points;
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, int segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color) {
    if (!usableCircle(center, radius, angle, segments, scaleX, scaleY)) return;
    std::vector<Vec2> points = circlePoints(center, radius, angle, segments, scaleX, scaleY);
    if (drawLineToCenter) {
        // The ring is closed by hand before the path goes on to the centre, and the entry is
        // marked open; closing it would draw the spoke a second time. Eight segments therefore
        // store ten points.
        points.push_back(points.front());
        points.push_back(center);
    }
    addPolygon(std::move(points), Color4F(0, 0, 0, 0), false, _lineWidth, color, !drawLineToCenter);
    // back() is the entry addPolygon has just pushed. The radius is stored without the scales, so
    // for an ellipse only the points give the true outline.
    _primitives.back().center = center;
    _primitives.back().radius = radius;
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, int segments, bool drawLineToCenter,
                          const Color4F& color) {
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1, 1, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, int segments, float scaleX,
                               float scaleY, const Color4F& color) {
    if (!usableCircle(center, radius, angle, segments, scaleX, scaleY)) return;
    addPolygon(circlePoints(center, radius, angle, segments, scaleX, scaleY), color, true, 0, Color4F(0, 0, 0, 0),
               true);
    _primitives.back().center = center;
    _primitives.back().radius = radius;
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, int segments, const Color4F& color) {
    drawSolidCircle(center, radius, angle, segments, 1, 1, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    // A zero radius is accepted; a negative or non-finite one drops the dot without a log line.
    if (!checkPoints(&position, 1, 1, "dot") || !finite(radius) || radius < 0) return;
    Primitive p;
    p.kind = Primitive::Kind::DOT;
    p.points = {position};
    p.center = position;
    p.radius = radius;
    p.fillColor = color;
    p.filled = true;
    _primitives.push_back(std::move(p));
}

}  // namespace engine
