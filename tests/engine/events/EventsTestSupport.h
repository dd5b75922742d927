// Shared helpers of the event tests: a running scene, named nodes and a
// journal that listeners write to.
#pragma once
#include <string>
#include <vector>

#include "core/Director.h"
#include "core/Scene.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "support/Harness.h"

namespace events_test {

inline engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

// A null parent leaves the node outside the tree and z unused; keeping such a node alive is then
// up to the caller.
inline engine::Node* namedNode(const std::string& name, engine::Node* parent, int z = 0) {
    engine::Node* n = engine::Node::create();
    n->setName(name);
    if (parent) parent->addChild(n, z);
    return n;
}

struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    // The separator goes in only once something has been written, so {"a", "b"} gives "a b" and an
    // empty journal gives "", which tests compare against to show that nobody was called.
    std::string joined() const {
        std::string out;
        for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

// A keyboard listener that writes its name on every key press.
inline engine::EventListenerKeyboard* keyProbe(Journal* j, const std::string& name) {
    auto* l = engine::EventListenerKeyboard::create();
    // The name is copied but the journal is held by pointer, so the journal must still exist
    // whenever the listener can be called.
    l->onKeyPressed = [j, name](engine::EventKeyboard::KeyCode, engine::Event*) { j->add(name); };
    return l;
}

// A one-by-one touch listener writing "<name>:<phase><id>"; takes touches when `claim`.
inline engine::EventListenerTouchOneByOne* touchProbe(Journal* j, const std::string& name, bool claim,
                                                      bool swallow) {
    auto* l = engine::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The begin is written before the answer is given, so a declined touch still leaves its "b"
    // line; with claim false no later phase should follow it.
    l->onTouchBegan = [j, name, claim](engine::Touch* t, engine::Event*) {
        j->add(name + ":b" + std::to_string(t->getID()));
        return claim;
    };
    l->onTouchMoved = [j, name](engine::Touch* t, engine::Event*) { j->add(name + ":m" + std::to_string(t->getID())); };
    l->onTouchEnded = [j, name](engine::Touch* t, engine::Event*) { j->add(name + ":e" + std::to_string(t->getID())); };
    l->onTouchCancelled = [j, name](engine::Touch* t, engine::Event*) {
        j->add(name + ":c" + std::to_string(t->getID()));
    };
    return l;
}

// An all-at-once listener writing "<name>:<phase><ids>".
inline engine::EventListenerTouchAllAtOnce* allProbe(Journal* j, const std::string& name) {
    auto* l = engine::EventListenerTouchAllAtOnce::create();
    // Builds one handler per phase. Each call writes a single line with the ids run together, so
    // touches 7 and 9 arriving in one call give "map:b79", while two separate calls would give two
    // lines. The phase is kept as a bare pointer, which suits the string literals passed below.
    auto write = [j, name](const char* phase) {
        return [j, name, phase](const std::vector<engine::Touch*>& touches, engine::Event*) {
            std::string ids;
            for (auto* t : touches) ids += std::to_string(t->getID());
            j->add(name + ":" + phase + ids);
        };
    };
    l->onTouchesBegan = write("b");
    l->onTouchesMoved = write("m");
    l->onTouchesEnded = write("e");
    l->onTouchesCancelled = write("c");
    return l;
}

struct EventsFixture {
    // Declared first so that the harness is up before the constructor body creates and runs the
    // scene.
    harness::Harness h;
    engine::Scene* scene = nullptr;
    Journal journal;
    EventsFixture() {
        scene = engine::Scene::create();
        h.run(scene);
    }
};

}  // namespace events_test
