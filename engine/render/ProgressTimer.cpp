/*
 * Turns a percentage into the part of a sprite to show, either as a polygon swept around a
 * midpoint or as a rectangle growing from it. The setters clean their input and store it, and both
 * shape functions compute from that stored state on each call, so nothing has to be rebuilt after
 * a change. Shapes are worked out in a unit square and scaled by the content size at the end,
 * which setSprite copies from the sprite.
 */
#include "render/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "render/Sprite.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
// NaN and both infinities give 0, so +infinity does not become 1; std::clamp alone would let NaN
// through.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Where the ray from `m` (inside the unit square) in direction `d` leaves it.
Vec2 exitPoint(const Vec2& m, const Vec2& d) {
    // t is the distance along d to the nearest side. An axis with almost no movement is skipped,
    // which avoids dividing by nearly zero. From (0.5, 0.5) in direction (0, 1), only the top side
    // counts: t = 0.5 and the exit is (0.5, 1).
    float t = 1e9f;
    if (d.x > 1e-7f) t = std::min(t, (1 - m.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (1 - m.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -m.y / d.y);
    // Clamping takes off rounding overshoot, so the point stays inside the unit square.
    return Vec2(clamp01(m.x + d.x * t), clamp01(m.y + d.y * t));
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (_sprite) _sprite->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // A null sprite is accepted: the timer is still created, with a content size of zero.
    if (!sprite) log("ProgressTimer: no sprite; the timer shows nothing");
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == _sprite) return;
    // Retaining the new sprite first matters when the old one holds the last other reference to
    // it.
    if (sprite) sprite->retain();
    if (_sprite) _sprite->release();
    _sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    _percentage = std::isfinite(percentage) ? std::clamp(percentage, 0.0f, 100.0f) : 0.0f;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { _midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { _barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y)); }

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    // The sprite is not a child, so colour and opacity have to be handed on explicitly.
    if (_sprite) _sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

// The points are the midpoint, the twelve o'clock exit, the corners passed and the end of the
// sweep. At 25 percent, centred, on 100 x 100 content: (50,50), (50,100), (100,100), (100,50).
std::vector<Vec2> ProgressTimer::getRadialPolygon() const {
    std::vector<Vec2> unit;
    const float alpha = _percentage / 100.0f;
    if (alpha > 0) {
        const Vec2 m = _midpoint;
        const float sweep = alpha * kTwoPi;
        const float side = _reverseDirection ? -1.0f : 1.0f;
        // Angle of a point around m, measured from straight up in the sweep's direction.
        auto angleOf = [&](const Vec2& p) {
            // x is passed before y so that 0 lies straight up and angles grow clockwise; side = -1
            // mirrors x for the reversed sweep. Seen from the centre, corner (1, 1) is at 45
            // degrees, or 315 when reversed.
            float a = std::atan2(side * (p.x - m.x), p.y - m.y);
            return a < 0 ? a + kTwoPi : a;
        };
        const Vec2 start = exitPoint(m, Vec2(0, 1));
        unit.push_back(m);
        unit.push_back(start);
        const Vec2 corners[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
        std::vector<std::pair<float, Vec2>> passed;
        for (const Vec2& c : corners) {
            // A corner on the midpoint has no angle, and one on the start point is already in the
            // list.
            if (c == m || c == start) continue;
            float a = angleOf(c);
            if (a < sweep) passed.emplace_back(a, c);
        }
        // The corner table is in clockwise order from the top right, but an off-centre midpoint or
        // a reversed sweep needs another order for the outline.
        std::sort(passed.begin(), passed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& entry : passed) unit.push_back(entry.second);
        if (alpha < 1) unit.push_back(exitPoint(m, Vec2(side * std::sin(sweep), std::cos(sweep))));
        else unit.push_back(unit[1]);
    }
    const Size& size = getContentSize();
    for (Vec2& p : unit) p = Vec2(p.x * size.width, p.y * size.height);
    return unit;
}

Rect ProgressTimer::getBarRect() const {
    const float alpha = _percentage / 100.0f;
    // With a change rate of 0 an axis is always shown whole.
    float fx = 1 - _barChangeRate.x + _barChangeRate.x * alpha;
    float fy = 1 - _barChangeRate.y + _barChangeRate.y * alpha;
    // The hidden share is split around the midpoint: 0 pins the low edge, 1 the high edge. At 25
    // percent with rate 1 and midpoint 0.5, fx = 0.25 and minX = 0.375, so the bar covers 0.375 to
    // 0.625.
    float minX = _midpoint.x * (1 - fx), minY = _midpoint.y * (1 - fy);
    const Size& size = getContentSize();
    return Rect(minX * size.width, minY * size.height, fx * size.width, fy * size.height);
}

}  // namespace engine
