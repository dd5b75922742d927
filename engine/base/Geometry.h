// Plain 2D value types: points, sizes, rectangles and affine transforms.
#pragma once
#include <cmath>

namespace engine {

// Does float arithmetic on points, sizes and rectangles, and carries them through 2D affine
// transforms. A rectangle stores an origin and a size, and its far edges and centre are worked out
// on request. A transform maps single points; a rectangle goes through it corner by corner and
// comes back as the upright box around the results. Equality is exact float comparison throughout,
// so computed positions are better compared with fuzzyEquals.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which is enough when lengths are only compared with each other.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise from this vector: (1, 0) cross (0, 1) is 1, and
    // swapping the two gives -1.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    Vec2 getNormalized() const {
        float l = length();
        // A zero vector stays zero, as dividing by its length would produce NaN.
        return l > 0 ? Vec2(x / l, y / l) : Vec2();
    }
    void normalize() { *this = getNormalized(); }
    // Angle of the vector in radians, counter-clockwise from +x.
    float getAngle() const { return std::atan2(y, x); }
    // `t` is not clamped: from (0, 0) to (10, 0), 0.5 gives x = 5 and 1.5 overshoots to 15.
    Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    // Tests each axis by itself, so the tolerance is a square and not a circle: (0, 0) and (3, 4)
    // match with a variance of 4 although they are 5 apart.
    bool fuzzyEquals(const Vec2& o, float variance) const {
        return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
    }
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};
inline Vec2 operator*(float s, const Vec2& v) { return v * s; }
inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
using Point = Vec2;

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    bool equals(const Size& o) const { return *this == o; }
    static const Size ZERO;
};
inline constexpr Size Size::ZERO{0, 0};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }
    // All four edges count as inside. With a negative width or height no point matches, because
    // the minimum then lies past the maximum.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis. Touching edges count as an overlap: x ranges 0 to 10 and 10
    // to 15 intersect.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool equals(const Rect& o) const { return *this == o; }
    Rect unionWithRect(const Rect& r) const;
    static const Rect ZERO;
};
inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

// Smallest rectangle around both. An empty one still counts as a point: Rect::ZERO joined with (5,
// 5, 10, 10) gives (0, 0, 15, 15), so do not start a running union from ZERO unless the origin
// belongs in it.
inline Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::fmin(getMinX(), r.getMinX()), minY = std::fmin(getMinY(), r.getMinY());
    float maxX = std::fmax(getMaxX(), r.getMaxX()), maxY = std::fmax(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    // The defaults form the identity, which is why an empty initialiser yields a transform that
    // changes nothing.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies this one first, then `parent`.
    AffineTransform concat(const AffineTransform& parent) const {
        // Point p in child space -> parent space via *this, then parent's space via `parent`.
        return {a * parent.a + b * parent.c,       a * parent.b + b * parent.d,
                c * parent.a + d * parent.c,       c * parent.b + d * parent.d,
                tx * parent.a + ty * parent.c + parent.tx, tx * parent.b + ty * parent.d + parent.ty};
    }
    // Undoes apply. With a scale of 2 and tx = 10, x = 3 maps to 16; the inverse has a = 0.5 and
    // tx = -5, and takes 16 back to 3.
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A determinant of 0 means the transform flattens the plane and cannot be undone; the
        // caller gets the identity and no error.
        if (det == 0) return {};
        float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const;
    static const AffineTransform IDENTITY;
};
inline constexpr AffineTransform AffineTransform::IDENTITY{};

inline Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed, because under rotation or skew any of them can become an
    // extreme. The result is therefore often larger than the transformed shape itself.
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::fmin(minX, q.x); maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y); maxY = std::fmax(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
