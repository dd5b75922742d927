// BaseString: the village as text, the settings key "KEY_BUILDINGS" and the
// player record's "buildings". Each object is a record followed by "_":
// "type/level/x/y" while idle, "type/level/x/y/end/state" while busy (end: the
// server second its job ends). x and y are the tile column and row of its
// position (50 points, rows from the bottom); a pair with a value over 100 is
// a doubled position in points, as older writers stored it.
//
// The text comes from the settings store and from the game server (another
// player's base in a raid), so the reader checks every record before it
// places anything: numbers only, 4 or 6 fields, a type some base holds, a
// state that object can be in, and a footprint wholly on the map. Each refusal
// is one log line; the other records still stand. The own base and the raid
// both place objects by `read`.
#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Vector.h"
#include "common/UnitInfo.h"

class HelloWorld;
class Movable;

namespace engine::ui {
class Text;
}

namespace baseString {

constexpr int kTile = 50;
// A coordinate above this is a doubled point, not a tile.
constexpr float kTileCoordinateLimit = 100;

// Which records a reader takes, and how positions are brought onto the map.
struct Rules {
    const char* reader;  // names the reader in the log
    // The own base: only the kinds of its building table (and trees); a raid: any building or a tree.
    bool baseKindsOnly = true;
    // The own base: a position past an edge comes back 10 tiles inside it, and positions snap to the
    // 50-point grid. A raid places the text as it stands.
    bool clampIntoMap = true;
    bool snapToTiles = true;
};

// One record, where it stands.
struct Placement {
    std::string text;
    UnitInfo record;
    int width = 1, height = 1;  // footprint in tiles
    engine::Vec2 position;      // where the object is created (an odd footprint is then shifted half a tile)
    engine::Vec2 corner;        // top-left corner of the footprint (setOccupy's point)
    engine::Vec2 firstTile;     // top-left tile of the footprint, rows from the top
    // Where the object stands once created: odd footprints are centred on their middle tile.
    engine::Vec2 standing() const;
};

// The records of `text` a map of `tiles` (width, height) can hold, in text order.
std::vector<Placement> read(const std::string& text, engine::Size tiles, const Rules& rules);
// How many of `records` are of `unitType`.
int countOf(const std::vector<Placement>& records, int unitType);
// Where a checked record stands on a map of `tiles`; false when its footprint leaves the map.
bool locate(const UnitInfo& record, engine::Size tiles, const Rules& rules, Placement& placement);
// The own base's clamp of a point: a coordinate past an edge comes back 10 tiles inside it.
engine::Vec2 clampIntoMap(engine::Vec2 point, engine::Size tiles);

// The text of `objects` in list order: idle objects with 4 fields, busy ones with 6. Positions
// are written as their tiles (the fraction dropped, then divided by 50).
std::string write(const engine::Vector<Movable*>& objects);

// A stored job end is outside input. The seconds a job ending at server second `end` still runs at `now`:
// at most `legal`, the longest the job may take (a later end is cut to it, with a log line of `reader`, and
// `cut` is set), and 0 once its end has passed (the first tick completes the job).
double jobTimeLeft(double end, std::time_t now, double legal, const char* reader, bool& cut);
// The same for the busy `object` from its `buildingCompleteTime`, which a cut moves to now + legal; true
// when it was cut, so that the cut can be saved.
bool restoreJobTime(Movable* object, std::time_t now, double legal, const char* reader);

// How a busy object's label looks: its text rises this far above the object, in this size and outline.
struct BusyLabel {
    const char* text;
    float rise;
    float fontSize;
    int outline;
};
constexpr const char* kBusyFont = "BMDOHYEON.ttf";
// The look of an object whose job runs (upgrade, construction, a tree growing or being cut): a bar of
// 1 / 100, the label in the world one above the object's parent (kept as lblTimeLeft), the
// construction loop, or a young tree growing to full size over its time left and then wobbling.
void showBusy(HelloWorld* world, Movable* object, const BusyLabel& label);
// The label alone (null without a world or a font).
engine::ui::Text* addBusyLabel(HelloWorld* world, Movable* object, const BusyLabel& label);
// A young tree: half size, grown to full size in `seconds`, then the endless wobble. (The wobble
// scales around the scale it starts from: begun at once it would hold the tree at half size.)
void growTree(Movable* tree, float seconds);

}  // namespace baseString
