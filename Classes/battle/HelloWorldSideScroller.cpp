// The side-scrolling game's remnants in the battle world: the shakes, the warp
// and its beam, the boss's blasts and the great ball's sparkles
// (legacy/SideScroller), the weapon row's hold on this world
// (legacy/WeaponRow), the tile resolvers (legacy/TileResolvers), and the
// filler of a side-scroller map: enemies, breakable boxes, random blocks, the
// particle shower and the tournament check. No battle reaches any of it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "hud/HudLayer.h"
#include "legacy/SideScroller.h"
#include "legacy/TileResolvers.h"
#include "render/Sprite.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// The map filler's numbers.
constexpr int kTilesPerEnemy = 120, kTilesPerBoxAttempt = 15, kEnemyLookDown = 10;
// Boxes and enemies keep three columns clear at either side. kBoxRowsAboveMiddle moves the range
// of box rows up by two.
constexpr int kEdgeColumns = 3, kTopRows = 4, kBoxRowsAboveMiddle = 2;
constexpr int kNoBoxGid = 322, kBoxKinds = 8;
constexpr int kGoldChest = 7, kSilverChest = 6, kMostGoldChests = 2;
constexpr int kBoxLift = 23;
struct BoxKind {
    int energy;
    int coinBase, coinRange;  // coins: coinBase + rand() % coinRange (none for a range of 0)
    int goldChance;
};
const BoxKind kPlainBox = {5, 0, 0, 10};
// Coins come to 0 to 4 here, and to 15 to 19 for the gold chest below.
const BoxKind kSilverBox = {50, 0, 5, 10};
const BoxKind kGoldBox = {150, 15, 5, 30};
// Random blocks of an empty map: four tiles in each 10 x 10 block, two of each GID.
constexpr int kBlockSize = 10, kBlocksMargin = 3, kTilesPerBlock = 4, kFirstBlockGid = 34, kSecondBlockGid = 130;
// The particle shower.
const Vec2 kShowerStart(400, 1075);
constexpr float kShowerTime = 1.0f;
constexpr int kShowerOpacity = 150;

}  // namespace

// ---------------------------------------------------------------- shakes, warp, boss, sparkles

void HelloWorld::showWarpAnimation() { sideScroller::showWarpAnimation(*this, batch); }

// Only shows the title and starts the change; the move to another stage is left to
// sideScroller::warpLater.
void HelloWorld::warp() {
    if (HudLayer* hud = GameManager::getInstance()->getHudLayer()) hud->showStageTitle();
    sideScroller::warpLater(*this);
}

void HelloWorld::goToNextScene() {
    // The HUD's listener is taken off before the scene is replaced, while this world and its HUD
    // are still the current ones.
    if (HudLayer* hud = GameManager::getInstance()->getHudLayer()) hud->removeListener();
    Scene* next = Scene::create();
    next->addChild(HelloWorld::scene(indexToWarp, sideScroller::nextSceneFlag(*this), false));
    Director::getInstance()->replaceScene(next);
}

void HelloWorld::bossExplode(float) { sideScroller::bossExplode(*this); }

void HelloWorld::creatingStarToGreatBall(float) { sideScroller::creatingStarToGreatBall(*this, batch); }

void HelloWorld::takeAction() {
    log("take action");
    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    if (!hud || !hud->lblTouch) return;
    // Stopped first, because a fade still running on the label would set the opacity again after
    // the next line.
    hud->lblTouch->stopAllActions();
    hud->lblTouch->setOpacity(0);
}

void HelloWorld::testFunction() {
    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    // The HUD forgets the box as it goes, so no key reaches a box that is gone.
    if (hud) hud->onDialogDone();
}

void HelloWorld::menuCloseCallback(Ref*) { Director::getInstance()->end(); }

// Rectangles that only share an edge do not count as meeting: spans of 0 to 10 and 10 to 20 give
// false.
bool HelloWorld::intersectsRect(const Rect& a, const Rect& b) {
    return !(a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() || a.getMaxY() <= b.getMinY() ||
             b.getMaxY() <= a.getMinY());
}

// Meant for rectangles that overlap. Spans of 0 to 10 and 20 to 30 give a left of 20, a right of
// 10 and so a width of -10; test with intersectsRect first.
Rect HelloWorld::intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX()), bottom = std::max(a.getMinY(), b.getMinY());
    const float right = std::min(a.getMaxX(), b.getMaxX()), top = std::min(a.getMaxY(), b.getMaxY());
    return Rect(left, bottom, right - left, top - bottom);
}

// ---------------------------------------------------------------- weapons and tile resolvers

WeaponRow::WeaponWorld HelloWorld::weaponWorld() {
    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    // Put together on every call, so it carries the current HUD, which may be null, and the
    // current batch. The two missile lists go in by address: the weapon row works on this world's
    // own lists, and the result must not outlive the world.
    return WeaponWorld{hud, hud, batch, this, &heroMissileArray, &customMovingArray};
}

void HelloWorld::checkForAndResolveCollisionsForWater(Movable* body) {
    tileResolvers::checkForAndResolveCollisionsForWater(*this, body);
}

void HelloWorld::checkForAndResolveCollisionsForBouncing(Movable* body) {
    tileResolvers::checkForAndResolveCollisionsForBouncing(*this, body);
}

// ---------------------------------------------------------------- the side-scroller map filler

void HelloWorld::addEnemiesToMap(TMXTiledMap* map, int levelScore, bool) {
    if (!map) return;
    const int w = int(map->getMapSize().width), h = int(map->getMapSize().height);
    // Must stay ahead of the draws below: their remainders divide by w - 6, h - 6 and h / 2, which
    // have to be above zero.
    if (w < kSmallestFilledMap || h < kSmallestFilledMap) {
        log("HelloWorld::addEnemiesToMap: a map of %d x %d tiles is too small to fill; nothing placed", w, h);
        return;
    }
    TMXLayer* stage = map->getLayer("stage");
    auto gid = [this, stage](int x, int y) { return getTileGIDAt(stage, Vec2(float(x), float(y))); };
    // A map of 60 x 40 tiles asks for 20 enemies and, further down, makes 160 attempts at a box. A
    // map under 120 tiles still gets one enemy.
    const int enemies = std::max(1, h * w / kTilesPerEnemy);
    for (int i = 0; i < enemies; ++i) {
        int x = 0, y = 0;
        // Draws again until a way tile turns up in columns 3 to w - 4 and rows 4 to h - 3, so the
        // stage layer must have at least one there.
        do {
            x = rand() % (w - 2 * kEdgeColumns) + kEdgeColumns;
            y = rand() % (h - 6) + kTopRows;
        } while (!isWay(gid(x, y)));
        for (int look = 0; look < kEnemyLookDown; ++look) {
            if (isWay(gid(x, y))) {
                addEnemyToLoadStack(map, levelScore, Vec2(float(x), float(y)), -1, -1, true);
                break;
            }
            if (++y >= h) break;
        }
    }

    if (TMXLayer* deco = map->getLayer("deco")) deco->setVisible(true);
    const int attempts = w * h / kTilesPerBoxAttempt;
    // A failed attempt is not repeated, so the number of attempts is an upper limit on the boxes.
    for (int i = 0; i < attempts; ++i) {
        const int x = rand() % (w - 2 * kEdgeColumns) + kEdgeColumns;
        // Rows count from the top, so this is roughly the lower half: 18 to 37 on a map 40 rows
        // high. The row below, which is read next, is therefore still on the map.
        const int y = h / 2 + rand() % (h / 2) - kBoxRowsAboveMiddle;
        const int below = gid(x, y + 1);
        const bool standsOn = !isWay(below) || isOneWay(below);
        // A box needs an empty tile of its own and something to stand on, either solid ground or a
        // one-way tile; ground of gid 322 is refused.
        if (!standsOn || gid(x, y) != 0 || below == kNoBoxGid) continue;
        addDestructableToMap(map, x, y, rand() % kBoxKinds);
    }
}

// Creates no enemy: it reports the tile to the observer, if one is set, and ignores the other
// arguments.
void HelloWorld::addEnemyToLoadStack(TMXTiledMap*, int, Vec2 tile, int, int, bool) {
    if (enemyPlacementObserver) enemyPlacementObserver(tile);
}

// Returns null for a missing map, a kind outside 0 to 7 or a failed creation. The caller gets a
// plain pointer; the reference is held by destructableArray and, when there is one, by the batch.
EnemyBase* HelloWorld::addDestructableToMap(TMXTiledMap* map, int x, int y, int kind) {
    if (!map || kind < 0 || kind >= kBoxKinds) return nullptr;
    if (kind == kGoldChest) {
        // The third gold chest asked for turns into a silver one. The kind changes before the
        // numbers and the picture are chosen, so that box has an energy of 50, the silver picture
        // and a secondTag of 6.
        if (goldChestCount < kMostGoldChests)
            ++goldChestCount;
        else
            kind = kSilverChest;
    }
    const BoxKind& look = kind == kGoldChest ? kGoldBox : kind == kSilverChest ? kSilverBox : kPlainBox;
    const int coins = look.coinRange > 0 ? look.coinBase + rand() % look.coinRange : look.coinBase;
    char frame[32];
    std::snprintf(frame, sizeof frame, "destructable%d.png", kind);
    EnemyBase* box = EnemyBase::createEnemy(UnitType::kLootBox, look.energy, frame, coins, look.goldChance);
    if (!box) return nullptr;
    // Read again when the box breaks: destroyDestructable picks the pieces' picture by it and
    // destructableUpdate multiplies the score by it.
    box->secondTag = kind;
    const int h = int(map->getMapSize().height);
    const float dx = float(rand() % kTileSize);
    // Tile rows count down from the top while positions count up, hence h - y - 1: row 37 of 40
    // lies two tiles above the bottom. The sideways shift stays within one tile.
    box->setPosition(map->getPosition() + Vec2(float(x * kTileSize) + dx, float((h - y - 1) * kTileSize + kBoxLift)));
    // Listed even without a batch, so destructableUpdate can hit a box that is not drawn.
    destructableArray.pushBack(box);
    if (batch) batch->addChild(box);
    return box;
}

// Does nothing without a map or its stage layer. Two draws in a block may pick the same tile,
// where the later gid replaces the earlier, so a block can end with fewer than four.
void HelloWorld::setEmptyMap(TMXTiledMap* map) {
    TMXLayer* stage = map ? map->getLayer("stage") : nullptr;
    if (!stage) return;
    const int w = int(map->getMapSize().width), h = int(map->getMapSize().height);
    for (int y = kTopRows; y < h - kBlocksMargin; y += kBlockSize)
        for (int x = kBlocksMargin; x < w - kBlocksMargin; x += kBlockSize)
            for (int i = 0; i < kTilesPerBlock; ++i) {
                const int tx = x + rand() % kBlockSize;
                const int ty = y + rand() % kBlockSize;
                // Blocks at the right and bottom run past the margin, and draws that land there
                // are dropped. On a map 20 wide the second block covers columns 13 to 22, but only
                // those up to 16 are written.
                if (tx < w - kBlocksMargin && ty < h - kBlocksMargin)
                    stage->setTileGID(uint32_t(i < 2 ? kFirstBlockGid : kSecondBlockGid), Vec2(float(tx), float(ty)));
            }
}

void HelloWorld::purgatoryUpdate(float) {
    if (!batch) return;
    Sprite* particle = Sprite::createWithSpriteFrameName("whiteCircle.png");
    if (!particle) return;
    particle->setScaleX(0.1f);
    particle->setScaleY(0.2f);
    // A shade of grey from 50 to 199.
    const auto grey = uint8_t(rand() % 150 + 50);
    particle->setColor(Color3B(grey, grey, grey));
    particle->setPosition(kShowerStart);
    batch->addChild(particle);
    particle->setOpacity(kShowerOpacity);
    // One of 22 values from 550 down to -500 in steps of 50. It spreads the landing points from x
    // = 925 to x = -125, while the second control point swings further to the same side.
    const int d = 550 - 50 * (rand() % 22);
    BezierConfig path;
    path.controlPoint_1 = kShowerStart;
    path.controlPoint_2 = Vec2(400 + std::floor(float(d) * 2.5f), 450);
    path.endPosition = Vec2(float(400 + d - 25), -125);
    particle->runAction(Sequence::create(BezierTo::create(kShowerTime, path), RemoveSelf::create()));
    // Runs beside the flight for the same second: the particle grows from 0.1 x 0.2 to 1 x 2 and
    // is removed as the flight ends.
    particle->runAction(ScaleTo::create(kShowerTime, 1.0f, 2.0f));
}

void HelloWorld::tournamentSchedule(float) {
    if (enemyArray.empty() && tournamentWaveIndex == 0) {
        // The earlier game started its tournament's next wave here; nothing follows in this one.
    }
}
