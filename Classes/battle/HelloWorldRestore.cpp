// Restore of a saved match from its slot ("savedData%d", "savedDataExtra%d"):
// time, resources, camera, every object with its hit points, production and
// script state, footprints and decorations, the difficulty and the fog.
// The settings store may hold anything, so both strings are checked whole
// before the world changes: a damaged record is refused with a log line and
// the slot restores nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Log.h"
#include "battle/Fog.h"
#include "battle/HelloWorld.h"
#include "core/GameManager.h"
#include "storage/UserDefault.h"
#include "tilemap/TMXLayer.h"

using namespace engine;

namespace {

constexpr size_t kHeadValues = 6;
constexpr size_t kRecordValues = 21;
constexpr int kLastUnitType = 91;
constexpr int kQueuePlaces = 5;

struct SavedObject {
    int type = 0;
    std::string frame;
    int maxEnergy = 0, energy = 0;
    std::string name;
    int side = 0, x = 0, y = 0;
    bool building = false;
    int scheduledAttackTime = 0;
    bool alli = false, canFindTarget = false;
    int productUnit = 0, productCount = 0, productTime = 0;
    int queue[kQueuePlaces] = {};
    bool zombie = false;
};

struct SavedMatch {
    int lastTick = 0, gold = 0, lumber = 0, layerX = 0, layerY = 0;
    std::vector<SavedObject> objects;
    int difficulty = 0;  // an absent extra record reads as 0
    std::string fogDigits;
};

bool toInt(const std::string& text, int& value) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    if (i == text.size() || text.size() - i > 9) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    value = std::atoi(text.c_str());
    return true;
}

// The engine's value type writes booleans as "true"/"false"; older records carry "1"/"0".
bool toBool(const std::string& text, bool& value) {
    if (text == "true" || text == "1") value = true;
    else if (text == "false" || text == "0") value = false;
    else return false;
    return true;
}

std::vector<std::string> values(const std::string& text) {
    std::vector<std::string> out;
    for (const Value& v : GameManager::split(text, ",")) out.push_back(v.asString());
    return out;
}

bool parseObject(const std::vector<std::string>& v, size_t at, SavedObject& o, std::string& why) {
    auto bad = [&](const char* field) {
        why = "object at value " + std::to_string(at) + ": bad " + field + " \"" + v[at] + "\"";
        return false;
    };
    int side = 0;
    if (!toInt(v[at], o.type) || o.type < 0 || o.type > kLastUnitType) return bad("unit type");
    o.frame = v[at + 1];
    o.name = v[at + 4];
    if (!toInt(v[at + 2], o.maxEnergy) || !toInt(v[at + 3], o.energy) || o.maxEnergy < 0 || o.energy < 0)
        return bad("energy");
    if (!toInt(v[at + 5], side) || side < 0 || side > 3) return bad("side");
    o.side = side;
    if (!toInt(v[at + 6], o.x) || !toInt(v[at + 7], o.y)) return bad("position");
    if (!toBool(v[at + 8], o.building) || !toBool(v[at + 10], o.alli) || !toBool(v[at + 11], o.canFindTarget) ||
        !toBool(v[at + 20], o.zombie))
        return bad("flag");
    if (!toInt(v[at + 9], o.scheduledAttackTime) || !toInt(v[at + 12], o.productUnit) ||
        !toInt(v[at + 13], o.productCount) || !toInt(v[at + 14], o.productTime))
        return bad("schedule");
    for (int i = 0; i < kQueuePlaces; ++i)
        if (!toInt(v[at + 15 + size_t(i)], o.queue[i]) || o.queue[i] < -1 || o.queue[i] > kLastUnitType)
            return bad("production queue");
    return true;
}

bool parseSavedMatch(const std::string& data, const std::string& extra, size_t fogCells, SavedMatch& m,
                     std::string& why) {
    std::vector<std::string> v = values(data);
    // Every value is followed by ","; the piece after the last one is empty.
    if (!v.empty() && v.back().empty()) v.pop_back();
    if (v.size() < kHeadValues) {
        why = "only " + std::to_string(v.size()) + " values";
        return false;
    }
    if ((v.size() - kHeadValues) % kRecordValues != 0) {
        why = "a cut object record (" + std::to_string(v.size()) + " values)";
        return false;
    }
    if (!toInt(v[1], m.lastTick) || m.lastTick < 0 || !toInt(v[2], m.gold) || m.gold < 0 ||
        !toInt(v[3], m.lumber) || m.lumber < 0 || !toInt(v[4], m.layerX) || !toInt(v[5], m.layerY)) {
        why = "bad time, resources or camera";
        return false;
    }
    for (size_t at = kHeadValues; at + kRecordValues <= v.size(); at += kRecordValues) {
        SavedObject o;
        if (!parseObject(v, at, o, why)) return false;
        m.objects.push_back(o);
    }

    std::vector<std::string> e = values(extra);
    if (!e.empty() && !e[0].empty()) {
        if (!toInt(e[0], m.difficulty) || m.difficulty < 0 || m.difficulty > 3) {
            why = "bad difficulty \"" + e[0] + "\"";
            return false;
        }
    }
    if (e.size() > 1) {
        for (char c : e[1])
            if (c < '0' || c > '3') {
                why = "bad fog digit '" + std::string(1, c) + "'";
                return false;
            }
        if (e[1].size() >= fogCells) m.fogDigits = e[1];
    }
    return true;
}

// Footprint and decoration by building type.
struct Footprint {
    int type;
    Vec2 offset;
    int width, height;
    bool scaled;
};
const Footprint kFootprints[] = {
    {28, {-50, 0}, 2, 2, true},    {29, {-150, 50}, 4, 3, true},  {8, {-100, 100}, 3, 3, true},
    {9, {-100, 0}, 3, 2, true},    {10, {-100, 100}, 3, 3, true}, {5, {-100, 100}, 3, 3, true},
    {11, {-100, 100}, 3, 3, true}, {6, {-100, 100}, 3, 3, true},  {7, {-150, 100}, 4, 3, true},
    {32, {-150, 100}, 4, 3, true}, {12, {-50, 0}, 2, 2, false},   {42, {-50, 50}, 2, 2, true},
    {41, {-100, 100}, 3, 3, true}, {43, {-100, 100}, 3, 3, true}, {46, {-100, 50}, 3, 2, true},
};
const int kProducers[] = {8, 5, 6, 7, 32, 42, 41, 43};

}  // namespace

void HelloWorld::loadGame() {
    GameManager* gm = GameManager::getInstance();
    UserDefault* store = UserDefault::getInstance();
    char key[32];
    std::snprintf(key, sizeof key, "savedData%d", gm->loadingSlot);
    const std::string data = store->getStringForKey(key);
    std::snprintf(key, sizeof key, "savedDataExtra%d", gm->loadingSlot);
    const std::string extra = store->getStringForKey(key);

    SavedMatch m;
    std::string why;
    if (!parseSavedMatch(data, extra, fogArray.size(), m, why)) {
        log("saved match of slot %d refused: %s", gm->loadingSlot, why.c_str());
        return;
    }

    lastTick = m.lastTick;
    gameTimer = float(m.lastTick);
    addGold(m.gold);
    addLumber(m.lumber);
    setPosition(Vec2(float(m.layerX), float(m.layerY)));

    for (const SavedObject& o : m.objects) {
        std::string frame = o.frame;
        if (o.type == 22) {
            char tree[32];
            std::snprintf(tree, sizeof tree, "tree2_%d.png", rand() % 5);
            frame = tree;
        }
        const Vec2 at(float(o.x), float(o.y));
        EnemyBase* unit = createUnit(o.type, o.side, o.building, at, o.name, 1, frame);
        if (!unit) continue;
        unit->maxEnergy = o.maxEnergy;
        unit->energy = o.energy;
        if (unit->energy < unit->maxEnergy) unit->updateEnergy();
        unit->scheduledAttackTime = o.scheduledAttackTime;
        unit->isAlli = o.alli;
        unit->canFindTarget = o.canFindTarget;
        unit->scheduledProductUnit = o.productUnit;
        unit->scheduledProductUnitCount = o.productCount;
        unit->scheduledProductTime = o.productTime;
        unit->isBuildingComplete = true;
        for (int queued : o.queue)
            if (queued >= 0) unit->queueUnit(queued);
        unit->isZombie = o.zombie;

        for (const Footprint& f : kFootprints) {
            if (f.type != o.type) continue;
            setOccupy(at + (f.scaled ? f.offset * imageScale : f.offset), f.width, f.height, true, unit);
            const bool producer = std::find(std::begin(kProducers), std::end(kProducers), o.type) != std::end(kProducers);
            if (producer) unit->startProductSchedule();
        }
        switch (o.type) {
            case 28:
            case 12: unit->canFindTarget = true; break;
            case 29: addBuildingDeco(unit, "redFlag0.png", "redFlag", Vec2(232, 335)); break;
            case 9:
                if (o.side == 0) {
                    addFoodMax(getFoodGive(9));
                    unit->schedule([unit](float dt) { unit->makingSmoke(dt); }, 1.7f, "makingSmoke");
                    unit->smokePoint = at + Vec2(-18, 110) * imageScale;
                }
                break;
            case 5: addBuildingDeco(unit, "airportPropeller0.png", "propeller", Vec2(134, 206)); break;
            case 11: unit->setTag(0); break;
            case 7:
            case 32:
                if (o.side == 0) addFoodMax(getFoodGive(7));
                if (o.type == 7)
                    addBuildingDeco(unit, stageIndex >= 12 ? "redFlag0.png" : "blueFlag0.png",
                                    stageIndex >= 12 ? "redFlag" : "blueFlag",
                                    stageIndex >= 12 ? Vec2(232, 335) : Vec2(192, 255));
                break;
            case 30:
            case 31:
                unit->oneSec = 1 + 0.1f * float(rand() % 10);
                unit->extraSpeed -= rand() % 60;
                break;
            case 22:
                unit->canMove = false;
                setTileGID(decoLayer, 49, getCoordinateFromPosition(at));
                break;
            default: break;
        }
    }

    difficultyMode = m.difficulty;
    gameMode = m.difficulty;
    if (!m.fogDigits.empty()) {
        for (size_t i = 0; i < fogArray.size(); ++i) {
            Fog* fog = fogArray.at(i);
            fog->appliedState = m.fogDigits[i] - '0';
            if (fog->appliedState == 1) fog->newState = 3;
        }
        processNewFogState();
    }
}
