// The player record download: the whole record or chosen fields of it, one
// reply handler writing every field that came back, and the own-rank request.
#include <cstdio>
#include <cstdlib>

#include "homebase/BattleHud.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "common/UnitInfo.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"

using namespace engine;
using namespace engine::network;

namespace {

// The whole record, in the order the server expects them.
const char* const kAllFields[] = {"name",      "trophy",         "arena_clr_cnt", "stage_clr_idx",
                                  "buildings", "inventory",      "deck",          "hdck",
                                  "hivt",      "gem",            "gold",          "tree",
                                  "spc_units", "defence_record", "search_state",  "search_items",
                                  "attend",    "gift_day",       "post",          "ban",
                                  "shield_end", "first_launch_date", "heropos",    "worker_bought",
                                  "fusion"};

// Text members stored as received under a settings key.
struct StoredText {
    const char* member;
    storeKey::TextKey key;
    size_t minLength;  // shorter texts leave the stored value alone
};

// Year, month and day of a date text that starts like a server time text;
// false when the text is too short or the fields are no numbers.
bool readDate(const std::string& text, int& year, int& monthNumber, int& dayNumber) {
    // Ten characters cover the year at 0, the month at 5 and the day at 8; the separators at 4 and
    // 7 are not looked at. The check also keeps substr within the text, as it throws when its
    // start lies past the end.
    if (text.size() < 10) return false;
    char* end = nullptr;
    // strtol stops at the first character it can't use, so an end pointer on the terminator shows
    // that the whole piece was a number: "07" gives 7 in base 10, "3x" is refused.
    auto field = [&](size_t pos, size_t len, int& out) {
        std::string part = text.substr(pos, len);
        out = static_cast<int>(std::strtol(part.c_str(), &end, 10));
        return end && *end == '\0' && !part.empty();
    };
    // The first field that fails ends the reading and leaves the later outputs unset, so a caller
    // may use the three numbers only after true.
    return field(0, 4, year) && field(5, 2, monthNumber) && field(8, 2, dayNumber);
}

}  // namespace

// Builds a body such as "_id=...&name=1&trophy=1": the identity piece first, then each field name
// with the value 1. A new entry in kAllFields is requested without further change here, but is
// stored only once onGetUserDataComplete reads it.
void TolvaneServerManager::getAllUserData() {
    std::string body = getIDForPost();
    for (const char* field : kAllFields) {
        body += "&";
        body += field;
        body += "=1";
    }
    sendPost("getuserdata", body, &TolvaneServerManager::onGetUserDataComplete);
}

// The fields go into the body as given, without form encoding, so the caller passes finished
// "name=1" pairs joined by "&" and no leading "&".
void TolvaneServerManager::getUserData(const std::string& fields) {
    sendPost("getuserdata", getIDForPost() + "&" + fields, &TolvaneServerManager::onGetUserDataComplete);
}

// Each member is optional, because getUserData may have asked for a few fields: one that is
// missing or of the wrong type leaves the stored value as it was. The shared text and number keep
// their old content when a read fails, so they count only behind a read that returned true.
void TolvaneServerManager::onGetUserDataComplete(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc = getDocument(client, response);
    if (doc.IsNull()) {
        // An empty or unparsable body also ends up here after getDocument has set isOffline to
        // false, so both flags are set again.
        isServerFailed = true;
        isOffline = true;
        errorCode = kOwnRecordFailureCode;
        return;
    }
    // An error reply stores nothing, even if it carries record fields, and leaves errorCode
    // unchanged.
    if (hasMember(doc, "error")) {
        log("server data error: %s", errorText(doc).c_str());
        isServerFailed = true;
        isOffline = true;
        return;
    }
    isOffline = false;
    // The flag rises only if the initial download was requested, and it does so before the fields
    // below are stored.
    if (isInitUserDataRequested) isInitUserDataReceived = true;

    GameManager* gm = GameManager::getInstance();
    std::string text;
    int number = 0;

    // The record id is kept twice: storedRID reads the stored one for later requests, and savedRID
    // is the copy in memory.
    if (readString(doc, "_id", text)) {
        storeKey::set(storeKey::kRecordId, text);
        savedRID = text;
    }
    if (readString(doc, "name", text)) {
        storeKey::set(storeKey::kPlayerName, text);
        log("name: %s", text.c_str());
    }
    if (readInt(doc, "trophy", number)) storeKey::set(storeKey::kTrophy, number);
    // Progress only rises through this reply.
    if (readInt(doc, "arena_clr_cnt", number) && number > storeKey::get(storeKey::kArenaClearCount))
        storeKey::set(storeKey::kArenaClearCount, number);
    // With stage 12 stored, a reply of 9 changes nothing and 15 replaces it.
    if (readInt(doc, "stage_clr_idx", number) && number > storeKey::get(storeKey::kLastClearStage))
        storeKey::set(storeKey::kLastClearStage, number);
    if (readString(doc, "spc_units", text)) storeKey::set(storeKey::kSpecialUnits, text);
    if (readInt(doc, "gold", number)) gm->setCoin(number);
    if (readInt(doc, "tree", number)) gm->setTree(number);
    if (readInt(doc, "gem", number)) gm->setGem(number);

    static const StoredText kLists[] = {
        {"buildings", storeKey::kBuildings, 1},
        {"inventory", storeKey::kUnitInventoryText, 2},
        {"deck", storeKey::kUnitDeckText, 2},
    };
    // The minimum length stops a blank list from wiping the device's: buildings needs one
    // character, inventory and deck need two.
    for (const StoredText& entry : kLists)
        if (readString(doc, entry.member, text) && text.size() >= entry.minLength) storeKey::set(entry.key, text);

    // Positions come as x/y pairs joined by "_": "3/4_5/6" stores x 3, y 4 at index 0 and x 5, y 6
    // at index 1.
    if (readString(doc, "heropos", text) && !text.empty()) {
        int index = 0;
        for (const Value& piece : GameManager::split(text, "_")) {
            ValueVector fields = GameManager::split(piece.asString(), "/");
            // A piece with fewer than two fields uses up no index, so the pairs that are stored
            // stay consecutive.
            if (fields.size() < 2) continue;
            storeKey::set(storeKey::kHeroPosX, getIntIfUndefineZero(fields[0].asString()), index);
            storeKey::set(storeKey::kHeroPosY, getIntIfUndefineZero(fields[1].asString()), index);
            ++index;
        }
    }
    // The hero deck is kept both as the received text and as the unit list parsed from it, so the
    // two are written together; an empty text leaves both alone. The hero inventory below follows
    // the same rule.
    if (readString(doc, "hdck", text) && !text.empty()) {
        storeKey::set(storeKey::kHeroDeckText, text);
        std::vector<UnitInfo> list = gm->getUnitListFromString(text);
        gm->saveHeroDeck(list);
    }
    if (readString(doc, "hivt", text) && !text.empty()) {
        storeKey::set(storeKey::kHeroInventoryText, text);
        std::vector<UnitInfo> list = gm->getUnitListFromString(text);
        gm->saveHeroInventory(list);
    }

    static const StoredText kTexts[] = {
        {"defence_record", storeKey::kDefenceRecord, 0},
        {"search_state", storeKey::kSearchState, 0},
        {"search_items", storeKey::kSearchUnits, 0},
    };
    // This loop doesn't test minLength, so an empty text here does clear the stored value.
    for (const StoredText& entry : kTexts)
        if (readString(doc, entry.member, text)) storeKey::set(entry.key, text);

    // The four fusion slots, as the base's fusion saves them; a record without them leaves the device's.
    if (readString(doc, "fusion", text) && !text.empty()) BattleHud::storeFusionText(text);
    if (readString(doc, "post", text)) postBoxConent = text;
    if (readInt(doc, "ban", number)) {
        isBannedUser = number == 1;
        log("ban: %d", number);
    }
    // kAllFields doesn't list rewarded_index, last_launch_date or monthlyEvent, so getAllUserData
    // doesn't ask for them; they are stored whenever a reply has them.
    if (readInt(doc, "rewarded_index", number)) {
        gm->rewardedCode = number;
        log("get user data rewarded_index: %d", number);
    }
    if (readString(doc, "shield_end", text)) storeKey::set(storeKey::kShieldEndTime, text);
    // Bought workers stay bought: the record only ever adds them back.
    if (readInt(doc, "worker_bought", number) && number == 1) storeKey::set(storeKey::kWorkerBought, true);
    if (readString(doc, "last_launch_date", text)) storeKey::set(storeKey::kLastLaunchDate, text);
    // The event text replaces the stored one only while the invalidate setting is on.
    if (readString(doc, "monthlyEvent", text) && storeKey::get(storeKey::kMonthlyEventInvalidate))
        storeKey::set(storeKey::kMonthlyEventInfo, text);
    if (readString(doc, "first_launch_date", text)) {
        storeKey::set(storeKey::kFirstLaunchDate, text);
        std::string now;
        int y1, m1, d1, y2, m2, d2;
        // The day count runs from the first launch to the time in the same reply, not to the
        // device's clock. A reply without "time" keeps the old count.
        if (readString(doc, "time", now)) {
            if (readDate(text, y1, m1, d1) && readDate(now, y2, m2, d2))
                storeKey::set(storeKey::kDayCount, gm->getDayDiff(y1, m1, d1, y2, m2, d2));
            else
                log("get user data: first_launch_date \"%s\" or time \"%s\" is no date; day count kept",
                    text.c_str(), now.c_str());
        }
    }

    // The HUD and the title are told last, when all fields are stored, and either may be absent.
    // The failure returns above skip both.
    if (BattleHud* hud = gm->battleHud) hud->networkStateGetData = BattleHud::kReplyApplied;
    if (Title* title = gm->titleLayer) title->onUserDataArrived();
}

// Text that doesn't start with a number gives 0, as strtol does. The limits matter where long is
// wider than int: "3000000000" becomes 2147483647 instead of wrapping in the cast.
int TolvaneServerManager::getIntIfUndefineZero(const std::string& text) {
    if (text == "undefined") return 0;
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > 2147483647L) return 2147483647;
    if (value < -2147483647L - 1) return -2147483647 - 1;
    return static_cast<int>(value);
}

// The player is named by requestedID alone; the stored record id isn't sent.
void TolvaneServerManager::getMyRank(int trophy) {
    sendPost("getrank", "id=" + formEncode(requestedID) + "&trophy=" + std::to_string(trophy),
             &TolvaneServerManager::onGetMyRankComplete);
}

void TolvaneServerManager::onGetMyRankComplete(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    // Without a document the HUD's rank and its received flag stay as they are. An error reply
    // passes, since stopOnError is false, and shows 999 if it has no usable result.
    if (!openReply(client, response, doc, false)) return;
    BattleHud* hud = GameManager::getInstance()->battleHud;
    if (!hud) return;
    int result = 0;
    // The result counts from 0 and the shown rank from 1, so 0 becomes 1. The upper bound keeps
    // the addition from overflowing; a missing or mistyped result reads as 999.
    hud->myRank = readInt(doc, "result", result) && result < 2147483647 ? result + 1 : 999;
    hud->networkStateGetData = BattleHud::kReplyApplied;
    hud->isMyRankReceived = true;
}
