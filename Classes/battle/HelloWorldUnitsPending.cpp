// TEMPORARY (units work): minimal definitions of battle-world operations that
// the unit code and its tests call, written from their specified behaviour
// until the world's own sources (scene, tiles, factory, economy, removal of the
// dead) land. Delete this file when they do; nothing else refers to it.
#include <cmath>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "core/GameManager.h"
#include "render/DrawNode.h"
#include "render/Label.h"
#include "render/SpriteBatchNode.h"
#include "skeleton/SkeletonAnimation.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"
#include "units/EnemyBase.h"

using namespace engine;

// The fog cell type comes with the fog sources; the world's lists only need it complete.
class Fog : public engine::Sprite {};

namespace {
constexpr float kTile = 50;
// Gid that marks a deco tile as taken by a footprint; setOccupy writes 0 to free the tile again.
constexpr int kOccupiedGid = 48;
struct GidRange {
    int first, last;
};
// Both ends of a range block: 145 blocks, 146 does not.
const GidRange kSoilBlocks[] = {{141, 145}, {151, 155}, {161, 163}};

// Tests the bounds of the tileState array, not of the map: a tile beyond a smaller map still
// passes if it lies within kMaxMapTiles.
bool insideGrid(int x, int y) {
    return x >= 0 && y >= 0 && x < GameManager::kMaxMapTiles && y < GameManager::kMaxMapTiles;
}
// The bounds test must stay in front of the array read. A tile outside the grid reads as not
// blocked.
bool blockedInGrid(const Vec2& tile) {
    const int x = int(tile.x), y = int(tile.y);
    return insideGrid(x, y) && GameManager::getInstance()->tileState[x][y] > 0;
}

struct TypeTime {
    int type;
    float seconds;
};
// Creation time by type. A type left out, such as 1 or 9, gets the 10 seconds of
// getUnitCreateTime.
const TypeTime kCreateTimes[] = {{0, 8},  {25, 8},  {45, 8},  {2, 15},  {4, 15},  {10, 15}, {23, 15}, {3, 30},
                                 {8, 30}, {43, 30}, {5, 25},  {6, 20},  {24, 20}, {26, 20}, {42, 20}, {7, 40},
                                 {27, 40}, {29, 40}, {12, 12}, {28, 12}, {40, 35}, {41, 35}};

struct TypeFrame {
    int type;
    const char* frame;
};
// Standing frame by type. Types may share a frame (7 and 32, 29 and 33), so a type cannot be found
// back from its frame.
const TypeFrame kFrames[] = {
    {0, "workerAxeStand0.png"}, {45, "goblinAxeStand0.png"}, {1, "swordmanStand0.png"}, {11, "mine.png"},
    {27, "trollStand0.png"},    {25, "goblinStand0.png"},    {26, "goblinBombStand0.png"}, {24, "orcSpearStand0.png"},
    {23, "orcAxeStand0.png"},   {2, "archerStand0.png"},     {4, "helicopter0.png"},     {3, "catapult0.png"},
    {30, "zombieOrc0.png"},     {31, "zombieHuman0.png"},    {7, "castle.png"},          {32, "castle.png"},
    {9, "farm.png"},            {6, "barracks.png"},         {10, "lumberMill.png"},     {12, "watcherTower.png"},
    {28, "bunker.png"},         {29, "hq.png"},              {33, "hq.png"},             {42, "axeport.png"},
    {43, "statueHouse.png"},    {41, "alter.png"},           {46, "barbecue.png"},       {5, "airport.png"},
    {8, "factory.png"},         {38, "undergroundBunker.png"}, {39, "trigger.png"},      {44, "tree3_0.png"},
    {40, "wizardStand0.png"}};
}  // namespace

// The world comes back autoreleased, so the caller must add it to a parent or retain it. When init
// fails the destructor runs on a half-built world, and null is returned.
HelloWorld* HelloWorld::create() {
    auto* world = new HelloWorld();
    if (world->init()) {
        world->autorelease();
        return world;
    }
    delete world;
    return nullptr;
}

bool HelloWorld::init() {
    size = Director::getInstance()->getVisibleSize();
    // Registered before the first step that can fail; the destructor takes the registration back
    // if init gives up afterwards.
    GameManager::getInstance()->setCurrentStageLayer(this);
    if (!Layer::init()) return false;
    center = Vec2(size.width / 2, size.height / 2);
    isPaused = false;
    spriteBatchBuilding = SpriteBatchNode::create("MossbrandNV.png", 29);
    addChild(spriteBatchBuilding, 10);
    batch = Node::create();
    addChild(batch, 10);
    enemyPointArray = PointArray::create(100);
    // The three point arrays are no node's children, so these retains keep them alive; the
    // destructor holds the matching releases.
    enemyPointArray->retain();
    supportPointArray = PointArray::create(100);
    supportPointArray->retain();
    heroPointArray = PointArray::create(100);
    heroPointArray->retain();
    draw = DrawNode::create(2);
    addChild(draw, 125);
    // Made directly rather than through createUnit, so it takes no unit ID and enters no unit
    // list. Zero opacity and the untouchable flag keep it out of play.
    targetHand = EnemyBase::createEnemy(0, 0, 0, "workerAxeStand0.png");
    batch->addChild(targetHand, 110);
    targetHand->setOpacity(0);
    targetHand->untouchable = true;
    maxLayerScale = 2.0f;
    minLayerScale = 1.0f;
    setScale(layerScale);
    // Scaling must happen about the lower left corner, because toWorldPoint turns a screen point
    // into a world point with (screen - position) / layerScale alone.
    setAnchorPoint(Vec2(0, 0));
    return true;
}

HelloWorld::~HelloWorld() {
    for (PointArray* points : {enemyPointArray, supportPointArray, heroPointArray})
        if (points) points->release();
    GameManager* gm = GameManager::getInstance();
    // Another world may have registered itself before this one is destroyed; its registration must
    // survive.
    if (gm->getWorld() == this) gm->setCurrentStageLayer(nullptr);
}

Vec2 HelloWorld::getCoordinateFromPosition(Vec2 pos) { return getCoordinateFromPosition(pos, theMap); }

// Turns a world point into a tile, with rows counted from the top. On a map 40 tiles high, (120,
// 1930) gives column floor(2.4) = 2 and row floor((2000 - 1930) / 50) = 1. A point on a tile's top
// edge belongs to that tile: y 1950 is still row 1. Without a map the world's own mapSize is used.
Vec2 HelloWorld::getCoordinateFromPosition(Vec2 pos, TMXTiledMap* map) {
    const Size tiles = map ? map->getMapSize() : mapSize;
    const float width = std::floor(tiles.width), height = std::floor(tiles.height);
    float x = std::floor(pos.x / kTile);
    float y = std::floor((height * kTile - pos.y) / kTile);
    // Points off the map land on the nearest border tile, so callers cannot tell them from points
    // inside. The lower bound is applied last: a map of width 0 gives column 0, not -1.
    x = std::fmax(0.0f, std::fmin(x, width - 1));
    y = std::fmax(0.0f, std::fmin(y, height - 1));
    return Vec2(x, y);
}

// Gives the centre of the tile, without clamping. On a map 40 tiles high, tile (2, 1) gives (125,
// 1925), which getCoordinateFromPosition turns back into (2, 1).
Vec2 HelloWorld::getPositionFromTileCoordinate(int x, int y) {
    const float height = theMap ? theMap->getMapSize().height : mapSize.height;
    return Vec2(float(x) * kTile + 25, (std::floor(height) - float(y) - 1) * kTile + 25);
}

Vec2 HelloWorld::getPositionFromTileCoordinate(Vec2 tile) {
    return getPositionFromTileCoordinate(int(tile.x), int(tile.y));
}

// The answer -1 means there is no such tile or no layer. It lies in no soil range, so isSoilBlock
// is false for it.
int HelloWorld::getTileGIDAt(TMXLayer* layer, Vec2 tile) {
    if (!layer || tile.x < 0 || tile.y < 0) return -1;
    const Size& size = layer->getLayerSize();
    if (tile.x >= size.width || tile.y >= size.height) return -1;
    return int(layer->getTileGIDAt(Vec2(std::floor(tile.x), std::floor(tile.y))));
}

void HelloWorld::setTileGID(TMXLayer* layer, int gid, Vec2 tile) {
    if (!layer) return;
    const Size& size = layer->getLayerSize();
    // A tile outside the layer is skipped, so a footprint that hangs over the edge is written only
    // in part.
    if (tile.x < 0 || tile.y < 0 || tile.x >= size.width || tile.y >= size.height) {
        log("invalied position");
        return;
    }
    layer->setTileGID(uint32_t(gid), Vec2(std::floor(tile.x), std::floor(tile.y)));
}

bool HelloWorld::isSoilBlock(int gid) {
    for (const GidRange& range : kSoilBlocks)
        if (gid >= range.first && gid <= range.last) return true;
    return false;
}

// Answers from the path grid, not from the deco layer: a change made by setOccupy shows here only
// after resetPathState has run.
bool HelloWorld::isOccupied(Vec2 tile) { return blockedInGrid(tile); }

// The tile under pos is the footprint's top left one, and rows run downwards: 3 x 2 from tile (4,
// 6) covers columns 4 to 6 and rows 6 to 7.
void HelloWorld::setOccupy(Vec2 pos, int width, int height, bool on, Movable* unit) {
    const Vec2 first = getCoordinateFromPosition(pos, theMap);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            setTileGID(decoLayer, on ? kOccupiedGid : 0, Vec2(first.x + float(i), first.y + float(j)));
    // With no unit the tiles are still written. Otherwise the start tile and size are stored
    // first, so that the approach points are refreshed with the new footprint in place;
    // onTouchesBegan later frees the tiles from these two fields.
    if (!unit) return;
    unit->buildingStartCoordinate = first;
    unit->buildingOccupySize = Size(float(width), float(height));
    unit->refreshApproachPoints();
}

// Rebuilds the path state of the whole map from the deco and soil layers, overwriting earlier
// values. Call it after tiles have changed, not before.
void HelloWorld::resetPathState() {
    GameManager* gm = GameManager::getInstance();
    const int width = int(mapSize.width), height = int(mapSize.height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Vec2 tile{float(x), float(y)};
            bool blocked = decoLayer && isDecoBlock(getTileGIDAt(decoLayer, tile));
            if (!blocked) blocked = isSoilBlock(getTileGIDAt(soilLayer, tile));
            gm->setPathState(x, y, blocked ? 1 : 0);
        }
}

// The rectangle is the visible part of the world plus a margin of 150 screen pixels left and below
// and 50 right and above. With the layer at (-300, -200), scale 1 and an 800 x 600 view, x runs
// from 150 to 1150 and y from 50 to 850.
bool HelloWorld::isInScreen(Vec2 pos) {
    const Vec2 layer = getPosition();
    const float s = layerScale > 0 ? layerScale : 1;
    const Rect screen(-(layer.x + 150) / s, -(layer.y + 150) / s, (size.width + 200) / s, (size.height + 200) / s);
    return pos.x >= screen.getMinX() && pos.x <= screen.getMaxX() && pos.y >= screen.getMinY() &&
           pos.y <= screen.getMaxY();
}

// Changes only the tiles. The building keeps its stored start tile and size, which suits lifting
// it for a move.
void HelloWorld::setOccupy(Vec2 pos, int width, int height, bool occupy) {
    const Vec2 first = getCoordinateFromPosition(pos, theMap);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            setTileGID(decoLayer, occupy ? kOccupiedGid : 0, Vec2(first.x + float(i), first.y + float(j)));
}

// Spending is a negative amount: -300 lowers gold by 300 and raises totalUsedGold by 300. Nothing
// stops gold from going below zero, so the caller checks the price first, as tryCreateUnit does.
void HelloWorld::addGold(int amount) {
    if (amount < 1) totalUsedGold -= amount;
    else totalEarnedGold += amount;
    gold += amount;
}

void HelloWorld::addLumber(int amount) {
    if (amount < 1) totalUsedLumber -= amount;
    else totalEarnedLumber += amount;
    lumber += amount;
}

// A unit that is not in the selection is left alone, its circle included.
void HelloWorld::deselect(Movable* unit) {
    auto* listed = dynamic_cast<EnemyBase*>(unit);
    if (!listed || !selectedArray.contains(listed)) return;
    selectedArray.eraseObject(listed);
    unit->showSelectedCircle(false);
}

void HelloWorld::updateMiniMapForNonMoving() {}
bool HelloWorld::checkClearGame() { return false; }

int HelloWorld::getUnitMaxHP(int type) { return GameManager::getInstance()->getUnitMaxHP(type); }
int HelloWorld::getUnitSP(int) { return 450; }
int HelloWorld::getUnitAP(int type) { return GameManager::getInstance()->getUnitAP(type); }
// From here to the attack times the type is ignored, so createUnit gives the same values to units
// of different types.
int HelloWorld::getUnitDP(int) { return 1; }
float HelloWorld::getUnitAttackRange(int) { return 300; }
int HelloWorld::getUnitAttackType(int) { return 0; }
int HelloWorld::getUnitAttackTargetType(int) { return 0; }
float HelloWorld::getUnitMonitoringDistance(int) { return 500; }
float HelloWorld::getUnitAttackCoolTime(int) { return 2; }
float HelloWorld::getUnitAttackHappenTime(int) { return 0.5f; }

float HelloWorld::getUnitCreateTime(int type) {
    for (const TypeTime& entry : kCreateTimes)
        if (entry.type == type) return entry.seconds;
    return 10;
}

namespace {
struct Price {
    int type, gold, lumber;
};
// Gold and lumber by type. A type left out, such as 11, costs nothing.
const Price kPrices[] = {{0, 200, 0},     {1, 300, 0},     {2, 200, 150},   {3, 500, 400},   {4, 150, 250},
                         {5, 600, 600},   {6, 800, 400},   {7, 1200, 800},  {8, 1000, 700},  {9, 400, 200},
                         {10, 900, 500},  {12, 600, 200},  {23, 250, 80},   {24, 150, 180},  {25, 230, 0},
                         {26, 300, 100},  {27, 550, 360},  {28, 700, 220},  {29, 1100, 800}, {40, 250, 550},
                         {41, 1500, 800}, {42, 900, 350},  {43, 1000, 500}, {45, 200, 0},    {46, 500, 150}};
// Points into the table, or is null for a type without a price; test it before use.
const Price* priceOf(int type) {
    for (const Price& p : kPrices)
        if (p.type == type) return &p;
    return nullptr;
}
}  // namespace

int HelloWorld::getGoldPriceForUnit(int type) { return priceOf(type) ? priceOf(type)->gold : 0; }
int HelloWorld::getLumberPriceForUnit(int type) { return priceOf(type) ? priceOf(type)->lumber : 0; }

std::string HelloWorld::getSpriteNameForUnit(int type) {
    for (const TypeFrame& entry : kFrames)
        if (entry.type == type) return entry.frame;
    return "workerAxeStand0.png";
}

Sprite* HelloWorld::getSpriteForUnit(int type) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(getSpriteNameForUnit(type));
    // Undoes the world's image scale: at 0.5 the sprite is drawn at twice its size.
    if (sprite && imageScale > 0) sprite->setScale(1 / imageScale);
    return sprite;
}

// Builds a unit, fills in its values and puts it on the map. Sides 0 and 1 count their IDs
// separately, so an ID is unique only together with its side; units of another side get 0. The
// charName goes to createEnemy, while name becomes the node's name.
EnemyBase* HelloWorld::createUnit(int type, int whichSide, bool isBuilding, Vec2 pos, const std::string& name,
                                  int scaleX, const std::string& charName) {
    int id = 0;
    if (whichSide == 0) id = ++nextHeroID;
    else if (whichSide == 1) id = ++nextEnemyID;
    const int hp = getUnitMaxHP(type);
    EnemyBase* unit = EnemyBase::createEnemy(type, hp, getUnitSP(type), charName.c_str());
    if (!unit) return nullptr;
    unit->unitID = id;
    unit->maxEnergy = unit->energy = hp;
    unit->setName(name);
    unit->unitName = name;
    unit->ap = getUnitAP(type);
    unit->dp = getUnitDP(type);
    unit->attackRange = int(getUnitAttackRange(type));
    unit->attackType = getUnitAttackType(type);
    unit->attackTargetType = getUnitAttackTargetType(type);
    unit->monitoringDistance = int(getUnitMonitoringDistance(type));
    unit->attackCoolTimeMax = getUnitAttackCoolTime(type);
    unit->attackHappenTime = getUnitAttackHappenTime(type);
    unit->setScaleX(float(scaleX));
    unit->rewardExp = unit->rewardCoin = 10;
    unit->runAnimation(0);
    unit->alliSide = whichSide;
    unit->desiredPosition = pos;
    unit->isEnemy = whichSide == 1;
    if (whichSide == 0) unit->isDetected = true;
    // The unit is only queued here; this method puts it in neither heroArray nor enemyArray.
    unitsToCreateArray.pushBack(unit);
    unit->isBuilding = isBuilding;
    if (isBuilding) {
        unit->setAnchorPoint(Vec2(0.5f, 0.5f));
        unit->canMove = false;
        // A building made here counts as finished at once.
        unit->isBuildingComplete = true;
        spriteBatchBuilding->addChild(unit);
    } else if (type == 22 || type == 44) {
        spriteBatchBuilding->addChild(unit);
        // These two types are not buildings but hold one tile, so they need a footprint before
        // their approach points are refreshed below.
        unit->buildingOccupySize = Size(1, 1);
        unit->buildingStartCoordinate = getCoordinateFromPosition(pos);
    } else {
        batch->addChild(unit);
    }
    unit->setPosition(pos);
    if (isBuilding || type == 22 || type == 44) unit->refreshApproachPoints();
    // Needs the position set above. Units lower on the map are drawn in front: a bottom edge at y
    // 100 gives -100, which lies over the -300 of one at y 300.
    unit->setLocalZOrder(int(-unit->getBoundingBox().getMinY()));
    unit->stop(true);
    if (type == 4 || type == 82) {
        unit->isFlying = true;
        // Replaces the order computed above, so it must come after it; 10 lies over ground units
        // of the same parent, whose order is zero or less while they stand on the map.
        unit->setLocalZOrder(10);
    }
    return unit;
}

void HelloWorld::setAfterBuildingProcess(Movable* building) {
    if (!building) return;
    building->stopAllActions();
    // The frame is taken from the type before it may change below: type 29 gets hq.png here, but
    // would get castle.png as type 7.
    building->setSpriteFrame(getSpriteNameForUnit(building->unitType));
    building->isBuildingComplete = true;
    // Has to come before the next step, which turns type 29 into 7; 7 is not in this test, so the
    // building would not be allowed to find targets.
    if (building->unitType == 12 || building->unitType == 28 || building->unitType == 29) building->canFindTarget = true;
    if (building->unitType == 29) building->unitType = 7;
    static const int kProducers[] = {7, 6, 5, 8, 29, 42, 43, 41};
    for (int type : kProducers)
        if (building->unitType == type) {
            building->startProductSchedule();
            break;
        }
    resetPathState();
}

// Takes a unit out of the world once; a second call returns at the isDead test. It erases from the
// unit lists, so do not call it while iterating over one of them.
void HelloWorld::removeDeadUnit(EnemyBase* unit) {
    if (!unit || unit->isDead) return;
    unit->isDead = true;
    // Leaving the lists and the parent can drop the last other references. This one keeps the unit
    // valid until the release at the end, after which it must not be touched.
    unit->retain();
    for (auto* list : {&heroArray, &enemyArray, &mutualArray, &readyHeroArray, &unitsToCreateArray, &selectedArray,
                       &heroList, &enemyHeroList})
        list->eraseObject(unit);
    if (unit->spine) unit->spine->removeFromParent();
    // Only units that can stand in the way cause the path grid to be rebuilt, which walks the
    // whole map.
    const bool blocks = unit->isBuilding || unit->unitType == 22 || unit->unitType == 44;
    unit->removeFromParent();
    if (blocks) resetPathState();
    unit->release();
}
