/*
 * Keeps players as one row each in players (number, record id, creation date) plus name and value
 * rows in fields, and answers the account requests from them. install sends the slow password work
 * to the hash pool and applies the rate limits; the handlers then work under the database's lock.
 * identify tells whom a form means, and keyHolder further demands the record id, which is the key
 * for changes and full reads. The small helpers such as setField, byName and ridOf take no lock
 * themselves and rely on their caller holding it.
 */
#include "server/PlayerStore.h"

#include <cctype>
#include <climits>
#include <optional>
#include <set>

#include "server/HashPool.h"
#include "server/Log.h"
#include "server/Password.h"
#include "server/RaidStore.h"
#include "server/RateLimit.h"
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
// Fields that name the player rather than being saved; "userrid" is the asker's key where "id" names another.
const std::set<std::string> kIdentityFields = {"id", "_id", "userrid"};
constexpr const char* kPasswordField = "password";
constexpr size_t kMaxFieldName = 64;
// Marks "nobody" in place of a player number; create starts at 1001, so it never gives out 0.
constexpr int64_t kNoPlayer = 0;

// What a save may write: every field the game saves, a number within [low, high] or a text of at most
// `maxBytes` bytes (a number has none). Lists (base, army, heroes) are far below their limit in play.
struct FieldRule {
    int64_t low, high;
    // 0 here is what marks a field as a number, so a text field needs a limit above 0.
    size_t maxBytes;
};
constexpr size_t kListBytes = 16 * 1024;
// A field missing from this table is refused by checkFields, so a new saved field must be entered
// here first.
const std::map<std::string, FieldRule> kSavedFields = {
    {"name", {0, 0, PlayerStore::kMaxName}},
    {"password", {0, 0, 128}},
    {"playid", {0, 0, 128}},
    {"gem", {0, INT_MAX, 0}},
    {"gold", {0, INT_MAX, 0}},
    {"tree", {0, INT_MAX, 0}},
    {"trophy", {0, PlayerStore::kMaxTrophy, 0}},
    // Far past the campaign's stages; -1 is "none cleared".
    {"stage_clr_idx", {-1, 999, 0}},
    {"arena_clr_cnt", {0, INT_MAX, 0}},
    {"rewarded_index", {0, INT_MAX, 0}},
    {"pvp6Ticket", {0, INT_MAX, 0}},
    {"pvp12Ticket", {0, INT_MAX, 0}},
    {"golden_ticket", {0, INT_MAX, 0}},
    {"worker_bought", {0, 1, 0}},
    // The game only ever raises its ban; lifting one is the operator's.
    {"ban", {1, 1, 0}},
    {"buildings", {0, 0, kListBytes}},
    {"inventory", {0, 0, kListBytes}},
    {"deck", {0, 0, kListBytes}},
    {"hivt", {0, 0, kListBytes}},
    {"hdck", {0, 0, kListBytes}},
    {"heropos", {0, 0, kListBytes}},
    {"fusion", {0, 0, kListBytes}},
    {"search_items", {0, 0, kListBytes}},
    {"search_state", {0, 0, 16}},
    {"post", {0, 0, 8 * 1024}},
    {"arena_reward", {0, 0, 64}},
    {"pvp_rwd_6", {0, 0, 64}},
    {"pvp_rwd_12", {0, 0, 64}},
    {"pvp6_refill_start_time", {0, 0, 32}},
    {"pvp12_refill_start_time", {0, 0, 32}},
};

// What a new record holds besides its name and dates.
const std::map<std::string, std::string> kNewRecord = {{"trophy", "0"},        {"gem", "0"}, {"gold", "0"},
                                                       {"tree", "0"},          {"ban", "0"}, {"stage_clr_idx", "-1"},
                                                       {"search_state", "000"}};

// The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
bool isFieldName(const std::string& name) {
    if (name.empty() || name.size() > kMaxFieldName) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

HttpReply noUser() { return HttpReply::error("no user"); }
HttpReply mismatch() {
    return HttpReply::refuse("id mismatch", "the record id (_id) and the player id (id) name different players");
}
HttpReply noKey() { return HttpReply::refuse("no record id", "a change or a whole record needs the record id (_id)"); }
HttpReply tooMany(const char* what) {
    return HttpReply::refuse("too many requests", std::string("too many ") + what + " from this address");
}
HttpReply busy() { return HttpReply::refuse("server busy", "the password queue is full"); }

// Runs `work` on the hash pool (or here, without one) and answers with its reply.
void onHashPool(HashPool* pool, const Responder& out, std::function<HttpReply()> work) {
    // Without a pool the work runs at once and the caller waits for it.
    if (!pool) return out.send(work());
    // The task holds its own copy of the responder, since it may run after this function has
    // returned. When the pool refuses the task, the answer goes out from here instead.
    if (!pool->submit([out, work = std::move(work)] { out.send(work()); })) out.send(busy());
}

}  // namespace

// The null pointer at the end stops the loop in publicRead; a new field goes before it.
const char* const PlayerStore::kPublicFields[] = {"name", "trophy",  "gold",      "tree",      "deck",
                                                  "hdck", "heropos", "buildings", "shield_end", nullptr};

bool PlayerStore::isNumericField(const std::string& name) { return kNumericFields.count(name) > 0; }

// Gives the first refusal, or nothing when the whole form may be saved. It looks at the form alone
// and needs no lock.
std::optional<HttpReply> PlayerStore::checkFields(const Form& form) {
    for (const auto& [name, value] : form) {
        // These say whom the form is about and are never written, so the table need not know them.
        if (kIdentityFields.count(name)) continue;
        // Comes before the table look-up, whose refusal repeats the name in its text: what is
        // repeated there is at most 64 letters, digits and underscores.
        if (!isFieldName(name)) return HttpReply::refuse("bad field name", "a field name is not letters, digits and _");
        auto rule = kSavedFields.find(name);
        if (rule == kSavedFields.end())
            return HttpReply::refuse("unknown field", "\"" + name + "\" is no field the game saves");
        const FieldRule& r = rule->second;
        if (r.maxBytes == 0) {
            auto number = parseInt(value);
            // Both ends are allowed: "999" passes for stage_clr_idx and "1000" does not.
            if (!number || *number < r.low || *number > r.high)
                return HttpReply::refuse("bad value for " + name,
                                         name + " is not a whole number from " + std::to_string(r.low) + " to " +
                                             std::to_string(r.high));
        } else if (value.size() > r.maxBytes) {
            return HttpReply::refuse("bad value for " + name,
                                     name + " is longer than " + std::to_string(r.maxBytes) + " bytes");
        }
        // The table sets only an upper limit for texts, so the empty name needs a rule of its own.
        if (name == "name" && value.empty()) return HttpReply::refuse("bad value for name", "the name is empty");
    }
    return std::nullopt;
}

std::unique_ptr<PlayerStore> PlayerStore::open(const std::string& path, std::string& error) {
    auto db = Database::open(path, playerStoreSchema(), error);
    if (!db) return nullptr;
    return std::unique_ptr<PlayerStore>(new PlayerStore(std::move(db)));
}

// The handlers hold this store's address and copies of the clock and the guards, so the store must
// outlive their use. A guard that is null switches its limit off.
void PlayerStore::install(HttpServer& server, std::function<std::time_t()> clock, Guards guards) {
    server.apiMethodLater("saveuser", [this, clock, guards](const Form& f, const HttpRequest& r, const Responder& out) {
        // saveUser makes the same check itself; doing it here too keeps a bad form from taking a
        // place in the password queue.
        if (auto refusal = checkFields(f)) return out.send(*refusal);
        // Passed on as a function and not called here: only saveUser finds out whether the form
        // registers somebody, and a save by a known player should not use up the address's
        // registrations.
        auto mayRegister = [guards, clock, address = r.address] {
            return !guards.registrations || guards.registrations->take(address, clock());
        };
        // No password means no hashing, so this save is answered directly without waiting behind
        // the slow work.
        if (formField(f, kPasswordField).empty()) return out.send(saveUser(f, clock(), mayRegister));
        // The form is captured by value, since the work may run after the handler has returned.
        onHashPool(guards.hashes, out, [this, f, clock, mayRegister] { return saveUser(f, clock(), mayRegister); });
    });
    server.apiMethodLater("userlogin", [this, clock, guards](const Form& f, const HttpRequest& r, const Responder& out) {
        // The limit is applied before the queue, so refused logins cost no hashing.
        if (guards.logins && !guards.logins->take(r.address, clock())) return out.send(tooMany("logins"));
        onHashPool(guards.hashes, out, [this, f] { return login(f); });
    });
    server.apiMethod("checkplayid", [this, clock, guards](const Form& f, const HttpRequest& r) {
        // The answer opens the account: as guarded as a login.
        if (guards.logins && !guards.logins->take(r.address, clock())) return tooMany("platform id look-ups");
        return checkPlayId(f);
    });
    server.apiMethod("rename", [this](const Form& f, const HttpRequest&) { return rename(f); });
    server.apiMethod("changename", [this](const Form& f, const HttpRequest&) { return changeName(f); });
    server.apiMethod("getuserdata",
                     [this, clock](const Form& f, const HttpRequest&) { return getUserData(f, clock()); });
    server.apiMethod("getrank", [this](const Form& f, const HttpRequest&) { return getRank(f); });
}

// An empty record id gives nobody without asking the database, which publicRead relies on when no
// asker is named.
int64_t PlayerStore::byRecordId(const std::string& rid) {
    if (rid.empty()) return kNoPlayer;
    Database::Query q(*_db, "SELECT id FROM players WHERE rid = ?");
    q.bind(1, rid);
    return q.step() ? q.integer(0) : kNoPlayer;
}

// Sets player on each path, to kNoPlayer when nobody is found. A posted record id decides alone:
// if it is unknown, the number in "id" is not tried instead. After kMismatch, player holds the
// record id's owner, so callers must look at the result first.
PlayerStore::Found PlayerStore::identify(const Form& form, int64_t& player) {
    player = kNoPlayer;
    const std::string rid = formField(form, "_id");
    const std::string id = formField(form, "id");
    if (!rid.empty()) {
        player = byRecordId(rid);
        if (player == kNoPlayer) return Found::kNone;
        // Compared as text: with player 1001, an "id" of "1002" is a mismatch, and so is "01001".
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

// Returns a refusal, or nothing with player set. The caller holds the database's lock, and the
// field names let other stores post the key as "userrid" and the number as "userid".
std::optional<HttpReply> PlayerStore::keyHolder(const Form& form, int64_t& player, const char* keyField,
                                                const char* idField) {
    const std::string key = formField(form, keyField);
    if (key.empty()) return noKey();
    // Rebuilds the form under the names identify reads, so both ways of posting follow the same
    // rules. The number is passed on only when the form has it, and then it must agree with the
    // key.
    Form ids{{"_id", key}};
    if (form.count(idField)) ids["id"] = formField(form, idField);
    switch (identify(ids, player)) {
        case Found::kMismatch:
            return mismatch();
        case Found::kNone:
            return HttpReply::refuse("no user", "the record id names nobody");
        case Found::kPlayer:
            break;
    }
    return std::nullopt;
}

// Compares the stored name exactly as the query does; the callers use it under the same lock as
// their write, which is what keeps names unique.
int64_t PlayerStore::byName(const std::string& name) {
    Database::Query q(*_db, "SELECT player FROM fields WHERE name = 'name' AND value = ?");
    q.bind(1, name);
    return q.step() ? q.integer(0) : kNoPlayer;
}

// Must run inside a transaction: the row and its first fields are separate statements, and a
// failure between them would leave half a player. The caller has already made sure that the name
// is free.
int64_t PlayerStore::create(const std::string& name, const std::string& now) {
    Database::Query insert(*_db,
                           "INSERT INTO players (id, rid, created) "
                           "VALUES ((SELECT coalesce(max(id), 1000) + 1 FROM players), ?, ?) RETURNING id");
    // The highest number plus one is taken in the same statement, and an empty table yields 1000 +
    // 1 = 1001. The 12 random bytes make a record id of 24 hex digits.
    insert.bind(1, password::randomHex(12)).bind(2, now);
    if (!insert.step()) throw DatabaseError("no id for a new player");
    const int64_t player = insert.integer(0);
    insert.run();
    setField(player, "name", name);
    // These defaults are written before the fields of the form, so a value posted with the
    // registration replaces them.
    for (const auto& [key, value] : kNewRecord) setField(player, key, value);
    setField(player, "first_launch_date", now);
    setField(player, "last_launch_date", now);
    return player;
}

void PlayerStore::setField(int64_t player, const std::string& name, const std::string& value) {
    Database::Query q(*_db, "INSERT OR REPLACE INTO fields (player, name, value) VALUES (?, ?, ?)");
    q.bind(1, player).bind(2, name).bind(3, value).run();
}

// An empty string stands both for a field never saved and for one saved empty; code that must tell
// them apart uses fieldsOf.
std::string PlayerStore::fieldOf(int64_t player, const std::string& name) {
    Database::Query q(*_db, "SELECT value FROM fields WHERE player = ? AND name = ?");
    q.bind(1, player).bind(2, name);
    return q.step() ? q.text(0) : std::string();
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

// Saves the posted fields of a known player, or registers a new one when the number names nobody.
// The order counts: whom the form means, then the key, then the name, then the registration limit,
// and only then the writes.
HttpReply PlayerStore::saveUser(const Form& form, std::time_t now, const std::function<bool()>& mayRegister) {
    if (auto refusal = checkFields(form)) return *refusal;
    return storeMethod("saveuser", [&] {
        // The hash is slow on purpose: make it before taking the store.
        std::string passwordHash;
        auto clear = form.find(kPasswordField);
        // The cost is paid even if the save is refused further down, in exchange for a lock that
        // is not held during the hashing.
        if (clear != form.end() && !clear->second.empty()) passwordHash = password::hash(clear->second);
        auto lock = _db->lock();
        Database::Transaction t(*_db);
        int64_t player;
        const Found found = identify(form, player);
        if (found == Found::kMismatch) return mismatch();
        auto name = form.find("name");
        // The number alone found this player, but it is no key: a save for an existing player
        // needs the record id.
        if (found == Found::kPlayer && formField(form, "_id").empty()) return noKey();
        if (name != form.end()) {
            // While registering, player is still kNoPlayer, so any owner of the name refuses it. A
            // player who saves the name it already has passes, because the owner is itself.
            const int64_t owner = byName(name->second);
            if (owner != kNoPlayer && owner != player) return HttpReply::error("same name exist");
        }
        if (found == Found::kNone) {
            // Only a player id that names nobody may register; an unknown record id is a player we lost.
            if (!formField(form, "_id").empty() || name == form.end()) return noUser();
            // Asked last, once the form is otherwise fit to register, so a taken name or an
            // unknown record id does not count against the address.
            if (mayRegister && !mayRegister()) return tooMany("registrations");
            player = create(name->second, timeText(now));
        }
        for (const auto& [key, value] : form) {
            if (kIdentityFields.count(key)) continue;
            // The clear password never reaches setField; what is stored is the hash made above.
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
        // The record id is sent back because a newly registered player needs it for its later
        // saves.
        return HttpReply::json("{\"result\":" + jsonText(std::to_string(player)) + ",\"_id\":" + jsonText(rid) + "}");
    });
}

// Shared by rename and changename, which differ in the shape of the reply and in the method name
// given to storeMethod. It repeats the name rules of checkFields because neither request passes
// through that function.
HttpReply PlayerStore::takeName(const Form& form, bool changeNameReply) {
    const std::string name = formField(form, "name");
    if (name.empty()) return HttpReply::refuse("bad value for name", "the name is empty");
    if (name.size() > kMaxName)
        return HttpReply::refuse("bad value for name", "the name is longer than " + std::to_string(kMaxName) + " bytes");
    return storeMethod(changeNameReply ? "changename" : "rename", [&] {
        auto lock = _db->lock();
        Database::Transaction t(*_db);
        int64_t player;
        if (auto refusal = keyHolder(form, player)) return *refusal;
        const int64_t owner = byName(name);
        // Taking one's own present name again is no conflict and succeeds.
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
    // An empty platform id must stop here: it could otherwise match a player whose "playid" was
    // saved empty.
    if (playid.empty()) return HttpReply::json("{\"result\":\"-1\"}");
    return storeMethod("checkplayid", [&] {
        auto lock = _db->lock();
        // Nothing in saveUser keeps two players from saving the same platform id; the lowest
        // number, the older account, is the one chosen each time.
        Database::Query q(*_db, "SELECT player FROM fields WHERE name = 'playid' AND value = ? ORDER BY player LIMIT 1");
        q.bind(1, playid);
        if (!q.step()) return HttpReply::json("{\"result\":\"-1\"}");
        const int64_t player = q.integer(0);
        // The platform's sign-in stands for the account: its holder gets the key to restore it.
        return HttpReply::json("{\"result\":" + jsonText(std::to_string(player)) + ",\"_id\":" + jsonText(ridOf(player)) +
                               "}");
    });
}

// Reads what it needs under the lock and checks the password after letting go of it, since the
// check is as slow as making a hash and would hold up the other requests.
HttpReply PlayerStore::login(const Form& form) {
    return storeMethod("userlogin", [&] {
        int64_t player;
        std::string stored, rid;
        {
            auto lock = _db->lock();
            player = byName(formField(form, "name"));
            if (player != kNoPlayer) {
                stored = fieldOf(player, kPasswordField);
                rid = ridOf(player);
            }
        }
        // An unknown name and a player without a password both leave stored empty, and they get
        // the same reply as a wrong password.
        if (stored.empty() || !password::verify(formField(form, kPasswordField), stored))
            return HttpReply::error("login failed");
        return HttpReply::json("{\"result\":" + jsonText(std::to_string(player)) + ",\"_id\":" + jsonText(rid) + "}");
    });
}

// Answers a read by number alone, limited to kPublicFields. getUserData calls it with the lock and
// a transaction open and commits afterwards, which also covers a raid opened here.
HttpReply PlayerStore::publicRead(const Form& form, int64_t player, std::time_t now) {
    // The asker's own key, when it reads another player to raid (a revenge or a visit).
    const std::string askerKey = formField(form, "userrid");
    const int64_t asker = byRecordId(askerKey);
    if (!askerKey.empty() && asker == kNoPlayer)
        return HttpReply::refuse("no user", "the asker's record id (userrid) names nobody");
    std::string body = "{\"id\":" + jsonText(std::to_string(player));
    for (const char* const* name = kPublicFields; *name; ++name) {
        // The form selects a field by posting it with the value "1"; a name outside the public
        // list is passed over silently.
        if (formField(form, *name) != "1") continue;
        const std::string value = fieldOf(player, *name);
        body += ",\"" + std::string(*name) + "\":";
        // A field never saved reads as empty, so a numeric one is answered as 0, not as an empty
        // text.
        body += isNumericField(*name) ? std::to_string(parseInt(value).value_or(0)) : jsonText(value);
    }
    // Skipped when no key was posted and when players read themselves. The same time goes to the
    // raid and into the reply, so the two agree.
    if (asker != kNoPlayer && asker != player) RaidStore::openChosenRaid(*_db, asker, player, now);
    return HttpReply::json(body + ",\"time\":" + jsonText(timeText(now)) + "}");
}

HttpReply PlayerStore::getUserData(const Form& form, std::time_t now) {
    return storeMethod("getuserdata", [&] {
        auto lock = _db->lock();
        Database::Transaction t(*_db);
        int64_t player;
        switch (identify(form, player)) {
            case Found::kMismatch:
                return mismatch();
            case Found::kNone:
                return noUser();
            case Found::kPlayer:
                break;
        }
        // Without the record id the reader may be anybody, so the answer is the public part and
        // the last visit is left alone.
        if (formField(form, "_id").empty()) {
            HttpReply reply = publicRead(form, player, now);
            t.commit();
            return reply;
        }
        // Read once, before the new visit is written; the loop below answers from this copy.
        auto fields = fieldsOf(player);
        const std::string time = timeText(now);
        // "id" always: a read of another player's record (a revenge, a visit) names whom it got.
        std::string body = "{\"_id\":" + jsonText(ridOf(player)) + ",\"id\":" + jsonText(std::to_string(player));
        for (const auto& [key, selected] : form) {
            // The stored password hash is never answered, not even to the holder of the record id.
            if (kIdentityFields.count(key) || key == kPasswordField || selected != "1") continue;
            auto saved = fields.find(key);
            auto unsaved = kUnsavedFields.find(key);
            // A saved value wins even when it is empty; the defaults serve fields with no row at
            // all. A record without "pvp6Ticket" answers 3, and an unknown field answers an empty
            // text.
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

// Counts the players with more trophies than posted, so equal scores share a rank: among 1200, 900
// and 900, asking with 900 gives 1 and asking with 1200 gives 0.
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

// Adds a player directly, without checkFields, the name look-up or the registration limit, so the
// caller answers for the values. It is not wrapped in storeMethod: a DatabaseError reaches the
// caller.
PlayerStore::Record PlayerStore::add(const std::string& name, const std::map<std::string, std::string>& fields) {
    auto lock = _db->lock();
    Database::Transaction t(*_db);
    const int64_t player = create(name, timeText(std::time(nullptr)));
    for (const auto& [key, value] : fields) setField(player, key, key == kPasswordField ? password::hash(value) : value);
    Record record{std::to_string(player), ridOf(player), fieldsOf(player)};
    t.commit();
    return record;
}

// Accepts a record id or a player number. On false, out is left as it was.
bool PlayerStore::find(const std::string& id, Record& out) {
    auto lock = _db->lock();
    int64_t player = kNoPlayer;
    {
        Database::Query q(*_db, "SELECT id FROM players WHERE rid = ? OR id = ?");
        // Text that is no number is bound as -1, which create never gives out, so only the record
        // id can match then.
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
