#include "server/PlayerStore.h"

#include <cctype>
#include <optional>
#include <set>

#include "server/Log.h"
#include "server/Password.h"
#include "server/Schema.h"
#include "server/StoreMethod.h"

namespace server {

namespace {
// Fields the game reads as integers: stored as posted, answered as JSON numbers.
const std::set<std::string> kNumericFields = {"trophy", "arena_clr_cnt", "stage_clr_idx",  "gem",
                                             "gold",   "tree",          "ban",            "rewarded_index",
                                             "pvp6Ticket", "pvp12Ticket", "worker_bought"};
// What getuserdata answers for a field the record never had: a new player's arena tickets are full,
// their refill clock unset, and no season reward waits ("_" and "0" are the game's "none").
const std::map<std::string, std::string> kUnsavedFields = {
    {"pvp6Ticket", "3"},   {"pvp12Ticket", "3"}, {"pvp6_refill_start_time", "0"}, {"pvp12_refill_start_time", "0"},
    {"pvp_rwd_6", "_"},    {"pvp_rwd_12", "_"},  {"arena_reward", "0"},
};
// Fields that name the player rather than being saved.
const std::set<std::string> kIdentityFields = {"id", "_id"};
constexpr const char* kPasswordField = "password";
constexpr size_t kMaxFieldName = 64;
constexpr int64_t kNoPlayer = 0;

// What a new record holds besides its name and dates.
const std::map<std::string, std::string> kNewRecord = {{"trophy", "0"},        {"gem", "0"}, {"gold", "0"},
                                                       {"tree", "0"},          {"ban", "0"}, {"stage_clr_idx", "-1"},
                                                       {"search_state", "000"}};

bool isFieldName(const std::string& name) {
    if (name.empty() || name.size() > kMaxFieldName) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// The refusal of a form whose fields cannot be saved as they are; nothing when they can.
std::optional<HttpReply> checkFields(const Form& form) {
    for (const auto& [name, value] : form) {
        if (kIdentityFields.count(name)) continue;
        if (!isFieldName(name)) return HttpReply::refuse("bad field name", "a field name is not letters, digits and _");
        if (kNumericFields.count(name) && !parseInt(value))
            return HttpReply::refuse("bad value for " + name, name + " is not a whole number in range");
        if (name == "name" && value.empty()) return HttpReply::refuse("bad value for name", "the name is empty");
    }
    return std::nullopt;
}

HttpReply noUser() { return HttpReply::error("no user"); }
HttpReply mismatch() {
    return HttpReply::refuse("id mismatch", "the record id (_id) and the player id (id) name different players");
}

}  // namespace

bool PlayerStore::isNumericField(const std::string& name) { return kNumericFields.count(name) > 0; }

std::unique_ptr<PlayerStore> PlayerStore::open(const std::string& path, std::string& error) {
    auto db = Database::open(path, playerStoreSchema(), error);
    if (!db) return nullptr;
    return std::unique_ptr<PlayerStore>(new PlayerStore(std::move(db)));
}

void PlayerStore::install(HttpServer& server, std::function<std::time_t()> clock) {
    server.apiMethod("saveuser", [this, clock](const Form& f, const HttpRequest&) { return saveUser(f, clock()); });
    server.apiMethod("rename", [this](const Form& f, const HttpRequest&) { return rename(f); });
    server.apiMethod("checkplayid", [this](const Form& f, const HttpRequest&) { return checkPlayId(f); });
    server.apiMethod("userlogin", [this](const Form& f, const HttpRequest&) { return login(f); });
    server.apiMethod("changename", [this](const Form& f, const HttpRequest&) { return changeName(f); });
    server.apiMethod("getuserdata",
                     [this, clock](const Form& f, const HttpRequest&) { return getUserData(f, clock()); });
    server.apiMethod("getrank", [this](const Form& f, const HttpRequest&) { return getRank(f); });
}

PlayerStore::Found PlayerStore::identify(const Form& form, int64_t& player) {
    player = kNoPlayer;
    const std::string rid = formField(form, "_id");
    const std::string id = formField(form, "id");
    if (!rid.empty()) {
        Database::Query q(*_db, "SELECT id FROM players WHERE rid = ?");
        q.bind(1, rid);
        if (!q.step()) return Found::kNone;
        player = q.integer(0);
        if (!id.empty() && id != std::to_string(player)) return Found::kMismatch;
        return Found::kPlayer;
    }
    auto number = parseInt(id);
    if (!number) return Found::kNone;
    Database::Query q(*_db, "SELECT id FROM players WHERE id = ?");
    q.bind(1, *number);
    if (!q.step()) return Found::kNone;
    player = q.integer(0);
    return Found::kPlayer;
}

std::optional<HttpReply> PlayerStore::knownPlayer(const Form& form, int64_t& player) {
    switch (identify(form, player)) {
        case Found::kMismatch:
            return mismatch();
        case Found::kNone:
            return noUser();
        case Found::kPlayer:
            break;
    }
    return std::nullopt;
}

int64_t PlayerStore::byName(const std::string& name) {
    Database::Query q(*_db, "SELECT player FROM fields WHERE name = 'name' AND value = ?");
    q.bind(1, name);
    return q.step() ? q.integer(0) : kNoPlayer;
}

int64_t PlayerStore::create(const std::string& name, const std::string& now) {
    Database::Query insert(*_db,
                           "INSERT INTO players (id, rid, created) "
                           "VALUES ((SELECT coalesce(max(id), 1000) + 1 FROM players), ?, ?) RETURNING id");
    insert.bind(1, password::randomHex(12)).bind(2, now);
    if (!insert.step()) throw DatabaseError("no id for a new player");
    const int64_t player = insert.integer(0);
    insert.run();
    setField(player, "name", name);
    for (const auto& [key, value] : kNewRecord) setField(player, key, value);
    setField(player, "first_launch_date", now);
    setField(player, "last_launch_date", now);
    return player;
}

void PlayerStore::setField(int64_t player, const std::string& name, const std::string& value) {
    Database::Query q(*_db, "INSERT OR REPLACE INTO fields (player, name, value) VALUES (?, ?, ?)");
    q.bind(1, player).bind(2, name).bind(3, value).run();
}

void PlayerStore::clearField(int64_t player, const std::string& name) {
    Database::Query q(*_db, "DELETE FROM fields WHERE player = ? AND name = ?");
    q.bind(1, player).bind(2, name).run();
}

std::map<std::string, std::string> PlayerStore::fieldsOf(int64_t player) {
    std::map<std::string, std::string> fields;
    Database::Query q(*_db, "SELECT name, value FROM fields WHERE player = ?");
    q.bind(1, player);
    while (q.step()) fields[q.text(0)] = q.text(1);
    return fields;
}

std::string PlayerStore::ridOf(int64_t player) {
    Database::Query q(*_db, "SELECT rid FROM players WHERE id = ?");
    q.bind(1, player);
    return q.step() ? q.text(0) : std::string();
}

HttpReply PlayerStore::saveUser(const Form& form, std::time_t now) {
    if (auto refusal = checkFields(form)) return *refusal;
    return storeMethod("saveuser", [&] {
        // The hash is slow on purpose: make it before taking the store.
        std::string passwordHash;
        auto clear = form.find(kPasswordField);
        if (clear != form.end() && !clear->second.empty()) passwordHash = password::hash(clear->second);
        auto lock = _db->lock();
        Database::Transaction t(*_db);
        int64_t player;
        const Found found = identify(form, player);
        if (found == Found::kMismatch) return mismatch();
        auto name = form.find("name");
        if (name != form.end()) {
            const int64_t owner = byName(name->second);
            if (owner != kNoPlayer && owner != player) return HttpReply::error("same name exist");
        }
        if (found == Found::kNone) {
            // Only a player id that names nobody may register; an unknown record id is a player we lost.
            if (!formField(form, "_id").empty() || name == form.end()) return noUser();
            player = create(name->second, timeText(now));
        }
        for (const auto& [key, value] : form) {
            if (kIdentityFields.count(key)) continue;
            if (key != kPasswordField) {
                setField(player, key, value);
            } else if (value.empty()) {
                clearField(player, key);  // no password: nobody logs in with an empty one
            } else {
                setField(player, key, passwordHash);
            }
        }
        const std::string rid = ridOf(player);
        t.commit();
        return HttpReply::json("{\"result\":" + jsonText(std::to_string(player)) + ",\"_id\":" + jsonText(rid) + "}");
    });
}

HttpReply PlayerStore::takeName(const Form& form, bool changeNameReply) {
    const std::string name = formField(form, "name");
    if (name.empty()) return HttpReply::refuse("bad value for name", "the name is empty");
    return storeMethod(changeNameReply ? "changename" : "rename", [&] {
        auto lock = _db->lock();
        Database::Transaction t(*_db);
        int64_t player;
        if (auto refusal = knownPlayer(form, player)) return *refusal;
        const int64_t owner = byName(name);
        if (owner != kNoPlayer && owner != player) return HttpReply::error("same name exist");
        setField(player, "name", name);
        t.commit();
        return HttpReply::json(changeNameReply ? "{\"result\":\"ok\",\"name\":" + jsonText(name) + "}"
                                               : "{\"result\":" + jsonText(name) + "}");
    });
}

HttpReply PlayerStore::rename(const Form& form) { return takeName(form, false); }

HttpReply PlayerStore::changeName(const Form& form) { return takeName(form, true); }

HttpReply PlayerStore::checkPlayId(const Form& form) {
    const std::string playid = formField(form, "playid");
    if (playid.empty()) return HttpReply::json("{\"result\":\"-1\"}");
    return storeMethod("checkplayid", [&] {
        auto lock = _db->lock();
        Database::Query q(*_db, "SELECT player FROM fields WHERE name = 'playid' AND value = ? ORDER BY player LIMIT 1");
        q.bind(1, playid);
        const std::string id = q.step() ? std::to_string(q.integer(0)) : "-1";
        return HttpReply::json("{\"result\":" + jsonText(id) + "}");
    });
}

HttpReply PlayerStore::login(const Form& form) {
    return storeMethod("userlogin", [&] {
        int64_t player;
        std::string stored;
        {
            auto lock = _db->lock();
            player = byName(formField(form, "name"));
            if (player != kNoPlayer) {
                Database::Query q(*_db, "SELECT value FROM fields WHERE player = ? AND name = 'password'");
                q.bind(1, player);
                if (q.step()) stored = q.text(0);
            }
        }
        if (stored.empty() || !password::verify(formField(form, kPasswordField), stored))
            return HttpReply::error("login failed");
        return HttpReply::json("{\"result\":" + jsonText(std::to_string(player)) + "}");
    });
}

HttpReply PlayerStore::getUserData(const Form& form, std::time_t now) {
    return storeMethod("getuserdata", [&] {
        auto lock = _db->lock();
        Database::Transaction t(*_db);
        int64_t player;
        if (auto refusal = knownPlayer(form, player)) return *refusal;
        auto fields = fieldsOf(player);
        const std::string time = timeText(now);
        // "id" always: a read of another player's record (a revenge, a visit) names whom it got.
        std::string body = "{\"_id\":" + jsonText(ridOf(player)) + ",\"id\":" + jsonText(std::to_string(player));
        for (const auto& [key, selected] : form) {
            if (kIdentityFields.count(key) || key == kPasswordField || selected != "1") continue;
            auto saved = fields.find(key);
            auto unsaved = kUnsavedFields.find(key);
            const std::string value = saved != fields.end()       ? saved->second
                                      : unsaved != kUnsavedFields.end() ? unsaved->second
                                                                        : std::string();
            body += "," + jsonText(key) + ":";
            body += isNumericField(key) ? std::to_string(parseInt(value).value_or(0)) : jsonText(value);
        }
        body += ",\"time\":" + jsonText(time) + "}";
        // The reply carries the previous visit; this one is the next reply's.
        setField(player, "last_launch_date", time);
        t.commit();
        return HttpReply::json(body);
    });
}

HttpReply PlayerStore::getRank(const Form& form) {
    auto trophy = parseInt(formField(form, "trophy"));
    if (!trophy) return HttpReply::refuse("bad value for trophy", "trophy is not a whole number in range");
    return storeMethod("getrank", [&] {
        auto lock = _db->lock();
        Database::Query q(*_db,
                          "SELECT count(*) FROM fields WHERE name = 'trophy' AND CAST(value AS INTEGER) > ?");
        q.bind(1, *trophy);
        const int64_t above = q.step() ? q.integer(0) : 0;
        return HttpReply::json("{\"result\":" + std::to_string(above) + "}");
    });
}

PlayerStore::Record PlayerStore::add(const std::string& name, const std::map<std::string, std::string>& fields) {
    auto lock = _db->lock();
    Database::Transaction t(*_db);
    const int64_t player = create(name, timeText(std::time(nullptr)));
    for (const auto& [key, value] : fields) setField(player, key, key == kPasswordField ? password::hash(value) : value);
    Record record{std::to_string(player), ridOf(player), fieldsOf(player)};
    t.commit();
    return record;
}

bool PlayerStore::find(const std::string& id, Record& out) {
    auto lock = _db->lock();
    int64_t player = kNoPlayer;
    {
        Database::Query q(*_db, "SELECT id FROM players WHERE rid = ? OR id = ?");
        q.bind(1, id).bind(2, static_cast<int64_t>(parseInt(id).value_or(-1)));
        if (!q.step()) return false;
        player = q.integer(0);
    }
    out = Record{std::to_string(player), ridOf(player), fieldsOf(player)};
    return true;
}

size_t PlayerStore::size() {
    auto lock = _db->lock();
    Database::Query q(*_db, "SELECT count(*) FROM players");
    return q.step() ? static_cast<size_t>(q.integer(0)) : 0;
}

}  // namespace server
