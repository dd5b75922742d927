// The selection panel (the row of action buttons that fits the tapped object),
// the information and upgrade popup ("CastleInfo.csb"), starting a building
// upgrade, and the green arrow over an upgrading building.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "homebase/BaseString.h"
#include "homebase/BattleHud.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "render/SpriteBatchNode.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "units/Movable.h"
#include "common/TextColours.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.3f;
constexpr float kButtonStep = 300, kButtonLift = 20;
constexpr int kInfoZOrder = 4, kUpgradeTimeZOrder = 100;
constexpr float kPlusGap = 20;
constexpr float kIconBackMargin = 20;  // the picture of the unit inside its back, both sides together
const Size kLumberIconSize(78, 92);
const Vec2 kPickaxOffset(30, -30);
constexpr float kPickaxScale = 0.6f;
constexpr float kArrowDrop = 40, kArrowSeconds = 0.5f, kArrowScale = 0.5f;

// The loops in onUnitSelected that lower the buttons walk only this list, so a button the panel
// can push must also stand here; otherwise it would stay up after its object is deselected.
const char* const kPanelButtons[] = {"btnInfo", "btnUpgrade", "btnComplete", "btnTrain", "btnCutTree"};

// Decides both whether the panel deals with an upgrade button and whether onUpgradeConfirmClick
// accepts the building, so the two cannot disagree. A farm or a barracks is refused in both
// places.
bool isUpgradable(int type) {
    return type == UnitType::kCastle || type == UnitType::kGoldMine || type == UnitType::kLumberMill ||
           type == UnitType::kWatcherTower;
}
// Anything but the normal state counts, so a tree being cut is as busy as a building being
// upgraded.
bool isBusy(const Movable* object) { return object->unitState != Movable::kStateNormal; }

std::string localized(const std::string& key) { return LanguageManager::getInstance()->getText(key); }

// White when the player holds `price`, red otherwise.
void colourPrice(Node* label, int held, int price) {
    // Holding exactly the price is enough: 500 held against 500 is white, 499 is red. A null
    // label, or one that is not a ui::Text, is left alone.
    if (auto* text = dynamic_cast<ui::Text*>(label))
        text->setTextColor(held >= price ? Color4B(255, 255, 255, 255) : Color4B(textColour::kShortfall));
}

}  // namespace

// ---------------------------------------------------------------- the selection panel

void BattleHud::onUnitSelected(Movable* unit) {
    // Stored before the hudLayer check, so the selection holds even without a panel. Calling this
    // again with the same unit is normal: updateUI does it when a job ends and
    // onUpgradeConfirmClick when one starts, to build the panel anew.
    selectedUnit = unit;
    selectionButtons.clear();
    if (!hudLayer) return;
    if (!unit) {
        for (const char* name : kPanelButtons) {
            Node* button = find(hudLayer, name);
            if (!button) continue;
            const float h = button->getContentSize().height;
            button->runAction(EaseBackOut::create(MoveBy::create(kSlideSeconds, Vec2(0, -2 * h))));
        }
        log("unit selected null");
        return;
    }
    // Every button starts below the screen; the upgrade button too, so that a building without it never
    // keeps the one of the building selected before.
    for (const char* name : kPanelButtons) {
        Node* button = find(hudLayer, name);
        if (!button) continue;
        button->stopAllActions();
        // An absolute position, because deselecting moves every button down by a relative
        // distance, even those already below. Setting it here undoes whatever those moves have
        // added up to.
        button->setPositionY(-2 * button->getContentSize().height);
    }

    GameManager* gm = GameManager::getInstance();
    std::vector<const char*> shown;
    const int type = unit->unitType;
    if (type == UnitType::kBaseTree) {
        // A tree already being cut gets no cut button; if it is in the buildings list it gets only
        // the finish button below.
        if (unit->unitState == Movable::kStateNormal) {
            shown.push_back("btnCutTree");
            if (Node* button = find(hudLayer, "btnCutTree"))
                LayoutLookup::setNodeText(find(button, "lblGold"), std::to_string(getTreeCuttingPrice()));
        }
    } else if (unit->isBuilding) {
        shown.push_back("btnInfo");
    }
    if (buildings.contains(unit) && isBusy(unit)) {
        shown.push_back("btnComplete");
        updateUI(0);  // the finish price at once
    }
    if (isUpgradable(type)) {
        // At the top level the button stays below the screen, though its prices are still written.
        if (unit->level < kMaxUpgradeLevel) shown.push_back("btnUpgrade");
        if (Node* button = find(hudLayer, "btnUpgrade")) {
            const int gold = getUnitUpgradePriceGold(type, unit->level);
            const int lumber = getUnitUpgradePriceTree(type, unit->level);
            Node* lblGold = find(button, "lblGold");
            Node* lblTree = find(button, "lblTree");
            LayoutLookup::setNodeText(lblGold, std::to_string(gold));
            LayoutLookup::setNodeText(lblTree, std::to_string(lumber));
            // The colour is only a hint. The button works either way, and onUpgradeConfirmClick
            // checks the stores again before it takes anything.
            colourPrice(lblGold, gm->getCoin(), gold);
            colourPrice(lblTree, gm->getTree(), lumber);
        }
    }
    if (type == UnitType::kBarracks) shown.push_back("btnTrain");

    const float width = size.width;
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        Node* button = find(hudLayer, shown[i]);
        if (!button) continue;
        const float h = button->getContentSize().height;
        button->stopAllActions();
        // Centres the row on the screen. With a width of 1280 and three buttons, x is 340, 640 and
        // 940; with two it is 490 and 790. A button 100 high starts at y -130 and the move of 200
        // brings it to rest at 70. The start must lie exactly one move below the resting place,
        // since the move is relative.
        button->setPosition(Vec2(width / 2 - float(n - 1) * kButtonStep / 2 + kButtonStep * float(i),
                                 h / 2 + kButtonLift - 2 * h));
        button->runAction(EaseBackOut::create(MoveBy::create(kSlideSeconds, Vec2(0, 2 * h))));
        selectionButtons.push_back(shown[i]);
    }
}

// Both clicks open the same popup; the flag adds the confirm button, the upgrade time and the
// gains to the next level.
void BattleHud::onInfoClick() { showInfoPopup(false); }
void BattleHud::onUpgradeClick() { showInfoPopup(true); }

// ---------------------------------------------------------------- the information and upgrade popup

void BattleHud::showInfoPopup(bool forUpgrade) {
    Movable* unit = selectedUnit;
    if (!unit) {
        log("BattleHud::showInfoPopup: nothing is selected");
        return;
    }
    Node* popup = ui::LayoutLoader::createNode(kInfoLayout);
    if (!popup) {
        log("BattleHud: no layout \"%s\"; no information popup", kInfoLayout);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    const int type = unit->unitType, level = unit->level;
    const int nextLevel = level + 1;
    addChild(popup, kInfoZOrder);
    popup->setName("infoLayer");
    setAsPopup(popup);
    const Size box = popup->getContentSize();
    popup->setPosition(Vec2(size.width / 2 - box.width / 2, size.height / 2 - box.height / 2));

    if (auto* close = find<ui::Widget>(popup, "btnClose"))
        close->addClickEventListener([this](Ref*) { closePopup(); });
    // A busy building cannot start another upgrade: its popup shows no confirmation.
    const bool canConfirm = forUpgrade && !(buildings.contains(unit) && isBusy(unit));
    if (auto* confirm = find<ui::Widget>(popup, "btnUpgrade")) {
        // The handler works on whatever is selected when it is clicked, not on the unit this popup
        // was filled from, which is why onUpgradeConfirmClick repeats every check.
        confirm->addClickEventListener([this](Ref*) { onUpgradeConfirmClick(); });
        confirm->setVisible(canConfirm);
        LayoutLookup::setNodeText(find(confirm, "lblGold"), std::to_string(getUnitUpgradePriceGold(type, level)));
        LayoutLookup::setNodeText(find(confirm, "lblTree"), std::to_string(getUnitUpgradePriceTree(type, level)));
    }
    if (Node* time = find(popup, "ndUpgradeTime")) {
        time->setVisible(forUpgrade);
        time->setLocalZOrder(kUpgradeTimeZOrder);
        LayoutLookup::setNodeText(find(time, "lblTitle"), localized("upgrade time"));
        LayoutLookup::setNodeText(find(time, "lblTime"), gm->getTimeLeftInString(getUnitUpgradeTime(type, level)));
    }
    // All groups start hidden and the type's branch below opens at most one. A type without a
    // branch, such as the barracks, shows none.
    for (const char* group : {"ndCastle", "ndFarm", "ndAttack", "ndMine", "ndPopulation"})
        if (Node* node = find(popup, group)) node->setVisible(false);

    LayoutLookup::setNodeText(find(popup, "lblHP"), std::to_string(gm->getUnitHP(type, level)));
    char levelText[16];
    // Levels count from 0 in the data and from 1 on screen: level 0 reads "Lv.1". Sixteen bytes
    // hold the prefix, the longest int and the terminator.
    std::snprintf(levelText, sizeof levelText, "Lv.%d", level + 1);
    LayoutLookup::setNodeText(find(popup, "lblLevel"), levelText);
    const std::string name = gm->getUnitName(type);
    LayoutLookup::setNodeText(find(popup, "lblName"), localized(name));
    // The unit's name doubles as a text key, and its description is looked up under that name
    // followed by " desc".
    LayoutLookup::setNodeText(find(popup, "lblDesc"), localized(name + " desc"));
    if (Node* iconBack = find(popup, "imgIconBack"))
        if (HelloWorld* w = world())
            if (Sprite* picture = w->getSpriteForUnit(type)) {
                picture->setPosition(iconBack->getPosition());
                // Inside its back: a bigger building (the castle) would cover the level under the back.
                const Size shown = picture->getBoundingBox().size, room = iconBack->getBoundingBox().size;
                // An empty picture would make the divisions below divide by zero; it keeps its own
                // scale.
                if (shown.width > 0 && shown.height > 0) {
                    // The tighter side decides, and the 1 keeps small pictures from growing. A
                    // picture of 360 by 300 in a back of 200 by 200 gives 180/360 = 0.5 and
                    // 180/300 = 0.6, so it is halved.
                    const float fit = std::min({1.0f, (room.width - kIconBackMargin) / shown.width,
                                                (room.height - kIconBackMargin) / shown.height});
                    // The bounding box measured above already includes the sprite's present scale,
                    // so the fit multiplies that scale instead of replacing it.
                    picture->setScale(picture->getScaleX() * fit, picture->getScaleY() * fit);
                }
                popup->addChild(picture);
            }

    // A value and, in upgrade mode, its gain to the next level just after it.
    auto show = [&](Node* group, const char* valueName, int value, const char* plusName, int next) {
        Node* valueLabel = find(group, valueName);
        LayoutLookup::setNodeText(valueLabel, std::to_string(value));
        // Figures without a gain label, such as population and attack, pass null and end here.
        if (!plusName) return;
        Node* plus = find(group, plusName);
        if (!plus) return;
        plus->setVisible(forUpgrade);
        // The label shows the difference, not the next value: 1000 now and 1500 next reads "+500".
        LayoutLookup::setNodeText(plus, "+" + std::to_string(next - value));
        // Must follow the setting of the value's text, whose width it uses. A value at x 100 that
        // is 80 wide puts the gain at 200.
        if (valueLabel) plus->setPositionX(valueLabel->getPositionX() + valueLabel->getContentSize().width + kPlusGap);
    };
    auto open = [&](const char* groupName, bool toOrigin) -> Node* {
        Node* group = find(popup, groupName);
        if (!group) return nullptr;
        group->setVisible(true);
        if (toOrigin) group->setPosition(Vec2::ZERO);
        return group;
    };
    auto addPickax = [&](Node* group) {
        Node* gold = find(group, "imgGold");
        Sprite* pickax = Sprite::createWithSpriteFrameName("pickax.png");
        if (!gold || !pickax) return;
        pickax->setPosition(gold->getPosition() + kPickaxOffset);
        pickax->setScale(kPickaxScale);
        group->addChild(pickax, 0, "pickax");
    };
    // The castle's limits follow the stored castle level, not the level of the selected object;
    // finishJob writes that store when a castle upgrade ends.
    const int castleLevel = storeKey::get(storeKey::kCastleLevel);
    if (type == UnitType::kCastle) {
        if (Node* group = open("ndCastle", false)) {
            show(group, "lblPopulationMax", getFoodProvide(UnitType::kCastle), nullptr, 0);
            show(group, "lblGoldMax", getMaxGold(castleLevel), "lblGoldAdd", getMaxGold(castleLevel + 1));
            show(group, "lblTreeMax", getMaxTree(castleLevel), "lblTreeAdd", getMaxTree(castleLevel + 1));
        }
    } else if (type == UnitType::kFarm) {
        if (Node* group = open("ndFarm", true))
            show(group, "lblPopulation", getFoodProvide(UnitType::kFarm), nullptr, 0);
    } else if (type == UnitType::kWatcherTower || type == UnitType::kOrcBunker) {
        if (Node* group = open("ndAttack", false))
            show(group, "lblAttack", gm->getUnitATT(type, level), nullptr, 0);
    } else if (type == UnitType::kGoldMine) {
        if (Node* group = open("ndMine", true)) {
            addPickax(group);
            show(group, "lblGoldMax", getMineGoldStorage(level), "lblGoldAdd", getMineGoldStorage(nextLevel));
            show(group, "lblGoldPerHour", getMineGoldPerHour(level), "lblGoldPerHourAdd",
                 getMineGoldPerHour(nextLevel));
        }
    } else if (type == UnitType::kLumberMill) {
        // The mill borrows the gold mine's group, so its lumber figures go into labels named for
        // gold and only the icons are exchanged.
        if (Node* group = open("ndMine", true)) {
            for (const char* icon : {"imgGold", "imgGoldStorage"})
                if (auto* image = find<ui::ImageView>(group, icon)) {
                    // PLIST makes the name a sprite frame from a loaded atlas rather than an image
                    // file.
                    image->loadTexture("lumberIcon.png", ui::TextureResType::PLIST);
                    image->setContentSize(kLumberIconSize);
                }
            addPickax(group);
            show(group, "lblGoldMax", getLumbermillTreeStorage(level), "lblGoldAdd",
                 getLumbermillTreeStorage(nextLevel));
            show(group, "lblGoldPerHour", getLumbermillTreePerHour(level), "lblGoldPerHourAdd",
                 getLumbermillTreePerHour(nextLevel));
        }
    }
}

// ---------------------------------------------------------------- starting an upgrade

void BattleHud::onUpgradeConfirmClick() {
    GameManager* gm = GameManager::getInstance();
    Movable* building = selectedUnit;
    // Every check comes before the first change, so a refusal at any point costs nothing and
    // leaves the building as it was. Only the first obstacle found is told to the player.
    if (!building || !buildings.contains(building) || !isUpgradable(building->unitType) || isBusy(building)) {
        log("BattleHud::onUpgradeConfirmClick: no idle upgradable building of the base is selected");
        return;
    }
    const int type = building->unitType, level = building->level;
    const int gold = getUnitUpgradePriceGold(type, level), lumber = getUnitUpgradePriceTree(type, level);
    if (!isWorkerAvailable()) {
        showNotEnoughWorkerUseGem();
        return;
    }
    if (gm->getCoin() < gold) {
        showInstanceMessage(localized("not enough gold"));
        return;
    }
    if (gm->getTree() < lumber) {
        showInstanceMessage(localized("not enough lumber"));
        return;
    }
    if (level >= kMaxUpgradeLevel) {
        showInstanceMessage(localized("max level alert"));
        return;
    }
    // No building may rise above the castle. With the castle at level 3, a mine at 2 may go to 3,
    // but one at 3 is refused. The castle itself is exempt, or its own level would block it for
    // good.
    if (storeKey::get(storeKey::kCastleLevel) <= level && type != UnitType::kCastle) {
        showInstanceMessage(localized("upgrade castle alert"));
        return;
    }
    // Has to come before the payment: advanceJobs runs no job until the clock is established. On
    // failure this call asks for the time, unless a request is under way, and tells the player.
    if (!hasServerTime(true)) return;  // the job's end is a server time
    gm->addCoin(-gold);
    gm->addTree(-lumber);

    const std::time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
    const double seconds = getUnitCreatingTime(type, level + 1);
    // From here on isBusy holds, so a second confirmation is refused and advanceJobs takes up the
    // job. The level rises only in finishJob.
    building->unitState = Movable::kStateUpgrading;
    building->buildingCompleteTimeLeft = seconds;
    // The two times belong together: the time left is what each tick reduces, this is the end on
    // the server's clock. At 1000000 with 600 seconds to go it is 1000600.
    building->buildingCompleteTime = double(now) + seconds;
    building->energy = 1;
    // During a job the energy bar serves as a percentage of progress. advanceJobs rewrites it each
    // tick: 450 of 600 seconds left gives 25.
    building->maxEnergy = 100;
    building->updateEnergy();
    HelloWorld* w = world();
    const float scale = w ? w->imageScale : 0.5f;
    // finishJob removes only the label this pointer names, so an older one must go before the
    // pointer is overwritten.
    if (building->lblTimeLeft) building->lblTimeLeft->removeFromParent();
    building->lblTimeLeft = baseString::addBusyLabel(w, building, {"Upgrade...", scale * 60 - 1, 20 * scale, 2});
    addUpgradeEffect(building, true);
    closePopup();
    // Needs the new state and the reduced stores: the rebuilt panel now offers the finish button
    // and colours the prices by what is left.
    onUnitSelected(building);
    updateAvailableWorkerCount();
    updateBuildingsSaveData();
    // Gold, lumber and buildings go into one save, so the payment and the job it bought are not
    // sent apart.
    std::vector<int> codes = {kGoldField, kTreeField, kBuildingsField};
    saveUserData(codes);
    // The collect button comes back at the next refresh when there is something to collect.
    if (w && (type == UnitType::kGoldMine || type == UnitType::kLumberMill))
        if (Node* button = w->getChildByName(collectButtonName(building))) button->setVisible(false);
}

// ---------------------------------------------------------------- the upgrade arrow

void BattleHud::addUpgradeEffect(Movable* building, bool) {
    HelloWorld* w = world();
    if (!w || !building) return;
    Sprite* arrow = Sprite::createWithSpriteFrameName("greenArrow.png");
    if (!arrow) return;
    // Keeps one arrow per building. It comes after the new sprite is known to exist, so a failed
    // creation leaves the old arrow in place.
    if (building->sptUpgradeArrow) building->sptUpgradeArrow->removeFromParent();
    const int batchZ = w->spriteBatchBuilding ? w->spriteBatchBuilding->getLocalZOrder() : 0;
    // The arrow is a child of the world, one layer above the building batch, not of the building.
    // It therefore does not go away with the building, and finishJob removes it through
    // sptUpgradeArrow.
    w->addChild(arrow, batchZ + 1);
    arrow->setPosition(building->getPosition() + Vec2(0, -kArrowDrop));
    building->sptUpgradeArrow = arrow;
    char name[64];
    // The name carries the building's position cut to whole numbers: 320.7 and 96.2 give
    // "upgradeArrow_320_96".
    std::snprintf(name, sizeof name, "upgradeArrow_%d_%d", static_cast<int>(building->getPositionX()),
                  static_cast<int>(building->getPositionY()));
    arrow->setName(name);
    arrow->setOpacity(0);
    // Each round rises by kArrowDrop and then drops back in no time, so the rounds add up to zero
    // and the arrow never drifts from its building.
    arrow->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(kArrowSeconds, Vec2(0, kArrowDrop)), MoveBy::create(0, Vec2(0, -kArrowDrop)))));
    // Fading in, holding and fading out take a third each, together as long as one rise. The jump
    // back to the start thus falls where the arrow is invisible; changing one duration alone would
    // let it show.
    const float third = kArrowSeconds / 3;
    arrow->runAction(RepeatForever::create(
        Sequence::create(FadeIn::create(third), DelayTime::create(third), FadeOut::create(third))));
    // A quarter turn anticlockwise. The moves above are in the parent's coordinates, so the rise
    // stays vertical.
    arrow->setRotation(-90);
    arrow->setScale(w->imageScale * kArrowScale);
}
