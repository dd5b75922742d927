// Gold and lumber trips of workers: a load is 40 gold or 40 lumber, a worker
// stays 3.0 s in the mine, and every load goes to the nearest drop-off of the
// worker's side. A mine counts the workers inside it in its node tag.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "net/MultiplayManager.h"
#include "units/EnemyBase.h"
#include "units/Movable.h"
#include "units/MovableSteps.h"

using namespace engine;

namespace {
// Runs the workers' trips between a mine or tree and a drop-off. gatherGold and gatherTree start a
// leg by setting the act, the target and the approach point; goldTripStep and lumberTripStep then
// deliver, mine or chop according to what the worker touches. A chopping swing schedules
// attackTree, which wears the tree down and, once it falls, loads the worker and sends it off. The
// carrying flags, currentMine, currentTree and returningPlace hold the trip's state between calls.
constexpr int kLoad = 40;
constexpr float kMiningTime = 3.0f;
constexpr float kChopSoundDelay = 0.26f;

HelloWorld* world() { return GameManager::getInstance()->getWorld(); }

// A mine, tree or drop-off taken out of the battle counts as gone even while its remains are shown.
Movable* alive(const MovableRef& ref) {
    // Energy is not looked at here, so callers that need a usable mine or tree test energy < 1
    // themselves.
    Movable* object = ref.get();
    return object && !object->isDead ? object : nullptr;
}

bool touches(Movable& a, Movable& b) { return a.getBoundingBoxForIntersect().intersectsRect(b.getBoundingBoxForIntersect()); }

// A worker enters or leaves a mine: the mine shows "mine1.png" while anyone is inside.
void countInMine(Movable* mine, int change) {
    if (!mine) return;
    const int before = mine->getTag();
    // The frame changes only when the count leaves or reaches zero: 0 to 1 shows the occupied
    // mine, 1 to 2 and 2 to 1 change nothing, 1 to 0 restores it. The max keeps a surplus exit
    // from making the count negative.
    const int after = std::max(0, before + change);
    mine->setTag(after);
    if (before == 0 && after > 0) mine->setSpriteFrame("mine1.png");
    if (after == 0 && before > 0) mine->setSpriteFrame("mine.png");
}

// The worker comes out of the mine; it is counted out whatever happens next.
void leaveMine(Movable& worker) {
    // isInMine has to be read before it is cleared below. A worker that is not inside leaves the
    // count alone, and a mine that is gone is ignored by countInMine.
    if (worker.isInMine) countInMine(worker.currentMine.get(), -1);
    worker.setVisible(true);
    worker.isInMine = false;
    worker.untouchable = false;
}

// The result is cut at 255 characters.
std::string withSuffix(const std::string& name, const char* suffix) {
    char text[256];
    snprintf(text, sizeof text, "%s%s", name.c_str(), suffix);
    return text;
}
}  // namespace

void Movable::gatherGold(Movable* mine) {
    // A null or exhausted mine takes the other branch and stops the worker, so callers may pass
    // the result of alive() unchecked.
    if (mine && mine->energy >= 1) {
        isGatheringGold = true;
        isGatheringTree = false;
        isTemporaryFlying = true;
        unitAct = kActGatherGold;
        unitActDetail = kNotPlanned;
        moveToPos = Vec2::ZERO;
        target = mine;
        currentMine = mine;
        moveFlagPos = mine->getApproachingPoint(getPosition());
        // The full mining time is set at the start of the trip, but goldTripStep counts it down
        // only while the worker is inside, so the walk does not use it up.
        gatheringTimer = kMiningTime;
    } else {
        isGatheringGold = false;
        stop();
    }
}

void Movable::gatherTree(Movable* tree) {
    // Assigned before the null test, so a search that found no tree also clears the old one.
    currentTree = tree;
    if (tree) {
        lastTreePos = tree->getPosition();
        // With no cooldown left, the first lumberTripStep that touches the tree pushes the timer
        // below zero and swings at once.
        attackCoolTime = 0;
        isGatheringTree = true;
        isGatheringGold = false;
        unitAct = kActGatherTree;
        unitActDetail = kNotPlanned;
        moveToPos = Vec2::ZERO;
        target = tree;
        moveFlagPos = tree->getApproachingPoint(getPosition());
    } else {
        log("tree is null");
        isGatheringTree = false;
        stopNew();
    }
}

void Movable::playTreeSound() {
    HelloWorld* w = world();
    const bool onScreen = w && w->isInScreen(getPosition());
    GameManager::getInstance()->playSoundEffect(3, onScreen ? 1.0f : 0.1f);
}

void Movable::attackTree() {
    // This runs from a delayed action, attackHappenTime after the swing began, so the tree may
    // have gone in the meantime and is looked up again.
    Movable* tree = alive(currentTree);
    HelloWorld* w = world();
    if (!tree || !w) return;
    if (tree->energy < 1) {
        // Another worker felled it between two swings.
        gatherTree(w->getNearestTree(getPosition(), ExcludeTreeList));
        return;
    }
    // A blow that lands empties the exclusion list, so later searches start without earlier
    // exclusions.
    ExcludeTreeList.clear();
    // The tree loses energy directly, not through getHitAndIsDead, so there is no bar, hit mark or
    // retaliation. With 100 energy and ap 40 it goes 60, 20, -20 and falls on the third blow.
    tree->energy -= ap;
    if (tree->energy >= 1) return;

    // Felled.
    if (w->decoLayer) w->setTileGID(w->decoLayer, 0, w->getCoordinateFromPosition(tree->getPosition()));
    w->updateMiniMapForNonMoving();
    w->resetPathState();
    isCarryingTree = true;
    // The suffix is added to getName(), not to the current unitName, so suffixes never pile up.
    // runAnimation(int) builds its clip names from unitName, which is how the load becomes
    // visible.
    unitName = withSuffix(getName(), "Wood");
    EnemyBase* dropOff = w->getNearestLumberTank(getPosition(), isEnemy);
    if (dropOff) {
        returningPlace = dropOff;
        moveToTarget(dropOff);
        log("tank pos: %f, %f", dropOff->getPositionX(), dropOff->getPositionY());
        // Set after moveToTarget, so the act is gathering whatever that call leaves in the field.
        unitAct = kActGatherTree;
        // The felled tree is still in mutualArray at this point, so it is excluded by hand. The
        // copy leaves the worker's own list empty.
        std::vector<MovableRef> skip = ExcludeTreeList;
        skip.push_back(tree);
        nextTree = w->getNearestTree(getPosition(), skip);
    } else {
        runAnimation(kStandAnimation);
    }
    if (w->isMultiplay && !isEnemy)
        MultiplayManager::getInstance()->cutTree(tree->unitID, unitID, int(getPositionX()), int(getPositionY()),
                                                 dropOff ? dropOff->unitID : -1);

    // The stump stays a moment where the tree stood.
    tree->retain();
    // Erasing the tree from the list can give up a reference; the retain above keeps it valid for
    // the calls up to the release.
    if (auto* listed = dynamic_cast<EnemyBase*>(tree)) w->mutualArray.eraseObject(listed);
    tree->setSpriteFrame("treeTrunk" + std::to_string(rand() % 3) + ".png");
    tree->setLocalZOrder(int(-100 - getBoundingBox().getMinY()));
    tree->runAction(Sequence::create(FadeOut::create(5), RemoveSelf::create()));
    tree->childrenSprite.clear();
    tree->release();
    currentTree = nullptr;
}

namespace unitsteps {

// Returns true when there is no living mine or the touched mine turns out empty, and false
// otherwise, including while the worker mines and when it comes out loaded.
bool goldTripStep(Movable& worker, float dt) {
    HelloWorld* w = world();
    // 1. delivery
    Movable* place = alive(worker.returningPlace);
    if (worker.isCarryingGold && place && touches(worker, *place)) {
        // Workers of other sides go through the same cycle, but no gold is credited for them here.
        if (worker.alliSide == Movable::kPlayerSide) w->addGold(kLoad);
        worker.attackType = Movable::kMeleeAttack;
        worker.isCarryingGold = false;
        worker.canFindTarget = true;
        worker.unitName = worker.getName();
        worker.gatherGold(alive(worker.currentMine));
        // runAnimation(int) ignores a request for the stance already playing. Resetting the stance
        // forces the run clip to restart under the plain name, without the gold.
        worker.currentAnimationType = Movable::kStandAnimation;
        worker.runAnimation(Movable::kRunAnimation);
    }
    // 2. nothing more to do without a mine
    Movable* mine = alive(worker.currentMine);
    if (!mine) return true;
    // 3. mining
    const bool empty = !worker.isCarryingGold && !worker.isCarryingTree;
    if (!empty || !touches(worker, *mine)) return false;
    if (mine->energy < 1) {
        // leaveMine reads currentMine, so it must come before that field is cleared. It also shows
        // the worker unconditionally; checkVisible then hides it again if it is under fog or off
        // screen.
        leaveMine(worker);
        worker.stopNew();
        worker.checkVisible();
        worker.currentMine = nullptr;
        worker.isGatheringGold = false;
        return true;
    }
    // What a device shows (its view, its fog) never decides a multiplayer stage's simulation.
    if ((worker.isVisible() || w->isMultiplay) && !worker.isInMine) {
        worker.setVisible(false);
        worker.stopNew();
        worker.isInMine = true;
        // attackUpdate drops an untouchable target, so units attacking the worker let go of it
        // while it is inside.
        worker.untouchable = true;
        worker.attackType = Movable::kNoAttack;
        worker.unitAct = Movable::kActGatherGold;
        // Target search and attackType stay off for the way back as well; the delivery step above
        // turns both on again.
        worker.canFindTarget = false;
        if (auto* self = dynamic_cast<EnemyBase*>(&worker)) w->deselect(self);
        countInMine(mine, +1);
    }
    if (!worker.isInMine) return false;
    // Mining ends only below zero. With dt 0.5, six steps bring 3.0 down to exactly 0 and the
    // worker still waits; the seventh finishes the load.
    worker.gatheringTimer -= dt;
    if (worker.gatheringTimer >= 0) return false;

    // The load is ready. The mine may have been emptied by others meanwhile.
    if (mine->energy < 1) {
        worker.stopNew();
        leaveMine(worker);
        worker.isGatheringGold = false;
        return false;
    }
    leaveMine(worker);
    // The load is taken as a hit of 40 on the mine. A mine with 30 left drops to -10 and is
    // removed, yet the worker still carries a full load.
    if (mine->getHitAndIsDead(kLoad, &worker)) {
        if (auto* listed = dynamic_cast<EnemyBase*>(mine)) w->removeDeadUnit(listed);
        worker.currentMine = nullptr;
    }
    worker.isCarryingGold = true;
    worker.unitName = withSuffix(worker.getName(), "Gold");
    EnemyBase* castle = w->getNearestCastle(worker.getPosition(), worker.isEnemy);
    if (castle && alive(worker.currentMine)) {
        worker.returningPlace = castle;
        worker.target = castle;
        worker.moveToPos = Vec2::ZERO;
        worker.moveFlagPos = castle->getApproachingPoint(worker.getPosition());
        worker.unitAct = Movable::kActGatherGold;
        worker.unitActDetail = Movable::kNotPlanned;
    }
    return false;
}

// Returns true when the worker was at its tree or made a delivery in this call, false when neither
// applied.
bool lumberTripStep(Movable& worker, float dt) {
    HelloWorld* w = world();
    const bool empty = !worker.isCarryingGold && !worker.isCarryingTree;
    // 1. chopping
    Movable* tree = alive(worker.currentTree);
    if (empty && tree && touches(worker, *tree)) {
        worker.unitName = worker.getName();
        worker.attackCoolTime -= dt;
        if (worker.attackCoolTime < 0) {
            // The cooldown restarts with the swing, not with the blow, which follows later through
            // the delayed attackTree.
            worker.attackCoolTime = worker.attackCoolTimeMax;
            worker.runAnimation(Movable::kAttackAnimation);
            worker.unitActDetail = Movable::kWorkingAtTarget;
            if (worker.canMove) worker.setFlippedX(tree->getPositionX() > worker.getPositionX());
            Movable* self = &worker;
            worker.runAction(Sequence::create(DelayTime::create(worker.attackHappenTime),
                                              CallFunc::create([self] { self->attackTree(); })));
            worker.runAction(Sequence::create(DelayTime::create(kChopSoundDelay),
                                              CallFunc::create([self] { self->playTreeSound(); })));
        }
        return true;
    }
    // 2. delivery
    Movable* place = alive(worker.returningPlace);
    if (worker.isCarryingTree && place && touches(worker, *place)) {
        worker.isCarryingTree = false;
        worker.stopNew();
        worker.unitName = worker.getName();
        worker.runAnimation(Movable::kStandAnimation);
        if (worker.alliSide == Movable::kPlayerSide) w->addLumber(kLoad);
        Movable* next = alive(worker.nextTree);
        // The tree chosen at the felling may have been cut by others during the walk; the
        // replacement is searched from the drop-off. If none is found, the worker stays standing.
        if (!next || next->energy < 1) next = w->getNearestTree(worker.getPosition(), worker.ExcludeTreeList);
        worker.nextTree = nullptr;
        if (next) worker.gatherTree(next);
        return true;
    }
    return false;
}

}  // namespace unitsteps
