// The "saveuser" request: the device's progress sent to the player's record,
// either as the caller's fields or as a list of field codes read at send time.
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "hud/HudLayer.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"

using namespace engine;
using namespace engine::network;

namespace {

enum class Source { Gem, Gold, Tree, StoredString, StoredInt };

struct FieldCode {
    int code;
    const char* field;
    Source source;
    storeKey::TextKey text;  // the stored string of StoredString
    storeKey::IntKey number; // the stored int of StoredInt
};

// Codes of saveUserData(vector); codes not listed (12, 13, ...) add nothing.
const FieldCode kFieldCodes[] = {
    {0, "gem", Source::Gem, {}, {}},
    {1, "gold", Source::Gold, {}, {}},
    {2, "tree", Source::Tree, {}, {}},
    {3, "buildings", Source::StoredString, storeKey::kBuildings, {}},
    {4, "inventory", Source::StoredString, storeKey::kUnitInventoryText, {}},
    {5, "deck", Source::StoredString, storeKey::kUnitDeckText, {}},
    {7, "search_state", Source::StoredString, storeKey::kSearchState, {}},
    {10, "hivt", Source::StoredString, storeKey::kHeroInventoryText, {}},
    {11, "hdck", Source::StoredString, storeKey::kHeroDeckText, {}},
    {14, "stage_clr_idx", Source::StoredInt, {}, storeKey::kLastClearStage},
};

std::string fieldValue(const FieldCode& code) {
    GameManager* gm = GameManager::getInstance();
    switch (code.source) {
        case Source::Gem: return std::to_string(gm->getGem());
        case Source::Gold: return std::to_string(gm->getCoin());
        case Source::Tree: return std::to_string(gm->getTree());
        case Source::StoredString: return storeKey::get(code.text);
        case Source::StoredInt: return std::to_string(storeKey::get(code.number));
    }
    return "";
}

}  // namespace

void TolvaneServerManager::saveUserData(std::vector<int>& codes) {
    std::string data;
    for (int code : codes) {
        for (const FieldCode& entry : kFieldCodes) {
            if (entry.code != code) continue;
            data += "&";
            data += entry.field;
            data += "=";
            data += fieldValue(entry);
        }
    }
    codes.clear();
    if (data.empty()) {
        // Nothing to send: an empty save would only cost a round trip.
        log("save data: nothing to save");
        return;
    }
    data.erase(0, 1);
    saveUserData(data);
    log("save data: %s", data.c_str());
}

void TolvaneServerManager::saveUserData(const std::string& data) {
    sendPost("saveuser", getBothIDsPiece() + "&" + data, &TolvaneServerManager::onSaveUserData);
}

void TolvaneServerManager::saveUserDataUnwatched(const std::string& data) {
    sendPost("saveuser", getBothIDsPiece() + "&" + data, &TolvaneServerManager::onActionNotNeededComplete);
}

void TolvaneServerManager::onSaveUserData(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc = getDocument(client, response);
    GameManager* gm = GameManager::getInstance();
    Title* title = gm->titleLayer;
    HudLayer* hud = gm->getHudLayer();
    if (doc.IsNull()) {
        isServerFailed = true;
        log("docu null");
        // No answer ends the battle HUD's wait too (the colosseum score post waits on it):
        // the failure is reported, the indicator does not stay up for good.
        if (hud) hud->hideIndicatorRequested = true;
        return;
    }
    if (hasMember(doc, "error")) {
        std::string error = errorText(doc);
        log("server data error: %s", error.c_str());
        isFailedToGetNetworkData = true;
        // The save did not happen: end the wait where one is shown, and say so,
        // so the player can try again instead of facing a spinner for good.
        if (title && title->onSaveRefused()) {
            // The registration shows "network retry" and lets the player try again.
            resultMessage = "save failed";
            resultAccepted = false;
            return;
        }
        if (hud) hud->hideIndicatorRequested = true;
        errorDetail = error;
        isServerFailed = true;
        return;
    }
    if (title) title->onSaveAnswered();
    if (hud) hud->hideIndicatorRequested = true;
    std::string arenaRid;
    if (readString(doc, "arenarid", arenaRid)) {
        log("arena rid: %s", arenaRid.c_str());
        storeKey::set(storeKey::kArenaRecordId, arenaRid);
    }
}

void TolvaneServerManager::saveCheckedData() {
    GameManager* gm = GameManager::getInstance();
    std::string data;
    auto append = [&data](const std::string& field) { data += (data.empty() ? "" : "&") + field; };
    if (shouldSaveGold) {
        shouldSaveGold = false;
        append("gold=" + std::to_string(gm->getCoin()));
    }
    if (shouldSaveLumber) {
        shouldSaveLumber = false;
        append("tree=" + std::to_string(gm->getTree()));
    }
    if (shouldSaveGem) {
        shouldSaveGem = false;
        append("gem=" + std::to_string(gm->getGem()));
    }
    if (data.size() >= 2) saveUserData(data);
}

void TolvaneServerManager::banMe() {
    sendPost("saveuser", getBothIDsPiece() + "&ban=1&trophy=0", &TolvaneServerManager::onActionNotNeededComplete);
}
