// GameServer: the game server. Root requests ("/time", "/checkVersion",
// "/getgameinfo", "/getrewardcontent"), the player store's game methods, the
// colosseum and hero arena (ArenaStore), the raids between bases (RaidStore), the shared maps (MapStore) and the
// league service under "/api" (LeagueService) on an HttpServer. Several game servers (the two server slots) may share
// one store. A feature that gives the game a new answer adds it here (a
// route or apiMethod in installDefaults) or in a store class of its own.
//
// Its Settings give the admin token, the per-address limits of registrations
// and logins, and the size of its own pool of password hashing threads.
#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "server/ArenaStore.h"
#include "server/HashPool.h"
#include "server/HttpServer.h"
#include "server/LeagueService.h"
#include "server/MapStore.h"
#include "server/PlayerStore.h"
#include "server/RaidStore.h"
#include "server/RateLimit.h"
#include "server/Settings.h"

namespace server {

class GameServer : public HttpServer {
public:
    static constexpr unsigned kThreads = 4;

    GameServer(std::shared_ptr<PlayerStore> store, unsigned threads = kThreads, const std::string& apiName = "mb",
               const Settings& settings = {});
    ~GameServer() override;

    PlayerStore& players() { return *_store; }
    RaidStore& raids() { return _raids; }
    // The password hashing threads (tests fill them to see what a full pool answers).
    HashPool& hashes() { return _hashes; }

    // The server's clock (default: the real time), for "/time", "/checkVersion" and the record dates.
    void setClock(std::function<std::time_t()> clock);
    std::time_t now() const;

private:
    void installDefaults();

    const Settings _settings;
    std::shared_ptr<PlayerStore> _store;
    HashPool _hashes;
    RateLimit _registrations, _logins;
    // Over the store's database; their state is all in it, so the two slots' copies agree.
    ArenaStore _arenas;
    MapStore _maps;
    RaidStore _raids;
    LeagueService _league;
    mutable std::mutex _clockMutex;
    std::function<std::time_t()> _clock;
};

}  // namespace server
