/*
 * Plays the player part of the game server from records held in memory. install ties the method
 * names to handlers, which lock the mutex, find a record and answer in JSON. lookup, byName,
 * create and takeName do not lock, so their callers must already hold the mutex. Field values are
 * stored as text and read as numbers only where a reply or a comparison needs it.
 */
#include "servers/PlayerRecords.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "servers/GameServer.h"

namespace loopback {

namespace {
// getUserData writes these fields as JSON numbers, all others as quoted strings.
const std::set<std::string> kNumericFields = {"trophy", "arena_clr_cnt", "stage_clr_idx", "gem",
                                             "gold",   "tree",          "ban",           "rewarded_index"};
// The form fields that identify the player rather than being saved.
const std::set<std::string> kIdentityFields = {"id", "_id"};

// Gives "5f" and 22 hex digits, 24 characters in all. The product wraps at 32 bits, but the
// multiplier is odd, so different ids still give different texts. Id 1 ends in 9e3779b1 after 14
// zeros; id 2 wraps and ends in 3c6ef362.
std::string ridFor(int id) {
    char text[32];
    std::snprintf(text, sizeof text, "5f%022x", static_cast<unsigned>(id) * 2654435761u);
    return text;
}

// An absent key and an empty value look the same here; saveUser searches the form itself where it
// must tell them apart.
std::string field(const std::map<std::string, std::string>& form, const std::string& key) {
    auto it = form.find(key);
    return it == form.end() ? std::string() : it->second;
}

// The status stays 200, so only the body marks a refusal.
HttpReply error(const std::string& text) { return HttpReply::json("{\"error\":" + PlayerRecords::jsonText(text) + "}"); }
}  // namespace

bool PlayerRecords::isNumericField(const std::string& name) { return kNumericFields.count(name) > 0; }

std::string PlayerRecords::jsonText(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The handlers keep plain pointers to this object, and two also to the server, so the records must
// outlive the last request served.
void PlayerRecords::install(GameServer& server) {
    GameServer* s = &server;
    server.apiMethod("saveuser", [this, s](const Form& form, const HttpExchange&) { return saveUser(*s, form); });
    server.apiMethod("rename", [this](const Form& form, const HttpExchange&) { return rename(form); });
    server.apiMethod("checkplayid", [this](const Form& form, const HttpExchange&) { return checkPlayId(form); });
    server.apiMethod("userlogin", [this](const Form& form, const HttpExchange&) { return login(form); });
    server.apiMethod("changename", [this](const Form& form, const HttpExchange&) { return changeName(form); });
    server.apiMethod("getuserdata", [this, s](const Form& form, const HttpExchange&) { return getUserData(*s, form); });
    server.apiMethod("getrank", [this](const Form& form, const HttpExchange&) { return getRank(form); });
    server.route("GET", "/getgameinfo", [](const HttpExchange&) { return HttpReply::json("{\"iv\":0,\"av\":313,\"ri\":0}"); });
    server.route("GET", "/getrewardcontent", [](const HttpExchange&) { return HttpReply::json("{\"rc\":\"\"}"); });
}

// A non-empty "_id" decides alone: if it matches nothing, "id" is not tried. With both empty or
// absent the result is null.
PlayerRecords::Record* PlayerRecords::lookup(const Form& form) {
    const std::string rid = field(form, "_id");
    const std::string id = field(form, "id");
    for (Record& record : _records)
        if ((!rid.empty() && record.rid == rid) || (rid.empty() && !id.empty() && record.id == id)) return &record;
    return nullptr;
}

PlayerRecords::Record* PlayerRecords::byName(const std::string& name) {
    for (Record& record : _records)
        if (record.fields["name"] == name) return &record;
    return nullptr;
}

// Both ids come from the same counter value, so it advances only after the two are made.
PlayerRecords::Record& PlayerRecords::create(const std::string& name, const std::string& now) {
    Record record;
    record.id = std::to_string(_nextId);
    record.rid = ridFor(_nextId);
    ++_nextId;
    record.fields = {{"name", name},       {"trophy", "0"},     {"gem", "0"},
                     {"gold", "0"},        {"tree", "0"},       {"stage_clr_idx", "-1"},
                     {"ban", "0"},         {"search_state", "000"},
                     {"first_launch_date", now}, {"last_launch_date", now}};
    _records.push_back(record);
    return _records.back();
}

// The given fields replace the defaults, the name included. Whether the name is already taken is
// not checked, so that is up to the caller. The result is a copy, usable without the lock.
PlayerRecords::Record PlayerRecords::add(const std::string& name, const std::map<std::string, std::string>& fields) {
    std::lock_guard<std::mutex> lock(_mutex);
    Record& record = create(name, GameServer::timeText(std::time(nullptr)));
    for (const auto& entry : fields) record.fields[entry.first] = entry.second;
    return record;
}

// `id` may be either of the two ids; `out` is left alone when nothing matches.
bool PlayerRecords::find(const std::string& id, Record& out) const {
    std::lock_guard<std::mutex> lock(_mutex);
    for (const Record& record : _records)
        if (record.id == id || record.rid == id) {
            out = record;
            return true;
        }
    return false;
}

size_t PlayerRecords::size() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _records.size();
}

HttpReply PlayerRecords::saveUser(GameServer& server, const Form& form) {
    std::lock_guard<std::mutex> lock(_mutex);
    Record* record = lookup(form);
    auto name = form.find("name");
    // Checked before anything is created or written, so a refused save changes nothing. A player
    // may send their own current name, but a form with only the name of an existing player finds
    // no record by id and is refused.
    if (name != form.end()) {
        Record* owner = byName(name->second);
        if (owner && owner != record) return error("same name exist");
    }
    // An unknown player with a free, non-empty name is created under new ids; ids sent in the form
    // are not taken over.
    if (!record) {
        if (name == form.end() || name->second.empty()) return error("no user");
        record = &create(name->second, GameServer::timeText(server.now()));
    }
    for (const auto& entry : form)
        if (!kIdentityFields.count(entry.first)) record->fields[entry.first] = entry.second;
    return HttpReply::json("{\"result\":" + jsonText(record->id) + ",\"_id\":" + jsonText(record->rid) + "}");
}

// Shared by rename and changeName; on false, `refusal` holds the reply to send. Keeping one's own
// name succeeds, and an empty name is refused with the same text as a taken one.
bool PlayerRecords::takeName(const Form& form, std::string& name, HttpReply& refusal) {
    Record* record = lookup(form);
    name = field(form, "name");
    Record* owner = byName(name);
    if (!record || name.empty() || (owner && owner != record)) {
        refusal = error(record ? "same name exist" : "no user");
        return false;
    }
    record->fields["name"] = name;
    return true;
}

HttpReply PlayerRecords::rename(const Form& form) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string name;
    HttpReply refusal;
    if (!takeName(form, name, refusal)) return refusal;
    return HttpReply::json("{\"result\":" + jsonText(name) + "}");
}

HttpReply PlayerRecords::checkPlayId(const Form& form) {
    std::lock_guard<std::mutex> lock(_mutex);
    const std::string playid = field(form, "playid");
    for (const Record& record : _records) {
        auto it = record.fields.find("playid");
        // An empty playid matches no one, even a record whose own playid is empty; the answer is
        // then "-1" as an ordinary result, not an error.
        if (!playid.empty() && it != record.fields.end() && it->second == playid)
            return HttpReply::json("{\"result\":" + jsonText(record.id) + "}");
    }
    return HttpReply::json("{\"result\":\"-1\"}");
}

HttpReply PlayerRecords::login(const Form& form) {
    std::lock_guard<std::mutex> lock(_mutex);
    Record* record = byName(field(form, "name"));
    // The test for an empty stored password comes first because a form without a password reads as
    // empty too, and would otherwise match a record that has none.
    if (!record || record->fields["password"].empty() || record->fields["password"] != field(form, "password"))
        return error("login failed");
    return HttpReply::json("{\"result\":" + jsonText(record->id) + "}");
}

HttpReply PlayerRecords::changeName(const Form& form) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string name;
    HttpReply refusal;
    if (!takeName(form, name, refusal)) return refusal;
    return HttpReply::json("{\"result\":\"ok\",\"name\":" + jsonText(name) + "}");
}

HttpReply PlayerRecords::getUserData(GameServer& server, const Form& form) {
    std::lock_guard<std::mutex> lock(_mutex);
    Record* record = lookup(form);
    if (!record) return error("no user");
    const std::string now = GameServer::timeText(server.now());
    std::string body = "{\"_id\":" + jsonText(record->rid);
    for (const auto& entry : form) {
        // A form entry asks for a field by giving it the value "1". For id, gold=1 and name=1, a
        // new player Ann gets "gold":0 and "name":"Ann" between "_id" and "time".
        if (kIdentityFields.count(entry.first) || entry.second != "1") continue;
        // An unknown field is created empty by this access; it is then sent as "" or, if numeric,
        // as 0.
        const std::string value = record->fields[entry.first];
        body += "," + jsonText(entry.first) + ":";
        if (isNumericField(entry.first))
            body += std::to_string(std::strtol(value.c_str(), nullptr, 10));
        else
            body += jsonText(value);
    }
    body += ",\"time\":" + jsonText(now) + "}";
    // Set after the body is built, so a request for last_launch_date gets the previous value
    // rather than the present time.
    record->fields["last_launch_date"] = now;
    return HttpReply::json(body);
}

HttpReply PlayerRecords::getRank(const Form& form) {
    std::lock_guard<std::mutex> lock(_mutex);
    long trophy = std::strtol(field(form, "trophy").c_str(), nullptr, 10);
    int above = 0;
    // Counts only strictly higher trophies, so equal players share a rank and the top one gets 0.
    // With 30, 20, 20 and 10 stored, asking for 20 gives 1.
    for (Record& record : _records)
        if (std::strtol(record.fields["trophy"].c_str(), nullptr, 10) > trophy) ++above;
    return HttpReply::json("{\"result\":" + std::to_string(above) + "}");
}

}  // namespace loopback
