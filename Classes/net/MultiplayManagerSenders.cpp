// The command senders the battle world and the units call: each fills one
// record, stamps it with the frame at which both sides act on it, and queues
// it for the next update.
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/GameManager.h"
#include "net/MultiplayManager.h"

using namespace engine;

void MultiplayManager::createdUnit(int unitID, int unitType, int x, int y, int createTime) {
    log("send msg: create unit");
    Msg msg;
    msg.msgType = "9";
    msg.sourceIDs = std::to_string(unitID);
    msg.value0 = unitType;
    msg.value1 = x;
    msg.value2 = y;
    msg.startTime = createTime;
    msgList.push_back(msg);
}

void MultiplayManager::queueDeath(const char* code, int unitID, int attackerID, int x, int y) {
    Msg msg;
    msg.msgType = code;
    msg.sourceIDs = std::to_string(unitID);
    msg.value0 = attackerID;
    msg.value1 = x;
    msg.value2 = y;
    HelloWorld* world = GameManager::getInstance()->getWorld();
    msg.startTime = world ? world->gameFrameTimer : 0;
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
