/*
 * Runs GameManager's visual helpers on nodes of a live scene and checks what they leave behind.
 * Each test builds its own nodes, calls one helper, and reads children, opacity, size or running
 * actions, in most cases again after h.advance has moved time on. Since effects are judged at set
 * moments, the advance lengths are tied to the durations of the helpers and must change with them.
 */
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "render/Animation.h"
#include "render/Sprite.h"
#include "support/LogCapture.h"

using engine::Node;
using engine::Sprite;

namespace {

class VisualEffectsTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        scene = runScene();
    }
    Sprite* sprite() {
        Sprite* s = Sprite::createWithSpriteFrameName("workerStand0.png");
        scene->addChild(s);
        return s;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(VisualEffectsTest, AnimationRunnerReplacesItsLoopAndCanRemoveTheSprite) {
    Sprite* unit = sprite();
    gm()->runAnimation(unit, "workerRun", true, false);
    gm()->runAnimation(unit, "workerStand", true, false);
    // One tagged action and one action in total: the second loop took the place of the first
    // instead of running beside it.
    EXPECT_EQ(unit->getNumberOfRunningActionsByTag(GameManager::kAnimationActionTag), 1);
    EXPECT_EQ(unit->getNumberOfRunningActions(), 1);

    Sprite* effect = sprite();
    const float duration = engine::AnimationCache::getInstance()->getAnimation("smoke")->getDuration();
    gm()->runAnimation(effect, "smoke", false, true);
    // The extra reference keeps the sprite alive once the scene lets go of it, so getParent can
    // still be read below; release gives it back.
    effect->retain();
    h.advance(duration / 2);
    // A new animation stops the tagged one but not the removal sequence.
    gm()->runAnimation(effect, "fire", false, false);
    // The two halves add up to the full length of smoke, and two more frames leave room for the
    // removal to run.
    h.advance(duration / 2 + 2 * harness::Harness::kFrame);
    EXPECT_EQ(effect->getParent(), nullptr);
    effect->release();

    harness::LogCapture logs;
    Sprite* other = sprite();
    gm()->runAnimation(other, "noSuchAnimation", true, false);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(logs.contains("noSuchAnimation"));
}

TEST_F(VisualEffectsTest, ScrollUnrollsAndSiblingsFadeInButTheBlocker) {
    Node* popup = Node::create();
    scene->addChild(popup);
    Node* back = Node::create();
    back->setContentSize({900, 600});
    popup->addChild(back);
    Node* blocker = Node::create();
    // The fade skips this child by its name, so it stays at 255 with no action while its sibling
    // text starts from 0.
    blocker->setName("btnBlock");
    popup->addChild(blocker);
    Node* text = Node::create();
    popup->addChild(text);
    gm()->rollOpenScroll(back);
    EXPECT_NEAR(back->getContentSize().width, 308, 1e-3);
    EXPECT_EQ(text->getOpacity(), 0);
    EXPECT_EQ(blocker->getOpacity(), 255);
    h.advance(0.3);
    EXPECT_NEAR(back->getContentSize().width, 900, 1e-3);
    EXPECT_NEAR(back->getContentSize().height, 600, 1e-3);
    // The scroll is open at 0.3 s and the siblings are fully visible at 0.5 s, with one frame of
    // slack.
    h.advance(0.2 + harness::Harness::kFrame);
    EXPECT_EQ(text->getOpacity(), 255);
    EXPECT_EQ(blocker->getOpacity(), 255);
    EXPECT_EQ(blocker->getNumberOfRunningActions(), 0);
}

TEST_F(VisualEffectsTest, ImageSwappedForASprite) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* img = Node::create();
    img->setPosition(40, 70);
    parent->addChild(img);
    Sprite* spt = Sprite::createWithSpriteFrameName("heart.png");
    gm()->replaceImageWithSprite(img, spt);
    EXPECT_EQ(img->getParent(), nullptr);
    EXPECT_EQ(spt->getParent(), parent);
    EXPECT_EQ(spt->getPosition(), engine::Vec2(40, 70));
}

TEST_F(VisualEffectsTest, LightStormCleansUpAfterItself) {
    Node* node = Node::create();
    scene->addChild(node);
    gm()->addLightStormEffect(node);
    EXPECT_EQ(node->getChildrenCount(), 200);
    int front = 0;
    for (Node* child : node->getChildren()) {
        // The comparison counts as 1 or 0, so front ends as the number of children at order 1000,
        // half of the 200.
        front += child->getLocalZOrder() == 1000;
        EXPECT_EQ(static_cast<Sprite*>(child)->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    }
    EXPECT_EQ(front, 100);
    h.advance(2.2);
    EXPECT_EQ(node->getChildrenCount(), 0);
}

TEST_F(VisualEffectsTest, GlowRotatesBehindTheNodeForever) {
    Node* reward = Node::create();
    reward->setContentSize({100, 60});
    scene->addChild(reward);
    gm()->addGlowBack(reward);
    ASSERT_EQ(reward->getChildrenCount(), 10);
    Sprite* inner = static_cast<Sprite*>(reward->getChildren().at(1));
    EXPECT_EQ(inner->getLocalZOrder(), -1);
    EXPECT_EQ(inner->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(inner->getOpacity(), 210);
    EXPECT_NEAR(inner->getContentSize().width * inner->getScaleX(), 170, 1e-3);
    EXPECT_NEAR(inner->getContentSize().height * inner->getScaleY(), 45, 1e-3);
    EXPECT_EQ(inner->getPosition(), engine::Vec2(50, 30));
    // Read before time moves, because the inner sprite starts at 72 degrees and the check below
    // measures the turn from there.
    const float start = inner->getRotation();
    EXPECT_NEAR(start, 72, 1e-3);
    Sprite* outer = static_cast<Sprite*>(reward->getChildren().at(5));
    EXPECT_EQ(outer->getOpacity(), 120);
    h.advance(10);
    // 400 degrees in 10 s is 40 a second, and the angle isn't wrapped at 360. The outer sprite
    // turns the other way at half that speed.
    EXPECT_NEAR(inner->getRotation() - start, 400, 1.0);
    EXPECT_NEAR(outer->getRotation(), -200, 1.0);
    EXPECT_EQ(reward->getChildrenCount(), 10);
    gm()->resetAsset();
}

}  // namespace
