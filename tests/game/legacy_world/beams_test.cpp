// The laser and the lightning bolt: the laser's thickness over 0.07 s steps,
// its range march stopped by a rectangle and by an enemy (and let go again),
// an invisible laser idle; a bolt of full length ending on its axis, an enemy
// touched by many segment ends listed once, and the lights at its ends.
#include <gtest/gtest.h>

#include <cmath>

#include "game/BattleWorldFixture.h"
#include "render/Sprite.h"
#include "units/Laser.h"
#include "units/Lightning.h"

namespace {

using engine::Rect;
using engine::Vec2;

class BeamTest : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        ASSERT_TRUE(start(2));
    }
    // An enemy whose bounding box is `box`.
    EnemyBase* enemyAt(const Rect& box) {
        EnemyBase* enemy = EnemyBase::createEnemy(1, 100, 0, "workerAxeStand0.png");
        enemy->setContentSize(box.size);
        enemy->setAnchorPoint(Vec2(0, 0));
        enemy->setPosition(box.origin);
        enemy->setScale(1);
        world->batch->addChild(enemy);
        return enemy;
    }
    Laser* laserAt(Vec2 at, float angle) {
        Laser* laser = Laser::create("whiteBigCircle.png", "smallLight.png", "noSuchGlow");
        world->batch->addChild(laser);
        laser->setLaser(at, angle);
        return laser;
    }
    // The bolt's lights: its children of the bolt's blue.
    static std::vector<engine::Node*> lights(Lightning* bolt) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : bolt->getChildren())
            if (child->getColor() == engine::Color3B(50, 86, 250)) found.push_back(child);
        return found;
    }
};

TEST_F(BeamTest, TheThicknessTurnsAtEveryStepOfAFreshLaser) {
    Laser* laser = laserAt(Vec2(100, 100), 0);
    const float expected[] = {1.1f, 0.9f, 1.0f, 0.9f, 1.0f};
    for (float scale : expected) {
        laser->updateLaser(Laser::kStepSeconds);
        EXPECT_NEAR(laser->scaleY, scale, 1e-4);
    }
    EXPECT_FLOAT_EQ(laser->getRotation(), 0);
}

TEST_F(BeamTest, TheMarchStopsAtARectangleOrAnEnemyAndGoesItsLengthWithout) {
    Laser* laser = laserAt(Vec2(100, 100), 0);
    laser->updateLaser(Laser::kStepSeconds);
    EXPECT_EQ(laser->sptHit->getPosition(), Vec2(201, 0));
    EXPECT_EQ(laser->hitEnemy, nullptr);
    laser->rectArray.push_back(Rect(150, 90, 10, 20));
    laser->updateLaser(Laser::kStepSeconds);
    EXPECT_EQ(laser->sptHit->getPosition(), Vec2(50, 0));
    EXPECT_EQ(laser->hitEnemy, nullptr);
    EnemyBase* enemy = enemyAt(Rect(130, 95, 20, 10));
    laser->enemyArray.pushBack(enemy);
    laser->updateLaser(Laser::kStepSeconds);
    EXPECT_EQ(laser->sptHit->getPosition(), Vec2(30, 0));
    EXPECT_EQ(laser->hitEnemy, enemy);
    laser->enemyArray.clear();
    laser->updateLaser(Laser::kStepSeconds);
    EXPECT_EQ(laser->hitEnemy, nullptr);  // a step that hits nothing lets go
    // Turned by 90 degrees clockwise the beam points down, past the rectangle.
    laser->setLaser(Vec2(100, 100), 90);
    laser->updateLaser(Laser::kStepSeconds);
    EXPECT_FLOAT_EQ(laser->getRotation(), 90);
    EXPECT_NEAR(laser->endPos.y, 100 - 201, 0.1);
}

TEST_F(BeamTest, AnInvisibleLaserDoesNothingInItsStep) {
    Laser* laser = laserAt(Vec2(100, 100), 0);
    laser->setVisible(false);
    const auto children = laser->getChildrenCount();
    laser->updateLaser(Laser::kStepSeconds);
    EXPECT_FLOAT_EQ(laser->scaleY, 1.0f);
    EXPECT_EQ(laser->getChildrenCount(), children);  // no charging particle
    laser->setLaserOn(false);  // any flag shows it
    EXPECT_TRUE(laser->isVisible());
    laser->updateLaser(Laser::kStepSeconds);
    EXPECT_EQ(laser->getChildrenCount(), children + 1);
}

TEST_F(BeamTest, AFreeBoltIs201PointsLongAndEndsOnItsAxis) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const float angle = float(seed) * 30;
        srand(seed);
        Lightning* bolt = Lightning::create("smallLight.png", "smallLight.png", Vec2(10, 20), angle, {}, {});
        ASSERT_NE(bolt, nullptr);
        const Vec2 axis = beamMarch::direction(angle);
        const Vec2 end = bolt->endPos - Vec2(10, 20);
        EXPECT_NEAR(end.length(), 201, 1e-3) << angle;
        EXPECT_NEAR(end.x * axis.y - end.y * axis.x, 0, 1e-3) << angle;  // no sideways jitter
        world->batch->addChild(bolt);
        ASSERT_EQ(bolt->hitPointArray->count(), 1u);
        EXPECT_EQ(bolt->hitPointArray->getControlPointAtIndex(0), Vec2(10, 20));
    }
}

TEST_F(BeamTest, AnEnemyTouchedByManySegmentEndsIsListedOnce) {
    EnemyBase* big = enemyAt(Rect(0, -50, 400, 100));
    EnemyBase* far = enemyAt(Rect(0, 300, 50, 50));
    engine::Vector<EnemyBase*> enemies;
    enemies.pushBack(big);
    enemies.pushBack(far);
    Lightning* bolt = Lightning::create("smallLight.png", "smallLight.png", Vec2(0, 0), 0, enemies, {});
    ASSERT_EQ(bolt->hitEnemyArray.size(), 1u);
    EXPECT_EQ(bolt->hitEnemyArray.at(0), big);
}

TEST_F(BeamTest, AnObstacleShortensTheBoltAndItsEndsAreLit) {
    Lightning* bolt = Lightning::create("smallLight.png", "smallLight.png", Vec2(0, 0), 0, {}, {Rect(100, -10, 10, 20)});
    EXPECT_NEAR(bolt->endPos.x, 100, 1e-3);
    bool atStart = false, atStop = false;
    for (engine::Node* light : lights(bolt)) {
        atStart = atStart || light->getPosition() == Vec2(0, 0);
        atStop = atStop || light->getPosition().distance(Vec2(100, 0)) < 1e-3f;
    }
    EXPECT_TRUE(atStart && atStop);
    // Without an obstacle the third light goes to the end of the march.
    Lightning* free = Lightning::create("smallLight.png", "smallLight.png", Vec2(0, 0), 0, {}, {});
    world->batch->addChild(free);
    bool atEnd = false;
    for (engine::Node* light : lights(free)) atEnd = atEnd || light->getPosition().distance(Vec2(201, 0)) < 1e-3f;
    EXPECT_TRUE(atEnd);
    h.advance(0.1);
    EXPECT_TRUE(lights(free).empty());  // each light lasts 0.05 s
}

}  // namespace
