// The unit factory, its per-type tables, finished buildings, and the world's
// gold, lumber and food.
#include "game/battle_setup/BattleSetupFixture.h"
#include "common/QuilLabel.h"
#include "render/Label.h"
#include "units/UnitType.h"

using namespace engine;

TEST_F(BattleSetupTest, FactoryGivesIdsSidesTintAndDrawOrder) {
    build(0, 0);
    HelloWorld* w = world();
    // Read before any unit is made, because each new unit of a side gets its counter's value plus
    // one. The two sides count apart, and the side 3 ally takes no ID from either and stays at 0.
    const int heroIds = w->nextHeroID, enemyIds = w->nextEnemyID;
    EnemyBase* own = w->createUnit(UnitType::kSwordman, 0, false, Vec2(300, 300), "swordman", 1, "workerAxeStand1.png");
    EnemyBase* enemy =
        w->createUnit(UnitType::kSwordman, 1, false, Vec2(300, 300), "swordman", 1, "workerAxeStand1.png");
    EnemyBase* ally =
        w->createUnit(UnitType::kSwordman, 3, false, Vec2(300, 300), "swordman", 1, "workerAxeStand1.png");
    EXPECT_EQ(own->unitID, heroIds + 1);
    EXPECT_EQ(enemy->unitID, enemyIds + 1);
    EXPECT_EQ(ally->unitID, 0);
    EXPECT_TRUE(own->isDetected);
    EXPECT_FALSE(ally->isDetected);
    EXPECT_TRUE(enemy->isEnemy);
    EXPECT_FALSE(ally->isEnemy);
    EXPECT_EQ(enemy->getColor(), Color3B(255, 200, 200));
    EXPECT_EQ(own->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(own->getName(), "swordman");
    EXPECT_EQ(own->unitName, "swordman");
    EXPECT_EQ(own->extraSpeed, 650);
    EXPECT_EQ(own->monitoringDistance, 75000);
    EXPECT_FLOAT_EQ(own->attackCoolTimeMax, 1.2f);
    EXPECT_EQ(own->rewardExp, 10);
    // Units lower on the screen are drawn in front: a lower edge at y 100 gives order -100, which
    // lies above the -284 of a unit whose edge is at 284.
    EXPECT_EQ(own->getLocalZOrder(), -int(own->getBoundingBox().getMinY()));
    // The factory itself enters the unit in this array, so callers don't have to.
    EXPECT_TRUE(w->unitsToCreateArray.contains(own));

    // An enemy orc axe is tinted only from stage 12 on; an enemy hero never.
    EnemyBase* orc = w->createUnit(UnitType::kOrcAxe, 1, false, Vec2(300, 300), "orc", 1, "workerAxeStand1.png");
    EXPECT_EQ(orc->getColor(), Color3B(255, 255, 255));
    // Changed on the running world, since the factory reads the stage index at each call. The orc
    // made before keeps its plain colour.
    w->stageIndex = 12;
    EXPECT_EQ(w->createUnit(UnitType::kOrcAxe, 1, false, Vec2(300, 300), "orc", 1, "x.png")->getColor(),
              Color3B(255, 200, 200));
    EXPECT_EQ(w->createUnit(UnitType::kHeroLion, 1, false, Vec2(300, 300), "hero", 1, "x.png")->getColor(),
              Color3B(255, 255, 255));

    EnemyBase* helicopter = w->createUnit(UnitType::kHelicopter, 0, false, Vec2(300, 300), "helicopter", 1, "x.png");
    EXPECT_TRUE(helicopter->isFlying);
    // A fixed order instead of the one from the position, so a flying unit is drawn above ground
    // units, whose order is negative wherever their lower edge is above y 0.
    EXPECT_EQ(helicopter->getLocalZOrder(), 10);

    // Placed by tile coordinate, so the factory must turn the position back into the same tile,
    // 9,4, for the tree to occupy the right one.
    EnemyBase* tree =
        w->createUnit(UnitType::kBaseTree, 2, false, w->getPositionFromTileCoordinate(9, 4), "tree", 1, "x.png");
    EXPECT_EQ(tree->getParent(), w->spriteBatchBuilding);
    EXPECT_EQ(tree->buildingStartCoordinate, Vec2(9, 4));
    EXPECT_EQ(tree->buildingOccupySize, Size(1, 1));

    EnemyBase* tower =
        w->createUnit(UnitType::kWatcherTower, 0, true, Vec2(400, 400), "watcherTower", 1, "watcherTower.png");
    EXPECT_EQ(tower->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(tower->canMove);
    // A unit made with the building argument set counts as finished at once. Tests that need an
    // unfinished building clear this flag by hand.
    EXPECT_TRUE(tower->isBuildingComplete);
    EXPECT_EQ(tower->getParent(), w->spriteBatchBuilding);
}

namespace {
struct Stats {
    int type;
    int speed, defence;
    float range;
    int attackType, targetType;
    float monitoring, cool, happen, create;
};
}  // namespace

TEST_F(BattleSetupTest, StatisticTablesAndTheirDefaults) {
    build(0, 0);
    HelloWorld* w = world();
    // Types -1 and 200 lie outside the tables and still get usable figures, the same ones as type
    // 32: speed 450, cool time 2.0, create time 10. Type 7 differs from these only in its attack
    // type and create time, so a table may list a type while the others fall back to the default.
    const Stats cases[] = {
        {-1, 450, 0, 50176, 0, 0, 150000, 2.0f, 0.2f, 10},
        {200, 450, 0, 50176, 0, 0, 150000, 2.0f, 0.2f, 10},
        {26, 600, 0, 50176, 0, 0, 75000, 0.1f, 0.2f, 20},
        {3, 300, 0, 124609, 1, 1, 250000, 4.0f, 0.0f, 30},
        {29, 0, 0, 99868, 1, 0, 87500, 1.1f, 0.0f, 40},
        {27, 330, 3, 50176, 0, 0, 75000, 1.0f, 0.3f, 40},
        {7, 450, 0, 50176, 2, 0, 150000, 2.0f, 0.2f, 40},
        {32, 450, 0, 50176, 0, 0, 150000, 2.0f, 0.2f, 10},
        {58, 700, 0, 50176, 0, 0, 150000, 50.0f / 30.0f, 20.0f / 30.0f, 10},
        {74, 550, 0, 50176, 1, 1, 150000, 50.0f / 30.0f, 38.0f / 30.0f, 10},
    };
    for (const Stats& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(w->getUnitSP(c.type), c.speed);
        EXPECT_EQ(w->getUnitDP(c.type), c.defence);
        EXPECT_FLOAT_EQ(w->getUnitAttackRange(c.type), c.range);
        EXPECT_EQ(w->getUnitAttackType(c.type), c.attackType);
        EXPECT_EQ(w->getUnitAttackTargetType(c.type), c.targetType);
        EXPECT_FLOAT_EQ(w->getUnitMonitoringDistance(c.type), c.monitoring);
        EXPECT_FLOAT_EQ(w->getUnitAttackCoolTime(c.type), c.cool);
        EXPECT_FLOAT_EQ(w->getUnitAttackHappenTime(c.type), c.happen);
        EXPECT_FLOAT_EQ(HelloWorld::getUnitCreateTime(c.type), c.create);
    }
    EXPECT_EQ(w->getGoldPriceForUnit(7), 1200);
    EXPECT_EQ(w->getLumberPriceForUnit(7), 800);
    // A type without a price, even a negative one, costs 0.
    EXPECT_EQ(w->getGoldPriceForUnit(11), 0);
    EXPECT_EQ(w->getLumberPriceForUnit(-3), 0);
    EXPECT_EQ(w->getSpriteNameForUnit(UnitType::kZombieCastle), "castle.png");
    EXPECT_EQ(w->getSpriteNameForUnit(UnitType::kZombieOrcHq), "hq.png");
    EXPECT_EQ(w->getSpriteNameForUnit(UnitType::kHeroLion), "workerAxeStand0.png");
    EXPECT_FLOAT_EQ(w->getSpriteForUnit(7)->getScale(), 2.0f);
    // Pins the border: 47 is the lowest type that counts as a hero, and 46 is not one.
    EXPECT_FALSE(HelloWorld::isHero(46));
    EXPECT_TRUE(HelloWorld::isHero(47));
}

TEST_F(BattleSetupTest, FinishingAnOrcHqMakesItACastleThatTrains) {
    build(0, 0);
    HelloWorld* w = world();
    EnemyBase* hq = w->createUnit(UnitType::kOrcHq, 0, true, Vec2(500, 500), "hq", 1, "underConstrunction0.png");
    // The factory delivers the building finished, so the flag is cleared first. Otherwise the
    // check that the process completes it would prove nothing.
    hq->isBuildingComplete = false;
    w->setAfterBuildingProcess(hq);
    // The same object changes its type, so pointers held to the headquarters now lead to a castle.
    EXPECT_EQ(hq->unitType, UnitType::kCastle);
    EXPECT_TRUE(hq->isBuildingComplete);
    EXPECT_TRUE(hq->canFindTarget);
    EXPECT_TRUE(hq->isScheduled(&Movable::productUpdate));
}

TEST_F(BattleSetupTest, HeroStatisticsFromLevelAndRank) {
    build(0, 0);
    HelloWorld* w = world();
    EnemyBase* hero = w->createUnit(UnitType::kHeroElfSwordman, 0, false, Vec2(300, 300), "hero", 1, "x.png");
    // The rank must be set before setHeroLevelInfo, which works it into the figures: rank 2
    // multiplies attack and energy by 1.4.
    hero->rank = 2;
    w->setHeroLevelInfo(hero, 3);
    EXPECT_EQ(hero->level, 3);
    // The factor 50/30 equals the attack cool time listed for type 58 in the table test. A table
    // attack of 20 would give 46.67, cut to 46. The expression keeps to float throughout, because
    // the cut to int can turn a tiny rounding difference into a whole point.
    EXPECT_EQ(hero->ap, int(float(gm()->getUnitATT(UnitType::kHeroElfSwordman, 3)) * (50.0f / 30.0f) * 1.4f));
    EXPECT_EQ(hero->maxEnergy, int(float(gm()->getUnitHP(UnitType::kHeroElfSwordman, 3)) * 1.4f));
    EXPECT_EQ(hero->energy, hero->maxEnergy);
    EXPECT_EQ(hero->skillRate, gm()->getHeroSkillRate(58, 2));
}

TEST_F(BattleSetupTest, GoldLumberAndTheirTotals) {
    build(0, 0);
    HelloWorld* w = world();
    HudLayer* hud = gm()->getHudLayer();
    // Written directly, so the 150 doesn't count as earned. Spending 200 then shows that gold may
    // go below zero, and that the used total grows by the positive amount.
    w->gold = 150;
    w->addGold(-200);
    EXPECT_EQ(w->gold, -50);
    EXPECT_EQ(w->totalUsedGold, 200);
    EXPECT_EQ(hud->lblGold->getString(), "-50");
    w->addGold(0);
    EXPECT_EQ(w->totalUsedGold, 200);
    EXPECT_EQ(w->totalEarnedGold, 0);
    w->addLumber(30);
    w->addLumber(-10);
    // 30 - 10 gives 20 only because this stage starts with no lumber.
    EXPECT_EQ(w->lumber, 20);
    EXPECT_EQ(w->totalEarnedLumber, 30);
    EXPECT_EQ(w->totalUsedLumber, 10);
    EXPECT_EQ(hud->lblLumber->getString(), "20");
}

TEST_F(BattleSetupTest, FoodIsCappedAndCountsOnlyOwnUnallied) {
    build(0, 0);
    HelloWorld* w = world();
    HudLayer* hud = gm()->getHudLayer();
    w->foodMax = 96;
    w->addFoodMax(7);
    // 96 + 7 = 103 is cut to 100, and the excess is forgotten: taking 10 away afterwards gives 90,
    // not 93.
    EXPECT_EQ(w->foodMax, 100);
    w->addFoodMax(-10);
    EXPECT_EQ(w->foodMax, 90);

    EnemyBase* archer = w->createUnit(UnitType::kArcher, 0, false, Vec2(300, 300), "archer", 1, "x.png");
    EnemyBase* troll = w->createUnit(UnitType::kTroll, 0, false, Vec2(300, 300), "troll", 1, "x.png");
    // The troll is on side 0 like the archer, so only this flag keeps its food out of the sum.
    troll->isAlli = true;
    // Food is counted over heroArray, which the factory doesn't fill, so the units are added by
    // hand.
    w->heroArray.pushBack(archer);
    w->heroArray.pushBack(troll);
    w->updateFoodInUse();
    EXPECT_EQ(w->foodInUse, gm()->getFoodUseForUnit(2));
    EXPECT_EQ(hud->lblFood->getString(), std::to_string(w->foodInUse) + "/90");

    // The supply counts the player's finished, unallied buildings only.
    EnemyBase* farm = w->createUnit(UnitType::kFarm, 0, true, Vec2(600, 600), "farm", 1, "farm.png");
    EnemyBase* alliedFarm = w->createUnit(UnitType::kFarm, 0, true, Vec2(700, 600), "farm", 1, "farm.png");
    alliedFarm->isAlli = true;
    EnemyBase* unfinished = w->createUnit(UnitType::kBarbecue, 0, true, Vec2(800, 600), "barbecue", 1, "barbecue.png");
    unfinished->isBuildingComplete = false;
    for (EnemyBase* b : {farm, alliedFarm, unfinished}) w->heroArray.pushBack(b);
    w->updateFoodMaxState();
    // The supply is worked out anew and not added to the 90 from before. Of the three buildings
    // only the plain farm counts, and it brings the 7.
    EXPECT_EQ(w->foodMax, 7);
    EXPECT_EQ(HelloWorld::getFoodGive(7), 6);
    EXPECT_EQ(HelloWorld::getFoodGive(46), 6);
    EXPECT_EQ(HelloWorld::getFoodGive(8), 0);
}

TEST_F(BattleSetupTest, OwnBaseCountsNoFood) {
    // In this mode both calls leave the food figures at 0, although the same archer uses food in a
    // stage.
    build(-1, -1);
    HelloWorld* w = world();
    w->addFoodMax(7);
    w->heroArray.pushBack(w->createUnit(UnitType::kArcher, 0, false, Vec2(300, 300), "archer", 1, "x.png"));
    w->updateFoodInUse();
    EXPECT_EQ(w->foodMax, 0);
    EXPECT_EQ(w->foodInUse, 0);
}

TEST_F(BattleSetupTest, DeselectOnlyTouchesSelectedUnits) {
    build(0, 0);
    HelloWorld* w = world();
    EnemyBase* a = w->createUnit(UnitType::kSwordman, 0, false, Vec2(300, 300), "swordman", 1, "x.png");
    EnemyBase* b = w->createUnit(UnitType::kSwordman, 0, false, Vec2(300, 300), "swordman", 1, "x.png");
    w->selectedArray.pushBack(a);
    w->deselect(b);
    EXPECT_EQ(w->selectedArray.size(), 1u);
    w->deselect(a);
    EXPECT_TRUE(w->selectedArray.empty());
    // No check follows: the test passes if a null unit is simply ignored.
    w->deselect(nullptr);
}
