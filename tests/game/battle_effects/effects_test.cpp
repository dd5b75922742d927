// The battle map's effects that stories and battles share: the frost burst and
// the dust puff as short-lived node trees, the damage number drawn from its
// first digit, the pulsing glow and the removal callbacks. Played on the story
// map of stage 0 (a world whose step stands still) with the pack's frames.
#include <ostream>

#include "../story/StoryFixture.h"
#include "actions/Actions.h"
#include "render/BlendFunc.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "units/Laser.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Calls the effect functions of a world held still by an open story and checks the nodes they
// create and when those go away. Bursts, puffs and damage numbers become children of the world's
// batch node, so the tests note its children, trigger the effect, and compare again after the
// clock has passed the last action. The glow and the laser are attached to the world directly by
// the test.
class BattleEffectsTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // The script has to be in place before openIntro() plays it. Its single line is never
        // tapped away, so the story stays open while the tests advance the clock.
        useScript(0, {"hero>a line that keeps the story open"});
        openIntro(0);
        ASSERT_NE(world, nullptr);
        h.frames(2);
    }
    // The children of the batch node at z-order `z`.
    int piecesAt(int z) const {
        // Counts direct children only, by their exact z-order, which tells an effect's pieces from
        // other nodes on the batch.
        int n = 0;
        for (Node* child : world->batch->getChildren()) n += child->getLocalZOrder() == z;
        return n;
    }
    // The one child of the batch node that `add` puts there.
    template <class F>
    Node* addedBy(F add) {
        // A copy, since a reference would grow along with the batch and hide the new child. The
        // result is null when `add` put nothing there.
        const Vector<Node*> before = world->batch->getChildren();
        add();
        for (Node* child : world->batch->getChildren())
            if (!before.contains(child)) return child;
        return nullptr;
    }
    static float widthOf(const char* frame) {
        SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        return f ? f->getOriginalSize().width : 0;
    }
};

struct BurstCase {
    const char* name;
    int effect, z, pieces;
    double lastAction;  // seconds until the last piece has gone
    friend void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }
};

class BurstTest : public BattleEffectsTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstTest, IsATreeOfPiecesThatAreAllGoneAfterTheirLastAction) {
    const BurstCase& c = GetParam();
    // Other nodes may share this z-order, so the burst is measured as a difference.
    const int before = piecesAt(c.z);
    world->runEffect(c.effect, Vec2(500, 500));
    EXPECT_EQ(piecesAt(c.z), before + c.pieces);
    // Looks 0.05 s to either side of the end: frost is still there at 0.95 s and gone at 1.05 s,
    // dust at 0.45 s and 0.55 s.
    h.advance(c.lastAction - 0.05);
    EXPECT_GT(piecesAt(c.z), before) << "still on the map just before its end";
    h.advance(0.1);
    EXPECT_EQ(piecesAt(c.z), before);
}

INSTANTIATE_TEST_SUITE_P(Effects, BurstTest,
                         // Frost: 10 quick flakes, the flash, 15 slow flakes that rise for 1 s.
                         ::testing::Values(BurstCase{"frost_burst", HelloWorld::kFrostBurstEffect, 5, 26, 1.0},
                                           // Dust: one puff whose 0.5 s rise ends in its removal.
                                           BurstCase{"dust_puff", HelloWorld::kDustPuffEffect, 100, 1, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleEffectsTest, TheDustPuffIsGreyAndSeeThroughAtItsStart) {
    Node* puff = addedBy([&] { world->runEffect(HelloWorld::kDustPuffEffect, Vec2(500, 500)); });
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->getOpacity(), 100);
    EXPECT_EQ(puff->getColor().r, puff->getColor().g);
    EXPECT_GE(puff->getColor().r, 150);
    // The puff was asked for at y 500 and starts 4 above that point.
    EXPECT_NEAR(puff->getPositionY(), 504, 0.01);
    // A range of 0.5 to 0.9 with 0.01 of slack, not one fixed scale.
    EXPECT_GE(puff->getScale(), 0.49f);
    EXPECT_LE(puff->getScale(), 0.91f);
}

TEST_F(BattleEffectsTest, ADamageNumberIsItsFirstDigitWithTheOthersOverlappingByAPixel) {
    Sprite* number = HelloWorld::createNumberSprite(1205);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getContentSize().width, widthOf("1.png"));
    const auto& rest = number->getChildren();
    ASSERT_EQ(rest.size(), 3u);
    // x is the left edge of the next digit. The second digit starts at the first one's full width;
    // only from the third on does each begin a pixel early.
    float x = widthOf("1.png");
    const char* const frames[] = {"2.png", "0.png", "5.png"};
    for (int i = 0; i < 3; ++i) {
        const float w = widthOf(frames[i]);
        auto* digit = dynamic_cast<Sprite*>(rest.at(i));
        EXPECT_TRUE(digit->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName(frames[i])));
        // Digits are placed by their centre. With x 20 and a width of 20 the centre is 30, and the
        // next left edge is 20 + 20 - 1 = 39, cut to a whole pixel.
        EXPECT_EQ(digit->getPositionX(), x + w / 2) << frames[i];
        x = float(int(x + w - 1));
    }
    // Zero still makes a sprite, a lone digit without children; it is showDamage() below that
    // leaves out zero and negative amounts.
    ASSERT_NE(HelloWorld::createNumberSprite(0), nullptr);
    EXPECT_TRUE(HelloWorld::createNumberSprite(0)->getChildren().empty());

    const ssize_t before = world->batch->getChildrenCount();
    world->showDamage(0, Vec2(100, 100));
    world->showDamage(-4, Vec2(100, 100));
    EXPECT_EQ(world->batch->getChildrenCount(), before);
    Node* shown = addedBy([&] { world->showDamage(1205, Vec2(100, 100)); });
    ASSERT_NE(shown, nullptr);
    // The batch gains one child, not four, because the other digits hang below the first and so
    // move, scale and leave with it.
    EXPECT_EQ(world->batch->getChildrenCount(), before + 1);
    EXPECT_EQ(shown->getChildrenCount(), 3);
    EXPECT_FLOAT_EQ(shown->getScale(), 1.5f);
    h.advance(1.05);
    EXPECT_EQ(world->batch->getChildrenCount(), before);
}

TEST_F(BattleEffectsTest, TheGlowIsANewOrangeAdditiveSpriteThatPulses) {
    Sprite* light = HelloWorld::getLight();
    ASSERT_NE(light, nullptr);
    // The glow comes without a parent; the caller has to attach it before it can pulse on the map.
    EXPECT_EQ(light->getParent(), nullptr);
    EXPECT_EQ(light->getColor(), Color3B(255, 180, 0));
    EXPECT_EQ(light->getOpacity(), 255);
    EXPECT_EQ(light->getBlendFunc(), BlendFunc::ADDITIVE);
    world->addChild(light);
    const float expected[] = {0.9f, 1.0f, 0.9f, 1.0f};
    // One frame lets the pulse begin, so the first sample falls on its small end. Samples 0.3 s
    // apart then alternate between 0.9 and 1.0, a full pulse of 0.6 s.
    h.frames(1);
    for (float scale : expected) {
        EXPECT_FLOAT_EQ(light->getScale(), scale);
        h.advance(0.3);
    }
}

TEST_F(BattleEffectsTest, TheRemovalCallbacksTakeTheirNodeAwayAndIgnoreNothing) {
    EnemyBase* enemy = world->createUnit(UnitType::kSwordman, Movable::kEnemySide, false, Vec2(300, 300), "swordman", 1,
                                         "swordmanStand0.png");
    ASSERT_NE(enemy, nullptr);
    world->enemyArray.pushBack(enemy);
    // The endless move is still running when the callback comes, so the unit is taken away in
    // mid-action.
    enemy->runAction(RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
    world->enemyBaseMoveDone(enemy);
    EXPECT_FALSE(world->enemyArray.contains(enemy));
    world->enemyBaseMoveDone(nullptr);

    EXPECT_EQ(world->laser, nullptr);
    world->removeLaser();  // nothing attached
    Laser* beam = Laser::create("whiteBigCircle.png", "smallLight.png", "");
    // This reference keeps the beam alive after its removal, so its parent can still be read;
    // release() at the end gives it back.
    beam->retain();
    world->addChild(beam);
    // removeLaser() takes no argument and goes by this pointer, so adding the beam to the world is
    // not enough. It must both detach the node and clear the pointer.
    world->laser = beam;
    world->removeLaser();
    EXPECT_EQ(world->laser, nullptr);
    EXPECT_EQ(beam->getParent(), nullptr);
    beam->release();
}

}  // namespace
