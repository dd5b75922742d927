// The edited map as a user map text: the size, the occupancy record of the
// deco layer column by column, and the placed objects of each side list in
// list order. Buildings are written at their first tile, other objects at the
// tile under them; trees only as deco gid 49. The battle world's reader
// (battle/UserMapText) reads what this writes, and so does loading a slot
// back into the editor: the text is checked whole before anything is placed.
#include "base/Log.h"
#include "battle/UserMapText.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "tilemap/TMXTiledMap.h"
#include "units/UnitType.h"

using namespace engine;

namespace {
// Every object a map text places carries this name, whatever its type.
const char* const kLoadedName = "worker";
}  // namespace

UserMap EditorWorld::getUserMap() const {
    UserMap map;
    map.width = mapSizeWidth;
    map.height = mapSizeHeight;
    map.deco.reserve(size_t(mapSizeWidth) * size_t(mapSizeHeight));
    for (int x = 0; x < mapSizeWidth; ++x)
        for (int y = 0; y < mapSizeHeight; ++y) map.deco.push_back(getDecoGid(Vec2(float(x), float(y))));

    auto add = [&](const Vector<EnemyBase*>& list, int section, int side) {
        for (EnemyBase* unit : list) {
            if (section == UserMap::kNeutrals && unit->unitType == UnitType::kMapTree) continue;
            const Vec2 tile = unit->isBuilding ? unit->buildingStartCoordinate : getCoordinateFromPosition(unit->getPosition());
            UserMap::Object o{section, side, unit->unitType, 0, 0, int(tile.x), int(tile.y)};
            if (section == UserMap::kEnemies) {
                o.act = unit->unitAct;
                o.minutes = unit->scheduledAttackTime;
            }
            map.objects.push_back(o);
        }
    };
    add(heroArray, UserMap::kPlayerObjects, Movable::kPlayerSide);
    add(readyHeroArray, UserMap::kWaitingAllies, Movable::kWaitingAlly);
    add(enemyArray, UserMap::kEnemies, Movable::kEnemySide);
    add(mutualArray, UserMap::kNeutrals, Movable::kNeutralSide);
    return map;
}

std::string EditorWorld::buildMapText() const { return formatUserMap(getUserMap()); }

// ---------------------------------------------------------------- loading

void EditorWorld::loadMapData() {
    GameManager* gm = GameManager::getInstance();
    const std::string text = gm->loadMapData;
    gm->loadMapData.clear();
    if (!theMap) {
        log("EditorWorld::loadMapData: no template to load a map onto; the text is dropped");
        return;
    }
    UserMap map;
    std::string why;
    bool readable = parseUserMap(text, theMap->getMapSize(), map, why);
    // The brush grid, the tags and the deco record are the template's size: a map of another size cannot be edited.
    if (readable && (map.width != mapSizeWidth || map.height != mapSizeHeight)) {
        why = "a " + std::to_string(map.width) + " x " + std::to_string(map.height) + " map on a " +
              std::to_string(mapSizeWidth) + " x " + std::to_string(mapSizeHeight) + " template";
        readable = false;
    }
    if (!readable) {
        log("EditorWorld::loadMapData: map text refused (%s); the editor keeps the bare template", why.c_str());
        if (EditorHud* hud = gm->getEditorHud())
            hud->showInstanceMessage(LanguageManager::getInstance()->getText("map data error"), 0);
        return;
    }
    placeUserMap(map);
    updateMiniMapForNonMoving();
}

void EditorWorld::placeUserMap(const UserMap& map) {
    GameManager* gm = GameManager::getInstance();
    for (const UserMap::Object& o : map.objects) {
        const bool building = gm->isThisBuilding(o.type);
        const Vec2 centre = getPositionFromTileCoordinate(o.x, o.y);
        EnemyBase* object = createUnit(o.type, o.side, building, centre, kLoadedName, 1, getSpriteNameForUnit(o.type));
        if (!object) continue;
        object->setTag(tileTag(Vec2(float(o.x), float(o.y))));
        if (building) {
            const Size footprint = gm->getBuildingOccupySize(o.type);
            const int w = int(footprint.width), h = int(footprint.height);
            setOccupy(centre, w, h, true, object);
            object->setPosition(centre + Vec2(float((w - 1) * kTileSize) / 2, -float((h - 1) * kTileSize) / 2));
            object->setAnchorPoint(Vec2(0.5f, 0.5f));
        }
        if (o.section == UserMap::kEnemies) {
            object->unitAct = o.act;
            object->scheduledAttackTime = o.minutes;
        }
    }
    // Trees are the deco record's gid 49, column by column. They come after the footprints, so that a tree
    // painted on a building's tile is back where the text has it, and they are planted as the template's are,
    // so that every tree of the text comes back (the tree brush refuses the last column and row).
    for (size_t i = 0; i < map.deco.size(); ++i) {
        if (map.deco[i] != UserMap::kTreeGid) continue;
        const int x = int(i / size_t(map.height)), y = int(i % size_t(map.height));
        if (!isInGrid(x, y)) continue;
        createTree(getPositionFromTileCoordinate(x, y));
        placedArray[y][x] = kTreeBrush;
    }
}
