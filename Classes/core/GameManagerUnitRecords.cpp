// Unit record texts ("/"-separated fields) and the stored hero lists (a count
// plus four integer entries per record).
#include <cstdio>
#include <cstdlib>

#include "core/GameManager.h"
#include "core/UnitInfo.h"
#include "storage/UserDefault.h"

using namespace engine;

namespace {
// Text with no leading number reads as 0, so a damaged field gives a zero rather than an error.
int fieldInt(const Value& field) { return static_cast<int>(std::strtol(field.asString().c_str(), nullptr, 10)); }

// Entries left from an earlier, longer list stay in the store, so only indexes below the count are
// valid.
void saveList(const GameManager* gm, const std::vector<UnitInfo*>& list, const char* countKey, const char* format) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(countKey, static_cast<int>(list.size()));
    char key[96];
    for (size_t i = 0; i < list.size(); ++i) {
        std::snprintf(key, sizeof key, format, static_cast<int>(i));
        gm->saveUnitInfo(key, list[i]);
    }
    store->flush();
}
}  // namespace

// Returns null for fewer than two fields; otherwise the caller owns the new object.
UnitInfo* GameManager::getUnitInfoFromString(const std::string& text) const {
    ValueVector fields = split(text, "/");
    if (fields.size() < 2) return nullptr;
    auto* info = new UnitInfo();
    info->unitType = fieldInt(fields[0]);
    // Level and rank share one number: 312 means level 12, rank 3.
    int packed = fieldInt(fields[1]);
    info->level = packed % 100;
    info->rank = packed / 100;
    // Positions and timers come in pairs; an unpaired last field is dropped.
    if (fields.size() >= 4) {
        info->x = static_cast<float>(fieldInt(fields[2]));
        info->y = static_cast<float>(fieldInt(fields[3]));
    }
    // With five fields the timer is skipped, and endTime and unitState keep their defaults of 0.
    if (fields.size() >= 6) {
        info->endTime = fieldInt(fields[4]);
        info->unitState = fieldInt(fields[5]);
    }
    return info;
}

void GameManager::saveUnitInfo(const char* key, UnitInfo* info) const {
    // The cap is written into the caller's object, not just into the store.
    if (info->rank >= 5) info->rank = 4;
    UserDefault* store = UserDefault::getInstance();
    const std::string base = key;
    store->setIntegerForKey(base + "_unitType", info->unitType);
    // Reverses the split in getUnitInfoFromString; a level of 100 or more would spill into the
    // rank.
    store->setIntegerForKey(base + "_levelAndRank", info->level + info->rank * 100);
    store->setIntegerForKey(base + "_x", static_cast<int>(info->x));
    store->setIntegerForKey(base + "_y", static_cast<int>(info->y));
}

void GameManager::saveHeroDeck(std::vector<UnitInfo*> list) const {
    saveList(this, list, "KEY_UNITS_HERO_DECK_COUNT", "KEY_UNITS_HERO_DECK_FORMAT_%d");
}

void GameManager::saveHeroInventory(std::vector<UnitInfo*> list) const {
    saveList(this, list, "KEY_UNITS_HERO_INVENTORY_COUNT", "KEY_UNITS_HERO_INVENTORY_FORMAT_%d");
}
