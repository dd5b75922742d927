// The editor world's effects, damage digits, pooled labels and light burst,
// and the ambient pieces: the save point, lights, dirt, clouds, the ride,
// the portal and the end-of-animation removal. The fixture sheet's digit d
// is 10 + 2 d points wide and 24 high.
#include <ostream>
#include <string>

#include "EditorWorldFixture.h"
#include "actions/Actions.h"
#include "battle/Fog.h"
#include "battle/HelloWorld.h"
#include "common/StoreKeys.h"
#include "render/BlendFunc.h"
#include "render/Label.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Child counts before and after a call are how these tests see effects, so the fixture leaves a
// world in which the effect layer changes only through what a test does itself.
class EditorWorldEffectsTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // world without checking it again.
        ASSERT_NE(open(), nullptr);
        // This frame files the template's castle and farm into heroArray. Without it the loop
        // below would have no farm to unschedule, and smoke would upset the counts.
        h.frames(1);
        // Nothing else comes and goes on the effect layers: the birds leave, the farm stops smoking.
        world->spriteBatchEffect->removeAllChildren();
        for (EnemyBase* unit : world->heroArray) unit->unschedule("makingSmoke");
    }
};

// What each effect id adds to the two effect layers.
struct EffectCase {
    int id;
    int inUnits, inEffects;  // sprites added to spriteBatch, spriteBatchEffect
    // An upper bound: the sprites are only looked for just after it, so an effect that ends sooner
    // passes too.
    double lifetime;         // all gone after this many seconds
    // GoogleTest finds this by argument lookup and prints the id in a failure message instead of
    // the raw bytes of the struct.
    friend void PrintTo(const EffectCase& e, std::ostream* os) { *os << "effect " << e.id; }
};

// The base fixture already derives from Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class EditorWorldEffectIdTest : public ::testing::WithParamInterface<EffectCase>, public EditorWorldEffectsTest {};

TEST_P(EditorWorldEffectIdTest, EachIdDrawsItsSpritesAndTheyRemoveThemselves) {
    const EffectCase& e = GetParam();
    // The batch already holds the map's units, so every check is relative to these two counts.
    const ssize_t units = world->spriteBatch->getChildrenCount();
    const ssize_t effects = world->spriteBatchEffect->getChildrenCount();
    world->runEffect(e.id, Vec2(300, 300), 45);
    EXPECT_EQ(world->spriteBatch->getChildrenCount(), units + e.inUnits);
    EXPECT_EQ(world->spriteBatchEffect->getChildrenCount(), effects + e.inEffects);
    if (e.id == EditorWorld::kHitMarkEffect) {
        // A new child goes to the end of the list and no frame has run since, so the last child is
        // the mark.
        Node* mark = world->spriteBatchEffect->getChildren().back();
        EXPECT_EQ(mark->getRotation(), 45);
    }
    // The 0.05 s is slack for the frame step: effect 1 adds 26 sprites and is checked at 1.05 s.
    // The ids with lifetime 0 add nothing and must still have added nothing by then.
    h.advance(e.lifetime + 0.05);
    EXPECT_EQ(world->spriteBatch->getChildrenCount(), units);
    EXPECT_EQ(world->spriteBatchEffect->getChildrenCount(), effects);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, EditorWorldEffectIdTest,
    ::testing::Values(EffectCase{0, 1, 0, 0.4}, EffectCase{1, 26, 0, 1.0}, EffectCase{2, 0, 1, 0.56},
                      EffectCase{3, 0, 1, 0.56}, EffectCase{5, 1, 0, 0.5}, EffectCase{15, 0, 1, 0.24},
                      // Ids the world's other code asks for, which draw nothing.
                      EffectCase{4, 0, 0, 0}, EffectCase{6, 0, 0, 0}, EffectCase{7, 0, 0, 0},
                      EffectCase{9, 0, 0, 0}, EffectCase{10, 0, 0, 0}, EffectCase{-1, 0, 0, 0}));

TEST_F(EditorWorldEffectsTest, TheDigitsOfANumberStandInReadingOrderOverlappingByAPixel) {
    Sprite* number = EditorWorld::createNumberSprite(1207);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getContentSize(), Size(12, 24));  // "1"
    // The leading digit is the returned sprite itself and the others are its children, so four
    // digits give three children. Their positions count from the lower left corner of the first
    // digit, and y 12 is half the height of 24.
    const auto& rest = number->getChildren();
    ASSERT_EQ(rest.size(), 3u);
    // "2" (14 wide) centred after the 12 of "1"; then x = 12 + 14 - 1 = 25.
    EXPECT_EQ(rest.at(0)->getPosition(), Vec2(12 + 7, 12));
    // Each centre is the running x plus half the digit's width: 25 + 5 = 30 here. The next digit
    // starts at 25 + 10 - 1 = 34.
    EXPECT_EQ(rest.at(1)->getPosition(), Vec2(25 + 5, 12));  // "0", 10 wide; then x = 34
    EXPECT_EQ(rest.at(2)->getPosition(), Vec2(34 + 12, 12));  // "7", 24 wide
    EXPECT_EQ(rest.at(2)->getContentSize(), Size(24, 24));
    // Zero counts as a number with one digit, 10 + 2 * 0 = 10 points wide, and not as an empty
    // one.
    Sprite* zero = EditorWorld::createNumberSprite(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getContentSize(), Size(10, 24));
    EXPECT_TRUE(zero->getChildren().empty());
    // A negative number gives no sprite at all, so a caller has to check the result before using
    // it.
    EXPECT_EQ(EditorWorld::createNumberSprite(-5), nullptr);
}

TEST_F(EditorWorldEffectsTest, DamageShowsItsDigitsAndNothingBelowOne) {
    const ssize_t before = world->spriteBatch->getChildrenCount();
    // Zero could be drawn as a digit, so it is showDamage that holds it back, along with negative
    // damage.
    world->showDamage(0, Vec2(100, 100));
    world->showDamage(-3, Vec2(100, 100));
    EXPECT_EQ(world->spriteBatch->getChildrenCount(), before);
    world->showDamage(1207, Vec2(100, 100));
    // The batch gains one child for the whole number, because the other three digits hang below
    // the first.
    ASSERT_EQ(world->spriteBatch->getChildrenCount(), before + 1);
    Node* shown = world->spriteBatch->getChildren().back();
    EXPECT_EQ(shown->getScale(), 1.5f);
    EXPECT_EQ(shown->getLocalZOrder(), 100);
    EXPECT_EQ(shown->getChildrenCount(), 3);
    h.advance(0.95);
    // Read while the sprite is still in the batch. The test holds no reference of its own, so the
    // pointer must not be used after the removal below.
    EXPECT_NEAR(shown->getPositionY(), 125, 1);  // risen 25 in a second
    h.advance(0.1);
    EXPECT_EQ(world->spriteBatch->getChildrenCount(), before);
}

TEST_F(EditorWorldEffectsTest, TheEleventhPooledLabelTakesOverTheFirst) {
    Node* first = Node::create();
    Node* second = Node::create();
    world->addChild(first);
    world->addChild(second);
    Label* firstLabel = world->showLabelFromPool(first, Vec2(10, 10), "EXP +5", 40, 0);
    ASSERT_NE(firstLabel, nullptr);
    // With the first label this makes ten, the size of the pool, so the index wraps from 9 back to
    // 0.
    for (int i = 1; i < 10; ++i) world->showLabelFromPool(first, Vec2(10, 10), "EXP +5", 40, 0);
    EXPECT_EQ(world->labelPoolIndex, 0);
    // Slot 0 is reused although its label is still showing under the first node: it is taken from
    // that parent and given a new text, place and delay.
    Label* eleventh = world->showLabelFromPool(second, Vec2(50, 60), "LEVEL UP", 40, 0.5f);
    EXPECT_EQ(eleventh, firstLabel);
    EXPECT_EQ(eleventh->getParent(), second);
    EXPECT_EQ(eleventh->getPosition(), Vec2(50, 60));
    EXPECT_EQ(eleventh->getString(), "LEVEL UP");
    // The label stays invisible during its delay of 0.5 s.
    EXPECT_EQ(eleventh->getOpacity(), 0);
    EXPECT_EQ(world->labelPoolIndex, 1);
    // Ten labels were added here and one has moved away.
    EXPECT_EQ(first->getChildrenCount(), 9);
    // It waits, rises 40 in 1.5 s and is back in the pool after 0.5 + 0.1 + 0.5 + 1.0 s.
    h.advance(2.0);
    // The wait of 0.5 s and the rise of 1.5 s end together at 2.0 s, at 60 + 40 = 100. The label
    // leaves its parent only at 2.1 s, which the next advance passes.
    EXPECT_EQ(eleventh->getPositionY(), 100);
    EXPECT_NE(eleventh->getParent(), nullptr);
    h.advance(0.2);
    EXPECT_EQ(eleventh->getParent(), nullptr);
    // The pool keeps its own reference, so a label taken off its parent lives on for the next turn
    // of the index.
    EXPECT_EQ(world->labelPool.at(0), eleventh);  // still pooled
}

TEST_F(EditorWorldEffectsTest, TheLightBurstTurnsApartAndIsGoneAfterItsFade) {
    Sprite* spin = EditorWorld::getLightSpin(2);
    ASSERT_NE(spin, nullptr);
    world->addChild(spin);
    ASSERT_EQ(spin->getChildrenCount(), 1);
    auto* inner = static_cast<Sprite*>(spin->getChildren().front());
    const BlendFunc blend{BlendFactor::DST_COLOR, BlendFactor::DST_ALPHA};
    EXPECT_EQ(spin->getBlendFunc(), blend);
    EXPECT_EQ(inner->getBlendFunc(), blend);
    // Removal from the world would drop the last reference, and getParent is still called after
    // that.
    spin->retain();
    h.advance(2.0);
    EXPECT_NEAR(spin->getRotation(), 180, 0.5);
    // The inner sprite is a child, so its angle adds to its parent's: 180 - 360 = -180 on screen.
    // The two therefore turn at equal speed in opposite directions.
    EXPECT_NEAR(inner->getRotation(), -360, 0.5);
    EXPECT_NE(spin->getParent(), nullptr);
    h.advance(0.55);
    EXPECT_EQ(spin->getParent(), nullptr);
    spin->release();
}

TEST_F(EditorWorldEffectsTest, TheEditorsLightMultipliesAndPulses) {
    Sprite* light = EditorWorld::getLight();
    ASSERT_NE(light, nullptr);
    // These factors give source * destination + destination, so the light brightens what lies
    // below it and leaves black black. With the tint checked next, a white texel doubles red,
    // raises green by 180 / 255 and leaves blue as it was.
    EXPECT_EQ(light->getBlendFunc(), (BlendFunc{BlendFactor::DST_COLOR, BlendFactor::ONE}));
    EXPECT_EQ(light->getColor(), Color3B(255, 180, 0));
    world->addChild(light);
    h.frames(2);
    EXPECT_FLOAT_EQ(light->getScale(), 0.9f);
    h.advance(0.35);
    EXPECT_FLOAT_EQ(light->getScale(), 1.0f);
}

// The save point a stage code turns into at a dungeon's entrance or exit.
struct SavePoint {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores only.
    const char* label;
    bool entering;
    const char* stage;
    const char* stored;
    friend void PrintTo(const SavePoint& s, std::ostream* os) { *os << s.label; }
};

class EditorWorldSavePointTest : public ::testing::WithParamInterface<SavePoint>, public EditorWorldEffectsTest {};

TEST_P(EditorWorldSavePointTest, TheStageCodeIsMovedOrStoredUnchanged) {
    const SavePoint& s = GetParam();
    world->strStage = s.stage;
    if (s.entering)
        world->enterDungeon();
    else
        world->exitDungeon();
    EXPECT_EQ(storeKey::get(storeKey::kLastSavePoint), s.stored);
}

// A code is read as three numbers, and a field that is missing or not a number counts as 0. So
// "0_2" reads as 0_2_0 and leads to 3_2_4 like enterSecond, while "7" is stored as 7_0_0. Codes
// that match no entrance or exit keep their numbers.
INSTANTIATE_TEST_SUITE_P(Codes, EditorWorldSavePointTest,
                         ::testing::Values(SavePoint{"enterFirst", true, "0_2_4", "1_2_4"},
                                           SavePoint{"enterSecond", true, "0_2_0", "3_2_4"},
                                           SavePoint{"enterOther", true, "5_1_9", "5_1_9"},
                                           SavePoint{"exit", false, "1_2_4", "0_2_4"},
                                           SavePoint{"exitOther", false, "0_2_4", "0_2_4"},
                                           SavePoint{"empty", true, "", "0_0_0"},
                                           SavePoint{"shortCode", false, "7", "7_0_0"},
                                           SavePoint{"notNumbers", true, "a_b_c", "0_0_0"},
                                           SavePoint{"shortEntrance", true, "0_2", "3_2_4"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(EditorWorldEffectsTest, DirtFliesOffTheFourCornersOfATile) {
    const ssize_t before = world->spriteBatch->getChildrenCount();
    // Tiles are 50 points wide and rows count from the top, so column 2 spans x 100 to 150 and row
    // 19 of 20 spans y 0 to 50.
    world->addDirtToTile(world->theMap, Vec2(2, 19));  // the bottom row: its corners are at y 0 and 50
    ASSERT_EQ(world->spriteBatch->getChildrenCount(), before + 4);
    const auto& children = world->spriteBatch->getChildren();
    const Vec2 corners[] = {{100, 0}, {150, 0}, {100, 50}, {150, 50}};
    for (int i = 0; i < 4; ++i) {
        // New sprites follow the old ones in the order they were added, so the corners must be
        // listed as lower left, lower right, upper left, upper right.
        Node* dirt = children.at(size_t(before + i));
        EXPECT_EQ(dirt->getPosition(), corners[i]) << i;
        EXPECT_EQ(dirt->getLocalZOrder(), 100);
    }
    h.advance(1.05);
    EXPECT_EQ(world->spriteBatch->getChildrenCount(), before);
}

TEST_F(EditorWorldEffectsTest, CloudsPastTheLeftEdgeStartAgainBeyondTheRight) {
    Node* sky = Node::create();
    sky->setContentSize(Size(900, 400));
    world->addChild(sky);
    Sprite* gone = Sprite::createWithSpriteFrameName("castle.png");  // 200 wide in the fixture sheet
    Sprite* shown = Sprite::createWithSpriteFrameName("castle.png");
    // The two clouds stand on either side of the limit: x -1 is past the edge, x 0 is not yet.
    gone->setPosition(Vec2(-1, 70));
    shown->setPosition(Vec2(0, 80));
    sky->addChild(gone);
    sky->addChild(shown);
    world->cloudArray.pushBack(gone);
    world->cloudArray.pushBack(shown);
    // Called by hand with no frame run, so nothing else can shift the clouds before the exact
    // comparison.
    world->cloudSchedule(0.1f);
    // 1000 is the sky's width of 900 plus half the cloud's 200, which puts the cloud's left side
    // exactly on the right edge. Its height is kept.
    EXPECT_EQ(gone->getPosition(), Vec2(1000, 70));
    EXPECT_EQ(shown->getPosition(), Vec2(0, 80));
}

TEST_F(EditorWorldEffectsTest, TheRideBobsTenPointsAroundWhereItWasPlaced) {
    world->addRide(7, Vec2(200, 200));
    ASSERT_EQ(world->helperArray.size(), 1u);
    Movable* ride = world->helperArray.at(0);
    EXPECT_EQ(ride->getTag(), 7);
    EXPECT_EQ(ride->getParent(), world->spriteBatch);
    h.advance(0.6);
    EXPECT_NEAR(ride->getPositionY(), 210, 0.5);
    // The way down covers 20 points, from 210 to 190, and so takes twice the 0.6 s of the first
    // rise. A full cycle lasts 0.6 + 1.2 + 0.6 = 2.4 s.
    h.advance(1.2);
    EXPECT_NEAR(ride->getPositionY(), 190, 0.5);
    h.advance(0.6);
    EXPECT_NEAR(ride->getPositionY(), 200, 0.5);
}

TEST_F(EditorWorldEffectsTest, ThePortalSucksParticlesInFromTwentyPointsAway) {
    // A fixed seed makes every run draw the same random numbers.
    srand(3);
    world->createPortal(Vec2(400, 300));
    ASSERT_NE(world->thePortal, nullptr);
    EXPECT_EQ(world->thePortal->getName(), "portal");
    ASSERT_NE(world->suckingObject, nullptr);
    EXPECT_EQ(world->suckingObject->getLocalZOrder(), 101);
    EXPECT_TRUE(world->suckingObject->isFlippedX());
    // Counted after the portal is made, so only the three particles of one sucking call are
    // measured.
    const ssize_t before = world->spriteBatch->getChildrenCount();
    world->sucking(0.1f);
    ASSERT_EQ(world->spriteBatch->getChildrenCount(), before + 3);
    Node* first = world->spriteBatch->getChildren().at(size_t(before));
    EXPECT_EQ(first->getPosition(), Vec2(420, 300));  // both angles of particle 0 are 0
    EXPECT_EQ(first->getLocalZOrder(), 150);
    // Keeps the particle alive past its own removal, so that its parent can be read.
    first->retain();
    h.advance(1.05);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
}

TEST_F(EditorWorldEffectsTest, TheEndOfAnAnimationRemovesANodeAndForgetsAnEnemy) {
    // A null node is accepted and ignored.
    world->enemyBaseMoveDone(nullptr);
    EnemyBase* enemy = place(UnitType::kOrcAxe, 10, 10, Movable::kEnemySide);
    // A placed unit waits in unitsToCreateArray until a frame files it in enemyArray.
    h.frames(1);
    ASSERT_TRUE(world->enemyArray.contains(enemy));
    Sprite* plain = Sprite::create();
    world->spriteBatch->addChild(plain);
    // The move would last 5 s, which shows that the removal does not wait for running actions.
    plain->runAction(MoveBy::create(5, Vec2(10, 0)));
    world->enemyBaseMoveDone(plain);
    EXPECT_EQ(plain->getParent(), nullptr);
    world->enemyBaseMoveDone(enemy);
    // The enemy may already be freed here; contains only compares the pointer and does not follow
    // it.
    EXPECT_FALSE(world->enemyArray.contains(enemy));
}

TEST_F(EditorWorldEffectsTest, TheBattleWorldSharesTheAmbientPieces) {
    // The battle world carries the same dirt, cloud, ride and label code; here it runs on the editor's layer.
    auto* battle = new HelloWorld();
    // The autorelease pool now owns the only reference. No frame runs in this test, so the object
    // lasts to its end.
    battle->autorelease();
    battle->batch = world->spriteBatch;
    battle->addRide(3, Vec2(10, 10));
    EXPECT_EQ(battle->helperArray.size(), 1u);
    Label* label = battle->showLabelFromPool(world, Vec2(0, 0), "EXP +1", 10, 0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(battle->labelPool.size(), 10u);
    EXPECT_EQ(battle->labelPoolIndex, 1);
    // The batch was only lent by the editor world, so it is detached before the battle world is
    // destroyed.
    battle->batch = nullptr;
}

}  // namespace
