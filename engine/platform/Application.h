// Application: the game's side of the app life cycle. The host (the desktop
// program or the test harness) creates the game's subclass, then calls
// initGLContextAttrs() before the window exists, applicationDidFinishLaunching()
// once, and the background / foreground pair any number of times.
#pragma once

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

private:
    static Application* s_instance;
};

}  // namespace engine
