// TolvaneServerManager: the one client of the HTTP game server. It builds
// every request, hands it to the engine's HTTP client, checks each reply and
// stores what came back where the pages poll for it: its own status members,
// GameManager members, the settings store and flags of the open page (reached
// only through GameManager's page pointers, so a late reply never touches a
// page that has gone).
//
// It also keeps the server clock every real-time timer runs on: the last
// server time received plus the seconds the device has counted since, -1
// until the first time reply. Calendar helpers work in UTC whatever the
// device's time zone.
//
// Game methods are POSTs of form bodies to "<serverUrl>/mb/<method>/"; root
// requests ("/time", "/checkVersion", ...) are GETs. Values typed by the
// player or given by the platform are form-encoded where a builder inserts
// them; the password never reaches the log.
//
// The work is split by topic, one source per topic:
//   TolvaneServerManagerTransport.cpp  the object, requests, identity pieces, the reply check
//   TolvaneServerManagerClock.cpp      the server clock and the calendar helpers
//   TolvaneServerManagerUserData.cpp   the "saveuser" request
//   TolvaneServerManagerAccount.cpp    account requests and the post box
//   TolvaneServerManagerVersion.cpp    the version check and the title's notices
//   TolvaneServerManagerRecords.cpp    the player record download and the own rank
//   TolvaneServerManagerRaids.cpp      raid opponents (matched or chosen) and the top players
//   TolvaneServerManagerColosseum.cpp  the colosseum ranking, score and season result; the shield
//   TolvaneServerManagerHeroArena.cpp  the hero arena of 6 and of 12 heroes: ranking, tickets, opponents, results
//   TolvaneServerManagerMaps.cpp       user map sharing: upload, list, download, delete, play results
#pragma once
#include <rapidjson/document.h>

#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Layer.h"

namespace engine::network {
class HttpClient;
class HttpResponse;
}  // namespace engine::network

class TolvaneServerManager : public engine::Layer {
public:
    using Handler = void (TolvaneServerManager::*)(engine::network::HttpClient*, engine::network::HttpResponse*);

    static TolvaneServerManager* getInstance();
    static TolvaneServerManager* create();
    // Tests start each case from a fresh object; the game never destroys it.
    static void destroyInstance();
    bool init() override;

    // --- connection and identity
    std::string serverUrl;
    std::string apiName;
    std::string requestedID = "-2";
    std::string savedRID;

    // --- reply status
    bool isServerFailed = false;
    bool isOffline = true;
    bool isFailedToGetNetworkData = false;
    // errorCode: which request last got no usable reply (the title shows it in its failure message).
    enum ErrorCode : int {
        kNoErrorCode = -1,
        kLoginFailureCode = 0,
        kNameChangeFailureCode = 1,
        kOtherPlayerFailureCode = 2,
        kTopPlayersFailureCode = 3,
        kOwnRecordFailureCode = 4,
        kArenaRankFailureCode = 6,
        kArenaRankMissingCode = 7,  // a reply without the ranking
        kArenaRewardFailureCode = 8,
        kShieldFailureCode = 9,
    };
    int errorCode = kNoErrorCode;
    std::string errorDetail = "errNotSet";
    std::string resultMessage;
    // Whether the last registration or rename answer took the name. Only then is `resultMessage` the
    // account id: a refusal's text (the server's limits add some) must never pass for one.
    bool resultAccepted = false;
    bool isCheckServerComplete = false;
    bool isBannedUser = false;
    bool isInitUserDataRequested = false;
    bool isInitUserDataReceived = false;
    bool isThereSomethingToSaveForMonthlyEventProgress = false;

    // --- changed resources, raised by GameManager::addCoin / addTree / addGem
    bool shouldSaveGold = false;
    bool shouldSaveLumber = false;
    bool shouldSaveGem = false;

    // --- server clock
    bool timeEstablished = false;
    std::time_t receivedWebTimeT = 0;
    double startLocalTime = 0;  // device seconds (with fraction) at the last anchor
    std::tm receivedYesterdayTime{};
    int month = 0;
    int day = 0;

    // --- rankings
    int topPlayerCount = 0;

    // --- hero arena
    int pvpTicketMax = 3;
    int pvp6TicketCount = 0;
    int pvp12TicketCount = 0;
    std::string pvp6TicketRefillStartTime = "0";
    std::string pvp12TicketRefillStartTime = "0";
    int pvpTargetTrophy = 1000;
    std::string pvpTargetData;
    std::string pvpTargetName;
    bool shouldCheckPvp6Result = true;
    bool shouldGetPvp6Info = true;
    bool shouldCheckPvp12Result = true;
    bool shouldGetPvp12Info = true;

    // --- user maps
    // uploadState, downloadMapListState, downloadMapState: kMapAsked at the start and while a
    // request is out; the reply's outcome afterwards, until the page has acted on it and sets kMapAsked.
    enum MapTransferState : int {
        kMapAsked = -1,
        kMapRefused = 1,    // upload: not "upload success"; list or map: not in the reply
        kMapDone = 2,       // uploaded; list in mapList; map in mapData
        kMapNameTaken = 3,  // upload: a map of that name exists
    };
    int uploadState = kMapAsked;
    int downloadMapListState = kMapAsked;
    int downloadMapState = kMapAsked;
    std::string mapList;
    std::string mapData;

    // --- post box
    std::string postBoxConent;

    // --- transport (TolvaneServerManagerTransport.cpp)
    // Reads storeKey::kServerSlot: slot 1 is the second server, every other value the first.
    void setServerUrl();
    // The slot setServerUrl picks from the stored one: 0 or 1.
    static int currentServerSlot();
    void sendPost(const std::string& method, const std::string& data, Handler handler);
    void sendGet(const std::string& method, Handler handler);
    // GET of serverUrl + "/" + name, no api segment.
    void sendRootGet(const std::string& name, Handler handler);
    // "_id=<KEY_RID>" when a record id is stored, else "id=<requestedID>".
    std::string getIDForPost() const;
    // "_id=<KEY_RID>&id=<requestedID>" when a record id is stored, else "id=<requestedID>".
    std::string getBothIDsPiece() const;
    // "id=<requestedID>".
    std::string getPlayerIDPiece() const;
    // "&userrid=<KEY_RID>" when a record id is stored, else "": the player's key in requests whose "_id" names
    // something else (a shared map) or whose "id" names another player (a raided or visited base).
    std::string getAskerKeyPiece() const;
    // The stored record id belongs to the account before a switch (login,
    // platform id restore): forgotten, the next identity piece names the new
    // id, and the next user data reply stores the new record id.
    void forgetRecordId();
    // The reply check every handler runs first. A null document means no usable reply.
    rapidjson::Document getDocument(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onActionNotNeededComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    // The common start of a handler: the reply check into `doc`, "docu null"
    // and isServerFailed for no document, the "error" member logged with
    // isFailedToGetNetworkData. False when the handler stops there.
    bool openReply(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                   rapidjson::Document& doc, bool stopOnError);

    // Form-encodes a value (application/x-www-form-urlencoded).
    static std::string formEncode(const std::string& value);
    // The body as the log shows it: every "password" field and every record id ("_id", "userrid", the
    // player's key) without its value.
    static std::string bodyForLog(const std::string& body);
    // A reply as the log shows it: the record id of an "_id" member left out.
    static std::string replyForLog(const std::string& body);

    // Reply members read only when present with the expected type.
    static bool readString(const rapidjson::Value& doc, const char* name, std::string& out);
    static bool readInt(const rapidjson::Value& doc, const char* name, int& out);
    static bool hasMember(const rapidjson::Value& doc, const char* name);
    // The "error" member as text (its JSON when it is no string).
    static std::string errorText(const rapidjson::Value& doc);

    // --- server clock (TolvaneServerManagerClock.cpp)
    void getHttpTime();
    void onHttpRequestCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void setTime(const std::string& text);
    // Anchors the clock to a server time value (the battle tests' seam; replies come as text).
    void onServerTime(std::time_t serverTime);
    std::time_t getCurrentTimeT() const;
    static std::string getStrFromTime(std::time_t t);
    std::time_t getTimeTFromStr(const std::string& text) const;
    int getTimeLeftToSunday() const;
    int getTimeLeftToNewDay() const;
    int getDay();
    int getMonth();
    int getYear() const;
    int getYesterdayDay() const;
    int getYesterdayMonth() const;
    int getYesterdayYear() const;
    static int getLastDayOfMonth(int month);
    static int getMonthIndex(const std::string& name);
    // True for a server time text: "YYYY-MM-DD HH:MM:SS", digits where digits belong.
    static bool isTimeText(const std::string& text);
    bool isTimeRequestInFlight() const { return _timeRequestInFlight; }
    // Seconds the next automatic time request waits after a failure (0 = none pending).
    float timeRetryDelay() const { return _timeRetryDelay; }
    // The device clock in seconds since 1970 (with fraction); tests replace it.
    static void setDeviceClock(std::function<double()> clock);
    static double deviceNow();

    // --- user data query and saveuser (TolvaneServerManagerUserData.cpp)
    void saveUserData(std::vector<int>& codes);
    void saveUserData(const std::string& data);
    // A save nobody waits for (the release of the old account in a server move): it leaves at once under the
    // identity and server of the moment; its reply, however late, touches no page and raises no flag.
    void saveUserDataUnwatched(const std::string& data);
    void onSaveUserData(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void saveCheckedData();
    void banMe();

    // --- account and post box (TolvaneServerManagerAccount.cpp)
    void registerName(const std::string& name);
    void rename(const std::string& name);
    void checkPlayID(const std::string& playid);
    void changeAccount(const std::string& name, const std::string& password);
    void changeName(const std::string& name);
    void getPostBoxItem();
    void setPostBoxItem(const std::string& post);
    void onRegisterNameComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onRenameComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onCheckPlayID(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onChangeAccountComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onChangeNameComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onGetPostBoxItem(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // --- version check and notices (TolvaneServerManagerVersion.cpp)
    void checkServer();
    void getGameInfo();
    void getRewardInfo();
    void onCheckServerCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onGetGameInfoComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onGetRewardInfoComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // --- player record download (TolvaneServerManagerRecords.cpp)
    void getAllUserData();
    void getUserData(const std::string& fields);
    void onGetUserDataComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    static int getIntIfUndefineZero(const std::string& text);
    void getMyRank(int trophy);
    void onGetMyRankComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // --- raid opponents and rankings (TolvaneServerManagerRaids.cpp)
    // The ranking lists only players below this many trophies.
    static constexpr unsigned kTopRankTrophyLimit = 100001;
    void findMatch(int trophy);
    // `body` is the caller's field query (the revenge or visit fields of a chosen player), sent unchanged.
    void getOtherUserData(const std::string& body);
    void getTopPlayers(int count);
    void onFindMatches(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onGetOtherUserDataComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onGetTopPlayersComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // --- colosseum and shield (TolvaneServerManagerColosseum.cpp)
    void getArenaRank();
    // The score post is answered by onSaveUserData, which keeps the entry id and ends the battle HUD's wait.
    void sendArenaScore(int score);
    void getArenaReward();
    void addShield(int hours);
    void onGetArenaComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onGetArenaRewardComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onAddShieldComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // --- hero arena (TolvaneServerManagerHeroArena.cpp); the two sizes are one family
    void getPvp6Rank();
    void getPvp12Rank();
    void getPvp6ResultAndTicket();
    void getPvp12ResultAndTicket();
    void findMatchForPvp6();
    void findMatchForPvp12();
    void sendPvp6Result(int trophy);
    void sendPvp12Result(int trophy);
    void onGetPvp6RankComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onGetPvp12RankComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onGetPvp6ResultAndTicketComplete(engine::network::HttpClient* client,
                                          engine::network::HttpResponse* response);
    void onGetPvp12ResultAndTicketComplete(engine::network::HttpClient* client,
                                           engine::network::HttpResponse* response);
    void onFindMatchForPvp6Complete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onFindMatchForPvp12Complete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onSendPvp6ResultComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onSendPvp12ResultComplete(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // --- user map sharing (TolvaneServerManagerMaps.cpp)
    // List orders of downloadMapList.
    enum MapListOrder : int { kMapsByRecent = 0, kMapsByTrophy = 1, kMapsByLike = 2 };
    void uploadMap(const std::string& mapName, const std::string& mapText);
    // Names the uploader too: the server deletes only a map uploaded under that id.
    void deleteMap(const std::string& mapId);
    void downloadMapList(int order);
    void downloadMap(const std::string& mapId);
    void uploadCustomMapResult(const std::string& mapId, int like, int dislike, int success, int fail);
    void resetMapLike();
    void onUploadMapCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onDeleteMapCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onDownloadMapListCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onDownloadMapCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void onUploadCustomMapResultCompleted(engine::network::HttpClient* client,
                                          engine::network::HttpResponse* response);
    void onResetMapLikeCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);

private:
    TolvaneServerManager() = default;
    // `save`: a "saveuser" post, whose reply lets the next queued save go.
    void sendRequest(const std::string& url, bool post, const std::string& body, Handler handler,
                     bool save = false);
    // Saves carry whole values (gems, gold, ...) and a server applies the requests of different connections
    // in any order: two saves in flight at once could leave the older values on the record. So the saves to
    // one server go out one at a time, in the order they were made; the next leaves when the one before has
    // its reply or its failure. Saves to another server (a server move) do not wait for these.
    void sendSave(const std::string& url, const std::string& body, Handler handler);
    void onSaveReplied(const std::string& url);
    struct QueuedSave {
        std::string body;
        Handler handler;
    };
    struct SaveLine {
        bool inFlight = false;
        std::deque<QueuedSave> queued;
    };
    std::map<std::string, SaveLine> _saveLines;  // by address
    void scheduleTimeRetry();
    // The stored record id when it counts as present (2 characters or more), else "".
    static std::string storedRID();
    // What a coded handler does with isFailedToGetNetworkData: an "error" member only logged, raising
    // it, or clearing it for every document first and raising it for an "error".
    enum class ErrorMark { kLogOnly, kRaise, kClearThenRaise };
    // The common start of the handlers that record a failure code: no document sets isServerFailed,
    // isOffline and errorCode = `failureCode` and stops; a document sets isOffline back and its
    // "error" is logged and marked as `mark` says. The handler goes on with any document.
    bool openCodedReply(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                        rapidjson::Document& doc, int failureCode, ErrorMark mark);
    // The hero arena's shared work, for the size of `heroes` (6 or 12).
    struct PvpArena;
    static const PvpArena& pvpArena(int heroes);
    void getPvpRank(const PvpArena& arena);
    void getPvpResultAndTicket(const PvpArena& arena);
    void findMatchForPvp(const PvpArena& arena);
    void sendPvpResult(const PvpArena& arena, int trophy);
    void onGetPvpRank(const PvpArena& arena, engine::network::HttpClient* client,
                      engine::network::HttpResponse* response);
    void onGetPvpResultAndTicket(const PvpArena& arena, engine::network::HttpClient* client,
                                 engine::network::HttpResponse* response);
    void onFindMatchForPvp(const PvpArena& arena, engine::network::HttpClient* client,
                           engine::network::HttpResponse* response);

    static TolvaneServerManager* m_mySingleton;
    bool _timeRequestInFlight = false;
    float _timeRetryDelay = 0;
    float _timeBackoff = 0;
};

// The device's offset from UTC in seconds at `t` (-1 = now).
std::time_t tz_offset(std::time_t t);
