// The own base: a touch on the selected building lifts it onto a template;
// released on an occupied spot it keeps floating, released on a free one it
// is put there with its collect button, stored timer and text, labels and
// footprint, and the base is saved. Ground moves go to a tile's centre.
#include <ctime>
#include <string>

#include "homebase/BattleHud.h"
#include "common/StoreKeys.h"
#include "game/battle_hud/BattleHudFixture.h"
#include "render/Sprite.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

class BaseMoveTest : public BattleHudTest {
protected:
    void SetUp() override {
        BattleHudTest::SetUp();
        gm->currentStageIndex = GameManager::kOwnBaseScene;
        // A stored village of one castle in the top right corner (tiles 16-19, rows 0-2), clear of the tiles
        // these tests build on.
        storeKey::set(storeKey::kBuildings, std::string("7/0/18/18_"));
        storeKey::set(storeKey::kBattleTutorialDone, true);
        build(GameManager::kOwnBaseScene, -1);
        h.frames(1);
        base = gm->battleHud;
        ASSERT_NE(world, nullptr);
        ASSERT_NE(base, nullptr);
        // The base fixture is 20 x 20 tiles with its castle at tiles 2-5, rows 14-16.
        world->moveScreen(Vec2(0, 0));
    }

    // A finished building of the player's with its footprint, anchor tile (x, y) as placements take it.
    EnemyBase* raise(int type, int x, int y) {
        const Size footprint = gm->getBuildingOccupySize(type);
        EnemyBase* building = world->buildTheBuilding(type, x, y, int(footprint.width), int(footprint.height),
                                                      world->getSpriteNameForUnit(type), Movable::kPlayerSide, true);
        EXPECT_NE(building, nullptr);
        world->unitsToCreateArray.eraseObject(building);
        world->heroArray.pushBack(building);
        building->isBuildingComplete = true;
        return building;
    }
    Vec2 screenOf(Vec2 at) const { return at * world->layerScale + world->getPosition(); }
    // The finger's screen point that drags the template's corner to the lower left of tile (x, y).
    Vec2 fingerFor(int x, int y) const {
        const Vec2 centre = world->getPositionFromTileCoordinate(x, y);
        return screenOf(centre) + Vec2(world->buildingTemplateSize.width, world->buildingTemplateSize.height);
    }
    bool tileTaken(int x, int y) const { return !world->isThisSpotAvailable(Vec2(float(x), float(y))); }
    static std::string nameAt(const storeKey::KeyFamily<const char*>& family, Vec2 at) {
        return family.nameOf(int(at.x) / 50, int(at.y) / 50);
    }

    BattleHud* base = nullptr;
};

TEST_F(BaseMoveTest, ALumbermillKeepsFloatingOverAnOccupiedSpotThenMovesWithItsButtonAndTimer) {
    EnemyBase* mill = raise(10, 10, 10);  // columns 10-12, rows 7-9
    harness::LogCapture log;
    const Vec2 oldPos = mill->getPosition();
    const std::string oldName = nameAt(storeKey::kLumbermillCollect, oldPos);
    Node* button = Node::create();
    button->setName(oldName);
    world->addChild(button);
    const std::time_t stamp = 1700000000;
    gm->saveTime(oldName.c_str(), stamp);
    storeKey::set(storeKey::kLumbermillCollect, std::string("12 lumber"), int(oldPos.x) / 50, int(oldPos.y) / 50);
    EnemyBase* worker =
        world->createUnit(UnitType::kWorker, Movable::kPlayerSide, false, Vec2(), "worker", 1, "workerAxeStand0.png");
    world->unitsToCreateArray.eraseObject(worker);
    world->heroArray.pushBack(worker);

    world->selectUnit(mill);
    ASSERT_EQ(base->selectedUnit, mill);
    harness::touchDown(0, screenOf(oldPos));
    ASSERT_TRUE(world->isSelectedBuildingTouchStarted);
    ASSERT_NE(world->buildingTemplate, nullptr);
    EXPECT_FALSE(tileTaken(10, 8));  // lifted: its footprint is free
    EXPECT_EQ(world->buildingTemplate->getPosition(), oldPos - Vec2(75, 75));

    // Over the castle: the template keeps floating and nothing moves.
    harness::touchMove(0, fingerFor(3, 16));
    harness::touchUp(0, fingerFor(3, 16));
    EXPECT_NE(world->buildingTemplate, nullptr);
    EXPECT_FALSE(world->isBuildingMovingFirstTry);
    EXPECT_EQ(mill->getPosition(), oldPos);
    EXPECT_EQ(log.count("saveBuildings"), 0);

    // A worker stands where the mill goes: it is stopped there.
    const Vec2 corner = world->getPositionFromTileCoordinate(14, 9) - Vec2(25, 25);
    const Vec2 newPos = corner + Vec2(75, 75);
    worker->setPosition(newPos);
    worker->unitAct = Movable::kActMove;
    worker->moveFlagPos = Vec2(100, 100);
    harness::touchDown(0, fingerFor(3, 16));
    harness::touchMove(0, fingerFor(14, 9));
    harness::touchUp(0, fingerFor(14, 9));
    EXPECT_EQ(world->buildingTemplate, nullptr);
    EXPECT_FALSE(world->isSelectedBuildingTouchStarted);
    EXPECT_EQ(mill->getPosition(), newPos);
    EXPECT_EQ(world->selectedArray.size(), 1u);
    EXPECT_EQ(world->selectedArray.front(), mill);
    EXPECT_EQ(log.count("saveBuildings"), 1) << "the base is stored again";
    // (A stopped unit inside a footprint steps aside to a neighbouring tile.)
    EXPECT_LT(worker->moveFlagPos.distance(newPos), 120);
    // The footprint stands where the building now is.
    for (int dx = 0; dx < 3; ++dx)
        for (int row = 1; row <= 3; ++row) EXPECT_TRUE(tileTaken(14 + dx, 10 - row)) << dx << "," << row;
    EXPECT_FALSE(tileTaken(11, 8));

    // Its collect button follows it under its new name; the timer and the text are copied.
    const std::string newName = nameAt(storeKey::kLumbermillCollect, newPos);
    ASSERT_NE(newName, oldName);
    EXPECT_EQ(button->getName(), newName);
    EXPECT_EQ(button->getPosition(), newPos + Vec2(0, 75));
    EXPECT_EQ(gm->getSavedTime(newName.c_str()), stamp);
    EXPECT_EQ(gm->getSavedTime(oldName.c_str()), stamp);
    EXPECT_EQ(storeKey::get(storeKey::kLumbermillCollect, int(newPos.x) / 50, int(newPos.y) / 50), "12 lumber");
}

TEST_F(BaseMoveTest, ReleasedInPlaceTheBuildingStaysSelectedAndIsSaved) {
    EnemyBase* farm = raise(9, 10, 10);
    const Vec2 at = farm->getPosition();
    harness::LogCapture log;
    world->selectUnit(farm);
    harness::tap(screenOf(at));
    EXPECT_EQ(world->buildingTemplate, nullptr);
    EXPECT_EQ(farm->getPosition(), at);
    EXPECT_TRUE(tileTaken(10, 9));
    EXPECT_EQ(world->selectedArray.front(), farm);
    EXPECT_EQ(log.count("saveBuildings"), 1) << "the base is stored again";
}

// A mine without its collect button is moved all the same, its timer and text copied; an
// upgrading building gets its arrow made again by the base, with its time label 60 above it.
TEST_F(BaseMoveTest, AMineWithoutItsButtonLogsAndCopiesItsTimerAndAnUpgradeArrowIsMadeAgain) {
    EnemyBase* mine = raise(11, 10, 10);
    const Vec2 oldPos = mine->getPosition();
    gm->saveTime(nameAt(storeKey::kMineCollect, oldPos).c_str(), 1600000000);
    mine->sptUpgradeArrow = Sprite::create();
    mine->addChild(mine->sptUpgradeArrow);
    mine->lblTimeLeft = ui::Text::create("01:00", "", 20);
    world->addChild(mine->lblTimeLeft);
    world->selectUnit(mine);
    harness::LogCapture log;
    harness::touchDown(0, screenOf(oldPos));
    harness::touchMove(0, fingerFor(14, 9));
    harness::touchUp(0, fingerFor(14, 9));
    const Vec2 newPos = mine->getPosition();
    ASSERT_NE(newPos, oldPos);
    EXPECT_TRUE(log.contains("no collect button"));
    EXPECT_EQ(gm->getSavedTime(nameAt(storeKey::kMineCollect, newPos).c_str()), 1600000000);
    ASSERT_NE(mine->sptUpgradeArrow, nullptr);
    EXPECT_EQ(mine->sptUpgradeArrow->getParent(), world) << "made again by the base, in the world";
    EXPECT_EQ(mine->sptUpgradeArrow->getPosition(), newPos + Vec2(0, -40));
    EXPECT_EQ(mine->lblTimeLeft->getPosition(), newPos + Vec2(0, 60));
}

// Only the building the base has selected is lifted; another one under the finger stays.
TEST_F(BaseMoveTest, AnUnselectedBuildingIsNotLifted) {
    EnemyBase* farm = raise(9, 10, 10);
    raise(9, 4, 10);
    world->selectUnit(world->heroArray.back());
    harness::touchDown(0, screenOf(farm->getPosition()));
    EXPECT_FALSE(world->isSelectedBuildingTouchStarted);
    EXPECT_EQ(world->buildingTemplate, nullptr);
    harness::touchUp(0, screenOf(farm->getPosition()));
}

TEST_F(BaseMoveTest, AGroundTapSendsTheSelectionToTheTileCentre) {
    EnemyBase* worker = world->createUnit(UnitType::kWorker, Movable::kPlayerSide, false, Vec2(420, 420), "worker", 1,
                                          "workerAxeStand0.png");
    world->unitsToCreateArray.eraseObject(worker);
    world->heroArray.pushBack(worker);
    world->selectUnit(worker);
    const Vec2 tap(612, 538);
    harness::tap(screenOf(tap));
    EXPECT_TRUE(base->isAnybodyMoving);
    EXPECT_EQ(worker->unitAct, Movable::kActMove);
    EXPECT_EQ(worker->moveFlagPos, world->getPositionFromTileCoordinate(world->getCoordinateFromPosition(tap)));
}

}  // namespace
