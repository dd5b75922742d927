// EditorWorld: the map editor's world layer, one per editor scene. It owns the
// template tile map, the hidden "deco" layer that records occupancy and trees,
// the brush grid (which brush was painted on which tile), every placed object
// (in spriteBatch, filed into one side list a frame after it was made), the
// camera (the layer's position, always at scale 1) and the minimap it draws on
// the editor HUD. Placed objects stand still here: they only come to life when
// the map is played in the battle world, which reads the user map text that
// buildMapText writes.
//
// The scene holds the world and the HUD; GameManager points to the HUD while
// it lives, and the HUD points back to the world (EditorHud::world).
//
// The work is split by topic, one source per topic:
//   EditorWorldScene.cpp    scene builder, construction, init, listeners, template loading, teardown
//   EditorWorldStage.cpp    stage set-up: the "unit" layer's objects, trees, soil and ground, birds
//   EditorWorldTiles.cpp    tile geometry, tile tags, occupancy and the path grid
//   EditorWorldMiniMap.cpp  camera and the three minimap drawings
//   EditorWorldStep.cpp     the per-frame step, its interval updates, pausing, resuming and the end of a game
//   EditorWorldTrees.cpp    trees, deco blocks, bubbles, NPCs, talk balloons, traps and event operations
//   EditorWorldDeaths.cpp   deaths and corpses, the defeat test, objectives, the result tally, food in use
//   EditorWorldEffects.cpp  numbered effects, damage digits, the pooled labels, the light burst
//   EditorWorldAmbient.cpp  the cover's opacity, save point, lights, dirt, clouds, ride, portal
//   EditorWorldBodies.cpp   tile look-ups of the bodies, body collisions, flying and swimming enemies, the view
//   EditorWorldFighting.cpp hits, removal of the dead, attack orders, the unit orders, the gate script
//   EditorWorldMissiles.cpp missiles: making them, their flight, hits, trails, the guns' queues, walls
//   EditorWorldRewards.cpp  breakable objects and debris, reward rolls, drops, pick-up
//   EditorWorldHeroes.cpp   experience and level-ups of the hero record (its getters: battle/ItemSheets)
//   EditorWorldRecord.cpp   border arrows, the action game's stage end, area damage, the editor's unit commands
//   EditorWorldBrush.cpp    the brush table, the unit factory, painting and erasing a tile, free tiles for a copy
//   EditorWorldTables.cpp   unit names, icons, sprite frames, food and the statistic table
//   EditorWorldMapText.cpp  the user map text of the edited map, and loading one
//   EditorWorldInput.cpp    touch and mouse handlers, dropping a dragged object
//   EditorWorldSideScroller.cpp the side-scrolling game's shakes, warp, boss blasts, sparkles, weapons,
//                           tile resolvers and the boss map's lobby (shared code: legacy/)
//   EditorWorldTalk.cpp     the action game's speech balloon, its story reactions, the end of an event,
//                           and small NPC operations
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "base/WeakPtr.h"
#include "battle/ItemSheets.h"
#include "common/QuilLabel.h"
#include "core/Layer.h"
#include "legacy/BombRun.h"
#include "legacy/SideScroller.h"
#include "legacy/WeaponRow.h"
#include "units/EnemyBase.h"
#include "units/UnitMap.h"
#include "units/UnitType.h"

namespace engine {
class DrawNode;
class EventListenerMouse;
class EventListenerTouchAllAtOnce;
class EventMouse;
class Label;
class Scene;
class Sprite;
class TMXLayer;
class TMXTiledMap;
class Touch;
class Event;
class Ref;
namespace ui {
class ImageView;
}  // namespace ui
}  // namespace engine

class Laser;
struct UserMap;

class EditorWorld : public engine::Layer,
                    public ItemSheets,
                    public UnitMap,
                    public BombTargets,
                    public WeaponRow,
                    public sideScroller::SideScrollerCalls<EditorWorld> {
public:
    static constexpr int kTileSize = 50;
    // The brush grid's bound: no edited map is larger than this many tiles a side.
    static constexpr int kGridTiles = 70;
    static constexpr int kBrushCount = 29;
    // The brushes of the neutral objects: a tree, a gold mine.
    static constexpr int kTreeBrush = 1, kMineBrush = 2;
    // Occupancy record of the "deco" layer.
    enum DecoGid : int { kFreeGid = 0, kBuildingGid = 48, kTreeGid = 49, kTreeToPlantGid = 50 };
    // Tags of the template's layers.
    enum LayerTag : int {
        kUnitLayerTag = 1001,
        kStageLayerTag = 1002,
        kDecoLayerTag = 1003,
        kStageHighLayerTag = 1005
    };
    // A deco block of the action game: drawn, but not blocking by isDecoBlock.
    static constexpr int kDecoBlockGid = 138;
    // The side-scroller's water layer; editor maps have none.
    static constexpr int kWaterLayerTag = 1000;
    // Tags of the missiles, by how they move.
    enum MissileTag : int { kStraightMissile = 15, kChasingMissile = 16, kCustomMissile = 18, kBouncingMissile = 19 };
    // A missile with this secondTag flies through what it hits.
    static constexpr int kPiercingSecondTag = 18;
    // currentMoveType of the action game's enemies that fly or swim after their target.
    static constexpr int kFlyingMove = 11, kSwimmingMove = 18;
    // What a tile look-up answers off the map.
    static constexpr int kOffMapGid = 5;
    // Effect ids of runEffect; every other id draws nothing.
    enum Effect : int {
        kTwinkleEffect = 0,
        kHitBurstEffect = 1,
        kSmallExplosionEffect = 2,
        kBigExplosionEffect = 3,
        kSmokePuffEffect = 5,
        kWallHitEffect = 9,
        kHitMarkEffect = 15,  // turned by the angle
    };
    // Objective codes of GameManager::getStageObjective as the editor world reads them.
    enum Objective : int {
        kDestroyAllObjective = 0,
        kBuildUpObjective = 1,
        kSurviveTenObjective = 3,
        kSurviveTwentyObjective = 4,
        kProtectAndDestroyObjective = 5,
    };
    static constexpr const char* kTemplateFile = "stage_70_templete.tmx";

    // Builds the editor scene: grey backdrop, world, HUD at z 10. `bossMap` is stored only.
    static engine::Scene* scene(int stage, bool bossMap);
    static EditorWorld* create();
    EditorWorld();
    ~EditorWorld() override;
    bool init() override;

    // ---- identity
    int stageIndex = 0;
    bool isBossMap = false;

    // ---- map and view
    engine::TMXTiledMap* theMap = nullptr;
    engine::TMXLayer* decoLayer = nullptr;
    engine::TMXLayer* stageCover = nullptr;
    bool isStageCoverTransparent = false;
    engine::Size size;     // the window size, taken at init
    engine::Size mapSize;  // tiles of the template
    int mapWidth = 0, mapHeight = 0;
    // The edited map in tiles; the bound of the brush grid, the tile tags and the map text.
    int mapSizeWidth = kGridTiles, mapSizeHeight = kGridTiles;
    // The brush code painted on each tile, [row][column]; 0 for none.
    int placedArray[kGridTiles][kGridTiles] = {};
    float maxLayerScale = 1.0f, minLayerScale = 1.0f;
    bool isSetStageDone = false;
    bool isMapDataError = false;  // the template was refused; the editor shows "map data error"

    // ---- placed objects
    engine::Vector<EnemyBase*> unitsToCreateArray;  // made since the last step, filed by the next
    engine::Vector<EnemyBase*> heroArray;           // side 0
    engine::Vector<EnemyBase*> enemyArray;          // side 1 (isEnemy)
    engine::Vector<EnemyBase*> mutualArray;         // side 2: trees, gold mines
    engine::Vector<EnemyBase*> readyHeroArray;      // side 3
    engine::Vector<EnemyBase*> npcArray;            // story characters of the template's "unit" layer
    engine::Vector<engine::Sprite*> blockerArray;   // gate and trigger sprites, in order of creation
    engine::Vector<engine::Label*> talkLabelArray;
    engine::Vector<engine::Label*> labelPool;  // pooled text labels, reused in turn
    int labelPoolCount = 10, labelPoolIndex = 0;
    MovableRef hero;  // the template's story hero, if any
    engine::Node* spriteBatch = nullptr;        // every placed object, z 10
    engine::Node* spriteBatchEffect = nullptr;  // effects (birds), z 10

    // ---- step state (written by the step and the set-up)
    bool isGameOver = false, isPaused = false, isInEvent = false, isGameClear = false;
    bool isMapMoveLeft = false, isMapMoveRight = false, isMapMoveUp = false, isMapMoveDown = false;
    float gameTimer = 0;
    int lastTick = 0;
    float oneSecTiemr = 0;
    float halfSecTimer = 0;
    float doubleClickTimer = 0;
    int gold = 0, lumber = 0, foodInUse = 0, foodMax = 0;
    int selectedCommand = -1;
    int indexToWarp = -9999;  // a side-scroller warp; -9999 (none) throughout the editor

    // ---- the copied battle simulation's members (defaults of the constructor; the editor fills none of
    // its lists, so the step's passes over them find nothing)
    std::string strStage;  // the side-scroller's stage code, three integers joined by "_"
    engine::DrawNode* draw = nullptr;  // scratch drawing node, cleared every step
    float lastTimeCheck = 0;
    int lastTenTick = 0;
    float playerFireCoolTime = 0, playerFireCoolTimeMax = 0;
    float missileEffectCollapsedTime = 0;
    float dashTimer = 0, stickTimeLeft = 0;
    float powerTestTime = 0, totalPower = 0, powerPerSec = 0;
    int battleReadyCountDown = 3;
    int lastGameScheduleIndex = -1;
    int currentQuestID = -1;
    int lastMoveDirection = -1, secondTouchID = -1;
    // loadedBulletCount, totalBulletCount (-1) and the weapon in hand: WeaponRow's
    int totalEarnedGold = 0, totalEarnedLumber = 0, totalUsedGold = 0, totalUsedLumber = 0;
    int totalProducedUnit = 0, totalKillUnit = 0;
    // Counters shown so far by the result tally.
    int kill = 0, destroy = 0, coin = 0, room = 0, boss = 0, time = 0, totalScore = 0;
    long currentScore = 0;
    int roomNumber = 0, suitcaseCount = 0, mastery = 0, alphabetCount = 0, itemCount = 0, tournamentWaveIndex = 0;
    int goldChestCount = 0, clearConditionIndex = 0, directionToMoveInTheMap = 0;
    int dragonAttackCounter = 0, secondTouchBeganDistance = 0;
    engine::Vec2 extraCameraPos;
    bool isCameraInCustomMoving = false, isBuildingTempleteMoved = false, isBuildingReadyToBuild = false;
    bool isAutoTargetingOn = true;
    bool blackSheepWell = true, isSnowing = true, testingFlag = false;
    bool isBattleStarted = false, readyToMove = false, resultDone = false, blockKeys = false, isOnFirstFloor = false;
    engine::Vector<EnemyBase*> selectedArray;
    engine::Vector<Movable*> MovableArray;         // bodies with tile physics
    engine::Vector<Movable*> MovableMissileArray;  // missiles with tile physics
    engine::Vector<Movable*> heroMissileArray, enemyMissileArray;
    engine::Vector<Movable*> straightMovingArray, customMovingArray, chasingMissileArray;
    engine::Vector<EnemyBase*> flyingSwimingEnemyArray, destructableArray, enemiesToRemove, heroesToRemove;
    engine::Vector<EnemyBase*> fireableArray, enemiesToLoad;
    engine::Vector<Movable*> inWaterArray, bubbleArray, helperArray;
    engine::Vector<engine::Node*> dropItemArray, coinArray, trapArray;
    engine::Vector<engine::Sprite*> teleportArray, cloudArray;
    engine::Vector<QuilLabel*> lblConditionArray;  // one HUD line an objective line
    // Single nodes of the action game; null in the editor.
    EnemyBase* talkingNPC = nullptr;
    EnemyBase* encounteredNPC = nullptr;
    EnemyBase* justEncounteredNPC = nullptr;
    EnemyBase* lastTalkedNpc = nullptr;
    Laser* laser = nullptr;  // the hero's beam; nothing attaches one in the editor
    engine::Node* resultLayer = nullptr;
    engine::Node* buildingTemplete = nullptr;
    engine::Node* lastExit = nullptr;
    EnemyBase* thePortal = nullptr;
    engine::Node* greatBall = nullptr;
    engine::Sprite* suckingObject = nullptr;  // the portal's swirl; while set, sucking spawns particles
    engine::Node* lblCoinGot = nullptr;
    // (The speech balloon's nodes: the talk text's section below.)
    engine::Sprite* sptDungeonEntrance = nullptr;
    engine::Node* encounteredTrigger = nullptr;
    engine::Node* encounteredDropItem = nullptr;
    engine::Node* cameraTargetForEvent = nullptr;
    // The action game's data sheets (ItemSheets) stay empty: the editor loads none.
    engine::Vector<EnemyBase*> spiderArray;
    engine::Vector<Movable*> MovableCoinArray;  // flying coins and debris
    engine::Vector<engine::TMXTiledMap*> mapArray;  // the action game's maps; the editor has only theMap
    EnemyBase* theBoss = nullptr;
    float indestructableTime = 0;
    int killCountForRecord = 0;
    int extraPower = 0;  // percent added to the player's missile damage
    bool bulletWasted = false;

    // ---- input state (EditorWorldInput.cpp)
    engine::EventListenerTouchAllAtOnce* listener = nullptr;
    engine::EventListenerMouse* mouseListener = nullptr;
    engine::Vec2 touchBeganPos, lastTouchPoint;
    int touchCount = 0, twoTouchEnabled = 0;
    bool isTouchBeganFromMiniMap = false, isMapMovingByMiniMap = false;
    engine::Vec2 lastBrushedCoordinate;
    bool isSelectedUnitSelected = false;
    engine::Vec2 selectedArrayPlacedPosition;  // the dragged object's tile (a building's first tile) at touch-down
    int selectedUnitsBrush = 0;
    MovableRef draggedUnit;                 // the object the current touch drags, if any
    engine::Vec2 selectedUnitStartPosition;  // where it stood at touch-down; a refused drop puts it back

    // ---- scene builder, listeners, template loading and teardown (EditorWorldScene.cpp)
    // Registers the all-at-once touch listener and the mouse listener at fixed priority 1.
    void addListener();
    // Loads the template map and builds everything that depends on it.
    void setEntireMap(int stage);
    void setLayerTag(engine::TMXTiledMap* map);
    // False (logged) for a template the editor cannot edit: a required layer missing, or larger than the grid.
    static bool isEditableTemplate(engine::TMXTiledMap* map);
    // Stops the world, removes its listeners and children, and clears GameManager's editor pointers.
    void removeUsedAssets();
    void unscheduleAll();

    // ---- stage set-up (EditorWorldStage.cpp)
    void setStage(engine::TMXTiledMap* map);
    // Places the object that a "unit" layer gid stands for at tile (x, y), centre p.
    void placeUnitLayerCode(int gid, int x, int y, engine::Vec2 p);
    // Plants a tree at a world position: a neutral object tagged with its tile, deco gid 49 under it.
    void createTree(engine::Vec2 pos);
    void releaseBirds();

    // ---- tiles, occupancy and the path grid (EditorWorldTiles.cpp)
    // The centre of tile (x, y); rows count from the top of theMap.
    engine::Vec2 getPositionFromTileCoordinate(int x, int y) const;
    // The tile of a world position on theMap, or on `map` (no clamping: outside positions give outside tiles).
    engine::Vec2 getCoordinateFromPosition(engine::Vec2 pos) const;
    static engine::Vec2 getCoordinateFromPosition(engine::Vec2 pos, engine::TMXTiledMap* map);
    // Inside the edited map, the template and the brush grid alike.
    bool isInGrid(int x, int y) const;
    bool isInGrid(engine::Vec2 tile) const { return isInGrid(int(tile.x), int(tile.y)); }
    // The tile tag of a tile, and the tile a tag names.
    int tileTag(engine::Vec2 tile) const;
    engine::Vec2 tileOfTag(int tag) const;
    // The deco gid of a tile; 0 off the map or without the layer.
    int getDecoGid(engine::Vec2 tile) const;
    // Writes a deco gid on a tile of the map; a tile outside it is refused (logged) and false returned.
    bool setDecoGid(engine::Vec2 tile, int gid);
    // Marks (48) or clears (0) the block of tiles that reaches right and down from the tile of `pos`.
    void setOccupy(engine::Vec2 pos, int width, int height, bool occupy);
    // The same, and the building remembers its first tile and its footprint.
    void setOccupy(engine::Vec2 pos, int width, int height, bool occupy, EnemyBase* building);
    void resetPathState();
    static bool isDecoBlock(int gid) { return gid == kBuildingGid || gid == kTreeGid; }
    // Every tile counts as way in the editor.
    static bool isWay(int) { return true; }

    // ---- camera and minimap (EditorWorldMiniMap.cpp)
    engine::DrawNode* drawMiniMapFrame = nullptr;
    engine::DrawNode* drawMiniMapForNonMoving = nullptr;
    engine::DrawNode* drawMiniMapForMoving = nullptr;
    float miniMapFrameWidth = 300, miniMapFrameHeight = 200;
    engine::Vec2 miniMapStartPos{10, 10};
    float miniMapScale = 1.0f;
    float miniMapBit = 0;
    float miniMapWidth = 0, miniMapHeight = 0;
    engine::Vec2 miniMapDrawStartPos;
    engine::Rect miniMapViewRect;
    engine::Rect viewRect;
    // Builds the minimap on the editor HUD.
    void setMiniMap();
    // Moves the camera to `position`, clamped to the map, and redraws the view rectangle.
    void moveScreen(engine::Vec2 position);
    void updateMiniMapForNonMoving();
    void updateMiniMapForMoving();

    // ---- the per-frame step (EditorWorldStep.cpp)
    void gravityUpdate(float dt);
    void oneSecUpdate(float dt);
    void halfSecUpdate(float dt);
    // Sets every non-flying unit's drawing order from its bounding box, so lower units draw in front.
    void updateDrawingOrder();
    // Pauses (resumes) the enemies, both missile lists and the drops, and sets (clears) isPaused.
    void pauseLayer();
    void resumeLayer();
    // Stops the step and the physics passes, freezes the enemies and asks the HUD for its win popup.
    void endGame(bool win);
    // The step's fire input: fires on the cool-down while the fire key is held, else drops the beam.
    void updateFire();
    void updateFireStick(float) {}
    void gravityUpdateForCoins(float) {}
    void fire() {}
    void checkQuestDone() {}
    // Moves the camera while a scroll flag is set, 30 pixels a flag per step.
    void scrollByFlags();
    // Files the objects made since the last step into their side lists and redraws the minimap for them.
    void fileNewObjects();

    // ---- brushes, the unit factory, painting and erasing (EditorWorldBrush.cpp)
    static int getUnitIndexForBrush(int brush);
    // The brush that paints a unit type; 0 when none does.
    static int getBrushForUnitType(int type);
    static bool isBrushBuilding(int brush);
    EnemyBase* createUnit(int index, int whichSide, bool isBuilding, engine::Vec2 pos, const std::string& name,
                          int scaleX, const std::string& charName);
    // The brush grid entry of a tile; 0 off the grid.
    int getPlacedUnit(engine::Vec2 coordinate) const;
    // Paints one tile; the new object, or null for a tree, a refused building or a tile off the map.
    EnemyBase* brushTile(int brush, engine::Vec2 coordinate);
    // Clears one tile: the object tagged with it, its marks, and the brush grid entry.
    void eraseTile(engine::Vec2 coordinate);
    // A tile of the map with no brush entry, no object tagged with it, and no footprint or tree.
    bool isFreeTile(engine::Vec2 tile) const;
    // The first free tile around `home`, ring by ring (the home tile itself is never taken); false when the
    // rings have reached every edge of the map without one.
    bool findFreeTile(engine::Vec2 home, engine::Vec2& found) const;

    // ---- unit lookups and tables (EditorWorldTables.cpp)
    static std::string getUnitName(int type);
    // A new icon sprite of a palette unit type (not yet added to a parent).
    static engine::Sprite* getSpriteForIcon(int type);
    static std::string getSpriteNameForUnit(int type);
    static int getFoodGive(int type);
    void addFoodMax(int amount);
    void loadUnitSheet() {}  // the editor reads no unit sheet
    static int getUnitMaxHP(int type);
    static int getUnitSP(int type);
    static int getUnitAP(int type);
    static int getUnitDP(int type);
    static float getUnitAttackRange(int type);
    static int getUnitAttackType(int type);
    static int getUnitAttackTargetType(int type);
    static float getUnitMonitoringDistance(int type);
    static float getUnitAttackCoolTime(int type);
    static float getUnitAttackHappenTime(int type);
    static float getUnitCreateTime(int type);

    // ---- the user map text (EditorWorldMapText.cpp)
    // The edited map as the map text's record: size, deco column by column, the objects of each side.
    UserMap getUserMap() const;
    std::string buildMapText() const;
    // Reads the map text waiting in GameManager's loadMapData into the editor and empties it. The text is
    // checked whole first: a text the battle's reader refuses, or of another size than the template, places
    // nothing and the HUD says "map data error".
    void loadMapData();
    // Places the objects of a checked map: trees from the deco record, then the objects of each section.
    void placeUserMap(const UserMap& map);

    // ---- touch and mouse handlers (EditorWorldInput.cpp)
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onMouseDown(engine::EventMouse* event);
    void onMouseUp(engine::EventMouse* event);
    void onMouseMove(engine::EventMouse* event);
    // The drawn map on the HUD, in screen points.
    engine::Rect miniMapRect() const;
    // Centres the camera on the map point under a point of the minimap.
    void jumpByMiniMap(engine::Vec2 point);
    // Eases the world back inside the map (0.2 s moves), after two fingers or a right-button drag.
    void springBack();
    // The stroke step for a world point: hands its tile to the HUD once while the finger stays on it.
    void strokeAt(engine::Vec2 point);
    void releaseTouches(size_t count);
    // Settles the dragged object on the tile under it, or puts it back where it began.
    void dropDraggedUnit();
    // A unit trades brush entries with the tile it lands on; units standing there go to its old tile.
    bool dropUnit(EnemyBase* unit);
    // A building, mine or tree takes its footprint, first tile and deco marks along; false when they do not fit.
    bool dropMarkedObject(EnemyBase* object);

    // ---- trees, deco blocks, bubbles, NPCs and events (EditorWorldTrees.cpp)
    // A deco sprite at `pos` marking tile `coordinate` with gid 138.
    void addDecoBlock(engine::Vec2 coordinate, engine::Vec2 pos, const std::string& frame);
    void addSprite(const std::string& frame, engine::Vec2 pos);
    void bubbleUpdate(float dt);
    void makeSomeBubbles(float) {}  // the editor makes no bubble
    EnemyBase* addNPC(engine::Vec2 pos, const std::string& name);
    void addTalkBalloon(EnemyBase* unit, const std::string& frame);
    void addTalkBalloon(engine::TMXTiledMap* map, const std::string& frame, engine::Vec2 pos);
    void createTrap(EnemyBase* unit, engine::Vec2 pos);
    void startCameraFollowNPCForEvent(engine::Node* node);
    void endCameraFollowNPCForEvent();
    void eventUpdate(float dt);
    void eventDone();
    static void headingUp(engine::Node* unit);
    static void headingDown(engine::Node* unit);
    static void headingLeft(engine::Node* unit);
    static void headingRight(engine::Node* unit);
    void turnOnEnemyDamaging(engine::Node* unit);
    void talkUpdate(float) {}
    void cameraUpdateForEvent(float) {}
    void dragonUpdate(float) {}
    void stay(engine::Ref*) {}
    void startNPCEvent() {}
    void updateNPCQuestState(EnemyBase*) {}
    // An event question answered with A; the action game gave no quest for it.
    void setQuest() {}
    // The tile gid of the layer tagged `layerTag` at a world position; 5 off the map or its layer.
    int getTileAtPosition(engine::Vec2 pos, int layerTag, engine::TMXTiledMap* map) const;

    // ---- deaths, objectives, the result tally and food (EditorWorldDeaths.cpp)
    void removeDeadUnit(EnemyBase* unit);
    void deselect(EnemyBase* unit);
    // Builds the objective lines on the HUD for a stage, then tests them.
    void setClearCondition(int stage);
    bool checkClearGame();
    void updateResult(float dt);
    void gameOver();
    void updateFoodInUse();
    static int getFoodUse(int type);

    // ---- effects, damage digits, pooled labels and the light burst (EditorWorldEffects.cpp)
    void runEffect(int effect, engine::Vec2 point, float angle = 0);
    void showDamage(int damage, engine::Vec2 point);
    // The number in digit sprites, the first digit the parent of the others; null for a negative number.
    static engine::Sprite* createNumberSprite(int number);
    engine::Label* showLabelFromPool(engine::Node* parent, engine::Vec2 position, const std::string& text,
                                     int moveHeight, float delay);
    static void backToLabelPool(engine::Ref* label);
    static engine::Sprite* getLightSpin(float persistTime);

    // ---- cover, save point, lights and ambient pieces (EditorWorldAmbient.cpp)
    void setStageCoverOpacity(int opacity);
    void removeLaser();
    static engine::Sprite* getLight();
    static engine::Sprite* getShining(float delay);
    void enemyBaseMoveDone(engine::Ref* node);
    void enterDungeon();
    void exitDungeon();
    void powerTestSchedule(float dt);
    void addDirtToTile(engine::TMXTiledMap* map, engine::Vec2 tile);
    void cloudSchedule(float dt);
    void addRide(int type, engine::Vec2 position);
    void createPortal(engine::Vec2 position);
    void sucking(float dt);
    void npcUpdate(float) {}
    void coinUpdate(float) {}
    void exitMap(engine::Node*) {}
    void teleportLater(float) {}
    void teleportLaterForThemeThree(float) {}
    void jumpBySpring(float) {}
    void sacrificeLater(float) {}
    void sacrificeDone(engine::Ref*) {}

    // ---- route planning of the units on the editor map (UnitMap)
    engine::Vec2 unitTileOf(engine::Vec2 position) override { return getCoordinateFromPosition(position); }
    engine::Vec2 unitTileCentre(engine::Vec2 tile) override {
        return getPositionFromTileCoordinate(int(tile.x), int(tile.y));
    }
    bool isUnitTileBlocked(engine::Vec2 tile) override { return decoLayer && isDecoBlock(getDecoGid(tile)); }
    bool canUnitAttack(Movable* attacker, Movable* target) override { return canAttack(attacker, target); }

    // ---- tile look-ups of the bodies, collisions and the view (EditorWorldBodies.cpp)
    // A tile's 50 x 50 rectangle in world points.
    static engine::Rect tileRectFromTileCoords(engine::Vec2 tile, engine::TMXTiledMap* map);
    engine::TMXTiledMap* getTileMap(engine::Vec2) const { return theMap; }
    // The overlap of two rectangles; width or height 0 or less when they do not meet.
    static engine::Rect intersection(const engine::Rect& a, const engine::Rect& b);
    static engine::Rect RectInset(const engine::Rect& r, float dx, float dy) { return Movable::RectInset(r, dx, dy); }
    // How deep the body's bottom has sunk into a blocking tile while it falls; -1 when it has not.
    float checkBottom(Movable* body);
    // Moves a body to its desired position, kept out of blocking tiles (ceiling, walls, landing), and
    // files it in or out of the water.
    void checkForAndResolveCollisions(Movable* body);
    void gravityUpdateForFlyingOrSwimingEnemies(float dt);
    static bool isHighWay(int gid);
    static bool isFregile(int gid);
    // True when a body may not enter the tile under `point`: a stage tile that is no way (nor a high way
    // on "stage_high"), or a tree or occupied deco tile.
    bool isBodyBlockedAt(engine::Vec2 point) const;
    void changeSprite(engine::Ref* node);
    bool isSpotAvailable(bool forEnemy, engine::Vec2 position) const;
    void setViewPointCenter(engine::Vec2 position, bool forceMove);
    void setCurrentTileMap(engine::Vec2) {}  // finds the map under the point and changes nothing
    engine::Sprite* getTeleport(int tag) const;
    bool inInScreen(engine::Vec2 position) const;
    static float getMax(float a, float b) { return a > b ? a : b; }
    static float getMin(float a, float b) { return a < b ? a : b; }
    void showBigMiniMap(bool) {}

    // ---- hits, removal of the dead, attack orders and the gate script (EditorWorldFighting.cpp)
    void enemyUpdate(float dt);
    void attackHero(EnemyBase* hero, int damage);
    // A hit on an enemy: it blinks or waits in enemiesToRemove, the screen shakes, the world freezes 0.07 s.
    void attackEnemy(EnemyBase* enemy, int damage);
    void removeHero(EnemyBase* hero);
    void removeEnemy(EnemyBase* enemy);
    // (immortalForSec and its count: SideScrollerCalls.)
    static bool canAttack(Movable* attacker, Movable* target);
    static int getAttackPriority(int unitType);
    void attackNearHero(EnemyBase* enemy);
    void makeZombiesAttack();
    void moveAndAttackTo(EnemyBase* unit, engine::Vec2 point);
    void revengeAttack(Movable* attackee, Movable* attacker);
    EnemyBase* getNearestCastle(engine::Vec2 point) const;
    EnemyBase* getNearestLumberTank(engine::Vec2 point) const;
    // The nearest touchable enemy of the world's hero by |dx| + |dy| below `distance`; none without a hero.
    EnemyBase* findTarget(int distance) const;
    void autoTargeting();
    void move(float dt, Movable* unit, Movable* target, bool);
    void updateUnitMove(float dt);
    void checkGameSchedule();
    void revive();
    void angelReviveLater(float) { revive(); }
    void hitPlayer(int) {}
    void stepBackForHit(float) {}
    void unfreezePlayer(float) {}
    void shakeScreen(int count);

    // ---- missiles (EditorWorldMissiles.cpp)
    Movable* createMissile(int kind, int damage, bool, float time, int angle, int speed, engine::Vec2 position,
                           bool fromEnemy, const std::string& weaponName);
    void missileMoveDone(engine::Ref* missile);
    void removeMeFromChasing(engine::Ref* missile);
    void missileUpdate(float dt);
    void chasingMissileUpdate(float dt);
    void gravityUpdateForStraight(float dt);
    void gravityUpdateForCustomMoving(float dt);
    void missileEffectUpdate(float dt);
    void enemyFireLoop(float dt);
    bool checkMovableMissileCollision(Movable* missile);
    bool checkForAndResolveCollisionsForMissile(Movable* missile);

    // ---- breakable objects, rewards, drops and pick-up (EditorWorldRewards.cpp)
    void destructableUpdate(float dt);
    void destroyDestructable(EnemyBase* object);
    void coinWaitDone(engine::Node* node);
    void createRewards(EnemyBase* unit);
    void removeItemFromField(engine::Node* node);
    // Takes the drop the player stands on into the HUD's inventory; false without a drop, an inventory or room.
    bool pickUpItem();
    void shieldUp(bool) {}

    // ---- experience and level-ups (EditorWorldHeroes.cpp)
    void addHeroExp(int slot, int gained);

    // ---- border arrows, the action game's stage end and area damage (EditorWorldRecord.cpp; shared with
    // the battle world through battle/StageRecord)
    engine::Vector<engine::Sprite*> indicatorArray;  // the arrows shown, one an object out of view
    engine::Vector<Movable*> indicatedArray;         // the objects to point at
    int collectedCoinCount = 0, starCount = 0;  // killCountForRecord: with the fighting members above
    int enemyKilledCount = 0, enemyMaxCount = 0;
    float blinkingTime = 0;
    engine::WeakPtr<engine::Sprite> activityIndicator;  // made and closed by the success sequence, never shown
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
    // Hits every unit of the side opposite to the attacker within `radius` (squared pixels) of `position`;
    // the dead leave the world after the sweep.
    void splashDamage(engine::Vec2 position, int radius, int damage, bool isFromEnemy, Movable* attacker);

    // ---- the editor's unit commands (EditorWorldRecord.cpp), reached from the editor HUD's command buttons
    // Command modes of selectedCommand: the ids of the HUD's command buttons.
    enum Command : int { kNoCommand = -1, kMoveCommand = 0, kStopCommand, kAttackCommand, kGatherCommand,
                         kBuildPage, kAdvancedBuildPage };
    static constexpr int kTrainQueueLimit = 5;
    void onMoveClick();
    void onStopClick();
    void onAttackClick();
    void onGatherClick();
    // With a worker first in the selection: the build page (4) or the advanced one (5), on the HUD's ring.
    void onBuildingClick();
    void onBuildingBetterClick();
    // Trains `type` in the first selected building when gold, lumber and food allow and its queue has
    // room; else the HUD's price tooltip says what is short.
    void tryCreateUnit(int type);
    // Every building may be placed in the editor (virtual: a test world refuses one).
    virtual bool tryBuilding(int) { return true; }
    // Gold and lumber: negative amounts count as used, positive as earned.
    void addGold(int amount);
    void addLumber(int amount);

    // ---- the action game's bomb and potion (EditorWorldBomb.cpp; only the HUD's bomb and potion reach them)
    // Freezes the fight and, after 1 s, sweeps the marked shots and enemies (none unless marked); nothing
    // after the game has ended.
    void useBomb();
    void doTheBombToMissiles(float dt);
    void doTheBombToEnemies(float dt);
    // Only logged; nothing after the game has ended.
    void usePotion();
    static bool keyExist(const engine::ValueMap& map, const std::string& key);

    // ---- the action game's speech balloon and story event (EditorWorldTalk.cpp; only the editor HUD's
    // one-off NPC message opens it, and no screen shows one)
    static constexpr int kTalkBoxZ = 100;
    static constexpr int kFollowedLines = 22;  // the balloon follows its NPC while the HUD's line is below this
    engine::ui::ImageView* imgTalkBox = nullptr;  // the balloon while one is shown, else null
    engine::Sprite* sptPointer = nullptr;         // its pointer, beside it on the world
    engine::Label* lblTalk = nullptr;             // the typed text, a child of the balloon
    engine::Label* lblTalkShadow = nullptr;       // measures the text; a hidden child of the balloon
    std::string talkText;                         // the line, cut before a "(yell)"
    int talkIndex = 0;                            // bytes of talkText shown, stepping by whole characters
    std::string talkingNpcName;  // the speaking NPC's node name; "" for the last encountered NPC
    // Opens a balloon: whoseTalk 0 over the hero, 1 over the NPC `npcName` (the last encountered NPC when
    // ""). A line holding "(yell)" is cut there and its balloon shakes at scale 1.4. Also runs the story
    // reactions of the HUD's event 0 for the HUD's line.
    void showTalkText(std::string text, int whoseTalk, std::string npcName);
    // Every frame while a balloon is shown: follows the NPC, types one character, then puts up "Next".
    void talkBoxUpdate(float dt);
    // Closes the balloon, gives the camera back and ends the event.
    void endEvent();
    void onUndeadMoveDone();
    // The first NPC of that node name, or null.
    EnemyBase* getNPC(const std::string& name) const;
    void changeToSuperAdin();
    void addSuperEffectToAdin() {}
    // Takes a unit (and its weapon picture) off the world and out of the body and side lists.
    void removeCharacter(EnemyBase* unit);
    // Hands a line to the editor HUD's one-off NPC message.
    void showNPCDisposableTalk(const std::string& text);
    // The reactions of the HUD's event 0 to the HUD's line (called by showTalkText).
    void runStoryReactions();
    // Takes the balloon and its pointer off the world (nothing when none is shown).
    void removeTalkBalloon();

    // ---- the side-scrolling game's remnants (EditorWorldSideScroller.cpp; only the shake is reached, by a
    // hero missile's hit, and the editor has no hero)
    void shakeScreenOnce() { shakeScreen(2); }
    // (The three-step shake's offsets, stopWoongSound and the empty operations: SideScrollerCalls.)
    // The warp: the beam, then 4 s later a new scene of this class for indexToWarp.
    void showWarpAnimation();
    void warp();
    void goToNextScene();
    void bossExplode(float dt);
    void creatingStarToGreatBall(float dt);
    void takeAction();
    void testFunction() {}
    void menuCloseCallback(engine::Ref* sender);
    void onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) override {}
    void checkAndShowQuestOnMap() {}
    void moveInTheMap() {}
    void walkInTheMapDone() {}
    void moveInTheMapDone() {}
    void purgatoryClear() {}
    void movePlayer(int) {}
    // The tile resolvers of a body in water and a bouncing body (legacy/TileResolvers).
    void checkForAndResolveCollisionsForWater(Movable* body);
    void checkForAndResolveCollisionsForBouncing(Movable* body);
    static bool isOneWay(int) { return false; }
    void checkForDoor() {}
    // A boss map's lobby: an empty weapon row, the weapon change, the run totals reset.
    void setLobby(engine::TMXTiledMap* map);

protected:
    WeaponWorld weaponWorld() override;

public:

private:
    // Sends a unit at a target and plans its route there on the editor map.
    void sendAt(Movable* unit, Movable* target);
    // Takes a spent missile out of every missile list and off the screen.
    void dropMissile(Movable* missile);
    // Steps until a whole pass over `list` removes no missile on a wall.
    void resolveMissilesOnWalls(engine::Vector<Movable*>& list);
    void buildLabelPool();
    // Writes "food in use/maximum" into the HUD's food label, when it has one.
    void showFood();
    // Shows "map data error" on the HUD after a refused template.
    void showMapDataError();

};
