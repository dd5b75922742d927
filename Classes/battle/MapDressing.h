// MapDressing: what the battle world and the map editor both do to a tile map
// they load: every ground tile drawn anew at random, so a map looks a little
// different each time, and the cover layer lifted out of the map into the
// world, above the placed objects' ground, where it was drawn.
#pragma once

namespace engine {
class Node;
class TMXLayer;
class TMXTiledMap;
}  // namespace engine

// A random "stage" gid: 1, 2 or 21, 3, 11, 12, 13, 21, 22, 23 or 24 (the last the most often).
int randomGroundGid();
// Moves the map's "stage_cover" layer into `world` at z-order `z` without moving it on screen;
// the layer, or null when the map has none.
engine::TMXLayer* liftCoverLayer(engine::TMXTiledMap* map, engine::Node* world, int z);
