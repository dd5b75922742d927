// Fog: one fog-of-war cell, a sprite over 100 x 100 world pixels of the battle
// map. The world keeps every cell in its fog array; the neighbour lists are
// non-owning and filled once the stage has been built.
#pragma once
#include <vector>

#include "render/Sprite.h"

class Fog : public engine::Sprite {
public:
    static constexpr int kCellSize = 100;
    // newState, appliedState: what the player sees of the cell.
    enum State : int { kNeverSeen = 0, kSeenBefore = 1, kEdgeOfSight = 2, kInSight = 3 };

    static Fog* create();

    std::vector<Fog*> adjacentFogs;  // the up to 8 cells around this one
    std::vector<Fog*> farFogs;       // the ring at distance 2 without its corners
    engine::Vec2 coordinate;         // lower left corner in world pixels
    int newState = kNeverSeen;       // State, computed by the running update
    int appliedState = kNeverSeen;   // State, shown

protected:
    Fog() = default;
};
