// The editor HUD's copies of an older battle HUD: the price tooltip of a
// command button, the handler of the command buttons and their ring around a
// worker, the result popup of a finished map with its count-up, and the
// pause popup and exits over the editor world (shared code: hud/StageExit,
// hud/ResultPopupLook). While a map is edited nothing selects a unit or ends
// the map, so none of it opens.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "core/Scene.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "hud/HudLayer.h"
#include "hud/ResultPopupLook.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// ---- the price tooltip
constexpr float kTooltipStartScale = 0.8f, kTooltipPopSeconds = 0.2f;
// Each price's label and icon, in the order of the prices array in showPriceInfo. Only the row
// index ties the two together, so they must be reordered alike.
const char* const kPriceRows[][2] = {{"lblGold", "sptGold"}, {"lblLumber", "sptLumber"}, {"lblFood", "sptFood"}};

// ---- the command buttons
enum class Kind { kOrder, kBuildPage, kTrain, kBuild, kBack };
// What one button does, found by its tag. The order field is read for kOrder and kBuildPage rows,
// type for kTrain and kBuild rows; elsewhere they hold nullptr and -1. A row moved to another kind
// needs its field filled first, or onCommandClick would call through a null member pointer.
struct CommandRow {
    int tag;
    Kind kind;
    void (EditorWorld::*order)();
    int type;          // the unit or building to train or build
    bool endsCommand;  // a building ends the command mode only when tryBuilding says so
};
// A type can't be computed from its tag: tag 9 trains type 4 and tag 10 type 3. Tags must stay
// unique, because the search in onCommandClick runs to the end and keeps the last match.
const CommandRow kCommands[] = {
    {EditorWorld::kMoveCommand, Kind::kOrder, &EditorWorld::onMoveClick, -1, true},
    {EditorWorld::kStopCommand, Kind::kOrder, &EditorWorld::onStopClick, -1, true},
    {EditorWorld::kAttackCommand, Kind::kOrder, &EditorWorld::onAttackClick, -1, true},
    {EditorWorld::kGatherCommand, Kind::kOrder, &EditorWorld::onGatherClick, -1, true},
    {EditorWorld::kBuildPage, Kind::kBuildPage, &EditorWorld::onBuildingClick, -1, true},
    {EditorWorld::kAdvancedBuildPage, Kind::kOrder, &EditorWorld::onBuildingBetterClick, -1, false},
    {6, Kind::kTrain, nullptr, 0, false},
    {7, Kind::kTrain, nullptr, 1, false},
    {8, Kind::kTrain, nullptr, 2, false},
    {9, Kind::kTrain, nullptr, 4, false},
    {10, Kind::kTrain, nullptr, 3, false},
    {11, Kind::kBuild, nullptr, 7, true},
    {12, Kind::kBuild, nullptr, 9, true},
    {13, Kind::kBuild, nullptr, 6, true},
    {14, Kind::kBuild, nullptr, 10, true},
    {15, Kind::kBuild, nullptr, 12, true},
    {16, Kind::kBuild, nullptr, 8, true},
    {17, Kind::kBuild, nullptr, 5, true},
    {31, Kind::kBack, nullptr, -1, false},
};
// Also the number of btnMenu buttons that arrangeMenu spreads: six steps of 60 degrees close the
// circle, so another count needs another step there.
constexpr int kMenuSlots = 6;
// Back shows the two build pages' buttons and nothing else.
constexpr int kBackSlots[kMenuSlots] = {4, 5, -1, -1, -1, -1};
// The first tutorial's farm step: from step 5 to 6, with the farm's price to spend.
constexpr int kFarmTutorialStep = 5, kFarmTutorialGold = 400, kFarmTutorialLumber = 200;

// ---- the ring
const Vec2 kRingOffset(120, -100);
constexpr float kRingRadius = 270, kRingSeconds = 0.16f, kRingEaseRate = 2;
// Degrees from the ring's angles with the rounded pi of the older HUD.
constexpr float kRoundedPi = 3.14f;

// ---- the label of getLabel
const char* const kLabelFont = "Thonburi";

// Tries the label classes in turn. A null node fails all three casts and is ignored, so callers
// can pass a getChildByName result unchecked.
void setText(Node* node, const std::string& text) {
    if (auto* quil = dynamic_cast<QuilLabel*>(node)) quil->setString(text);
    else if (auto* label = dynamic_cast<Label*>(node)) label->setString(text);
    else if (auto* widget = dynamic_cast<ui::Text*>(node)) widget->setString(text);
}

void setShown(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// ---------------------------------------------------------------- the price tooltip

void EditorHud::showPriceInfo(const std::string& description, int gold, int lumber, int food) {
    if (!priceInfo) {
        // The flag lets this message through once for the HUD, so repeated calls don't fill the
        // log.
        if (!priceInfoMissingLogged) log("EditorHud::showPriceInfo: no price tooltip; \"%s\" not shown", description.c_str());
        priceInfoMissingLogged = true;
        return;
    }
    // Ends the pop and the pending hide of an earlier call. Without this, a tooltip reopened
    // shortly before its time was up would be hidden by the old timer.
    priceInfo->stopAllActions();
    priceInfo->setVisible(true);
    priceInfo->setScale(kTooltipStartScale);
    priceInfo->runAction(EaseBackOut::create(ScaleTo::create(kTooltipPopSeconds, 1.0f)));
    // Runs beside the pop, not after it, so the visible time counts from the call and includes the
    // pop's 0.2 seconds.
    priceInfo->runAction(
        Sequence::create(DelayTime::create(kPriceInfoSeconds), CallFunc::create([this] { hidePriceInfo(); })));
    Node* line = priceInfo->getChildByName("lblDescription");
    setText(line, description);
    setShown(line, !description.empty());
    const int prices[] = {gold, lumber, food};
    // A price below 1 hides both its label and its icon. Prices of 100, 0 and 50 show gold and
    // food; the gap of the lumber row is not closed up, since nothing here moves the others.
    for (int i = 0; i < 3; ++i) {
        Node* label = priceInfo->getChildByName(kPriceRows[i][0]);
        setText(label, std::to_string(prices[i]));
        setShown(label, prices[i] >= 1);
        setShown(priceInfo->getChildByName(kPriceRows[i][1]), prices[i] >= 1);
    }
}

void EditorHud::hidePriceInfo() { setShown(priceInfo, false); }

// Gives null when the system font label can't be made, so the result needs a test before use.
Label* EditorHud::getLabel(const std::string& text, int size) {
    Label* label = Label::createWithSystemFont(text, kLabelFont, float(size));
    if (!label) return nullptr;
    label->enableShadow(Color4B::BLACK, Size(2, -2), 0);
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    return label;
}

// ---------------------------------------------------------------- the command buttons and the ring

void EditorHud::onCommandClick(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button || !world) return;
    // Runs before the tag is looked up, so a press on a button with an unknown tag also drops the
    // template being placed. The pointer is cleared together with the node, and later code can
    // test it.
    if (world->buildingTemplete) {
        world->buildingTemplete->removeFromParent();
        world->buildingTemplete = nullptr;
    }
    const int tag = button->getTag();
    const CommandRow* row = nullptr;
    for (const CommandRow& r : kCommands)
        if (r.tag == tag) row = &r;
    if (!row) {
        log("EditorHud::onCommandClick: no command has tag %d; nothing done", tag);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    // The table's value is only a default: a kBuild row replaces it with the result of
    // tryBuilding, so the true in those rows never decides anything.
    bool ends = row->endsCommand;
    switch (row->kind) {
        case Kind::kOrder: (world->*row->order)(); break;
        case Kind::kBuildPage:
            (world->*row->order)();
            // The first stage's tutorial waits at its farm step for this button.
            if (HudLayer* battle = gm->getHudLayer();
                battle && world->stageIndex == 0 && battle->tutorialNode && battle->tutorialIndex == kFarmTutorialStep) {
                if (Sprite* icon = battle->enterTutorialStep(kFarmTutorialStep, kFarmTutorialStep + 1))
                    icon->setSpriteFrame("farm.png");
                // Given whether or not a step icon came back; the tutorial's next step needs the
                // means to pay for the farm.
                world->addGold(kFarmTutorialGold);
                world->addLumber(kFarmTutorialLumber);
            }
            break;
        case Kind::kTrain: world->tryCreateUnit(row->type); break;
        case Kind::kBuild: ends = world->tryBuilding(row->type); break;
        case Kind::kBack:
            for (int slot = 0; slot < kMenuSlots; ++slot) setMenu(slot, kBackSlots[slot]);
            world->selectedCommand = EditorWorld::kNoCommand;
            break;
    }
    if (!ends) return;
    // Clears the slots of the battle HUD held by GameManager; without one there is nothing to
    // clear. Training, the advanced page, Back and a building for which tryBuilding gives false
    // have returned above, so their buttons stay up for another press.
    if (HudLayer* battle = gm->getHudLayer())
        for (int slot = 0; slot < kMenuSlots; ++slot) battle->setMenu(slot, HudLayer::kNoCommand);
}

// Gathers the buttons, fully transparent, at one point beside the given position and lets them
// fade in while they fly out to their places on the ring.
void EditorHud::arrangeMenu(Vec2 position) {
    if (!world) return;
    for (int i = 0; i < kMenuSlots; ++i) {
        Node* button = world->getChildByName("btnMenu" + std::to_string(i));
        if (!button) continue;
        // The start must be set on each call because MoveBy is relative: a button still standing
        // on the last ring would otherwise travel a further 270 outwards.
        button->setPosition(position + kRingOffset);
        button->stopAllActions();
        button->setOpacity(0);
        button->runAction(FadeIn::create(kRingSeconds));
        // The negative divisor makes the slots run clockwise. Slot 0 gives -120 * 3.14 / -180 =
        // 2.09, about 120 degrees, up and to the left; slot 1 stands at 60 degrees, slot 2 at 0,
        // straight to the right, and slot 5 at -180, straight to the left.
        const float angle = (float(i) * 60 - 120) * kRoundedPi / -180;
        button->runAction(EaseOut::create(
            MoveBy::create(kRingSeconds, Vec2(std::cos(angle) * kRingRadius, std::sin(angle) * kRingRadius)),
            kRingEaseRate));
    }
}

// ---------------------------------------------------------------- the result popup

void EditorHud::showWinPopup(bool win) {
    Node* popup = Node::create();
    popup->setName("winPopup");
    addChild(popup, kResultZOrder);
    resultPopup = popup;
    // The order must match the row numbers that countResultRow switches on, or a title would stand
    // beside another row's count.
    const std::string rowTitles[resultPopupLook::kRowCount] = {
        "Time", "Gold (Used/Earnd)", "Lumber (Used/Earnd)", "Produced Unit", "Killed Unit"};
    if (ui::Button* ok = resultPopupLook::build(popup, size, win ? "MISSION CLEAR" : "MISSION FAILED", rowTitles, win)) {
        addLabelToButton("OK", ok, false, resultPopupLook::kCaptionGrey);
        ok->addClickEventListener([this](Ref* sender) { onOkFromWinPopup(sender); });
    }
    // The key is the one updateResultPopup unschedules itself with; if they differed, the tick
    // would go on after the last row.
    schedule([this](float dt) { updateResultPopup(dt); }, kResultTickSeconds, "updateResultPopup");
}

// Moves one row a single step on, redraws it and returns true once it stands at its totals. It
// uses world and resultPopup untested, so updateResultPopup checks both before calling.
bool EditorHud::countResultRow(int row) {
    using namespace resultPopupLook;
    // A count stands at its total once it reaches it.
    auto countUp = [](int& shown, int step, int total) {
        // The minimum cuts off the overshoot: 90 shown with a step of 20 and a total of 100
        // becomes 100 and reports done, and a further call gives the same. A total of 0 is done on
        // the first step.
        shown = std::min(shown + step, total);
        return shown >= total;
    };
    switch (row) {
        case kTimeRow: {
            resultTime += kTimeStep;
            // The comparison is strict, so a time that lands exactly on gameTimer needs one more
            // tick to finish. Each later call steps past the timer again and is set back to it.
            const bool done = resultTime > world->gameTimer;
            if (done) resultTime = world->gameTimer;
            showRowValue(resultPopup, row, GameManager::getInstance()->getTimeLeftInString(int(resultTime)));
            return done;
        }
        case kGoldRow:
        case kLumberRow: {
            const bool gold = row == kGoldRow;
            int& used = gold ? resultUsedGold : resultUsedLumber;
            int& earned = gold ? resultEarndGold : resultEarndLumber;
            // Both counts are moved before either result is tested. Calling countUp directly
            // inside the && would hold the earned count still until the used one was done.
            const bool usedDone = countUp(used, kResourceStep, gold ? world->totalUsedGold : world->totalUsedLumber);
            const bool earnedDone =
                countUp(earned, kResourceStep, gold ? world->totalEarnedGold : world->totalEarnedLumber);
            showRowValue(resultPopup, row, std::to_string(used) + "/" + std::to_string(earned));
            return usedDone && earnedDone;
        }
        case kProduceRow: {
            const bool done = countUp(resultProduce, kUnitStep, world->totalProducedUnit);
            showRowValue(resultPopup, row, std::to_string(resultProduce));
            return done;
        }
        default: {
            const bool done = countUp(resultKill, kUnitStep, world->totalKillUnit);
            showRowValue(resultPopup, row, std::to_string(resultKill));
            return done;
        }
    }
}

void EditorHud::updateResultPopup(float) {
    // With the popup or the world gone there is nothing to draw on or count towards, so the tick
    // removes itself.
    if (!resultPopup || !world) {
        unschedule("updateResultPopup");
        return;
    }
    // A complete row stands at its totals, so counting it again changes nothing and passes on.
    for (int i = 0; i < resultPopupLook::kRowCount; ++i) {
        // A true here ends the tick before the row's count moves, and an unfinished count ends it
        // too. Rows therefore fill one after another, and the code below the loop is reached only
        // when all of them are complete.
        if (resultPopupLook::revealRow(resultPopup, i)) return;
        if (!countResultRow(i)) return;
    }
    setShown(resultPopup->getChildByName("btnOk"), true);
    unschedule("updateResultPopup");
}

void EditorHud::onOkFromWinPopup(Ref* sender) {
    // A disabled widget takes no further touches, so the button answers one press.
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
}

// ---------------------------------------------------------------- the pause popup and exits over the world

void EditorHud::pauseExitWorld() {
    if (world) world->pauseLayer();
}

void EditorHud::resumeExitWorld() {
    if (world) world->resumeLayer();
}

void EditorHud::bankExitCoins() {
    if (world) world->saveCoinIfStarCollected();
}

// The stage and the boss flag are copied into the function, so it can run after this HUD and its
// world are gone. Without a world the result is an empty function, which must be tested before it
// is called.
std::function<Scene*()> EditorHud::retrySceneMaker() {
    if (!world) return nullptr;
    const int stage = world->stageIndex;
    const bool bossMap = world->isBossMap;
    return [stage, bossMap] { return EditorWorld::scene(stage, bossMap); };
}

void EditorHud::removeUsedAssets() {
    if (world) world->removeUsedAssets();
    // Stands outside the world test, so the listeners are removed even when there is no world.
    removeTouchAndKeyListeners();
}
