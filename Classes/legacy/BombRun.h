// The action game's screen-clearing bomb, as both worlds run it: the fight
// freezes, the marked enemy shots are destroyed one per 0.1 s and the marked
// enemies flashed one per 0.1 s, each with a flash and a jolt of the view,
// then every marked enemy takes one point of blast and the fight resumes.
//
// A world holds the marks (BombTargets) and calls these steps from its own
// schedules; it lends the layer the flashes go into, the list of falling
// shots (tag 19) when it has one, and what a kill is worth (the editor world
// rolls its rewards, the battle world gives none). The marks are kept for more
// than a second, so a mark that has left the world meanwhile is skipped.
#pragma once
#include <cstdlib>
#include <functional>

#include "base/Geometry.h"

#include "actions/Actions.h"
#include "base/Log.h"
#include "base/Vector.h"
#include "render/Sprite.h"
#include "units/EnemyBase.h"
#include "units/Movable.h"

struct BombTargets {
    engine::Vector<Movable*> bombTargetMissileArray;   // enemy shots to destroy, first to last
    engine::Vector<EnemyBase*> bombTargetEnemyArray;   // enemies to hit
    int bombTargetEnemyIndex = 0;                      // next enemy to flash
};

namespace bombRun {

inline constexpr float kFirstStepDelay = 1.0f, kStepInterval = 0.1f;
inline constexpr const char* kMissileSweepKey = "doTheBombToMissiles";
inline constexpr const char* kEnemySweepKey = "doTheBombToEnemies";
// Shot tags and the flight list each is kept in.
enum ShotTag : int { kStraight = 15, kChasing = 16, kCustom = 18, kFalling = 19 };

// The flash at a target and the jolt of the world layer, `reach` points at most either way.
inline void flashAndJolt(engine::Node* worldLayer, engine::Node* flashLayer, const engine::Vec2& at, int reach) {
    using namespace engine;
    if (flashLayer) {
        Sprite* flash = Sprite::createWithSpriteFrameName("pelkFace.png");
        if (flash) {
            flash->setPosition(at);
            flashLayer->addChild(flash);
            flash->runAction(Spawn::create(Sequence::create(ScaleTo::create(0.5f, 5), RemoveSelf::create()),
                                           FadeOut::create(0.5f)));
        }
    }
    const Vec2 rest = worldLayer->getPosition();
    const Vec2 offset(float(rand() % (2 * reach) - reach), float(rand() % (2 * reach) - reach));
    worldLayer->runAction(Sequence::create(MoveBy::create(0.05f, offset), MoveTo::create(0.05f, rest)));
}

template <class List>
void pauseAll(const List& list, bool pause) {
    for (auto* node : list) pause ? node->pause() : node->resume();
}

// Freezes or resumes what the bomb freezes: the enemies and both sides' shots.
template <class World>
void freezeFight(World& world, bool freeze) {
    pauseAll(world.enemyArray, freeze);
    pauseAll(world.heroMissileArray, freeze);
    pauseAll(world.enemyMissileArray, freeze);
    world.isPaused = freeze;
}

// The flight list of a shot's tag; null for tags without one.
template <class World>
engine::Vector<Movable*>* flightList(World& world, int tag, engine::Vector<Movable*>* fallingShots) {
    switch (tag) {
        case kStraight: return &world.straightMovingArray;
        case kChasing: return &world.chasingMissileArray;
        case kCustom: return &world.customMovingArray;
        case kFalling: return fallingShots;
        default: return nullptr;
    }
}

// One step of the shot sweep; once no mark is left it hands over to the enemy sweep. True when it handed over.
template <class World>
bool sweepMissiles(World& world, engine::Node* flashLayer, engine::Vector<Movable*>* fallingShots) {
    engine::log("doTheBombToMissiles");
    auto& marks = world.bombTargetMissileArray;
    // A shot that was spent meanwhile has left its layer: drop its mark.
    while (!marks.empty() && !marks.front()->getParent()) marks.erase(marks.begin());
    if (!marks.empty()) {
        Movable* shot = marks.front();
        shot->retain();
        flashAndJolt(&world, flashLayer, shot->getPosition(), 18);
        if (engine::Vector<Movable*>* list = flightList(world, shot->getTag(), fallingShots)) list->eraseObject(shot);
        marks.erase(marks.begin());
        world.enemyMissileArray.eraseObject(shot);
        shot->removeFromParentAndCleanup(true);
        shot->release();
        return false;
    }
    world.unschedule(kMissileSweepKey);
    return true;
}

// One step of the enemy sweep: the next mark flashes; after the last, the blast and the fight resumes.
template <class World>
void sweepEnemies(World& world, engine::Node* flashLayer, const std::function<void(EnemyBase*)>& reward) {
    auto& marks = world.bombTargetEnemyArray;
    auto inWorld = [&world](EnemyBase* enemy) { return enemy->getParent() && world.enemyArray.contains(enemy); };
    while (world.bombTargetEnemyIndex < int(marks.size())) {
        EnemyBase* enemy = marks.at(world.bombTargetEnemyIndex++);
        if (!inWorld(enemy)) continue;
        flashAndJolt(&world, flashLayer, enemy->getPosition(), 9);
        return;
    }
    world.unschedule(kEnemySweepKey);
    freezeFight(world, false);
    const engine::Vector<EnemyBase*> hit = marks;  // the marks stay held while kills leave the lists
    for (EnemyBase* enemy : hit) {
        if (!inWorld(enemy) || enemy->untouchable) continue;
        enemy->energy -= 1;
        if (enemy != world.theBoss) {
            const engine::Vec2 push = enemy->isTowardLeft ? engine::Vec2(2, 2) : engine::Vec2(-2, 2);
            enemy->setPosition(enemy->getPosition() + push);
            enemy->desiredPosition += push;
        }
        world.showDamage(1, enemy->getPosition());
        if (enemy->energy >= 1) {
            enemy->blinkForAWhile();
            continue;
        }
        world.runEffect(1, enemy->getPosition());
        if (reward) reward(enemy);
        world.enemyArray.eraseObject(enemy);
        world.MovableArray.eraseObject(enemy);
        enemy->removeFromParentAndCleanup(true);
    }
    marks.clear();
}

}  // namespace bombRun
