#include "base/BattleHud.h"

#include "core/CreateNode.h"
#include "core/GameManager.h"

BattleHud* BattleHud::create() { return createNode<BattleHud>(); }

bool BattleHud::init() {
    if (!Layer::init()) return false;
    GameManager::getInstance()->battleHud = this;
    return true;
}

BattleHud::~BattleHud() {
    GameManager* gm = GameManager::existingInstance();
    if (gm && gm->battleHud == this) gm->battleHud = nullptr;
}

void BattleHud::onInitComplete() { isInitCompleteCalled = true; }
