// The edited map as a user map text: the size, the occupancy record of the
// deco layer column by column, and the placed objects of each side list in
// list order. Buildings are written at their first tile, other objects at the
// tile under them; trees only as deco gid 49. The battle world's reader
// (battle/UserMapText) reads what this writes.
#include "battle/UserMapText.h"
#include "editor/EditorWorld.h"

using namespace engine;

UserMap EditorWorld::getUserMap() const {
    UserMap map;
    map.width = mapSizeWidth;
    map.height = mapSizeHeight;
    map.deco.reserve(size_t(mapSizeWidth) * size_t(mapSizeHeight));
    for (int x = 0; x < mapSizeWidth; ++x)
        for (int y = 0; y < mapSizeHeight; ++y) map.deco.push_back(getDecoGid(Vec2(float(x), float(y))));

    auto add = [&](const Vector<EnemyBase*>& list, int section, int side) {
        for (EnemyBase* unit : list) {
            if (section == UserMap::kNeutrals && unit->unitType == kTreeType) continue;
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
