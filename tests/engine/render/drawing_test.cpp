/*
 * Checks recorded shapes and progress dials as plain geometry, without looking at pixels. Calls on
 * a draw node append primitives to a list, which the tests read back by index in the order of the
 * calls. A progress timer turns its percentage into a polygon or a rectangle. Timed actions change
 * that percentage, but only once the timer is in a running scene that the harness steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actions/ProgressFromTo.h"
#include "actions/ProgressTo.h"
#include "core/Scene.h"
#include "render/DrawNode.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "RenderTest.h"

using namespace engine;
using Kind = DrawNode::Primitive::Kind;

namespace {

// Adds nothing to the shared set-up. It only gives these tests a suite name of their own.
struct DrawingTest : rendertest::RenderTest {};

// Area of a simple polygon (shoelace), for checking the dial's sweep.
float area(const std::vector<Vec2>& p) {
    float a = 0;
    // The index wraps to join the last corner to the first. For a 10 x 10 square from the origin
    // the cross products are 0, 100, 100 and 0, and half their sum is 100. The sign depends on the
    // winding, so it is dropped below, since dials may turn either way. An empty polygon gives 0
    // without reaching the remainder by zero.
    for (size_t i = 0; i < p.size(); ++i) a += p[i].cross(p[(i + 1) % p.size()]);
    return std::fabs(a) / 2;
}

TEST_F(DrawingTest, DrawNodeKeepsItsPrimitivesUntilCleared) {
    DrawNode* draw = DrawNode::create();
    EXPECT_FLOAT_EQ(draw->getLineWidth(), 2);
    const Color4F grey(0.65f, 0.65f, 0.65f, 1);
    draw->drawSolidRect(Vec2(0, 0), Vec2(400, 400), grey);
    draw->drawRect(Vec2(10, 20), Vec2(30, 50), Color4F::WHITE);
    draw->setLineWidth(5);
    draw->drawLine(Vec2(0, 0), Vec2(5, 5), Color4F::GREEN);
    draw->drawSegment(Vec2(0, 0), Vec2(9, 0), 3, Color4F::RED);
    draw->drawDot(Vec2(7, 7), 4, Color4F::YELLOW);
    draw->drawCircle(Vec2(50, 50), 10, 0, 8, false, Color4F::BLUE);
    draw->drawSolidCircle(Vec2(50, 50), 10, 0, 16, 2, 1, Color4F::BLUE);
    const Vec2 triangle[3] = {Vec2(0, 0), Vec2(10, 0), Vec2(0, 10)};
    draw->drawPolygon(triangle, 3, Color4F::BLACK, 1, Color4F::WHITE);

    // Indices follow the calls above: 0 and 1 are the rectangles, 2 the line, 3 the segment, 4 the
    // dot, 5 and 6 the circles, 7 the triangle. Inserting a call shifts those after it.
    const auto& p = draw->getPrimitives();
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0].kind, Kind::POLYGON);
    EXPECT_TRUE(p[0].filled);
    EXPECT_EQ(p[0].fillColor, grey);
    // Two opposite corners become four points, starting at the first corner and going along x
    // first.
    EXPECT_EQ(p[0].points, (std::vector<Vec2>{Vec2(0, 0), Vec2(400, 0), Vec2(400, 400), Vec2(0, 400)}));
    EXPECT_FALSE(p[1].filled);
    EXPECT_FLOAT_EQ(p[1].lineWidth, 2);  // the width when it was drawn
    EXPECT_EQ(p[1].points, (std::vector<Vec2>{Vec2(10, 20), Vec2(30, 20), Vec2(30, 50), Vec2(10, 50)}));
    EXPECT_EQ(p[2].kind, Kind::LINE);
    EXPECT_FLOAT_EQ(p[2].lineWidth, 5);
    EXPECT_EQ(p[3].kind, Kind::SEGMENT);
    EXPECT_FLOAT_EQ(p[3].radius, 3);
    EXPECT_EQ(p[4].kind, Kind::DOT);
    EXPECT_EQ(p[4].center, Vec2(7, 7));
    // Eight segments give eight points, and the first is not repeated at the end. They lie 45
    // degrees apart, so point 2 is at 90 degrees, straight above the centre.
    EXPECT_EQ(p[5].points.size(), 8u);
    EXPECT_TRUE(p[5].points[0].fuzzyEquals(Vec2(60, 50), 1e-4f));
    EXPECT_TRUE(p[5].points[2].fuzzyEquals(Vec2(50, 60), 1e-4f));
    EXPECT_EQ(p[6].points.size(), 16u);
    EXPECT_TRUE(p[6].points[0].fuzzyEquals(Vec2(70, 50), 1e-4f));  // scaled 2 across
    EXPECT_TRUE(p[7].filled);
    // The border width passed with the polygon counts here, not the node's current width of 5.
    EXPECT_FLOAT_EQ(p[7].lineWidth, 1);

    draw->clear();
    EXPECT_TRUE(draw->getPrimitives().empty());
    // Clearing drops the shapes but keeps the pen setting.
    EXPECT_FLOAT_EQ(draw->getLineWidth(), 5);
}

TEST_F(DrawingTest, DrawNodeRefusesBrokenShapes) {
    DrawNode* draw = DrawNode::create(2);
    const Vec2 two[2] = {Vec2(0, 0), Vec2(1, 1)};
    const Vec2 bad[3] = {Vec2(0, 0), Vec2(NAN, 1), Vec2(2, 2)};
    draw->drawSolidPoly(nullptr, 3, Color4F::RED);
    draw->drawSolidPoly(two, 2, Color4F::RED);
    // A single coordinate that is not a number is enough to refuse the whole shape.
    draw->drawPolygon(bad, 3, Color4F::RED, 1, Color4F::RED);
    // A negative count has to be caught before it is used as a size, where it would turn into a
    // huge unsigned number.
    draw->drawPoly(two, -1, true, Color4F::RED);
    draw->drawCircle(Vec2(0, 0), -1, 0, 10, false, Color4F::RED);
    draw->drawCircle(Vec2(0, 0), 1, 0, 2, false, Color4F::RED);
    // 1 << 30 segments would mean over a billion points, so the count must be refused before
    // points are made.
    draw->drawSolidCircle(Vec2(0, 0), 1, 0, 1 << 30, Color4F::RED);
    draw->drawDot(Vec2(INFINITY, 0), 1, Color4F::RED);
    draw->setLineWidth(-4);
    EXPECT_TRUE(draw->getPrimitives().empty());
    // The negative width was ignored and not clamped, so the value given to create() stays.
    EXPECT_FLOAT_EQ(draw->getLineWidth(), 2);
}

TEST_F(DrawingTest, ProgressTimerClampsAndShapesItsDial) {
    Sprite* picture = Sprite::create("tiny.png");
    ProgressTimer* timer = ProgressTimer::create(picture);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getSprite(), picture);
    EXPECT_EQ(timer->getContentSize(), Size(3, 5));
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);

    struct Case { float set, expect; };
    // Values outside 0 to 100 are clamped, and NaN counts as 0. NaN compares false with
    // everything, so a clamp made only of comparisons can let it through.
    for (Case c : {Case{-20, 0}, Case{0, 0}, Case{37.5f, 37.5f}, Case{100, 100}, Case{250, 100}, Case{NAN, 0}}) {
        timer->setPercentage(c.set);
        EXPECT_FLOAT_EQ(timer->getPercentage(), c.expect) << c.set;
    }

    // A square picture makes the swept area proportional to the percentage.
    ProgressTimer* dial = ProgressTimer::create(Sprite::create("sheet.png", Rect(0, 0, 10, 10)));
    // The picture covers 100 square units, so the area equals the percentage. At 12.5 the sweep is
    // the triangle (5, 5), (5, 10), (10, 10), whose area is 12.5.
    for (float percent : {0.0f, 12.5f, 25.0f, 50.0f, 62.5f, 100.0f}) {
        dial->setPercentage(percent);
        EXPECT_NEAR(area(dial->getRadialPolygon()), percent, 1e-3) << percent;
    }
    // A quarter starts at twelve o'clock and goes clockwise, or the other way when reversed.
    dial->setPercentage(25);
    std::vector<Vec2> quarter = dial->getRadialPolygon();
    // The outline begins at the centre and ends where the sweep meets the edge: at three o'clock,
    // or at nine o'clock when reversed.
    EXPECT_EQ(quarter.front(), Vec2(5, 5));
    EXPECT_TRUE(quarter.back().fuzzyEquals(Vec2(10, 5), 1e-4f));
    dial->setReverseDirection(true);
    EXPECT_TRUE(dial->getRadialPolygon().back().fuzzyEquals(Vec2(0, 5), 1e-4f));

    dial->setType(ProgressTimer::Type::BAR);
    dial->setMidpoint(Vec2(-3, 0.5f));  // clamped to (0, 0.5): grows from the left
    dial->setBarChangeRate(Vec2(1, 0));
    dial->setPercentage(40);
    EXPECT_EQ(dial->getMidpoint(), Vec2(0, 0.5f));
    // The change rate picks the axis that grows: 40 percent of the width 10 is 4, while the height
    // stays whole because its rate is 0.
    EXPECT_EQ(dial->getBarRect(), Rect(0, 0, 4, 10));
    dial->setMidpoint(Vec2(1, 0));
    dial->setBarChangeRate(Vec2(0, 1));
    // Now the height follows the percentage and the width stays whole, so the midpoint's x of 1
    // makes no difference.
    EXPECT_EQ(dial->getBarRect(), Rect(0, 0, 10, 4));
}

TEST_F(DrawingTest, ProgressToRunsOverItsDuration) {
    Scene* scene = Scene::create();
    h.run(scene);
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("tiny.png"));
    scene->addChild(timer);
    timer->runAction(ProgressTo::create(2.0f, 100));
    h.advance(0.5);
    EXPECT_NEAR(timer->getPercentage(), 25, 1e-3);
    h.advance(1.0);
    EXPECT_NEAR(timer->getPercentage(), 75, 1e-3);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 1);
    h.frames(harness::framesFor(0.5));
    // The last step lands exactly on the target and removes the action at once.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0);

    // From a given value, and beyond the range: clamped.
    timer->runAction(ProgressFromTo::create(1.0f, 50, 150));
    // Half way from 50 to 150 is already 100. The second half would go on to 150, but the timer
    // holds it at 100.
    h.advance(0.5);
    EXPECT_NEAR(timer->getPercentage(), 100, 1e-3);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    timer->runAction(ProgressFromTo::create(1.0f, 20, 80)->reverse());
    h.frames(1);
    // Reversed, it falls from 80 to 20 in a second, 60 steps of 1 each, so the first step gives
    // 79.
    EXPECT_NEAR(timer->getPercentage(), 80 - 60.0f / 60, 1e-3);

    // On something that is not a timer nothing happens.
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(ProgressTo::create(0.1f, 50));
    h.advance(0.2);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0);
}

}  // namespace
