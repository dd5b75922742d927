// AnimationFrame: one frame of an Animation, shown for `delayUnits` units of
// the animation's delay per unit.
#pragma once
#include "base/Ref.h"

namespace engine {

class SpriteFrame;

class AnimationFrame : public Ref {
public:
    // Null (logged) for a null frame or a negative or non-finite delay.
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    float getDelayUnits() const { return _delayUnits; }
    AnimationFrame* clone() const;

private:
    AnimationFrame() = default;
    SpriteFrame* _spriteFrame = nullptr;
    float _delayUnits = 1;
};

}  // namespace engine
