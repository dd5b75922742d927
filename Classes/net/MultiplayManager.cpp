#include "net/MultiplayManager.h"

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/GameManager.h"

using namespace engine;

MultiplayManager* MultiplayManager::s_instance = nullptr;

MultiplayManager* MultiplayManager::getInstance() {
    if (!s_instance) s_instance = new MultiplayManager();
    return s_instance;
}

void MultiplayManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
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
