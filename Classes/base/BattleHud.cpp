/*
 * Ties the HUD to GameManager's battleHud pointer, set in init and cleared in the destructor, and
 * looks up level colours in a fixed table.
 */
#include "base/BattleHud.h"

#include <iterator>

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
    // Another HUD may have registered itself since; its pointer must survive this one's
    // destruction.
    if (gm && gm->battleHud == this) gm->battleHud = nullptr;
}

void BattleHud::onInitComplete() { isInitCompleteCalled = true; }

namespace {
// Colour by level 0 to 6; any other level is red.
const engine::Color3B kLevelColors[] = {{255, 255, 255}, {65, 154, 186}, {111, 180, 40}, {28, 192, 185},
                                        {215, 172, 79},  {168, 83, 45},  {236, 116, 10}};
}  // namespace

engine::Color3B BattleHud::getCardColorForLevel(int level) {
    // The bound follows the table's size, so an added colour extends the range.
    if (level < 0 || level >= int(std::size(kLevelColors))) return engine::Color3B(213, 0, 0);
    return kLevelColors[level];
}
