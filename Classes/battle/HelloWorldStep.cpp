// One game step: heroes and support troops entering, drawing order, the game
// clock and its periodic work, edge scrolling, the units' work, filing the
// objects created since the last step, and the fog, minimap, wave and hell
// timers. Periodic work runs on game time, so three steps a frame run it three
// times as fast.
#include <algorithm>

#include "actions/Actions.h"
#include "homebase/BattleHud.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "battle/MapDressing.h"
#include "common/GameManager.h"
#include "common/QuilLabel.h"
#include "hud/HudLayer.h"
#include "render/DrawNode.h"
#include "render/Label.h"
#include "skeleton/SkeletonAnimation.h"
#include "tilemap/TMXTiledMap.h"
#include "tilemap/TMXLayer.h"

using namespace engine;

namespace {

constexpr int kFieldHeroLimit = 6;
constexpr float kClearCheckInterval = 60;
constexpr int kWaveCheckInterval = 10;
constexpr int kClockInterval = 1;
// Units per step, not per second: scrolling ignores dt, so its speed follows the number of steps
// run.
constexpr float kEdgeScroll = 30;
constexpr float kMoveStepCap = 0.03f;
// Squared, so no root is needed when comparing: 125000 is a distance of about 354.
constexpr float kJoinDistanceSq = 125000;
constexpr float kHeroArenaHold = 1.0f;

}  // namespace

// The order matters. Entering heroes, support troops and drawing order come before the pause
// check, so they go on while the game is paused or in an event; clock, scrolling and the units'
// work come after it and stop.
void HelloWorld::gravityUpdateHandler(float dt) {
    GameManager* gm = GameManager::getInstance();
    HudLayer* hud = gm->getHudLayer();

    if (isArena(gameMode)) {
        updatePvp(dt);
        // Until the countdown is down to one second an arena step does nothing beyond updatePvp;
        // without a HUD there is no hold.
        if (hud && hud->pvpTimeLeftToStart > kHeroArenaHold) return;
    } else {
        bringNextHeroOnField();
    }
    spawnSupportTroops();
    updateDrawingOrder();

    if (isGameOver || isPaused || isInEvent) return;
    if (isGameClear) {
        endGame(true);
        return;
    }

    if (doubleClickTimerForSelectTheSame > 0) doubleClickTimerForSelectTheSame -= dt;
    if (doubleClickTimerForAttackDdaing > 0) doubleClickTimerForAttackDdaing -= dt;
    gameTimer += dt;

    if (gm->currentStageIndex != -1) {
        if (lastTimeCheck + kClearCheckInterval < gameTimer) {
            lastTimeCheck = gameTimer;
            checkClearGame();
        }
        if (float(lastTenTick + kWaveCheckInterval) < gameTimer) {
            // Truncated to whole seconds so that the checks don't drift: with lastTenTick at 20,
            // the first step past 30, say 30.02, stores 30 and the next check comes just after 40.
            lastTenTick = int(gameTimer);
            checkGameSchedule();
        }
        if (float(lastTick + kClockInterval) < gameTimer) {
            lastTick = int(gameTimer);
            if (hud && hud->lblTimer) hud->lblTimer->setString(gm->getTimeLeftInString(lastTick));
        }
    }

    updateStageCover();
    scrollAtScreenEdges();
    if (draw) draw->clear();

    // The clock above has already taken the full dt; only the work below is capped. A step of 0.1
    // moves gameTimer by 0.1 but the units, and the one-second and half-second timers, by 0.03.
    dt = std::min(dt, kMoveStepCap);
    // Asked again because the flag was still false at the check above; this catches a game that
    // ended during this step.
    if (isGameOver) return;
    updateUnitMoveNew(dt);
    fileNewObjects();
    joinWaitingHero();
    // Must follow fileNewObjects: an object left in here would be filed again next step, entering
    // its side's list twice and having its extraSpeed halved again.
    unitsToCreateArray.clear();
    if (isGameEnded) return;

    oneSecUpdate(dt);
    halfSecUpdate(dt);
    enemyUpdate(dt);
    missileUpdate(dt);
    enemyFireLoop(dt);
    destructableUpdate();
    npcUpdate(dt);
    coinUpdate(dt);
    // No beam is held while the fire input is up (nothing attaches one in a battle).
    if (!gm->firePressed) removeLaser();
    if (difficultyMode == kHellMode) hardModeUpdate(dt);
}

void HelloWorld::oneSecUpdate(float dt) {
    oneSecTiemr -= dt;
    if (oneSecTiemr > 0) return;
    // Restarts from the full second and drops the overshoot: at steps of 0.03 it fires on every
    // 34th step, after 1.02.
    oneSecTiemr = 1.0f;
    checkVisibilityForInScreen();
    if (!GameManager::getInstance()->loadMapData.empty()) loadMapData();
}

// Two independent countdowns, one for the fog and one for the minimap, so they need not fire in
// the same step.
void HelloWorld::halfSecUpdate(float dt) {
    fogUpdateTimer -= dt;
    if (fogUpdateTimer < 0) {
        fogUpdateTimer = 0.5f;
        updateFog();
    }
    halfSecTimer -= dt;
    if (halfSecTimer < 0) {
        halfSecTimer = 0.5f;
        updateMiniMapForMoving();
    }
}

// ---------------------------------------------------------------- parts of the step

void HelloWorld::bringNextHeroOnField() {
    // One hero enters per step while heroList holds fewer than six. It also goes through
    // unitsToCreateArray, so fileNewObjects puts it into its side's list; if the step returns
    // early it waits there.
    if (int(heroList.size()) >= kFieldHeroLimit || heroListToCreate.empty()) return;
    EnemyBase* hero = heroListToCreate.at(0);
    unitsToCreateArray.pushBack(hero);
    heroList.pushBack(hero);
    heroListToCreate.erase(0);
    hero->setVisible(true);
    hero->setLocalZOrder(depthOf(hero));
    if (hero->spine) {
        hero->spine->setVisible(true);
        hero->spine->setLocalZOrder(depthOf(hero->spine));
    }
    runEffect(kFastExplosionEffect, hero->getPosition());
}

// Support troops by pack: type per spawn point, campaign stages 12 to 24 in the second row.
const int* HelloWorld::supportPackTypes(int pack, int stage) {
    // Indexed by pack, row and spawn point; -1 ends a row early. Pack 2 at stage 12 yields types
    // 27 and 40, so two troops.
    static const int kPacks[kSupportPacks][2][kSupportPackSize] = {
        {{0, 0, 0, 0, -1, -1}, {45, 45, 45, 45, -1, -1}},
        {{1, 1, 1, 2, 2, 2}, {25, 25, 25, 26, 26, 26}},
        {{3, 4, -1, -1, -1, -1}, {27, 40, -1, -1, -1, -1}},
    };
    if (pack < 0 || pack >= kSupportPacks) return nullptr;
    return kPacks[pack][stage >= 12 && stage <= 24 ? 1 : 0];
}

void HelloWorld::spawnSupportTroops() {
    if (finishedVideo < 0) return;
    const int video = finishedVideo;
    // Reset before anything can return, so one finished video is handled once, even when its
    // number belongs to no support pack.
    finishedVideo = -1;
    GameManager* gm = GameManager::getInstance();
    const int* types = supportPackTypes(video - kFirstSupportVideo, gm->currentStageIndex);
    if (!types) return;
    for (int i = 0; i < kSupportPackSize && types[i] >= 0; ++i) {
        // Troop i stands at control point i. When the points run out, the troops already created
        // stay.
        if (!supportPointArray || i >= int(supportPointArray->count())) {
            log("support ads crash!");
            return;
        }
        createUnit(types[i], Movable::kPlayerSide, false, supportPointArray->getControlPointAtIndex(i),
                   gm->getUnitName(types[i]), 1, "workerAxeStand1.png");
    }
}

void HelloWorld::updateDrawingOrder() {
    for (auto* list : {&heroArray, &enemyArray}) {
        for (EnemyBase* unit : *list) {
            // Arrived units keep the order they last had; flying ones get a fixed value instead of
            // one from their position.
            if (unit->isArrived) continue;
            if (unit->isFlying) {
                unit->setLocalZOrder(10);
                continue;
            }
            const int z = depthOf(unit);
            unit->setLocalZOrder(z);
            if (unit->spine) unit->spine->setLocalZOrder(z);
        }
    }
}

void HelloWorld::updateStageCover() { fadeCoverLayer(stageCover, isStageCoverTransparent); }

void HelloWorld::scrollAtScreenEdges() {
    // Size of the scaled field. The layer's offset stays between size minus field and 0: a field
    // 3200 high in a view of 640 allows Y from -2560 to 0, so no edge of the field is pulled into
    // view.
    const float fieldW = mapSize.width * kTileSize * layerScale, fieldH = mapSize.height * kTileSize * layerScale;
    if (isMapMoveUp) {
        setPositionY(std::max(getPositionY() - kEdgeScroll, -fieldH + size.height));
        moveScreen(getPosition());
    }
    if (isMapMoveDown) {
        setPositionY(std::min(getPositionY() + kEdgeScroll, 0.0f));
        moveScreen(getPosition());
    }
    if (isMapMoveLeft) {
        setPositionX(std::min(getPositionX() + kEdgeScroll, 0.0f));
        moveScreen(getPosition());
    }
    if (isMapMoveRight) {
        setPositionX(std::max(getPositionX() - kEdgeScroll, -fieldW + size.width));
        moveScreen(getPosition());
    }
}

void HelloWorld::fileNewObjects() {
    const bool arena = isArena(gameMode);
    // Only used in an arena, where each new unit is sent to attack towards this point.
    const Vec2 meetingPoint =
        theMap ? theMap->getPosition() + Vec2(1025, (mapSize.height - 19) * kTileSize) : Vec2(1025, 0);
    if (!unitsToCreateArray.empty()) sideListsChanged();
    for (EnemyBase* unit : unitsToCreateArray) {
        // These tests are independent, not a chain: the enemy list goes by isEnemy, the other
        // three by alliSide.
        if (unit->isEnemy) {
            enemyArray.pushBack(unit);
            if (unit->wantToEli) attackNearHero(unit);
        }
        if (unit->alliSide == Movable::kPlayerSide) {
            heroArray.pushBack(unit);
            updateFoodInUse();
            updateFoodMaxState();
            unit->setLocalZOrder(depthOf(unit));
        }
        if (unit->alliSide == Movable::kNeutralSide) mutualArray.pushBack(unit);
        if (unit->alliSide == Movable::kWaitingAlly) readyHeroArray.pushBack(unit);
        if (unit->level >= 1 && !unit->isBuilding) addLevelRing(unit);
        if (arena) moveAndAttackTo(unit, meetingPoint);
        unit->extraSpeed /= 2;
    }
}

void HelloWorld::addLevelRing(EnemyBase* unit) {
    // The holder is flattened to half height and the ring turns inside it, so the ellipse keeps
    // its shape. Flattening the ring itself would make the ellipse tumble as it turns.
    Node* holder = Node::create();
    addChild(holder);
    Sprite* ring = Sprite::createWithSpriteFrameName("whiteCircleLine.png");
    if (ring) {
        const float ringWidth = ring->getContentSize().width;
        // Makes the ring 1.2 times as wide as the unit: a unit 60 wide and a ring image 120 wide
        // give a scale of 0.6, or 72. The test avoids dividing by zero.
        if (ringWidth > 0) ring->setScale(1.2f * unit->getContentSize().width / ringWidth);
        ring->setColor(BattleHud::getCardColorForLevel(unit->level));
        holder->addChild(ring, -1);
        ring->runAction(RepeatForever::create(RotateBy::create(1.0f, 180)));
    }
    unit->ndLevelCircle = holder;
    holder->setPosition(unit->getEffectStartPosition());
    holder->setScale(1.0f, 0.5f);
}

void HelloWorld::joinWaitingHero() {
    for (EnemyBase* hero : readyHeroArray) {
        // A hero at exactly the origin counts as not placed yet and can't join.
        if (hero->getPosition() == Vec2::ZERO) continue;
        const bool near = std::any_of(heroArray.begin(), heroArray.end(), [hero](EnemyBase* unit) {
            return unit->getPosition().distanceSquared(hero->getPosition()) < kJoinDistanceSq;
        });
        if (!near) continue;
        hero->blinkSelectedCircle();
        // Added to heroArray before leaving readyHeroArray, so one list holds the hero throughout.
        // From the next step it can itself draw in waiting heroes near it.
        heroArray.pushBack(hero);
        sideListsChanged();
        hero->alliSide = Movable::kPlayerSide;
        // Erasing invalidates the loop's iterators, hence the return right after; at most one hero
        // joins per step.
        readyHeroArray.eraseObject(hero);
        return;
    }
}
