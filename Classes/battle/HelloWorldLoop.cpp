// The per-frame update: the game speed in single play; in a multiplayer stage
// the lockstep, where both sides run the same simulation and only commands
// travel, each executed at the frame it is stamped with.
//
// Received commands come from the other player's device and are checked
// before they touch the world: known code, well-formed ids, units of the
// right side, unit types that side can make, positions inside the map and a
// frame within a bounded window ahead. A refused command is logged and
// dropped; a peer that keeps sending them ends the match as a disconnect.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/GameManager.h"
#include "net/MultiplayManager.h"
#include "net/TolvaneServerManager.h"

using namespace engine;

namespace {

constexpr float kSinglePlayStepCap = 0.033f;
constexpr double kStartDelay = 3.0;

// Types each race makes in a match: trained units and buildings its workers place.
const int kHumanTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
const int kOrcTypes[] = {23, 24, 25, 26, 27, 28, 29, 40, 41, 42, 43, 45, 46};
const int kWorkerTypes[] = {0, 45};
// Codes the channel carries that the battle has no use for: dropped without effect.
const char* const kIgnoredCodes[] = {"a", "3", "q", "i", "h", "c", "e", "g", "k", "l", "5", "o", "p"};

template <size_t N>
bool inTable(const int (&table)[N], int value) {
    return std::find(std::begin(table), std::end(table), value) != std::end(table);
}

bool raceMakes(int race, int type) {
    if (race == 0) return inTable(kHumanTypes, type);
    if (race == 1) return inTable(kOrcTypes, type);
    return inTable(kHumanTypes, type) || inTable(kOrcTypes, type);
}

// A decimal id: digits only, at most 9 of them, so it always fits an int.
bool parseID(const std::string& text, int& id) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    id = std::atoi(text.c_str());
    return true;
}

// Every "|"-separated piece a well-formed id, between 1 and `limit` of them.
bool parseIDList(const std::string& text, std::vector<int>& ids, size_t limit) {
    ids.clear();
    size_t start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        int id = 0;
        if (!parseID(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start), id)) return false;
        ids.push_back(id);
        if (ids.size() > limit) return false;
        if (bar == std::string::npos) return true;
        start = bar + 1;
    }
}

bool isWorker(const EnemyBase* unit) { return unit && inTable(kWorkerTypes, unit->unitType); }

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

    // Own commands, newest first; an executor may queue new ones, which wait for a later frame.
    for (auto it = ownMsgList.end(); it != ownMsgList.begin();) {
        --it;
        if (it->startTime > gameFrameTimer) continue;
        const HMsg msg = *it;
        it = ownMsgList.erase(it);
        executeOwnCommand(msg);
    }

    if (!isMultiplayStarted) {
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
            if (frameToCover == 0 && it->startTime - kCommandLead > gameFrameTimer &&
                it->startTime - gameFrameTimer <= kCommandLead + kMaxFramesAhead) {
                frameToCover = it->startTime - gameFrameTimer - kCommandLead;
                log("frame to cover: %d, %d", it->startTime, frameToCover);
            }
            if (it->startTime > gameFrameTimer && it->startTime - gameFrameTimer <= kCommandLead + kMaxFramesAhead)
                continue;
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
    auto refuse = [&](const char* why) {
        log("multiplay: refused command \"%s\" ids \"%s\" at frame %d: %s", code.c_str(), msg.sourceIDs.c_str(),
            msg.startTime, why);
        return false;
    };
    if (msg.startTime < 0) return refuse("negative frame");
    if (msg.startTime - gameFrameTimer > kCommandLead + kMaxFramesAhead) return refuse("frame too far ahead");
    auto insideMap = [this](int x, int y) { return x >= 0 && y >= 0 && x < mapWidth && y < mapHeight; };
    auto insideTiles = [this](int x, int y) {
        return x >= 0 && y >= 0 && float(x) < mapSize.width && float(y) < mapSize.height;
    };
    const int race = MultiplayManager::getInstance()->enemyRace;
    std::vector<int> ids;
    const Vec2 pos(float(msg.value0), float(msg.value1));

    if (code == "4" || code == "m" || code == "j") {
        if (!parseIDList(msg.sourceIDs, ids, kMaxCommandUnits)) return refuse("bad unit ids");
        if (code != "j" && !insideMap(msg.value0, msg.value1)) return refuse("position outside the map");
        Vector<EnemyBase*> group = findUnitsByIDs(enemyArray, msg.sourceIDs, code == "4" ? ids.size() : SIZE_MAX);
        if (group.empty() && findUnitsByIDs(heroArray, msg.sourceIDs).size() == ids.size())
            return refuse("names only units of the receiving side");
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
        int id = 0;
        if (!parseID(msg.sourceIDs, id)) return refuse("bad unit id");
        if (!raceMakes(race, msg.value0)) return refuse("a unit type the opponent cannot make");
        if (!insideMap(msg.value1, msg.value2)) return refuse("position outside the map");
        if (findUnitByID(enemyArray, id)) return refuse("the unit id exists already");
        for (EnemyBase* waiting : unitsToCreateArray)
            if (waiting->alliSide == 1 && waiting->unitID == id) return refuse("the unit id exists already");
        log("**enemy created unit: %s, %d, %d, %d", msg.sourceIDs.c_str(), msg.value0, msg.value1, msg.value2);
        GameManager* gm = GameManager::getInstance();
        const Vec2 at(float(msg.value1), float(msg.value2));
        EnemyBase* unit = createUnit(msg.value0, 1, isBuilding(msg.value0), at, gm->getUnitName(msg.value0), 1,
                                     getSpriteNameForUnit(msg.value0));
        if (!unit) return true;
        unit->unitID = id;
        if (unit->isBuilding && (unit->unitType == 7 || unit->unitType == 29)) {
            setOccupy(at + Vec2(-150, 100) * imageScale, 4, 3, true, unit);
            resetPathState();
        }
        return true;
    }

    if (code == "b" || code == "d" || code == "6") {
        int id = 0;
        if (!parseID(msg.sourceIDs, id)) return refuse("bad worker id");
        EnemyBase* worker = findUnitByID(enemyArray, id);
        if (!worker) {
            if (findUnitByID(heroArray, id)) return refuse("names a unit of the receiving side");
            return true;  // gone meanwhile: nothing to do
        }
        if (!isWorker(worker)) return refuse("not a worker");
        if (code == "6") {
            if (!raceMakes(race, msg.value0) || !isBuilding(msg.value0)) return refuse("not a building type");
            if (!insideTiles(msg.value1, msg.value2)) return refuse("tile outside the map");
            setWorkerToBuild(worker, msg.value0, msg.value1, msg.value2);
        } else if (code == "b") {
            EnemyBase* mine = findUnitByID(mutualArray, msg.targetID, 11);
            if (!mine) return true;
            worker->attackType = 0;
            worker->isCarryingGold = false;
            worker->canFindTarget = true;
            worker->setVisible(true);
            worker->isTemporaryFlying = true;
            worker->unitName = worker->getName();
            worker->currentAnimationType = 0;
            worker->runAnimation(1);
            worker->gatherGold(mine);
        } else if (EnemyBase* tree = findUnitByID(mutualArray, msg.targetID, 22)) {
            setWorkerToTree(worker, tree);
        }
        return true;
    }

    if (code == "8" || code == "v") {
        int id = 0;
        if (!parseID(msg.sourceIDs, id)) return refuse("bad unit id");
        const bool hasKiller = msg.value0 >= 0;
        if (hasKiller && !insideMap(msg.value1, msg.value2)) return refuse("position outside the map");
        // "8": an own unit was killed by the opponent's; "v": an opponent's unit died, maybe by an own one.
        Vector<EnemyBase*>& victims = code == "8" ? heroArray : enemyArray;
        Vector<EnemyBase*>& killers = code == "8" ? enemyArray : heroArray;
        if (EnemyBase* victim = findUnitByID(victims, id)) removeDeadUnit(victim);
        if (hasKiller)
            if (EnemyBase* killer = findUnitByID(killers, msg.value0))
                killer->setPosition(Vec2(float(msg.value1), float(msg.value2)));
        return true;
    }

    if (code == "t") {
        int id = 0;
        if (!parseID(msg.sourceIDs, id)) return refuse("bad tree id");
        if (!insideMap(msg.value1, msg.value2)) return refuse("position outside the map");
        onPeerTreeCut(msg);
        return true;
    }

    if (code == "2") {
        endGame(true);
        return true;
    }
    if (code == "r") {
        enemyPaused();
        return true;
    }
    if (code == "s") {
        enemyResumed();
        return true;
    }
    for (const char* ignored : kIgnoredCodes)
        if (code == ignored) return true;
    return refuse("unknown code");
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
                worker->unitAct = 6;
            }
        worker->runAnimation(0);
    }
    mutualArray.eraseObject(tree);
    tree->release();
}
