/*
 * Works out how a tile map fits into a minimap frame and draws the frame, the map area and the
 * object squares. The fit has to come first, because the background takes its start corner and
 * size from it. A scale of 0 marks a map or frame without area.
 */
#include "battle/MiniMapGeometry.h"

#include "render/DrawNode.h"

using namespace engine;

namespace {
const Color4F kFrameGrey(0.65f, 0.65f, 0.65f, 1);
const Color4F kGround(0.4f, 0.4f, 0.4f, 1);
}  // namespace

MiniMapFit fitMiniMap(Size mapTiles, Size frame, float tileSize) {
    MiniMapFit fit;
    const float w = mapTiles.width, h = mapTiles.height;
    if (w <= 0 || h <= 0 || frame.width <= 0 || frame.height <= 0) return fit;
    // With 10 pixel tiles, a 50 by 100 map in a 200 by 200 frame has 0.5 < 1: scale 200 / 1000 =
    // 0.2, width 100, start x 100 - 50 = 50.
    if (w / h < frame.width / frame.height) {
        fit.scale = frame.height / (h * tileSize);
        fit.drawStart = Vec2(frame.width / 2 - w * tileSize * fit.scale / 2, 0);
        fit.height = frame.height;
        fit.width = fit.height * w / h;
    } else {
        fit.scale = frame.width / (w * tileSize);
        fit.drawStart = Vec2(0, frame.height / 2 - h * tileSize * fit.scale / 2);
        fit.width = frame.width;
        fit.height = fit.width * h / w;
    }
    fit.bit = fit.scale * tileSize;
    return fit;
}

void drawMiniMapBackground(DrawNode* node, Size frame, const MiniMapFit& fit) {
    if (!node) return;
    node->drawSolidRect(Vec2::ZERO, Vec2(frame.width, frame.height), kFrameGrey);
    node->drawSolidRect(fit.drawStart, fit.drawStart + Vec2(fit.width, fit.height), kGround);
}

void drawMiniMapSquare(DrawNode* node, Vec2 centre, float side, const Color4F& color) {
    const Vec2 half(side / 2, side / 2);
    node->drawSolidRect(centre - half, centre + half, color);
}
