// The camera (the world layer's position, clamped to the map with a margin)
// and the minimap in the lower left of the HUD: a static drawing of
// obstacles, fog and buildings redrawn on events, and a moving drawing of
// units and the view redrawn every half second and on every camera move.
#include <algorithm>
#include <cstdlib>

#include "battle/Fog.h"
#include "battle/HelloWorld.h"
#include "battle/MiniMapGeometry.h"
#include "common/GameManager.h"
#include "hud/HudLayer.h"
#include "render/DrawNode.h"
#include "render/Sprite.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"

using namespace engine;

namespace {

// Obstacles are opaque here because visibility is handled by the fog squares painted over them
// afterwards.
const Color4F kObstacle(0.2f, 0.2f, 0.2f, 1);
const Color4F kUnexplored(0, 0, 0, 1);
const Color4F kExplored(0, 0, 0, 0.5f);
const Color4F kYellow(1, 1, 0, 1);
const Color4F kGreen(0, 1, 0, 1);
const Color4F kRed(1, 0, 0, 1);
const Color4F kWhite(1, 1, 1, 1);

// The camera may show this much empty space beyond each map edge, in layer position units.
constexpr float kCameraMargin = 500;
constexpr int kTreeGid = 49;

const char* const kSandDots[] = {"sandDot0.png", "sandDot1.png", "sandDot2.png"};
const char* const kFieldDecos[] = {"decoGrass0.png", "decoGrass1.png", "decoRock0.png",
                                   "decoRock1.png",  "decoRock2.png",  "sandFlower0.png"};

}  // namespace

// The three draw nodes share one HUD position, so whatever is drawn into them is relative to the
// minimap's corner. Without a stage or a HUD they are not created here, which is why both redraw
// methods test their node for null before using it.
void HelloWorld::setMiniMap() {
    GameManager* gm = GameManager::getInstance();
    HudLayer* hud = gm->getHudLayer();
    if (gm->currentStageIndex == -1 || !hud) return;

    drawMiniMapFrame = DrawNode::create(2);
    drawMiniMapForNonMoving = DrawNode::create(2);
    drawMiniMapForMoving = DrawNode::create(2);
    // The z orders stack the parts: background 99, frame 100, static drawing 101, moving drawing
    // 102. Units and the view rectangle thus stay on top when the static part is redrawn.
    hud->addChild(drawMiniMapFrame, 100);
    hud->addChild(drawMiniMapForNonMoving, 101);
    hud->addChild(drawMiniMapForMoving, 102);
    miniMapFrameWidth = 400;
    miniMapFrameHeight = 400;
    miniMapStartPos = Vec2(140, 20);
    for (DrawNode* node : {drawMiniMapFrame, drawMiniMapForNonMoving, drawMiniMapForMoving})
        node->setPosition(miniMapStartPos);

    // The nine-slice box of the layouts stands behind the minimap as a plain sprite of the same frame.
    Sprite* back = Sprite::createWithSpriteFrameName("uiBox.png");
    if (back) {
        back->setName("miniMapBack");
        back->setAnchorPoint(Vec2(0, 0));
        // The box is 45 larger than the 400 frame and is set 20 to the left and below, so 445 by
        // 445 at (120, 0) leaves a border of 20 at left and bottom and 25 at right and top.
        const Size box(miniMapFrameWidth + 45, miniMapFrameHeight + 45);
        const Size frame = back->getContentSize();
        // A frame without size would divide by zero, so the sprite then keeps its own scale.
        if (frame.width > 0 && frame.height > 0) back->setScale(box.width / frame.width, box.height / frame.height);
        back->setPosition(miniMapStartPos - Vec2(20, 20));
        hud->addChild(back, 99);
    }
    if (!isArena(gameMode)) hud->initShortcuts(miniMapStartPos + Vec2(miniMapFrameWidth, 0));
    // In the intro scene the nodes are hidden rather than left out, so the redraw methods can
    // still use them.
    if (gm->nextScene == GameManager::kStoryIntroScene) {
        if (back) back->setVisible(false);
        for (DrawNode* node : {drawMiniMapFrame, drawMiniMapForNonMoving, drawMiniMapForMoving})
            node->setVisible(false);
    }

    if (!fitWorldMiniMap(*this, float(kTileSize))) return;
    const Vec2 layer = getPosition();
    // The layer moves opposite to the camera, so its position is subtracted: layer.x = -1000 at a
    // scale of 0.05 puts the rectangle 50 to the right of the drawing's start.
    miniMapViewRect = Rect(miniMapDrawStartPos.x - layer.x * miniMapScale, miniMapDrawStartPos.y - layer.y * miniMapScale,
                           miniMapScale * size.width, miniMapScale * size.height);
    updateMiniMapForNonMoving();
}

// Sets the layer position after clamping it, then refreshes what depends on it. In an arena the
// call changes nothing.
void HelloWorld::moveScreen(Vec2 pos) {
    if (isArena(gameMode)) return;
    pos.x = std::min(pos.x, kCameraMargin);
    pos.y = std::min(pos.y, kCameraMargin);
    // The lower bound takes the zoom into account: a map 5000 wide at layerScale 1 on a screen
    // 1920 wide lets x run from -3580 to 500. It is applied after the upper bound, so it wins when
    // the map is so small that the two cross.
    pos.x = std::max(pos.x, -(mapSize.width * kTileSize * layerScale) + size.width - kCameraMargin);
    pos.y = std::max(pos.y, -(mapSize.height * kTileSize * layerScale) + size.height - kCameraMargin);
    setPosition(pos);
    if (GameManager::getInstance()->currentStageIndex != -1) {
        miniMapViewRect = Rect((miniMapDrawStartPos.x - pos.x * miniMapScale) / layerScale,
                               (miniMapDrawStartPos.y - pos.y * miniMapScale) / layerScale,
                               miniMapScale * size.width / layerScale, miniMapScale * size.height / layerScale);
        // This is the visible part in unzoomed world coordinates. With layerScale 2 and pos.x =
        // -1000 it starts at x = 500 and is half a screen wide. Both rectangles are set before the
        // redraw below, which reads miniMapViewRect.
        viewRect = Rect(-pos.x / layerScale, -pos.y / layerScale, size.width / layerScale, size.height / layerScale);
        updateMiniMapForMoving();
    }
    checkVisibilityForInScreen();
}

// Rebuilds the static drawing from nothing. The order matters: fog has to cover obstacles, and
// buildings come last so that fog squares do not hide them.
void HelloWorld::updateMiniMapForNonMoving() {
    if (GameManager::getInstance()->currentStageIndex == -1 || !drawMiniMapForNonMoving) return;
    DrawNode* node = drawMiniMapForNonMoving;
    node->clear();
    const int w = int(mapSize.width), h = int(mapSize.height);

    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // Map rows count from the top while world y grows upward, so the row is flipped: with
            // h = 100, row 0 is looked up at world row 99. The square drawn below uses the same
            // flip.
            Fog* fog = getFogAt(Vec2(float(x * kTileSize), float((h - y - 1) * kTileSize)));
            // Fog states are compared by order. Terrain with no fog entry or not yet seen is left
            // out, so its shape is not revealed.
            if (!fog || fog->appliedState < Fog::kSeenBefore) continue;
            const Vec2 tile{float(x), float(y)};
            if (getTileGIDAt(decoLayer, tile) != kTreeGid && !isSoilBlock(getTileGIDAt(soilLayer, tile))) continue;
            const Vec2 corner = miniMapDrawStartPos + Vec2(float(x), float(h - y - 1)) * (kTileSize * miniMapScale);
            node->drawSolidRect(corner, corner + Vec2(miniMapBit, miniMapBit), kObstacle);
        }
    }
    for (Fog* fog : fogArray) {
        // Fog above the seen-before state draws nothing. Below that, opaque black hides the ground
        // and half-transparent black dims the obstacles already drawn.
        if (fog->appliedState > Fog::kSeenBefore) continue;
        const Rect box = fog->getBoundingBox();
        const Vec2 corner =
            miniMapDrawStartPos + Vec2(box.getMinX() * miniMapScale + 2, box.getMinY() * miniMapScale + 3);
        node->drawSolidRect(corner, corner + Vec2(2 * miniMapBit, 2 * miniMapBit),
                            fog->appliedState == Fog::kNeverSeen ? kUnexplored : kExplored);
    }

    // A building counts as seen when the fog at its position has reached the edge of sight; no fog
    // entry means unseen. Enemy buildings use their own isUnderFog flag instead.
    auto seenBuilding = [this](EnemyBase* unit) {
        if (!unit->isBuilding) return false;
        const Vec2 p = unit->getPosition();
        // Negative coordinates are raised to 0 before the lookup, so a building slightly over the
        // left or lower edge uses the fog at the border.
        Fog* fog = getFogAt(Vec2(std::max(p.x, 0.0f), std::max(p.y, 0.0f)));
        return fog && fog->appliedState >= Fog::kEdgeOfSight;
    };
    auto building = [&](EnemyBase* unit, const Color4F& color) {
        // The square's side comes from the footprint width alone: a building 4 wide and 3 high is
        // drawn 4 bits on each side.
        drawMiniMapSquare(node, miniMapDrawStartPos + unit->getPosition() * miniMapScale,
                   miniMapBit * unit->buildingOccupySize.width, color);
    };
    for (EnemyBase* unit : mutualArray)
        if (seenBuilding(unit)) building(unit, kYellow);
    for (EnemyBase* unit : heroArray)
        if (seenBuilding(unit)) building(unit, unit->isAlli ? kYellow : kGreen);
    for (EnemyBase* unit : enemyArray)
        if (unit->isBuilding && !unit->isUnderFog) building(unit, kRed);
}

// Redraws units and the view frame from current positions. Buildings are skipped because the
// static drawing holds them.
void HelloWorld::updateMiniMapForMoving() {
    if (GameManager::getInstance()->currentStageIndex == -1 || !drawMiniMapForMoving) return;
    DrawNode* node = drawMiniMapForMoving;
    node->clear();
    auto unitSquare = [&](EnemyBase* unit, const Color4F& color) {
        drawMiniMapSquare(node, miniMapDrawStartPos + unit->getPosition() * miniMapScale, miniMapBit, color);
    };
    for (EnemyBase* unit : heroArray)
        if (!unit->isBuilding) unitSquare(unit, unit->isAlli ? kYellow : kGreen);
    for (EnemyBase* unit : readyHeroArray)
        if (!unit->isBuilding) unitSquare(unit, kYellow);
    // Enemies under fog are left out, while the two hero lists are drawn without a fog test.
    for (EnemyBase* unit : enemyArray)
        if (!unit->isBuilding && !unit->isUnderFog) unitSquare(unit, kRed);
    node->drawRect(miniMapViewRect.origin, miniMapViewRect.origin + Vec2(miniMapViewRect.size.width,
                                                                         miniMapViewRect.size.height),
                   kWhite);
}

// Places the sprite at random in a band 400 wide around the field, on one of four sides, and
// returns it so the caller can adjust it. A null sprite passes through as null.
Sprite* HelloWorld::addDecoToOutOfField(Sprite* spt) {
    if (!spt) return nullptr;
    // The minimum of 1 keeps the remainder by fieldH below from dividing by zero.
    const int fieldW = int(mapSize.width * kTileSize), fieldH = std::max(1, int(mapSize.height * kTileSize));
    Vec2 at;
    switch (rand() % 4) {
        case 0: at = Vec2(float(rand() % (fieldW + 800) - 400), float(fieldH + rand() % 400)); break;
        case 1: at = Vec2(float(fieldW + rand() % 400), float(rand() % fieldH)); break;
        // The remainder keeps the sign of the negated number, so y falls between -399 and 0, below
        // the field. The left side uses the same trick for x.
        case 2: at = Vec2(float(rand() % (fieldW + 800) - 400), float((-rand()) % 400)); break;
        default: at = Vec2(float((-rand()) % 400), float(rand() % fieldH)); break;
    }
    spt->setPosition(at);
    addChild(spt, depthOf(spt));
    return spt;
}

void HelloWorld::scatterOutsideDecorations() {
    // Fifty rounds of three frames make up to 150 dots, pushed down to -9999 to lie beneath the
    // other decorations, which keep their depthOf order.
    for (int i = 0; i < 50; ++i)
        for (const char* frame : kSandDots)
            if (Sprite* dot = addDecoToOutOfField(Sprite::createWithSpriteFrameName(frame))) dot->setLocalZOrder(-9999);
    for (int i = 0; i < 20; ++i)
        for (const char* frame : kFieldDecos) addDecoToOutOfField(Sprite::createWithSpriteFrameName(frame));
}
