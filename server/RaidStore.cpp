/*
 * Runs raids on top of the player records: it picks opponents, books what a raid took, ranks
 * players by trophies, lengthens shields and loads seeded opponents. A raid spans two requests.
 * findMatch chooses a base and stores an open_raids row with the loot at stake; addDefenceRecord
 * accepts a result only against such a row that is still fresh, lowers the raided base's fields
 * and deletes the row. openChosenRaid writes the same kind of row without loot. The shield_end
 * that addShield stores is what findMatch later reads to leave a base out. The request methods
 * work under the database lock, and those that write commit once, at their end.
 */
#include "server/RaidStore.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "server/Log.h"
#include "server/StoreMethod.h"

namespace server {

namespace {

using Fields = std::map<std::string, std::string>;

// The fields that `sql` selects (player, name, value) of every player, by player id.
constexpr const char* kMatchFields =
    "SELECT player, name, value FROM fields WHERE name IN ('trophy', 'buildings', 'ban', 'shield_end')";
// The share of a matched base's gold and lumber that the raid may win, and of that per star (single
// precision, as the game works it out).
constexpr float kMatchedPoolShare = 0.5f;
constexpr float kLootPerStar = 0.33f;
// Both the highest star count a report may carry and the one that pays out the whole pool in
// lootOf.
constexpr int kAllStars = 3;

// The first query makes an empty entry for every player, so one without any of the selected fields
// is still in the map; the second fills in the values. It reads the whole player base, so its cost
// grows with the number of players.
std::map<int64_t, Fields> fieldsOfAll(Database& db, const char* sql) {
    std::map<int64_t, Fields> all;
    {
        Database::Query q(db, "SELECT id FROM players");
        while (q.step()) all[q.integer(0)];
    }
    Database::Query q(db, sql);
    while (q.step()) all[q.integer(0)][q.text(1)] = q.text(2);
    return all;
}

// The result is a snapshot: later setField calls do not show in it. An unknown player gives an
// empty map.
Fields fieldsOf(Database& db, int64_t player) {
    Fields fields;
    Database::Query q(db, "SELECT name, value FROM fields WHERE player = ?");
    q.bind(1, player);
    while (q.step()) fields[q.text(0)] = q.text(1);
    return fields;
}

// A missing field and one saved empty look the same to the caller.
std::string field(const Fields& fields, const std::string& name) {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

// Text that parseInt rejects counts as 0, so a damaged value never stops a match or a report.
int number(const Fields& fields, const std::string& name) { return parseInt(field(fields, name)).value_or(0); }

// Missing, empty and "0" mean not banned; any other text bans. The query in topPlayers spells out
// the same rule in SQL, so change both together.
bool isBanned(const Fields& fields) {
    const std::string ban = field(fields, "ban");
    return !ban.empty() && ban != "0";
}

// A shield that ends exactly at `now` no longer protects, and a missing or malformed end time
// counts as no shield.
bool isShielded(const Fields& fields, std::time_t now) {
    auto end = RaidStore::parseTimeText(field(fields, "shield_end"));
    return end && *end > now;
}

// `value` less `amount`, never below 0, in 64 bits (both are outside input).
int lowered(int value, int64_t amount) { return static_cast<int>(std::max<int64_t>(0, int64_t(value) - amount)); }

// Stops at the first name whose value does not parse. After a pass without refusal `out` holds
// every name asked for, so callers can index it without creating a zero by accident.
std::optional<HttpReply> numbers(const Form& form, std::initializer_list<const char*> names,
                                 std::map<std::string, int>& out) {
    for (const char* name : names) {
        auto value = parseInt(formField(form, name));
        if (!value)
            return HttpReply::refuse(std::string("bad value for ") + name,
                                     std::string(name) + " is not a whole number in range");
        out[name] = *value;
    }
    return std::nullopt;
}

HttpReply noUser() { return HttpReply::error("no user"); }

// Where the new row clashes with an old one on a unique key, REPLACE drops the old row whole, so
// its time and pools do not carry over. It takes no lock and starts no transaction; both are left
// to the caller.
void openRaid(Database& db, int64_t attacker, int64_t defender, std::time_t now, int64_t goldPool, int64_t treePool) {
    Database::Query q(db, "INSERT OR REPLACE INTO open_raids (attacker, defender, opened, gold_pool, tree_pool) "
                          "VALUES (?, ?, ?, ?, ?)");
    q.bind(1, attacker).bind(2, defender).bind(3, static_cast<int64_t>(now)).bind(4, goldPool).bind(5, treePool).run();
}

// The fraction is cut off: 1001 gold gives a pool of 500. A negative amount gives 0.
int64_t matchedPool(int amount) {
    return std::max<int64_t>(0, static_cast<int64_t>(static_cast<float>(amount) * kMatchedPoolShare));
}

}  // namespace

// With both pools at 0, lootOf yields 0 for any stars, so addDefenceRecord refuses a report with
// gold or lumber on such a raid, while a won trophy still passes.
void RaidStore::openChosenRaid(Database& db, int64_t attacker, int64_t defender, std::time_t now) {
    openRaid(db, attacker, defender, now, 0, 0);
}

// The most that `stars` may win of `pool`, cut to a whole number: of 500, one star wins 165, two
// win 330 and three win 500.
int64_t RaidStore::lootOf(int64_t pool, int stars) {
    if (pool <= 0 || stars <= 0) return 0;
    // All stars skip the multiplication, since three shares of 0.33 would pay only 495 of 500.
    if (stars >= kAllStars) return pool;
    return static_cast<int64_t>(static_cast<float>(pool * stars) * kLootPerStar);
}

// Wraps a request made with the player's own key: it checks the key, hands `body` the player and a
// snapshot of its fields, then commits. The commit also follows an error reply from `body`, so a
// body has to refuse before its first write, as findMatch does with "no match".
template <class F>
HttpReply RaidStore::forPlayer(const char* method, const Form& form, F body) {
    return storeMethod(method, [&] {
        Database& db = _players.database();
        // Declared before the transaction, so it is destroyed after it: the transaction ends while
        // the lock is still held.
        auto lock = db.lock();
        Database::Transaction t(db);
        int64_t player;
        if (auto refusal = _players.keyHolder(form, player)) return *refusal;
        HttpReply reply = body(db, player, fieldsOf(db, player));
        t.commit();
        return reply;
    });
}

// The handlers keep `this`, so the store must live as long as the server may call them. The clock
// is read once a request, which gives all checks within one call the same time.
void RaidStore::install(HttpServer& server, std::function<std::time_t()> clock) {
    server.apiMethod("findmatch", [this, clock](const Form& f, const HttpRequest&) { return findMatch(f, clock()); });
    server.apiMethod("findtopplayers", [this](const Form& f, const HttpRequest&) { return topPlayers(f); });
    server.apiMethod("adddefencerecord",
                     [this, clock](const Form& f, const HttpRequest&) { return addDefenceRecord(f, clock()); });
    server.apiMethod("addshield", [this, clock](const Form& f, const HttpRequest&) { return addShield(f, clock()); });
}

// Entries are separated by "_", and each starts with its type number up to the first "/". Empty
// text has no castle.
bool RaidStore::hasCastle(const std::string& buildings) {
    size_t at = 0;
    while (at < buildings.size()) {
        size_t end = buildings.find('_', at);
        // The last entry counts even without a closing "_".
        if (end == std::string::npos) end = buildings.size();
        const std::string entry = buildings.substr(at, end - at);
        // Without a "/" the substr takes the whole entry, so a bare number equal to the castle
        // type would match; the second test rules that out.
        if (parseInt(entry.substr(0, entry.find('/'))) == kCastleType && entry.find('/') != std::string::npos)
            return true;
        at = end + 1;
    }
    return false;
}

// Defence records use "/" between values and "_" after entries, so a name holding either would
// break the entry apart: "a/b_c" becomes "a-b-c".
std::string RaidStore::withoutSeparators(const std::string& text) {
    std::string out = text;
    std::replace(out.begin(), out.end(), '/', '-');
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

// Reads the text as UTC. Only the shape is checked, not the ranges: timegm carries an excess over,
// so "2024-02-30 00:00:00" becomes 1 March 2024.
std::optional<std::time_t> RaidStore::parseTimeText(const std::string& text) {
    // "YYYY-MM-DD HH:MM:SS"
    if (text.size() != 19) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 0 here marks a position that must hold a digit.
        const char separator = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : 0;
        if (separator ? text[i] != separator : !digit) return std::nullopt;
    }
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so "2024-03" is stored as 124 and 2.
    tm.tm_year = std::atoi(text.substr(0, 4).c_str()) - 1900;
    tm.tm_mon = std::atoi(text.substr(5, 2).c_str()) - 1;
    tm.tm_mday = std::atoi(text.substr(8, 2).c_str());
    tm.tm_hour = std::atoi(text.substr(11, 2).c_str());
    tm.tm_min = std::atoi(text.substr(14, 2).c_str());
    tm.tm_sec = std::atoi(text.substr(17, 2).c_str());
    return timegm(&tm);
}

// Closeness is measured from the posted trophy count, not from the asker's stored one. The reply
// carries the chosen base, and the same transaction opens the raid on it.
HttpReply RaidStore::findMatch(const Form& form, std::time_t now) {
    auto trophy = parseInt(formField(form, "trophy"));
    if (!trophy) return HttpReply::refuse("bad value for trophy", "trophy is not a whole number in range");
    return forPlayer("findmatch", form, [&](Database& db, int64_t asker, const Fields& own) {
        const std::string last = field(own, "last_match");
        auto all = fieldsOfAll(db, kMatchFields);
        std::vector<std::pair<int64_t, int64_t>> fitting;  // distance in trophies, player
        for (const auto& [player, fields] : all) {
            // Leaves out the asker, banned and shielded players, and bases without a castle.
            if (player == asker || isBanned(fields) || isShielded(fields, now) ||
                !hasCastle(field(fields, "buildings")))
                continue;
            // Widened to 64 bits first, because the difference of two ints far apart does not fit
            // an int.
            fitting.emplace_back(std::llabs(int64_t(number(fields, "trophy")) - *trophy), player);
        }
        // Pairs sort by distance and then by player id, so a tie goes to the lower id.
        std::sort(fitting.begin(), fitting.end());
        // Avoids the same base twice running when there is another. At 1000 trophies, with player
        // 7 at 1005 and player 9 at 990, repeated searches give 7, 9, 7. A sole candidate is
        // returned again.
        if (fitting.size() > 1 && std::to_string(fitting.front().second) == last) fitting.erase(fitting.begin());
        if (fitting.empty()) return HttpReply::error("no match");
        const int64_t chosen = fitting.front().second;
        _players.setField(asker, "last_match", std::to_string(chosen));
        // The matching query fetched just four fields a player; the reply and the pools need the
        // full record.
        const Fields fields = fieldsOf(db, chosen);
        // The pools are fixed now, so what the base gains or spends before the report does not
        // change what the raid may win.
        openRaid(db, asker, chosen, now, matchedPool(number(fields, "gold")), matchedPool(number(fields, "tree")));
        std::string body = "{\"id\":" + jsonText(std::to_string(chosen)) + ",\"name\":" + jsonText(field(fields, "name"));
        for (const char* name : {"trophy", "gold", "tree"}) body += ",\"" + std::string(name) + "\":" +
                                                                    std::to_string(number(fields, name));
        for (const char* name : {"deck", "hdck", "heropos", "buildings"})
            body += ",\"" + std::string(name) + "\":" + jsonText(field(fields, name));
        return HttpReply::json(body + "}");
    });
}

// Needs no record id, as it shows public values only. Players without a trophy field are absent,
// banned ones are filtered out, ties go to the lower player id, and a negative count is shown as
// 0.
HttpReply RaidStore::topPlayers(const Form& form) {
    auto count = parseInt(formField(form, "count"));
    if (!count || *count < 1) return HttpReply::refuse("bad value for count", "count is not a whole number above 0");
    // A larger count is cut to the limit rather than refused.
    const int limit = std::min(*count, kMaxTopPlayers);
    return storeMethod("findtopplayers", [&] {
        Database& db = _players.database();
        auto lock = db.lock();
        // Walks the trophy index from the top (its order is the ranking's) and stops at `limit`.
        Database::Query q(db,
                          "SELECT t.player, max(CAST(t.value AS INTEGER), 0), "
                          "(SELECT value FROM fields n WHERE n.player = t.player AND n.name = 'name') "
                          "FROM fields t WHERE t.name = 'trophy' AND NOT EXISTS (SELECT 1 FROM fields b "
                          "WHERE b.player = t.player AND b.name = 'ban' AND b.value NOT IN ('', '0')) "
                          "ORDER BY CAST(t.value AS INTEGER) DESC, t.player LIMIT ?");
        q.bind(1, limit);
        std::string body = "{\"result\":[";
        for (bool first = true; q.step(); first = false)
            body += std::string(first ? "" : ",") + "{\"id\":" + jsonText(std::to_string(q.integer(0))) +
                    ",\"name\":" + jsonText(q.text(2)) + ",\"trophy\":" + std::to_string(q.integer(1)) + "}";
        return HttpReply::json(body + "]}");
    });
}

// Books a finished raid on the raided base. The form's numbers are checked before the lock is
// taken; the checks that need the database follow, and all of them come before the first write, so
// a refused report leaves both players as they were.
HttpReply RaidStore::addDefenceRecord(const Form& form, std::time_t now) {
    std::map<std::string, int> n;
    if (auto refusal = numbers(form, {"trophy", "gold", "tree", "star"}, n)) return *refusal;
    if (n["star"] < 0 || n["star"] > kAllStars) return HttpReply::refuse("bad value for star", "star is not 0 to 3");
    const std::string attackerId = formField(form, "enemyid");
    if (attackerId.empty()) return HttpReply::refuse("bad value for enemyid", "the attacker's id is empty");
    return storeMethod("adddefencerecord", [&] {
        Database& db = _players.database();
        auto lock = db.lock();
        Database::Transaction t(db);
        // The attacker posts it, with its own key; "id" names the raided base.
        int64_t attacker = 0;
        if (auto refusal = _players.keyHolder(form, attacker, "userrid", "enemyid")) return *refusal;
        int64_t raided = 0;
        // The form passed on holds nothing but "id", so an "_id" in the request has no say in
        // which base was raided.
        if (_players.identify({{"id", formField(form, "id")}}, raided) != PlayerStore::Found::kPlayer) return noUser();
        std::optional<std::time_t> opened;
        int64_t goldPool = 0, treePool = 0;
        {
            Database::Query q(db, "SELECT opened, gold_pool, tree_pool FROM open_raids WHERE attacker = ? AND defender = ?");
            q.bind(1, attacker).bind(2, raided);
            if (q.step()) {
                opened = static_cast<std::time_t>(q.integer(0));
                goldPool = q.integer(1);
                treePool = q.integer(2);
            }
        }
        // A raid exactly kRaidSeconds old still counts. One opened later than `now`, as after a
        // clock set back, is refused.
        if (!opened || now < *opened || now - *opened > kRaidSeconds)
            return HttpReply::refuse("no raid", "no raid of this attacker on this base is open");
        const int stars = n["star"];
        // The sign is dropped, so -1 and 1 both mean one trophy taken. Widening comes first
        // because the lowest int has no positive counterpart in an int.
        const int64_t trophies = std::llabs(int64_t(n["trophy"])), gold = std::llabs(int64_t(n["gold"])),
                      lumber = std::llabs(int64_t(n["tree"]));
        if (trophies > (stars > 0 ? 1 : 0))
            return HttpReply::refuse("bad value for trophy", "a raid takes one trophy when won, none when lost");
        // For a base matched with 1001 gold the pool is 500, so two stars allow up to 330 and 331
        // is refused; no stars allow 0.
        if (gold > lootOf(goldPool, stars))
            return HttpReply::refuse("bad value for gold", "more gold than the raid's stars win of its pool");
        if (lumber > lootOf(treePool, stars))
            return HttpReply::refuse("bad value for tree", "more lumber than the raid's stars win of its pool");
        const Fields fields = fieldsOf(db, raided);
        // Entries end with "_"; the newest last, the oldest dropped beyond the kept number.
        std::vector<std::string> entries;
        const std::string record = field(fields, "defence_record");
        size_t at = 0;
        while (at < record.size()) {
            size_t end = record.find('_', at);
            if (end == std::string::npos) end = record.size();
            // Empty pieces, as from a doubled "_", are dropped here and so vanish when the record
            // is written back.
            if (end > at) entries.push_back(record.substr(at, end - at));
            at = end + 1;
        }
        // The name the attacker has, not one it might post.
        const std::string name = _players.fieldOf(attacker, "name");
        // An entry is attacker id, name, stars, trophies, gold and lumber, with the amounts as
        // positive numbers.
        entries.push_back(std::to_string(attacker) + "/" + withoutSeparators(name) + "/" + std::to_string(stars) + "/" +
                          std::to_string(trophies) + "/" + std::to_string(gold) + "/" + std::to_string(lumber));
        // Trimmed after the new entry is added, so the newest always stays and a longer stored
        // record shrinks to the limit.
        if (entries.size() > size_t(kKeptRecords)) entries.erase(entries.begin(), entries.end() - kKeptRecords);
        std::string kept;
        for (const std::string& entry : entries) kept += entry + "_";
        _players.setField(raided, "defence_record", kept);
        // Taken from the values at report time, not at match time. If the base has spent its gold
        // meanwhile, say 100 left against a loot of 330, lowered stops at 0.
        _players.setField(raided, "trophy", std::to_string(lowered(number(fields, "trophy"), trophies)));
        _players.setField(raided, "gold", std::to_string(lowered(number(fields, "gold"), gold)));
        _players.setField(raided, "tree", std::to_string(lowered(number(fields, "tree"), lumber)));
        // One record a raid.
        Database::Query close(db, "DELETE FROM open_raids WHERE attacker = ?");
        // Closes all open raids of this attacker, not just the one on this base, so the next
        // report needs a newly opened raid.
        close.bind(1, attacker).run();
        t.commit();
        return HttpReply::json("{\"result\":\"ok\"}");
    });
}

HttpReply RaidStore::addShield(const Form& form, std::time_t now) {
    std::map<std::string, int> n;
    if (auto refusal = numbers(form, {"hour", "gem"}, n)) return *refusal;
    if (n["hour"] < 1 || n["hour"] > kMaxShieldHours)
        return HttpReply::refuse("bad value for hour", "hour is not 1 to 24");
    if (n["gem"] < 0) return HttpReply::refuse("bad value for gem", "gem is below 0");
    return forPlayer("addshield", form, [&](Database&, int64_t player, const Fields& fields) {
        // The hours are added to the later of now and the current end. At 10:00, three more hours
        // on a shield ending at 12:00 give 15:00; with an expired or missing shield they give
        // 13:00.
        const std::time_t current = parseTimeText(field(fields, "shield_end")).value_or(now);
        const std::string end = timeText(std::max(now, current) + std::time_t(n["hour"]) * 3600);
        _players.setField(player, "shield_end", end);
        // The posted number replaces the stored one; nothing is subtracted here.
        _players.setField(player, "gem", std::to_string(n["gem"]));
        return HttpReply::json("{\"result\":" + jsonText(end) + "}");
    });
}

// Each line is one opponent in form encoding; empty lines and those starting with "#" are passed
// over. Returns how many were added, or -1 with `error` set when the file cannot be opened. Names
// already present are skipped, so the same file can be loaded again, and a name repeated within it
// is added once.
int RaidStore::seed(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the seed file " + path;
        return -1;
    }
    int added = 0, line = 0;
    std::string text;
    while (std::getline(in, text)) {
        // Counted before any skip, so the number in the log matches the line in the file.
        ++line;
        if (text.empty() || text[0] == '#') continue;
        auto form = parseForm(text);
        const std::string name = form ? formField(*form, "name") : "";
        if (!form || name.empty() || !parseInt(formField(*form, "trophy"))) {
            log::info("seed %s:%d: no opponent (a name and a trophy count are needed); skipped", path.c_str(), line);
            continue;
        }
        {
            // The block ends the query and releases the lock before add, which takes the database
            // lock itself.
            auto lock = _players.database().lock();
            Database::Query q(_players.database(), "SELECT player FROM fields WHERE name = 'name' AND value = ?");
            q.bind(1, name);
            if (q.step()) continue;
        }
        Form fields = *form;
        // The name goes to add as its own argument, so it is taken out of the extra fields.
        fields.erase("name");
        fields["seeded"] = "1";
        _players.add(name, fields);
        ++added;
    }
    return added;
}

}  // namespace server
