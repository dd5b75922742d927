// The editor scene: grey backdrop, world and HUD; the world's construction and
// start-up, its listeners, the loading of the template map, and the teardown
// that every way out of the editor runs before the scene is replaced.
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/MapDressing.h"
#include "battle/WorldPieces.h"
#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerMouse.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "render/DrawNode.h"
#include "render/Label.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"
#include "units/AStar.h"

using namespace engine;

namespace {

const Color4B kGrey(156, 156, 156, 255);
constexpr int kScratchDrawZ = 20;

struct LayerTagName {
    const char* name;
    int tag;
};
const LayerTagName kLayerTags[] = {{"unit", EditorWorld::kUnitLayerTag},
                                   {"stage", EditorWorld::kStageLayerTag},
                                   {"stage_high", EditorWorld::kStageHighLayerTag},
                                   {"deco", EditorWorld::kDecoLayerTag}};

// Layers the set-up cannot do without; "deco", "stage_high" and "stage_cover" are optional.
const char* const kRequiredLayers[] = {"stage", "soil", "unit", "back"};

// Unregisters and lets go of one of the world's fixed-priority listeners.
template <class L>
void dropListener(EventDispatcher* dispatcher, L*& l) {
    // The pointer comes in by reference so the member itself ends up null, which makes a second
    // call harmless: the destructor may run after removeUsedAssets and finds nothing left to do.
    // The dispatcher lets go first and the release comes after, since that release gives back the
    // retain taken in addListener and may destroy the listener.
    if (!l) return;
    dispatcher->removeEventListener(l);
    l->release();
    l = nullptr;
}

}  // namespace

// ---------------------------------------------------------------- scene

Scene* EditorWorld::scene(int stage, bool bossMap) {
    // Key and button flags live in the shared GameManager and outlast a scene, so a key held while
    // the last scene closed would still count as pressed here.
    GameManager* gm = GameManager::getInstance();
    gm->leftPressed = gm->rightPressed = gm->firePressed = gm->jumpPressed = false;
    gm->cPressed = gm->downPressed = gm->upPressed = false;

    Scene* scene = Scene::create();
    gm->currentStageIndex = stage;
    const Size window = Director::getInstance()->getVisibleSize();
    LayerColor* grey = LayerColor::create(kGrey, window.width, window.height);
    grey->setName("grayLayer");
    scene->addChild(grey);

    EditorWorld* world = EditorWorld::create();
    if (world) {
        scene->addChild(world);
        world->stageIndex = stage;
    } else {
        log("EditorWorld::scene: the world could not be made; the editor opens without a map");
    }
    EditorHud* hud = EditorHud::create();
    if (hud) {
        scene->addChild(hud, 10);
        // The HUD has to be registered before setEntireMap runs below, because showMapDataError
        // looks it up through the GameManager to show its label.
        gm->setEditorHud(hud);
    }
    // Without a world the HUD stays on screen but gets no tag, no world pointer and no listener,
    // since all three are set further down.
    if (!world) return scene;
    world->isBossMap = bossMap;
    // With any other nextScene value the world gets no touch or mouse listeners, while the HUD
    // still gets its own below.
    if (gm->nextScene == 0) world->addListener();

    // World and HUD share one random tag.
    const int tag = rand() % 50;
    world->setTag(tag);
    if (hud) {
        hud->setTag(tag);
        hud->world = world;
    }
    log("** New Tag: %d, theme: %d, stage: %d", tag, gm->theme, stage);

    if (hud) hud->addListener();
    // Loading comes last because it relies on the registered HUD. A refused template does not stop
    // the scene: the world stays in it without a map and the scene is returned as usual.
    world->setEntireMap(stage);
    return scene;
}

// ---------------------------------------------------------------- world

EditorWorld* EditorWorld::create() { return createNode<EditorWorld>(); }

EditorWorld::EditorWorld() = default;

EditorWorld::~EditorWorld() {
    // A world dropped without its teardown must not leave handlers that call into it.
    dropListener(getEventDispatcher(), listener);
    dropListener(getEventDispatcher(), mouseListener);
}

bool EditorWorld::init() {
    GameManager* gm = GameManager::getInstance();
    size = Director::getInstance()->getVisibleSize();
    gm->isInMiddleOfGame = true;
    if (!Layer::init()) return false;
    // No key listener of its own: keys belong to the HUD, and no key acts in the editor.
    isPaused = false;
    isSetStageDone = false;
    maxLayerScale = minLayerScale = 1.0f;

    // Both holder nodes sit at z 10 and the scratch drawing at 20, so the map, which setEntireMap
    // adds at 0, lies beneath them all.
    spriteBatch = Node::create();
    addChild(spriteBatch, 10);
    spriteBatchEffect = Node::create();
    addChild(spriteBatchEffect, 10);
    draw = DrawNode::create();
    addChild(draw, kScratchDrawZ);

    gm->playSoundEffect(1, 1.0f, 0.0f);
    // Stops at the smaller of the map size and the grid. In scene() this runs before setEntireMap,
    // so the map size here is the one the world was constructed with and not the template's.
    for (int y = 0; y < mapSizeHeight && y < kGridTiles; ++y)
        for (int x = 0; x < mapSizeWidth && x < kGridTiles; ++x) placedArray[y][x] = 0;
    buildLabelPool();
    return true;
}

void EditorWorld::buildLabelPool() {
    worldPieces::fillLabelPool(labelPool, labelPoolCount);
    labelPoolIndex = 0;
}

// Calling this twice is harmless, as an existing touch listener ends it at once. Fixed-priority
// listeners are not tied to a node's life and the handlers capture a bare this, so each
// registration needs its dropListener before the world goes away.
void EditorWorld::addListener() {
    if (listener) return;
    auto* touches = EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    touches->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    touches->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    touches->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseDown = [this](EventMouse* e) { onMouseDown(e); };
    mouse->onMouseUp = [this](EventMouse* e) { onMouseUp(e); };
    mouse->onMouseMove = [this](EventMouse* e) { onMouseMove(e); };
    // Kept alive by the world too, so the destructor may always ask whether they are still registered.
    touches->retain();
    mouse->retain();
    getEventDispatcher()->addEventListenerWithFixedPriority(touches, EditorHud::kWorldTouchPriority);
    getEventDispatcher()->addEventListenerWithFixedPriority(mouse, EditorHud::kWorldTouchPriority);
    listener = touches;
    mouseListener = mouse;
}

// ---------------------------------------------------------------- template map

bool EditorWorld::isEditableTemplate(TMXTiledMap* map) {
    // Both ends are allowed: a side of 1 tile or of exactly kGridTiles passes, 0 or kGridTiles + 1
    // is refused. The size is tested first, then the required layers, then the layer sizes, and
    // the first failure is logged and ends the check.
    const Size& s = map->getMapSize();
    if (s.width < 1 || s.height < 1 || s.width > kGridTiles || s.height > kGridTiles) {
        log("EditorWorld: template refused: %d x %d tiles (at most %d x %d)", int(s.width), int(s.height), kGridTiles,
            kGridTiles);
        return false;
    }
    for (const char* name : kRequiredLayers) {
        if (map->getLayer(name)) continue;
        log("EditorWorld: template refused: no layer \"%s\"", name);
        return false;
    }
    // setStage walks the whole map size and asks the unit, soil and stage layers for the same
    // tile, so a smaller layer would be read outside its bounds.
    for (TMXLayer* layer : map->getLayers()) {
        if (layer->getLayerSize().equals(s)) continue;
        log("EditorWorld: template refused: layer \"%s\" is %d x %d tiles, the map %d x %d",
            layer->getLayerName().c_str(), int(layer->getLayerSize().width), int(layer->getLayerSize().height),
            int(s.width), int(s.height));
        return false;
    }
    return true;
}

void EditorWorld::setEntireMap(int stage) {
    GameManager* gm = GameManager::getInstance();
    TMXTiledMap* map = TMXTiledMap::create(kTemplateFile);
    // On refusal theMap and the sizes keep their old values, isSetStageDone stays false from init,
    // and none of the callbacks that setStage schedules are started.
    if (!map || !isEditableTemplate(map)) {
        log("EditorWorld::setEntireMap: no editable template \"%s\" for stage %d", kTemplateFile, stage);
        showMapDataError();
        return;
    }
    theMap = map;
    mapSize = map->getMapSize();
    mapWidth = int(mapSize.width) * kTileSize;
    mapHeight = int(mapSize.height) * kTileSize;
    // The edited map is the template's size (70 x 70 for the shipped one); the grid bounds it.
    mapSizeWidth = int(mapSize.width);
    mapSizeHeight = int(mapSize.height);
    if (gm->astar) gm->astar->setMap(int(mapSize.width), int(mapSize.height));

    // The order matters. setStage finds the ground layer by the tag given here, and it walks the
    // mapSize stored above, so both must be in place before it runs.
    setLayerTag(map);
    setStage(map);
    setMiniMap();
    addChild(map, 0);
    // A camera tile in the unit layer may have moved the world during setStage, so the position
    // read here is already the opening view.
    moveScreen(getPosition());
}

void EditorWorld::showMapDataError() {
    // The flag is raised before the HUD is looked up, so the error is recorded even when there is
    // no HUD to show the label.
    isMapDataError = true;
    EditorHud* hud = GameManager::getInstance()->getEditorHud();
    if (!hud) return;
    LanguageManager* lm = LanguageManager::getInstance();
    Label* label = lm->getLocalizedLabel(lm->getText("map data error").c_str(), Color4B(255, 255, 255, 255), 40);
    if (!label) return;
    label->setName("lblMapError");
    label->setPosition(Vec2(size.width / 2, size.height / 2));
    hud->addChild(label, 300);
}

void EditorWorld::setLayerTag(TMXTiledMap* map) {
    if (!map) return;
    // Layers the template lacks are skipped without a log, since required ones were checked in
    // isEditableTemplate and the rest may be absent.
    for (const LayerTagName& lt : kLayerTags)
        if (TMXLayer* layer = map->getLayer(lt.name)) layer->setTag(lt.tag);
    stageCover = liftCoverLayer(map, this, 1);
    if (!stageCover) log("EditorWorld::setLayerTag: the template has no \"stage_cover\" layer; no cover to fade");
}

// ---------------------------------------------------------------- teardown

void EditorWorld::unscheduleAll() { unscheduleAllCallbacks(); }

// Callbacks and listeners stop before the children are removed, so neither can run against nodes
// that are gone. The member pointers are cleared next, and the GameManager's pointers to the HUD
// and the stage layer last, so later lookups get null instead of the old scene's nodes.
void EditorWorld::removeUsedAssets() {
    log("EditorWorld removeUsedAssets");
    unscheduleAll();
    talkLabelArray.clear();
    dropListener(getEventDispatcher(), listener);
    dropListener(getEventDispatcher(), mouseListener);
    removeAllChildrenWithCleanup(true);
    // The children are gone: nothing may reach them through these any more.
    theMap = nullptr;
    decoLayer = nullptr;
    stageCover = nullptr;
    spriteBatch = nullptr;
    spriteBatchEffect = nullptr;
    draw = nullptr;
    laser = nullptr;
    resultLayer = buildingTemplete = lastExit = greatBall = lblCoinGot = nullptr;
    imgTalkBox = nullptr;
    lblTalk = lblTalkShadow = nullptr;
    encounteredTrigger = encounteredDropItem = cameraTargetForEvent = nullptr;
    thePortal = nullptr;
    suckingObject = sptPointer = sptDungeonEntrance = nullptr;
    unscheduleAll();
    stopAllActions();
    GameManager* gm = GameManager::getInstance();
    gm->setEditorHud(nullptr);
    gm->setCurrentStageLayer(nullptr);
}
