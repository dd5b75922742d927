/*
 * Sends taps and drags through the harness into live widgets and checks who hears them: the
 * widget's own click and touch listeners, or listeners registered with the event dispatcher at
 * fixed priorities. A touch test builds its buttons from the ui/good.csb page or with the button()
 * helper, hooks up counters that live on its stack, and reads them after the touch. The closing
 * tests turn to the looks and sizes that widgets derive from their pictures and parents.
 */
#include <functional>
#include <vector>

#include "UiTestSupport.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "events/EventListenerTouchOneByOne.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Scale9Sprite.h"
#include "ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

namespace {

// btnNew of good.json sits centred at (300, 150) in the scene, 200 x 80.
const Vec2 kBtnNewCentre(300, 150);

// One way to keep a touch from a button. The name goes into the failure message and, with its
// spaces replaced, into the test's name, so it must be unique and made of letters, digits and
// spaces.
struct Blocker {
    const char* name;
    std::function<void(Node* root, Button* target)> apply;
};

// The first three and the last change the button itself, two change its parent and one the scene
// around it. The parent cases leave the button's own flags alone, so looking at the touched widget
// only would not pass them. The cast needs btnNew's parent to be a widget, as static_cast does not
// check it.
const Blocker kBlockers[] = {
    {"disabled", [](Node*, Button* b) { b->setEnabled(false); }},
    {"touch disabled", [](Node*, Button* b) { b->setTouchEnabled(false); }},
    {"invisible", [](Node*, Button* b) { b->setVisible(false); }},
    {"parent invisible", [](Node*, Button* b) { b->getParent()->setVisible(false); }},
    {"parent widget disabled", [](Node*, Button* b) { static_cast<Widget*>(b->getParent())->setEnabled(false); }},
    {"covered by a swallowing panel",
     [](Node* root, Button*) {
         auto* cover = Layout::create();
         cover->setContentSize(Size(2000, 2000));
         cover->setTouchEnabled(true);
         root->addChild(cover, 100);
     }},
    {"scaled to nothing", [](Node*, Button* b) { b->setScale(0); }},
};

// Googletest finds this through the argument's namespace, so it has to stay beside Blocker;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Blocker& b, std::ostream* os) { *os << b.name; }

class BlockedButton : public UiTest, public ::testing::WithParamInterface<Blocker> {};

}  // namespace

TEST_F(UiTest, TapOnLoadedButtonCallsItsClickListener) {
    Node* root = load("ui/good.csb");
    ASSERT_NE(root, nullptr);
    auto* btn = seek<Button>(root, "btnNew");
    ASSERT_NE(btn, nullptr);
    std::vector<Widget::TouchEventType> events;
    int clicks = 0;
    Ref* sender = nullptr;
    EXPECT_FALSE(btn->hasTouchHandlers()) << "nobody listens yet";
    btn->addClickEventListener([&](Ref* s) {
        ++clicks;
        sender = s;
    });
    btn->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { events.push_back(t); });
    EXPECT_TRUE(btn->hasTouchHandlers());

    harness::tap(kBtnNewCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sender, btn);
    EXPECT_EQ(events, (std::vector<Widget::TouchEventType>{Widget::TouchEventType::BEGAN,
                                                            Widget::TouchEventType::ENDED}));
    // Just outside the button's rectangle: nothing.
    harness::tap(kBtnNewCentre + Vec2(101, 0));
    // The half sizes are 100 and 40: x 401 is one past the right edge at 400, and y 109 is one
    // below the bottom edge at 110.
    harness::tap(kBtnNewCentre + Vec2(0, -41));
    EXPECT_EQ(clicks, 1);
}

TEST_P(BlockedButton, GetsNothing) {
    Node* root = load("ui/good.csb");
    ASSERT_NE(root, nullptr);
    auto* btn = seek<Button>(root, "btnNew");
    int clicks = 0, touches = 0;
    btn->addClickEventListener([&](Ref*) { ++clicks; });
    btn->addTouchEventListener([&](Ref*, Widget::TouchEventType) { ++touches; });
    // Applied after both listeners are attached, so the silence comes from the blocker. The same
    // tap without one gives a click in TapOnLoadedButtonCallsItsClickListener.
    GetParam().apply(root, btn);
    harness::tap(kBtnNewCentre);
    EXPECT_EQ(clicks, 0) << GetParam().name;
    EXPECT_EQ(touches, 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Blockers, BlockedButton, ::testing::ValuesIn(kBlockers),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST_F(UiTest, ClickFiresOnlyWhenTheTouchEndsInside) {
    int clicks = 0;
    std::vector<Widget::TouchEventType> events;
    // At 200 x 80 the button covers x 400..600 and y 460..540: the first drag ends 300 past its
    // right edge, the second stays within.
    Button* b = button(scene, Vec2(500, 500), &clicks);
    b->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { events.push_back(t); });

    harness::drag(0, Vec2(500, 500), Vec2(900, 500));  // leaves the button
    EXPECT_EQ(clicks, 0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), Widget::TouchEventType::CANCELED);
    EXPECT_FALSE(b->isHighlighted());

    events.clear();
    harness::drag(0, Vec2(450, 490), Vec2(550, 510));  // moves but stays inside
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.back(), Widget::TouchEventType::ENDED);

    // A touch that begins outside and slides in is not the button's.
    harness::drag(0, Vec2(900, 500), Vec2(500, 500));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, WidgetsTakeTouchesBeforeTheBattleFieldsAllAtOnceListeners) {
    // The battle field listens to all touches at fixed priorities 1 and 10; buttons sit above it.
    std::vector<int> heard;
    // Registered in the order 10, 1, so hearing 1 before 10 can come from the priorities alone and
    // not from the order of registration.
    for (int priority : {10, 1}) {
        auto* field = EventListenerTouchAllAtOnce::create();
        field->onTouchesBegan = [&heard, priority](const std::vector<Touch*>& touches, Event*) {
            for (size_t i = 0; i < touches.size(); ++i) heard.push_back(priority);
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(field, priority);
    }
    int clicks = 0;
    button(scene, Vec2(600, 400), &clicks);
    harness::tap(Vec2(600, 400));  // on the button: swallowed
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(clicks, 1);
    harness::tap(Vec2(1500, 900));  // beside it: the field, lower priority first
    EXPECT_EQ(heard, (std::vector<int>{1, 10}));

    // A full-screen swallowing panel (a popup) takes every touch from the field.
    auto* popup = Layout::create();
    popup->setContentSize(Size(4000, 4000));
    popup->setTouchEnabled(true);
    scene->addChild(popup, 200);
    heard.clear();
    harness::tap(Vec2(1500, 900));
    harness::tap(Vec2(600, 400));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, SwallowingFullScreenWidgetBlocksFixedPriorityListenerBelow) {
    int fixedBegan = 0;
    auto* fixed = EventListenerTouchOneByOne::create();
    fixed->onTouchBegan = [&](Touch*, Event*) {
        ++fixedBegan;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(fixed, 1);

    // The listener hears a tap on the bare scene first; later, an unchanged count of 1 therefore
    // means that the cover held the touch back.
    harness::tap(Vec2(10, 10));
    EXPECT_EQ(fixedBegan, 1);

    // The loading-indicator cover: a small picture scaled 100 times over the whole screen.
    int coverClicks = 0;
    Button* cover = button(scene, Vec2(600, 400), &coverClicks);
    // Scaled about its centre, the 200 x 80 button becomes 20000 x 8000 and covers x -9400..10600
    // and y -3600..4400, which takes in both taps below.
    cover->setScale(100);
    harness::tap(Vec2(10, 10));
    harness::tap(Vec2(2000, 1200));
    EXPECT_EQ(fixedBegan, 1);
    EXPECT_EQ(coverClicks, 2);

    // Not swallowing: both hear the touch.
    cover->setSwallowTouches(false);
    harness::tap(Vec2(10, 10));
    EXPECT_EQ(fixedBegan, 2);
    EXPECT_EQ(coverClicks, 3);

    cover->removeFromParent();
    harness::tap(Vec2(10, 10));
    EXPECT_EQ(fixedBegan, 3);
}

TEST_F(UiTest, TopMostButtonWinsAndHitTestFollowsAnchorAndScale) {
    int lower = 0, upper = 0;
    button(scene, Vec2(500, 500), &lower);
    Button* top = button(scene, Vec2(520, 500), &upper);
    harness::tap(Vec2(510, 500));
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);

    // Anchor at the bottom-left corner: the button now spans (520..720, 500..580).
    top->setAnchorPoint(Vec2(0, 0));
    harness::tap(Vec2(510, 500));  // only the lower button is there now
    EXPECT_EQ(lower, 1);
    harness::tap(Vec2(700, 570));
    EXPECT_EQ(upper, 2);
    // Scaling works from the anchor, so the corner at (520, 500) stays and the far one comes in
    // from (720, 580) to (620, 540).
    top->setScale(0.5f);  // spans (520..620, 500..540)
    harness::tap(Vec2(700, 570));
    EXPECT_EQ(upper, 2);
    harness::tap(Vec2(610, 530));
    EXPECT_EQ(upper, 3);
}

TEST_F(UiTest, ButtonRemovingItsPageInTheClickHandlerIsSafe) {
    Node* root = load("ui/good.csb");
    auto* btn = seek<Button>(root, "btnNew");
    int clicks = 0;
    btn->addClickEventListener([&](Ref*) {
        ++clicks;
        // The page goes while the button's own listener is still running, so the button and this
        // lambda have to outlast the removal until the callback returns.
        root->removeFromParent();
    });
    harness::tap(kBtnNewCentre);
    h.frames(2);  // the pool drains: the page is gone
    harness::tap(kBtnNewCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ButtonAddedAgainAfterRemovalStillClicks) {
    int clicks = 0;
    Button* b = button(scene, Vec2(300, 300), &clicks);
    // Keeps the button alive while no parent holds it. The release may come only after addChild,
    // when the scene holds it again; before that it could free the button.
    b->retain();
    b->removeFromParent();  // cleanup drops its listener
    harness::tap(Vec2(300, 300));
    scene->addChild(b);
    b->release();
    harness::tap(Vec2(300, 300));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressedButtonZoomsWithoutPressedPictureAndShowsItWhenGiven) {
    int clicks = 0;
    Button* plain = button(scene, Vec2(300, 300), &clicks);
    harness::touchDown(0, Vec2(300, 300));
    EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScaleX(), 1 + Button::kDefaultZoomScale);
    harness::touchUp(0, Vec2(300, 300));
    EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScaleX(), 1);

    Button* two = Button::create("ui/btn.png", "ui/btnDown.png");
    two->setPosition(Vec2(800, 300));
    scene->addChild(two);
    harness::touchDown(1, Vec2(800, 300));
    EXPECT_TRUE(two->getRendererClicked()->isVisible());
    EXPECT_FALSE(two->getRendererNormal()->isVisible());
    // The 220 x 90 pressed picture is fitted to the 200 x 80 button.
    EXPECT_NEAR(two->getRendererClicked()->getScaleX(), 200.0f / 220.0f, 1e-4);
    harness::touchUp(1, Vec2(800, 300));
    EXPECT_TRUE(two->getRendererNormal()->isVisible());
    EXPECT_EQ(two->getContentSize(), Size(200, 80));
}

TEST_F(UiTest, MissingPicturesGivePlaceholdersOfSensibleSize) {
    auto* b = Button::create("ui/nothing.png");
    EXPECT_EQ(b->getContentSize(), Size(64, 64));
    auto* img = ImageView::create("nothing-frame.png", TextureResType::PLIST);
    EXPECT_EQ(img->getContentSize(), Size(64, 64));
    // Asks for the same missing frame again: the count of 1 below shows that a name is logged
    // once, not for each widget.
    auto* again = ImageView::create("nothing-frame.png", TextureResType::PLIST);
    (void)again;
    EXPECT_EQ(logs.count("nothing-frame.png"), 1);
}

TEST_F(UiTest, ClippedOffPartOfAScrolledListIsNotTouchable) {
    Node* root = load("ui/good.csb");
    auto* item = seek<Button>(root, "btnChapter0");
    ASSERT_NE(item, nullptr);
    int clicks = 0;
    item->addClickEventListener([&](Ref*) { ++clicks; });
    // The scroll view shows (20..320, 380..580); its 600-high container starts top-aligned, so the
    // item at container y 560 shows at scene y 380 + 560 - 400 = 540.
    harness::tap(Vec2(170, 540));
    EXPECT_EQ(clicks, 1);
    auto* sv = seek<ScrollView>(root, "sv");
    // The 600-high container moves from y -400 to 0 in the 200-high view, so the item goes from
    // 540 to 380 + 560 = 940, above the view's top at 580.
    sv->jumpToBottom();  // the item moves up out of the view, to y 940
    // Pins the item's place first, so that the missed tap below is due to clipping and not to a
    // wrong position.
    EXPECT_EQ(item->convertToWorldSpaceAR(Vec2::ZERO), Vec2(170, 940));
    harness::tap(Vec2(170, 940));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DisabledButtonShowsItsDisabledLookAndComesBackWhenEnabled) {
    auto* grey = Button::create("ui/btn.png");
    grey->setEnabled(false);
    EXPECT_FALSE(grey->isBright());
    EXPECT_EQ(grey->getRendererNormal()->getColor(), Color3B::GRAY);
    grey->setEnabled(true);
    EXPECT_TRUE(grey->isBright());
    EXPECT_EQ(grey->getRendererNormal()->getColor(), Color3B::WHITE);

    auto* three = Button::create("ui/btn.png", "ui/btnDown.png", "ui/bar.png");
    three->setEnabled(false);
    EXPECT_TRUE(three->getRendererDisabled()->isVisible());
    EXPECT_FALSE(three->getRendererNormal()->isVisible());
    EXPECT_EQ(three->getContentSize(), Size(200, 80));  // still the normal picture's size
}

TEST_F(UiTest, PercentSizesAndPositionsFollowTheParentWidget) {
    auto* panel = Layout::create();
    panel->setContentSize(Size(400, 200));
    auto* child = ImageView::create("ui/btn.png");
    // Given before the child has a parent, the percents take effect once it is added: half of 400
    // and a quarter of 200 make 200 x 50.
    child->setSizePercent(Vec2(0.5f, 0.25f));
    child->setPositionPercent(Vec2(0.5f, 1));
    panel->addChild(child);
    EXPECT_EQ(child->getContentSize(), Size(200, 50));
    EXPECT_EQ(child->getPosition(), Vec2(200, 200));
    panel->setContentSize(Size(1000, 100));
    EXPECT_EQ(child->getContentSize(), Size(500, 25));
    EXPECT_EQ(child->getPosition(), Vec2(500, 100));
    // A position set directly becomes the new percent.
    child->setPosition(Vec2(250, 50));
    // In the 1000 x 100 panel, (250, 50) is 0.25 and 0.5; in the 2000 x 200 one that gives (500,
    // 100).
    panel->setContentSize(Size(2000, 200));
    EXPECT_EQ(child->getPosition(), Vec2(500, 100));
    // Keeps the last size computed, 0.5 x 2000 by 0.25 x 200; the panel's next change no longer
    // alters it.
    child->setSizeType(Widget::SizeType::ABSOLUTE);
    panel->setContentSize(Size(10, 10));
    EXPECT_EQ(child->getContentSize(), Size(1000, 50));
}
