// The version check (version, maintenance, reward notice, server time) and
// the two notice requests of the title.
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "net/TolvaneServerManager.h"
#include "network/HttpResponse.h"
#include "title/Title.h"

using namespace engine;
using namespace engine::network;

namespace {
// The language number that picks the "ko" notice text; every other number gets the "en" text.
constexpr int kKorean = 8;

std::string pieceText(const Value& piece) { return piece.asString(); }
}  // namespace

void TolvaneServerManager::checkServer() {
    sendRootGet("checkVersion", &TolvaneServerManager::onCheckServerCompleted);
}

void TolvaneServerManager::getGameInfo() { sendRootGet("getgameinfo", &TolvaneServerManager::onGetGameInfoComplete); }

void TolvaneServerManager::getRewardInfo() {
    sendRootGet("getrewardcontent", &TolvaneServerManager::onGetRewardInfoComplete);
}

// A field the reply lacks leaves its earlier value in place, and when openReply returns false this
// handler changes no state itself. isCheckServerComplete is set last, so code that waits for the
// flag finds the version, maintenance, reward and time values already stored.
void TolvaneServerManager::onCheckServerCompleted(HttpClient* client, HttpResponse* response) {
    log("check server request http");
    const std::string body = response ? response->getResponseDataString() : std::string();
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    isOffline = false;
    GameManager* gm = GameManager::getInstance();
    std::string text;
    if (readString(doc, "aosVersionCode", text)) {
        gm->receivedVersionCode = getIntIfUndefineZero(text);
        log("version code: %d", gm->receivedVersionCode);
    }
    if (readString(doc, "serverMaintenance", text)) {
        gm->serverMaintenance = getIntIfUndefineZero(text);
        log("serverMaintenance: %d", gm->serverMaintenance);
    }
    if (readString(doc, "rewardCode", text)) {
        // "3_50" gives reward code 3 and 50 gems; a text without the underscore leaves both
        // numbers as they were.
        ValueVector pieces = GameManager::split(text, "_");
        if (pieces.size() >= 2) {
            gm->rewardCode = getIntIfUndefineZero(pieceText(pieces[0]));
            gm->rewardGemCount = getIntIfUndefineZero(pieceText(pieces[1]));
        }
    }
    if (readString(doc, "rewardMsg", text)) {
        const bool korean = LanguageManager::getInstance()->getLanguageType() == kKorean;
        // "ko_A/en_B" gives B unless the language is Korean. Since an entry is split at each
        // underscore, the notice ends at the next one: "en_B_C" gives B. An entry with fewer than
        // two pieces clears the reward code, so rewardCode has to be read before this.
        for (const Value& entry : GameManager::split(text, "/")) {
            ValueVector pieces = GameManager::split(pieceText(entry), "_");
            if (pieces.size() < 2) {
                gm->rewardCode = 0;
                continue;
            }
            const std::string tag = pieceText(pieces[0]);
            if ((tag == "ko" && korean) || (tag == "en" && !korean)) {
                gm->rewardMsg = pieceText(pieces[1]);
                break;
            }
        }
    }
    log("resposeData: %s", body.c_str());
    if (readString(doc, "time", text)) setTime(text);
    isCheckServerComplete = true;
}

void TolvaneServerManager::onGetGameInfoComplete(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    // The reply may come after the player has left the title, which clears this pointer; the
    // answer is then dropped.
    Title* title = GameManager::getInstance()->titleLayer;
    if (!title) return;
    readInt(doc, "iv", title->iv);
    readInt(doc, "av", title->av);
    readInt(doc, "ri", title->rewardIndex);
    title->isGameInfoRecieved = true;
}

void TolvaneServerManager::onGetRewardInfoComplete(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    Title* title = GameManager::getInstance()->titleLayer;
    if (!title) return;
    readString(doc, "rc", title->rewardInfo);
    // Raised after the text is read, so whoever sees the flag can use rewardInfo.
    title->isRewardInfoReceived = true;
}
