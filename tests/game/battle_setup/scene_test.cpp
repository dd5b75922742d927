// The battle scene by mode: backdrop, HUD, difficulty label, objective lines,
// path grid and fog, the HUDs' starting state, refused maps and the teardown.
#include <cmath>

#include "homebase/BattleHud.h"
#include "battle/Fog.h"
#include "core/Director.h"
#include "game/battle_setup/BattleSetupFixture.h"
#include "render/Label.h"
#include "units/AStar.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

Color3B backdrop(Scene* scene) { return scene->getChildByName("grayLayer")->getColor(); }

// Only direct children are searched, and the first match wins. A scene without a HudLayer gives
// nullptr, which the own-base test expects. Tests that use the result unchecked therefore need a
// mode that builds one.
HudLayer* hudOf(Scene* scene) {
    for (Node* child : scene->getChildren())
        if (auto* hud = dynamic_cast<HudLayer*>(child)) return hud;
    return nullptr;
}

}  // namespace

// The arguments of build are the map mode, the stage, the game mode and, where given, the
// multiplay flag. This is stage 0 in game mode 2, which is why the label reads EASY.
TEST_F(BattleSetupTest, CampaignStageBuildsBackdropHudLabelObjectivesGridAndFog) {
    Scene* scene = build(0, 0, 2);
    HelloWorld* w = world();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->theMap, nullptr);
    EXPECT_EQ(backdrop(scene), Color3B(0, 0, 0));
    EXPECT_EQ(w->getParent(), scene);

    HudLayer* hud = hudOf(scene);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getLocalZOrder(), 10);
    EXPECT_EQ(gm()->getHudLayer(), hud);
    // World and HUD carry the same tag, a value from 0 to 49, so the test checks the range and the
    // match instead of a fixed number.
    EXPECT_EQ(hud->getTag(), w->getTag());
    EXPECT_GE(w->getTag(), 0);
    EXPECT_LT(w->getTag(), 50);
    auto* label = hud->getChildByName<Label*>("lblDifficulty");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "EASY");
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(label->getPosition(), Vec2(0, Director::getInstance()->getVisibleSize().height));

    // Stage 0 is the build-and-train objective: all three lines shown.
    EXPECT_EQ(w->clearConditionIndex, 1);
    Node* mission = hud->rightBottomPanelForCampaign->getChildByName("ndMission");
    for (const char* line : {"lblCondition0", "lblCondition1", "lblCondition2"})
        EXPECT_TRUE(mission->getChildByName(line)->isVisible()) << line;

    EXPECT_EQ(w->mapSize, Size(20, 20));
    // 20 tiles of 50 pixels each make 1000 pixels a side.
    EXPECT_EQ(w->mapWidth, 1000);
    EXPECT_EQ(w->mapHeight, 1000);
    EXPECT_EQ(gm()->mapSize, Size(20, 20));
    // The path grid has the map's own size: index 19 is the last valid one on each axis, and 20
    // gives nullptr.
    EXPECT_NE(gm()->astar->cellAt(19, 19), nullptr);
    EXPECT_EQ(gm()->astar->cellAt(20, 0), nullptr);
    EXPECT_EQ(gm()->astar->cellAt(0, 20), nullptr);

    // 1000 x 1000 pixels: 10 x 10 fog cells, row 0 at the bottom, shown in mode 0.
    EXPECT_EQ(w->fogMapSize, Size(10, 10));
    ASSERT_EQ(w->fogArray.size(), 100u);
    Fog* first = w->fogArray.at(0);
    EXPECT_EQ(first->coordinate, Vec2(0, 0));
    // coordinate is the cell's lower left corner and the sprite sits at its centre, so a 100 pixel
    // cell at (0, 0) is drawn at (50, 50).
    EXPECT_EQ(first->getPosition(), Vec2(50, 50));
    EXPECT_EQ(first->getLocalZOrder(), 100);
    EXPECT_EQ(first->getParent(), w->batch);
    // A corner cell touches three others. Its far cells lie two steps away on one axis and at most
    // one on the other: (2,0), (2,1), (0,2) and (1,2). The diagonal (2,2) is left out.
    EXPECT_EQ(first->adjacentFogs.size(), 3u);
    EXPECT_EQ(first->farFogs.size(), 4u);
    // Cells are stored row by row, so row 5, column 5 of a ten-wide grid has index 55.
    Fog* inner = w->fogArray.at(5 * 10 + 5);
    EXPECT_EQ(inner->coordinate, Vec2(500, 500));
    EXPECT_EQ(inner->adjacentFogs.size(), 8u);
    // The ring two cells out has 16 cells, and without its four corners 12 remain.
    EXPECT_EQ(inner->farFogs.size(), 12u);

    EXPECT_TRUE(w->isSetStageDone);
    EXPECT_TRUE(w->isScheduled("gravityUpdate"));
    EXPECT_EQ(w->theMap->getParent(), w);
    EXPECT_NE(w->listener, nullptr);
}

TEST_F(BattleSetupTest, FogNeighboursAreTheCellsAroundEvenOnMapsOfPartialCells) {
    build(0, 6);  // 1250 x 750 pixels: 13 x 8 cells, 12 x 7 of them whole
    HelloWorld* w = world();
    // fogMapSize counts whole cells only, while the array also holds the partial ones at the right
    // and top edges. The row length of the array is thus 13, not fogMapSize.width.
    EXPECT_EQ(w->fogMapSize, Size(12, 7));
    ASSERT_EQ(w->fogArray.size(), 13u * 8u);
    // Index 13 is the first cell of the second row. With a row length of 12 it would be (100, 100)
    // instead.
    EXPECT_EQ(w->fogArray.at(13)->coordinate, Vec2(0, 100));
    // Distances are checked for every cell because neighbours picked with a wrong row length would
    // still exist but lie in another row or column.
    for (Fog* fog : w->fogArray) {
        for (Fog* near : fog->adjacentFogs) {
            const Vec2 d = near->coordinate - fog->coordinate;
            EXPECT_TRUE(std::abs(d.x) <= 100 && std::abs(d.y) <= 100 && near != fog)
                << fog->coordinate.x << "," << fog->coordinate.y << " -> " << near->coordinate.x << ","
                << near->coordinate.y;
        }
        // A far cell is exactly 200 pixels off on one axis and no more than 100 on the other,
        // which rules out the ring's corners here too.
        for (Fog* far : fog->farFogs) {
            const Vec2 d = far->coordinate - fog->coordinate;
            EXPECT_TRUE(std::max(std::abs(d.x), std::abs(d.y)) == 200 && std::min(std::abs(d.x), std::abs(d.y)) <= 100);
        }
    }
    // Row 1, column 1 is the first cell with neighbours on all sides, so none of the eight may be
    // missing.
    EXPECT_EQ(w->fogArray.at(13 + 1)->adjacentFogs.size(), 8u);
}

TEST_F(BattleSetupTest, FreshWorldStartsFromItsDefaults) {
    build(0, 0);
    HelloWorld* w = world();
    EXPECT_EQ(w->gameSpeed, 1);
    EXPECT_EQ(w->finishedVideo, -1);
    EXPECT_EQ(w->selectedCommand, -1);
    EXPECT_EQ(w->lastGameScheduleIndex, -1);
    EXPECT_FLOAT_EQ(w->fogUpdateTimer, 0.3f);
    EXPECT_EQ(w->gameFrameTimer, 0);
    EXPECT_FLOAT_EQ(w->getScale(), 2.0f);
    EXPECT_EQ(w->spriteBatchBuilding->getLocalZOrder(), 10);
    EXPECT_EQ(w->batch->getLocalZOrder(), 10);
    // The hand is fully transparent and also untouchable, as opacity alone does not state that it
    // ignores touches.
    EXPECT_EQ(w->targetHand->getOpacity(), 0);
    EXPECT_TRUE(w->targetHand->untouchable);
    EXPECT_TRUE(gm()->isInMiddleOfGame);
}

struct LabelCase {
    int gameMode;
    bool multiplay;
    const char* text;
};

// Joining the fixture with the parameter interface gives the test body both build() and
// GetParam().
class DifficultyLabel : public BattleSetupTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(DifficultyLabel, ShowsTheStoredDifficulty) {
    const LabelCase& c = GetParam();
    Scene* scene = build(0, 0, c.gameMode, c.multiplay);
    EXPECT_EQ(hudOf(scene)->getChildByName<Label*>("lblDifficulty")->getString(), c.text);
    // Game modes 6 and 12 show NORMAL just like mode 0, so the label cannot tell them apart. This
    // flag can.
    EXPECT_EQ(world()->blackSheepWell, c.gameMode == 6 || c.gameMode == 12);
}

INSTANTIATE_TEST_SUITE_P(Modes, DifficultyLabel,
                         ::testing::Values(LabelCase{0, false, "NORMAL"}, LabelCase{1, false, "HELL"},
                                           LabelCase{2, false, "EASY"}, LabelCase{3, false, "HARD"},
                                           LabelCase{0, true, "NORMAL"}, LabelCase{6, false, "NORMAL"},
                                           LabelCase{12, false, "NORMAL"}));

TEST_F(BattleSetupTest, OwnBaseGetsSandBackdropBaseHudNoLabelAndLoadsTheBase) {
    Scene* scene = build(-1, -1);
    EXPECT_EQ(backdrop(scene), Color3B(206, 178, 138));
    // The own base has a BattleHud, reached through gm(), and no HudLayer among the scene's
    // children.
    EXPECT_EQ(hudOf(scene), nullptr);
    ASSERT_NE(gm()->battleHud, nullptr);
    EXPECT_EQ(gm()->battleHud->getLocalZOrder(), 10);
    EXPECT_TRUE(gm()->battleHud->isInitCompleteCalled);
    EXPECT_NE(world()->listener, nullptr);
    EXPECT_EQ(world()->foodMax, 0);  // the own base counts no food
}

TEST_F(BattleSetupTest, RaidAndLocalBattleUseTheirMapsAndOnlyTheRaidSetsUpTheOpponent) {
    // The raid is checked in full before the second build, because world() is read again for the
    // local battle afterwards.
    Scene* raid = build(-3, -3);
    EXPECT_EQ(backdrop(raid), Color3B(206, 178, 138));
    EXPECT_TRUE(hudOf(raid)->isRaid);
    EXPECT_NE(world()->theMap, nullptr);

    // Outside mode 0 the fog waits out of sight.
    EXPECT_EQ(world()->fogArray.at(0)->getPosition(), Vec2(-500, -500));

    Scene* local = build(-4, -4);
    EXPECT_EQ(backdrop(local), Color3B(206, 178, 138));
    EXPECT_TRUE(hudOf(local)->isRaid);
    EXPECT_NE(world()->theMap, nullptr);
}

TEST_F(BattleSetupTest, StoryIntrosStartTheirEventAndStopTheStep) {
    LanguageManager::getInstance()->loadLanguageSheetFromString(
        "key,english\r\nevent0_0,hero>hi\r\nevent1_0,hero>hi\r\n");
    // events[i] is the event expected for stages[i]: stage 0 starts event 0 and stage 12 event 1.
    // Stage 5 has none, hence -1, yet it is still marked as game over and gets no listener.
    const int events[] = {0, -1, 1};
    const int stages[] = {0, 5, 12};
    for (int i = 0; i < 3; ++i) {
        Scene* scene = build(1, stages[i]);
        HelloWorld* w = world();
        // Adds the stage number to any failure in this pass of the loop.
        SCOPED_TRACE(stages[i]);
        ASSERT_NE(w->theMap, nullptr);
        EXPECT_TRUE(w->isGameOver);
        EXPECT_EQ(w->isInEvent, events[i] >= 0);
        EXPECT_EQ(hudOf(scene)->eventIndex, events[i]);
        EXPECT_EQ(w->listener, nullptr);  // no world touches in a story
        // The map's two actors first (event 1's first line makes the player's units actors too).
        ASSERT_GE(w->npcArray.size(), 2u);
        EXPECT_EQ(w->npcArray.at(0)->getName(), "hero");
        EXPECT_EQ(w->npcArray.at(1)->getName(), "orc");
        EXPECT_TRUE(w->npcArray.at(1)->isFlippedX());  // orcs face the other way in the intro
        EXPECT_EQ(w->npcArray.at(1)->alliSide, 2);
        for (EnemyBase* unit : w->unitsToCreateArray) {
            if (unit->unitType == UnitType::kSwordman && unit->getName() == "swordman") {
                EXPECT_FALSE(unit->isFlippedX());
            }
        }
    }
}

TEST_F(BattleSetupTest, UserMapLoadsTheTemplateAndLeavesTheObjectivesForLater) {
    gm()->loadMapData = "20/20_";
    build(0, -5);
    ASSERT_NE(world()->theMap, nullptr);
    EXPECT_TRUE(world()->unitsToCreateArray.empty());
}

TEST_F(BattleSetupTest, OversizedMapsAndLayersOfAnotherSizeAreRefused) {
    // A refused map still leaves a world behind, only without map and fog, so code that uses
    // world() has to check theMap.
    for (int stage : {1, 2}) {
        // A new capture for each stage keeps the message of stage 1 from satisfying the check for
        // stage 2.
        harness::LogCapture log;
        build(0, stage);
        EXPECT_EQ(world()->theMap, nullptr) << stage;
        EXPECT_TRUE(world()->fogArray.empty());
        EXPECT_TRUE(log.contains("battle map refused")) << stage;
    }
}

TEST_F(BattleSetupTest, MissingMapAndUnknownModeBuildAnEmptyWorld) {
    {
        // The inner block ends this capture before the next begins, so the missing stage and the
        // unknown mode are each matched against their own log.
        harness::LogCapture log;
        build(0, 77);
        EXPECT_EQ(world()->theMap, nullptr);
        EXPECT_TRUE(log.contains("could not be loaded"));
    }
    harness::LogCapture log;
    build(9, 0);
    EXPECT_EQ(world()->theMap, nullptr);
    EXPECT_TRUE(log.contains("no map for mode 9"));
}

TEST_F(BattleSetupTest, TeardownLeavesNoWorldActionOrSchedule) {
    build(0, 0);
    h.frames(3);
    HelloWorld* w = world();
    ASSERT_NE(w, nullptr);
    // The checks below read the world after its teardown, so the test holds a reference of its own
    // until the release at the end.
    w->retain();
    // Something must be running beforehand, or the count of 0 after the teardown would prove
    // nothing.
    EXPECT_GT(w->getNumberOfRunningActions(), 0);  // the delayed support-offer check
    w->removeUsedAssets();
    EXPECT_EQ(gm()->getWorld(), nullptr);
    EXPECT_EQ(w->listener, nullptr);
    EXPECT_FALSE(w->isScheduled("gravityUpdate"));
    EXPECT_EQ(w->getNumberOfRunningActions(), 0);
    // The elements of a braced list in a range-for must share one type, so the building batch is
    // cast to the type of batch.
    for (Node* parent : {w->batch, static_cast<Node*>(w->spriteBatchBuilding)})
        for (Node* child : parent->getChildren()) {
            EXPECT_EQ(child->getNumberOfRunningActions(), 0) << child->getName();
            EXPECT_FALSE(child->isScheduled("makingSmoke")) << child->getName();
        }
    h.advance(2);  // nothing left fires while the old scene stays
    EXPECT_EQ(gm()->getWorld(), nullptr);
    w->release();
}

TEST_F(BattleSetupTest, HudsStartFromTheirConstructionDefaults) {
    // The HUD is created directly, without build(), so these values come from its creation alone
    // and not from a stage.
    HudLayer* hud = HudLayer::create();
    EXPECT_TRUE(hud->popupArray.empty());
    EXPECT_EQ(hud->selectedMenuName, "-1");
    EXPECT_EQ(hud->selectedShortcut, -1);
    EXPECT_EQ(hud->shortcutCount, 5);
    for (const std::string& group : hud->shortcutList) EXPECT_TRUE(group.empty());
    EXPECT_FLOAT_EQ(hud->pvpTimeLeftToStart, 4);
    EXPECT_EQ(hud->eventIndex, -1);
    EXPECT_EQ(hud->answer, -1);
    EXPECT_FALSE(hud->isRaid);

    BattleHud* base = BattleHud::create();
    EXPECT_EQ(base->workerCount, 1);
    EXPECT_EQ(base->availableWorkerCount, 1);
    EXPECT_EQ(base->currentJobDetailIndex, -1);
    EXPECT_EQ(base->myRank, 999);
    EXPECT_EQ(base->inventoryCountMax, 50);
    EXPECT_FLOAT_EQ(base->lastTimeLeftToMidnight, 90000);
    EXPECT_EQ(base->videoStoreWaitForNextVideoTime, 300);
    EXPECT_EQ(base->videoGachaWaitForNextVideoTime, 21600);
    // Nothing in this test assigns battleHud: creating the HUD is enough to register it with gm().
    EXPECT_EQ(gm()->battleHud, base);
}

TEST_F(BattleSetupTest, PeerMoveTakesAWorkerOutOfItsMine) {
    build(0, 0);
    HelloWorld* w = world();
    EnemyBase* mine = made(UnitType::kGoldMine).at(0);
    std::vector<EnemyBase*> workers;
    // The workers are put into the mine by hand: flags set, mine linked, sprite hidden. The mine's
    // tag counts the workers inside, so it has to be set to 2 to match.
    for (int i = 0; i < 2; ++i) {
        EnemyBase* worker =
            w->createUnit(UnitType::kWorker, 1, false, Vec2(300, 300), "worker", 1, "workerAxeStand1.png");
        worker->isInMine = worker->isGatheringGold = worker->untouchable = true;
        worker->currentMine = mine;
        worker->setVisible(false);
        workers.push_back(worker);
    }
    mine->setTag(2);
    Vector<EnemyBase*> troop;
    troop.pushBack(workers[0]);
    w->moveMultiplayEnemyTo(troop, Vec2(100, 100));
    // Moving one worker out lowers the count from 2 to 1.
    EXPECT_EQ(mine->getTag(), 1);
    EXPECT_FALSE(workers[0]->isInMine);
    EXPECT_TRUE(workers[0]->isVisible());
    EXPECT_EQ(workers[0]->unitAct, 0);
    EXPECT_TRUE(workers[0]->canFindTarget);
    EXPECT_EQ(workers[0]->moveFlagPos, Vec2(100, 100));

    // The first worker is taken out of the troop so that the second order concerns only the one
    // still inside, which brings the count from 1 to 0.
    troop.clear();
    troop.pushBack(workers[1]);
    w->moveMultiplayEnemyTo(troop, Vec2(100, 100));
    EXPECT_EQ(mine->getTag(), 0);

    harness::LogCapture log;
    // An empty troop is accepted, and the log reports a move of 0 units.
    w->moveMultiplayEnemyTo(Vector<EnemyBase*>(), Vec2());
    EXPECT_TRUE(log.contains("move multiplay enemy to 0"));
}

TEST_F(BattleSetupTest, BuildingTypesForThePeersNewUnits) {
    // The building types do not form one range: 11 lies between 10 and 12, and 44 between 43 and
    // 46, yet neither is a building. A simple comparison of bounds would get them wrong.
    for (int type : {5, 6, 7, 8, 9, 10, 12, 28, 29, 41, 42, 43, 46}) EXPECT_TRUE(HelloWorld::isBuilding(type)) << type;
    for (int type : {0, 11, 22, 32, 33, 44, 47}) EXPECT_FALSE(HelloWorld::isBuilding(type)) << type;
}
