#include "support/Harness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "core/Scene.h"
#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

namespace harness {

int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }

Harness::Harness(float frameWidth, float frameHeight) {
    char pattern[] = "/tmp/mossbrand-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    _tempDir = dir ? dir : "/tmp";
    start(frameWidth, frameHeight);
}

Harness::Harness(const std::string& folder, float frameWidth, float frameHeight) : _tempDir(folder), _ownsDir(false) {
    start(frameWidth, frameHeight);
}

void Harness::start(float frameWidth, float frameHeight) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    auto* view = engine::GLView::createWithRect("Mossbrand", engine::Rect(0, 0, frameWidth, frameHeight));
    director->setOpenGLView(view);
    // Silent null backend with a fresh record of calls, volumes 1, ids from 1.
    engine::AudioEngine::getInstance()->reset();

    // Sheets, animations and textures of an earlier test are not this one's.
    engine::AnimationCache::getInstance()->removeAllAnimations();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();

    // A store left by a test without a harness is saved where it belongs before
    // the next getInstance() opens an empty one in this test's folder.
    engine::UserDefault::destroyInstance();

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();
    files->setWritablePath(_tempDir);
    files->setRootPaths({MOSSBRAND_FIXTURES_DIR});
}

void Harness::useAssetPack() {
    engine::FileUtils::getInstance()->setRootPaths({MOSSBRAND_ASSETS_DIR});
}

void Harness::useAssetLayouts() {
    engine::FileUtils::getInstance()->addSearchPath(std::string(MOSSBRAND_ASSETS_DIR) + "/UI");
}

Harness::~Harness() {
    engine::Director::getInstance()->reset();
    if (_ownsDir) {
        // The folder is removed next, so the store need not be saved; this also
        // stops its writer before the folder goes.
        engine::UserDefault::simulateCrashForTests();
    } else {
        // A given folder outlives the harness: the store is saved in it.
        engine::UserDefault::destroyInstance();
    }
    engine::FileUtils::getInstance()->reset();
    std::error_code ec;
    if (_ownsDir && _tempDir != "/tmp") std::filesystem::remove_all(_tempDir, ec);
}

void Harness::advance(double seconds) { frames(framesFor(seconds)); }

void Harness::frames(int count, float dt) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < count; ++i) director->mainLoop(dt);
}

bool Harness::framesUntil(const std::function<bool()>& condition, double seconds) {
    for (int i = 0; i < framesFor(seconds); ++i) {
        if (condition()) return true;
        frames(1);
    }
    return condition();
}

void Harness::run(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(scene);
    frames(1);
}

}  // namespace harness
