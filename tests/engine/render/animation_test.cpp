/*
 * Plays sprite frame animations on a sprite in a running scene and checks, one simulated frame at
 * a time, which picture is shown. The fixture loads one sheet and puts up the sprite. A test then
 * gets the walk frames from a second sheet and builds an animation from them, by hand or through
 * the animation cache. The animation is wrapped in an action, and the harness steps the scene. The
 * caches are shared, so a sheet has to be loaded before an animation file that only names its
 * frames. Expected strings count steps of one sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "actions/FlipX.h"
#include "actions/FlipY.h"
#include "actions/CallFunc.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/Animate.h"
#include "core/Scene.h"
#include "render/Animation.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "RenderTest.h"

using namespace engine;

namespace {

struct AnimationTest : rendertest::RenderTest {
    void SetUp() override {
        // Has to run first: it adds the search path under which "sheet.plist" is found.
        RenderTest::SetUp();
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // with a null scene or sprite.
        ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.plist"));
        scene = Scene::create();
        h.run(scene);
        sprite = Sprite::createWithSpriteFrameName("trimmed.png");
        scene->addChild(sprite);
    }
    // Which frame the sprite shows, by name.
    std::string shown() const {
        // The first name whose cached frame the sprite recognises wins, and "?" means none of the
        // four. A test that has to tell another frame apart must add its name here.
        for (const char* name : {"trimmed.png", "rotated.png", "walk0.png", "walk1.png"}) {
            if (sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName(name))) return name;
        }
        return "?";
    }
    // Neither pointer is retained here, so use them only while the scene runs and the sprite is
    // still its child.
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(AnimationTest, CommonFormatLoadsNamedAnimationsAndSkipsUnknownFrames) {
    // This animation file does not bring in its own sheet, so without this line the walk frames
    // would be unknown when it is read.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet3.plist"));
    AnimationCache* cache = AnimationCache::getInstance();
    ASSERT_TRUE(cache->addAnimationsWithFile("animations.plist"));

    Animation* walk = cache->getAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->getFrameCount(), 2u);
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.1f);
    // Two frames of 0.1 s each make 0.2 s.
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.2f);
    // Compares pointers: the animation refers to the cached frame itself, not to a copy of it.
    EXPECT_EQ(walk->getFrames().at(0)->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName("walk0.png"));

    Animation* patchy = cache->getAnimation("patchy");
    ASSERT_NE(patchy, nullptr);
    // The unknown frame is dropped and logged, and the animation stays with the two that remain.
    EXPECT_EQ(patchy->getFrameCount(), 2u);
    EXPECT_TRUE(logged("unknown frame \"nosuchframe.png\""));

    // No usable frame, or a negative delay: not added at all.
    EXPECT_EQ(cache->getAnimation("ghost"), nullptr);
    EXPECT_EQ(cache->getAnimation("badDelay"), nullptr);
    EXPECT_EQ(cache->getAnimation("unknownAnimationName"), nullptr);
    EXPECT_TRUE(logged("no animation named \"unknownAnimationName\""));
    // Only "walk" and "patchy" count. The failed lookups above must not leave empty entries
    // behind.
    EXPECT_EQ(cache->getAnimationCount(), 2u);

    // "sheet.plist" is a readable property list but holds no animations, so being well formed is
    // not enough to succeed.
    for (const char* broken : {"truncated.plist", "garbage.plist", "sheet.plist", "absentAnimations.plist"})
        EXPECT_FALSE(cache->addAnimationsWithFile(broken)) << broken;
    EXPECT_EQ(cache->getAnimationCount(), 2u);
}

TEST_F(AnimationTest, AnimateShowsEachFrameForItsDelay) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet3.plist"));
    ASSERT_TRUE(AnimationCache::getInstance()->addAnimationsWithFile("animations.plist"));
    Animate* animate = Animate::create(AnimationCache::getInstance()->getAnimation("walk"));
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.2f);
    sprite->runAction(animate);

    std::string seen;
    for (int frame = 1; frame <= 12; ++frame) {
        h.frames(1);
        seen += shown() == "walk0.png" ? '0' : shown() == "walk1.png" ? '1' : '?';
        // The action leaves in the same step that reaches 0.2 s, so the count is already 0 at the
        // 12th frame and not one later.
        EXPECT_EQ(sprite->getNumberOfRunningActions(), frame < 12 ? 1 : 0) << frame;
    }
    // 0.1 s per frame: walk1 from the step at which 0.1 s have passed (the 6th),
    // and it stays when the animation is done at 0.2 s (the 12th).
    EXPECT_EQ(seen, "000001111111");
    h.frames(5);
    EXPECT_EQ(shown(), "walk1.png");
    // Frame sizes follow: walk1 is 52 x 61 untrimmed.
    EXPECT_EQ(sprite->getContentSize(), Size(52, 61));
}

TEST_F(AnimationTest, DelayUnitsLoopsAndRestoringTheOriginalFrame) {
    // The second form loads its own sheet first.
    ASSERT_TRUE(AnimationCache::getInstance()->addAnimationsWithFile("animations2.plist"));
    // The loaded sheet is recorded under its own name, just as if a test had loaded it directly.
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("sheet3.plist"));
    Animation* stride = AnimationCache::getInstance()->getAnimation("stride");
    ASSERT_NE(stride, nullptr);
    EXPECT_EQ(stride->getLoops(), 2u);
    EXPECT_TRUE(stride->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(stride->getTotalDelayUnits(), 4.0f);
    // The duration includes the loops: 4 units of 0.05 s are 0.2 s, and two rounds make 0.4 s,
    // which is 24 steps.
    EXPECT_FLOAT_EQ(stride->getDuration(), 0.4f);

    sprite->runAction(Animate::create(stride));
    std::string seen;
    for (int frame = 1; frame <= 24; ++frame) {
        h.frames(1);
        std::string name = shown();
        seen += name == "walk0.png" ? '0' : name == "walk1.png" ? '1' : name == "trimmed.png" ? 'T' : '?';
    }
    // walk0 for 1 unit (3 frames), walk1 for 3 units (9 frames), twice; then the original frame.
    EXPECT_EQ(seen, "00" + std::string(9, '1') + "000" + std::string(9, '1') + "T");
}

TEST_F(AnimationTest, AnimateRepeatsForeverAndEndsASequence) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet3.plist"));
    ASSERT_TRUE(AnimationCache::getInstance()->addAnimationsWithFile("animations.plist"));
    Animation* walk = AnimationCache::getInstance()->getAnimation("walk");
    sprite->runAction(RepeatForever::create(Animate::create(walk)));
    std::string seen;
    for (int frame = 1; frame <= 30; ++frame) {
        h.frames(1);
        seen += shown() == "walk0.png" ? '0' : '1';
    }
    // Each round is 12 steps. Step 12 already belongs to the next round and shows walk0 again, so
    // after the first five every run is six long.
    EXPECT_EQ(seen, "000001111110000001111110000001");
    // An endless action never finishes by itself and would go on changing the frame under the
    // sequence below.
    sprite->stopAllActions();

    bool done = false;
    sprite->runAction(Sequence::create(Animate::create(walk), CallFunc::create([&done] { done = true; })));
    h.frames(11);
    EXPECT_FALSE(done);
    // The callback runs in the very step that ends the animation, the 12th, and does not wait for
    // another frame.
    h.frames(1);
    EXPECT_TRUE(done);
}

TEST_F(AnimationTest, ReverseAndNonSpriteTargets) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet3.plist"));
    Animation* animation = Animation::create();
    animation->addSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName("walk0.png"));
    animation->addSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName("walk1.png"));
    animation->addSpriteFrame(nullptr);
    animation->setDelayPerUnit(0.05f);
    // The null frame was ignored, so it takes no time: two frames of 0.05 s last 6 steps.
    EXPECT_EQ(animation->getFrameCount(), 2u);
    AnimationCache::getInstance()->addAnimation(animation, "twoStep");  // keeps it across frames

    sprite->runAction(Animate::create(animation)->reverse());
    h.frames(1);
    EXPECT_EQ(shown(), "walk1.png");
    // With the first step this makes 6, the whole 0.1 s, and the reversed order ends on walk0.
    h.frames(5);
    EXPECT_EQ(shown(), "walk0.png");

    Node* plain = Node::create();
    scene->addChild(plain);
    // A plain node has no frame to set. The action still has to run out its 6 steps and leave
    // without harm.
    plain->runAction(Animate::create(animation));
    h.frames(10);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0);
    EXPECT_EQ(Animate::create(nullptr), nullptr);

    // An empty animation runs for no time and shows nothing.
    sprite->runAction(Animate::create(Animation::create()));
    h.frames(1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
}

TEST_F(AnimationTest, FlipActionsSetTheSpritesFlips) {
    sprite->runAction(FlipX::create(true));
    sprite->runAction(FlipY::create(true));
    h.frames(1);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    // The reverse of flipping to true is flipping to false, so it clears the horizontal flip and
    // leaves the vertical one alone.
    FlipX* back = FlipX::create(true)->reverse();
    sprite->runAction(back);
    h.frames(1);
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
}

}  // namespace
