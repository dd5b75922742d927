// The editor world's per-frame step. In the editor it keeps units drawn by
// depth, loads a waiting map text, counts the seconds on the HUD's clock,
// shows the cover layer see-through while it covers the first tile, scrolls
// while a scroll flag is set, files the objects placed since the last step
// into their side lists and keeps the minimap current. The copied battle
// simulation that shares this step (bodies, missiles, the fire key, enemies
// and breakable objects) walks lists the editor never fills: placed objects
// stand still until the map is played.
#include <algorithm>

#include "base/Log.h"
#include "battle/MapDressing.h"
#include "common/GameManager.h"
#include "common/QuilLabel.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "render/DrawNode.h"
#include "tilemap/TMXLayer.h"
#include "units/Laser.h"

using namespace engine;

namespace {

constexpr float kScrollStep = 30;
// From the scratch drawing on, a long frame counts as this much.
constexpr float kMaxStepTime = 0.03f;
constexpr float kHalfSecond = 0.5f;
constexpr float kOneSecond = 1.0f;
// The fire key's cool-down when none was set.
constexpr float kDefaultFireCoolTime = 0.3f;

// The per-frame schedules that the end of a game stops.
const char* const kGameSchedules[] = {"gravityUpdate", "gravityUpdateForCoins", "gravityUpdateForStraight",
                                      "gravityUpdateForCustomMoving", "gravityUpdateForFlyingOrSwimingEnemies"};

template <class List>
void setDepthOrder(const List& list) {
    for (auto* unit : list)
        if (!unit->isFlying) unit->setLocalZOrder(-int(unit->getBoundingBox().getMinY()));
}

using bombRun::pauseAll;

}  // namespace

void EditorWorld::gravityUpdate(float dt) {
    updateDrawingOrder();
    if (isGameOver || isPaused || isInEvent) return;
    if (isGameClear) {
        endGame(true);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    if (doubleClickTimer > 0) doubleClickTimer -= dt;
    if (!gm->loadMapData.empty()) loadMapData();

    gameTimer += dt;
    if (float(lastTick + 1) < gameTimer) {
        lastTick = int(gameTimer);
        EditorHud* hud = gm->getEditorHud();
        if (hud && hud->lblTimer) hud->lblTimer->setString(gm->getTimeLeftInString(lastTick));
    }

    fadeCoverLayer(stageCover, isStageCoverTransparent);
    scrollByFlags();

    if (draw) draw->clear();
    dt = std::min(dt, kMaxStepTime);
    if (isGameOver) return;
    if (gm->totalTime > 0) gm->totalTime -= dt;

    fileNewObjects();
    if (!isGameOver) {
        // By index: a body's own step may add to the list.
        for (size_t i = 0; i < MovableArray.size(); ++i) {
            Movable* body = MovableArray.at(i);
            body->setLocalZOrder(-int(body->getBoundingBox().getMinY()));
            if (body->freezed) continue;
            body->updatePosition(dt);
            checkForAndResolveCollisions(body);
        }
    }
    updateFire();
    for (size_t i = 0; i < MovableMissileArray.size(); ++i) {
        Movable* missile = MovableMissileArray.at(i);
        missile->updatePosition(dt);
        // A missile that hit has been removed: the rest wait for the next step.
        if (checkMovableMissileCollision(missile)) break;
    }

    updateFireStick(dt);
    oneSecUpdate(dt);
    halfSecUpdate(dt);
    chasingMissileUpdate(dt);
    enemyUpdate(dt);
    missileUpdate(dt);
    coinUpdate(dt);
    npcUpdate(dt);
    missileEffectUpdate(dt);
    enemyFireLoop(dt);
    destructableUpdate(dt);
}

void EditorWorld::updateDrawingOrder() {
    setDepthOrder(heroArray);
    setDepthOrder(enemyArray);
}

void EditorWorld::scrollByFlags() {
    const float mapW = mapSize.width * kTileSize, mapH = mapSize.height * kTileSize;
    if (isMapMoveUp) moveScreen(Vec2(getPositionX(), std::max(getPositionY() - kScrollStep, size.height - mapH)));
    if (isMapMoveDown) moveScreen(Vec2(getPositionX(), std::min(getPositionY() + kScrollStep, 0.0f)));
    if (isMapMoveLeft) moveScreen(Vec2(std::min(getPositionX() + kScrollStep, 0.0f), getPositionY()));
    if (isMapMoveRight) moveScreen(Vec2(std::max(getPositionX() - kScrollStep, size.width - mapW), getPositionY()));
}

void EditorWorld::fileNewObjects() {
    if (unitsToCreateArray.empty()) return;
    bool building = false, other = false;
    for (EnemyBase* unit : unitsToCreateArray) {
        if (unit->isEnemy) {
            enemyArray.pushBack(unit);
            if (unit->wantToEli) attackNearHero(unit);
        } else if (unit->alliSide == Movable::kPlayerSide) {
            heroArray.pushBack(unit);
        } else if (unit->alliSide == Movable::kNeutralSide) {
            mutualArray.pushBack(unit);
        } else if (unit->alliSide == Movable::kWaitingAlly) {
            readyHeroArray.pushBack(unit);
        }
        if (unit->isBuilding)
            building = true;
        else
            other = true;
    }
    if (other) updateMiniMapForMoving();
    if (building) updateMiniMapForNonMoving();
    unitsToCreateArray.clear();
}

void EditorWorld::updateFire() {
    GameManager* gm = GameManager::getInstance();
    if (!gm->firePressed) {
        removeLaser();
        return;
    }
    if (playerFireCoolTime > 0) return;
    if (playerFireCoolTimeMax < 0.001f) playerFireCoolTimeMax = kDefaultFireCoolTime;
    playerFireCoolTime = playerFireCoolTimeMax;
    fire();
}

void EditorWorld::pauseLayer() {
    pauseAll(enemyArray, true);
    pauseAll(heroMissileArray, true);
    pauseAll(enemyMissileArray, true);
    pauseAll(dropItemArray, true);
    isPaused = true;
}

void EditorWorld::resumeLayer() {
    pauseAll(enemyArray, false);
    pauseAll(heroMissileArray, false);
    pauseAll(enemyMissileArray, false);
    pauseAll(dropItemArray, false);
    isPaused = false;
}

void EditorWorld::endGame(bool win) {
    for (const char* key : kGameSchedules) unschedule(key);
    pauseAll(enemyArray, true);
    isGameOver = !win;
    if (EditorHud* hud = GameManager::getInstance()->getEditorHud()) hud->showWinPopup(win);
}


void EditorWorld::oneSecUpdate(float dt) {
    oneSecTiemr -= dt;
    if (oneSecTiemr <= 0) oneSecTiemr = kOneSecond;
}

void EditorWorld::halfSecUpdate(float dt) {
    halfSecTimer -= dt;
    if (halfSecTimer >= 0) return;
    halfSecTimer = kHalfSecond;
    updateMiniMapForMoving();
}
