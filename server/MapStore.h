// MapStore: the maps players share from the map editor, kept in the player
// store's database (schema version 4). It answers:
//
//   usmpupload     a map ("mapname", "mapdata") of the uploader whose record id "userrid" is
//                  (its "userid" and name are the record's): {"result": "upload success"}, or
//                  {"error": "map exist"} when a map of that name is on the server. Without a
//                  record id the map is nobody's ("-1", under the posted "username")
//   getusmprecent  {"maps": the newest maps first}
//   getusmptrophy  {"maps": the maps won most often first}
//   getusmplike    {"maps": the most liked maps first}
//   getusmpget     {"mapdata": the text of the map "_id"}
//   setusmpresult  one play of the map "_id" by the player whose record id "userrid" is:
//                  "like", "dislike", "success" and "fail", each 0 or 1 (not both of a pair),
//                  are added to its counts, each player's first like or dislike and first
//                  win or loss of a map only: {"result": "ok"}
//   usmpdelete     removes the map "_id" for the player whose record id "userrid" is, when it
//                  uploaded it: {"result": true}, or {"error": "not owner"}
//
// A list holds at most kListedMaps maps, joined by ",", each the fields
// id_name_likes_wins_dislikes_losses_uploader (ties: the newer first). The
// separators "," "_" and "/" are refused in map names and blanked in
// uploader names, so an entry never splits. A text that is empty or longer
// than kMaxMapText is refused; the text is otherwise kept as it came: the
// game checks a downloaded map whole before it builds anything. An unknown
// map answers {"error": "no map"}.
//
// Every method is one transaction under the database's lock; a failure of
// the store answers "database failure".
#pragma once
#include <ctime>
#include <functional>
#include <string>

#include "server/HttpServer.h"
#include "server/PlayerStore.h"

namespace server {

class MapStore {
public:
    static constexpr int kListedMaps = 50;
    // A 70 x 70 map with an object on every tile stays well below this.
    static constexpr size_t kMaxMapText = 256 * 1024;
    static constexpr size_t kMaxMapName = 64;

    explicit MapStore(PlayerStore& players) : _players(players) {}

    void install(HttpServer& server, std::function<std::time_t()> clock);

    // Orders of the lists.
    enum class Order { kRecent, kWins, kLikes };

    HttpReply upload(const Form& form, std::time_t now);
    HttpReply list(Order order);
    // Blanks the list's separators in an uploader's name.
    static std::string listName(std::string name);
    HttpReply get(const Form& form);
    HttpReply result(const Form& form);
    HttpReply remove(const Form& form);

private:
    PlayerStore& _players;
};

}  // namespace server
