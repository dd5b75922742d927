// mossbrand: the desktop host. For now it runs the launch headless for a
// number of frames and reports what it did.
//   --frames N     frames of 1/60 s to run (default 120)
//   --assets DIR   the asset pack (default: ./assets, else the one beside the build)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/AppDelegate.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "core/GameManager.h"
#include "core/Scene.h"
#include "platform/HostActivity.h"
#include "storage/FileUtils.h"

namespace {
std::string findAssetPack(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::canonical(fs::path("/proc/self/exe"), ec);
    if (ec) exe = fs::absolute(argv0, ec);
    const fs::path candidates[] = {fs::current_path(ec) / "assets", exe.parent_path() / "assets",
                                   exe.parent_path() / ".." / ".." / "assets"};
    for (const fs::path& dir : candidates)
        if (fs::is_directory(dir / "Language", ec)) return fs::weakly_canonical(dir, ec).string();
    return "assets";
}
}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    std::string assets;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--assets") && i + 1 < argc) assets = argv[++i];
    }
    if (assets.empty()) assets = findAssetPack(argv[0]);
    engine::FileUtils::getInstance()->setRootPaths({assets});

    // The desktop stands in for the phone's host activity (videos, sign-in, ...), configured by local.cfg.
    engine::HostActivity::getInstance()->installDesktopMethods();
    AppDelegate app;
    app.initGLContextAttrs();
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createWithRect("Mossbrand", engine::Rect(0, 0, 1184, 667)));
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "mossbrand: launch failed\n");
        return 1;
    }
    for (int i = 0; i < frames; ++i) director->mainLoop(static_cast<float>(director->getAnimationInterval()));
    engine::Size visible = director->getVisibleSize();
    std::printf("mossbrand %s: launched headless from %s, ran %u frames, visible %.0f x %.0f design units, scene %s\n",
                GameManager::getInstance()->version, assets.c_str(), director->getTotalFrames(), visible.width,
                visible.height, director->getRunningScene() ? "running" : "none");
    director->end();
    director->mainLoop(0);
    return 0;
}
