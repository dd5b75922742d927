// Director: owns the running scene, the scheduler, the action manager and the
// event dispatcher, and runs one frame per mainLoop(dt):
//   1. the scheduler (actions first, then updates and timers, then functions
//      posted to the main thread) with dt scaled by the time scale;
//   2. a pending scene change (replaceScene is always applied here, at the end
//      of the frame, even when asked for from inside a handler; a second
//      request in the same frame is refused);
//   3. the visit of the running scene through the renderer;
//   4. the drain of the autorelease pool.
// While the animation is stopped (the app in the background) frames do nothing.
#pragma once
#include <functional>
#include <memory>

#include "base/Color.h"
#include "base/Geometry.h"
#include "core/GLView.h"

namespace engine {

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class Renderer;
class NullRenderer;

class Director {
public:
    static Director* getInstance();
    // The instance if it exists, without creating one (for destructors).
    static Director* peekInstance();

    Scene* getRunningScene() const { return _runningScene; }
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    bool hasPendingScene() const { return _nextScene != nullptr; }
    // True while a fade transition runs.
    bool isInTransition() const;

    void mainLoop(float dt);
    void end() { _purgeRequested = true; }
    bool isEnded() const { return _ended; }

    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return _animationInterval; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    float getDeltaTime() const { return _deltaTime; }
    unsigned getTotalFrames() const { return _totalFrames; }
    double getTotalTime() const { return _totalTime; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view; }
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels (origin top-left) to design units (origin bottom-left), and back.
    Vec2 convertToGL(const Vec2& framePoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;
    // Kept for the launch sequence; a 2D engine without depth has nothing to switch.
    void setProjection2D() {}
    void setDepthTest(bool) {}

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }

    // Back to a fresh state (no scene, no schedules, actions or listeners, frame
    // counters at 0, time scale 1, animation running, no touches down or
    // controllers connected). Used by the test harness.
    void reset();

private:
    Director();
    void applyNextScene();
    void purge();

    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    GLView* _view = nullptr;
    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
    Renderer* _renderer;
    std::unique_ptr<NullRenderer> _nullRenderer;
    double _animationInterval = 1.0 / 60;
    bool _animating = true;
    bool _purgeRequested = false;
    bool _ended = false;
    float _deltaTime = 0;
    double _totalTime = 0;
    unsigned _totalFrames = 0;
};

}  // namespace engine
