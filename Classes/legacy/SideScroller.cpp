/*
 * Builds the screen shake as a flat list of moves and runs it on the layer as one action.
 */
#include "legacy/SideScroller.h"

#include <vector>

namespace sideScroller {

void shake(engine::Node* layer, int count) {
    using namespace engine;
    if (!layer || count <= 0) return;
    std::vector<FiniteTimeAction*> moves;
    // Three shakes make six moves, 0.42 s.
    for (int i = 0; i < count; ++i) {
        moves.push_back(MoveBy::create(kShakeStep, Vec2(kShakeReach, 0)));
        moves.push_back(MoveBy::create(kShakeStep, Vec2(-kShakeReach, 0)));
    }
    layer->runAction(Sequence::createWithList(moves));
}

}  // namespace sideScroller
