#include "server/MapStore.h"

#include <optional>

#include "server/Log.h"
#include "server/StoreMethod.h"

namespace server {

namespace {

// The separators of the map list and of the map text itself.
constexpr const char* kSeparators = ",_/";

bool holdsSeparator(const std::string& text) { return text.find_first_of(kSeparators) != std::string::npos; }

std::string blanked(std::string text) {
    for (char& c : text)
        if (std::string(kSeparators).find(c) != std::string::npos) c = ' ';
    return text;
}

HttpReply noMap() { return HttpReply::error("no map"); }

// The map id of the form's "_id"; nothing when it is no whole number.
std::optional<int64_t> mapId(const Form& form) {
    auto id = parseInt(formField(form, "_id"));
    if (!id) return std::nullopt;
    return *id;
}

const char* orderBy(MapStore::Order order) {
    switch (order) {
        case MapStore::Order::kWins: return "wins DESC, id DESC";
        case MapStore::Order::kLikes: return "likes DESC, id DESC";
        case MapStore::Order::kRecent: break;
    }
    return "id DESC";
}

}  // namespace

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
    if (name.empty() || name.size() > kMaxMapName || holdsSeparator(name))
        return HttpReply::refuse("bad map name", "a map name must be 1 to 64 characters without , _ or /");
    if (text.empty() || text.size() > kMaxMapText)
        return HttpReply::refuse("bad map data", "a map text must be 1 to " + std::to_string(kMaxMapText) + " bytes");
    return storeMethod("usmpupload", [&] {
        Database& db = _players.database();
        auto lock = db.lock();
        Database::Transaction t(db);
        {
            Database::Query q(db, "SELECT 1 FROM user_maps WHERE name = ?");
            q.bind(1, name);
            if (q.step()) return HttpReply::error("map exist");
        }
        Database::Query insert(db,
                               "INSERT INTO user_maps (name, uploader, uploader_name, data, uploaded) "
                               "VALUES (?, ?, ?, ?, ?)");
        insert.bind(1, name)
            .bind(2, formField(form, "userid"))
            .bind(3, blanked(formField(form, "username")))
            .bind(4, text)
            .bind(5, timeText(now))
            .run();
        t.commit();
        return HttpReply::json("{\"result\":\"upload success\"}");
    });
}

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

HttpReply MapStore::result(const Form& form) {
    // One play counts once: each outcome is 0 or 1.
    static const char* const kOutcomes[] = {"like", "dislike", "success", "fail"};
    int64_t counts[4] = {};
    for (int i = 0; i < 4; ++i) {
        auto value = parseInt(formField(form, kOutcomes[i]));
        if (!value || *value < 0 || *value > 1)
            return HttpReply::refuse(std::string("bad value for ") + kOutcomes[i],
                                     std::string(kOutcomes[i]) + " is not 0 or 1");
        counts[i] = *value;
    }
    auto id = mapId(form);
    if (!id) return noMap();
    return storeMethod("setusmpresult", [&] {
        Database& db = _players.database();
        auto lock = db.lock();
        Database::Transaction t(db);
        {
            Database::Query q(db, "SELECT 1 FROM user_maps WHERE id = ?");
            q.bind(1, *id);
            if (!q.step()) return noMap();
        }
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
    const std::string userid = formField(form, "userid");
    return storeMethod("usmpdelete", [&] {
        Database& db = _players.database();
        auto lock = db.lock();
        Database::Transaction t(db);
        std::string uploader;
        {
            Database::Query q(db, "SELECT uploader FROM user_maps WHERE id = ?");
            q.bind(1, *id);
            if (!q.step()) return noMap();
            uploader = q.text(0);
        }
        // A map sent without an account ("-1") has no owner who could prove it.
        if (userid.empty() || userid == "-1" || userid != uploader) {
            log::info("usmpdelete: map %lld refused to user \"%s\"", static_cast<long long>(*id), userid.c_str());
            return HttpReply::error("not owner");
        }
        Database::Query erase(db, "DELETE FROM user_maps WHERE id = ?");
        erase.bind(1, *id).run();
        t.commit();
        return HttpReply::json("{\"result\":true}");
    });
}

}  // namespace server
