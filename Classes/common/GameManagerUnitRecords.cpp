// Unit record texts ("/"-separated fields), unit list strings (records each
// followed by "_") and the unit record keys of the settings store (four
// integer entries per record, lists with a count entry).
//
// These texts come back from the settings store and from the game server, so
// every reader checks them: a record that is cut short, holds something other
// than a number or names a unit type, level, rank or state the game does not
// have is logged and read as nothing stored, never as a made-up unit. Unit
// type -1 is an empty slot (a deck place without a hero) and reads as such.
// In a stored list a place keeps its index: a damaged record there reads as
// an empty slot, so the heroes after it keep their places.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kEmptySlot = -1;
constexpr int kMaxRank = 4;
constexpr int kMaxLevel = 99;
constexpr int kLastUnitState = 3;

struct StoredList {
    storeKey::IntKey count;
    storeKey::RecordFamily records;
};
const StoredList kHeroInventory = {storeKey::kHeroInventoryCount, storeKey::kHeroInventoryRecord};
const StoredList kHeroDeck = {storeKey::kHeroDeckCount, storeKey::kHeroDeckRecord};
const StoredList kUnitInventory = {storeKey::kUnitInventoryCount, storeKey::kUnitInventoryRecord};
const StoredList kUnitDeck = {storeKey::kUnitDeckCount, storeKey::kUnitDeckRecord};

// A field is a decimal integer with optional blanks and sign; a fractional
// part (an older writer's float) is cut off. Anything else is no number.
bool parseField(const std::string& field, long long& out) {
    const char* p = field.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(start, &end, 10);
    if (errno == ERANGE) return false;
    p = end;
    if (*p == '.') {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    }
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (*p) return false;
    out = value;
    return true;
}

// Truncated toward zero, held inside the int range (a float near the limits would overflow a plain cast).
int truncToInt(double v) {
    if (!(v > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(v < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

long long truncToLongLong(double v) {
    if (!(v > -9.0e18)) return static_cast<long long>(-9.0e18);
    if (!(v < 9.0e18)) return static_cast<long long>(9.0e18);
    return static_cast<long long>(v);
}

bool fitsInt(long long v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

// The checks shared by both stored forms; `what` names the record in the log.
bool isPlausible(const UnitInfo& info, const std::string& what) {
    const char* problem = nullptr;
    if (info.unitType < kEmptySlot || info.unitType > UnitType::kLast)
        problem = "unit type";
    else if (info.level < 0 || info.level > kMaxLevel)
        problem = "level";
    else if (info.rank < 0 || info.rank > kMaxRank)
        problem = "rank";
    else if (info.unitState < 0 || info.unitState > kLastUnitState)
        problem = "state";
    if (!problem) return true;
    log("unit record %s: %s out of range; ignored", what.c_str(), problem);
    return false;
}

void unpack(UnitInfo& info, int packed) {
    info.level = packed % 100;
    info.rank = packed / 100;
}

std::vector<UnitInfo> readList(const GameManager* gm, const StoredList& list) {
    std::vector<UnitInfo> records;
    int count = storeKey::get(list.count);
    if (count < 0 || count > GameManager::kMaxStoredListCount) {
        log("unit list %s: count %d out of range; read as empty", list.count.name, count);
        return records;
    }
    for (int i = 0; i < count; ++i) {
        std::string key = list.records.nameOf(i);
        records.push_back(gm->getSavedUnitInfo(key.c_str()).value_or(UnitInfo{}));
    }
    return records;
}

void writeList(const GameManager* gm, std::vector<UnitInfo>& records, const StoredList& list) {
    storeKey::set(list.count, static_cast<int>(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        gm->saveUnitInfo(list.records.nameOf(static_cast<int>(i)).c_str(), records[i]);
}

}  // namespace

std::optional<UnitInfo> GameManager::getUnitInfoFromString(const std::string& text) const {
    ValueVector fields = split(text, "/");
    if (text.empty()) return std::nullopt;
    // Positions and timers are written in pairs: a record of 1, 3 or 5 fields is cut short.
    if (fields.size() < 2 || fields.size() == 3 || fields.size() == 5) {
        log("unit record \"%s\": %d fields; ignored", text.c_str(), static_cast<int>(fields.size()));
        return std::nullopt;
    }
    const size_t used = fields.size() >= 6 ? 6 : fields.size();
    long long values[6] = {};
    for (size_t i = 0; i < used; ++i) {
        if (!parseField(fields[i].asString(), values[i]) || !fitsInt(values[i])) {
            log("unit record \"%s\": field %d is no number; ignored", text.c_str(), static_cast<int>(i + 1));
            return std::nullopt;
        }
    }
    UnitInfo info;
    info.unitType = static_cast<int>(values[0]);
    unpack(info, static_cast<int>(values[1]));
    if (used >= 4) {
        info.x = static_cast<float>(values[2]);
        info.y = static_cast<float>(values[3]);
    }
    if (used >= 6) {
        info.endTime = static_cast<double>(values[4]);
        info.unitState = static_cast<int>(values[5]);
    }
    if (!isPlausible(info, "\"" + text + "\"")) return std::nullopt;
    return info;
}

std::vector<UnitInfo> GameManager::getUnitListFromString(const std::string& text) const {
    std::vector<UnitInfo> records;
    for (const Value& piece : split(text, "_")) {
        const std::string& record = piece.asString();
        if (record.empty()) continue;
        if (std::optional<UnitInfo> info = getUnitInfoFromString(record)) records.push_back(*info);
    }
    return records;
}

std::string GameManager::getStringFromUnitInfo(const UnitInfo& info, int fieldCount) {
    char text[128];
    const int packed = info.level + info.rank * 100;
    if (fieldCount >= 6)
        std::snprintf(text, sizeof text, "%d/%d/%d/%d/%lld/%d", info.unitType, packed, truncToInt(info.x),
                      truncToInt(info.y), truncToLongLong(info.endTime), info.unitState);
    else if (fieldCount >= 4)
        std::snprintf(text, sizeof text, "%d/%d/%d/%d", info.unitType, packed, truncToInt(info.x),
                      truncToInt(info.y));
    else
        std::snprintf(text, sizeof text, "%d/%d", info.unitType, packed);
    return text;
}

std::string GameManager::getStringFromUnitList(const std::vector<UnitInfo>& list, int fieldCount) {
    std::string text;
    for (const UnitInfo& info : list) text += getStringFromUnitInfo(info, fieldCount) + "_";
    return text;
}

void GameManager::saveUnitInfo(const char* key, UnitInfo& info) const {
    if (info.rank > kMaxRank) info.rank = kMaxRank;
    const std::string base = key;
    storeKey::setField(base, storeKey::kUnitTypeField, info.unitType);
    storeKey::setField(base, storeKey::kLevelAndRankField, info.level + info.rank * 100);
    storeKey::setField(base, storeKey::kXField, truncToInt(info.x));
    storeKey::setField(base, storeKey::kYField, truncToInt(info.y));
}

std::optional<UnitInfo> GameManager::getSavedUnitInfo(const char* key) const {
    const std::string base = key;
    // Type and level make a record; a position never written reads as 0.
    static const char* const kEntries[] = {storeKey::kUnitTypeField, storeKey::kLevelAndRankField};
    for (const char* entry : kEntries) {
        if (!storeKey::hasField(base, entry)) {
            log("unit record %s: entry %s missing; ignored", key, entry);
            return std::nullopt;
        }
    }
    UnitInfo info;
    info.unitType = storeKey::getField(base, storeKey::kUnitTypeField);
    unpack(info, storeKey::getField(base, storeKey::kLevelAndRankField));
    info.x = static_cast<float>(storeKey::getField(base, storeKey::kXField));
    info.y = static_cast<float>(storeKey::getField(base, storeKey::kYField));
    info.endTime = 0;
    info.unitState = Movable::kStateNormal;
    if (!isPlausible(info, base)) return std::nullopt;
    return info;
}

std::vector<UnitInfo> GameManager::getHeroInventory() const { return readList(this, kHeroInventory); }
std::vector<UnitInfo> GameManager::getHeroDeck() const { return readList(this, kHeroDeck); }
std::vector<UnitInfo> GameManager::getBattleUnitInventory() const { return readList(this, kUnitInventory); }
std::vector<UnitInfo> GameManager::getBattleUnitDeck() const { return readList(this, kUnitDeck); }

void GameManager::saveHeroInventory(std::vector<UnitInfo>& list) const {
    writeList(this, list, kHeroInventory);
    UserDefault::getInstance()->flush();
}

void GameManager::saveHeroDeck(std::vector<UnitInfo>& list) const {
    writeList(this, list, kHeroDeck);
    UserDefault::getInstance()->flush();
}

void GameManager::saveBattleUnitDeck(std::vector<UnitInfo>& list) const {
    if (list.empty()) log("save deck count 0");
    writeList(this, list, kUnitDeck);
}

Movable* GameManager::getUnitFromData(const UnitInfo& info) const {
    HelloWorld* world = getWorld();
    if (!world) {
        log("getUnitFromData: no battle world");
        return nullptr;
    }
    if (info.unitType < 0) return nullptr;
    const std::string name = getUnitName(info.unitType);
    EnemyBase* unit = world->createUnit(info.unitType, Movable::kPlayerSide, false, Vec2(info.x, info.y), name, 1,
                                        "workerAxeStand1.png");
    if (!unit) return nullptr;
    unit->level = info.level;
    // Heroes take their level statistics by rank (setHeroLevelInfo): the record's rank goes with them.
    unit->rank = info.rank;
    unit->setName(name);
    unit->buildingCompleteTime = info.endTime;
    unit->buildingCompleteTimeLeft =
        info.endTime - static_cast<double>(TolvaneServerManager::getInstance()->getCurrentTimeT());
    unit->energy = getUnitHP(info.unitType, info.level);
    unit->maxEnergy = unit->energy;
    unit->ap = getUnitATT(info.unitType, info.level);
    return unit;
}
