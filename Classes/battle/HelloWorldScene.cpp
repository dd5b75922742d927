// The battle scene by mode: backdrop, world, HUD, touch input and the tile map
// of the mode; the world's initialisation and its teardown before a scene change.
#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "battle/Fog.h"
#include "battle/HelloWorld.h"
#include "battle/MapDressing.h"
#include "common/CreateNode.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "homebase/BattleHud.h"
#include "hud/HudLayer.h"
#include "net/MultiplayManager.h"
#include "render/DrawNode.h"
#include "render/Label.h"
#include "render/SpriteBatchNode.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"
#include "ui/Text.h"
#include "units/AStar.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// By difficultyMode: normal, hell, easy, hard.
const char* const kDifficultyNames[] = {"NORMAL", "HELL", "EASY", "HARD"};

// Building types, for the peer's new units; the gold mine (11) and the second castle and hq kinds are not.
const int kBuildingTypes[] = {
    UnitType::kAirport,     UnitType::kBarracks,      UnitType::kCastle,    UnitType::kFactory, UnitType::kFarm,
    UnitType::kLumberMill,  UnitType::kWatcherTower,  UnitType::kOrcBunker, UnitType::kOrcHq,   UnitType::kTemple,
    UnitType::kOrcBarracks, UnitType::kOrcTrollHouse, UnitType::kBarbecue};

struct LayerTag {
    const char* name;
    int tag;
};
// Names that setLayerTag looks up on a loaded map. A map may lack some of these layers; a missing
// one is passed over.
const LayerTag kLayerTags[] = {{"unit", 1001}, {"stage", 1002}, {"deco", 1003}, {"stage_high", 1005}};

// These are the same three modes for which setEntireMap scatters decorations outside the map, so a
// new mode of that kind belongs in both places.
bool hasSandBackdrop(int mode) {
    return mode == GameManager::kOwnBaseScene || mode == GameManager::kRaidScene ||
           mode == GameManager::kLocalBattleScene;
}
// The story intro, the credits and the intro backdrop are left out, so the world gets no touch
// listener there.
bool takesWorldTouches(int mode) {
    return mode == GameManager::kCampaignScene || mode == GameManager::kOwnBaseScene ||
           mode == GameManager::kLocalBattleScene || mode == GameManager::kRaidScene;
}

// The pattern must hold exactly one integer placeholder. Text beyond 63 characters is cut by
// snprintf, not written past the buffer.
std::string format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Every child and callback of a node stopped: nothing it started may fire after the scene is gone.
void stopEverything(Node* node) {
    // Acts on the given node alone and does not descend, which is why removeUsedAssets walks the
    // children of both batches itself.
    node->stopAllActions();
    node->unscheduleAllCallbacks();
}

}  // namespace

// ---------------------------------------------------------------- scene

Scene* HelloWorld::scene(int stage, int gameMode, bool multiplay) {
    log("scene created");
    GameManager* gm = GameManager::getInstance();
    Scene* scene = Scene::create();
    // Must be stored before the map is chosen: mapFileForStage and setEntireMap read the stage
    // from the manager as well as from their argument.
    gm->currentStageIndex = stage;
    // The caller has to set nextScene beforehand; the backdrop, the HUD, the touch handling and
    // the map all follow from it.
    const int mode = gm->nextScene;

    const Size window = Director::getInstance()->getVisibleSize();
    LayerColor* gray = LayerColor::create(hasSandBackdrop(mode) ? Color4B(206, 178, 138, 255) : Color4B(0, 0, 0, 255),
                                          window.width, window.height);
    gray->setName("grayLayer");
    scene->addChild(gray);

    HelloWorld* world = HelloWorld::create();
    // Without a world the caller still gets a valid scene, holding only the backdrop.
    if (!world) return scene;
    // A multiplayer stage keeps the channel's lists: what the peer's world sent before this one was
    // built (its castle, its ping) belongs to this match. The channel empties them when it connects.
    world->isMultiplay = multiplay ? 1 : 0;
    if (multiplay) {
        // Everything on the map advances with the lockstep's steps, not with the frames.
        world->setOwnClock(true);
        world->hostIsOwn = MultiplayManager::getInstance()->isHost;
    }
    world->blackSheepWell = isArena(gameMode);
    // Has to be set before setEntireMap, because mapFileForStage tests it for the arenas ahead of
    // every other rule.
    world->gameMode = gameMode;
    scene->addChild(world);
    world->stageIndex = stage;
    // Modes above kHardMode are not difficulties and count as normal here, while gameMode keeps
    // the real value.
    world->difficultyMode = gameMode > kHardMode ? kNormalMode : gameMode;

    if (stage == -1) {
        // The base has no battle HUD: a battle HUD still fading out must not get the base's writes.
        gm->setHudLayer(nullptr);
        if (BattleHud* base = BattleHud::create()) scene->addChild(base, 10);
    } else if (HudLayer* hud = HudLayer::create()) {
        scene->addChild(hud, 10);
        gm->setHudLayer(hud);
        // World and HUD share one random tag.
        const int tag = rand() % 50;
        world->setTag(tag);
        hud->setTag(tag);
        // The world itself takes no touches in an intro, so the HUD listens instead. Stages 0 and
        // 12 are also the two for which setEntireMap starts an event.
        if ((stage == 0 || stage == 12) && mode == GameManager::kStoryIntroScene) hud->addListener();
        const int difficulty = world->difficultyMode;
        // An index outside the table, such as a negative mode, shows the normal name instead of
        // reading past the array.
        const char* text = difficulty >= 0 && difficulty < 4 ? kDifficultyNames[difficulty] : kDifficultyNames[0];
        // A raid knows no difficulty; its corner shows the opponent instead.
        Label* label = mode == GameManager::kRaidScene
                           ? nullptr
                           : LanguageManager::getInstance()->getLocalizedLabel(text, Color4B(255, 255, 255, 255), 40);
        if (label) {
            label->setName("lblDifficulty");
            label->enableOutline(Color4B::BLACK, 3);  // it stands on the map
            // The anchor is the label's top left corner, so the text hangs down from the window's
            // top left whatever its length.
            label->setAnchorPoint(Vec2(0, 1));
            label->setPosition(Vec2(0, window.height));
            hud->addChild(label);
        }
    }

    if (takesWorldTouches(mode)) world->addListener();

    // Runs after the HUD is registered with the manager, because an intro's showNPCEvent reaches
    // the HUD through it.
    world->setEntireMap(stage);
    if (mode == GameManager::kCreditsScene) {
        if (HudLayer* hud = gm->getHudLayer()) hud->showCredit();
    } else {
        // Follows the map, since the clear check it may run concerns the world just built, and
        // needs the HUD for the objective lines.
        if (mode == GameManager::kCampaignScene) world->setClearCondition(stage);
        if (mode == GameManager::kRaidScene)
            if (HudLayer* hud = gm->getHudLayer()) hud->setRaid();
        if (stage == -1 && gm->battleHud) gm->battleHud->onInitComplete();
    }
    return scene;
}

// ---------------------------------------------------------------- world

HelloWorld* HelloWorld::create() { return createNode<HelloWorld>(); }

bool HelloWorld::init() {
    Director* director = Director::getInstance();
    size = director->getVisibleSize();
    GameManager* gm = GameManager::getInstance();
    gm->isInMiddleOfGame = true;
    // Registers the world before the base class is initialised. If the world is dropped later, the
    // destructor takes the registration back.
    gm->setCurrentStageLayer(this);
    if (!Layer::init()) return false;
    center = Vec2(size.width / 2, size.height / 2);
    isPaused = false;

    spriteBatchBuilding = SpriteBatchNode::create("MossbrandNV.png", 29);
    addChild(spriteBatchBuilding, 10);
    batch = Node::create();
    addChild(batch, 10);

    // create returns an autoreleased object, so each array is retained below to outlive the
    // current frame; the destructor gives back that one reference.
    enemyPointArray = PointArray::create(100);
    supportPointArray = PointArray::create(100);
    heroPointArray = PointArray::create(100);
    enemyPointArray->retain();
    supportPointArray->retain();
    heroPointArray->retain();

    draw = DrawNode::create(2);
    addChild(draw, 125);
    // An invisible worker that serves as the order marker's anchor: showTargetHand moves it to the
    // tapped place. It is neither an enemy nor touchable, so it stays out of play.
    targetHand = EnemyBase::createEnemy(UnitType::kWorker, 0, 0, "workerAxeStand0.png");
    if (targetHand) {
        batch->addChild(targetHand, 110);
        targetHand->setOpacity(0);
        targetHand->isEnemy = false;
        targetHand->untouchable = true;
    }

    maxLayerScale = 2.0f;
    minLayerScale = 1.0f;
    gm->playSoundEffect(1, 1.0f, 0.0f);
    setScale(layerScale);
    // With the anchor in the lower left corner, scaling the world keeps its origin in place, so
    // its position stays the screen offset of the map's corner.
    setAnchorPoint(Vec2(0, 0));
    return true;
}

// Also runs for a world whose init stopped early, so the arrays and the listener may still be
// null.
HelloWorld::~HelloWorld() {
    for (PointArray* points : {enemyPointArray, supportPointArray, heroPointArray})
        if (points) points->release();
    // A world dropped without its teardown must not stay reachable or keep its touch handlers.
    if (listener) getEventDispatcher()->removeEventListener(listener);
    // existingInstance can return null, which is tested before the manager is used.
    GameManager* gm = GameManager::existingInstance();
    // Clears the registration only if it is still this world's. A newer world may already have
    // registered itself in init and must stay reachable.
    if (gm && gm->getWorld() == this) gm->setCurrentStageLayer(nullptr);
}

// The order of the tests decides: an arena wins over every scene mode, and the base or a raid over
// the campaign. An empty result means that no map fits, and setEntireMap then gives up.
std::string HelloWorld::mapFileForStage(int stage) const {
    GameManager* gm = GameManager::getInstance();
    const int mode = gm->nextScene;
    if (isArena(gameMode)) return "heroesArena.tmx";
    if (mode == GameManager::kCreditsScene) return "springMountain.tmx";
    if (mode == GameManager::kIntroBackdropScene) return "title.tmx";
    if (mode == GameManager::kLocalBattleScene) return format("battleSingle%d.tmx", gm->singlePlayStageIndex);
    // Stage index -1 is the player's base; it shares its map with the raid.
    if (gm->currentStageIndex == -1 || mode == GameManager::kRaidScene) return "battleLobby.tmx";
    if (mode == GameManager::kCampaignScene) {
        // This special number is tested before the general name is built, which would otherwise
        // give "stage-5.tmx".
        if (stage == -5) return "stage_70_templete.tmx";
        if (gm->isColosseum) {
            log("sm map %d ", stage);
            return format("colosseum%d.tmx", stage);
        }
        // Campaign stage 3 gives "stage3.tmx" here, "colosseum3.tmx" in the colosseum, and
        // "stage3Intro.tmx" in the story intro.
        return format("stage%d.tmx", stage);
    }
    if (mode == GameManager::kStoryIntroScene) return format("stage%dIntro.tmx", stage);
    return "";
}

// Called before any size of the map is stored, so a refused map changes neither mapSize nor the
// path and fog grids.
bool HelloWorld::isPlayableMap(TMXTiledMap* map) {
    const Size& s = map->getMapSize();
    // Both limits are inclusive: a side of exactly kMaxMapTiles passes, a side of 0 does not.
    if (s.width < 1 || s.height < 1 || s.width > GameManager::kMaxMapTiles || s.height > GameManager::kMaxMapTiles) {
        log("battle map refused: %d x %d tiles (at most %d x %d)", int(s.width), int(s.height),
            GameManager::kMaxMapTiles, GameManager::kMaxMapTiles);
        return false;
    }
    for (TMXLayer* layer : map->getLayers()) {
        const Size& l = layer->getLayerSize();
        // One layer of another size refuses the whole map, so that a tile coordinate valid for the
        // map is valid in every layer.
        if (l.width != s.width || l.height != s.height) {
            log("battle map refused: layer \"%s\" is %d x %d tiles, the map %d x %d", layer->getLayerName().c_str(),
                int(l.width), int(l.height), int(s.width), int(s.height));
            return false;
        }
    }
    return true;
}

// Chooses, loads and checks the map, then builds what depends on its size. Each failure returns
// before theMap is replaced, leaving the world without the new map.
void HelloWorld::setEntireMap(int stage) {
    GameManager* gm = GameManager::getInstance();
    const int mode = gm->nextScene;
    const std::string file = mapFileForStage(stage);
    if (file.empty()) {
        log("battle scene: no map for mode %d", mode);
        return;
    }
    // The extra conditions mirror mapFileForStage: an arena or the base gets its own map even in
    // intro mode, so it must not start the story.
    if (mode == GameManager::kStoryIntroScene && !isArena(gameMode) && gm->currentStageIndex != -1) {
        isGameOver = true;
        if (stage == 0) showNPCEvent(0);
        if (stage == 12) showNPCEvent(1);
    }

    TMXTiledMap* map = TMXTiledMap::create(file);
    if (!map) {
        log("battle scene: map \"%s\" could not be loaded", file.c_str());
        return;
    }
    if (!isPlayableMap(map)) return;
    theMap = map;
    mapSize = map->getMapSize();
    // The map's size in tiles becomes its size in world units; path finding below works on the
    // tile counts instead.
    mapWidth = static_cast<int>(mapSize.width * kTileSize);
    mapHeight = static_cast<int>(mapSize.height * kTileSize);
    if (gm->astar) gm->astar->setMap(static_cast<int>(mapSize.width), static_cast<int>(mapSize.height));

    // The fog cells are built from mapSize, so it must be set first. The stage is filled in next,
    // and the neighbours are linked only when the grid is complete.
    buildFogGrid();
    setLayerTag(map);
    setStage(map);
    linkFogNeighbours();

    if (gm->currentStageIndex != -1) {
        setMiniMap();
        if (mode == GameManager::kCampaignScene) updateFog();
    }
    addChild(map);
    // Applies the present position once more, now that mapWidth and mapHeight are known.
    moveScreen(getPosition());
    if (mode == GameManager::kLocalBattleScene || mode == GameManager::kOwnBaseScene || mode == GameManager::kRaidScene)
        scatterOutsideDecorations();
}

void HelloWorld::setClearCondition(int stage) {
    GameManager* gm = GameManager::getInstance();
    clearConditionIndex = gm->getStageObjective(stage);
    const int shown = clearConditionIndex == 1 ? 3 : clearConditionIndex == 5 ? 2 : 1;
    for (int i = shown; i <= 2; ++i)
        if (ui::Text* line = objectiveLine(i)) line->setVisible(false);
    // With map data waiting to be loaded the check is left out, as the world does not yet hold the
    // objects it would judge.
    if (gm->loadMapData.empty()) checkClearGame();
}

void HelloWorld::addListener() {
    // A second call adds nothing, so no touch is handled twice.
    if (listener) return;
    auto* touches = EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    touches->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    touches->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    touches->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
    // A listener with fixed priority is not bound to a node and is not removed along with one. Its
    // handlers capture this world, so teardown and destructor must take it out.
    getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
    listener = touches;
}

void HelloWorld::setLayerTag(TMXTiledMap* map) {
    if (!map) return;
    for (const LayerTag& lt : kLayerTags)
        if (TMXLayer* layer = map->getLayer(lt.name)) layer->setTag(lt.tag);
    if (TMXLayer* cover = liftCoverLayer(map, this, 1)) stageCover = cover;
}

void HelloWorld::showNPCEvent(int index) {
    isInEvent = true;
    if (HudLayer* hud = GameManager::getInstance()->getHudLayer()) hud->showEvent(index, false);
}

// ---------------------------------------------------------------- teardown and the peer's moves

void HelloWorld::removeUsedAssets() {
    log("HelloWorld removeUsedAssets");
    talkLabelArray.clear();
    if (listener) {
        getEventDispatcher()->removeEventListener(listener);
        // Cleared so that the destructor does not remove the same listener a second time.
        listener = nullptr;
    }
    GameManager::getInstance()->setCurrentStageLayer(nullptr);
    // Objects not yet filed into a side list and the buildings' batch are stopped as well:
    // a farm's smoke or a waiting hero would otherwise fire after the scene is gone.
    for (auto* list : {&enemyHeroList, &heroList, &enemyArray, &heroArray, &mutualArray, &readyHeroArray,
                       &unitsToCreateArray, &heroListToCreate, &enemyHeroListToCreate})
        for (EnemyBase* unit : *list) stopEverything(unit);
    // The cast gives both entries the type Node*, which the braced list needs. Either may be null
    // if init stopped early.
    for (Node* parent : {batch, static_cast<Node*>(spriteBatchBuilding)})
        if (parent)
            for (Node* child : parent->getChildren()) stopEverything(child);
    stopEverything(this);
    unscheduleUpdate();
}

void HelloWorld::moveMultiplayEnemyTo(const Vector<EnemyBase*>& troop, Vec2 pos) {
    log("move multiplay enemy to %d", int(troop.size()));
    for (EnemyBase* unit : troop) {
        unit->moveToPos = Vec2::ZERO;
        // The goal is kept in moveFlagPos while the old step, target and attack schedule are
        // dropped, so nothing from the previous order carries on.
        unit->moveFlagPos = pos;
        unit->target = nullptr;
        unit->unitAct = Movable::kActMove;
        unit->canRevengeAttack = false;
        unit->unitActDetail = Movable::kNotPlanned;
        unit->cancelAttackSchedule();
        log("unit id: %d", unit->unitID);
        // The rest concerns only units inside a gold mine: they are shown again, can be touched,
        // and leave the mine's count.
        if (!unit->isInMine) continue;
        unit->isGatheringGold = false;
        unit->setVisible(true);
        unit->isInMine = false;
        unit->untouchable = false;
        unit->attackType = Movable::kMeleeAttack;
        unit->unitAct = Movable::kActIdle;
        unit->canFindTarget = true;
        // The mine may be gone by now, in which case only the unit's own state is put right.
        if (Movable* mine = unit->currentMine.get()) {
            const int inside = mine->getTag();
            // The tag is the number of units inside. Going from 3 to 2 keeps the picture, from 1
            // to 0 switches to the empty mine, and 0 never drops below zero.
            if (inside > 0) mine->setTag(inside - 1);
            if (inside == 1) mine->setSpriteFrame("mine0.png");
        }
    }
}

bool HelloWorld::isArena(int gameMode) { return gameMode == kArenaOfSix || gameMode == kArenaOfTwelve; }

int HelloWorld::depthOf(Node* node) { return -static_cast<int>(node->getBoundingBox().getMinY()); }

// Judges by type number alone, without a unit at hand; a type not listed counts as a unit.
bool HelloWorld::isBuilding(int unitType) {
    for (int t : kBuildingTypes)
        if (t == unitType) return true;
    return false;
}
