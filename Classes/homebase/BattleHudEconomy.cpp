// The base's balance, read afresh from the battle tables on every call:
// storage caps by castle level (GameManager's, one code for both), production
// of mines and lumber mills, upgrade and building prices, building limits; and
// the building kinds (building index <-> unit type, name, sprite).
#include <iterator>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/QuilLabel.h"
#include "common/StoreKeys.h"
#include "homebase/BattleHud.h"
#include "ui/Text.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kTreeIndex = 1;

// The building kinds: index (-1 to 11) -> name (sheet column and language key) and the unit type on the map.
struct BuildingKind {
    int index;
    const char* name;
    int unitType;
};
const BuildingKind kKinds[] = {
    {-1, "castle", UnitType::kCastle},
    {0, "mine", UnitType::kGoldMine},
    {1, "tree", UnitType::kBaseTree},
    {2, "farm", UnitType::kFarm},
    {3, "barracks", UnitType::kBarracks},
    {4, "watcher tower", UnitType::kWatcherTower},
    {5, "lumbermill", UnitType::kLumberMill},
    {6, "factory", UnitType::kFactory},
    {7, "airport", UnitType::kAirport},
    {8, "orc hq", UnitType::kOrcHq},
    {9, "orc barracks", UnitType::kOrcBarracks},
    {10, "orc bunker", UnitType::kOrcBunker},
    {11, "orc troll house", UnitType::kOrcTrollHouse},
};
const BuildingKind& kindOf(int index) {
    for (const BuildingKind& kind : kKinds)
        if (kind.index == index) return kind;
    return kKinds[0];  // any other index is the castle
}

// One part (0 or 1) of a two-part cell "a_b"; 0 when the cell or the part is missing.
int cellPart(const ValueMap& table, const std::string& row, const std::string& column, size_t part) {
    std::string cell;
    if (!GameManager::findCell(table, row, column, cell) || cell.empty()) return 0;
    const ValueVector parts = GameManager::split(cell, "_");
    return part < parts.size() ? GameManager::cellToInt(parts[part].asString()) : 0;
}

int castleLevel() { return storeKey::get(storeKey::kCastleLevel); }

// Gold (part 0) or lumber (part 1) to upgrade a unit or building of `unitType` from `level`; a cell
// shorter than two characters costs nothing.
int upgradePrice(int unitType, int level, size_t part) {
    GameManager* gm = GameManager::getInstance();
    const std::string row = std::to_string(level), column = gm->getUnitName(unitType);
    std::string cell;
    GameManager::findCell(gm->buildingUpgradePriceForLevelTable, row, column, cell);
    if (part == 0) log("str: %s", cell.c_str());
    if (cell.size() < 2) return 0;
    return cellPart(gm->buildingUpgradePriceForLevelTable, row, column, part);
}

}  // namespace

int BattleHud::getMaxGold(int level) const { return GameManager::getInstance()->getMaxGold(level); }
int BattleHud::getMaxTree(int level) const { return GameManager::getInstance()->getMaxTree(level); }
int BattleHud::getMaxGold() const { return GameManager::getInstance()->getMaxGold(); }
int BattleHud::getMaxTree() const { return GameManager::getInstance()->getMaxTree(); }

int BattleHud::getMineGoldPerHour(int level) {
    return cellPart(GameManager::getInstance()->buildingAbilityForCastleLevelTable, std::to_string(level), "mine", 0);
}
int BattleHud::getMineGoldStorage(int level) {
    return cellPart(GameManager::getInstance()->buildingAbilityForCastleLevelTable, std::to_string(level), "mine", 1);
}
int BattleHud::getLumbermillTreePerHour(int level) {
    return cellPart(GameManager::getInstance()->buildingAbilityForCastleLevelTable, std::to_string(level),
                    "lumbermill", 0);
}
int BattleHud::getLumbermillTreeStorage(int level) {
    return cellPart(GameManager::getInstance()->buildingAbilityForCastleLevelTable, std::to_string(level),
                    "lumbermill", 1);
}

int BattleHud::getUnitUpgradePriceGold(int unitType, int level) const { return upgradePrice(unitType, level, 0); }
int BattleHud::getUnitUpgradePriceTree(int unitType, int level) const { return upgradePrice(unitType, level, 1); }

int BattleHud::getBuildingPriceGold(int index) const {
    // Priced before the new building joins the base; every tree costs the first one's price.
    const int count = index == kTreeIndex ? 0 : getCurrentBuildingCount(index);
    return cellPart(GameManager::getInstance()->buildingPriceForCastleLevelTable, std::to_string(count),
                    getBuildingName(index), 0);
}
int BattleHud::getBuildingPriceTree(int index) const {
    const int count = index == kTreeIndex ? 0 : getCurrentBuildingCount(index);
    return cellPart(GameManager::getInstance()->buildingPriceForCastleLevelTable, std::to_string(count),
                    getBuildingName(index), 1);
}

int BattleHud::getCurrentBuildingCount(int index) const {
    int count = 0;
    for (Movable* object : buildings)
        if (getBuildingIndex(object->unitType) == index) ++count;
    return count;
}

int BattleHud::getMaxBuildingCount(int index) const {
    std::string cell;
    if (!GameManager::findCell(GameManager::getInstance()->buildingCountForCastleLevelTable,
                               std::to_string(castleLevel()), getBuildingName(index), cell))
        return 0;
    return GameManager::cellToInt(cell);
}

std::string BattleHud::getBuildingName(int index) { return kindOf(index).name; }
int BattleHud::getUnitIndex(int index) { return kindOf(index).unitType; }

int BattleHud::getBuildingIndex(int unitType) {
    for (const BuildingKind& kind : kKinds)
        if (kind.unitType == unitType) return kind.index;
    return kNoBuildingIndex;
}

std::string BattleHud::getBuildingSpriteName(int index) { return HelloWorld::getSpriteNameForUnit(getUnitIndex(index)); }

int BattleHud::countOf(int unitType) const {
    int count = 0;
    for (Movable* object : buildings)
        if (object->unitType == unitType) ++count;
    return count;
}

Node* BattleHud::replaceTextToQuilLabel(ui::Text* text) {
    if (!text || !text->getParent()) return nullptr;
    const Color4B colour = text->getTextColor();
    const bool border = text->getLabel() && text->getLabel()->getOutlineSize() != 0;
    QuilLabel* label = QuilLabel::create(text->getString(), static_cast<int>(text->getFontSize()),
                                         Color3B(colour.r, colour.g, colour.b), true, border,
                                         QuilLabel::kAlignCenter, false);
    if (!label) return nullptr;
    label->setPosition(text->getPosition());
    text->getParent()->addChild(label);
    text->removeFromParent();
    return label;
}
