// Painting the editor map: the brush table (brush code -> unit type), the
// editor's unit factory, and painting and erasing one tile. A painted object
// carries its tile's tag, so painting over a tile or erasing it finds it
// again; a building also marks its footprint on the deco layer. New objects
// wait in unitsToCreateArray until the next step files them.
#include <vector>

#include "base/Log.h"
#include "common/GameManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

struct Brush {
    int unitType;
    bool building;  // takes the footprint test (the tree too, though it is no building)
};
// Brush codes 1 to 29, in palette order.
const Brush kBrushes[EditorWorld::kBrushCount] = {
    {22, true}, {11, true}, {1, false},  {2, false},  {0, false},  {3, false},  {4, false},  {7, true},
    {9, true},  {6, true},  {10, true},  {12, true},  {8, true},   {5, true},   {23, false}, {24, false},
    {27, false}, {40, false}, {25, false}, {26, false}, {28, true}, {42, true}, {46, true},  {43, true},
    {41, true}, {29, true}, {45, false}, {31, false}, {30, false},
};
constexpr int kRewards = 10;
constexpr int kFlyingZOrder = 10;

const Brush* findBrush(int brush) {
    if (brush < 1 || brush > EditorWorld::kBrushCount) return nullptr;
    return &kBrushes[brush - 1];
}

}  // namespace

int EditorWorld::getUnitIndexForBrush(int brush) {
    const Brush* b = findBrush(brush);
    return b ? b->unitType : -1;
}

int EditorWorld::getBrushForUnitType(int type) {
    for (int brush = 1; brush <= kBrushCount; ++brush)
        if (kBrushes[brush - 1].unitType == type) return brush;
    return 0;
}

bool EditorWorld::isBrushBuilding(int brush) {
    const Brush* b = findBrush(brush);
    return b && b->building;
}

EnemyBase* EditorWorld::createUnit(int index, int whichSide, bool isBuilding, Vec2 pos, const std::string& name,
                                   int scaleX, const std::string& charName) {
    if (!spriteBatch) {
        log("EditorWorld::createUnit: the world has no unit layer; type %d not made", index);
        return nullptr;
    }
    const int hp = getUnitMaxHP(index);
    EnemyBase* unit = EnemyBase::createEnemy(index, hp, getUnitSP(index), charName.c_str());
    if (!unit) return nullptr;
    unit->maxEnergy = unit->energy = hp;
    unit->setName(name);
    unit->ap = getUnitAP(index);
    unit->dp = getUnitDP(index);
    unit->attackRange = int(getUnitAttackRange(index));
    unit->attackType = getUnitAttackType(index);
    unit->attackTargetType = getUnitAttackTargetType(index);
    unit->monitoringDistance = int(getUnitMonitoringDistance(index));
    unit->attackCoolTimeMax = getUnitAttackCoolTime(index);
    unit->attackHappenTime = getUnitAttackHappenTime(index);
    unit->setScaleX(float(scaleX));
    unit->rewardExp = unit->rewardCoin = kRewards;
    unit->alliSide = whichSide;
    unit->setPosition(pos);
    unit->desiredPosition = pos;
    // Lower objects draw in front.
    unit->setLocalZOrder(-int(pos.y));
    if (whichSide == Movable::kEnemySide) unit->isEnemy = true;
    unitsToCreateArray.pushBack(unit);
    unit->isBuilding = isBuilding;
    if (isBuilding) {
        unit->canMove = false;
        unit->isBuildingComplete = true;
    }
    spriteBatch->addChild(unit, unit->getLocalZOrder());
    if (index == UnitType::kHelicopter) {
        unit->isFlying = true;
        unit->setLocalZOrder(kFlyingZOrder);
    }
    return unit;
}

int EditorWorld::getPlacedUnit(Vec2 coordinate) const {
    if (!isInGrid(coordinate)) return 0;
    return placedArray[int(coordinate.y)][int(coordinate.x)];
}

EnemyBase* EditorWorld::brushTile(int brush, Vec2 coordinate) {
    const Brush* b = findBrush(brush);
    if (!b) {
        log("EditorWorld::brushTile: no brush %d; refused", brush);
        return nullptr;
    }
    if (!isInGrid(coordinate)) {
        log("EditorWorld::brushTile: tile %d,%d is off the map; nothing painted", int(coordinate.x),
            int(coordinate.y));
        return nullptr;
    }
    const int x = int(coordinate.x), y = int(coordinate.y);
    const Vec2 position = getPositionFromTileCoordinate(x, y);
    eraseTile(coordinate);
    placedArray[y][x] = brush;

    GameManager* gm = GameManager::getInstance();
    if (b->building) {
        // A footprint grows right and down and may not reach the last column or row.
        const Size footprint = gm->getBuildingOccupySize(b->unitType);
        if (x + int(footprint.width) >= mapSizeWidth || y + int(footprint.height) >= mapSizeHeight) return nullptr;
    }

    EnemyBase* object = nullptr;
    if (brush == kTreeBrush) {
        createTree(position);
        return nullptr;
    }
    if (brush == kMineBrush)
        object = createUnit(UnitType::kGoldMine, Movable::kNeutralSide, true, position, "mine", 1, "mine.png");
    else
        object = createUnit(b->unitType, Movable::kPlayerSide, gm->isThisBuilding(b->unitType), position,
                            getUnitName(b->unitType), 1, getSpriteNameForUnit(b->unitType));
    if (!object) return nullptr;
    object->setTag(tileTag(coordinate));
    object->setSpriteFrame(getSpriteNameForUnit(object->unitType));
    if (object->isBuilding) {
        const Size footprint = gm->getBuildingOccupySize(object->unitType);
        const int w = int(footprint.width), h = int(footprint.height);
        setOccupy(position, w, h, true, object);
        object->setPosition(position + Vec2(float((w - 1) * kTileSize) / 2, -float((h - 1) * kTileSize) / 2));
        object->setAnchorPoint(Vec2(0.5f, 0.5f));
    }
    return object;
}

void EditorWorld::eraseTile(Vec2 coordinate) {
    if (!isInGrid(coordinate)) {
        log("EditorWorld::eraseTile: tile %d,%d is off the map; nothing erased", int(coordinate.x),
            int(coordinate.y));
        return;
    }
    const int tag = tileTag(coordinate);
    auto* object = spriteBatch ? dynamic_cast<EnemyBase*>(spriteBatch->getChildByTag(tag)) : nullptr;
    if (object) {
        if (EditorHud* hud = GameManager::getInstance()->getEditorHud()) hud->forgetObject(object);
        const bool building = object->isBuilding;
        if (building) {
            const Vec2 first = object->buildingStartCoordinate;
            const Size& footprint = object->buildingOccupySize;
            for (int i = 0; i < int(footprint.width); ++i)
                for (int j = 0; j < int(footprint.height); ++j) setDecoGid(first + Vec2(float(i), float(j)), kFreeGid);
        } else if (object->unitType == UnitType::kMapTree) {
            setDecoGid(getCoordinateFromPosition(object->getPosition()), kFreeGid);
        }
        // The lists may hold the object's last references: keep it until it has left the layer.
        object->retain();
        for (auto* list : {&mutualArray, &readyHeroArray, &heroArray, &enemyArray}) list->eraseObject(object);
        // Made this frame and not yet filed: it must not reach a side list after it is gone.
        unitsToCreateArray.eraseObject(object);
        object->removeFromParentAndCleanup(true);
        object->release();
        // Redrawn once the building has left its list, so the minimap no longer shows it.
        if (building) updateMiniMapForNonMoving();
    }
    placedArray[int(coordinate.y)][int(coordinate.x)] = 0;
}

// ---------------------------------------------------------------- free tiles for a copy

namespace {

// Visits ring r around a tile (column offset to the right, row offset downwards) in the copy's order: along
// the bottom row to the right, up the right column, along the top row to the left, down the left column,
// and back along the bottom row to the middle. Stops when `visit` returns true.
template <class F>
bool visitRing(int r, F visit) {
    for (int i = 1; i <= r; ++i)
        if (visit(i, r)) return true;
    for (int j = r - 1; j >= -r; --j)
        if (visit(r, j)) return true;
    for (int i = r - 1; i >= -r; --i)
        if (visit(i, -r)) return true;
    for (int j = -r + 1; j <= r; ++j)
        if (visit(-r, j)) return true;
    for (int i = -r + 1; i <= 0; ++i)
        if (visit(i, r)) return true;
    return false;
}

}  // namespace

bool EditorWorld::isFreeTile(Vec2 tile) const {
    if (!isInGrid(tile) || getPlacedUnit(tile) > 0 || isDecoBlock(getDecoGid(tile))) return false;
    return !(spriteBatch && dynamic_cast<EnemyBase*>(spriteBatch->getChildByTag(tileTag(tile))));
}

bool EditorWorld::findFreeTile(Vec2 home, Vec2& found) const {
    if (!isInGrid(home)) return false;
    const int x = int(home.x), y = int(home.y);
    for (int r = 1; x - r >= 0 || y - r >= 0 || x + r < mapSizeWidth || y + r < mapSizeHeight; ++r) {
        const bool hit = visitRing(r, [&](int dx, int dy) {
            const Vec2 tile{float(x + dx), float(y + dy)};
            if (!isFreeTile(tile)) return false;
            found = tile;
            return true;
        });
        if (hit) return true;
    }
    return false;
}
