// The player store on its own: the schema's steps from version 1 on, files
// that are damaged, foreign or newer, passwords, and where the store lives.
#include <gtest/gtest.h>

#include <filesystem>

#include "ServerTestSupport.h"
#include "server/DataPath.h"
#include "server/PlayerStore.h"
#include "server/Schema.h"
#include "support/ScopedEnv.h"

namespace {

using server::Database;
using server::PlayerStore;
using servertest::member;

constexpr std::time_t kNow = 1709251200;  // 2024-03-01 00:00:00 UTC

class PlayerStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PlayerStore> openStore() {
        std::string error;
        auto store = PlayerStore::open(path, error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    // A store as the first released server left it: schema version 1 with one player.
    void makeVersionOneStore() {
        std::string error;
        auto db = Database::open(path, {server::playerStoreSchema()[0]}, error);
        ASSERT_TRUE(db) << error;
        db->exec(
            "INSERT INTO players VALUES (1001, '5f0123456789abcdef012345', '2024-01-01 10:00:00');"
            "INSERT INTO fields VALUES (1001, 'name', 'Ann'), (1001, 'trophy', '900'), (1001, 'gold', '1200'),"
            " (1001, 'hdck', '47/102/3/4_'), (1001, 'post', '1-2-3|4-5-6');");
        ASSERT_EQ(db->version(), 1);
    }

    servertest::TempFolder folder;
    const std::string path = folder.file("players.db");
};

TEST_F(PlayerStoreTest, VersionOneStoreMigratesAndKeepsItsRecords) {
    makeVersionOneStore();
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->database().version(), server::playerStoreSchema().back().version);
    PlayerStore::Record ann;
    ASSERT_TRUE(store->find("1001", ann));
    EXPECT_EQ(ann.rid, "5f0123456789abcdef012345");
    EXPECT_EQ(ann.fields["hdck"], "47/102/3/4_");
    EXPECT_EQ(ann.fields["post"], "1-2-3|4-5-6");
    // The ranking of version 2 counts the migrated player.
    EXPECT_EQ(member(store->getRank({{"trophy", "500"}}).body, "result"), "1");
    // The next registration follows the migrated ids.
    auto reply = store->saveUser({{"id", "-1"}, {"name", "Bea"}}, kNow);
    EXPECT_EQ(member(reply.body, "result"), "1002");
    auto data = store->getUserData({{"_id", ann.rid}, {"gold", "1"}, {"name", "1"}}, kNow);
    EXPECT_EQ(member(data.body, "gold"), "1200");
    EXPECT_EQ(member(data.body, "name"), "Ann");
}

TEST_F(PlayerStoreTest, ALaterStepRunsOnceOnAStoreInUse) {
    auto steps = server::playerStoreSchema();
    const int next = steps.back().version + 1;
    steps.push_back({next, "CREATE TABLE raids (attacker INTEGER, defender INTEGER);"});
    std::string error;
    {
        auto db = Database::open(path, server::playerStoreSchema(), error);
        ASSERT_TRUE(db) << error;
        db->exec("INSERT INTO players VALUES (1001, 'ab', 'now')");
    }
    for (int opening = 0; opening < 2; ++opening) {  // a second run of the step would fail: the table exists
        auto db = Database::open(path, steps, error);
        ASSERT_TRUE(db) << error;
        EXPECT_EQ(db->version(), next);
        Database::Query players(*db, "SELECT count(*) FROM players");
        ASSERT_TRUE(players.step());
        EXPECT_EQ(players.integer(0), 1);
    }
}

TEST_F(PlayerStoreTest, StoreOfANewerServerIsRefusedAndLeftAlone) {
    {
        auto store = openStore();
        store->add("Ann");
        store->database().exec("PRAGMA user_version = 99");
    }
    std::string error;
    EXPECT_FALSE(PlayerStore::open(path, error));
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
    std::string again;
    auto db = Database::open(path, {}, again);  // still the newer server's store, records and all
    ASSERT_FALSE(db);
}

TEST_F(PlayerStoreTest, DatabaseOfSomethingElseIsRefusedUntouched) {
    std::string error;
    {
        auto db = Database::open(path, {}, error);
        ASSERT_TRUE(db) << error;
        db->exec("CREATE TABLE photos (id INTEGER); INSERT INTO photos VALUES (7);");
    }
    EXPECT_FALSE(PlayerStore::open(path, error));
    EXPECT_NE(error.find("something else"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
}

// A file that is no sound store: its bytes, or how a sound one is broken.
struct Damage {
    const char* name;
    void (*make)(const std::string& path);
};
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

void garbage(const std::string& path) { servertest::writeFile(path, std::string(20000, 'x')); }

void truncatedStore(const std::string& path) {
    std::string error;
    {
        auto store = PlayerStore::open(path, error);
        for (int i = 0; i < 300; ++i) store->add("P" + std::to_string(i), {{"post", std::string(200, 'p')}});
    }  // closing checkpoints the journal into the file
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

void scribbledPages(const std::string& path) {
    std::string error;
    {
        auto store = PlayerStore::open(path, error);
        for (int i = 0; i < 300; ++i) store->add("P" + std::to_string(i), {{"post", std::string(200, 'p')}});
    }
    std::string bytes = servertest::readFile(path);
    for (size_t i = 4096 * 2; i < bytes.size(); i += 4096) bytes.replace(i, 64, std::string(64, '\x5a'));
    servertest::writeFile(path, bytes);
}

const Damage kDamages[] = {{"Garbage", garbage}, {"Truncated", truncatedStore}, {"ScribbledPages", scribbledPages}};

class DamagedStoreTest : public PlayerStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsKeptAsideLoggedOnceAndANewStoreStarts) {
    GetParam().make(path);
    const std::string damaged = servertest::readFile(path);
    servertest::LogLines log;
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->database().keptAside(), path + ".corrupt-1");
    EXPECT_EQ(servertest::readFile(path + ".corrupt-1"), damaged);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(path + ".corrupt-1"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(store->size(), 0u);
    EXPECT_EQ(member(store->saveUser({{"id", "-1"}, {"name", "Ann"}}, kNow).body, "result"), "1001");
    store.reset();
    // The new store is sound: it opens without a word; a second damage takes the next name.
    EXPECT_EQ(openStore()->size(), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
    garbage(path);
    EXPECT_EQ(openStore()->database().keptAside(), path + ".corrupt-2");
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerStoreTest, PasswordsAreKeptHashedAndNeverAnswered) {
    auto store = openStore();
    auto ann = store->add("Ann");
    store->saveUser({{"_id", ann.rid}, {"password", "pw&1"}, {"gem", "5"}}, kNow);
    PlayerStore::Record record;
    ASSERT_TRUE(store->find(ann.id, record));
    EXPECT_EQ(record.fields["password"].rfind("pbkdf2-sha256$", 0), 0u) << record.fields["password"];
    EXPECT_EQ(record.fields["password"].find("pw&1"), std::string::npos);
    EXPECT_EQ(member(store->login({{"name", "Ann"}, {"password", "pw&1"}}).body, "result"), ann.id);
    EXPECT_EQ(member(store->login({{"name", "Ann"}, {"password", "pw&2"}}).body, "error"), "login failed");
    EXPECT_EQ(member(store->getUserData({{"_id", ann.rid}, {"password", "1"}}, kNow).body, "password"), "<none>");
    // An empty password is no password: nobody logs in with it.
    store->saveUser({{"_id", ann.rid}, {"password", ""}}, kNow);
    EXPECT_EQ(member(store->login({{"name", "Ann"}, {"password", ""}}).body, "error"), "login failed");
}

TEST_F(PlayerStoreTest, UnknownRecordIdIsNoUserAndMakesNoRecord) {
    auto store = openStore();
    auto reply = store->saveUser({{"_id", "5f0000000000000000000000"}, {"name", "Ann"}}, kNow);
    EXPECT_EQ(member(reply.body, "error"), "no user");
    EXPECT_EQ(store->size(), 0u);
    // A player id that names nobody registers, under a fresh id and a random record id.
    auto first = store->saveUser({{"id", "-1"}, {"name", "Ann"}}, kNow);
    auto second = store->saveUser({{"id", "77"}, {"name", "Bea"}}, kNow);
    EXPECT_EQ(member(first.body, "result"), "1001");
    EXPECT_EQ(member(second.body, "result"), "1002");
    EXPECT_EQ(member(first.body, "_id").size(), 24u);
    EXPECT_NE(member(first.body, "_id"), member(second.body, "_id"));
}

struct DataPathCase {
    const char* name;
    const char* xdg;   // XDG_DATA_HOME, null: unset
    const char* home;  // HOME
    const char* expected;
};
void PrintTo(const DataPathCase& c, std::ostream* os) { *os << c.name; }

const DataPathCase kDataPaths[] = {
    {"XdgDataHome", "/data/share", "/home/ann", "/data/share/mossbrand-server/players.db"},
    {"HomeWithoutXdg", nullptr, "/home/ann", "/home/ann/.local/share/mossbrand-server/players.db"},
    {"RelativeXdgIsIgnored", "share", "/home/ann", "/home/ann/.local/share/mossbrand-server/players.db"},
};

class DataPathTest : public ::testing::TestWithParam<DataPathCase> {};

TEST_P(DataPathTest, DefaultStoreFollowsTheXdgRules) {
    harness::ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdg);
    harness::ScopedEnv home("HOME", GetParam().home);
    EXPECT_EQ(server::defaultDataFile(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, DataPathTest, ::testing::ValuesIn(kDataPaths),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
