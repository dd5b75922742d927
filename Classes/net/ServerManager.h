// ServerManager: the older client of the league and user service, REST paths
// under "/api" on the game server's host (port of the first server slot). It
// keeps a server clock of its own, posts colosseum scores to a league, reads
// a league's ranking, and reads, creates and updates a user record with its
// message box. It is independent of TolvaneServerManager, which serves every
// screen; no screen calls it yet.
//
// Results reach the title page (its flags, colosseum lists, message box and
// account callbacks) only while GameManager::titleLayer is set, and a score's
// answer reaches the running battle world only while one exists; otherwise
// they are logged and dropped.
//
// Player ids, names and message texts are form-encoded where they enter a
// body or an address; bodies go as text with a text content type. The
// writes (score, user record, message box) carry the player's record id as
// "_id", its key at the service; the log never shows it.
#pragma once
#include <rapidjson/document.h>

#include <ctime>
#include <string>

#include "core/Layer.h"

namespace engine::network {
class HttpClient;
class HttpResponse;
}  // namespace engine::network

class ServerManager : public engine::Layer {
public:
    using Handler = void (ServerManager::*)(engine::network::HttpClient*, engine::network::HttpResponse*);

    // The league service's time runs this far ahead of the device-local reading of a server time text.
    static constexpr int kWebTimeOffset = 32400;
    static constexpr const char* kTextHeader = "Content-Type:text/plain;charset=utf-8";

    static ServerManager* getInstance();
    static ServerManager* create();
    // Tests start each case from a fresh object; the game never destroys it.
    static void destroyInstance();
    bool init() override;

    std::string serverUrl;
    double webTime = -1;          // server seconds at the last time reply
    double startLocalTime = 0;    // device seconds at that moment
    bool timeEstablished = false;
    std::tm receivedTime{};           // device-local calendar fields of webTime
    std::tm receivedYesterdayTime{};  // the same of webTime - 86400

    // --- requests
    void getHttpTime();
    // `time` in seconds, sent in hundredths.
    void sendColosseumScore(float time, int kill, int weapon, const std::string& id, const std::string& name,
                            int league, int result);
    // The ranking of league `number` of tier `league` ("<league>_<number>").
    void getColosseumRank(int league, int number);
    void forceResultLeague();
    void getUserInfo(const std::string& id);
    // `body` is the caller's record text, sent unchanged.
    void setUserInfo(const std::string& body);
    void updateMessageBox(const std::string& id, const std::string& messageBox);

    // --- clock and calendar
    double getCurrentTime() const;
    int getDay() const;    // 1-31
    int getMonth() const;  // 0-11
    int getYear() const;   // years since 1900
    int getYesterdayDay() const;
    int getYesterdayMonth() const;
    int getYesterdayYear() const;
    static int getMonthIndex(const std::string& name);
    void onLoadGameUserInfoComplete();
    void onLoadGameUserInfoErrorComplete(int, int) {}

    // --- replies
    // The reply check of every handler but the time reply: null for a failed exchange, an empty body or no JSON.
    rapidjson::Document getDocument(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onHttpRequestCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onColosseumScoreCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onColosseumRankCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onGetUserInfoCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onSetUserCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onUpdateMessageBox(engine::network::HttpClient* client, engine::network::HttpResponse* response);

private:
    template <class T>
    friend T* createNode();
    ServerManager() = default;
    enum class Verb { kGet, kPost, kPut };
    // `handler` null: nobody reads the answer.
    void send(const std::string& path, Verb verb, const std::string& body, Handler handler);

    static ServerManager* m_mySingleton;
};
