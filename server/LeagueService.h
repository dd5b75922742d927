// LeagueService: the league and user service of the game server's host, REST
// paths beside the game methods, kept in the player store's database (schema
// version 3). Bodies are form texts (sent as text/plain, values
// percent-encoded); answers are JSON, errors {"error": text}.
//
//   POST /api/leagues               a colosseum score: "id", "name", "time" (hundredths), "kill", "result",
//                                   "weapon" (each 0 or more), "league" (the tier, 0 to kTiers - 1), and the
//                                   user's record id "_id" (users are players: "id" is the player id). The
//                                   user plays in one league
//                                   of the tier a season: the first with room (kLeagueSize players), numbered
//                                   from 1; the entry keeps its best (higher result, then lower time).
//                                   Answers {"result": the league's number}.
//   GET  /api/leagues/<tier>_<n>    league n's ranking this season, best first: [{"name", "result", "time",
//                                   "kill", "weapon"}, ...]; league 1 of a tier always exists (maybe []),
//                                   another only once it has players, else {"error": "league not found"}
//   GET  /forceResultLeague         ends the season (an admin route: isAdminRequest): each ranked user gets
//                                   "league_<place>_<players>" (place from 1) added to its message box,
//                                   entries joined by "|"; a new season starts. Answers {"result": the new
//                                   season}, else {"error": "not allowed"}.
//   GET  /api/users/<id>            {"id", "messageBox", and the record's fields} or {"error": "user not found"}
//   POST /api/users                 a user record (a form with "id" and its "_id"): made or replaced, its
//                                   message box kept; at most kMaxRecordFields fields of kMaxValue bytes
//   PUT  /api/users/<id>            "id=<id>&messageBox=<text>&_id=<record id>": the user's message box
//
// Scores, records and message boxes are written only by their owner: the
// request carries the owner's record id, which is never stored in them.
#pragma once
#include <ctime>
#include <functional>
#include <string>

#include "server/HttpServer.h"
#include "server/PlayerStore.h"

namespace server {

class LeagueService {
public:
    static constexpr int kTiers = 10;
    static constexpr int kLeagueSize = 50;
    static constexpr size_t kMaxIdLength = 64;
    static constexpr size_t kMaxRecordFields = 32;
    static constexpr size_t kMaxValue = 1024;

    explicit LeagueService(PlayerStore& players) : _players(players), _db(players.database()) {}

    // `adminToken` guards the season's end (isAdminRequest).
    void install(HttpServer& server, std::function<std::time_t()> clock, const std::string& adminToken);

    HttpReply postScore(const std::string& body, std::time_t now);
    HttpReply ranking(const std::string& league);
    HttpReply closeSeason(std::time_t now);
    HttpReply getUser(const std::string& id);
    HttpReply setUser(const std::string& body);
    HttpReply updateUser(const std::string& id, const std::string& body);

private:
    // Callers hold the database lock.
    int64_t currentSeason();

    PlayerStore& _players;
    Database& _db;
};

}  // namespace server
