/*
 * Keeps a beam up to date on a repeating step. Each step marches from the laser's position to the
 * first obstacle, stores the touched enemy and the end point, then stretches the beam picture and
 * moves the end glow to that length. Callers fill rectArray and enemyArray and place the beam with
 * setLaser; changes show at the next step.
 */
#include "units/Laser.h"

#include <cmath>
#include <cstdlib>

#include "actions/Actions.h"
#include "render/Animation.h"
#include "render/AnimationCache.h"
#include "units/EnemyBase.h"

using namespace engine;

namespace {
constexpr float kHitTurnPerSecond = 460;
constexpr float kParticleReach = 8, kParticleTurnTime = 0.5f, kParticleTurn = 180, kParticleFlight = 0.3f;
constexpr float kParticleEase = 2;
}  // namespace

namespace beamMarch {

// The angle is negated because it runs clockwise while y grows upward: 90 gives about (0, -1).
Vec2 direction(float angle) {
    const double radians = -double(angle) * kPi / 180;
    return Vec2(float(std::cos(radians)), float(std::sin(radians)));
}

float march(Vec2 origin, float angle, float maxLength, const std::vector<Rect>& rects,
            const Vector<EnemyBase*>* enemies, EnemyBase** hit) {
    if (hit) *hit = nullptr;
    const Vec2 step = direction(angle);
    // Nothing nearer than 10 points is probed, and a maxLength below 10 skips the loop and returns
    // 10.
    int length = int(kFirstStep);
    for (; float(length) <= maxLength; ++length) {
        const Vec2 probe = origin + step * float(length);
        // Rectangles are tested before enemies at the same point, so an obstacle shields an enemy
        // whose box overlaps it there.
        for (const Rect& rect : rects)
            if (rect.containsPoint(probe)) return float(length);
        if (!enemies) continue;
        for (EnemyBase* enemy : *enemies) {
            if (!enemy->getBoundingBox().containsPoint(probe)) continue;
            if (hit) *hit = enemy;
            return float(length);
        }
    }
    return float(length);
}

}  // namespace beamMarch

Laser* Laser::create(const std::string& laserName, const std::string& gatheringName, const std::string& hitAniName) {
    auto* laser = new Laser();
    if (!laser->init()) {
        delete laser;
        return nullptr;
    }
    laser->autorelease();
    laser->sptBeam = Sprite::create(laserName);
    if (laser->sptBeam) laser->addChild(laser->sptBeam);
    laser->sptHit = Sprite::create(gatheringName);
    if (laser->sptHit) {
        if (Animation* glow = AnimationCache::getInstance()->getAnimation(hitAniName))
            laser->sptHit->runAction(RepeatForever::create(Animate::create(glow)));
        else
            laser->sptHit->runAction(RepeatForever::create(RotateBy::create(1.0f, kHitTurnPerSecond)));
        laser->addChild(laser->sptHit);
    }
    // Anchored at the middle of the left edge, the beam turns about its start and grows away from
    // it.
    laser->setAnchorPoint(Vec2(0, 0.5f));
    if (laser->sptBeam) laser->sptBeam->setAnchorPoint(Vec2(0, 0.5f));
    laser->schedule([laser](float dt) { laser->updateLaser(dt); }, kStepSeconds, "updateLaser");
    laser->gatheringImageName = gatheringName;
    return laser;
}

void Laser::setLaser(Vec2 startPos, float angle) {
    setPosition(startPos);
    laserAngle = angle;
}

void Laser::changeLook(const std::string& animationName) {
    if (!sptHit) return;
    sptHit->stopAllActions();
    // The old look has already been stopped, so an uncached name leaves the glow still.
    if (Animation* look = AnimationCache::getInstance()->getAnimation(animationName))
        sptHit->runAction(RepeatForever::create(Animate::create(look)));
}

void Laser::updateLaser(float dt) {
    if (!isVisible()) return;
    EnemyBase* touched = nullptr;
    const float length = beamMarch::march(getPosition(), laserAngle, maxLength, rectArray, &enemyArray, &touched);
    hitEnemy = touched;
    endPos = getPosition() + beamMarch::direction(laserAngle) * length;
    setRotation(laserAngle);

    timer += dt;
    // With steps of 0.07 s the 0.05 s limit passes every time, so the direction turns at each
    // step: scaleY goes 1.1, 0.9, 1.0, 0.9, 1.0. The reset to 1 before shrinking keeps rounding
    // errors from adding up.
    if (timer > kPulseTurn) {
        timer = 0;
        gointUp = !gointUp;
        if (!gointUp) scaleY = 1.0f;
    }
    scaleY += gointUp ? kPulseStep : -kPulseStep;

    if (Sprite* particle = Sprite::create(gatheringImageName)) {
        addChild(particle);
        particle->runAction(RotateBy::create(kParticleTurnTime, kParticleTurn));
        // Two separate angles scatter the particles over a square of 8 points each way instead of
        // a circle.
        const double a = double(rand() % 360) * beamMarch::kPi / 180, b = double(rand() % 360) * beamMarch::kPi / 180;
        particle->setPosition(Vec2(float(kParticleReach * std::cos(a)), float(kParticleReach * std::sin(b))));
        // Runs beside the turn above and removes the particle after 0.3 s, cutting the 0.5 s turn
        // short.
        particle->runAction(Sequence::create(
            EaseIn::create(MoveTo::create(kParticleFlight, Vec2(0, getContentSize().height * 0.5f)), kParticleEase),
            RemoveSelf::create()));
    }

    // The width check prevents a division by zero; a picture 50 wide and a length of 120 give a
    // scale of 2.4.
    if (sptBeam && sptBeam->getContentSize().width > 0)
        sptBeam->setScale(length / sptBeam->getContentSize().width, scaleY);
    if (sptHit) sptHit->setPosition(Vec2(length, 0));
}
