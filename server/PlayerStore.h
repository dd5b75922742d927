// PlayerStore: the game server's player records, kept in SQLite (a file, or
// memory for tests). It answers the account and record methods the way the
// game expects:
//
//   saveuser     registration (a name for an unknown id creates a record and
//                answers its "result" id and "_id" record id) or a save of
//                the posted fields into the record whose record id "_id" is
//   rename       {"result": name}, or {"error": "same name exist"}
//   checkplayid  {"result": the id of the record saved with that "playid", "_id": its record id}, or "-1"
//   userlogin    {"result": the id of the record with that name and password, "_id": its record id}
//   changename   {"result": "ok", "name": name}
//   getuserdata  the selected fields ("field=1"), plus "_id", "id" and "time"; a field never saved
//                answers its start value (3 arena tickets, no season reward, ...) or empty
//   getrank      {"result": players with more trophies}
//
// The record id is the player's key: random, answered only to its holder
// (registration, login, the platform id look-up, a read of the own record)
// and never logged. Every change and every read of a whole record needs it
// ("_id"; an "id" beside it must name the same player). A bare player id
// only registers (when it names nobody) and reads the public part of a
// record, what raids and rankings show of another player (kPublicFields);
// such a read with the asker's own key in "userrid" opens a chosen raid on
// that base (RaidStore).
//
// A record holds the fields the game saves, each within its bounds (a
// number in its range, a text up to its size); "password" is kept as a
// salted hash and never answered. Refused, changing nothing: a field the game
// does not save, a value out of bounds, a field name other than letters,
// digits and "_", an empty name, an "_id" and an "id" of two different
// players, a change without the record id. Unknown players get
// {"error": "no user"}.
//
// Registrations, logins and platform id look-ups are limited per client
// address (RateLimit); the hashing of a password (a save with one, a login)
// runs on the server's HashPool, and a full pool answers "server busy".
//
// Every method is one transaction; any thread may call them (they take the
// database's lock). A failure of the store answers {"error": "database failure"}.
#pragma once
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/Database.h"
#include "server/HttpServer.h"

namespace server {

class HashPool;
class RateLimit;

class PlayerStore {
public:
    struct Record {
        std::string id;   // player id, decimal
        std::string rid;  // record id, 24 hex digits
        std::map<std::string, std::string> fields;
    };

    // What guards the methods on one server: null members guard nothing (the hash runs on the io thread).
    struct Guards {
        HashPool* hashes = nullptr;
        RateLimit* registrations = nullptr;
        RateLimit* logins = nullptr;
    };

    // The fields of another player's record that a bare player id may read.
    static const char* const kPublicFields[];
    static constexpr size_t kMaxName = 64;
    // The game's trophies run from 0 up to this (past it a player starts again at 1000).
    static constexpr int kMaxTrophy = 100000;

    // Opens the store at `path` (Database::kInMemory for one in memory). Null, with `error`, when it cannot.
    static std::unique_ptr<PlayerStore> open(const std::string& path, std::string& error);

    // Answers the game methods above on `server`, with its clock for the dates and the limits.
    void install(HttpServer& server, std::function<std::time_t()> clock, Guards guards);

    // Creates a record named `name` with extra fields (seeded players); returns it.
    Record add(const std::string& name, const std::map<std::string, std::string>& fields = {});
    // A copy of the record with that player id or record id; false when none.
    bool find(const std::string& id, Record& out);
    size_t size();
    Database& database() { return *_db; }

    static bool isNumericField(const std::string& field);

    // --- for the stores beside this one in the same database (ArenaStore); callers hold the database lock
    enum class Found { kPlayer, kNone, kMismatch };
    // The player that the form's "_id" (else "id") names: for reads of what anybody may see.
    Found identify(const Form& form, int64_t& player);
    // The holder of the form's record id (`keyField`), for a change or a private read; the refusal when the
    // form has no record id, an unknown one, or a player id (`idField`) of another player. Requests whose
    // "_id" names something else (a map) or whose "id" names another player carry the asker's key as
    // "userrid" and its id as "userid" or "enemyid".
    std::optional<HttpReply> keyHolder(const Form& form, int64_t& player, const char* keyField = "_id",
                                       const char* idField = "id");
    // The player whose record id is `rid`, 0 when none.
    int64_t byRecordId(const std::string& rid);
    void setField(int64_t player, const std::string& name, const std::string& value);
    std::string fieldOf(int64_t player, const std::string& name);

    // The methods, each answering one request's form; `now` is the server time. `mayRegister` is asked
    // before a registration makes a record (the rate limit): false refuses it.
    HttpReply saveUser(const Form& form, std::time_t now, const std::function<bool()>& mayRegister = {});
    HttpReply rename(const Form& form);
    HttpReply changeName(const Form& form);
    HttpReply checkPlayId(const Form& form);
    HttpReply login(const Form& form);
    HttpReply getUserData(const Form& form, std::time_t now);
    HttpReply getRank(const Form& form);

    // The refusal of a form whose fields a save may not write as they are; nothing when it may.
    static std::optional<HttpReply> checkFields(const Form& form);

private:
    explicit PlayerStore(std::unique_ptr<Database> db) : _db(std::move(db)) {}

    // Callers hold the database lock.
    int64_t byName(const std::string& name);
    int64_t create(const std::string& name, const std::string& now);
    void clearField(int64_t player, const std::string& name);
    std::map<std::string, std::string> fieldsOf(int64_t player);
    std::string ridOf(int64_t player);
    HttpReply takeName(const Form& form, bool changeNameReply);
    HttpReply publicRead(const Form& form, int64_t player, std::time_t now);

    std::unique_ptr<Database> _db;
};

}  // namespace server
