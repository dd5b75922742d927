// Touch and mouse handlers of the editor world, registered at fixed priority 1
// so they see every touch before the HUD's own listener (priority 10); a
// touch that a HUD widget took never reaches them.
//
// One finger strokes with the pencil and the eraser (each tile once), taps,
// and with the hand pans, selects and drags the selected object to another
// tile. A second finger blocks strokes, taps and drops until every finger is
// up, and its release springs the world back inside the map. A touch that
// begins on the minimap moves the camera there and never paints. The mouse
// scrolls at the screen's edges and drags the map with the right button.
#include <algorithm>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "events/EventMouse.h"
#include "events/Touch.h"
#include "render/DrawNode.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Squared distances in points: a touch that moved less is a tap; a minimap touch follows the finger past this.
constexpr float kTapDistanceSq = 2000;
constexpr float kMiniMapFollowSq = 150;
constexpr float kDoubleTapSeconds = 0.3f;
constexpr float kSpringSeconds = 0.2f;
constexpr float kSpringEaseRate = 3;
constexpr float kMouseEdge = 10;
constexpr int kDragEndSound = 7;

}  // namespace

// ---------------------------------------------------------------- shared pieces

Rect EditorWorld::miniMapRect() const {
    const Vec2 node = drawMiniMapForMoving ? drawMiniMapForMoving->getPosition() : Vec2::ZERO;
    return Rect(node + miniMapDrawStartPos, Size(miniMapWidth, miniMapHeight));
}

void EditorWorld::jumpByMiniMap(Vec2 point) {
    if (miniMapScale <= 0) return;
    const Vec2 origin = miniMapRect().origin;
    moveScreen(-(point - origin) / miniMapScale + Vec2(size.width / 2, size.height / 2));
}

void EditorWorld::springBack() {
    const float mapW = mapSize.width * kTileSize, mapH = mapSize.height * kTileSize;
    const Vec2 p = getPosition();
    auto move = [this](Vec2 by) {
        runAction(EaseOut::create(MoveBy::create(kSpringSeconds, by), kSpringEaseRate));
    };
    if (p.x < size.width - mapW) move(Vec2(size.width - mapW - p.x, 0));
    if (p.y < size.height - mapH) move(Vec2(0, size.height - mapH - p.y));
    if (p.x > 0) move(Vec2(-p.x, 0));
    if (p.y > 0) move(Vec2(0, -p.y));
}

void EditorWorld::strokeAt(Vec2 point) {
    EditorHud* hud = GameManager::getInstance()->getEditorHud();
    if (!hud || (hud->selectedMode != EditorHud::kPencil && hud->selectedMode != EditorHud::kEraser)) return;
    const Vec2 tile = getCoordinateFromPosition(point);
    if (tile == lastBrushedCoordinate) return;
    hud->doBrush(point);
    lastBrushedCoordinate = tile;
}

void EditorWorld::releaseTouches(size_t count) {
    touchCount -= int(count);
    if (touchCount < 1) {
        touchCount = 0;
        twoTouchEnabled = 0;
    }
}

// ---------------------------------------------------------------- touches

void EditorWorld::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    const Vec2 first = touches.front()->getLocation();
    touchBeganPos = lastTouchPoint = first;
    stopAllActions();

    touchCount = std::min(touchCount + int(touches.size()), 2);
    twoTouchEnabled = touchCount == 2 ? 1 : 0;
    if (touchCount == 2) touchBeganPos = lastTouchPoint = touches.back()->getLocation();

    isMapMovingByMiniMap = isTouchBeganFromMiniMap = false;
    if (miniMapRect().containsPoint(first)) {
        jumpByMiniMap(first);
        isMapMovingByMiniMap = isTouchBeganFromMiniMap = true;
    }

    isSelectedUnitSelected = false;
    draggedUnit = nullptr;
    EditorHud* hud = GameManager::getInstance()->getEditorHud();
    Movable* selected = hud ? hud->selectedUnitForEditDetail.get() : nullptr;
    if (hud && hud->selectedMode == EditorHud::kHand && selected &&
        selected->getBoundingBox().containsPoint(first - getPosition())) {
        isSelectedUnitSelected = true;
        draggedUnit = selected;
        selectedUnitStartPosition = selected->getPosition();
        selectedArrayPlacedPosition = getCoordinateFromPosition(selected->getPosition());
        // A building's brush entry lies on the first tile of its footprint.
        if (selected->isBuilding) selectedArrayPlacedPosition = selected->buildingStartCoordinate;
        selectedUnitsBrush = getPlacedUnit(selectedArrayPlacedPosition);
    }
}

void EditorWorld::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    Touch* touch = touches.front();
    const Vec2 location = touch->getLocation();
    if (isTouchBeganFromMiniMap && location.distanceSquared(touchBeganPos) > kMiniMapFollowSq &&
        miniMapRect().containsPoint(location)) {
        isMapMovingByMiniMap = true;
        jumpByMiniMap(location);
    }

    EditorHud* hud = GameManager::getInstance()->getEditorHud();
    if (hud && hud->selectedMode == EditorHud::kHand) {
        const Vec2 delta = location - lastTouchPoint;
        Movable* dragged = draggedUnit.get();
        if (isSelectedUnitSelected && dragged && hud->selectedUnitForEditDetail.get() == dragged)
            dragged->setPosition(dragged->getPosition() + delta);
        else
            moveScreen(getPosition() + delta);
        lastTouchPoint = location;
    }

    if (touchCount > 1 || isMapMovingByMiniMap) return;
    const Vec2 view = touch->getLocationInView();
    if (view.x < 0 || view.y < 0 || view.x >= size.width || view.y >= size.height) return;
    strokeAt(location - getPosition());
}

void EditorWorld::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    const Vec2 location = touches.front()->getLocation();
    if (twoTouchEnabled) {
        stopAllActions();
        springBack();
    }
    if (touchCount == 1 && !twoTouchEnabled) {
        EditorHud* hud = GameManager::getInstance()->getEditorHud();
        if (touchBeganPos.distanceSquared(location) < kTapDistanceSq && !isMapMovingByMiniMap) {
            const Vec2 point = location - getPosition();
            if (hud && hud->selectedMode == EditorHud::kHand) {
                hud->hideOptions();
                hud->showOptions(point, doubleClickTimer > 0);
                doubleClickTimer = kDoubleTapSeconds;
            } else {
                strokeAt(point);
            }
        } else if (!isMapMovingByMiniMap) {
            GameManager::getInstance()->playSoundEffect(kDragEndSound, 1.0f, 0.0f);
        }
        if (isSelectedUnitSelected) dropDraggedUnit();
    }
    releaseTouches(touches.size());
    updateMiniMapForNonMoving();
}

void EditorWorld::onTouchesCancelled(const std::vector<Touch*>& touches, Event*) {
    // A drag the system took away puts the object back where it began, on the tile it still holds.
    if (isSelectedUnitSelected) {
        if (Movable* dragged = draggedUnit.get()) dragged->setPosition(selectedUnitStartPosition);
        isSelectedUnitSelected = false;
        draggedUnit = nullptr;
    }
    releaseTouches(touches.size());
}

// ---------------------------------------------------------------- mouse

void EditorWorld::onMouseDown(EventMouse* event) {
    touchBeganPos = lastTouchPoint = event->getLocation();
    stopAllActions();
}

void EditorWorld::onMouseMove(EventMouse* event) {
    const Vec2 p = event->getLocation();
    isMapMoveLeft = p.x < kMouseEdge;
    isMapMoveRight = p.x > size.width - kMouseEdge;
    isMapMoveDown = p.y < kMouseEdge;
    isMapMoveUp = p.y > size.height - kMouseEdge;
    if (event->getMouseButton() != EventMouse::MouseButton::BUTTON_RIGHT) return;
    // The right button drags the map freely; its release springs it back.
    setPosition(getPosition() + (p - lastTouchPoint));
    lastTouchPoint = p;
}

void EditorWorld::onMouseUp(EventMouse* event) {
    if (event->getMouseButton() == EventMouse::MouseButton::BUTTON_RIGHT) springBack();
}

// ---------------------------------------------------------------- dropping a dragged object

namespace {

bool carriesMarks(const EnemyBase* object) { return object->isBuilding || object->unitType == UnitType::kMapTree; }

}  // namespace

void EditorWorld::dropDraggedUnit() {
    isSelectedUnitSelected = false;
    auto* object = dynamic_cast<EnemyBase*>(draggedUnit.get());
    draggedUnit = nullptr;
    if (!object) return;
    const bool placed = carriesMarks(object) ? dropMarkedObject(object) : dropUnit(object);
    if (!placed) object->setPosition(selectedUnitStartPosition);
    if (EditorHud* hud = GameManager::getInstance()->getEditorHud()) hud->showSelectedCircle(true);
}

bool EditorWorld::dropUnit(EnemyBase* unit) {
    const Vec2 newTile = getCoordinateFromPosition(unit->getPosition());
    const Vec2 oldTile = selectedArrayPlacedPosition;
    if (!isInGrid(newTile) || !isInGrid(oldTile)) {
        log("EditorWorld::dropUnit: tile %d,%d is off the map; type %d goes back", int(newTile.x), int(newTile.y),
            unit->unitType);
        return false;
    }
    const int owner = getPlacedUnit(newTile);
    std::vector<EnemyBase*> others;
    if (owner >= 1) {
        for (Node* child : spriteBatch->getChildren()) {
            auto* other = dynamic_cast<EnemyBase*>(child);
            if (!other || other == unit || !other->getBoundingBox().containsPoint(unit->getPosition())) continue;
            // A building, mine or tree keeps its footprint: it cannot trade places with a unit.
            if (carriesMarks(other)) {
                log("EditorWorld::dropUnit: tile %d,%d holds a type %d; type %d goes back", int(newTile.x),
                    int(newTile.y), other->unitType, unit->unitType);
                return false;
            }
            others.push_back(other);
        }
    }
    placedArray[int(oldTile.y)][int(oldTile.x)] = owner;
    placedArray[int(newTile.y)][int(newTile.x)] = selectedUnitsBrush;
    for (EnemyBase* other : others) {
        other->setPosition(getPositionFromTileCoordinate(int(oldTile.x), int(oldTile.y)));
        other->setTag(tileTag(oldTile));
    }
    unit->setPosition(getPositionFromTileCoordinate(int(newTile.x), int(newTile.y)));
    unit->setTag(tileTag(newTile));
    return true;
}

bool EditorWorld::dropMarkedObject(EnemyBase* object) {
    const bool building = object->isBuilding;
    const int w = building ? int(object->buildingOccupySize.width) : 1;
    const int h = building ? int(object->buildingOccupySize.height) : 1;
    // From the middle of the block to the middle of its top left tile.
    const Vec2 toFirstTile(-float((w - 1) * kTileSize) / 2, float((h - 1) * kTileSize) / 2);
    const Vec2 newStart = getCoordinateFromPosition(object->getPosition() + toFirstTile);
    const Vec2 oldStart = selectedArrayPlacedPosition;
    const int x = int(newStart.x), y = int(newStart.y);
    // The painting rule: a footprint may not reach the last column or row.
    if (w < 1 || h < 1 || !isInGrid(newStart) || !isInGrid(oldStart) || x + w >= mapSizeWidth ||
        y + h >= mapSizeHeight) {
        log("EditorWorld::dropMarkedObject: a %d x %d block at tile %d,%d leaves the map; type %d goes back", w, h, x,
            y, object->unitType);
        return false;
    }
    auto inOld = [&](int tx, int ty) {
        return tx >= int(oldStart.x) && tx < int(oldStart.x) + w && ty >= int(oldStart.y) && ty < int(oldStart.y) + h;
    };
    for (int tx = x; tx < x + w; ++tx) {
        for (int ty = y; ty < y + h; ++ty) {
            const Vec2 tile{float(tx), float(ty)};
            auto* tagged = dynamic_cast<EnemyBase*>(spriteBatch->getChildByTag(tileTag(tile)));
            const bool marked = !inOld(tx, ty) && isDecoBlock(getDecoGid(tile));
            if (marked || (tagged && tagged != object)) {
                log("EditorWorld::dropMarkedObject: tile %d,%d is taken; type %d goes back", tx, ty,
                    object->unitType);
                return false;
            }
        }
    }

    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) setDecoGid(oldStart + Vec2(float(i), float(j)), kFreeGid);
    const Vec2 centre = getPositionFromTileCoordinate(x, y);
    if (building)
        setOccupy(centre, w, h, true, object);
    else
        setDecoGid(newStart, kTreeGid);
    const int owner = getPlacedUnit(newStart);
    placedArray[int(oldStart.y)][int(oldStart.x)] = owner;
    placedArray[y][x] = selectedUnitsBrush;
    object->setPosition(centre - toFirstTile);
    object->setTag(tileTag(newStart));
    return true;
}
