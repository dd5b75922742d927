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
//   HelloWorldLoop.cpp       lockstep frame loop: fixed steps, the bounded lead, the state hash, out of step
//   HelloWorldCommands.cpp   multiplay commands: the own-order operation, the executors of both sides
//   HelloWorldStep.cpp       the game step and its timers
//   HelloWorldWaves.cpp      scripted waves and hell difficulty
//   HelloWorldArena.cpp      hero arena set-up and step
//   HelloWorldUserMap.cpp    user map loading
//   HelloWorldFog.cpp        fog of war
//   HelloWorldMiniMap.cpp    minimap and camera
//   HelloWorldRestore.cpp    saved match restore
//   HelloWorldOrders.cpp     group orders (move, attack-move, gather, build)
//   HelloWorldSelection.cpp  the selection, command modes and slots, command handlers, order marker
//   HelloWorldTap.cpp        the tap interpreter: what one tap on the map means
//   HelloWorldTouch.cpp      touch gestures on the map: taps, panning, the minimap, box selection,
//                            the building template's drag and the own base's building relocation
//   HelloWorldPlacement.cpp  building placement: the template and its checks
//   HelloWorldTraining.cpp   training and the command-button icons
//   HelloWorldCombat.cpp     targeting and the attack rule
//   HelloWorldDamage.cpp     retaliation, splash damage, skill missiles, healing, removal of the dead
//   HelloWorldEffects.cpp    numbered effects, laser, screen shake, cover layer, damage numbers
//   HelloWorldClear.cpp      clear check and the start-of-stage support offer
//   HelloWorldRaid.cpp       the raid deck drop
//   HelloWorldSidePasses.cpp side passes over timed effects, missiles and breakable objects
//   HelloWorldDeco.cpp       decorations of finished buildings
//   HelloWorldEnd.cpp        the end of the battle, the pause and resume for the HUD's popups
//   HelloWorldColosseum.cpp  the colosseum score and the league service's answer to it
//   HelloWorldAmbient.cpp    dirt, clouds, ride, pooled labels, light burst (shared with the editor world)
//   HelloWorldSideScroller.cpp the side-scrolling game's shakes, warp, boss blasts, sparkles, weapons,
//                            tile resolvers and its map filler (shared code: legacy/)
//   HelloWorldRecord.cpp     border arrows, the stage-end bookkeeping of the action game (shared with the editor world)
//   HelloWorldDialogue.cpp   story lines in speech boxes, their typing and prompt, the scripts' stage business
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "base/PointArray.h"
#include "base/Vector.h"
#include "base/WeakPtr.h"
#include "battle/HMsg.h"
#include "battle/ItemSheets.h"
#include "battle/SimulationRandom.h"
#include "battle/TargetGrid.h"
#include "core/Layer.h"
#include "legacy/BombRun.h"
#include "legacy/SideScroller.h"
#include "legacy/WeaponRow.h"
#include "units/EnemyBase.h"
#include "units/UnitMap.h"
#include "units/UnitType.h"

namespace engine {
class Scene;
class TMXTiledMap;
class TMXLayer;
class SpriteBatchNode;
class DrawNode;
class EventListener;
class Label;
class Sprite;
class Ref;
namespace ui {
class ImageView;
class Text;
}
}  // namespace engine

class Fog;
class Laser;
class Msg;

class HelloWorld : public engine::Layer,
                   public ItemSheets,
                   public UnitMap,
                   public BombTargets,
                   public WeaponRow,
                   public sideScroller::SideScrollerCalls<HelloWorld> {
public:
    static engine::Scene* scene(int stage, int gameMode, bool multiplay);
    static HelloWorld* create();
    bool init() override;
    ~HelloWorld() override;

    // ---- identity and mode
    // gameMode: a difficulty, or a hero arena with that many heroes per side;
    // difficultyMode: the difficulty alone (normal in an arena).
    enum GameMode : int { kNormalMode = 0, kHellMode, kEasyMode, kHardMode, kArenaOfSix = 6, kArenaOfTwelve = 12 };
    int stageIndex = 0;
    int gameMode = kNormalMode;
    int difficultyMode = kNormalMode;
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
    // heroArray and enemyArray by 500-pixel cells, open during updateUnitMoveNew (HelloWorldCombat.cpp).
    TargetGrid heroGrid, enemyGrid;
    engine::Vector<EnemyBase*> mutualArray;
    engine::Vector<EnemyBase*> readyHeroArray;
    engine::Vector<EnemyBase*> unitsToCreateArray;
    engine::Vector<EnemyBase*> selectedArray;
    engine::Vector<EnemyBase*> heroList, heroListToCreate;
    engine::Vector<EnemyBase*> enemyHeroList, enemyHeroListToCreate;
    engine::Vector<Movable*> MovableArray;  // ready-made units entered by addUnit(unit, true)
    engine::Vector<Fog*> fogArray;
    engine::PointArray* enemyPointArray = nullptr;
    engine::PointArray* supportPointArray = nullptr;
    engine::PointArray* heroPointArray = nullptr;
    engine::Size fogMapSize;
    bool isRevealingMap = false;
    engine::Vector<engine::Sprite*> blockerArray;  // placement code 61, index = order of creation
    engine::Vector<EnemyBase*> npcArray;           // story characters
    engine::Vector<engine::Label*> talkLabelArray;
    int mutualID = 0;  // next id of a neutral object
    bool isBuildingExistWhenStartTheGame = false;
    bool isSetStageDone = false;
    std::string strStage;  // "a_b_c" stage numbers of the blocker keys; empty in every mode

    // ---- multiplay (HelloWorldLoop.cpp, HelloWorldCommands.cpp)
    std::list<HMsg> ownMsgList;  // the player's commands, newest last
    int gameFrameTimer = 0;      // lockstep steps run in the match
    int frameToCover = 0;        // catch-up steps still to run, one a frame
    int refusedPeerCommands = 0;  // received commands refused in this match
    bool hostIsOwn = true;        // this device plays the host's side (heroArray is the host's)
    SimulationRandom simRandom;   // every simulation draw of a match; seeded at its start
    double stepClock = 0;         // frame time not yet covered by a step
    bool isStalled = false;       // the last frame waited for the peer's mark
    float peerWaitSeconds = 0;    // frame time the world has stood at its lead, waiting for the peer
    // Own state hashes, every kHashInterval frames: (frame, hash), oldest first.
    std::vector<std::pair<int, uint32_t>> hashLog;
    int comparedPeerHashFrame = -1;  // the peer's last hashed frame compared with the own
    // The commands executed last, oldest first, as "<frame> own|peer <piece>": the out-of-step report.
    std::deque<std::string> recentCommands;
    // Ids of the buildings each player's workers raise, by side (player, opponent): both devices
    // count them alike, so a building has one id on both.
    int placedBuildings[2] = {0, 0};
    static constexpr int kPlacedBuildingIDs = 100000;  // the first id of that sequence
    // Tests only: added to the match's seed, so that two devices disagree.
    static uint64_t seedOffsetForTests;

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
    int currentScore = 0;
    bool isRaidResultShown = false;  // the raid result for a side left without units went out

    // ---- missiles and breakable objects of the side passes
    engine::Vector<Movable*> enemyMissileArray;   // hurt the player's units
    engine::Vector<Movable*> heroMissileArray;    // the player's missiles: hurt enemies and breakable objects
    engine::Vector<Movable*> fireableArray;       // firing objects; each releases its missileQueue
    engine::Vector<Movable*> movingMissileArray;  // missiles on their way, by kind below
    engine::Vector<Movable*> chasingMissileArray, straightMovingArray, customMovingArray;
    engine::Vector<EnemyBase*> destructableArray;
    float missileEffectCollapsedTime = 0;  // shared effect tick of the side passes

    // ---- commands and selection
    int selectedCommand = -1;  // the armed command (a HudLayer::Command); written through selectCommand
    bool attackDdangSent = false;      // a multiplay attack-move went out: the held move is not sent
    engine::Vec2 movePosForMultiplay;  // the held multiplay move: its goal
    std::string moveIDForMultiplay;    // and its unit ids, each followed by "|"
    engine::Node* moveArrows = nullptr;  // own base: the four arrows around a selected building (made on first use)
    int nextHeroID = 0, nextEnemyID = 0;
    engine::EventListener* listener = nullptr;

    // ---- nodes made by init
    engine::SpriteBatchNode* spriteBatchBuilding = nullptr;
    engine::Node* batch = nullptr;
    engine::DrawNode* draw = nullptr;
    EnemyBase* targetHand = nullptr;

    // ---- scene construction by mode, teardown (HelloWorldScene.cpp)
    void setEntireMap(int stage);
    void setClearCondition(int stage);
    void addListener();
    void setLayerTag(engine::TMXTiledMap* map);
    // Stops every callback and action of the world and its objects and unregisters it from GameManager.
    void removeUsedAssets();
    void moveMultiplayEnemyTo(const engine::Vector<EnemyBase*>& troop, engine::Vec2 pos);
    static bool isBuilding(int unitType);
    // The heroes arena modes: one arena map, troops sent to its middle, no shortcuts.
    static bool isArena(int gameMode);
    // Draw order of a map object: the lower its box on screen, the further in front.
    static int depthOf(engine::Node* node);
    // The other player's pause and resume change nothing in this world.
    void enemyPaused() {}
    void enemyResumed() {}
    void showNPCEvent(int index);
    // The map file a stage of the current mode plays on ("" when the mode has none).
    std::string mapFileForStage(int stage) const;
    // False (logged) for a map the world cannot hold: larger than the path grid, or with layers of another size.
    static bool isPlayableMap(engine::TMXTiledMap* map);
    // The fog grid over the map and, once the stage is built, each cell's neighbour lists.
    void buildFogGrid();
    void linkFogNeighbours();

    // ---- stage builder and placement codes (HelloWorldStage.cpp)
    void setStage(engine::TMXTiledMap* map);
    // One placement code of the "unit" layer at tile (x, y), centre p. False when a multiplay rule drops it.
    bool placeCode(int code, int x, int y, engine::Vec2 p);
    void placeBlocker(int x, int y, engine::Vec2 p);
    void placeCastle(int code, engine::Vec2 p);
    bool placeStartWorker(int code, engine::Vec2 p);
    void centreCameraOn(engine::Vec2 p);
    void releaseBirds();
    void placeDeckHeroes();
    // A looping frame animation on a child sprite of a building (flags, propellers), at `offset` x imageScale.
    void addBuildingDeco(EnemyBase* building, const char* frame, const char* animation, engine::Vec2 offset);

    // ---- unit factory (HelloWorldFactory.cpp)
    EnemyBase* createUnit(int type, int whichSide, bool isBuilding, engine::Vec2 pos, const std::string& name,
                          int scaleX, const std::string& charName);
    void setAfterBuildingProcess(Movable* building);
    static bool isHero(int type) { return type >= UnitType::kFirstHero; }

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
    static int getGoldPriceForUnit(int type);
    static int getLumberPriceForUnit(int type);
    static std::string getSpriteNameForUnit(int type);
    engine::Sprite* getSpriteForUnit(int type);
    // Level, attack, hit points and skill rate of a hero by level and its rank (set before); the
    // hero of the server month and of the half-month span hit and cast half as much again.
    void setHeroLevelInfo(EnemyBase* hero, int level);
    // Enters a unit made outside the factory: when `isNew` it is filed, batched and listed in
    // MovableArray; always it is no building, stopped, and flying for helicopters and type 82.
    void addUnit(Movable* unit, bool isNew);

    // ---- tiles, occupancy and path grid (HelloWorldTiles.cpp)
    static constexpr int kTileSize = 50;
    engine::Vec2 getCoordinateFromPosition(engine::Vec2 pos);
    engine::Vec2 getCoordinateFromPosition(engine::Vec2 pos, engine::TMXTiledMap* map);
    engine::Vec2 getPositionFromTileCoordinate(int x, int y);
    engine::Vec2 getPositionFromTileCoordinate(engine::Vec2 tile);
    engine::Rect tileRectFromTileCoords(engine::Vec2 tile, engine::TMXTiledMap* map);
    // -1 for a missing layer or a coordinate outside it; otherwise the gid without flip flags.
    int getTileGIDAt(engine::TMXLayer* layer, engine::Vec2 tile);
    void setTileGID(engine::TMXLayer* layer, int gid, engine::Vec2 tile);
    int getTileAtPosition(engine::Vec2 pos, int tag, engine::TMXTiledMap* map);
    engine::TMXTiledMap* getTileMap(engine::Vec2) { return theMap; }
    void setOccupy(engine::Vec2 pos, int width, int height, bool occupy);
    static bool isWay(int) { return true; }
    static bool isDecoBlock(int gid) { return gid == 48 || gid == 49; }
    static bool isHighWay(int gid);
    static bool isFregile(int gid);
    // Route planning of the units on the battle map (UnitMap).
    engine::Vec2 unitTileOf(engine::Vec2 position) override { return getCoordinateFromPosition(position); }
    engine::Vec2 unitTileCentre(engine::Vec2 tile) override { return getPositionFromTileCoordinate(tile); }
    bool isUnitTileBlocked(engine::Vec2 tile) override {
        return decoLayer && isDecoBlock(getTileGIDAt(decoLayer, tile));
    }
    bool canUnitAttack(Movable* attacker, Movable* target) override { return canAttack(attacker, target); }
    static bool isSoilBlock(int gid);
    bool isInScreen(engine::Vec2 pos);
    void checkVisibilityForInScreen();
    bool isThisSpotAvailable(engine::Vec2 tile);
    bool isThisSpotAvailable(Movable* unit);
    bool isBlockExistBetween(engine::Vec2 from, engine::Vec2 to);
    bool isOccupied(engine::Vec2 tile);
    // The footprint as above, also recorded on the building (first tile, size, approach points).
    void setOccupy(engine::Vec2 pos, int width, int height, bool on, Movable* unit);
    void resetPathState();

    // ---- gold, lumber and food (HelloWorldEconomy.cpp)
    void addGold(int amount);
    void addLumber(int amount);
    void addFoodMax(int amount);
    static int getFoodGive(int unitType);
    void updateFoodInUse();
    void deselect(Movable* unit);
    void showFood();
    // Food supply of the player's finished, non-allied buildings, capped at 100.
    void updateFoodMaxState();

    // ---- searches
    // The per-step pass's searches: through the target grids while the pass has them open,
    // otherwise by the plain scans below, whose choices they equal, ties included.
    EnemyBase* findTargetEnemy(Movable* unit);
    EnemyBase* findTargetHero(Movable* unit);
    EnemyBase* findTargetEnemyByScan(Movable* unit);
    EnemyBase* findTargetHeroByScan(Movable* unit);
    // The player's units' search, among the player's units (amongHeroes) or the enemies: a multiplayer
    // stage gives it to the units of both players.
    EnemyBase* findTargetAmong(Movable* unit, bool amongHeroes);
    EnemyBase* findTargetByScan(Movable* unit, const engine::Vector<EnemyBase*>& targets);
    // A side list gained or lost a unit: the open target grids file again before their next use.
    void sideListsChanged();
    EnemyBase* getNearestCastle(engine::Vec2 pos, bool enemySide);
    EnemyBase* getNearestLumberTank(engine::Vec2 pos, bool enemySide);
    EnemyBase* getNearestTree(engine::Vec2 pos, const std::vector<MovableRef>& skip);

    // ---- orders
    void updateUnitMoveNew(float dt);
    void moveTo(const engine::Vector<EnemyBase*>& troop, engine::Vec2 pos);
    void moveTo(EnemyBase* unit, engine::Vec2 pos);
    void moveAndAttackTo(const engine::Vector<EnemyBase*>& troop, engine::Vec2 pos);
    void moveAndAttackTo(EnemyBase* unit, engine::Vec2 position);
    void forceAttack(const engine::Vector<EnemyBase*>& troop, EnemyBase* target);
    void setWorkerToMine(EnemyBase* worker, EnemyBase* mine);
    void setWorkerToTree(EnemyBase* worker, EnemyBase* tree);
    void setWorkerToBuild(EnemyBase* worker, int buildingIndex, int x, int y);
    void attackNearHero(EnemyBase* enemy);
    void makeZombiesAttack();
    // Raises a building of `type` with anchor tile (x, y) when its footprint is free and the side can pay
    // (`free`: the enemy's workers build without paying); null otherwise.
    EnemyBase* buildTheBuilding(int type, int x, int y, int width, int height, std::string frameName, int side,
                                bool free);

    // ---- selection and command modes (HelloWorldSelection.cpp)
    void selectUnit(EnemyBase* unit);
    void deselectAll();
    // Fills the HUD's six command slots for the selection: one own unit or finished building only.
    void updateMenu();
    // Arms `command`; -1 also resets the HUD's campaign panel.
    void selectCommand(int command);
    // The handlers of the ring's commands 0 to 5.
    void onMoveClick();
    void onAttackClick();
    void onStopClick();
    void onGatherClick();
    void onBuildingClick();
    void onBuildingBetterClick();
    // The build page or the advanced one (a HudLayer::Command) of the worker at the head of the selection.
    void openBuildPage(int page);
    // Stops every selected unit (the argument is not read).
    void stop(const engine::Vector<EnemyBase*>& units);
    // Box selection in world coordinates: own units first, else one own building or ally, else one enemy.
    void selectByDrag(engine::Rect rect);
    // The player's fighters and heroes (no workers, buildings or allies), all or those on the screen.
    void selectAllForces();
    void onSelectForcesInScreen();
    void selectForces(bool onScreenOnly);
    // The order marker at `pos`: a sword or a hand bouncing over a target circle; one at a time.
    void showTargetHand(engine::Vec2 pos, bool isAttack);
    // One-shot timer of the held multiplay move: sends it unless an attack-move went out.
    void checkAttackDdangSent(float dt);
    // A multiplay order of the player (code, ids, target and values of `order`), given at lockstep
    // frame `frame`: both sides run it at `frame` + kCommandLead, this one from ownMsgList, the
    // peer from what the order's sender puts on the channel with the same stamp.
    void queueOwnOrder(const HMsg& order, int frame);
    // Told of every own multiplay order with its frame; empty in the game (tests record here).
    std::function<void(const HMsg&, int)> ownOrderObserver;

    // ---- the tap interpreter (HelloWorldTap.cpp)
    // One tap on the map at world position `pos`: selects, orders, gathers, returns loads, selects
    // all of a type in view, or drops the raid deck.
    void doClick(engine::Vec2 pos);
    // The tile lies on the map: 0 <= x < width and 0 <= y < height, in tiles.
    bool isCoordinateValid(engine::Vec2 tile) const;
    // The ids of a group order: each unit's id followed by "|" ("12|15|").
    static std::string idList(const engine::Vector<EnemyBase*>& units);
    int moveFrameForMultiplay = 0;  // the frame of the tap that made the held multiplay move

    // ---- touch gestures on the map (HelloWorldTouch.cpp); positions are screen points
    static constexpr float kTapLimit = 2000;           // squared distance: a gesture ending below it is a tap
    static constexpr float kTemplateDragStart = 1000;  // a template moves once the finger went further
    static constexpr float kMiniMapDragStart = 150;    // the minimap follows the finger once it went further
    static constexpr float kEdgeScrollBand = 100;      // a template dragged this near an edge scrolls the view
    engine::Vec2 touchBeganPos;   // where the gesture began (kept while a template is dragged again)
    engine::Vec2 lastTouchPoint;  // the previous point of a pan
    int touchCount = 0;           // touches down, at most 2
    int twoTouchEnabled = 0;      // set after each pan step, cleared when no touch is left
    // The pinch zoom's start; nothing in battle changes them, so the zoom stays at layerScale.
    int secondTouchID = -1, secondTouchBeganDistance = 0;
    bool isNormalClick = false;  // set when touches begin: the end handler acts once per beginning
    bool isTouchBeganFromMiniMap = false, isMapMovingByMiniMap = false;
    bool isBuildingMovingFirstTry = false;  // own base: the relocated building's template not yet dragged
    engine::WeakPtr<EnemyBase> relocatingBuilding;  // own base: the building whose template is floating
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // The world point under a screen point.
    engine::Vec2 toWorldPoint(engine::Vec2 screen) const;
    // The minimap on the screen (empty without one), and the view centred on the map point under
    // a screen point of it.
    engine::Rect miniMapScreenRect() const;
    void moveScreenToMiniMapPoint(engine::Vec2 screen);
    // Own base: puts the lifted building where its template stands, with its collect button,
    // stored timer, labels and footprint, and saves the base.
    void placeRelocatedBuilding();

    // ---- building placement (HelloWorldPlacement.cpp)
    engine::Node* buildingTemplate = nullptr;  // the template being placed, on the world layer; null when none
    engine::Size buildingTemplateSize;         // its footprint in tiles
    engine::Vec2 buildingTemplateCoordinate;   // its anchor tile
    bool isBuildingReadyToBuild = false;       // every footprint tile is free (checkBuildingTemplate)
    bool isBuildingTemplateMoved = false;      // the template has been dragged (the touch handlers)
    bool isTemplateTouched = false;            // a gesture has begun since the template was made
    bool isSelectedBuildingTouchStarted = false;  // own base: a touch on the selected building has begun
    // Checks the price and the prerequisite of a building type and starts its placement; false when refused.
    bool tryBuilding(int type);
    // The template of `type` showing `spriteName`, snapped near the middle of the screen, then checked.
    void createBuildingTemplate(int type, const std::string& spriteName);
    // Recomputes the anchor tile and tints each cell red (blocked) or green (free).
    void checkBuildingTemplate();
    // Removes the template, if any.
    void removeBuildingTemplate();
    // Every tile of a footprint anchored at (x, y) is on the map and free (rows y - 1 up to y - height).
    bool isFootprintFree(int x, int y, int width, int height);

    // ---- training and icons (HelloWorldTraining.cpp)
    // Trains one unit of `type` in the first selected building: checks gold, lumber and food, queues at most five.
    void tryCreateUnit(int type);
    // The command-button picture of a unit or building type, drawn at scale 2.
    engine::Sprite* getSpriteForIcon(int type);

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
    void checkMissileHit(Movable* missile);
    void removeDeadUnit(EnemyBase* unit);
    // Takes a unit off the map without any death handling (the base screen).
    void removeCharacter(EnemyBase* unit);
    // Effect numbers of runEffect; a number without a name draws nothing.
    enum Effect : int {
        kTwinkleEffect = 0,
        kFrostBurstEffect = 1,
        kFastExplosionEffect = 2,  // also a hero entering the field
        kBigExplosionEffect = 3,
        kDustPuffEffect = 5,
        kHitMarkEffect = 15,  // turned by the value
        kFireBlastEffect = 16,
        kLightningEffect = 17,
        kFireBombEffect = 18,
        kBlueBiteEffect = 20,
        kBlueSlashEffect = 21,
        kCircleHitEffect = 22,
        kFireSlashEffect = 23,
        kGreenHitEffect = 24,
        kRedBiteEffect = 25,
        kHealGlowEffect = 26,
        kTurnedCircleHitEffect = 27,
        kPurpleRiseEffect = 28,
        kWaterSplashEffect = 29,
    };
    void runEffect(int effect, engine::Vec2 position, float value = 0);
    void showLaser(engine::Vec2 srcPoint, engine::Vec2 tarPoint);
    void shakeScreen(int count);
    // A sprite of a frame placed in `parent` for an effect (a placeholder when the frame is missing).
    static engine::Sprite* addEffectSprite(engine::Node* parent, const char* frame, engine::Vec2 position, int z);
    // Plays a cached frame animation once on an effect sprite and removes the sprite at its end;
    // without the animation (logged once) the sprite goes at once.
    static void playEffectOnce(engine::Sprite* sprite, const char* animation);
    void shakeScreenOnce();
    // A floating number at `pos` in `batch`; nothing for 0 or less.
    void showDamage(int damage, engine::Vec2 pos);
    // The digits of `number` from the frames "0.png".."9.png": the first digit's sprite carries the
    // others as children, each overlapping the one before by a pixel. Null below 0.
    static engine::Sprite* createNumberSprite(int number);
    // A new pulsing orange glow (additive), not yet added to any parent.
    static engine::Sprite* getLight();
    // End of an effect's action: stops `obj`, takes it out of enemyArray and off its parent.
    void enemyBaseMoveDone(engine::Ref* obj);
    // The skill beam node; nothing in the battle attaches one, so the step's removal finds none.
    Laser* laser = nullptr;
    void removeLaser();
    // Passes of the step with nothing to do in a battle.
    void npcUpdate(float) {}
    void coinUpdate(float) {}

    // ---- end of the battle (HelloWorldEnd.cpp)
    // Ends the battle once (a later call changes nothing): the step and every unit stop, isGameOver
    // becomes !win, the HUD's result popup opens (not in raids and local battles, which have the raid
    // result), and a win sets the day's mission keys and, in the colosseum, sends the score.
    void endGame(bool win);
    // How a multiplayer match ended that neither side won (matchBreak; kNoBreak otherwise).
    enum MatchBreak : int { kNoBreak = 0, kDisconnected = 1, kOutOfStep = 2 };
    int matchBreak = kNoBreak;
    // Ends a multiplayer match without a winner, once (like endGame; isGameOver is set, nothing is
    // recorded as won): this side's link was lost, or the two worlds went out of step. The HUD's
    // result popup says which.
    void breakMatch(MatchBreak why);
    // The shared first half of both: false when the battle had ended already.
    bool stopBattle();
    // The HUD's popups stop the world: units, missiles, production and construction timers; nothing
    // in a multiplayer stage, whose two sides must step alike. resumeLayer acts in every mode.
    void pauseLayer();
    void resumeLayer();
    void setPausedLists(bool paused);
    // A colosseum win: the clear count, the best time (sent when faster than the stored best and
    // longer than 60 s) and the monthly task (HelloWorldColosseum.cpp).
    void sendColosseumScore();
    // The league service placed the colosseum score in league `leagueIndex` (HelloWorldColosseum.cpp).
    void onSendComplete(int leagueIndex);
    void addDecoToBuilding(Movable* building);

    // ---- lockstep frame loop (HelloWorldLoop.cpp)
    static constexpr int kCommandLead = 42;         // frames between an order and its execution
    static constexpr int kMaxFramesAhead = 600;     // a received command stamped further ahead is refused
    static constexpr int kMaxRefusedCommands = 8;   // refusals after which the two worlds count as parted
    static constexpr int kMaxCommandUnits = 200;    // ids one received group command may name
    static constexpr int kMaxStepsPerFrame = 3;     // steps a frame's time may run, the catch-up step aside
    static constexpr int kHashInterval = 60;        // frames between two state hashes
    // Until the peer's first mark of the match comes, the peer counts as standing before frame 0 (this
    // side runs at most kCommandLead steps). Without the peer's marks the world waits; the channel's
    // ping rule decides how long.
    static constexpr int kRecentCommands = 16;      // commands the out-of-step report names
    // A wait at the lead this long is shown on the HUD (shorter ones are the lockstep's own rhythm).
    static constexpr float kPeerWaitNoticeSeconds = 0.5f;
    void gravityUpdate(float dt);
    // One lockstep step: the commands due, the game step, the world's own clock, the frame count.
    void runLockstepStep(float step);
    // Executes what is due at the frame about to run, the host's side first on both devices.
    void runDueCommands();
    // A side may run the step of `frame` while it is at most kCommandLead past the peer's last mark.
    bool leadAllows(int frame) const;
    // The earliest frame an order of this side may still carry, less one: the peer has every command
    // this side stamps up to this frame + kCommandLead.
    int markFrame() const;
    // The mark that ends this side's next flush (MultiplayManager::writeMark).
    std::string lockstepMark() const;
    // Hashes the state at this frame and compares it with the peer's hash when both are known; a
    // difference ends the match out of step.
    void recordStateHash();
    void compareStateHashes();
    // The own hash of `frame`, when this side has hashed it.
    const uint32_t* ownHashOf(int frame) const;
    // The world has waited at its lead long enough for the HUD to say so.
    bool isWaitingForPeer() const;
    // The two worlds no longer agree (`why`; the hashes of `frame` when both are known): the report
    // goes to the log, the peer is told unless it told this side, and the match ends out of step.
    void endOutOfStep(const std::string& why, int frame, const uint32_t* ownHash, const uint32_t* peerHash,
                      bool tellPeer);
    // The peer says the game went out of step at `frame` (its hash there `peerHash`; frame -1: a
    // break without hashes). Refused, with a log line, when this side hashed that frame alike.
    void onPeerOutOfStep(int frame, uint32_t peerHash);
    // A simulation draw: from the match's generator in a multiplayer stage, from rand() otherwise
    // (single play draws as it always has). Looks, sounds and effects call rand() themselves.
    static int simRand();

    // ---- multiplay commands (HelloWorldCommands.cpp)
    // Queues an own record stamped `record.startTime` and hands the same stamp to its sender.
    void queueOwnRecord(const HMsg& record);
    // Runs a due own command through the check the peer applies to it; false (logged) when refused.
    bool executeOwnCommand(const Msg& msg);
    // Runs a due received command; false (logged) when it is malformed and was refused.
    bool executeReceivedCommand(const Msg& msg);
    // Both sides' executor: an order or creation of `own` (this device's player) or of the opponent.
    void executeCommand(const Msg& msg, bool own);
    // A worker takes its lumber or gold to `place`, a building of its side.
    void returnLoad(EnemyBase* worker, EnemyBase* place, bool lumber);
    // "9": the unit of type value0 at (value1, value2) with the id in sourceIDs, of `own`'s side.
    void createCommandedUnit(const Msg& msg, bool own);
    void onPeerTreeCut(const Msg& msg);
    // Reports of what happened on the sender's device: they run after the stamped frame's step.
    static bool isReportCode(const std::string& code);
    // The id a building raised by a worker of `side` takes (both devices count alike in a match).
    int nextPlacedBuildingID(int side);
    // The unit of `list` with this id (and of `type` when it is not -1), or null.
    static EnemyBase* findUnitByID(const engine::Vector<EnemyBase*>& list, int id, int type = -1);
    // The units of `list` named by "|"-joined ids, in list order; stops after `limit` were found.
    static engine::Vector<EnemyBase*> findUnitsByIDs(const engine::Vector<EnemyBase*>& list, const std::string& ids,
                                                     size_t limit = SIZE_MAX);

    // ---- the game step and its timers (HelloWorldStep.cpp)
    void gravityUpdateHandler(float dt);
    void oneSecUpdate(float dt);
    void halfSecUpdate(float dt);
    void bringNextHeroOnField();
    void spawnSupportTroops();
    void updateDrawingOrder();
    void updateStageCover();
    void scrollAtScreenEdges();
    void fileNewObjects();
    void addLevelRing(EnemyBase* unit);
    void joinWaitingHero();
    // Side passes and the cover layer of the orders and combat topics, called by the step.
    void enemyUpdate(float dt);
    void missileUpdate(float dt);
    // The missiles that hurt hit the first of `targets` they meet; the dead leave after the pass.
    void hitWithMissiles(const engine::Vector<Movable*>& missiles, const engine::Vector<EnemyBase*>& targets);
    void enemyFireLoop(float dt);
    void destructableUpdate();
    void setStageCoverOpacity(int opacity);
    void updateFireStick(float) {}  // a side pass of the step with nothing to do
    static engine::Rect RectInset(const engine::Rect& rect, float dx, float dy);
    // Missile damage to a unit of the player's side (defence taken off, at least 1).
    void attackHero(EnemyBase* unit, int damage);
    // Missile damage of the player's side to an enemy; true when it died (the caller removes it).
    bool attackEnemy(EnemyBase* enemy, int damage);
    void destroyDestructable(EnemyBase* object);
    // Takes a missile out of every missile list and the scene.
    void removeMissile(Movable* missile);

    // ---- scripted waves and hell difficulty (HelloWorldWaves.cpp)
    void checkGameSchedule();
    void hardModeUpdate(float dt);

    // ---- hero arena (HelloWorldArena.cpp)
    void setPvpMode(int mode);
    void updatePvp(float dt);

    // ---- user map (HelloWorldUserMap.cpp)
    // Places the user map text of GameManager's loadMapData, which is emptied; a malformed text places nothing.
    void loadMapData();

    // ---- fog of war (HelloWorldFog.cpp)
    void updateFog();
    void processNewFogState();
    // Index in fogArray of the cell holding a world point; -1 off the grid.
    int getFogIndex(engine::Vec2 point) const;
    Fog* getFogAt(engine::Vec2 point) const;
    // Cells per row of fogArray, the partial last cell of a row included.
    int fogRowLength() const;

    // ---- minimap and camera (HelloWorldMiniMap.cpp)
    engine::DrawNode* drawMiniMapFrame = nullptr;
    engine::DrawNode* drawMiniMapForNonMoving = nullptr;
    engine::DrawNode* drawMiniMapForMoving = nullptr;
    float miniMapFrameWidth = 400, miniMapFrameHeight = 400;
    engine::Vec2 miniMapStartPos{140, 20};
    float miniMapScale = 0;
    engine::Vec2 miniMapDrawStartPos;
    float miniMapWidth = 0, miniMapHeight = 0;
    float miniMapBit = 0;
    engine::Rect miniMapViewRect;
    engine::Rect viewRect;
    void setMiniMap();
    void moveScreen(engine::Vec2 position);
    void updateMiniMapForNonMoving();
    void updateMiniMapForMoving();
    engine::Sprite* addDecoToOutOfField(engine::Sprite* spt);
    void scatterOutsideDecorations();

    // ---- saved match restore (HelloWorldRestore.cpp)
    void loadGame();

    // ---- clear check and support offer (HelloWorldClear.cpp)
    bool checkClearGame();
    void checkBirdFly();
    // A support video of `videoIndex` was watched: the next game step brings its troops in.
    void getSupportFromVideo(int videoIndex) { finishedVideo = videoIndex; }
    // The support packs: pack p comes with video p + 4; its troop types for `stage` (orcs in
    // stages 12 to 24) are six entries, -1 past the pack's end; null for no pack.
    static constexpr int kSupportPacks = 3, kSupportPackSize = 6, kFirstSupportVideo = 4;
    static const int* supportPackTypes(int pack, int stage);
    // The set-up's timed call of checkBirdFly, 1.5 s after the stage is built.
    static constexpr int kSupportOfferActionTag = 1500;
    // One objective line of the HUD's mission panel (null without the panel).
    engine::ui::Text* objectiveLine(int index);
    // Stars of a raid or local battle; the last of them opens the raid result.
    void countRaidStars();

    // ---- the raid deck drop (HelloWorldRaid.cpp)
    // Drops the HUD's whole deck around the tile of `pos` (a world point) in a square spiral over
    // free tiles and starts the raid; refused on an occupied tile, and after the raid has started.
    void placeDeckUnitForRaid(engine::Vec2 pos);

    // ---- story lines (HelloWorldDialogue.cpp)
    // A story scene's speech box on the world layer: one line at a time, typed one byte a frame
    // (never drawn cut inside a character), then the blinking prompt "TOUCH" inside the box, the
    // HUD's sign that the line is complete. Spoken lines stand over their speaker; narrator lines
    // and lines without a name sit at the top centre of the view.
    static constexpr int kTalkBoxZ = 100;
    static constexpr int kFollowedLines = 21;     // the box follows its speaker while the HUD's count is at most this
    static constexpr int kLetterboxHeight = 200;  // the HUD's bars: a speakerless box stays below the top one
    engine::ui::ImageView* imgTalkBox = nullptr;  // the current line's box, or null
    engine::Sprite* sptPointer = nullptr;         // its tail, under the box
    engine::Label* lblTalk = nullptr;             // the typed text, child of the box
    std::string talkText;                         // the whole line, without a shout's rest
    int talkIndex = 0;                            // bytes of talkText shown so far
    std::string talkingNpcName;                   // the speaker; empty for a narrator line
    bool isTalkBoxInCustomMoving = false;         // a shouted line: its box stays where it was placed
    // Shows one line: whoseTalk 0 is narration (npcName ignored), 1 a line of the actor `npcName`.
    // Also runs the script's stage business of the HUD's event and line number.
    void showTalkText(std::string text, int whoseTalk, std::string npcName);
    // Every frame while a line is shown: keeps the box on its speaker, types, puts up the prompt.
    void talkBoxUpdate(float dt);
    // The line is still being typed (its box has no prompt yet).
    bool isTalkTyping() const;
    // A touch on a line being typed: the whole line and its prompt show in the next frame.
    void finishTalkTyping();
    void onUndeadMoveDone();
    void onNPCMoveDone();
    // Closes the dialogue: the box goes and the event is over.
    void endEvent();
    // Takes the speech box and its tail off the map (nothing when none is shown).
    void removeTalkBox();
    // The first story actor of this node name, or null.
    EnemyBase* findActor(const std::string& name) const;
    // Where a line without a speaker stands: the top centre of the view, under the HUD's top bar.
    engine::Vec2 speakerlessBoxPlace() const;
    // The stage business of the HUD's event and line number (called by showTalkText).
    void runStageBusiness();
    // Hands a line to the battle HUD's one-off NPC message; no screen calls it.
    void showNPCDisposableTalk(const std::string& text);

    // ---- ambient pieces shared with the editor world (HelloWorldAmbient.cpp; nothing calls them in a battle)
    engine::Vector<engine::Sprite*> cloudArray;  // clouds drifting across the scene
    engine::Vector<Movable*> helperArray;        // bobbing platforms
    engine::Vector<engine::Label*> labelPool;    // rising labels reused in turn, made on first use
    int labelPoolCount = 10, labelPoolIndex = 0;
    void addDirtToTile(engine::TMXTiledMap* map, engine::Vec2 tile);
    void cloudSchedule(float dt);
    void addRide(int type, engine::Vec2 position);
    void sacrificeLater(float) {}
    void sacrificeDone(engine::Ref*) {}
    engine::Label* showLabelFromPool(engine::Node* parent, engine::Vec2 position, const std::string& text,
                                     int moveHeight, float delay);
    static void backToLabelPool(engine::Ref* label);
    static engine::Sprite* getLightSpin(float persistTime);

    // ---- border arrows and the action game's stage end (HelloWorldRecord.cpp; shared with the editor world
    // through battle/StageRecord; nothing calls them in a battle but the pause popup's exits)
    engine::Vector<engine::Sprite*> indicatorArray;  // the arrows shown, one an object out of view
    engine::Vector<Movable*> indicatedArray;         // the objects to point at
    int collectedCoinCount = 0, killCountForRecord = 0, starCount = 0;
    int enemyKilledCount = 0, enemyMaxCount = 0;
    float blinkingTime = 0;
    engine::WeakPtr<engine::Sprite> activityIndicator;  // the sandglass while results are handled
    void updateIndicators();
    void showSuccessLayer(float dt);
    void showStageClearLayer(bool threeStars);
    void onUpdateResultErrorComplete(const char* status, const char* error);
    void saveCoinIfStarCollected();
    static void spriteMoveDone(engine::Ref* node);
    static void nodeMoveDone(engine::Ref* node);
    void blinkingPlayer(float dt) { blinkingTime -= dt; }
    void rateResult(engine::Node*) {}
    void gameClearAnimationDone(engine::Ref*) {}
    void receivingData(float) {}

    // ---- the action game's input switches and the bomb's sweeps (HelloWorldBomb.cpp; no battle reaches them)
    bool blockKeys = false;         // the touch buttons press nothing
    float playerFireCoolTime = 0;   // seconds until the player may fire again; a fire press clears it
    bool isTouchStarted = false;    // cleared by a touch button's press
    bool isAutoTargetingOn = true;  // flipped by the HUD's toggleAuto
    EnemyBase* theBoss = nullptr;   // non-owning; the bomb does not push it
    // The bomb's two sweeps over the marks of BombTargets; kills give no reward here.
    void doTheBombToMissiles(float dt);
    void doTheBombToEnemies(float dt);

    // ---- the side-scrolling game's remnants (HelloWorldSideScroller.cpp; no battle reaches them)
    int indexToWarp = -9999;  // the stage of a pending warp; -9999 for none
    bool isBossMap = false;
    engine::Node* greatBall = nullptr;  // non-owning; the sparkles gather around it
    bool readyToMove = false, isCameraInCustomMoving = false;
    engine::Vec2 extraCameraPos;  // the camera's offset of a three-step shake
    int goldChestCount = 0;       // gold chests the map filler placed in this stage
    int tournamentWaveIndex = 0;
    float indestructableTime = 0;  // seconds the player's side stays immune (immortalForSec: SideScrollerCalls)
    // Told of every enemy placement the map filler hands on; empty in the game (tests record here).
    std::function<void(engine::Vec2 tile)> enemyPlacementObserver;
    // Shakes and the warp (the beam, the stage title, the scene of the warp's stage 4 s later).
    // (The three-step shake's offsets, stopWoongSound and the empty operations: SideScrollerCalls.)
    void showWarpAnimation();
    void warp();
    void goToNextScene();
    void bossExplode(float dt);
    void creatingStarToGreatBall(float dt);
    // Logs and hides the HUD's touch prompt.
    void takeAction();
    // Takes the HUD's dialog box away.
    void testFunction();
    void menuCloseCallback(engine::Ref* sender);
    // The rectangles overlap with positive area (touching edges do not).
    static bool intersectsRect(const engine::Rect& a, const engine::Rect& b);
    // The overlap of two rectangles; width or height 0 or less when they do not meet.
    static engine::Rect intersection(const engine::Rect& a, const engine::Rect& b);
    void onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) override {}
    void autoTargeting() {}
    void coinMagnet() {}
    // The tile resolvers of a body in water and a bouncing body (legacy/TileResolvers).
    void checkForAndResolveCollisionsForWater(Movable* body);
    void checkForAndResolveCollisionsForBouncing(Movable* body);
    static bool isOneWay(int) { return false; }
    // The map filler: enemies and breakable boxes on the "stage" layer; a map of 6 tiles or fewer either
    // way is refused (logged) and nothing is placed.
    static constexpr int kSmallestFilledMap = 7;
    void addEnemiesToMap(engine::TMXTiledMap* map, int levelScore, bool blueKey);
    void addEnemyToLoadStack(engine::TMXTiledMap* map, int levelScore, engine::Vec2 tile, int, int, bool);
    // A box of `kind` (0 to 7) on tile (x, y); a gold chest beyond the second of the stage becomes silver.
    EnemyBase* addDestructableToMap(engine::TMXTiledMap* map, int x, int y, int kind);
    void setEmptyMap(engine::TMXTiledMap* map);
    void purgatoryUpdate(float dt);
    void tournamentSchedule(float dt);

protected:
    WeaponWorld weaponWorld() override;
};
