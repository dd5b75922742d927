/*
 * Checks what a unit shows on screen and the state behind it: defaults at creation, the skeleton
 * figure of a hero, animations, visibility, hit blinking, selection rings and the wished-for
 * position in free flight. The tests share the world, game manager and clock of the UnitWorld
 * fixture. Most set a few public fields by hand, call one method directly and read the result
 * back, so no battle step has to run. Only the blink test advances the clock, because its colour
 * changes come from a scheduled callback.
 */
#include "UnitWorld.h"
#include "actions/Action.h"
#include "render/SpriteBatchNode.h"
#include "skeleton/SkeletonAnimation.h"
#include "units/UnitType.h"

using engine::Vec2;
using unittest::UnitWorld;

// The creation arguments are type, energy, extra speed and frame name. The type also becomes the
// tag, and the energy fills both the current and the maximum value.
TEST_F(UnitWorld, FreshObjectsCarryTheirDefaults) {
    EnemyBase* b = EnemyBase::createEnemy(5, 120, 450, "barracks.png");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isArrived);
    EXPECT_EQ(b->unitAct, 0);
    EXPECT_TRUE(b->canMove);
    EXPECT_TRUE(b->canRevengeAttack);
    EXPECT_EQ(b->currentAnimationType, -1);
    EXPECT_EQ(b->extraSpeed, 450);  // 4.5 pixels a step
    EXPECT_EQ(b->energy, 120);
    EXPECT_EQ(b->maxEnergy, 120);
    EXPECT_EQ(b->getTag(), 5);
    EXPECT_EQ(b->unitType, UnitType::kAirport);
    EXPECT_EQ(b->monitoringDistance, 100);
    EXPECT_EQ(b->currentMoveType, 6);
    EXPECT_EQ(b->sptName, "barracks.png");
    EXPECT_EQ(b->attackTag, 78);
    EXPECT_EQ(b->routePositionArray->count(), 0u);
    EXPECT_EQ(b->spine, nullptr);
    // Anchor: 14 pixels above the bottom, times the world's image scale.
    world->imageScale = 1;
    // The anchor is worked out during creation, so the image scale has to be set before this call.
    // The expected value is 14 pixels over a picture height of 40, or 0.35.
    EnemyBase* w = EnemyBase::createEnemy(0, 10, 10, "workerAxeStand0.png");
    EXPECT_FLOAT_EQ(w->getAnchorPoint().y, 14.0f / 40.0f);
    Movable* missile = Movable::createMovable(15, 30, 0, "workerAxeStand0.png");
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->energy, 30);
}

TEST_F(UnitWorld, HeroesShowAShadowAndAFigureThatFollowIt) {
    ASSERT_FALSE(gm->getSpineFileName(69).empty());
    EnemyBase* hero = EnemyBase::createEnemy(69, 100, 450, "workerAxeStand0.png");
    world->batch->addChild(hero);
    ASSERT_NE(hero->spine, nullptr);
    EXPECT_EQ(hero->spine->getParent(), world->batch);
    EXPECT_EQ(hero->spine->getLocalZOrder(), 1);
    // The figure starts in "idle" only if its skeleton has such an animation; otherwise no
    // animation name is expected.
    EXPECT_EQ(hero->spine->getCurrentAnimationName(), hero->spine->findAnimation("idle") ? "idle" : "");
    hero->setPosition(Vec2(300, 200));
    EXPECT_EQ(hero->spine->getPosition(), Vec2(300, 200));
    hero->setFlippedX(true);
    EXPECT_FALSE(hero->isTowardLeft);
    // Turning right mirrors the figure through a negative x scale, while its size stays at 0.5.
    EXPECT_FLOAT_EQ(hero->spine->getScaleX(), -0.5f);
    hero->isUnderFog = true;
    hero->checkVisible();
    EXPECT_FALSE(hero->isVisible());
    // With the hero at (300, 200), the rectangle reaches 50 pixels to each side, 30 below and 100
    // above.
    EXPECT_FALSE(hero->spine->isVisible());
    // The contact rectangle of a figure is taller than a plain unit's.
    EXPECT_EQ(hero->getBoundingBoxForIntersect(), engine::Rect(250, 170, 100, 130));

    // Before any battle world: the 0.5-scaled anchor and a figure with no parent.
    gm->setCurrentStageLayer(nullptr);
    EnemyBase* early = EnemyBase::createEnemy(69, 100, 450, "workerAxeStand0.png");
    ASSERT_NE(early->spine, nullptr);
    EXPECT_EQ(early->spine->getParent(), nullptr);
    EXPECT_FLOAT_EQ(early->getAnchorPoint().y, 14.0f / 20.0f * 0.5f);  // on its 20-pixel shadow
    // Undoes the null set above, so the manager points at the fixture's world again.
    gm->setCurrentStageLayer(world);
}

TEST_F(UnitWorld, StateAnimationsPlayOnceAndAttacksRestart) {
    EnemyBase* w = unit(0, Vec2(100, 100));
    // A request for the state already current is ignored, so -1 makes the first call below count
    // as a change.
    w->currentAnimationType = -1;
    w->runAnimation(1);
    engine::Action* run = w->getActionByTag(0);
    ASSERT_NE(run, nullptr);
    w->runAnimation(1);
    EXPECT_EQ(w->getActionByTag(0), run);
    EXPECT_EQ(w->getNumberOfRunningActionsByTag(0), 1);
    w->runAnimation(2);
    engine::Action* swing = w->getActionByTag(0);
    EXPECT_NE(swing, run);
    w->runAnimation(2);
    EXPECT_NE(w->getActionByTag(0), swing);
    EXPECT_EQ(w->getNumberOfRunningActionsByTag(0), 1);
    // Frozen: nothing changes.
    w->freezed = true;
    engine::Action* kept = w->getActionByTag(0);
    w->runAnimation(0);
    EXPECT_EQ(w->getActionByTag(0), kept);
    EXPECT_EQ(w->currentAnimationType, 2);
    // A state animation missing from the cache is not started; a missing name stops the running one.
    w->freezed = false;
    // The unit name is part of the animation name looked up for a state, so this one finds nothing
    // in the cache.
    w->unitName = "nobody";
    w->runAnimation(0);
    EXPECT_EQ(w->getActionByTag(0), kept);
    w->runAnimation("nobodyStand", true);
    EXPECT_EQ(w->getActionByTag(0), nullptr);
}

TEST_F(UnitWorld, VisibilityFollowsScreenFogMineAndBar) {
    EnemyBase* w = unit(0, Vec2(100, 100));
    w->energyBar = engine::Sprite::create();
    w->energyBarContent = engine::Sprite::create();
    w->energyBarBack = engine::Sprite::create();
    w->isInScreen = false;
    w->checkVisible();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->energyBar->isVisible());
    EXPECT_FALSE(w->energyBarContent->isVisible());
    EXPECT_FALSE(w->energyBarBack->isVisible());
    w->isInScreen = true;
    w->checkVisible();
    EXPECT_TRUE(w->isVisible());
    // Inside a mine (or constructing) the unit stays hidden whatever the flags say.
    w->setVisible(false);
    // The unit is on screen and would be shown again by the check; the mine flag alone keeps it
    // hidden.
    w->isInMine = true;
    w->checkVisible();
    EXPECT_FALSE(w->isVisible());
    w->energyBar = w->energyBarContent = w->energyBarBack = nullptr;
}

// The tint comes on after 0.1 s and goes off after 0.2 s. The second hit lands at 0.2 s, and 0.8 s
// later the callback must have unscheduled itself and left the unit white.
TEST_F(UnitWorld, HitBlinkAlternatesThenTurnsWhite) {
    EnemyBase* w = unit(0, Vec2(100, 100));
    w->blinkForAWhile();
    h.advance(0.1);
    EXPECT_EQ(w->getColor(), engine::Color3B(255, 115, 115));
    h.advance(0.1);
    EXPECT_EQ(w->getColor(), engine::Color3B(255, 255, 255));
    w->blinkForAWhile();  // a second hit only extends the blink
    h.advance(0.8);
    EXPECT_EQ(w->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_FALSE(w->isScheduled(&Movable::blinking));
}

TEST_F(UnitWorld, SelectionRingsAreTintedBySide) {
    loadMap(20, 12);
    struct Case {
        int side;
        bool ally;
        engine::Color3B colour;
    };
    // The third case has the player's side number and the ally flag: the flag wins, giving yellow
    // instead of green.
    for (const Case& c : {Case{0, false, {141, 254, 33}}, Case{1, false, {244, 30, 5}}, Case{0, true, {244, 236, 5}}}) {
        EnemyBase* u = unit(0, Vec2(200, 200), c.side);
        u->isAlli = c.ally;
        u->showSelectedCircle(true);
        ASSERT_NE(u->sptSelectedCircle, nullptr);
        EXPECT_EQ(u->sptSelectedCircle->getColor(), c.colour);
        // The ring hangs in the building batch, not under the unit, so its position must match the
        // unit's own coordinates.
        EXPECT_EQ(u->sptSelectedCircle->getParent(), static_cast<engine::Node*>(world->spriteBatchBuilding));
        EXPECT_EQ(u->sptSelectedCircle->getPosition(), u->getPosition());
        u->showSelectedCircle(false);
        // Deselecting hides the ring but keeps the sprite, so the pointer stays usable.
        EXPECT_FALSE(u->sptSelectedCircle->isVisible());
    }
    // Buildings: the ring sits at the effect point below the picture's middle.
    EnemyBase* barracks = building(6, 5, 5, 0, "barracks.png");
    EXPECT_EQ(barracks->getEffectStartPosition(),
              barracks->getPosition() + Vec2(-10 * world->imageScale, -54 * world->imageScale));
}

TEST_F(UnitWorld, FreeFlightOnlyComputesWhereTheObjectWantsToGo) {
    Movable* m = Movable::createMovable(15, 10, 100, "workerAxeStand0.png");
    m->setPosition(Vec2(100, 100));
    m->movingAngle = 0;
    m->updatePositionForStraight(0.5f);
    EXPECT_FLOAT_EQ(m->desiredPosition.x, 100 + 150 * 0.5f);  // 50 + extraSpeed pixels a second
    EXPECT_EQ(m->getPosition(), Vec2(100, 100));
    m->freezed = true;
    m->updatePositionForStraight(0.5f);
    // A frozen object wishes for the place where it already is, which replaces the 175 computed
    // before.
    EXPECT_EQ(m->desiredPosition, Vec2(100, 100));
    m->freezed = false;
    // The battle's flags are never set: no velocity, no wish to move.
    m->updatePosition(0.5f);
    EXPECT_EQ(m->velocity, Vec2::ZERO);
    EXPECT_EQ(m->desiredPosition, Vec2(100, 100));

    // The prey is 300 pixels straight up. One second at 50 + 100 pixels covers 150 of them, giving
    // y = 250, and the velocity holds only the direction, with length 1.
    EnemyBase* prey = unit(0, Vec2(100, 400));
    m->target = prey;
    m->updatePositionToFlyToFollowTarget(1.0f);
    EXPECT_FLOAT_EQ(m->desiredPosition.y, 250);
    EXPECT_EQ(m->velocity, Vec2(0, 1));
    m->target = nullptr;
    m->updatePositionToFlyToFollowTarget(1.0f);
    EXPECT_EQ(m->desiredPosition, Vec2(100, 100));
}
