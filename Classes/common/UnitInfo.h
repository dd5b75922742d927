// UnitInfo: one stored soldier, hero or building of a deck, an inventory or a
// base, as the settings store and the unit record texts carry it. A plain
// value: the decoders hand out copies, so nothing is left for a caller to free.
#pragma once

class UnitInfo {
public:
    int unitType = -1;
    int level = 0;
    int rank = 0;  // hero rank 0-4
    float x = -1.0f;
    float y = -1.0f;
    double endTime = 0;  // server-clock seconds at which a running timer ends
    int unitState = 0;   // 0 normal, 1 upgrading, 2 being built, 3 tree being cut
};
