// Traps of the action game, each an immortal map object whose caller gives it
// its picture: spikes that pop out of the ground and back every 2 s
// (HiddenSpike), a spiked wall that rolls right fast, shakes the battle world
// when it hits a wall and creeps back left (SpikeWall), an axe swinging on a
// pivot two heights above its blade (SwingAxe) and a spinning flying knife
// (FlyingKnife). Every create() hands back an autoreleased object. Nothing in
// the game makes one.
#pragma once
#include "units/EnemyBase.h"

class HiddenSpike : public EnemyBase {
public:
    static constexpr float kToggleSeconds = 2.0f;
    static HiddenSpike* create();
    // Out (hurting) or hidden, by turns, with the matching animation once.
    void update(float dt) override;

protected:
    HiddenSpike() = default;
};

class SpikeWall : public EnemyBase {
public:
    static constexpr float kTurnSeconds = 1.0f;
    static constexpr int kRightSpeed = 100, kLeftSpeed = 10;
    static SpikeWall* create();
    bool isReadyToMove = false;  // a wall was hit: the next tick turns it
    // The next tick turns a wall that hit a wall: right fast, left slowly.
    void update(float dt) override;
    // A hit while rolling right shakes the battle world, once until the turn.
    void encounteredWall() override;

protected:
    SpikeWall() = default;
};

class SwingAxe : public EnemyBase {
public:
    static constexpr float kDegreesPerSecond = 200;
    static SwingAxe* create();

protected:
    SwingAxe() = default;
};

class FlyingKnife : public EnemyBase {
public:
    static constexpr int kMonitoringDistance = 1000;
    static constexpr float kTurnSeconds = 0.5f;
    static FlyingKnife* create();

protected:
    FlyingKnife() = default;
};
