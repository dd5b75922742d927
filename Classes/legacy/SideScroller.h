// The side-scrolling game's operations that both worlds carry alike: the
// screen shakes, the hero's immunity after a revive, the warp beam, the
// boss's blasts and the sparkles around the great ball. A world calls these from its own members with the node its
// pieces go into (the editor world's spriteBatch, the battle world's batch);
// the warp's scene change and the HUD calls stay with each world. Nothing in
// the game reaches them but the editor world's shake.
#pragma once
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "render/Animation.h"
#include "render/AnimationCache.h"
#include "render/Sprite.h"

namespace sideScroller {

inline constexpr float kShakeStep = 0.07f, kShakeReach = 4;
inline constexpr int kWarpShakes = 6;
inline constexpr float kWarpDelay = 4.0f;
inline constexpr int kNoWarp = -9999;  // indexToWarp while no warp is pending
// The beam's two animations, each beside its first frame; the beam sprite shows the blue one's.
inline constexpr const char* kBlueBeamLook[] = {"blueBeamVertical0.png", "blueBeam"};
inline constexpr const char* kRedBeamLook[] = {"redBeamVertical0.png", "redBeam"};
inline constexpr const char* kBlueBeam = kBlueBeamLook[1];
inline constexpr const char* kRedBeam = kRedBeamLook[1];
inline constexpr float kImmortalTick = 0.1f;
inline constexpr const char* kImmortalKey = "immortalForAWhile";

// The small setters and the empty operations both worlds carry; World names the members.
template <class World>
class SideScrollerCalls {
public:
    void shakeScreenFirst() { self().extraCameraPos = engine::Vec2(1, 0); }
    void shakeScreenSecond() { self().extraCameraPos = engine::Vec2(-1, 0); }
    void shakeScreenEnd() { self().extraCameraPos = engine::Vec2::ZERO; }
    void stopWoongSound() { self().readyToMove = true; }
    void releaseCustomMovingCamera() { self().isCameraInCustomMoving = false; }
    void getDown() {}
    void dialogFinished(engine::Ref*) {}
    void checkEnding() {}
    void warpOut() {}
    void makeGate(float) {}
    void testSchedule(float) {}
    void entranceSchedule(float) {}
    void registerScriptAccelerateHandler(int) {}
    void setPlayerPosition(engine::Vec2) {}
    void Dispose() {}
    // The player's side is immune for `sec` seconds: indestructableTime counts down every 0.1 s and the
    // count stops once it is below 0. Nothing in this game reads the time.
    void immortalForSec(int sec) {
        World& world = self();
        world.indestructableTime = float(sec);
        world.schedule([&world](float dt) { world.immortalForAWhile(dt); }, kImmortalTick, kImmortalKey);
    }
    void immortalForAWhile(float dt) {
        World& world = self();
        world.indestructableTime -= dt;
        if (world.indestructableTime < 0) world.unschedule(kImmortalKey);
    }

protected:
    ~SideScrollerCalls() = default;

private:
    World& self() { return static_cast<World&>(*this); }
};

// Runs `count` shakes on `layer`, each (4, 0) and back in 0.07 s steps, as one sequence: it ends where it began.
void shake(engine::Node* layer, int count);

// The warp beam is red for a warp to the stage being played and on a boss map not yet set up.
template <class World>
const char* warpBeamAnimation(const World& world) {
    return world.stageIndex == world.indexToWarp || (world.isBossMap && !world.isSetStageDone) ? kRedBeam : kBlueBeam;
}

// The beam drops onto the layer's origin, plays its animation and goes; the layer shakes six times, and
// 0.72 s in the sound stops (stopWoongSound).
template <class World>
void showWarpAnimation(World& world, engine::Node* batch) {
    using namespace engine;
    constexpr int kBeamZ = 11;
    constexpr float kBeamScaleX = 2, kBeamScaleY = 10, kBeamDrop = 100, kBeamDropTime = 0.05f, kSoundStop = 0.72f;
    Sprite* beam = batch ? Sprite::createWithSpriteFrameName(kBlueBeamLook[0]) : nullptr;
    if (beam) {
        beam->setAnchorPoint(Vec2(0.5f, 0));
        beam->setScaleY(kBeamScaleY);
        beam->setScaleX(kBeamScaleX);
        batch->addChild(beam, kBeamZ);
        const char* name = warpBeamAnimation(world);
        Animation* animation = AnimationCache::getInstance()->getAnimation(name);
        if (!animation) log("showWarpAnimation: no animation \"%s\"; the beam goes at once", name);
        World* owner = &world;
        beam->runAction(Sequence::create(animation ? static_cast<FiniteTimeAction*>(Animate::create(animation))
                                                   : DelayTime::create(0),
                                         CallFunc::create([owner] { owner->checkEnding(); }), RemoveSelf::create()));
        beam->setPosition(Vec2(0, kBeamDrop));
        beam->runAction(MoveTo::create(kBeamDropTime, Vec2::ZERO));
    }
    World* owner = &world;
    world.runAction(Sequence::create(DelayTime::create(kSoundStop), CallFunc::create([owner] { owner->stopWoongSound(); })));
    world.shakeScreen(kWarpShakes);
}

// After 4 s the world goes to its next scene.
template <class World>
void warpLater(World& world) {
    World* owner = &world;
    world.runAction(
        engine::Sequence::create(engine::DelayTime::create(kWarpDelay), engine::CallFunc::create([owner] {
                                     owner->goToNextScene();
                                 })));
}

// The flag of the next scene: a stage of 0 or more that is no boss map.
template <class World>
bool nextSceneFlag(const World& world) {
    return world.stageIndex >= 0 && !world.isBossMap;
}

// One blast at the boss, of one of two kinds by even chance.
template <class World>
void bossExplode(World& world) {
    constexpr int kFireBlast = 10, kSmokeBlast = 4;
    if (!world.theBoss) return;
    const engine::Vec2 at = world.theBoss->getPosition();
    if (rand() % 2 == 0) {
        const float dx = float(rand() % 20 - 10), dy = float(rand() % 30 - 30);
        world.runEffect(kFireBlast, at + engine::Vec2(dx, dy));
    } else {
        const float dx = float(rand() % 20 - 10), dy = float(rand() % 20 - 30);
        world.runEffect(kSmokeBlast, at + engine::Vec2(dx, dy));
    }
}

// Three blinking sparkles within 6 points of the great ball that rise and go after 1.0 to 2.8 s.
template <class World>
void creatingStarToGreatBall(World& world, engine::Node* batch) {
    using namespace engine;
    constexpr int kSparkles = 3, kSparkleZ = 100;
    constexpr float kSparkleScale = 0.1f, kSparkleReach = 6, kBlinkFade = 0.05f;
    if (!world.greatBall || !batch) return;
    for (int i = 0; i < kSparkles; ++i) {
        Sprite* sparkle = Sprite::createWithSpriteFrameName("whiteCircle.png");
        if (!sparkle) return;
        sparkle->setScale(kSparkleScale);
        sparkle->setPosition(GameManager::getRandomPosInCicle(world.greatBall->getPosition(), kSparkleReach));
        batch->addChild(sparkle, kSparkleZ);
        const uint8_t dim = uint8_t(rand() % 50 + 50);
        const float wait = float(rand() % 40) / 100.0f;
        sparkle->runAction(RepeatForever::create(Sequence::create(
            FadeTo::create(kBlinkFade, dim), DelayTime::create(wait), FadeTo::create(kBlinkFade, 240))));
        const float life = 1.0f + float(rand() % 10) * 0.2f;
        const float rise = float(rand() % 10 + 16);
        sparkle->runAction(Sequence::create(MoveBy::create(life, Vec2(0, rise)), RemoveSelf::create()));
    }
}

}  // namespace sideScroller
