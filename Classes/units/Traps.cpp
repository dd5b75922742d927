/*
 * Builds four kinds of trap through one shared helper, which initialises, autoreleases and marks
 * each immortal before create() sets its own traits. The spike and the wall change state on
 * scheduled ticks, while the axe and the knife repeat a rotation action. The wall turns in two
 * steps: encounteredWall() raises isReadyToMove and the next update() consumes it.
 */
#include "units/Traps.h"

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"

using namespace engine;

namespace {

// Runs the node's plain init and hands it to the autorelease pool; null (deleted) when init fails.
template <class Trap>
Trap* made(Trap* trap) {
    // The qualified call runs Sprite's own init, not an override. On failure a direct delete works
    // because the object is not yet in the autorelease pool.
    if (!trap->Sprite::init()) {
        delete trap;
        return nullptr;
    }
    trap->autorelease();
    trap->immortal = true;
    return trap;
}

}  // namespace

HiddenSpike* HiddenSpike::create() {
    HiddenSpike* spike = made(new HiddenSpike());
    if (!spike) return nullptr;
    spike->canMove = false;
    spike->schedule([spike](float dt) { spike->update(dt); }, kToggleSeconds, "update");
    return spike;
}

void HiddenSpike::update(float) {
    isDamaging = !isDamaging;
    GameManager* gm = GameManager::getInstance();
    if (isDamaging)
        gm->runAnimation(this, "hiddenSpikeOn", false, false);
    else
        gm->runAnimation(this, "hiddenSpikeOff", false, false);
}

SpikeWall* SpikeWall::create() {
    SpikeWall* wall = made(new SpikeWall());
    if (!wall) return nullptr;
    wall->canMove = false;
    wall->wantsToGoLeft = true;
    wall->wantsToGoRight = false;
    wall->schedule([wall](float dt) { wall->update(dt); }, kTurnSeconds, "update");
    return wall;
}

void SpikeWall::encounteredWall() {
    // The flag must be tested before it is set below, or no hit would shake the screen.
    if (wantsToGoRight && !isReadyToMove)
        if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->shakeScreen(2);
    isReadyToMove = true;
}

void SpikeWall::update(float) {
    if (!isReadyToMove) return;
    // Created opposite and flipped together, so one direction holds at a time: the first turn
    // gives right at 100, the second left at 10.
    wantsToGoLeft = !wantsToGoLeft;
    wantsToGoRight = !wantsToGoRight;
    extraSpeed = wantsToGoRight ? kRightSpeed : kLeftSpeed;
    isReadyToMove = false;
}

SwingAxe* SwingAxe::create() {
    SwingAxe* axe = made(new SwingAxe());
    if (!axe) return nullptr;
    axe->canMove = false;
    axe->setAnchorPoint(Vec2(0.5f, -2.0f));
    axe->runAction(RepeatForever::create(RotateBy::create(1.0f, kDegreesPerSecond)));
    return axe;
}

FlyingKnife* FlyingKnife::create() {
    FlyingKnife* knife = made(new FlyingKnife());
    if (!knife) return nullptr;
    knife->monitoringDistance = kMonitoringDistance;
    knife->runAction(RepeatForever::create(RotateBy::create(kTurnSeconds, 360)));
    return knife;
}
