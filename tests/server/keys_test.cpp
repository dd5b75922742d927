// The record id as the player's key, over real sockets: it is answered only
// to its holder (registration, login, the platform id look-up, a read of the
// own record), never in another player's answers and never in a log line; a
// bare player id reads only the public part of a record; and every answer is
// valid JSON, a text stored before texts were checked included.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "ServerTestSupport.h"
#include "server/Log.h"
#include "servers/BlockingClient.h"
#include "servers/GameServer.h"

namespace {

using loopback::BlockingClient;
using servertest::member;
using Record = server::PlayerStore::Record;

// Verbose for the life of the object: every request, connection and pairing is logged.
class VerboseLog {
public:
    VerboseLog() { server::log::setVerbose(true); }
    ~VerboseLog() { server::log::setVerbose(false); }
};

bool isValidJson(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
    return !doc.HasParseError();
}

class RecordKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start());
        client = std::make_unique<BlockingClient>(game.port());
        bea = game.players().add("Bea", {{"gold", "300"}, {"gem", "70"}, {"trophy", "640"}, {"post", "1-2-3"},
                                         {"password", "bea-pw"}, {"playid", "g-bea"},
                                         {"buildings", "7/1/16/18_"}, {"defence_record", "9/Cy/1/1/0/0_"}});
    }
    std::string post(const std::string& method, const std::string& body) {
        auto answer = client->post(method, body);
        EXPECT_TRUE(answer.ok) << method;
        EXPECT_TRUE(isValidJson(answer.body)) << method << ": " << answer.body;
        return answer.body;
    }
    std::string field(const std::string& name) {
        Record now;
        game.players().find(bea.id, now);
        return now.fields[name];
    }

    loopback::GameServer game;
    std::unique_ptr<BlockingClient> client;
    Record bea;
};

TEST_F(RecordKeyTest, APlayerIdAloneReadsThePublicPartOnly) {
    const std::string lastVisit = field("last_launch_date");
    const std::string reply = post("getuserdata", "id=" + bea.id +
                                                      "&name=1&trophy=1&gold=1&buildings=1&gem=1&post=1&password=1"
                                                      "&playid=1&defence_record=1&pvp6Ticket=1");
    EXPECT_EQ(member(reply, "id"), bea.id);
    EXPECT_EQ(member(reply, "name"), "Bea");
    EXPECT_EQ(member(reply, "trophy"), "640");
    EXPECT_EQ(member(reply, "gold"), "300");
    EXPECT_EQ(member(reply, "buildings"), "7/1/16/18_");
    for (const char* hidden : {"_id", "gem", "post", "password", "playid", "defence_record", "pvp6Ticket"})
        EXPECT_EQ(member(reply, hidden), "<none>") << hidden;
    EXPECT_EQ(reply.find(bea.rid), std::string::npos);
    EXPECT_EQ(field("last_launch_date"), lastVisit) << "a look at another base is no visit of its own";
    // The holder reads it all.
    const std::string own = post("getuserdata", "_id=" + bea.rid + "&gem=1&post=1&defence_record=1");
    EXPECT_EQ(member(own, "_id"), bea.rid);
    EXPECT_EQ(member(own, "gem"), "70");
    EXPECT_EQ(member(own, "defence_record"), "9/Cy/1/1/0/0_");
}

TEST_F(RecordKeyTest, TheKeyIsAnsweredToItsHolderOnly) {
    const std::string registration = post("saveuser", "id=-1&name=Ann");
    const std::string annRid = member(registration, "_id");
    EXPECT_EQ(annRid.size(), 24u);
    EXPECT_EQ(annRid.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(annRid, bea.rid);
    // Who proves the account gets its key: the password, or the platform's sign-in.
    EXPECT_EQ(member(post("userlogin", "name=Bea&password=bea-pw"), "_id"), bea.rid);
    EXPECT_EQ(member(post("userlogin", "name=Bea&password=guess"), "_id"), "<none>");
    EXPECT_EQ(member(post("checkplayid", "playid=g-bea"), "_id"), bea.rid);
    EXPECT_EQ(member(post("checkplayid", "playid=g-nobody"), "result"), "-1");
    // What others see of Bea never carries it.
    post("saveuser", "_id=" + annRid + "&trophy=600&buildings=7/1/16/18_");
    for (const auto& [method, body] : std::vector<std::pair<std::string, std::string>>{
             {"findmatch", "_id=" + annRid + "&trophy=640"},
             {"findtopplayers", "count=10"},
             {"getuserdata", "id=" + bea.id + "&name=1&trophy=1&gold=1&tree=1&deck=1&hdck=1&heropos=1&buildings=1"},
             {"getrank", "id=" + bea.id + "&trophy=0"},
             {"getarnrank", "_id=" + annRid},
             {"getp6rank", "_id=" + annRid},
             {"p6findmatch", "trophy=1000"},
             {"getusmprecent", ""}}) {
        SCOPED_TRACE(method);
        EXPECT_EQ(post(method, body).find(bea.rid), std::string::npos);
    }
}

TEST_F(RecordKeyTest, TheKeyIsNeverLogged) {
    VerboseLog verbose;
    servertest::LogLines log;
    const std::string annRid = member(post("saveuser", "id=-1&name=Ann"), "_id");
    post("saveuser", "_id=" + annRid + "&gold=5&password=pw");
    post("saveuser", "_id=" + annRid + "&gold=-5");                   // refused
    post("saveuser", "_id=" + annRid + "&id=" + bea.id + "&gold=5");  // refused: another's id
    post("getuserdata", "_id=" + annRid + "&gold=1");
    post("userlogin", "name=Bea&password=bea-pw");
    post("checkplayid", "playid=g-bea");
    post("findmatch", "_id=" + annRid + "&trophy=0");
    post("addshield", "_id=" + bea.rid + "&hour=1&gem=1");
    post("usmpupload", "userid=" + bea.id + "&username=Bea&mapdata=1_&mapname=Hill&userrid=" + bea.rid);
    post("usmpdelete", "_id=1&userid=" + bea.id + "&userrid=" + annRid);  // refused: not Ann's
    ASSERT_GT(log.lines().size(), 10u);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(annRid), std::string::npos) << line;
        EXPECT_EQ(line.find(bea.rid), std::string::npos) << line;
        EXPECT_EQ(line.find("bea-pw"), std::string::npos) << line;
    }
}

// What was stored before texts were checked (bytes that are no UTF-8, control characters) still answers as
// valid JSON.
TEST_F(RecordKeyTest, EveryAnswerIsValidJsonWhateverTheStoreHolds) {
    {
        auto lock = game.players().database().lock();
        game.players().setField(std::stoll(bea.id), "name", std::string("B\xFF\xFE\xC0\xAF" "a\x01\"\\", 10));
        game.players().setField(std::stoll(bea.id), "post", std::string("x\0y", 3));
    }
    const std::string own = post("getuserdata", "_id=" + bea.rid + "&name=1&post=1");
    EXPECT_EQ(member(own, "name"), "B\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "a\x01\"\\");
    post("findtopplayers", "count=5");
    post("getuserdata", "id=" + bea.id + "&name=1");
}

}  // namespace
