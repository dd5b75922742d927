// The saved match record's writer: the live world as the text of one save
// slot. The record is six header values (stage, game time, gold, lumber and
// the world layer's position with seven decimals) and 21 values for every
// object of the four side lists, separated by commas with none after the
// last; the extra record is the difficulty, the fog digits and a comma each.
// The battle world's loader (SavedMatchRecord.cpp) reads both back.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "battle/Fog.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "hud/HudLayer.h"
#include "ui/Button.h"
#include "units/EnemyBase.h"

using namespace engine;

namespace {

constexpr int kQueuePlaces = 5;

class RecordText {
public:
    void add(int value) { append(std::to_string(value)); }
    void add(bool value) { append(value ? "true" : "false"); }
    void add(float value) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.7f", double(value));
        append(buf);
    }
    // Texts are stored unescaped: a comma or a double quote would move every later value, so
    // neither is written (the game's own names hold none; a user map's may).
    void addText(const std::string& value) {
        std::string clean;
        for (char c : value)
            if (c != ',' && c != '"') clean += c;
        append(clean);
    }
    // A position, truncated toward zero.
    void addWhole(float value) {
        const double whole = std::trunc(double(value));
        const double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
        add(int(whole < low ? low : whole > high ? high : whole));
    }
    const std::string& str() const { return _text; }

private:
    void append(const std::string& value) {
        if (_any) _text += ',';
        _text += value;
        _any = true;
    }
    std::string _text;
    bool _any = false;
};

void addObject(RecordText& r, EnemyBase* unit) {
    r.add(unit->unitType);
    r.addText(unit->sptName);
    r.add(unit->maxEnergy);
    r.add(unit->energy);
    r.addText(unit->getName());
    r.add(unit->alliSide);
    r.addWhole(unit->getPositionX());
    r.addWhole(unit->getPositionY());
    r.add(unit->isBuilding);
    r.add(unit->scheduledAttackTime);
    r.add(unit->isAlli);
    r.add(unit->canFindTarget);
    r.add(unit->scheduledProductUnit);
    r.add(unit->scheduledProductUnitCount);
    r.add(unit->scheduledProductTime);
    for (int i = 0; i < kQueuePlaces; ++i) r.add(i < int(unit->btns.size()) ? unit->btns.at(size_t(i))->getTag() : -1);
    r.add(unit->isZombie);
}

}  // namespace

std::string HudLayer::savedMatchText(const HelloWorld& world, int stage) {
    RecordText r;
    r.add(stage);
    r.add(world.lastTick);
    r.add(world.gold);
    r.add(world.lumber);
    r.add(world.getPositionX());
    r.add(world.getPositionY());
    for (const Vector<EnemyBase*>* list : {&world.heroArray, &world.mutualArray, &world.readyHeroArray, &world.enemyArray})
        for (EnemyBase* unit : *list) addObject(r, unit);
    return r.str();
}

std::string HudLayer::savedMatchExtraText(const HelloWorld& world) {
    std::string extra = std::to_string(world.difficultyMode) + ",";
    for (const Fog* fog : world.fogArray) extra += char('0' + (fog->appliedState >= 0 && fog->appliedState <= 3 ? fog->appliedState : 0));
    return extra + ",";
}

void HudLayer::saveCurrentStageData(int slot) {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world || slot < 0 || slot >= kSaveSlots) return;
    storeKey::set(storeKey::kSavedMatch, savedMatchText(*world, GameManager::getInstance()->currentStageIndex), slot);
    storeKey::set(storeKey::kSavedMatchExtra, savedMatchExtraText(*world), slot);
}
