/*
 * Decides whether a command from the opponent may be applied: the frame is tested first, then the
 * command's code picks a branch. A branch for units reads the ids into the verdict, tests them,
 * the types and the positions against the world's answers, and stops at the first refusal. The
 * tables hold the types of each race, the places for a load and the codes that need no further
 * test; a code found nowhere is refused. The world is only asked, not changed.
 */
#include "battle/PeerCommandCheck.h"

#include <algorithm>
#include <string>

#include "battle/FieldText.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "net/Msg.h"
#include "units/UnitType.h"

namespace {

// Types each race makes in a match: trained units and buildings its workers place.
const int kHumanTypes[] = {UnitType::kWorker,     UnitType::kSwordman, UnitType::kArcher,     UnitType::kCatapult,
                           UnitType::kHelicopter, UnitType::kAirport,  UnitType::kBarracks,   UnitType::kCastle,
                           UnitType::kFactory,    UnitType::kFarm,     UnitType::kLumberMill, UnitType::kWatcherTower};
const int kOrcTypes[] = {UnitType::kOrcAxe,  UnitType::kOrcSpear,    UnitType::kGoblin,        UnitType::kGoblinBomb,
                         UnitType::kTroll,   UnitType::kOrcBunker,   UnitType::kOrcHq,         UnitType::kWizard,
                         UnitType::kTemple,  UnitType::kOrcBarracks, UnitType::kOrcTrollHouse, UnitType::kOrcWorker,
                         UnitType::kBarbecue};
const int kWorkerTypes[] = {UnitType::kWorker, UnitType::kOrcWorker};
// Codes the channel carries that the battle has no use for: accepted without effect.
const char* const kIgnoredCodes[] = {"a", "3", "q", "i", "h", "g", "k", "l", "5", "o", "p"};
// Where a worker takes its load: gold to a castle (an orc headquarters is one), lumber also to a lumbermill.
const int kGoldPlaces[] = {7, 29};
const int kLumberPlaces[] = {7, 29, 10};
// Codes whose effect needs no more than a known code.
const char* const kPlainCodes[] = {"2", "r", "s"};

template <size_t N>
bool inTable(const int (&table)[N], int value) {
    return std::find(std::begin(table), std::end(table), value) != std::end(table);
}

// A race other than 0 and 1 may make the types of both tables, so only a type found in neither is
// refused.
bool raceMakes(int race, int type) {
    if (race == 0) return inTable(kHumanTypes, type);
    if (race == 1) return inTable(kOrcTypes, type);
    return inTable(kHumanTypes, type) || inTable(kOrcTypes, type);
}

// Every "|"-separated piece a well-formed id, between 1 and `limit` of them. A group's ids each
// end in "|" as the sender writes them: one empty piece at the end is no id.
bool parseIDList(const std::string& text, std::vector<int>& ids, size_t limit) {
    ids.clear();
    std::vector<std::string> pieces = splitFields(text, "|");
    // "12|15|" splits into "12", "15" and an empty piece, which is dropped. Just one is dropped:
    // in "12||" the other empty piece still goes to the number parser.
    if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
    for (const std::string& piece : pieces) {
        int id = 0;
        if (!parseWholeInt(piece, id, false)) return false;
        ids.push_back(id);
        // Counted after the push, so parsing stops at the first id past the limit.
        if (ids.size() > limit) return false;
    }
    return true;
}

// A single id: digits only, so it always fits an int.
bool parseID(const std::string& text, std::vector<int>& ids) {
    int id = 0;
    if (!parseWholeInt(text, id, false)) return false;
    ids.assign(1, id);
    return true;
}

bool isCode(const std::string& code, const char* const* first, const char* const* last) {
    return std::any_of(first, last, [&](const char* c) { return code == c; });
}

}  // namespace

PeerCommandVerdict checkPeerCommand(const Msg& msg, const PeerCommandWorld& world) {
    PeerCommandVerdict v;
    // Fills the verdict and returns a copy of it, so ids read before the refusal go out with it.
    auto refuse = [&](const char* why) {
        v.accepted = false;
        v.why = why;
        return v;
    };
    const std::string& code = msg.msgType;
    if (msg.startTime < 0) return refuse("negative frame");
    // Widened before the subtraction so that the difference cannot overflow an int. A start frame
    // already past gives a negative difference and goes on to the other tests.
    if (static_cast<long long>(msg.startTime) - world.frame() > HelloWorld::kCommandLead + HelloWorld::kMaxFramesAhead)
        return refuse("frame too far ahead");
    // Both bounds tests are half open: on a map 1000 wide, x 999 is inside and 1000 is not.
    auto insideMap = [&](int x, int y) { return x >= 0 && y >= 0 && x < world.mapWidth() && y < world.mapHeight(); };
    auto insideTiles = [&](int x, int y) {
        const engine::Size tiles = world.tiles();
        return x >= 0 && y >= 0 && float(x) < tiles.width && float(y) < tiles.height;
    };
    const int race = world.opponentRace();

    if (code == "4" || code == "m" || code == "j") {
        if (!parseIDList(msg.sourceIDs, v.ids, HelloWorld::kMaxCommandUnits)) return refuse("bad unit ids");
        if (code != "j" && !insideMap(msg.value0, msg.value1)) return refuse("position outside the map");
        // Some ids may belong to units that are gone, so a refusal needs no opponent unit at all
        // and every id naming a unit of the receiver. If 4 is the receiver's and 9 is gone, the
        // counts are 0 and 1 against two ids, and the command passes. The verdict's ids are
        // therefore not sorted by owner.
        if (world.unitsNamed(true, v.ids) == 0 && world.unitsNamed(false, v.ids) == v.ids.size())
            return refuse("names only units of the receiving side");
        return v;
    }

    if (code == "9") {
        if (!parseID(msg.sourceIDs, v.ids)) return refuse("bad unit id");
        if (!raceMakes(race, msg.value0)) return refuse("a unit type the opponent cannot make");
        if (!insideMap(msg.value1, msg.value2)) return refuse("position outside the map");
        // The id must be free among the opponent's units and among the objects still waiting to
        // join, or two units would answer to one id. The optional is tested for presence, so a
        // unit of type 0 counts as existing too.
        if (world.unitType(true, v.ids[0]) || world.opponentPending(v.ids[0]))
            return refuse("the unit id exists already");
        return v;
    }

    if (code == "b" || code == "d" || code == "6" || code == "c" || code == "e") {
        if (!parseID(msg.sourceIDs, v.ids)) return refuse("bad worker id");
        const std::optional<int> worker = world.unitType(true, v.ids[0]);
        if (!worker) {
            if (world.unitType(false, v.ids[0])) return refuse("names a unit of the receiving side");
            return v;  // gone meanwhile: nothing to do
        }
        if (!inTable(kWorkerTypes, *worker)) return refuse("not a worker");
        if (code == "6") {
            if (!raceMakes(race, msg.value0) || !HelloWorld::isBuilding(msg.value0))
                return refuse("not a building type");
            if (!insideTiles(msg.value1, msg.value2)) return refuse("tile outside the map");
            // The footprint covers columns x .. x + width - 1 and rows y - height .. y - 1.
            const engine::Size footprint = GameManager::getInstance()->getBuildingOccupySize(msg.value0);
            // The first corner is already inside, so the opposite one settles the whole rectangle:
            // at tile (5, 8) a 3 by 2 footprint is tested at (7, 6).
            if (!insideTiles(msg.value1 + int(footprint.width) - 1, msg.value2 - int(footprint.height)))
                return refuse("footprint leaves the map");
        }
        if (code == "c" || code == "e") {
            // Here value0 is the id of a building, whereas for "9" and "6" it is a unit type.
            const std::optional<int> place = world.unitType(true, msg.value0);
            if (!place) {
                if (world.unitType(false, msg.value0)) return refuse("a building of the receiving side");
                return v;  // destroyed meanwhile: nothing to do
            }
            // Type 10 stands only in the lumber table, so it is accepted for "e" and refused for
            // "c".
            if (code == "c" ? !inTable(kGoldPlaces, *place) : !inTable(kLumberPlaces, *place))
                return refuse("no place for the load");
        }
        return v;
    }

    if (code == "8" || code == "v") {
        if (!parseID(msg.sourceIDs, v.ids)) return refuse("bad unit id");
        // A negative value0 means the position is not tested, so value1 and value2 may then hold
        // anything.
        if (msg.value0 >= 0 && !insideMap(msg.value1, msg.value2)) return refuse("position outside the map");
        return v;
    }

    if (code == "t") {
        if (!parseID(msg.sourceIDs, v.ids)) return refuse("bad tree id");
        if (!insideMap(msg.value1, msg.value2)) return refuse("position outside the map");
        return v;
    }

    // Both tables end in the same accepted verdict with an empty id list.
    if (isCode(code, std::begin(kPlainCodes), std::end(kPlainCodes)) ||
        isCode(code, std::begin(kIgnoredCodes), std::end(kIgnoredCodes)))
        return v;
    return refuse("unknown code");
}
