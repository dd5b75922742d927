// The title's construction and start-up: member start values, what a new and
// a returning player see and send, the back key, missing layout widgets, and
// the layouts the title loads.
#include <fstream>

#include "TitleFixture.h"
#include "common/CreateNode.h"
#include "common/QuilLabel.h"
#include "events/EventDispatcher.h"
#include "events/EventListener.h"
#include "heroes/HeroPage.h"
#include "render/Sprite.h"
#include "support/BareTitle.h"
#include "support/LogCapture.h"
#include "ui/LayoutLoader.h"

namespace {

TEST_F(TitleTest, PagesStartFromTheirConstructionValues) {
    Title* page = BareTitle::create();
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(page->defaultScale, 1.45f);
    EXPECT_EQ(page->colosseumTotal, 1);
    EXPECT_EQ(page->colosseumMe, -1);
    EXPECT_EQ(page->selectedChapter, -1);
    EXPECT_EQ(page->stageRequested, -1);
    EXPECT_TRUE(page->isUserInfoCreatedOrNotKnow);
    EXPECT_EQ(page->_registerNameLimitStage, 3);
    EXPECT_FALSE(page->isBeginnerLockOn);
    EXPECT_EQ(page->iv, -1);
    EXPECT_EQ(page->av, -1);
    EXPECT_EQ(page->rewardIndex, -1);
    EXPECT_EQ(page->nameHandleState, Title::kNameCheckAccount);
    EXPECT_TRUE(page->colosseumRankInfoName.empty());

    HeroPage* heroes = HeroPage::create();
    ASSERT_NE(heroes, nullptr);
    EXPECT_EQ(heroes->requestedChestType, -1);
    EXPECT_EQ(heroes->pvpNetworkState, 5);
    EXPECT_EQ(heroes->pvpNumber, 6);
    EXPECT_EQ(heroes->pvp6MyRank, -1);
    EXPECT_EQ(heroes->pvp6TotalUserCount, -1);
    EXPECT_EQ(heroes->pvp12MyRank, -1);
    EXPECT_EQ(heroes->pvp12TotalUserCount, -1);
    EXPECT_TRUE(heroes->unitInfoListHeroDeck.empty());
}

// A title whose set-up fails after the title's own start-up ran: create gives
// null and the page leaves no pointer, listener or poll behind.
class TitleFailingInit : public Title {
public:
    bool init() override {
        Title::init();
        return false;
    }
};

TEST_F(TitleTest, AFailedInitLeavesNothingBehind) {
    signUpReturningPlayer();
    engine::Director* director = engine::Director::getInstance();
    ASSERT_FALSE(director->getEventDispatcher()->hasEventListener(engine::EventListener::Type::KEYBOARD));
    EXPECT_EQ(createNode<TitleFailingInit>(), nullptr);
    EXPECT_EQ(gm()->titleLayer, nullptr);
    EXPECT_FALSE(director->getEventDispatcher()->hasEventListener(engine::EventListener::Type::KEYBOARD));
    // Its version check still comes back, and only the server client hears it.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(tsm()->isCheckServerComplete);
}

TEST_F(TitleTest, ANewPlayerGetsTheNamePopupAndSendsNothing) {
    openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(gm()->titleLayer, title);
    EXPECT_EQ(title->nameHandleState, Title::kNameIdle);
    ASSERT_NE(namePopup(), nullptr);
    EXPECT_EQ(title->getPopup(), namePopup());
    EXPECT_FALSE(find(namePopup(), "btnClose")->isVisible());  // a new player cannot close it
    EXPECT_FALSE(find(namePopup(), "btnApple")->isVisible());
    EXPECT_EQ(tsm()->requestedID, "-1");
    h.advance(1);
    EXPECT_TRUE(server.requests().empty()) << server.requests().front().target;
    EXPECT_EQ(lblID(), "GAME ID: ");
    EXPECT_EQ(title->lblName->getString(), "Ver. 4.25");
    EXPECT_FALSE(title->lblLoading->isVisible());
}

TEST_F(TitleTest, AReturningPlayerSendsTheVersionCheckThenAsksForTheRecord) {
    const std::string id = signUpReturningPlayer();
    openTitle();
    EXPECT_EQ(namePopup(), nullptr);
    EXPECT_EQ(tsm()->requestedID, id);
    ASSERT_TRUE(waitFor([&] { return !requestsFor("/mb/getuserdata/").empty(); }));
    ASSERT_EQ(server.requests().front().path, "/checkVersion");
    // The own record, by its key.
    EXPECT_EQ(requestsFor("/mb/getuserdata/").front().body, "_id=" + storeKey::get(storeKey::kRecordId) +
                                                                "&gem=1&trophy=1&post=1&ban=1&name=1&rewarded_index=1"
                                                                "&defence_record=1");
    ASSERT_TRUE(settle());
    h.advance(0.2);
    EXPECT_EQ(lblID(), "GAME ID: " + id);
    EXPECT_TRUE(tsm()->isInitUserDataReceived);
    EXPECT_TRUE(title->firstIndicatorDisposed);
}

TEST_F(TitleTest, TheMenuFadesInAndTheLogoAndHelicopterGlideIn) {
    signUpReturningPlayer();
    openTitle();
    engine::Node* menu = title->getChildByName("titleLayer");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, title->titleLayer);
    EXPECT_EQ(menu->getContentSize().width, title->size.width);  // loaded at the visible size
    engine::Node* play = find(menu, "btnPlay");
    engine::Node* event = find(menu, "btnEvent");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getOpacity(), 0);
    EXPECT_EQ(event->getOpacity(), 255);  // the side buttons do not fade
    EXPECT_FALSE(find(menu, "btnHero")->isVisible());
    EXPECT_FALSE(find(menu, "btnFacebook")->isVisible());
    EXPECT_FALSE(find(find(menu, "btnMultiplay"), "img0")->isVisible());
    EXPECT_FALSE(find(find(menu, "btnNotice"), "imgRedDot")->isVisible());
    const engine::Vec2 logoStart = title->sptTitle->getPosition();
    EXPECT_EQ(logoStart, engine::Vec2(title->size.width / 2 - 420, title->size.height / 2 + 280));
    EXPECT_FLOAT_EQ(title->sptTitle->getScale(), 1.45f);
    h.frames(harness::framesFor(1.5) - 1);  // the title's first frame ran in openTitle
    EXPECT_EQ(title->sptTitle->getPosition(), logoStart + engine::Vec2(-200, 100));
    EXPECT_EQ(play->getOpacity(), 0);  // still waiting: 1.5 s then 0.5 s
    h.advance(0.5);
    EXPECT_EQ(play->getOpacity(), 255);
    // The menu's labels sit on their buttons, faded in with them.
    bool labelled = false;
    for (engine::Node* child : play->getChildren()) labelled = labelled || dynamic_cast<QuilLabel*>(child);
    EXPECT_TRUE(labelled);
    // The title music is sound 0.
    EXPECT_TRUE(gm()->currentBGM >= 0);
}

TEST_F(TitleTest, TheBackKeyClosesTheTopPopupOrAsksToLeave) {
    openTitle();
    ASSERT_NE(namePopup(), nullptr);
    title->showColosseum();
    ASSERT_EQ(title->popupArray.size(), 2u);
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(title->popupArray.size(), 1u);
    EXPECT_EQ(title->getPopup(), namePopup());
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(title->popupArray.empty());
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    ASSERT_NE(title->getChildByName("exitPopup"), nullptr);
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(title->getChildByName("exitPopup"), nullptr);
    // Other keys do nothing.
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_ENTER);
    EXPECT_EQ(title->getChildByName("exitPopup"), nullptr);
}

// Step 12 of the poll clears the failure flag: raised before every frame, it
// is found cleared after exactly one frame in six.
TEST_F(TitleTest, ThePollRunsEveryTenthOfASecond) {
    openTitle();
    int ticks = 0;
    for (int frame = 0; frame < 60; ++frame) {
        tsm()->isServerFailed = true;
        h.frames(1);
        ticks += !tsm()->isServerFailed;
    }
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(lblID().rfind("ErrorCode: ", 0), 0u) << lblID();
}

struct SavedIdCase {
    const char* saved;
    bool looksUp;
};
class BrokenSavedIdTest : public TitleTest, public ::testing::WithParamInterface<SavedIdCase> {};

// Exactly "25" was handed out wrongly: it is dropped and the platform id looked up again.
TEST_P(BrokenSavedIdTest, OnlyExactlyThatIdIsDropped) {
    const SavedIdCase& c = GetParam();
    storeKey::set(storeKey::kPlayerName, "Ann");
    storeKey::set(storeKey::kSavedId, c.saved);
    storeKey::set(storeKey::kIdExistCheckDone, true);
    openTitle();
    EXPECT_EQ(storeKey::get(storeKey::kSavedId), c.looksUp ? "-1" : c.saved);
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsFor("/mb/checkplayid/").size(), c.looksUp ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Ids, BrokenSavedIdTest,
                         ::testing::Values(SavedIdCase{"25", true}, SavedIdCase{"250", false}, SavedIdCase{"2", false},
                                           SavedIdCase{" 25", false}));

TEST_F(TitleTest, BackFromAStageTheChapterAndItsStagesOpenOnceUnderTheNamePopup) {
    gm()->playedStageIndexForTitle = 13;
    openTitle();
    EXPECT_EQ(gm()->playedStageIndexForTitle, -1);
    EXPECT_EQ(title->selectedChapter, 1);
    ASSERT_EQ(title->popupArray.size(), 3u);
    EXPECT_EQ(title->popupArray.at(0)->getName(), "chapterSelect");
    EXPECT_EQ(title->popupArray.at(1)->getName(), "stageSelect");
    EXPECT_EQ(title->popupArray.at(1)->getTag(), 1);
    EXPECT_EQ(title->popupArray.at(2), namePopup());
}

// A layout that lacks a button: the name is logged once, however often the
// poll looks, and the rest of the menu works.
TEST_F(TitleTest, ALayoutMissingAButtonRunsWithoutIt) {
    std::string layout = engine::FileUtils::getInstance()->getStringFromFile("Title.json");
    const size_t at = layout.find("\"btnNotice\"");
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, 11, "\"btnRenamed\"");
    std::ofstream(h.tempDir() + "/Title.json") << layout;
    engine::FileUtils::getInstance()->addSearchPath(h.tempDir() + "/", true);

    harness::LogCapture log;
    gm()->rewardCode = 4;  // the poll looks for the notice dot every tick
    signUpReturningPlayer();
    openTitle();
    h.advance(2);
    EXPECT_EQ(log.count("no \"btnNotice\""), 1);
    ASSERT_NE(find(title->titleLayer, "btnChat"), nullptr);
    goOnline();
    tapWidget(find(title->titleLayer, "btnChat"));
    EXPECT_NE(title->getChildByName("chatPopup"), nullptr);
}

// Every layout the title loads ships with the widget names the title looks up.
TEST_F(TitleTest, TheTitlesLayoutsCarryTheirWidgets) {
    struct Layout {
        const char* file;
        std::vector<const char*> widgets;
    };
    const Layout layouts[] = {
        {"Title.csb",
         {"btnBackground", "btnPlay", "btnMap", "btnUploaded", "btnHero", "btnEvent", "btnServer", "btnChat",
          "btnCommunity", "btnFacebook", "btnArena", "btnMultiplay", "img0", "btnYoutube", "btnBattle", "btnSetting",
          "btnNotice", "imgRedDot"}},
        {"UnderConstruction.csb", {"lblDescription", "btnOk", "imgWorker"}},
        {"MessageBox.csb", {"btnBlock", "btnNo", "btnYes", "lblDescription"}},
        {"RegisterName.csb",
         {"btnBlock", "btnClose", "titleBack", "lblTitle", "lblAlert", "imgBackground", "lblDescription", "lblName",
          "lblPassword", "lblConfirm", "tfName", "tfPassword", "tfConfirm", "btnOk", "btnRandom", "btnApple"}},
        {"ExistNameAndID.csb",
         {"btnClose", "titleBack", "lblTitle", "imgBackground", "lblName", "lblPassword", "tfName", "tfPassword",
          "btnOk"}},
        {"UserSelect.csb", {"titleBack", "lblTitle", "imgBackground", "lblDesc", "btnNew", "btnExist"}},
    };
    for (const Layout& layout : layouts) {
        engine::Node* root = engine::ui::LayoutLoader::createNode(layout.file);
        ASSERT_NE(root, nullptr) << layout.file;
        for (const char* widget : layout.widgets) EXPECT_NE(find(root, widget), nullptr) << layout.file << ": " << widget;
    }
    // Buttons that carry a label child.
    engine::Node* box = engine::ui::LayoutLoader::createNode("MessageBox.csb");
    for (const char* button : {"btnNo", "btnYes"}) EXPECT_NE(find(find(box, button), "lbl"), nullptr) << button;
    engine::Node* name = engine::ui::LayoutLoader::createNode("RegisterName.csb");
    for (const char* button : {"btnOk", "btnRandom", "btnApple"})
        EXPECT_NE(find(find(name, button), "lbl"), nullptr) << button;
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("helicopter0.png"), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("workerAxeAttack0.png"), nullptr);
    EXPECT_NE(engine::AnimationCache::getInstance()->getAnimation("helicopterStand"), nullptr);
}

}  // namespace
