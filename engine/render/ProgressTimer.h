// ProgressTimer: shows part of a sprite as a progress dial (RADIAL: a sweep
// clockwise from twelve o'clock around the midpoint, counter-clockwise when
// reversed) or a bar (BAR: a rectangle growing out of the midpoint along the
// axes whose change rate is 1). The percentage is kept within 0..100.
// The sprite is owned, not a child; the timer's content size is the sprite's.
// A renderer draws getRadialPolygon() or getBarRect() of the sprite's picture.
#pragma once
#include <vector>

#include "base/Geometry.h"
#include "core/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    // Both coordinates clamped to 0..1 of the content.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setReverseDirection(bool reverse) { _reverseDirection = reverse; }
    void setReverseProgress(bool reverse) { _reverseDirection = reverse; }
    bool isReverseDirection() const { return _reverseDirection; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    // Shown area in the node's space: the dial as a polygon (empty at 0 percent),
    // the bar as a rectangle.
    std::vector<Vec2> getRadialPolygon() const;
    Rect getBarRect() const;

protected:
    ProgressTimer() = default;
    Sprite* _sprite = nullptr;
    Type _type = Type::RADIAL;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    bool _reverseDirection = false;
};

}  // namespace engine
