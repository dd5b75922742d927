// The command senders the battle world and the units call: each fills one
// record, stamps it with the frame at which both sides act on it, and queues
// it for the next update. An order runs kCommandLead frames after the frame it
// was given at (`orderFrame`, the running world's frame when none is given); a
// report of something that has happened here carries the frame it happened at.
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "net/MultiplayManager.h"

using namespace engine;

namespace {

// With no world the frame counts as 0, so a sender called then still queues its record instead of
// failing on a null pointer.
int runningFrame() {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    return world ? world->gameFrameTimer : 0;
}

// Only kNow is replaced by the running frame; another value is taken as the order's own frame,
// even when the world has moved past it. The lead is added either way: an order given at frame 100
// is stamped 100 + kCommandLead, although the world may be at 103 by now.
int orderStamp(int orderFrame) {
    return (orderFrame == MultiplayManager::kNow ? runningFrame() : orderFrame) + HelloWorld::kCommandLead;
}

// Sets the three members the senders share and leaves the others at Msg's defaults. The code must
// have an entry in kLayouts: the writer sends only the members listed there, whatever else a
// sender fills in.
Msg record(const char* code, const std::string& ids, int startTime) {
    Msg msg;
    msg.msgType = code;
    msg.sourceIDs = ids;
    msg.startTime = startTime;
    return msg;
}

}  // namespace

// createTime is used as given, with no lead and no look at the running frame. Unit 7 of type 3 at
// 120, 80, created at frame 500, goes out as "97_3_120_80_500": the letter 9, then the id.
void MultiplayManager::createdUnit(int unitID, int unitType, int x, int y, int createTime) {
    log("send msg: create unit");
    Msg msg = record("9", std::to_string(unitID), createTime);
    msg.value0 = unitType;
    msg.value1 = x;
    msg.value2 = y;
    msgList.push_back(msg);
}

// timeOffset is added to the running frame, where orderFrame in the other orders replaces it:
// offset 5 at frame 200 gives 205 + kCommandLead.
void MultiplayManager::moveUnit(const std::string& movingIDs, int tx, int ty, int timeOffset) {
    log("send msg: move unit");
    Msg msg = record("4", movingIDs, runningFrame() + timeOffset + HelloWorld::kCommandLead);
    msg.value0 = tx;
    msg.value1 = ty;
    msgList.push_back(msg);
}

void MultiplayManager::moveAndAttackTo(const std::string& movingIDs, int tx, int ty, int orderFrame) {
    log("send msg: move and attack");
    Msg msg = record("m", movingIDs, orderStamp(orderFrame));
    msg.value0 = tx;
    msg.value1 = ty;
    msgList.push_back(msg);
}

void MultiplayManager::enemyMoveAndAttackTo(const std::string& movingIDs, int tx, int ty) {
    log("send msg: enemyMoveAndAttackTo");
    // Stamped with the running frame alone, without the lead that moveAndAttackTo adds.
    Msg msg = record("i", movingIDs, runningFrame());
    msg.value0 = tx;
    msg.value1 = ty;
    msgList.push_back(msg);
}

void MultiplayManager::attackTarget(const std::string& sourceIDs, int targetID, int orderFrame) {
    log("send msg: attackTarget");
    Msg msg = record("j", sourceIDs, orderStamp(orderFrame));
    // The layout of "j" sends targetID and no value0, so the target has to be put here to reach
    // the peer.
    msg.targetID = targetID;
    msgList.push_back(msg);
}

void MultiplayManager::gatherGold(const std::string& movingIDs, int mineID, int orderFrame) {
    log("send msg: gather gold");
    Msg msg = record("b", movingIDs, orderStamp(orderFrame));
    msg.targetID = mineID;
    msgList.push_back(msg);
}

void MultiplayManager::gatherTree(const std::string& movingIDs, int treeID, int orderFrame) {
    Msg msg = record("d", movingIDs, orderStamp(orderFrame));
    msg.targetID = treeID;
    // Logged only after the record is built, because the line prints its stamp.
    log("send msg: gather tree %d", msg.startTime);
    msgList.push_back(msg);
}

void MultiplayManager::workerBuilding(int sourceID, int buildingIndex, int tx, int ty, int orderFrame) {
    log("send msg: workerBuilding");
    Msg msg = record("6", std::to_string(sourceID), orderStamp(orderFrame));
    msg.value0 = buildingIndex;
    msg.value1 = tx;
    msg.value2 = ty;
    msgList.push_back(msg);
}

void MultiplayManager::returnGold(const std::string& movingIDs, int placeID, int orderFrame) {
    log("send msg: return gold");
    Msg msg = record("c", movingIDs, orderStamp(orderFrame));
    // The building goes in value0, not in targetID as with the gather orders, since "c" and "e"
    // are laid out as ids, value0, start time.
    msg.value0 = placeID;
    msgList.push_back(msg);
}

void MultiplayManager::returnLumber(const std::string& movingIDs, int placeID, int orderFrame) {
    log("send msg: return lumber");
    Msg msg = record("e", movingIDs, orderStamp(orderFrame));
    msg.value0 = placeID;
    msgList.push_back(msg);
}

// Both death codes have the same fields, so the letter alone tells the reader which of the two
// happened. The stamp is the running frame, with no lead.
void MultiplayManager::queueDeath(const char* code, int unitID, int attackerID, int x, int y) {
    Msg msg = record(code, std::to_string(unitID), runningFrame());
    msg.value0 = attackerID;
    msg.value1 = x;
    msg.value2 = y;
    msgList.push_back(msg);
}

void MultiplayManager::killedUnit(int unitID, int attackerID, int x, int y) {
    log("send msg: kill unit");
    queueDeath("8", unitID, attackerID, x, y);
}

void MultiplayManager::deadUnit(int unitID, int attackerID, int x, int y) {
    log("send msg: dead unit");
    queueDeath("v", unitID, attackerID, x, y);
}

void MultiplayManager::cutTree(int sourceID, int workerID, int x, int y, int tankID) {
    Msg msg = record("t", std::to_string(sourceID), runningFrame());
    msg.value0 = workerID;
    msg.value1 = x;
    msg.value2 = y;
    // Among the layouts only that of "t" includes value3; in a record of another code this number
    // would be left out.
    msg.value3 = tankID;
    msgList.push_back(msg);
}
