/*
 * Fixes the end opacity at 0 and leaves the tween to FadeTo; the reverse is a FadeIn of equal
 * duration.
 */
#include "actions/FadeOut.h"

#include "actions/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->_toOpacity = 0;
    action->autorelease();
    return action;
}

FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

}  // namespace engine
