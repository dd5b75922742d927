// The shared maps of the game server: uploads and their refusals, a name
// used twice, the three list orders after plays and likes, downloads, one
// like and one result a player and map, deletes only with the uploader's
// key, and the maps kept across a restart and the schema step that added them.
#include <gtest/gtest.h>

#include <ostream>

#include "ServerTestSupport.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/MapStore.h"
#include "server/Schema.h"
#include "servers/BlockingClient.h"
#include "servers/GameServer.h"

namespace {

using loopback::BlockingClient;
using servertest::member;

// The map text an upload sends unless a test gives its own. It goes into the form body unescaped
// and the download test expects the same characters back, so it must hold nothing a form body
// reads as syntax, such as &, + or %.
constexpr const char* kText = "70/70_0/4900___23/3/2/10/20|_";

using Record = server::PlayerStore::Record;

// googletest builds a new fixture for each test, so each one starts with a server of its own and
// its first upload gets number 1. The expected lists below spell out those numbers.
class MapServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start());
        client = std::make_unique<BlockingClient>(game.port());
        ann = game.players().add("Ann");
        bea = game.players().add("Bea");
    }
    // ok is expected for refusals too: the server answers those with an error member in the body,
    // so the tests compare the body and not ok.
    std::string post(const std::string& method, const std::string& body) {
        auto answer = client->post(method, body);
        EXPECT_TRUE(answer.ok) << method;
        return answer.body;
    }
    // An upload as the game sends it, with the uploader's key.
    std::string upload(const std::string& name, const Record* who = nullptr, const std::string& text = kText) {
        if (!who) who = &ann;
        return post("usmpupload", "userid=" + who->id + "&username=" + who->fields.at("name") + "&mapdata=" + text +
                                      "&mapname=" + name + "&userrid=" + who->rid);
    }
    std::string result(const Record& who, int id, int like, int dislike, int success, int fail) {
        return post("setusmpresult", "_id=" + std::to_string(id) + "&like=" + std::to_string(like) +
                                         "&dislike=" + std::to_string(dislike) + "&success=" + std::to_string(success) +
                                         "&fail=" + std::to_string(fail) + "&userrid=" + who.rid);
    }
    // ok says the play was well formed, not that it counted: the same play sent fifty times below
    // gets ok each time and adds one like.
    void play(const Record& who, int id, int like, int dislike, int success, int fail) {
        EXPECT_EQ(member(result(who, id, like, dislike, success, fail), "result"), "ok");
    }
    std::string remove(int id, const Record& who) {
        return post("usmpdelete", "_id=" + std::to_string(id) + "&userid=" + who.id + "&userrid=" + who.rid);
    }
    // The list has its maps parted by commas and the fields of each by underscores, in the order
    // number, name, likes, wins, dislikes, losses, uploader. That is not the order play() takes
    // them in. So 1_First_1_2_1_0_Ann is one like, two wins, one dislike and no loss.
    std::string maps(const char* method) { return member(post(method, ""), "maps"); }

    loopback::GameServer game;
    std::unique_ptr<BlockingClient> client;
    Record ann, bea;
};

TEST_F(MapServerTest, AnUploadIsListedAndDownloadedAndItsNameIsTakenAfterwards) {
    EXPECT_EQ(maps("getusmprecent"), "");
    EXPECT_EQ(member(upload("Hill"), "result"), "upload success");
    EXPECT_EQ(member(upload("Hill", &bea), "error"), "map exist");
    EXPECT_EQ(maps("getusmprecent"), "1_Hill_0_0_0_0_Ann");
    EXPECT_EQ(member(post("getusmpget", "_id=1"), "mapdata"), kText);
    EXPECT_EQ(member(post("getusmpget", "_id=2"), "error"), "no map");
    EXPECT_EQ(member(post("getusmpget", "_id=one"), "error"), "no map");
}

// Uploads the server refuses, with the error the game reads; nothing is stored.
struct RefusedUpload {
    const char* label;
    const char* name;
    std::string text;
    const char* error;
    friend void PrintTo(const RefusedUpload& c, std::ostream* os) { *os << c.label; }
};

class MapUploadRefusalTest : public MapServerTest, public ::testing::WithParamInterface<RefusedUpload> {};

TEST_P(MapUploadRefusalTest, StoresNothing) {
    const RefusedUpload& c = GetParam();
    EXPECT_EQ(member(upload(c.name, &ann, c.text), "error"), c.error);
    EXPECT_EQ(maps("getusmprecent"), "");
}

// Each case breaks one thing: the name cases carry a good text and the text cases a good name, so
// the error can have one cause. Comma and underscore are the list's own separators. The oversized
// text is one character over kMaxMapText.
INSTANTIATE_TEST_SUITE_P(
    Uploads, MapUploadRefusalTest,
    ::testing::Values(RefusedUpload{"empty_name", "", kText, "bad map name"},
                      RefusedUpload{"comma", "a%2Cb", kText, "bad map name"},
                      RefusedUpload{"underscore", "a_b", kText, "bad map name"},
                      RefusedUpload{"slash", "a%2Fb", kText, "bad map name"},
                      RefusedUpload{"long_name", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", kText,
                                    "bad map name"},
                      RefusedUpload{"empty_text", "Hill", "", "bad map data"},
                      RefusedUpload{"oversized_text", "Hill", std::string(server::MapStore::kMaxMapText + 1, '0'),
                                    "bad map data"}));

// The raw name holds one comma, one underscore and one slash, and the list shows a space for each,
// so "A,n_n/" becomes "A n n " with a space at the end.
TEST_F(MapServerTest, UploaderNamesAreTheRecordsWithoutTheListsSeparators) {
    const Record odd = game.players().add("A,n_n/");
    upload("Hill", &odd);
    // The name the uploader posts is not the one listed: its record's is.
    post("usmpupload", "userid=" + ann.id + "&username=Bea&mapdata=" + std::string(kText) + "&mapname=Dune&userrid=" +
                           ann.rid);
    EXPECT_EQ(maps("getusmprecent"), "2_Dune_0_0_0_0_Ann,1_Hill_0_0_0_0_A n n ");
}

// The plays leave First with 1 like and 2 wins, Second with 2 likes and no win, Third with 1 win
// and no like. The orders are then 3 2 1 by upload, 1 3 2 by wins and 2 1 3 by likes, so a list
// sorted by the wrong count fails.
TEST_F(MapServerTest, TheThreeOrdersFollowUploadsWinsAndLikes) {
    upload("First");
    upload("Second");
    upload("Third");
    std::vector<Record> players;
    for (int i = 0; i < 3; ++i) players.push_back(game.players().add("P" + std::to_string(i)));
    play(players[0], 1, 1, 0, 1, 0);
    play(players[1], 1, 0, 1, 1, 0);
    play(players[0], 2, 1, 0, 0, 1);
    play(players[1], 2, 1, 0, 0, 1);
    play(players[2], 3, 0, 0, 1, 0);
    EXPECT_EQ(maps("getusmprecent"), "3_Third_0_1_0_0_Ann,2_Second_2_0_0_2_Ann,1_First_1_2_1_0_Ann");
    EXPECT_EQ(maps("getusmptrophy"), "1_First_1_2_1_0_Ann,3_Third_0_1_0_0_Ann,2_Second_2_0_0_2_Ann");
    EXPECT_EQ(maps("getusmplike"), "2_Second_2_0_0_2_Ann,1_First_1_2_1_0_Ann,3_Third_0_1_0_0_Ann");
}

TEST_F(MapServerTest, APlayerCountsOneLikeAndOneResultAMap) {
    upload("Hill");
    upload("Dune");
    for (int i = 0; i < 50; ++i) play(bea, 1, 1, 0, 1, 0);
    EXPECT_EQ(maps("getusmprecent"), "2_Dune_0_0_0_0_Ann,1_Hill_1_1_0_0_Ann");
    // Neither a change of mind nor the other outcome counts again; another map and another player do.
    play(bea, 1, 0, 1, 0, 1);
    play(bea, 2, 1, 0, 0, 1);
    // The uploader may play its own map and is counted. With Bea's like and win from before, Hill
    // ends at 1 like, 2 wins, 1 dislike and no loss.
    play(ann, 1, 0, 1, 1, 0);
    EXPECT_EQ(maps("getusmprecent"), "2_Dune_1_0_0_1_Ann,1_Hill_1_2_1_0_Ann");
}

TEST_F(MapServerTest, BadPlaysAreRefused) {
    upload("Hill");
    servertest::LogLines log;
    const std::string key = "&userrid=" + bea.rid;
    // Of two answers that exclude each other the later one is blamed: like and dislike both 1 name
    // dislike, success and fail both 1 name fail.
    for (const auto& [body, error] : std::vector<std::pair<std::string, std::string>>{
             {"_id=1&like=2&dislike=0&success=0&fail=0" + key, "bad value for like"},
             {"_id=1&like=1&dislike=-1&success=0&fail=0" + key, "bad value for dislike"},
             {"_id=1&like=1&dislike=0&success=x&fail=0" + key, "bad value for success"},
             {"_id=1&like=1&dislike=0&success=0" + key, "bad value for fail"},
             {"_id=1&like=1&dislike=1&success=0&fail=0" + key, "bad value for dislike"},
             {"_id=1&like=0&dislike=0&success=1&fail=1" + key, "bad value for fail"},
             {"_id=1&like=1&dislike=0&success=1&fail=0", "no record id"},
             {"_id=1&like=1&dislike=0&success=1&fail=0&userrid=5f0000000000000000000000", "no user"},
             {"_id=9&like=1&dislike=0&success=1&fail=0" + key, "no map"}}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(member(post("setusmpresult", body), "error"), error);
    }
    // Nine bodies are answered with an error, while the log is expected to hold the word in eight
    // lines. A case added above need not raise this count.
    EXPECT_EQ(log.count("refused"), 8u);
    EXPECT_EQ(maps("getusmprecent"), "1_Hill_0_0_0_0_Ann");
}

TEST_F(MapServerTest, OnlyTheUploadersKeyDeletesAMap) {
    upload("Hill");
    // No key and number -1: the upload is taken without an account, and the list shows the posted
    // name Cy, as there is no record to take one from.
    post("usmpupload", "userid=-1&username=Cy&mapdata=" + std::string(kText) + "&mapname=Dune");
    EXPECT_EQ(member(remove(1, bea), "error"), "not owner");
    // The uploader's number without its key proves nothing.
    EXPECT_EQ(member(post("usmpdelete", "_id=1&userid=" + ann.id), "error"), "no record id");
    EXPECT_EQ(member(post("usmpdelete", "_id=1&userid=" + ann.id + "&userrid=" + bea.rid), "error"), "id mismatch");
    // A map sent without an account belongs to nobody who could prove it.
    EXPECT_EQ(member(remove(2, ann), "error"), "not owner");
    EXPECT_EQ(member(remove(7, ann), "error"), "no map");
    EXPECT_EQ(maps("getusmprecent"), "2_Dune_0_0_0_0_Cy,1_Hill_0_0_0_0_Ann");
    // The whole body is compared because a delete answers with the JSON value true, not with a
    // string as an upload does.
    EXPECT_EQ(remove(1, ann), "{\"result\":true}");
    EXPECT_EQ(maps("getusmprecent"), "2_Dune_0_0_0_0_Cy");
    // Its name is free again.
    EXPECT_EQ(member(upload("Hill", &bea), "result"), "upload success");
    // A claim to another's number is refused.
    EXPECT_EQ(member(post("usmpupload", "userid=" + ann.id + "&username=Bea&mapdata=" + std::string(kText) +
                                            "&mapname=Sea&userrid=" + bea.rid),
                     "error"),
              "id mismatch");
}

TEST_F(MapServerTest, ListsStopAtTheirLength) {
    for (int i = 0; i < server::MapStore::kListedMaps + 3; ++i) upload("Map" + std::to_string(i));
    const std::string list = maps("getusmprecent");
    EXPECT_EQ(std::count(list.begin(), list.end(), ','), server::MapStore::kListedMaps - 1);
    // Names count from 0 and numbers from 1, so the last upload is map 53 with the name Map52. The
    // literal fits a kListedMaps of 50 and must change with it.
    EXPECT_EQ(list.substr(0, 9), "53_Map52_");
}

// The maps live in the store file: a new server on it has them, and so does a store of the schema before.
TEST(MapStoreFileTest, MapsOutliveARestartAndASchemaStep) {
    servertest::TempFolder folder;
    const std::string path = folder.file("players.db");
    std::string error;
    {
        auto steps = server::playerStoreSchema();
        // Keeps the first three steps, which makes a store as it was before maps, for the first
        // server below to bring up to date.
        steps.resize(3);
        auto db = server::Database::open(path, steps, error);
        ASSERT_TRUE(db) << error;
        // Written as SQL, so the number and key are fixed and the posts below can name them.
        db->exec("INSERT INTO players VALUES (1001, '5f0123456789abcdef012345', '2024-01-01 10:00:00');"
                 "INSERT INTO fields VALUES (1001, 'name', 'Ann');");
    }
    // The first run raises the store and writes the map, the second writes nothing and must read
    // the same. Store and server are local to the loop body, so the first pair is gone before the
    // file is opened again.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first server" : "after the restart");
        std::shared_ptr<server::PlayerStore> store = server::PlayerStore::open(path, error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->database().version(), server::playerStoreSchema().back().version);
        server::GameServer game(store, 1);
        ASSERT_TRUE(game.start());
        BlockingClient client(game.port());
        if (run == 0) {
            client.post("usmpupload", std::string("userid=1001&username=Ann&mapdata=") + kText +
                                          "&mapname=Hill&userrid=5f0123456789abcdef012345");
            client.post("setusmpresult", "_id=1&like=1&dislike=0&success=1&fail=0&userrid=5f0123456789abcdef012345");
        }
        EXPECT_EQ(member(client.post("getusmplike", "").body, "maps"), "1_Hill_1_1_0_0_Ann");
        EXPECT_EQ(member(client.post("getuserdata", "id=1001&name=1").body, "name"), "Ann");
    }
}

}  // namespace
