// Shared set-up of the render tests: a fresh engine whose relative file names
// resolve under tests/fixtures/render, with the log captured.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "storage/FileUtils.h"
#include "support/Harness.h"

namespace rendertest {

inline std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}
inline void captureLine(const std::string& line) { logLines().push_back(line); }

inline bool logged(const std::string& fragment) {
    for (const std::string& line : logLines())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

class RenderTest : public ::testing::Test {
protected:
    // The harness empties the render caches for every test.
    void SetUp() override {
        engine::FileUtils::getInstance()->addSearchPath("render");
        logLines().clear();
        engine::setLogSink(&captureLine);
        engine::setLogQuiet(true);
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::setLogQuiet(false);
    }
    harness::Harness h;
};

}  // namespace rendertest
