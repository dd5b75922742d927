// MapDressing: what the battle world and the map editor both do to a tile map
// they load: every ground tile drawn anew at random, so a map looks a little
// different each time, and the cover layer lifted out of the map into the
// world, above the placed objects' ground, where it was drawn, and turned
// see-through while its tile (0, 0) holds a tile.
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

// Every cover tile at `opacity`; the layer lies under the units when solid (z 1) and over them otherwise (z 100).
void setCoverLayerOpacity(engine::TMXLayer* cover, int opacity);
// The worlds' per-step cover test: see-through (167) once tile (0, 0) holds a tile, solid (255) once it is empty.
// `seeThrough` is the world's record of the state; true when the opacity changed.
bool fadeCoverLayer(engine::TMXLayer* cover, bool& seeThrough);
