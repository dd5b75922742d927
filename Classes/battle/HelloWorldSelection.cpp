// The player's selection and the command modes: which units the next order
// applies to, their selection marks, the command armed on the HUD, the
// commands the HUD's six slots offer for the selection, the handlers of the
// ring's order and page commands, box and force selection, and the marker
// shown where an order goes.
#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "homebase/BattleHud.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"
#include "ui/UIHelper.h"
#include "units/MovableSteps.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

using Command = HudLayer::Command;

constexpr int kNotEnoughSound = 10;
// A gold mine or a map tree this near (squared pixels, strict) is what "gather" looks for.
constexpr long long kMineSearch = 2000000, kTreeSearch = 100000000;

// Own base: the arrows around a selected building, at 0.65 of the selection circle's size.
constexpr float kArrowScale = 0.3f, kArrowOffset = 0.65f;

// The ring a finished own building offers, by its type (the first match wins; none beyond the table).
struct BuildingSlots {
    int unitType;
    Command slots[4];
    // How many entries of slots are used; updateMenu hides the HUD slots after them.
    int count;
};
// A row with count 0 hides all slots, which differs from having no row at all. The search in
// updateMenu runs to the end of the table, so keep each type to a single row.
const BuildingSlots kBuildingSlots[] = {
    {9, {}, 0},  // farm
    {6, {HudLayer::kTrainSwordman, HudLayer::kTrainArcher}, 2},
    {42, {HudLayer::kTrainGoblin, HudLayer::kTrainGoblinBomb, HudLayer::kTrainOrcAxe, HudLayer::kTrainOrcSpear}, 4},
    {10, {}, 0},  // lumbermill
    {12, {}, 0},  // watcher tower
    {5, {HudLayer::kTrainHelicopter}, 1},
    {43, {HudLayer::kTrainTroll}, 1},
    {8, {HudLayer::kTrainCatapult}, 1},
    {41, {HudLayer::kTrainWizard}, 1},
};

// The two build pages of a worker and an orc worker: slots 0 to 5.
struct BuildPage {
    int workerType;
    Command basic[HudLayer::kMenuSlots];
    Command advanced[HudLayer::kMenuSlots];
};
// The last slot of each page leads back. Unused places are spelled out as kNoCommand because
// openBuildPage writes every slot.
const BuildPage kBuildPages[] = {
    {UnitType::kWorker,
     {HudLayer::kBuildCastle, HudLayer::kBuildFarm, HudLayer::kBuildBarracks, HudLayer::kBuildLumbermill,
      HudLayer::kBuildWatcherTower, HudLayer::kBackCommand},
     {HudLayer::kBuildAirport, HudLayer::kBuildFactory, HudLayer::kNoCommand, HudLayer::kNoCommand,
      HudLayer::kNoCommand, HudLayer::kBackCommand}},
    {UnitType::kOrcWorker,
     {HudLayer::kBuildOrcHq, HudLayer::kBuildBarbecue, HudLayer::kBuildOrcBunker, HudLayer::kBuildOrcBarracks,
      HudLayer::kNoCommand, HudLayer::kBackCommand},
     {HudLayer::kBuildTrollHouse, HudLayer::kBuildTemple, HudLayer::kNoCommand, HudLayer::kNoCommand,
      HudLayer::kNoCommand, HudLayer::kBackCommand}},
};

// Types that "select all forces" takes besides the heroes: the fighting units.
const int kForceTypes[] = {UnitType::kSwordman,     UnitType::kArcher,         UnitType::kCatapult,
                           UnitType::kHelicopter,   UnitType::kOrcAxe,         UnitType::kOrcSpear,
                           UnitType::kGoblin,       UnitType::kGoblinBomb,     UnitType::kTroll,
                           UnitType::kZombieOrcAxe, UnitType::kZombieSwordman, UnitType::kWizard};

bool isWorker(const Movable* unit) {
    return unit && (unit->unitType == UnitType::kWorker || unit->unitType == UnitType::kOrcWorker);
}

// Null, for no unit or a type without pages, means that the unit cannot build. Otherwise the
// result points into the constant table and stays valid.
const BuildPage* buildPageFor(const Movable* unit) {
    for (const BuildPage& page : kBuildPages)
        if (unit && unit->unitType == page.workerType) return &page;
    return nullptr;
}

// May be null: the own base runs without this HUD. The small helpers below test for it, so their
// callers need not.
HudLayer* hud() { return GameManager::getInstance()->getHudLayer(); }

void setSlot(int slot, int command) {
    if (HudLayer* h = hud()) h->setMenu(slot, command);
}

// With six slots, 2 hides slots 2 to 5, and a value equal to the slot count hides nothing.
void hideSlotsFrom(int first) {
    for (int i = first; i < HudLayer::kMenuSlots; ++i) setSlot(i, HudLayer::kNoCommand);
}

void arrangeAt(Vec2 position) {
    if (HudLayer* h = hud()) h->arrangeMenu(position);
}

// The key is translated before it is shown. The sound does not depend on the HUD being there.
void toast(const char* key, bool withSound) {
    if (HudLayer* h = hud()) h->showInstanceMessage(LanguageManager::getInstance()->getText(key));
    if (withSound) GameManager::getInstance()->playSoundEffect(kNotEnoughSound);
}

bool isOwnBase() { return GameManager::getInstance()->nextScene == GameManager::kOwnBaseScene; }

bool isForce(const EnemyBase* unit) {
    // Tested first, so an ally is never taken, not even one that would pass as a hero below.
    if (unit->isAlli) return false;
    if (unit->spine) return true;
    for (int t : kForceTypes)
        if (unit->unitType == t) return true;
    return false;
}

// The squared distance truncated to an integer, as the gather search compares it.
long long squaredDistance(Vec2 a, Vec2 b) {
    // Widened to double before multiplying to keep precision on large maps. An offset of (1000,
    // 1000) gives 2000000, which is just outside the strict mine limit.
    const double dx = double(a.x) - double(b.x), dy = double(a.y) - double(b.y);
    return static_cast<long long>(dx * dx + dy * dy);
}

}  // namespace

// ---------------------------------------------------------------- the selection

void HelloWorld::selectUnit(EnemyBase* unit) {
    if (!unit) return;
    doubleClickTimerForAttackDdaing = -1;
    // Appends without looking for duplicates; the box and force selections start from deselectAll,
    // so a unit enters once.
    selectedArray.pushBack(unit);
    unit->showSelectedCircle(true);
    // Runs for every added unit: the first may bring up commands, and the second hides them again
    // because only a single unit offers any.
    updateMenu();
    if (!isOwnBase()) return;

    if (BattleHud* base = GameManager::getInstance()->battleHud) base->onUnitSelected(unit);
    // Built once, on the first selection in the base, then only moved, shown and hidden.
    if (!moveArrows) {
        moveArrows = Node::create();
        addChild(moveArrows);
        for (int i = 0; i < 4; ++i) {
            Sprite* arrow = Sprite::createWithSpriteFrameName("greenArrow.png");
            arrow->setScale(imageScale * kArrowScale);
            // The tag is the key by which the placing loop below finds the arrow, and its rotation
            // matches the offset of the same index: right, down, left, up.
            arrow->setTag(i);
            arrow->setRotation(float(i * 90));
            moveArrows->addChild(arrow);
        }
        moveArrows->setVisible(false);
    }
    // Only switches the arrows on; deselectAll is what hides them again.
    if (unit->isBuilding && unit->unitType != UnitType::kBaseTree) moveArrows->setVisible(true);
    Sprite* circle = unit->sptSelectedCircle;
    moveArrows->setPosition(circle ? circle->getPosition() : unit->getPosition());
    // The size as drawn: a circle 200 wide at scale 0.5 gives 100, so the side arrows stand 65
    // from the centre. Without a circle all four sit on the unit's position.
    const float w = circle ? circle->getContentSize().width * circle->getScaleX() : 0;
    const float h = circle ? circle->getContentSize().height * circle->getScaleY() : 0;
    const Vec2 offsets[4] = {{kArrowOffset * w, 0}, {0, -kArrowOffset * h}, {-kArrowOffset * w, 0}, {0, kArrowOffset * h}};
    for (int i = 0; i < 4; ++i)
        if (Node* arrow = moveArrows->getChildByTag(i)) arrow->setPosition(offsets[i]);
}

void HelloWorld::deselectAll() {
    const bool ownBase = isOwnBase();
    HudLayer* h = hud();
    // The button's presence is the sign that the disassemble controls are open; only then are both
    // parts closed.
    if (!ownBase && h && h->getChildByName("btnDisassemble")) {
        h->hideDisassembleButton();
        h->hideDisassembleConfirmButtons();
    }
    // The marks go before the list is cleared, since the list is what tells which units carry one.
    for (EnemyBase* unit : selectedArray) unit->showSelectedCircle(false);
    if (moveArrows) moveArrows->setVisible(false);
    if (ownBase)
        if (BattleHud* base = GameManager::getInstance()->battleHud) base->onUnitSelected(nullptr);
    selectedArray.clear();
    // With nothing selected this disarms the command and hides all slots.
    updateMenu();
}

void HelloWorld::updateMenu() {
    // Any change of selection first drops the armed command, so an order meant for the old units
    // cannot reach the new ones.
    selectCommand(HudLayer::kNoCommand);
    if (selectedArray.size() != 1) {
        // Several units never offer commands.
        hideSlotsFrom(0);
        return;
    }
    EnemyBase* unit = selectedArray.front();
    // A single unit of another side offers nothing. The slots need no hiding here when the
    // selection began with deselectAll, which has just emptied them.
    if (unit->alliSide != Movable::kPlayerSide) return;

    // An unfinished building skips this branch and ends below with every slot hidden, as it is not
    // a worker.
    if (unit->isBuilding && unit->isBuildingComplete) {
        int filled = 0;
        if (unit->unitType == UnitType::kCastle) {
            // Both headquarters share the castle type, so the name decides which worker is
            // trained.
            setSlot(filled++, unit->unitName == "hq" ? HudLayer::kTrainOrcWorker : HudLayer::kTrainWorker);
        } else {
            const BuildingSlots* row = nullptr;
            for (const BuildingSlots& b : kBuildingSlots)
                if (b.unitType == unit->unitType) row = &b;
            // A type beyond the table offers nothing and leaves the first three slots as they are.
            if (!row) filled = 3;
            for (int i = 0; row && i < row->count; ++i) setSlot(filled++, row->slots[i]);
        }
        hideSlotsFrom(filled);
        arrangeAt(unit->getPosition());
        return;
    }

    int filled = 0;
    if (isWorker(unit)) {
        // Selecting the worker calls off a building trip it was on.
        unit->isGoingToBuild = false;
        setSlot(filled++, HudLayer::kBuildPage);
        setSlot(filled++, HudLayer::kAdvancedBuildPage);
    }
    hideSlotsFrom(filled);
    arrangeAt(unit->getPosition());
    if (!isWorker(unit)) return;

    // A lone worker stops where it stands when selected.
    if (isMultiplay) {
        // In a multiplayer match the stop goes out as a move to the worker's own place, using the
        // same message type as checkAttackDdangSent, so it takes effect through the order queue
        // instead of on this side alone. A position of 512.8 is sent as 512.
        HMsg hold;
        hold.msgType = "4";
        hold.sourceIDs = std::to_string(unit->unitID);
        hold.value0 = static_cast<int>(unit->getPositionX());
        hold.value1 = static_cast<int>(unit->getPositionY());
        queueOwnOrder(hold, gameFrameTimer);
    } else {
        unit->stop(true);
    }
}

void HelloWorld::selectCommand(int command) {
    selectedCommand = command;
    // Arming a command only stores it; the panel is refreshed just when the command is cleared.
    if (command != HudLayer::kNoCommand) return;
    HudLayer* h = hud();
    if (!h || !h->rightBottomPanelForCampaign) return;
    const int stage = GameManager::getInstance()->currentStageIndex;
    const bool raid = stage == GameManager::kRaidScene || stage == GameManager::kLocalBattleScene;
    Node* panel = h->rightBottomPanelForCampaign;
    if (Node* mission = ui::Helper::seekNodeByName(panel, "ndMission")) mission->setVisible(!raid);
    if (Node* info = ui::Helper::seekNodeByName(panel, "ndInfo")) info->setVisible(raid);
}

// ---------------------------------------------------------------- command handlers

void HelloWorld::onMoveClick() {
    // The same handler serves several meanings: it is ignored on the basic page, picks the airport
    // on the advanced page, and arms a move otherwise.
    if (selectedCommand == HudLayer::kBuildPage) return;
    if (selectedCommand != HudLayer::kAdvancedBuildPage) {
        selectCommand(HudLayer::kMoveCommand);
        return;
    }
    // The advanced page's first slot: an airport.
    if (gold < getGoldPriceForUnit(UnitType::kAirport)) {
        toast("not enough gold", true);
    } else if (lumber < getLumberPriceForUnit(UnitType::kAirport)) {
        toast("not enough lumber", true);
    } else {
        // Starts placing the building; this method itself takes no gold or lumber.
        createBuildingTemplate(UnitType::kAirport, "airport.png");
    }
}

void HelloWorld::onAttackClick() {
    // On the basic page this handler stands for the barracks; elsewhere it arms an attack, which
    // waits for a target.
    if (selectedCommand == HudLayer::kBuildPage)
        tryBuilding(UnitType::kBarracks);
    else
        selectCommand(HudLayer::kAttackCommand);
}

void HelloWorld::onStopClick() {
    if (selectedCommand == HudLayer::kBuildPage) return;
    selectCommand(HudLayer::kStopCommand);
    stop(selectedArray);
    // A stop needs no target, so the command is disarmed at once and the next tap is not taken for
    // part of it.
    selectCommand(HudLayer::kNoCommand);
}

void HelloWorld::stop(const Vector<EnemyBase*>&) {
    // The units come from selectedArray, not from the argument, so the call always affects the
    // present selection.
    for (EnemyBase* unit : selectedArray) unit->stop(true);
}

void HelloWorld::onGatherClick() {
    if (selectedCommand == HudLayer::kBuildPage) return;
    selectCommand(HudLayer::kGatherCommand);
    // Nothing is selected to gather with.
    if (selectedArray.empty()) return;
    // Distances are measured from the first selected unit only, even when the group is spread out.
    const Vec2 from = selectedArray.front()->getPosition();
    EnemyBase* mine = nullptr;
    EnemyBase* tree = nullptr;
    // Each limit shrinks to the best distance so far, which leaves the nearest object. The
    // starting values equal about 1414 units for a mine and 10000 for a tree.
    long long mineDistance = kMineSearch, treeDistance = kTreeSearch;
    for (EnemyBase* object : mutualArray) {
        const long long d = squaredDistance(from, object->getPosition());
        if (object->unitType == UnitType::kGoldMine && d < mineDistance) {
            mine = object;
            mineDistance = d;
        } else if (object->unitType == UnitType::kMapTree && d < treeDistance) {
            tree = object;
            treeDistance = d;
        }
    }
    // A mine in range wins even if a tree is closer. With only a tree in range no order is given
    // here: the message is held back and the gather command stays armed.
    if (mine) {
        for (EnemyBase* unit : selectedArray) unit->gatherGold(mine);
    } else if (!tree) {
        toast("No resources are found.", false);
    }
}

void HelloWorld::onBuildingClick() {
    // Works from the advanced page too, which it replaces; only a second opening of the same page
    // is ignored.
    if (selectedCommand != HudLayer::kBuildPage) openBuildPage(HudLayer::kBuildPage);
}

void HelloWorld::onBuildingBetterClick() {
    if (selectedCommand != HudLayer::kBuildPage && selectedCommand != HudLayer::kAdvancedBuildPage)
        openBuildPage(HudLayer::kAdvancedBuildPage);
}

void HelloWorld::openBuildPage(int page) {
    // Only a worker or an orc worker at the head of the selection builds.
    const BuildPage* pages = selectedArray.empty() ? nullptr : buildPageFor(selectedArray.front());
    if (!pages) return;
    // The page is stored as the armed command, because onMoveClick and onAttackClick look at it to
    // tell a building from an order.
    selectCommand(page);
    const Command* slots = page == HudLayer::kBuildPage ? pages->basic : pages->advanced;
    // All slots are written, so nothing of the previous menu stays behind.
    for (int i = 0; i < HudLayer::kMenuSlots; ++i) setSlot(i, slots[i]);
    arrangeAt(selectedArray.front()->getPosition());
}

// ---------------------------------------------------------------- box and force selection

void HelloWorld::selectByDrag(Rect rect) {
    deselectAll();
    // A drag to the left or downwards gives a negative size, which containsPoint would not match.
    // Origin 300 with width -120 becomes origin 180 with width 120.
    if (rect.size.width < 0) {
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0) {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    // Own units first; a building or an ally only when no unit is in the box; an enemy last.
    const Vector<EnemyBase*> own = heroArray;
    for (EnemyBase* unit : own)
        if (rect.containsPoint(unit->getPosition()) && unit->isVisible() && !unit->isBuilding && !unit->isAlli)
            selectUnit(unit);
    // One building or ally at most, the first in list order, so a box never mixes them with units.
    if (selectedArray.empty()) {
        for (EnemyBase* unit : own)
            if (rect.containsPoint(unit->getPosition()) && (unit->isBuilding || unit->isAlli)) {
                selectUnit(unit);
                break;
            }
    }
    if (selectedArray.empty()) {
        const Vector<EnemyBase*> enemies = enemyArray;
        for (EnemyBase* unit : enemies)
            if (rect.containsPoint(unit->getPosition())) {
                selectUnit(unit);
                break;
            }
    }
    unitsteps::advanceTutorial(9, 10);
}

void HelloWorld::selectAllForces() { selectForces(false); }

void HelloWorld::onSelectForcesInScreen() { selectForces(true); }

void HelloWorld::selectForces(bool onScreenOnly) {
    // The new forces replace the old selection instead of joining it.
    deselectAll();
    const Vector<EnemyBase*> own = heroArray;
    for (EnemyBase* unit : own)
        if (isForce(unit) && (!onScreenOnly || isInScreen(unit->getPosition()))) selectUnit(unit);
}

// ---------------------------------------------------------------- the order marker

void HelloWorld::showTargetHand(Vec2 pos, bool isAttack) {
    // The hidden worker is missing if its creation failed in init; the visible marker works
    // without it.
    if (targetHand) targetHand->setPosition(pos);
    // One marker at a time.
    for (const char* name : {"pointer", "targetCircle"})
        while (Node* old = getChildByName(name)) old->removeFromParentAndCleanup(true);

    Sprite* pointer = Sprite::createWithSpriteFrameName(isAttack ? "swordIcon.png" : "handIcon.png");
    pointer->setName("pointer");
    // Starts 50 up and to the right, because the move below first drops it by 50 and then lifts it
    // back.
    pointer->setPosition(pos + Vec2(50, 50));
    pointer->setOpacity(0);
    // Cancels the world's zoom: at scale 2 the icon is halved, so it looks equally large on the
    // screen.
    pointer->setScale(1 / layerScale);
    addChild(pointer, 100);
    // Two actions run side by side for 0.7 seconds each: fading takes 0.1 + 0.5 + 0.1, moving 0.3
    // + 0.1 + 0.3. The icon removes itself at the end.
    pointer->runAction(Sequence::create(FadeIn::create(0.1f), DelayTime::create(0.5f), FadeOut::create(0.1f),
                                        RemoveSelf::create()));
    pointer->runAction(Sequence::create(EaseInOut::create(MoveBy::create(0.3f, Vec2(0, -50)), 2),
                                        DelayTime::create(0.1f),
                                        EaseInOut::create(MoveBy::create(0.3f, Vec2(0, 50)), 2)));

    // The holder carries the name and the lifetime, the circle inside only the animation. Removing
    // the holder by name takes the circle with it.
    Node* circleNode = Node::create();
    circleNode->setName("targetCircle");
    circleNode->setPosition(pos);
    addChild(circleNode, 10);
    circleNode->runAction(Sequence::create(DelayTime::create(1.0f), RemoveSelf::create()));
    Sprite* circle = Sprite::createWithSpriteFrameName("targetCircle.png");
    circle->setOpacity(0);
    circle->setScale(1 / layerScale);
    circleNode->addChild(circle);
    // The circle has faded after 0.6 seconds, well before its holder goes at 1.0, so it is never
    // cut off while visible.
    circle->runAction(Sequence::create(FadeIn::create(0.2f), DelayTime::create(0.2f), FadeOut::create(0.2f)));
    circle->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(0, 10)), DelayTime::create(0.2f),
                                       MoveBy::create(0.2f, Vec2(0, -10))));
}

void HelloWorld::checkAttackDdangSent(float) {
    // Decides late about a remembered tap: if an attack has gone out in the meantime the move is
    // dropped, otherwise it is queued now with the stored units and place.
    if (!attackDdangSent) {
        HMsg move;
        move.msgType = "4";
        move.sourceIDs = moveIDForMultiplay;
        move.value0 = static_cast<int>(movePosForMultiplay.x);
        move.value1 = static_cast<int>(movePosForMultiplay.y);
        // Stamped with the tap's frame: a step run before this callback must not shift it.
        queueOwnOrder(move, moveFrameForMultiplay);
    }
    // Reset on both paths, so one attack holds back only one move.
    attackDdangSent = false;
}
