/*
 * Keeps item stacks in a fixed array and converts them to and from one comma-separated string in
 * the store. The code relies on the occupied slots lying together at the front: counting, adding
 * and writing the text all take the first slot with count 0 as the end. addItem therefore fills
 * from the front, and both removals finish with arrange. A count of 0 alone marks a slot as empty,
 * since its old name and type may remain. Changes live in memory until saveData or reset writes
 * them, and loadData replaces the usable slots with what is stored.
 */
#include "legacy/Inventory.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "base/Log.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"

using namespace engine;

namespace {
// A whole decimal int, nothing else; false for any other text.
bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it, so an old error would otherwise reject
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "12x" fails because reading stops at the x. Where long is wider than int, 99999999999 gets
    // through strtol and is caught by the INT_MAX test.
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    out = int(value);
    return true;
}
}  // namespace

// The corrected value is written back: -1 becomes 36 and 100 becomes 54. Loops bounded by it
// therefore stay inside slotArray.
int Inventory::getMaxSlotCount() {
    if (slotCount < 0) slotCount = kDefaultSlotCount;
    slotCount = std::min(slotCount, kSlotCapacity);
    return slotCount;
}

int Inventory::getOccupiedSlotCount() {
    const int usable = usableSlots();
    for (int i = 0; i < usable; ++i)
        if (slotArray[i].count == 0) return i;
    return usable;
}

// One-per-slot items need n empty slots. Stackable ones also count the space in their own stacks:
// for 60 items, a stack of 30 offers 20 and one empty slot 50, which makes 70 and is enough.
bool Inventory::isSlotAvailableForThisItem(const std::string& name, int type, int n) {
    if (type != kStackable) return getOccupiedSlotCount() + n <= getMaxSlotCount();
    const int usable = usableSlots();
    int room = 0;
    for (int i = 0; i < usable && room < n; ++i) {
        const Slot& slot = slotArray[i];
        // Emptiness is tested before the name, because an emptied slot may still carry the name of
        // its last item.
        if (slot.count == 0)
            room += kStackSize;
        else if (slot.name == name)
            room += kStackSize - slot.count;
    }
    return room >= n;
}

int Inventory::getTotalItemCount(const std::string& name) {
    const int usable = usableSlots();
    int total = 0;
    for (int i = 0; i < usable && slotArray[i].count != 0; ++i)
        if (slotArray[i].name == name) total += slotArray[i].count;
    return total;
}

int Inventory::getItemCount(int slot) const {
    return slot >= 0 && slot < kSlotCapacity ? slotArray[slot].count : 0;
}

// The name can outlive the item, so getItemCount is what tells whether the slot is occupied.
std::string Inventory::getItemName(int slot) const {
    return slot >= 0 && slot < kSlotCapacity ? slotArray[slot].name : std::string();
}

void Inventory::addItem(const std::string& name, int type, int n) {
    // toText writes names without escaping, so a comma inside one would shift every cell after it
    // when the text is read back.
    if (name.find(',') != std::string::npos) {
        log("Inventory::addItem: refused \"%s\": a name may not hold a comma", name.c_str());
        return;
    }
    const int usable = usableSlots();
    int next = getOccupiedSlotCount();
    auto open = [&](int count) {
        slotArray[next] = Slot{type, name, count};
        ++next;
    };
    if (type != kStackable) {
        for (int i = 0; i < n && next < usable; ++i) open(1);
        return;
    }
    // Existing stacks are topped up before new slots are opened. Adding 60 to a bag with one stack
    // of 30 puts 20 there and opens a stack of 40. Whatever finds no slot is dropped without a
    // message.
    for (int i = 0; i < next && n > 0; ++i) {
        Slot& slot = slotArray[i];
        if (slot.name != name || slot.count >= kStackSize) continue;
        const int added = std::min(n, kStackSize - slot.count);
        slot.count += added;
        n -= added;
    }
    while (n > 0 && next < usable) {
        const int count = std::min(n, kStackSize);
        open(count);
        n -= count;
    }
}

// Emptying a slot moves the later items forward, so slot numbers a caller kept from before may
// then point at other items.
void Inventory::removeItem(int slot, int n) {
    if (slot < 0 || slot >= usableSlots()) {
        log("Inventory::removeItem: no slot %d", slot);
        return;
    }
    slotArray[slot].count -= n;
    arrange();
}

// Takes from the front stacks first and may span several: removing 40 from stacks of 30 and 50
// empties the first and leaves 40 in the second. If the bag holds fewer than n, all of them go and
// nothing is reported.
void Inventory::removeItem(const std::string& name, int n) {
    const int usable = usableSlots();
    for (int i = 0; i < usable && n > 0; ++i) {
        Slot& slot = slotArray[i];
        if (slot.name != name || slot.count <= 0) continue;
        if (slot.count >= n) {
            slot.count -= n;
            break;
        }
        n -= slot.count;
        slot.count = 0;
    }
    arrange();
}

// Each gap takes the nearest occupied slot after it, which keeps the order: counts 0, 3, 0, 5
// become 3, 0, 0, 5 and then 3, 5, 0, 0.
void Inventory::arrange() {
    const int usable = usableSlots();
    for (int i = 0; i < usable; ++i) {
        if (slotArray[i].count > 0) continue;
        for (int j = i + 1; j < usable; ++j) {
            if (slotArray[j].count < 1) continue;
            slotArray[i] = slotArray[j];
            slotArray[j].count = 0;
            break;
        }
    }
}

// Three potions followed by a sword give "1,potion,3,0,sword,1". Writing stops at the first empty
// slot, so the slots have to be packed by then.
std::string Inventory::toText() {
    const int usable = usableSlots();
    std::string text;
    for (int i = 0; i < usable && slotArray[i].count != 0; ++i) {
        if (!text.empty()) text += ',';
        text += std::to_string(slotArray[i].type) + ',' + slotArray[i].name + ',' + std::to_string(slotArray[i].count);
    }
    return text;
}

void Inventory::saveData() {
    const std::string text = toText();
    storeKey::set(storeKey::kInventoryData, text);
    log("save data: %s", text.c_str());
}

std::string Inventory::loadData() {
    const std::string text = storeKey::get(storeKey::kInventoryData);
    const int usable = usableSlots();
    for (int i = 0; i < usable; ++i) slotArray[i] = Slot{};
    const ValueVector cells = text.empty() ? ValueVector() : GameManager::split(text, ",");
    // Whole records only: one or two cells left at the end are ignored without a log line.
    const int records = std::min(int(cells.size()) / 3, kSlotCapacity);
    int next = 0;
    for (int k = 0; k < records; ++k) {
        int type = 0, count = 0;
        const std::string name = cells[3 * k + 1].asString();
        const bool typed = parseInt(cells[3 * k].asString(), type) && (type == kOnePerSlot || type == kStackable);
        // The limit depends on the type just read, so "0,sword,2" is refused while "1,potion,2" is
        // kept.
        const bool counted = parseInt(cells[3 * k + 2].asString(), count) && count >= 1 &&
                             count <= (type == kStackable ? kStackSize : 1);
        if (!typed || !counted || name.empty() || next >= usable) {
            log("Inventory::loadData: skipped record %d (\"%s\", \"%s\", \"%s\")", k, cells[3 * k].asString().c_str(),
                name.c_str(), cells[3 * k + 2].asString().c_str());
            continue;
        }
        // next moves only for accepted records, so a skipped one leaves no gap.
        slotArray[next++] = Slot{type, name, count};
    }
    printItems();
    return text;
}

// Saving first matters, because loadData clears the slots and unsaved changes would be lost.
std::string Inventory::getData() {
    saveData();
    return loadData();
}

// The emptied bag is stored at once, so the previously saved items are gone as well.
void Inventory::reset() {
    const int usable = usableSlots();
    for (int i = 0; i < usable; ++i) slotArray[i].count = 0;
    saveData();
}

// Walks all usable slots instead of stopping at the first empty one, so items behind a gap are
// listed too.
void Inventory::printItems() {
    const int usable = usableSlots();
    log("slot length: %d", usable);
    for (int i = 0; i < usable; ++i) {
        const Slot& slot = slotArray[i];
        if (slot.count != 0) log("%d.Type:%d, Name: %s, Count: %d", i, slot.type, slot.name.c_str(), slot.count);
    }
}
