/*
 * Fixes the end opacity at 255 and leaves the tween to FadeTo, which reads the starting opacity
 * when it starts.
 */
#include "actions/FadeIn.h"

#include "actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->_toOpacity = 255;
    action->autorelease();
    return action;
}

FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

}  // namespace engine
