// The eight battle tables: CSV sheets read once at start-up into
// row key -> (column name -> cell text) maps; numbers are read from the text
// when looked up. A missing sheet, row or cell reads as 0 (or, for the
// storage caps, as the default caps), never out of range.
#include <cerrno>
#include <cstdlib>
#include <string>

#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "storage/FileUtils.h"

using namespace engine;

namespace {
constexpr int kDefaultMaxGold = 400000;
constexpr int kDefaultMaxTree = 600000;

struct SheetFile {
    const char* file;
    ValueMap GameManager::*table;
};

const SheetFile kSheets[] = {
    {"mossbrandLanguageSheet/building_count-Table 1.csv", &GameManager::buildingCountForCastleLevelTable},
    {"mossbrandLanguageSheet/building_price-Table 1.csv", &GameManager::buildingPriceForCastleLevelTable},
    {"mossbrandLanguageSheet/building_upgrade_price-Table 1.csv", &GameManager::buildingUpgradePriceForLevelTable},
    {"mossbrandLanguageSheet/unit_hp-Table 1.csv", &GameManager::unitHPTable},
    {"mossbrandLanguageSheet/unit_att-Table 1.csv", &GameManager::unitATTTable},
    {"mossbrandLanguageSheet/unit_complete_time-Table 1.csv", &GameManager::unitCompleteTimeTable},
    {"mossbrandLanguageSheet/castle_storage-Table 1.csv", &GameManager::castleStorageForCastleLevelTable},
    {"mossbrandLanguageSheet/building_ability-Table 1.csv", &GameManager::buildingAbilityForCastleLevelTable},
};

int castleLevel() { return storeKey::get(storeKey::kCastleLevel); }
}  // namespace

void GameManager::loadBattleData() {
    FileUtils* files = FileUtils::getInstance();
    for (const SheetFile& sheet : kSheets) parseBattleSheet(files->getStringFromFile(sheet.file), this->*sheet.table);
}

// Each row starts empty: a short row simply lacks its missing columns, instead
// of inheriting values left by an earlier row or sheet.
void GameManager::parseBattleSheet(const std::string& text, ValueMap& table) {
    ValueVector rows = split(text, "\r\n");
    ValueVector columns = split(rows[0].asString(), ",");
    for (size_t i = 1; i < rows.size(); ++i) {
        ValueVector cells = split(rows[i].asString(), ",");
        ValueMap row;
        for (size_t j = 1; j < cells.size() && j < columns.size(); ++j) row[columns[j].asString()] = cells[j];
        table[cells[0].asString()] = Value(std::move(row));
    }
}

bool GameManager::findCell(const ValueMap& table, const std::string& row, const std::string& column,
                           std::string& cell) {
    auto r = table.find(row);
    if (r == table.end()) return false;
    const ValueMap& cells = r->second.asValueMap();
    auto c = cells.find(column);
    if (c == cells.end()) return false;
    cell = c->second.asString();
    return true;
}

int GameManager::cellToInt(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return 0;
    // strtol saturates on overflow; the sign of the saturated value says which end.
    if (value > 2147483647L) return 2147483647;
    if (value < -2147483647L - 1) return -2147483647 - 1;
    return static_cast<int>(value);
}

int GameManager::getUnitHP(int unitType, int level) const {
    std::string cell;
    return findCell(unitHPTable, getUnitName(unitType), std::to_string(level), cell) ? cellToInt(cell) : 0;
}

int GameManager::getUnitATT(int unitType, int level) const {
    std::string cell;
    return findCell(unitATTTable, getUnitName(unitType), std::to_string(level), cell) ? cellToInt(cell) : 0;
}

namespace {
// The gold_lumber storage cell of a castle level, each part defaulting alone.
int storageCap(const ValueMap& table, int level, size_t part, int fallback) {
    std::string cell;
    if (!GameManager::findCell(table, std::to_string(level), "resources", cell) || cell.empty()) return fallback;
    ValueVector parts = GameManager::split(cell, "_");
    if (part >= parts.size()) return fallback;
    return GameManager::cellToInt(parts[part].asString());
}
}  // namespace

int GameManager::getMaxGold(int level) const {
    return storageCap(castleStorageForCastleLevelTable, level, 0, kDefaultMaxGold);
}
int GameManager::getMaxTree(int level) const {
    return storageCap(castleStorageForCastleLevelTable, level, 1, kDefaultMaxTree);
}
int GameManager::getMaxGold() const { return getMaxGold(castleLevel()); }
int GameManager::getMaxTree() const { return getMaxTree(castleLevel()); }
