// Multiplay commands: the own-order operation and the one executor both
// devices run.
//
// An order of a player runs on both devices at the frame it is stamped with,
// through the same executor: this device runs its player's orders from
// ownMsgList, and the opponent's from what the channel received, with the
// sides exchanged. So a unit follows the same rules on both devices and the
// two simulations stay alike. Reports of what happened in a step (a kill, a
// death, a felled tree) only confirm: both devices saw it happen already.
//
// Received commands come from the other player's device and are checked
// (PeerCommandCheck) before they touch the world. A refused command is logged
// and dropped; a peer that keeps sending them ends the match as a disconnect.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "battle/PeerCommandCheck.h"
#include "common/GameManager.h"
#include "net/MultiplayManager.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// The world as the command check sees it. The sender is the opponent for a received command, this
// device's player for an own one (the sides exchanged).
class WorldForCheck : public PeerCommandWorld {
public:
    explicit WorldForCheck(const HelloWorld& world, bool ownSends = false) : w(world), own(ownSends) {}
    int frame() const override { return w.gameFrameTimer; }
    int mapWidth() const override { return w.mapWidth; }
    int mapHeight() const override { return w.mapHeight; }
    Size tiles() const override { return w.mapSize; }
    int opponentRace() const override {
        MultiplayManager* mm = MultiplayManager::getInstance();
        return own ? mm->heroRace : mm->enemyRace;
    }
    size_t unitsNamed(bool opponent, const std::vector<int>& ids) const override {
        size_t n = 0;
        for (EnemyBase* unit : side(opponent)) n += std::find(ids.begin(), ids.end(), unit->unitID) != ids.end();
        return n;
    }
    std::optional<int> unitType(bool opponent, int id) const override {
        if (EnemyBase* unit = HelloWorld::findUnitByID(side(opponent), id)) return unit->unitType;
        return std::nullopt;
    }
    bool opponentPending(int id) const override {
        const int sender = own ? Movable::kPlayerSide : Movable::kEnemySide;
        for (EnemyBase* waiting : w.unitsToCreateArray)
            if (waiting->alliSide == sender && waiting->unitID == id) return true;
        return false;
    }

private:
    // The sender's side (`opponent`) or the receiver's.
    const Vector<EnemyBase*>& side(bool opponent) const { return opponent == own ? w.heroArray : w.enemyArray; }
    const HelloWorld& w;
    bool own;
};

}  // namespace

// ---------------------------------------------------------------- the own-order operation

void HelloWorld::queueOwnOrder(const HMsg& order, int frame) {
    if (ownOrderObserver) ownOrderObserver(order, frame);
    HMsg record = order;
    record.startTime = frame + kCommandLead;
    queueOwnRecord(record);
}

void HelloWorld::queueOwnRecord(const HMsg& record) {
    ownMsgList.push_back(record);
    MultiplayManager* mm = MultiplayManager::getInstance();
    const std::string& code = record.msgType;
    const int orderFrame = record.startTime - kCommandLead;
    const std::string& ids = record.sourceIDs;
    const int id = std::atoi(ids.c_str());
    if (code == "4")
        mm->moveUnit(ids, record.value0, record.value1, orderFrame - gameFrameTimer);
    else if (code == "m")
        mm->moveAndAttackTo(ids, record.value0, record.value1, orderFrame);
    else if (code == "j")
        mm->attackTarget(ids, record.targetID, orderFrame);
    else if (code == "b")
        mm->gatherGold(ids, record.targetID, orderFrame);
    else if (code == "d")
        mm->gatherTree(ids, record.targetID, orderFrame);
    else if (code == "6")
        mm->workerBuilding(id, record.value0, record.value1, record.value2, orderFrame);
    else if (code == "c")
        mm->returnGold(ids, record.value0, orderFrame);
    else if (code == "e")
        mm->returnLumber(ids, record.value0, orderFrame);
    else if (code == "9")
        mm->createdUnit(id, record.value0, record.value1, record.value2, record.startTime);
    else
        log("multiplay: own order \"%s\" has no sender", code.c_str());
}

bool HelloWorld::isReportCode(const std::string& code) { return code == "8" || code == "v" || code == "t"; }

int HelloWorld::nextPlacedBuildingID(int side) {
    return kPlacedBuildingIDs + ++placedBuildings[side == Movable::kPlayerSide ? 0 : 1];
}

// ---------------------------------------------------------------- the executor of both sides

bool HelloWorld::executeOwnCommand(const Msg& msg) {
    // The peer checks this order before it runs it: this device applies the same check, so the two
    // refuse alike (a worker's order given to a soldier, a unit gone meanwhile). The own production's
    // records make their units from the own sequence and need none.
    if (msg.msgType != "9") {
        const PeerCommandVerdict verdict = checkPeerCommand(msg, WorldForCheck(*this, true));
        if (!verdict.accepted) {
            log("multiplay: refused own command \"%s\" ids \"%s\" at frame %d, as the peer does: %s",
                msg.msgType.c_str(), msg.sourceIDs.c_str(), msg.startTime, verdict.why);
            return false;
        }
    }
    executeCommand(msg, true);
    return true;
}

void HelloWorld::executeCommand(const Msg& msg, bool own) {
    const std::string& code = msg.msgType;
    Vector<EnemyBase*>& side = own ? heroArray : enemyArray;
    Vector<EnemyBase*>& other = own ? enemyArray : heroArray;
    const Vec2 pos(float(msg.value0), float(msg.value1));
    if (code == "4" || code == "m" || code == "j") {
        Vector<EnemyBase*> group = findUnitsByIDs(side, msg.sourceIDs);
        if (group.empty()) return;
        if (code == "4") {
            for (EnemyBase* unit : group) {
                unit->setVisible(true);
                unit->isGatheringGold = false;
            }
            moveTo(group, pos);
        } else if (code == "m") {
            moveAndAttackTo(group, pos);
        } else if (EnemyBase* target = findUnitByID(other, msg.targetID)) {
            forceAttack(group, target);
        }
        return;
    }
    if (code == "9") {
        createCommandedUnit(msg, own);
        return;
    }
    EnemyBase* worker = findUnitByID(side, std::atoi(msg.sourceIDs.c_str()));
    if (!worker) return;  // gone meanwhile: nothing to do
    if (code == "b") {
        if (EnemyBase* mine = findUnitByID(mutualArray, msg.targetID, UnitType::kGoldMine))
            setWorkerToMine(worker, mine);
    } else if (code == "d") {
        if (EnemyBase* tree = findUnitByID(mutualArray, msg.targetID, UnitType::kMapTree)) {
            setWorkerToTree(worker, tree);
            worker->setVisible(true);
        }
    } else if (code == "6") {
        setWorkerToBuild(worker, msg.value0, msg.value1, msg.value2);
    } else if (code == "c" || code == "e") {
        if (EnemyBase* place = findUnitByID(side, msg.value0)) returnLoad(worker, place, code == "e");
    }
}

void HelloWorld::returnLoad(EnemyBase* worker, EnemyBase* place, bool lumber) {
    worker->returningPlace = place;
    worker->moveToTarget(place);
    worker->unitAct = lumber ? Movable::kActGatherTree : Movable::kActGatherGold;
    if (lumber)
        worker->isGatheringTree = true;
    else
        worker->isGatheringGold = true;
}

void HelloWorld::createCommandedUnit(const Msg& msg, bool own) {
    const int id = std::atoi(msg.sourceIDs.c_str());
    if (!own) log("**enemy created unit: %s, %d, %d, %d", msg.sourceIDs.c_str(), msg.value0, msg.value1, msg.value2);
    GameManager* gm = GameManager::getInstance();
    const Vec2 at(float(msg.value1), float(msg.value2));
    // An orc headquarters is a castle with the orc's look, as its owner's device made it.
    const int look = msg.value0, type = look == UnitType::kOrcHq ? UnitType::kCastle : look;
    EnemyBase* unit = createUnit(type, own ? Movable::kPlayerSide : Movable::kEnemySide, isBuilding(look), at,
                                 gm->getUnitName(type), 1, getSpriteNameForUnit(look));
    if (!unit) return;
    unit->unitID = id;
    if (look == UnitType::kOrcHq) unit->unitName = "hq";
    if (unit->isBuilding && (unit->unitType == UnitType::kCastle || unit->unitType == UnitType::kOrcHq)) {
        setOccupy(at + Vec2(-150, 100) * imageScale, 4, 3, true, unit);
        resetPathState();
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
    if (code == "8" || code == "v") {
        // "8": an own unit was killed on the peer's device; "v": one of the peer's died there. This
        // device runs the same battle, so it has seen the death itself unless it fell behind.
        Vector<EnemyBase*>& victims = code == "8" ? heroArray : enemyArray;
        Vector<EnemyBase*>& killers = code == "8" ? enemyArray : heroArray;
        EnemyBase* victim = findUnitByID(victims, verdict.ids[0]);
        if (!victim) return true;
        removeDeadUnit(victim);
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
    else if (code == "4" || code == "m" || code == "j" || code == "b" || code == "d" || code == "6" || code == "c" ||
             code == "e" || code == "9")
        executeCommand(msg, false);
    return true;  // the codes the battle has no use for do nothing
}

void HelloWorld::onPeerTreeCut(const Msg& msg) {
    // Felled here already (the usual case: both devices fell it in the same step): nothing changes.
    EnemyBase* tree = findUnitByID(mutualArray, std::atoi(msg.sourceIDs.c_str()), UnitType::kMapTree);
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
