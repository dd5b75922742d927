// The title's poll, tick by tick: server notices made once, the ban box, a
// failure that ends the tick, the notice dot, the platform id check.
#include "TitleFixture.h"
#include "common/Intro.h"
#include "net/GameSharing.h"
#include "ui/Text.h"

namespace {

using loopback::HttpReply;

class PollTest : public TitleTest {
protected:
    // A returning player's title with its own poll stopped: the test runs the ticks.
    void openPausedTitle() {
        signUpReturningPlayer();
        openTitle();
        title->pause();
    }
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) title->titleUpdate(Title::kPollSeconds);
    }
};

TEST_F(PollTest, TheUpdateAndMaintenanceScreensAreMadeOnce) {
    server.script("/checkVersion", HttpReply::json("{\"aosVersionCode\":\"400\",\"serverMaintenance\":\"30\","
                                                   "\"time\":\"2026-03-10 12:00:00\"}"));
    openPausedTitle();
    ASSERT_TRUE(settle());
    EXPECT_EQ(gm()->receivedVersionCode, 400);
    tick(50);
    EXPECT_EQ(childrenNamed("forceUpdate"), 1);
    EXPECT_EQ(childrenNamed("underMaintenance"), 1);
    engine::Node* update = title->getChildByName("forceUpdate");
    engine::Node* maintenance = title->getChildByName("underMaintenance");
    EXPECT_EQ(LayoutLookup::nodeText(find(update, "lblDescription")), text("update required"));
    std::string expected = text("server maintenance description format");
    expected.replace(expected.find("%d"), 2, "30");
    EXPECT_EQ(LayoutLookup::nodeText(find(maintenance, "lblDescription")), expected);
    // The worker picture gives way to the worker sprite.
    EXPECT_FALSE(find(update, "imgWorker")->isVisible());
    // Both block the title above every popup.
    EXPECT_GT(update->getLocalZOrder(), namePopup() ? namePopup()->getLocalZOrder() : 200);
}

// The sheet's text is no printf format: only its first "%d" becomes the number.
TEST_F(PollTest, TheMaintenanceTextIsNoFormat) {
    LanguageManager::getInstance()->loadLanguageSheetFromString(
        "key,english\r\nserver maintenance description format,Back in %d min (%s %n %d%%)\r\n");
    openPausedTitle();
    gm()->serverMaintenance = 15;
    tick();
    EXPECT_EQ(LayoutLookup::nodeText(find(title->getChildByName("underMaintenance"), "lblDescription")),
              "Back in 15 min (%s %n %d%%)");
}

TEST_F(PollTest, NoNoticeBeforeTheVersionReplyAndTheServerCheckRunsOnce) {
    openPausedTitle();
    ASSERT_TRUE(settle());  // the server clock, on which the campaign chests count
    gm()->receivedVersionCode = -1;
    gm()->versionCode = 313;
    tick(3);
    EXPECT_FALSE(title->isServerCheckArrived);
    EXPECT_EQ(title->getChildByName("forceUpdate"), nullptr);
    engine::Node* dot = find(find(title->titleLayer, "btnPlay"), "imgRedDot");
    ASSERT_NE(dot, nullptr);
    dot->setVisible(false);
    gm()->receivedVersionCode = 313;
    tick();
    EXPECT_TRUE(title->isServerCheckArrived);
    EXPECT_TRUE(dot->isVisible());  // no campaign chest was ever taken: all three are ready
    dot->setVisible(false);
    tick(5);
    EXPECT_FALSE(dot->isVisible());  // once per visit
    EXPECT_EQ(title->getChildByName("forceUpdate"), nullptr);
}

TEST_F(PollTest, ABannedPlayerSeesTheBanBoxAgainAfterTheBackKey) {
    const auto cid = server.players().add("Cid", {{"ban", "1"}});
    const std::string id = cid.id;
    storeKey::set(storeKey::kPlayerName, "Cid");
    storeKey::set(storeKey::kSavedId, id);
    storeKey::set(storeKey::kRecordId, cid.rid);
    openTitle();
    title->pause();
    ASSERT_TRUE(settle());
    tick();  // the first user data query
    ASSERT_TRUE(settle());
    ASSERT_TRUE(tsm()->isBannedUser);
    tick(5);
    EXPECT_EQ(childrenNamed("banBox"), 1);
    engine::Node* box = title->getChildByName("banBox");
    EXPECT_EQ(title->getPopup(), box);
    EXPECT_EQ(find(box, "btnNo"), nullptr);
    EXPECT_FALSE(find(box, "btnYes")->isVisible());
    EXPECT_EQ(LayoutLookup::nodeText(find(box, "lblDescription")), text("banned description") + "\nID:" + id);
    title->resume();
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(title->getChildByName("banBox"), nullptr);
    h.advance(0.1);
    EXPECT_EQ(childrenNamed("banBox"), 1);
}

// A failure ends the tick: the first user data query waits for the next one.
TEST_F(PollTest, AFailureEndsTheTick) {
    openPausedTitle();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(tsm()->isCheckServerComplete);
    tsm()->isServerFailed = true;
    tsm()->errorCode = 7;
    tsm()->errorDetail = "boom";
    title->showIndicator();
    tick();
    EXPECT_EQ(lblID(), "ErrorCode: 7|boom");
    EXPECT_EQ(toasts(), std::vector<std::string>{text("network fail play offline")});
    EXPECT_EQ(title->getChildByName("btnIndicator"), nullptr);
    EXPECT_TRUE(tsm()->isCheckServerComplete);
    EXPECT_EQ(engine::network::HttpClient::getInstance()->pendingRequests(), 0u);
    EXPECT_EQ(title->nameHandleState, Title::kNameCheckAccount);  // the registration step waited too
    // A second failure while the toast shows: no second toast, the label still tells.
    tsm()->isServerFailed = true;
    tsm()->errorCode = 8;
    tick();
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_EQ(lblID(), "ErrorCode: 8|boom");
    tick();
    EXPECT_FALSE(tsm()->isCheckServerComplete);
    EXPECT_TRUE(tsm()->isInitUserDataRequested);
    EXPECT_EQ(engine::network::HttpClient::getInstance()->pendingRequests(), 1u);
}

struct DotCase {
    int rewardCode, rewardedCode;
    const char* post;
    bool shownBefore;
    bool shownAfter;
};
void PrintTo(const DotCase& c, std::ostream* os) {
    *os << c.rewardCode << "/" << c.rewardedCode << " post \"" << c.post << "\" " << c.shownBefore;
}

class NoticeDotTest : public PollTest, public ::testing::WithParamInterface<DotCase> {};

TEST_P(NoticeDotTest, TheDotFollowsTheRewardAndThePostBox) {
    const DotCase& c = GetParam();
    openPausedTitle();
    engine::Node* dot = find(find(title->titleLayer, "btnNotice"), "imgRedDot");
    ASSERT_NE(dot, nullptr);
    gm()->rewardCode = c.rewardCode;
    gm()->rewardedCode = c.rewardedCode;
    tsm()->postBoxConent = c.post;
    dot->setVisible(c.shownBefore);
    tick();
    EXPECT_EQ(dot->isVisible(), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Dots, NoticeDotTest,
                         ::testing::Values(DotCase{0, 0, "", true, true},      // nothing to say: left as it was
                                           DotCase{0, 0, "", false, false},
                                           DotCase{0, 0, "x", true, true},     // one character alone changes nothing
                                           DotCase{5, 5, "x", true, false},    // collected reward, no post: hidden
                                           DotCase{5, 5, "", true, false},
                                           DotCase{5, 4, "", false, true},     // a reward not yet collected
                                           DotCase{0, 0, "ab", false, true},   // post waiting
                                           DotCase{5, 5, "a|b", false, true},
                                           DotCase{-3, 0, "", true, true}));  // a negative code says nothing

// The platform id check, once sign-in has reported a platform id.
class PlatformIdTest : public PollTest {
protected:
    void SetUp() override {
        PollTest::SetUp();
        const auto annRecord = server.players().add("Ann", {{"playid", "g:ann"}});
        ann = annRecord.id;
        bea = server.players().add("Bea", {{"playid", "g:bea"}}).id;
        storeKey::set(storeKey::kPlayerName, "Ann");
        storeKey::set(storeKey::kSavedId, ann);
        storeKey::set(storeKey::kRecordId, annRecord.rid);
        openTitle();
        title->pause();
        // The settings popup's log line shows the restore code.
        settings = engine::Node::create();
        settings->setName("settingPopup");
        log = engine::ui::Text::create("", "Arial", 20);
        log->setName("lblLog");
        settings->addChild(log);
        title->addChild(settings);
        ASSERT_TRUE(settle());
    }
    // Sign-in reports `playerId`; the poll asks the server and acts on its answer.
    void signInAndAnswer(const std::string& playerId) {
        gm()->playerGPSID = playerId;
        tick();
        ASSERT_TRUE(title->isUserIDExistCheckRequested);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(title->isUserIDExistCheckArrived);
        tick();
    }
    std::string ann, bea;
    engine::Node* settings = nullptr;
    engine::ui::Text* log = nullptr;
};

TEST_F(PlatformIdTest, AnUnknownPlatformIdIsLinkedToTheAccount) {
    signInAndAnswer("g:new one&x");
    EXPECT_EQ(requestsFor("/mb/checkplayid/").back().form["playid"], "g:new one&x");
    EXPECT_EQ(log->getString(), "Restore code: 1");
    EXPECT_TRUE(storeKey::get(storeKey::kIdExistCheckDone));
    ASSERT_TRUE(settle());
    auto saves = requestsFor("/mb/saveuser/");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].form["playid"], "g:new one&x");  // one field, percent-encoded on the way
    loopback::PlayerRecords::Record record;
    ASSERT_TRUE(server.players().find(ann, record));
    EXPECT_EQ(record.fields["playid"], "g:new one&x");
    tick(3);
    EXPECT_EQ(requestsFor("/mb/checkplayid/").size(), 1u);  // done for this account
}

TEST_F(PlatformIdTest, AnotherAccountsPlatformIdSwitchesAndRestarts) {
    signInAndAnswer("g:bea");
    EXPECT_EQ(storeKey::get(storeKey::kSavedId), bea);
    EXPECT_EQ(tsm()->requestedID, bea);
    EXPECT_TRUE(storeKey::get(storeKey::kHeroInvalidate));
    EXPECT_TRUE(storeKey::get(storeKey::kBattleDataInvalidate));
    EXPECT_TRUE(storeKey::get(storeKey::kMonthlyEventInvalidate));
    EXPECT_EQ(log->getString(), "Restore code: 3");
    EXPECT_NE(title->getChildByName("btnIndicator"), nullptr);
    ASSERT_TRUE(settle());
    // The whole record of the other account is asked for, with the key the look-up gave (not Ann's).
    loopback::PlayerRecords::Record record;
    ASSERT_TRUE(server.players().find(bea, record));
    auto queries = requestsFor("/mb/getuserdata/");
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries.back().form["_id"], record.rid);
    EXPECT_EQ(tsm()->savedRID, storeKey::get(storeKey::kRecordId));
    EXPECT_EQ(storeKey::get(storeKey::kRecordId), record.rid);
    EXPECT_EQ(queries.back().form.count("hdck"), 1u);
}

TEST_F(PlatformIdTest, TheRestartComesOnItsFrame) {
    gm()->playerGPSID = "g:bea";
    tick();
    ASSERT_TRUE(settle());
    // The answer is in; the restart is planned by this tick.
    title->resume();
    title->unschedule("titleUpdate");
    title->titleUpdate(Title::kPollSeconds);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* titleScene = director->getRunningScene();
    h.frames(harness::framesFor(Title::kRestoreRestartSeconds) - 1);
    EXPECT_EQ(director->getRunningScene(), titleScene);
    EXPECT_EQ(gm()->titleLayer, title);
    h.frames(1);
    engine::Scene* now = director->getRunningScene();
    ASSERT_NE(now, titleScene);
    ASSERT_EQ(now->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Intro*>(now->getChildren().at(0)), nullptr);
}

TEST_F(PlatformIdTest, TheAccountsOwnPlatformIdChangesNothing) {
    signInAndAnswer("g:ann");
    EXPECT_EQ(log->getString(), "Restore code: 4");
    EXPECT_EQ(storeKey::get(storeKey::kSavedId), ann);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requestsFor("/mb/saveuser/").empty());
}

// The desktop stands in for the phone's sign-in: asked, it reports its configured player id.
TEST_F(TitleTest, TheDesktopSignInReachesThePlatformIdCheck) {
    engine::LocalConfig::getInstance()->setOverride("host_player_id", "desk 7");
    engine::HostActivity::getInstance()->installDesktopMethods();
    GameSharing::connectNatives();
    signUpReturningPlayer();
    openTitle();
    GameSharing::signIn();
    ASSERT_TRUE(waitFor([&] { return !requestsFor("/mb/checkplayid/").empty(); }));
    EXPECT_EQ(gm()->playerGPSID, "desk 7");
    EXPECT_EQ(requestsFor("/mb/checkplayid/").front().form["playid"], "desk 7");
    ASSERT_TRUE(waitFor([&] { return !requestsFor("/mb/saveuser/").empty(); }));
    EXPECT_EQ(requestsFor("/mb/saveuser/").front().form["playid"], "desk 7");
}

// Once the player's data has arrived the poll counts the day's attendance, with its server date; a later title
// page of the same day counts nothing more.
TEST_F(TitleTest, ThePollCountsTheDaysAttendanceOncePerServerDate) {
    signUpReturningPlayer();
    for (int visit = 0; visit < 2; ++visit) {
        openTitle();
        ASSERT_TRUE(waitFor([&] { return tsm()->isInitUserDataReceived && title->isMonthlyEventAttendChecked; }));
        EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventProgress, 0), 1) << visit;
        const std::string today = TolvaneServerManager::getStrFromTime(tsm()->getCurrentTimeT()).substr(0, 10);
        EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventAttendDate), today);
    }
}

}  // namespace
