// Sharing maps against the real loopback game server: the editor's upload
// form (its refusals, success, a name taken, replies that end the wait) and
// the title's browser of uploaded maps (the three orders after uploads and
// plays, the map of the week, malformed rows, one request a play, a played
// map opening the battle, a refused download), and a delete under another
// player's id.
#include <algorithm>
#include <ostream>

#include "EditorFixture.h"
#include "common/StoreKeys.h"
#include "core/Transition.h"
#include "editor/UploadedMaps.h"
#include "network/HttpClient.h"
#include "platform/LocalConfig.h"
#include "render/Label.h"
#include "servers/BlockingClient.h"
#include "servers/GameServer.h"
#include "support/BareTitle.h"
#include "support/Input.h"
#include "support/Wait.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextField.h"
#include "ui/UIHelper.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Holds one enemy: played from the browser, it opens a battle with a single kOrcAxe. Its record
// 23/3/2/10/20 needs all five values, since the download test drops the last one and gets "Map
// data error".
constexpr const char* kMap = "70/70_0/4900___23/3/2/10/20|_";
// Well formed but without an enemy, so an upload is refused for its content and not for its
// format. Cutting 1/5/5 down to 1/5 makes the text unreadable instead.
constexpr const char* kNoEnemyMap = "70/70_0/4900_1/5/5|____";

class EditorSharingTest : public EditorTest {
protected:
    EditorSharingTest() : EditorTest(2368, 1334) {}
    void SetUp() override {
        // The server must be running before its port is read below, and both overrides are in
        // place before the base fixture sets up the game.
        ASSERT_TRUE(server.start());
        auto* config = LocalConfig::getInstance();
        config->setOverride("server_host", "127.0.0.1");
        config->setOverride("game_port", std::to_string(server.port()));
        // The device clock stands still at one value however many frames a test runs; TearDown
        // passes nullptr to take it out again.
        TolvaneServerManager::setDeviceClock([] { return 1700000000.0; });
        EditorTest::SetUp();
        FileUtils::getInstance()->addSearchPath("sounds");
        // Ann plays; Bea shares the maps she finds.
        ann = server.players().add("Ann");
        // The store gets Ann's id and key, so what the game itself sends goes out as hers. Bea's
        // are kept for request bodies built by hand, and for the delete test, which swaps them in.
        bea = server.players().add("Bea");
        storeKey::set(storeKey::kSavedId, ann.id);
        storeKey::set(storeKey::kRecordId, ann.rid);
        storeKey::set(storeKey::kPlayerName, "Ann");
        // As after the title's first replies: the client is online.
        tsm()->isOffline = false;
    }
    // Requests are drained while the scene still stands, and the client is destroyed after the
    // scene. The server is a member, so it outlives both. Overrides and clock are reset last so
    // that the next test doesn't inherit them.
    void TearDown() override {
        settle();
        gm->titleLayer = nullptr;
        EditorTest::TearDown();
        network::HttpClient::destroyInstance();
        LocalConfig::getInstance()->clearOverrides();
        TolvaneServerManager::setDeviceClock(nullptr);
    }
    TolvaneServerManager* tsm() const { return TolvaneServerManager::getInstance(); }
    // Waits for the network alone. Screens that look for a result once a second still need a
    // poll() afterwards before they show it.
    bool settle() {
        return harness::waitHeld([] { return network::HttpClient::getInstance()->pendingRequests() == 0; });
    }
    // Runs whole seconds of frames, so the one-second polls see what has arrived.
    void poll(double seconds = 1.1) { h.advance(seconds); }
    size_t sent(const char* method) const {
        return server.requestsFor(std::string("/mb/") + method + "/").size();
    }
    // Uses its own blocking connection, not the game's HttpClient, so settle() doesn't count it
    // and the server has answered by the time it returns.
    std::string post(const std::string& method, const std::string& body) {
        loopback::BlockingClient client(server.port());
        return client.post(method, body).body;
    }
    // A map of Bea's, uploaded with her key.
    void seed(const std::string& name, const std::string& text = kMap) {
        // The values are joined without escaping, so a name or text containing & or = would break
        // up the fields. Ids follow the order of the calls, from 1, and tests refer to maps by
        // them.
        post("usmpupload",
             "userid=" + bea.id + "&username=Bea&mapdata=" + text + "&mapname=" + name + "&userrid=" + bea.rid);
    }
    // A play of map `id` by another player each time (a player counts once a map).
    void played(int id, int like, int success) {
        // The running number makes the name new on each call: P1, P2 and so on. success must be 0
        // or 1, because fail is sent as 1 - success.
        const loopback::PlayerRecords::Record player = server.players().add("P" + std::to_string(++players));
        post("setusmpresult", "_id=" + std::to_string(id) + "&like=" + std::to_string(like) + "&dislike=0&success=" +
                                  std::to_string(success) + "&fail=" + std::to_string(1 - success) +
                                  "&userrid=" + player.rid);
    }
    loopback::PlayerRecords::Record ann, bea;
    int players = 0;
    // The server's own newest-first list, unparsed: rows parted by commas, fields by underscores,
    // as in 1_Hill_0_0_0_0_Ann. The id comes first, then name, likes and trophies, with the
    // uploader last.
    std::string listed() { return loopback::replyMember(post("getusmprecent", ""), "maps"); }
    // The texts of the toasts a page shows now.
    static std::vector<std::string> toasts(Node* page) {
        // Looks at direct children only, so a toast counts for the page it was put on. The cast
        // relies on that name being given to labels alone.
        std::vector<std::string> texts;
        for (Node* child : page->getChildren())
            if (child->getName() == "lblInstanceMessage") texts.push_back(static_cast<Label*>(child)->getString());
        return texts;
    }
    static bool waits(Node* page) { return page->getChildByName("btnIndicator") != nullptr; }
    static void click(Node* widget) {
        // A failed assertion here leaves click() but not the calling test, which carries on
        // without the tap.
        ASSERT_NE(widget, nullptr);
        const Size box = widget->getContentSize();
        // The middle is worked out in the widget's own space and then converted, so the tap lands
        // on it wherever its parents have moved it.
        harness::tap(widget->convertToWorldSpace(Vec2(box.width / 2, box.height / 2)));
    }
    static ui::Widget* find(Node* root, const char* name) {
        // A null root gives null, so lookups can be nested, as in find(find(upload, "btnUpload"),
        // "lbl").
        return root ? ui::Helper::seekWidgetByName(root, name) : nullptr;
    }

    // Each test builds a new fixture and so a new server, which is why map ids start at 1 in every
    // test.
    loopback::GameServer server;
};

// ---------------------------------------------------------------- upload

class EditorUploadTest : public EditorSharingTest {
protected:
    void SetUp() override {
        EditorSharingTest::SetUp();
        ASSERT_NE(open(kShippedTemplate), nullptr);
        h.frames(1);
    }
    void paintEnemy() {
        // Meets the form's check of the map on screen. The text in the chosen slot is checked
        // separately, so a test that wants an upload to pass needs an enemy in both.
        hud->changeAlliSide(world->brushTile(15, Vec2(20, 20)), Movable::kEnemySide);
        h.frames(1);
    }
    void saveSlot(int slot, const std::string& text) {
        // Writes the slot straight to the store, so its text need not match the open map and can
        // even be unreadable.
        storeKey::set(storeKey::kMapSlotName, std::string("2024/ 3/ 5"), slot);
        storeKey::set(storeKey::kMapSlotText, text, slot);
    }
    // The menu in upload mode, slot `slot` chosen and confirmed: the form is open over the menu.
    Node* openForm(int slot) {
        // The order matters: the menu must exist before its buttons can be found, and upload mode
        // must be set before a slot is confirmed. The result is null if no form opened.
        hud->onMenuClick();
        Node* menu = hud->getChildByName("editMenu");
        hud->onMenuModeClick(find(menu, "btnUpload"));
        hud->showMenuConfirm(find(menu, ("btnSlot" + std::to_string(slot)).c_str()));
        hud->onMenuConfirmClick();
        return form();
    }
    // Looked up afresh on each call, because a successful upload removes the form and a kept
    // pointer would be stale.
    Node* form() const { return hud->getChildByName("UploadMap"); }
    void typeName(const std::string& name) { dynamic_cast<ui::TextField*>(find(form(), "tfName"))->setString(name); }
};

// Both popups are open at once, the menu as firstPopup and the form as secondPopup, so the form
// can go while the menu stays.
TEST_F(EditorUploadTest, TheFormStandsOverTheMenu) {
    saveSlot(0, kMap);
    Node* upload = openForm(0);
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->getLocalZOrder(), 113);
    EXPECT_EQ(hud->secondPopup, upload);
    EXPECT_EQ(hud->firstPopup, hud->getChildByName("editMenu"));
    EXPECT_EQ(dynamic_cast<ui::Text*>(find(upload, "lblName"))->getString(), "Name");
    EXPECT_EQ(dynamic_cast<ui::Text*>(find(find(upload, "btnUpload"), "lbl"))->getString(), "Upload");
}

struct UploadRefusal {
    const char* label;
    const char* name;
    // Varied apart from slotText, so that each of the two enemy checks can fail while the other
    // passes.
    bool enemyOnScreen;
    const char* slotText;
    const char* message;
    // GoogleTest finds this by argument lookup and prints the label for a failing case instead of
    // the struct's raw bytes.
    friend void PrintTo(const UploadRefusal& c, std::ostream* os) { *os << c.label; }
};

class EditorUploadRefusalTest : public EditorUploadTest, public ::testing::WithParamInterface<UploadRefusal> {};

TEST_P(EditorUploadRefusalTest, TellsWhyAndSendsNothing) {
    const UploadRefusal& c = GetParam();
    if (c.enemyOnScreen) paintEnemy();
    saveSlot(1, c.slotText);
    ASSERT_NE(openForm(1), nullptr);
    typeName(c.name);
    hud->onUploadMapClick();
    EXPECT_EQ(toasts(hud), std::vector<std::string>{c.message});
    EXPECT_FALSE(waits(hud));
    // Draining first means that a request wrongly started by the click would have reached the
    // server before the count is taken.
    settle();
    EXPECT_EQ(sent("usmpupload"), 0u);
    EXPECT_NE(form(), nullptr);
}

// The first six cases break one rule each. The last slot text is unreadable and has no enemy
// either, and the expected message shows that the reader's refusal comes before the enemy check.
INSTANTIATE_TEST_SUITE_P(
    Refusals, EditorUploadRefusalTest,
    ::testing::Values(
        UploadRefusal{"empty_name", "", true, kMap, "Enter your name."},
        UploadRefusal{"no_enemy_on_screen", "Hill", false, kMap, "Place at least one enemy before uploading."},
        UploadRefusal{"underscore", "Hi_ll", true, kMap, "Do not use these characters ( _ , / )"},
        UploadRefusal{"comma", "Hi,ll", true, kMap, "Do not use these characters ( _ , / )"},
        UploadRefusal{"slash", "Hi/ll", true, kMap, "Do not use these characters ( _ , / )"},
        UploadRefusal{"no_enemy_in_the_slot", "Hill", true, kNoEnemyMap, "Place at least one enemy before uploading."},
        UploadRefusal{"slot_the_reader_refuses", "Hill", true, "70/70_0/4900_1/5|____", "Map data error"}));

TEST_F(EditorUploadTest, ASuccessClosesTheFormAndKeepsTheMenuAndTheMap) {
    paintEnemy();
    saveSlot(0, kMap);
    openForm(0);
    typeName("Hill");
    const int objects = objectCount();
    hud->onUploadMapClick();
    // Checked before any wait, so the indicator has to appear within the click itself.
    EXPECT_TRUE(waits(hud));
    settle();
    // The reply alone doesn't close the form; the one-second poll has to run once to act on it.
    poll();
    EXPECT_EQ(form(), nullptr);
    EXPECT_NE(hud->getChildByName("editMenu"), nullptr);
    EXPECT_EQ(toasts(hud), std::vector<std::string>{"Done!"});
    EXPECT_FALSE(waits(hud));
    EXPECT_EQ(objectCount(), objects);
    EXPECT_EQ(listed(), "1_Hill_0_0_0_0_Ann");
    EXPECT_EQ(tsm()->uploadState, TolvaneServerManager::kMapAsked);
}

// The name belongs to Bea's map, so names are unique across players. The refused attempt uses up
// no id: Dale becomes 2.
TEST_F(EditorUploadTest, ANameTakenKeepsTheFormOpenForAnother) {
    seed("Hill");
    paintEnemy();
    saveSlot(0, kMap);
    openForm(0);
    typeName("Hill");
    hud->onUploadMapClick();
    settle();
    poll();
    EXPECT_EQ(toasts(hud), std::vector<std::string>{"That name is taken."});
    ASSERT_NE(form(), nullptr);
    EXPECT_FALSE(waits(hud));
    typeName("Dale");
    hud->onUploadMapClick();
    settle();
    poll();
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(listed(), "2_Dale_0_0_0_0_Ann,1_Hill_0_0_0_0_Bea");
}

// Replies that set no upload state: the wait still ends, without a message, the form open.
struct SilentReply {
    const char* label;
    const char* reply;
    double seconds;  // of polling until the wait is over
    friend void PrintTo(const SilentReply& c, std::ostream* os) { *os << c.label; }
};

class EditorSilentUploadTest : public EditorUploadTest, public ::testing::WithParamInterface<SilentReply> {};

TEST_P(EditorSilentUploadTest, EndTheWait) {
    const SilentReply& c = GetParam();
    paintEnemy();
    saveSlot(0, kMap);
    openForm(0);
    typeName("Hill");
    // Scripted before the click, so the upload gets this reply in place of the server's real one.
    server.script("/mb/usmpupload/", loopback::HttpReply::json(c.reply));
    hud->onUploadMapClick();
    settle();
    poll();
    // poll() has run 1.1 seconds. Cases with seconds at 1 must be over by now, while the 40 case
    // must still be waiting and gets 40 more seconds below.
    EXPECT_EQ(waits(hud), c.seconds > 1.5) << "one poll";
    poll(c.seconds);
    EXPECT_FALSE(waits(hud));
    EXPECT_NE(form(), nullptr);
    EXPECT_TRUE(toasts(hud).empty());
}

// An error or a result that isn't a success ends the wait at the first poll. An empty object has
// neither member, so that wait must run out by itself, within 41.1 seconds in total.
INSTANTIATE_TEST_SUITE_P(Replies, EditorSilentUploadTest,
                         ::testing::Values(SilentReply{"another_error", "{\"error\":\"full\"}", 1},
                                           SilentReply{"refused_result", "{\"result\":\"no\"}", 1},
                                           SilentReply{"nothing_at_all", "{}", 40}));

// ---------------------------------------------------------------- the browser

class UploadedMapsTest : public EditorSharingTest {
protected:
    void SetUp() override {
        EditorSharingTest::SetUp();
        h.useAssetLayouts();
        FileUtils::getInstance()->addSearchPath("tilemap");
        Scene* scene = Scene::create();
        title = BareTitle::create();
        scene->addChild(title);
        h.run(scene);
        // Set by hand because the scene is built here; the play test later expects the game to
        // clear it when the battle takes over.
        gm->titleLayer = title;
        tsm()->timeEstablished = true;
        tsm()->isOffline = false;
    }
    // Opens the browser from the title and waits for its first list.
    UploadedMaps* openBrowser() {
        // Goes through the title's own handler. If no browser appears the result is null and
        // nothing is waited for, so callers assert on it first.
        title->onUploadedClick();
        maps = dynamic_cast<UploadedMaps*>(title->getChildByName("uploaded"));
        if (maps) arrive();
        return maps;
    }
    void arrive() {
        settle();
        poll();
    }
    Node* week() const { return find(maps, "imgWeek"); }
    // The rows, from the top down.
    std::vector<ui::Widget*> rows() const {
        std::vector<ui::Widget*> out;
        auto* list = dynamic_cast<ui::ScrollView*>(find(maps, "scrollView"));
        if (!list) return out;
        for (Node* child : list->getInnerContainer()->getChildren())
            if (auto* row = dynamic_cast<ui::Widget*>(child)) out.push_back(row);
        // Child order need not be the order on screen. Y grows upwards, so the highest position
        // sorts first.
        std::sort(out.begin(), out.end(), [](Node* a, Node* b) { return a->getPositionY() > b->getPositionY(); });
        return out;
    }
    static std::string text(Node* row, const char* name) {
        auto* label = dynamic_cast<ui::Text*>(find(row, name));
        // A missing label reads as (none), which keeps it apart from a label that is there but
        // empty.
        return label ? label->getString() : "(none)";
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (ui::Widget* row : rows()) out.push_back(text(row, "lblName"));
        return out;
    }
    // A finger on the middle of a widget, then the reply it asked for.
    void press(const char* button) {
        click(find(maps, button));
        arrive();
    }

    Title* title = nullptr;
    // Not owned: the scene's nodes hold the browser, so this pointer must not be used after it
    // closes or a battle replaces the title.
    UploadedMaps* maps = nullptr;
};

TEST_F(UploadedMapsTest, OpensOnTheNewestAndSwitchesToTheOtherOrders) {
    seed("First");
    seed("Second");
    seed("Third");
    // The plays give First 1 like and 2 trophies, Second 2 and 0, Third 0 and 1. No order has a
    // tie, and all three differ, so a button that sorts by the wrong count shows up.
    played(1, 1, 1);
    played(1, 0, 1);
    played(2, 1, 0);
    played(2, 1, 0);
    played(3, 0, 1);
    ASSERT_NE(openBrowser(), nullptr);
    EXPECT_EQ(maps->getLocalZOrder() >= 4, true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Third", "Second", "First"}));
    EXPECT_EQ(text(rows()[1], "lblHeart"), "2");
    EXPECT_EQ(text(rows()[2], "lblTrophy"), "2");
    EXPECT_EQ(text(rows()[0], "lblUploader"), "Bea");
    EXPECT_FALSE(find(rows()[0], "btnDelete")->isVisible()) << "the browser deletes nothing";
    press("btnTrophy");
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Third", "Second"}));
    press("btnHeart");
    EXPECT_EQ(names(), (std::vector<std::string>{"Second", "First", "Third"}));
    EXPECT_EQ(text(week(), "lblName"), "Second");
    press("btnRecent");
    EXPECT_EQ(names(), (std::vector<std::string>{"Third", "Second", "First"}));
    EXPECT_FALSE(waits(maps));
}

// Lists as the server might send them: the rows shown, the map of the week, a count read as a number.
struct ListCase {
    const char* label;
    const char* maps;
    std::vector<std::string> rows;
    const char* week;  // the box's map, or null when its play button stays disabled
    // Null skips the check, which an empty list needs because it has no first row to read.
    const char* trophiesOfFirst;
    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.label; }
};

class UploadedMapsListTest : public UploadedMapsTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(UploadedMapsListTest, ShowsItsRowsAndItsMapOfTheWeek) {
    const ListCase& c = GetParam();
    // The text goes into the JSON string unescaped, so a case must not contain quotes or
    // backslashes.
    server.script("/mb/getusmprecent/", loopback::HttpReply::json(std::string("{\"maps\":\"") + c.maps + "\"}"));
    ASSERT_NE(openBrowser(), nullptr);
    EXPECT_EQ(names(), c.rows);
    auto* play = find(week(), "btnPlay");
    EXPECT_EQ(play->isEnabled(), c.week != nullptr);
    if (c.week) {
        EXPECT_EQ(text(week(), "lblName"), c.week);
    }
    if (c.trophiesOfFirst) {
        EXPECT_EQ(text(rows()[0], "lblTrophy"), c.trophiesOfFirst);
    }
}

// Of equal likes the earlier row wins the week, and with no likes nobody does. Counts that aren't
// numbers read as 0, so B's single like beats A. The row 2_B_3 has three of the seven fields and
// is dropped whole, so its 3 likes don't beat C's 2.
INSTANTIATE_TEST_SUITE_P(
    Lists, UploadedMapsListTest,
    ::testing::Values(
        ListCase{"likes_0_5_5", "1_A_0_0_0_0_x,2_B_5_0_0_0_y,3_C_5_0_0_0_z", {"A", "B", "C"}, "B", "0"},
        ListCase{"no_likes", "1_A_0_0_0_0_x,2_B_0_0_0_0_y", {"A", "B"}, nullptr, nullptr},
        ListCase{"trophies_007", "1_A_1_007_0_0_x", {"A"}, "A", "7"},
        ListCase{"counts_not_numbers", "1_A_lots_many_0_0_x,2_B_1_0_0_0_y", {"A", "B"}, "B", "0"},
        ListCase{"short_rows_skipped", "1_A_0_0_0_0_x,2_B_3,,3_C_2_1_0_0_z", {"A", "C"}, "C", "0"},
        ListCase{"empty_list", "", {}, nullptr, nullptr}));

TEST_F(UploadedMapsTest, TwoPlaysWithinASecondSendOneRequest) {
    seed("Hill");
    ASSERT_NE(openBrowser(), nullptr);
    ASSERT_EQ(rows().size(), 1u);
    // The reply is held back so that the first request is still pending when the requests are
    // counted; answered at once, it could open the next step first.
    server.script("/mb/getusmpget/", loopback::HttpReply{200, "{}", "application/json", true});  // held
    auto* play = static_cast<ui::Button*>(find(rows()[0], "btnPlay"));
    maps->onPlayClick(play);
    maps->onPlayClick(play);
    // The id is recorded at the click, before any reply has come.
    EXPECT_EQ(gm->playedMapID, "1");
    // The rest is timed on exact frames first: waiting for the request runs frames of its own.
    h.advance(0.5);
    EXPECT_FALSE(play->isEnabled());
    // Now 1.1 seconds after the click, just past the button's one-second rest; the check at 0.5
    // fell inside it.
    h.advance(0.6);
    EXPECT_TRUE(play->isEnabled()) << "the button rests for a second";
    ASSERT_TRUE(harness::pumpUntil([&] { return sent("getusmpget") >= 1; }));
    EXPECT_EQ(engine::network::HttpClient::getInstance()->pendingRequests(), 1u) << "no second request in flight";
    EXPECT_EQ(sent("getusmpget"), 1u);
    // Without the release the request would stay pending and the settle() in TearDown could not
    // finish normally.
    server.release("/mb/getusmpget/");
}

TEST_F(UploadedMapsTest, APlayedMapOpensTheUserMapBattleWithoutAFade) {
    seed("Hill");
    ASSERT_NE(openBrowser(), nullptr);
    maps->onPlayClick(find(rows()[0], "btnPlay"));
    arrive();
    h.frames(1);
    EXPECT_EQ(gm->titleLayer, nullptr);
    EXPECT_EQ(gm->nextScene, 0);
    EXPECT_EQ(gm->playedMapID, "1");
    EXPECT_EQ(dynamic_cast<TransitionFade*>(Director::getInstance()->getRunningScene()), nullptr);
    // The battle is looked for only after this time has passed; until then only the title's
    // departure and the absence of a fade are checked.
    h.advance(1.5);
    HelloWorld* battle = gm->getWorld();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->stageIndex, -5);
    // The downloaded text is used up by the battle, so nothing is left over for a later one to
    // load.
    EXPECT_TRUE(gm->loadMapData.empty());
    ASSERT_EQ(battle->enemyArray.size(), 1u);
    EXPECT_EQ(battle->enemyArray.at(0)->unitType, UnitType::kOrcAxe);
}

TEST_F(UploadedMapsTest, ADownloadTheReaderRefusesKeepsTheBrowserOpen) {
    // The last value of the enemy record is missing. Posting directly skips the form's checks, so
    // the server can hold a text that the game's reader refuses.
    seed("Hill", "70/70_0/4900___23/3/2/10|_");
    ASSERT_NE(openBrowser(), nullptr);
    maps->onPlayClick(find(rows()[0], "btnPlay"));
    arrive();
    EXPECT_EQ(gm->titleLayer, title);
    EXPECT_EQ(title->getChildByName("uploaded"), maps);
    EXPECT_EQ(toasts(maps), std::vector<std::string>{"Map data error"});
    // The click had set the id, so the refusal must clear it again along with the map text.
    EXPECT_TRUE(gm->playedMapID.empty());
    EXPECT_TRUE(gm->loadMapData.empty());
    EXPECT_FALSE(waits(maps));
}

TEST_F(UploadedMapsTest, ACloseButtonTakesTheBrowserOffTheTitle) {
    ASSERT_NE(openBrowser(), nullptr);
    click(find(maps, "btnClose"));
    EXPECT_EQ(title->getChildByName("uploaded"), nullptr);
    // The title keeps its own list of popups, so removing the node is not enough: the entry must
    // go too.
    EXPECT_TRUE(title->popupArray.empty());
}

// Changing the stored id and key between calls changes who is asking. The last attempt, with both
// of Bea's, must empty the list, which shows that the first two failed because of the identity and
// not because deleting never works.
TEST_F(UploadedMapsTest, ADeleteUnderAnotherPlayersIdIsRefused) {
    seed("Hill");
    tsm()->deleteMap("1");  // as Ann
    settle();
    EXPECT_EQ(listed(), "1_Hill_0_0_0_0_Bea");
    // Bea's number alone is not Bea: her key is.
    storeKey::set(storeKey::kSavedId, bea.id);
    tsm()->deleteMap("1");
    settle();
    EXPECT_EQ(listed(), "1_Hill_0_0_0_0_Bea");
    storeKey::set(storeKey::kRecordId, bea.rid);
    tsm()->deleteMap("1");
    settle();
    EXPECT_EQ(listed(), "");
}

}  // namespace
