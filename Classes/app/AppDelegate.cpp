#include "app/AppDelegate.h"

#include "core/Director.h"
#include "core/GLView.h"
#include "core/Scene.h"

using namespace engine;

namespace {
constexpr float kDesignWidth = 2368, kDesignHeight = 1334;
}

void AppDelegate::initGLContextAttrs() {
    GLContextAttrs attrs;  // RGBA 8888, depth 24, stencil 8, no multisampling
    Application::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(GLView::create("Mossbrand"));
    director->setAnimationInterval(1.0 / 60);
    GLView* view = director->getOpenGLView();
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::SHOW_ALL);
    Size frame = view->getFrameSize();
    bool taller = frame.height / frame.width > kDesignHeight / kDesignWidth;
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                  taller ? ResolutionPolicy::FIXED_WIDTH : ResolutionPolicy::FIXED_HEIGHT);
    director->runWithScene(Scene::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
