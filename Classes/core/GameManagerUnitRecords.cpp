// Stored unit records: four integer entries per record under a base key, and
// lists of records with a count entry. Missing entries read as 0.
#include <cstdio>

#include "core/GameManager.h"
#include "core/UnitInfo.h"
#include "storage/UserDefault.h"

using namespace engine;

namespace {
std::string entry(const char* key, const char* field) { return std::string(key) + field; }

std::vector<UnitInfo*> readList(const char* countKey, const char* recordPattern) {
    std::vector<UnitInfo*> list;
    const int count = UserDefault::getInstance()->getIntegerForKey(countKey, 0);
    for (int i = 0; i < count; ++i) {
        char key[96];
        std::snprintf(key, sizeof key, recordPattern, i);
        list.push_back(GameManager::getInstance()->getSavedUnitInfo(key));
    }
    return list;
}
}  // namespace

UnitInfo* GameManager::getSavedUnitInfo(const char* key) const {
    UserDefault* store = UserDefault::getInstance();
    auto* info = new UnitInfo();
    info->unitType = store->getIntegerForKey(entry(key, "_unitType"), 0);
    const int levelAndRank = store->getIntegerForKey(entry(key, "_levelAndRank"), 0);
    info->level = levelAndRank % 100;
    info->rank = levelAndRank / 100;
    info->x = float(store->getIntegerForKey(entry(key, "_x"), 0));
    info->y = float(store->getIntegerForKey(entry(key, "_y"), 0));
    return info;
}

std::vector<UnitInfo*> GameManager::getHeroDeck() const {
    return readList("KEY_UNITS_HERO_DECK_COUNT", "KEY_UNITS_HERO_DECK_FORMAT_%d");
}
