/*
 * Checks the node tree: child order, look-ups, refused operations, transforms, cascading opacity
 * and colour, and how entering, leaving and pausing affect what runs on a node. The order test
 * compares the tree with a simple model under random changes; the others use small trees with
 * results that can be worked out by hand. Nodes from create belong to the autorelease pool until a
 * parent or a retain holds them, so a test that uses a node after its removal retains it first.
 * Timing cases run inside a harness that supplies the frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "actions/Actions.h"
#include "core/Director.h"
#include "core/Layer.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {
// Logs its enter and exit by name. The hooks use log_ unchecked, so a probe has to be built with
// make.
struct Probe : Node {
    static Probe* make(std::vector<std::string>* log, std::string name) {
        auto* p = new Probe();
        p->init();
        p->log_ = log;
        p->setName(name);
        p->autorelease();
        return p;
    }
    void onEnter() override {
        // The base class enters the children first, so writing afterwards puts a child's line
        // ahead of its parent's.
        Node::onEnter();
        log_->push_back("enter " + getName());
    }
    void onExit() override {
        // Written before the base class passes the exit on to the children, so the parent's line
        // comes first.
        log_->push_back("exit " + getName());
        Node::onExit();
    }
    std::vector<std::string>* log_ = nullptr;
};
}  // namespace

TEST(Node, ChildrenSortByZThenArrival) {
    harness::Harness h;
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    ASSERT_EQ(parent->getChildrenCount(), 3);
    EXPECT_EQ(parent->getChildren().at(0), b);
    EXPECT_EQ(parent->getChildren().at(1), a);
    EXPECT_EQ(parent->getChildren().at(2), c);
    // With all three at z 1 the order becomes a, c, b: the change counts as a new arrival,
    // although b was added before c.
    b->setLocalZOrder(1);  // a re-ordered child arrives last among equals
    EXPECT_EQ(parent->getChildren().at(2), b);
}

// The children are put in order only when read. Against a model that inserts
// eagerly (after every sibling of z <= its own, at each add and each z change),
// a long random run of adds, z changes, same-z reorders, removals and reads in
// between must show the same list at every read, and tag look-ups must find
// the same first child. A sort that lost a changed child's new arrival, or a
// merge that trusted an unsorted tail, shows up here.
TEST(Node, LazyOrderMatchesEagerInsertion) {
    harness::Harness h;
    // A fixed seed, and plain remainders instead of library distributions, repeat the same run
    // everywhere, so a reported step can be reached again.
    std::mt19937 rng(17);
    Node* parent = Node::create();
    std::vector<Node*> model;  // eager order
    // Holds one reference to each node, so that nodes removed from the parent stay alive and can
    // be added again.
    std::vector<Node*> pool;
    for (int i = 0; i < 60; ++i) {
        Node* n = Node::create();
        n->retain();
        pool.push_back(n);
    }
    // Takes n out, then walks back from the end past every sibling with a larger z. With z values
    // -1, 0, 0, 2 and a new z of 0 it passes the 2 and inserts at index 3, after both zeros.
    auto place = [&](Node* n, int z) {
        // Erasing first serves new and moved nodes alike, and keeps n's own old entry from
        // stopping the walk.
        model.erase(std::remove(model.begin(), model.end(), n), model.end());
        size_t at = model.size();
        while (at > 0 && model[at - 1]->getLocalZOrder() > z) --at;
        model.insert(model.begin() + static_cast<ptrdiff_t>(at), n);
    };
    for (int step = 0; step < 4000; ++step) {
        Node* n = pool[rng() % pool.size()];
        const int z = static_cast<int>(rng() % 7) - 3;
        const bool child = n->getParent() == parent;
        // Of six equally likely draws, two add or change z, one reorders, one removes and two
        // read, so changes pile up unsorted between reads.
        switch (rng() % 6) {
            case 0:
            case 1:
                if (!child) {
                    // Five tags for up to sixty children make duplicates common, so the look-up
                    // has to choose the first in order, not just any match.
                    parent->addChild(n, z, static_cast<int>(rng() % 5));
                    place(n, z);
                } else if (z != n->getLocalZOrder()) {
                    n->setLocalZOrder(z);
                    place(n, z);
                } else {
                    n->setLocalZOrder(z);  // the same z: nothing moves
                }
                break;
            case 2:
                if (child) {
                    parent->reorderChild(n, n->getLocalZOrder());  // the same z, a new arrival
                    place(n, n->getLocalZOrder());
                }
                break;
            case 3:
                if (child) {
                    // The parent's reference goes here; the one held by the pool vector keeps n
                    // valid.
                    parent->removeChild(n);
                    model.erase(std::remove(model.begin(), model.end(), n), model.end());
                }
                break;
            default: {
                ASSERT_EQ(std::vector<Node*>(parent->getChildren().begin(), parent->getChildren().end()), model)
                    << "step " << step;
                const int tag = static_cast<int>(rng() % 5);
                auto first = std::find_if(model.begin(), model.end(), [tag](Node* m) { return m->getTag() == tag; });
                ASSERT_EQ(parent->getChildByTag(tag), first == model.end() ? nullptr : *first);
            }
        }
    }
    // Gives back the references taken when the pool vector was filled.
    for (Node* n : pool) n->release();
}

TEST(Node, LookupsAndRefusals) {
    harness::Harness h;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 0, 7);
    child->setName("kid");
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByName("kid"), child);
    EXPECT_EQ(parent->getChildByName("nobody"), nullptr);

    Node* other = Node::create();
    other->addChild(child);  // already has a parent: refused
    EXPECT_EQ(child->getParent(), parent);
    child->addChild(parent);  // would make a cycle: refused
    EXPECT_EQ(parent->getParent(), nullptr);

    // Removal drops the parent's reference, and the child is still used afterwards.
    child->retain();
    parent->removeChild(child);
    {
        harness::LogCapture log;
        parent->removeChild(child);  // second removal is a logged no-op
        child->removeFromParent();   // no parent any more: nothing to do
        // The single line comes from removeChild; removeFromParent on an orphan stays silent.
        EXPECT_EQ(log.count("not a child of this node"), 1);
    }
    EXPECT_EQ(parent->getChildrenCount(), 0);
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

TEST(Node, TransformsAnchorScaleAndRotation) {
    harness::Harness h;
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    Rect box = child->getBoundingBox();
    // The box is in the parent's space: the anchor, half of 40 x 20, is taken from the position
    // (10, 10), giving (-10, 0). The parent's own (100, 50) plays no part.
    EXPECT_FLOAT_EQ(box.origin.x, -10);
    EXPECT_FLOAT_EQ(box.origin.y, 0);
    EXPECT_FLOAT_EQ(box.size.width, 40);

    child->setScaleX(-2);  // a flip doubles and mirrors around the anchor
    box = child->getBoundingBox();
    // Around x = 10 the content now reaches 40 to each side, from -30 to 50. The width is reported
    // as a positive 80 despite the negative scale.
    EXPECT_FLOAT_EQ(box.origin.x, -30);
    EXPECT_FLOAT_EQ(box.size.width, 80);
    child->setScaleX(1);

    child->setRotation(90);  // clockwise
    Vec2 corner = child->convertToWorldSpace(Vec2(40, 10));  // right middle of the content
    // The point lies 20 to the right of the anchor. A clockwise quarter turn puts it 20 below, at
    // (10, -10) in the parent, and the parent's position makes that (110, 40).
    EXPECT_NEAR(corner.x, 110, 1e-3);
    EXPECT_NEAR(corner.y, 40, 1e-3);
    Vec2 back = child->convertToNodeSpace(corner);
    EXPECT_NEAR(back.x, 40, 1e-3);
    EXPECT_NEAR(back.y, 10, 1e-3);
    // World (110, 60) is where the anchor sits, so measured from the anchor the result is 0.
    EXPECT_NEAR(child->convertToNodeSpaceAR(Vec2(110, 60)).x, 0, 1e-3);
}

TEST(Node, OpacityAndColourCascadeOnlyWhenEnabled) {
    harness::Harness h;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The two opacities multiply: 128 * 128 / 255 is about 64.25, shown as 64. White times red
    // gives red.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST(Node, EnterAndExitFollowTheScene) {
    std::vector<std::string> log;
    harness::Harness h;
    Scene* scene = Scene::create();
    Probe* a = Probe::make(&log, "a");
    Probe* b = Probe::make(&log, "b");
    a->addChild(b);
    scene->addChild(a);
    // Neither add makes anything enter, because the scene is not running yet.
    EXPECT_TRUE(log.empty());
    h.run(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"enter b", "enter a"}));
    EXPECT_TRUE(b->isRunning());
    log.clear();
    scene->removeChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit b"}));
}

TEST(Node, RemovedNodeNeverFiresItsSchedulesOrActions) {
    harness::Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    int ticks = 0, calls = 0;
    Node* node = Node::create();
    node->retain();  // still alive after removal: cleanup alone must stop everything
    scene->addChild(node);
    node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    // The call is due after one second, so the removal at 0.5 s catches it half-way through the
    // delay.
    node->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++calls; })));
    h.advance(0.5);
    EXPECT_EQ(ticks, 5);
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    h.advance(1);
    scene->addChild(node);  // back in the scene: nothing comes back
    // Each of the two extra seconds would be long enough for the timer and the rest of the
    // sequence, had either survived the removal or been revived by the add.
    h.advance(1);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(calls, 0);
    node->release();
}

TEST(Node, NodeOutsideAnySceneRunsItsUpdate) {
    harness::Harness h;
    struct Service : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    // Created without autorelease, so the test owns the only reference and ends it with release.
    auto* service = new Service();
    service->init();
    service->scheduleUpdate();
    h.frames(3);
    EXPECT_EQ(service->updates, 3);
    service->unscheduleUpdate();
    service->release();
}

TEST(Node, PauseStopsSchedulesUntilResume) {
    harness::Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "frame");
    h.frames(2);
    scene->pause();
    h.frames(5);
    EXPECT_EQ(ticks, 2);
    scene->resume();
    h.frames(1);
    // Frames missed during the pause are not made up: the count goes from 2 to 3, not to 8.
    EXPECT_EQ(ticks, 3);
}

TEST(Node, LayerColorCoversTheVisibleAreaWithItsColour) {
    harness::Harness h(2048, 1536);
    // This policy makes the visible area 2368 x 1776, taller than the design size, so a layer
    // sized from the design alone would fail the next check.
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(2368, 1334, ResolutionPolicy::FIXED_WIDTH);
    LayerColor* shade = LayerColor::create(Color4B(10, 20, 30, 160));
    EXPECT_EQ(shade->getContentSize(), Director::getInstance()->getVisibleSize());
    EXPECT_EQ(shade->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(shade->getOpacity(), 160);
    Node* popup = Node::create();
    shade->addChild(popup);
    EXPECT_EQ(popup->getDisplayedOpacity(), 255);  // the shade does not fade what it holds
    shade->setPosition(0, 0);
    EXPECT_EQ(shade->getBoundingBox().origin, Vec2(0, 0));  // placed by its bottom-left corner
    LayerColor* sized = LayerColor::create(Color4B::BLACK, 300, -5);
    // A negative height is taken as 0; the width is kept.
    EXPECT_EQ(sized->getContentSize(), Size(300, 0));
}
