// Fog of war: the grid of 100-pixel cells over the map, row 0 at the bottom.
// The player's objects clear the cells around them every half second; cells
// seen before stay half transparent; enemy units show only in sight, enemy
// buildings and neutral objects stay shown once seen.
#include <algorithm>
#include <cmath>

#include "battle/Fog.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "render/Sprite.h"

using namespace engine;

namespace {

constexpr int kSeenBeforeOpacity = 150, kEdgeOpacity = 100;

int cellsOver(int pixels) { return (pixels + Fog::kCellSize - 1) / Fog::kCellSize; }

// Energy bar parts follow the object's visibility.
void showEnergyBar(Movable* unit, bool visible) {
    if (!unit->energyBar) return;
    unit->energyBar->setVisible(visible);
    if (unit->energyBarContent) unit->energyBarContent->setVisible(visible);
    if (unit->energyBarBack) unit->energyBarBack->setVisible(visible);
}

}  // namespace

// fogMapSize counts the whole cells of the map. A side that is not a whole number of cells also gets a last
// partial column (or row) of cells; they sit in fogArray in creation order, so indexes use the real row length.
int HelloWorld::fogRowLength() const { return cellsOver(mapWidth); }

void HelloWorld::buildFogGrid() {
    fogMapSize = Size(float(mapWidth / Fog::kCellSize), float(mapHeight / Fog::kCellSize));
    // Only mode 0 shows fog; elsewhere the cells wait out of sight.
    const bool shown = GameManager::getInstance()->nextScene == GameManager::kCampaignScene;
    for (int y = 0; y < mapHeight; y += Fog::kCellSize) {
        for (int x = 0; x < mapWidth; x += Fog::kCellSize) {
            Fog* fog = Fog::create();
            if (!fog) {
                fogArray.clear();
                return;
            }
            fogArray.pushBack(fog);
            batch->addChild(fog, 100);
            fog->coordinate = Vec2(float(x), float(y));
            fog->setPosition(shown ? Vec2(float(x + Fog::kCellSize / 2), float(y + Fog::kCellSize / 2))
                                   : Vec2(-500, -500));
        }
    }
}

void HelloWorld::linkFogNeighbours() {
    const int width = int(fogMapSize.width), height = int(fogMapSize.height);
    const int stride = fogRowLength();
    if (stride <= 0) return;
    auto cellAt = [&](int c, int r) -> Fog* {
        if (c < 0 || r < 0 || c >= width || r >= height) return nullptr;
        const size_t index = size_t(r * stride + c);
        return index < fogArray.size() ? fogArray.at(index) : nullptr;
    };
    for (size_t n = 0; n < fogArray.size(); ++n) {
        Fog* fog = fogArray.at(n);
        const int c = int(n) % stride, r = int(n) / stride;
        fog->adjacentFogs.clear();
        fog->farFogs.clear();
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                if (Fog* f = (i || j) ? cellAt(c + i, r + j) : nullptr) fog->adjacentFogs.push_back(f);
        for (int i = -1; i <= 1; ++i) {
            if (Fog* f = cellAt(c + i, r + 2)) fog->farFogs.push_back(f);
            if (Fog* f = cellAt(c + i, r - 2)) fog->farFogs.push_back(f);
        }
        for (int j = -1; j <= 1; ++j) {
            if (Fog* f = cellAt(c + 2, r + j)) fog->farFogs.push_back(f);
            if (Fog* f = cellAt(c - 2, r + j)) fog->farFogs.push_back(f);
        }
    }
}

// A point off the grid has no cell: it must not wrap into the next row's first cell.
int HelloWorld::getFogIndex(Vec2 point) const {
    const int stride = fogRowLength(), rows = cellsOver(mapHeight);
    if (!(point.x >= 0) || !(point.y >= 0)) return -1;
    const int c = int(point.x / Fog::kCellSize), r = int(point.y / Fog::kCellSize);
    if (c >= stride || r >= rows) return -1;
    const int index = c + r * stride;
    return index < int(fogArray.size()) ? index : -1;
}

Fog* HelloWorld::getFogAt(Vec2 point) const {
    const int index = getFogIndex(point);
    return index < 0 ? nullptr : fogArray.at(size_t(index));
}

void HelloWorld::updateFog() {
    GameManager* gm = GameManager::getInstance();
    if (gm->currentStageIndex == -4 || gm->currentStageIndex == -3) {
        blackSheepWell = true;
        isRevealingMap = true;
    }
    for (Fog* fog : fogArray) fog->newState = Fog::kNeverSeen;
    updateMiniMapForNonMoving();

    auto clearAround = [](Fog* fog, bool keepSeenBefore) {
        fog->newState = Fog::kInSight;
        for (Fog* f : fog->adjacentFogs) f->newState = Fog::kInSight;
        for (Fog* f : fog->farFogs) {
            if (f->newState == Fog::kInSight || (keepSeenBefore && f->appliedState == Fog::kSeenBefore)) continue;
            f->newState = Fog::kEdgeOfSight;
        }
    };
    for (EnemyBase* unit : heroArray) {
        if (unit->isBuilding) {
            for (int i = 0; i < 4 && i < Movable::kApproachPoints; ++i)
                if (Fog* fog = getFogAt(unit->approachingPoints[i])) clearAround(fog, true);
        } else if (Fog* fog = getFogAt(unit->getPosition())) {
            clearAround(fog, false);
        }
    }
    for (EnemyBase* unit : readyHeroArray)
        if (Fog* fog = getFogAt(unit->getPosition())) clearAround(fog, false);

    if (blackSheepWell)
        for (Fog* fog : fogArray) fog->newState = Fog::kInSight;

    if (isRevealingMap) {
        for (Fog* fog : fogArray) {
            fog->setVisible(false);
            fog->appliedState = Fog::kInSight;
        }
    } else {
        processNewFogState();
    }

    for (EnemyBase* unit : enemyArray) {
        Fog* fog = getFogAt(unit->getPosition());
        if (!fog) continue;
        unit->isUnderFog =
            unit->isBuilding ? fog->appliedState == Fog::kNeverSeen : fog->appliedState < Fog::kEdgeOfSight;
        unit->checkVisible();
        showEnergyBar(unit, unit->isVisible());
        if (!unit->isDetected && unit->isBuilding && unit->isVisible()) {
            unit->isDetected = true;
            updateMiniMapForNonMoving();
        }
    }
    for (EnemyBase* object : mutualArray) {
        Fog* fog = getFogAt(object->getPosition());
        if (!fog) continue;
        object->isUnderFog = fog->appliedState == Fog::kNeverSeen;
        const bool wasVisible = object->isVisible();
        showEnergyBar(object, wasVisible);
        if (!object->isDetected && wasVisible) {
            object->isDetected = true;
            updateMiniMapForNonMoving();
        }
        object->checkVisible();
    }
}

void HelloWorld::processNewFogState() {
    for (Fog* fog : fogArray) {
        if (fog->newState == fog->appliedState) continue;
        if (fog->newState == Fog::kInSight) {
            fog->setVisible(false);
            fog->appliedState = Fog::kInSight;
        } else if (fog->newState == Fog::kEdgeOfSight) {
            fog->setVisible(true);
            fog->setOpacity(kEdgeOpacity);
            fog->appliedState = Fog::kEdgeOfSight;
        } else if (fog->newState == Fog::kNeverSeen &&
                   (fog->appliedState == Fog::kEdgeOfSight || fog->appliedState == Fog::kInSight)) {
            fog->setVisible(true);
            fog->setOpacity(kSeenBeforeOpacity);
            fog->appliedState = Fog::kSeenBefore;
        }
    }
}
