// UnitMap: what a unit's own route planning asks of the world it stands in:
// the tile of a point and the centre of a tile, whether a tile is a tree or an
// occupied deco tile, and whether one unit may attack another. Both world
// classes answer it over their own map (the battle world's, or the map
// editor's), so an order given in either plans on the map it is given on.
#pragma once
#include "base/Geometry.h"

class Movable;

class UnitMap {
public:
    virtual engine::Vec2 unitTileOf(engine::Vec2 position) = 0;
    virtual engine::Vec2 unitTileCentre(engine::Vec2 tile) = 0;
    virtual bool isUnitTileBlocked(engine::Vec2 tile) = 0;
    virtual bool canUnitAttack(Movable* attacker, Movable* target) = 0;

    // The world units stand in now: the battle world while one runs, else the map editor's; null between them.
    static UnitMap* current();

protected:
    ~UnitMap() = default;
};
