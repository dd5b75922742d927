/*
 * Turns a user map text into a UserMap and back. Both directions take the object sections from one
 * table, which fixes each section's side and entry length, so a format change there reaches reader
 * and writer together. The reader works from the outside in: the section count, the size, the deco
 * runs, then the objects, because each step relies on the limits set by the one before. It stops
 * at the first error and explains it in `why`.
 */
#include "battle/UserMapText.h"

#include <algorithm>
#include <cstdio>

#include "battle/FieldText.h"
#include "common/GameManager.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// The size, the deco runs and the four object sections, at indexes 0 to 5.
constexpr int kSections = 6;
constexpr int kMaxMinutes = UserMap::kMaxMinutes;
constexpr int kLastUnitAct = Movable::kActGatherTree;

// Section of the text -> side of its objects and the fields of an entry.
struct ObjectSection {
    int section;
    int side;
    size_t fields;  // type, [act, minutes,] x, y
};
// The reader finds a section by its number, but the writer simply emits the rows in turn, so they
// must stay in ascending section order.
const ObjectSection kObjectSections[] = {
    {UserMap::kPlayerObjects, Movable::kPlayerSide, 3},
    {UserMap::kWaitingAllies, Movable::kWaitingAlly, 3},
    {UserMap::kEnemies, Movable::kEnemySide, 5},
    {UserMap::kNeutrals, Movable::kNeutralSide, 3},
};

// Buildings may be neutral as well as belong to a side; other units may not be neutral.
bool neutralType(int type) {
    return type == UnitType::kGoldMine || type == UnitType::kMapTree || type == UnitType::kBaseTree ||
           GameManager::getInstance()->isThisBuilding(type);
}
bool sideType(int type) {
    return type != UnitType::kGoldMine && type != UnitType::kMapTree && type != UnitType::kBaseTree;
}

}  // namespace

// Appends to map.deco and map.objects, so `map` should come in empty. After a false return it may
// hold the size and part of the contents, and the caller must discard it.
bool parseUserMap(const std::string& text, Size templateSize, UserMap& map, std::string& why) {
    std::vector<std::string> sections = splitFields(text, "_");
    while (sections.size() > kSections && sections.back().empty()) sections.pop_back();
    if (sections.size() != kSections) {
        why = "expected " + std::to_string(kSections) + " sections, found " + std::to_string(sections.size());
        return false;
    }
    std::vector<int> f;
    if (!parseIntFields(sections[0], "/", f) || f.size() != 2) {
        why = "the size section is not \"width/height\"";
        return false;
    }
    map.width = f[0];
    map.height = f[1];
    // The size is settled first, because the deco total and every object's place are measured
    // against it.
    if (map.width < 1 || map.height < 1 || map.width > GameManager::kMaxMapTiles ||
        map.height > GameManager::kMaxMapTiles || float(map.width) > templateSize.width ||
        float(map.height) > templateSize.height) {
        why = "map size " + std::to_string(map.width) + " x " + std::to_string(map.height) + " does not fit " +
              std::to_string(int(templateSize.width)) + " x " + std::to_string(int(templateSize.height));
        return false;
    }

    const long cells = long(map.width) * map.height;
    long listed = 0;
    for (const std::string& run : splitFields(sections[1], "|")) {
        if (run.empty()) continue;
        // A negative count must not get through: as a size_t in the insert below it would become a
        // huge length.
        if (!parseIntFields(run, "/", f) || f.size() != 2 || f[0] < 0 || f[1] < 0) {
            why = "bad deco run \"" + run + "\"";
            return false;
        }
        listed += f[1];
        // Tested before the insert, so a run cannot grow the vector beyond the map: on a 10 x 10
        // map "3/1000" is refused with nothing added.
        if (listed > cells) {
            why = "deco runs cover more than the map's " + std::to_string(cells) + " cells";
            return false;
        }
        map.deco.insert(map.deco.end(), size_t(f[1]), f[0]);
    }
    // Too few cells are refused as well, so after success deco holds exactly width * height gids.
    // A run of length 0 adds nothing and is accepted.
    if (listed != cells) {
        why = "deco runs cover " + std::to_string(listed) + " of the map's " + std::to_string(cells) + " cells";
        return false;
    }

    GameManager* gm = GameManager::getInstance();
    for (const ObjectSection& s : kObjectSections) {
        for (const std::string& entry : splitFields(sections[size_t(s.section)], "|")) {
            if (entry.empty()) continue;
            if (!parseIntFields(entry, "/", f) || f.size() != s.fields) {
                why = "bad entry \"" + entry + "\" in section " + std::to_string(s.section);
                return false;
            }
            // x and y are the last two fields in both entry forms: "7/10/12" puts type 7 at (10,
            // 12), and so does the enemy entry "7/2/5/10/12", which adds act 2 and minutes 5.
            UserMap::Object p{s.section, s.side, f[0], 0, 0, f[f.size() - 2], f[f.size() - 1]};
            if (s.fields == 5) {
                p.act = f[1];
                p.minutes = f[2];
            }
            // The range test comes first, so the type lookups see only numbers from 0 to kLast.
            const bool allowed = p.type >= 0 && p.type <= UnitType::kLast &&
                                 (s.side == Movable::kNeutralSide ? neutralType(p.type) : sideType(p.type));
            if (!allowed) {
                why = "unit type " + std::to_string(p.type) + " is not allowed in section " + std::to_string(s.section);
                return false;
            }
            // A building covers its footprint from (x, y) towards higher x and y; anything else
            // takes one tile. On a map 10 wide, a building 2 wide at x = 9 reaches 11 and is
            // refused.
            int w = 1, h = 1;
            if (gm->isThisBuilding(p.type)) {
                const Size footprint = gm->getBuildingOccupySize(p.type);
                w = std::max(1, int(footprint.width));
                h = std::max(1, int(footprint.height));
            }
            if (p.x < 0 || p.y < 0 || p.x + w > map.width || p.y + h > map.height) {
                why = "object \"" + entry + "\" lies outside the map";
                return false;
            }
            // Minutes may be negative, down to -kMaxMinutes. Entries of three fields carry 0 for
            // both values and pass.
            if (p.act < 0 || p.act > kLastUnitAct || p.minutes < -kMaxMinutes || p.minutes > kMaxMinutes) {
                why = "object \"" + entry + "\" has an unknown order or attack time";
                return false;
            }
            map.objects.push_back(p);
        }
    }
    return true;
}

// Writes what it is given without the reader's checks.
std::string formatUserMap(const UserMap& map) {
    std::string text;
    char field[64];
    std::snprintf(field, sizeof field, "%d/%d_", map.width, map.height);
    text += field;

    // Runs of one gid, column by column; the first run is the empty one of gid 0 when the first cell is not 0.
    int previous = 0, count = 0;
    // Cells 0, 0, 49, 49, 49 become "0/2|49/3_", while a map that starts with 49 begins with
    // "0/0|", which the reader takes as a run of no cells.
    for (int gid : map.deco) {
        if (gid == previous) {
            ++count;
            continue;
        }
        std::snprintf(field, sizeof field, "%d/%d|", previous, count);
        text += field;
        previous = gid;
        count = 1;
    }
    // The loop writes a run only when the gid changes, so the last one is still open here. It ends
    // the section with "_" instead of "|".
    std::snprintf(field, sizeof field, "%d/%d_", previous, count);
    text += field;

    for (const ObjectSection& s : kObjectSections) {
        // One pass over all objects for each section, so map.objects may mix sections freely and
        // the text still comes out grouped.
        for (const UserMap::Object& o : map.objects) {
            if (o.section != s.section) continue;
            // Five ints of at most 11 characters and five separators make 60, which fits the 64
            // bytes with the terminator.
            if (s.fields == 5)
                std::snprintf(field, sizeof field, "%d/%d/%d/%d/%d|", o.type, o.act, o.minutes, o.x, o.y);
            else
                std::snprintf(field, sizeof field, "%d/%d/%d|", o.type, o.x, o.y);
            text += field;
        }
        // The last section gets no "_", which keeps the text at six sections.
        if (s.section != UserMap::kNeutrals) text += "_";
    }
    return text;
}
