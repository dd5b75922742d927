/*
 * Runs the frame and takes scenes through their life-cycle calls. replaceScene() parks the new
 * scene in _nextScene, and mainLoop() applies it after the scheduler has run, so a handler called
 * by the scheduler does not lose its scene while it is still running. A TransitionFade stands in
 * as the running scene and hands over the incoming one through takeInScene(). end() leaves a
 * request that the next mainLoop() answers with purge(), after which frames do nothing until
 * reset().
 */
#include "core/Director.h"

#include <cmath>

#include "base/Log.h"
#include "base/Ref.h"
#include "core/ActionManager.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "core/Transition.h"
#include "events/EventDispatcher.h"
#include "events/InputDispatch.h"
#include "render/Renderer.h"

namespace engine {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    // Never destroyed: nodes may outlive static destruction order.
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::peekInstance() { return g_director; }

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()),
      _nullRenderer(std::make_unique<NullRenderer>()) {
    // The null renderer stands in until setRenderer() is called, so frames can run without a real
    // one. _renderer is a plain pointer; ownership stays with _nullRenderer.
    _renderer = _nullRenderer.get();
    _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM,
                               [this](float dt) { _actionManager->update(dt); });
}

void Director::setOpenGLView(GLView* view) {
    if (view == _view) return;
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
}

// The fallback size without a view equals the frame a new GLView starts with, so layout code gets
// the same numbers either way.
Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size(1184, 667); }
Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size(1184, 667); }
Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2(); }
Vec2 Director::convertToGL(const Vec2& p) const { return _view ? _view->frameToDesign(p) : p; }
Vec2 Director::convertToUI(const Vec2& p) const { return _view ? _view->designToFrame(p) : p; }

bool Director::isInTransition() const { return dynamic_cast<TransitionFade*>(_runningScene) != nullptr; }

void Director::setAnimationInterval(double interval) {
    // A comparison with NaN is false, so the negated form refuses NaN together with zero and
    // negative values. Infinity passes that test and needs its own.
    if (!(interval > 0) || std::isinf(interval)) {
        log("Director::setAnimationInterval: invalid interval %f refused", interval);
        return;
    }
    _animationInterval = interval;
}

void Director::runWithScene(Scene* scene) {
    if (_runningScene) {
        log("Director::runWithScene: a scene is already running; use replaceScene");
        return;
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene refused");
        return;
    }
    if (_nextScene) {
        log("Director::replaceScene: a scene change is already pending this frame; refused");
        return;
    }
    if (scene == _runningScene) {
        log("Director::replaceScene: the scene is already running; refused");
        return;
    }
    // This reference passes from _nextScene to _runningScene without another retain. If the scene
    // is never applied, purge() gives it back.
    scene->retain();
    _nextScene = scene;
}

void Director::applyNextScene() {
    Scene* next = _nextScene;
    // The slot is freed before any life-cycle call, so a handler that calls replaceScene() during
    // the change can queue a scene for the next frame.
    _nextScene = nullptr;

    // A transition still running is completed first.
    if (auto* running = dynamic_cast<TransitionFade*>(_runningScene)) {
        running->finishNow();
        // The incoming scene is taken out before the transition is cleaned up and released. No
        // retain follows, because the reference comes with the pointer.
        Scene* in = running->takeInScene();
        running->onExit();
        running->cleanup();
        running->release();
        _runningScene = in;
        if (in) in->onEnterTransitionDidFinish();
    }

    if (auto* transition = dynamic_cast<TransitionFade*>(next)) {
        transition->start(_runningScene);  // the transition takes over our reference
        _runningScene = transition;
        transition->onEnter();
        // The outgoing scene gets no exit or cleanup call here, as the transition now holds it.
        return;
    }

    if (_runningScene) {
        Scene* old = _runningScene;
        // Exit handlers that ask for the running scene get null and not a scene that is half torn
        // down.
        _runningScene = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    _runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    if (_ended) return;
    if (_purgeRequested) {
        purge();
        _ended = true;
        return;
    }
    if (!_animating) return;
    if (!(dt >= 0) || std::isinf(dt)) {
        log("Director::mainLoop: invalid frame time %f; using 0", dt);
        // The frame still runs with a step of 0, so pending scene changes and drawing go on.
        dt = 0;
    }
    _deltaTime = dt;
    _totalTime += dt;
    ++_totalFrames;

    _scheduler->update(dt);

    // This comes after the scheduler, which may have finished the fade in this very frame, and
    // before drawing, so the incoming scene is drawn directly as the running scene.
    if (auto* transition = dynamic_cast<TransitionFade*>(_runningScene); transition && transition->isFinished()) {
        Scene* in = transition->takeInScene();
        _runningScene = in;
        transition->onExit();
        transition->cleanup();
        transition->release();
        if (in) in->onEnterTransitionDidFinish();
    }
    if (_nextScene) applyNextScene();

    if (_renderer) {
        _renderer->beginFrame(getVisibleSize());
        if (_runningScene) _runningScene->visit(_renderer, AffineTransform::IDENTITY);
        _renderer->endFrame();
    }
    // Draining last keeps autoreleased objects made during the frame alive until it has been
    // drawn.
    AutoreleasePool::getInstance()->clear();
}

void Director::purge() {
    if (_nextScene) {
        // A pending scene was never entered, so it needs no exit calls, just its reference given
        // back.
        _nextScene->release();
        _nextScene = nullptr;
    }
    if (auto* transition = dynamic_cast<TransitionFade*>(_runningScene)) {
        transition->finishNow();
        Scene* in = transition->takeInScene();
        transition->onExit();
        transition->cleanup();
        transition->release();
        _runningScene = in;
    }
    if (_runningScene) {
        Scene* old = _runningScene;
        _runningScene = nullptr;
        // Exit calls go to a scene that is still running; cleanup and release follow in either
        // case.
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
        old->release();
    }
    _actionManager->removeAllActions();
    AutoreleasePool::getInstance()->clear();
}

void Director::reset() {
    // The scene leaves first, while the scheduler, action manager and dispatcher its exit handlers
    // use are still set up.
    purge();
    _actionManager->reset();
    _scheduler->reset();
    // The scheduler has just lost its schedules, this one included; without it no action on the
    // Director's manager would step.
    _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM,
                               [this](float dt) { _actionManager->update(dt); });
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    InputDispatch::getInstance()->reset();
    AutoreleasePool::getInstance()->clear();
    _purgeRequested = false;
    _ended = false;
    _animating = true;
    _animationInterval = 1.0 / 60;
    _deltaTime = 0;
    _totalTime = 0;
    _totalFrames = 0;
    _renderer = _nullRenderer.get();
    setOpenGLView(nullptr);
}

}  // namespace engine
