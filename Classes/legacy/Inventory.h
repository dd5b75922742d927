// Inventory: the action game's bag of items, kept by a HUD: items that take a
// slot each (inventory type 0) and usable items that stack (type 1).
// Stand-in until "Legacy remnants IV" lands: no bag is built yet, so none has room and nothing is added.
#pragma once
#include <string>

class Inventory {
public:
    bool isSlotAvailableForThisItem(const std::string&, int, int) const { return false; }
    void addItem(const std::string&, int) {}
};
