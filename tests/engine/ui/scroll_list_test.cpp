/*
 * Checks where ScrollView and ListView put their inner container and items after jumps, timed
 * scrolls, drags and changes to the list. Coordinates grow upwards, so a container taller than its
 * view starts at a negative y, which shows its top, and reaches 0 at the bottom end. The expected
 * numbers all follow from the view, container and item sizes chosen in the tests. Time passes only
 * through the harness, in whole frames or given seconds.
 */
#include "UiTestSupport.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

namespace {

// The view covers x 100 to 400 and y 100 to 300 of the parent. Its container is 1000 higher than
// the view, so the container's y runs from -1000 at the top to 0 at the bottom, and one percent of
// scrolling is 10 units.
ScrollView* makeView(Node* parent) {
    auto* sv = ScrollView::create();
    sv->setContentSize(Size(300, 200));
    sv->setInnerContainerSize(Size(300, 1200));
    sv->setPosition(Vec2(100, 100));
    parent->addChild(sv);
    return sv;
}

Layout* row(float w, float h, const std::string& name) {
    auto* r = Layout::create();
    r->setContentSize(Size(w, h));
    r->setName(name);
    return r;
}

}  // namespace

// The start is 200 - 1200 = -1000, and 50 percent lies at -500. Widths are equal, so x has no room
// and the 50 asked for below is clamped to 0.
TEST_F(UiTest, InnerContainerStartsAtTheTopAndStaysInBounds) {
    ScrollView* sv = makeView(scene);
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -1000));
    EXPECT_FLOAT_EQ(sv->getScrolledPercentVertical(), 0);
    sv->jumpToPercentVertical(50);
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -500));
    sv->jumpToBottom();
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0));
    sv->jumpToPercentVertical(250);  // clamped
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0));
    sv->jumpToPercentVertical(-10);
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -1000));
    sv->setInnerContainerPosition(Vec2(50, 300));
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0));
    // A container smaller than the view is grown to it.
    sv->setInnerContainerSize(Size(10, 10));
    EXPECT_EQ(sv->getInnerContainerSize(), Size(300, 200));
}

TEST_F(UiTest, ScrollToPercentOverADurationLandsExactlyAtTheEndTime) {
    for (bool attenuated : {false, true}) {
        ScrollView* sv = makeView(scene);
        sv->scrollToPercentVertical(100, 0.5f, attenuated);
        EXPECT_TRUE(sv->isAutoScrolling());
        // Stops one frame short of the half second. The container must then be strictly between
        // both ends, which rules out arriving early as well as not moving at all.
        h.frames(harness::framesFor(0.5) - 1);
        float y = sv->getInnerContainerPosition().y;
        EXPECT_LT(y, 0) << attenuated;  // not there one frame early
        EXPECT_GT(y, -1000) << attenuated;
        h.frames(1);
        EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0)) << attenuated;
        EXPECT_FALSE(sv->isAutoScrolling());
        // More frames after the end must not push the container any further.
        h.frames(10);
        EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0));
    }
    // Linear: half way at half the time.
    ScrollView* sv = makeView(scene);
    sv->scrollToBottom(1.0f, false);
    h.advance(0.5);
    EXPECT_NEAR(sv->getInnerContainerPosition().y, -500, 1);
    // A jump ends the running scroll.
    sv->jumpToTop();
    // One second is more than the half second the stopped scroll had left, so a scroll still
    // running would have carried the container to the bottom by now.
    h.advance(1);
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -1000));
}

TEST_F(UiTest, DraggingScrollsAlongTheDirectionWithinBounds) {
    ScrollView* sv = makeView(scene);
    harness::drag(0, Vec2(200, 150), Vec2(260, 250), 5);  // up by 100, sideways ignored
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -900));
    // Each drag moves the content up by 170, and 900 units are left. Five drags reach -50, and the
    // sixth would go to 120 but is held at 0.
    harness::drag(0, Vec2(200, 120), Vec2(200, 290), 5);
    harness::drag(0, Vec2(200, 120), Vec2(200, 290), 5);
    harness::drag(0, Vec2(200, 120), Vec2(200, 290), 5);
    harness::drag(0, Vec2(200, 120), Vec2(200, 290), 5);
    harness::drag(0, Vec2(200, 120), Vec2(200, 290), 5);
    harness::drag(0, Vec2(200, 120), Vec2(200, 290), 5);
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0));  // stops at the bottom end
    harness::drag(0, Vec2(200, 280), Vec2(200, 130), 5);
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -150));
}

TEST_F(UiTest, DragStartingOnAButtonScrollsAndDoesNotClick) {
    ScrollView* sv = makeView(scene);
    int clicks = 0;
    auto* b = Button::create("ui/btn.png");
    b->setPosition(Vec2(150, 1100));  // shows at scene (250, 200)
    b->addClickEventListener([&](Ref*) { ++clicks; });
    sv->addChild(b);
    // The tap shows that the button can be hit at this point, so the unchanged count after the
    // drag is due to the scrolling.
    harness::tap(Vec2(250, 200));
    EXPECT_EQ(clicks, 1);
    harness::drag(0, Vec2(250, 200), Vec2(250, 230), 6);
    EXPECT_EQ(clicks, 1);
    // The content followed the finger by 30, so the button now shows at (250, 230), where the next
    // touch starts.
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -970));
    // A small jitter is still a tap.
    harness::drag(0, Vec2(250, 230), Vec2(251, 232), 2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ListViewStacksItemsWithMarginsAndRemoves) {
    auto* lv = ListView::create();
    lv->setContentSize(Size(200, 300));
    lv->setItemsMargin(10);
    scene->addChild(lv);
    for (int i = 0; i < 3; ++i) lv->pushBackCustomItem(row(100, 50, "row" + std::to_string(i)));
    ASSERT_EQ(lv->getItemCount(), 3);
    // Top to bottom from the top of the 300-high container, centred across.
    EXPECT_EQ(lv->getItem(0)->getPosition(), Vec2(50, 250));
    // Each item starts its own height plus the margin below the one before: 250 - 10 - 50 = 190,
    // then 130. Positions are the items' lower left corners.
    EXPECT_EQ(lv->getItem(1)->getPosition(), Vec2(50, 190));
    EXPECT_EQ(lv->getItem(2)->getPosition(), Vec2(50, 130));

    lv->insertCustomItem(row(100, 80, "first"), 0);
    EXPECT_EQ(lv->getItem(0)->getName(), "first");
    // Inserting at the front moves the others down: the new item takes 300 - 80 = 220, and the old
    // first row goes to 220 - 10 - 50 = 160.
    EXPECT_EQ(lv->getItem(0)->getPosition(), Vec2(50, 220));
    EXPECT_EQ(lv->getItem(1)->getPosition(), Vec2(50, 160));
    lv->insertCustomItem(row(100, 50, "last"), 99);  // past the end appends
    EXPECT_EQ(lv->getItem(4)->getName(), "last");

    // Enough items to outgrow the view: the container grows, the list still starts at the top.
    for (int i = 0; i < 4; ++i) lv->pushBackCustomItem(row(100, 50, "more"));
    // Nine items now: one of 80, eight of 50 and eight gaps of 10 make 560. With a view of 300,
    // the container starts at 300 - 560 = -260.
    const float total = 80 + 50 * 8 + 10 * 8;
    EXPECT_EQ(lv->getInnerContainerSize(), Size(200, total));
    EXPECT_EQ(lv->getInnerContainerPosition(), Vec2(0, 300 - total));
    lv->jumpToBottom();
    EXPECT_EQ(lv->getInnerContainerPosition(), Vec2(0, 0));

    lv->removeItem(0);
    EXPECT_EQ(lv->getItemCount(), 8);
    EXPECT_EQ(lv->getItem(0)->getName(), "row0");
    // After the removal the new first item's upper edge must touch the top of the container,
    // whatever height the container now has.
    EXPECT_EQ(lv->getItem(0)->getPositionY() + 50, lv->getInnerContainerSize().height);
    lv->removeItem(42);  // logged, nothing removed
    lv->removeItem(-1);
    EXPECT_EQ(lv->getItemCount(), 8);
    EXPECT_EQ(lv->getItem(8), nullptr);
    lv->removeLastItem();
    EXPECT_EQ(lv->getItemCount(), 7);
    lv->removeAllItems();
    EXPECT_EQ(lv->getItemCount(), 0);
    EXPECT_EQ(lv->getChildrenCount(), 0);
    // An empty list does not shrink its container to nothing: the container goes back to the size
    // of the view.
    EXPECT_EQ(lv->getInnerContainerSize(), Size(200, 300));
}

TEST_F(UiTest, ListViewGravityAndHorizontalDirection) {
    auto* lv = ListView::create();
    lv->setContentSize(Size(200, 300));
    lv->setGravity(ListView::Gravity::LEFT);
    lv->pushBackCustomItem(row(100, 50, "a"));
    EXPECT_EQ(lv->getItem(0)->getPosition(), Vec2(0, 250));
    // Changing the gravity lays out the existing items again at once. The right edge gives x = 200
    // - 100 = 100, and y is unaffected.
    lv->setGravity(ListView::Gravity::RIGHT);
    EXPECT_EQ(lv->getItem(0)->getPosition(), Vec2(100, 250));

    lv->setDirection(ScrollView::Direction::HORIZONTAL);
    lv->setItemsMargin(5);
    lv->pushBackCustomItem(row(100, 50, "b"));
    lv->pushBackCustomItem(row(100, 50, "c"));
    // In a row, x runs from the left: 100 + 5 = 105. A gravity of RIGHT says nothing about the
    // height, so items are centred at (300 - 50) / 2 = 125.
    EXPECT_EQ(lv->getItem(1)->getPosition(), Vec2(105, 125));
    // Three widths of 100 and two gaps of 5 make 310, while the height stays that of the view.
    EXPECT_EQ(lv->getInnerContainerSize(), Size(310, 300));
}
