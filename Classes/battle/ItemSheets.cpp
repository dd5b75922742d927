/*
 * Looks up item, unit and tier statistics in in-memory sheets, and reads and writes hero and
 * weapon-slot values through storeKey. A sheet lookup goes from item type to sheet, from name to
 * row and from statistic to value, and a miss at any step becomes the reader's own "not found"
 * answer: an empty text, 0 or -1. The sheets belong to one object, while the static hero and slot
 * methods share the store, so two objects can differ in items but see the same heroes.
 * getHeroMaxLevel and getHeroGP join the two, using a stored name as the key into a sheet.
 */
#include "battle/ItemSheets.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "base/Log.h"
#include "common/StoreKeys.h"

using namespace engine;

namespace {

// The experience curve: from `fromLevel` on, `perLevel` x level + `offset`.
struct CurvePiece {
    // Inclusive: level 10 already uses the piece that starts at 10.
    int fromLevel;
    int64_t perLevel, offset;
};
// Must stay ordered from the highest start down, since getMaxExp takes the first piece whose start
// the level reaches. With the INT_MIN piece first, every level would get 30 x level + 30.
const CurvePiece kCurve[] = {{40, 30771, -834910}, {30, 6265, -162080}, {10, 1277, -12440}, {INT_MIN, 30, 30}};

const char* const kSpriteStat = "sprite";
const char* const kPriceStat = "price";
const char* const kMaxLevelStat = "max level";
const char* const kGuardStat = "gp";
const char* const kDefaultHeroWeapon = "sword";

// The entry of a sheet, or null: a reader never adds a row.
const Value* entryOf(const ValueMap& sheet, const std::string& name) {
    const auto row = sheet.find(name);
    return row == sheet.end() ? nullptr : &row->second;
}

// A row that is not a map counts as missing, so asValueMap is called on maps alone. The result
// points into the sheet and must not be kept once the entry may be removed.
const Value* statOf(const ValueMap& sheet, const std::string& name, const std::string& stat) {
    const Value* row = entryOf(sheet, name);
    if (!row || row->getType() != Value::Type::MAP) return nullptr;
    const ValueMap& fields = row->asValueMap();
    const auto field = fields.find(stat);
    return field == fields.end() ? nullptr : &field->second;
}

// 0 can mean a missing statistic or a stored 0; callers cannot tell them apart.
int intStat(const ValueMap& sheet, const std::string& name, const std::string& stat) {
    if (name.empty()) return 0;
    const Value* value = statOf(sheet, name, stat);
    return value ? value->asInt() : 0;
}

// Corrects only the value handed back: the store keeps the negative number, so each later read
// logs again until a setter replaces it.
int nonNegative(int stored, const char* what, int slot) {
    if (stored >= 0) return stored;
    log("ItemSheets: hero %d has a stored %s of %d; read as 0", slot, what, stored);
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- item sheets

const ValueMap* ItemSheets::sheetOf(int itemType) const {
    switch (itemType) {
        case kWeaponItem: return &weaponStatTable;
        case kHelmetItem: return &helmetStatTable;
        case kShieldItem: return &shieldStatTable;
        case kShoesItem: return &shoesStatTable;
        case kUsableItem: return &itemStatTable;
        default: return nullptr;
    }
}

// getItemType dereferences sheetOf unchecked, so a type added to its list also needs a case in
// sheetOf.
int ItemSheets::getItemType(const std::string& name) const {
    // The sheets' own search order: a name in two sheets is a weapon before a shield before a helmet.
    for (int type : {kWeaponItem, kShieldItem, kHelmetItem, kShoesItem, kUsableItem})
        if (entryOf(*sheetOf(type), name)) return type;
    return kNoItem;
}

std::string ItemSheets::getItemStat(int itemType, const std::string& name, const std::string& stat) const {
    const ValueMap* sheet = sheetOf(itemType);
    const Value* value = sheet ? statOf(*sheet, name, stat) : nullptr;
    return value ? value->asString() : std::string();
}

// Only the first sheet holding the name is asked. If a weapon and a pair of shoes share a name, a
// statistic found only on the shoes gives an empty text.
std::string ItemSheets::getItemStat(const std::string& name, const std::string& stat) const {
    return getItemStat(getItemType(name), name, stat);
}

// An entry without a price also gives -1, which keeps it apart from an item priced 0.
int ItemSheets::getItemPrice(int itemType, const std::string& name) const {
    const ValueMap* sheet = sheetOf(itemType);
    const Value* price = sheet ? statOf(*sheet, name, kPriceStat) : nullptr;
    return price ? price->asInt() : -1;
}

int ItemSheets::getWeaponStat(const std::string& name, const std::string& stat) const {
    return intStat(weaponStatTable, name, stat);
}
int ItemSheets::getHelmetStat(const std::string& name, const std::string& stat) const {
    return intStat(helmetStatTable, name, stat);
}
int ItemSheets::getShieldStat(const std::string& name, const std::string& stat) const {
    return intStat(shieldStatTable, name, stat);
}
int ItemSheets::getShoesStat(const std::string& name, const std::string& stat) const {
    return intStat(shoesStatTable, name, stat);
}

// Unlike the equipment readers, a miss here is -1, not 0.
int ItemSheets::getUnitStat(const std::string& unitName, const std::string& stat) const {
    const Value* value = statOf(unitStatTable, unitName, stat);
    return value ? value->asInt() : -1;
}

std::string ItemSheets::getEvolutionStat(const std::string& tier, const std::string& stat) const {
    const Value* value = statOf(evolutionTable, tier, stat);
    return value ? value->asString() : std::string();
}

std::string ItemSheets::getUnitDropItem(const std::string& unitName, int index) const {
    char key[24];
    // The longest int takes 11 characters, so with "drop " and the end mark the key needs at most
    // 17 of the 24 bytes.
    std::snprintf(key, sizeof key, "drop %d", index);
    const Value* value = statOf(unitStatTable, unitName, key);
    return value ? value->asString() : std::string();
}

std::string ItemSheets::getItemSpriteName(int itemType, const std::string& name) const {
    return getItemStat(itemType, name, kSpriteStat);
}

// ---------------------------------------------------------------- hero record

int ItemSheets::getHeroLevel(int slot) { return nonNegative(storeKey::get(storeKey::kHeroLevel, slot), "level", slot); }
// Stored unchecked: a negative level is accepted here and becomes 0 only when getHeroLevel reads
// it.
void ItemSheets::setHeroLevel(int slot, int level) { storeKey::set(storeKey::kHeroLevel, level, slot); }
int ItemSheets::getHeroExp(int slot) { return nonNegative(storeKey::get(storeKey::kHeroExp, slot), "experience", slot); }
void ItemSheets::setHeroExp(int slot, int experience) { storeKey::set(storeKey::kHeroExp, experience, slot); }
std::string ItemSheets::getHeroName(int slot) { return storeKey::get(storeKey::kHeroName, slot); }

// Level 9 gives 30 x 9 + 30 = 300, level 10 gives 12770 - 12440 = 330, and level 40 gives 1230840
// - 834910 = 395930.
int ItemSheets::getMaxExp(int level) {
    for (const CurvePiece& piece : kCurve) {
        if (level < piece.fromLevel) continue;
        const int64_t needed = piece.perLevel * int64_t(level) + piece.offset;
        // The limit takes effect from level 69817, where the product and offset first exceed
        // INT_MAX.
        return int(std::clamp<int64_t>(needed, INT_MIN, INT_MAX));
    }
    return 0;  // not reached: the last piece takes every level
}

// The stored tier name picks the evolution row. Its statistic arrives as text, so it is wrapped in
// a Value again to be read as a number.
int ItemSheets::getHeroMaxLevel(int slot) const {
    const std::string maxLevel = getEvolutionStat(storeKey::get(storeKey::kHeroTier, slot), kMaxLevelStat);
    return maxLevel.empty() ? 0 : Value(maxLevel).asInt();
}

// An empty shield name gives 0 through intStat.
int ItemSheets::getHeroGP(int) const { return getShieldStat(getShield(0), kGuardStat); }

// ---------------------------------------------------------------- equipment

std::string ItemSheets::getHeroWeapon(int slot) {
    // The default depends on whether the key exists, not on its content: a stored empty name comes
    // back empty. getWeapon skips this test.
    return storeKey::has(storeKey::kHeroWeapon, slot) ? storeKey::get(storeKey::kHeroWeapon, slot)
                                                       : std::string(kDefaultHeroWeapon);
}
std::string ItemSheets::getHeroHelmet(int slot) { return getHelmet(slot); }
std::string ItemSheets::getHeroShield(int slot) { return getShield(slot); }
std::string ItemSheets::getHeroShoes(int slot) { return getShoes(slot); }
void ItemSheets::setHeroWeapon(int slot, const std::string& name) { storeKey::set(storeKey::kHeroWeapon, name, slot); }
void ItemSheets::setHeroHelmet(int slot, const std::string& name) { storeKey::set(storeKey::kHeroHelmet, name, slot); }
void ItemSheets::setHeroShield(int slot, const std::string& name) { storeKey::set(storeKey::kHeroShield, name, slot); }
void ItemSheets::setHeroShoes(int slot, const std::string& name) { storeKey::set(storeKey::kHeroShoes, name, slot); }
std::string ItemSheets::getWeapon(int slot) { return storeKey::get(storeKey::kHeroWeapon, slot); }
std::string ItemSheets::getHelmet(int slot) { return storeKey::get(storeKey::kHeroHelmet, slot); }
std::string ItemSheets::getShield(int slot) { return storeKey::get(storeKey::kHeroShield, slot); }
std::string ItemSheets::getShoes(int slot) { return storeKey::get(storeKey::kHeroShoes, slot); }

// ---------------------------------------------------------------- weapon slots

int ItemSheets::getWeaponAtSlot(int slot) {
    const int weapon = storeKey::get(storeKey::kWeaponInSlot, slot);
    // kEmptySlot is -1, just below the first id, so one range test accepts both empty slots and
    // real weapons. A stored 26 is logged and read as empty, but stays in the store.
    if (weapon >= kEmptySlot && weapon <= kLastWeaponId) return weapon;
    log("ItemSheets: weapon slot %d holds the unknown weapon %d; read as empty", slot, weapon);
    return kEmptySlot;
}

// Relies on the slots being filled from 0 without gaps. With 3, 7, -1, 5 stored, weapon 7 is found
// at slot 1, but 5 gives -1 because the search ends at slot 2. An unknown stored id ends it in the
// same way.
int ItemSheets::getSlotForWeapon(int weapon) {
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        const int held = getWeaponAtSlot(slot);
        // Compared before the empty test, so asking for kEmptySlot returns the first empty slot, 2
        // in that example.
        if (held == weapon) return slot;
        if (held == kEmptySlot) return -1;
    }
    return -1;
}
