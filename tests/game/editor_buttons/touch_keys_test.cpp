// The editor HUD's touch listener and keys: every touch runs the action
// game's A button after the world's own listener, once per touch event, and
// with nothing open changes nothing; moved and ended touches do nothing, a
// cancelled one only logs; the keys reach the weapon change and the pause
// popup's resume, never a scroll flag, and nothing while the credits play or
// a warp is pending.
#include <ostream>
#include <string>
#include <vector>

#include "EditorButtonsFixture.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "events/InputDispatch.h"
#include "legacy/WeaponRow.h"
#include "support/Input.h"
#include "support/LogCapture.h"

using namespace engine;
using Key = EventKeyboard::KeyCode;

namespace {

class EditorTouchListenerTest : public EditorButtonsTest {
protected:
    // Counts the began callbacks of both listeners, in order.
    void watchBegan() {
        auto wrap = [this](EventListenerTouchAllAtOnce* l, const char* who) {
            auto began = l->onTouchesBegan;
            l->onTouchesBegan = [this, who, began](const std::vector<Touch*>& t, Event* e) {
                calls.push_back(who);
                began(t, e);
            };
        };
        wrap(hud->touchListener, "hud");
        wrap(world->listener, "world");
    }
    // Keeps the world's painting out, so only the HUD's listener can change anything.
    void quietWorld() {
        world->listener->setEnabled(false);
        world->mouseListener->setEnabled(false);
    }
    // `fingers` fingers in one touch event, finger i at `at` + (60 i, 0).
    static std::vector<InputDispatch::TouchPoint> fingersAt(int fingers, const Vec2& at) {
        std::vector<InputDispatch::TouchPoint> points;
        for (int id = 0; id < fingers; ++id) points.push_back({id, at + Vec2(60.0f * float(id), 0)});
        return points;
    }
    static InputDispatch* input() { return InputDispatch::getInstance(); }
    static constexpr auto kDesign = InputDispatch::Space::DESIGN;
    std::vector<std::string> calls;
};

TEST_F(EditorTouchListenerTest, RunsOnceATouchEventAfterTheWorldsListener) {
    ASSERT_NE(hud->touchListener, nullptr);
    watchBegan();
    harness::tap(Vec2(400, 240));
    EXPECT_EQ(calls, (std::vector<std::string>{"world", "hud"}));
    calls.clear();
    // Three fingers that come down together are one touch event: one call each, not one a finger.
    input()->touchesBegan(fingersAt(3, Vec2(300, 200)), kDesign);
    EXPECT_EQ(calls, (std::vector<std::string>{"world", "hud"}));
    input()->touchesEnded(fingersAt(3, Vec2(300, 200)), kDesign);
}

// The HUD's all-at-once listener takes a fixed priority after the world's (1), so the world always sees a
// touch first.
TEST_F(EditorTouchListenerTest, IsRegisteredAtItsFixedPriority) {
    EXPECT_EQ(hud->touchListener->getFixedPriority(), EditorHud::kHudTouchPriority);
    EXPECT_GT(hud->touchListener->getFixedPriority(), world->listener->getFixedPriority());
}

struct FingersCase {
    int fingers;
    friend void PrintTo(const FingersCase& c, std::ostream* os) { *os << c.fingers << " fingers"; }
};

class EditorTouchNothingOpenTest : public EditorTouchListenerTest, public ::testing::WithParamInterface<FingersCase> {};

// With no page, event or tutorial box open, a touch runs the whole A chain and leaves everything as it was.
TEST_P(EditorTouchNothingOpenTest, ChangesNoMemberOrList) {
    quietWorld();
    watchBegan();
    const auto before = state();
    const int fingers = GetParam().fingers;
    input()->touchesBegan(fingersAt(fingers, Vec2(300, 240)), kDesign);
    input()->touchesMoved(fingersAt(fingers, Vec2(320, 250)), kDesign);
    EXPECT_EQ(state(), before);
    input()->touchesEnded(fingersAt(fingers, Vec2(320, 250)), kDesign);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(calls, std::vector<std::string>{"hud"});
    h.frames(70);  // nothing is confirmed later either
    EXPECT_EQ(hud->firstPopup, nullptr);
    EXPECT_FALSE(world->isInEvent);
}

INSTANTIATE_TEST_SUITE_P(Fingers, EditorTouchNothingOpenTest, ::testing::Values(FingersCase{1}, FingersCase{3}));

TEST_F(EditorTouchListenerTest, MovedAndEndedDoNothingAndACancelledTouchOnlyLogs) {
    quietWorld();
    harness::touchDown(0, Vec2(400, 240));
    // A tutorial box that a began touch would complete: moved, ended and cancelled leave it typing.
    hud->tutorialNode = Node::create();
    hud->addChild(hud->tutorialNode);
    hud->talkText = "typing";
    const auto before = state();
    harness::LogCapture log;
    harness::touchMove(0, Vec2(420, 250));
    harness::touchUp(0, Vec2(420, 250));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(log.count("onTouchesCancelled"), 0);
    harness::touchDown(1, Vec2(400, 240));
    const auto down = state();
    harness::touchCancel(1, Vec2(400, 240));
    EXPECT_EQ(state(), down);
    EXPECT_EQ(log.count("onTouchesCancelled"), 1);
}

// ---------------------------------------------------------------- keys

TEST_F(EditorButtonsTest, HeldArrowKeysSetNoScrollFlagAndMoveNothing) {
    const auto before = state();
    for (Key key : {Key::KEY_LEFT_ARROW, Key::KEY_RIGHT_ARROW, Key::KEY_UP_ARROW, Key::KEY_DOWN_ARROW}) {
        harness::holdKey(key);
        h.frames(3);
        EXPECT_FALSE(world->isMapMoveLeft || world->isMapMoveRight || world->isMapMoveUp || world->isMapMoveDown)
            << int(key);
        harness::releaseKey(key);
    }
    EXPECT_EQ(world->getPosition(), Vec2(before.at("world.x"), before.at("world.y")));
}

// A number key asks for the weapon of its slot (1 is slot 0): a stored weapon is taken in hand, an empty slot
// only marks the attempt.
struct NumberCase {
    Key key;
    int slot;  // -1: the key asks for no slot
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << "key " << int(c.key); }
};

class EditorNumberKeyTest : public EditorButtonsTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(EditorNumberKeyTest, ChangesToTheWeaponOfItsSlot) {
    const NumberCase& c = GetParam();
    ASSERT_FALSE(world->isFired);
    harness::pressKey(c.key);
    EXPECT_EQ(world->isFired, c.slot >= 0) << "an empty slot is still an attempt";
    EXPECT_EQ(world->currentSlot, 0);
    if (c.slot < 0) return;
    world->isFired = false;
    WeaponRow::setWeaponAtSlot(c.slot, 3);
    harness::pressKey(c.key);
    EXPECT_TRUE(world->isFired);
    EXPECT_EQ(world->currentSlot, c.slot);
}

INSTANTIATE_TEST_SUITE_P(Keys, EditorNumberKeyTest,
                         ::testing::Values(NumberCase{Key::KEY_1, 0}, NumberCase{Key::KEY_2, 1},
                                           NumberCase{Key::KEY_9, 8}, NumberCase{Key::KEY_0, -1}));

TEST_F(EditorButtonsTest, BackYTabEnterAndEWithNothingOpenChangeNothing) {
    const auto before = state();
    for (Key key : {Key::KEY_BACK, Key::KEY_Y, Key::KEY_TAB, Key::KEY_ENTER, Key::KEY_E}) harness::pressKey(key);
    EXPECT_EQ(state(), before);
}

// Back reaches the action game's pause popup: were one open, the key would close it and resume the world.
TEST_F(EditorButtonsTest, BackClosesAnOpenPausePopup) {
    hud->showPauseLayer();
    ASSERT_NE(hud->pauseLayer, nullptr);
    ASSERT_TRUE(world->isPaused);
    harness::pressKey(Key::KEY_BACK);
    EXPECT_EQ(hud->pauseLayer, nullptr);
    EXPECT_FALSE(world->isPaused);
}

struct GuardCase {
    const char* label;
    bool inScene;
    int warp;
    friend void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.label; }
};

class EditorKeyGuardTest : public EditorButtonsTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(EditorKeyGuardTest, IgnoresEveryKey) {
    hud->isInScene = GetParam().inScene;
    world->indexToWarp = GetParam().warp;
    hud->showPauseLayer();
    ASSERT_NE(hud->pauseLayer, nullptr);
    harness::pressKey(Key::KEY_1);
    harness::pressKey(Key::KEY_BACK);
    EXPECT_FALSE(world->isFired);
    EXPECT_NE(hud->pauseLayer, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Guards, EditorKeyGuardTest,
                         ::testing::Values(GuardCase{"credits", true, EditorHud::kNoWarp},
                                           GuardCase{"warp", false, 2}));

}  // namespace
