// The object itself, the two request shapes, the identity pieces and the
// reply check every handler starts with.
#include <new>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/Log.h"
#include "core/Director.h"
#include "core/Scheduler.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/ServerConfig.h"

using namespace engine;
using namespace engine::network;

TolvaneServerManager* TolvaneServerManager::m_mySingleton = nullptr;

// create hands back an autoreleased object, so the retain here is what keeps the manager alive
// past the current pool. If creation fails the pointer stays null and the next call tries again.
TolvaneServerManager* TolvaneServerManager::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = create();
        if (m_mySingleton) m_mySingleton->retain();
    }
    return m_mySingleton;
}

TolvaneServerManager* TolvaneServerManager::create() {
    auto* manager = new (std::nothrow) TolvaneServerManager();
    if (!manager) return nullptr;
    // A failed init deletes the object directly, which is right only because it hasn't been given
    // to the autorelease pool yet.
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

// Requests and scheduled calls go before the release, because the response callbacks hold a plain
// pointer to this object. The release matches the retain in getInstance, and the null pointer lets
// a later getInstance build a new manager.
void TolvaneServerManager::destroyInstance() {
    if (!m_mySingleton) return;
    HttpClient::getInstance()->cancelAllForTarget(m_mySingleton);
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(m_mySingleton);
    m_mySingleton->release();
    m_mySingleton = nullptr;
}

bool TolvaneServerManager::init() {
    if (!Layer::init()) return false;
    // The device clock stands in as the starting value of the web time.
    receivedWebTimeT = static_cast<std::time_t>(deviceNow());
    setServerUrl();
    log("**serverUrl: %s", serverUrl.c_str());
    savedRID = storeKey::get(storeKey::kRecordId);
    apiName = "mb";
    return true;
}

// Any stored slot other than 1 counts as slot 0, so the result is 0 or 1 whatever the setting
// holds.
int TolvaneServerManager::currentServerSlot() { return storeKey::get(storeKey::kServerSlot) == 1 ? 1 : 0; }

void TolvaneServerManager::setServerUrl() {
    serverUrl = ServerConfig::gameServerUrl(currentServerSlot());
    const std::string host = ServerConfig::host();
    // The three spellings are compared exactly, and the outcome decides only whether the line
    // below is logged; serverUrl is set either way.
    const bool local = host == "127.0.0.1" || host == "localhost" || host == "[::1]";
    if (ServerConfig::httpScheme() == "http" && !local)
        log("game server %s is reached without TLS: names, passwords and platform ids travel in the clear "
            "(server_scheme = https fixes that)",
            serverUrl.c_str());
}

// Every request of this class goes out through here. The callback runs the handler on this object,
// so the manager must outlive the request or cancel it, as destroyInstance does. The url is
// captured by value because it is also the key of the save line that has to move on.
void TolvaneServerManager::sendRequest(const std::string& url, bool post, const std::string& body, Handler handler,
                                       bool save) {
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setRequestType(post ? HttpRequest::Type::POST : HttpRequest::Type::GET);
    if (post) request->setRequestData(body);
    request->setResponseCallback(this, [this, handler, save, url](HttpClient* client, HttpResponse* response) {
        // The next save leaves before this reply is handled, so that saves the handler makes queue behind it.
        if (save) onSaveReplied(url);
        (this->*handler)(client, response);
    });
    HttpClient::getInstance()->send(request);
    // Gives up the reference that new created; from here on the request belongs to the HTTP
    // client.
    request->release();
}

// The address is serverUrl, apiName and method with a closing slash, so "getrank" goes to
// serverUrl + "/mb/getrank/". Only "saveuser" takes the queue of sendSave; other posts leave at
// once and may overlap.
void TolvaneServerManager::sendPost(const std::string& method, const std::string& data, Handler handler) {
    const std::string url = serverUrl + "/" + apiName + "/" + method + "/";
    log("send post: %s", bodyForLog(data).c_str());
    if (method == "saveuser")
        sendSave(url, data, handler);
    else
        sendRequest(url, true, data, handler);
}

// Keeps one save per address in flight and the rest waiting in order, so that an older save can't
// arrive after a newer one. With A in flight and B and C waiting, a new D goes behind C, and the
// reply to A sends B.
void TolvaneServerManager::sendSave(const std::string& url, const std::string& body, Handler handler) {
    // A save in flight always has its callback to come, unless the HTTP client was shut down and dropped it:
    // then nothing is pending any more, and its line goes on.
    if (HttpClient::getInstance()->pendingRequests() == 0) {
        // onSaveReplied looks up an address that is already in the map, so it inserts nothing and
        // this loop stays valid. A line whose next save leaves here is in flight again, and the
        // new save below then queues behind it.
        for (auto& [address, line] : _saveLines) {
            if (!line.inFlight) continue;
            log("save data: the save in flight to %s was dropped; the next goes", address.c_str());
            onSaveReplied(address);
        }
    }
    SaveLine& line = _saveLines[url];
    if (line.inFlight) {
        line.queued.push_back({body, handler});
        return;
    }
    line.inFlight = true;
    sendRequest(url, true, body, handler, true);
}

// Runs for failed replies as well, so a save that got no answer doesn't hold up the ones behind
// it; it isn't sent again.
void TolvaneServerManager::onSaveReplied(const std::string& url) {
    SaveLine& line = _saveLines[url];
    line.inFlight = false;
    if (line.queued.empty()) return;
    // The entry is moved out before pop_front destroys it, and inFlight is raised before the
    // request goes.
    QueuedSave next = std::move(line.queued.front());
    line.queued.pop_front();
    line.inFlight = true;
    sendRequest(url, true, next.body, next.handler, true);
}

void TolvaneServerManager::sendGet(const std::string& method, Handler handler) {
    sendRequest(serverUrl + "/" + apiName + "/" + method + "/", false, "", handler);
}

// Unlike sendGet, this address has neither apiName nor a closing slash.
void TolvaneServerManager::sendRootGet(const std::string& name, Handler handler) {
    sendRequest(serverUrl + "/" + name, false, "", handler);
}

// A stored id shorter than two characters counts as none. The identity pieces below ask here each
// time, so they follow the setting and not savedRID.
std::string TolvaneServerManager::storedRID() {
    std::string rid = storeKey::get(storeKey::kRecordId);
    return rid.size() >= 2 ? rid : std::string();
}

// Sends one identity: the record id if there is one, otherwise the player id. getBothIDsPiece
// sends the player id in either case and puts the record id before it.
std::string TolvaneServerManager::getIDForPost() const {
    std::string rid = storedRID();
    return rid.empty() ? "id=" + formEncode(requestedID) : "_id=" + formEncode(rid);
}

std::string TolvaneServerManager::getBothIDsPiece() const {
    std::string rid = storedRID();
    std::string id = "id=" + formEncode(requestedID);
    return rid.empty() ? id : "_id=" + formEncode(rid) + "&" + id;
}

std::string TolvaneServerManager::getPlayerIDPiece() const { return "id=" + formEncode(requestedID); }

// The piece brings its own leading "&", so it can be appended to a body as it is, and it is empty
// without a record id.
std::string TolvaneServerManager::getAskerKeyPiece() const {
    std::string rid = storedRID();
    return rid.empty() ? std::string() : "&userrid=" + formEncode(rid);
}

// Both copies are cleared together; from then on getIDForPost falls back to the player id.
void TolvaneServerManager::forgetRecordId() {
    storeKey::set(storeKey::kRecordId, "");
    savedRID.clear();
}

// Form encoding by bytes: "a b&c" becomes "a+b%26c", and a UTF-8 letter becomes one %XX group for
// each of its bytes. The loop variable is unsigned so that bytes above 127 shift to a table index
// from 0 to 15 and not to a negative one.
std::string TolvaneServerManager::formEncode(const std::string& value) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Copies the body field by field and blanks the values of three keys: "id=7&password=x&gem=1" is
// logged as "id=7&password=&gem=1".
std::string TolvaneServerManager::bodyForLog(const std::string& body) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t end = body.find('&', start);
        std::string field = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t eq = field.find('=');
        const std::string key = field.substr(0, eq);
        // The test for "=" matters: without one eq is npos, eq + 1 wraps to 0 and the erase would
        // drop the whole field.
        if ((key == "password" || key == "_id" || key == "userrid") && eq != std::string::npos) field.erase(eq + 1);
        out += field;
        if (end == std::string::npos) break;
        out += '&';
        start = end + 1;
    }
    return out;
}

std::string TolvaneServerManager::replyForLog(const std::string& body) {
    static const std::string kMember = "\"_id\":\"";
    std::string out = body;
    for (size_t at = out.find(kMember); at != std::string::npos; at = out.find(kMember, at + kMember.size())) {
        const size_t start = at + kMember.size(), end = out.find('"', start);
        if (end == std::string::npos) break;
        // After the erase, start is the position of the closing quote, which is also where the
        // next search begins.
        out.erase(start, end - start);
    }
    return out;
}

// Returns either a JSON object or a null document, so handlers need only test IsNull before they
// read members. Failures to connect set the failure flags here; an empty, unparsable or non-object
// body leaves isOffline false, and the caller decides what that means.
rapidjson::Document TolvaneServerManager::getDocument(HttpClient* client, HttpResponse* response) {
    rapidjson::Document doc;  // null until a body parses
    log("sm request complete");
    if (!response || !response->isSucceed()) {
        const char* error = response ? response->getErrorBuffer() : "no response";
        log("sm %s", error);
        errorDetail = error;
        isServerFailed = true;
        isOffline = true;
        return doc;
    }
    isOffline = false;
    std::vector<char>* data = response->getResponseData();
    // The body up to its first zero byte, as text.
    std::string body(data->begin(), data->end());
    // Going through c_str cuts the text at the first zero byte.
    body = body.c_str();
    log("sm resposeData: %s", replyForLog(body).c_str());
    if (body.empty()) {
        log("buffer is empty");
        return doc;
    }
    rapidjson::Document parsed;
    parsed.Parse(body.c_str());
    if (parsed.HasParseError()) {
        log("sm ** https json parsing error");
        errorDetail = "https json parsing error";
        return doc;
    }
    // Parse copied the texts into the document's own memory, so clearing the response data and
    // dropping body leave the result intact.
    data->clear();
    if (!parsed.IsObject()) {
        // "null", numbers, texts and arrays carry no members: no usable reply.
        if (!parsed.IsNull()) log("sm reply is no JSON object");
        return doc;
    }
    return parsed;
}

// For requests whose answer nobody reads: the reply still passes through getDocument for its log
// lines and the offline flags.
void TolvaneServerManager::onActionNotNeededComplete(HttpClient* client, HttpResponse* response) {
    getDocument(client, response);
}

// True means there is an object to read, not that the server agreed: with stopOnError false an
// error reply passes too, and the handler has to look for "error" itself, as onFindMatches does.
// isFailedToGetNetworkData is raised here but not cleared.
bool TolvaneServerManager::openReply(HttpClient* client, HttpResponse* response, rapidjson::Document& doc,
                                     bool stopOnError) {
    doc = getDocument(client, response);
    if (doc.IsNull()) {
        isServerFailed = true;
        log("docu null");
        return false;
    }
    if (hasMember(doc, "error")) {
        log("server data error: %s", errorText(doc).c_str());
        isFailedToGetNetworkData = true;
        if (stopOnError) return false;
    }
    return true;
}

// Like openReply, but a missing document also sets isOffline and the caller's error code, and an
// error reply always returns true. The mark decides about isFailedToGetNetworkData:
// kClearThenRaise resets it before the error test, so it reflects this reply alone, and kLogOnly
// leaves it untouched.
bool TolvaneServerManager::openCodedReply(HttpClient* client, HttpResponse* response, rapidjson::Document& doc,
                                          int failureCode, ErrorMark mark) {
    doc = getDocument(client, response);
    if (doc.IsNull()) {
        isServerFailed = true;
        isOffline = true;
        errorCode = failureCode;
        log("docu null");
        return false;
    }
    isOffline = false;
    if (mark == ErrorMark::kClearThenRaise) isFailedToGetNetworkData = false;
    if (hasMember(doc, "error")) {
        log("server data error: %s", errorText(doc).c_str());
        if (mark != ErrorMark::kLogOnly) isFailedToGetNetworkData = true;
    }
    return true;
}

bool TolvaneServerManager::hasMember(const rapidjson::Value& doc, const char* name) {
    // The object test comes first because rapidjson asserts on a member lookup in any other type.
    // A member whose value is null still counts as present.
    return doc.IsObject() && doc.HasMember(name);
}

// On false, out keeps its old content, so callers can preset a default or must clear it
// themselves. A missing member is silent, while one of another type, null included, is logged.
bool TolvaneServerManager::readString(const rapidjson::Value& doc, const char* name, std::string& out) {
    if (!doc.IsObject()) return false;
    auto it = doc.FindMember(name);
    if (it == doc.MemberEnd()) return false;
    if (!it->value.IsString()) {
        log("server reply: member \"%s\" is not a text; ignored", name);
        return false;
    }
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

bool TolvaneServerManager::readInt(const rapidjson::Value& doc, const char* name, int& out) {
    if (!doc.IsObject()) return false;
    auto it = doc.FindMember(name);
    if (it == doc.MemberEnd()) return false;
    // IsInt refuses 5.0, which parses as a double, and 3000000000, which is beyond int; both count
    // as mistyped and leave out unchanged.
    if (!it->value.IsInt()) {
        log("server reply: member \"%s\" is not an integer; ignored", name);
        return false;
    }
    out = it->value.GetInt();
    return true;
}

// An error that isn't a text is written back as JSON, so {"error":{"code":5}} gives {"code":5} for
// the log.
std::string TolvaneServerManager::errorText(const rapidjson::Value& doc) {
    if (!doc.IsObject()) return "";
    auto it = doc.FindMember("error");
    if (it == doc.MemberEnd()) return "";
    if (it->value.IsString()) return std::string(it->value.GetString(), it->value.GetStringLength());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    it->value.Accept(writer);
    return buffer.GetString();
}
