// Production of mines and lumber mills and collecting it. Each such building
// has a collect button in the world, named by its tile; the button's name is
// also the settings key of its production clock (the server second of the last
// collection), so the clock belongs to the place. Once a second the display
// refresh fills every button from its clock; a tap credits the amount within
// the castle's storage, restarts the clock and saves.
#include <algorithm>
#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "common/StoreKeys.h"
#include "homebase/BaseString.h"
#include "homebase/BattleHud.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "render/SpriteBatchNode.h"
#include "ui/LoadingBar.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// A building yields ten times its hourly figure an hour, for at most a day.
constexpr double kProductionDivisor = 360.0;
constexpr double kMostSecondsCounted = 86400;
constexpr int kFloatSize = 60;
constexpr float kFloatRise = 100, kFloatSeconds = 1.0f, kFloatEaseRate = 2.0f, kFloatStay = 1.0f;
constexpr float kFloatFadeDelay = 1.0f, kFloatFadeSeconds = 1.0f;
const Vec2 kFloatOffset(50, 0);

bool producesGold(const Movable* building) { return building->unitType == UnitType::kGoldMine; }

}  // namespace

std::string BattleHud::collectButtonName(const Movable* building) {
    const auto& clock = producesGold(building) ? storeKey::kMineCollect : storeKey::kLumbermillCollect;
    return clock.nameOf(static_cast<int>(building->getPositionX()) / baseString::kTile,
                        static_cast<int>(building->getPositionY()) / baseString::kTile);
}

int BattleHud::getCollectableAmount(Movable* building, std::time_t now) {
    GameManager* gm = GameManager::getInstance();
    const std::string clock = collectButtonName(building);
    double elapsed = double(now) - double(gm->getSavedTime(clock.c_str()));
    if (elapsed > kMostSecondsCounted) elapsed = kMostSecondsCounted;
    if (elapsed < 0) {
        // A clock ahead of the server time (another device's, or a clock set back) restarts now.
        elapsed = 0;
        gm->saveTime(clock.c_str(), now);
    }
    const int level = building->level;
    const bool gold = producesGold(building);
    const int rate = gold ? getMineGoldPerHour(level) : getLumbermillTreePerHour(level);
    const int storage = gold ? getMineGoldStorage(level) : getLumbermillTreeStorage(level);
    const int amount = std::min(static_cast<int>(double(rate) * (elapsed / kProductionDivisor)), storage);
    return std::max(amount, 0);
}

void BattleHud::updateCollectButtons(std::time_t now) {
    HelloWorld* w = world();
    if (!w) return;
    for (Movable* building : buildings) {
        if (building->unitType != UnitType::kGoldMine && building->unitType != UnitType::kLumberMill) continue;
        Node* button = w->getChildByName(collectButtonName(building));
        if (!button) continue;
        const int amount = getCollectableAmount(building, now);
        const int state = building->unitState;
        const bool working = state == Movable::kStateNormal || state == Movable::kStateUpgrading;
        button->setVisible(working && (building == selectedUnit || amount > 0));
        LayoutLookup::setNodeText(find(button, "lbl"), std::to_string(amount));
        const int storage = producesGold(building) ? getMineGoldStorage(building->level)
                                                   : getLumbermillTreeStorage(building->level);
        if (auto* bar = find<ui::LoadingBar>(button, "pbCollect"))
            bar->setPercent(storage > 0 ? float(amount) * 100.0f / float(storage) : 0.0f);
    }
}

namespace {

// The "+N" that rises from a collect button and fades.
void floatAmount(HelloWorld* w, Node* button, int amount) {
    char text[24];
    std::snprintf(text, sizeof text, "+%d", amount);
    const float scaleX = w->getScaleX() != 0 ? w->getScaleX() : 1.0f;
    QuilLabel* label = QuilLabel::create(text, static_cast<int>(kFloatSize / scaleX), Color3B::YELLOW, true, true,
                                         QuilLabel::kAlignCenter, false);
    if (!label) return;
    w->addChild(label, button->getLocalZOrder() + 1);
    label->setName("collectedAmount");
    label->setPosition(button->getPosition() + kFloatOffset);
    label->runAction(Sequence::create(
        EaseOut::create(MoveBy::create(kFloatSeconds, Vec2(0, kFloatRise * w->imageScale)), kFloatEaseRate),
        DelayTime::create(kFloatStay), RemoveSelf::create()));
    auto fade = [] { return Sequence::create(DelayTime::create(kFloatFadeDelay), FadeOut::create(kFloatFadeSeconds)); };
    for (Node* child : label->getChildren()) child->runAction(fade());
    if (label->spriteBatch)
        for (Node* glyph : label->spriteBatch->getChildren()) glyph->runAction(fade());
}

}  // namespace

void BattleHud::onMineButtonClick(Ref* sender) {
    auto* tapped = dynamic_cast<Node*>(sender);
    Node* button = tapped ? tapped->getParent() : nullptr;
    HelloWorld* w = world();
    if (!button || !w) return;
    GameManager* gm = GameManager::getInstance();
    const bool gold = button->getName().rfind("newminebutton", 0) == 0;
    // The amount on the button, as the last refresh wrote it; nothing below 1 is collected.
    const int amount = GameManager::cellToInt(LayoutLookup::nodeText(find(button, "lbl")));
    if (amount <= 0) return;
    if (!hasServerTime(true)) return;  // the clock restarts at a server time
    const int castle = storeKey::get(storeKey::kCastleLevel);
    const int max = gold ? getMaxGold(castle) : getMaxTree(castle);
    const int stock = gold ? gm->getCoin() : gm->getTree();
    const char* full = gold ? "gold reached max" : "tree reached max";
    if (stock >= max) {
        showInstanceMessage(LanguageManager::getInstance()->getText(full));
        return;
    }
    if (stock + amount > max) {
        if (gold)
            gm->setCoin(max);
        else
            gm->setTree(max);
        showInstanceMessage(LanguageManager::getInstance()->getText(full));
    } else if (gold) {
        gm->addCoin(amount);
    } else {
        gm->addTree(amount);
    }
    LayoutLookup::setNodeText(find(button, "lbl"), "0");
    gm->saveTime(button->getName().c_str(), TolvaneServerManager::getInstance()->getCurrentTimeT());
    floatAmount(w, button, amount);
    updateBuildingsSaveData();
    std::vector<int> codes = {gold ? kGoldField : kTreeField, kBuildingsField};
    saveUserData(codes);
}

// The button's name tells a lumber mill's from a mine's.
void BattleHud::onTreeButtonClick(Ref* sender) { onMineButtonClick(sender); }
