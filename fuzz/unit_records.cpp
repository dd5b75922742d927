// Unit record texts and unit list strings (decks, inventories, bases) as the
// settings store and the game server hand them over: every record read back
// is within the game's ranges and survives writing and reading again.
#include <cstdlib>

#include "FuzzSupport.h"
#include "common/GameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    const std::string text = fuzz::text(data, size);
    GameManager* gm = GameManager::getInstance();
    gm->getUnitInfoFromString(text);
    for (const UnitInfo& info : gm->getUnitListFromString(text)) {
        if (info.unitType < -1 || info.unitType > 91 || info.level < 0 || info.level > 99 || info.rank < 0 ||
            info.rank > 4 || info.unitState < 0 || info.unitState > 3)
            std::abort();
        std::optional<UnitInfo> again = gm->getUnitInfoFromString(GameManager::getStringFromUnitInfo(info, 6));
        if (!again || again->unitType != info.unitType || again->level != info.level || again->rank != info.rank)
            std::abort();
    }
    fuzz::drain();
    return 0;
}
