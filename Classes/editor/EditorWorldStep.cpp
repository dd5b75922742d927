// The editor world's per-frame step. In the editor it loads a waiting map
// text, counts the seconds on the HUD's clock, shows the cover layer, scrolls
// while a scroll flag is set, files the objects placed since the last step
// into their side lists and keeps the minimap current. The copied battle
// simulation that shares this step finds nothing to act on here: placed
// objects stand still until the map is played.
#include <algorithm>

#include "base/Log.h"
#include "core/GameManager.h"
#include "core/QuilLabel.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "tilemap/TMXLayer.h"

using namespace engine;

namespace {

constexpr float kScrollStep = 30;
// From the filing on, a long frame counts as this much.
constexpr float kMaxStepTime = 0.03f;
constexpr float kHalfSecond = 0.5f;
constexpr float kOneSecond = 1.0f;
constexpr int kCoverSeeThrough = 167, kCoverOpaque = 255;

}  // namespace

void EditorWorld::gravityUpdate(float dt) {
    if (isGameOver || isPaused || isInEvent) return;
    GameManager* gm = GameManager::getInstance();
    if (doubleClickTimer > 0) doubleClickTimer -= dt;
    if (!gm->loadMapData.empty()) loadMapData();

    gameTimer += dt;
    if (float(lastTick + 1) < gameTimer) {
        lastTick = int(gameTimer);
        EditorHud* hud = gm->getEditorHud();
        if (hud && hud->lblTimer) hud->lblTimer->setString(gm->getTimeLeftInString(lastTick));
    }

    if (stageCover) {
        const bool covered = stageCover->getTileGIDAt(Vec2::ZERO) != 0;
        if (covered && !isStageCoverTransparent) {
            stageCover->setOpacity(kCoverSeeThrough);
            isStageCoverTransparent = true;
        } else if (!covered && isStageCoverTransparent) {
            stageCover->setOpacity(kCoverOpaque);
            isStageCoverTransparent = false;
        }
    }

    scrollByFlags();
    dt = std::min(dt, kMaxStepTime);
    fileNewObjects();
    oneSecUpdate(dt);
    halfSecUpdate(dt);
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
        if (unit->isEnemy)
            enemyArray.pushBack(unit);
        else if (unit->alliSide == Movable::kPlayerSide)
            heroArray.pushBack(unit);
        else if (unit->alliSide == Movable::kNeutralSide)
            mutualArray.pushBack(unit);
        else if (unit->alliSide == Movable::kWaitingAlly)
            readyHeroArray.pushBack(unit);
        if (unit->isBuilding)
            building = true;
        else
            other = true;
    }
    if (other) updateMiniMapForMoving();
    if (building) updateMiniMapForNonMoving();
    unitsToCreateArray.clear();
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
