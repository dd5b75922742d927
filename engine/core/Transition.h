// Fade-through-colour scene transition. For duration d: the old scene stays
// on screen while a colour layer fades in over d/2; at full colour the old
// scene exits (and is cleaned up) and the new scene enters (onEnter); the
// colour then fades out over the new scene for d/2, after which the new scene
// becomes the running scene and gets onEnterTransitionDidFinish.
#pragma once
#include "core/Layer.h"
#include "core/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    ~TransitionFade() override;

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    bool hasSwitched() const { return _switched; }

    // Called by the Director when the transition replaces `outScene`.
    void start(Scene* outScene);
    // Jumps to the end: the new scene is entered if it was not yet.
    void finishNow();

    bool isFinished() const { return _finished; }
    // Hands the new scene to the caller with a reference of its own.
    Scene* takeInScene();

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    void onEnter() override;

private:
    void step(float dt);
    void switchScenes();

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    LayerColor* _overlay = nullptr;
    float _duration = 0;
    double _elapsed = 0;
    bool _switched = false;
    bool _finished = false;
};

}  // namespace engine
