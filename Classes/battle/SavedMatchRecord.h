// SavedMatchRecord: the reader of a saved match slot ("savedData%d" and
// "savedDataExtra%d"): time, resources, camera and every object of the match,
// then the difficulty and the fog digits. The settings store may hold
// anything, so both strings are checked whole; a damaged record is refused.
// The slot lists read only a slot's head: its stage, game time and difficulty.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct SavedMatch {
    static constexpr int kQueuePlaces = 5;

    // One object record of 21 values.
    struct Object {
        int type = 0;
        std::string frame;
        int maxEnergy = 0, energy = 0;
        std::string name;
        int side = 0, x = 0, y = 0;
        bool building = false;
        int scheduledAttackTime = 0;
        bool alli = false, canFindTarget = false;
        int productUnit = 0, productCount = 0, productTime = 0;
        int queue[kQueuePlaces] = {};
        bool zombie = false;
    };

    int lastTick = 0, gold = 0, lumber = 0, layerX = 0, layerY = 0;
    std::vector<Object> objects;
    int difficulty = 0;     // an absent extra record reads as 0
    std::string fogDigits;  // one digit per fog cell; empty when the record has too few for the map
};

// Reads the slot's two strings for a map of `fogCells` fog cells; on error `why` says what is wrong.
bool parseSavedMatch(const std::string& data, const std::string& extra, size_t fogCells, SavedMatch& match,
                     std::string& why);

// What the slot lists and the load operations read of a slot: the record's first two values and
// the extra record's first. A head that does not parse reads as an unused slot (stage -1, time 0);
// a difficulty that does not parse as 0 to 3 reads as 0 (normal).
struct SavedSlotHead {
    bool used = false;  // the record has a stage and a game time: the slot can be loaded
    int stage = -1;
    int gameTime = 0;
    int difficulty = 0;
};
SavedSlotHead parseSavedSlotHead(const std::string& data, const std::string& extra);
// The head of save slot `slot` in the settings store.
SavedSlotHead savedSlotHead(int slot);
