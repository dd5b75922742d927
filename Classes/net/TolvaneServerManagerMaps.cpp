// User map sharing: the editor uploads a map under a name, the list of
// uploaded maps comes in three orders, a map is downloaded to be played, its
// play result reported, and its uploader may delete it. Each request sets
// its state to kMapAsked; the reply sets the outcome that the editor or the
// map list polls. The map text travels unchanged: the battle world's
// user-map reader checks it whole before anything is built.
#include "base/Log.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"

using namespace engine;
using namespace engine::network;

namespace {
// Methods of the list orders, by MapListOrder.
const char* const kMapListMethods[] = {"getusmprecent", "getusmptrophy", "getusmplike"};

std::string uploaderId() { return TolvaneServerManager::formEncode(storeKey::get(storeKey::kSavedId)); }
}  // namespace

void TolvaneServerManager::uploadMap(const std::string& mapName, const std::string& mapText) {
    uploadState = kMapAsked;
    // The player's key makes the map the player's: only that key deletes it.
    sendPost("usmpupload",
             "userid=" + uploaderId() + "&username=" + formEncode(storeKey::get(storeKey::kPlayerName)) +
                 "&mapdata=" + mapText + "&mapname=" + formEncode(mapName) + getAskerKeyPiece(),
             &TolvaneServerManager::onUploadMapCompleted);
}

void TolvaneServerManager::deleteMap(const std::string& mapId) {
    uploadState = kMapAsked;
    sendPost("usmpdelete", "_id=" + mapId + "&userid=" + uploaderId() + getAskerKeyPiece(),
             &TolvaneServerManager::onDeleteMapCompleted);
}

void TolvaneServerManager::downloadMapList(int order) {
    downloadMapListState = kMapAsked;
    if (order < kMapsByRecent || order > kMapsByLike) {
        log("downloadMapList: no list order %d; nothing asked", order);
        return;
    }
    sendPost(kMapListMethods[order], "", &TolvaneServerManager::onDownloadMapListCompleted);
}

void TolvaneServerManager::downloadMap(const std::string& mapId) {
    downloadMapState = kMapAsked;
    sendPost("getusmpget", "_id=" + mapId, &TolvaneServerManager::onDownloadMapCompleted);
}

void TolvaneServerManager::uploadCustomMapResult(const std::string& mapId, int like, int dislike, int success,
                                                 int fail) {
    downloadMapState = kMapAsked;
    sendPost("setusmpresult",
             "_id=" + mapId + "&like=" + std::to_string(like) + "&dislike=" + std::to_string(dislike) +
                 "&success=" + std::to_string(success) + "&fail=" + std::to_string(fail) + getAskerKeyPiece(),
             &TolvaneServerManager::onUploadCustomMapResultCompleted);
}

void TolvaneServerManager::resetMapLike() {
    sendPost("usmpresetlike", "reset=like", &TolvaneServerManager::onResetMapLikeCompleted);
}

void TolvaneServerManager::onUploadMapCompleted(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    std::string text;
    if (hasMember(doc, "result")) {
        uploadState = readString(doc, "result", text) && text == "upload success" ? kMapDone : kMapRefused;
        return;
    }
    if (errorText(doc) == "map exist") uploadState = kMapNameTaken;
}

void TolvaneServerManager::onDeleteMapCompleted(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    auto result = doc.FindMember("result");
    if (result != doc.MemberEnd() && result->value.IsBool()) log("delete result: %d", result->value.GetBool() ? 1 : 0);
}

void TolvaneServerManager::onDownloadMapListCompleted(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    downloadMapListState = readString(doc, "maps", mapList) ? kMapDone : kMapRefused;
}

void TolvaneServerManager::onDownloadMapCompleted(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    if (readString(doc, "mapdata", mapData))
        downloadMapState = kMapDone;
    else if (hasMember(doc, "error"))
        downloadMapState = kMapRefused;
}

void TolvaneServerManager::onUploadCustomMapResultCompleted(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    if (hasMember(doc, "result"))
        log("upload custom map result success");
    else if (hasMember(doc, "error"))
        log("upload custom map result fail");
}

void TolvaneServerManager::onResetMapLikeCompleted(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    std::string text;
    if (readString(doc, "result", text)) log(" onResetMapLikeCompleted: %s", text.c_str());
    if (hasMember(doc, "error")) log("upload custom map result fail");
}
