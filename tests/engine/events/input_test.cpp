/*
 * Checks what listeners are told about keys, controllers, the mouse and custom events, and which
 * odd inputs are dropped before they get that far. Harness calls play the device, the input layer
 * updates its own state and sends events, and handlers write both the event and the state they see
 * to the journal. Input state carries over between calls: held keys, connected controllers and the
 * last mouse position decide what a later call produces, so the order of calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include "events/Controller.h"
#include "events/EventCustom.h"
#include "events/EventListenerController.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerMouse.h"
#include "events/InputDispatch.h"
#include "EventsTestSupport.h"
#include "support/Input.h"

using namespace engine;
using namespace events_test;
using Key = EventKeyboard::KeyCode;

namespace {

struct Input : ::testing::Test, EventsFixture {};

TEST_F(Input, BackKeyIsEscapeAndComesPressedThenReleased) {
    // The two names must share one value, and that value is 6, because the journal below prints
    // the bare number.
    static_assert(static_cast<int>(Key::KEY_BACK) == 6 && Key::KEY_BACK == Key::KEY_ESCAPE);
    Node* hud = namedNode("hud", scene);
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [this](Key k, Event* e) {
        journal.add("down" + std::to_string(static_cast<int>(k)));
        EXPECT_TRUE(static_cast<EventKeyboard*>(e)->isPressed());
        // The current target is the node the listener was registered with.
        EXPECT_EQ(e->getCurrentTarget()->getName(), "hud");
    };
    l->onKeyReleased = [this](Key k, Event*) { journal.add("up" + std::to_string(static_cast<int>(k))); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, hud);

    harness::pressKey(Key::KEY_BACK);
    EXPECT_EQ(journal.joined(), "down6 up6");
    journal.lines.clear();
    harness::holdKey(Key::KEY_LEFT_ARROW);
    harness::releaseKey(Key::KEY_LEFT_ARROW);
    harness::releaseKey(Key::KEY_LEFT_ARROW);  // not held any more: nothing sent
    harness::pressKey(Key::KEY_ENTER);
    harness::releaseKey(Key::KEY_ENTER);       // a full press holds nothing
    // Five harness calls leave four lines: the second release of the arrow and the release after
    // the full press of Enter find nothing held.
    EXPECT_EQ(journal.joined(), "down21 up21 down9 up9");

    // A listener with only a release handler ignores presses.
    auto* releaseOnly = EventListenerKeyboard::create();
    releaseOnly->onKeyReleased = [this](Key, Event*) { journal.add("r"); };
    dispatcher()->addEventListenerWithFixedPriority(releaseOnly, 1);
    journal.lines.clear();
    harness::pressKey(Key::KEY_SPACE);
    // The release-only listener also receives the press, but has no handler for it and writes
    // nothing. On release it follows the hud, since positive priorities come after the scene
    // graph.
    EXPECT_EQ(journal.joined(), "down10 up10 r");
}

TEST_F(Input, ControllerConnectionButtonsAndAxes) {
    Node* hud = namedNode("hud", scene);
    auto* l = EventListenerController::create();
    auto describe = [](Controller* c) { return std::to_string(c->getDeviceId()) + "/" + c->getDeviceName(); };
    l->onConnected = [&](Controller* c, Event*) { journal.add("connected " + describe(c)); };
    l->onDisconnected = [&](Controller* c, Event*) {
        // The suffix would show a controller that still calls itself connected inside its own
        // disconnect handler; the expected text has none.
        journal.add("disconnected " + describe(c) + (c->isConnected() ? " still" : ""));
    };
    l->onKeyDown = [&](Controller* c, int key, Event*) {
        // The sign records the button state as seen from inside the handler: "+" on down and "-"
        // on up show that the state is updated before the event is sent.
        journal.add("down" + std::to_string(key) + (c->getKeyStatus(key).isPressed ? "+" : "-"));
    };
    l->onKeyUp = [&](Controller* c, int key, Event*) {
        journal.add("up" + std::to_string(key) + (c->getKeyStatus(key).isPressed ? "+" : "-"));
    };
    l->onAxisEvent = [&](Controller* c, int axis, Event*) {
        // std::to_string prints a float with six decimals, so -0.5 appears as "-0.500000".
        journal.add("axis" + std::to_string(axis) + "=" + std::to_string(c->getAxisStatus(axis).value));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, hud);

    Controller* pad = harness::connectController(3, "Pad");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(harness::connectController(3, "Pad"), pad);  // announced once
    pad->setTag(12);
    harness::pressControllerButton(3, Controller::BUTTON_A);
    harness::controllerAxis(3, Controller::AXIS_LEFT_X, -0.5f);
    EXPECT_FLOAT_EQ(pad->getAxisStatus(Controller::AXIS_LEFT_X).value, -0.5f);
    // The tag set through the first pointer is found again by device id, so the lookup returns the
    // same object and not a new one.
    EXPECT_EQ(InputDispatch::getInstance()->getController(3)->getTag(), 12);

    // Unknown devices and codes are refused.
    harness::controllerButtonDown(8, Controller::BUTTON_A);
    harness::controllerButtonDown(3, 999);
    harness::controllerAxis(3, -4, 1.0f);
    harness::disconnectController(8);
    EXPECT_FALSE(pad->getKeyStatus(999).isPressed);

    harness::controllerButtonDown(3, Controller::BUTTON_START);
    EXPECT_TRUE(pad->getKeyStatus(Controller::BUTTON_START).isPressed);
    // The start button is still down here. The expected text goes straight from its press to the
    // disconnection, with no release in between.
    harness::disconnectController(3);
    EXPECT_EQ(InputDispatch::getInstance()->getController(3), nullptr);
    EXPECT_TRUE(InputDispatch::getInstance()->getControllers().empty());

    // Button codes are turned into text from the constants, so the expectation holds whatever
    // their numbers are.
    const std::string a = std::to_string(Controller::BUTTON_A), start = std::to_string(Controller::BUTTON_START);
    EXPECT_EQ(journal.joined(), "connected 3/Pad down" + a + "+ up" + a + "- axis" +
                                    std::to_string(Controller::AXIS_LEFT_X) + "=-0.500000 down" + start +
                                    "+ disconnected 3/Pad");
}

TEST_F(Input, MouseReportsDesignLocationAndHeldButton) {
    auto* l = EventListenerMouse::create();
    auto write = [this](const char* what) {
        return [this, what](EventMouse* e) {
            // Each line reads as kind, button, "@", x and y, then "d" and the horizontal delta,
            // with coordinates cut to whole numbers.
            journal.add(std::string(what) + std::to_string(static_cast<int>(e->getMouseButton())) + "@" +
                        std::to_string(int(e->getCursorX())) + "," + std::to_string(int(e->getCursorY())) + "d" +
                        std::to_string(int(e->getDelta().x)));
        };
    };
    l->onMouseDown = write("down");
    l->onMouseMove = write("move");
    l->onMouseUp = write("up");
    l->onMouseScroll = [this](EventMouse* e) { journal.add("scroll" + std::to_string(int(e->getScrollY()))); };
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    harness::mouseMove(Vec2(10, 20));
    harness::mouseDown(EventMouse::MouseButton::BUTTON_RIGHT, Vec2(10, 20));
    harness::mouseMove(Vec2(15, 20));
    harness::mouseUp(EventMouse::MouseButton::BUTTON_RIGHT, Vec2(15, 20));
    harness::mouseScroll(0, -2);
    // With no button held, the first move reports -1 and a delta of 10, counted from x 0. The
    // press does not move the cursor, so its delta is 0. The move from 15 back to 10 differs by 5
    // and carries the held button 1, as does the release.
    EXPECT_EQ(journal.joined(), "move-1@10,20d10 down1@10,20d0 move1@15,20d5 up1@15,20d0 scroll-2");
}

TEST_F(Input, CustomEventsReachListenersOfTheirName) {
    int payload = 42;
    auto* a = EventListenerCustom::create("unit died", [this](EventCustom* e) {
        // The user data is an untyped pointer, so the cast must match what the sender passed, here
        // the address of an int. The local variable is enough because the handler runs before
        // dispatchCustomEvent returns.
        journal.add("a" + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    dispatcher()->addEventListenerWithFixedPriority(a, 1);
    dispatcher()->addCustomEventListener("unit died", [this](EventCustom* e) { journal.add("b" + e->getEventName()); });
    dispatcher()->addCustomEventListener("other", [this](EventCustom*) { journal.add("other"); });
    dispatcher()->dispatchCustomEvent("unit died", &payload);
    EXPECT_EQ(journal.joined(), "a42 bunit died");

    journal.lines.clear();
    // Removal goes by event name and takes both listeners, however they were added; "other" is
    // left alone.
    dispatcher()->removeCustomEventListeners("unit died");
    dispatcher()->dispatchCustomEvent("unit died", &payload);
    dispatcher()->dispatchCustomEvent("other");
    EXPECT_EQ(journal.joined(), "other");
    dispatcher()->removeEventListenersForType(EventListener::Type::CUSTOM);
    EXPECT_FALSE(dispatcher()->hasEventListener(EventListener::Type::CUSTOM));
}

TEST_F(Input, CloneListensOnItsOwn) {
    auto* l = keyProbe(&journal, "k");
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    // The copy takes over the handler but not the registration, so it needs its own priority, and
    // one press then writes "k" twice.
    EventListener* copy = l->clone();
    EXPECT_FALSE(copy->isRegistered());
    dispatcher()->addEventListenerWithFixedPriority(copy, 2);
    harness::pressKey(Key::KEY_A);
    EXPECT_EQ(journal.joined(), "k k");
}

}  // namespace
