/*
 * Reduces a running battle to one 32-bit number, or spells out the same words as text. Both public
 * functions run the same walk, so the text holds exactly what was hashed, in the same order. Each
 * list is sorted by unitID before it is fed in, because two devices may hold equal units in a
 * different list order.
 */
#include "battle/StateHash.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "battle/HelloWorld.h"
#include "units/EnemyBase.h"

using namespace engine;

namespace {

// FNV-1a over 32-bit words, byte by byte, so the hash is the same on every machine. With a
// text, every word is also written out (the state in words, to find where two devices part).
class Hasher {
public:
    explicit Hasher(std::string* text = nullptr) : _text(text) {}
    void line() {
        if (_text) *_text += '\n';
    }
    // The other overloads all end here. Shifts pick the bytes, lowest first, so the machine's byte
    // order plays no part: 0x12345678 is hashed as 78, 56, 34, 12.
    void add(uint32_t word) {
        if (_text) {
            char hex[12];
            std::snprintf(hex, sizeof hex, "%08x ", word);
            *_text += hex;
        }
        for (int i = 0; i < 4; ++i) {
            _hash ^= (word >> (8 * i)) & 0xffu;
            _hash *= 16777619u;
        }
    }
    void add(int value) { add(uint32_t(value)); }
    void add(bool value) { add(uint32_t(value ? 1 : 0)); }
    // Hashes the exact bits without rounding, so even the smallest drift in a position changes the
    // result.
    void add(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
    void add(uint64_t value) {
        add(uint32_t(value));
        add(uint32_t(value >> 32));
    }
    uint32_t value() const { return _hash; }

private:
    std::string* _text;
    uint32_t _hash = 2166136261u;
};

// Sorts a copy of the pointers and leaves the world's list alone; units with equal ids keep their
// list order.
std::vector<EnemyBase*> byID(const Vector<EnemyBase*>& list) {
    std::vector<EnemyBase*> sorted(list.begin(), list.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const EnemyBase* a, const EnemyBase* b) { return a->unitID < b->unitID; });
    return sorted;
}

// How far a builder's construction has got: the elapsed time of its completion action.
float constructionProgress(const Movable& unit) {
    if (!unit.isBuildingABuilding) return 0;
    auto* action = dynamic_cast<ActionInterval*>(unit.getActionByTag(Movable::kConstructionTag));
    return action ? float(action->getElapsed()) : 0;
}

// The size goes in ahead of the units, so a unit that changes sides alters the hash.
void addSide(Hasher& h, const Vector<EnemyBase*>& side) {
    h.add(int(side.size()));
    for (const EnemyBase* unit : byID(side)) {
        h.line();
        h.add(unit->unitID);
        h.add(unit->unitType);
        h.add(unit->getPositionX());
        h.add(unit->getPositionY());
        h.add(unit->energy);
        h.add(unit->unitAct);
        h.add(unit->unitActDetail);
        const Movable* target = unit->target.get();
        // A unit without a live target hashes -1.
        h.add(target ? target->unitID : -1);
        // Packs both loads into one word: gold 1, tree 2, both 3.
        h.add(int(unit->isCarryingGold) | int(unit->isCarryingTree) << 1);
        h.add(unit->isBuildingComplete);
        h.add(constructionProgress(*unit));
    }
}

uint32_t hashState(const HelloWorld& world, bool hostIsOwn, std::string* text) {
    Hasher h(text);
    h.add(world.gameFrameTimer);
    h.add(world.simRandom.state());
    // The guest's own heroArray is the second side, so the guest swaps the two lists to feed them
    // in the host's order.
    addSide(h, hostIsOwn ? world.heroArray : world.enemyArray);
    addSide(h, hostIsOwn ? world.enemyArray : world.heroArray);
    h.add(int(world.mutualArray.size()));
    for (const EnemyBase* object : byID(world.mutualArray)) {
        h.line();
        h.add(object->unitID);
        h.add(object->unitType);
        h.add(object->energy);
    }
    return h.value();
}

}  // namespace

uint32_t battleStateHash(const HelloWorld& world, bool hostIsOwn) { return hashState(world, hostIsOwn, nullptr); }

std::string battleStateText(const HelloWorld& world, bool hostIsOwn) {
    std::string text;
    hashState(world, hostIsOwn, &text);
    return text;
}
