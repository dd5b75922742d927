// Animation: a list of frames, each shown for its delay units times the delay
// per unit, played `loops` times. With restoreOriginalFrame the sprite gets
// back the frame it showed before the animation once the animation stops.
#pragma once
#include <string>

#include "base/Ref.h"
#include "base/Vector.h"
#include "render/AnimationFrame.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    static Animation* create();
    // One unit per frame.
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    static Animation* create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A missing image gives a placeholder frame.
    void addSpriteFrameWithFile(const std::string& filename);
    void addFrame(AnimationFrame* frame);

    const Vector<AnimationFrame*>& getFrames() const { return _frames; }
    size_t getFrameCount() const { return _frames.size(); }
    float getTotalDelayUnits() const { return _totalDelayUnits; }

    // A negative or non-finite delay is logged and taken as 0.
    void setDelayPerUnit(float delay);
    float getDelayPerUnit() const { return _delayPerUnit; }
    // One run through the frames, times the loops.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit * float(_loops); }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    Animation* clone() const;

private:
    Animation() = default;
    Vector<AnimationFrame*> _frames;
    float _totalDelayUnits = 0;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine
