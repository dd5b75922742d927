// Fog: one fog-of-war cell, a sprite over 100 x 100 world pixels of the battle
// map. The world keeps every cell in its fog array; the neighbour lists are
// non-owning and filled once the stage has been built.
#pragma once
#include <vector>

#include "render/Sprite.h"

class Fog : public engine::Sprite {
public:
    static constexpr int kCellSize = 100;

    static Fog* create();

    std::vector<Fog*> adjacentFogs;  // the up to 8 cells around this one
    std::vector<Fog*> farFogs;       // the ring at distance 2 without its corners
    engine::Vec2 coordinate;         // lower left corner in world pixels
    int newState = 0;                // 0 never seen, 1 seen before, 2 edge of sight, 3 in sight
    int appliedState = 0;

protected:
    Fog() = default;
};
