// Shared set-up of the render tests: a fresh engine (the harness also empties
// the render caches) whose relative file names resolve under
// tests/fixtures/render, with the log captured.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "storage/FileUtils.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

namespace rendertest {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->addSearchPath("render"); }
    bool logged(const std::string& fragment) const { return logs.contains(fragment); }

    harness::Harness h;
    harness::LogCapture logs;
};

}  // namespace rendertest
