/*
 * Turns the village text into checked placements and live objects back into text, then restores a
 * busy object's remaining time and look. `read` splits the text, filters records by type, resets a
 * state that does not fit, and has `locate` work out position and footprint; a refused record is
 * dropped and the loop goes on. `write` is the way back and emits tile coordinates, which `locate`
 * tells from doubled points by their size. `restoreJobTime` has to run before `showBusy`, which
 * paces a growing tree by the time left. Nothing here keeps state between calls.
 */
#include "homebase/BaseString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "homebase/BattleHud.h"
#include "ui/Text.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

namespace baseString {

namespace {

// A clamped coordinate comes back this many tiles inside the edge it passed.
constexpr int kClampTiles = 10;
// A busy object's bar shows progress out of 100, from 1.
constexpr int kBusyEnergy = 1, kBusyMaxEnergy = 100;

// One coordinate over 100 decides for the pair: (40, 300) is a doubled point, so its 40 means 20
// points, not tile 40.
bool isDoubledPoint(float x, float y) { return x > kTileCoordinateLimit || y > kTileCoordinateLimit; }

bool takesType(int type, const Rules& rules) {
    if (type == UnitType::kBaseTree) return true;
    if (rules.baseKindsOnly) return BattleHud::getBuildingIndex(type) != BattleHud::kNoBuildingIndex;
    return type >= 0 && GameManager::getInstance()->isThisBuilding(type);
}

// A coordinate past the map comes back inside it (the own base's rule for both ends).
float clamped(float value, int tiles) {
    // On 40 tiles the limit is 1950: 1950 itself stays, 1951 becomes 1500, and -1 becomes 500.
    if (value > float((tiles - 1) * kTile)) return float((tiles - kClampTiles) * kTile);
    if (value < 0) return float(kClampTiles * kTile);
    return value;
}

// The lower-left corner of the tile under a point (divisions toward zero, as the base's tile index).
float snapped(float value) { return float(static_cast<int>(value) / kTile * kTile); }

}  // namespace

// An odd side adds 25 points and an even one nothing: a 3x2 footprint at (150, 250) stands at
// (175, 250).
Vec2 Placement::standing() const {
    return position + Vec2(float(kTile / 2 * (width % 2)), float(kTile / 2 * (height % 2)));
}

std::vector<Placement> read(const std::string& text, Size tiles, const Rules& rules) {
    std::vector<Placement> placed;
    GameManager* gm = GameManager::getInstance();
    for (const Value& piece : GameManager::split(text, "_")) {
        const std::string& record = piece.asString();
        if (record.empty()) continue;  // the piece after the last "_"
        if (GameManager::split(record, "/").size() < 4) {
            log("%s: building \"%s\" has no position; skipped", rules.reader, record.c_str());
            continue;
        }
        std::optional<UnitInfo> info = gm->getUnitInfoFromString(record);
        if (!info) continue;  // the record reader has said why
        const int type = info->unitType;
        if (!takesType(type, rules)) {
            log("%s: building \"%s\": type %d stands in no base; skipped", rules.reader, record.c_str(), type);
            continue;
        }
        // Only trees are cut, and trees never upgrade: such a record is read as idle.
        const bool tree = type == UnitType::kBaseTree;
        // The end time is cleared with the state, and both before `locate`, which copies the
        // record into the placement. `Placement::text` still holds the record as it was read.
        if ((info->unitState == Movable::kStateTreeBeingCut && !tree) ||
            (info->unitState == Movable::kStateUpgrading && tree)) {
            log("%s: building \"%s\": state %d does not fit type %d; read as idle", rules.reader, record.c_str(),
                info->unitState, type);
            info->unitState = Movable::kStateNormal;
            info->endTime = 0;
        }

        Placement p;
        p.text = record;
        if (!locate(*info, tiles, rules, p)) {
            log("%s: building \"%s\": its footprint leaves the map; skipped", rules.reader, record.c_str());
            continue;
        }
        placed.push_back(p);
    }
    return placed;
}

int countOf(const std::vector<Placement>& records, int unitType) {
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [unitType](const Placement& p) { return p.record.unitType == unitType; }));
}

Vec2 clampIntoMap(Vec2 point, Size tiles) {
    return Vec2(clamped(point.x, static_cast<int>(tiles.width)), clamped(point.y, static_cast<int>(tiles.height)));
}

// On false `p` is already partly filled, with `firstTile` left as it was, so the caller must drop
// it.
bool locate(const UnitInfo& record, Size tiles, const Rules& rules, Placement& p) {
    const int tilesWide = static_cast<int>(tiles.width), tilesHigh = static_cast<int>(tiles.height);
    p.record = record;
    const Size footprint = GameManager::getInstance()->getBuildingOccupySize(record.unitType);
    p.width = static_cast<int>(footprint.width);
    p.height = static_cast<int>(footprint.height);
    // Both forms meet in points: tile (3, 5) and doubled point (300, 500) each give (150, 250).
    Vec2 pos = isDoubledPoint(record.x, record.y) ? Vec2(record.x / 2, record.y / 2)
                                                  : Vec2(record.x * kTile, record.y * kTile);
    // Clamping must come before snapping: snapping cuts toward zero, so -30 would turn into 0 and
    // no longer count as past the edge.
    if (rules.clampIntoMap) pos = clampIntoMap(pos, tiles);
    if (rules.snapToTiles) pos = Vec2(snapped(pos.x), snapped(pos.y));
    p.position = pos;
    // For an odd side this point falls in the middle of the first tile, not on its edge: width 3
    // at x = 150 gives 125, inside column 2, and the footprint covers columns 2 to 4.
    p.corner =
        Vec2(pos.x - float(kTile / 2 * p.width) + float(kTile * (p.width % 2)), pos.y + float(kTile / 2 * p.height));
    // The footprint's first tile, unclamped: the whole footprint must lie on the map.
    const int firstX = static_cast<int>(std::floor(p.corner.x / kTile));
    const int firstY = static_cast<int>(std::floor((float(tilesHigh * kTile) - p.corner.y) / kTile));
    // The footprint must fit both this map and the fixed `kMaxMapTiles` limit, whichever is
    // smaller.
    if (firstX < 0 || firstY < 0 || firstX + p.width > tilesWide || firstY + p.height > tilesHigh ||
        firstX + p.width > GameManager::kMaxMapTiles || firstY + p.height > GameManager::kMaxMapTiles)
        return false;
    p.firstTile = Vec2(float(firstX), float(firstY));
    return true;
}

std::string write(const Vector<Movable*>& objects) {
    std::string text;
    char record[128];
    for (Movable* object : objects) {
        // The division also drops the half-tile shift of odd footprints: an object standing at 175
        // is written as column 3, the same as its creation point 150, so saving and loading do not
        // move it.
        const int x = static_cast<int>(object->getPositionX()) / kTile;
        const int y = static_cast<int>(object->getPositionY()) / kTile;
        if (object->unitState == Movable::kStateNormal)
            std::snprintf(record, sizeof record, "%d/%d/%d/%d_", object->unitType, object->level, x, y);
        else
            std::snprintf(record, sizeof record, "%d/%d/%d/%d/%lld/%d_", object->unitType, object->level, x, y,
                          static_cast<long long>(object->buildingCompleteTime), object->unitState);
        text += record;
    }
    return text;
}

// `cut` is set but never cleared here, so the caller starts it as false. With now = 1000 and legal
// = 600, an end of 5000 returns 600 and sets `cut`; an end of 900 returns 0 and leaves it.
double jobTimeLeft(double end, std::time_t now, double legal, const char* reader, bool& cut) {
    const double left = end - double(now);
    if (left > legal) {
        log("%s: a job ends at %.0f, %.0f s from now, longer than it can take (%.0f s); cut to that", reader, end,
            left, legal);
        cut = true;
        return std::max(0.0, legal);
    }
    return std::max(0.0, left);
}

bool restoreJobTime(Movable* object, std::time_t now, double legal, const char* reader) {
    bool cut = false;
    object->buildingCompleteTimeLeft = jobTimeLeft(object->buildingCompleteTime, now, legal, reader, cut);
    // The end moves along with the time left; a far end kept as it was would be cut to the full
    // legal length again at the next restore.
    if (cut) object->buildingCompleteTime = double(now) + object->buildingCompleteTimeLeft;
    return cut;
}

ui::Text* addBusyLabel(HelloWorld* world, Movable* object, const BusyLabel& look) {
    if (!world || !object) return nullptr;
    ui::Text* label = ui::Text::create(look.text, kBusyFont, look.fontSize);
    if (!label) return nullptr;
    label->enableOutline(Color4B(0, 0, 0, 255), look.outline);
    // The label is a child of the world, not of the object, so it takes the object's position once
    // and does not follow it. An object without a parent counts as order 0.
    const int parentZ = object->getParent() ? object->getParent()->getLocalZOrder() : 0;
    world->addChild(label, parentZ + 1);
    label->setPosition(object->getPosition() + Vec2(0, look.rise));
    return label;
}

void growTree(Movable* tree, float seconds) {
    tree->setScale(0.5f);
    // The callback gets the node running the action, so it captures no tree pointer. Negative
    // seconds count as 0.
    tree->runAction(Sequence::create(ScaleTo::create(std::max(0.0f, seconds), 1.0f), CallFuncN::create([](Node* node) {
                                         GameManager::getInstance()->makeItSiluk(node);
                                     })));
}

void showBusy(HelloWorld* world, Movable* object, const BusyLabel& look) {
    if (!object || object->unitState == Movable::kStateNormal) return;
    object->energy = kBusyEnergy;
    object->maxEnergy = kBusyMaxEnergy;
    object->updateEnergy();
    // When no label could be made, `lblTimeLeft` keeps its earlier value and the bar still shows.
    if (ui::Text* label = addBusyLabel(world, object, look)) object->lblTimeLeft = label;
    // Upgrades and trees being cut stop here with bar and label; the rest is for objects being
    // built, where a tree grows instead of playing the construction loop.
    if (object->unitState != Movable::kStateBeingBuilt) return;
    if (object->unitType == UnitType::kBaseTree)
        growTree(object, float(object->buildingCompleteTimeLeft));
    else
        GameManager::getInstance()->runAnimation(object, "underConstrunction", true, false);
}

}  // namespace baseString
