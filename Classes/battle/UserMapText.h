// UserMapText: the reader and the writer of a user map text (sections by
// "_", entries by "|", fields by "/"): the map size, the deco runs column by
// column and the objects of the player, allies, enemies and neutrals. The
// map editor writes it; the text comes back from other players through the
// server, so the reader checks all of it before anything is placed, and a
// text with any error is refused whole.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "units/UnitType.h"

struct UserMap {
    static constexpr int kTreeGid = 49;  // the deco tile that stands for a tree
    static constexpr int kMaxMinutes = 120;  // the latest attack or wave interval a map may ask for

    // Sections of the objects, with the side each one's objects take.
    enum Section : int { kPlayerObjects = 2, kWaitingAllies = 3, kEnemies = 4, kNeutrals = 5 };
    // One object of the text; `act` and `minutes` only in the enemy section.
    struct Object {
        int section, side, type, act, minutes, x, y;
    };

    int width = 0, height = 0;
    std::vector<int> deco;  // column by column
    std::vector<Object> objects;
};

// Reads the whole text for a template map of `templateSize` tiles; on error `why` says what is wrong.
bool parseUserMap(const std::string& text, engine::Size templateSize, UserMap& map, std::string& why);

// The text of a map: its size, the deco runs and the objects of each section in their order.
std::string formatUserMap(const UserMap& map);
