/*
 * Answers the league and user routes from the player database, where entries, seasons and user
 * records each have a table. install() binds each route to a method; those that take a body decode
 * and check it first, then do their database work in storeMethod under the database lock, and the
 * ones that write commit one transaction at the end. postScore() files entries under
 * currentSeason(), ranking() reads them back, and closeSeason() turns them into message box
 * entries that getUser() shows and updateUser() overwrites.
 */
#include "server/LeagueService.h"

#include <vector>

#include "server/Log.h"
#include "server/StoreMethod.h"

namespace server {

namespace {

constexpr const char* kLeaguesPath = "/api/leagues";
constexpr const char* kUsersPath = "/api/users";

HttpReply badForm() { return HttpReply::refuse("bad form", "broken percent escape in the form"); }
HttpReply noUser() { return HttpReply::error("user not found"); }

bool isUserId(const std::string& id) { return !id.empty() && id.size() <= LeagueService::kMaxIdLength; }

// The fields of a body, or the refusal of one that is broken or holds a text that is no UTF-8 or a NUL.
std::optional<Form> bodyForm(const std::string& body, HttpReply& refusal) {
    // The bodies arrive as text/plain, for which HttpRequest::form stays empty, so they are
    // decoded here. `refusal` is set only when nothing is returned.
    auto form = parseForm(body);
    if (!form) {
        refusal = badForm();
        return std::nullopt;
    }
    for (const auto& [key, value] : *form)
        if (!isCleanText(key) || !isCleanText(value)) {
            refusal = HttpReply::refuse("bad text", "a field is no UTF-8 text or holds a NUL");
            return std::nullopt;
        }
    return form;
}

// The rest of the path after `prefix` + "/", percent-decoded; nothing when it is broken.
std::optional<std::string> pathRest(const HttpRequest& request, const std::string& prefix) {
    // The + 1 skips the slash: "/api/users/a%20b" gives "a b". A prefix route matches only paths
    // that go on past the slash, so substr never starts beyond the end.
    return percentDecode(request.path.substr(prefix.size() + 1));
}

}  // namespace

// The handlers hold `this`, so the service must outlive the server's use of them; the clock and
// the token are copied in.
void LeagueService::install(HttpServer& server, std::function<std::time_t()> clock, const std::string& adminToken) {
    server.route("POST", kLeaguesPath, [this, clock](const HttpRequest& r) { return postScore(r.body, clock()); });
    server.routePrefix("GET", std::string(kLeaguesPath) + "/", [this](const HttpRequest& r) {
        auto league = pathRest(r, kLeaguesPath);
        return league ? ranking(*league) : badForm();
    });
    server.route("GET", "/forceResultLeague", [this, clock, adminToken](const HttpRequest& r) {
        if (!isAdminRequest(r, adminToken))
            return HttpReply::refuse("not allowed", "the season's end is an admin route (loopback or the admin token)");
        return closeSeason(clock());
    });
    server.route("POST", kUsersPath, [this](const HttpRequest& r) { return setUser(r.body); });
    server.routePrefix("GET", std::string(kUsersPath) + "/", [this](const HttpRequest& r) {
        auto id = pathRest(r, kUsersPath);
        return id ? getUser(*id) : badForm();
    });
    server.routePrefix("PUT", std::string(kUsersPath) + "/", [this](const HttpRequest& r) {
        auto id = pathRest(r, kUsersPath);
        return id ? updateUser(*id, r.body) : badForm();
    });
}

int64_t LeagueService::currentSeason() {
    // closeSeason() adds a row one above the highest, so the highest is the running season.
    Database::Query q(_db, "SELECT max(season) FROM league_seasons");
    return q.step() ? q.integer(0) : 1;
}

HttpReply LeagueService::postScore(const std::string& body, std::time_t now) {
    HttpReply refusal;
    auto form = bodyForm(body, refusal);
    if (!form) return refusal;
    const std::string user = formField(*form, "id");
    if (!isUserId(user)) return HttpReply::refuse("bad value for id", "a score names no user");
    int values[5] = {};
    // The order must match the unpacking below, which goes by index. The first field that fails
    // decides the refusal.
    const char* const kNumbers[] = {"time", "kill", "result", "weapon", "league"};
    for (int i = 0; i < 5; ++i) {
        auto value = parseInt(formField(*form, kNumbers[i]));
        if (!value)
            return HttpReply::refuse(std::string("bad value for ") + kNumbers[i],
                                     std::string(kNumbers[i]) + " is not a whole number in range");
        if (*value < 0)
            return HttpReply::refuse(std::string("bad value for ") + kNumbers[i], std::string(kNumbers[i]) + " is below 0");
        values[i] = *value;
    }
    const int time = values[0], kill = values[1], result = values[2], weapon = values[3], tier = values[4];
    if (tier < 0 || tier >= kTiers) return HttpReply::refuse("bad value for league", "no league tier of that number");
    const std::string name = formField(*form, "name");
    if (name.size() > PlayerStore::kMaxName) return HttpReply::refuse("bad value for name", "the name is too long");
    return storeMethod("league score", [&] {
        // Held from the key check to the commit: two posts at once could otherwise both find the
        // last place of a league free.
        auto lock = _db.lock();
        Database::Transaction t(_db);
        int64_t owner = 0;
        if (auto refusal = _players.keyHolder(*form, owner)) return *refusal;
        const int64_t season = currentSeason();
        int64_t number = 0;
        bool better = true;
        {
            Database::Query q(_db, "SELECT number, result, time FROM league_entries "
                                   "WHERE season = ? AND tier = ? AND user = ?");
            q.bind(1, season).bind(2, tier).bind(3, user);
            if (q.step()) {
                number = q.integer(0);
                // A tie on both is no better, so a repeated score keeps the old entry and its
                // `posted` time, the ranking's last tie-break. With result 3 in time 900 stored, 3
                // in 850 or 4 in 2000 replaces it.
                better = result > q.integer(1) || (result == q.integer(1) && time < q.integer(2));
            }
        }
        // Zero means no entry yet this season. A player who has one stays in that league, even
        // when it is full.
        if (number == 0) {
            // The first league of the tier with room, else a new one after the last.
            number = 1;
            Database::Query q(_db, "SELECT number, count(*) FROM league_entries WHERE season = ? AND tier = ? "
                                   "GROUP BY number ORDER BY number");
            q.bind(1, season).bind(2, tier);
            // `number` is the league expected next. Counts of 50, 50 and 12 stop at 3; 50 and 50
            // run out of rows and leave 3, a new league; full leagues 1 and 3 with no 2 stop at 2,
            // the gap.
            while (q.step()) {
                if (q.integer(0) != number || q.integer(1) < kLeagueSize) break;
                ++number;
            }
        }
        if (better) {
            // The whole row is replaced, so name, kills and weapon come from the best run too, and
            // a worse one changes none of them.
            Database::Query q(_db, "INSERT OR REPLACE INTO league_entries "
                                   "(season, tier, number, user, name, result, time, kill, weapon, posted) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            q.bind(1, season).bind(2, tier).bind(3, number).bind(4, user).bind(5, name).bind(6, result);
            q.bind(7, time).bind(8, kill).bind(9, weapon).bind(10, timeText(now)).run();
        }
        t.commit();
        return HttpReply::json("{\"result\":" + std::to_string(number) + "}");
    });
}

HttpReply LeagueService::ranking(const std::string& league) {
    // "3_2" splits into tier 3 and league 2. Without an underscore `number` stays empty, so "3" is
    // not found.
    const size_t cut = league.find('_');
    auto tier = parseInt(league.substr(0, cut));
    auto number = cut == std::string::npos ? std::nullopt : parseInt(league.substr(cut + 1));
    if (!tier || !number || *tier < 0 || *tier >= kTiers || *number < 1) return HttpReply::error("league not found");
    return storeMethod("league ranking", [&] {
        auto lock = _db.lock();
        // This order must stay the same as the window's in closeSeason(), or the places awarded
        // differ from the ranking shown.
        Database::Query q(_db, "SELECT name, result, time, kill, weapon FROM league_entries "
                               "WHERE season = ? AND tier = ? AND number = ? ORDER BY result DESC, time, posted");
        q.bind(1, currentSeason()).bind(2, *tier).bind(3, *number);
        std::string rows;
        while (q.step()) {
            rows += rows.empty() ? "" : ",";
            rows += "{\"name\":" + jsonText(q.text(0)) + ",\"result\":" + std::to_string(q.integer(1)) +
                    ",\"time\":" + std::to_string(q.integer(2)) + ",\"kill\":" + std::to_string(q.integer(3)) +
                    ",\"weapon\":" + std::to_string(q.integer(4)) + "}";
        }
        if (rows.empty() && *number != 1) return HttpReply::error("league not found");
        return HttpReply::json("[" + rows + "]");
    });
}

HttpReply LeagueService::closeSeason(std::time_t now) {
    return storeMethod("league season end", [&] {
        auto lock = _db.lock();
        Database::Transaction t(_db);
        const int64_t season = currentSeason();
        struct Place {
            std::string user, entry;
        };
        // Read in full before the first box is written. The count's window has no ORDER BY, so it
        // covers the whole league and not just the rows so far: second of 12 gives "league_2_12".
        // A user ranked in two tiers gets two places.
        std::vector<Place> places;
        {
            // Each league's players best first; the window counts places within the league.
            Database::Query q(_db,
                              "SELECT user, row_number() OVER win, count(*) OVER (PARTITION BY tier, number) "
                              "FROM league_entries WHERE season = ? "
                              "WINDOW win AS (PARTITION BY tier, number ORDER BY result DESC, time, posted)");
            q.bind(1, season);
            while (q.step())
                places.push_back({q.text(0), "league_" + std::to_string(q.integer(1)) + "_" +
                                                 std::to_string(q.integer(2))});
        }
        for (const Place& place : places) {
            // A bare message_box is the stored text, excluded.message_box the new entry: an empty
            // box becomes "league_2_12", and a later "league_1_50" makes it
            // "league_2_12|league_1_50". A user without a record gets a row with an empty one.
            Database::Query q(_db, "INSERT INTO league_users (id, record, message_box) VALUES (?, '', ?) "
                                   "ON CONFLICT(id) DO UPDATE SET message_box = CASE WHEN message_box = '' "
                                   "THEN excluded.message_box ELSE message_box || '|' || excluded.message_box END");
            q.bind(1, place.user).bind(2, place.entry).run();
        }
        // The old entries stay in the table; raising the highest season is what takes them out of
        // ranking() and postScore(). It commits together with the boxes, so that no season's
        // places are awarded twice.
        Database::Query next(_db, "INSERT INTO league_seasons (season, started) VALUES (?, ?)");
        next.bind(1, season + 1).bind(2, timeText(now)).run();
        t.commit();
        log::info("league season %lld ended: %zu players placed", static_cast<long long>(season), places.size());
        return HttpReply::json("{\"result\":" + std::to_string(season + 1) + "}");
    });
}

HttpReply LeagueService::getUser(const std::string& id) {
    return storeMethod("league user", [&] {
        auto lock = _db.lock();
        Database::Query q(_db, "SELECT record, message_box FROM league_users WHERE id = ?");
        q.bind(1, id);
        if (!q.step()) return noUser();
        std::string body = "{\"id\":" + jsonText(id) + ",\"messageBox\":" + jsonText(q.text(1));
        // A record that does not parse adds no fields. value_or returns by value, so the loop
        // keeps the form alive; a reference into the parseForm temporary could dangle.
        for (const auto& [key, value] : parseForm(q.text(0)).value_or(Form{}))
            if (key != "id" && key != "messageBox") body += "," + jsonText(key) + ":" + jsonText(value);
        return HttpReply::json(body + "}");
    });
}

HttpReply LeagueService::setUser(const std::string& body) {
    HttpReply refusal;
    auto form = bodyForm(body, refusal);
    if (!form) return refusal;
    const std::string id = formField(*form, "id");
    if (!isUserId(id)) return HttpReply::refuse("bad value for id", "a user record names no user");
    if (form->size() > kMaxRecordFields)
        return HttpReply::refuse("too many fields", "a user record of more than " + std::to_string(kMaxRecordFields) +
                                                        " fields");
    // The record as stored: what the game posted, less its key.
    std::string record;
    for (const auto& [key, value] : *form) {
        if (key.size() > kMaxIdLength || value.size() > kMaxValue)
            return HttpReply::refuse("bad value for " + key.substr(0, kMaxIdLength), "a user record field is too long");
        // The owner's key must stay out of the record, since getUser() answers with the record's
        // fields and checks no key.
        if (key == "_id") continue;
        record += (record.empty() ? "" : "&") + percentEncode(key) + "=" + percentEncode(value);
    }
    return storeMethod("league user record", [&] {
        auto lock = _db.lock();
        Database::Transaction t(_db);
        int64_t owner = 0;
        if (auto refusal = _players.keyHolder(*form, owner)) return *refusal;
        // The conflict branch sets the record alone, which is what keeps the waiting box. The old
        // record goes as a whole, so a field not posted this time is gone.
        Database::Query q(_db, "INSERT INTO league_users (id, record, message_box) VALUES (?, ?, '') "
                               "ON CONFLICT(id) DO UPDATE SET record = excluded.record");
        q.bind(1, id).bind(2, record).run();
        t.commit();
        return HttpReply::json("{\"result\":\"ok\"}");
    });
}

HttpReply LeagueService::updateUser(const std::string& id, const std::string& body) {
    HttpReply refusal;
    auto form = bodyForm(body, refusal);
    if (!form) return refusal;
    // The key check below reads the form while the update goes by the path's id, so both must name
    // the same user.
    if (formField(*form, "id") != id)
        return HttpReply::refuse("id mismatch", "the message box names another user than its address");
    if (!form->count("messageBox")) return HttpReply::refuse("bad value for messageBox", "no message box");
    if (formField(*form, "messageBox").size() > kMaxValue)
        return HttpReply::refuse("bad value for messageBox", "the message box is too long");
    return storeMethod("league message box", [&] {
        auto lock = _db.lock();
        Database::Transaction t(_db);
        int64_t owner = 0;
        if (auto refusal = _players.keyHolder(*form, owner)) return *refusal;
        Database::Query q(_db, "UPDATE league_users SET message_box = ? WHERE id = ?");
        q.bind(1, formField(*form, "messageBox")).bind(2, id).run();
        // Must directly follow the update, as it reports the connection's latest write. It counts
        // rows matched, so storing the same text again still gives 1, and 0 means no such user.
        Database::Query changed(_db, "SELECT changes()");
        if (!changed.step() || changed.integer(0) == 0) return noUser();
        t.commit();
        return HttpReply::json("{\"result\":\"ok\"}");
    });
}

}  // namespace server
