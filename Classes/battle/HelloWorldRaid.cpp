// The raid deck drop: one tap on a free tile of the opponent's map drops the
// whole raid deck around it, tile by tile in a square spiral that skips
// occupied tiles, and starts the raid.
#include <algorithm>
#include <vector>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "hud/HudLayer.h"

using namespace engine;

namespace {

constexpr float kBorder = 50;  // a dropped unit keeps this far from the map's edge

// The square spiral around a base tile: (0, 0), then ring k from (1, k) clockwise on screen
// (tile y grows downward) through its 8k tiles. The state runs on across calls of next().
class DeckSpiral {
public:
    int dx = 0, dy = 0;

    // Steps to the next offset of the spiral.
    void next() {
        if (direction < 0 || (dx == 0 && dy == ring)) {
            ++dx;
            ++dy;
            ++ring;
            if (direction < 0) direction = 0;
            return;
        }
        bool turn = false;
        switch (direction) {
            case 0: turn = ++dx > ring; break;
            case 1: turn = --dy < -ring; break;
            case 2: turn = --dx < -ring; break;
            default: turn = ++dy > ring; break;
        }
        if (!turn) return;
        // Back from the overshoot onto the next side.
        static const int kCorrection[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        dx += kCorrection[direction][0];
        dy += kCorrection[direction][1];
        direction = (direction + 1) % 4;
    }
    int currentRing() const { return ring; }

private:
    int direction = -1;
    int ring = 0;
};

}  // namespace

void HelloWorld::placeDeckUnitForRaid(Vec2 pos) {
    GameManager* gm = GameManager::getInstance();
    HudLayer* hud = gm->getHudLayer();
    if (!hud || !theMap) {
        log("placeDeckUnitForRaid: no battle HUD or map; refused");
        return;
    }
    // The deck is dropped once per raid.
    if (hud->isRaidStarted) return;

    const Vec2 base = getCoordinateFromPosition(pos);
    if (isOccupied(base)) {
        log("the spot clicked is occupied");
        return;
    }
    hud->onRaidDeckDropped();

    const int tilesWide = static_cast<int>(mapSize.width), tilesHigh = static_cast<int>(mapSize.height);
    const int bx = static_cast<int>(base.x), by = static_cast<int>(base.y);
    // Beyond this ring every tile of the spiral lies outside the map: the walk ends there.
    const int lastRing = std::max({bx, tilesWide - 1 - bx, by, tilesHigh - 1 - by});

    std::vector<UnitInfo*> entries;
    for (UnitInfo& entry : hud->deckUnitList) entries.push_back(&entry);
    const size_t soldiersAndDeckHeroes = entries.size();
    for (UnitInfo& entry : hud->heroDeckUnitList) entries.push_back(&entry);

    DeckSpiral spiral;
    bool tileLeft = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        UnitInfo& entry = *entries[i];
        if (!tileLeft) {
            log("placeDeckUnitForRaid: no free tile left for unit type %d; not created", entry.unitType);
            continue;
        }
        const Vec2 at = getPositionFromTileCoordinate(bx + spiral.dx, by + spiral.dy);
        entry.x = at.x;
        entry.y = at.y;
        Movable* unit = gm->getUnitFromData(entry);
        if (unit) {
            // A soldier of the deck list gets level statistics only when it is a hero (it has a skeleton).
            auto* hero = dynamic_cast<EnemyBase*>(unit);
            if (hero && (i >= soldiersAndDeckHeroes || unit->spine)) {
                setHeroLevelInfo(hero, entry.level % 100);
            }
            // Off the border, one coordinate at most.
            Vec2 p = unit->getPosition();
            if (p.x < kBorder)
                p.x = kBorder;
            else if (p.y < kBorder)
                p.y = kBorder;
            else if (p.x >= float(mapWidth) - kBorder)
                p.x = float(mapWidth) - kBorder;
            else if (p.y >= float(mapHeight) - kBorder)
                p.y = float(mapHeight) - kBorder;
            unit->setPosition(p);
        }
        // The next free place; tiles off the map count as occupied.
        do {
            spiral.next();
            if (spiral.currentRing() > lastRing) {
                tileLeft = false;
                break;
            }
        } while (isOccupied(Vec2(float(bx + spiral.dx), float(by + spiral.dy))));
    }
}
