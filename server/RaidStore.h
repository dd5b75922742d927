// RaidStore: the raids between players' bases, kept in the player records of
// the player store (each a field, so no table of its own). It answers:
//
//   findmatch         an opponent for the asker (its record id "_id") and the posted "trophy": the other
//                     player nearest in trophies whose base has a castle, not banned and not shielded, and
//                     not the one given to the asker last time when another fits (ties: the lower id);
//                     {"id", "name", "trophy", "gold", "tree", "deck", "hdck", "heropos", "buildings"} (never
//                     the opponent's record id); {"error": "no match"} when none fits. The match opens a
//                     raid of the asker on that base.
//   findtopplayers    the first "count" players (at most kMaxTopPlayers) by trophies, most first, ties by
//                     id: {"result": [{"id", "name", "trophy"}]}, read off the trophy index
//   adddefencerecord  a raid's outcome on the raided base "id", posted by its attacker ("enemyid", its key
//                     in "userrid"): the entry "attacker id/name/stars/trophies/gold/lumber" appended to
//                     its "defence_record" (the last kKeptRecords kept), its trophies, gold and lumber
//                     lowered by the amounts (never below 0); {"result": "ok"}
//   addshield         "hour" (1 to 24) hours of shield from the later of now and the shield's end, the
//                     posted "gem" total kept; {"result": end as a time text}
//
// A raid is opened by a search (findmatch) or by a read of a chosen player with the asker's key (a revenge
// or a visit, PlayerStore); an attacker has one open raid, its latest. Its defence record is taken once,
// within kRaidSeconds of the opening, and its losses within the game's loot rule: at most the loot its
// stars win of the pool (half the defender's gold and lumber at the search, nothing for a chosen player)
// and one trophy for a won raid, nothing for a lost one.
//
// Every body is checked: a number that is none, stars outside 0 to 3, an unknown player, a request without
// its record id, a defence record without its raid or past its losses, hours outside 1 to 24 are refused
// (logged), nothing changed. Names and ids written into the record have the record's separators ("/" and
// "_") replaced, so no name splits an entry.
//
// Seeding: `seed` adds the opponents of a seed file (one form body a line: name, trophy, gold, tree,
// buildings, deck, hdck, heropos) that the store does not hold yet by name, so a fresh server has bases to
// raid and a restart adds nobody twice.
#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "server/HttpServer.h"
#include "server/PlayerStore.h"

namespace server {

class RaidStore {
public:
    static constexpr int kMaxTopPlayers = 100;
    static constexpr int kKeptRecords = 20;
    static constexpr int kMaxShieldHours = 24;
    static constexpr int kCastleType = 7;
    // How long after its opening a raid's defence record is taken: a search, the raid and the result popup.
    static constexpr std::time_t kRaidSeconds = 30 * 60;

    explicit RaidStore(PlayerStore& players) : _players(players) {}

    void install(HttpServer& server, std::function<std::time_t()> clock);

    HttpReply findMatch(const Form& form, std::time_t now);
    HttpReply topPlayers(const Form& form);
    HttpReply addDefenceRecord(const Form& form, std::time_t now);
    HttpReply addShield(const Form& form, std::time_t now);

    // Adds the seed file's opponents the store lacks; the number added, -1 (with `error`) when the file
    // cannot be read. Damaged lines are logged and skipped.
    int seed(const std::string& path, std::string& error);

    // Opens the raid of `attacker` on `defender` chosen by the player, with nothing to loot (callers hold
    // the database lock, inside a transaction).
    static void openChosenRaid(Database& db, int64_t attacker, int64_t defender, std::time_t now);
    // The most of `pool` that a raid of `stars` stars wins, by the game's rule.
    static int64_t lootOf(int64_t pool, int stars);

    // Whether a base string holds a castle.
    static bool hasCastle(const std::string& buildings);
    // `text` with the record's separators replaced.
    static std::string withoutSeparators(const std::string& text);
    // A server time text as seconds; nothing when it is none.
    static std::optional<std::time_t> parseTimeText(const std::string& text);

private:
    // One transaction under the store's lock on the player the form names (refused when it names nobody):
    // `body(db, player, its fields)` answers.
    template <class F>
    HttpReply forPlayer(const char* method, const Form& form, F body);

    PlayerStore& _players;
};

}  // namespace server
