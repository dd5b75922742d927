// HelloWorld: the battle world, one layer per battle scene. It owns the tile
// map, every map object, the camera, the fog grid, the minimap nodes, the
// multiplay command queue and the timers of the game step. GameManager points
// to it while it lives (GameManager::getWorld). Members are public: the
// world's topics read and write them directly.
//
// The work is split by topic, one source per topic:
//   HelloWorldScene.cpp      scene construction by mode, init, teardown
//   HelloWorldStage.cpp      stage builder and placement codes
//   HelloWorldFactory.cpp    unit factory and unit statistics by type
//   HelloWorldTiles.cpp      tile geometry, occupancy and the path grid
//   HelloWorldEconomy.cpp    gold, lumber and food
//   HelloWorldLoop.cpp       lockstep frame loop
//   HelloWorldStep.cpp       the game step and its timers
//   HelloWorldWaves.cpp      scripted waves and hell difficulty
//   HelloWorldArena.cpp      hero arena set-up and step
//   HelloWorldUserMap.cpp    user map loading
//   HelloWorldFog.cpp        fog of war
//   HelloWorldMiniMap.cpp    minimap and camera
//   HelloWorldRestore.cpp    saved match restore
//   HelloWorldOrders.cpp     group orders (move, attack-move, gather, build)
//   HelloWorldCombat.cpp     targeting, splash damage, missiles, healing, removal of the dead
#pragma once
#include <list>
#include <string>

#include "base/PointArray.h"
#include "base/Vector.h"
#include "core/Layer.h"
#include "units/EnemyBase.h"

namespace engine {
class Scene;
class TMXTiledMap;
class TMXLayer;
class SpriteBatchNode;
class DrawNode;
class EventListener;
}  // namespace engine

class Fog;
class HMsg;

class HelloWorld : public engine::Layer {
public:
    static engine::Scene* scene(int stage, int gameMode, bool multiplay);
    static HelloWorld* create();
    bool init() override;
    ~HelloWorld() override;

    // ---- identity and mode
    int stageIndex = 0;
    int gameMode = 0;
    int difficultyMode = 0;
    int isMultiplay = 0;
    bool isMultiplayStarted = false;
    bool blackSheepWell = false;
    bool isNewCommandSystem = true;

    // ---- map and view
    engine::TMXTiledMap* theMap = nullptr;
    engine::Size mapSize;
    int mapWidth = 0, mapHeight = 0;
    engine::TMXLayer* decoLayer = nullptr;
    engine::TMXLayer* soilLayer = nullptr;
    engine::TMXLayer* stageCover = nullptr;
    bool isStageCoverTransparent = false;
    engine::Size size;
    engine::Vec2 center;
    float layerScale = 2.0f;
    float maxLayerScale = 2.0f, minLayerScale = 1.0f;
    float imageScale = 0.5f;
    bool isMapMoveLeft = false, isMapMoveRight = false, isMapMoveUp = false, isMapMoveDown = false;

    // ---- map objects
    engine::Vector<EnemyBase*> heroArray;
    engine::Vector<EnemyBase*> enemyArray;
    engine::Vector<EnemyBase*> mutualArray;
    engine::Vector<EnemyBase*> readyHeroArray;
    engine::Vector<EnemyBase*> unitsToCreateArray;
    engine::Vector<EnemyBase*> selectedArray;
    engine::Vector<EnemyBase*> heroList, heroListToCreate;
    engine::Vector<EnemyBase*> enemyHeroList, enemyHeroListToCreate;
    engine::Vector<Fog*> fogArray;
    engine::PointArray* enemyPointArray = nullptr;
    engine::PointArray* supportPointArray = nullptr;
    engine::PointArray* heroPointArray = nullptr;

    // ---- multiplay
    std::list<HMsg*> ownMsgList;
    int gameFrameTimer = 0;
    int frameToCover = 0;

    // ---- game clock and step timers
    float gameTimer = 0;
    float lastTimeCheck = 0;
    int lastTenTick = 0;
    int lastTick = 0;
    float oneSecTiemr = 0;
    float halfSecTimer = 0;
    float fogUpdateTimer = 0.3f;
    int lastGameScheduleIndex = -1;
    float hardModeTimer = 0;
    int cloneCounter = 0;
    bool isHardModeEnded = false;
    int gameSpeed = 1;
    float doubleClickTimerForAttackDdaing = 0, doubleClickTimerForSelectTheSame = 0;

    // ---- state flags
    bool isGameOver = false;
    bool isGameClear = false;
    bool isGameEnded = false;
    bool isPaused = false;
    bool isInEvent = false;
    int finishedVideo = -1;

    // ---- economy and results
    int gold = 0, lumber = 0;
    int foodInUse = 0, foodMax = 0;
    int totalEarnedGold = 0, totalEarnedLumber = 0, totalUsedGold = 0, totalUsedLumber = 0;
    int totalProducedUnit = 0, totalKillUnit = 0;
    int clearConditionIndex = 0;
    int starCountForRaid = 0;

    // ---- commands and selection
    int selectedCommand = -1;
    int nextHeroID = 0, nextEnemyID = 0;
    engine::EventListener* listener = nullptr;

    // ---- nodes made by init
    engine::SpriteBatchNode* spriteBatchBuilding = nullptr;
    engine::Node* batch = nullptr;
    engine::DrawNode* draw = nullptr;
    EnemyBase* targetHand = nullptr;

    // ---- unit statistics by type
    int getUnitMaxHP(int type);
    int getUnitSP(int type);
    int getUnitAP(int type);
    int getUnitDP(int type);
    float getUnitAttackRange(int type);
    int getUnitAttackType(int type);
    int getUnitAttackTargetType(int type);
    float getUnitMonitoringDistance(int type);
    float getUnitAttackCoolTime(int type);
    float getUnitAttackHappenTime(int type);
    static float getUnitCreateTime(int type);
    int getGoldPriceForUnit(int type);
    int getLumberPriceForUnit(int type);
    std::string getSpriteNameForUnit(int type);
    engine::Sprite* getSpriteForUnit(int type);
    void setHeroLevelInfo(EnemyBase* hero, int level);

    // ---- tiles, occupancy and path grid
    engine::Vec2 getCoordinateFromPosition(engine::Vec2 pos);
    engine::Vec2 getPositionFromTileCoordinate(engine::Vec2 tile);
    bool isThisSpotAvailable(engine::Vec2 tile);
    bool isThisSpotAvailable(Movable* unit);
    bool isBlockExistBetween(engine::Vec2 from, engine::Vec2 to);
    bool isOccupied(engine::Vec2 tile);
    void setOccupy(engine::Vec2 tile, int width, int height, bool on, Movable* unit);
    void resetPathState();

    // ---- searches
    EnemyBase* findTargetEnemy(Movable* unit);
    EnemyBase* getNearestCastle(engine::Vec2 pos, bool enemySide);
    EnemyBase* getNearestLumberTank(engine::Vec2 pos, bool enemySide);
    EnemyBase* getNearestTree(engine::Vec2 pos, const std::vector<MovableRef>& skip);

    // ---- orders
    void moveTo(const engine::Vector<EnemyBase*>& troop, engine::Vec2 pos);
    void moveAndAttackTo(const engine::Vector<EnemyBase*>& troop, engine::Vec2 pos);
    void moveAndAttackTo(EnemyBase* unit, engine::Vec2 position);
    void forceAttack(const engine::Vector<EnemyBase*>& troop, EnemyBase* target);
    void setWorkerToMine(EnemyBase* worker, EnemyBase* mine);
    void setWorkerToTree(EnemyBase* worker, EnemyBase* tree);
    void setWorkerToBuild(EnemyBase* worker, int buildingIndex, int x, int y);
    void attackNearHero(EnemyBase* enemy);
    void makeZombiesAttack();
    EnemyBase* buildTheBuilding(int type, int x, int y, int width, int height, std::string frameName, int side,
                                bool free);
    bool tryCreateUnit(int type);

    // ---- combat
    void splashDamage(engine::Vec2 pos, int radius, int ap, bool isFromEnemy, Movable* attacker);
    bool canAttack(Movable* attacker, Movable* target);
    int getAttackPriority(Movable* unit);
    void revengeAttack(Movable* victim, Movable* attacker);
    void healHeroNearPoint(Movable* healer, engine::Vec2 point, int hp);
    void healHeroesNearPoint(Movable* healer, engine::Vec2 point, int hp, int heroCount);
    Movable* createMissile(std::string strMsName, std::string strArrivedMsName, engine::Vec2 startPos,
                           engine::Vec2 endPos, float moveTime, int damage, bool isEnemy, float angle,
                           Movable* attacker, float delay);
    void removeDeadUnit(EnemyBase* unit);
    void runEffect(int effect, engine::Vec2 position, float value = 0);
    void showLaser(engine::Vec2 srcPoint, engine::Vec2 tarPoint);
    void shakeScreenOnce();
    void addDecoToBuilding(Movable* building);
};
