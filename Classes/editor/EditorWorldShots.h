// Small rules that the editor world's fighting, missile and reward topics
// share: the trail effect of an effectType, the box a shot hurts with, and
// counters that stop at the int limit.
#pragma once
#include <climits>
#include <cmath>
#include <iterator>

#include "base/Geometry.h"
#include "core/Node.h"

namespace editorShots {

// The world effect that a unit's or missile's effectType plays on its trail tick; -1 for none.
inline int trailEffect(int effectType) {
    static const int kTrails[] = {-1, 5, 1, 6, 7};
    return effectType >= 0 && effectType < int(std::size(kTrails)) ? kTrails[effectType] : -1;
}

// Its content size times its scale, centred on its position.
inline engine::Rect shotBox(engine::Node* shot) {
    const engine::Size s(shot->getContentSize().width * std::fabs(shot->getScaleX()),
                         shot->getContentSize().height * std::fabs(shot->getScaleY()));
    return engine::Rect(shot->getPositionX() - s.width / 2, shot->getPositionY() - s.height / 2, s.width, s.height);
}

inline int plusCapped(int value, int add) { return value > INT_MAX - add ? INT_MAX : value + add; }

}  // namespace editorShots
