// DrawNode: a node that keeps a list of simple shapes (points, lines,
// segments, rectangles, circles, polygons) in its own space until clear().
// It draws nothing itself: a renderer reads getPrimitives(). Outlines use the
// node's line width at the time they were added; circles are kept as their
// polygon of `segments` points (with the centre and radius for reference).
#pragma once
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "core/Node.h"
#include "render/BlendFunc.h"

namespace engine {

class DrawNode : public Node {
public:
    static constexpr float kDefaultLineWidth = 2;
    // Polygons and circles with more points than this are refused.
    static constexpr int kMaxPoints = 65536;

    struct Primitive {
        enum class Kind { POINT, LINE, SEGMENT, POLYGON, DOT };
        Kind kind = Kind::LINE;
        // POINT: one point per dot. LINE: two points. SEGMENT: two points with round
        // ends of `radius`. POLYGON: the points, filled and/or outlined. DOT: centre.
        std::vector<Vec2> points;
        Color4F fillColor{0, 0, 0, 0};
        Color4F borderColor{0, 0, 0, 0};
        bool filled = false;
        bool closed = true;  // POLYGON outline joins its last point to the first
        float lineWidth = 0;  // outline width; 0 for none
        float radius = 0;     // DOT and SEGMENT radius, POINT size, circle radius
        Vec2 center;          // circles and dots
    };

    static DrawNode* create(float defaultLineWidth = kDefaultLineWidth);
    bool init() override;

    void setLineWidth(float width);
    float getLineWidth() const { return _lineWidth; }
    void clear() { _primitives.clear(); }
    const std::vector<Primitive>& getPrimitives() const { return _primitives; }

    void drawPoint(const Vec2& point, float pointSize, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A thick line of half-width `radius` with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Outline of the axis-aligned rectangle between two opposite corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPoly(const Vec2* points, int count, bool closePolygon, const Color4F& color);
    void drawSolidPoly(const Vec2* points, int count, const Color4F& color);
    void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    // `angle` (radians) turns the starting point; the line to the centre is optional.
    void drawCircle(const Vec2& center, float radius, float angle, int segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, int segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, int segments, float scaleX, float scaleY,
                         const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, int segments, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);

    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

protected:
    DrawNode() = default;
    bool checkPoints(const Vec2* points, int count, int minimum, const char* what) const;
    static std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, int segments, float scaleX,
                                          float scaleY);
    void addPolygon(std::vector<Vec2> points, const Color4F& fill, bool filled, float lineWidth,
                    const Color4F& border, bool closed);

    float _lineWidth = kDefaultLineWidth;
    std::vector<Primitive> _primitives;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
