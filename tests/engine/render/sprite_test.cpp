/*
 * Checks where sprites get their size, texture rectangle and offset from, and what stands in when
 * a picture or frame is absent. The fixture loads a sheet into the shared SpriteFrameCache before
 * each test body, so the tests can ask for trimmed.png and rotated.png by name. Some tests then
 * change a live sprite's frame, rectangle, flip or colour and read the result back. The last ones
 * hang sprites under a batch node and let one harness frame carry them through the director to a
 * renderer that records what it is handed.
 */
#include <gtest/gtest.h>

#include "core/Director.h"
#include "core/Scene.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "render/SpriteBatchNode.h"
#include "render/SpriteFrame.h"
#include "render/Texture2D.h"
#include "RenderTest.h"

using namespace engine;

namespace {

// The base SetUp runs before the sheet is loaded. A failed load is a fatal failure in SetUp, so
// gtest skips the test body instead of running it against an empty cache.
struct SpriteTest : rendertest::RenderTest {
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }
};

TEST_F(SpriteTest, ContentSizeIsTheFramesOriginalSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isPlaceholder());
    // The size is that of the untrimmed picture, while the texture rectangle covers just the 30 x
    // 40 pixels kept in the sheet.
    EXPECT_EQ(sprite->getContentSize(), Size(34, 46));
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 2, 30, 40));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    // The trimmed rectangle is centred in the 34 x 46 box, then moved by the offset (1, -2).
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(3, 1));
    EXPECT_EQ(sprite->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed.png"));

    sprite->setPosition(100, 100);
    Rect box = sprite->getBoundingBox();
    // The position is where the middle anchor lands, so the corner is 100 - 34 / 2 = 83 and 100 -
    // 46 / 2 = 77.
    EXPECT_EQ(box, Rect(83, 77, 34, 46));

    // Flipping mirrors the offset but keeps the box.
    sprite->setFlippedX(true);
    EXPECT_TRUE(sprite->isFlippedX());
    // The centring margin is (34 - 30) / 2 = 2 across and (46 - 40) / 2 = 3 up. Flipping x negates
    // the frame's offset of 1, giving 2 - 1 = 1, while y stays 3 - 2 = 1.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(1, 1));
    sprite->setFlippedY(true);
    // With y flipped too, the offset -2 becomes +2, giving 3 + 2 = 5.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(1, 5));
    EXPECT_EQ(sprite->getBoundingBox(), box);

    Sprite* rotated = Sprite::createWithSpriteFrameName("rotated.png");
    EXPECT_TRUE(rotated->isTextureRectRotated());
    EXPECT_EQ(rotated->getContentSize(), Size(20, 70));
}

TEST_F(SpriteTest, SpritesFromFilesTexturesAndFrames) {
    Sprite* fromFile = Sprite::create("tiny.png");
    EXPECT_EQ(fromFile->getContentSize(), Size(3, 5));
    EXPECT_FALSE(fromFile->isPlaceholder());

    Sprite* fromTexture = Sprite::createWithTexture(fromFile->getTexture());
    EXPECT_EQ(fromTexture->getContentSize(), Size(3, 5));
    EXPECT_EQ(fromTexture->getTexture(), fromFile->getTexture());

    // A given rectangle sets the size, not the whole 128 x 64 sheet.
    Sprite* part = Sprite::create("sheet.png", Rect(10, 10, 20, 8));
    EXPECT_EQ(part->getContentSize(), Size(20, 8));

    SpriteFrame* frame = SpriteFrame::create("tiny.png", Rect(0, 0, 2, 2));
    Sprite* fromFrame = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(fromFrame->getSpriteFrame(), frame);
    EXPECT_EQ(fromFrame->getContentSize(), Size(2, 2));

    // Without a picture the texture is null and the size zero; setTexture then takes the size from
    // the whole picture.
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    empty->setTexture("tiny.png");
    EXPECT_EQ(empty->getContentSize(), Size(3, 5));
}

TEST_F(SpriteTest, MissingPicturesGiveLoggedPlaceholders) {
    Sprite* noFrame = Sprite::createWithSpriteFrameName("missingFrameForPlaceholder.png");
    ASSERT_NE(noFrame, nullptr);
    EXPECT_TRUE(noFrame->isPlaceholder());
    EXPECT_EQ(noFrame->getContentSize(), Size(64, 64));
    EXPECT_EQ(noFrame->getTexture()->getName(), "missingFrameForPlaceholder.png");
    EXPECT_TRUE(logged("missingFrameForPlaceholder.png"));

    Sprite* noFile = Sprite::create("missingImageForPlaceholder.png");
    ASSERT_NE(noFile, nullptr);
    EXPECT_TRUE(noFile->isPlaceholder());
    EXPECT_EQ(noFile->getContentSize(), Size(64, 64));

    // Both results are used without a check, so these factories have to return a sprite even for
    // null.
    EXPECT_TRUE(Sprite::createWithSpriteFrame(nullptr)->isPlaceholder());
    EXPECT_TRUE(Sprite::createWithTexture(nullptr)->isPlaceholder());
}

TEST_F(SpriteTest, SetSpriteFrameWithAnUnknownNameLeavesTheSpriteUnchanged) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    SpriteFrame* before = sprite->getSpriteFrame();
    sprite->setSpriteFrame("unknownDeathFrame.png");
    EXPECT_EQ(sprite->getSpriteFrame(), before);
    EXPECT_EQ(sprite->getContentSize(), Size(34, 46));
    EXPECT_FALSE(sprite->isPlaceholder());
    EXPECT_TRUE(logged("unknownDeathFrame.png"));
    // The cast names the pointer overload, since the same method also takes a frame name. Null is
    // refused like an unknown name.
    sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    EXPECT_EQ(sprite->getSpriteFrame(), before);

    sprite->setSpriteFrame("rotated.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 70));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("rotated.png")));
    EXPECT_FALSE(sprite->isFrameDisplayed(before));
}

TEST_F(SpriteTest, TextureRectCropsTheContent) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    Rect rect = sprite->getTextureRect();
    // The crop starts 4 pixels in from x = 2, hence x = 6, and keeps the height of 40. The content
    // size follows the crop and drops the untrimmed 34 x 46.
    sprite->setTextureRect(Rect(rect.origin.x + 4, rect.origin.y, 10, rect.size.height));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 40));
    EXPECT_EQ(sprite->getTextureRect(), Rect(6, 2, 10, 40));
    // The cached frame can be shared by other sprites, so a cropped sprite must no longer report
    // it as its own.
    EXPECT_NE(sprite->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed.png"));
    // A negative width is refused and changes nothing.
    sprite->setTextureRect(Rect(0, 0, -3, 4));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 40));
}

TEST_F(SpriteTest, BlendColourAndOpacity) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(sprite->getBlendFunc().src, BlendFactor::SRC_ALPHA);
    EXPECT_EQ(sprite->getBlendFunc().dst, BlendFactor::ONE);
    sprite->setColor(Color3B(180, 170, 80));
    sprite->setOpacity(200);
    EXPECT_EQ(sprite->getColor(), Color3B(180, 170, 80));
    EXPECT_EQ(sprite->getOpacity(), 200);
}

TEST_F(SpriteTest, BatchNodeCapacityGrowsWithItsSprites) {
    SpriteBatchNode* batch = SpriteBatchNode::create("sheet.png", 3);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 3);
    EXPECT_EQ(batch->getTexture()->getContentSize(), Size(128, 64));
    for (int i = 0; i < 10; ++i) batch->addChild(Sprite::createWithSpriteFrameName("trimmed.png"), i);
    EXPECT_EQ(batch->getChildrenCount(), 10);
    // Ten sprites exceed the initial 3. The lower bound leaves the growth step open.
    EXPECT_GE(batch->getCapacity(), 10);
    // A node that is no sprite is accepted as a child as well and counts towards the total.
    batch->addChild(Node::create(), 0, "plain");
    EXPECT_EQ(batch->getChildrenCount(), 11);
    EXPECT_NE(batch->getChildByName("plain"), nullptr);

    SpriteBatchNode* missing = SpriteBatchNode::create("absentBatch.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());
    // With no capacity given, the default applies even though the texture is a placeholder.
    EXPECT_EQ(missing->getCapacity(), SpriteBatchNode::kDefaultCapacity);
}

TEST_F(SpriteTest, VisitedSpritesReachTheRenderer) {
    // Stands in for the renderer and draws nothing. It drops nodes that are not sprites, so a
    // scene or batch node passed to it would not upset the count below. The pointers it keeps are
    // not owned.
    struct Recorder : Renderer {
        void drawNode(Node* node, const AffineTransform&) override {
            if (auto* s = dynamic_cast<Sprite*>(node)) sprites.push_back(s);
        }
        std::vector<Sprite*> sprites;
    } recorder;
    Scene* scene = Scene::create();
    SpriteBatchNode* batch = SpriteBatchNode::create("sheet.png");
    scene->addChild(batch);
    Sprite* a = Sprite::createWithSpriteFrameName("trimmed.png");
    Sprite* b = Sprite::createWithSpriteFrameName("rotated.png");
    batch->addChild(a, 2);
    batch->addChild(b, 1);
    h.run(scene);
    Renderer* previous = Director::getInstance()->getRenderer();
    Director::getInstance()->setRenderer(&recorder);
    h.frames(1);
    // The recorder lives on this stack frame. Putting the old renderer back before the assertions
    // means that an early return cannot leave the director pointing at a dead object.
    Director::getInstance()->setRenderer(previous);
    ASSERT_EQ(recorder.sprites.size(), 2u);
    // b was added last but has the lower order 1, so it is drawn before a with order 2.
    EXPECT_EQ(recorder.sprites[0], b);
    EXPECT_EQ(recorder.sprites[1], a);
}

}  // namespace
