/*
 * Checks how touches are shared out between one-by-one and all-at-once listeners, and how ids,
 * positions and claims are tracked from begin to end. InputDispatch keeps the touches that are
 * down; the dispatcher offers each new one to the one-by-one listeners in priority order, and a
 * listener that returns true from its begin handler holds the touch and gets its later phases.
 * What has not been swallowed then goes to the all-at-once listeners. A claim and a swallow last
 * for the whole gesture, even when the listener's owner is destroyed in the middle of it.
 */
#include <gtest/gtest.h>

#include "base/WeakPtr.h"
#include "core/GLView.h"
#include "events/EventTouch.h"
#include "events/InputDispatch.h"
#include "EventsTestSupport.h"
#include "support/Input.h"

using namespace engine;
using namespace events_test;

namespace {

struct TouchDispatch : ::testing::Test, EventsFixture {};

// One combination of the top listener's answer and its swallow flag, with the complete journal it
// must produce.
struct SwallowCase {
    bool claim, swallow;
    const char* expected;  // journal of one tap
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in
// failure messages.
void PrintTo(const SwallowCase& c, std::ostream* os) { *os << "claim=" << c.claim << " swallow=" << c.swallow; }

class TouchSwallowing : public ::testing::TestWithParam<SwallowCase>, public EventsFixture {};

// A widget-like listener on top, another below, and the map's all-at-once
// listeners of fixed priority 1 and 10 plus one of priority -1.
TEST_P(TouchSwallowing, TakenAndSwallowedTouchesGoNoFurther) {
    const SwallowCase& c = GetParam();
    Node* below = namedNode("below", scene, 0);
    Node* top = namedNode("top", scene, 1);
    dispatcher()->addEventListenerWithFixedPriority(allProbe(&journal, "f10"), 10);
    dispatcher()->addEventListenerWithFixedPriority(allProbe(&journal, "f1"), 1);
    // Although negative, this listener hears after top and below: one-by-one listeners are served
    // first whatever the priorities, which lets a swallowed touch be kept from it.
    dispatcher()->addEventListenerWithFixedPriority(allProbe(&journal, "fneg"), -1);
    dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe(&journal, "top", c.claim, c.swallow), top);
    dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe(&journal, "below", true, false), below);
    harness::touchDown(0, Vec2(5, 5));
    harness::touchMove(0, Vec2(6, 6));
    harness::touchUp(0, Vec2(6, 6));
    EXPECT_EQ(journal.joined(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchSwallowing,
    ::testing::Values(
        // Declined: the touch goes on to the next one-by-one listener and to every all-at-once one.
        SwallowCase{false, true, "top:b0 below:b0 fneg:b0 f1:b0 f10:b0 below:m0 fneg:m0 f1:m0 f10:m0 "
                                 "below:e0 fneg:e0 f1:e0 f10:e0"},
        // Taken without swallowing: both one-by-one listeners follow it, and so do the others.
        SwallowCase{true, false, "top:b0 below:b0 fneg:b0 f1:b0 f10:b0 top:m0 below:m0 fneg:m0 f1:m0 f10:m0 "
                                 "top:e0 below:e0 fneg:e0 f1:e0 f10:e0"},
        // Taken and swallowed: nobody else hears of it, the negative fixed listener included.
        SwallowCase{true, true, "top:b0 top:m0 top:e0"}),
    [](const ::testing::TestParamInfo<SwallowCase>& info) {
        // Gives the cases distinct names such as "DeclinedSwallowing" and "TakenPassing";
        // GoogleTest requires the names to be unique and made of letters, digits or underscores.
        return std::string(info.param.claim ? "Taken" : "Declined") + (info.param.swallow ? "Swallowing" : "Passing");
    });

// What a touch that is down reached: the listeners holding it, top-most first, up to the one that
// swallowed it; none once it has ended.
TEST_F(TouchDispatch, ListenersHoldingADownTouchAreTheOnesItReached) {
    Node* below = namedNode("below", scene, 0);
    Node* middle = namedNode("middle", scene, 1);
    Node* top = namedNode("top", scene, 2);
    dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe(&journal, "below", true, false), below);
    dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe(&journal, "middle", true, true), middle);
    // Top has its swallow flag set but declines, and swallowing counts only for a touch that was
    // taken, so the touch moves on to middle.
    dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe(&journal, "top", false, true), top);
    EXPECT_EQ(InputDispatch::getInstance()->getTouch(3), nullptr);
    harness::touchDown(3, Vec2(5, 5));
    Touch* touch = InputDispatch::getInstance()->getTouch(3);
    ASSERT_NE(touch, nullptr);
    touch->retain();  // past its end, for the last question
    std::vector<EventListener*> holding = dispatcher()->listenersHolding(touch);
    // Only middle holds the touch. Top declined it, and below, which would have claimed it, was
    // never asked because middle swallowed it.
    ASSERT_EQ(holding.size(), 1u);
    EXPECT_EQ(holding[0]->getAssociatedNode(), middle);
    harness::touchCancel(3, Vec2(5, 5));
    EXPECT_EQ(InputDispatch::getInstance()->getTouch(3), nullptr);
    EXPECT_TRUE(dispatcher()->listenersHolding(touch).empty());
    touch->release();
}

TEST_F(TouchDispatch, AllAtOnceGetsOnlyTheTouchesNobodySwallowed) {
    // A "button" on the left half that takes and swallows the touches inside it.
    Node* button = namedNode("button", scene, 1);
    auto* l = touchProbe(&journal, "btn", true, true);
    // Replaces only the begin handler; the move and end handlers from the probe stay. The claim
    // now depends on the position: x 50 is taken and x 500 is declined.
    l->onTouchBegan = [this](Touch* t, Event*) {
        journal.add("btn:b" + std::to_string(t->getID()));
        return t->getLocation().x < 100;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, button);
    dispatcher()->addEventListenerWithFixedPriority(allProbe(&journal, "map"), 1);

    InputDispatch* input = InputDispatch::getInstance();
    using Space = InputDispatch::Space;
    input->touchesBegan({{7, Vec2(50, 50)}, {9, Vec2(500, 50)}}, Space::DESIGN);
    // The button is offered both touches one at a time, then the map gets a single call with what
    // is left, touch 9 alone.
    EXPECT_EQ(journal.joined(), "btn:b7 btn:b9 map:b9");
    journal.lines.clear();
    input->touchesMoved({{7, Vec2(60, 50)}, {9, Vec2(510, 50)}}, Space::DESIGN);
    // Each finger keeps to its own listener: the button is not told of touch 9, which it declined,
    // nor the map of touch 7.
    EXPECT_EQ(journal.joined(), "btn:m7 map:m9");
    journal.lines.clear();
    // Only the button's finger lifts; the map hears nothing.
    input->touchesEnded({{7, Vec2(60, 50)}}, Space::DESIGN);
    EXPECT_EQ(journal.joined(), "btn:e7");
    journal.lines.clear();
    input->touchesEnded({{9, Vec2(520, 50)}}, Space::DESIGN);
    EXPECT_EQ(journal.joined(), "map:e9");
    EXPECT_EQ(input->getTouchCount(), 0u);
}

TEST_F(TouchDispatch, TouchesKeepIdsAndLocations) {
    std::vector<Touch*> seen;
    std::vector<std::vector<float>> moved;  // id, x, y, prev x, start x, delta x, view y
    auto* map = EventListenerTouchAllAtOnce::create();
    map->onTouchesMoved = [&](const std::vector<Touch*>& touches, Event* e) {
        EXPECT_EQ(static_cast<EventTouch*>(e)->getEventCode(), EventTouch::EventCode::MOVED);
        for (Touch* t : touches)
            moved.push_back({float(t->getID()), t->getLocation().x, t->getLocation().y, t->getPreviousLocation().x,
                             t->getStartLocation().x, t->getDelta().x, t->getLocationInView().y});
    };
    dispatcher()->addEventListenerWithFixedPriority(map, 1);
    harness::touchDown(4, Vec2(10, 100));
    harness::touchDown(2, Vec2(300, 200));
    harness::touchMove(4, Vec2(20, 110));
    harness::touchMove(4, Vec2(35, 120));
    harness::touchMove(2, Vec2(310, 200));
    // View coordinates measure y from the top and design coordinates from the bottom, so the
    // expected view y is the height minus the design y.
    float height = Director::getInstance()->getWinSize().height;
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0], (std::vector<float>{4, 20, 110, 10, 10, 10, height - 110}));
    // The start stays at 10 through both moves while the previous x advances to 20, giving a delta
    // of 35 - 20 = 15. Touch 2, moved next, keeps a history of its own.
    EXPECT_EQ(moved[1], (std::vector<float>{4, 35, 120, 20, 10, 15, height - 120}));
    EXPECT_EQ(moved[2], (std::vector<float>{2, 310, 200, 300, 300, 10, height - 200}));

    // Odd input: a move of an id that is not down, an id beginning twice.
    harness::touchMove(99, Vec2(1, 1));
    EXPECT_EQ(moved.size(), 3u);
    auto* probe = allProbe(&journal, "p");
    dispatcher()->addEventListenerWithFixedPriority(probe, 2);
    harness::touchDown(4, Vec2(0, 0));
    // Id 4 is still down when it begins again, so the old touch is cancelled before the new one
    // starts. The count stays at 2, for ids 4 and 2.
    EXPECT_EQ(journal.joined(), "p:c4 p:b4");
    EXPECT_EQ(InputDispatch::getInstance()->getTouchCount(), 2u);
    InputDispatch::getInstance()->cancelAllTouches();
    EXPECT_EQ(InputDispatch::getInstance()->getTouchCount(), 0u);
}

TEST_F(TouchDispatch, TooManyFingersAreRefused) {
    // Each id is different and none is lifted, two more than the limit, so only the limit can hold
    // the count down.
    for (int id = 0; id < int(InputDispatch::kMaxTouches) + 2; ++id) harness::touchDown(id, Vec2(1, 1));
    EXPECT_EQ(InputDispatch::getInstance()->getTouchCount(), InputDispatch::kMaxTouches);
}

TEST_F(TouchDispatch, FramePixelsBecomeDesignUnits) {
    auto* view = Director::getInstance()->getOpenGLView();
    view->setDesignResolutionSize(1184, 667, ResolutionPolicy::SHOW_ALL);  // frame 2368 x 1334: scale 2
    // Starts at a value the conversion cannot give here, so a handler that never ran would fail
    // the checks.
    Vec2 got(-1, -1);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        got = t->getLocation();
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    InputDispatch::getInstance()->touchesBegan({{0, Vec2(200, 334)}});
    // Without a space argument the position is taken as frame pixels. At scale 2, x is 200 / 2 =
    // 100, and y is 334 / 2 = 167 from the top, which makes 667 - 167 = 500 from the bottom.
    EXPECT_FLOAT_EQ(got.x, 100);
    EXPECT_FLOAT_EQ(got.y, 500);
}

TEST_F(TouchDispatch, PausedOrRemovedOwnersGetNothingMoreOfATouch) {
    Node* owner = namedNode("owner", scene, 1);
    WeakPtr<Node> alive(owner);
    dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe(&journal, "own", true, true), owner);
    dispatcher()->addEventListenerWithFixedPriority(allProbe(&journal, "map"), 1);
    // Drains the pool, so the scene holds the last reference to the owner and removing it below
    // destroys it.
    h.frames(1);

    harness::touchDown(0, Vec2(1, 1));
    owner->pause();
    harness::touchMove(0, Vec2(2, 2));
    // Pausing skips the owner's moves but does not end its hold on the touch, so the next move
    // reaches it again.
    owner->resume();
    harness::touchMove(0, Vec2(3, 3));
    owner->removeFromParent();  // destroyed mid-gesture
    ASSERT_EQ(alive.get(), nullptr);
    harness::touchMove(0, Vec2(4, 4));
    harness::touchUp(0, Vec2(4, 4));
    // The swallowed touch stays swallowed: the map never sees half a gesture.
    EXPECT_EQ(journal.joined(), "own:b0 own:m0");

    journal.lines.clear();
    harness::tap(Vec2(1, 1));
    // Swallowing ended with the old touch, so a new one reaches the map as usual.
    EXPECT_EQ(journal.joined(), "map:b0 map:e0");
}

TEST_F(TouchDispatch, ButtonThatClosesItsOwnPopupOnRelease) {
    Node* popup = namedNode("popup", scene, 200);
    Node* button = namedNode("button", popup);
    WeakPtr<Node> popupAlive(popup);
    auto* l = touchProbe(&journal, "btn", true, true);
    l->onTouchEnded = [this, popup](Touch*, Event* e) {
        // The target's name is read first, because the removal on the next line destroys the
        // button along with the popup.
        journal.add(e->getCurrentTarget()->getName() + ":e");
        popup->removeFromParent();  // takes the button and this listener's node with it
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, button);
    dispatcher()->addEventListenerWithFixedPriority(allProbe(&journal, "map"), 1);
    h.frames(1);
    harness::tap(Vec2(1, 1));
    EXPECT_EQ(popupAlive.get(), nullptr);
    harness::tap(Vec2(1, 1));
    // The first tap stays swallowed to its end although its listener's node is gone by then, so
    // the map hears only the second.
    EXPECT_EQ(journal.joined(), "btn:b0 button:e map:b0 map:e0");
}

TEST_F(TouchDispatch, ListenerRemovedInItsBeganLosesTheTouch) {
    Node* top = namedNode("top", scene, 1);
    auto* l = touchProbe(&journal, "top", true, false);
    l->onTouchBegan = [this, l](Touch*, Event*) {
        journal.add("top:b");
        // Returning true afterwards earns nothing: the listener is no longer registered, so it
        // gets no end.
        dispatcher()->removeEventListener(l);
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
    auto* late = touchProbe(&journal, "late", true, false);
    dispatcher()->addEventListenerWithFixedPriority(late, 5);
    harness::tap(Vec2(1, 1));
    // Top does not swallow, so the touch goes on to the listener at 5, which claims it and alone
    // hears the release.
    EXPECT_EQ(journal.joined(), "top:b late:b0 late:e0");
}

}  // namespace
