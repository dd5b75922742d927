// The unit factory of the battle world and the fixed per-type tables it reads:
// statistics, creation times, prices and sprite frames. Every unit, hero,
// worker, building, tree and gold mine of a battle is made by createUnit.
#include <vector>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "render/Sprite.h"
#include "render/SpriteBatchNode.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// One value shared by a group of unit type ids; ids in no group get the table's default.
struct Group {
    float value;
    std::vector<int> types;
};

// The first match wins, so a type listed in two groups of one table would silently get the earlier
// value. The search is linear and runs again for each getter call.
float lookup(const std::vector<Group>& table, int type, float fallback) {
    for (const Group& g : table)
        for (int t : g.types)
            if (t == type) return g.value;
    return fallback;
}

// Types 12, 28 and 29 are listed with 0 on purpose of the lookup: left out, they would get the
// default of 450 from getUnitSP.
const std::vector<Group> kSpeed = {
    {0, {12, 28, 29}},
    {250, {30, 31}},
    {300, {3}},
    {330, {27}},
    {430, {91}},
    {550, {23, 24, 51, 56, 61, 62, 65, 66, 67, 74, 77, 83, 84}},
    {600, {0, 2, 26, 45}},
    {650, {1, 4, 47, 57, 60, 63, 64, 78, 79, 80, 87, 90}},
    {700, {53, 54, 55, 58, 59, 72, 73, 76, 85, 86, 88, 89}},
    {800, {48, 52, 68, 69, 70, 71, 75, 81, 82}},
    {900, {25}},
};
const std::vector<Group> kDefence = {{1, {24, 47}}, {2, {23}}, {3, {27}}};
// The values are whole numbers small enough for a float to hold exactly, so the cast to int in
// createUnit loses nothing. Types not listed get 50176.
const std::vector<Group> kAttackRange = {
    {24964, {4}}, {37442, {40}}, {54990, {24}}, {99868, {12, 28, 29}}, {124609, {3}},
};
const std::vector<Group> kAttackType = {
    {1, {2, 3, 4, 12, 24, 28, 29, 40, 51, 56, 61, 64, 67, 71, 73, 74, 84, 86}},
    {2, {5, 6, 7, 8, 9, 10, 11, 22, 41, 42, 43, 44, 46}},
};
const std::vector<Group> kAttackTargetType = {{1, {3, 40, 61, 67, 74}}};
const std::vector<Group> kMonitoring = {
    {75000, {0, 1, 23, 24, 25, 26, 27, 45}},
    {87500, {12, 28, 29}},
    {250000, {3}},
    {300000, {4}},
};
// These times also weigh into damage: setHeroLevelInfo multiplies a hero's attack by them, so a
// longer cool time gives a stronger single hit. A change here shifts both. Types not listed get 2
// seconds.
const std::vector<Group> kCoolTime = {
    {0.1f, {26}},
    {0.7f, {25}},
    {1.0f, {0, 27, 45, 77}},
    {1.1f, {4, 12, 28, 29, 53}},
    {35.0f / 30.0f, {54}},
    {1.2f, {1, 23}},
    {1.5f, {2, 24, 61, 71, 86}},
    {1.56f, {49}},
    {1.6f, {48}},
    {50.0f / 30.0f, {58, 59, 66, 74, 75, 76, 78, 79, 81, 85, 87, 88}},
    {55.0f / 30.0f, {89}},
    {65.0f / 30.0f, {91}},
    {70.0f / 30.0f, {63}},
    {2.5f, {80}},
    {4.0f, {3}},
};
// The default is 0.2, so types that act without a delay need their row with 0.
const std::vector<Group> kHappenTime = {
    {0.0f, {3, 12, 28, 29}},
    {0.3f, {1, 2, 4, 23, 24, 25, 27}},
    {0.4f, {40}},
    {13.0f / 30.0f, {61, 90}},
    {0.5f, {0, 45}},
    {16.0f / 30.0f, {88}},
    {0.6f, {65}},
    {19.0f / 30.0f, {54, 55, 79, 87}},
    {20.0f / 30.0f, {57, 58, 60, 72, 77}},
    {0.73f, {49}},
    {22.0f / 30.0f, {63, 82}},
    {0.76f, {52}},
    {23.0f / 30.0f, {73, 86}},
    {0.8f, {67}},
    {25.0f / 30.0f, {71, 85, 89}},
    {26.0f / 30.0f, {66, 75}},
    {0.9f, {53}},
    {28.0f / 30.0f, {76}},
    {29.0f / 30.0f, {59, 78, 84}},
    {1.0f, {81}},
    {32.0f / 30.0f, {56}},
    {1.13f, {48}},
    {1.2f, {51}},
    {37.0f / 30.0f, {64}},
    {38.0f / 30.0f, {74}},
    {1.3f, {47}},
    {1.33f, {50}},
    {40.0f / 30.0f, {62, 83}},
    {47.0f / 30.0f, {91}},
    {1.9f, {80}},
};
// Types not listed take 10, the fallback in getUnitCreateTime.
const std::vector<Group> kCreateTime = {
    {8, {0, 25, 45}}, {12, {12, 28}},   {15, {2, 4, 10, 23}}, {20, {6, 24, 26, 42}},
    {25, {5}},        {30, {3, 8, 43}}, {35, {40, 41}},       {40, {7, 27, 29}},
};

struct Price {
    int unitType, gold, lumber;
};
// A type without a row costs nothing: both price getters turn the null from findPrice into 0. A
// new unit that should cost something needs its row here.
const Price kPrices[] = {
    {UnitType::kWorker, 200, 0},        {UnitType::kSwordman, 300, 0},         {UnitType::kArcher, 200, 150},
    {UnitType::kCatapult, 500, 400},    {UnitType::kHelicopter, 150, 250},     {UnitType::kAirport, 600, 600},
    {UnitType::kBarracks, 800, 400},    {UnitType::kCastle, 1200, 800},        {UnitType::kFactory, 1000, 700},
    {UnitType::kFarm, 400, 200},        {UnitType::kLumberMill, 900, 500},     {UnitType::kWatcherTower, 600, 200},
    {UnitType::kOrcAxe, 250, 80},       {UnitType::kOrcSpear, 150, 180},       {UnitType::kGoblin, 230, 0},
    {UnitType::kGoblinBomb, 300, 100},  {UnitType::kTroll, 550, 360},          {UnitType::kOrcBunker, 700, 220},
    {UnitType::kOrcHq, 1100, 800},      {UnitType::kWizard, 250, 550},         {UnitType::kTemple, 1500, 800},
    {UnitType::kOrcBarracks, 900, 350}, {UnitType::kOrcTrollHouse, 1000, 500}, {UnitType::kOrcWorker, 200, 0},
    {UnitType::kBarbecue, 500, 150},
};
const Price* findPrice(int type) {
    for (const Price& p : kPrices)
        if (p.unitType == type) return &p;
    return nullptr;
}

struct Frame {
    int unitType;
    const char* frame;
};
// Several types may share a picture, as the castle and the zombie castle do. A type without a row
// is drawn with the worker's frame.
const Frame kFrames[] = {
    {UnitType::kWorker, "workerAxeStand0.png"},
    {UnitType::kOrcWorker, "goblinAxeStand0.png"},
    {UnitType::kSwordman, "swordmanStand0.png"},
    {UnitType::kGoldMine, "mine.png"},
    {UnitType::kTroll, "trollStand0.png"},
    {UnitType::kGoblin, "goblinStand0.png"},
    {UnitType::kGoblinBomb, "goblinBombStand0.png"},
    {UnitType::kOrcSpear, "orcSpearStand0.png"},
    {UnitType::kOrcAxe, "orcAxeStand0.png"},
    {UnitType::kArcher, "archerStand0.png"},
    {UnitType::kHelicopter, "helicopter0.png"},
    {UnitType::kCatapult, "catapult0.png"},
    {UnitType::kZombieOrcAxe, "zombieOrc0.png"},
    {UnitType::kZombieSwordman, "zombieHuman0.png"},
    {UnitType::kCastle, "castle.png"},
    {UnitType::kZombieCastle, "castle.png"},
    {UnitType::kFarm, "farm.png"},
    {UnitType::kBarracks, "barracks.png"},
    {UnitType::kLumberMill, "lumberMill.png"},
    {UnitType::kWatcherTower, "watcherTower.png"},
    {UnitType::kOrcBunker, "bunker.png"},
    {UnitType::kOrcHq, "hq.png"},
    {UnitType::kZombieOrcHq, "hq.png"},
    {UnitType::kOrcBarracks, "axeport.png"},
    {UnitType::kOrcTrollHouse, "statueHouse.png"},
    {UnitType::kTemple, "alter.png"},
    {UnitType::kBarbecue, "barbecue.png"},
    {UnitType::kAirport, "airport.png"},
    {UnitType::kFactory, "factory.png"},
    {UnitType::kUndergroundBunker, "undergroundBunker.png"},
    {UnitType::kTrigger, "trigger.png"},
    {UnitType::kBaseTree, "tree3_0.png"},
    {UnitType::kWizard, "wizardStand0.png"},
};

// Types whose finished building starts training at once (after an orc hq has become a castle).
const int kProducers[] = {UnitType::kCastle, UnitType::kBarracks,    UnitType::kAirport,       UnitType::kFactory,
                          UnitType::kOrcHq,  UnitType::kOrcBarracks, UnitType::kOrcTrollHouse, UnitType::kTemple};
// The orc hq stands here under its own type, so setAfterBuildingProcess has to read this list
// before it turns the hq into a castle.
const int kTargetFinders[] = {UnitType::kWatcherTower, UnitType::kOrcBunker, UnitType::kOrcHq};

// Taking the array by reference lets the compiler deduce its length, so a list can grow without a
// separate count.
template <size_t N>
bool isIn(const int (&types)[N], int type) {
    for (int t : types)
        if (t == type) return true;
    return false;
}

// Replaces the z order that depthOf gives to units on the ground.
constexpr int kFlyingZOrder = 10;
constexpr float kFeaturedHeroBonus = 1.5f;

}  // namespace

// Hit points and attack come from GameManager; the other statistics come from the tables above,
// each with its own default for types not listed.
int HelloWorld::getUnitMaxHP(int type) { return GameManager::getInstance()->getUnitMaxHP(type); }
int HelloWorld::getUnitSP(int type) { return static_cast<int>(lookup(kSpeed, type, 450)); }
int HelloWorld::getUnitAP(int type) { return GameManager::getInstance()->getUnitAP(type); }
int HelloWorld::getUnitDP(int type) { return static_cast<int>(lookup(kDefence, type, 0)); }
float HelloWorld::getUnitAttackRange(int type) { return lookup(kAttackRange, type, 50176); }
int HelloWorld::getUnitAttackType(int type) { return static_cast<int>(lookup(kAttackType, type, 0)); }
int HelloWorld::getUnitAttackTargetType(int type) { return static_cast<int>(lookup(kAttackTargetType, type, 0)); }
float HelloWorld::getUnitMonitoringDistance(int type) { return lookup(kMonitoring, type, 150000); }
float HelloWorld::getUnitAttackCoolTime(int type) { return lookup(kCoolTime, type, 2.0f); }
float HelloWorld::getUnitAttackHappenTime(int type) { return lookup(kHappenTime, type, 0.2f); }
float HelloWorld::getUnitCreateTime(int type) { return lookup(kCreateTime, type, 10); }

int HelloWorld::getGoldPriceForUnit(int type) {
    const Price* p = findPrice(type);
    return p ? p->gold : 0;
}

int HelloWorld::getLumberPriceForUnit(int type) {
    const Price* p = findPrice(type);
    return p ? p->lumber : 0;
}

std::string HelloWorld::getSpriteNameForUnit(int type) {
    for (const Frame& f : kFrames)
        if (f.unitType == type) return f.frame;
    return "workerAxeStand0.png";
}

// Dividing by imageScale undoes the scale of the artwork: at an imageScale of 2 the sprite is
// shown at 0.5. The result is null when the frame cannot be found.
Sprite* HelloWorld::getSpriteForUnit(int type) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(getSpriteNameForUnit(type));
    if (sprite) sprite->setScale(1.0f / imageScale);
    return sprite;
}

// Overwrites the attack and hit points that createUnit gave the unit, so it has to run after it.
// The rank must be set before the call, since both results and the skill rate depend on it.
void HelloWorld::setHeroLevelInfo(EnemyBase* hero, int level) {
    if (!hero) return;
    GameManager* gm = GameManager::getInstance();
    const int type = hero->unitType;
    const float rankFactor = 1.0f + float(hero->rank) * 0.2f;
    hero->level = level;
    // Each rank adds 20 percent, and the result is cut to a whole number. At rank 0, an attack of
    // 41 with a cool time of 1.5 gives 61.5, stored as 61.
    hero->ap = static_cast<int>(float(gm->getUnitATT(type, level)) * getUnitAttackCoolTime(type) * rankFactor);
    hero->maxEnergy = static_cast<int>(float(gm->getUnitHP(type, level)) * rankFactor);
    // Fills the hero up to the new maximum, so a call in the middle of a fight also heals.
    hero->energy = hero->maxEnergy;
    hero->skillRate = gm->getHeroSkillRate(type, hero->rank);
    // The featured heroes of the server month and of the half-month span (never both): more attack and
    // skill, never more hit points.
    for (int featured : {gm->getMonthlyHeroType(), gm->getMidMonthHeroType()}) {
        if (type != featured) continue;
        // Works on the value already cut: 61 becomes 91.5 and is stored as 91. If both calls
        // returned the same type, the bonus would be applied twice.
        hero->ap = static_cast<int>(float(hero->ap) * kFeaturedHeroBonus);
        hero->skillRate = static_cast<int>(float(hero->skillRate) * kFeaturedHeroBonus);
    }
}

// Prepares a moving unit, not a building: isBuilding is cleared whatever it was. With isNew false
// the unit is only reset and is not filed anywhere.
void HelloWorld::addUnit(Movable* unit, bool isNew) {
    if (!unit) return;
    if (isNew) {
        // A unit made by the factory is filed and batched already: it must not be filed twice.
        auto* filed = dynamic_cast<EnemyBase*>(unit);
        // A Movable that is not an EnemyBase fails the cast and skips this list, but is still put
        // in the batch and in MovableArray.
        if (filed && !unitsToCreateArray.contains(filed)) unitsToCreateArray.pushBack(filed);
        if (batch && !unit->getParent()) batch->addChild(unit);
        if (!MovableArray.contains(unit)) MovableArray.pushBack(unit);
    }
    unit->isBuilding = false;
    unit->stop(true);
    if (unit->unitType == UnitType::kHelicopter || unit->unitType == UnitType::kHeroBatMonster) {
        unit->isFlying = true;
        unit->setLocalZOrder(kFlyingZOrder);
    }
}

// Builds the unit in a fixed order: id, statistics, side, list, parent node, then position and
// depth. It is filed in unitsToCreateArray, not in heroArray or enemyArray, and null comes back
// when it cannot be made.
EnemyBase* HelloWorld::createUnit(int type, int whichSide, bool building, Vec2 pos, const std::string& name, int scaleX,
                                  const std::string& charName) {
    // Player and enemy units count separately, so an id is unique only within its side, and units
    // of any other side all share 0. The number is used up even if the creation below fails.
    int id = 0;
    if (whichSide == Movable::kPlayerSide)
        id = ++nextHeroID;
    else if (whichSide == Movable::kEnemySide)
        id = ++nextEnemyID;

    const int hp = getUnitMaxHP(type);
    EnemyBase* unit = EnemyBase::createEnemy(type, hp, getUnitSP(type), charName.c_str());
    if (!unit) return nullptr;
    unit->unitID = id;
    unit->maxEnergy = unit->energy = hp;
    unit->setName(name);
    unit->unitName = name;
    unit->ap = getUnitAP(type);
    unit->dp = getUnitDP(type);
    unit->attackRange = static_cast<int>(getUnitAttackRange(type));
    unit->attackType = getUnitAttackType(type);
    unit->attackTargetType = getUnitAttackTargetType(type);
    unit->monitoringDistance = static_cast<int>(getUnitMonitoringDistance(type));
    unit->attackCoolTimeMax = getUnitAttackCoolTime(type);
    unit->attackHappenTime = getUnitAttackHappenTime(type);
    // A negative scaleX mirrors the unit.
    unit->setScaleX(float(scaleX));
    unit->rewardExp = unit->rewardCoin = 10;

    unit->runAnimation(Movable::kStandAnimation);
    unit->alliSide = whichSide;
    unit->desiredPosition = pos;
    unit->setLocalZOrder(depthOf(unit));

    unit->isEnemy = whichSide == Movable::kEnemySide;
    if (whichSide == Movable::kPlayerSide) unit->isDetected = true;
    // Reddens enemy units so they differ from the player's: types 0 to 12 in every stage, types 23
    // to 27 only from stage index 12 on. Type 24 keeps its colours at index 5 and is tinted at 12.
    if (whichSide == Movable::kEnemySide &&
        ((type >= 0 && type <= 12) || (stageIndex >= 12 && type >= 23 && type <= 27)))
        unit->setColor(Color3B(255, 200, 200));

    unitsToCreateArray.pushBack(unit);
    unit->isBuilding = building;

    // A building is made finished and immovable; a caller that wants a construction site has to
    // clear isBuildingComplete afterwards. Buildings and trees share one batch node, all other
    // units go to the other.
    if (building) {
        unit->setAnchorPoint(Vec2(0.5f, 0.5f));
        unit->canMove = false;
        unit->isBuildingComplete = true;
        if (spriteBatchBuilding) spriteBatchBuilding->addChild(unit);
        unit->refreshApproachPoints();
    } else if (UnitType::isTree(type)) {
        if (spriteBatchBuilding) spriteBatchBuilding->addChild(unit);
        // A tree fills one tile, and its footprint is written here because no separate setOccupy
        // call is needed for these fields. The approach points are refreshed after both are set.
        unit->buildingOccupySize = Size(1, 1);
        unit->buildingStartCoordinate = getCoordinateFromPosition(pos);
        unit->refreshApproachPoints();
    } else if (batch) {
        batch->addChild(unit);
    }

    unit->setPosition(pos);
    // Computed again because the unit now has its parent and its real position.
    unit->setLocalZOrder(depthOf(unit));
    unit->stop();

    // Has to follow the depth above, which would otherwise overwrite the flying order. addUnit
    // repeats the same step for units that did not pass through here.
    if (type == UnitType::kHelicopter || type == UnitType::kHeroBatMonster) {
        unit->isFlying = true;
        unit->setLocalZOrder(kFlyingZOrder);
    }
    return unit;
}

// Marks the tiles through the shorter overload, then records the footprint on the unit. A null
// unit changes the map alone.
void HelloWorld::setOccupy(Vec2 pos, int width, int height, bool on, Movable* unit) {
    setOccupy(pos, width, height, on);
    if (!unit) return;
    unit->buildingStartCoordinate = getCoordinateFromPosition(pos, theMap);
    unit->buildingOccupySize = Size(float(width), float(height));
    // Comes last so that the points are worked out from the new start tile and size.
    unit->refreshApproachPoints();
}

// The order matters for an orc hq: its picture, decoration and target finding are settled under
// its own type, and only then does it become a castle. It keeps the hq's look, while production
// and food supply treat it as a castle.
void HelloWorld::setAfterBuildingProcess(Movable* building) {
    if (!building) return;
    // Stops a running animation first, which could otherwise replace the finished picture set
    // next.
    building->stopAllActions();
    building->setSpriteFrame(getSpriteNameForUnit(building->unitType));
    // Must be set before updateFoodMaxState below, which counts only complete buildings and would
    // leave this one's food out.
    building->isBuildingComplete = true;
    addDecoToBuilding(building);
    if (isIn(kTargetFinders, building->unitType)) building->canFindTarget = true;
    if (building->unitType == UnitType::kOrcHq) building->unitType = UnitType::kCastle;
    if (isIn(kProducers, building->unitType)) building->startProductSchedule();
    updateFoodMaxState();
    resetPathState();
    updateMiniMapForNonMoving();
}
