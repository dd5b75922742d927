// The match bookkeeping that the editor world carries for a strategy stage:
// the death of a unit (counters, the defeat test, a building's footprint, its
// corpse or explosion), the stage objective on the HUD and its test, the
// action game's result tally, and the food of the player's side. In the
// editor only the food maximum is ever raised (by the template's farms and
// castles); nothing there kills a unit, sets an objective or shows a result.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/LayoutLookup.h"
#include "common/QuilLabel.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "render/Sprite.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Units on the ground are given a z order of minus their y, so this value puts a corpse beneath
// any of them as long as y stays below 100000.
constexpr int kCorpseZ = -100000;
constexpr float kCorpseWait = 3, kCorpseFade = 3, kZombieWait = 0.01f, kZombieFade = 0.1f;
// An offset from where the helicopter died, 200 to the right and 300 up, covered in the same half
// second as its two full turns (720 degrees).
const Vec2 kHelicopterFall(200, 300);
constexpr float kHelicopterFallTime = 0.5f, kHelicopterSpin = 720, kHelicopterEase = 2;

// Objective lines on the HUD.
constexpr float kWideScreenRatio = 0.52473766f;
constexpr float kWideScreenIndent = 100, kObjectiveX = 50, kMissionFromTop = 66, kFirstLineFromTop = 166;
constexpr float kLineSpacing = 80, kTickGap = 50;
constexpr int kLineFontSize = 40;
const char* const kPlaceholder = "sdf";
const Color3B kMetColor(245, 213, 71);
constexpr int kSurviveTenSeconds = 600, kSurviveTwentySeconds = 1200;

// A goal is met while heroArray holds at least `needed` units of `type` at the same time; `key`
// names the translated text of its line.
struct BuildUpGoal {
    int type;
    const char* key;
    int needed;
};
// The row number is also the HUD line number. setClearCondition makes three lines for this
// objective, so a fourth goal needs a fourth line there.
const BuildUpGoal kBuildUpGoals[] = {
    {UnitType::kFarm, "objective build farm", 2},
    {UnitType::kBarracks, "objective build barracks", 1},
    {UnitType::kSwordman, "objective train swordsman", 4},
};

// Rows of the result tally, in order: the labels, the step and the score a step.
enum TallyRow { kKillRow, kDestroyRow, kCoinRow, kRoomRow, kBossRow, kTimeRow };
// scorePerStep is paid for one step of the counter, and a step can be larger than 1; see
// updateResult for the coin and time rows.
struct Tally {
    const char* label;
    const char* value;
    int scorePerStep;
};
// Indexed by TallyRow, so the order here must match the enum and also the counters and totals
// arrays in updateResult.
const Tally kTally[] = {
    {"lblKill", "lblKillValue", 100},  {"lblDestroy", "lblDestroyValue", 10}, {"lblCoin", "lblCoinValue", 10},
    {"lblRoom", "lblRoomValue", 500},  {"lblBoss", "lblBossValue", 10000},   {"lblTime", "lblTimeValue", 600},
};
constexpr int kCoinStep = 10, kTimeStep = 60, kTimeBudget = 3600;
constexpr int kTargetZ = 99990;
const Vec2 kTargetBesideOk(-20, 0);
constexpr float kTargetSpin = 100, kInnerTargetSpin = -160, kInnerTargetScale = 0.7f;

// Food a unit of the player's side uses in the editor.
struct FoodUse {
    int type, food;
};
// A type without a row uses no food, because getFoodUse returns 0 for it.
const FoodUse kFoodUse[] = {{0, 1}, {1, 1}, {2, 1}, {3, 4}, {4, 2}};

// The translated text with its one "%d" replaced: the sheet's text is never used as a format.
std::string withNumber(const std::string& text, int number) {
    std::string out = text;
    // A text without "%d" comes back unchanged, and a second "%d" would stay as it is.
    const size_t at = out.find("%d");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(number));
    return out;
}

void setLine(const Vector<QuilLabel*>& lines, size_t i, const std::string& text) {
    // Lines can be absent, for instance when there was no HUD to put them on. The text is then
    // dropped, and the objective test still works.
    if (i < lines.size()) lines.at(i)->setString(text);
}

// Takes the pointer by reference so that the owner's field is cleared too. A dead unit can live on
// as a corpse for seconds and must not keep pointers to removed sprites.
void dropSprite(Sprite*& sprite) {
    if (sprite) sprite->removeFromParent();
    sprite = nullptr;
}

// Turns a node forever at `degrees` a second.
void spinForever(Node* node, float degrees) { node->runAction(RepeatForever::create(RotateBy::create(1, degrees))); }

}  // namespace

// ---------------------------------------------------------------- deaths

void EditorWorld::removeDeadUnit(EnemyBase* unit) {
    if (!unit) return;
    // The lists may hold its last references: keep it until its look is settled.
    unit->retain();
    // An enemy's death only raises the kill counter here; the defeat test runs for the other
    // units.
    if (unit->isEnemy) {
        ++totalKillUnit;
    } else {
        bool standing = false;
        // A building counts while it has energy left, and anything that can attack counts as well.
        // An unarmed unit that is no building does not keep the side standing.
        for (EnemyBase* own : heroArray)
            if ((own->isBuilding && own->energy >= 1) || own->attackType != Movable::kNoAttack) standing = true;
        // This objective asks for more: an allied orc headquarters with energy left must exist,
        // whatever else still stands. The test is skipped when the first one has already failed.
        if (standing && clearConditionIndex == kProtectAndDestroyObjective) {
            standing = false;
            for (EnemyBase* own : heroArray)
                if (own->isAlli && own->unitType == UnitType::kOrcHq && own->energy >= 1) standing = true;
        }
        // Lost once, even when both rules say so: one result popup.
        if (!standing) endGame(false);
    }

    if (unit->isBuilding) {
        // The footprint is freed from its stored first tile, not from the unit's position, because
        // brushTile moves a building to the middle of its footprint. A 3 by 3 building sits one
        // tile right of and one tile below its first tile.
        const Vec2 first = unit->buildingStartCoordinate;
        setOccupy(getPositionFromTileCoordinate(int(first.x), int(first.y)), int(unit->buildingOccupySize.width),
                  int(unit->buildingOccupySize.height), false);
        updateMiniMapForNonMoving();
        resetPathState();
    }
    if (unit->energyBar) {
        dropSprite(unit->energyBarContent);
        dropSprite(unit->energyBarBack);
        dropSprite(unit->energyBar);
    }

    deselect(unit);
    // The unit must be out of the lists before the food count and the objective test at the end,
    // which read them. Otherwise the last enemy's death would still find enemyArray filled.
    heroArray.eraseObject(unit);
    enemyArray.eraseObject(unit);
    mutualArray.eraseObject(unit);
    MovableArray.eraseObject(unit);

    const int type = unit->unitType;
    if (type == UnitType::kZombieOrcAxe || type == UnitType::kZombieSwordman) {
        unit->removeFromParentAndCleanup(true);
    } else if (unit->isBuilding || type == UnitType::kCatapult) {
        // The explosion is a sprite of its own on the effect layer, so it plays on after the unit
        // is removed. The position has to be read before that.
        runEffect(kBigExplosionEffect, unit->getPosition());
        unit->removeFromParentAndCleanup(true);
    } else if (type == UnitType::kHelicopter) {
        // With the anchor at zero the helicopter spins about its lower left corner instead of its
        // middle.
        unit->setAnchorPoint(Vec2::ZERO);
        // Move and spin are two separate actions that run side by side for the same time;
        // RemoveSelf at the end of the move takes the sprite away.
        unit->runAction(Sequence::create(
            EaseInOut::create(MoveBy::create(kHelicopterFallTime, kHelicopterFall), kHelicopterEase),
            RemoveSelf::create()));
        unit->runAction(EaseInOut::create(RotateBy::create(kHelicopterFallTime, kHelicopterSpin), kHelicopterEase));
    } else {
        // The name selects the corpse picture, as in "workerDead.png". Workers share that one
        // whatever their own name is, and a tree keeps the picture it has.
        const std::string name = type == UnitType::kWorker ? "worker" : unit->getName();
        // Stops a running animation from drawing over the corpse picture. It must come before the
        // fade starts, as it would cancel that as well.
        unit->stopAllActions();
        unit->setLocalZOrder(kCorpseZ);
        // A zombie is gone after about 0.11 seconds, while other corpses lie for 3 seconds and
        // fade for 3 more.
        if (unit->isZombie) {
            unit->runAction(Sequence::create(DelayTime::create(kZombieWait), FadeOut::create(kZombieFade),
                                             RemoveSelf::create()));
        } else {
            if (name != "tree") unit->setSpriteFrame(name + "Dead.png");
            unit->runAction(Sequence::create(DelayTime::create(kCorpseWait), FadeOut::create(kCorpseFade),
                                             RemoveSelf::create()));
        }
    }

    if (!unit->isEnemy) updateFoodInUse();
    // Balances the retain at the top. For a unit already removed from its layer this may be the
    // last reference, so `unit` must not be used below.
    unit->release();
    checkClearGame();
}

void EditorWorld::deselect(EnemyBase* unit) {
    if (!unit || !selectedArray.contains(unit)) return;
    // selectedArray may hold the last reference, and the circle is switched off after the unit has
    // left it.
    unit->retain();
    selectedArray.eraseObject(unit);
    unit->showSelectedCircle(false);
    unit->release();
}

// ---------------------------------------------------------------- objectives

void EditorWorld::setClearCondition(int stage) {
    GameManager* gm = GameManager::getInstance();
    EditorHud* hud = gm->getEditorHud();
    // Set before the HUD is checked, so the objective is tested even when there is nothing to show
    // it on.
    clearConditionIndex = gm->getStageObjective(stage);
    if (!hud) {
        log("EditorWorld::setClearCondition: no editor HUD to show the objective of stage %d on", stage);
    } else {
        // A screen of 1280 by 640 has a ratio of 0.5, below the limit, so its texts start at x
        // 150; one of 960 by 640 has 0.67 and starts at 50.
        const float indent = size.height / size.width < kWideScreenRatio ? kWideScreenIndent : 0;
        if (Sprite* mission = Sprite::create("mission.png")) {
            mission->setPosition(
                Vec2(indent + kObjectiveX + mission->getContentSize().width / 2, size.height - kMissionFromTop));
            hud->addChild(mission);
        }
        // Must cover the line numbers that checkClearGame writes for the same objective.
        const int lines = clearConditionIndex == kBuildUpObjective            ? 3
                          : clearConditionIndex == kProtectAndDestroyObjective ? 2
                                                                               : 1;
        for (int i = 0; i < lines; ++i) {
            QuilLabel* line = QuilLabel::create(kPlaceholder, kLineFontSize, Color3B::WHITE, false, false,
                                                QuilLabel::kAlignLeft, true);
            if (!line) continue;
            // On a screen 640 high the lines sit at y 474, 394 and 314.
            line->setPosition(Vec2(indent + kObjectiveX, size.height - kFirstLineFromTop - kLineSpacing * float(i)));
            hud->addChild(line);
            lblConditionArray.pushBack(line);
        }
    }
    // Replaces the placeholder texts at once and sets isGameClear for the new objective.
    checkClearGame();
}

// Works the state out afresh on each call and rewrites the HUD lines on the way, so isGameClear
// can also go back to false, for example when a counted building is lost.
bool EditorWorld::checkClearGame() {
    LanguageManager* lm = LanguageManager::getInstance();
    bool cleared = false;
    switch (clearConditionIndex) {
        case kDestroyAllObjective:
        case kProtectAndDestroyObjective: {
            const bool protect = clearConditionIndex == kProtectAndDestroyObjective;
            if (protect) setLine(lblConditionArray, 0, lm->getText("objective protect all"));
            setLine(lblConditionArray, protect ? 1 : 0, lm->getText("objective destroy them all"));
            // Units still waiting to be filed may be enemies that enemyArray does not show yet, so
            // the stage cannot clear before they are sorted in.
            cleared = enemyArray.empty() && unitsToCreateArray.empty();
            break;
        }
        case kBuildUpObjective: {
            cleared = true;
            for (size_t i = 0; i < std::size(kBuildUpGoals); ++i) {
                const BuildUpGoal& goal = kBuildUpGoals[i];
                int count = 0;
                for (EnemyBase* own : heroArray)
                    if (own->unitType == goal.type) ++count;
                char text[256];
                std::snprintf(text, sizeof text, "%s(%d/%d)", lm->getText(goal.key).c_str(), count, goal.needed);
                setLine(lblConditionArray, i, text);
                const bool met = count >= goal.needed;
                // Updated before the line is looked up, so goals count towards clearing without a
                // HUD line. A ticked line keeps its colour and tick if the count falls later, but
                // `cleared` follows the count.
                cleared = cleared && met;
                if (!met || i >= lblConditionArray.size()) continue;
                QuilLabel* line = lblConditionArray.at(i);
                if (line->fontColor == kMetColor) continue;
                // Once a line: the colour marks the line as ticked.
                line->setFontColor(kMetColor, true);
                EditorHud* hud = GameManager::getInstance()->getEditorHud();
                Sprite* tick = hud ? Sprite::create("check.png") : nullptr;
                if (!tick) continue;
                tick->setPosition(line->getPosition() + Vec2(line->getSize().width + kTickGap, 0));
                hud->addChild(tick);
            }
            break;
        }
        case kSurviveTenObjective:
        case kSurviveTwentyObjective: {
            const bool ten = clearConditionIndex == kSurviveTenObjective;
            setLine(lblConditionArray, 0, withNumber(lm->getText("objective survive"), ten ? 10 : 20));
            // The limits are 10 and 20 minutes in seconds, and the timer must pass them: at
            // exactly 600 the stage is not yet clear.
            cleared = gameTimer > float(ten ? kSurviveTenSeconds : kSurviveTwentySeconds);
            break;
        }
        default: break;  // no objective: the line keeps its placeholder, and the stage never clears
    }
    isGameClear = cleared;
    return isGameClear;
}

// ---------------------------------------------------------------- result tally

void EditorWorld::updateResult(float) {
    // Each call makes one counting step, so the scheduler's interval sets the speed of the tally.
    // The call after the last step finds resultDone set and ends the schedule.
    if (resultDone || !resultLayer) {
        if (!resultLayer) log("EditorWorld::updateResult: no result layer; the tally stops");
        unschedule("updateResult");
        return;
    }
    GameManager* gm = GameManager::getInstance();
    auto widget = [this](const char* name) { return resultLayer->getChildByName(name); };
    auto show = [&](const char* name) {
        if (Node* n = widget(name)) n->setVisible(true);
    };
    auto write = [&](const char* name, const std::string& text) {
        if (Node* n = widget(name)) LayoutLookup::setNodeText(n, text);
    };
    show(kTally[kKillRow].label);
    show(kTally[kKillRow].value);

    int* counters[] = {&kill, &destroy, &coin, &room, &boss, &time};
    const int totals[] = {gm->totalKill, gm->totalDestroy, gm->totalCoin, gm->totalRoom, gm->totalBoss,
                          int(gm->totalTime)};
    // The first row still short of its total takes one step and the call returns, so rows count up
    // one after another. A row whose total is 0 is shown and passed over in the same call.
    for (int row = kKillRow; row <= kTimeRow; ++row) {
        show(kTally[row].label);
        show(kTally[row].value);
        int& counter = *counters[row];
        if (counter >= totals[row]) continue;
        int step = 1;
        // Coins go by tens while that stays below the total, then by ones: 25 coins count 10, 20,
        // 21 and so on to 25.
        if (row == kCoinRow && counter + kCoinStep < totals[row]) step = kCoinStep;
        if (row == kTimeRow) step = std::min(kTimeStep, totals[row] - counter);
        counter += step;
        // Coins score by the amount, other rows by the step. A time of 150 takes steps of 60, 60
        // and 30 and scores 3 times 600, the short step paying in full.
        totalScore += kTally[row].scorePerStep * (row == kCoinRow ? step : 1);
        if (row == kTimeRow) {
            // The row shows what is left of the hour: after counting 150 seconds, 3450 remain and
            // the text is "57:30".
            const int left = kTimeBudget - counter;
            char text[32];
            std::snprintf(text, sizeof text, "%2d:%2d", left / 60, left % 60);
            write(kTally[row].value, text);
        } else {
            write(kTally[row].value, std::to_string(counter));
        }
        write("lblTotalScoreValue", std::to_string(totalScore));
        return;
    }

    // Reached once no row has anything left to count.
    Node* ok = widget("lblOk");
    if (ok) ok->setVisible(true);
    resultDone = true;
    Sprite* target = Sprite::create("targetWhite.png");
    if (!target) return;
    target->setPosition((ok ? ok->getPosition() : Vec2::ZERO) + kTargetBesideOk);
    resultLayer->addChild(target, kTargetZ);
    spinForever(target, kTargetSpin);
    if (Sprite* inner = Sprite::create("targetWhite.png")) {
        inner->setScale(kInnerTargetScale);
        inner->setPosition(Vec2(target->getContentSize().width / 2, target->getContentSize().height / 2));
        // As a child the inner target also turns with the outer one, so on screen it spins at 100
        // - 160 = -60 degrees a second, against the outer one.
        target->addChild(inner);
        spinForever(inner, kInnerTargetSpin);
    }
}

void EditorWorld::gameOver() {
    pauseLayer();
    // useBomb and usePotion refuse to act once this is set.
    isGameOver = true;
    // The list is left alone while it is being walked and emptied afterwards.
    for (Movable* missile : enemyMissileArray) missile->removeFromParentAndCleanup(true);
    enemyMissileArray.clear();
}

// ---------------------------------------------------------------- food

int EditorWorld::getFoodUse(int type) {
    for (const FoodUse& f : kFoodUse)
        if (f.type == type) return f.food;
    return 0;
}

void EditorWorld::updateFoodInUse() {
    // Counted anew from heroArray instead of adjusted per death, so it cannot drift. Allies are
    // left out; two units of type 0 and one of type 3 give 1 + 1 + 4 = 6.
    foodInUse = 0;
    for (EnemyBase* own : heroArray)
        if (!own->isAlli) foodInUse += getFoodUse(own->unitType);
    showFood();
}
