// The tap interpreter: what one tap on the battle map means. The touch-end
// handler (HelloWorldTouch.cpp) calls doClick once per tap with the world
// point under the finger. A tap first finds what lies under it (an own unit,
// an enemy, a neutral object), then orders the selection there, or selects.
// In a multiplayer stage every order goes to queueOwnOrder with the tap's
// frame, so that both sides run it at the same frame.
#include <algorithm>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "homebase/BattleHud.h"
#include "hud/HudLayer.h"
#include "net/MultiplayManager.h"
#include "render/Sprite.h"
#include "units/MovableSteps.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kTapSound = 7;
// Both double-tap windows last this long times the game speed (about 0.3 s of real time).
constexpr float kDoubleTapSeconds = 0.3f;
constexpr float kNoHitZOrder = -9999999;

// The pickax or axe over a resource a worker was sent to: down and up once, then gone.
constexpr float kToolRise = 100, kToolBounce = 50, kToolBounceSeconds = 0.3f, kToolPause = 0.1f;
constexpr int kToolZOrder = 100;

// The tutorial's pointing hand after the first selection.
constexpr float kHandFromMiddle = 750, kHandY = 380, kHandDrop = 100;

bool isWorker(const Movable* unit) {
    return unit->unitType == UnitType::kWorker || unit->unitType == UnitType::kOrcWorker;
}

Rect hitBox(EnemyBase* unit) { return unit->spine ? unit->getBoundingBoxForIntersect() : unit->getBoundingBox(); }

// What lies under a tap, after the rule that a gold-carrying worker over a mine counts as the mine.
struct Hit {
    EnemyBase* unit = nullptr;     // own, allied or enemy
    EnemyBase* neutral = nullptr;  // mine or tree
};

Hit hitTest(HelloWorld& w, Vec2 pos) {
    Hit hit;
    // The own unit drawn on top wins; of equal z-order the earlier in the list.
    float best = kNoHitZOrder;
    for (EnemyBase* unit : w.heroArray) {
        if (!unit->isVisible() || !hitBox(unit).containsPoint(pos)) continue;
        if (float(unit->getLocalZOrder()) > best) {
            best = float(unit->getLocalZOrder());
            hit.unit = unit;
        }
    }
    auto closeWindows = [&w] { w.doubleClickTimerForAttackDdaing = w.doubleClickTimerForSelectTheSame = 0; };
    if (!hit.unit) {
        for (EnemyBase* unit : w.enemyArray)
            if (unit->getBoundingBox().containsPoint(pos)) {
                hit.unit = unit;
                closeWindows();
                break;
            }
    }
    if (!hit.unit || hit.unit->isCarryingGold) {
        for (EnemyBase* object : w.mutualArray)
            if (object->getBoundingBox().containsPoint(pos)) {
                hit.neutral = object;
                closeWindows();
                break;
            }
        if (hit.neutral && hit.neutral->unitType == UnitType::kGoldMine && hit.unit &&
            hit.unit->unitType == UnitType::kWorker)
            hit.unit = nullptr;
    }
    return hit;
}

HMsg order(const char* code, const std::string& ids) {
    HMsg msg;
    msg.msgType = code;
    msg.sourceIDs = ids;
    return msg;
}

void bounceTool(HelloWorld& w, const char* frame, Vec2 at) {
    Sprite* tool = Sprite::createWithSpriteFrameName(frame);
    if (!tool) return;
    tool->setPosition(at + Vec2(0, kToolRise));
    w.addChild(tool, kToolZOrder);
    tool->runAction(Sequence::create(EaseInOut::create(MoveBy::create(kToolBounceSeconds, Vec2(0, -kToolBounce)), 2),
                                     DelayTime::create(kToolPause),
                                     EaseInOut::create(MoveBy::create(kToolBounceSeconds, Vec2(0, kToolBounce)), 2),
                                     RemoveSelf::create()));
}

// A neutral object was tapped: workers gather from it, other units go to it.
void orderToNeutral(HelloWorld& w, EnemyBase* object) {
    GameManager* gm = GameManager::getInstance();
    const Vector<EnemyBase*> selection = w.selectedArray;
    for (EnemyBase* unit : selection) {
        if (unit->alliSide == Movable::kEnemySide) continue;
        if (!isWorker(unit)) {
            if (unit->unitType == UnitType::kWizard && object->unitType == UnitType::kBaseTree) {
                unit->unitAct = Movable::kActAttack;
                unit->moveToPos = Vec2::ZERO;
                unit->target = object;
                unit->moveFlagPos = object->getPosition();
                w.showTargetHand(object->getPosition(), true);
            } else {
                unit->moveToTarget(object);
            }
            continue;
        }
        const bool mine = object->unitType == UnitType::kGoldMine, tree = object->unitType == UnitType::kMapTree;
        if (!mine && !tree) continue;
        if (w.isMultiplay) {
            HMsg msg = order(mine ? "b" : "d", std::to_string(unit->unitID));
            msg.targetID = object->unitID;
            w.queueOwnOrder(msg, w.gameFrameTimer);
        } else if (mine) {
            w.setWorkerToMine(unit, object);
        } else {
            w.setWorkerToTree(unit, object);
        }
        if (unit->unitType == UnitType::kWorker)
            if (Sprite* icon = unitsteps::advanceTutorial(mine ? 3 : 4, mine ? 4 : 5))
                icon->setSpriteFrame(mine ? "tree2_0.png" : "btnBuild.png");
        gm->playSoundEffect(kTapSound);
        bounceTool(w, mine ? "pickax.png" : "axe.png", object->getPosition());
    }
    if (object->unitType == UnitType::kGoldMine && gm->currentStageIndex != GameManager::kOwnBaseScene)
        if (HudLayer* hud = gm->getHudLayer())
            hud->showInstanceMessage(
                LanguageManager::withNumber(LanguageManager::getInstance()->getText("gold left"), object->energy));
}

// The ground was tapped: a move, or an attack-move when the window of the last move is open.
void orderToGround(HelloWorld& w, Vec2 pos) {
    GameManager* gm = GameManager::getInstance();
    const float window = kDoubleTapSeconds * float(w.gameSpeed);
    EnemyBase* first = w.selectedArray.empty() ? nullptr : w.selectedArray.front();
    // The outermost pixel row and column are no destination.
    const bool onMap = pos.x > 0 && pos.x < float(w.mapWidth) && pos.y > 0 && pos.y < float(w.mapHeight);
    if (!first || first->isEnemy || first->isAlli || first->isBuilding || !onMap) {
        w.doubleClickTimerForAttackDdaing = window;
        w.deselectAll();
        return;
    }
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);

    if (w.doubleClickTimerForAttackDdaing > 0) {
        // Further taps inside the window are attack-moves too: it is not reset.
        if (w.isMultiplay) {
            HMsg msg = order("m", HelloWorld::idList(w.selectedArray));
            msg.value0 = x;
            msg.value1 = y;
            w.queueOwnOrder(msg, w.gameFrameTimer);
            w.attackDdangSent = true;
        } else {
            w.onAttackClick();
            w.moveAndAttackTo(w.selectedArray, pos);
            w.selectCommand(HudLayer::kMoveCommand);
        }
        w.showTargetHand(pos, true);
        return;
    }

    w.onMoveClick();
    for (EnemyBase* unit : w.selectedArray) unit->isGoingToBuild = false;
    const Vec2 tile = w.getCoordinateFromPosition(pos);
    if (gm->tileState[int(tile.x)][int(tile.y)] != 0) return;  // blocked: ignored
    if (BattleHud* base = gm->battleHud) {
        base->isAnybodyMoving = true;
        w.moveTo(w.selectedArray, w.getPositionFromTileCoordinate(tile));
    } else if (w.isMultiplay) {
        // Held for one scheduler pass: an attack-move right after it replaces it. The tap's frame
        // goes with it, whenever the callback runs.
        w.moveIDForMultiplay = HelloWorld::idList(w.selectedArray);
        w.movePosForMultiplay = pos;
        w.moveFrameForMultiplay = w.gameFrameTimer;
        w.scheduleOnce(&HelloWorld::checkAttackDdangSent, std::max(0.0f, w.doubleClickTimerForAttackDdaing));
        w.showTargetHand(pos, false);
    } else {
        w.showTargetHand(pos, false);
        w.moveTo(w.selectedArray, pos);
    }
    w.doubleClickTimerForAttackDdaing = window;
    if (gm->battleHud && w.moveArrows) w.moveArrows->setVisible(false);
}

// An enemy was tapped: the selection attacks it, or it becomes the selection.
void orderToEnemy(HelloWorld& w, EnemyBase* enemy, Vec2 pos) {
    EnemyBase* first = w.selectedArray.empty() ? nullptr : w.selectedArray.front();
    if (!first || first->isAlli || first->isEnemy || first->isBuilding) {
        w.deselectAll();
        w.selectUnit(enemy);
        return;
    }
    if (w.isMultiplay) {
        HMsg msg = order("j", HelloWorld::idList(w.selectedArray));
        msg.targetID = enemy->unitID;
        w.queueOwnOrder(msg, w.gameFrameTimer);
        w.showTargetHand(pos, true);
    } else {
        w.forceAttack(w.selectedArray, enemy);
    }
    w.showTargetHand(enemy->getPosition(), true);
}

// Workers of the selection carrying a load to a castle (lumber also to a lumbermill) take it
// there; true when one did.
bool returnLoads(HelloWorld& w, EnemyBase* place) {
    bool sent = false;
    const Vector<EnemyBase*> selection = w.selectedArray;
    for (EnemyBase* unit : selection) {
        if (!unit->isVisible() || !isWorker(unit)) continue;
        const bool lumber =
            unit->isCarryingTree && (place->unitType == UnitType::kCastle || place->unitType == UnitType::kLumberMill);
        const bool gold = !lumber && unit->isCarryingGold && place->unitType == UnitType::kCastle;
        if (!lumber && !gold) continue;
        sent = true;
        if (w.isMultiplay) {
            // Both sides run the return at one frame; acting here at once would leave the peer's
            // copy of the worker where it was.
            HMsg msg = order(lumber ? "e" : "c", std::to_string(unit->unitID));
            msg.value0 = place->unitID;
            w.queueOwnOrder(msg, w.gameFrameTimer);
        } else {
            w.returnLoad(unit, place, lumber);
        }
    }
    return sent;
}

// An own or allied unit was tapped: loads go back to it, or it is selected (with all of its
// type in view on a second tap).
void selectOwn(HelloWorld& w, EnemyBase* unit) {
    GameManager* gm = GameManager::getInstance();
    if (returnLoads(w, unit)) return;
    w.deselectAll();
    const bool ownBase = gm->currentStageIndex == GameManager::kOwnBaseScene;
    if (w.doubleClickTimerForSelectTheSame > 0 && !unit->isBuilding) {
        const Vector<EnemyBase*> own = w.heroArray;
        for (EnemyBase* other : own)
            if (other->isVisible() && other->unitType == unit->unitType && w.viewRect.containsPoint(other->getPosition()))
                w.selectUnit(other);
    } else {
        w.selectUnit(unit);
        HudLayer* hud = gm->getHudLayer();
        if (unit->isBuilding && !ownBase && hud) hud->showDisassembleButton();
        if (!ownBase)
            if (Sprite* icon = unitsteps::advanceTutorial(0, 1)) {
                icon->setScale(1);
                icon->setSpriteFrame("handIcon.png");
                icon->runAction(RepeatForever::create(Sequence::create(
                    Place::create(Vec2(w.size.width / 2 - kHandFromMiddle, kHandY)),
                    MoveBy::create(0.1f, Vec2(0, -kHandDrop)), MoveBy::create(0.15f, Vec2(0, kHandDrop)),
                    DelayTime::create(1))));
            }
    }
    w.doubleClickTimerForSelectTheSame = kDoubleTapSeconds * float(w.gameSpeed);
    gm->playSoundEffect(kTapSound);
}

}  // namespace

void HelloWorld::doClick(Vec2 pos) {
    if (isArena(gameMode)) return;
    GameManager* gm = GameManager::getInstance();
    HudLayer* hud = gm->getHudLayer();
    if (hud) {
        // No armed command and no ring survive a tap.
        selectCommand(HudLayer::kNoCommand);
        for (int slot = 0; slot < HudLayer::kMenuSlots; ++slot) hud->setMenu(slot, HudLayer::kNoCommand);
        if (stageIndex == 0 && hud->tutorialIndex == 11) hud->tutorialEnded = true;
    }
    MultiplayManager* mm = MultiplayManager::getInstance();
    if (mm->enemyStateChanged) {
        mm->enemyStateChanged = false;
        // The peer has left: the battle is won.
        if (mm->enemyRace < 0) endGame(true);
    }
    selectedCommand = HudLayer::kNoCommand;

    const Hit hit = hitTest(*this, pos);
    if (hit.neutral)
        orderToNeutral(*this, hit.neutral);
    else if (!hit.unit)
        orderToGround(*this, pos);
    else if (hit.unit->isEnemy)
        orderToEnemy(*this, hit.unit, pos);
    else
        selectOwn(*this, hit.unit);

    if (hud && hud->isRaid && !hud->isRaidStarted && !hit.unit) placeDeckUnitForRaid(pos);
}

bool HelloWorld::isCoordinateValid(Vec2 tile) const {
    return tile.x >= 0 && tile.x < mapSize.width && tile.y >= 0 && tile.y < mapSize.height;
}

std::string HelloWorld::idList(const Vector<EnemyBase*>& units) {
    std::string ids;
    for (EnemyBase* unit : units) ids += std::to_string(unit->unitID) + "|";
    return ids;
}
