/*
 * Puts the game server together: it registers the root routes itself, then has each store install
 * its own requests on the same HttpServer. The stores share one database and read the time through
 * now(), so one setClock() reaches them all. The handlers use members of this class, which makes
 * the order of shutdown matter.
 */
#include "server/GameServer.h"

namespace server {

namespace {
// The app version the server announces, the game's own: no update screen.
constexpr const char* kVersionCode = "313";
}  // namespace

// `store` must not be null: the feature stores are built from *_store, which is declared, and so
// initialized, before them.
GameServer::GameServer(std::shared_ptr<PlayerStore> store, unsigned threads, const std::string& apiName,
                       const Settings& settings)
    : HttpServer(apiName, threads),
      _settings(settings),
      _store(std::move(store)),
      _hashes(settings.hashThreads, settings.hashQueue),
      _registrations(settings.registrationsPerMinute),
      _logins(settings.loginsPerMinute),
      _arenas(*_store),
      _maps(*_store),
      _raids(*_store),
      _league(*_store) {
    installDefaults();
}

GameServer::~GameServer() {
    // The hash jobs answer through the io threads and use the store: they end first.
    _hashes.stop();
    // Called here and not left to the base destructor, which runs only after the members used by
    // the handlers are destroyed.
    stop();
}

void GameServer::installDefaults() {
    route("GET", "/time", [this](const HttpRequest&) { return HttpReply::text(timeText(now())); });
    route("GET", "/checkVersion", [this](const HttpRequest&) {
        return HttpReply::json(std::string("{\"aosVersionCode\":\"") + kVersionCode +
                               "\",\"serverMaintenance\":\"0\",\"rewardCode\":\"0_0\",\"rewardMsg\":\"\",\"time\":" +
                               jsonText(timeText(now())) + "}");
    });
    route("GET", "/getgameinfo", [](const HttpRequest&) {
        return HttpReply::json(std::string("{\"iv\":0,\"av\":") + kVersionCode + ",\"ri\":0}");
    });
    route("GET", "/getrewardcontent", [](const HttpRequest&) { return HttpReply::json("{\"rc\":\"\"}"); });
    // The clock is passed as a function, not a value, so a later setClock() takes effect in stores
    // already installed.
    _store->install(*this, [this] { return now(); }, PlayerStore::Guards{&_hashes, &_registrations, &_logins});
    _arenas.install(*this, [this] { return now(); });
    _maps.install(*this, [this] { return now(); });
    _raids.install(*this, [this] { return now(); });
    _league.install(*this, [this] { return now(); }, _settings.adminToken);
}

void GameServer::setClock(std::function<std::time_t()> clock) {
    std::lock_guard<std::mutex> lock(_clockMutex);
    _clock = std::move(clock);
}

std::time_t GameServer::now() const {
    std::function<std::time_t()> clock;
    {
        std::lock_guard<std::mutex> lock(_clockMutex);
        // Copied under the lock and called outside it, so a slow clock holds up no other caller.
        clock = _clock;
    }
    return clock ? clock() : std::time(nullptr);
}

}  // namespace server
