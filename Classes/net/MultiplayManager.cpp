#include "net/MultiplayManager.h"

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/GameManager.h"

using namespace engine;

MultiplayManager* MultiplayManager::m_mySingleton = nullptr;

MultiplayManager* MultiplayManager::getInstance() {
    if (!m_mySingleton) m_mySingleton = new MultiplayManager();
    return m_mySingleton;
}

void MultiplayManager::destroyInstance() {
    delete m_mySingleton;
    m_mySingleton = nullptr;
}

void MultiplayManager::update(float) {
    // No connection yet: what was queued cannot go out and is dropped.
    if (!isConnected) msgList.clear();
}

void MultiplayManager::disconnect() {
    isConnected = false;
    enemyRace = -1;
}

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

void MultiplayManager::ping() {
    log("send msg: ping");
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world) return;
    Msg msg;
    msg.msgType = "o";
    msg.startTime = world->gameFrameTimer;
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
