// PlayerStore: the game server's player records, kept in SQLite (a file, or
// memory for tests). It answers the account and record methods the way the
// game expects:
//
//   saveuser     registration (a name for an unknown id creates a record and
//                answers its "result" id and "_id" record id) or a save of
//                the posted fields into the record named by "_id" or "id"
//   rename       {"result": name}, or {"error": "same name exist"}
//   checkplayid  the id of the record saved with that "playid", or "-1"
//   userlogin    the id of the record with that name and password
//   changename   {"result": "ok", "name": name}
//   getuserdata  the selected fields ("field=1"), plus "_id", "id" and "time"; a field never saved
//                answers its start value (3 arena tickets, no season reward, ...) or empty
//   getrank      {"result": players with more trophies}
//
// A record is its ids and its fields, each the text the game posted
// (numeric fields answer as JSON integers). "password" is kept as a salted
// hash and never answered. Unknown players get {"error": "no user"}.
// Refused, changing nothing: a numeric field that is no whole number in the
// game's int range, a field name other than letters, digits and "_", an
// empty name, an "_id" and an "id" of two different players.
//
// Every method is one transaction; any thread may call them (they take the
// database's lock). A failure of the store answers {"error": "database failure"}.
#pragma once
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/Database.h"
#include "server/HttpServer.h"

namespace server {

class PlayerStore {
public:
    struct Record {
        std::string id;   // player id, decimal
        std::string rid;  // record id, 24 hex digits
        std::map<std::string, std::string> fields;
    };

    // Opens the store at `path` (Database::kInMemory for one in memory). Null, with `error`, when it cannot.
    static std::unique_ptr<PlayerStore> open(const std::string& path, std::string& error);

    // Answers the game methods above on `server`, with its clock for the dates.
    void install(HttpServer& server, std::function<std::time_t()> clock);

    // Creates a record named `name` with extra fields (seeded players); returns it.
    Record add(const std::string& name, const std::map<std::string, std::string>& fields = {});
    // A copy of the record with that player id or record id; false when none.
    bool find(const std::string& id, Record& out);
    size_t size();
    Database& database() { return *_db; }

    static bool isNumericField(const std::string& field);

    // --- for the stores beside this one in the same database (ArenaStore); callers hold the database lock
    enum class Found { kPlayer, kNone, kMismatch };
    // The player that the form's "_id" (else "id") names.
    Found identify(const Form& form, int64_t& player);
    // The answer to a request that names no player, or names two; nothing when `player` is found.
    std::optional<HttpReply> knownPlayer(const Form& form, int64_t& player);
    void setField(int64_t player, const std::string& name, const std::string& value);

    // The methods, each answering one request's form; `now` is the server time.
    HttpReply saveUser(const Form& form, std::time_t now);
    HttpReply rename(const Form& form);
    HttpReply changeName(const Form& form);
    HttpReply checkPlayId(const Form& form);
    HttpReply login(const Form& form);
    HttpReply getUserData(const Form& form, std::time_t now);
    HttpReply getRank(const Form& form);

private:
    explicit PlayerStore(std::unique_ptr<Database> db) : _db(std::move(db)) {}

    // Callers hold the database lock.
    int64_t byName(const std::string& name);
    int64_t create(const std::string& name, const std::string& now);
    void clearField(int64_t player, const std::string& name);
    std::map<std::string, std::string> fieldsOf(int64_t player);
    std::string ridOf(int64_t player);
    HttpReply takeName(const Form& form, bool changeNameReply);

    std::unique_ptr<Database> _db;
};

}  // namespace server
