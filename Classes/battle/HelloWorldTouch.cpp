// Touch gestures on the battle map, through the world's all-at-once touch
// listener (HelloWorldScene.cpp registers it). A gesture runs from touches
// began to touches ended: a short one is a tap for the tap interpreter (or a
// jump of the view through the minimap), a longer one pans the map, draws a
// selection box while the HUD's drag-select mark shows, drags the building
// template into place and orders the building, or, in the own base, moves a
// building to a new spot. Widgets on top take their touches first.
#include <algorithm>
#include <string>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "events/Touch.h"
#include "homebase/BattleHud.h"
#include "hud/HudLayer.h"
#include "render/DrawNode.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kBoxSelectSound = 7;
constexpr float kZoomPerSquaredPixel = 0.0000001f;
constexpr float kTimeLabelRise = 60, kCollectButtonRise = 150;
const Color4F kSelectionBox(0, 1, 0, 1);

float squaredDistance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

bool isWorker(const Movable* unit) {
    return unit->unitType == UnitType::kWorker || unit->unitType == UnitType::kOrcWorker;
}

bool isOwnBaseStage() { return GameManager::getInstance()->currentStageIndex == GameManager::kOwnBaseScene; }

// The collect button of a base mine or lumbermill, the store entries of the same name and the tile
// its name is spelled from (its position / 50).
const storeKey::KeyFamily<const char*>* collectFamily(int unitType) {
    if (unitType == UnitType::kGoldMine) return &storeKey::kMineCollect;
    if (unitType == UnitType::kLumberMill) return &storeKey::kLumbermillCollect;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- geometry

Vec2 HelloWorld::toWorldPoint(Vec2 screen) const { return (screen - getPosition()) / layerScale; }

Rect HelloWorld::miniMapScreenRect() const {
    if (!drawMiniMapForMoving) return Rect();
    const Vec2 origin = drawMiniMapForMoving->getPosition() + miniMapDrawStartPos;
    return Rect(origin.x, origin.y, miniMapWidth, miniMapHeight);
}

void HelloWorld::moveScreenToMiniMapPoint(Vec2 screen) {
    if (miniMapScale <= 0) return;
    const Vec2 onMiniMap = screen - miniMapScreenRect().origin;
    moveScreen(-(onMiniMap * layerScale / miniMapScale) + Vec2(size.width / 2, size.height / 2));
}

// ---------------------------------------------------------------- began

void HelloWorld::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (isArena(gameMode) || touches.empty()) return;
    GameManager* gm = GameManager::getInstance();
    const Vec2 p = touches[0]->getLocation();
    isBuildingTemplateMoved = false;
    isNormalClick = true;
    // A floating template keeps the gesture's start: its later drags count their threshold from
    // where its first one began.
    if (buildingTemplate) {
        if (!isTemplateTouched) touchBeganPos = lastTouchPoint = p;
        isTemplateTouched = true;
        return;
    }

    touchBeganPos = lastTouchPoint = p;
    touchCount = std::min(2, touchCount + int(touches.size()));
    twoTouchEnabled = 0;
    isMapMovingByMiniMap = false;
    isTouchBeganFromMiniMap = false;
    if (!isOwnBaseStage() && miniMapScreenRect().containsPoint(p)) {
        moveScreenToMiniMapPoint(p);
        isTouchBeganFromMiniMap = true;
    }
    isSelectedBuildingTouchStarted = false;
    if (gm->nextScene != GameManager::kOwnBaseScene) return;

    // The own base: a touch on the selected building lifts it for a move.
    BattleHud* base = gm->battleHud;
    if (!base || !base->selectedUnit) return;
    const Vec2 at = toWorldPoint(p);
    EnemyBase* building = nullptr;
    for (EnemyBase* unit : heroArray)
        if (unit->getBoundingBox().containsPoint(at) && unit == base->selectedUnit && unit->isBuilding &&
            unit->unitType != UnitType::kBaseTree) {
            building = unit;
            break;
        }
    if (!building) return;
    isSelectedBuildingTouchStarted = true;
    isBuildingMovingFirstTry = true;
    relocatingBuilding = building;
    setOccupy(getPositionFromTileCoordinate(building->buildingStartCoordinate), int(building->buildingOccupySize.width),
              int(building->buildingOccupySize.height), false);
    createBuildingTemplate(building->unitType, getSpriteNameForUnit(building->unitType));
    isTemplateTouched = true;  // this gesture is its first
    if (buildingTemplate)
        buildingTemplate->setPosition(building->getPosition() - Vec2(buildingTemplateSize.width * kTileSize / 2,
                                                                     buildingTemplateSize.height * kTileSize / 2));
}

// ---------------------------------------------------------------- moved

void HelloWorld::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    const Vec2 p = touches[0]->getLocation();
    const float moved = squaredDistance(touchBeganPos, p);

    if (buildingTemplate && moved > kTemplateDragStart) {
        const Vec2 w = (p + Vec2(-getPositionX() - buildingTemplateSize.width, -getPositionY() - buildingTemplateSize.height)) /
                       layerScale;
        const Vec2 tile = getCoordinateFromPosition(w);
        isMapMoveLeft = p.x < kEdgeScrollBand;
        isMapMoveRight = p.x > size.width - kEdgeScrollBand;
        isMapMoveDown = p.y < kEdgeScrollBand;
        isMapMoveUp = p.y > size.height - kEdgeScrollBand;
        isBuildingTemplateMoved = true;
        // The template's corner stays on the map, a tile in from the left and bottom edges.
        Vec2 corner = getPositionFromTileCoordinate(tile) - Vec2(25, 25);
        corner.x = std::min(std::max(corner.x, float(kTileSize)), (mapSize.width - buildingTemplateSize.width) * kTileSize);
        corner.y = std::min(std::max(corner.y, float(kTileSize)), (mapSize.height - buildingTemplateSize.height) * kTileSize);
        buildingTemplate->setPosition(corner);
        checkBuildingTemplate();
        return;
    }

    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    if (isTouchBeganFromMiniMap && moved > kMiniMapDragStart && !buildingTemplate && miniMapScreenRect().containsPoint(p)) {
        isMapMovingByMiniMap = true;
        moveScreenToMiniMapPoint(p);
    }
    if (!isOwnBaseStage() && hud && hud->draw) hud->draw->clear();
    if (hud && hud->imgDragSelected && hud->imgDragSelected->isVisible()) {
        if (!isMapMovingByMiniMap && hud->draw) hud->draw->drawRect(touchBeganPos, p, kSelectionBox);
        return;
    }
    // A gesture that began on the minimap moves the view through it, never by panning.
    if (buildingTemplate || isTouchBeganFromMiniMap) return;
    moveScreen(getPosition() + (p - lastTouchPoint));
    lastTouchPoint = p;
    if (touches.size() >= 2) {
        // The pinch never starts (secondTouchBeganDistance stays 0), so the scale stays at its bound.
        const int apart = int(squaredDistance(touches[0]->getLocation(), touches[1]->getLocation()));
        const float scale = getScale() + float(apart - secondTouchBeganDistance) * kZoomPerSquaredPixel;
        setScale(std::min(std::max(scale, minLayerScale), maxLayerScale));
    }
    twoTouchEnabled = 1;
}

// ---------------------------------------------------------------- ended

void HelloWorld::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
    isMapMoveLeft = isMapMoveRight = isMapMoveUp = isMapMoveDown = false;
    if (!isNormalClick || touches.empty()) return;
    isNormalClick = false;
    GameManager* gm = GameManager::getInstance();
    HudLayer* hud = gm->getHudLayer();
    const Vec2 p = touches[0]->getLocation();

    if (buildingTemplate && !isOwnBaseStage()) {
        if (!isBuildingTemplateMoved) {
            selectCommand(HudLayer::kNoCommand);
            return;
        }
        if (!isBuildingReadyToBuild || selectedArray.size() != 1 || !isWorker(selectedArray.front())) return;
        EnemyBase* worker = selectedArray.front();
        const int type = buildingTemplate->getTag();
        const int x = int(buildingTemplateCoordinate.x), y = int(buildingTemplateCoordinate.y);
        if (isMultiplay) {
            HMsg build;
            build.msgType = "6";
            build.sourceIDs = std::to_string(worker->unitID);
            build.value0 = type;
            build.value1 = x;
            build.value2 = y;
            queueOwnOrder(build, gameFrameTimer);
        } else {
            setWorkerToBuild(worker, type, x, y);
        }
        onBuildingBetterClick();
        selectCommand(HudLayer::kNoCommand);
        if (hud) hud->removeChildByName("btnCancelBuilding");
        removeBuildingTemplate();
        return;
    }

    if (buildingTemplate && gm->nextScene == GameManager::kOwnBaseScene && isSelectedBuildingTouchStarted) {
        if ((!isBuildingTemplateMoved && isBuildingMovingFirstTry) || isBuildingReadyToBuild)
            placeRelocatedBuilding();
        else
            isBuildingMovingFirstTry = false;  // an occupied spot: the template waits for the next drag
        return;
    }

    if (squaredDistance(touchBeganPos, p) < kTapLimit) {
        if (isTouchBeganFromMiniMap && miniMapScreenRect().containsPoint(p))
            moveScreenToMiniMapPoint(p);
        else
            doClick(toWorldPoint(p));
    } else if (hud && hud->imgDragSelected && hud->imgDragSelected->isVisible() && !isMapMovingByMiniMap) {
        // The box may be drawn in any direction: its size can be negative.
        const Vec2 from = toWorldPoint(touchBeganPos), extent = (p - touchBeganPos) / layerScale;
        selectByDrag(Rect(from.x, from.y, extent.x, extent.y));
        gm->playSoundEffect(kBoxSelectSound);
    }
    // One box selection per press of the drag-select button.
    if (hud && hud->imgDragSelected) hud->imgDragSelected->setVisible(false);
    touchCount -= int(touches.size());
    if (touchCount < 1) {
        touchCount = 0;
        twoTouchEnabled = 0;
    }
    if (!isOwnBaseStage() && hud && hud->draw) hud->draw->clear();
}

void HelloWorld::onTouchesCancelled(const std::vector<Touch*>&, Event*) { log("onTouchesCancelled"); }

// ---------------------------------------------------------------- the own base's building move

void HelloWorld::placeRelocatedBuilding() {
    GameManager* gm = GameManager::getInstance();
    BattleHud* base = gm->battleHud;
    EnemyBase* building = relocatingBuilding.get();
    const Vec2 corner = buildingTemplate->getPosition();
    const Size templ = buildingTemplateSize;
    isSelectedBuildingTouchStarted = false;
    relocatingBuilding = nullptr;
    if (!building) {
        log("HelloWorld: the building being moved is gone; its template is dropped");
        removeBuildingTemplate();
        return;
    }
    updateMiniMapForNonMoving();
    const Vec2 oldPos = building->getPosition();
    const Vec2 newPos = corner + Vec2(templ.width * kTileSize / 2, templ.height * kTileSize / 2);

    if (const auto* family = collectFamily(building->unitType)) {
        // The collect button and what it stored are named after the building's place.
        const int ox = int(oldPos.x) / kTileSize, oy = int(oldPos.y) / kTileSize;
        const int nx = int(newPos.x) / kTileSize, ny = int(newPos.y) / kTileSize;
        const std::string oldName = family->nameOf(ox, oy), newName = family->nameOf(nx, ny);
        if (Node* button = getChildByName(oldName)) {
            button->setPosition(newPos + Vec2(0, kCollectButtonRise / getScale()));
            button->setName(newName);
        } else {
            log("HelloWorld: no collect button \"%s\" to move with its building", oldName.c_str());
        }
        // The old entries stay; a damaged time record reads as the far past.
        gm->saveTime(newName.c_str(), gm->getSavedTime(oldName.c_str()));
        storeKey::set(*family, storeKey::get(*family, ox, oy), nx, ny);
    }

    building->setPosition(newPos);
    if (building->lblTimeLeft) building->lblTimeLeft->setPosition(newPos + Vec2(0, kTimeLabelRise));
    if (building->sptUpgradeArrow) {
        building->sptUpgradeArrow->removeFromParent();
        building->sptUpgradeArrow = nullptr;
        if (base) base->addUpgradeEffect(building, true);
    }
    const Size footprint = gm->getBuildingOccupySize(building->unitType);
    setOccupy(corner + Vec2(0, templ.height * kTileSize), int(footprint.width), int(footprint.height), true, building);
    // After the footprint is taken again, so that routes go round the building where it now stands.
    resetPathState();
    deselectAll();
    selectUnit(building);
    if (base) base->updateBuildingsSaveData();
    const Rect box = building->getBoundingBox();
    for (EnemyBase* unit : heroArray)
        if (!unit->isBuilding && box.containsPoint(unit->getPosition())) unit->stop(true);
    removeBuildingTemplate();
}
