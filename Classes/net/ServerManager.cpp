/*
 * Talks to the game's web service over HTTP about the server's time, league scores and rankings,
 * user records and message boxes. The request methods build a path and a form body and pass them
 * to send, which names the member function that takes the reply. Replies arrive later: the time is
 * read as plain text, the others go through getDocument, and the results end up as flags, lists or
 * calls on the Title layer or the running battle. The clock adds the device time elapsed since
 * startLocalTime to webTime, so it depends on an accepted time reply.
 */
#include "net/ServerManager.h"

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/CreateNode.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/ServerConfig.h"
#include "title/Title.h"

using namespace engine;
using namespace engine::network;

namespace {

using T = TolvaneServerManager;

// The fraction of a second is cut off. localtime_r writes into our own struct, where localtime
// would return a shared one that the next call overwrites.
std::tm localFields(double seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm fields{};
    localtime_r(&t, &fields);
    return fields;
}

// "&_id=" and the stored record id, when there is one: the service takes a user's writes only with its key.
// Never logged.
std::string ownerKey() {
    const std::string rid = storeKey::get(storeKey::kRecordId);
    // A stored id shorter than two characters counts as none, and the request then goes out
    // without the key.
    return rid.size() >= 2 ? "&_id=" + T::formEncode(rid) : std::string();
}

// The body of a response up to its first zero byte.
std::string bodyOf(HttpResponse* response) {
    std::string body = response->getResponseDataString();
    return body.c_str();
}

// One element of a league ranking, read whole or not at all.
struct RankRow {
    std::string name;
    int result = 0, time = 0, kill = 0, weapon = 0;
    // Reading stops at the first member that fails, so after false the row may be half filled and
    // must not be used. IsObject comes first because members can only be looked up in an object.
    bool read(const rapidjson::Value& element) {
        return element.IsObject() && T::readString(element, "name", name) && T::readInt(element, "result", result) &&
               T::readInt(element, "time", time) && T::readInt(element, "kill", kill) &&
               T::readInt(element, "weapon", weapon);
    }
};

}  // namespace

ServerManager* ServerManager::m_mySingleton = nullptr;

// The retain here is the singleton's own reference, which destroyInstance gives back. webTime
// stays at -1 until a time is set. If creation fails, null is returned and the next call tries
// again.
ServerManager* ServerManager::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = create();
        if (m_mySingleton) {
            m_mySingleton->webTime = -1;
            m_mySingleton->retain();
        }
    }
    return m_mySingleton;
}

ServerManager* ServerManager::create() { return createNode<ServerManager>(); }

void ServerManager::destroyInstance() {
    if (!m_mySingleton) return;
    // Cancelling comes before the release because the callbacks set in send hold a raw pointer to
    // this object; a reply arriving after it was freed would call into dead memory.
    HttpClient::getInstance()->cancelAllForTarget(m_mySingleton);
    m_mySingleton->release();
    m_mySingleton = nullptr;
}

bool ServerManager::init() {
    if (!Layer::init()) return false;
    // The service lives beside the first game server.
    serverUrl = ServerConfig::gameServerUrl(0);
    return true;
}

// A GET carries neither header nor body, so its body argument is ignored. The handler is a member
// function, wrapped in a lambda because the request takes an ordinary callable.
void ServerManager::send(const std::string& path, Verb verb, const std::string& body, Handler handler) {
    auto* request = new HttpRequest();
    request->setUrl(serverUrl + path);
    request->setRequestType(verb == Verb::kGet ? HttpRequest::Type::GET
                            : verb == Verb::kPut ? HttpRequest::Type::PUT
                                                 : HttpRequest::Type::POST);
    if (verb != Verb::kGet) {
        request->setHeaders({kTextHeader});
        request->setRequestData(body);
    }
    // With a null handler no callback is set and the outcome of the request goes unnoticed.
    if (handler)
        request->setResponseCallback(this, [this, handler](HttpClient* client, HttpResponse* response) {
            (this->*handler)(client, response);
        });
    HttpClient::getInstance()->send(request);
    // Gives back the reference that new left us with. It has to follow the hand-over to the
    // client, or the client would be given a freed request.
    request->release();
}

// ---------------------------------------------------------------- requests

void ServerManager::getHttpTime() {
    // Cleared before asking, so a failed or refused reply leaves it false; an accepted one sets it
    // again.
    timeEstablished = false;
    send("/time", Verb::kGet, "", &ServerManager::onHttpRequestCompleted);
}

void ServerManager::sendColosseumScore(float time, int kill, int weapon, const std::string& id,
                                       const std::string& name, int league, int result) {
    // Cut, not rounded: a time of 12.5 is sent as 1250, and 0.129 as 12.
    const int hundredths = static_cast<int>(time * 100.0f);
    const std::string body = "id=" + T::formEncode(id) + "&name=" + T::formEncode(name) +
                             "&time=" + std::to_string(hundredths) + "&kill=" + std::to_string(kill) +
                             "&result=" + std::to_string(result) + "&weapon=" + std::to_string(weapon) +
                             "&league=" + std::to_string(league);
    log("sm request: %s", body.c_str());
    // The owner key is appended only here, after the body was logged, which keeps it out of the
    // log.
    send("/api/leagues", Verb::kPost, body + ownerKey(), &ServerManager::onColosseumScoreCompleted);
}

void ServerManager::getColosseumRank(int league, int number) {
    // League and number are joined by an underscore into one path part: league 3 and number 20 ask
    // for "/api/leagues/3_20".
    send("/api/leagues/" + std::to_string(league) + "_" + std::to_string(number), Verb::kGet, "",
         &ServerManager::onColosseumRankCompleted);
}

void ServerManager::forceResultLeague() { send("/forceResultLeague", Verb::kGet, "", nullptr); }

void ServerManager::getUserInfo(const std::string& id) {
    log("sm getUserInfo starts");
    send("/api/users/" + T::formEncode(id), Verb::kGet, "", &ServerManager::onGetUserInfoCompleted);
}

// The body must arrive already form-encoded and without a trailing "&", since the owner key brings
// its own.
void ServerManager::setUserInfo(const std::string& body) {
    send("/api/users", Verb::kPost, body + ownerKey(), &ServerManager::onSetUserCompleted);
}

void ServerManager::updateMessageBox(const std::string& id, const std::string& messageBox) {
    send("/api/users/" + T::formEncode(id), Verb::kPut,
         "id=" + T::formEncode(id) + "&messageBox=" + T::formEncode(messageBox) + ownerKey(),
         &ServerManager::onUpdateMessageBox);
}

// ---------------------------------------------------------------- clock and calendar

double ServerManager::getCurrentTime() const { return webTime + (T::deviceNow() - startLocalTime); }
// The calendar getters return the fields kept from the last accepted time reply; they do not move
// on as getCurrentTime does. They follow std::tm: January is month 0, and the year 2000 is 100.
int ServerManager::getDay() const { return receivedTime.tm_mday; }
int ServerManager::getMonth() const { return receivedTime.tm_mon; }
int ServerManager::getYear() const { return receivedTime.tm_year; }
int ServerManager::getYesterdayDay() const { return receivedYesterdayTime.tm_mday; }
int ServerManager::getYesterdayMonth() const { return receivedYesterdayTime.tm_mon; }
int ServerManager::getYesterdayYear() const { return receivedYesterdayTime.tm_year; }
int ServerManager::getMonthIndex(const std::string& name) { return T::getMonthIndex(name); }

// Restarts the elapsed device time from now but leaves webTime alone, so webTime must already hold
// the time to count from.
void ServerManager::onLoadGameUserInfoComplete() {
    timeEstablished = true;
    log("web time: %d", static_cast<int>(webTime));
    startLocalTime = T::deviceNow();
}

// ---------------------------------------------------------------- replies

rapidjson::Document ServerManager::getDocument(HttpClient*, HttpResponse* response) {
    // A null document stands for a failed request, an empty body and broken JSON alike, so callers
    // test IsNull first. An error reported by the service is a parsed document with an "error"
    // member, which they have to check separately.
    rapidjson::Document doc;  // null until a body parses
    log("sm request complete");
    if (!response || !response->isSucceed()) {
        log("sm %s", response ? response->getErrorBuffer() : "no response");
        return doc;
    }
    const std::string body = bodyOf(response);
    log("sm resposeData: %s", T::replyForLog(body).c_str());
    if (body.empty()) return doc;
    // A second document takes the parse, so that broken JSON returns the untouched null one.
    rapidjson::Document parsed;
    parsed.Parse(body.c_str());
    if (parsed.HasParseError()) {
        log("sm ** https json parsing error");
        return doc;
    }
    log("sm ** res %s", T::replyForLog(body).c_str());
    return parsed;
}

void ServerManager::onHttpRequestCompleted(HttpClient*, HttpResponse* response) {
    log("time complete request http");
    Title* title = GameManager::getInstance()->titleLayer;
    if (!response || !response->isSucceed()) {
        log("%s", response ? response->getErrorBuffer() : "no response");
        if (title) title->isTimeGetFailed = true;
        return;
    }
    const std::string text = bodyOf(response);
    // Only the first 19 characters count; anything after them is ignored. The check must come
    // before the conversions below, because std::stoi throws on text that is no number.
    if (text.size() < 19 || !T::isTimeText(text.substr(0, 19))) {
        log("sm time reply \"%s\" is no server time; refused", text.c_str());
        if (title) title->isTimeGetFailed = true;
        return;
    }
    auto number = [&text](size_t pos, size_t len) { return std::stoi(text.substr(pos, len)); };
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so "2000" becomes 100 and "03" becomes 2.
    // The positions skip the single separator between the parts.
    fields.tm_year = number(0, 4) - 1900;
    fields.tm_mon = number(5, 2) - 1;
    fields.tm_mday = number(8, 2);
    fields.tm_hour = number(11, 2);
    fields.tm_min = number(14, 2);
    fields.tm_sec = number(17, 2);
    fields.tm_isdst = 0;
    // mktime takes the fields as the device's local time, without daylight saving as set above;
    // kWebTimeOffset then shifts the result by that many seconds.
    webTime = static_cast<double>(std::mktime(&fields)) + kWebTimeOffset;
    log("** web time: %ld", static_cast<long>(webTime));
    receivedTime = localFields(webTime);
    // Going back one day in seconds lets localFields handle the borders: from the first of a month
    // it lands on the last day of the month before.
    receivedYesterdayTime = localFields(webTime - 86400);
    // Taken together with webTime, so the elapsed time starts at zero. With webTime 1000 and a
    // device clock of 400, getCurrentTime gives 1030 once the device reads 430.
    startLocalTime = T::deviceNow();
    timeEstablished = true;
}

void ServerManager::onColosseumScoreCompleted(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc = getDocument(client, response);
    if (doc.IsNull()) return;
    if (T::hasMember(doc, "error")) {
        log("sm colosseum score error");
        return;
    }
    int leagueIndex = 0;
    // In this reply "result" is a league index, not the battle result sent under the same name.
    if (!T::readInt(doc, "result", leagueIndex)) {
        log("sm colosseum score reply without a league index; dropped");
        return;
    }
    // The world is looked up when the reply arrives, not when the score was sent, because the
    // battle may have ended in between.
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world) {
        log("sm colosseum score: no battle is running; league index %d dropped", leagueIndex);
        return;
    }
    world->onSendComplete(leagueIndex);
}

void ServerManager::onColosseumRankCompleted(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc = getDocument(client, response);
    Title* title = GameManager::getInstance()->titleLayer;
    // A null document is no array either, so a failed request passes this test by and reaches the
    // failure flag at the end.
    if (doc.IsArray()) {
        if (!title) return;
        // The five lists stay aligned: an element without all its members adds to none.
        for (const rapidjson::Value& element : doc.GetArray()) {
            // A new row for each element, so nothing read from a rejected entry carries over into
            // the next.
            RankRow row;
            if (!row.read(element)) {
                log("sm colosseum rank: an entry without its name, result, time, kill or weapon; skipped");
                continue;
            }
            title->colosseumRankInfoName.push_back(row.name);
            title->colosseumRankInfoResult.push_back(row.result);
            title->colosseumRankInfoTime.push_back(row.time);
            title->colosseumRankInfoKill.push_back(row.kill);
            title->colosseumRankInfoWeapon.push_back(row.weapon);
        }
        // Raised after the loop, when the lists are complete. An empty ranking, or one whose
        // entries were all skipped, also counts as received.
        title->isColosseumRankInfoReceived = true;
        return;
    }
    log("sm colosseum get rank error");
    if (T::hasMember(doc, "error")) {
        if (T::errorText(doc) == "league not found") {
            log("league not found");
            if (title) title->isLeagueNotFound = true;
        }
        return;
    }
    // No document, or one that is no ranking.
    if (title) title->isGetRankFailed = true;
}

void ServerManager::onGetUserInfoCompleted(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc = getDocument(client, response);
    Title* title = GameManager::getInstance()->titleLayer;
    // No usable reply is reported through the same flag as a failed ranking request.
    if (doc.IsNull()) {
        log("sm get user info error");
        if (title) title->isGetRankFailed = true;
        return;
    }
    if (!title) return;
    if (T::hasMember(doc, "error")) {
        // An unknown user is told apart from other errors, so the title can answer the two cases
        // differently.
        if (T::errorText(doc) == "user not found")
            title->onUserInfoNotFound();
        else
            title->onUserInfoFailed();
        return;
    }
    if (!T::readString(doc, "messageBox", title->strMessageBox)) log("sm get user info: no message box in the reply");
}

void ServerManager::onSetUserCompleted(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc = getDocument(client, response);
    Title* title = GameManager::getInstance()->titleLayer;
    if (!title) return;
    // The title gets one failure call for both cases, whether no document came back or the service
    // refused the record.
    if (doc.IsNull() || T::hasMember(doc, "error")) {
        log("sm onSetUserCompleted error");
        title->onCreateUserFailed();
        return;
    }
    title->onCreateUserCreated();
}

void ServerManager::onUpdateMessageBox(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc = getDocument(client, response);
    // Only a reply without a document reaches the title; an error sent by the service is logged
    // and changes nothing there.
    if (doc.IsNull()) {
        log("sm onUpdateMessageBox error");
        if (Title* title = GameManager::getInstance()->titleLayer) title->isGetRankFailed = true;
        return;
    }
    if (T::hasMember(doc, "error")) log("update error");
    log("update complete");
}
