// The editor world's copy of the action game's stage end (border arrows, the
// success sequence, the coin save; the shared code is battle/StageRecord),
// its area damage, and the unit commands the editor HUD's command buttons
// reach. In the editor nothing selects a unit or ends a stage, so none of it
// runs while a map is edited.
#include <climits>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "battle/StageRecord.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "render/Sprite.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kSplashSound = 9;
constexpr int kNotEnoughSound = 10;
constexpr int kMenuSlots = 6;

// The two build pages of a worker, slots 0 to 5 (the HUD's command ids; 31 is back, -1 empty).
constexpr int kBuildSlots[kMenuSlots] = {11, 12, 13, 14, 15, 31};
constexpr int kAdvancedBuildSlots[kMenuSlots] = {17, 16, -1, -1, -1, 31};

// The amount a negative change spends.
int spent(int amount) { return amount == INT_MIN ? INT_MAX : -amount; }

EditorHud* hud() { return GameManager::getInstance()->getEditorHud(); }

}  // namespace

// ---------------------------------------------------------------- border arrows and the stage end

void EditorWorld::updateIndicators() { stageRecord::updateBorderArrows(this, size, indicatorArray, indicatedArray); }

void EditorWorld::showSuccessLayer(float) {
    stageRecord::bankSuccess(collectedCoinCount, starCount);
    isGameOver = true;
    log("star count: %d", starCount);
    // The editor makes the sandglass but shows it nowhere.
    activityIndicator = stageRecord::makeActivityIndicator(size);
    GameManager::getInstance()->saveCoin();
    showStageClearLayer(starCount >= 3);
}

void EditorWorld::showStageClearLayer(bool) {
    stageRecord::closeActivityIndicator(activityIndicator);
    if (enemyMaxCount < enemyKilledCount) enemyKilledCount = enemyMaxCount;
}

void EditorWorld::onUpdateResultErrorComplete(const char* status, const char* error) {
    log("Update result failed. Status: %s, Error: %s", status ? status : "", error ? error : "");
    stageRecord::closeActivityIndicator(activityIndicator);
}

void EditorWorld::saveCoinIfStarCollected() { stageRecord::bankCoins(collectedCoinCount, killCountForRecord); }

void EditorWorld::spriteMoveDone(Ref* node) { stageRecord::removeMovedNode(node); }
void EditorWorld::nodeMoveDone(Ref* node) { stageRecord::removeMovedNode(node); }

// ---------------------------------------------------------------- area damage

void EditorWorld::splashDamage(Vec2 position, int radius, int damage, bool isFromEnemy, Movable* attacker) {
    GameManager::getInstance()->playSoundEffect(kSplashSound, 1.0f);
    // The sweep walks the list as it was; the dead leave the world only after it, so none is skipped.
    const Vector<EnemyBase*> targets = isFromEnemy ? heroArray : enemyArray;
    Vector<EnemyBase*> dead;
    for (EnemyBase* unit : targets) {
        if (unit->getPosition().distanceSquared(position) >= float(radius)) continue;
        if (unit->getHitAndIsDead(damage, attacker)) dead.pushBack(unit);
    }
    for (EnemyBase* unit : dead) removeDeadUnit(unit);
}

// ---------------------------------------------------------------- unit commands

void EditorWorld::onMoveClick() { selectedCommand = kMoveCommand; }

void EditorWorld::onStopClick() {
    for (EnemyBase* unit : selectedArray) unit->stop(true);
    selectedCommand = kNoCommand;
}

void EditorWorld::onAttackClick() { selectedCommand = kAttackCommand; }
void EditorWorld::onGatherClick() { selectedCommand = kGatherCommand; }

void EditorWorld::onBuildingClick() {
    if (selectedArray.empty() || selectedArray.front()->unitType != UnitType::kWorker) return;
    selectedCommand = kBuildPage;
    if (EditorHud* h = hud()) {
        for (int slot = 0; slot < kMenuSlots; ++slot) h->setMenu(slot, kBuildSlots[slot]);
        h->arrangeMenu(selectedArray.front()->getPosition());
    }
}

void EditorWorld::onBuildingBetterClick() {
    if (selectedArray.empty() || selectedArray.front()->unitType != UnitType::kWorker) return;
    selectedCommand = kAdvancedBuildPage;
    if (EditorHud* h = hud()) {
        for (int slot = 0; slot < kMenuSlots; ++slot) h->setMenu(slot, kAdvancedBuildSlots[slot]);
        h->arrangeMenu(selectedArray.front()->getPosition());
    }
}

void EditorWorld::tryCreateUnit(int type) {
    // The editor trains at the battle's prices.
    const int goldPrice = HelloWorld::getGoldPriceForUnit(type), lumberPrice = HelloWorld::getLumberPriceForUnit(type);
    const int food = getFoodUse(type);
    const char* shortOf = gold < goldPrice               ? "not enough gold"
                          : lumber < lumberPrice         ? "not enough lumber"
                          : foodInUse + food > foodMax   ? "not enough food"
                                                         : nullptr;
    if (shortOf) {
        if (EditorHud* h = hud())
            h->showPriceInfo(LanguageManager::getInstance()->getText(shortOf), goldPrice, lumberPrice, food);
        GameManager::getInstance()->playSoundEffect(kNotEnoughSound);
        return;
    }
    EnemyBase* building = selectedArray.empty() ? nullptr : selectedArray.front();
    if (!building || !building->isBuilding) {
        log("EditorWorld::tryCreateUnit: no building is selected to train type %d; refused", type);
        return;
    }
    if (building->btns.size() >= size_t(kTrainQueueLimit)) return;
    // Production runs in the battle world; without one the building takes nothing, and nothing is paid.
    const size_t queued = building->btns.size();
    building->queueUnit(type);
    if (building->btns.size() == queued) {
        log("EditorWorld::tryCreateUnit: the building trains only in a battle; type %d refused", type);
        return;
    }
    addGold(-goldPrice);
    addLumber(-lumberPrice);
}

void EditorWorld::addGold(int amount) {
    gold = stageRecord::addWithin(gold, amount);
    if (amount < 0) totalUsedGold = stageRecord::addWithin(totalUsedGold, spent(amount));
    else totalEarnedGold = stageRecord::addWithin(totalEarnedGold, amount);
}

void EditorWorld::addLumber(int amount) {
    lumber = stageRecord::addWithin(lumber, amount);
    if (amount < 0) totalUsedLumber = stageRecord::addWithin(totalUsedLumber, spent(amount));
    else totalEarnedLumber = stageRecord::addWithin(totalEarnedLumber, amount);
}
