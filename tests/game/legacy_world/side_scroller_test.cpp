// The side-scrolling game's world operations: every shake ends where it began,
// the three-step shake's offsets, the warp beam's colour, the warp replacing
// the editor scene 4 s later with one for indexToWarp, the boss's blasts, the
// great ball's sparkles, and intersectsRect on touching edges.
#include <gtest/gtest.h>

#include "game/BattleWorldFixture.h"
#include "game/editor_world/EditorWorldFixture.h"
#include "legacy/SideScroller.h"
#include "render/Animation.h"
#include "render/AnimationCache.h"
#include "render/AnimationFrame.h"
#include "render/Sprite.h"
#include "support/Mark.h"
#include "units/UnitType.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Calls the world's shake, beam, warp, blast and sparkle operations directly and checks what they
// leave behind after the harness clock has moved on. Most tests open an editor world in SetUp and
// run one frame before they start, then read the world's position, its flags or the sprites it
// spawned. pieces() tells spawned effect sprites from placed objects, since both hang in the same
// sprite batch. The warp test swaps the running scene, so it also moves the fixture's pointers to
// the new one. The rectangle test at the end uses static functions and needs no world.
class SideScrollerTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
    }
    // The sprites of the world's sprite batch that are no placed objects.
    std::vector<engine::Sprite*> pieces() const {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : world->spriteBatch->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child); s && !dynamic_cast<Movable*>(child)) found.push_back(s);
        return found;
    }
};

TEST_F(SideScrollerTest, EveryShakeEndsWhereItBegan) {
    for (int count : {1, 2, 6}) {
        const Vec2 rest = world->getPosition();
        world->shakeScreen(count);
        h.advance(0.06);
        EXPECT_GT(world->getPositionX(), rest.x + 3) << count;  // the first move is out
        // Together with the 0.06 s above this waits 0.06 + 0.14 x count, for example 0.90 s for
        // six shakes that take 0.84 s, so the last move back is finished.
        h.advance(0.14 * count);
        EXPECT_NEAR(world->getPositionX(), rest.x, 0.01) << count;
        EXPECT_NEAR(world->getPositionY(), rest.y, 0.01) << count;
    }
    // The three steps work on extraCameraPos and not on the node's position; without the last one
    // the offset would stay at -1.
    world->shakeScreenFirst();
    EXPECT_EQ(world->extraCameraPos, Vec2(1, 0));
    world->shakeScreenSecond();
    EXPECT_EQ(world->extraCameraPos, Vec2(-1, 0));
    world->shakeScreenEnd();
    EXPECT_EQ(world->extraCameraPos, Vec2::ZERO);
}

TEST_F(SideScrollerTest, TheBeamIsRedForTheSameStageOrAnUnreadyBossMapAndBlueOtherwise) {
    world->stageIndex = 4;
    world->indexToWarp = 4;
    EXPECT_STREQ(sideScroller::warpBeamAnimation(*world), "redBeam");
    // With different stages, 5 against 4, only the two boss flags can still make the beam red;
    // isSetStageDone is the single change between the red and the blue result below.
    world->indexToWarp = 5;
    world->isBossMap = true;
    world->isSetStageDone = false;
    EXPECT_STREQ(sideScroller::warpBeamAnimation(*world), "redBeam");
    world->isSetStageDone = true;
    EXPECT_STREQ(sideScroller::warpBeamAnimation(*world), "blueBeam");
}

TEST_F(SideScrollerTest, TheWarpBeamDropsOntoTheOriginPlaysItsAnimationStopsTheSoundAndShakes) {
    // Equal stage indices choose the red beam, whose first frame is compared below.
    world->stageIndex = 2;
    world->indexToWarp = 2;
    const Vec2 rest = world->getPosition();
    world->showWarpAnimation();
    std::vector<engine::Sprite*> beams = pieces();
    ASSERT_EQ(beams.size(), 1u);
    engine::Sprite* beam = beams.front();
    EXPECT_EQ(beam->getLocalZOrder(), 11);
    EXPECT_FLOAT_EQ(beam->getScaleY(), 10);
    EXPECT_EQ(beam->getPosition(), Vec2(0, 100));
    engine::Animation* red = engine::AnimationCache::getInstance()->getAnimation("redBeam");
    ASSERT_NE(red, nullptr);
    ASSERT_FALSE(red->getFrames().empty());
    // The actions must be stepped once before the beam shows a frame of its animation.
    h.frames(1);
    EXPECT_TRUE(beam->isFrameDisplayed(red->getFrames().at(0)->getSpriteFrame()));
    h.advance(0.05);
    EXPECT_NEAR(beam->getPositionY(), 0, 0.01);
    // Moving is blocked when the beam lands and is allowed again within the next 0.7 s.
    EXPECT_FALSE(world->readyToMove);
    h.advance(0.7);
    EXPECT_TRUE(world->readyToMove);
    h.advance(1.0);
    EXPECT_NEAR(world->getPositionX(), rest.x, 0.01);  // six shakes of 0.14 s, all undone
}

TEST_F(SideScrollerTest, TheWarpReplacesTheEditorSceneWithANewOneForItsStageFourSecondsLater) {
    // Marks tell the old scene and hud from the new ones; a plain pointer comparison could mislead
    // if a freed address were used again.
    harness::mark(engine::Director::getInstance()->getRunningScene());
    harness::mark(hud);
    world->stageIndex = 3;
    world->indexToWarp = 7;
    world->warp();
    // The two waits bracket the 4 s delay: at 3.9 s the old scene still runs, at 4.1 s it is
    // replaced.
    h.advance(3.9);
    EXPECT_TRUE(harness::isMarked(engine::Director::getInstance()->getRunningScene()));
    h.advance(0.2);
    engine::Scene* after = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(after, nullptr);
    ASSERT_FALSE(harness::isMarked(after));
    EditorHud* newHud = gm->getEditorHud();
    ASSERT_NE(newHud, nullptr);
    ASSERT_NE(newHud->world, nullptr);
    EXPECT_FALSE(harness::isMarked(newHud));
    EXPECT_EQ(newHud->world->stageIndex, 7);
    // A stage of 0 or more that was no boss map hands the scene builder its flag set (which it only stores).
    EXPECT_TRUE(newHud->world->isBossMap);
    // The fixture still points into the replaced scene, so both pointers are moved to the live
    // objects before anything uses them again.
    hud = newHud;
    world = newHud->world;
}

TEST_F(SideScrollerTest, TheBossBlastsOnlyWhileThereIsABossAndTheSparklesCircleTheBall) {
    // The boss's blasts may put sprites into the same batch, so sparkles are picked out by their
    // z-order of 100.
    auto sparkles = [this] {
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* s : pieces())
            if (s->getLocalZOrder() == 100) found.push_back(s);
        return found;
    };
    const auto before = world->spriteBatch->getChildrenCount();
    world->bossExplode(0);  // no boss: nothing
    EXPECT_EQ(world->spriteBatch->getChildrenCount(), before);
    world->theBoss = place(UnitType::kSwordman, 5, 5, Movable::kEnemySide);
    // The blasts must leave no sprite at z-order 100, or the check that no sparkle exists without
    // a ball would fail.
    for (int i = 0; i < 20; ++i) world->bossExplode(0);
    world->creatingStarToGreatBall(0);  // no ball: nothing
    EXPECT_TRUE(sparkles().empty());
    engine::Node* ball = engine::Node::create();
    ball->setPosition(Vec2(400, 300));
    world->addChild(ball);
    world->greatBall = ball;
    world->creatingStarToGreatBall(0);
    ASSERT_EQ(sparkles().size(), 3u);
    for (engine::Sprite* sparkle : sparkles()) {
        EXPECT_FLOAT_EQ(sparkle->getScale(), 0.1f);
        // Sparkles start within 6 points of the ball on each axis; the extra 0.01 absorbs float
        // rounding.
        EXPECT_LE(std::abs(sparkle->getPositionX() - 400), 6.01f);
        EXPECT_LE(std::abs(sparkle->getPositionY() - 300), 6.01f);
    }
    h.advance(2.9);
    EXPECT_TRUE(sparkles().empty());  // each lives at most 2.8 s
}

TEST(IntersectsRectTest, OnlyAnOverlapWithAreaCounts) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(HelloWorld::intersectsRect(a, Rect(9, 9, 5, 5)));
    EXPECT_FALSE(HelloWorld::intersectsRect(a, Rect(10, 0, 5, 5)));   // touching on the right
    EXPECT_FALSE(HelloWorld::intersectsRect(a, Rect(-5, 0, 5, 5)));   // on the left
    EXPECT_FALSE(HelloWorld::intersectsRect(a, Rect(0, 10, 5, 5)));   // on top
    EXPECT_FALSE(HelloWorld::intersectsRect(a, Rect(0, -5, 5, 5)));   // below
    EXPECT_TRUE(HelloWorld::intersectsRect(a, Rect(2, 2, 1, 1)));     // inside
    // The overlap runs from the larger start to the smaller end: x from 5 to 10 and y from 8 to
    // 10, so it is 5 wide and 2 high.
    const Rect overlap = HelloWorld::intersection(a, Rect(5, 8, 10, 10));
    EXPECT_EQ(overlap, Rect(5, 8, 5, 2));
    // Rectangles that lie apart give a width of zero or less, so a caller must check the size
    // before using the result as an area.
    EXPECT_LE(HelloWorld::intersection(a, Rect(20, 0, 5, 5)).size.width, 0);
}

}  // namespace
