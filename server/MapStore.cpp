/*
 * Serves the shared maps over seven HTTP methods, which install ties to the member functions. A
 * request is checked as far as its form alone allows; then the SQL runs inside storeMethod with
 * the database's lock taken first and, for the methods that write, a transaction after it. A
 * refusal found midway returns before the commit. Where a player must be known,
 * PlayerStore::keyHolder resolves the record id under that same lock, so who asks and what changes
 * are settled together.
 */
#include "server/MapStore.h"

#include <optional>

#include "server/Log.h"
#include "server/StoreMethod.h"

namespace server {

namespace {

// The separators of the map list and of the map text itself.
constexpr const char* kSeparators = ",_/";

bool holdsSeparator(const std::string& text) { return text.find_first_of(kSeparators) != std::string::npos; }


HttpReply noMap() { return HttpReply::error("no map"); }

// The map id of the form's "_id"; nothing when it is no whole number.
std::optional<int64_t> mapId(const Form& form) {
    auto id = parseInt(formField(form, "_id"));
    if (!id) return std::nullopt;
    return *id;
}

// The result is spliced into SQL as it stands, so it must stay fixed text and never come from a
// request. The second key, id DESC, puts the newer of two equal maps first and keeps the order
// stable from call to call.
const char* orderBy(MapStore::Order order) {
    switch (order) {
        case MapStore::Order::kWins: return "wins DESC, id DESC";
        case MapStore::Order::kLikes: return "likes DESC, id DESC";
        case MapStore::Order::kRecent: break;
    }
    // kRecent leaves the switch for this line; ids serve as the age of a map.
    return "id DESC";
}

}  // namespace

// Changes one character for one, so the length stays the same: "a_b/c" becomes "a b c".
std::string MapStore::listName(std::string name) {
    for (char& c : name)
        if (std::string(kSeparators).find(c) != std::string::npos) c = ' ';
    return name;
}

// The handlers keep a bare pointer to this store, so it must outlive their use by the server. The
// clock is copied into the upload handler and read once per upload.
void MapStore::install(HttpServer& server, std::function<std::time_t()> clock) {
    server.apiMethod("usmpupload", [this, clock](const Form& f, const HttpRequest&) { return upload(f, clock()); });
    server.apiMethod("getusmprecent", [this](const Form&, const HttpRequest&) { return list(Order::kRecent); });
    server.apiMethod("getusmptrophy", [this](const Form&, const HttpRequest&) { return list(Order::kWins); });
    server.apiMethod("getusmplike", [this](const Form&, const HttpRequest&) { return list(Order::kLikes); });
    server.apiMethod("getusmpget", [this](const Form& f, const HttpRequest&) { return get(f); });
    server.apiMethod("setusmpresult", [this](const Form& f, const HttpRequest&) { return result(f); });
    server.apiMethod("usmpdelete", [this](const Form& f, const HttpRequest&) { return remove(f); });
}

HttpReply MapStore::upload(const Form& form, std::time_t now) {
    const std::string name = formField(form, "mapname");
    const std::string text = formField(form, "mapdata");
    // Separators are refused here rather than blanked as in uploader names: the name is what the
    // duplicate check compares, so it is stored exactly as posted.
    if (name.empty() || name.size() > kMaxMapName || holdsSeparator(name))
        return HttpReply::refuse("bad map name", "a map name must be 1 to 64 characters without , _ or /");
    if (text.empty() || text.size() > kMaxMapText)
        return HttpReply::refuse("bad map data", "a map text must be 1 to " + std::to_string(kMaxMapText) + " bytes");
    if (formField(form, "username").size() > PlayerStore::kMaxName)
        return HttpReply::refuse("bad value for username", "the uploader's name is too long");
    return storeMethod("usmpupload", [&] {
        Database& db = _players.database();
        // The lock comes before the transaction and, being declared first, is released after it
        // ends.
        auto lock = db.lock();
        Database::Transaction t(db);
        // A map of a player is its own only with the player's key; a bare "userid" proves nothing.
        std::string uploader = "-1", uploaderName = formField(form, "username");
        // With a record id, both the uploader and the name come from the record, and the posted
        // "username" is ignored. Without one, the map keeps "-1" and the posted name.
        if (!formField(form, "userrid").empty()) {
            int64_t player = 0;
            if (auto refusal = _players.keyHolder(form, player, "userrid", "userid")) return *refusal;
            uploader = std::to_string(player);
            uploaderName = _players.fieldOf(player, "name");
        }
        {
            Database::Query q(db, "SELECT 1 FROM user_maps WHERE name = ?");
            q.bind(1, name);
            // The look-up and the insert share one lock and transaction, so two uploads of the
            // same name through this store cannot both pass.
            if (q.step()) return HttpReply::error("map exist");
        }
        Database::Query insert(db,
                               "INSERT INTO user_maps (name, uploader, uploader_name, data, uploaded) "
                               "VALUES (?, ?, ?, ?, ?)");
        // listName is applied to both kinds of name, since PlayerStore checks a player's name for
        // length and emptiness but not for separators.
        insert.bind(1, name)
            .bind(2, uploader)
            .bind(3, listName(uploaderName))
            .bind(4, text)
            .bind(5, timeText(now))
            .run();
        t.commit();
        return HttpReply::json("{\"result\":\"upload success\"}");
    });
}

// All three lists share this code and differ in the ORDER BY text alone.
HttpReply MapStore::list(Order order) {
    return storeMethod("getusmplist", [&] {
        Database& db = _players.database();
        auto lock = db.lock();
        const std::string sql = std::string("SELECT id, name, likes, wins, dislikes, losses, uploader_name "
                                            "FROM user_maps ORDER BY ") +
                                orderBy(order) + " LIMIT " + std::to_string(kListedMaps);
        std::string maps;
        Database::Query q(db, sql.c_str());
        while (q.step()) {
            if (!maps.empty()) maps += ",";
            maps += std::to_string(q.integer(0)) + "_" + q.text(1);
            // Columns 2 to 5 are likes, wins, dislikes and losses, in the order of the SELECT. Map
            // 7 "Fort" by Ann with 3 likes, 5 wins, 1 dislike and 2 losses becomes
            // "7_Fort_3_5_1_2_Ann". Changing the SELECT changes what the game reads.
            for (int column = 2; column <= 5; ++column) maps += "_" + std::to_string(q.integer(column));
            maps += "_" + q.text(6);
        }
        return HttpReply::json("{\"maps\":" + jsonText(maps) + "}");
    });
}

HttpReply MapStore::get(const Form& form) {
    auto id = mapId(form);
    if (!id) return noMap();
    return storeMethod("getusmpget", [&] {
        Database& db = _players.database();
        auto lock = db.lock();
        Database::Query q(db, "SELECT data FROM user_maps WHERE id = ?");
        q.bind(1, *id);
        if (!q.step()) return noMap();
        return HttpReply::json("{\"mapdata\":" + jsonText(q.text(0)) + "}");
    });
}

// The index in kOutcomes is also the index in counts: 0 like, 1 dislike, 2 success, 3 fail. The
// pair checks, the stored play and the UPDATE below all rely on that order.
HttpReply MapStore::result(const Form& form) {
    static const char* const kOutcomes[] = {"like", "dislike", "success", "fail"};
    int64_t counts[4] = {};
    for (int i = 0; i < 4; ++i) {
        auto value = parseInt(formField(form, kOutcomes[i]));
        if (!value || *value < 0 || *value > 1)
            return HttpReply::refuse(std::string("bad value for ") + kOutcomes[i],
                                     std::string(kOutcomes[i]) + " is not 0 or 1");
        counts[i] = *value;
    }
    if (counts[0] && counts[1]) return HttpReply::refuse("bad value for dislike", "a play both liked and disliked");
    if (counts[2] && counts[3]) return HttpReply::refuse("bad value for fail", "a play both won and lost");
    auto id = mapId(form);
    if (!id) return noMap();
    return storeMethod("setusmpresult", [&] {
        Database& db = _players.database();
        auto lock = db.lock();
        Database::Transaction t(db);
        int64_t player = 0;
        if (auto refusal = _players.keyHolder(form, player, "userrid", "userid")) return *refusal;
        {
            Database::Query q(db, "SELECT 1 FROM user_maps WHERE id = ?");
            q.bind(1, *id);
            if (!q.step()) return noMap();
        }
        // Each player counts one opinion and one outcome a map: the first of each stands.
        int64_t opinion = 0, outcome = 0;
        {
            Database::Query q(db, "SELECT opinion, outcome FROM user_map_plays WHERE map = ? AND player = ?");
            q.bind(1, *id).bind(2, player);
            if (q.step()) {
                opinion = q.integer(0);
                outcome = q.integer(1);
            }
        }
        // The counts must be zeroed before the stored values are filled in; the other way round a
        // first opinion would cancel itself. A first play with like 1 and fail 1 adds one like and
        // one loss and stores 1 and -1. A second with dislike 1 and success 1 finds both set, so
        // it adds nothing.
        if (opinion != 0) counts[0] = counts[1] = 0;
        if (outcome != 0) counts[2] = counts[3] = 0;
        if (opinion == 0) opinion = counts[0] - counts[1];
        if (outcome == 0) outcome = counts[2] - counts[3];
        // A play without an opinion or an outcome stores 0 for it, which leaves that half open to
        // a later play.
        Database::Query play(db, "INSERT OR REPLACE INTO user_map_plays (map, player, opinion, outcome) VALUES (?, ?, ?, ?)");
        play.bind(1, *id).bind(2, player).bind(3, opinion).bind(4, outcome).run();
        Database::Query update(db,
                               "UPDATE user_maps SET likes = likes + ?, dislikes = dislikes + ?, wins = wins + ?, "
                               "losses = losses + ? WHERE id = ?");
        update.bind(1, counts[0]).bind(2, counts[1]).bind(3, counts[2]).bind(4, counts[3]).bind(5, *id).run();
        t.commit();
        return HttpReply::json("{\"result\":\"ok\"}");
    });
}

HttpReply MapStore::remove(const Form& form) {
    auto id = mapId(form);
    if (!id) return noMap();
    return storeMethod("usmpdelete", [&] {
        Database& db = _players.database();
        auto lock = db.lock();
        Database::Transaction t(db);
        int64_t player = 0;
        if (auto refusal = _players.keyHolder(form, player, "userrid", "userid")) return *refusal;
        std::string uploader;
        {
            Database::Query q(db, "SELECT uploader FROM user_maps WHERE id = ?");
            q.bind(1, *id);
            if (!q.step()) return noMap();
            uploader = q.text(0);
        }
        // Uploaders are stored as text, hence the comparison of strings. A map stored under "-1"
        // matches no id that PlayerStore::create gives out, as those start at 1001, so nobody can
        // remove it through this method.
        if (uploader != std::to_string(player)) {
            log::info("usmpdelete: map %lld refused to player %lld, not its uploader", static_cast<long long>(*id),
                      static_cast<long long>(player));
            return HttpReply::error("not owner");
        }
        Database::Query erase(db, "DELETE FROM user_maps WHERE id = ?");
        erase.bind(1, *id).run();
        t.commit();
        return HttpReply::json("{\"result\":true}");
    });
}

}  // namespace server
