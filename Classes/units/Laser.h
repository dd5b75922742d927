// Laser: the straight beam of the action game, a sprite that charges with
// particles, reaches along its angle until the first obstacle rectangle or
// enemy (at most 200 points), glows where it ends and pulses in thickness
// every 0.07 s step. A world keeps it in its `laser` member while the beam is
// attached; nothing in the game makes one.
//
// The range march shared with Lightning: from 10 points out, one point at a
// time up to 200, the probe stops at the first rectangle (or, for the laser,
// enemy box) holding it; without a hit it ends at 201.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Vector.h"
#include "render/Sprite.h"

class EnemyBase;

namespace beamMarch {
inline constexpr float kFirstStep = 10, kMaxLength = 200;
inline constexpr double kPi = 3.14;  // the action game's own
// The unit direction of a clockwise angle in degrees.
engine::Vec2 direction(float angle);
// The length reached from `origin` along `angle`; `hit` (when given) gets the first enemy whose box holds a
// probe, null when the march stopped at a rectangle or went its whole length.
float march(engine::Vec2 origin, float angle, float maxLength, const std::vector<engine::Rect>& rects,
            const engine::Vector<EnemyBase*>* enemies, EnemyBase** hit);
}  // namespace beamMarch

class Laser : public engine::Sprite {
public:
    static constexpr float kStepSeconds = 0.07f, kPulseTurn = 0.05f, kPulseStep = 0.1f;
    // `laserName` and `gatheringName` are image files; `hitAniName` a cached animation of the end glow.
    static Laser* create(const std::string& laserName, const std::string& gatheringName, const std::string& hitAniName);

    float gatheringInterval = 0.2f, gatheringIntervalMax = 0.2f;
    float laserAngle = 0;  // degrees, clockwise like the engine's rotation
    float scaleY = 1.0f;   // the beam's thickness factor
    float timer = 0;       // seconds since the last thickness turn
    bool gointUp = false;  // the thickness grows
    std::string gatheringImageName;
    engine::Sprite* sptHit = nullptr;
    engine::Sprite* sptBeam = nullptr;
    std::vector<engine::Rect> rectArray;     // obstacles, in the laser's parent's coordinates
    engine::Vector<EnemyBase*> enemyArray;   // enemies the beam can hit
    float maxLength = beamMarch::kMaxLength;
    EnemyBase* hitEnemy = nullptr;  // the enemy the beam touches now, or null (one of enemyArray)
    engine::Vec2 endPos;
    bool isGatheringOn = false, isHitOn = false;

    void setLaser(engine::Vec2 startPos, float angle);
    void setLaserOn(bool) { setVisible(true); }
    // The end glow loops another cached animation.
    void changeLook(const std::string& animationName);
    // One beam step; nothing while the laser is hidden.
    void updateLaser(float dt);
};
