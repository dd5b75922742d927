// The player's gold, lumber and food in a battle, shown on the battle HUD.
// The own base keeps its own economy: food is not counted there.
#include <cstdio>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "hud/HudLayer.h"
#include "common/QuilLabel.h"

using namespace engine;

namespace {

// Upper limit of foodMax, applied both when addFoodMax adds to it and when updateFoodMaxState
// recounts it.
constexpr int kFoodCap = 100;

struct FoodGive {
    int unitType, food;
};
// A type without a row supplies no food, since getFoodGive then falls through to 0.
const FoodGive kFoodGive[] = {{7, 6}, {9, 7}, {46, 6}};

HudLayer* hud() { return GameManager::getInstance()->getHudLayer(); }

bool isOwnBase() { return GameManager::getInstance()->currentStageIndex == -1; }

void showNumber(QuilLabel* label, int value) {
    if (!label) return;
    // Sixteen characters hold the longest 32-bit value, -2147483648, which takes 11 and a
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

// A signed change of a resource: spending (and 0) adds to the used total, earning to the earned one.
void addResource(int& amount, int& used, int& earned, int change) {
    // With an amount of 500, a change of -200 leaves 300 and raises used by 200; earned stays as
    // it was.
    if (change < 1)
        used -= change;
    else
        earned += change;
    amount += change;
}

}  // namespace

void HelloWorld::addGold(int amount) {
    addResource(gold, totalUsedGold, totalEarnedGold, amount);
    if (HudLayer* h = hud()) showNumber(h->lblGold, gold);
}

void HelloWorld::addLumber(int amount) {
    addResource(lumber, totalUsedLumber, totalEarnedLumber, amount);
    if (HudLayer* h = hud()) showNumber(h->lblLumber, lumber);
}

void HelloWorld::addFoodMax(int amount) {
    if (isOwnBase()) return;
    foodMax += amount;
    if (foodMax > kFoodCap) foodMax = kFoodCap;
    showFood();
}

int HelloWorld::getFoodGive(int unitType) {
    for (const FoodGive& f : kFoodGive)
        if (f.unitType == unitType) return f.food;
    return 0;
}

void HelloWorld::updateFoodInUse() {
    if (isOwnBase()) return;
    GameManager* gm = GameManager::getInstance();
    int used = 0;
    // Counted afresh from heroArray on each call, so no running total can drift; allied units in
    // that array are left out of the player's food.
    for (EnemyBase* unit : heroArray)
        if (!unit->isAlli) used += gm->getFoodUseForUnit(unit->unitType);
    foodInUse = used;
    showFood();
}

void HelloWorld::showFood() {
    HudLayer* h = hud();
    if (!h || !h->lblFood) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", foodInUse, foodMax);
    h->lblFood->setString(text);
}

void HelloWorld::deselect(Movable* unit) {
    auto* enemy = dynamic_cast<EnemyBase*>(unit);
    // The cast also yields null for a null unit, and a unit that is not selected leaves the circle
    // and the menu untouched.
    if (!enemy || !selectedArray.contains(enemy)) return;
    selectedArray.eraseObject(enemy);
    enemy->showSelectedCircle(false);
    updateMenu();
}

void HelloWorld::updateFoodMaxState() {
    if (isOwnBase()) return;
    int supply = 0;
    for (EnemyBase* unit : heroArray)
        if (unit->isBuilding && unit->isBuildingComplete && !unit->isAlli) supply += getFoodGive(unit->unitType);
    // The recount replaces foodMax, including whatever addFoodMax added before. Seventeen finished
    // buildings of type 7 give 102, held at 100.
    foodMax = supply > kFoodCap ? kFoodCap : supply;
    showFood();
    checkClearGame();
}
