// Account requests (name registration, rename, platform id check, login,
// name change) and the post box requests. Names, passwords, platform ids and
// post box texts are form-encoded where they enter a body.
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"

using namespace engine;
using namespace engine::network;

void TolvaneServerManager::registerName(const std::string& name) {
    // A registration tried again (its password save was refused) names an account that exists now; the
    // server changes it only for its record id, so that goes with it. A first one ("-1") names none.
    sendPost("saveuser", (requestedID == "-1" ? getPlayerIDPiece() : getBothIDsPiece()) + "&name=" + formEncode(name),
             &TolvaneServerManager::onRegisterNameComplete);
}

void TolvaneServerManager::rename(const std::string& name) {
    sendPost("rename", getBothIDsPiece() + "&name=" + formEncode(name.empty() ? "Noname" : name),
             &TolvaneServerManager::onRenameComplete);
}

void TolvaneServerManager::checkPlayID(const std::string& playid) {
    sendPost("checkplayid", "playid=" + formEncode(playid), &TolvaneServerManager::onCheckPlayID);
}

void TolvaneServerManager::changeAccount(const std::string& name, const std::string& password) {
    sendPost("userlogin", "name=" + formEncode(name) + "&password=" + formEncode(password),
             &TolvaneServerManager::onChangeAccountComplete);
}

void TolvaneServerManager::changeName(const std::string& name) {
    sendPost("changename", getBothIDsPiece() + "&name=" + formEncode(name), &TolvaneServerManager::onChangeNameComplete);
}

void TolvaneServerManager::getPostBoxItem() {
    sendPost("getuserdata", getIDForPost() + "&post=1", &TolvaneServerManager::onGetPostBoxItem);
}

void TolvaneServerManager::setPostBoxItem(const std::string& post) {
    sendPost("saveuser", getBothIDsPiece() + "&post=" + formEncode(post), &TolvaneServerManager::onGetPostBoxItem);
}

void TolvaneServerManager::onRegisterNameComplete(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    std::string id;
    resultAccepted = readString(doc, "result", id) && !id.empty();
    if (resultAccepted) {
        requestedID = id;
        storeKey::set(storeKey::kSavedId, id);
        resultMessage = id;
        std::string rid;
        if (readString(doc, "_id", rid)) {
            storeKey::set(storeKey::kRecordId, rid);
            savedRID = rid;
        }
    } else {
        // No usable id: the title shows the server's reason (or a generic one).
        std::string error = errorText(doc);
        resultMessage = error.empty() ? "save failed" : error;
    }
    if (Title* title = GameManager::getInstance()->titleLayer) title->onNameAnswered();
}

void TolvaneServerManager::onRenameComplete(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
    std::string name;
    resultAccepted = readString(doc, "result", name);
    if (resultAccepted) {
        storeKey::set(storeKey::kPlayerName, name);
        resultMessage.clear();
    } else {
        std::string error = errorText(doc);
        resultMessage = error.empty() ? "save failed" : error;
    }
    if (Title* title = GameManager::getInstance()->titleLayer) title->onRenameAnswered();
}

void TolvaneServerManager::onCheckPlayID(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, true)) return;
    GameManager* gm = GameManager::getInstance();
    std::string id;
    if (readString(doc, "result", id) && id != "-1" && !id.empty()) {
        gm->playerIDWithGPSID = id;
        // The account's key, kept for the switch to it.
        gm->playerRIDWithGPSID.clear();
        readString(doc, "_id", gm->playerRIDWithGPSID);
    }
    if (Title* title = gm->titleLayer) title->onPlayerIDChecked();
}

void TolvaneServerManager::onChangeAccountComplete(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openCodedReply(client, response, doc, kLoginFailureCode, ErrorMark::kRaise)) return;
    if (hasMember(doc, "error")) log("login failed");
    std::string id;
    if (readString(doc, "result", id) && !id.empty()) {
        // Another account: the old one's record id must not name the new one's requests.
        if (id != storeKey::get(storeKey::kSavedId)) forgetRecordId();
        requestedID = id;
        storeKey::set(storeKey::kSavedId, id);
        // The login proves the account: its record id is the key of the requests from now on.
        std::string rid;
        if (readString(doc, "_id", rid) && !rid.empty()) {
            storeKey::set(storeKey::kRecordId, rid);
            savedRID = rid;
        }
    }
    if (Title* title = GameManager::getInstance()->titleLayer) title->restartTheGame();
}

void TolvaneServerManager::onChangeNameComplete(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openCodedReply(client, response, doc, kNameChangeFailureCode, ErrorMark::kRaise)) return;
    if (hasMember(doc, "error")) log("login failed");
    std::string name;
    if (hasMember(doc, "result") && readString(doc, "name", name))
        storeKey::set(storeKey::kPlayerName, name);
}

void TolvaneServerManager::onGetPostBoxItem(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;
    if (!openReply(client, response, doc, false)) return;
}
