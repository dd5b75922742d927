// Laser: the straight beam of the action game's hero, a sprite that a world
// keeps in its `laser` member while the beam is attached and detaches when the
// fire key is let go.
#pragma once
#include "render/Sprite.h"

// Stand-in until "Legacy remnants II" lands: the beam's charge, length and pulse are not built, and nothing
// makes a laser yet.
class Laser : public engine::Sprite {};
