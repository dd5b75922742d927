// A running scene with one node in it, and a capture of the engine log.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/Actions.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

namespace actions_test {

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        h.run(scene);
        node = engine::Node::create();
        scene->addChild(node);
    }
    bool logged(const std::string& part) const { return log.contains(part); }
    // Runs one frame at a time and reports the first frame (1-based) after which `done` holds.
    template <class F>
    int framesUntil(F done, int limit = 100000) {
        for (int i = 1; i <= limit; ++i) {
            h.frames(1);
            if (done()) return i;
        }
        return -1;
    }

    harness::Harness h;
    harness::LogCapture log;
    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

}  // namespace actions_test
