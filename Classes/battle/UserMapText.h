// UserMapText: the reader of a user map text (sections by "_", entries by
// "|", fields by "/"): the map size, the deco runs column by column and the
// objects of the player, allies, enemies and neutrals. The text comes from
// other players through the server, so all of it is checked before anything
// is placed; a text with any error is refused whole.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"

struct UserMap {
    static constexpr int kTreeGid = 49;  // the deco tile that stands for a tree
    static constexpr int kGoldMine = 11, kMapTree = 22, kBaseTree = 44, kOrcHq = 29, kCastle = 7;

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
