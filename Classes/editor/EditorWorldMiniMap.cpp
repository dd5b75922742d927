// The editor camera (the world layer's position, clamped to the map with room
// for 600 pixels below it) and the minimap on the HUD: a frame drawn once, a
// static drawing of trees and buildings, and a moving drawing of units and
// the view rectangle. Every minimap point is the draw start plus the world
// position times the minimap scale.
#include <algorithm>

#include "base/Log.h"
#include "battle/MiniMapGeometry.h"
#include "common/GameManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "render/DrawNode.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

constexpr float kFrameSide = 400;
constexpr float kFrameMargin = 20;
// Windows flatter than this get the minimap 100 pixels further right, clear of the rounded corner.
constexpr float kWideWindowRatio = 0.524738f;
constexpr float kWideWindowShift = 100;
constexpr float kCameraMaxY = 600;  // the camera may show this much below the map

const Color4F kTree(0.2f, 0.2f, 0.2f, 1);
const Color4F kYellow(1, 1, 0, 1);
const Color4F kGreen(0, 1, 0, 1);
const Color4F kRed(1, 0, 0, 1);
const Color4F kWhite(1, 1, 1, 1);

}  // namespace

void EditorWorld::setMiniMap() {
    EditorHud* hud = GameManager::getInstance()->getEditorHud();
    if (!hud) {
        log("EditorWorld::setMiniMap: no editor HUD to draw on");
        return;
    }
    drawMiniMapFrame = DrawNode::create(2);
    drawMiniMapForNonMoving = DrawNode::create(2);
    drawMiniMapForMoving = DrawNode::create(2);
    hud->addChild(drawMiniMapFrame, 100);
    hud->addChild(drawMiniMapForNonMoving, 101);
    hud->addChild(drawMiniMapForMoving, 102);
    log("size: %f", size.width);

    miniMapFrameWidth = kFrameSide;
    miniMapFrameHeight = kFrameSide;
    const float shift = size.width > 0 && size.height / size.width < kWideWindowRatio ? kWideWindowShift : 0;
    miniMapStartPos = Vec2(kFrameMargin + shift, kFrameMargin);
    for (DrawNode* node : {drawMiniMapFrame, drawMiniMapForNonMoving, drawMiniMapForMoving})
        node->setPosition(miniMapStartPos);

    if (ui::ImageView* box = ui::ImageView::create("uiBox.png", ui::TextureResType::PLIST)) {
        box->setName("miniMapBox");
        box->setScale9Enabled(true);
        box->setContentSize(Size(miniMapFrameWidth + 45, miniMapFrameHeight + 45));
        box->setAnchorPoint(Vec2(0, 0));
        box->setPosition(miniMapStartPos - Vec2(kFrameMargin, kFrameMargin));
        hud->addChild(box, 99);
    }

    // The map keeps its proportions inside the frame.
    if (!fitWorldMiniMap(*this, float(kTileSize))) return;
    const Vec2 p = getPosition();
    miniMapViewRect = Rect(miniMapDrawStartPos.x - p.x * miniMapScale, miniMapDrawStartPos.y - p.y * miniMapScale,
                           size.width * miniMapScale, size.height * miniMapScale);
    updateMiniMapForNonMoving();
}

void EditorWorld::moveScreen(Vec2 p) {
    const float mapW = mapSize.width * kTileSize, mapH = mapSize.height * kTileSize;
    p.x = std::min(p.x, 0.0f);
    p.y = std::min(p.y, kCameraMaxY);
    // The lower bounds come last: on a map smaller than the screen they win.
    p.y = std::max(p.y, size.height - mapH);
    p.x = std::max(p.x, size.width - mapW);
    setPosition(p);
    miniMapViewRect = Rect(miniMapDrawStartPos.x - p.x * miniMapScale, miniMapDrawStartPos.y - p.y * miniMapScale,
                           size.width * miniMapScale, size.height * miniMapScale);
    viewRect = Rect(-p.x, -p.y, size.width, size.height);
    updateMiniMapForMoving();
}

void EditorWorld::updateMiniMapForNonMoving() {
    DrawNode* node = drawMiniMapForNonMoving;
    if (!node) return;
    node->clear();
    const int w = int(mapSize.width), h = int(mapSize.height);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (getDecoGid(Vec2(float(x), float(y))) != kTreeGid) continue;
            const Vec2 corner = miniMapDrawStartPos + Vec2(float(x), float(h - y - 1)) * (kTileSize * miniMapScale);
            node->drawSolidRect(corner, corner + Vec2(miniMapBit, miniMapBit), kTree);
        }
    }
    auto building = [&](EnemyBase* unit, const Color4F& color) {
        if (!unit->isBuilding) return;
        drawMiniMapSquare(node, miniMapDrawStartPos + unit->getPosition() * miniMapScale,
                   miniMapBit * unit->buildingOccupySize.width, color);
    };
    for (EnemyBase* unit : readyHeroArray) building(unit, kYellow);
    for (EnemyBase* unit : mutualArray) building(unit, kYellow);
    for (EnemyBase* unit : heroArray) building(unit, unit->isAlli ? kYellow : kGreen);
    for (EnemyBase* unit : enemyArray) building(unit, kRed);
}

void EditorWorld::updateMiniMapForMoving() {
    DrawNode* node = drawMiniMapForMoving;
    if (!node) return;
    node->clear();
    auto dot = [&](EnemyBase* unit, const Color4F& color) {
        drawMiniMapSquare(node, miniMapDrawStartPos + unit->getPosition() * miniMapScale, miniMapBit, color);
    };
    for (EnemyBase* unit : heroArray)
        if (!unit->isBuilding) dot(unit, unit->isAlli ? kYellow : kGreen);
    for (EnemyBase* unit : enemyArray)
        if (!unit->isBuilding && unit->isVisible()) dot(unit, kRed);
    for (EnemyBase* unit : readyHeroArray)
        if (!unit->isBuilding && unit->isVisible()) dot(unit, kYellow);
    node->drawRect(miniMapViewRect.origin,
                   miniMapViewRect.origin + Vec2(miniMapViewRect.size.width, miniMapViewRect.size.height), kWhite);
}
