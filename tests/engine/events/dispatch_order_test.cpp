/*
 * Checks which listeners a dispatch reaches and in what order, across node order, fixed
 * priorities, pausing, disabling, removal in mid-dispatch and scene transitions. Tests register
 * probes that write their names to the fixture's journal, send a key, tap or custom event, and
 * compare the whole joined text, so an extra or misplaced call fails as surely as a missing one.
 * The journal keeps growing until it is cleared, so an expectation covers everything since the
 * last clear. The order being checked is negative fixed priorities, then scene-graph listeners
 * from the top-most node down, then positive fixed priorities.
 */
#include <gtest/gtest.h>

#include "base/WeakPtr.h"
#include "core/Transition.h"
#include "events/EventCustom.h"
#include "events/EventKeyboard.h"
#include "events/EventListenerCustom.h"
#include "EventsTestSupport.h"
#include "support/Input.h"

using namespace engine;
using namespace events_test;
using Key = EventKeyboard::KeyCode;

namespace {

struct DispatchOrder : ::testing::Test, EventsFixture {};

// Draw order here: C(z -1), P, A, A1, B, D; the top-most drawn goes first.
TEST_F(DispatchOrder, SceneGraphListenersGoTopMostFirst) {
    Node* p = namedNode("P", scene);
    Node* a = namedNode("A", p, 0);
    Node* b = namedNode("B", p, 1);
    Node* c = namedNode("C", p, -1);
    Node* a1 = namedNode("A1", a, 0);
    Node* d = namedNode("D", p, 1);  // same z as B, arrived later
    // Registered in an order unrelated to the tree.
    for (Node* n : {c, a1, p, d, a, b}) {
        dispatcher()->addEventListenerWithSceneGraphPriority(keyProbe(&journal, n->getName()), n);
        // These probes decline the touch, so it travels on through all six nodes and leaves one
        // begin line for each, with no end lines.
        dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe(&journal, n->getName(), false, false), n);
    }
    harness::pressKey(Key::KEY_SPACE);
    // This is the draw order reversed. D and B share z 1, and D was added later, so it is drawn
    // later and hears first. A1 is drawn over its parent A and precedes it. C has a negative z, is
    // drawn even before its parent P, and so comes last.
    EXPECT_EQ(journal.joined(), "D B A1 A P C");

    journal.lines.clear();
    harness::tap(Vec2(10, 10), 3);
    EXPECT_EQ(journal.joined(), "D:b3 B:b3 A1:b3 A:b3 P:b3 C:b3");

    // The order is taken from the tree at each dispatch.
    journal.lines.clear();
    // C at 5 now lies over A at 2, which lies over B and D at 1. A1 moves with its parent, and P,
    // no longer having a child behind it, is drawn first and hears last. No listener is registered
    // again for this.
    c->setLocalZOrder(5);
    a->setLocalZOrder(2);
    harness::pressKey(Key::KEY_SPACE);
    EXPECT_EQ(journal.joined(), "C A1 A D B P");
}

TEST_F(DispatchOrder, FixedPrioritiesSurroundTheSceneGraph) {
    Node* low = namedNode("low", scene, 0);
    Node* top = namedNode("top", scene, 1);
    dispatcher()->addEventListenerWithFixedPriority(keyProbe(&journal, "f10"), 10);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyProbe(&journal, "low"), low);
    dispatcher()->addEventListenerWithFixedPriority(keyProbe(&journal, "f1a"), 1);
    dispatcher()->addEventListenerWithFixedPriority(keyProbe(&journal, "f-1"), -1);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyProbe(&journal, "top"), top);
    dispatcher()->addEventListenerWithFixedPriority(keyProbe(&journal, "f-5"), -5);
    dispatcher()->addEventListenerWithFixedPriority(keyProbe(&journal, "f1b"), 1);
    harness::pressKey(Key::KEY_A);
    // Fixed priorities run in ascending order on each side of the scene graph. The two listeners
    // at 1 keep the order they were registered in, and top precedes low because of its higher z.
    EXPECT_EQ(journal.joined(), "f-5 f-1 top low f1a f1b f10");

    // Priority 0 is refused; so is registering the same listener twice.
    auto* zero = keyProbe(&journal, "zero");
    dispatcher()->addEventListenerWithFixedPriority(zero, 0);
    EXPECT_FALSE(zero->isRegistered());
    auto* twice = keyProbe(&journal, "twice");
    dispatcher()->addEventListenerWithFixedPriority(twice, 2);
    // The second call must change nothing: the listener stays at 2 instead of moving to 3.
    dispatcher()->addEventListenerWithFixedPriority(twice, 3);
    EXPECT_EQ(twice->getFixedPriority(), 2);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyProbe(&journal, "nonode"), nullptr);
    journal.lines.clear();
    harness::pressKey(Key::KEY_A);
    // The refused "zero" and "nonode" are absent, and "twice" is heard once, between the listeners
    // at 1 and the one at 10.
    EXPECT_EQ(journal.joined(), "f-5 f-1 top low f1a f1b twice f10");
}

TEST_F(DispatchOrder, OnlyRunningUnpausedNodesInTheRunningSceneHear) {
    Node* shown = namedNode("shown", scene);
    Node* hidden = namedNode("hidden", scene);
    hidden->setVisible(false);  // invisible nodes still hear: hit tests decide
    Node* orphan = Node::create();
    orphan->setName("orphan");
    // Nothing else owns this node while it is outside the tree, and it is taken out again further
    // down, so the test holds a reference until its last line.
    orphan->retain();
    Scene* other = Scene::create();
    other->retain();
    Node* elsewhere = namedNode("elsewhere", other);
    other->onEnter();  // running, but not the running scene
    Node* paused = namedNode("paused", scene);
    paused->pause();
    for (Node* n : {shown, hidden, orphan, elsewhere, paused})
        dispatcher()->addEventListenerWithSceneGraphPriority(keyProbe(&journal, n->getName()), n);

    harness::pressKey(Key::KEY_A);
    // Both nodes have z 0, and hidden was added after shown, so it hears first. The orphan, the
    // node of the other scene and the paused node stay silent although their listeners were
    // registered.
    EXPECT_EQ(journal.joined(), "hidden shown");

    journal.lines.clear();
    paused->resume();
    scene->addChild(orphan);  // enters now
    shown->setVisible(false);
    harness::pressKey(Key::KEY_A);
    // The listener registered while the orphan was outside the tree works as soon as the node
    // enters. The orphan was added last and so leads; making shown invisible does not silence it.
    EXPECT_EQ(journal.joined(), "orphan paused hidden shown");

    // Leaving without cleanup pauses, coming back resumes; cleanup drops the listener.
    journal.lines.clear();
    orphan->removeFromParentAndCleanup(false);
    harness::pressKey(Key::KEY_A);
    EXPECT_EQ(journal.joined(), "paused hidden shown");
    scene->addChild(orphan);
    journal.lines.clear();
    harness::pressKey(Key::KEY_A);
    EXPECT_EQ(journal.joined(), "orphan paused hidden shown");
    // Called without an argument, removal does the cleanup, so the orphan is back in the tree
    // afterwards but has no listener left to write its name.
    orphan->removeFromParent();
    scene->addChild(orphan);
    journal.lines.clear();
    harness::pressKey(Key::KEY_A);
    EXPECT_EQ(journal.joined(), "paused hidden shown");

    // Balances the onEnter made by hand above, so the scene has left the running state before its
    // last reference goes.
    other->onExit();
    other->release();
    orphan->release();
}

TEST_F(DispatchOrder, RecursivePauseCoversTheSubtree) {
    Node* layer = namedNode("layer", scene);
    Node* child = namedNode("child", layer);
    Node* grandchild = namedNode("grandchild", child);
    for (Node* n : {layer, child, grandchild})
        dispatcher()->addEventListenerWithSceneGraphPriority(keyProbe(&journal, n->getName()), n);
    // The second argument extends the call to all descendants, so child and grandchild fall silent
    // along with layer.
    dispatcher()->pauseEventListenersForTarget(layer, true);
    harness::pressKey(Key::KEY_A);
    EXPECT_EQ(journal.joined(), "");
    dispatcher()->resumeEventListenersForTarget(child, true);
    harness::pressKey(Key::KEY_A);
    // Resuming starts at child, so layer itself remains paused. Grandchild is drawn over child and
    // hears first.
    EXPECT_EQ(journal.joined(), "grandchild child");
    // Removal has to reach the paused listener of layer as well as the two resumed ones, otherwise
    // the type check below would still find a keyboard listener.
    dispatcher()->removeEventListenersForTarget(layer, true);
    EXPECT_FALSE(dispatcher()->hasEventListener(EventListener::Type::KEYBOARD));
}

TEST_F(DispatchOrder, DisabledListenersAndDispatcherAreSkipped) {
    auto* a = keyProbe(&journal, "a");
    dispatcher()->addEventListenerWithFixedPriority(a, 1);
    dispatcher()->addEventListenerWithFixedPriority(keyProbe(&journal, "b"), 2);
    // Disabling leaves the listener registered: once enabled again it is back in its place ahead
    // of b without a new registration.
    a->setEnabled(false);
    harness::pressKey(Key::KEY_A);
    EXPECT_EQ(journal.joined(), "b");
    dispatcher()->setEnabled(false);
    harness::pressKey(Key::KEY_A);
    // The journal was not cleared, so this "b" is still the one from the first press; the disabled
    // dispatcher added nothing.
    EXPECT_EQ(journal.joined(), "b");
    dispatcher()->setEnabled(true);
    a->setEnabled(true);
    harness::pressKey(Key::KEY_A);
    EXPECT_EQ(journal.joined(), "b a b");
}

TEST_F(DispatchOrder, StopPropagationEndsTheDispatch) {
    auto* stopper = EventListenerKeyboard::create();
    stopper->onKeyPressed = [this](Key, Event* e) {
        journal.add("stop");
        // Affects only listeners still to come: "first" at -1 has already run, while "after" at 2
        // is never reached.
        e->stopPropagation();
    };
    dispatcher()->addEventListenerWithFixedPriority(keyProbe(&journal, "first"), -1);
    dispatcher()->addEventListenerWithFixedPriority(stopper, 1);
    dispatcher()->addEventListenerWithFixedPriority(keyProbe(&journal, "after"), 2);
    harness::pressKey(Key::KEY_A);
    EXPECT_EQ(journal.joined(), "first stop");
}

TEST_F(DispatchOrder, ListenersChangedDuringDispatchAreSafe) {
    Node* victim = namedNode("victim", scene, 0);
    Node* killer = namedNode("killer", scene, 1);
    // A weak pointer watches the node without keeping it alive, so it can show the moment of
    // destruction.
    WeakPtr<Node> victimAlive(victim);
    auto* late = keyProbe(&journal, "late");
    auto* self = EventListenerKeyboard::create();
    WeakPtr<EventListener> selfAlive(self);
    auto* removed = keyProbe(&journal, "removed");
    removed->retain();  // the test keeps its pointer; removing it again is a no-op
    auto* added = keyProbe(&journal, "added");
    // This listener is not registered until the killer's handler runs, so without this reference
    // draining the pool below would destroy it first.
    added->retain();

    auto* k = EventListenerKeyboard::create();
    k->onKeyPressed = [&](Key, Event*) {
        journal.add("killer");
        if (victim) victim->removeFromParent();  // its last reference: destroyed now
        // The handler captures this variable by reference and runs on both key presses; clearing
        // it keeps the second press from using the destroyed node.
        victim = nullptr;
        dispatcher()->removeEventListener(removed);
        // The check keeps the second press from registering the listener again. Priority -10 puts
        // it ahead of the killer, at a point the current dispatch has already passed.
        if (!added->isRegistered()) dispatcher()->addEventListenerWithFixedPriority(added, -10);
    };
    self->onKeyPressed = [&, self](Key, Event*) {
        journal.add("self");
        dispatcher()->removeEventListener(self);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(k, killer);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyProbe(&journal, "victim"), victim);
    dispatcher()->addEventListenerWithFixedPriority(self, 1);
    dispatcher()->addEventListenerWithFixedPriority(removed, 2);
    dispatcher()->addEventListenerWithFixedPriority(late, 3);
    h.frames(1);  // drain the pool: the dispatcher's references are the only ones left

    harness::pressKey(Key::KEY_A);
    // The killer is on top and runs before victim and removed, so neither is called although both
    // were registered when the dispatch began. Self removes itself within its own call, and the
    // walk still goes on to late.
    EXPECT_EQ(journal.joined(), "killer self late");
    EXPECT_EQ(victimAlive.get(), nullptr);
    EXPECT_EQ(selfAlive.get(), nullptr);  // released once the dispatch let go of it

    journal.lines.clear();
    harness::pressKey(Key::KEY_A);
    // Added now takes part and comes first with its negative priority, while self, removed and
    // victim are gone for good.
    EXPECT_EQ(journal.joined(), "added killer late");
    EXPECT_FALSE(removed->isRegistered());
    added->release();
    removed->release();
}

TEST_F(DispatchOrder, DispatcherHoldsItsListeners) {
    auto* l = keyProbe(&journal, "kept");
    WeakPtr<EventListener> alive(l);
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    // Running frames drains the pool, so from here the listener lives only through the
    // dispatcher's reference.
    h.frames(2);
    ASSERT_NE(alive.get(), nullptr);
    harness::pressKey(Key::KEY_A);
    EXPECT_EQ(journal.joined(), "kept");
    dispatcher()->removeEventListener(l);
    // No dispatch is under way, so removal drops the last reference at once instead of waiting for
    // a dispatch to finish.
    EXPECT_EQ(alive.get(), nullptr);
    dispatcher()->removeEventListener(nullptr);
}

TEST_F(DispatchOrder, FadeTransitionBlocksNewInputAndWalksTheCoveredScene) {
    Node* n = namedNode("old", scene);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyProbe(&journal, "old"), n);
    dispatcher()->addEventListenerWithFixedPriority(keyProbe(&journal, "fixed"), 1);
    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, next));
    // The frame lets the replacement begin, so the fade is under way when the key is pressed.
    h.frames(1);
    ASSERT_TRUE(Director::getInstance()->isInTransition());
    harness::pressKey(Key::KEY_A);
    // Input is held back from the fixed-priority listener too, not just from the nodes of the
    // scene being left.
    EXPECT_EQ(journal.joined(), "");
    // The program's own events still go through, to the scene on screen too.
    auto* custom = EventListenerCustom::create("ping", [this](EventCustom*) { journal.add("ping-old"); });
    dispatcher()->addEventListenerWithSceneGraphPriority(custom, n);
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(journal.joined(), "ping-old");
    // Just past the fade's duration of 1.0, so the new scene has taken over.
    h.advance(1.1);
    ASSERT_FALSE(Director::getInstance()->isInTransition());
    journal.lines.clear();
    harness::pressKey(Key::KEY_A);
    // The node's listener went with the old scene, while the fixed one belongs to no node and
    // outlives the change.
    EXPECT_EQ(journal.joined(), "fixed");
}

}  // namespace
