// The village's storage: the base string written from the page's objects,
// the whole base page rebuilt from the settings store when it opens (or a new
// player's starting base laid out and stored), and the user data query with
// which every base and army action sends its changed fields to the server.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "homebase/BaseString.h"
#include "homebase/BattleHud.h"
#include "net/TolvaneServerManager.h"
#include "tilemap/TMXTiledMap.h"
#include "ui/Text.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kInventoryBase = 50, kInventoryPerCastleLevel = 2;
// Where the starting base stands: the castle's and the mine's points and the top-left corners of their
// footprints (the castle's 4 x 3 from (650, 850) covers the columns 13 to 16), and the trees planted in
// two columns. Stored, the castle reads back as tile (14, 15), the loader's rule, one column further left.
struct StartSpot {
    int type;
    Vec2 position, corner;
};
const StartSpot kStartSpots[] = {{UnitType::kCastle, Vec2(725, 775), Vec2(650, 850)},
                                 {UnitType::kGoldMine, Vec2(875, 925), Vec2(800, 1000)}};
constexpr int kStartTreeColumns[] = {5, 26};
constexpr int kStartTreeFirstRow = 17, kStartTreeLastRow = 5;
constexpr int kStartMineZOrder = -925;

// The own base's reading: its own kinds only, clamped into the map and snapped to the tiles.
const baseString::Rules kOwnBaseRules{"loadData", true, true, true};

// A piece of the user data query: a field code and what it appends.
struct QueryPiece {
    int code;
    std::string (*value)();
};
std::string gemValue() { return "&gem=" + std::to_string(GameManager::getInstance()->getGem()); }
std::string goldValue() { return "&gold=" + std::to_string(GameManager::getInstance()->getCoin()); }
std::string treeValue() { return "&tree=" + std::to_string(GameManager::getInstance()->getTree()); }
std::string buildingsValue() { return "&buildings=" + storeKey::get(storeKey::kBuildings); }
std::string inventoryValue() { return "&inventory=" + storeKey::get(storeKey::kUnitInventoryText); }
std::string deckValue() { return "&deck=" + storeKey::get(storeKey::kUnitDeckText); }
std::string hireOfferValue() {
    return "&search_state=" + storeKey::get(storeKey::kSearchState) +
           "&search_items=" + storeKey::get(storeKey::kSearchUnits);
}
const QueryPiece kQueryPieces[] = {
    {BattleHud::kGemField, gemValue},           {BattleHud::kGoldField, goldValue},
    {BattleHud::kTreeField, treeValue},         {BattleHud::kBuildingsField, buildingsValue},
    {BattleHud::kInventoryField, inventoryValue}, {BattleHud::kDeckField, deckValue},
    {BattleHud::kHireOfferField, hireOfferValue},
};

// The label over a busy object as loading shows it.
baseString::BusyLabel loadedBusyLook(const HelloWorld* world) {
    const float scale = world ? world->imageScale : 0.5f;
    return {"Upgrade...", 60 * scale - 1, 20 * scale, 1};
}

}  // namespace

// ---------------------------------------------------------------- writing

void BattleHud::updateBuildingsSaveData() {
    const std::string text = baseString::write(buildings);
    log("saveBuildings");
    log("strEquipped: %s", text.c_str());
    // A village of one object or none is no village to keep: the stored one stays.
    if (buildings.size() >= 2) storeKey::set(storeKey::kBuildings, text);
}

std::string BattleHud::buildUserDataQuery(const std::vector<int>& fieldCodes) {
    std::string text;
    for (int code : fieldCodes)
        for (const QueryPiece& piece : kQueryPieces)
            if (piece.code == code) text += piece.value();
    if (!text.empty()) text.erase(0, 1);  // the leading "&"
    return text;
}

void BattleHud::saveUserData(std::vector<int>& fieldCodes, const std::string& extra) {
    std::string text = buildUserDataQuery(fieldCodes);
    if (!extra.empty()) text += (text.empty() ? "" : "&") + extra;
    fieldCodes.clear();
    if (text.empty()) {
        log("save data: no field to save");
        return;
    }
    TolvaneServerManager::getInstance()->saveUserData(text);
    log("save data: %s", text.c_str());
}

// ---------------------------------------------------------------- loading

void BattleHud::loadData() {
    if (isLeaving) return;  // nothing of a load runs once the base is leaving
    HelloWorld* w = world();
    if (!w || !w->theMap) {
        log("loadData: the base has no map; nothing is loaded");
        return;
    }
    const bool invalidate = storeKey::get(storeKey::kBattleDataInvalidate);
    mapSize = w->theMap->getMapSize();
    const std::string text = storeKey::get(storeKey::kBuildings);
    log("loadData strEquipped: %s", text.c_str());
    if (Node* trophy = find(hudLayer, "btnTrophy"))
        LayoutLookup::setNodeText(find(trophy, "lbl"), std::to_string(storeKey::get(storeKey::kTrophy)));

    if (text.empty() && !storeKey::get(storeKey::kBattleTutorialDone)) {
        // A new player: the starting base, stored and sent at once.
        layStartingBase(true);
        updateBuildingsSaveData();
        std::vector<int> codes = {kBuildingsField};
        saveUserData(codes);
        schedule([this](float dt) { updateUI(dt); }, kTickSeconds, kUIKey);
        return;
    }

    const std::vector<baseString::Placement> records = baseString::read(text, mapSize, kOwnBaseRules);
    const bool hasCastle = baseString::countOf(records, UnitType::kCastle) > 0;
    if (!hasCastle && !castleRefetched) {
        // A base without a castle is no base: the server's copy is asked for once more.
        log("loadData: the base has no castle; its record is fetched again");
        castleRefetched = true;
        isLoadAllUserDataRequested = true;  // the indicator stays up until the reply is loaded
        TolvaneServerManager::getInstance()->getAllUserData();
        return;
    }
    // A tree's legal job length counts every lumber mill of the village, those after it in the text too.
    const int mills = baseString::countOf(records, UnitType::kLumberMill);
    bool jobCut = false;
    for (const baseString::Placement& p : records) placeLoaded(p, mills, jobCut);
    if (!hasCastle) {
        // Still none: the starting buildings, so that nobody is locked out; the army stays.
        log("loadData: the base still has no castle; the starting buildings are laid out");
        layStartingBase(false);
    }
    if (!hasCastle || jobCut) {
        updateBuildingsSaveData();
        std::vector<int> codes = {kBuildingsField};
        saveUserData(codes);
    }
    if (!TolvaneServerManager::getInstance()->timeEstablished) jobTimesWaitForClock = true;

    updateHero();
    inventoryCountMax = storeKey::get(storeKey::kCastleLevel) * kInventoryPerCastleLevel + kInventoryBase;
    loadInventory();
    loadDeck(invalidate);
    w->resetPathState();
    loadWorkers();
    storeKey::set(storeKey::kBattleDataInvalidate, false);
    schedule([this](float dt) { updateUI(dt); }, kTickSeconds, kUIKey);
}

Movable* BattleHud::placeLoaded(const baseString::Placement& p, int lumberMills, bool& jobCut) {
    HelloWorld* w = world();
    GameManager* gm = GameManager::getInstance();
    const int type = p.record.unitType;
    EnemyBase* unit = w->createUnit(type, Movable::kPlayerSide, isBuilding(type), p.position, gm->getUnitName(type),
                                    1, w->getSpriteNameForUnit(type));
    if (!unit) return nullptr;
    if (type == UnitType::kCastle) {
        storeKey::set(storeKey::kCastleLevel, p.record.level);
        inventoryCountMax = p.record.level * kInventoryPerCastleLevel + kInventoryBase;
        castlePos = p.position;
    }
    if (!unit->isBuilding) {
        setupNonBuilding(unit);
        return unit;
    }
    unit->setPosition(p.standing());
    unit->buildingCompleteTime = p.record.endTime;
    unit->unitState = p.record.unitState;
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    const double legal = legalJobLength(type, p.record.level, lumberMills);
    if (unit->unitState == Movable::kStateNormal)
        unit->buildingCompleteTimeLeft = 0;
    else if (server->timeEstablished)
        jobCut |= baseString::restoreJobTime(unit, server->getCurrentTimeT(), legal, "loadData");
    else
        unit->buildingCompleteTimeLeft = legal;  // until the clock has a time and the tick restores it
    setupBuilding(unit);
    unit->level = p.record.level;
    w->setOccupy(p.corner, p.width, p.height, true, unit);
    unit->setLocalZOrder(-static_cast<int>(p.standing().y));
    buildings.pushBack(unit);
    baseString::showBusy(w, unit, loadedBusyLook(w));
    if (unit->unitState == Movable::kStateUpgrading) addUpgradeEffect(unit, true);
    return unit;
}

void BattleHud::layStartingBase(bool newPlayer) {
    HelloWorld* w = world();
    if (!w || !w->theMap) return;
    for (const StartSpot& start : kStartSpots) {
        // A base that lost its castle keeps its mines.
        if (!newPlayer && start.type == UnitType::kGoldMine && countOf(UnitType::kGoldMine) > 0) continue;
        baseString::Placement wanted;
        wanted.record.unitType = start.type;
        const Size footprint = GameManager::getInstance()->getBuildingOccupySize(start.type);
        wanted.width = static_cast<int>(footprint.width);
        wanted.height = static_cast<int>(footprint.height);
        // The object is created half a tile short of the spot on an odd side and then stands on it.
        const Vec2 oddShift = wanted.standing();  // from position (0, 0)
        wanted.position = start.position - oddShift;
        wanted.corner = start.corner;
        wanted.firstTile = w->getCoordinateFromPosition(start.corner);
        // Its tile as the base string writes it, where the search for a free spot starts when it is taken.
        wanted.record.x = float(int(start.position.x) / baseString::kTile);
        wanted.record.y = float(int(start.position.y) / baseString::kTile);
        baseString::Placement p;
        if (!findFreePlacement(wanted, p)) {
            log("layStartingBase: no room on the map for a building of type %d", start.type);
            continue;
        }
        bool noJob = false;
        Movable* building = placeLoaded(p, 0, noJob);
        if (building && start.type == UnitType::kGoldMine) building->setLocalZOrder(kStartMineZOrder);
    }
    storeKey::set(storeKey::kCastleLevel, 0);
    inventoryCountMax = kInventoryBase;
    if (!newPlayer) return;
    checkTutorial();
    for (int row = kStartTreeFirstRow; row >= kStartTreeLastRow; --row)
        for (int column : kStartTreeColumns) addTreeToMap(column, row);
}

bool BattleHud::findFreePlacement(const baseString::Placement& wanted, baseString::Placement& found) {
    HelloWorld* w = world();
    auto isFree = [&](const baseString::Placement& p) {
        if (p.firstTile.x < 0 || p.firstTile.y < 0 || p.firstTile.x + float(p.width) > mapSize.width ||
            p.firstTile.y + float(p.height) > mapSize.height)
            return false;
        for (int i = 0; i < p.width; ++i)
            for (int j = 0; j < p.height; ++j)
                if (!w->isThisSpotAvailable(p.firstTile + Vec2(float(i), float(j)))) return false;
        return true;
    };
    if (isFree(wanted)) {
        found = wanted;
        return true;
    }
    // Taken: the free spot nearest to it, by whole tiles.
    bool any = false;
    float best = 0;
    for (int y = 0; y < int(mapSize.height); ++y) {
        for (int x = 0; x < int(mapSize.width); ++x) {
            UnitInfo record = wanted.record;
            record.x = float(x);
            record.y = float(y);
            baseString::Placement p;
            if (!baseString::locate(record, mapSize, kOwnBaseRules, p) || !isFree(p)) continue;
            const float d = std::hypot(float(x) - wanted.record.x, float(y) - wanted.record.y);
            if (any && d >= best) continue;
            any = true;
            best = d;
            found = p;
        }
    }
    return any;
}

void BattleHud::loadInventory() {
    GameManager* gm = GameManager::getInstance();
    selectedUnitInfo = nullptr;
    unitInfoListInventory.clear();
    // Every record is kept: the capacity limits what may be added, not what the player has.
    for (const Value& piece : GameManager::split(storeKey::get(storeKey::kUnitInventoryText), "_")) {
        const std::string& text = piece.asString();
        if (text.empty()) continue;
        std::optional<UnitInfo> record = gm->getUnitInfoFromString(text);
        if (!record) continue;  // the record reader has said why
        if (record->unitType < 0) {
            log("loadData: inventory record \"%s\" holds no unit; skipped", text.c_str());
            continue;
        }
        unitInfoListInventory.push_back(std::make_unique<UnitInfo>(*record));
    }
    storeKey::set(storeKey::kDeckSaveReturnToIndividualSystem, true);
    updateInventorySaveData();
}

void BattleHud::loadDeck(bool fromText) {
    HelloWorld* w = world();
    GameManager* gm = GameManager::getInstance();
    for (Movable* figure : unitsDeck) w->removeCharacter(dynamic_cast<EnemyBase*>(figure));
    unitsDeck.clear();
    unitInfoListDeck.clear();
    std::vector<UnitInfo> records;
    if (fromText) {
        records = gm->getUnitListFromString(storeKey::get(storeKey::kUnitDeckText));
    } else {
        records = gm->getBattleUnitDeck();
        if (records.empty()) log("***unit deck 0");
    }
    for (const UnitInfo& record : records) {
        EnemyBase* unit = getUnitFromInfo(&record);
        if (!unit) continue;
        Vec2 pos;
        if (record.x > baseString::kTileCoordinateLimit || record.y > baseString::kTileCoordinateLimit)
            pos = Vec2(record.x / 2, record.y / 2);
        else if (fromText)
            pos = Vec2(record.x * baseString::kTile, record.y * baseString::kTile);
        else
            pos = w->getPositionFromTileCoordinate(static_cast<int>(record.x), static_cast<int>(record.y));
        // Stored tiles are outside input: a figure stands on the map whatever they say.
        unit->setPosition(baseString::clampIntoMap(pos, mapSize));
        w->addUnit(unit, true);
        unit->setLocalZOrder(HelloWorld::depthOf(unit));
        unitsDeck.pushBack(unit);
        unitInfoListDeck.push_back(std::make_unique<UnitInfo>(record));
    }
    if (fromText) {
        storeKey::set(storeKey::kDeckSaveReturnToIndividualSystem, true);
        updateDeckSaveData(false);
    }
}

void BattleHud::loadWorkers() {
    workerCount = workersAtLoad();
    updateAvailableWorkerCount();
}
