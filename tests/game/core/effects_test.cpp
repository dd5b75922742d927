/*
 * Runs GameManager's visual effects on nodes in a running scene and compares position, scale and
 * opacity with values worked out by hand. The fixture loads the sprite frames and starts the
 * scene; a test then starts an effect and moves the clock on with h.advance. Time adds up within a
 * test, so a check depends on the advances made since its effect began.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameCoreFixture.h"
#include "core/Scene.h"
#include "render/SpriteFrameCache.h"

using engine::Node;
using engine::Vec2;

class EffectsTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        h.useAssetPack();
        engine::FileUtils::getInstance()->addSearchPath("res");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("MossbrandNV.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("effect.plist");
        scene = engine::Scene::create();
        h.run(scene);
    }
    // The fixed position (100, 200) is the origin from which the shake checks measure their
    // offsets.
    Node* sized(float w, float height) {
        Node* node = Node::create();
        node->setContentSize({w, height});
        node->setPosition(100, 200);
        scene->addChild(node);
        return node;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(EffectsTest, ShakesEndWhereTheySay) {
    Node* node = sized(200, 50);  // a = 10
    gm()->shakeIt(node);
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(GameManager::kShakeActionTag), 1);
    h.advance(0.3);
    EXPECT_NEAR(node->getPositionX(), 105, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 200, 1e-3);

    Node* other = sized(10, 10);
    // The first step goes 30 / 2 = 15 to the left, so x is 100 - 15 = 85. The later 0.35 s
    // completes 8 x 0.05 = 0.4 s, when the node is back at 100.
    gm()->shakeIt(other, 30, 3, 0.05f);
    h.advance(0.05);
    EXPECT_NEAR(other->getPositionX(), 85, 1e-3);
    h.advance(0.35);  // 1 + 2 x 3 + 1 steps of 0.05 s in all
    EXPECT_NEAR(other->getPositionX(), 100, 1e-3);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0);
}

TEST_F(EffectsTest, PulseWobbleAndPopIn) {
    Node* pulse = sized(10, 10);
    gm()->makeItScaleUpAndDown(pulse);
    h.advance(0.6);
    EXPECT_NEAR(pulse->getScale(), 1.1f, 1e-3);
    h.advance(0.6);
    EXPECT_NEAR(pulse->getScale(), 0.9f, 1e-3);

    Node* wobble = sized(200, 100);  // k = 5 % of 100 / 200
    wobble->setScale(2);
    // The wobble multiplies the scale already set: 5 % x 100 / 200 = 0.025, so 2 becomes 2.05
    // across and 1.95 down.
    gm()->makeItSiluk(wobble);
    h.advance(0.3);
    EXPECT_NEAR(wobble->getScaleX(), 2 * 1.025f, 1e-3);
    EXPECT_NEAR(wobble->getScaleY(), 2 * 0.975f, 1e-3);
    Node* flat = sized(0, 10);
    gm()->makeItSiluk(flat);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(flat->getScaleX(), 1);  // nothing to wobble, no NaN scale

    Node* popup = Node::create();
    gm()->animateFadeIn(popup, scene);
    EXPECT_EQ(popup->getLocalZOrder(), 1000);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.1f);
    Node* backdrop = scene->getChildByTag(GameManager::kPopupBackdropTag);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getLocalZOrder(), 999);
    EXPECT_EQ(backdrop->getOpacity(), 0);
    EXPECT_EQ(backdrop->getColor(), engine::Color3B(0, 0, 0));
    h.advance(0.2);
    EXPECT_NEAR(popup->getScale(), 1.1f, 1e-3);
    h.advance(0.1);
    EXPECT_NEAR(popup->getScale(), 1.0f, 1e-3);

    Node* shown = sized(10, 10);
    gm()->showNode(shown, 0.5f);
    EXPECT_EQ(shown->getOpacity(), 0);
    // The argument 0.5 is a delay: the node is still invisible when it runs out and fully opaque
    // by 0.9 s.
    h.advance(0.5);
    EXPECT_EQ(shown->getOpacity(), 0);
    h.advance(0.4);
    EXPECT_EQ(shown->getOpacity(), 255);
    EXPECT_NEAR(shown->getScale(), 1, 1e-3);
}

TEST_F(EffectsTest, BurstFliesOutAndRemovesItself) {
    Node* parent = sized(0, 0);
    gm()->showSpriteExplosion(parent, "smoke0.png", Vec2(50, 50), 6, 100, 0.6f);
    ASSERT_EQ(parent->getChildrenCount(), 6);
    // Sampled just before the 0.6 s flight ends, while the pieces still exist to be measured.
    h.advance(0.58);
    for (Node* piece : parent->getChildren()) {
        float distance = gm()->getDistance(piece->getPosition(), Vec2(50, 50));
        EXPECT_GT(distance, 90);
        EXPECT_LT(distance, 101);
    }
    h.advance(0.05);
    EXPECT_EQ(parent->getChildrenCount(), 0);
}
