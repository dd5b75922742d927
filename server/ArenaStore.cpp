/*
 * Keeps a daily league ranked by lowest score and a weekly one per team size ranked by highest
 * trophies, as rows in the player store's database. Ranking and result requests pass through
 * afterClosing, which takes the lock, opens a transaction, pays out finished periods and then runs
 * the request's own body. Checks that need only the form come before that, so a refusal there
 * touches no data. Matchmaking stands apart: it locks just for its read and closes nothing. Time
 * comes in as a parameter, so one request uses one moment throughout.
 */
#include "server/ArenaStore.h"

#include <cstdlib>
#include <random>

#include "server/Log.h"
#include "server/Password.h"
#include "server/StoreMethod.h"

namespace server {

namespace {

constexpr int64_t kSecondsADay = 86400;
// 1970-01-01 was a Thursday: four days after the Sunday the weeks count from.
constexpr int64_t kDaysSinceSunday = 4;
// The guard's heroes: the catalogue's first heroes, each at level 1.
constexpr int kGuardFirstHero = 47;

// `name` as an entry of a list text: its separators blanked, never empty.
std::string listName(const std::string& name, const char* separators) {
    // Each separator becomes one space, so the length stays the same: "a,b_c" with ",_" gives "a b
    // c". The empty test comes first, so a name made only of separators turns into spaces, not
    // "Unknown".
    std::string out = name.empty() ? std::string("Unknown") : name;
    for (char& c : out)
        for (const char* s = separators; *s; ++s)
            if (c == *s) c = ' ';
    return out;
}

// This text is the kind stored in closed_periods. The search for open weeks and the mark that
// closes one must both use it, or a week would be paid again. Sizes other than 12 fall to the 6
// side, so callers make sure of the size first.
std::string periodKind(int heroes) { return heroes == 12 ? "arena12" : "arena6"; }
const char* rewardField(int heroes) { return heroes == 12 ? "pvp_rwd_12" : "pvp_rwd_6"; }

bool isArenaSize(int heroes) { return heroes == 6 || heroes == 12; }

// An integer field of the form; nothing (with the refusal in `refusal`) when it is no whole number.
std::optional<int> numberField(const Form& form, const char* key, std::optional<HttpReply>& refusal) {
    // Either the value or the refusal is set, so a caller that has tested the refusal may
    // dereference the value.
    auto value = parseInt(formField(form, key));
    if (!value)
        refusal = HttpReply::refuse(std::string("bad value for ") + key,
                                    std::string(key) + " is not a whole number in range");
    return value;
}

// The name a ranking shows: as long as a record's name may be.
std::optional<HttpReply> checkName(const Form& form) {
    // The limit counts bytes, so a name in multi-byte characters reaches it with fewer letters.
    if (formField(form, "name").size() > PlayerStore::kMaxName)
        return HttpReply::refuse("bad value for name", "the name is longer than " +
                                                           std::to_string(PlayerStore::kMaxName) + " bytes");
    return std::nullopt;
}

std::mt19937& randomness() {
    // One generator per thread, seeded on that thread's first use, so drawing a number needs no
    // lock.
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

// Division drops the remainder: second 86399 is still day 0, and 86400 begins day 1.
int64_t ArenaStore::dayOf(std::time_t now) { return static_cast<int64_t>(now) / kSecondsADay; }

// The shift makes the number change on Sunday: Saturday, day 2, gives (2 + 4) / 7 = 0, and Sunday,
// day 3, gives 7 / 7 = 1.
int64_t ArenaStore::weekOf(std::time_t now) { return (dayOf(now) + kDaysSinceSunday) / 7; }

// For 6 heroes this gives "47/1_48/1_49/1_50/1_51/1_52/1_", with an underscore after the last
// entry too.
std::string ArenaStore::guardDeck(int heroes) {
    std::string deck;
    for (int i = 0; i < heroes; ++i) deck += std::to_string(kGuardFirstHero + i) + "/1_";
    return deck;
}

// The handlers capture this, so the store must outlive their use by the server. Each holds its own
// copy of the clock, which the handlers that need the time read at every request.
void ArenaStore::install(HttpServer& server, std::function<std::time_t()> clock) {
    server.apiMethod("getarnrank",
                     [this, clock](const Form& f, const HttpRequest&) { return colosseumRank(f, clock()); });
    server.apiMethod("arnsv", [this, clock](const Form& f, const HttpRequest&) { return colosseumScore(f, clock()); });
    // Registers getp6rank, p6sv and p6findmatch, then the same three for 12. The size is captured
    // by value, so each handler keeps its own.
    for (int heroes : {6, 12}) {
        const std::string size = std::to_string(heroes);
        server.apiMethod("getp" + size + "rank", [this, clock, heroes](const Form& f, const HttpRequest&) {
            return heroRank(heroes, f, clock());
        });
        server.apiMethod("p" + size + "sv", [this, clock, heroes](const Form& f, const HttpRequest&) {
            return heroResult(heroes, f, clock());
        });
        server.apiMethod("p" + size + "findmatch", [this, clock, heroes](const Form& f, const HttpRequest&) {
            return heroMatch(heroes, f);
        });
    }
}

// ---------------------------------------------------------------- closing periods

template <class F>
HttpReply ArenaStore::afterClosing(const char* method, std::time_t now, F body) {
    return storeMethod(method, [&] {
        Database& db = _players.database();
        // The lock is declared before the transaction, so on leaving, the transaction is destroyed
        // first and ends while the lock is still held. If the body throws, the commit is not
        // reached.
        auto lock = db.lock();
        Database::Transaction t(db);
        closeFinishedPeriods(now);
        HttpReply reply = body(db);
        t.commit();
        return reply;
    });
}

void ArenaStore::closeFinishedPeriods(std::time_t now) {
    // The days are collected and the query is gone before any closing starts, because closing
    // writes to closed_periods, which this query reads. Only days before today count, so the
    // running day stays open. A day without entries is not found and gets no mark.
    std::vector<int64_t> days;
    {
        Database::Query q(_players.database(),
                          "SELECT DISTINCT day FROM colosseum_entries WHERE day < ? AND day NOT IN "
                          "(SELECT period FROM closed_periods WHERE kind = 'colosseum') ORDER BY day");
        q.bind(1, dayOf(now));
        while (q.step()) days.push_back(q.integer(0));
    }
    // Oldest first: a player ranked in several open days has the same field written for each, and
    // the latest day is written last.
    for (int64_t day : days) closeColosseumDay(day);
    for (int heroes : {6, 12}) {
        std::vector<int64_t> weeks;
        {
            Database::Query q(_players.database(),
                              "SELECT DISTINCT week FROM hero_arena_entries WHERE size = ? AND week < ? AND week "
                              "NOT IN (SELECT period FROM closed_periods WHERE kind = ?) ORDER BY week");
            q.bind(1, heroes).bind(2, weekOf(now)).bind(3, periodKind(heroes));
            while (q.step()) weeks.push_back(q.integer(0));
        }
        for (int64_t week : weeks) closeHeroWeek(heroes, week);
    }
}

// Uses the same order as colosseumRank, so the rewarded place is the place the player was shown.
// Equal scores go to the earlier post, then to the lower rid.
void ArenaStore::closeColosseumDay(int64_t day) {
    std::vector<int64_t> ranked;
    {
        Database::Query q(_players.database(),
                          "SELECT player FROM colosseum_entries WHERE day = ? ORDER BY score, posted, rid");
        q.bind(1, day);
        while (q.step()) ranked.push_back(q.integer(0));
    }
    const std::string players = std::to_string(ranked.size());
    // Places count from 0: with three players the fields become "0_3", "1_3" and "2_3".
    for (size_t place = 0; place < ranked.size(); ++place)
        _players.setField(ranked[place], "arena_reward", std::to_string(place) + "_" + players);
    // Written in the same transaction as the rewards, so a day is not left paid but unmarked,
    // which would pay it again at the next request.
    Database::Query mark(_players.database(), "INSERT INTO closed_periods (kind, period) VALUES ('colosseum', ?)");
    mark.bind(1, day).run();
    log::verbose("colosseum day %lld closed: %zu players rewarded", static_cast<long long>(day), ranked.size());
}

void ArenaStore::closeHeroWeek(int heroes, int64_t week) {
    std::vector<std::pair<int64_t, int64_t>> ranked;  // player, trophies
    {
        Database::Query q(_players.database(),
                          "SELECT player, trophy FROM hero_arena_entries WHERE size = ? AND week = ? "
                          "ORDER BY trophy DESC, posted, player");
        q.bind(1, heroes).bind(2, week);
        while (q.step()) ranked.emplace_back(q.integer(0), q.integer(1));
    }
    const std::string players = std::to_string(ranked.size());
    // Two players with 1200 and 1100 trophies get "0_2_1200" and "1_2_1100". The order matches
    // heroRank's.
    for (size_t place = 0; place < ranked.size(); ++place)
        _players.setField(ranked[place].first, rewardField(heroes),
                          std::to_string(place) + "_" + players + "_" + std::to_string(ranked[place].second));
    Database::Query mark(_players.database(), "INSERT INTO closed_periods (kind, period) VALUES (?, ?)");
    mark.bind(1, periodKind(heroes)).bind(2, week).run();
    log::verbose("hero arena %d week %lld closed: %zu players rewarded", heroes, static_cast<long long>(week),
                 ranked.size());
}

// ---------------------------------------------------------------- colosseum

HttpReply ArenaStore::colosseumRank(const Form& form, std::time_t now) {
    return afterClosing("getarnrank", now, [&](Database& db) {
        int64_t player = 0;
        // The ranking is open to all; an unknown or missing record id is simply not in it.
        if (_players.identify(form, player) != PlayerStore::Found::kPlayer) player = 0;
        std::string names;
        int64_t total = 0, you = -1;
        Database::Query q(db, "SELECT player, name, score FROM colosseum_entries WHERE day = ? "
                              "ORDER BY score, posted, rid");
        q.bind(1, dayOf(now));
        // Walks the whole day and not just the shown entries, since the total and the asker's
        // place need every row. The place is taken before the count goes up: the 61st row gives
        // 60, although the names stop after 50.
        while (q.step()) {
            if (q.integer(0) == player) you = total;
            if (total < kShownEntries) names += listName(q.text(1), ",_") + "_" + std::to_string(q.integer(2)) + ",";
            ++total;
        }
        return HttpReply::json("{\"names\":" + jsonText(names) + ",\"total\":" + std::to_string(total) +
                               ",\"you\":" + std::to_string(you) + "}");
    });
}

HttpReply ArenaStore::colosseumScore(const Form& form, std::time_t now) {
    std::optional<HttpReply> refusal;
    auto score = numberField(form, "score", refusal);
    if (refusal) return *refusal;
    if (*score <= 0 || *score > kMaxScore)
        return HttpReply::refuse("bad value for score", "a clear time must be 1 to " + std::to_string(kMaxScore) + " s");
    if (auto refusal = checkName(form)) return *refusal;
    return afterClosing("arnsv", now, [&](Database& db) {
        int64_t player = 0;
        // Returning a refusal here leaves only the body; afterClosing still commits the periods it
        // closed.
        if (auto refusal = _players.keyHolder(form, player)) return *refusal;
        const int64_t day = dayOf(now);
        const std::string name = formField(form, "name");
        std::string rid;
        int64_t best = 0;
        {
            // An empty rid after this read means the player has no entry today, which decides
            // between insert and update below.
            Database::Query q(db, "SELECT rid, score FROM colosseum_entries WHERE player = ? AND day = ?");
            q.bind(1, player).bind(2, day);
            if (q.step()) {
                rid = q.text(0);
                best = q.integer(1);
            }
        }
        // An "arenarid" of an earlier day's entry is not today's: today's entry is found (or made) by day.
        if (rid.empty()) {
            rid = password::randomHex(12);
            Database::Query insert(db,
                                   "INSERT INTO colosseum_entries (rid, player, day, name, score, posted) "
                                   "VALUES (?, ?, ?, ?, ?, ?)");
            insert.bind(1, rid).bind(2, player).bind(3, day).bind(4, name).bind(5, *score).bind(6, timeText(now)).run();
        } else if (*score < best) {
            // A better time also renews "posted": with a best of 80, a 70 replaces both. An 80 or
            // 90 goes to the branch below, which changes only the name, so the entry keeps its
            // standing among equal times.
            Database::Query update(db, "UPDATE colosseum_entries SET score = ?, posted = ?, name = ? WHERE rid = ?");
            update.bind(1, *score).bind(2, timeText(now)).bind(3, name).bind(4, rid).run();
        } else {
            Database::Query update(db, "UPDATE colosseum_entries SET name = ? WHERE rid = ?");
            update.bind(1, name).bind(2, rid).run();
        }
        return HttpReply::json("{\"result\":\"ok\",\"arenarid\":" + jsonText(rid) + "}");
    });
}

// ---------------------------------------------------------------- hero arena

HttpReply ArenaStore::heroRank(int heroes, const Form& form, std::time_t now) {
    // The helpers treat any size but 12 as 6, so other sizes must be turned away before they are
    // used.
    if (!isArenaSize(heroes)) return HttpReply::refuse("bad arena", "no hero arena of that size");
    return afterClosing("hero arena ranking", now, [&](Database& db) {
        int64_t player = 0;
        if (_players.identify(form, player) != PlayerStore::Found::kPlayer) player = 0;
        std::string names, you = "-1|" + std::to_string(kStartTrophy);
        int64_t total = 0;
        Database::Query q(db, "SELECT player, name, trophy, deck FROM hero_arena_entries WHERE size = ? AND week = ? "
                              "ORDER BY trophy DESC, posted, player");
        q.bind(1, heroes).bind(2, weekOf(now));
        while (q.step()) {
            if (q.integer(0) == player) you = std::to_string(total) + "|" + std::to_string(q.integer(2));
            if (total < kShownEntries) {
                // Here commas stand between entries, while the colosseum list ends each entry with
                // one.
                if (!names.empty()) names += ",";
                // The deck goes in unchanged because heroResult admits no comma or bar in it. An
                // entry reads "Ann|1240|47/1_48/1_".
                names += listName(q.text(1), ",|") + "|" + std::to_string(q.integer(2)) + "|" + q.text(3);
            }
            ++total;
        }
        return HttpReply::json("{\"names\":" + jsonText(names) + ",\"you\":" + jsonText(you) +
                               ",\"total\":" + std::to_string(total) + "}");
    });
}

HttpReply ArenaStore::heroResult(int heroes, const Form& form, std::time_t now) {
    if (!isArenaSize(heroes)) return HttpReply::refuse("bad arena", "no hero arena of that size");
    std::optional<HttpReply> refusal;
    auto trophy = numberField(form, "trophy", refusal);
    if (refusal) return *refusal;
    if (*trophy < 0 || *trophy > PlayerStore::kMaxTrophy)
        return HttpReply::refuse("bad value for trophy", "arena trophies run from 0 to " +
                                                             std::to_string(PlayerStore::kMaxTrophy));
    // The team is read back into other players' battles: only the characters of a hero list.
    const std::string deck = formField(form, "data");
    // An empty deck passes this test; its trophies are ranked, but heroMatch leaves out teams
    // whose deck is "" or "_".
    if (deck.find_first_not_of("0123456789/_-.") != std::string::npos || deck.size() > kMaxDeck)
        return HttpReply::refuse("bad value for data", "the hero deck is no hero list of at most " +
                                                           std::to_string(kMaxDeck) + " bytes");
    if (auto refusal = checkName(form)) return *refusal;
    return afterClosing("hero arena result", now, [&](Database& db) {
        int64_t player = 0;
        if (auto refusal = _players.keyHolder(form, player)) return *refusal;
        // No best is kept here, unlike in the colosseum: the row that replaces an older one
        // carries the newly posted trophies even when they are lower, and a new "posted" that
        // ranks it behind earlier posts with equal trophies.
        Database::Query q(db,
                          "INSERT OR REPLACE INTO hero_arena_entries (player, size, week, name, trophy, deck, posted) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)");
        q.bind(1, player).bind(2, heroes).bind(3, weekOf(now)).bind(4, formField(form, "name"));
        q.bind(5, *trophy).bind(6, deck).bind(7, timeText(now)).run();
        return HttpReply::json("{\"result\":\"ok\"}");
    });
}

HttpReply ArenaStore::heroMatch(int heroes, const Form& form) {
    if (!isArenaSize(heroes)) return HttpReply::refuse("bad arena", "no hero arena of that size");
    std::optional<HttpReply> refusal;
    auto trophy = numberField(form, "trophy", refusal);
    if (refusal) return *refusal;
    return storeMethod("hero arena match", [&] {
        Database& db = _players.database();
        struct Team {
            std::string name, deck;
            int64_t trophy;
        };
        // Filled inside the inner block, so the lock is released before the draw and the reply. A
        // team from a past week stays eligible while it is its player's latest; if that latest
        // deck is blank, no older one takes its place.
        std::vector<Team> nearest;
        {
            auto lock = db.lock();
            // Each player's latest team of this size; the nearest in trophies first.
            Database::Query q(db,
                              "SELECT name, trophy, deck FROM hero_arena_entries e WHERE size = ? "
                              "AND deck NOT IN ('', '_') AND week = (SELECT max(week) FROM hero_arena_entries f "
                              "WHERE f.player = e.player AND f.size = e.size) "
                              "ORDER BY abs(trophy - ?), posted DESC LIMIT ?");
            // For a posted 1000, teams at 900, 1010 and 1300 come back as 1010, 900, 1300. The
            // columns arrive as name, trophy, deck but Team holds the deck second, hence the
            // crossed indexes below.
            q.bind(1, heroes).bind(2, *trophy).bind(3, kNearestTeams);
            while (q.step()) nearest.push_back({q.text(0), q.text(2), q.integer(1)});
        }
        Team team{kGuardName, guardDeck(heroes), kStartTrophy};
        // The bounds of the draw are inclusive, so the last index is size - 1. With no teams that
        // would wrap around to a huge number, so the guard stays in that case.
        if (!nearest.empty())
            team = nearest[std::uniform_int_distribution<size_t>(0, nearest.size() - 1)(randomness())];
        return HttpReply::json("{\"name\":" + jsonText(team.name) + ",\"trophy\":" + std::to_string(team.trophy) +
                               ",\"data\":" + jsonText(team.deck) + "}");
    });
}

}  // namespace server
