// A node's own clock: its descendants' actions and schedules advance only when
// the owner steps it, and a node that joins or leaves the subtree takes what
// runs on it along, progress kept.
#include <gtest/gtest.h>

#include "actions/Actions.h"
#include "core/ActionManager.h"
#include "core/Director.h"
#include "core/Node.h"
#include "core/Scheduler.h"
#include "support/Harness.h"
#include "ui/Button.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60;

class OwnClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = Node::create();
        world->retain();
        world->setOwnClock(true);
        layer = Node::create();
        world->addChild(layer);
    }
    void TearDown() override { world->release(); }

    // A move of 60 px over one second on `node`.
    static void move(Node* node) { node->runAction(MoveBy::create(1.0f, Vec2(60, 0))); }

    harness::Harness h;
    Node* world = nullptr;
    Node* layer = nullptr;
};

// The fault it guards: a descendant's action advancing with the Director's frames (a frame
// without a step) or not at all with the steps.
TEST_F(OwnClockTest, DescendantsAdvanceWithTheStepsAndTheOwnerWithTheFrames) {
    Node* unit = Node::create();
    layer->addChild(unit);
    move(unit);
    move(world);
    int fired = 0;
    unit->schedule([&](float) { ++fired; }, 0.25f, "tick");
    h.frames(30);
    EXPECT_FLOAT_EQ(unit->getPositionX(), 0);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(world->getPositionX(), 30, 0.01);  // the owner runs on its parent's clock
    for (int i = 0; i < 30; ++i) world->stepOwnClock(kStep);
    EXPECT_NEAR(unit->getPositionX(), 30, 0.01);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(world->getOwnActionManager()->getNumberOfRunningActionsInTarget(unit), 1);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(unit), 0);
}

// A node that was made and started outside the subtree joins it with its progress, and leaves it again.
TEST_F(OwnClockTest, ANodeJoiningAndLeavingCarriesItsActionsAndTimers) {
    Node* missile = Node::create();
    missile->retain();
    move(missile);
    int fired = 0;
    missile->schedule([&](float) { ++fired; }, 0.5f, "tick");
    h.frames(15);  // a quarter of the move and half a period on the Director
    layer->addChild(missile);
    h.frames(30);
    EXPECT_NEAR(missile->getPositionX(), 15, 0.01);
    for (int i = 0; i < 15; ++i) world->stepOwnClock(kStep);
    EXPECT_NEAR(missile->getPositionX(), 30, 0.01);
    EXPECT_EQ(fired, 1);  // a quarter second on each clock make one period
    missile->removeFromParentAndCleanup(false);
    h.frames(30);
    EXPECT_NEAR(missile->getPositionX(), 60, 0.01);
    EXPECT_EQ(fired, 2);
    missile->release();
}

TEST_F(OwnClockTest, APausedNodeStaysPausedOnItsNewClock) {
    Node* unit = Node::create();
    unit->retain();
    move(unit);
    unit->pause();
    layer->addChild(unit);
    for (int i = 0; i < 30; ++i) world->stepOwnClock(kStep);
    EXPECT_FLOAT_EQ(unit->getPositionX(), 0);
    unit->resume();
    for (int i = 0; i < 30; ++i) world->stepOwnClock(kStep);
    EXPECT_NEAR(unit->getPositionX(), 30, 0.01);
    unit->release();
}

// A whole branch moves, a widget's own pictures included, and the clock can be taken away again.
TEST_F(OwnClockTest, ABranchAddedAtOnceMovesAndTurningTheClockOffHandsItBack) {
    Node* branch = Node::create();
    Node* leaf = Node::create();
    ui::Button* button = ui::Button::create("uiBox.png");
    branch->addChild(leaf);
    branch->addChild(button);
    move(leaf);
    ASSERT_FALSE(button->getProtectedChildren().empty());
    Node* picture = button->getProtectedChildren().front();
    const float from = picture->getPositionX();  // the button's picture sits at its centre
    move(picture);
    world->addChild(branch);
    for (int i = 0; i < 30; ++i) world->stepOwnClock(kStep);
    EXPECT_NEAR(leaf->getPositionX(), 30, 0.01);
    EXPECT_NEAR(picture->getPositionX(), from + 30, 0.01);
    world->setOwnClock(false);
    EXPECT_EQ(world->getOwnScheduler(), nullptr);
    h.frames(30);
    EXPECT_NEAR(leaf->getPositionX(), 60, 0.01);
    EXPECT_NEAR(picture->getPositionX(), from + 60, 0.01);
}

// Removal while the clock steps: a node that removes itself, and one moved out by a callback.
TEST_F(OwnClockTest, NodesLeavingWhileTheClockStepsStopStepping) {
    Node* spark = Node::create();
    layer->addChild(spark);
    spark->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    Node* carried = Node::create();
    carried->retain();
    layer->addChild(carried);
    move(carried);
    layer->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                                          carried->removeFromParentAndCleanup(false);
                                      })));
    for (int i = 0; i < 30; ++i) world->stepOwnClock(kStep);
    EXPECT_EQ(spark->getParent(), nullptr);
    EXPECT_EQ(carried->getParent(), nullptr);
    const float left = carried->getPositionX();
    EXPECT_NEAR(left, 15, 1.01);
    for (int i = 0; i < 30; ++i) world->stepOwnClock(kStep);
    EXPECT_FLOAT_EQ(carried->getPositionX(), left);
    h.frames(30);
    EXPECT_GT(carried->getPositionX(), left + 29);
    carried->release();
}

// The owner goes while a descendant lives on elsewhere: nothing of the old clock is left to
// fire, and the survivor runs on the Director afterwards.
TEST_F(OwnClockTest, ADescendantOutlivingItsOwnerRunsOnTheDirector) {
    Node* survivor = Node::create();
    survivor->retain();
    layer->addChild(survivor);
    int fired = 0;
    survivor->schedule([&](float) { ++fired; }, 0, "tick");
    move(survivor);
    world->release();
    world = Node::create();
    world->retain();
    h.frames(10);
    EXPECT_EQ(fired, 0);
    layer = nullptr;
    move(survivor);
    h.frames(30);
    EXPECT_NEAR(survivor->getPositionX(), 30, 0.01);
    survivor->release();
}

}  // namespace
