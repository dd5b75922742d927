// ArenaStore: the game server's colosseum and hero arena, kept in the
// player store's database (schema version 3). It answers:
//
//   getarnrank    the colosseum league of the UTC day: {"names": "<name>_<seconds>," for each
//                 entry best first (the first kShownEntries), "total": players in the league,
//                 "you": the asking player's place from 0, -1 when not in it}
//   arnsv         a colosseum clear time ("score", whole seconds, lower is better) of the player whose
//                 record id "_id" is into the day's league: the entry keeps its best;
//                 {"result":"ok","arenarid": entry id}
//   getp6rank     the hero arena ranking of the UTC week (from Sunday 00:00), 6 heroes a side:
//   getp12rank    {"names": "<name>|<trophies>|<hero deck>" joined by ",", best first (the first
//                 kShownEntries), "you": "<place from 0>|<trophies>" ("-1|1000" when not ranked
//                 this week), "total": players ranked}
//   p6sv, p12sv   the trophies (0 to PlayerStore::kMaxTrophy) and hero deck of the player whose record id
//                 "_id" is after an arena battle, into the week's ranking
//   p6findmatch   an opponent near the posted "trophy": {"name", "trophy", "data": hero deck},
//   p12findmatch  among the teams posted (each player's latest); the arena guard, a house team,
//                 while nobody has posted one
//
// Seasons: a colosseum day closes with the first colosseum request of a
// later day, a hero arena week likewise; each player ranked in it gets its
// result in the record, "arena_reward" = "<place from 0>_<players>" and
// "pvp_rwd_6" / "pvp_rwd_12" = "<place from 0>_<players>_<trophies>", which
// getuserdata answers and the game clears with a save ("arena_reward=0",
// "pvp_rwd_6=_") once it has handed the reward out. A period closes once.
//
// Names are written into the list texts with the lists' separators blanked,
// so a name never splits an entry. Every method is one transaction under
// the database's lock; a failure of the store answers "database failure".
#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "server/HttpServer.h"
#include "server/PlayerStore.h"

namespace server {

class ArenaStore {
public:
    static constexpr int kShownEntries = 50;
    static constexpr int kStartTrophy = 1000;
    // How many of the nearest teams an opponent is drawn from.
    static constexpr int kNearestTeams = 5;
    static constexpr const char* kGuardName = "Arena Guard";
    // A colosseum clear time past a day is none; a hero deck past this is no team of 12.
    static constexpr int kMaxScore = 86400;
    static constexpr size_t kMaxDeck = 1024;

    explicit ArenaStore(PlayerStore& players) : _players(players) {}

    void install(HttpServer& server, std::function<std::time_t()> clock);

    // The UTC day and week of a server time (weeks start on Sunday, as the game counts them).
    static int64_t dayOf(std::time_t now);
    static int64_t weekOf(std::time_t now);
    // The house team of `heroes` heroes met while nobody has posted one.
    static std::string guardDeck(int heroes);

    HttpReply colosseumRank(const Form& form, std::time_t now);
    HttpReply colosseumScore(const Form& form, std::time_t now);
    HttpReply heroRank(int heroes, const Form& form, std::time_t now);
    HttpReply heroResult(int heroes, const Form& form, std::time_t now);
    HttpReply heroMatch(int heroes, const Form& form);

private:
    // Runs `body(db)` under the database's lock in one transaction, after the periods that `now` has
    // ended are closed; what it did is committed whatever it answers (the closing stands either way).
    template <class F>
    HttpReply afterClosing(const char* method, std::time_t now, F body);
    // Callers hold the database lock, inside a transaction.
    void closeFinishedPeriods(std::time_t now);
    void closeColosseumDay(int64_t day);
    void closeHeroWeek(int heroes, int64_t week);

    PlayerStore& _players;
};

}  // namespace server
