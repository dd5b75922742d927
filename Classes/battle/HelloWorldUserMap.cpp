// A user map played in the battle world: the map text (sections by "_",
// entries by "|", fields by "/") is placed on the empty template map at the
// first one-second tick. The text comes from other players through the
// server, so all of it is checked before the first object is made; a text
// with any error is refused whole with a message and places nothing.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "battle/UserMapText.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Director.h"
#include "hud/HudLayer.h"
#include "render/Label.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

void showRefusal() {
    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    if (!hud) return;
    Label* label = LanguageManager::getInstance()->getLocalizedLabel("map data error", Color4B(255, 255, 255, 255), 40);
    if (!label) return;
    const Size window = Director::getInstance()->getVisibleSize();
    label->setName("lblMapError");
    label->setPosition(Vec2(window.width / 2, window.height / 2));
    hud->addChild(label, 300);
    label->runAction(Sequence::create(DelayTime::create(3.0f), FadeOut::create(1.0f), RemoveSelf::create()));
}

}  // namespace

void HelloWorld::loadMapData() {
    GameManager* gm = GameManager::getInstance();
    const std::string text = gm->loadMapData;
    gm->loadMapData = "";
    UserMap map;
    std::string why;
    if (!parseUserMap(text, theMap ? mapSize : Size::ZERO, map, why)) {
        log("user map refused: %s", why.c_str());
        showRefusal();
        return;
    }

    int x = 0, y = 0;
    for (int gid : map.deco) {
        if (gid == UserMap::kTreeGid) {
            char frame[32];
            std::snprintf(frame, sizeof frame, "tree2_%d.png", rand() % 5);
            if (EnemyBase* tree = createUnit(UnitType::kMapTree, Movable::kNeutralSide, false,
                                             getPositionFromTileCoordinate(x, y), "tree", 1, frame)) {
                tree->canMove = false;
                tree->unitID = mutualID++;
            }
            setTileGID(decoLayer, UserMap::kTreeGid, Vec2(float(x), float(y)));
        }
        if (++y == map.height) {
            y = 0;
            ++x;
        }
    }

    for (const UserMap::Object& p : map.objects) {
        const Vec2 at = getPositionFromTileCoordinate(p.x, p.y);
        const bool building = gm->isThisBuilding(p.type);
        EnemyBase* object =
            createUnit(p.type, p.side, building, at, gm->getUnitName(p.type), 1, getSpriteNameForUnit(p.type));
        if (!object) continue;
        const int seconds = std::abs(p.minutes * 60);
        if (p.section == UserMap::kEnemies && !building) {
            object->unitAct = p.act;
            object->scheduledAttackTime = seconds;
        }
        object->setTag(p.x + p.y * map.width);
        if (!building) continue;
        const Size footprint = gm->getBuildingOccupySize(p.type);
        const int w = int(footprint.width), h = int(footprint.height);
        setOccupy(at, w, h, true, object);
        // An interval of 0 would make a unit every step: such an hq makes no waves.
        if (p.section == UserMap::kEnemies && p.type == UnitType::kOrcHq && seconds > 0) {
            object->scheduledProductUnit = 23;
            object->scheduledProductUnitCount = 2;
            object->scheduledProductTime = seconds;
        }
        setAfterBuildingProcess(object);
        if (p.section == UserMap::kEnemies) object->unitType = p.type;
        if (p.section == UserMap::kPlayerObjects && p.type == UnitType::kCastle)
            setPosition(
                Vec2(size.width / 2 + 50 * layerScale - at.x * layerScale, size.height / 2 - at.y * layerScale));
        if (p.section != UserMap::kNeutrals || p.type == UnitType::kGoldMine)
            object->setPosition(at + Vec2(float(w - 1) * kTileSize / 2, -float(h - 1) * kTileSize / 2));
        if (p.section == UserMap::kNeutrals && p.type == UnitType::kGoldMine) {
            object->setTag(0);
            object->unitID = mutualID++;
        }
        object->refreshApproachPoints();
    }
    resetPathState();
}
