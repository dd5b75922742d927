// The bag: stacking, room checks, removal and compaction, and its stored text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/StoreKeys.h"
#include "legacy/Inventory.h"
#include "support/FreshGame.h"
#include "support/Harness.h"

namespace {

// saveData() writes to the key store, which outlives a bag, so the game is made fresh on both
// sides of a test to keep stored text from leaking into the next.
class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override { harness::freshGame(); }
    void TearDown() override { harness::freshGame(); }

    // "type:name:count" of every occupied slot, in order.
    static std::vector<std::string> slots(Inventory& bag) {
        // Reads the first getOccupiedSlotCount() slots and so relies on the occupied ones standing
        // together at the front. A test that empties slots by hand must call arrange() before
        // using it.
        std::vector<std::string> out;
        for (int i = 0; i < bag.getOccupiedSlotCount(); ++i)
            out.push_back(std::to_string(bag.slotArray[i].type) + ":" + bag.slotArray[i].name + ":" +
                          std::to_string(bag.slotArray[i].count));
        return out;
    }
    // A one-per-slot item takes a slot for each piece, so `n` swords occupy `n` slots.
    static void fillWithSwords(Inventory& bag, int n) { bag.addItem("sword", Inventory::kOnePerSlot, n); }

    harness::Harness h;
};

TEST_F(InventoryTest, StacksFillFiftyEachThenAPartialStackIsToppedUpFirst) {
    Inventory bag;
    bag.addItem("potion", Inventory::kStackable, 120);
    EXPECT_EQ(slots(bag), (std::vector<std::string>{"1:potion:50", "1:potion:50", "1:potion:20"}));
    bag.addItem("sword", Inventory::kOnePerSlot, 2);
    // The stack of 20 takes 30 of the 40 and is full; the other 10 open a new stack behind the
    // swords. Stacks of one item therefore need not be neighbours.
    bag.addItem("potion", Inventory::kStackable, 40);
    EXPECT_EQ(slots(bag), (std::vector<std::string>{"1:potion:50", "1:potion:50", "1:potion:50", "0:sword:1",
                                                    "0:sword:1", "1:potion:10"}));
    EXPECT_EQ(bag.getTotalItemCount("potion"), 160);
}

TEST_F(InventoryTest, NothingIsWrittenPastTheUsableSlots) {
    Inventory bag;
    bag.slotCount = 2;
    // 170 potions would need four stacks. Two usable slots take 100 and the other 70 are dropped,
    // which leaves no room for the swords either.
    bag.addItem("potion", Inventory::kStackable, 170);
    bag.addItem("sword", Inventory::kOnePerSlot, 3);
    EXPECT_EQ(slots(bag), (std::vector<std::string>{"1:potion:50", "1:potion:50"}));
    // slotArray is longer than slotCount, so an overrun would go unnoticed by slots(); the first
    // slot past the limit is read directly.
    EXPECT_EQ(bag.slotArray[2].count, 0);
}

// `fill` prepares the bag, then the test asks whether `n` potions of the given type fit.
struct RoomCase {
    const char* what;
    std::function<void(Inventory&)> fill;
    int type, n;
    bool fits;
};

class InventoryRoomTest : public InventoryTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(InventoryRoomTest, RoomCountsStacksAndEmptySlots) {
    Inventory bag;
    GetParam().fill(bag);
    EXPECT_EQ(bag.isSlotAvailableForThisItem("potion", GetParam().type, GetParam().n), GetParam().fits)
        << GetParam().what;
}

// A bag has 36 slots here and a stack holds 50. With 35 swords one slot is left: 51 potions need
// two and are refused, one single piece fits, two do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryRoomTest,
    ::testing::Values(
        RoomCase{"room left in two stacks", [](Inventory& b) {
                     // The first stack is full and the second holds 10, so the 40 asked for are
                     // exactly what that stack can still take.
                     b.addItem("potion", Inventory::kStackable, 50);
                     b.addItem("potion", Inventory::kStackable, 10);
                 }, Inventory::kStackable, 40, true},
        RoomCase{"a full bag of other items", [](Inventory& b) { b.addItem("sword", 0, 36); }, Inventory::kStackable,
                 1, false},
        RoomCase{"one empty slot for 51 potions", [](Inventory& b) { b.addItem("sword", 0, 35); },
                 Inventory::kStackable, 51, false},
        RoomCase{"one empty slot for one piece", [](Inventory& b) { b.addItem("sword", 0, 35); },
                 Inventory::kOnePerSlot, 1, true},
        RoomCase{"one empty slot for two pieces", [](Inventory& b) { b.addItem("sword", 0, 35); },
                 Inventory::kOnePerSlot, 2, false},
        RoomCase{"no usable slot", [](Inventory& b) { b.slotCount = 0; }, Inventory::kStackable, 1, false},
        RoomCase{"no usable slot, one piece", [](Inventory& b) { b.slotCount = 0; }, Inventory::kOnePerSlot, 1,
                 false}),
    [](const ::testing::TestParamInfo<RoomCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(InventoryTest, EveryUsableSlotOccupiedIsTheSlotCount) {
    Inventory bag;
    fillWithSwords(bag, 36);
    EXPECT_EQ(bag.getOccupiedSlotCount(), 36);
    EXPECT_EQ(bag.getMaxSlotCount(), 36);
    EXPECT_EQ(bag.slotCount, 36);
}

TEST_F(InventoryTest, RemovingByNameWalksTheStacksAndTheRestMovesUp) {
    Inventory bag;
    bag.addItem("potion", Inventory::kStackable, 60);
    bag.addItem("axe", Inventory::kOnePerSlot);
    bag.addItem("herb", Inventory::kStackable, 4);
    // Takes 50 from the first stack and 5 from the second, which keeps 5. The emptied slot is
    // closed, so the axe moves from slot 2 to slot 1.
    bag.removeItem("potion", 55);
    EXPECT_EQ(slots(bag), (std::vector<std::string>{"1:potion:5", "0:axe:1", "1:herb:4"}));
    bag.removeItem("herb", 99);  // more than the bag holds
    EXPECT_EQ(slots(bag), (std::vector<std::string>{"1:potion:5", "0:axe:1"}));
    // An integer first argument is a slot index, not a name: this takes five pieces from slot 0.
    bag.removeItem(0, 5);
    EXPECT_EQ(slots(bag), (std::vector<std::string>{"0:axe:1"}));
    bag.removeItem(40);  // outside the usable slots: refused
    EXPECT_EQ(slots(bag), (std::vector<std::string>{"0:axe:1"}));
}

TEST_F(InventoryTest, ArrangeClosesGapsInOrder) {
    Inventory bag;
    for (const char* name : {"a", "b", "c", "d"}) bag.addItem(name, Inventory::kOnePerSlot);
    // A count of 0 is what makes a slot empty. The counts are set directly because removeItem()
    // would close the gaps itself.
    bag.slotArray[0].count = 0;
    bag.slotArray[2].count = 0;
    bag.arrange();
    EXPECT_EQ(slots(bag), (std::vector<std::string>{"0:b:1", "0:d:1"}));
}

TEST_F(InventoryTest, StoredTextRoundTrip) {
    Inventory bag;
    bag.addItem("potion", Inventory::kStackable, 53);
    bag.addItem("sword", Inventory::kOnePerSlot);
    bag.saveData();
    // Each slot is stored as type, name and count, joined by commas with none at the end; 53
    // potions give the stacks 50 and 3.
    EXPECT_EQ(storeKey::get(storeKey::kInventoryData), "1,potion,50,1,potion,3,0,sword,1");
    Inventory again;
    EXPECT_EQ(again.loadData(), "1,potion,50,1,potion,3,0,sword,1");
    EXPECT_EQ(slots(again), slots(bag));
    // Resetting clears the stored text as well as the slots, so a later load finds nothing.
    again.reset();
    EXPECT_EQ(storeKey::get(storeKey::kInventoryData), "");
    EXPECT_TRUE(slots(again).empty());
}

TEST_F(InventoryTest, SlotCountNegativeIsThirtySixAndZeroHoldsNothing) {
    Inventory unset;
    unset.slotCount = -5;
    // The call also writes the 36 back into slotCount, as the next line checks. Zero, unlike a
    // negative count, is kept as a real limit.
    EXPECT_EQ(unset.getMaxSlotCount(), 36);
    EXPECT_EQ(unset.slotCount, 36);
    Inventory none;
    none.slotCount = 0;
    none.addItem("potion", Inventory::kStackable, 3);
    EXPECT_EQ(none.getOccupiedSlotCount(), 0);
    EXPECT_EQ(none.getData(), "");
}

TEST_F(InventoryTest, ABadStoredTextIsRefusedRecordByRecord) {
    // Read in threes, only the first record and "0,cap,1" are valid. The others have an unknown
    // type 7, an empty name, two pieces in a one-per-slot record, 51 in a stack, a count of 0, a
    // type that is no number, and a last record without its count. A refused record leaves no gap:
    // the cap lands in slot 1.
    storeKey::set(storeKey::kInventoryData,
                  std::string("1,potion,50,7,rune,1,0,,1,0,axe,2,1,herb,51,1,herb,0,x,cap,1,0,cap,1,1,herb"));
    Inventory bag;
    bag.addItem("old", Inventory::kOnePerSlot, 5);  // stale slots, cleared by the load
    bag.loadData();
    EXPECT_EQ(slots(bag), (std::vector<std::string>{"1:potion:50", "0:cap:1"}));
    // Held an "old" piece before the load, so a 0 shows that the slots were cleared and not just
    // overwritten from the front.
    EXPECT_EQ(bag.slotArray[2].count, 0);
    // Untouched until the next save.
    EXPECT_EQ(storeKey::get(storeKey::kInventoryData).substr(0, 12), "1,potion,50,");
}

TEST_F(InventoryTest, RecordsBeyondTheUsableSlotsAreSkipped) {
    storeKey::set(storeKey::kInventoryData, std::string("0,a,1,0,b,1,0,c,1"));
    Inventory bag;
    // The limit has to be set before loading, since it decides how many records are taken; "c" is
    // the third and is dropped.
    bag.slotCount = 2;
    bag.loadData();
    EXPECT_EQ(slots(bag), (std::vector<std::string>{"0:a:1", "0:b:1"}));
}

TEST_F(InventoryTest, ANameWithACommaIsRefused) {
    Inventory bag;
    // Stored, this would read "1,salt,pepper,2": four fields where a record has three, so each
    // record after it would be read out of step. The name is refused on adding, before it can get
    // into the text.
    bag.addItem("salt,pepper", Inventory::kStackable, 2);
    EXPECT_EQ(bag.getOccupiedSlotCount(), 0);
    EXPECT_EQ(bag.getData(), "");
}

}  // namespace
