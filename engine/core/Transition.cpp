/*
 * Runs a fade as a scene of its own that draws the covered scene beneath a colour overlay. Once
 * entered, step() advances the time, swaps the scenes at the half and sets the overlay's opacity;
 * _switched keeps the swap to a single time, whether step() or finishNow() gets there first.
 */
#include "core/Transition.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    if (!scene) {
        log("TransitionFade::create: null scene refused");
        return nullptr;
    }
    if (!(duration >= 0) || std::isinf(duration)) {
        log("TransitionFade::create: invalid duration %f; using 0", duration);
        duration = 0;
    }
    auto* t = new TransitionFade();
    t->init();
    t->_duration = duration;
    t->_inScene = scene;
    scene->retain();
    t->_overlay = LayerColor::create(Color4B(color, 0));
    t->addChild(t->_overlay);
    t->autorelease();
    return t;
}

TransitionFade::~TransitionFade() {
    if (_outScene) _outScene->release();
    if (_inScene) _inScene->release();
}

// Does not retain, yet switchScenes() or the destructor releases the scene, so the caller hands
// over a reference.
void TransitionFade::start(Scene* outScene) { _outScene = outScene; }

void TransitionFade::onEnter() {
    Scene::onEnter();
    schedule([this](float dt) { step(dt); }, "transition");
}

void TransitionFade::switchScenes() {
    if (_switched) return;
    _switched = true;
    if (_outScene) {
        Scene* out = _outScene;
        // Cleared before the exit callbacks, so the destructor cannot release the scene a second
        // time.
        _outScene = nullptr;
        out->onExitTransitionDidStart();
        out->onExit();
        out->cleanup();
        out->release();
    }
    if (_inScene) _inScene->onEnter();
}

void TransitionFade::step(float dt) {
    if (_finished) return;
    _elapsed += dt;
    double half = _duration / 2.0;
    if (_elapsed + 1e-6 >= half) switchScenes();
    double alpha;
    // A zero duration switches and finishes in the first step; this branch avoids dividing by
    // zero.
    if (half <= 0) {
        alpha = 0;
    } else if (!_switched) {
        alpha = std::min(1.0, _elapsed / half);
    } else {
        // For duration 2, elapsed 0.5 and 1.5 both give alpha 0.5, an opacity of 128.
        alpha = std::max(0.0, 1.0 - (_elapsed - half) / half);
    }
    _overlay->setOpacity(static_cast<uint8_t>(std::lround(alpha * 255)));
    if (_elapsed + 1e-6 >= _duration) _finished = true;
}

void TransitionFade::finishNow() {
    switchScenes();
    _finished = true;
}

Scene* TransitionFade::takeInScene() {
    Scene* in = _inScene;
    // Clearing the pointer keeps the destructor from releasing the reference that now belongs to
    // the caller.
    _inScene = nullptr;
    return in;
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!_switched) {
        if (_outScene) _outScene->visit(renderer, parentTransform);
    } else if (_inScene) {
        _inScene->visit(renderer, parentTransform);
    }
    Scene::visit(renderer, parentTransform);
}

}  // namespace engine
