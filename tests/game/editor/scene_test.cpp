// The editor scene and the world's set-up: backdrop, world and HUD, the
// template's layers, each family of objects on its "unit" layer, trees, the
// camera start, the cover layer; the teardown every exit runs; refused
// templates; the order in which touches reach the world and the HUD.
#include <ostream>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "common/QuilLabel.h"
#include "core/Layer.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "title/Title.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Opens the editor on a small fixture template, on the shipped one or on one that gets refused,
// and reads the result from the world, the HUD and the game manager. open() fills hud and world;
// tests that look at placed units run a frame first, since the world's step files new objects in
// the side lists. The coordinates, types and counts expected here mirror the fixture's layers, so
// a change to that map must be made here as well. removeListener is the common teardown, and
// reopening within a test comes after it.
class EditorSceneTest : public EditorTest {};

TEST_F(EditorSceneTest, BuildsBackdropWorldAndHudAroundTheTemplate) {
    harness::LogCapture log;
    ASSERT_NE(open(), nullptr);
    Scene* scene = Director::getInstance()->getRunningScene();
    auto* grey = scene->getChildByName<LayerColor*>("grayLayer");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->getColor(), Color3B(156, 156, 156));
    EXPECT_EQ(world->getParent(), scene);
    EXPECT_EQ(hud->getParent(), scene);
    EXPECT_EQ(hud->getLocalZOrder(), 10);
    EXPECT_EQ(gm->getEditorHud(), hud);
    EXPECT_EQ(world->getScale(), 1.0f);
    // World and HUD carry the same tag, a number from 0 to 49 chosen at set-up and written to the
    // log.
    EXPECT_EQ(world->getTag(), hud->getTag());
    EXPECT_GE(world->getTag(), 0);
    EXPECT_LT(world->getTag(), 50);
    EXPECT_EQ(gm->currentStageIndex, -5);
    EXPECT_EQ(world->stageIndex, -5);
    EXPECT_TRUE(gm->isInMiddleOfGame);
    EXPECT_NE(gm->currentBGM, -1);  // the music started
    EXPECT_TRUE(log.contains("** New Tag: " + std::to_string(world->getTag())));

    ASSERT_NE(world->theMap, nullptr);
    EXPECT_EQ(world->theMap->getParent(), world);
    EXPECT_EQ(world->mapSize, Size(20, 20));
    EXPECT_EQ(world->mapSizeWidth, 20);
    EXPECT_EQ(world->theMap->getLayer("unit")->getTag(), EditorWorld::kUnitLayerTag);
    EXPECT_EQ(world->theMap->getLayer("stage")->getTag(), EditorWorld::kStageLayerTag);
    EXPECT_EQ(world->theMap->getLayer("deco")->getTag(), EditorWorld::kDecoLayerTag);
    ASSERT_NE(world->decoLayer, nullptr);
    // This layer is the occupancy record, not a picture: 48 marks a building's tile, 49 a tree and
    // 0 a free one.
    EXPECT_FALSE(world->decoLayer->isVisible());
    EXPECT_TRUE(world->isSetStageDone);
    // Every object of the "unit" layer has become an object: the layer is empty.
    for (uint32_t gid : world->theMap->getLayer("unit")->getTiles()) EXPECT_EQ(gid, 0u);
    // A gid that stands for no known object is logged and its tile is cleared like the others, as
    // the loop above shows.
    EXPECT_TRUE(log.contains("unknown unit layer gid 199"));
    EXPECT_TRUE(log.contains("setStage done"));
    EXPECT_TRUE(log.contains("init done"));
}

TEST_F(EditorSceneTest, TheStepRunsEveryFrameAndCountsSecondsOnTheClock) {
    open();
    // The starting text has three fields; the first whole second replaces it with minutes and
    // seconds.
    EXPECT_EQ(hud->lblTimer->getString(), "00:00:00");
    h.advance(0.9);
    EXPECT_EQ(hud->lblTimer->getString(), "00:00:00");  // only once a whole second has passed
    h.advance(0.2);
    // 0.9 s and 0.2 s make 1.1 s, so one whole second has been counted.
    EXPECT_EQ(hud->lblTimer->getString(), "00:01");
    h.advance(61);
    // 1.1 s and 61 s make 62.1 s: 62 whole seconds, shown as one minute and two seconds.
    EXPECT_EQ(hud->lblTimer->getString(), "01:02");
    EXPECT_EQ(world->lastTick, 62);
}

// One object of each family on the fixture's "unit" layer: where it stands, its type, side and name.
struct Family {
    const char* label;
    // x and y give the tile, for a building the first tile of its footprint. side is the expected
    // alliSide and also picks the list to search: 0 for heroes, 1 for enemies, 2 for neutral
    // objects, 3 for waiting units.
    int x, y, type, side;
    bool alli, building;
    const char* name;
    // gtest finds this by argument-dependent lookup and prints the label in its messages instead
    // of the struct's raw bytes.
    friend void PrintTo(const Family& f, std::ostream* os) { *os << f.label; }
};

class EditorUnitLayerTest : public EditorTest, public ::testing::WithParamInterface<Family> {};

TEST_P(EditorUnitLayerTest, PlacesTheObjectOfItsGid) {
    const Family& f = GetParam();
    open();
    h.frames(1);
    // The order must follow the side numbers, since f.side is used as the index.
    const Vector<EnemyBase*>* lists[] = {&world->heroArray, &world->enemyArray, &world->mutualArray,
                                         &world->readyHeroArray};
    EnemyBase* found = nullptr;
    // A building's position lies away from its first tile, so it is found by its start coordinate.
    // Units are searched for near their tile, because some stand off its centre.
    if (f.building) {
        for (EnemyBase* unit : *lists[f.side])
            if (unit->buildingStartCoordinate == Vec2(float(f.x), float(f.y))) found = unit;
    } else {
        found = nearTile(*lists[f.side], f.x, f.y);
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->unitType, f.type);
    EXPECT_EQ(found->alliSide, f.side);
    EXPECT_EQ(found->isEnemy, f.side == 1);
    // Being an ally is separate from the side: the allied troll and the allied bunker are on side
    // 0 like the player's own objects.
    EXPECT_EQ(found->isAlli, f.alli);
    EXPECT_EQ(found->isBuilding, f.building);
    EXPECT_EQ(found->getName(), f.name);
    if (!f.building) return;
    const Size footprint = found->buildingOccupySize;
    // The footprint grows from the first tile towards higher x and y, and each of its tiles must
    // be marked.
    for (int i = 0; i < int(footprint.width); ++i)
        for (int j = 0; j < int(footprint.height); ++j) EXPECT_EQ(decoAt(f.x + i, f.y + j), 48) << i << "," << j;
    EXPECT_TRUE(found->isBuildingComplete);
    EXPECT_FALSE(found->canMove);
}

// The name depends on the row and not on the type: "swordman" and "hero" are both type 1, "orcAxe"
// and "orc" both type 23.
INSTANTIATE_TEST_SUITE_P(
    Fixture, EditorUnitLayerTest,
    ::testing::Values(Family{"swordman", 1, 1, 1, 0, false, false, "swordman"},
                      Family{"allied_troll", 2, 1, 27, 0, true, false, "troll"},
                      Family{"waiting_worker", 3, 1, 0, 3, false, false, "workerAxe"},
                      Family{"scattered_orc", 4, 1, 23, 1, false, false, "orcAxe"},
                      Family{"zombie", 5, 1, 31, 1, false, false, "zombieSwordman"},
                      Family{"story_hero", 6, 1, 1, 0, false, false, "hero"},
                      Family{"story_orc", 7, 1, 23, 1, false, false, "orc"},
                      Family{"helicopter", 8, 1, 4, 0, false, false, "helicopter"},
                      Family{"farm", 1, 3, 9, 0, false, true, "farm"},
                      Family{"orc_hq", 5, 3, 29, 1, false, true, "hq"},
                      Family{"enemy_castle", 10, 3, 32, 1, false, true, "castle"},
                      Family{"airport", 15, 3, 5, 0, false, true, "airport"},
                      Family{"gold_mine", 1, 7, 11, 2, false, true, "mine"},
                      Family{"allied_bunker", 5, 7, 28, 0, true, true, "bunker"}));

TEST_F(EditorSceneTest, UnitLayerRowsCarryTheirExtras) {
    open();
    h.frames(1);
    EnemyBase* swordman = nearTile(world->heroArray, 1, 1);
    EnemyBase* orc = nearTile(world->enemyArray, 4, 1);
    EnemyBase* zombie = nearTile(world->enemyArray, 5, 1);
    EnemyBase* helicopter = nearTile(world->heroArray, 8, 1);
    ASSERT_TRUE(swordman && orc && zombie && helicopter);
    EXPECT_EQ(swordman->monitoringDistance, 300000);
    EXPECT_EQ(orc->scheduledAttackTime, 60);
    EXPECT_NE(orc->getPosition(), world->getPositionFromTileCoordinate(4, 1));  // off the centre
    EXPECT_TRUE(zombie->isZombie);
    EXPECT_GE(zombie->oneSec, 1.0f);
    // The value differs from unit to unit within 1.0 to 1.9; the small margin allows for float
    // rounding at the upper end.
    EXPECT_LE(zombie->oneSec, 1.9f + 1e-5f);
    EXPECT_TRUE(helicopter->isFlying);
    EXPECT_EQ(helicopter->getLocalZOrder(), 10);
    EXPECT_EQ(world->npcArray.size(), 2u);
    ASSERT_NE(world->hero.get(), nullptr);
    EXPECT_EQ(world->hero->getName(), "hero");

    // Returns null if no building starts at that tile, which the ASSERT_TRUE below turns into a
    // failure before any pointer is used.
    auto building = [&](const Vector<EnemyBase*>& list, int x, int y) -> EnemyBase* {
        for (EnemyBase* unit : list)
            if (unit->buildingStartCoordinate == Vec2(float(x), float(y))) return unit;
        return nullptr;
    };
    EnemyBase* farm = building(world->heroArray, 1, 3);
    EnemyBase* hq = building(world->enemyArray, 5, 3);
    EnemyBase* castle = building(world->enemyArray, 10, 3);
    EnemyBase* airport = building(world->heroArray, 15, 3);
    EnemyBase* mine = building(world->mutualArray, 1, 7);
    ASSERT_TRUE(farm && hq && castle && airport && mine);
    // The farm stands 100 pixels to the right of its first tile's centre, so searching by position
    // would miss it.
    EXPECT_EQ(farm->getPosition(), world->getPositionFromTileCoordinate(1, 3) + Vec2(100, 0));
    EXPECT_TRUE(farm->isScheduled("makingSmoke"));
    EXPECT_EQ(world->foodMax, 7);  // the farm's food; the enemy castle (type 32) gives none
    EXPECT_TRUE(hq->canFindTarget);
    ASSERT_EQ(hq->getChildrenCount(), 1);
    EXPECT_EQ(hq->getChildren().at(0)->getPosition(), Vec2(232, 335));
    // Type 31 is the one the zombie on this layer has, so this castle is set to produce zombies.
    EXPECT_EQ(castle->scheduledProductUnit, 31);
    EXPECT_EQ(castle->scheduledProductUnitCount, 1);
    EXPECT_EQ(castle->scheduledProductTime, 25);
    EXPECT_EQ(airport->getChildren().at(0)->getPosition(), Vec2(134, 206));
    EXPECT_EQ(mine->getTag(), 0);

    // The gate is the first marker (open: its key is unset and only the third gate starts closed), the trigger the second.
    ASSERT_EQ(world->blockerArray.size(), 2u);
    EXPECT_EQ(world->blockerArray.at(0)->getPosition(), world->getPositionFromTileCoordinate(8, 7));
    // An open gate leaves its tile free in the occupancy record.
    EXPECT_EQ(decoAt(8, 7), 0);
}

TEST_F(EditorSceneTest, TreesArePlantedWithTheirTileTagsAndDecoMarks) {
    open();
    h.frames(1);
    int trees = 0;
    for (EnemyBase* unit : world->mutualArray) {
        // Gold mines share this list with the trees.
        if (unit->unitType != UnitType::kMapTree) continue;
        ++trees;
        const Vec2 tile = world->getCoordinateFromPosition(unit->getPosition());
        // The tag is x plus y times the map width of 20, so the tree at (3, 12) has 243 and the
        // one at (17, 17) has 357.
        EXPECT_EQ(unit->getTag(), int(tile.x) + int(tile.y) * 20);
        EXPECT_EQ(decoAt(int(tile.x), int(tile.y)), 49);
        EXPECT_EQ(unit->getName(), "tree");
        EXPECT_FALSE(unit->canMove);
        // The lower a tree's bottom edge, the higher its order, so trees nearer the viewer are
        // drawn over those behind them.
        EXPECT_EQ(unit->getLocalZOrder(), -int(unit->getBoundingBox().getMinY()));
    }
    // Without this count the loop's checks would also pass with no trees in the list.
    EXPECT_EQ(trees, 3);
    EXPECT_EQ(decoAt(3, 12), 49);
    EXPECT_EQ(decoAt(17, 17), 49);
}

TEST_F(EditorSceneTest, TheCameraTileIsShownFiftyPixelsRightOfTheCentre) {
    open();
    // Tile (12, 12) has its centre at (625, 375); the screen is 800 x 480.
    EXPECT_EQ(world->getPosition(), Vec2(-625 + 400 + 50, -375 + 240));
}

// On a window larger than the map the lower bounds of the camera win.
class EditorWideWindowTest : public EditorTest {
protected:
    EditorWideWindowTest() : EditorTest(2368, 1334) {}
};

TEST_F(EditorWideWindowTest, AMapSmallerThanTheScreenSitsAtTheLowerBounds) {
    open();
    // The result is (1368, 334), which puts the 1000 pixel map against the right and top edges of
    // the window. The lower bound, screen size minus map size, is positive here and still holds.
    EXPECT_EQ(world->getPosition(), Vec2(2368 - 1000, 1334 - 1000));
}

TEST_F(EditorSceneTest, TheCoverIsSeeThroughWhileItsFirstTileHoldsAGid) {
    open();
    ASSERT_NE(world->stageCover, nullptr);
    EXPECT_EQ(world->stageCover->getParent(), world);
    h.frames(1);
    // The template's cover is drawn over the units, see-through, tile by tile.
    Sprite* first = world->stageCover->getTileAt(Vec2::ZERO);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getOpacity(), 167);
    EXPECT_EQ(world->stageCover->getLocalZOrder(), 100);
    // The world's step looks at this one tile to decide for the whole cover, so the change shows
    // only after the next frame: the order drops from 100 to 1.
    world->stageCover->removeTileAt(Vec2::ZERO);
    h.frames(1);
    EXPECT_FALSE(world->isStageCoverTransparent);
    EXPECT_EQ(world->stageCover->getLocalZOrder(), 1);
}

TEST_F(EditorSceneTest, TeardownLeavesNoListenerScheduleOrPointer) {
    open();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // These checks come first so that the absence tested after the teardown really means something
    // was removed.
    ASSERT_TRUE(dispatcher->hasEventListener(EventListener::Type::TOUCH_ALL_AT_ONCE));
    ASSERT_TRUE(dispatcher->hasEventListener(EventListener::Type::MOUSE));
    ASSERT_TRUE(world->isScheduled("gravityUpdate"));
    harness::LogCapture log;
    hud->removeListener();
    EXPECT_TRUE(log.contains("EditorWorld removeUsedAssets"));
    for (auto type : {EventListener::Type::TOUCH_ALL_AT_ONCE, EventListener::Type::MOUSE,
                      EventListener::Type::KEYBOARD, EventListener::Type::CONTROLLER})
        EXPECT_FALSE(dispatcher->hasEventListener(type)) << int(type);
    EXPECT_FALSE(world->isScheduled("gravityUpdate"));
    EXPECT_FALSE(hud->isScheduled("oneSecUpdate"));
    EXPECT_EQ(world->getChildrenCount(), 0);
    EXPECT_EQ(world->theMap, nullptr);
    EXPECT_EQ(gm->getEditorHud(), nullptr);
    EXPECT_EQ(gm->getWorld(), nullptr);
    // The nodes are still in the scene, but the world now has no map and no children, so a
    // leftover step or callback would run into null pointers here.
    h.frames(3);  // nothing left to run
}

TEST_F(EditorSceneTest, TheWorldSeesATouchBeforeTheHud) {
    open();
    std::vector<std::string> order;
    // Puts a recorder around a listener's callback. The original is copied into the new one and
    // still called, so the touch is handled as usual; order is held by reference and must outlive
    // the tap.
    auto wrap = [&order](EventListenerTouchAllAtOnce* l, const char* who) {
        auto began = l->onTouchesBegan;
        l->onTouchesBegan = [&order, who, began](const std::vector<Touch*>& t, Event* e) {
            order.push_back(who);
            began(t, e);
        };
    };
    // The HUD is wrapped first although the world is expected first, so the result cannot come
    // from the order of wrapping.
    wrap(hud->touchListener, "hud");
    wrap(world->listener, "world");
    harness::tap(Vec2(400, 300));
    EXPECT_EQ(order, (std::vector<std::string>{"world", "hud"}));
}

TEST_F(EditorSceneTest, OpeningTwiceDrawsTheGroundAnew) {
    open();
    // A copy, because removeListener clears the map this layer belongs to.
    const std::vector<uint32_t> first = world->theMap->getLayer("stage")->getTiles();
    hud->removeListener();
    open();
    EXPECT_NE(world->theMap->getLayer("stage")->getTiles(), first);
}

TEST_F(EditorSceneTest, TheShippedTemplateIsSeventyTilesEmptyAndFullyDrawn) {
    // The capture starts before open(), since missing frames and animations would be reported
    // during the set-up.
    harness::LogCapture log;
    open(kShippedTemplate);
    EXPECT_EQ(world->mapSize, Size(70, 70));
    EXPECT_EQ(world->mapSizeWidth, 70);
    EXPECT_NE(world->stageCover, nullptr);
    h.frames(1);
    EXPECT_TRUE(world->heroArray.empty() && world->enemyArray.empty() && world->mutualArray.empty());
    EXPECT_EQ(world->spriteBatchEffect->getChildrenCount(), 20);  // the birds
    EXPECT_FALSE(log.contains("template refused"));
    // Every frame and animation the set-up, the HUD and the brush icons name is in the asset pack.
    EXPECT_FALSE(log.contains("no frame named")) << "a sprite frame is missing";
    EXPECT_FALSE(log.contains("no animation")) << "an animation is missing";
    h.advance(3.0);  // the smallest bird (scale 0.7) flies for 2 / 0.7 s
    // 2 / 0.7 is about 2.86 s, so after 3.0 s even the slowest bird has finished and left the
    // batch.
    EXPECT_EQ(world->spriteBatchEffect->getChildrenCount(), 0);
}

class EditorRefusedTemplateTest : public EditorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EditorRefusedTemplateTest, IsRefusedWithMapDataErrorAndQuitStillWorks) {
    harness::LogCapture log;
    // A refused template still yields a HUD and a world; the world is only flagged and left
    // without a map, so the player can read the message and quit.
    ASSERT_NE(open(GetParam()), nullptr);
    EXPECT_TRUE(log.contains("template refused"));
    EXPECT_TRUE(world->isMapDataError);
    EXPECT_EQ(world->theMap, nullptr);
    EXPECT_NE(hud->getChildByName("lblMapError"), nullptr);
    // The world's step must cope with theMap being null.
    h.frames(2);
    hud->onExitClick();
    EXPECT_EQ(gm->getEditorHud(), nullptr);
    h.advance(2.1);
    Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    bool title = false;
    // The title is a child of the running scene, so it is searched for by type among the children.
    for (Node* child : running->getChildren()) title = title || dynamic_cast<Title*>(child);
    EXPECT_TRUE(title);
}

INSTANTIATE_TEST_SUITE_P(Templates, EditorRefusedTemplateTest,
                         ::testing::Values("editor/no_back_layer", "editor/too_large"));

}  // namespace
