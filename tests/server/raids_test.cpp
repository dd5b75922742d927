// The raids of the game server: the opponent a search gets (nearest in
// trophies among castles, never banned, shielded or the last one while
// another fits), the top players, the defence record a raid leaves on the
// raided base (only from the attacker the search matched with it, within the
// raid's time and its loot), shields, every bad body refused, the seed of
// opponents, and records and shields kept across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include "ServerTestSupport.h"
#include "server/GameServer.h"
#include "server/RaidStore.h"
#include "server/Wire.h"
#include "servers/BlockingClient.h"
#include "servers/GameServer.h"

namespace {

using loopback::BlockingClient;
using servertest::member;

constexpr std::time_t kNoon = 1709553600;  // 2024-03-04 12:00:00 UTC
const char* const kCastleBase = "7/1/16/18_11/1/10/18_";

class RaidServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server calls this for the time, so a test moves the server's clock by adding to now.
        // It is set before the start, while no request can come in.
        game.setClock([this] { return now.load(); });
        ASSERT_TRUE(game.start());
        client = std::make_unique<BlockingClient>(game.port());
        // The asker has a castle and sits at the 500 the searches post, so it would be its own
        // nearest match. The case OnlyTheAsker shows that a search leaves it out.
        asker = game.players().add("Asker", {{"trophy", "500"}, {"buildings", kCastleBase}});
    }
    std::string post(const std::string& method, const std::string& body) {
        auto answer = client->post(method, body);
        EXPECT_TRUE(answer.ok) << method;
        return answer.body;
    }
    // Reads the store and not a reply, so it shows what was saved. "<unset>" tells a field that
    // was never written from one that is empty. The local now hides the fixture's clock.
    std::string field(const server::PlayerStore::Record& who, const std::string& name) {
        server::PlayerStore::Record now;
        game.players().find(who.id, now);
        auto it = now.fields.find(name);
        return it == now.fields.end() ? "<unset>" : it->second;
    }
    // extra is a copy the function may change. The trophy argument wins over one in extra, while
    // buildings in extra are kept, even an empty text, which the case NoBase uses to make a player
    // without a base.
    server::PlayerStore::Record base(const std::string& name, int trophy,
                                     std::map<std::string, std::string> extra = {}) {
        extra["trophy"] = std::to_string(trophy);
        if (!extra.count("buildings")) extra["buildings"] = kCastleBase;
        return game.players().add(name, extra);
    }
    // A search is more than a read: it opens the raid on the base it finds, and record() is
    // refused when no raid was opened.
    std::string match(int trophy = 500, const server::PlayerStore::Record* who = nullptr) {
        if (!who) who = &asker;
        return post("findmatch", "_id=" + who->rid + "&id=" + who->id + "&trophy=" + std::to_string(trophy));
    }
    // The defence record `attacker` posts on `raided`, as the game builds it, with the attacker's key.
    std::string record(const server::PlayerStore::Record& raided, const server::PlayerStore::Record& attacker,
                       int trophy, int gold, int tree, int star) {
        // trophy, gold and tree are changes to the raided base, so losses are negative: gold=-50
        // takes 50 from it.
        return post("adddefencerecord", "id=" + raided.id + "&enemyid=" + attacker.id + "&name=" +
                                            attacker.fields.at("name") + "&trophy=" + std::to_string(trophy) +
                                            "&gold=" + std::to_string(gold) + "&tree=" + std::to_string(tree) +
                                            "&star=" + std::to_string(star) + "&userrid=" + attacker.rid);
    }

    // Atomic because the server reads it from another thread while a test moves it. It stands
    // before game so that it is destroyed after the server whose clock reads it.
    std::atomic<std::time_t> now{kNoon};
    loopback::GameServer game;
    std::unique_ptr<BlockingClient> client;
    server::PlayerStore::Record asker;
};

struct MatchCase {
    const char* name;
    // The other players: name, trophies, extra fields.
    std::vector<std::tuple<std::string, int, std::map<std::string, std::string>>> players;
    const char* expected;  // the opponent's name, or "" for none
};

class FindMatchTest : public RaidServerTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(FindMatchTest, ChoosesTheNearestFittingBase) {
    // Added in the listed order, which gives rising ids; the tie case needs that.
    for (const auto& [name, trophy, extra] : GetParam().players) base(name, trophy, extra);
    const std::string reply = match();
    if (*GetParam().expected == '\0') {
        EXPECT_EQ(member(reply, "error"), "no match");
        return;
    }
    EXPECT_EQ(member(reply, "name"), GetParam().expected) << reply;
}

const std::string kLater = "2024-03-04 13:00:00", kEarlier = "2024-03-04 11:00:00";
const std::string kNoonText = "2024-03-04 12:00:00", kNoonAndASecond = "2024-03-04 12:00:01";
// The asker searches at 500. Near at 560 is 60 away, against 200 for Below and 400 for Far; in the
// tie 450 and 550 are both 50 away and the lower id wins. In the cases on castles, bans and
// shields the player under test stands at exactly 500, so it can lose to Far only through the
// field set on it.
INSTANTIATE_TEST_SUITE_P(
    Raids, FindMatchTest,
    ::testing::Values(
        MatchCase{"Nearest", {{"Far", 900, {}}, {"Near", 560, {}}, {"Below", 300, {}}}, "Near"},
        MatchCase{"NearestBelow", {{"Far", 900, {}}, {"Below", 470, {}}}, "Below"},
        MatchCase{"TieToTheLowerId", {{"First", 450, {}}, {"Second", 550, {}}}, "First"},
        MatchCase{"NoCastle", {{"Empty", 500, {{"buildings", "11/1/10/18_9/1/3/3_"}}}, {"Far", 900, {}}}, "Far"},
        MatchCase{"NoBase", {{"Empty", 500, {{"buildings", ""}}}}, ""},
        MatchCase{"Banned", {{"Banned", 500, {{"ban", "1"}}}, {"Far", 900, {}}}, "Far"},
        MatchCase{"Shielded", {{"Shielded", 500, {{"shield_end", kLater}}}, {"Far", 900, {}}}, "Far"},
        MatchCase{"ShieldOver", {{"Was", 500, {{"shield_end", kEarlier}}}, {"Far", 900, {}}}, "Was"},
        // A shield ends at its second: at noon a shield to noon protects no more.
        MatchCase{"ShieldEndingNow", {{"Was", 500, {{"shield_end", kNoonText}}}, {"Far", 900, {}}}, "Was"},
        MatchCase{"ShieldEndingASecondLater", {{"Shielded", 500, {{"shield_end", kNoonAndASecond}}}, {"Far", 900, {}}},
                  "Far"},
        MatchCase{"OnlyTheAsker", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaidServerTest, AMatchCarriesEveryFieldOfTheOpponentButItsKey) {
    const auto ann = base("Ann", 520, {{"gold", "1001"}, {"tree", "30"}, {"deck", "1/2/17/12_"}, {"hdck", "47/1_"},
                                       {"heropos", "3/4_"}});
    const std::string reply = match();
    EXPECT_EQ(member(reply, "id"), ann.id);
    EXPECT_EQ(member(reply, "_id"), "<none>");
    EXPECT_EQ(reply.find(ann.rid), std::string::npos);
    EXPECT_EQ(member(reply, "trophy"), "520");
    EXPECT_EQ(member(reply, "gold"), "1001");
    EXPECT_EQ(member(reply, "tree"), "30");
    EXPECT_EQ(member(reply, "deck"), "1/2/17/12_");
    EXPECT_EQ(member(reply, "hdck"), "47/1_");
    EXPECT_EQ(member(reply, "heropos"), "3/4_");
    EXPECT_EQ(member(reply, "buildings"), kCastleBase);
}

TEST_F(RaidServerTest, TheNextSearchGetsAnotherBaseWhenOneFits) {
    base("Near", 510);
    base("Next", 600);
    // Near is 10 away and Next 100. The second search skips the base given last and takes Next;
    // for the third, Next is the last one and Near fits again.
    EXPECT_EQ(member(match(), "name"), "Near");
    EXPECT_EQ(member(match(), "name"), "Next");
    EXPECT_EQ(member(match(), "name"), "Near");
    // Alone, the last one is given again.
    loopback::GameServer other;
    ASSERT_TRUE(other.start());
    BlockingClient second(other.port());
    const auto me = other.players().add("Me", {{"trophy", "0"}});
    other.players().add("Only", {{"trophy", "0"}, {"buildings", kCastleBase}});
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(member(second.post("findmatch", "_id=" + me.rid + "&trophy=0").body, "name"), "Only");
}

TEST_F(RaidServerTest, TopPlayersMostTrophiesFirstTiesById) {
    base("Bea", 700);
    base("Cid", 900);
    base("Dan", 700);
    // Eve has the most trophies and would lead the list but for the ban. The asker's 500 come
    // fourth, just outside a list of three.
    base("Eve", 5000, {{"ban", "1"}});
    const std::string reply = post("findtopplayers", "count=3");
    EXPECT_NE(reply.find(R"("result":[{"id":")"), std::string::npos) << reply;
    const size_t cid = reply.find("\"Cid\""), bea = reply.find("\"Bea\""), dan = reply.find("\"Dan\"");
    ASSERT_NE(cid, std::string::npos);
    ASSERT_NE(dan, std::string::npos);
    EXPECT_LT(cid, bea);
    EXPECT_LT(bea, dan);
    EXPECT_EQ(reply.find("Asker"), std::string::npos) << "three asked for";
    EXPECT_EQ(reply.find("Eve"), std::string::npos) << "banned";
    EXPECT_NE(reply.find(R"("trophy":900)"), std::string::npos);
}

TEST_F(RaidServerTest, ADefenceRecordIsWrittenOnTheRaidedBase) {
    const auto ann = base("Ann", 30, {{"gold", "100"}, {"tree", "500"}});
    ASSERT_EQ(member(match(), "name"), "Ann");
    // Three stars take the whole pool: half the gold and lumber the base had at the search.
    EXPECT_EQ(member(record(ann, asker, -1, -50, -120, 3), "result"), "ok");
    // The record keeps the raider's id, name and stars, then the losses of trophies, gold and
    // lumber as positive numbers, and ends with an underscore. The base itself goes from 30 to 29
    // trophies, 100 to 50 gold and 500 to 380 lumber; 120 is within its pool of 250.
    EXPECT_EQ(field(ann, "defence_record"), asker.id + "/Asker/3/1/50/120_");
    EXPECT_EQ(field(ann, "trophy"), "29");
    EXPECT_EQ(field(ann, "gold"), "50");
    EXPECT_EQ(field(ann, "tree"), "380");
    // The raided player reads it with its record.
    EXPECT_EQ(member(post("getuserdata", "_id=" + ann.rid + "&defence_record=1"), "defence_record"),
              asker.id + "/Asker/3/1/50/120_");
    // The last twenty are kept, the newest last.
    std::vector<server::PlayerStore::Record> raiders;
    for (int i = 0; i < 25; ++i) {
        // Raiders have no buildings, so none becomes an opponent, and at 30 trophies Ann is nearer
        // than the asker's base at 500. With a new raider each time, no search has a last opponent
        // to avoid.
        raiders.push_back(game.players().add("R" + std::to_string(i), {{"trophy", "30"}}));
        ASSERT_EQ(member(match(30, &raiders.back()), "name"), "Ann");
        ASSERT_EQ(member(record(ann, raiders.back(), 0, 0, 0, 0), "result"), "ok");
    }
    const std::string kept = field(ann, "defence_record");
    // Each record ends with one underscore and no name here holds one, so counting them counts
    // records. The asker's and the 25 after it make 26; the oldest six are dropped, which leaves
    // R5 as the first.
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '_'), 20);
    EXPECT_EQ(kept.rfind(raiders[24].id + "/R24/0/0/0/0_"), kept.size() - raiders[24].id.size() - 13);
    EXPECT_EQ(kept.find(raiders[5].id + "/R5/"), 0u);
}

TEST_F(RaidServerTest, AChosenPlayersRaidTakesItsRecordAndNoLoot) {
    const auto ann = base("Ann", 30, {{"gold", "1000"}});
    // A revenge: the asker reads Ann's base with its own key beside.
    const std::string read = post("getuserdata", "id=" + ann.id + "&name=1&gold=1&buildings=1&userrid=" + asker.rid);
    EXPECT_EQ(member(read, "gold"), "1000");
    // One gold is already too much for such a raid. The refusal does not use the raid up, as the
    // next record is accepted.
    EXPECT_EQ(member(record(ann, asker, -1, -1, 0, 3), "error"), "bad value for gold");
    EXPECT_EQ(member(record(ann, asker, -1, 0, 0, 3), "result"), "ok");
    EXPECT_EQ(field(ann, "gold"), "1000");
    EXPECT_EQ(field(ann, "trophy"), "29");
    // A read without the key opens nothing.
    post("getuserdata", "id=" + ann.id + "&name=1");
    // The accepted record closed the first raid, so this answer shows that the read without a key
    // opened no new one.
    EXPECT_EQ(member(record(ann, asker, 0, 0, 0, 0), "error"), "no raid");
}

// A defence record the server refuses, and what comes before it.
struct RefusedRecord {
    const char* name;
    // Before the record: 0 no search, 1 the asker's search (it finds Ann), 2 the search and 31 minutes.
    int before;
    std::string body;  // {ANN}, {ASKER}, {ASKER_RID}, {BEA} and {BEA_RID} put in
    const char* error;
    friend void PrintTo(const RefusedRecord& c, std::ostream* os) { *os << c.name; }
};

// What a raid won with one star may post on Ann's 200 gold. The cases that use it differ in
// search, key or time alone, so the refusal is for that. It stands above the table because the
// table's initializers use it, and globals of one file are set up in order.
const std::string kWon = "&name=Asker&trophy=-1&gold=-10&tree=0&star=1";
// Ann has 200 gold and 500 lumber, so the pools are 100 and 250. One star does not win 34 of the
// 100, and 251 is one more than three stars can take. A raid with no star may take neither gold
// nor a trophy, and a won one takes one trophy at most.
const RefusedRecord kRefusedRecords[] = {
    {"WithoutASearch", 0, "id={ANN}&enemyid={ASKER}" + kWon + "&userrid={ASKER_RID}", "no raid"},
    {"FromAnotherPlayer", 1, "id={ANN}&enemyid={BEA}" + kWon + "&userrid={BEA_RID}", "no raid"},
    {"ForAnotherBase", 1, "id={BEA}&enemyid={ASKER}" + kWon + "&userrid={ASKER_RID}", "no raid"},
    {"PastTheRaidsTime", 2, "id={ANN}&enemyid={ASKER}" + kWon + "&userrid={ASKER_RID}", "no raid"},
    {"WithoutTheAttackersKey", 1, "id={ANN}&enemyid={ASKER}" + kWon, "no record id"},
    {"WithAKeyOfNobody", 1, "id={ANN}&enemyid={ASKER}" + kWon + "&userrid=5f0000000000000000000000", "no user"},
    {"InTheNameOfAnother", 1, "id={ANN}&enemyid={BEA}" + kWon + "&userrid={ASKER_RID}", "id mismatch"},
    {"MoreGoldThanTheStarsWin", 1, "id={ANN}&enemyid={ASKER}&name=A&trophy=-1&gold=-34&tree=0&star=1&userrid={ASKER_RID}",
     "bad value for gold"},
    {"MoreLumberThanThePool", 1, "id={ANN}&enemyid={ASKER}&name=A&trophy=-1&gold=0&tree=-251&star=3&userrid={ASKER_RID}",
     "bad value for tree"},
    {"GoldFromALostRaid", 1, "id={ANN}&enemyid={ASKER}&name=A&trophy=0&gold=-1&tree=0&star=0&userrid={ASKER_RID}",
     "bad value for gold"},
    {"MoreThanATrophy", 1, "id={ANN}&enemyid={ASKER}&name=A&trophy=-2&gold=0&tree=0&star=3&userrid={ASKER_RID}",
     "bad value for trophy"},
    {"ATrophyFromALostRaid", 1, "id={ANN}&enemyid={ASKER}&name=A&trophy=-1&gold=0&tree=0&star=0&userrid={ASKER_RID}",
     "bad value for trophy"},
};

class RefusedRecordTest : public RaidServerTest, public ::testing::WithParamInterface<RefusedRecord> {};

// Anyone's post zeroed any base before: only the matched attacker's, within its raid, counts.
TEST_P(RefusedRecordTest, ChangesNothingOnTheBase) {
    const auto ann = base("Ann", 30, {{"gold", "200"}, {"tree", "500"}});
    // At 900 trophies Bea is nearer to the asker's 500 than Ann at 30, but has no castle, so the
    // search finds Ann.
    const auto bea = game.players().add("Bea", {{"trophy", "900"}, {"buildings", "11/1/10/18_"}});
    if (GetParam().before >= 1) { ASSERT_EQ(member(match(), "name"), "Ann"); }
    if (GetParam().before >= 2) now += 31 * 60;
    std::string body = GetParam().body;
    // The closing brace is part of each key, so {ASKER} does not match inside {ASKER_RID}. The
    // inner loop ends because no id or key put in holds a brace.
    for (const auto& [key, value] : std::map<std::string, std::string>{
             {"{ANN}", ann.id}, {"{ASKER}", asker.id}, {"{ASKER_RID}", asker.rid}, {"{BEA}", bea.id}, {"{BEA_RID}", bea.rid}})
        for (size_t at; (at = body.find(key)) != std::string::npos;) body.replace(at, key.size(), value);
    servertest::LogLines log;
    EXPECT_EQ(member(post("adddefencerecord", body), "error"), GetParam().error);
    EXPECT_EQ(log.count("refused"), 1u);
    EXPECT_EQ(field(ann, "defence_record"), "<unset>");
    EXPECT_EQ(field(ann, "gold"), "200");
    EXPECT_EQ(field(ann, "trophy"), "30");
    EXPECT_EQ(field(bea, "defence_record"), "<unset>");
}

INSTANTIATE_TEST_SUITE_P(Raids, RefusedRecordTest, ::testing::ValuesIn(kRefusedRecords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaidServerTest, ARaidLeavesOneRecord) {
    const auto ann = base("Ann", 30, {{"gold", "200"}});
    ASSERT_EQ(member(match(), "name"), "Ann");
    EXPECT_EQ(member(record(ann, asker, -1, -100, 0, 3), "result"), "ok");
    // The same post again: an accepted record closes the raid, so a repeat takes nothing and the
    // base loses its 100 gold once.
    EXPECT_EQ(member(record(ann, asker, -1, -100, 0, 3), "error"), "no raid");
    EXPECT_EQ(field(ann, "gold"), "100");
    EXPECT_EQ(field(ann, "trophy"), "29");
}

TEST_F(RaidServerTest, BadDefenceRecordAndShieldBodiesAreRefused) {
    const auto ann = base("Ann", 30, {{"gold", "100"}});
    servertest::LogLines log;
    const std::string key = "_id=" + asker.rid;
    // None of these comes after a search, and the first five carry no userrid, yet they are
    // answered with the bad value: values are checked before key and raid. An hour may be 1 to 24,
    // so 0 and 25 are the nearest wrong ones.
    struct Bad {
        const char* method;
        std::string body;
        const char* error;
    } bads[] = {
        {"adddefencerecord", "id=" + ann.id + "&enemyid=9&name=X&trophy=0&gold=lots&tree=0&star=1", "bad value for gold"},
        {"adddefencerecord", "id=" + ann.id + "&enemyid=9&name=X&trophy=0&gold=0&tree=0&star=4", "bad value for star"},
        {"adddefencerecord", "id=" + ann.id + "&enemyid=9&name=X&trophy=0&gold=0&tree=0&star=-1", "bad value for star"},
        {"adddefencerecord", "id=" + ann.id + "&enemyid=9&name=X&gold=0&tree=0&star=1", "bad value for trophy"},
        {"adddefencerecord", "id=" + ann.id + "&name=X&trophy=0&gold=0&tree=0&star=1", "bad value for enemyid"},
        {"adddefencerecord", "id=77&enemyid=" + asker.id + "&name=X&trophy=0&gold=0&tree=0&star=1&userrid=" + asker.rid,
         "no user"},
        {"addshield", key + "&hour=0&gem=5", "bad value for hour"},
        {"addshield", key + "&hour=25&gem=5", "bad value for hour"},
        {"addshield", key + "&hour=six&gem=5", "bad value for hour"},
        {"addshield", key + "&hour=6&gem=-1", "bad value for gem"},
        {"addshield", key + "&hour=6", "bad value for gem"},
        {"addshield", "_id=5f0000000000000000000000&hour=6&gem=5", "no user"},
        {"findmatch", key + "&trophy=many", "bad value for trophy"},
        {"findtopplayers", "count=0", "bad value for count"},
        {"findtopplayers", "count=x", "bad value for count"},
    };
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.body);
        EXPECT_EQ(member(post(bad.method, bad.body), "error"), bad.error);
    }
    EXPECT_EQ(field(ann, "defence_record"), "<unset>");
    EXPECT_EQ(field(ann, "gold"), "100");
    EXPECT_EQ(field(ann, "shield_end"), "<unset>");
    EXPECT_GE(log.count("refused"), 12u);
}

TEST_F(RaidServerTest, AShieldRunsFromTheLaterOfNowAndItsEnd) {
    const std::string key = "_id=" + asker.rid + "&id=" + asker.id;
    EXPECT_EQ(member(post("addshield", key + "&hour=24&gem=7"), "result"), "2024-03-05 12:00:00");
    EXPECT_EQ(field(asker, "gem"), "7");
    // The shield still runs, so the 6 hours are added to its end: the 5th at 12:00 becomes 18:00.
    EXPECT_EQ(member(post("addshield", key + "&hour=6&gem=7"), "result"), "2024-03-05 18:00:00");
    // Three days on it is noon of the 7th, past the shield's end on the 5th, so the next hour
    // counts from now and ends at 13:00.
    now += 3 * 86400;  // long over
    EXPECT_EQ(member(post("addshield", key + "&hour=1&gem=2"), "result"), "2024-03-07 13:00:00");
    EXPECT_EQ(member(post("getuserdata", "id=" + asker.id + "&shield_end=1"), "shield_end"), "2024-03-07 13:00:00");
}

TEST_F(RaidServerTest, AnotherPlayersRecordNamesItsIdAndAnEmptyShield) {
    const auto ann = base("Ann", 30);
    const std::string reply = post("getuserdata", "id=" + ann.id + "&name=1&shield_end=1&buildings=1");
    EXPECT_EQ(member(reply, "id"), ann.id);
    EXPECT_EQ(member(reply, "name"), "Ann");
    EXPECT_EQ(member(reply, "shield_end"), "");
    EXPECT_EQ(member(reply, "buildings"), kCastleBase);
}

TEST(RaidSeedTest, TheSeedAddsItsOpponentsOnceEach) {
    loopback::GameServer game;
    std::string error;
    const std::string seed = std::string(MOSSBRAND_SOURCE_DIR) + "/server/seed/raid-opponents.txt";
    const int added = game.raids().seed(seed, error);
    ASSERT_GT(added, 3) << error;
    EXPECT_EQ(game.raids().seed(seed, error), 0) << "a second load adds nobody";
    EXPECT_EQ(game.players().size(), size_t(added));
    // Trophies low to high, every base with a castle.
    int previous = -1;
    // Ids start at 1001 and rise in the order of adding, so the trophies must rise from entry to
    // entry of the seed file.
    for (int id = 1001; id < 1001 + added; ++id) {
        server::PlayerStore::Record r;
        ASSERT_TRUE(game.players().find(std::to_string(id), r));
        EXPECT_TRUE(server::RaidStore::hasCastle(r.fields["buildings"])) << r.fields["name"];
        EXPECT_FALSE(r.fields["deck"].empty());
        const int trophy = server::parseInt(r.fields["trophy"]).value_or(-1);
        EXPECT_GT(trophy, previous);
        previous = trophy;
    }
    servertest::TempFolder folder;
    {
        std::ofstream damaged(folder.file("seed.txt"));
        // Of the three entries one has no name and one a trophy that is no number: both are
        // skipped with a log line each, and Ok alone is added. The block closes the file before it
        // is read.
        damaged << "# a comment\nname=&trophy=3\nname=Ok&trophy=12&buildings=7/1/3/3_\nname=Bad&trophy=x\n";
    }
    servertest::LogLines log;
    EXPECT_EQ(game.raids().seed(folder.file("seed.txt"), error), 1);
    EXPECT_EQ(log.count("skipped"), 2u);
    // -1 tells a file that cannot be read from 0, a file that adds nobody.
    EXPECT_EQ(game.raids().seed(folder.file("none.txt"), error), -1);
    EXPECT_NE(error.find("none.txt"), std::string::npos);
}

TEST(RaidStoreFileTest, RecordsAndShieldsOutliveARestart) {
    servertest::TempFolder folder;
    const std::string path = folder.file("players.db");
    std::string error, annId, boId;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first server" : "after the restart");
        std::shared_ptr<server::PlayerStore> store = server::PlayerStore::open(path, error);
        ASSERT_TRUE(store) << error;
        server::GameServer game(store, 1);
        game.setClock([] { return kNoon; });
        ASSERT_TRUE(game.start());
        BlockingClient client(game.port());
        if (run == 0) {
            // Half of 20 gold and 10 lumber makes pools of 10 and 5, which the record below takes
            // whole with three stars.
            const auto ann = store->add("Ann", {{"trophy", "40"}, {"buildings", kCastleBase}, {"gold", "20"}, {"tree", "10"}});
            const auto bo = store->add("Bo", {{"trophy", "40"}});
            annId = ann.id;
            boId = bo.id;
            // Ann is the one player with a castle, so the search finds her and opens the raid the
            // record needs.
            client.post("findmatch", "_id=" + bo.rid + "&trophy=40");
            client.post("adddefencerecord", "id=" + annId + "&enemyid=" + bo.id +
                                                "&name=Bo&trophy=-1&gold=-10&tree=-5&star=3&userrid=" + bo.rid);
            client.post("addshield", "_id=" + ann.rid + "&hour=2&gem=1");
        }
        const std::string reply =
            client.post("getuserdata", "id=" + annId + "&shield_end=1&trophy=1").body;
        server::PlayerStore::Record ann;
        ASSERT_TRUE(store->find(annId, ann));
        EXPECT_EQ(ann.fields["defence_record"], boId + "/Bo/3/1/10/5_");
        EXPECT_EQ(member(reply, "shield_end"), "2024-03-04 14:00:00");
        EXPECT_EQ(member(reply, "trophy"), "39");
    }
}

}  // namespace
