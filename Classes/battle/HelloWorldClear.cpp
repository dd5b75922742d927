// The clear check: the stage objective and its lines in the HUD's mission
// panel, or the stars of a raid or local battle; and the support offer at the
// start of a stage.
#include <cstdio>
#include <string>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kRaidStage = -3, kLocalBattleStage = -4;
constexpr float kRevealAfter = 2400;  // seconds of battle after which the fog lifts in a destroy-all stage
constexpr int kRevealBelowUnits = 5;  // the fog lifts when the computer is down to fewer units than this

const Color4B kMetColor(245, 213, 71, 255);

// The tutorial objective: each line holds while the player owns `need` of `unitType` at the same check.
struct TutorialGoal {
    int unitType;
    const char* key;
    const char* pattern;
    int need;
};
const TutorialGoal kTutorialGoals[] = {
    {UnitType::kFarm, "objective build farm", "%s(%d/2)", 2},
    {UnitType::kBarracks, "objective build barracks", "%s(%d/1)", 1},
    {UnitType::kSwordman, "objective train swordsman", "%s(%d/4)", 4},
};

struct SurviveObjective {
    int index;
    int minutes;
};
const SurviveObjective kSurviveObjectives[] = {{3, 10}, {4, 20}};

std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }

void setLine(ui::Text* line, const std::string& value) {
    if (line) line->setString(value);
}

}  // namespace

ui::Text* HelloWorld::objectiveLine(int index) {
    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    if (!hud || !hud->rightBottomPanelForCampaign) return nullptr;
    Node* mission = hud->rightBottomPanelForCampaign->getChildByName("ndMission");
    if (!mission) return nullptr;
    char name[24];
    std::snprintf(name, sizeof name, "lblCondition%d", index);
    return dynamic_cast<ui::Text*>(mission->getChildByName(name));
}

bool HelloWorld::checkClearGame() {
    GameManager* gm = GameManager::getInstance();
    if (gm->currentStageIndex == kRaidStage || gm->currentStageIndex == kLocalBattleStage) {
        countRaidStars();
        return false;
    }

    bool met = false;
    if (clearConditionIndex == 1) {
        met = true;
        int i = 0;
        for (const TutorialGoal& goal : kTutorialGoals) {
            int count = 0;
            for (EnemyBase* unit : heroArray) {
                // A farm still being raised is not built yet.
                if (unit->unitType == goal.unitType && (!unit->isBuilding || unit->isBuildingComplete)) ++count;
            }
            ui::Text* line = objectiveLine(i++);
            char value[256];
            std::snprintf(value, sizeof value, goal.pattern, text(goal.key).c_str(), count);
            setLine(line, value);
            if (count < goal.need) {
                met = false;
                continue;
            }
            if (line && line->getTextColor() != kMetColor) {
                line->setTextColor(kMetColor);
                Sprite* check = Sprite::create("check.png");
                line->addChild(check);
                const Size box = line->getContentSize();
                check->setPosition(Vec2(box.width - 40, box.height / 2));
            }
        }
    } else if (clearConditionIndex == 0 || clearConditionIndex == 5) {
        met = enemyArray.empty() && unitsToCreateArray.empty();
        const ssize_t left = enemyArray.size();
        if ((left >= 1 && left < kRevealBelowUnits && unitsToCreateArray.empty()) || gameTimer > kRevealAfter)
            isRevealingMap = true;
        if (clearConditionIndex == 0) {
            setLine(objectiveLine(0), text("objective destroy them all"));
        } else {
            setLine(objectiveLine(0), text("objective protect all"));
            setLine(objectiveLine(1), text("objective destroy them all"));
        }
    } else {
        for (const SurviveObjective& survive : kSurviveObjectives) {
            if (survive.index != clearConditionIndex) continue;
            met = gameTimer > float(survive.minutes * 60);
            // A sheet entry for the formatted text wins; otherwise the formatted text shows.
            setLine(objectiveLine(0), text(LanguageManager::withNumber(text("objective survive"), survive.minutes)));
        }
    }
    isGameClear = met;
    return met;
}

void HelloWorld::countRaidStars() {
    if (isGameClear) return;
    GameManager* gm = GameManager::getInstance();
    bool castleFound = false, unitsFound = false;
    for (EnemyBase* unit : enemyArray) {
        if (unit->unitType == UnitType::kCastle ||
            (gm->nextScene == kLocalBattleStage && unit->unitType == UnitType::kOrcBunker))
            castleFound = true;
        if (!unit->isBuilding) unitsFound = true;
    }
    const int stars = int(enemyArray.empty()) + int(!castleFound) + int(!unitsFound);
    HudLayer* hud = gm->getHudLayer();
    while (starCountForRaid < stars) {
        ++starCountForRaid;
        if (hud) hud->showStarForRaid(starCountForRaid - 1);
    }
    if (stars == 3) {
        isGameClear = true;
        scheduleOnce(
            [](float) {
                if (HudLayer* shown = GameManager::getInstance()->getHudLayer()) shown->showRaidResultWithSaveRecord();
            },
            0.1f, "raidResult");
    } else if (heroArray.empty() && hud && hud->isRaidStarted && !isRaidResultShown) {
        // Every later check finds the same empty side: the result and its record go once.
        isRaidResultShown = true;
        hud->showRaidResult(true);
    }
}

void HelloWorld::checkBirdFly() {
    GameManager* gm = GameManager::getInstance();
    HudLayer* hud = gm->getHudLayer();
    const bool campaign =
        gm->nextScene == GameManager::kCampaignScene && !gm->isLoadingGame && hud && !hud->isRaid && stageIndex >= 1;
    if (campaign || gm->isColosseum) {
        log("stageIndex: %d", stageIndex);
        if (stageIndex == 24 || stageIndex == 25) return;
        const bool offered = gameMode == kNormalMode || gameMode == kEasyMode || gameMode == kHardMode;
        if (isMultiplay == 0 && offered && hud) hud->showSupportOffer();
    }
    gm->isLoadingGame = false;
}
