// mossbrand: the desktop host. For now it runs the launch headless for a
// number of frames and reports what it did.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/AppDelegate.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "core/Scene.h"
#include "platform/HostActivity.h"

int main(int argc, char** argv) {
    int frames = 120;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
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
    std::printf("mossbrand: launched headless, ran %u frames, visible %.0f x %.0f design units, scene %s\n",
                director->getTotalFrames(), visible.width, visible.height,
                director->getRunningScene() ? "running" : "none");
    director->end();
    director->mainLoop(0);
    return 0;
}
