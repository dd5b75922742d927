// The army of the base page: the inventory and the deck as unit list strings
// (and the deck's unit record keys), the heroes' tiles on the base with their
// server copy "heropos", food, the unit times of the battle tables, and the
// figures of deck soldiers and heroes that stand on the base map.
//
// The record lists own their records (unique_ptr): a soldier moved between
// deck and inventory is the same record, so a pointer to it stays valid. The
// stored texts are written in full; the inventory's capacity limits what may
// be added, never what is kept.
#include <cstdio>
#include <memory>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "homebase/BaseString.h"
#include "homebase/BattleHud.h"
#include "net/TolvaneServerManager.h"
#include "skeleton/SkeletonAnimation.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kCastleFood = 8, kFarmFood = 6;
// Heroes without a tile gather below the castle, a little apart, and walk there.
const Vec2 kHeroSpotFromCastle(-200, -200);
constexpr float kHeroSpotStep = 10;

bool isWalking(const Movable* figure) { return figure->unitAct == Movable::kActMove; }

// "_" followed by each record as written by `write`.
template <class Write>
std::string listText(const std::vector<std::unique_ptr<UnitInfo>>& list, Write write) {
    std::string text = "_";
    char record[160];
    for (const auto& info : list) {
        write(record, sizeof record, *info);
        text += record;
    }
    return text;
}

int truncated(float value) { return static_cast<int>(value); }

}  // namespace

std::vector<UnitInfo> BattleHud::copyOf(const std::vector<std::unique_ptr<UnitInfo>>& list) {
    std::vector<UnitInfo> records;
    records.reserve(list.size());
    for (const auto& info : list) records.push_back(*info);
    return records;
}

void BattleHud::fill(std::vector<std::unique_ptr<UnitInfo>>& list, const std::vector<UnitInfo>& records) {
    list.clear();
    for (const UnitInfo& record : records) list.push_back(std::make_unique<UnitInfo>(record));
}

// ---------------------------------------------------------------- stored texts

void BattleHud::updateInventorySaveData() {
    const std::string text = listText(unitInfoListInventory, [](char* out, size_t n, const UnitInfo& r) {
        std::snprintf(out, n, "%d/%d/%d/%d/%lld/%d_", r.unitType, r.level, truncated(r.x), truncated(r.y),
                      static_cast<long long>(r.endTime), r.unitState);
    });
    log("saveInventory");
    storeKey::set(storeKey::kUnitInventoryText, text);
}

void BattleHud::updateDeckSaveData(bool allowEmpty) {
    if (unitInfoListDeck.empty() && !allowEmpty) return;
    std::vector<UnitInfo> deck = copyOf(unitInfoListDeck);
    GameManager::getInstance()->saveBattleUnitDeck(deck);
    const std::string text = listText(unitInfoListDeck, [](char* out, size_t n, const UnitInfo& r) {
        std::snprintf(out, n, "%d/%d/%d/%d_", r.unitType, r.level, truncated(r.x), truncated(r.y));
    });
    log("saveDeck");
    storeKey::set(storeKey::kUnitDeckText, text);
}

void BattleHud::updateHeroPosSaveData() {
    HelloWorld* w = world();
    std::string text = "_";
    bool changed = false;
    for (size_t i = 0; i < unitInfoListHeroDeck.size() && i < unitsHeroDeck.size(); ++i) {
        const UnitInfo& record = *unitInfoListHeroDeck[i];
        char piece[64];
        std::snprintf(piece, sizeof piece, "%d/%d_", truncated(record.x), truncated(record.y));
        text += piece;
        const Vec2 tile = w ? w->getCoordinateFromPosition(unitsHeroDeck.at(i)->getPosition()) : Vec2(-1, -1);
        const int index = static_cast<int>(i);
        if (storeKey::get(storeKey::kHeroPosX, index) != int(tile.x) ||
            storeKey::get(storeKey::kHeroPosY, index) != int(tile.y))
            changed = true;
        storeKey::set(storeKey::kHeroPosX, int(tile.x), index);
        storeKey::set(storeKey::kHeroPosY, int(tile.y), index);
    }
    if (changed) TolvaneServerManager::getInstance()->saveUserData("heropos=" + text);
}

void BattleHud::recordFigureTiles() {
    auto anyWalking = [this] {
        for (const auto* list : {&unitsDeck, &unitsHeroDeck})
            for (Movable* figure : *list)
                if (isWalking(figure)) return true;
        return false;
    };
    if (!isAnybodyMoving && anyWalking()) isAnybodyMoving = true;
    if (!isAnybodyMoving || isVisitRequested || anyWalking()) return;
    // Everyone has stopped after a walk: the tiles where they stand are kept.
    isAnybodyMoving = false;
    HelloWorld* w = world();
    if (!w) return;
    for (size_t i = 0; i < unitsDeck.size() && i < unitInfoListDeck.size(); ++i) {
        const Vec2 tile = w->getCoordinateFromPosition(unitsDeck.at(i)->getPosition());
        unitInfoListDeck[i]->x = tile.x;
        unitInfoListDeck[i]->y = tile.y;
    }
    updateDeckSaveData(false);
    for (size_t i = 0; i < unitsHeroDeck.size() && i < unitInfoListHeroDeck.size(); ++i) {
        const Vec2 tile = w->getCoordinateFromPosition(unitsHeroDeck.at(i)->getPosition());
        unitInfoListHeroDeck[i]->x = tile.x;
        unitInfoListHeroDeck[i]->y = tile.y;
    }
    updateHeroPosSaveData();
}

// ---------------------------------------------------------------- food and unit times

int BattleHud::getFoodProvide(int unitType) {
    if (unitType == UnitType::kCastle) return kCastleFood;
    if (unitType == UnitType::kFarm) return kFarmFood;
    return 0;
}

int BattleHud::getFoodMax() const {
    int food = 0;
    // A building under construction or a tree being cut feeds nobody.
    for (Movable* object : buildings)
        if (object->unitState == Movable::kStateNormal || object->unitState == Movable::kStateUpgrading)
            food += getFoodProvide(object->unitType);
    return food;
}

int BattleHud::getFoodInUse() const {
    GameManager* gm = GameManager::getInstance();
    int food = 0;
    for (const auto& record : unitInfoListDeck) food += gm->getFoodUseForUnit(record->unitType);
    return food;
}

int BattleHud::getUnitCreatingTime(int unitType, int level) {
    GameManager* gm = GameManager::getInstance();
    std::string cell;
    if (!GameManager::findCell(gm->unitCompleteTimeTable, gm->getUnitName(unitType), std::to_string(level), cell))
        return 0;
    return GameManager::cellToInt(cell);
}

int BattleHud::getUnitUpgradeTime(int unitType, int level) { return getUnitCreatingTime(unitType, level); }

// ---------------------------------------------------------------- figures

EnemyBase* BattleHud::getUnitFromData(const std::string& recordText) {
    std::optional<UnitInfo> record = GameManager::getInstance()->getUnitInfoFromString(recordText);
    return record ? getUnitFromInfo(&*record) : nullptr;
}

EnemyBase* BattleHud::getUnitFromInfo(const UnitInfo* record) {
    if (!record || record->unitType < 0) return nullptr;
    GameManager* gm = GameManager::getInstance();
    const int type = record->unitType;
    HelloWorld* w = world();
    const int speed = w ? w->getUnitSP(type) : 0;
    EnemyBase* figure = EnemyBase::createEnemy(type, gm->getUnitHP(type, record->level), speed,
                                               HelloWorld::getSpriteNameForUnit(type).c_str());
    if (!figure) return nullptr;
    const std::string name = gm->getUnitName(type);
    figure->setName(name);
    figure->unitName = name;
    figure->level = record->level;
    figure->rank = record->rank;
    figure->buildingCompleteTime = record->endTime;
    figure->buildingCompleteTimeLeft =
        record->endTime - double(TolvaneServerManager::getInstance()->getCurrentTimeT());
    return figure;
}

void BattleHud::updateHero() {
    HelloWorld* w = world();
    if (!w) return;
    for (Movable* figure : unitsHeroDeck) {
        if (figure->spine) figure->spine->removeFromParent();
        w->removeCharacter(dynamic_cast<EnemyBase*>(figure));
    }
    unitsHeroDeck.clear();
    unitInfoListHeroDeck.clear();
    GameManager* gm = GameManager::getInstance();
    // Only heroes stand on the base; an empty deck place makes no figure and takes no place in
    // the lists, so figure i, record i and the saved tile i are always one hero.
    for (const UnitInfo& record : gm->getHeroDeck()) {
        EnemyBase* hero = getUnitFromInfo(&record);
        if (!hero) {
            log("updateHero: a hero-deck place of type %d makes no figure", record.unitType);
            continue;
        }
        const int i = static_cast<int>(unitsHeroDeck.size());
        Vec2 at = w->getPositionFromTileCoordinate(truncated(record.x), truncated(record.y));
        bool placed = record.x >= 0 && record.y >= 0;
        const int savedX = storeKey::get(storeKey::kHeroPosX, i), savedY = storeKey::get(storeKey::kHeroPosY, i);
        if (savedX >= 0 && savedY >= 0) {
            at = w->getPositionFromTileCoordinate(savedX, savedY);
            placed = true;
        }
        // Saved tiles come from the server: whatever they say, the hero stands on the map.
        at = baseString::clampIntoMap(at, mapSize);
        hero->setPosition(at);
        w->addUnit(hero, true);
        unitsHeroDeck.pushBack(hero);
        unitInfoListHeroDeck.push_back(std::make_unique<UnitInfo>(record));
        if (!placed) {
            // No tile yet: it walks to a spot below the castle, and its tile is recorded once it stops.
            const Vec2 spot =
                baseString::clampIntoMap(castlePos + kHeroSpotFromCastle + Vec2(float(i) * kHeroSpotStep, 0), mapSize);
            hero->setPosition(spot);
            w->moveTo(hero, spot);
            isAnybodyMoving = true;
        } else {
            const int depth = HelloWorld::depthOf(hero);
            hero->setLocalZOrder(depth);
            if (hero->spine) hero->spine->setLocalZOrder(depth);
        }
    }
}
