// Missiles of the action game in the editor world: made by createMissile or
// released by the guns of fireable traps, moved by their tag (straight,
// chasing, custom paths, falling and bouncing), hitting enemies with the
// damage spread, trailing effects, and stopped by walls. In the editor no
// stage tile is a wall, so a missile leaves the map whole; no editor
// operation makes one.
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "actions/Actions.h"
#include "editor/EditorWorld.h"
#include "editor/EditorWorldShots.h"
#include "render/Animation.h"
#include "render/AnimationCache.h"
#include "render/Sprite.h"
#include "tilemap/TMXTiledMap.h"

using namespace engine;
using editorShots::shotBox;
using editorShots::trailEffect;

namespace {

// createMissile uses this to turn degrees into radians, and chasingMissileUpdate to turn them
// back, so an angle of 90 becomes 1.57 radians. A bearing worked out with it can pass 360
// slightly.
constexpr float kPi = 3.14f;  // the game's own rounding for directions
constexpr int kMissileZ = 11;
constexpr float kHeightReach = 50;  // a hero missile meets only enemies within this height of it
constexpr int kSpreadFrom = 10;     // damage from which a hit spreads
constexpr float kSpreadBase = 0.8f, kSpreadRange = 0.4f;
constexpr float kHop = 2;            // a hit body hops this far up
constexpr float kTrailTick = 0.053f;
constexpr int kTurnStep = 2;         // degrees a chasing missile turns a step
constexpr float kFlashTime = 0.1f, kGrowTime = 0.2f;
const Color3B kFlashColor(250, 100, 100);
constexpr float kRisingBounce = -0.0021f;

const char* const kMissileFrames[] = {"slash.png", "arrow.png", "fire0.png"};
constexpr int kFireKind = 2;
const char* const kFireAnimation = "fire";

}  // namespace

// The flight is one timed action, not a per-step update: the missile joins only the hero or the
// enemy list, never straightMovingArray, so gravityUpdateForStraight does not move it a second
// time. The unnamed bool is ignored. Returns null when no missile can be made.
Movable* EditorWorld::createMissile(int kind, int damage, bool, float time, int angle, int speed, Vec2 position,
                                    bool fromEnemy, const std::string& weaponName) {
    // Kinds beyond the three pictures fly as a slash.
    const bool known = kind >= 0 && kind < int(std::size(kMissileFrames));
    Movable* missile = Movable::createMovable(kStraightMissile, damage, 0, kMissileFrames[known ? kind : 0]);
    if (!missile) return nullptr;
    // Without a cached animation the missile keeps its still picture.
    if (kind == kFireKind)
        if (Animation* fire = AnimationCache::getInstance()->getAnimation(kFireAnimation))
            missile->runAction(RepeatForever::create(Animate::create(fire)));
    // A weapon name replaces the picture chosen by kind: "bow" asks for the frame "bowMs.png".
    if (!weaponName.empty()) missile->setSpriteFrame(weaponName + "Ms.png");
    if (spriteBatch) spriteBatch->addChild(missile, kMissileZ);
    missile->setPosition(position);
    // Speed is in pixels per second: 300 for 2 seconds gives 600 pixels, and at angle 90 nearly
    // all of it goes upward.
    const float distance = float(speed) * time;
    const float a = float(angle) * kPi / 180.0f;
    // Reaching the end of the path takes the missile out through missileMoveDone. A missile that
    // hits something earlier has its actions stopped by dropMissile, so this callback does not
    // follow.
    missile->runAction(Sequence::create(MoveBy::create(time, Vec2(distance * std::cos(a), distance * std::sin(a))),
                                        CallFuncN::create([this](Node* n) { missileMoveDone(n); })));
    // At angle 90, straight up, the rotation is 0, so missile pictures have to be drawn pointing
    // up.
    missile->setRotation(float(90 - angle));
    (fromEnemy ? enemyMissileArray : heroMissileArray).pushBack(missile);
    return missile;
}

// Ends a flight that ran its course, and also serves checkForAndResolveCollisionsForMissile for
// custom missiles. It leaves the chasing, straight and bouncing lists alone.
void EditorWorld::missileMoveDone(Ref* ref) {
    auto* missile = dynamic_cast<Movable*>(ref);
    if (!missile) return;
    // The lists and the parent may hold the last references, and this can run inside the missile's
    // own action, so the object has to outlive the call.
    missile->retain();
    missile->autorelease();
    heroMissileArray.eraseObject(missile);
    enemyMissileArray.eraseObject(missile);
    customMovingArray.eraseObject(missile);
    missile->stopAllActions();
    missile->removeFromParentAndCleanup(true);
}

// Lets a chasing missile fly on in a straight line. Tag and list must change together, because a
// wall hit picks the list to erase from by the tag.
void EditorWorld::removeMeFromChasing(Ref* ref) {
    auto* missile = dynamic_cast<Movable*>(ref);
    if (!missile) return;
    missile->retain();
    missile->setTag(kStraightMissile);
    chasingMissileArray.eraseObject(missile);
    straightMovingArray.pushBack(missile);
    missile->release();
}

// Takes a missile out of the world whatever its tag, trying all six lists since it can be in more
// than one. It changes lists that the update loops walk, so those loops collect their missiles
// first and call this afterwards.
void EditorWorld::dropMissile(Movable* missile) {
    missile->retain();
    missile->autorelease();
    missile->stopAllActions();
    for (Vector<Movable*>* list : {&heroMissileArray, &enemyMissileArray, &chasingMissileArray,
                                   &MovableMissileArray, &customMovingArray, &straightMovingArray})
        list->eraseObject(missile);
    // A missile that is also a unit may be listed among the enemies and has to leave there too.
    if (auto* asUnit = dynamic_cast<EnemyBase*>(missile)) enemyArray.eraseObject(asUnit);
    missile->removeFromParentAndCleanup(true);
}

// Tests hero missiles against enemies. Each missile hits at most one enemy per update, the first
// match in list order, and both used missiles and dead enemies are removed only after the loops,
// which would otherwise lose their place.
void EditorWorld::missileUpdate(float) {
    if (isGameOver) return;
    Vector<Movable*> used;
    for (Movable* missile : heroMissileArray) {
        const Rect box = shotBox(missile);
        for (EnemyBase* enemy : enemyArray) {
            if (enemy->untouchable || std::fabs(enemy->getPositionY() - missile->getPositionY()) > kHeightReach)
                continue;
            if (!enemy->damageBoundingBox().intersectsRect(box)) continue;
            if (!enemy->immortal) {
                // extraPower is a percentage in whole numbers: energy 50 with extraPower 20 gives
                // 60, while energy 5 with extraPower 10 stays 5.
                int damage = missile->energy + missile->energy * extraPower / 100;
                if (damage >= kSpreadFrom) {
                    // A damage of 60 becomes 48 plus 0 to 23, so 48 to 71. The floor of 1 keeps
                    // the modulo from dividing by zero if the constants change.
                    const int range = std::max(1, int(kSpreadRange * float(damage)));
                    damage = int(kSpreadBase * float(damage)) + rand() % range;
                }
                attackEnemy(enemy, damage);
                // Position and desiredPosition rise together, so a later step that copies
                // desiredPosition does not undo the hop. The boss stays put.
                if (enemy != theBoss && MovableArray.contains(enemy)) {
                    enemy->desiredPosition.y += kHop;
                    enemy->setPositionY(enemy->getPositionY() + kHop);
                }
                if (enemy->energy >= 1) enemy->blinkForAWhile();
            }
            // A piercing missile stays in the list and can hit again on the next update. Any other
            // is used up, even by an immortal enemy.
            if (missile->secondTag != kPiercingSecondTag) used.pushBack(missile);
            runEffect(kHitBurstEffect, enemy->getPosition());
            break;
        }
    }
    // Copied and cleared before the removals, so an enemy added to the list during them is kept
    // for the next update.
    const Vector<EnemyBase*> dead = enemiesToRemove;
    enemiesToRemove.clear();
    for (EnemyBase* enemy : dead) removeEnemy(enemy);
    for (Movable* missile : used) dropMissile(missile);
}

// Steers each chasing missile a fixed step toward its target, then moves it and tests for walls.
// The loop walks a copy because a wall hit erases from chasingMissileArray. Without a target the
// missile keeps its last angle.
void EditorWorld::chasingMissileUpdate(float dt) {
    const Vector<Movable*> missiles = chasingMissileArray;
    for (Movable* missile : missiles) {
        Movable* target = missile->target.get();
        if (missile->getTag() == kChasingMissile && target) {
            const Vec2 d = missile->getPosition() - target->getPosition();
            // The difference points from target to missile, so adding 180 turns it round and
            // brings it to about 0 to 360. A target straight above gives -90 + 180 = 90.
            const float bearing = std::atan2(d.y, d.x) * 180.0f / kPi + 180.0f;
            const float turn = bearing - float(missile->movingAngle);
            // Picks the shorter way round: at angle 350 with bearing 10 the turn is -340, so the
            // step is +2 through 360 rather than back through 180. A turn of exactly 0 still steps
            // by -2.
            int step;
            if (turn > 0)
                step = turn > 180 ? -kTurnStep : kTurnStep;
            else
                step = turn < -180 ? kTurnStep : -kTurnStep;
            missile->movingAngle += step;
            missile->setRotation(float(-missile->movingAngle));
            // Keeps movingAngle within 0 to 360, which the turn comparison above relies on: 1 - 2
            // becomes 359, and 359 + 2 becomes 1.
            if (missile->movingAngle < 0) missile->movingAngle += 360;
            if (missile->movingAngle >= 361) missile->movingAngle -= 360;
            // On the left half of the circle the rotated picture would be upside down, so it is
            // mirrored.
            missile->setFlippedY(missile->movingAngle >= 91 && missile->movingAngle <= 269);
        }
        missile->updatePositionForStraight(dt);
        checkForAndResolveCollisionsForMissile(missile);
    }
}

// A hit erases from the list being walked, so the scan starts over after each one. Testing
// survivors again is harmless, as they are only put at the same desiredPosition. Every missile's
// tag must match the list passed in: a hit is erased by tag, and one left in the list would keep
// the loop going forever.
void EditorWorld::resolveMissilesOnWalls(Vector<Movable*>& list) {
    bool removed = true;
    while (removed) {
        removed = false;
        for (size_t i = 0; i < list.size() && !removed; ++i) removed = checkForAndResolveCollisionsForMissile(list.at(i));
    }
}

void EditorWorld::gravityUpdateForStraight(float dt) {
    if (isPaused) return;
    for (Movable* missile : straightMovingArray) missile->updatePositionForStraight(dt);
    resolveMissilesOnWalls(straightMovingArray);
}

void EditorWorld::gravityUpdateForCustomMoving(float) {
    if (isPaused) return;
    // Custom missiles are moved elsewhere, so the wall test is given the place they already have
    // and does not shift them.
    for (Movable* missile : customMovingArray) missile->desiredPosition = missile->getPosition();
    resolveMissilesOnWalls(customMovingArray);
}

void EditorWorld::missileEffectUpdate(float dt) {
    missileEffectCollapsedTime += dt;
    // The timer restarts from zero rather than keeping the remainder, so at 60 updates a second a
    // trail appears on every fourth one.
    if (missileEffectCollapsedTime < kTrailTick) return;
    missileEffectCollapsedTime = 0;
    for (Movable* missile : heroMissileArray) {
        const int effect = trailEffect(missile->effectType);
        if (effect >= 0) runEffect(effect, missile->getPosition());
    }
}

// Empties each gun's queue in one call, so all missiles waiting there are released together.
void EditorWorld::enemyFireLoop(float) {
    for (EnemyBase* gun : fireableArray) {
        while (!gun->missileQueue.empty()) {
            Movable* missile = gun->missileQueue.front();
            // Holds the missile between leaving the queue and joining its lists; the release at
            // the end of the loop balances it.
            missile->retain();
            gun->missileQueue.erase(0);
            if (Sprite* flash = getLight()) {
                flash->setPosition(missile->getPosition());
                addChild(flash);
                flash->setColor(kFlashColor);
                flash->runAction(Sequence::create(DelayTime::create(kFlashTime), RemoveSelf::create()));
            }
            // Only evenly scaled missiles grow to full size. One mirrored with scales -1 and 1
            // would lose its mirroring.
            if (missile->getScaleX() == missile->getScaleY()) missile->runAction(ScaleTo::create(kGrowTime, 1.0f));
            if (!missile->getParent() && spriteBatch) spriteBatch->addChild(missile, kMissileZ);
            // The tag decides which update moves the missile from now on. All listed kinds but the
            // chasing one also join enemyMissileArray, where destructableUpdate finds them.
            switch (missile->getTag()) {
                case kBouncingMissile: MovableMissileArray.pushBack(missile); enemyMissileArray.pushBack(missile); break;
                case kStraightMissile: straightMovingArray.pushBack(missile); enemyMissileArray.pushBack(missile); break;
                case kCustomMissile: customMovingArray.pushBack(missile); enemyMissileArray.pushBack(missile); break;
                case kChasingMissile: chasingMissileArray.pushBack(missile); break;
                default: break;
            }
            missile->release();
        }
    }
}

// Moves the missile to its desiredPosition and returns true if it met a wall there and was taken
// out. Callers must not go on iterating the same list after a true result.
bool EditorWorld::checkForAndResolveCollisionsForMissile(Movable* missile) {
    missile->setPosition(missile->desiredPosition);
    TMXTiledMap* map = getTileMap(missile->getPosition());
    // Finding no map counts as a wall, so the missile is removed in that case too.
    if (map && isWay(getTileAtPosition(missile->getPosition(), kStageLayerTag, map))) return false;
    runEffect(kWallHitEffect, missile->getPosition(), missile->getRotation());
    bulletWasted = true;
    missile->retain();
    missile->autorelease();
    heroMissileArray.eraseObject(missile);
    enemyMissileArray.eraseObject(missile);
    switch (missile->getTag()) {
        case kStraightMissile: straightMovingArray.eraseObject(missile); break;
        case kChasingMissile: chasingMissileArray.eraseObject(missile); break;
        // missileMoveDone also stops the actions that carry a custom missile and detaches it, so
        // the parent test below no longer applies to it.
        case kCustomMissile: missileMoveDone(missile); break;
        case kBouncingMissile: MovableMissileArray.eraseObject(missile); break;
        default: break;
    }
    if (auto* asUnit = dynamic_cast<EnemyBase*>(missile)) enemyArray.eraseObject(asUnit);
    if (spriteBatch && missile->getParent() == spriteBatch) missile->removeFromParent();
    return true;
}

// Handles missiles that can rest on or rebound from tiles. Returns true only when the missile
// broke up and has left its lists.
bool EditorWorld::checkMovableMissileCollision(Movable* missile) {
    const Rect box = missile->collisionBoundingBox();
    TMXTiledMap* map = getTileMap(missile->getPosition());
    const Vec2 at = missile->getPosition();
    // Tile coordinates are relative to the map, so its position is subtracted first. Without a map
    // the rectangle is empty and no push-out happens.
    const Rect tileRect =
        map ? tileRectFromTileCoords(getCoordinateFromPosition(at - map->getPosition(), map), map) : Rect();
    // The stage tile under the missile, looked up before either test reads it.
    const int stage = getTileAtPosition(at, kStageLayerTag, map);
    auto breakUp = [&] {
        dropMissile(missile);
        return true;
    };
    // These break on a solid tile but pass over an empty one (0). When they survive, the function
    // returns before desiredPosition is applied.
    if (missile->isFregile) return stage != 0 && !isWay(stage) ? breakUp() : false;

    if (!isWay(stage)) {
        const Rect overlap = intersection(box, tileRect);
        const bool overlapping = overlap.size.width > 0 && overlap.size.height > 0;
        // Falling stops dead and rising turns into a very slow fall. Either way the missile is
        // pushed back by the overlap: 6 pixels deep in the floor moves it up 6.
        if (missile->velocity.y < 0) {
            missile->velocity.y = 0;
            if (overlapping) missile->desiredPosition.y += overlap.size.height;
        } else if (missile->velocity.y > 0) {
            missile->velocity.y = kRisingBounce;
            if (overlapping) missile->desiredPosition.y -= overlap.size.height;
        }
    }
    if (missile->velocity.x != 0) {
        // Looks half a width ahead in the direction of travel: a missile 20 wide flying left tests
        // the tile 10 pixels to its left. A wall there breaks it instead of bouncing it.
        const float ahead = missile->getContentSize().width / 2 * (missile->velocity.x > 0 ? 1.0f : -1.0f);
        if (!isWay(getTileAtPosition(at + Vec2(ahead, 0), kStageLayerTag, map))) return breakUp();
    }
    missile->setPosition(missile->desiredPosition);
    return false;
}
