// MiniMapGeometry: what the battle world's and the map editor's minimaps
// share: a map fitted into the minimap frame keeping its proportions, the
// frame drawn once (grey, with the map area darker), and the solid squares
// that stand for objects. Every minimap point is the fit's draw start plus a
// world position times its scale.
#pragma once
#include "base/Color.h"
#include "base/Geometry.h"

namespace engine {
class DrawNode;
}

struct MiniMapFit {
    float scale = 0;         // minimap pixels per map pixel; 0 for a map without tiles
    engine::Vec2 drawStart;  // lower left corner of the drawn map, relative to the frame
    float width = 0, height = 0;  // the drawn map
    float bit = 0;                // one tile
};

// A map of `mapTiles` tiles of `tileSize` pixels in a frame of `frame`: it fills the frame's height when it
// is relatively taller than the frame, else its width, and is centred along the other axis.
MiniMapFit fitMiniMap(engine::Size mapTiles, engine::Size frame, float tileSize);
// The frame in grey from (0, 0) and the fitted map area in a darker grey.
void drawMiniMapBackground(engine::DrawNode* node, engine::Size frame, const MiniMapFit& fit);
// A solid square of side `side` centred on `centre`.
void drawMiniMapSquare(engine::DrawNode* node, engine::Vec2 centre, float side, const engine::Color4F& color);

// Fits a world's map into its minimap frame and draws the frame. The world (the battle world or the
// editor world) keeps the fit in its members miniMapScale, miniMapDrawStartPos, miniMapWidth,
// miniMapHeight and miniMapBit; false, with nothing changed, for a map without tiles.
template <class World>
bool fitWorldMiniMap(World& world, float tileSize) {
    const engine::Size frame(world.miniMapFrameWidth, world.miniMapFrameHeight);
    const MiniMapFit fit = fitMiniMap(world.mapSize, frame, tileSize);
    if (fit.scale <= 0) return false;
    world.miniMapScale = fit.scale;
    world.miniMapDrawStartPos = fit.drawStart;
    world.miniMapWidth = fit.width;
    world.miniMapHeight = fit.height;
    world.miniMapBit = fit.bit;
    drawMiniMapBackground(world.drawMiniMapFrame, frame, fit);
    return true;
}
