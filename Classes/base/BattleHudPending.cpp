// Calls the base makes into its pages still to come. The empty ones are
// declared in the header with their stand-in words; these two keep what the
// world needs of them meanwhile.
#include "base/BattleHud.h"

// Stand-in until "Home base II" lands: no selection panel and no arrow yet; the selection is kept,
// as the world's building move and the finish button read it.
void BattleHud::onUnitSelected(Movable* unit) {
    selectedUnit = unit;
    ++unitSelectedCalls;
}

// Stand-in until "Home base II" lands: no upgrade arrow is drawn yet; the call is counted.
void BattleHud::addUpgradeEffect(Movable* building, bool) {
    lastUpgradeEffectFor = building;
    ++upgradeEffectsAdded;
}
