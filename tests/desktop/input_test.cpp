// SDL events through the host's mapping reach the engine's listeners: the
// mouse as a touch and as mouse events, fingers as separate touches, the back
// keys, and controllers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SdlInput.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "core/Scene.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerMouse.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "events/Controller.h"
#include "events/EventMouse.h"
#include "events/InputDispatch.h"
#include "events/Touch.h"
#include "support/Harness.h"
#include "render/TextMetrics.h"
#include "ui/Button.h"
#include "ui/TextField.h"

using namespace engine;
using KeyCode = EventKeyboard::KeyCode;

namespace {

// The launch's fit for a window of half the design size: one frame pixel is two design units.
constexpr float kFrameW = 1184, kFrameH = 667;

// Each test starts with SDL's event queue up, an empty scene running and the mapper told the
// window's size. Input goes in through deliver(), and the checks read what the listeners recorded
// or how many touches are still open.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, so no case works on an SDL
        // that did not start.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // With the height fixed, the scale is 667 / 1334 = 0.5 and the visible width is 1184 / 0.5
        // = 2368. The pixel positions in the tests rest on that factor of two.
        Director::getInstance()->getOpenGLView()->setDesignResolutionSize(2368, 1334, ResolutionPolicy::FIXED_HEIGHT);
        input.setFrameSize(kFrameW, kFrameH);
        scene = Scene::create();
        h.run(scene);
    }
    // Quitting SDL also drops its event queue, so nothing left over from one test reaches the
    // next.
    void TearDown() override { SDL_Quit(); }

    // Through SDL's own queue, as the host's loop receives it.
    void deliver(SDL_Event event) {
        // SDL_PushEvent() returns 1 only when the event was queued; 0 means that a filter dropped
        // it. A failure here leaves deliver() alone, and the calling test goes on.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        // The loop empties the queue and hands over SDL's own events too, not just the pushed one.
        // The tests check their results right after deliver(), without stepping a frame.
        SDL_Event got;
        while (SDL_PollEvent(&got)) input.handle(got);
    }
    // Positions are window pixels counted from the top left. `which` tells a real mouse from the
    // one SDL derives from a finger (SDL_TOUCH_MOUSEID).
    static SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // Any device id but SDL_MOUSE_TOUCHID will do: that one marks touches SDL derives from the
        // mouse.
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, not as pixels: x = 0.25 is pixel
        // 296 of 1184.
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Only the key symbol is filled in, not the scancode, so these tests cover mapping by symbol.
    // A case that needs an auto-repeat sets that field itself.
    static SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    void click(int x, int y) {
        deliver(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
        deliver(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
    }

    // Built before SetUp() runs, with the size that SetUp() gives `input`. If the two differed,
    // pixels and design units would no longer match by the factor of two.
    harness::Harness h{kFrameW, kFrameH};
    desktop::SdlInput input;
    Scene* scene = nullptr;
};

TEST_F(InputTest, MouseClickOnAButtonReachesItsClickListener) {
    ui::Button* button = ui::Button::create("button.png");
    ASSERT_NE(button, nullptr);
    // Window y runs down and design y runs up, so the centre (1800, 400) is pixel (900, 667 - 200
    // = 467). Half of 64 units is 16 pixels to each side.
    button->setPosition(Vec2(1800, 400));  // 64 x 64 design units: frame pixels (884..916, 451..483)
    scene->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });

    click(900, 467);
    EXPECT_EQ(clicks, 1);
    // 20 frame pixels beside it is 40 design units: outside the 32 of its half width.
    click(920, 467);
    // 20 pixels above the centre is design y 440, beyond the button's top edge at 432.
    click(900, 447);
    EXPECT_EQ(clicks, 1);
    // Another button than the left one is no touch.
    deliver(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 900, 467));
    deliver(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 900, 467));
    EXPECT_EQ(clicks, 1);
    // The mouse SDL makes up from a finger is not a second touch.
    deliver(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 900, 467, SDL_TOUCH_MOUSEID));
    deliver(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 900, 467, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(clicks, 1);
    // A touch still open here would mean that a release was lost or that one of the ignored
    // presses was recorded after all.
    EXPECT_EQ(InputDispatch::getInstance()->getTouchCount(), 0u);
}

TEST_F(InputTest, MouseEventsCarryButtonLocationAndWheel) {
    std::vector<EventMouse::MouseEventType> types;
    std::vector<EventMouse::MouseButton> buttons;
    Vec2 last;
    float scrollY = 0;
    auto* listener = EventListenerMouse::create();
    // Values are copied out while the event is handled, so the test keeps no pointer to it.
    // Summing the scroll over all events also shows up a button or motion event that carries some.
    auto record = [&](EventMouse* e) {
        types.push_back(e->getMouseEventType());
        buttons.push_back(e->getMouseButton());
        last = e->getLocation();
        scrollY += e->getScrollY();
    };
    // Each callback gets its own copy of `record`, but the copies capture by reference, so all
    // four write to the same vectors in order of arrival.
    listener->onMouseDown = listener->onMouseUp = listener->onMouseMove = listener->onMouseScroll = record;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    deliver(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 600));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    move.motion.y = 600;
    move.motion.state = SDL_BUTTON_RMASK;
    deliver(move);
    deliver(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 110, 600));
    // No position is set on the wheel event, yet `last` is read after it: the expected place is
    // where the button was released, (110, 600).
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    // SDL carries the turn both as whole steps and as a float. With both at 1 the sum is 1
    // whichever is read, and 2 if they were added up.
    wheel.wheel.preciseY = 1;
    deliver(wheel);

    using T = EventMouse::MouseEventType;
    EXPECT_EQ(types, (std::vector<T>{T::MOUSE_DOWN, T::MOUSE_MOVE, T::MOUSE_UP, T::MOUSE_SCROLL}));
    // Entries 0 and 2 are the press and the release. What the move and the wheel report as their
    // button is left open.
    EXPECT_EQ(buttons[0], EventMouse::MouseButton::BUTTON_RIGHT);
    EXPECT_EQ(buttons[2], EventMouse::MouseButton::BUTTON_RIGHT);
    // Frame pixel (110, 600) is design (220, (667 - 600) x 2).
    EXPECT_NEAR(last.x, 220, 0.5);
    EXPECT_NEAR(last.y, 134, 0.5);
    EXPECT_FLOAT_EQ(scrollY, 1);
}

TEST_F(InputTest, FingersAreSeparateTouches) {
    std::vector<int> began, ended;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) began.push_back(t->getID());
    };
    listener->onTouchesEnded = [&](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) ended.push_back(t->getID());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    deliver(finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f));
    deliver(finger(SDL_FINGERDOWN, 1002, 0.75f, 0.5f));
    // Both fingers are down at once here, so the second must not have replaced the first.
    EXPECT_EQ(InputDispatch::getInstance()->getTouchCount(), 2u);
    deliver(finger(SDL_FINGERUP, 1001, 0.25f, 0.5f));
    deliver(finger(SDL_FINGERUP, 1002, 0.75f, 0.5f));
    // An end of a finger that never came down, and fingers made up from the mouse, are dropped.
    deliver(finger(SDL_FINGERUP, 999, 0.5f, 0.5f));
    SDL_Event fromMouse = finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    deliver(fromMouse);

    // This has to stop the test on failure, as the next lines index both entries. Two, not three,
    // also shows that the finger made up from the mouse began no touch.
    ASSERT_EQ(began.size(), 2u);
    EXPECT_NE(began[0], began[1]);
    // The mouse has a touch id of its own; a finger sharing it would get mixed up with a held
    // mouse button.
    EXPECT_NE(began[0], desktop::SdlInput::kMouseTouchId);
    // The fingers lift in the order they came down, so the lists match entry by entry. The release
    // of finger 999 would add a third entry.
    EXPECT_EQ(ended, began);
    EXPECT_EQ(InputDispatch::getInstance()->getTouchCount(), 0u);
}

TEST_F(InputTest, EscapeAndBackspaceAreTheBackKey) {
    std::vector<KeyCode> pressed, released;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode k, Event*) { pressed.push_back(k); };
    listener->onKeyReleased = [&](KeyCode k, Event*) { released.push_back(k); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    // A and F5 are there to show that other keys keep their own codes.
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_a, SDLK_F5}) {
        deliver(key(SDL_KEYDOWN, sym));
        deliver(key(SDL_KEYUP, sym));
    }
    // A held key sends further key-downs marked as repeats. This one must not be reported, so
    // `pressed` stays at four entries.
    SDL_Event repeat = key(SDL_KEYDOWN, SDLK_ESCAPE);
    repeat.key.repeat = 1;
    deliver(repeat);

    const std::vector<KeyCode> expected = {KeyCode::KEY_BACK, KeyCode::KEY_BACK, KeyCode::KEY_A, KeyCode::KEY_F5};
    EXPECT_EQ(pressed, expected);
    EXPECT_EQ(released, expected);
}

// The mapping functions are static, so this needs neither the fixture nor a started SDL.
TEST(SdlInputTables, ControllerCodesMapOneToOne) {
    std::vector<int> keys;
    // A result of 0 means no engine key. Those are left out, or two unmapped buttons would look
    // like a shared key.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (int k = desktop::SdlInput::controllerKeyFor(b)) keys.push_back(k);
    // adjacent_find() compares neighbours only, so equal keys must be sorted next to each other
    // first.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "two SDL buttons share an engine key";
    EXPECT_EQ(desktop::SdlInput::controllerKeyFor(SDL_CONTROLLER_BUTTON_A), Controller::BUTTON_A);
    EXPECT_EQ(desktop::SdlInput::controllerKeyFor(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Controller::BUTTON_DPAD_RIGHT);
    EXPECT_EQ(desktop::SdlInput::controllerAxisFor(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), Controller::AXIS_RIGHT_TRIGGER);
    // SDL_CONTROLLER_BUTTON_MAX is one past the last button: a code out of range gives 0 as well.
    EXPECT_EQ(desktop::SdlInput::controllerKeyFor(SDL_CONTROLLER_BUTTON_MAX), 0);
}

}  // namespace

namespace {

TEST_F(InputTest, TypingGoesIntoTheAttachedTextField) {
    std::vector<KeyCode> pressed;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode k, Event*) { pressed.push_back(k); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    ui::TextField* field = ui::TextField::create("name", TextMetrics::kDefaultFamily, 30);
    scene->addChild(field);
    // Typed text reaches SDL programs as UTF-8 in text events, apart from the key events. The
    // event's buffer is a fixed array, and SDL_strlcpy() cuts longer text to fit.
    auto type = [&](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
        deliver(e);
    };

    type("lost");  // no field attached: nothing
    field->attachWithIME();
    type("Mo");
    type("ß");
    EXPECT_EQ(field->getString(), "Moß");
    // "ß" is two bytes in UTF-8, so one Backspace has to remove both; removing one would leave a
    // broken character.
    deliver(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    deliver(key(SDL_KEYUP, SDLK_BACKSPACE));
    EXPECT_EQ(field->getString(), "Mo") << "Backspace deletes a whole character";
    EXPECT_TRUE(pressed.empty()) << "Backspace in a field is not the back key";
    // Return ends the input. It must not reach the key listener either: the later check expects
    // KEY_BACK as the only key pressed.
    deliver(key(SDL_KEYDOWN, SDLK_RETURN));
    deliver(key(SDL_KEYUP, SDLK_RETURN));
    EXPECT_FALSE(field->isAttachedWithIME());
    // Input over: Backspace is the back key again.
    deliver(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    EXPECT_EQ(pressed, std::vector<KeyCode>{KeyCode::KEY_BACK});
    EXPECT_EQ(field->getString(), "Mo");
}

}  // namespace
