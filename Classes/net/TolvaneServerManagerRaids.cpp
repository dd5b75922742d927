// Raid opponents and the base's trophy ranking: the matched opponent
// ("findmatch"), an opponent the player chose from the defence record or the
// ranking ("getuserdata" of that player, for revenge or a visit), and the top
// players. The opponent goes to GameManager's raid members, with the share of
// its gold and lumber that the raid can win (the loot pool).
//
// A reply never leaves a previous opponent's data behind: what a reply lacks
// reads as empty (or 0), so a raid is against this opponent or an empty base,
// never a mix with the last one.
#include <algorithm>
#include <cstdint>

#include "homebase/BattleHud.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "net/TolvaneServerManager.h"

using namespace engine;
using namespace engine::network;

namespace {

// Shares of the opponent's stored gold and lumber that the raid can win.
constexpr float kMatchedLootShare = 0.5f;
constexpr float kChosenLootShare = 0.3f;
constexpr int kChosenLootCap = 500;

// `amount` times `share` in single precision, truncated toward zero; a negative stored amount wins nothing.
int lootOf(int amount, float share) { return std::max(static_cast<int>(static_cast<float>(amount) * share), 0); }

// A member the reply must carry; missing or mistyped it reads as empty, with a log line.
std::string requiredText(const rapidjson::Value& doc, const char* name) {
    std::string text;
    if (!TolvaneServerManager::readString(doc, name, text) && !TolvaneServerManager::hasMember(doc, name))
        log("opponent reply without \"%s\"; taken as empty", name);
    return text;
}

// An unsigned 64-bit member; false when `doc` is no object or the member is missing or of another type.
bool readUint64(const rapidjson::Value& doc, const char* name, uint64_t& out) {
    if (!doc.IsObject()) return false;
    auto it = doc.FindMember(name);
    if (it == doc.MemberEnd() || !it->value.IsUint64()) return false;
    out = it->value.GetUint64();
    return true;
}

int requiredInt(const rapidjson::Value& doc, const char* name) {
    int number = 0;
    if (!TolvaneServerManager::readInt(doc, name, number) && !TolvaneServerManager::hasMember(doc, name))
        log("opponent reply without \"%s\"; taken as 0", name);
    return number;
}

// The army, heroes and base of the opponent: each empty when the reply lacks it.
void storeOpponentBase(const rapidjson::Value& doc, GameManager& gm) {
    gm.raidEnemyDeck.clear();
    gm.raidEnemyHeroDeck.clear();
    gm.raidEnemyHeroPos.clear();
    TolvaneServerManager::readString(doc, "deck", gm.raidEnemyDeck);
    TolvaneServerManager::readString(doc, "hdck", gm.raidEnemyHeroDeck);
    TolvaneServerManager::readString(doc, "heropos", gm.raidEnemyHeroPos);
    if (!TolvaneServerManager::readString(doc, "buildings", gm.raidEnemyBuildings)) {
        log("opponent reply without \"buildings\": the opponent's base is empty");
        gm.raidEnemyBuildings.clear();
    }
}

}  // namespace

void TolvaneServerManager::findMatch(int trophy) {
    // The server opens the raid of this player on the base it finds: the player's key goes with the search.
    sendPost("findmatch", getBothIDsPiece() + "&trophy=" + std::to_string(trophy), &TolvaneServerManager::onFindMatches);
}

void TolvaneServerManager::getOtherUserData(const std::string& body) {
    sendPost("getuserdata", body, &TolvaneServerManager::onGetOtherUserDataComplete);
}

void TolvaneServerManager::getTopPlayers(int count) {
    topPlayerCount = count;
    sendPost("findtopplayers", "count=" + std::to_string(count), &TolvaneServerManager::onGetTopPlayersComplete);
}

void TolvaneServerManager::onFindMatches(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    // No document leaves raidMatchState alone: the matchmaking screen keeps waiting until cancelled.
    if (!openReply(client, response, doc, false)) return;
    GameManager* gm = GameManager::getInstance();
    if (hasMember(doc, "error")) {
        log("error: %s", errorText(doc).c_str());
        gm->raidMatchState = GameManager::kRaidNoOpponent;
        return;
    }
    std::string id;
    if (!readString(doc, "id", id)) {
        log("findmatch reply without an opponent id: no opponent");
        gm->raidMatchState = GameManager::kRaidNoOpponent;
        return;
    }
    gm->raidEnemyID = id;
    gm->raidEnemyName = requiredText(doc, "name");
    gm->raidEnemyTrophy = requiredInt(doc, "trophy");
    gm->raidEnemyGold = lootOf(requiredInt(doc, "gold"), kMatchedLootShare);
    gm->raidEnemyTree = lootOf(requiredInt(doc, "tree"), kMatchedLootShare);
    gm->raidEnemyRID.clear();
    readString(doc, "_id", gm->raidEnemyRID);
    storeOpponentBase(doc, *gm);
    gm->raidMatchState = GameManager::kRaidOpponentFound;
}

void TolvaneServerManager::onGetOtherUserDataComplete(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    GameManager* gm = GameManager::getInstance();
    if (!openCodedReply(client, response, doc, kOtherPlayerFailureCode, ErrorMark::kClearThenRaise)) {
        if (BattleHud* hud = gm->battleHud) hud->replyArrived(BattleHud::kOtherPlayerReply, true);
        return;
    }
    gm->raidEnemyID = requiredText(doc, "id");
    gm->raidEnemyName = requiredText(doc, "name");
    readInt(doc, "trophy", gm->raidEnemyTrophy);
    int gold = std::min(lootOf(requiredInt(doc, "gold"), kChosenLootShare), kChosenLootCap);
    int tree = std::min(lootOf(requiredInt(doc, "tree"), kChosenLootShare), kChosenLootCap);
    // A visit wins nothing, and neither does a raid on a shielded base. While the
    // server clock is unset (-1) every shield counts as running.
    bool shielded = false;
    std::string shieldEnd;
    if (readString(doc, "shield_end", shieldEnd)) {
        if (isTimeText(shieldEnd))
            shielded = static_cast<double>(getTimeTFromStr(shieldEnd)) > static_cast<double>(getCurrentTimeT());
        else
            log("opponent reply: shield_end \"%s\" is no server time; no shield", shieldEnd.c_str());
    }
    if (gm->isVisiting || shielded) gold = tree = 0;
    gm->raidEnemyGold = gold;
    gm->raidEnemyTree = tree;
    storeOpponentBase(doc, *gm);
    // The raid starts only on a reply that names its player without an "error".
    const bool failed = hasMember(doc, "error") || gm->raidEnemyID.empty();
    if (BattleHud* hud = gm->battleHud) hud->replyArrived(BattleHud::kOtherPlayerReply, failed);
}

void TolvaneServerManager::onGetTopPlayersComplete(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    BattleHud* hud = GameManager::getInstance()->battleHud;
    if (!openCodedReply(client, response, doc, kTopPlayersFailureCode, ErrorMark::kClearThenRaise)) {
        if (hud) hud->replyArrived(BattleHud::kTopPlayersReply, true);
        return;
    }
    if (!hud) return;
    hud->topRankIDs.clear();
    hud->topRankNames.clear();
    hud->topRankTrophys.clear();
    auto result = doc.FindMember("result");
    if (result != doc.MemberEnd() && !result->value.IsArray())
        log("top players: \"result\" is no list; the ranking is empty");
    if (result != doc.MemberEnd() && result->value.IsArray()) {
        for (const rapidjson::Value& entry : result->value.GetArray()) {
            std::string id, name;
            uint64_t count = 0;
            if (!readUint64(entry, "trophy", count) || !readString(entry, "id", id) ||
                !readString(entry, "name", name)) {
                log("top players: an entry without its id, name or trophy count; skipped");
                continue;
            }
            if (count >= kTopRankTrophyLimit) continue;
            hud->topRankIDs.push_back(id);
            hud->topRankNames.push_back(name);
            hud->topRankTrophys.push_back(static_cast<int>(count));
        }
    }
    hud->replyArrived(BattleHud::kTopPlayersReply, false);
}
