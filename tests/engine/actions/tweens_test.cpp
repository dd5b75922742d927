/*
 * Runs tween actions on a single node and checks the node's state at chosen moments of a simulated
 * clock. A typical test sets a start state, hands actions to the node, moves time on through the
 * harness and compares the result with values worked out by hand. Within a test the blocks share
 * that node, so what one block leaves behind is often the start of the next. Halfway values are
 * mostly compared with a tolerance, while many end values must match exactly. The easing curves
 * are also tested as plain functions, without a node.
 */
#include <cmath>
#include <vector>

#include "ActionFixture.h"

using namespace engine;
using actions_test::ActionTest;

using Tweens = ActionTest;

TEST_F(Tweens, MovesOnOneNodeAddUp) {
    // Both moves run at once, so each must add its own share to the position instead of writing an
    // absolute place. At half time the shares are 50 of 100 in x and 25 of 50 in y.
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    node->runAction(MoveBy::create(1, Vec2(0, 50)));
    h.advance(0.5);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(50, 25), 1e-3));
    h.advance(0.5);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));

    // A missile: a move to the target plus a hop ends where both say.
    node->setPosition(Vec2::ZERO);
    node->runAction(MoveTo::create(1, Vec2(200, 0)));
    // At half time the move gives x = 100, while the hop gives half its rise, 50, plus its full
    // height of 30. At the end the height is gone but the hop's offset stays, so the node rests
    // 100 above the move's own target.
    node->runAction(JumpBy::create(1, Vec2(0, 100), 30, 1));
    h.advance(0.5);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(100, 50 + 30), 1e-3));
    h.advance(0.5);
    EXPECT_EQ(node->getPosition(), Vec2(200, 100));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Tweens, AnArcedMissileLandsOnItsTarget) {
    // The arc starts while the missile still stands at zero; it is then placed at
    // the launcher and flown to the target. The arc adds to the flight.
    const float t = 0.5f, height = 100;
    int landed = 0;
    Vec2 landing;
    // Each half of the arc lasts 0.25 s. The opposite offsets cancel, so the arc as a whole adds
    // nothing to where the flight ends.
    node->runAction(Sequence::create(EaseOut::create(MoveBy::create(t / 2, Vec2(0, height)), 2),
                                     EaseIn::create(MoveBy::create(t / 2, Vec2(0, -height)), 2)));
    // The position changes while the arc is already running. The arc has to carry on from the new
    // place; writing positions worked out from its old start would pull the node back towards
    // zero.
    node->setPosition(Vec2(100, 100));
    // The callback below takes the node off its parent, yet the test reads the node afterwards, so
    // it holds a reference of its own until the release at the end.
    node->retain();
    node->runAction(Sequence::create(MoveTo::create(t, Vec2(400, 100)), CallFuncN::create([&](Node* missile) {
                                         ++landed;
                                         landing = missile->getPosition();
                                         missile->removeFromParent();
                                     })));
    // 15 frames are 0.25 s, half of the flight: x is 100 + 150 = 250, and y is the flight's 100
    // plus the full arc height of 100.
    h.frames(15);  // the top of the arc
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(250, 200), 1e-2));
    h.frames(15);
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(landing.fuzzyEquals(Vec2(400, 100), 1e-3));
    EXPECT_EQ(node->getParent(), nullptr);
    node->release();
}

TEST_F(Tweens, PositionCurvesAtTheirKeyPoints) {
    node->setPosition(Vec2(10, 10));
    // Two hops in one second take half a second each. At 0.25 s a quarter of the 100 is covered,
    // so x = 35, and y = 10 + 40.
    node->runAction(JumpTo::create(1, Vec2(110, 10), 40, 2));
    h.advance(0.25);  // top of the first hop
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(35, 50), 1e-3));
    h.advance(0.25);  // landing between the hops
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(60, 10), 1e-3));
    h.advance(0.5);
    EXPECT_EQ(node->getPosition(), Vec2(110, 10));

    // Cubic Bézier at t = 0.5: (a + 3b + 3c + d) / 8.
    BezierConfig curve{Vec2(80, 0), Vec2(0, 80), Vec2(80, 80)};
    node->setPosition(Vec2::ZERO);
    // The config names the end point first and then the two control points. From zero, x at half
    // time is (0 + 0 + 240 + 80) / 8 = 40 and y is (0 + 240 + 240 + 0) / 8 = 60.
    node->runAction(BezierBy::create(1, curve));
    h.advance(0.5);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(40, 60), 1e-3));
    h.advance(0.5);
    EXPECT_EQ(node->getPosition(), Vec2(80, 0));
    node->runAction(BezierBy::create(1, curve)->reverse());
    h.advance(1);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(0, 0), 1e-3));
    // Absolute form from another start.
    node->setPosition(Vec2(100, 100));
    // These points are the earlier curve shifted by (100, 100), so the halfway point shifts
    // equally, from (40, 60) to (140, 160).
    node->runAction(BezierTo::create(1, {Vec2(180, 100), Vec2(100, 180), Vec2(180, 180)}));
    h.advance(0.5);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(140, 160), 1e-3));
}

TEST_F(Tweens, ScaleRotateResizeAndFloat) {
    node->setScale(2);
    node->setRotation(350);
    node->setContentSize(Size(100, 40));
    float value = -1;
    // The four actions run side by side and touch different values, so one clock step checks them
    // all. At half time scale x goes 2 to 1.5, scale y 2 to 2.5, the width 100 to 75 and the float
    // 10 to 15.
    node->runAction(Spawn::create(ScaleTo::create(1, 1, 3), RotateTo::create(1, 10), ResizeTo::create(1, Size(50, 80)),
                                  ActionFloat::create(1, 10, 20, [&](float v) { value = v; })));
    h.advance(0.5);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.5f);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);  // the short way: +20 degrees
    EXPECT_NEAR(node->getContentSize().width, 75, 1e-3);
    EXPECT_NEAR(value, 15, 1e-4);
    h.advance(0.5);
    // The angle is not wrapped at the end: 350 + 20 stays 370, although the requested angle was
    // 10.
    EXPECT_FLOAT_EQ(node->getRotation(), 370);
    EXPECT_EQ(node->getContentSize(), Size(50, 80));
    EXPECT_FLOAT_EQ(value, 20);
    // Resizing by an amount adds, giving 50 + 10 and 80 - 10, whereas scaling by an amount
    // multiplies, giving 3 * 2 = 6 in y.
    node->runAction(Sequence::create(ResizeBy::create(0.5f, Size(10, -10)), ScaleBy::create(0.5f, 2)));
    h.advance(1);
    EXPECT_EQ(node->getContentSize(), Size(60, 70));
    EXPECT_FLOAT_EQ(node->getScaleY(), 6);
}

TEST_F(Tweens, FadeAndTintResults) {
    struct Case {
        const char* name;
        uint8_t start;
        // A plain function pointer suffices because the lambdas capture nothing. Each row builds
        // its action only when its turn comes.
        FiniteTimeAction* (*make)();
        uint8_t half, end;
    };
    // The full fades pass through 127.5 at half time, and the expected 128 requires rounding, not
    // cutting off. FadeOut starts from the current opacity, so 200 gives 100.
    const std::vector<Case> fades = {
        {"FadeTo", 255, []() -> FiniteTimeAction* { return FadeTo::create(1, 55); }, 155, 55},
        {"FadeIn", 0, []() -> FiniteTimeAction* { return FadeIn::create(1); }, 128, 255},
        {"FadeOut", 200, []() -> FiniteTimeAction* { return FadeOut::create(1); }, 100, 0},
        {"FadeIn reversed", 255, []() -> FiniteTimeAction* { return FadeIn::create(1)->reverse(); }, 128, 0},
    };
    for (const Case& c : fades) {
        node->setOpacity(c.start);
        node->runAction(c.make());
        h.advance(0.5);
        EXPECT_EQ(node->getOpacity(), c.half) << c.name;
        h.advance(0.5);
        EXPECT_EQ(node->getOpacity(), c.end) << c.name;
    }

    node->setColor(Color3B(200, 100, 0));
    // Channels move independently: red falls 200 to 100, green rises 100 to 150, and blue reaches
    // 127.5, which rounds to 128.
    node->runAction(TintTo::create(1, 0, 200, 255));
    h.advance(0.5);
    EXPECT_EQ(node->getColor(), Color3B(100, 150, 128));
    h.advance(0.5);
    EXPECT_EQ(node->getColor(), Color3B(0, 200, 255));
    // Deltas past a channel's range stop at its end.
    node->runAction(TintBy::create(1, 100, -300, 0));
    h.advance(1);
    EXPECT_EQ(node->getColor(), Color3B(100, 0, 255));
}

TEST_F(Tweens, BlinkTogglesAndRestoresTheVisibility) {
    node->runAction(Blink::create(1, 2));  // two blinks: hidden, then shown, in each half second
    // The visibility switches around frames 15, 30 and 45. The frames listed stay at least one
    // frame clear of these.
    const std::vector<std::pair<int, bool>> expected = {{1, false}, {14, false}, {16, true}, {29, true},
                                                        {31, false}, {46, true}, {60, true}};
    int frame = 0;
    for (auto [at, visible] : expected) {
        // The table holds absolute frame numbers but the harness takes a step, hence the
        // difference: from 14 to 16 it runs 2 frames.
        h.frames(at - frame);
        frame = at;
        EXPECT_EQ(node->isVisible(), visible) << "frame " << at;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // Stopped midway, a hidden node comes back.
    auto* blink = Blink::create(3, 3);
    node->runAction(blink);
    // Three blinks in three seconds hide the node for the first half of each second, so frame 5
    // falls in a hidden stretch.
    h.frames(5);
    EXPECT_FALSE(node->isVisible());
    node->stopAction(blink);
    EXPECT_TRUE(node->isVisible());
}

TEST(Easing, CurvesAtKeyPoints) {
    struct Case {
        EaseKind kind;
        float rate;
        float t, expected;
    };
    // The back curve is t * t * ((s + 1) * t - s). At t = 0.5 that is about -0.088, already below
    // zero.
    const float s = 1.70158f;
    const Case cases[] = {
        {EaseKind::In, 2, 0.5f, 0.25f},
        {EaseKind::In, 3, 0.5f, 0.125f},
        {EaseKind::Out, 2, 0.25f, 0.5f},
        {EaseKind::InOut, 2, 0.25f, 0.125f},
        {EaseKind::InOut, 2, 0.5f, 0.5f},
        {EaseKind::InOut, 3, 0.75f, 0.9375f},
        {EaseKind::SineIn, 1, 0.5f, 1 - std::sqrt(0.5f)},
        {EaseKind::SineOut, 1, 0.5f, std::sqrt(0.5f)},
        {EaseKind::SineInOut, 1, 0.25f, 0.5f - 0.5f * std::sqrt(0.5f)},
        {EaseKind::BackIn, 1, 0.5f, 0.25f * (0.5f * (s + 1) - s)},
        {EaseKind::BackOut, 1, 0.5f, 1 - 0.25f * (0.5f * (s + 1) - s)},
        {EaseKind::BackInOut, 1, 0.5f, 0.5f},
        {EaseKind::ExponentialIn, 1, 0.5f, 1.0f / 32},
        {EaseKind::ExponentialOut, 1, 0.5f, 1 - 1.0f / 32},
        {EaseKind::ExponentialInOut, 1, 0.25f, 1.0f / 64},
        {EaseKind::BounceOut, 1, 0.25f, 7.5625f / 16},
        {EaseKind::BounceOut, 1, 0.5f, 0.765625f},  // on the first bounce
        {EaseKind::BounceIn, 1, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(easeValue(c.kind, c.t, c.rate), c.expected, 1e-5) << static_cast<int>(c.kind) << " at " << c.t;
        // Both ends must be hit whatever the kind. A bare 2^(10 * (t - 1)) would give about 0.001
        // at t = 0, far outside this tolerance.
        EXPECT_NEAR(easeValue(c.kind, 0, c.rate), 0, 1e-6) << static_cast<int>(c.kind);
        EXPECT_NEAR(easeValue(c.kind, 1, c.rate), 1, 1e-6) << static_cast<int>(c.kind);
        // Played backwards, the reverse curve retraces this one.
        EaseKind back = reverseEase(c.kind);
        // The power curves do not mirror this way. In with rate 2 gives 0.25 at 0.5, so its mirror
        // would need 0.75, but the square root of 0.5 is about 0.707. The bounce pair does mirror:
        // 0.234375 + 0.765625 = 1.
        if (c.kind != EaseKind::In && c.kind != EaseKind::Out) {
            EXPECT_NEAR(easeValue(back, 1 - c.t, c.rate), 1 - c.expected, 1e-5) << static_cast<int>(c.kind);
        }
    }
    // The back curves overshoot.
    EXPECT_LT(easeValue(EaseKind::BackIn, 0.2f), 0);
    EXPECT_GT(easeValue(EaseKind::BackOut, 0.8f), 1);
}

TEST_F(Tweens, EasedActionsFollowTheirCurveAndEndExactly) {
    node->runAction(EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2));
    h.advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    h.advance(0.5);
    EXPECT_EQ(node->getPositionX(), 100);

    // An eased sequence (as in the rising and sinking banner) ends where it started.
    node->setPosition(Vec2::ZERO);
    int calls = 0;
    node->runAction(Sequence::create(EaseInOut::create(MoveBy::create(0.3f, Vec2(0, 360)), 3), DelayTime::create(2),
                                     EaseInOut::create(MoveBy::create(0.3f, Vec2(0, -360)), 3),
                                     CallFunc::create([&] { ++calls; })));
    // Each move takes 18 frames, so 9 frames are its middle, where the curve is at one half: 180
    // of 360. The next step covers the other 9, the delay's 120 and the 18 of the way back.
    h.frames(9);
    EXPECT_NEAR(node->getPositionY(), 180, 1e-2);
    h.frames(9 + 120 + 18);
    EXPECT_EQ(node->getPositionY(), 0);
    EXPECT_EQ(calls, 1);

    // Back-out overshoots the end before settling on it.
    node->setScale(0.1f);
    // At 0.3 s the curve stands at about 1.064, which makes the scale 0.1 + 0.9 * 1.064, or about
    // 1.06. The scale action must therefore accept progress above 1 without clamping it.
    node->runAction(EaseBackOut::create(ScaleTo::create(0.4f, 1)));
    h.advance(0.3);
    EXPECT_GT(node->getScale(), 1);
    h.advance(0.1);
    EXPECT_FLOAT_EQ(node->getScale(), 1);

    // A bad rate is logged and taken as 1 (linear).
    node->setPosition(Vec2::ZERO);
    node->runAction(EaseOut::create(MoveBy::create(1, Vec2(100, 0)), -2));
    EXPECT_TRUE(logged("invalid rate"));
    // A quarter of the time gives a quarter of the way only if the curve is linear.
    h.advance(0.25);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
}
