/*
 * Checks on which frame actions fire, hand over to each other and end, mostly at 60 steps a
 * second. The fixture advances a frame counter just before each step, and the logging callbacks
 * append that counter's value, so expected results read as lists of frame numbers. Tests that need
 * uneven steps drive the harness directly and check positions or a local count instead, since the
 * counter stands still there. The later tests cover removal, stopping, refused input, clones and
 * reverses.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "ActionFixture.h"
#include "core/Scheduler.h"

using namespace engine;
using actions_test::ActionTest;

namespace {

// Records the frame number of every call.
struct CallLog {
    std::vector<int> frames;
    // Borrowed, not owned; it must be set before any action from call() runs, since the callback
    // reads through it.
    int* clock = nullptr;
    // Each action made here captures this object, so the log must stay in place while they can
    // run. All of them append to the same list, in firing order.
    CallFunc* call() {
        return CallFunc::create([this] { frames.push_back(*clock); });
    }
};

}  // namespace

class Timing : public ActionTest {
protected:
    // Runs `count` frames, keeping the frame counter `now` up to date for CallLog.
    void run(int count) {
        // The counter moves before the step, so a call during the very first frame is recorded as
        // 1.
        for (int i = 0; i < count; ++i) {
            ++now;
            h.frames(1);
        }
    }
    // Keeps counting across run() calls within a test, even after calls.frames is cleared.
    int now = 0;
    CallLog calls{{}, &now};
};

// 59 frames are 59/60 s, still short; the 60th completes the second. Rounding in the summed steps
// must not push the call to frame 61.
TEST_F(Timing, DelayThenCallFiresOnTheFrameWhereOneSecondHasPassedOnce) {
    node->runAction(Sequence::create(DelayTime::create(1), calls.call()));
    run(59);
    EXPECT_TRUE(calls.frames.empty());
    run(1);
    EXPECT_EQ(calls.frames, std::vector<int>{60});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    run(120);
    EXPECT_EQ(calls.frames.size(), 1u);
}

TEST_F(Timing, InstantsInASequenceRunInOneStepAndBoundariesFireOnTime) {
    node->runAction(Sequence::create(Place::create(Vec2(5, 6)), Hide::create(), calls.call(), Show::create(),
                                     ToggleVisibility::create()));
    run(1);
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    // Hide, Show and ToggleVisibility leave the node hidden only if the last two both ran: without
    // the toggle, or without Show before it, it would end visible.
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(calls.frames, std::vector<int>{1});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // Calls on both sides of a delay, and one between two delays.
    node->runAction(Sequence::create(calls.call(), DelayTime::create(0.5f), calls.call(), DelayTime::create(0.25f),
                                     calls.call()));
    // The first call fires on frame 2, which also counts as the delay's first step. 0.5 s is 30
    // frames, 2 to 31, and 0.25 s is 15 more, ending on 46.
    run(60);
    EXPECT_EQ(calls.frames, (std::vector<int>{1, 2, 31, 46}));
}

TEST_F(Timing, SequenceCarriesTheOvershootOfALongFrameIntoTheNextChild) {
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))));
    // 0.3 of 0.5 s is 60 percent of the 100 units.
    h.frames(1, 0.3f);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    h.frames(1, 0.3f);  // 0.6 s: first move done, 0.1 s into the second
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    // This frame runs far past the end, and the moves must stop exactly at their targets.
    h.frames(1, 1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Timing, SequenceFromAVectorOfMovesEndsWhereItStarted) {
    // A horizontal shake: half out, `count` times across and back, half home.
    const float width = 20, step = 0.05f;
    const int count = 3;
    Vector<FiniteTimeAction*> moves;
    moves.pushBack(MoveBy::create(step, Vec2(-width / 2, 0)));
    for (int i = 0; i < count; ++i) {
        moves.pushBack(MoveBy::create(step, Vec2(width, 0)));
        moves.pushBack(MoveBy::create(step, Vec2(-width, 0)));
    }
    // The offsets cancel: -10, three times +20 and -20, then +10.
    moves.pushBack(MoveBy::create(step, Vec2(width / 2, 0)));
    auto* shake = Sequence::create(moves);
    ASSERT_NE(shake, nullptr);
    EXPECT_NEAR(shake->getDuration(), step * (2 + 2 * count), 1e-6);
    // Zero has to work as an ordinary tag, since the checks below find the shake by it.
    shake->setTag(0);
    node->setPosition(Vec2(50, 50));
    node->runAction(shake);
    run(3);  // one step in: half way out
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(40, 50), 1e-3));
    // That makes 23 frames, one short of the 24 that eight steps of 0.05 s take.
    run(20);
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(0), 1);
    run(1);  // 24 frames: 0.4 s
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(0), 0);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(50, 50), 1e-3));
}

TEST_F(Timing, SpawnLastsAsLongAsItsLongestChild) {
    auto* spawn = Spawn::create(MoveBy::create(0.5f, Vec2(30, 0)), Sequence::create(DelayTime::create(1), calls.call()),
                                RotateBy::create(0.25f, 90));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    // After 0.5 s the move and the turn are done and hold their end values, while the delay keeps
    // the spawn running. The spawn counts as one action, whatever its children.
    run(30);
    EXPECT_EQ(node->getPosition(), Vec2(30, 0));
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    run(30);
    EXPECT_EQ(calls.frames, std::vector<int>{60});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Timing, RepeatFiresEachLoopOnItsBoundaryAndEndsWithTheLast) {
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.5f), calls.call()), 4));
    run(200);
    EXPECT_EQ(calls.frames, (std::vector<int>{30, 60, 90, 120}));
    // Loops of instants all run in one step.
    calls.frames.clear();
    node->runAction(Repeat::create(calls.call(), 3));
    run(1);
    // The counter stood at 200, so all three zero-length loops land on frame 201 instead of taking
    // a frame each.
    EXPECT_EQ(calls.frames, (std::vector<int>{201, 201, 201}));
}

TEST_F(Timing, NestedLoopsKeepExactTimeOverManyLoops) {
    // A 0.5 s loop: calls at 0.1, 0.2, 0.3 s, then a 0.2 s pause.
    auto* inner = Sequence::create(Repeat::create(Sequence::create(DelayTime::create(0.1f), calls.call()), 3),
                                   DelayTime::create(0.2f));
    node->runAction(RepeatForever::create(inner));
    const int loops = 400;
    // 12000 frames, or 200 s. Any time lost per loop would add up and shift the later calls.
    run(30 * loops);
    // Stops the test here on a wrong count, so the loops below cannot index past the end. For k =
    // 2 and j = 1 they expect frame 60 + 12 = 72.
    ASSERT_EQ(calls.frames.size(), 3u * loops);
    for (int k = 0; k < loops; ++k)
        for (int j = 0; j < 3; ++j) ASSERT_EQ(calls.frames[3 * k + j], 30 * k + 6 * (j + 1)) << "loop " << k;
}

TEST_F(Timing, RepeatForeverCarriesOvershootAcrossUnevenFrames) {
    int count = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++count; }))));
    h.frames(1, 0.6f);  // two loops and 0.1 s into the third
    EXPECT_EQ(count, 2);
    h.frames(1, 0.15f);  // 0.75 s
    EXPECT_EQ(count, 3);
    // 10.75 s is exactly 43 loops of 0.25 s, so a tiny rounding shortfall must not hold back the
    // last call.
    h.frames(1000, 0.01f);  // 10.75 s
    EXPECT_EQ(count, 43);
}

TEST_F(Timing, SpeedScalesItsActionAndCanChangeWhileRunning) {
    auto* fast = Speed::create(MoveBy::create(1, Vec2(120, 0)), 2);
    node->runAction(fast);
    // 15 frames are 0.25 s, doubled to 0.5 s of the move. At speed 0.5 the next 30 frames add 0.25
    // s, giving 90 of 120.
    run(15);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    fast->setSpeed(0.5f);
    run(30);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
    fast->setSpeed(-1);  // refused: holds the action
    EXPECT_EQ(fast->getSpeed(), 0);
    run(30);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
    fast->setSpeed(1);
    run(30);
    EXPECT_NEAR(node->getPositionX(), 120, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Timing, TimeScaleSpeedsUpActionsAlike) {
    Director::getInstance()->getScheduler()->setTimeScale(2);
    node->runAction(Sequence::create(DelayTime::create(1), calls.call()));
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    // 0.25 s of frames counts as 0.5 s for both actions, so the one-second delay ends on frame 30.
    run(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    run(15);
    EXPECT_EQ(calls.frames, std::vector<int>{30});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Timing, RemoveSelfWithCleanupStopsEveryOtherActionOfTheNode) {
    Node* keeper = Node::create();
    scene->addChild(keeper);
    node->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(), calls.call()));
    node->runAction(Sequence::create(DelayTime::create(1), calls.call()));
    node->runAction(MoveBy::create(2, Vec2(120, 0)));
    // Removal drops the parent's hold on the node, and the checks below still need it alive.
    node->retain();
    run(30);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    float x = node->getPositionX();
    run(180);
    // The call placed right after RemoveSelf does not run either: cleanup stops the sequence that
    // asked for it.
    EXPECT_TRUE(calls.frames.empty());
    EXPECT_EQ(node->getPositionX(), x);
    node->release();

    // Without cleanup the removed node keeps its actions: held while it is out of
    // the scene, going on once it is back.
    keeper->runAction(Sequence::create(RemoveSelf::create(false), DelayTime::create(0.5f), calls.call()));
    keeper->retain();
    run(60);
    EXPECT_EQ(keeper->getParent(), nullptr);
    EXPECT_TRUE(calls.frames.empty());
    scene->addChild(keeper);
    keeper->release();
    run(60);
    // Removal happens on frame 211, which already counts one step of the delay. Frames 212 to 270
    // pass while detached and add nothing; the 29 steps still needed are 271 to 299.
    EXPECT_EQ(calls.frames, std::vector<int>{299});
}

TEST_F(Timing, StopActionByTagFromInsideASequence) {
    // One of two actions tagged 7 is stopped by a call of a running sequence.
    int ticks = 0;
    for (int i = 0; i < 2; ++i) {
        auto* ticker = RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; })));
        ticker->setTag(7);
        node->runAction(ticker);
    }
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { node->stopActionByTag(7); })));
    run(30);
    // Both tickers reach their fifth tick on frame 30 before the stop, which was started after
    // them, takes effect. The one left adds five more in the next 30 frames.
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(7), 1);
    run(30);
    EXPECT_EQ(ticks, 15);

    // A sequence that stops itself runs nothing after the call.
    auto* self = Sequence::create(CallFunc::create([&] { node->stopActionByTag(9); }), calls.call());
    self->setTag(9);
    node->runAction(self);
    run(10);
    EXPECT_TRUE(calls.frames.empty());
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(9), 0);
}

TEST_F(Timing, BadDurationsAreLoggedAndTakenAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so a plain test for below zero would not catch it. The
    // log is cleared each round so that each value has to produce its own line.
    for (float bad : {-1.0f, nan}) {
        log.clear();
        auto* move = MoveBy::create(bad, Vec2(10, 0));
        EXPECT_EQ(move->getDuration(), 0);
        EXPECT_TRUE(logged("invalid duration"));
        node->setPosition(Vec2::ZERO);
        node->runAction(move);
        run(1);
        // With no duration, the whole offset is applied in the first step.
        EXPECT_EQ(node->getPosition(), Vec2(10, 0));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    }
    node->runAction(Sequence::create(DelayTime::create(0), calls.call()));
    run(1);
    EXPECT_EQ(calls.frames.size(), 1u);
}

TEST_F(Timing, NullInnerActionsAreRefusedWithALogLine) {
    // Typed nulls let the create calls resolve as they would for real actions.
    FiniteTimeAction* none = nullptr;
    ActionInterval* noInterval = nullptr;
    EXPECT_EQ(Sequence::create(DelayTime::create(1), none), nullptr);
    EXPECT_EQ(Spawn::create(none, DelayTime::create(1)), nullptr);
    EXPECT_EQ(Repeat::create(none, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(noInterval), nullptr);
    EXPECT_EQ(Speed::create(noInterval, 1), nullptr);
    EXPECT_EQ(EaseIn::create(noInterval, 2), nullptr);
    EXPECT_EQ(ActionFloat::create(1, 0, 1, nullptr), nullptr);
    EXPECT_EQ(Sequence::create(Vector<FiniteTimeAction*>()), nullptr);
    EXPECT_TRUE(logged("null action"));
    // An endless action has the type of a finite one, so the compiler accepts it inside a
    // sequence, spawn or repeat; the refusal has to come at run time.
    auto* forever = RepeatForever::create(DelayTime::create(1));
    EXPECT_EQ(Sequence::create(DelayTime::create(1), forever), nullptr);
    EXPECT_EQ(Spawn::create(forever), nullptr);
    EXPECT_EQ(Repeat::create(forever, 2), nullptr);
    EXPECT_TRUE(logged("endless"));
    EXPECT_EQ(node->runAction(Sequence::create(none)), nullptr);
    run(1);
}

TEST_F(Timing, ClonesRunIndependentlyAndReversesUndo) {
    auto* original = Sequence::create(MoveBy::create(0.5f, Vec2(40, 0)), RotateBy::create(0.5f, 30),
                                      ScaleBy::create(0.5f, 2), TintBy::create(0.5f, -100, 0, 0));
    Node* other = Node::create();
    scene->addChild(other);
    // Keeps the action alive after its run ends, because reverse() is called on it later.
    original->retain();
    node->runAction(original);
    // Cloned after the original was started, yet the copy must run in full on its own node.
    other->runAction(original->clone());
    run(120);
    EXPECT_EQ(node->getPosition(), Vec2(40, 0));
    EXPECT_EQ(other->getPosition(), Vec2(40, 0));
    EXPECT_FLOAT_EQ(other->getScale(), 2);
    // The reverse undoes the last child first: tint +100, scale by a half, turn -30, move -40. Red
    // goes from 255 to 155 and back, ending at white.
    node->runAction(original->reverse());
    run(120);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    EXPECT_EQ(node->getColor(), Color3B::WHITE);
    original->release();
    // No reverse for an absolute move: the sequence reverse is refused.
    EXPECT_EQ(Sequence::create(MoveTo::create(1, Vec2(1, 1)))->reverse(), nullptr);
}
