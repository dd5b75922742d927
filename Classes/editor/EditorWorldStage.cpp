// The editor's stage set-up: the template's "unit" layer becomes objects (the
// shipped template has none; other templates may), "deco" gid 50 plants
// trees, soil and ground get a new random look each time the editor opens,
// and a flock of birds crosses the first view. It ends by starting the step.
#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/MapDressing.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "editor/EditorWorld.h"
#include "render/Sprite.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXObjectGroup.h"
#include "tilemap/TMXTiledMap.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// What an object of the "unit" layer carries beyond its type and side.
enum : unsigned {
    // Each extra is one bit, so a table row joins several with |: the hero's kNpc | kHero is 16 +
    // 32 = 48. placeUnitLayerCode tests kAlly for units and buildings alike, but the other bits in
    // only one of its two branches, so a building bit on a unit row does nothing.
    kAlly = 1u << 0,        // an own-side object drawn as allied (isAlli)
    kScattered = 1u << 1,   // a little off the tile centre
    kZombie = 1u << 2,      // isZombie
    kZombieLook = 1u << 3,  // its own second length and a slower walk
    kNpc = 1u << 4,         // a story character
    kHero = 1u << 5,        // the story hero
    kNearSight = 1u << 6,   // watches a smaller circle
    kTargets = 1u << 7,     // canFindTarget
    kProduction = 1u << 8,  // starts its production schedule
    kFood = 1u << 9,        // raises the food maximum by its food
    kSmoke = 1u << 10,
    kRedFlag = 1u << 11,
    kBlueFlag = 1u << 12,
    kPropeller = 1u << 13,
    kMineTag = 1u << 14,    // tagged 0
};

// The sides of the tables (Movable::Side).
constexpr int kOwn = Movable::kPlayerSide, kFoe = Movable::kEnemySide, kNeutral = Movable::kNeutralSide,
              kWaiting = Movable::kWaitingAlly;

constexpr int kNearSightDistance = 300000;
// Handed to createUnit for every row of kUnitCodes, whatever the unit's type; buildings pass their
// own frame instead.
const char* const kUnitSprite = "workerAxeStand0.png";

struct UnitCode {
    int gid, type, side;
    const char* name;
    const char* renamed;  // the node name it gets afterwards, or null
    unsigned extras;
    // Zero would count as a real time, because the test is >= 0. Gid 16 and gid 36 are both enemy
    // trolls, but only 36 sets the field, to 300.
    int attackAt;  // scheduledAttackTime, -1 for none
};
// Gids must be unique here and across kBuildingCodes: findCode takes the first match, and this
// table is searched before the buildings. Gids 30 and 77 differ only in kZombie, so 77 walks
// slower like 30 but does not get isZombie set.
const UnitCode kUnitCodes[] = {
    {6, UnitType::kCatapult, kOwn, "catapult", nullptr, 0, -1},
    {7, UnitType::kHelicopter, kOwn, "helicopter", nullptr, 0, -1},
    {8, UnitType::kWorker, kOwn, "workerAxe", nullptr, 0, -1},
    {65, UnitType::kWorker, kWaiting, "workerAxe", nullptr, 0, -1},
    {9, UnitType::kSwordman, kOwn, "swordman", nullptr, kNearSight, -1},
    {66, UnitType::kSwordman, kWaiting, "swordman", nullptr, 0, -1},
    {10, UnitType::kArcher, kOwn, "archer", nullptr, 0, -1},
    {67, UnitType::kArcher, kWaiting, "archer", nullptr, 0, -1},
    {5, UnitType::kSwordman, kOwn, "swordman", "hero", kNpc | kHero, -1},
    {4, UnitType::kOrcAxe, kFoe, "orcAxe", "orc", kNpc, -1},
    {14, 34, kFoe, "wizard", "undead", kNpc, -1},
    {16, UnitType::kTroll, kFoe, "troll", nullptr, 0, -1},
    {84, UnitType::kTroll, kOwn, "troll", nullptr, kAlly, -1},
    {36, UnitType::kTroll, kFoe, "troll", nullptr, 0, 300},
    {17, UnitType::kGoblinBomb, kFoe, "goblinBomb", nullptr, 0, -1},
    {85, UnitType::kGoblinBomb, kOwn, "goblinBomb", nullptr, kAlly, -1},
    {37, UnitType::kGoblinBomb, kFoe, "goblinBomb", nullptr, 0, 150},
    {18, UnitType::kGoblin, kFoe, "goblin", nullptr, 0, -1},
    {86, UnitType::kGoblin, kOwn, "goblin", nullptr, kAlly, -1},
    {38, UnitType::kGoblin, kFoe, "goblin", nullptr, 0, 120},
    {19, UnitType::kOrcAxe, kFoe, "orcAxe", nullptr, kScattered, -1},
    {27, UnitType::kOrcAxe, kFoe, "orcAxe", nullptr, kScattered, 180},
    {28, UnitType::kOrcAxe, kFoe, "orcAxe", nullptr, kScattered, 60},
    {39, UnitType::kOrcAxe, kFoe, "orcAxe", nullptr, kScattered, 300},
    {88, UnitType::kOrcAxe, kOwn, "orcAxe", nullptr, kScattered | kAlly, -1},
    {20, UnitType::kOrcSpear, kFoe, "orcSpear", nullptr, 0, -1},
    {87, UnitType::kOrcSpear, kOwn, "orcSpear", nullptr, kAlly, -1},
    {26, UnitType::kOrcSpear, kFoe, "orcSpear", nullptr, 0, 180},
    {30, UnitType::kZombieSwordman, kFoe, "zombieSwordman", nullptr, kZombie | kZombieLook, -1},
    {77, UnitType::kZombieSwordman, kFoe, "zombieSwordman", nullptr, kZombieLook, -1},
    {29, UnitType::kZombieOrcAxe, kFoe, "zombieOrcAxe", nullptr, kZombie | kZombieLook, -1},
    {76, UnitType::kZombieOrcAxe, kFoe, "zombieOrcAxe", nullptr, kZombieLook, -1},
};

struct Production {
    int unit, count, seconds;
};
// Only the unit is tested, so -1 there is what switches the scheduled production off.
constexpr Production kNoProduction{-1, -1, -1};
struct BuildingCode {
    int gid, type, side;
    unsigned extras;
    const char* name;
    const char* frame;
    // In every row the x part is (width - 1) * 50, which centres the picture over its tiles: 50
    // for a width of 2, 100 for 3, 150 for 4. Keep this when adding a row or changing a width.
    Vec2 offset;  // of the sprite from the first tile's centre
    int width, height;
    Production production;
};
// Rows may share a type and differ in side or production. Gids 70, 78, 79, 80 and 46 are all enemy
// type 29; 78 carries {23, 5, 120}, which becomes scheduled unit 23, count 5, time 120, while 70
// schedules nothing.
const BuildingCode kBuildingCodes[] = {
    {69, 28, kFoe, kTargets, "bunker", "bunker.png", {50, 0}, 2, 2, kNoProduction},
    {89, 28, kOwn, kTargets | kAlly, "bunker", "bunker.png", {50, 0}, 2, 2, kNoProduction},
    {70, 29, kFoe, kTargets | kRedFlag, "hq", "hq.png", {150, -50}, 4, 3, kNoProduction},
    {78, 29, kFoe, kTargets | kRedFlag, "hq", "hq.png", {150, -50}, 4, 3, {23, 5, 120}},
    {79, 29, kFoe, kTargets | kRedFlag, "hq", "hq.png", {150, -50}, 4, 3, {23, 3, 90}},
    {80, 29, kFoe, kTargets | kRedFlag, "hq", "hq.png", {150, -50}, 4, 3, {23, 2, 60}},
    {46, 29, kFoe, kTargets | kRedFlag, "hq", "hq.png", {150, -50}, 4, 3, {30, 1, 30}},
    {90, 29, kOwn, kTargets | kRedFlag | kAlly, "hq", "hq.png", {150, -50}, 4, 3, kNoProduction},
    {68, 8, kOwn, kProduction, "factory", "factory.png", {100, -100}, 3, 3, kNoProduction},
    {54, 9, kOwn, kFood | kSmoke, "farm", "farm.png", {100, 0}, 3, 2, kNoProduction},
    {55, 10, kOwn, 0, "lumberMill", "lumberMill.png", {100, -100}, 3, 3, kNoProduction},
    {56, 5, kOwn, kProduction | kPropeller, "airport", "airport.png", {100, -100}, 3, 3, kNoProduction},
    {57, 11, kNeutral, kMineTag, "mine", "mine.png", {100, -100}, 3, 3, kNoProduction},
    {58, 6, kOwn, kProduction, "barracks", "barracks.png", {100, -100}, 3, 3, kNoProduction},
    {59, 7, kOwn, kFood | kProduction | kBlueFlag, "castle", "castle.png", {150, -100}, 4, 3, kNoProduction},
    {40, 32, kFoe, kFood | kProduction | kBlueFlag, "castle", "castle.png", {150, -100}, 4, 3, {31, 1, 25}},
    {64, 7, kWaiting, kFood | kProduction | kBlueFlag, "castle", "castle.png", {150, -100}, 4, 3, kNoProduction},
    {60, 12, kOwn, kTargets, "watcherTower", "watcherTower.png", {50, 0}, 2, 2, kNoProduction},
    {100, 12, kFoe, kTargets, "watcherTower", "watcherTower.png", {50, 0}, 2, 2, kNoProduction},
};

// Looping decorations of buildings: a child sprite at a point of the building's own picture.
struct BuildingDeco {
    unsigned extra;
    const char* frame;
    const char* animation;
    Vec2 at;
};
const BuildingDeco kBuildingDecos[] = {
    {kRedFlag, "redFlag0.png", "redFlag", {232, 335}},
    {kBlueFlag, "blueFlag0.png", "blueFlag", {192, 255}},
    {kPropeller, "airportPropeller0.png", "propeller", {134, 206}},
};
constexpr float kSmokeInterval = 1.7f;
const Vec2 kSmokeOffset(-18, 110);

// Gate and trigger sprites of the action game, keyed by the stage numbers and their order.
enum MarkerGid { kNothingGid = 106, kCameraGid = 63, kGateGid = 619, kTriggerGid = 629 };
constexpr int kGateClosedGid = 138;

// Added to a soil tile's gid to get its other look, so gid 12 becomes 82. The tileset needs a
// matching tile 70 places after each soil tile.
constexpr int kSoilVariant = 70;
constexpr float kBubbleInterval = 0.1f;

constexpr int kBirdCount = 20;
constexpr float kBirdSpacing = 90, kBirdRowDrop = 100;
constexpr float kBirdFlight = 2.0f;

template <class T, size_t N>
const T* findCode(const T (&table)[N], int gid) {
    // A plain scan in table order. Null is an ordinary result that sends placeUnitLayerCode on to
    // its next kind of code.
    for (const T& entry : table)
        if (entry.gid == gid) return &entry;
    return nullptr;
}

std::string printed(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Gives 0.70 to 1.29 in steps of 0.01. It cannot reach zero, which matters because releaseBirds
// divides by the scale.
float randomBirdScale() { return float(rand() % 60) * 0.01f + 0.7f; }

}  // namespace

void EditorWorld::setStage(TMXTiledMap* map) {
    if (!map) return;
    GameManager* gm = GameManager::getInstance();
    gm->mapSize = map->getMapSize();
    if (Node* ground = map->getChildByTag(kStageLayerTag)) ground->setOpacity(255);
    TMXLayer* stageLayer = map->getLayer("stage");
    TMXLayer* soilLayer = map->getLayer("soil");
    TMXLayer* unitLayer = map->getLayer("unit");
    decoLayer = map->getLayer("deco");
    (void)map->getLayer("back");
    // Leaving here keeps isSetStageDone false and starts no callbacks, so the world stays idle.
    if (!stageLayer || !soilLayer || !unitLayer) {
        log("EditorWorld::setStage: the map lacks a stage, soil or unit layer; nothing set up");
        return;
    }
    // Deco tiles are the occupancy record and the trees, never drawn.
    if (decoLayer)
        decoLayer->setVisible(false);
    else
        log("EditorWorld::setStage: the template has no \"deco\" layer; no trees planted, no tile marked");

    const int w = int(mapSize.width), h = int(mapSize.height);
    // Tiles are visited column by column, and each column from y = 0 up. Gates and triggers are
    // numbered in the order they are met, and that number is part of their stored key, so swapping
    // the loops would pair saved states with other markers.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const Vec2 tile{float(x), float(y)};
            const Vec2 p = getPositionFromTileCoordinate(x, y);
            const int gid = int(unitLayer->getTileGIDAt(tile));
            if (gid != 0) {
                log("gid: %d", gid);
                placeUnitLayerCode(gid, x, y, p);
                // The code tile is cleared whatever placeUnitLayerCode did with it, even for an
                // unknown gid, so no code tile remains to be drawn.
                unitLayer->removeTileAt(tile);
            }
            if (getDecoGid(tile) == kTreeToPlantGid) createTree(p);
            const int soil = int(soilLayer->getTileGIDAt(tile));
            // About half of the soil tiles change. The soil >= 1 test keeps empty tiles empty;
            // without it a gid of 0 would turn into tile 70.
            if (rand() % 2 == 0 && soil >= 1) soilLayer->setTileGID(uint32_t(soil + kSoilVariant), tile);
            stageLayer->setTileGID(uint32_t(randomGroundGid()), tile);
        }
    }
    log("setStage map done");
    (void)map->getObjectGroup("Object");
    log("setStage object map done");

    schedule([this](float dt) { gravityUpdate(dt); }, "gravityUpdate");
    // The copied simulation's passes; their lists stay empty in the editor.
    schedule([this](float dt) { gravityUpdateForCoins(dt); }, "gravityUpdateForCoins");
    schedule([this](float dt) { gravityUpdateForStraight(dt); }, "gravityUpdateForStraight");
    schedule([this](float dt) { gravityUpdateForCustomMoving(dt); }, "gravityUpdateForCustomMoving");
    schedule([this](float dt) { gravityUpdateForFlyingOrSwimingEnemies(dt); },
             "gravityUpdateForFlyingOrSwimingEnemies");
    schedule([this](float dt) { bubbleUpdate(dt); }, "bubbleUpdate");
    schedule([this](float dt) { makeSomeBubbles(dt); }, kBubbleInterval, "makeSomeBubbles");
    gm->isVideoRewardEnergy = gm->isVideoRewardAttack = gm->isVideoRewardCoins = false;
    map->setTag(0);
    resetPathState();
    isSetStageDone = true;
    // The flock starts relative to the world's position, which a camera tile may have set in the
    // loop above, so this has to come after it.
    releaseBirds();
    storeKey::store()->flush();
    log("setStage done");
}

void EditorWorld::placeUnitLayerCode(int gid, int x, int y, Vec2 p) {
    // A known code that places nothing; returning here keeps it out of the unknown-gid log at the
    // end.
    if (gid == kNothingGid) return;
    if (gid == kCameraGid) {
        // Moves the world so the tile lands 50 to the right of the window's centre. With a 1000 x
        // 600 window and p at (800, 400) the world goes to (-250, -100), and at scale 1 the tile
        // shows at (550, 300).
        setPosition(Vec2(-p.x + size.width / 2 + 50, -p.y + size.height / 2));
        log("camera init pos");
        return;
    }
    if (const UnitCode* u = findCode(kUnitCodes, gid)) {
        Vec2 at = p;
        if (u->extras & kScattered) {
            // The x shift runs from -20 to 19 and the y shift from -40 to -1, so these units
            // always stand below the tile centre.
            const int dx = rand() % 40 - 20;
            const int dy = rand() % 40 - 40;
            at = p + Vec2(float(dx), float(dy));
        }
        EnemyBase* unit = createUnit(u->type, u->side, false, at, u->name, 1, kUnitSprite);
        if (!unit) return;
        // The rename waits until after creation, so createUnit still receives the unit type's own
        // name, such as "swordman" for the hero.
        if (u->renamed) unit->setName(u->renamed);
        if (u->extras & kAlly) unit->isAlli = true;
        if (u->extras & kNearSight) unit->monitoringDistance = kNearSightDistance;
        if (u->extras & kNpc) npcArray.pushBack(unit);
        // If a template holds several hero tiles, the last one visited becomes hero, while all of
        // them stay in npcArray.
        if (u->extras & kHero) hero = unit;
        if (u->attackAt >= 0) unit->scheduledAttackTime = u->attackAt;
        if (u->extras & kZombie) unit->isZombie = true;
        if (u->extras & kZombieLook) {
            // The unit's own second lasts 1.0 to 1.9, and the line below takes 0 to 59 off its
            // speed, so a group of zombies does not move in step.
            unit->oneSec = float(rand() % 10) * 0.1f + 1.0f;
            unit->extraSpeed -= rand() % 60;
        }
        return;
    }
    if (const BuildingCode* b = findCode(kBuildingCodes, gid)) {
        EnemyBase* building = createUnit(b->type, b->side, true, p, b->name, 1, b->frame);
        if (!building) return;
        // The tiles are claimed from p, the first tile's centre, and only then is the sprite
        // shifted. An hq with p at (500, 900) claims its 4 x 3 tiles from there but is drawn at
        // (650, 850).
        setOccupy(p, b->width, b->height, true, building);
        building->setPosition(p + b->offset);
        if (b->extras & kAlly) building->isAlli = true;
        if (b->extras & kTargets) building->canFindTarget = true;
        if (b->extras & kFood) addFoodMax(getFoodGive(b->type));
        if (b->extras & kProduction) building->startProductSchedule();
        if (b->extras & kMineTag) building->setTag(0);
        if (b->extras & kSmoke) {
            // Reads the building's position after the offset was applied. A farm with p at (1000,
            // 500) stands at (1100, 500) and smokes from (1082, 610).
            building->smokePoint = building->getPosition() + kSmokeOffset;
            building->schedule([building](float dt) { building->makingSmoke(dt); }, kSmokeInterval, "makingSmoke");
        }
        for (const BuildingDeco& d : kBuildingDecos) {
            if (!(b->extras & d.extra)) continue;
            Sprite* deco = Sprite::createWithSpriteFrameName(d.frame);
            if (!deco) continue;
            deco->setPosition(d.at);
            building->addChild(deco);
            GameManager::getInstance()->runAnimation(deco, d.animation, true, false);
        }
        if (b->production.unit >= 0) {
            building->scheduledProductUnit = b->production.unit;
            building->scheduledProductUnitCount = b->production.count;
            building->scheduledProductTime = b->production.seconds;
        }
        return;
    }
    if (gid == kGateGid || gid == kTriggerGid) {
        // The marker's number is the count placed so far, with gates and triggers sharing one
        // sequence. A marker whose sprite cannot be made is not added, so the next one takes its
        // number.
        const int n = int(blockerArray.size());
        // Keyed by the action game's stage numbers and the marker's order; the editor has no stage
        // name, which reads as the numbers 0, -1, -1.
        const int a = 0, b = -1, c = -1;
        Sprite* marker = nullptr;
        if (gid == kGateGid) {
            const bool closed = storeKey::blockerOn(a, b, c, n);
            marker = Sprite::createWithSpriteFrameName(closed ? "blocker0.png" : "blocker5.png");
            // The gate's state also goes into the deco layer: a closed gate marks its tile with
            // kGateClosedGid and an open one resets it to kFreeGid.
            setDecoGid(Vec2(float(x), float(y)), closed ? kGateClosedGid : kFreeGid);
        } else {
            marker = Sprite::createWithSpriteFrameName("trigger.png");
            if (marker) marker->setFlippedX(storeKey::get(storeKey::kBlockerOn, a, b, c, n));
        }
        if (!marker) return;
        marker->setPosition(p);
        spriteBatch->addChild(marker, 1);
        blockerArray.pushBack(marker);
        return;
    }
    log("EditorWorld: unknown unit layer gid %d at %d,%d; nothing placed", gid, x, y);
}

void EditorWorld::releaseBirds() {
    GameManager* gm = GameManager::getInstance();
    // Subtracting the world's position turns a window point into a world point. With the world at
    // (-250, -100), the window's (600, 100) becomes (850, 200).
    const int bx = int(600 - getPositionX()), by = int(100 - getPositionY());
    int row = 1, column = 0;
    for (int k = 0; k < kBirdCount; ++k) {
        Sprite* bird = Sprite::createWithSpriteFrameName("bird0.png");
        // Ends the whole flock, not just this bird, since the same frame would be missing for the
        // rest.
        if (!bird) return;
        gm->runAnimation(bird, printed("bird%d", rand() % 3).c_str(), true, false);
        spriteBatchEffect->addChild(bird);
        const int jitterX = rand() % 400 + 200;
        const int jitterY = rand() % 400 + 200;
        // Row r is shifted left by half a spacing per row, and each further column goes right and
        // down. Row 3, column 2 starts at bx + 45, by - 470 before the jitter of 200 to 599 is
        // added on each axis.
        bird->setPosition(Vec2(float(bx) - float(row) * kBirdSpacing / 2 + kBirdSpacing * float(column) + float(jitterX),
                               float(by) - float(row) * kBirdSpacing - kBirdRowDrop * float(column) + float(jitterY)));
        bird->setRotation(float(rand() % 30 + 20));
        bird->setScale(randomBirdScale());
        const int flightX = rand() % 200 + 2000;
        const int flightY = rand() % 400 + 2200;
        // Bigger birds cross faster: a scale of 0.7 takes about 2.9 seconds, 1.29 about 1.6. The
        // scale is read before the ScaleTo below starts changing it, and RemoveSelf takes the bird
        // out of the tree when its flight ends.
        bird->runAction(Sequence::create(MoveBy::create(kBirdFlight / bird->getScale(), Vec2(float(flightX), float(flightY))),
                                         RemoveSelf::create()));
        bird->runAction(ScaleTo::create(kBirdFlight, randomBirdScale()));
        ++column;
        // Row r holds r birds, so the flock forms a triangle: five full rows use 15 birds, and the
        // last 5 of the 20 begin a sixth row.
        if (row <= column) {
            column = 0;
            ++row;
        }
    }
}
