// The stage builder: turns a loaded tile map into a populated battle world.
// The "unit" layer carries every object as a placement code; the "deco" layer
// plants trees; soil and ground get random tile variety.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "battle/MapDressing.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "common/UnitInfo.h"
#include "hud/HudLayer.h"
#include "net/MultiplayManager.h"
#include "render/DrawNode.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "storage/UserDefault.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Extras of a placement code.
enum : unsigned {
    // placeCode sets isAlli only when the entry's side is also the player's.
    kAllied = 1u << 0,     // isAlli on an own-side object
    kScattered = 1u << 1,  // a little off the tile centre
    kMirrored = 1u << 2,   // flipped in the story intro
    kZombie = 1u << 3,     // isZombie
    // Random pace, apart from kZombie: codes 30 and 77 are the same unit with the same rules, but
    // only 30 is marked isZombie.
    kZombieRules = 1u << 4,
    kNpc = 1u << 5,      // a story character
    kTargets = 1u << 6,  // canFindTarget
    kProduction = 1u << 7,
    kRedFlag = 1u << 8,
    kFood = 1u << 9,
    kSmoke = 1u << 10,
    kPropeller = 1u << 11,
    kMine = 1u << 12,
    kScaled = 1u << 13,  // the offset is multiplied by imageScale
};

// The sides of the placement tables (Movable::Side).
constexpr int kOwn = Movable::kPlayerSide, kFoe = Movable::kEnemySide, kNeutral = Movable::kNeutralSide,
              kWaiting = Movable::kWaitingAlly;

// One row per placement code. Several codes may share a type and differ in side, extras or attack
// time: 16 is a foe troll with no set attack time, and 36 is the same troll with 300.
struct UnitCode {
    int code, type, side;
    const char* name;  // null: the catalogue name of the type
    unsigned extras;
    int attackAt;          // scheduledAttackTime, -1 for none
    const char* nodeName;  // null: the name
};
// findCode stops at the first match, and placeCode searches this table before the others. A code
// repeated here hides its later row, and one also used for a building, castle, worker or marker
// would never reach that branch.
const UnitCode kUnitCodes[] = {
    {6, UnitType::kCatapult, kOwn, "catapult", 0, -1, nullptr},
    {71, UnitType::kCatapult, kFoe, "catapult", 0, -1, nullptr},
    {7, UnitType::kHelicopter, kOwn, "helicopter", 0, -1, nullptr},
    {72, UnitType::kHelicopter, kFoe, "helicopter", 0, -1, nullptr},
    {73, UnitType::kWorker, kFoe, "worker", 0, -1, nullptr},
    {91, UnitType::kOrcWorker, kOwn, "orc worker", 0, -1, nullptr},
    {116, UnitType::kOrcWorker, kWaiting, nullptr, 0, -1, nullptr},
    {9, UnitType::kSwordman, kOwn, "swordman", 0, -1, nullptr},
    {66, UnitType::kSwordman, kWaiting, "swordman", 0, -1, nullptr},
    {74, UnitType::kSwordman, kFoe, "swordman", 0, -1, nullptr},
    {10, UnitType::kArcher, kOwn, "archer", 0, -1, nullptr},
    {67, UnitType::kArcher, kWaiting, "archer", 0, -1, nullptr},
    {75, UnitType::kArcher, kFoe, "archer", 0, -1, nullptr},
    {5, UnitType::kSwordman, kOwn, "swordman", kNpc, -1, "hero"},
    {4, UnitType::kOrcAxe, kNeutral, nullptr, kNpc | kMirrored, -1, "orc"},
    {14, UnitType::kUndeadWizard, kFoe, "wizard", kNpc, -1, "undead"},
    {16, UnitType::kTroll, kFoe, "troll", 0, -1, nullptr},
    {84, UnitType::kTroll, kOwn, "troll", kAllied, -1, nullptr},
    {124, UnitType::kTroll, kOwn, "troll", 0, -1, nullptr},
    {106, UnitType::kTroll, kWaiting, nullptr, 0, -1, nullptr},
    {36, UnitType::kTroll, kFoe, "troll", 0, 300, nullptr},
    {92, UnitType::kWizard, kOwn, nullptr, 0, -1, nullptr},
    {117, UnitType::kWizard, kWaiting, nullptr, 0, -1, nullptr},
    {118, UnitType::kWizard, kFoe, nullptr, 0, -1, nullptr},
    {17, UnitType::kGoblinBomb, kFoe, nullptr, 0, -1, nullptr},
    {85, UnitType::kGoblinBomb, kOwn, nullptr, kAllied, -1, nullptr},
    {125, UnitType::kGoblinBomb, kOwn, nullptr, 0, -1, nullptr},
    {107, UnitType::kGoblinBomb, kWaiting, nullptr, 0, -1, nullptr},
    {37, UnitType::kGoblinBomb, kFoe, nullptr, 0, 150, nullptr},
    {18, UnitType::kGoblin, kFoe, "goblin", 0, -1, nullptr},
    {86, UnitType::kGoblin, kOwn, "goblin", kAllied, -1, nullptr},
    {126, UnitType::kGoblin, kOwn, "goblin", 0, -1, nullptr},
    {108, UnitType::kGoblin, kWaiting, nullptr, 0, -1, nullptr},
    {38, UnitType::kGoblin, kFoe, "goblin", 0, 120, nullptr},
    {19, UnitType::kOrcAxe, kFoe, nullptr, kScattered | kMirrored, -1, nullptr},
    {28, UnitType::kOrcAxe, kFoe, nullptr, kScattered | kMirrored, 60, nullptr},
    {27, UnitType::kOrcAxe, kFoe, nullptr, kScattered | kMirrored, 180, nullptr},
    {39, UnitType::kOrcAxe, kFoe, nullptr, kScattered | kMirrored, 300, nullptr},
    {88, UnitType::kOrcAxe, kOwn, nullptr, kScattered | kAllied | kMirrored, -1, nullptr},
    {127, UnitType::kOrcAxe, kOwn, nullptr, kScattered, -1, nullptr},
    {109, UnitType::kOrcAxe, kWaiting, nullptr, 0, -1, nullptr},
    {20, UnitType::kOrcSpear, kFoe, nullptr, kMirrored, -1, nullptr},
    {87, UnitType::kOrcSpear, kOwn, nullptr, kAllied | kMirrored, -1, nullptr},
    {128, UnitType::kOrcSpear, kOwn, nullptr, 0, -1, nullptr},
    {110, UnitType::kOrcSpear, kWaiting, nullptr, 0, -1, nullptr},
    {26, UnitType::kOrcSpear, kFoe, nullptr, 0, 180, nullptr},
    {30, UnitType::kZombieSwordman, kFoe, nullptr, kZombieRules | kZombie, -1, nullptr},
    {77, UnitType::kZombieSwordman, kFoe, nullptr, kZombieRules, -1, nullptr},
    {29, UnitType::kZombieOrcAxe, kFoe, nullptr, kZombieRules | kZombie, -1, nullptr},
    {76, UnitType::kZombieOrcAxe, kFoe, nullptr, kZombieRules, -1, nullptr},
    {129, UnitType::kHeroOrc, kOwn, nullptr, 0, -1, nullptr},
};

// Copied into the building's scheduledProduct fields by placeCode. Only unit is tested, and a
// negative one means that the building has no waves.
struct Waves {
    int unit, count, time;
};
struct BuildingCode {
    int code, type, side;
    const char* name;
    const char* frame;
    // Shift from the code's tile to the building's node. The occupied area is still counted from
    // the tile itself, so the two have to be changed together.
    float offsetX, offsetY;
    int width, height;
    unsigned extras;
    Waves waves;
};
constexpr Waves kNoWaves{-1, -1, -1};
// Codes 80, 79, 78 and 46 are the same enemy hq with different waves; 79, for example, sets unit
// 24, count 3 and time 90.
const BuildingCode kBuildingCodes[] = {
    {69, UnitType::kOrcBunker, kFoe, "bunker", "bunker.png", 50, 0, 2, 2, kTargets, kNoWaves},
    {89, UnitType::kOrcBunker, kOwn, "bunker", "bunker.png", 50, 0, 2, 2, kTargets | kAllied, kNoWaves},
    {81, UnitType::kTemple, kNeutral, "temple", "bunker.png", 50, 0, 3, 3, kScaled, kNoWaves},
    {70, UnitType::kOrcHq, kFoe, "hq", "hq.png", 150, -50, 4, 3, kTargets | kRedFlag, kNoWaves},
    {80, 29, kFoe, "hq", "hq.png", 150, -50, 4, 3, kTargets | kRedFlag, {23, 2, 60}},
    {79, 29, kFoe, "hq", "hq.png", 150, -50, 4, 3, kTargets | kRedFlag, {24, 3, 90}},
    {78, 29, kFoe, "hq", "hq.png", 150, -50, 4, 3, kTargets | kRedFlag, {23, 5, 120}},
    {46, 29, kFoe, "hq", "hq.png", 150, -50, 4, 3, kTargets | kRedFlag, {30, 1, 30}},
    {90, UnitType::kOrcHq, kOwn, "hq", "hq.png", 150, -50, 4, 3, kTargets | kRedFlag | kAllied, kNoWaves},
    {93, UnitType::kCastle, kOwn, "hq", "hq.png", 150, -50, 4, 3, kScaled | kProduction | kTargets | kRedFlag,
     kNoWaves},
    {68, UnitType::kFactory, kOwn, "factory", "factory.png", 100, -100, 3, 3, kScaled | kProduction, kNoWaves},
    {54, UnitType::kFarm, kOwn, "farm", "farm.png", 100, 0, 3, 2, kFood | kSmoke, kNoWaves},
    {94, UnitType::kFarm, kFoe, "farm", "farm.png", 100, 0, 3, 2, kFood | kSmoke, kNoWaves},
    {55, UnitType::kLumberMill, kOwn, "lumberMill", "lumberMill.png", 100, -100, 3, 3, kScaled, kNoWaves},
    {95, UnitType::kLumberMill, kFoe, "lumberMill", "lumberMill.png", 100, -100, 3, 3, kScaled, kNoWaves},
    {56, UnitType::kAirport, kOwn, "airport", "airport.png", 100, -100, 3, 3, kScaled | kProduction | kPropeller,
     kNoWaves},
    {96, UnitType::kAirport, kFoe, "airport", "airport.png", 100, -100, 3, 3, kScaled | kProduction | kPropeller,
     kNoWaves},
    {57, UnitType::kGoldMine, kNeutral, "mine", "mine.png", 100, -100, 3, 3, kScaled | kMine, kNoWaves},
    {58, UnitType::kBarracks, kOwn, "barracks", "barracks.png", 100, -100, 3, 3, kScaled | kProduction, kNoWaves},
    {98, UnitType::kBarracks, kFoe, "barracks", "barracks.png", 100, -100, 3, 3, kScaled | kProduction, kNoWaves},
    {60, UnitType::kWatcherTower, kOwn, "watcherTower", "watcherTower.png", 50, 0, 2, 2, kScaled | kTargets, kNoWaves},
    {100, UnitType::kWatcherTower, kFoe, "watcherTower", "watcherTower.png", 50, 0, 2, 2, kScaled | kTargets, kNoWaves},
};

// 59 and 64 are start castles, of which a multiplayer device keeps one; 40 and 99 belong to the
// enemy.
const int kCastleCodes[] = {59, 64, 40, 99};
const int kStartWorkerCodes[] = {8, 65};
enum MarkerCode { kBlocker = 61, kSupportPoint = 62, kCameraStart = 63, kHeroPoint = 130 };

constexpr int kTreeGid = 50;     // deco gid that plants a tree
constexpr int kPlantedGid = 49;  // deco gid of a tree on the map
constexpr int kBlockerOnGid = 138;
constexpr int kBirdCount = 20;
// Counts deck slots: heroes in slots 0 to 5 start on the field, and later ones are held back.
constexpr int kFieldHeroes = 6;

// The result points into the table itself, or is null for a code that is not in it. A table's rows
// need a member named code.
template <class T, size_t N>
const T* findCode(const T (&table)[N], int code) {
    for (const T& entry : table)
        if (entry.code == code) return &entry;
    return nullptr;
}

template <size_t N>
bool isIn(const int (&codes)[N], int code) {
    for (int c : codes)
        if (c == code) return true;
    return false;
}

// The pattern must take exactly one int. Text beyond 63 characters is cut off.
std::string frameName(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

// Runs in a fixed order: the tile walk places the map's objects, a saved game is loaded over the
// cleared map, sides are changed for a raid or local battle, and only then do the deck's heroes
// arrive. A null map leaves the world as it was.
void HelloWorld::setStage(TMXTiledMap* map) {
    if (!map) return;
    GameManager* gm = GameManager::getInstance();
    if (gm->currentStageIndex != -1) {
        addGold(0);
        addLumber(0);
    }
    gm->mapSize = map->getMapSize();
    const int w = static_cast<int>(map->getMapSize().width), h = static_cast<int>(map->getMapSize().height);

    if (auto* ground = dynamic_cast<TMXLayer*>(map->getChildByTag(1002))) ground->setOpacity(255);
    TMXLayer* stageLayer = map->getLayer("stage");
    soilLayer = map->getLayer("soil");
    TMXLayer* unitLayer = map->getLayer("unit");
    decoLayer = map->getLayer("deco");
    if (decoLayer) decoLayer->setVisible(false);
    (void)map->getLayer("back");

    const bool loading = gm->isLoadingGame;
    const Vec2 origin = map->getPosition();
    // Goes down each column in turn. Trees and mines draw their unitID from mutualID during this
    // walk and blockers are numbered by it, so another loop order would change those numbers.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const Vec2 tile{float(x), float(y)};
            const Vec2 p = getPositionFromTileCoordinate(x, y);
            const int code = getTileGIDAt(unitLayer, tile);
            if (code > 0) {
                // With a saved game, nothing is placed from the codes because loadGame supplies
                // the objects after the walk. The code is wiped from the layer in either case.
                const bool kept = loading || placeCode(code, x, y, p);
                unitLayer->removeTileAt(tile);
                // placeCode returns false only for a castle or start worker that this device
                // leaves out. Such a tile also skips the tree, soil and ground steps and their
                // random draws.
                if (!kept) continue;
            }
            // The gid is changed to 49 below, so the same tile does not plant a second tree if it
            // is read again.
            if (decoLayer && !loading && getTileGIDAt(decoLayer, tile) == kTreeGid) {
                const Vec2 at = origin + Vec2(float(x * kTileSize + 25), float((h - y - 1) * kTileSize + 25));
                if (EnemyBase* tree = createUnit(UnitType::kMapTree, Movable::kNeutralSide, false, at, "tree", 1,
                                                 frameName("tree2_%d.png", rand() % 5))) {
                    tree->canMove = false;
                    tree->unitID = mutualID++;
                }
                setTileGID(decoLayer, kPlantedGid, tile);
            }
            const int soil = getTileGIDAt(soilLayer, tile);
            // About half of the soil tiles in 1 to 129 change to the tile 70 further on, such as
            // 12 to 82; empty tiles stay empty. The draw stands first in the test, so each tile
            // that gets here uses one random number whatever its soil.
            if (rand() % 2 == 0 && soil >= 1 && soil <= 129) setTileGID(soilLayer, soil + 70, tile);
            if (stageLayer) {
                setTileGID(stageLayer, randomGroundGid(), tile);
            }
        }
    }

    // Has to follow the walk, which has by now wiped the placement codes that the saved objects
    // replace.
    if (loading) loadGame();
    schedule([this](float dt) { gravityUpdate(dt); }, "gravityUpdate");
    gm->isVideoRewardEnergy = gm->isVideoRewardAttack = gm->isVideoRewardCoins = false;
    resetPathState();
    isSetStageDone = true;
    if (draw) draw->clear();
    if (HudLayer* hud = gm->getHudLayer())
        for (int i = 0; i < HudLayer::kMenuSlots; ++i) hud->setMenu(i, -1);
    releaseBirds();
    Action* offer = runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { checkBirdFly(); })));
    // The tag lets other code find this delayed call, for instance to stop it.
    if (offer) offer->setTag(kSupportOfferActionTag);
    UserDefault::getInstance()->flush();

    // The map's own base is the enemy's in a raid and a local battle; the player's forces come from the deck.
    if (gm->currentStageIndex == -3 || gm->currentStageIndex == -4) {
        // Only the player's own units change sides; neutral objects and waiting allies stay as
        // they are. This comes before the building check, so a base handed over no longer counts
        // as the player's, and before placeDeckHeroes, so the deck's heroes are not handed over
        // with it.
        for (EnemyBase* unit : unitsToCreateArray) {
            if (unit->alliSide != Movable::kPlayerSide) continue;
            unit->alliSide = Movable::kEnemySide;
            unit->isEnemy = true;
        }
    }

    // Looks in both lists, since units made by the walk can still be waiting in unitsToCreateArray
    // and not yet be in heroArray.
    isBuildingExistWhenStartTheGame = false;
    for (EnemyBase* unit : heroArray)
        if (unit->isBuilding) isBuildingExistWhenStartTheGame = true;
    for (EnemyBase* unit : unitsToCreateArray)
        if (unit->isBuilding && unit->alliSide == Movable::kPlayerSide) isBuildingExistWhenStartTheGame = true;
    // Without a building the first hero point is given up: of three points, the deck's first hero
    // takes the second. If it was the only point, placeDeckHeroes then places nobody.
    if (!isBuildingExistWhenStartTheGame && heroPointArray->count() > 0) heroPointArray->removeControlPointAtIndex(0);

    placeDeckHeroes();
    if (isMultiplay) MultiplayManager::getInstance()->ping();
}

// Tries the tables in turn: units, buildings, castles, start workers, then markers. True means
// that the tile is dealt with, even when the unit could not be created or the code is unknown.
// False makes setStage skip the rest of the tile.
bool HelloWorld::placeCode(int code, int x, int y, Vec2 p) {
    GameManager* gm = GameManager::getInstance();
    if (const UnitCode* u = findCode(kUnitCodes, code)) {
        Vec2 at = p;
        // Moves the unit -20 to 19 across and -40 to -1 in height, so it always ends below the
        // tile's position.
        if (u->extras & kScattered) at = p + Vec2(float(rand() % 40 - 20), float(rand() % 40 - 40));
        const std::string name = u->name ? u->name : gm->getUnitName(u->type);
        EnemyBase* unit = createUnit(u->type, u->side, false, at, name, 1, "workerAxeStand1.png");
        if (!unit) return true;
        if (u->nodeName) unit->setName(u->nodeName);
        if (u->extras & kNpc) npcArray.pushBack(unit);
        if ((u->extras & kMirrored) && gm->nextScene == GameManager::kStoryIntroScene) unit->setFlippedX(true);
        if ((u->extras & kAllied) && u->side == Movable::kPlayerSide) unit->isAlli = true;
        if (u->attackAt >= 0) unit->scheduledAttackTime = u->attackAt;
        if (u->extras & kZombie) unit->isZombie = true;
        if (u->extras & kZombieRules) {
            // Gives oneSec a value from 1.0 to 1.9 and slows the unit by 0 to 59, so zombies
            // placed side by side do not keep the same pace.
            unit->oneSec = float(rand() % 10) * 0.1f + 1.0f;
            unit->extraSpeed -= rand() % 60;
        }
        return true;
    }
    if (const BuildingCode* b = findCode(kBuildingCodes, code)) {
        const float scale = (b->extras & kScaled) ? imageScale : 1.0f;
        const Vec2 at = p + Vec2(b->offsetX * scale, b->offsetY * scale);
        EnemyBase* building = createUnit(b->type, b->side, true, at, b->name, 1, b->frame);
        if (!building) return true;
        // Takes the tile's position p and not the shifted one, because width and height count
        // tiles from where the code stood.
        setOccupy(p, b->width, b->height, true, building);
        if ((b->extras & kAllied) && b->side == Movable::kPlayerSide) building->isAlli = true;
        if (b->extras & kTargets) building->canFindTarget = true;
        if (b->extras & kProduction) building->startProductSchedule();
        if (b->extras & kRedFlag) addBuildingDeco(building, "redFlag0.png", "redFlag", Vec2(232, 335));
        if (b->extras & kPropeller) addBuildingDeco(building, "airportPropeller0.png", "propeller", Vec2(134, 206));
        if (b->extras & kFood) addFoodMax(getFoodGive(UnitType::kFarm));
        if (b->extras & kSmoke) {
            // The timer runs on the building whose pointer it holds, so it does not need to be
            // stopped separately when the building goes.
            building->schedule([building](float dt) { building->makingSmoke(dt); }, 1.7f, "makingSmoke");
            // Worked out once from the position at placement, so it does not follow if the
            // building is moved.
            building->smokePoint = building->getPosition() + Vec2(110, 110);
        }
        if (b->extras & kMine) {
            building->setTag(0);
            building->unitID = mutualID++;
        }
        if (b->waves.unit >= 0) {
            building->scheduledProductUnit = b->waves.unit;
            building->scheduledProductUnitCount = b->waves.count;
            building->scheduledProductTime = b->waves.time;
        }
        return true;
    }
    if (isIn(kCastleCodes, code)) {
        // In multiplayer the host leaves out 64 and the guest leaves out 59, so each device builds
        // one start castle from the map. Codes 40 and 99 are kept on both.
        const bool dropped = isMultiplay && ((code == 59 && !MultiplayManager::getInstance()->isHost) ||
                                             (code == 64 && MultiplayManager::getInstance()->isHost));
        if (dropped) return false;
        placeCastle(code, p);
        return true;
    }
    if (isIn(kStartWorkerCodes, code)) return placeStartWorker(code, p);
    switch (code) {
        case kBlocker:
            placeBlocker(x, y, p);
            return true;
        case kSupportPoint:
            supportPointArray->addControlPoint(p);
            return true;
        case kHeroPoint:
            heroPointArray->addControlPoint(p);
            return true;
        case kCameraStart:
            // In multiplayer the camera goes to the player's start castle instead, and this marker
            // would pull it away.
            if (!isMultiplay) centreCameraOn(p);
            return true;
        default:
            log("stage map: unknown placement code %d at (%d, %d) skipped", code, x, y);
            return true;
    }
}

// Handles the four castle codes. In multiplayer it counts on placeCode having dropped the other
// player's start castle, since it gives whichever of 59 and 64 arrives to this device's player.
void HelloWorld::placeCastle(int code, Vec2 p) {
    GameManager* gm = GameManager::getInstance();
    MultiplayManager* mm = MultiplayManager::getInstance();
    // type is what the unit is, and look picks the picture, the flag and the number given to
    // createdUnit. They can differ: a multiplayer castle of race 1 keeps type 7 but has look 29.
    int type = 7, side = Movable::kPlayerSide, look = 7;
    if (code == 40 || code == 99) side = Movable::kEnemySide;
    if (isMultiplay && (code == 59 || code == 64)) {
        // The start castle of this device's player.
        centreCameraOn(p);
        side = Movable::kPlayerSide;
        if (mm->heroRace == 1) look = 29;
        addFoodMax(getFoodGive(UnitType::kCastle));
    } else {
        // Outside multiplayer 59 is the player's castle and 64 that of an ally who is still
        // waiting.
        if (code == 64) side = Movable::kWaitingAlly;
        addFoodMax(getFoodGive(UnitType::kCastle));
    }
    if (code == 40) type = 32;
    // Cut to whole numbers, so the position passed to createdUnit equals the one used here. With
    // an imageScale of 0.5, (525, 975) becomes (600, 925).
    const Vec2 at(float(int(p.x + 150 * imageScale)), float(int(p.y - 100 * imageScale)));
    EnemyBase* castle = createUnit(type, side, true, at, gm->getUnitName(type), 1, getSpriteNameForUnit(look));
    if (!castle) return;
    if (isMultiplay) {
        if (mm->heroRace == 1) castle->unitName = "hq";
        // Comes after the null check because it needs the unitID that the castle was given.
        mm->createdUnit(castle->unitID, look, int(at.x), int(at.y), 0);
    }
    // Centring on a castle near the bottom can push the layer above 0. With a view 640 high at
    // scale 1 and p.y at 200 the layer would stand at 120, and it is brought back to 0.
    if (getPositionY() > 0) setPositionY(0);
    setOccupy(p, 4, 3, true, castle);
    castle->startProductSchedule();
    if (look == 7) addBuildingDeco(castle, "blueFlag0.png", "blueFlag", Vec2(192, 255));
    if (look == 29) addBuildingDeco(castle, "redFlag0.png", "redFlag", Vec2(232, 335));
    if (code == 40) {
        // The same three fields that placeCode fills from a building's waves: unit 31, one at a
        // time, time 25.
        castle->scheduledProductUnit = 31;
        castle->scheduledProductUnitCount = 1;
        castle->scheduledProductTime = 25;
    }
}

// Returns false only when the worker belongs to the other device. A failed creation still returns
// true, because the code has been dealt with.
bool HelloWorld::placeStartWorker(int code, Vec2 p) {
    GameManager* gm = GameManager::getInstance();
    MultiplayManager* mm = MultiplayManager::getInstance();
    int type = 0, side = code == 8 ? Movable::kPlayerSide : Movable::kWaitingAlly;
    if (isMultiplay) {
        // Exactly one start worker per device: the host's is 8, the guest's 65.
        if ((code == 8) != mm->isHost) return false;
        side = Movable::kPlayerSide;
        if (mm->heroRace == 1) type = 45;
    }
    EnemyBase* worker = createUnit(type, side, false, p, gm->getUnitName(type), 1, "workerAxeStand1.png");
    // Reported only once the worker exists. The position is cut to whole numbers for the message
    // alone; the worker itself stands on p.
    if (worker && isMultiplay) mm->createdUnit(worker->unitID, worker->unitType, int(p.x), int(p.y), 0);
    return true;
}

void HelloWorld::placeBlocker(int x, int y, Vec2 p) {
    // Number of the blocker in the order of the tile walk. It is the last part of the blockerOn
    // lookup and also the sprite's tag, so changing the walk would tie stored states to other
    // blockers.
    const int n = static_cast<int>(blockerArray.size());
    int a = 0, b = -1, c = -1;
    // A strStage of 3_2_1 gives a = 3, b = 2 and c = 1. With fewer than three parts the defaults
    // 0, -1 and -1 stay.
    const ValueVector numbers = GameManager::split(strStage, "_");
    if (numbers.size() >= 3) {
        a = numbers[0].asInt();
        b = numbers[1].asInt();
        c = numbers[2].asInt();
    }
    const bool on = storeKey::blockerOn(a, b, c, n);
    Sprite* blocker = Sprite::createWithSpriteFrameName(on ? "blocker0.png" : "blocker5.png");
    // The deco layer has to agree with the picture: a blocker that is on leaves its gid on the
    // tile, and one that is off clears it.
    setTileGID(decoLayer, on ? kBlockerOnGid : 0, Vec2(float(x), float(y)));
    batch->addChild(blocker, 1, n);
    blocker->setPosition(p);
    // The bounding box depends on the position, so this must follow setPosition. A lower edge at
    // 300 gives -315 and one at 100 gives -115, so blockers further down are drawn in front.
    blocker->setLocalZOrder(on ? int(-15 - blocker->getBoundingBox().getMinY()) : -1000);
    blockerArray.pushBack(blocker);
    char name[32];
    // Records the tile in the name, such as 12_7 for column 12 and row 7, so it can be read back
    // from the sprite.
    std::snprintf(name, sizeof name, "%d_%d", x, y);
    blocker->setName(name);
}

// Moves the layer so that p shows at mid-height and 50 scaled units right of the middle. For a 960
// x 640 view at scale 1, p = (1000, 800) gives (-470, -480), which puts p at (530, 320).
void HelloWorld::centreCameraOn(Vec2 p) {
    setPosition(Vec2(size.width / 2 + 50 * layerScale - p.x * layerScale, size.height / 2 - p.y * layerScale));
}

// The decoration is a child of the building, so it moves and goes with it. The offset is given for
// an imageScale of 1: (232, 335) becomes (116, 167.5) at 0.5.
void HelloWorld::addBuildingDeco(EnemyBase* building, const char* frame, const char* animation, Vec2 offset) {
    Sprite* deco = Sprite::createWithSpriteFrameName(frame);
    building->addChild(deco);
    deco->setPosition(offset * imageScale);
    GameManager::getInstance()->runAnimation(deco, animation, true, false);
}

// Lays the birds out as a growing triangle of rows of 1, 2, 3 and so on. Twenty birds fill five
// rows (15) and five places of the sixth.
void HelloWorld::releaseBirds() {
    GameManager* gm = GameManager::getInstance();
    float rowLength = 1.0f;
    int place = 0;
    // Taking off the layer's position makes the flock start near the visible part of the map,
    // wherever the camera has been moved.
    const int bx = int(100 - getPositionX()), by = int(-400 - getPositionY());
    for (int k = 0; k < kBirdCount; ++k) {
        Sprite* bird = Sprite::createWithSpriteFrameName("bird0.png");
        gm->runAnimation(bird, frameName("bird%d", rand() % 3).c_str(), true, false);
        batch->addChild(bird);
        // The random 200 to 599 breaks up the rows. For the first bird the sum is bx - 45 plus
        // that amount, so it starts between bx + 155 and bx + 554.
        const float px = float(bx) - rowLength * 90 / 2 + 90.0f * float(place) + float(rand() % 400 + 200);
        const float py = float(by) - rowLength * 90 - 100.0f * float(place) + float(rand() % 400 + 200);
        bird->setPosition(Vec2(px, py));
        ++place;
        bird->setRotation(float(rand() % 30 + 20));
        bird->setScale(float(rand() % 60) * 0.01f + 0.7f);
        const Vec2 flight(float(rand() % 200 + 2000), float(rand() % 400 + 2200));
        // Flight time depends on the starting scale, 0.7 to 1.29: the smallest birds need about
        // 2.9 s and the largest about 1.6 s. The scale must therefore be set before this line.
        bird->runAction(Sequence::create(DelayTime::create(0.3f), MoveBy::create(2.0f / bird->getScale(), flight),
                                         RemoveSelf::create()));
        // Runs beside the flight and changes the size on the way, but not the flight time, which
        // is already fixed. For larger birds RemoveSelf comes before it is finished.
        bird->runAction(
            Sequence::create(DelayTime::create(0.3f), ScaleTo::create(2.0f, float(rand() % 60) * 0.01f + 0.7f)));
        if (float(place) >= rowLength) {
            rowLength += 1;
            place = 0;
        }
    }
}

// Places nobody when there are no hero points, no HUD, in the own-base scene, in a raid or in hard
// mode. Later code relies on the first test, since it takes 1 from the number of points.
void HelloWorld::placeDeckHeroes() {
    GameManager* gm = GameManager::getInstance();
    HudLayer* hud = gm->getHudLayer();
    if (heroPointArray->count() == 0 || gm->nextScene == GameManager::kOwnBaseScene || !hud || hud->isRaid ||
        difficultyMode == kHardMode)
        return;
    const std::vector<UnitInfo> deck = gm->getHeroDeck();
    for (size_t i = 0; i < deck.size(); ++i) {
        const UnitInfo* info = &deck[i];
        // An empty slot is passed over but still counts in i, so the heroes after it keep their
        // own points and their place before or after the limit of six.
        if (info->unitType < 0) continue;
        // Heroes beyond the last point share it: with three points, slot 1 takes the second, and
        // slot 2 and all later ones take the third.
        const size_t point = std::min(i, heroPointArray->count() - 1);
        EnemyBase* hero =
            createUnit(info->unitType, Movable::kPlayerSide, false, heroPointArray->getControlPointAtIndex(point),
                       gm->getUnitName(info->unitType), 1, "workerAxeStand1.png");
        if (!hero) continue;
        hero->rank = info->rank;
        setHeroLevelInfo(hero, info->level);
        // Held back: the hero exists with rank and level set, but hidden. heroListToCreate takes
        // it before unitsToCreateArray lets it go, so it is always in a list while it changes
        // over.
        if (i >= kFieldHeroes) {
            heroListToCreate.pushBack(hero);
            hero->setVisible(false);
            if (hero->spine) hero->spine->setVisible(false);
            unitsToCreateArray.eraseObject(hero);
        } else {
            heroList.pushBack(hero);
            hero->setLocalZOrder(depthOf(hero));
            // The skeleton has a visibility and depth of its own, so both must be set along with
            // the hero's.
            if (hero->spine) hero->spine->setLocalZOrder(hero->getLocalZOrder());
        }
    }
}
