// The per-frame update: the game speed in single play; in a multiplayer stage
// the lockstep, where both sides run the same simulation and only commands
// travel, each executed at the frame it is stamped with.
//
// Received commands come from the other player's device and are checked
// (PeerCommandCheck) before they touch the world. A refused command is logged
// and dropped; a peer that keeps sending them ends the match as a disconnect.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "battle/PeerCommandCheck.h"
#include "core/GameManager.h"
#include "net/MultiplayManager.h"
#include "net/TolvaneServerManager.h"

using namespace engine;

namespace {

constexpr float kSinglePlayStepCap = 0.033f;
constexpr double kStartDelay = 3.0;

// The world as the received-command check sees it.
class WorldForCheck : public PeerCommandWorld {
public:
    explicit WorldForCheck(const HelloWorld& world) : w(world) {}
    int frame() const override { return w.gameFrameTimer; }
    int mapWidth() const override { return w.mapWidth; }
    int mapHeight() const override { return w.mapHeight; }
    Size tiles() const override { return w.mapSize; }
    int opponentRace() const override { return MultiplayManager::getInstance()->enemyRace; }
    size_t unitsNamed(bool opponent, const std::vector<int>& ids) const override {
        size_t n = 0;
        for (EnemyBase* unit : opponent ? w.enemyArray : w.heroArray)
            n += std::find(ids.begin(), ids.end(), unit->unitID) != ids.end();
        return n;
    }
    std::optional<int> unitType(bool opponent, int id) const override {
        if (EnemyBase* unit = HelloWorld::findUnitByID(opponent ? w.enemyArray : w.heroArray, id))
            return unit->unitType;
        return std::nullopt;
    }
    bool opponentPending(int id) const override {
        for (EnemyBase* waiting : w.unitsToCreateArray)
            if (waiting->alliSide == Movable::kEnemySide && waiting->unitID == id) return true;
        return false;
    }

private:
    const HelloWorld& w;
};

}  // namespace

// ---------------------------------------------------------------- lookups

EnemyBase* HelloWorld::findUnitByID(const Vector<EnemyBase*>& list, int id, int type) {
    for (EnemyBase* unit : list)
        if (unit->unitID == id && (type == -1 || unit->unitType == type)) return unit;
    return nullptr;
}

Vector<EnemyBase*> HelloWorld::findUnitsByIDs(const Vector<EnemyBase*>& list, const std::string& ids, size_t limit) {
    Vector<EnemyBase*> found;
    std::vector<int> wanted;
    for (const Value& piece : GameManager::split(ids, "|")) wanted.push_back(piece.asInt());
    for (EnemyBase* unit : list) {
        if (found.size() >= limit) break;
        if (std::find(wanted.begin(), wanted.end(), unit->unitID) != wanted.end()) found.pushBack(unit);
    }
    return found;
}

// ---------------------------------------------------------------- frame

void HelloWorld::gravityUpdate(float dt) {
    // The frame that replaces the scene runs before the world is on screen: it steps from the next one.
    if (!isRunning()) return;
    if (!isMultiplay) {
        if (dt > kSinglePlayStepCap && gameSpeed >= 2) dt = kSinglePlayStepCap;
        const int steps = std::max(1, std::min(gameSpeed, 3));
        for (int i = 0; i < steps; ++i) gravityUpdateHandler(dt);
        return;
    }

    MultiplayManager* mm = MultiplayManager::getInstance();
    mm->update(dt);
    // The channel may have ended the match (a lost peer): nothing more is stepped.
    if (isGameEnded) return;

    // Own commands, newest first; an executor may queue new ones, which wait for a later frame.
    for (auto it = ownMsgList.end(); it != ownMsgList.begin();) {
        --it;
        if (it->startTime > gameFrameTimer) continue;
        const HMsg msg = *it;
        it = ownMsgList.erase(it);
        executeOwnCommand(msg);
    }

    if (!isMultiplayStarted) {
        // Both sides' start seconds decide the one both worlds begin after; until then nothing steps.
        if (!mm->isStartAgreed()) return;
        const time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
        if (now >= 0 && std::difftime(now, static_cast<time_t>(mm->gameStartedTime)) >= kStartDelay) {
            isMultiplayStarted = true;
            gameTimer = 0;
        }
        return;
    }

    // Due received commands leave the list under the lock and run after it is released,
    // newest first, so no executor ever runs with the channel's lock held.
    std::vector<Msg> due;
    {
        std::lock_guard<std::mutex> lock(mm->rmsgLock);
        for (auto it = mm->rmsgList.end(); it != mm->rmsgList.begin();) {
            --it;
            // Frames until the command runs, wide enough for any stamp the peer may send.
            const long long ahead = static_cast<long long>(it->startTime) - gameFrameTimer;
            if (frameToCover == 0 && ahead > kCommandLead && ahead <= kCommandLead + kMaxFramesAhead) {
                frameToCover = static_cast<int>(ahead - kCommandLead);
                log("frame to cover: %d, %d", it->startTime, frameToCover);
            }
            if (ahead > 0 && ahead <= kCommandLead + kMaxFramesAhead) continue;
            due.push_back(*it);
            it = mm->rmsgList.erase(it);
        }
    }
    for (const Msg& msg : due) {
        if (isGameEnded) break;
        log("msg.msgType hello: %s", msg.msgType.c_str());
        if (executeReceivedCommand(msg)) continue;
        if (++refusedPeerCommands >= kMaxRefusedCommands) {
            log("multiplay: the peer sent %d refused commands; the match ends as a disconnect", refusedPeerCommands);
            mm->disconnect();
            endGame(true);
            return;
        }
    }

    gravityUpdateHandler(dt);
    ++gameFrameTimer;
    if (frameToCover >= 1) {
        gravityUpdateHandler(dt);
        ++gameFrameTimer;
        --frameToCover;
    }
}

// ---------------------------------------------------------------- own commands

void HelloWorld::executeOwnCommand(const HMsg& msg) {
    const std::string& code = msg.msgType;
    const Vec2 pos(float(msg.value0), float(msg.value1));
    if (code == "4" || code == "m" || code == "j") {
        Vector<EnemyBase*> group = findUnitsByIDs(heroArray, msg.sourceIDs);
        if (group.empty()) return;
        if (code == "4") {
            for (EnemyBase* unit : group) {
                unit->setVisible(true);
                unit->isGatheringGold = false;
            }
            moveTo(group, pos);
        } else if (code == "m") {
            moveAndAttackTo(group, pos);
        } else if (EnemyBase* target = findUnitByID(enemyArray, msg.targetID)) {
            forceAttack(group, target);
        }
        return;
    }
    if (code != "b" && code != "d" && code != "6") return;
    EnemyBase* worker = findUnitByID(heroArray, std::atoi(msg.sourceIDs.c_str()));
    if (!worker) return;
    if (code == "b") {
        if (EnemyBase* mine = findUnitByID(mutualArray, msg.targetID)) setWorkerToMine(worker, mine);
    } else if (code == "d") {
        if (EnemyBase* tree = findUnitByID(mutualArray, msg.targetID)) {
            setWorkerToTree(worker, tree);
            worker->setVisible(true);
        }
    } else {
        setWorkerToBuild(worker, msg.value0, msg.value1, msg.value2);
    }
}

// ---------------------------------------------------------------- received commands

bool HelloWorld::executeReceivedCommand(const Msg& msg) {
    const std::string& code = msg.msgType;
    const PeerCommandVerdict verdict = checkPeerCommand(msg, WorldForCheck(*this));
    if (!verdict.accepted) {
        log("multiplay: refused command \"%s\" ids \"%s\" at frame %d: %s", code.c_str(), msg.sourceIDs.c_str(),
            msg.startTime, verdict.why);
        return false;
    }
    const Vec2 pos(float(msg.value0), float(msg.value1));

    if (code == "4" || code == "m" || code == "j") {
        Vector<EnemyBase*> group =
            findUnitsByIDs(enemyArray, msg.sourceIDs, code == "4" ? verdict.ids.size() : SIZE_MAX);
        if (code == "4") {
            moveMultiplayEnemyTo(group, pos);
        } else if (code == "m") {
            if (!group.empty()) moveAndAttackTo(group, pos);
        } else if (!group.empty()) {
            if (EnemyBase* target = findUnitByID(heroArray, msg.targetID)) forceAttack(group, target);
        }
        return true;
    }

    if (code == "9") {
        log("**enemy created unit: %s, %d, %d, %d", msg.sourceIDs.c_str(), msg.value0, msg.value1, msg.value2);
        GameManager* gm = GameManager::getInstance();
        const Vec2 at(float(msg.value1), float(msg.value2));
        EnemyBase* unit = createUnit(msg.value0, Movable::kEnemySide, isBuilding(msg.value0), at,
                                     gm->getUnitName(msg.value0), 1, getSpriteNameForUnit(msg.value0));
        if (!unit) return true;
        unit->unitID = verdict.ids[0];
        if (unit->isBuilding && (unit->unitType == 7 || unit->unitType == 29)) {
            setOccupy(at + Vec2(-150, 100) * imageScale, 4, 3, true, unit);
            resetPathState();
        }
        return true;
    }

    if (code == "b" || code == "d" || code == "6") {
        EnemyBase* worker = findUnitByID(enemyArray, verdict.ids[0]);
        if (!worker) return true;  // gone meanwhile: nothing to do
        if (code == "6") {
            setWorkerToBuild(worker, msg.value0, msg.value1, msg.value2);
        } else if (code == "b") {
            EnemyBase* mine = findUnitByID(mutualArray, msg.targetID, 11);
            if (!mine) return true;
            worker->attackType = Movable::kMeleeAttack;
            worker->isCarryingGold = false;
            worker->canFindTarget = true;
            worker->setVisible(true);
            worker->isTemporaryFlying = true;
            worker->unitName = worker->getName();
            worker->currentAnimationType = Movable::kStandAnimation;
            worker->runAnimation(Movable::kRunAnimation);
            worker->gatherGold(mine);
        } else if (EnemyBase* tree = findUnitByID(mutualArray, msg.targetID, 22)) {
            setWorkerToTree(worker, tree);
        }
        return true;
    }

    if (code == "8" || code == "v") {
        // "8": an own unit was killed by the opponent's; "v": an opponent's unit died, maybe by an own one.
        Vector<EnemyBase*>& victims = code == "8" ? heroArray : enemyArray;
        Vector<EnemyBase*>& killers = code == "8" ? enemyArray : heroArray;
        if (EnemyBase* victim = findUnitByID(victims, verdict.ids[0])) removeDeadUnit(victim);
        if (msg.value0 >= 0)
            if (EnemyBase* killer = findUnitByID(killers, msg.value0))
                killer->setPosition(Vec2(float(msg.value1), float(msg.value2)));
        return true;
    }

    if (code == "t")
        onPeerTreeCut(msg);
    else if (code == "2")
        endGame(true);
    else if (code == "r")
        enemyPaused();
    else if (code == "s")
        enemyResumed();
    return true;  // the codes the battle has no use for do nothing
}

void HelloWorld::onPeerTreeCut(const Msg& msg) {
    EnemyBase* tree = findUnitByID(mutualArray, std::atoi(msg.sourceIDs.c_str()), 22);
    if (!tree) return;
    tree->retain();  // kept while it fades out after leaving the neutral list
    setTileGID(decoLayer, 0, getCoordinateFromPosition(tree->getPosition()));
    updateMiniMapForNonMoving();
    resetPathState();

    char frame[32];
    std::snprintf(frame, sizeof frame, "treeTrunk%d.png", rand() % 3);
    tree->setSpriteFrame(frame);
    tree->setLocalZOrder(-10000);
    tree->runAction(Sequence::create(FadeOut::create(5.0f), RemoveSelf::create()));
    tree->childrenSprite.clear();

    if (EnemyBase* worker = findUnitByID(enemyArray, msg.value0)) {
        tree->setLocalZOrder(int(-100 - worker->getBoundingBox().getMinY()));
        worker->setPosition(Vec2(float(msg.value1), float(msg.value2)));
        worker->isCarryingTree = true;
        worker->unitName = worker->getName() + "Wood";
        if (msg.value3 >= 0)
            if (EnemyBase* place = findUnitByID(enemyArray, msg.value3)) {
                worker->returningPlace = place;
                worker->moveToTarget(place);
                worker->unitAct = Movable::kActGatherTree;
            }
        worker->runAnimation(Movable::kStandAnimation);
    }
    mutualArray.eraseObject(tree);
    tree->release();
}
