// The colosseum league (its ranking, the score post after a colosseum battle,
// the last season's result) and the base's shield. The ranking and the result
// go to the title's colosseum members while the title is up; the shield's end
// to the base HUD while it is up.
#include "homebase/BattleHud.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"

using namespace engine;
using namespace engine::network;

void TolvaneServerManager::getArenaRank() {
    sendPost("getarnrank", "_id=" + formEncode(storeKey::get(storeKey::kRecordId)),
             &TolvaneServerManager::onGetArenaComplete);
}

void TolvaneServerManager::sendArenaScore(int score) {
    std::string body = "_id=" + formEncode(storeKey::get(storeKey::kRecordId)) + "&score=" + std::to_string(score) +
                       "&name=" + formEncode(storeKey::get(storeKey::kPlayerName));
    // Before the first score of a season the player has no entry yet; the reply gives its id.
    const std::string entry = storeKey::get(storeKey::kArenaRecordId);
    if (!entry.empty()) body += "&arenarid=" + formEncode(entry);
    sendPost("arnsv", body, &TolvaneServerManager::onSaveUserData);
}

void TolvaneServerManager::getArenaReward() {
    // Any stored record id names the record here, one character included.
    const std::string rid = storeKey::get(storeKey::kRecordId);
    const std::string id = rid.empty() ? "id=" + formEncode(requestedID) : "_id=" + formEncode(rid);
    sendPost("getuserdata", id + "&arena_reward=1", &TolvaneServerManager::onGetArenaRewardComplete);
}

void TolvaneServerManager::addShield(int hours) {
    log("addshield %d", hours);
    sendPost("addshield",
             getBothIDsPiece() + "&hour=" + std::to_string(hours) +
                 "&gem=" + std::to_string(GameManager::getInstance()->getGem()),
             &TolvaneServerManager::onAddShieldComplete);
}

void TolvaneServerManager::onGetArenaComplete(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openCodedReply(client, response, doc, kArenaRankFailureCode, ErrorMark::kLogOnly)) return;
    std::string names;
    if (!readString(doc, "names", names)) {
        isServerFailed = true;
        isOffline = true;
        errorCode = kArenaRankMissingCode;
        return;
    }
    log("names: %s", storeKey::get(storeKey::kPlayerName).c_str());
    Title* title = GameManager::getInstance()->titleLayer;
    if (!title) return;
    if (!readInt(doc, "total", title->colosseumTotal) && !hasMember(doc, "total"))
        log("arena ranking without \"total\"; the player count is kept");
    readInt(doc, "you", title->colosseumMe);
    title->isColosseumRankInfoReceived = true;
    title->strRankInfo = names;
}

void TolvaneServerManager::onGetArenaRewardComplete(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openCodedReply(client, response, doc, kArenaRewardFailureCode, ErrorMark::kLogOnly)) return;
    Title* title = GameManager::getInstance()->titleLayer;
    if (!title) return;
    std::string record;
    if (!readString(doc, "arena_reward", record)) return;
    title->arenaRecord = record;
    title->isArenaRecordRecieved = true;
}

void TolvaneServerManager::onAddShieldComplete(HttpClient* client, HttpResponse* response) {
    log("onAddShieldComplete");
    rapidjson::Document doc;
    BattleHud* hud = GameManager::getInstance()->battleHud;
    if (!openCodedReply(client, response, doc, kShieldFailureCode, ErrorMark::kClearThenRaise)) {
        if (hud) hud->replyArrived(BattleHud::kShieldReply, true);
        return;
    }
    if (!hud) return;
    std::string end;
    bool granted = false;
    if (readString(doc, "result", end)) {
        if (isTimeText(end)) {
            hud->shieldEndTimeT = getTimeTFromStr(end);
            granted = true;
            log("shield end time: %s", end.c_str());
        } else {
            log("shield reply: \"%s\" is no server time; the shield's end is kept", end.c_str());
        }
    }
    // A reply without a new end gave no shield: what was paid for it comes back.
    hud->replyArrived(BattleHud::kShieldReply, !granted || hasMember(doc, "error"));
}
