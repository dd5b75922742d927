// A running scene with one node in it, and a capture of the engine log.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "support/Harness.h"

namespace actions_test {

inline std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        logLines().clear();
        engine::setLogSink([](const std::string& line) { logLines().push_back(line); });
        scene = engine::Scene::create();
        h.run(scene);
        node = engine::Node::create();
        scene->addChild(node);
    }
    void TearDown() override { engine::setLogSink(nullptr); }

    bool logged(const std::string& part) const {
        for (const std::string& line : logLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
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
    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

}  // namespace actions_test
