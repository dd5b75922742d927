// PlayerRecords: the game server's default player records, kept in memory.
// Installed on every GameServer, it answers the account and record methods
// the way the game expects, so tests and local play get sensible replies:
//
//   saveuser     registration (a name for an unknown id creates a record and
//                answers its "result" id and "_id" record id) or a save of
//                the posted fields into the record found by "_id" or "id"
//   rename       {"result": name}, or {"error": "same name exist"}
//   checkplayid  the id of the record saved with that "playid", or "-1"
//   userlogin    the id of the record with that name and password
//   changename   {"result": "ok", "name": name}
//   getuserdata  the selected fields ("field=1"), plus "_id" and "time"
//   getrank      {"result": players with more trophies}
//   GET /getgameinfo, /getrewardcontent: the notice data
//
// Numeric fields answer as JSON integers, the others as texts. Unknown
// players get {"error": "no user"}.
#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace loopback {

class GameServer;
struct HttpExchange;
struct HttpReply;

class PlayerRecords {
public:
    struct Record {
        std::string id;   // player id, decimal
        std::string rid;  // record id, 24 hex digits
        std::map<std::string, std::string> fields;
    };

    void install(GameServer& server);

    // Creates a record with `name` (tests seed players this way); returns it.
    Record add(const std::string& name, const std::map<std::string, std::string>& fields = {});
    // A copy of the record with that player id or record id; false when none.
    bool find(const std::string& id, Record& out) const;
    size_t size() const;

    static bool isNumericField(const std::string& field);
    static std::string jsonText(const std::string& text);

private:
    using Form = std::map<std::string, std::string>;
    HttpReply saveUser(GameServer& server, const Form& form);
    HttpReply rename(const Form& form);
    HttpReply checkPlayId(const Form& form);
    HttpReply login(const Form& form);
    HttpReply changeName(const Form& form);
    HttpReply getUserData(GameServer& server, const Form& form);
    HttpReply getRank(const Form& form);

    // Callers hold _mutex.
    Record* lookup(const Form& form);
    Record* byName(const std::string& name);
    Record& create(const std::string& name, const std::string& now);
    // Gives the record of the form the posted name unless another player has it.
    bool takeName(const Form& form, std::string& name, HttpReply& refusal);

    mutable std::mutex _mutex;
    std::vector<Record> _records;
    int _nextId = 1001;
};

}  // namespace loopback
