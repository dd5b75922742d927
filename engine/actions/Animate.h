// Animate: shows the frames of an Animation on a Sprite over the animation's
// duration. Frame i is shown from the moment the delay units of the frames
// before it have passed; the last frame stays at the end, unless the animation
// restores the sprite's original frame when it stops. A target that is not a
// sprite is left alone (logged once).
#pragma once
#include <vector>

#include "actions/Action.h"

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // Null (logged) for a null animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double time) override;

    Animation* getAnimation() const { return _animation; }
    // Index of the frame shown last, or -1 before the first.
    int getCurrentFrameIndex() const { return _currentFrame; }

private:
    Animate() = default;
    bool initWithAnimation(Animation* animation);
    void showFrameAt(double time);

    Animation* _animation = nullptr;
    std::vector<double> _splitTimes;  // start of each frame as a fraction of one loop
    SpriteFrame* _originalFrame = nullptr;
    int _currentFrame = -1;
    unsigned _currentLoop = 0;
};

}  // namespace engine
