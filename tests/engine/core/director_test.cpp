/*
 * Drives the Director frame by frame through the harness and checks when scene changes, fades,
 * stopping and ending take effect, then how a view fits its design size and how actions are
 * stepped. Scenes write their enter and exit with the frame number into a log owned by the test,
 * and probe actions count their steps, so both order and timing can be compared exactly. Requests
 * such as replaceScene or end only register a wish; the cases must run frames before they look at
 * the result. At 60 frames per second, half a second is 30 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "core/ActionManager.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "core/Transition.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerKeyboard.h"
#include "support/Harness.h"
#include "support/Input.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {
// Records when it enters and exits. The hooks use log_ without a null check, so a scene has to
// come from make, and the vector must live until the last exit.
struct NamedScene : Scene {
    static NamedScene* make(std::vector<std::string>* log, const std::string& name) {
        auto* s = new NamedScene();
        s->init();
        s->log_ = log;
        s->setName(name);
        // The pool takes over the creator's reference; whoever keeps the scene past the next drain
        // has to retain it.
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back("enter " + getName() + " @" + std::to_string(Director::getInstance()->getTotalFrames()));
    }
    void onExit() override {
        // Written before the base class exits the children, mirroring onEnter, which writes after
        // the base class is done.
        log_->push_back("exit " + getName() + " @" + std::to_string(Director::getInstance()->getTotalFrames()));
        Scene::onExit();
    }
    std::vector<std::string>* log_ = nullptr;
};

// Counts its steps and the progress it was given last.
struct Probe : ActionInterval {
    static Probe* make(float duration, int* steps) {
        auto* p = new Probe();
        p->initWithDuration(duration);
        p->steps_ = steps;
        p->autorelease();
        return p;
    }
    // A clone shares the counter, so its steps add to the same total as the original's.
    Probe* clone() const override { return make(_duration, steps_); }
    void update(float t) override {
        ++*steps_;
        last = t;
    }
    int* steps_;
    float last = 0;
};
}  // namespace

TEST(Director, ReplaceSceneAppliesAtEndOfFrameAndRefusesASecond) {
    std::vector<std::string> log;  // outlives the harness, whose teardown exits the scene
    harness::Harness h;
    Director* d = Director::getInstance();
    // This only queues the scene: it becomes the running one in the first frame.
    d->runWithScene(NamedScene::make(&log, "a"));
    EXPECT_EQ(d->getRunningScene(), nullptr);
    h.frames(1);
    ASSERT_NE(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->getRunningScene()->getName(), "a");

    // Asked for from inside a handler: the frame finishes on the old scene.
    d->getRunningScene()->scheduleOnce(
        [&](float) {
            d->replaceScene(NamedScene::make(&log, "b"));
            d->replaceScene(NamedScene::make(&log, "c"));  // refused
            EXPECT_EQ(d->getRunningScene()->getName(), "a");
        },
        0, "swap");
    // The one-shot fires in frame 2, and the swap happens at the end of that same frame, so exit
    // and enter both carry @2. The log has no entry for c, which shows that the first request won.
    h.frames(2);
    EXPECT_EQ(d->getRunningScene()->getName(), "b");
    EXPECT_EQ(log, (std::vector<std::string>{"enter a @1", "exit a @2", "enter b @2"}));
}

// Replacing the running scene with itself would exit and clean it up: its
// timers and listeners would be gone while it stays on screen.
TEST(Director, ReplacingTheRunningSceneWithItselfIsRefusedAndKeepsItWhole) {
    std::vector<std::string> log;
    harness::Harness h;
    harness::LogCapture logs;
    Director* d = Director::getInstance();
    Scene* scene = NamedScene::make(&log, "a");
    h.run(scene);
    int ticks = 0, keys = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) { ++keys; };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    d->replaceScene(scene);
    EXPECT_TRUE(logs.contains("the scene is already running; refused"));
    // Two more frames give two ticks, and the key press below reaches the listener once: neither
    // was cleaned up by the refused request.
    h.frames(2);
    EXPECT_EQ(d->getRunningScene(), scene);
    EXPECT_EQ(ticks, 2);
    harness::pressKey(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a @1"}));
}

TEST(Director, FadeEntersTheNewSceneAtBlack) {
    std::vector<std::string> log;
    harness::Harness h;
    Director* d = Director::getInstance();
    h.run(NamedScene::make(&log, "a"));
    // The transition wraps the new scene and is itself run as a scene until the fade is over.
    d->replaceScene(TransitionFade::create(1.0f, NamedScene::make(&log, "b")));
    h.frames(1);  // frame 2: the transition starts
    EXPECT_TRUE(d->isInTransition());
    h.advance(0.5);  // frame 32: half-way, at black
    // Frame 2 plus 30 frames is frame 32. The old scene leaves and the new one enters in that one
    // frame, when nothing of either can be seen.
    EXPECT_EQ(log.back(), "enter b @32");
    EXPECT_EQ(log[1], "exit a @32");
    h.advance(0.5);
    EXPECT_FALSE(d->isInTransition());
    EXPECT_EQ(d->getRunningScene()->getName(), "b");
}

TEST(Director, FadeWithABadDurationSwitchesAtOnce) {
    std::vector<std::string> log;
    harness::Harness h;
    Director* d = Director::getInstance();
    h.run(NamedScene::make(&log, "a"));
    const float bad[] = {-1.0f, std::nanf(""), INFINITY};
    for (float duration : bad) {
        // The duration is part of the name, so each round expects a different scene and cannot
        // pass on the one left by the round before.
        std::string next = "after " + std::to_string(duration);
        d->replaceScene(TransitionFade::create(duration, NamedScene::make(&log, next)));
        h.frames(3);
        EXPECT_FALSE(d->isInTransition()) << duration;
        ASSERT_NE(d->getRunningScene(), nullptr);
        EXPECT_EQ(d->getRunningScene()->getName(), next);
    }
    EXPECT_EQ(TransitionFade::create(1, nullptr), nullptr);
}

TEST(Director, StoppedAnimationRunsNothing) {
    harness::Harness h;
    Director* d = Director::getInstance();
    int ticks = 0;
    // Only its address matters, as the key under which the update is registered; the value is
    // never read.
    int target;
    d->getScheduler()->scheduleUpdate(&target, 0, [&](float) { ++ticks; });
    d->stopAnimation();
    h.frames(10);
    EXPECT_EQ(ticks, 0);
    d->startAnimation();
    h.frames(1);
    EXPECT_EQ(ticks, 1);
    // The callback refers to ticks on this stack, so it has to be gone before the test returns.
    d->getScheduler()->unscheduleUpdate(&target);
    d->setAnimationInterval(-1);  // refused
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60);
}

TEST(Director, EndExitsTheSceneOnTheNextFrameAndRunsNothingMore) {
    std::vector<std::string> log;
    harness::Harness h;
    Director* d = Director::getInstance();
    h.run(NamedScene::make(&log, "a"));
    int ticks = 0, steps = 0;
    d->getRunningScene()->schedule([&](float) { ++ticks; }, "tick");
    d->getRunningScene()->runAction(Probe::make(10.0f, &steps));
    // Asked for from inside a handler, like the game's exit button.
    d->getRunningScene()->scheduleOnce([&](float) { d->end(); }, 0, "quit");
    h.frames(1);
    EXPECT_FALSE(d->isEnded());  // the frame that asked finishes normally
    EXPECT_EQ(ticks, 1);
    h.frames(1);
    EXPECT_TRUE(d->isEnded());
    EXPECT_EQ(d->getRunningScene(), nullptr);
    // The counter still reads 2 at the exit: the call that ends the Director does not count as a
    // new frame.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a @1", "exit a @2"}));
    unsigned frames = d->getTotalFrames();
    h.frames(10);
    EXPECT_EQ(ticks, 1);
    // The action had ten seconds to run but was stepped once, in the frame that asked for the end.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(d->getTotalFrames(), frames);
    // Once ended, the Director takes no new scene, so b neither runs nor appears in the log.
    d->replaceScene(NamedScene::make(&log, "b"));
    h.frames(1);
    EXPECT_EQ(d->getRunningScene(), nullptr);
}

// Frame size and policy go in; the visible size expected in design units comes out.
struct FitCase {
    float frameW, frameH;
    ResolutionPolicy policy;
    float visibleW, visibleH;
};

class DesignResolution : public ::testing::TestWithParam<FitCase> {};

TEST_P(DesignResolution, VisibleSizeFollowsTheFitRule) {
    harness::Harness h;
    const FitCase& c = GetParam();
    GLView* view = GLView::createWithRect("t", Rect(0, 0, c.frameW, c.frameH));
    view->retain();
    view->setDesignResolutionSize(2368, 1334, c.policy);
    // The tolerance of 1 absorbs rounded expectations: 2340 / (1080 / 1334) is about 2890.3,
    // listed as 2890.
    EXPECT_NEAR(view->getVisibleSize().width, c.visibleW, 1.0);
    EXPECT_NEAR(view->getVisibleSize().height, c.visibleH, 1.0);
    // The centre of the frame is the centre of the visible area.
    Vec2 centre = view->frameToDesign(Vec2(c.frameW / 2, c.frameH / 2));
    EXPECT_NEAR(centre.x, c.visibleW / 2, 1.0);
    EXPECT_NEAR(centre.y, c.visibleH / 2, 1.0);
    view->release();
}

// FIXED_WIDTH scales by 2048 / 2368, about 0.865, so the height shows 1536 / 0.865 = 1776 units.
// SHOW_ALL has the same frame but keeps the whole 2368 x 1334 design visible and leaves the rest
// of the frame as bars, which frameToDesign must subtract for the centres to agree.
INSTANTIATE_TEST_SUITE_P(Frames, DesignResolution,
                         ::testing::Values(FitCase{2048, 1536, ResolutionPolicy::FIXED_WIDTH, 2368, 1776},
                                           FitCase{2340, 1080, ResolutionPolicy::FIXED_HEIGHT, 2890, 1334},
                                           FitCase{1184, 667, ResolutionPolicy::FIXED_HEIGHT, 2368, 1334},
                                           FitCase{2048, 1536, ResolutionPolicy::SHOW_ALL, 2368, 1334}));

TEST(ActionManager, ActionCompletesOnTheFrameItsDurationHasPassed) {
    harness::Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    int steps = 0;
    Probe* probe = Probe::make(1.0f, &steps);
    scene->runAction(probe);
    // After 59 frames the action has had about 0.983 s of its second and must still be listed; the
    // 60th step completes and removes it.
    h.frames(59);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 1);
    h.frames(1);
    EXPECT_EQ(steps, 60);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0);
}

TEST(ActionManager, StopByTagStopsExactlyOne) {
    harness::Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    int steps = 0;
    for (int i = 0; i < 3; ++i) {
        Probe* p = Probe::make(5.0f, &steps);
        p->setTag(78);
        scene->runAction(p);
    }
    // Three running actions share the tag; one call takes away one and leaves two.
    scene->stopActionByTag(78);
    EXPECT_EQ(scene->getNumberOfRunningActionsByTag(78), 2);
    scene->stopAllActionsByTag(78);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0);
}

TEST(ActionManager, TimeScaleAndPauseApplyToActions) {
    harness::Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    int steps = 0;
    scene->runAction(Probe::make(1.0f, &steps));
    Director::getInstance()->getScheduler()->setTimeScale(2);
    // At double speed 0.25 s counts as 0.5 s, half of the action. The paused second would be more
    // than enough to finish it, so still finding it proves the pause; the last 0.25 s supplies the
    // other half.
    h.advance(0.25);
    scene->pause();
    h.advance(1);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 1);
    scene->resume();
    h.advance(0.25);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0);
}
