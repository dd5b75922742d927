// Inventory: the action game's bag of items, kept by a HUD. A fixed row of
// slots, packed at the front in order of arrival: items that take a slot each
// (inventory type 0) and usable items that stack up to 50 (type 1). Only the
// first getMaxSlotCount() slots are used (36 unless set).
//
// The bag is stored as text under "inventory_data": "type,name,count" for
// every occupied slot, all joined by commas, so an item name never holds a
// comma. The stored text is outside input: loadData refuses a bad record (an
// unknown type, a count its type cannot hold, an empty name, more records than
// usable slots) with a log line and keeps the good ones, packed.
//
// Nothing here saves by itself; the pages that change the bag call saveData.
#pragma once
#include <string>

class Inventory {
public:
    static constexpr int kSlotCapacity = 54;
    static constexpr int kDefaultSlotCount = 36;
    static constexpr int kStackSize = 50;
    // Inventory types.
    enum Kind : int { kOnePerSlot = 0, kStackable = 1 };

    struct Slot {
        int type = kOnePerSlot;
        std::string name;
        int count = 0;  // 0: empty
    };

    Slot slotArray[kSlotCapacity];
    int slotCount = -1;  // usable slots; negative: not set, read as 36

    int getMaxSlotCount();
    // The first empty usable slot, which is also the number of occupied ones.
    int getOccupiedSlotCount();
    bool isSlotAvailableForThisItem(const std::string& name, int type, int n);
    int getTotalItemCount(const std::string& name);
    // 0 and "" for a slot outside the row.
    int getItemCount(int slot) const;
    std::string getItemName(int slot) const;
    // Adds what fits; callers check the room first. A name holding a comma is refused (logged).
    void addItem(const std::string& name, int type) { addItem(name, type, 1); }
    void addItem(const std::string& name, int type, int n);
    void removeItem(int slot) { removeItem(slot, 1); }
    void removeItem(int slot, int n);
    void removeItem(const std::string& name) { removeItem(name, 1); }
    void removeItem(const std::string& name, int n);
    // Closes the gaps of emptied slots, keeping the order.
    void arrange();
    // The stored text of the current slots.
    std::string toText();
    void saveData();
    // Reads the stored text into the slots (the usable ones cleared first) and returns it.
    std::string loadData();
    std::string getData();
    void reset();
    void printItems();

private:
    int usableSlots() { return getMaxSlotCount(); }
};
