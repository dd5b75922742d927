// ItemSheets: the item data of the earlier action game that the battle world
// and the map editor's world both carry, each over tables of its own: one
// sheet per item type (weapons, helmets, shields, shoes, usable items), the
// unit, NPC, shop and evolution sheets, and their readers; the heroes' record
// in the settings store (level, experience with its curve, name, tier) and
// their equipment; and the saved weapon slots.
//
// No data file fills the sheets in this game, so every reader gives its "not
// found" answer there; tests fill them. Readers never add to a sheet. Stored
// values are outside input: levels, experience and weapon ids read within
// range.
#pragma once
#include <string>

#include "base/Value.h"

class ItemSheets {
public:
    // Item type of a name, by the first sheet that holds it.
    enum ItemType : int {
        kNoItem = -1,
        kWeaponItem = 0,
        kHelmetItem = 1,
        kShieldItem = 2,
        kShoesItem = 3,
        kUsableItem = 4,
    };
    // Weapon ids a slot can hold; -1 is an empty slot.
    static constexpr int kEmptySlot = -1, kLastWeaponId = 25;
    // Slots a search looks at: one per weapon id and the end.
    static constexpr int kWeaponSlots = kLastWeaponId + 2;
    // The most levels one gain can climb.
    static constexpr int kMostLevelsAGain = 1000;

    engine::ValueMap unitStatTable, weaponStatTable, itemStatTable, shieldStatTable, shoesStatTable,
        helmetStatTable, npcTable, shopTable, evolutionTable;

    // ---- item sheets
    int getItemType(const std::string& name) const;
    // The text of `stat` in the entry `name` of the sheet of `itemType`; empty when any of them is missing.
    std::string getItemStat(int itemType, const std::string& name, const std::string& stat) const;
    std::string getItemStat(const std::string& name, const std::string& stat) const;
    // "price" of the entry as an int; -1 for an item type other than 0 to 4 or a name the sheet lacks.
    int getItemPrice(int itemType, const std::string& name) const;
    // An int statistic of the named entry; 0 for an empty name, a missing entry or statistic.
    int getWeaponStat(const std::string& name, const std::string& stat) const;
    int getHelmetStat(const std::string& name, const std::string& stat) const;
    int getShieldStat(const std::string& name, const std::string& stat) const;
    int getShoesStat(const std::string& name, const std::string& stat) const;
    // -1 when the unit sheet has no entry, or the entry no such statistic.
    int getUnitStat(const std::string& unitName, const std::string& stat) const;
    std::string getEvolutionStat(const std::string& tier, const std::string& stat) const;
    // The unit's drop "drop <index>"; empty without one.
    std::string getUnitDropItem(const std::string& unitName, int index) const;
    // The "sprite" of the item in the sheet of its type; empty for another type or a missing entry.
    std::string getItemSpriteName(int itemType, const std::string& name) const;

    // ---- the heroes' record in the settings store
    static int getHeroLevel(int slot);
    static void setHeroLevel(int slot, int level);
    static int getHeroExp(int slot);
    static void setHeroExp(int slot, int experience);
    // The experience needed to leave `level`: the curve, computed in 64 bits and kept within the int range.
    static int getMaxExp(int level);
    static std::string getHeroName(int slot);
    // The "max level" of the slot's tier in the evolution sheet; 0 without one.
    int getHeroMaxLevel(int slot) const;
    static int getHeroMaxHP(int) { return kHeroMaxHP; }
    static int getHeroAP(int) { return kHeroAP; }
    static int getHeroSP(int) { return kHeroSP; }
    static int getHeroDP(int) { return kHeroDP; }
    // The "gp" of hero 0's shield, whatever the slot.
    int getHeroGP(int slot) const;

    // ---- equipment: the hero getters default the weapon to "sword", the plain ones to nothing
    static std::string getHeroWeapon(int slot);
    static std::string getHeroHelmet(int slot);
    static std::string getHeroShield(int slot);
    static std::string getHeroShoes(int slot);
    static void setHeroWeapon(int slot, const std::string& name);
    static void setHeroHelmet(int slot, const std::string& name);
    static void setHeroShield(int slot, const std::string& name);
    static void setHeroShoes(int slot, const std::string& name);
    static std::string getWeapon(int slot);
    static std::string getHelmet(int slot);
    static std::string getShield(int slot);
    static std::string getShoes(int slot);
    static void updatePlayerStat() {}

    // ---- saved weapon slots
    // The weapon id stored in the slot; -1 when empty or when the stored id is none of 0 to 25 (logged).
    static int getWeaponAtSlot(int slot);
    // The first of the 27 slots holding `weapon`, or -1 at the first empty one or after the last.
    static int getSlotForWeapon(int weapon);

protected:
    ~ItemSheets() = default;

private:
    static constexpr int kHeroMaxHP = 60, kHeroAP = 10, kHeroSP = 25, kHeroDP = 0;
    // The sheet of an item type; null for a type other than 0 to 4.
    const engine::ValueMap* sheetOf(int itemType) const;
};
