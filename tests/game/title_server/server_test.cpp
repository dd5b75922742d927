// The server page and the server move, against two loopback game servers on
// the two slots' ports: the check mark and the move button by stored slot and
// pick, the move's gem boundary, its release save arriving at the old server
// under the old identity (and, however late its answer, touching no page),
// the keys on disk before the restart, and the record uploaded to the new
// account by the next battle press.
#include <algorithm>
#include <chrono>

#include "../title/TitleFixture.h"
#include "common/Intro.h"
#include "network/ServerConfig.h"

namespace {

using loopback::HttpReply;

class TitleServerTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        ASSERT_TRUE(second.start());
        // Slot 0 is the fixture's server, slot 1 the second one.
        engine::LocalConfig::getInstance()->setOverride("game_port_alt", std::to_string(second.port()));
        tsm()->setServerUrl();
    }
    // A returning player with an account on the server of `slot`.
    std::string playerOn(int slot, int gems = 0) {
        loopback::GameServer& home = slot == 1 ? second : server;
        // The title's first record query stores the server's gem count.
        const loopback::PlayerRecords::Record record = home.players().add("Ann", {{"gem", std::to_string(gems)}});
        storeKey::set(storeKey::kServerSlot, slot);
        storeKey::set(storeKey::kPlayerName, "Ann");
        storeKey::set(storeKey::kSavedId, record.id);
        storeKey::set(storeKey::kRecordId, record.rid);
        storeKey::set(storeKey::kGem, gems);
        tsm()->setServerUrl();
        rid = record.rid;
        return record.id;
    }
    engine::Node* openServers() {
        if (!title) {
            openTitle();
            title->pause();  // no poll: the requests of the start-up stay as they are
        }
        title->onServerSelect();
        return popup();
    }
    engine::Node* popup() { return title->getChildByName("serverSelect"); }
    engine::ui::Widget* moveButton() { return dynamic_cast<engine::ui::Widget*>(find(popup(), "btnMoveServer")); }
    bool checkOn(const char* button) { return find(popup(), "imgCheck")->getPosition() == find(popup(), button)->getPosition(); }
    bool restarted() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return gm()->titleLayer == nullptr && running && running->getChildrenCount() &&
               dynamic_cast<Intro*>(running->getChildren().at(0));
    }
    size_t savesAt(loopback::GameServer& at) { return at.requestsFor("/mb/saveuser/").size(); }

    loopback::GameServer second;
    std::string rid;
};

// ---------------------------------------------------------------- the page

enum class Slot { Absent, Zero, One, Odd };
struct PageCase {
    const char* label;
    Slot stored;
    const char* pick;  // null: none
    const char* checked;
    bool moveShown;
    bool moveEnabled;
    bool fullToast;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.label; }

class ServerPageTest : public TitleServerTest, public ::testing::WithParamInterface<PageCase> {};

// The mark and the move button follow the slot the client talks to and the pick; slot 0 is full.
TEST_P(ServerPageTest, TheMarkAndTheMoveButtonFollowTheSlotAndThePick) {
    const PageCase& c = GetParam();
    playerOn(0);
    switch (c.stored) {
        case Slot::Absent: engine::UserDefault::getInstance()->deleteValueForKey("KEY_SERVER"); break;
        case Slot::Zero: storeKey::set(storeKey::kServerSlot, 0); break;
        case Slot::One: storeKey::set(storeKey::kServerSlot, 1); break;
        case Slot::Odd: storeKey::set(storeKey::kServerSlot, 5); break;
    }
    ASSERT_NE(openServers(), nullptr);
    EXPECT_EQ(title->getPopup(), popup());
    EXPECT_EQ(title->selectedServer, 0);
    if (c.pick) tapWidget(find(popup(), c.pick));
    EXPECT_TRUE(checkOn(c.checked));
    EXPECT_EQ(moveButton()->isVisible(), c.moveShown);
    if (c.moveShown) {
        EXPECT_EQ(moveButton()->isEnabled(), c.moveEnabled);
    }
    EXPECT_EQ(toasts(), c.fullToast ? std::vector<std::string>{text("server is full")} : std::vector<std::string>{});
    EXPECT_EQ(title->selectedServer, c.pick && std::string(c.pick) == "btn1" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, ServerPageTest,
    ::testing::Values(PageCase{"AbsentReadsAsTheFirst", Slot::Absent, nullptr, "btn0", false, false, false},
                      PageCase{"OddReadsAsTheFirst", Slot::Odd, nullptr, "btn0", false, false, false},
                      PageCase{"ZeroPicksOne", Slot::Zero, "btn1", "btn1", true, true, false},
                      PageCase{"ZeroPicksZero", Slot::Zero, "btn0", "btn0", false, false, true},
                      PageCase{"OneOpens", Slot::One, nullptr, "btn1", true, true, false},
                      PageCase{"OnePicksOne", Slot::One, "btn1", "btn1", false, false, false},
                      PageCase{"OnePicksZero", Slot::One, "btn0", "btn1", true, true, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TitleServerTest, ThePageIsLabelledAndKeepsThePickForTheVisit) {
    playerOn(1);
    ASSERT_NE(openServers(), nullptr);
    EXPECT_EQ(LayoutLookup::nodeText(find(popup(), "lblTitle")), text("server select"));
    EXPECT_EQ(LayoutLookup::nodeText(find(popup(), "lblDescription")), text("server tip"));
    EXPECT_EQ(LayoutLookup::nodeText(find(find(popup(), "btn0"), "lbl")), text("alfred"));
    EXPECT_EQ(LayoutLookup::nodeText(find(find(popup(), "btn1"), "lbl")), text("bungee"));
    EXPECT_EQ(LayoutLookup::nodeText(find(moveButton(), "lbl")), text("change server"));
    tapWidget(find(popup(), "btn1"));
    tapWidget(find(popup(), "btnOk"));
    EXPECT_EQ(popup(), nullptr);
    // Reopened in the same visit: the pick stands, so the move to the slot in use stays off.
    ASSERT_NE(openServers(), nullptr);
    EXPECT_EQ(title->selectedServer, 1);
    EXPECT_TRUE(moveButton()->isVisible());
    EXPECT_FALSE(moveButton()->isEnabled());
    // A new visit starts from slot 0 again.
    h.advance(0.1);
    title = nullptr;
    ASSERT_NE(openServers(), nullptr);
    EXPECT_EQ(title->selectedServer, 0);
    EXPECT_TRUE(moveButton()->isEnabled());
}

// ---------------------------------------------------------------- the move

TEST_F(TitleServerTest, OneGemShortTheMoveIsRefused) {
    const std::string id = playerOn(0, 999);
    ASSERT_NE(openServers(), nullptr);
    ASSERT_TRUE(settle());
    const size_t before = savesAt(server);
    tapWidget(find(popup(), "btn1"));
    tapWidget(moveButton());
    EXPECT_EQ(toasts(), std::vector<std::string>{text("not enough gems")});
    EXPECT_EQ(gm()->getGem(), 999);
    EXPECT_EQ(storeKey::get(storeKey::kServerSlot), 0);
    EXPECT_EQ(storeKey::get(storeKey::kSavedId), id);
    EXPECT_EQ(gm()->titleLayer, title);
    ASSERT_TRUE(settle());
    EXPECT_EQ(savesAt(server), before);
}

// With exactly the price: the old record released under the old identity on the old server, the gems taken, the
// keys on disk before the restart, the client on the new slot; then the new account gets the record.
TEST_F(TitleServerTest, AMoveReleasesTheOldAccountAndStartsOnTheNewServer) {
    const std::string oldId = playerOn(0, 1000);
    storeKey::set(storeKey::kCoin, 2500);
    ASSERT_NE(openServers(), nullptr);
    ASSERT_TRUE(settle());
    const size_t before = savesAt(server);
    tapWidget(find(popup(), "btn1"));
    holdBackgroundSaves();
    tapWidget(moveButton());

    EXPECT_EQ(gm()->getGem(), 0);
    EXPECT_EQ(storeKey::get(storeKey::kServerSlot), 1);
    EXPECT_EQ(storeKey::get(storeKey::kPreviousId), oldId);
    EXPECT_EQ(storeKey::get(storeKey::kSavedId), "-1");
    EXPECT_EQ(storeKey::get(storeKey::kPlayerName), "");
    EXPECT_EQ(storeKey::get(storeKey::kRecordId), "");  // it named the old record
    EXPECT_TRUE(engine::UserDefault::getInstance()->waitForWrites(std::chrono::seconds(10)));
    EXPECT_EQ(tsm()->serverUrl, engine::network::ServerConfig::gameServerUrl(1));
    h.frames(1);
    EXPECT_TRUE(restarted());

    ASSERT_TRUE(settle());
    const auto saves = server.requestsFor("/mb/saveuser/");
    ASSERT_EQ(saves.size(), before + 1);
    EXPECT_EQ(savesAt(second), 0u);
    auto form = saves.back().form;
    EXPECT_EQ(form["id"], oldId);
    EXPECT_EQ(form["_id"], rid);
    EXPECT_EQ(form["buildings"], "7/3/14/15");
    EXPECT_EQ(form.size(), 5u);
    // Two names of four words each, drawn apart.
    for (const char* field : {"name", "playid"})
        EXPECT_EQ(std::count(form[field].begin(), form[field].end(), ' '), 3) << form[field];
    EXPECT_NE(form["name"], form["playid"]);
    loopback::PlayerRecords::Record old;
    ASSERT_TRUE(server.players().find(oldId, old));
    EXPECT_EQ(old.fields["name"], form["name"]);
    EXPECT_EQ(old.fields["buildings"], "7/3/14/15");

    // The new title asks for a name, registered on the new server.
    ASSERT_NE(nextTitle(), nullptr);
    ASSERT_NE(namePopup(), nullptr);
    typeInto("tfName", "Ann Again");
    tapWidget(find(namePopup(), "btnOk"));
    waitFor([&] { return title->nameHandleState == Title::kNameIdle && !title->isNameRequested; });
    const std::string newId = storeKey::get(storeKey::kSavedId);
    ASSERT_NE(newId, "-1");
    ASSERT_TRUE(settle());
    const size_t newSaves = savesAt(second);
    // The first battle press uploads the progress to the new account, there.
    goOnline();
    title->onBattleClick(find(title->titleLayer, "btnBattle"));
    EXPECT_EQ(storeKey::get(storeKey::kPreviousId), "-1");
    ASSERT_TRUE(settle());
    // The new account's base lays out its starting base and stores it too: the upload is the save with gold.
    std::vector<loopback::HttpExchange> uploads;
    for (const auto& save : second.requestsFor("/mb/saveuser/"))
        if (save.form.count("gold")) uploads.push_back(save);
    ASSERT_EQ(second.requestsFor("/mb/saveuser/").size(), newSaves + 2);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads.back().form.at("id"), newId);
    EXPECT_EQ(uploads.back().form.at("gold"), "2500");
    EXPECT_EQ(savesAt(server), before + 1);  // nothing more went to the old server
}

// The release is answered only after the restart, while the new title's registration waits for its own answer:
// the late answer changes nothing there.
TEST_F(TitleServerTest, TheLateReleaseAnswerTouchesNoPage) {
    playerOn(0, 1000);
    ASSERT_NE(openServers(), nullptr);
    ASSERT_TRUE(settle());
    server.script("/mb/saveuser/", HttpReply{200, R"({"result":"1","_id":"0123456789abcdef01234567"})", "application/json",
                                             true});
    tapWidget(find(popup(), "btn1"));
    tapWidget(moveButton());
    ASSERT_NE(nextTitle(), nullptr);
    ASSERT_NE(namePopup(), nullptr);
    // The new title's own start-up answers (its user data lookup fails for an account not made yet) arrive and are
    // polled first: only the held release is left in flight when the registration starts.
    ASSERT_TRUE(waitFor([&] { return engine::network::HttpClient::getInstance()->pendingRequests() == 1; }));
    h.advance(0.3);
    second.script("/mb/saveuser/", HttpReply{200, R"({"result":"77"})", "application/json", true});
    typeInto("tfName", "Ann Again");
    tapWidget(find(namePopup(), "btnOk"));
    ASSERT_TRUE(waitFor([&] { return second.heldCount("/mb/saveuser/") == 1; }));
    ASSERT_EQ(server.heldCount("/mb/saveuser/"), 1u);
    ASSERT_EQ(title->nameHandleState, Title::kNameInFlight);

    EXPECT_EQ(server.release("/mb/saveuser/"), 1u);
    ASSERT_TRUE(waitFor([&] { return engine::network::HttpClient::getInstance()->pendingRequests() == 1; }));
    h.advance(0.3);  // the poll's ticks
    EXPECT_EQ(title->nameHandleState, Title::kNameInFlight);
    EXPECT_FALSE(title->hideIndicatorRequested);
    EXPECT_NE(title->getChildByName("btnIndicator"), nullptr);
    EXPECT_FALSE(tsm()->isServerFailed);
    EXPECT_FALSE(title->isSendingPassword);
    EXPECT_EQ(savesAt(second), 1u);  // no password save went out on the strength of it
    EXPECT_EQ(storeKey::get(storeKey::kSavedId), "-1");

    // The registration's own answer goes on as ever.
    EXPECT_EQ(second.release("/mb/saveuser/"), 1u);
    ASSERT_TRUE(waitFor([&] { return storeKey::get(storeKey::kSavedId) == "77"; }));
}

TEST_F(TitleServerTest, AMoveWithoutAnAccountReleasesNothing) {
    storeKey::set(storeKey::kServerSlot, 0);
    storeKey::set(storeKey::kGem, 1200);
    tsm()->setServerUrl();
    ASSERT_NE(openServers(), nullptr);  // a new player: the name popup is under it
    tapWidget(find(popup(), "btn1"));
    tapWidget(moveButton());
    EXPECT_EQ(gm()->getGem(), 200);
    EXPECT_EQ(storeKey::get(storeKey::kServerSlot), 1);
    EXPECT_EQ(storeKey::get(storeKey::kPreviousId), "-1");
    ASSERT_TRUE(settle());
    EXPECT_EQ(savesAt(server), 0u);
    EXPECT_EQ(server.players().size(), 0u);
}

}  // namespace
