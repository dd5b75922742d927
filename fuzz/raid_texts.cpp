// The raids' texts from the game server: the defence record string, the
// colosseum's ranking and its league placement, and the league service's
// message box, each read by its own reader.
#include <cstdlib>

#include "FuzzSupport.h"
#include "homebase/BattleHud.h"
#include "title/Title.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    const std::string input = fuzz::text(data, size);
    for (const BattleHud::DefenceEntry& entry : BattleHud::readDefenceRecord(input))
        if (entry.stars < 0 || entry.stars > 3) std::abort();
    for (const Title::ColosseumRow& row : Title::readColosseumRanking(input))
        if (row.hasRecord && row.record < 0) std::abort();
    int place = 0, players = 0;
    if (Title::readLeaguePlacement(input, place, players)) {
        if (place < 0 || place >= players) std::abort();
        const Title::LeagueBand band = Title::leagueBand(place, players);
        if (band.percent < 0 || band.percent > 99 || band.tickets < 1) std::abort();
    }
    return 0;
}
