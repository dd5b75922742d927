// UnitInfo: one soldier, hero or building held outside a battle map (deck,
// inventory, hero collection, stored village). A plain value: the decoders
// hand out copies, so nothing is left for a caller to free.
#pragma once

struct UnitInfo {
    int unitType = -1;
    int level = 0;
    int rank = 0;
    float x = -1.0f;
    float y = -1.0f;
    double endTime = 0;
    int unitState = 0;
};
