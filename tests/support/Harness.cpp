#include "support/Harness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/Director.h"
#include "core/GLView.h"
#include "core/Scene.h"

namespace harness {

int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }

Harness::Harness(float frameWidth, float frameHeight) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    auto* view = engine::GLView::createWithRect("Mossbrand", engine::Rect(0, 0, frameWidth, frameHeight));
    director->setOpenGLView(view);

    char pattern[] = "/tmp/mossbrand-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    _tempDir = dir ? dir : "/tmp";
}

Harness::~Harness() {
    engine::Director::getInstance()->reset();
    std::error_code ec;
    if (_tempDir != "/tmp") std::filesystem::remove_all(_tempDir, ec);
}

void Harness::advance(double seconds) { frames(framesFor(seconds)); }

void Harness::frames(int count, float dt) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < count; ++i) director->mainLoop(dt);
}

void Harness::run(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(scene);
    frames(1);
}

}  // namespace harness
