#include <algorithm>
// The stage builder on the 20 x 20 fixture: one placement code of each family,
// trees from the deco layer, blockers, markers, deck heroes, the raid side
// swap and the multiplay start positions.
#include "game/battle_setup/BattleSetupFixture.h"
#include "render/Sprite.h"
#include "storage/UserDefault.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// The fixture's codes (tools/make_maps.py): castle at tile (2, 14), worker (7, 15), swordman (8, 15),
// orc axe (15, 10), gold mine (12, 14), farm (7, 11), orc hq with waves (14, 2).
void expectFootprint(BattleSetupTest& t, HelloWorld* w, int x0, int y0, int width, int height) {
    (void)t;
    for (int x = x0; x < x0 + width; ++x)
        for (int y = y0; y < y0 + height; ++y)
            EXPECT_EQ(w->getTileGIDAt(w->decoLayer, Vec2(float(x), float(y))), 48) << x << "," << y;
}

void storeHeroDeck(const std::vector<std::pair<int, int>>& heroes) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("KEY_UNITS_HERO_DECK_COUNT", int(heroes.size()));
    for (size_t i = 0; i < heroes.size(); ++i) {
        const std::string key = "KEY_UNITS_HERO_DECK_FORMAT_" + std::to_string(i);
        store->setIntegerForKey(key + "_unitType", heroes[i].first);
        store->setIntegerForKey(key + "_levelAndRank", heroes[i].second);
    }
}

}  // namespace

TEST_F(BattleSetupTest, PlacementCodesOfEachFamilyMakeTheirObjects) {
    harness::LogCapture log;
    build(0, 0);
    HelloWorld* w = world();
    const float s = w->imageScale;

    // Castle: type 7 of the player, at the footprint's centre, 4 x 3 tiles, training, blue flag.
    ASSERT_EQ(made(UnitType::kCastle).size(), 1u);
    EnemyBase* castle = made(UnitType::kCastle)[0];
    const Vec2 castleTile = w->getPositionFromTileCoordinate(2, 14);
    EXPECT_EQ(castle->getPosition(), Vec2(float(int(castleTile.x + 150 * s)), float(int(castleTile.y - 100 * s))));
    EXPECT_EQ(castle->alliSide, 0);
    EXPECT_TRUE(castle->isBuilding);
    EXPECT_EQ(castle->getParent(), w->spriteBatchBuilding);
    EXPECT_EQ(castle->buildingStartCoordinate, Vec2(2, 14));
    EXPECT_EQ(castle->buildingOccupySize, Size(4, 3));
    expectFootprint(*this, w, 2, 14, 4, 3);
    EXPECT_EQ(castle->unitID, 1);

    // Units: at the tile centre, in the unit batch, ids in creation order (column by column).
    ASSERT_EQ(made(UnitType::kWorker).size(), 1u);
    EnemyBase* worker = made(UnitType::kWorker)[0];
    EXPECT_EQ(worker->getPosition(), w->getPositionFromTileCoordinate(7, 15));
    EXPECT_EQ(worker->getParent(), w->batch);
    EXPECT_EQ(worker->alliSide, 0);
    ASSERT_EQ(made(UnitType::kSwordman).size(), 1u);
    EXPECT_EQ(made(UnitType::kSwordman)[0]->unitName, "swordman");

    // A scattered enemy orc: 20 px left to 19 px right, 1 to 40 px down of its tile centre.
    ASSERT_EQ(made(UnitType::kOrcAxe).size(), 1u);
    EnemyBase* orc = made(UnitType::kOrcAxe)[0];
    const Vec2 orcTile = w->getPositionFromTileCoordinate(15, 10);
    EXPECT_TRUE(orc->isEnemy);
    EXPECT_GE(orc->getPositionX(), orcTile.x - 20);
    EXPECT_LE(orc->getPositionX(), orcTile.x + 19);
    EXPECT_GE(orc->getPositionY(), orcTile.y - 40);
    EXPECT_LE(orc->getPositionY(), orcTile.y - 1);

    // Gold mine: neutral, no workers inside, an id of the neutral counter.
    ASSERT_EQ(made(UnitType::kGoldMine).size(), 1u);
    EnemyBase* mine = made(UnitType::kGoldMine)[0];
    EXPECT_EQ(mine->alliSide, 2);
    EXPECT_EQ(mine->getTag(), 0);
    EXPECT_EQ(mine->unitID, 0);  // the first neutral object made
    expectFootprint(*this, w, 12, 14, 3, 3);

    // Farm: 3 x 2 with an unscaled offset of (100, 0); food for the castle and the farm.
    ASSERT_EQ(made(UnitType::kFarm).size(), 1u);
    EnemyBase* farm = made(UnitType::kFarm)[0];
    EXPECT_EQ(farm->getPosition(), w->getPositionFromTileCoordinate(7, 11) + Vec2(100, 0));
    EXPECT_TRUE(farm->isScheduled("makingSmoke"));
    EXPECT_EQ(farm->smokePoint, farm->getPosition() + Vec2(110, 110));
    EXPECT_EQ(w->foodMax, 6 + 7);
    expectFootprint(*this, w, 7, 11, 3, 2);

    // Orc hq with waves 23 x 2 every 60 s.
    ASSERT_EQ(made(UnitType::kOrcHq).size(), 1u);
    EnemyBase* hq = made(UnitType::kOrcHq)[0];
    EXPECT_TRUE(hq->isEnemy);
    EXPECT_TRUE(hq->canFindTarget);
    EXPECT_EQ(hq->scheduledProductUnit, 23);
    EXPECT_EQ(hq->scheduledProductUnitCount, 2);
    EXPECT_EQ(hq->scheduledProductTime, 60);
    EXPECT_EQ(hq->getPosition(), w->getPositionFromTileCoordinate(14, 2) + Vec2(150, -50));

    // Trees of the deco layer: map trees with neutral ids, their tile turned into 49.
    ASSERT_EQ(made(UnitType::kMapTree).size(), 2u);
    for (EnemyBase* tree : made(UnitType::kMapTree)) {
        EXPECT_EQ(tree->alliSide, 2);
        EXPECT_FALSE(tree->canMove);
        EXPECT_EQ(tree->buildingOccupySize, Size(1, 1));
    }
    EXPECT_EQ(made(UnitType::kMapTree)[0]->getPosition(), w->getPositionFromTileCoordinate(17, 1));
    EXPECT_EQ(gid("deco", 17, 1), 49);
    EXPECT_EQ(w->mutualID, 3);

    // Markers: two hero points (the castle keeps the first), one support point, the camera.
    EXPECT_EQ(w->heroPointArray->count(), 2u);
    EXPECT_EQ(w->heroPointArray->getControlPointAtIndex(0), w->getPositionFromTileCoordinate(3, 12));
    EXPECT_EQ(w->supportPointArray->count(), 1u);
    EXPECT_EQ(w->supportPointArray->getControlPointAtIndex(0), w->getPositionFromTileCoordinate(5, 12));
    // The camera centres on its marker, then the view is clamped to 500 px beyond the map's edges.
    const Vec2 cam = w->getPositionFromTileCoordinate(4, 18);
    const Vec2 centred(w->size.width / 2 + 50 * w->layerScale - cam.x * w->layerScale,
                       w->size.height / 2 - cam.y * w->layerScale);
    const float margin = 500;
    const Vec2 lowest(-(w->mapSize.width * 50 * w->layerScale) + w->size.width - margin,
                      -(w->mapSize.height * 50 * w->layerScale) + w->size.height - margin);
    EXPECT_EQ(w->getPosition(),
              Vec2(std::max(std::min(centred.x, margin), lowest.x), std::max(std::min(centred.y, margin), lowest.y)));
    EXPECT_TRUE(w->isBuildingExistWhenStartTheGame);

    // The unit layer is emptied; the unknown code is logged and makes nothing.
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) EXPECT_EQ(gid("unit", x, y), 0);
    EXPECT_TRUE(log.contains("unknown placement code 199"));
    EXPECT_EQ(w->unitsToCreateArray.size(), 9u);  // castle, worker, swordman, orc, mine, farm, hq, two trees
}

TEST_F(BattleSetupTest, OnlyTheThirdBlockerIsOn) {
    build(0, 0);
    HelloWorld* w = world();
    ASSERT_EQ(w->blockerArray.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        Sprite* blocker = w->blockerArray.at(size_t(n));
        EXPECT_EQ(blocker->getTag(), n);
        EXPECT_EQ(blocker->getName(), std::to_string(n) + "_0");
        EXPECT_EQ(blocker->getPosition(), w->getPositionFromTileCoordinate(n, 0));
        if (n == 2) {
            EXPECT_EQ(gid("deco", n, 0), 138);
            EXPECT_NE(blocker->getLocalZOrder(), -1000);
        } else {
            EXPECT_EQ(gid("deco", n, 0), 0);
            EXPECT_EQ(blocker->getLocalZOrder(), -1000);
        }
    }
}

TEST_F(BattleSetupTest, DeckHeroesTakeTheHeroPointsAndTheSeventhWaitsInReserve) {
    storeHeroDeck({{47, 1}, {-1, 0}, {48, 2}, {49, 1}, {50, 1}, {51, 1}, {52, 1}, {53, 1}});
    build(0, 0);
    HelloWorld* w = world();
    EXPECT_EQ(w->heroList.size(), 5u);  // six field places, one of them empty
    EXPECT_EQ(w->heroListToCreate.size(), 2u);
    EnemyBase* first = w->heroList.at(0);
    EXPECT_EQ(first->unitType, UnitType::kHeroOrc);
    EXPECT_EQ(first->level, 1);
    EXPECT_EQ(first->getPosition(), w->heroPointArray->getControlPointAtIndex(0));
    // Places past the last hero point take the last one.
    EXPECT_EQ(w->heroList.at(1)->getPosition(), w->heroPointArray->getControlPointAtIndex(1));
    for (EnemyBase* reserve : w->heroListToCreate) {
        EXPECT_FALSE(reserve->isVisible());
        EXPECT_FALSE(w->unitsToCreateArray.contains(reserve));
    }
    // The empty place lets the first reserve join; the field holds six and the seventh hero waits.
    EnemyBase* joining = w->heroListToCreate.at(0);
    h.advance(1.0);
    EXPECT_EQ(w->heroList.size(), 6u);
    ASSERT_EQ(w->heroListToCreate.size(), 1u);
    EXPECT_TRUE(joining->isVisible());
    EXPECT_FALSE(w->heroListToCreate.at(0)->isVisible());
}

TEST_F(BattleSetupTest, NoDeckHeroesInHardRaidOrOwnBase) {
    storeHeroDeck({{47, 1}});
    build(0, 0, 3);
    EXPECT_TRUE(world()->heroList.empty());
    build(-3, -3);
    EXPECT_TRUE(world()->heroList.empty());
    build(-1, -1);
    EXPECT_TRUE(world()->heroList.empty());
}

TEST_F(BattleSetupTest, RaidAndLocalBattleTurnTheMapsOwnBaseIntoTheEnemy) {
    for (int mode : {-3, -4}) {
        build(mode, mode);
        HelloWorld* w = world();
        ASSERT_EQ(made(UnitType::kCastle).size(), 2u) << mode;
        for (EnemyBase* unit : w->unitsToCreateArray) {
            EXPECT_EQ(unit->alliSide, 1) << mode << " type " << unit->unitType;
            EXPECT_TRUE(unit->isEnemy);
        }
    }
}

TEST_F(BattleSetupTest, SavedMatchBeingLoadedPlacesNothingButEmptiesTheUnitLayer) {
    gm()->isLoadingGame = true;
    build(0, 0);
    EXPECT_TRUE(world()->unitsToCreateArray.empty());
    EXPECT_EQ(gid("unit", 2, 14), 0);
    EXPECT_EQ(gid("deco", 17, 1), 50);  // no tree planted
}

struct StartCase {
    bool host;
    int race;
    Vec2 castleTile, workerTile;
    int castleLook, workerType;
};

class MultiplayStart : public BattleSetupTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MultiplayStart, EachDeviceKeepsItsOwnCastleAndWorker) {
    const StartCase& c = GetParam();
    MultiplayManager* mm = MultiplayManager::getInstance();
    mm->isHost = c.host;
    mm->heroRace = c.race;
    build(0, 4, 0, true);
    HelloWorld* w = world();
    ASSERT_EQ(w->unitsToCreateArray.size(), 2u);
    EnemyBase* castle = w->unitsToCreateArray.at(0);  // the tile pass runs column by column
    EnemyBase* worker = w->unitsToCreateArray.at(1);
    EXPECT_TRUE(castle->isBuilding);
    EXPECT_EQ(castle->alliSide, 0);
    EXPECT_EQ(castle->buildingStartCoordinate, c.castleTile);
    EXPECT_EQ(castle->unitName, c.race == 1 ? "hq" : gm()->getUnitName(UnitType::kCastle));
    EXPECT_EQ(worker->alliSide, 0);
    EXPECT_EQ(worker->unitType, c.workerType);
    EXPECT_EQ(worker->getPosition(), w->getPositionFromTileCoordinate(c.workerTile));
    EXPECT_EQ(w->foodMax, 6);

    // Reported to the peer in creation order, then a ping.
    std::vector<std::string> codes;
    for (const Msg& m : mm->msgList) codes.push_back(m.msgType);
    EXPECT_EQ(codes, (std::vector<std::string>{"9", "9", "o"}));
    const Msg& castleMsg = mm->msgList.front();
    EXPECT_EQ(castleMsg.value0, c.castleLook);
    EXPECT_EQ(castleMsg.sourceIDs, std::to_string(castle->unitID));
    EXPECT_EQ(castleMsg.value1, int(castle->getPositionX()));
}

INSTANTIATE_TEST_SUITE_P(HostAndGuest, MultiplayStart,
                         ::testing::Values(StartCase{true, 0, {2, 14}, {7, 15}, 7, 0},
                                           StartCase{false, 0, {12, 2}, {17, 5}, 7, 0},
                                           StartCase{true, 1, {2, 14}, {7, 15}, 29, 45}));

TEST_F(BattleSetupTest, BirdsFlyOffAndAreGone) {
    build(0, 0);
    HelloWorld* w = world();
    auto birds = [&] {
        std::vector<Node*> found;
        for (Node* child : w->batch->getChildren())
            if (!dynamic_cast<Movable*>(child) && child->getLocalZOrder() == 0 && child->getRotation() >= 20)
                found.push_back(child);
        return found;
    };
    ASSERT_EQ(birds().size(), 20u);
    for (Node* bird : birds()) {
        EXPECT_LE(bird->getRotation(), 49);
        EXPECT_GE(bird->getScale(), 0.7f);
        EXPECT_LE(bird->getScale(), 1.3f);
        EXPECT_GE(bird->getNumberOfRunningActions(), 2);
    }
    h.advance(0.3 + 2.0 / 0.7 + 0.1);
    EXPECT_TRUE(birds().empty());
}
