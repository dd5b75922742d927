// SavedMatchRecord: the reader of a saved match slot ("savedData%d" and
// "savedDataExtra%d"): time, resources, camera and every object of the match,
// then the difficulty and the fog digits. The settings store may hold
// anything, so both strings are checked whole; a damaged record is refused.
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
