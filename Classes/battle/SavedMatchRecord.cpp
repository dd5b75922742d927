/*
 * Turns the comma-separated text of a save slot into a match, or into just the slot's head. The
 * full reader checks the number of values first, then the head values, then each object record,
 * and last the extra text with difficulty and fog. It stops at the first bad value and leaves the
 * reason in the caller's string. The head reader gives no reason: a head it cannot read comes back
 * as an unused slot.
 */
#include "battle/SavedMatchRecord.h"

#include "battle/FieldText.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "units/UnitType.h"

namespace {

// The head is followed by whole object records, so a text of 48 values holds (48 - 6) / 21 = 2
// objects and one of 6 values holds none.
constexpr size_t kHeadValues = 6;
constexpr size_t kRecordValues = 21;
constexpr int kLastUnitType = UnitType::kLast;
constexpr int kQueuePlaces = SavedMatch::kQueuePlaces;

// The engine's value type writes booleans as "true"/"false"; older records carry "1"/"0".
bool toBool(const std::string& text, bool& value) {
    if (text == "true" || text == "1")
        value = true;
    else if (text == "false" || text == "0")
        value = false;
    else
        return false;
    return true;
}

// The world layer's position is written with decimals ("-1187.5000000"): its integer part,
// truncated toward zero, is what the world is placed at.
bool parseViewValue(const std::string& text, int& value) {
    const size_t point = text.find('.');
    if (point == std::string::npos) return parseWholeInt(text, value);
    // Digits after the point are checked though they are thrown away, so "12.x" is refused. "12."
    // has none to check and reads as 12.
    for (size_t i = point + 1; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::string whole = text.substr(0, point);
    // Refuses ".5" and "-.5", which leave no digit before the point.
    if (whole == "-" || whole.empty()) return false;
    return parseWholeInt(whole, value);  // "-0.5" reads 0
}

// Reads v[at] to v[at + 20] without testing the length; the caller must make sure that a whole
// record starts at `at`.
bool parseObject(const std::vector<std::string>& v, size_t at, SavedMatch::Object& o, std::string& why) {
    auto bad = [&](const char* field) {
        why = "object at value " + std::to_string(at) + ": bad " + field + " \"" + v[at] + "\"";
        return false;
    };
    int side = 0;
    if (!parseWholeInt(v[at], o.type) || o.type < 0 || o.type > kLastUnitType) return bad("unit type");
    o.frame = v[at + 1];
    o.name = v[at + 4];
    if (!parseWholeInt(v[at + 2], o.maxEnergy) || !parseWholeInt(v[at + 3], o.energy) || o.maxEnergy < 0 ||
        o.energy < 0)
        return bad("energy");
    if (!parseWholeInt(v[at + 5], side) || side < 0 || side > 3) return bad("side");
    o.side = side;
    if (!parseWholeInt(v[at + 6], o.x) || !parseWholeInt(v[at + 7], o.y)) return bad("position");
    if (!toBool(v[at + 8], o.building) || !toBool(v[at + 10], o.alli) || !toBool(v[at + 11], o.canFindTarget) ||
        !toBool(v[at + 20], o.zombie))
        return bad("flag");
    if (!parseWholeInt(v[at + 9], o.scheduledAttackTime) || !parseWholeInt(v[at + 12], o.productUnit) ||
        !parseWholeInt(v[at + 13], o.productCount) || !parseWholeInt(v[at + 14], o.productTime))
        return bad("schedule");
    // The five places are values 15 to 19 of the record, with the zombie flag after them. A place
    // may hold -1, which is refused as an object's own type.
    for (int i = 0; i < kQueuePlaces; ++i)
        if (!parseWholeInt(v[at + 15 + size_t(i)], o.queue[i]) || o.queue[i] < -1 || o.queue[i] > kLastUnitType)
            return bad("production queue");
    return true;
}

}  // namespace

// Values go into `m` as they are read and objects are appended, so pass a fresh SavedMatch and do
// not use it after a false return.
bool parseSavedMatch(const std::string& data, const std::string& extra, size_t fogCells, SavedMatch& m,
                     std::string& why) {
    std::vector<std::string> v = splitFields(data, ",");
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
    if (!parseWholeInt(v[1], m.lastTick) || m.lastTick < 0 || !parseWholeInt(v[2], m.gold) || m.gold < 0 ||
        !parseWholeInt(v[3], m.lumber) || m.lumber < 0 || !parseViewValue(v[4], m.layerX) ||
        !parseViewValue(v[5], m.layerY)) {
        why = "bad time, resources or camera";
        return false;
    }
    for (size_t at = kHeadValues; at + kRecordValues <= v.size(); at += kRecordValues) {
        SavedMatch::Object o;
        if (!parseObject(v, at, o, why)) return false;
        m.objects.push_back(o);
    }

    std::vector<std::string> e = splitFields(extra, ",");
    // A missing or empty difficulty is no error and leaves the field as it was.
    if (!e.empty() && !e[0].empty()) {
        if (!parseWholeInt(e[0], m.difficulty) || m.difficulty < 0 || m.difficulty > 3) {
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
        // Too few digits are no error either: fogDigits stays untouched and the match still loads.
        // The digits were checked before the length, so a bad one refuses even a short text.
        if (e[1].size() >= fogCells) m.fogDigits = e[1];
    }
    return true;
}

SavedSlotHead parseSavedSlotHead(const std::string& data, const std::string& extra) {
    SavedSlotHead head;
    // Only the text before the second comma is read: the objects are never parsed here.
    const size_t first = data.find(',');
    // For "3,1200,500,..." the second comma is at index 6, so "3,1200" is split: stage 3, time
    // 1200. Without a second comma the whole text is taken.
    const size_t second = first == std::string::npos ? std::string::npos : data.find(',', first + 1);
    std::vector<std::string> v = splitFields(data.substr(0, second), ",");
    int stage = 0, time = 0;
    // The stage may carry a minus sign, the time may not.
    if (v.size() < 2 || !parseWholeInt(v[0], stage) || !parseWholeInt(v[1], time, false)) return head;
    head.used = true;
    head.stage = stage;
    head.gameTime = time;
    std::vector<std::string> e = splitFields(extra.substr(0, extra.find(',')), ",");
    int difficulty = 0;
    // A bad difficulty keeps the default and the slot stays used, whereas parseSavedMatch refuses
    // the record for it.
    if (!e.empty() && parseWholeInt(e[0], difficulty) && difficulty >= 0 && difficulty <= 3) head.difficulty = difficulty;
    return head;
}

SavedSlotHead savedSlotHead(int slot) {
    return parseSavedSlotHead(storeKey::get(storeKey::kSavedMatch, slot), storeKey::get(storeKey::kSavedMatchExtra, slot));
}
