// What the stage list opens besides a stage: the saved games (slot texts,
// damaged records, the launch at the slot's own difficulty), the chest shop at
// its gem boundaries with one gem upload, the hint videos, and the unit
// collection's grid. Also the road from the title's menu into a stage.
#include <cstdlib>

#include "../title/TitleFixture.h"
#include "base/Utf8.h"
#include "battle/HelloWorld.h"
#include "common/CampaignChest.h"
#include "common/QuilLabel.h"
#include "platform/HostActivity.h"
#include "support/HostCalls.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

namespace {

// Each test starts as a returning player, but the title is not opened here: most tests first store
// their saves, gems or progress, and then call openTitle() themselves so that the title starts
// from those values.
class CampaignExtrasTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        signUpReturningPlayer();
    }
    // Asks the title again on each call, so after a tap it names the popup that is on top by then.
    // It needs an opened title.
    engine::Node* top() { return title->getPopup(); }
    std::string line(const std::string& name) { return LayoutLookup::nodeText(find(top(), name)); }
};

// A record the world's restore takes: six head values and no objects.
std::string record(const std::string& stage, const std::string& time) {
    // record("5", "30") gives "5,30,100,50,0.0000000,0.0000000". Stage and time go in as raw text,
    // so a case can also pass a value the restore refuses, such as "-1".
    return stage + "," + time + ",100,50,0.0000000,0.0000000";
}

// ---------------------------------------------------------------- saved games

struct SlotCase {
    const char* what;
    std::string data, extra;
    int language;  // 0 English, 8 Korean
    std::string shown;  // "" : the expected text is built from the title below
    // Counts from 0, while the label counts from 1. It is read only when `shown` is empty, so the
    // cases that expect "Empty" carry -1.
    int stage;
    bool timeShown, enabled, red;
};

class LoadSlotTest : public CampaignExtrasTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(LoadSlotTest, TheLoadPopupShowsEachSlotAsItsRecordReads) {
    const SlotCase& c = GetParam();
    // Set before the title opens and before text() is asked, so that the popup and the expected
    // title come from the same language.
    storeKey::set(storeKey::kSelectedLanguage, c.language);
    storeKey::set(storeKey::kSavedMatch, c.data, 1);
    storeKey::set(storeKey::kSavedMatchExtra, c.extra, 1);
    openTitle();
    title->onLoadClick();
    ASSERT_EQ(top()->getName(), "loadList");
    auto* button = dynamic_cast<engine::ui::Button*>(find(top(), "btnSlot1"));
    ASSERT_NE(button, nullptr);
    const std::string shown = line("lblSlot1");
    if (!c.shown.empty()) {
        EXPECT_EQ(shown, c.shown);
    } else {
        const std::string title = text("stage title " + std::to_string(c.stage));
        // Stage 5 is labelled "6. " and stage 13 "14. ", which makes the number itself one or two
        // digits wide.
        const std::string number = std::to_string(c.stage + 1) + ". ";
        // The limit of 6 counts bytes, not characters. A Hangul syllable takes three bytes in
        // UTF-8, so at most two of them fit, and a cut in the middle of one would leave broken
        // text in front of the dots.
        const size_t kept = engine::utf8::prefixLength(title, 6);
        EXPECT_EQ(shown, number + title.substr(0, kept) + "...");
        EXPECT_LE(kept, 6u);
        // Bytes of the form 10xxxxxx continue a character. The first byte left out must not be one
        // of them, or the cut went through a character; a title kept whole has no such byte to
        // look at.
        EXPECT_TRUE(kept == title.size() || (static_cast<unsigned char>(title[kept]) & 0xC0) != 0x80);
    }
    EXPECT_EQ(find(top(), "lblTime1")->isVisible(), c.timeShown);
    EXPECT_EQ(button->isEnabled(), c.enabled);
    const engine::Color3B tint = button->getColor();
    // Red is asked first because the hard slot is enabled as well and would otherwise be expected
    // white.
    if (c.red)
        EXPECT_EQ(tint, engine::Color3B(215, 0, 0));
    else if (c.enabled)
        EXPECT_EQ(tint, engine::Color3B::WHITE);
    else
        EXPECT_EQ(tint, engine::Color3B(200, 200, 200));
    // The other slots were never written.
    EXPECT_EQ(line("lblSlot0"), "Empty");
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(find(top(), "btnSlot0"))->isEnabled());
}

// The last three records must read just like a slot never written: "Empty", disabled and grey. One
// has a word where a number belongs, one has a good head followed by an object of only two values,
// and one names a stage below 0. A time of "0" hides only the time label; the slot can still be
// loaded.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadSlotTest,
    ::testing::Values(SlotCase{"empty", "", "", 0, "Empty", -1, false, false, false},
                      SlotCase{"stage with no time", record("5", "0"), "0", 0, "", 5, false, true, false},
                      SlotCase{"two-digit stage", record("13", "754"), "0", 0, "", 13, true, true, false},
                      SlotCase{"multi-byte title", record("5", "60"), "0", 8, "", 5, true, true, false},
                      SlotCase{"hard difficulty", record("2", "30"), "3,", 0, "", 2, true, true, true},
                      SlotCase{"damaged record", "5,30,lots,100,0,0", "0", 0, "Empty", -1, false, false, false},
                      SlotCase{"cut object", record("5", "30") + ",4,1", "0", 0, "Empty", -1, false, false, false},
                      SlotCase{"negative stage", record("-1", "30"), "0", 0, "Empty", -1, false, false, false}),
    [](const ::testing::TestParamInfo<SlotCase>& info) {
        std::string name = info.param.what;
        // GoogleTest refuses spaces and dashes in a case name, so "two-digit stage" becomes
        // "two_digit_stage". The cast matters because isalnum is undefined for a negative char.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(CampaignExtrasTest, ConfirmingASlotLaunchesItsOwnDifficultyIntoTheRestore) {
    storeKey::set(storeKey::kSavedMatch, record("4", "120"), 2);
    // The 3 at the head of this text must come out as the world's difficultyMode at the end, just
    // as the 4 in the record must come out as its stageIndex.
    storeKey::set(storeKey::kSavedMatchExtra, "3,", 2);
    openTitle();
    title->onLoadClick();
    tapWidget(find(top(), "btnSlot2"));
    ASSERT_EQ(top()->getName(), "loadConfirm");
    EXPECT_EQ(title->selectedSaveSlot, 2);
    // Cancel leaves the slot disabled until the list is opened again.
    tapWidget(find(top(), "btnCancel"));
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(find(top(), "btnSlot2"))->isEnabled());
    // The list has to be closed and built anew here, since the cancelled slot no longer takes a
    // tap.
    title->closePopup();
    title->onLoadClick();
    tapWidget(find(top(), "btnSlot2"));
    tapWidget(find(top(), "btnOk"));
    // The confirmation only marks the load and puts the cover up. The title stays registered for
    // the next 0.05 s, is let go within the following 0.05 s, and the world is looked for after
    // another 2.2 s.
    EXPECT_TRUE(gm()->isLoadingGame);
    EXPECT_EQ(gm()->loadingSlot, 2);
    EXPECT_NE(title->getChildByName("loadingCover"), nullptr);
    h.advance(0.05);
    EXPECT_NE(gm()->titleLayer, nullptr);
    h.advance(0.05);
    EXPECT_EQ(gm()->titleLayer, nullptr);
    EXPECT_EQ(title->listener, nullptr);
    h.advance(2.2);
    ASSERT_NE(gm()->getWorld(), nullptr);
    EXPECT_EQ(gm()->getWorld()->stageIndex, 4);
    EXPECT_EQ(gm()->getWorld()->difficultyMode, 3);
}

// ---------------------------------------------------------------- chest shop

struct GemCase {
    // Picks the button and with it the price: opening costs 10 gems, moving home 5.
    bool openNow;  // else: move home
    int gems;
    bool done;
};

class ChestShopTest : public CampaignExtrasTest, public ::testing::WithParamInterface<GemCase> {};

TEST_P(ChestShopTest, TheShopChargesItsPriceOrToastsAndChangesNothing) {
    const GemCase& c = GetParam();
    storeKey::set(storeKey::kGem, c.gems);
    // Chapter 1 keeps its chest under its own index. The 7 is a place away from this chapter's
    // home, which is 0, so a move home shows up as a change and a refusal as none.
    storeKey::set(storeKey::kCampaignChestStage, 7, 1);
    openTitle();
    title->showStageSelect(1);
    title->onCampaignChestShopClick();
    ASSERT_EQ(top()->getName(), "campaignChestShop");
    // The label counts stages from 1 and the text key from 0, so home stage 0 of chapter 1 reads
    // "1." followed by title 1_0.
    EXPECT_EQ(line("lblStage"), "1." + text("stage title 1_0"));
    tapWidget(find(top(), c.openNow ? "btnAccept" : "btnAccept_0"));
    const int price = c.openNow ? 10 : 5;
    // Opening with 25 gems leaves 15, and with exactly 10 leaves 0; with 9 the count must still be
    // 9.
    EXPECT_EQ(gm()->getGem(), c.done ? c.gems - price : c.gems);
    if (!c.done) {
        EXPECT_EQ(toasts(), std::vector<std::string>{text("not enough gems")});
        EXPECT_EQ(top()->getName(), "campaignChestShop");
        EXPECT_EQ(storeKey::get(storeKey::kCampaignChestStage, 1), 7);
    } else if (c.openNow) {
        EXPECT_EQ(top()->getName(), campaignChest::kName);
        // Opening pays and shows the chest but does not move it on the stage list.
        EXPECT_EQ(storeKey::get(storeKey::kCampaignChestStage, 1), 7);
    } else {
        EXPECT_EQ(storeKey::get(storeKey::kCampaignChestStage, 1), 0);
        ASSERT_EQ(top()->getName(), "stageSelect");
        EXPECT_EQ(top()->getTag(), 1);
        EXPECT_EQ(childrenNamed("campaignChestShop"), 0);
        // The stage list must be the only popup left: the shop is gone and no second list was
        // stacked over the first.
        EXPECT_EQ(title->popupArray.size(), 1u);
    }
}

// Each price is tried at the exact amount and at one gem less, so a comparison that is off by one
// fails on one side or the other.
INSTANTIATE_TEST_SUITE_P(Table, ChestShopTest,
                         ::testing::Values(GemCase{true, 10, true}, GemCase{true, 9, false}, GemCase{true, 25, true},
                                           GemCase{false, 5, true}, GemCase{false, 4, false}));

// Chapter 0 differs from chapter 1: its chest goes home to stage index 1, shown as "2.", and not
// to index 0.
TEST_F(CampaignExtrasTest, TheFirstChaptersChestGoesHomeToItsSecondStage) {
    storeKey::set(storeKey::kGem, 5);
    storeKey::set(storeKey::kCampaignChestStage, 6, 0);
    openTitle();
    title->showStageSelect(0);
    title->onCampaignChestShopClick();
    EXPECT_EQ(line("lblStage"), "2." + text("stage title 0_1"));
    title->onResetCampaignChestClick();
    EXPECT_EQ(storeKey::get(storeKey::kCampaignChestStage, 0), 1);
}

TEST_F(CampaignExtrasTest, AnOpenedChestGrantsItsDrawsAndUploadsTheGemsOnce) {
    openTitle();
    goOnline();
    ASSERT_TRUE(settle());
    storeKey::set(storeKey::kGem, 12);  // after the server's first answer, which brings its own count
    // Counted after the start-up requests have settled, so that only saves caused by the chest
    // make up the difference below.
    const size_t before = requestsFor("/mb/saveuser/").size();
    title->showStageSelect(0);
    title->onCampaignChestShopClick();
    // Pays the 10 gems at once, which leaves 2 of the 12.
    title->onForceOpenCampaignChestClick();
    const unsigned seed = 7;
    std::srand(seed);
    // Works out the expected count from the same three draws the opening will make: 2 gems left,
    // plus 10 for each draw that gives gems, so one such draw makes 12. The generator is then
    // seeded again, and any other rand() call before the opening's draws would shift them and
    // break the match.
    int gems = 2;
    for (int i = 0; i < 3; ++i)
        if (campaignChest::rewardOf(std::rand() % 100) == campaignChest::kGemReward) gems += 10;
    // The draws as the opening ends (the opening itself is the shared chest's, tested with the battle's offer).
    std::srand(seed);
    title->onOpenCampaignChest();
    EXPECT_EQ(gm()->getGem(), gems);
    ASSERT_TRUE(settle());
    const auto saves = requestsFor("/mb/saveuser/");
    // Three draws, yet a single save: the gems go up once, with the final count.
    ASSERT_EQ(saves.size(), before + 1);
    EXPECT_NE(saves.back().body.find("gem=" + std::to_string(gems)), std::string::npos) << saves.back().body;
    // Its OK closes the chest; the shop is on top again.
    h.advance(2.0);
    tapWidget(find(top(), "btnOk"));
    EXPECT_EQ(top()->getName(), "campaignChestShop");
}

// ---------------------------------------------------------------- hint videos

class HintVideoTest : public CampaignExtrasTest {
protected:
    void SetUp() override {
        CampaignExtrasTest::SetUp();
        // Lets the tests read back the addresses handed to the host through opened().
        harness::installOpenUrl();
    }
    static std::vector<std::string> opened() { return harness::openedUrls(); }
};

TEST_F(HintVideoTest, AVideoButtonAsksOnceThenOpensThatStagesAddressAndTheBoxStays) {
    // Button 8 of chapter 1 belongs to stage 20 in the numbering that runs through the chapters,
    // hence the 20 in the setting's name.
    engine::LocalConfig::getInstance()->setOverride("link_stage_video_20", "https://hints.example/twenty");
    storeKey::set(storeKey::kLastClearStage, 30);
    openTitle();
    ASSERT_TRUE(settle());
    // Drops whatever the start-up asked of the host, so the list of opened addresses starts empty.
    engine::HostActivity::getInstance()->clearCalls();
    title->showStageSelect(1);
    engine::Node* video = find(find(find(title->getChildByName("stageSelect"), "sv"), "btn8"), "btnYoutube");
    ASSERT_NE(video, nullptr);
    title->onYoutubeClick(video);
    // The handler is called directly, and the second call must not stack another box on the first.
    title->onYoutubeClick(video);  // within its second
    EXPECT_EQ(childrenNamed("messageBox"), 1);
    EXPECT_TRUE(opened().empty());
    tapWidget(find(top(), "btnYes"));
    EXPECT_EQ(opened(), std::vector<std::string>{"https://hints.example/twenty"});
    // "Yes" opens the address but leaves the box standing; only "no" takes it away here.
    EXPECT_EQ(top()->getName(), "messageBox");
    tapWidget(find(top(), "btnNo"));
    EXPECT_EQ(childrenNamed("messageBox"), 0);
    h.advance(1.1);
    // The button was switched off by its click and must be usable again once the second has
    // passed.
    EXPECT_TRUE(dynamic_cast<engine::ui::Widget*>(video)->isEnabled());
}

TEST_F(HintVideoTest, AStageWithoutAVideoOpensNothing) {
    openTitle();
    ASSERT_TRUE(settle());
    engine::HostActivity::getInstance()->clearCalls();
    for (int stage : {10, 11, 12, 26}) {
        engine::Node* yes = engine::Node::create();
        // The confirm handler takes the stage from its sender's tag, so a bare node can stand in
        // for the box's button.
        yes->setTag(stage);
        title->onYoutubeConfirm(yes);
        EXPECT_EQ(Title::stageVideoAddress(stage), "");
    }
    EXPECT_TRUE(opened().empty());
    // The counterpart to the empty ones: stage 25 has an address without any setting, right beside
    // stage 26, which has none.
    EXPECT_NE(Title::stageVideoAddress(25).find("mossbrand.example"), std::string::npos);
}

// ---------------------------------------------------------------- collection

TEST_F(CampaignExtrasTest, TheCollectionIsElevenRowsOfFiguresInAContainerOfTheirHeight) {
    openTitle();
    title->onCollectionClick();
    ASSERT_EQ(top()->getName(), "collection");
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(find(top(), "scrollView"));
    ASSERT_NE(scroll, nullptr);
    // The templates serve only as patterns for the cells and must not remain in the list as extra
    // figures.
    EXPECT_EQ(find(scroll, "stoneTemp"), nullptr);
    EXPECT_EQ(find(scroll, "goldTemp"), nullptr);
    // The pack's templates stand 1000 apart: dx 250, dy 280.
    const float dy = 280;
    int cells = 0;
    std::set<float> rows;
    // Walks cell0, cell1 and so on up to the first missing name, so a gap in the numbering would
    // end the count early and fail the total. The set keeps one entry per height, which makes its
    // size the number of rows.
    while (engine::Node* cell = find(scroll, "cell" + std::to_string(cells))) {
        rows.insert(cell->getPositionY());
        EXPECT_EQ(find(cell, "img"), nullptr);
        ++cells;
    }
    // Ten full rows of five and a last one of three make 53.
    EXPECT_EQ(cells, 53);
    EXPECT_EQ(rows.size(), 11u);
    // Rows are laid from the top down: the first stands at 10 * 280 - 60 = 2740, the eleventh at
    // -60, inside a container 2940 high.
    EXPECT_FLOAT_EQ(*rows.rbegin(), 10 * dy - 60);
    EXPECT_FLOAT_EQ(*rows.begin(), -60);
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().height, 10 * dy + 140);
    // The last row holds three heroes, the last of them 88.
    EXPECT_FLOAT_EQ(find(scroll, "cell52")->getPositionY(), -60);
    // Cell 50 opens the last row (50 = 10 * 5), so it stands in the same column as cell 0.
    EXPECT_FLOAT_EQ(find(scroll, "cell50")->getPositionX(), find(scroll, "cell0")->getPositionX());
}

// ---------------------------------------------------------------- the road

TEST_F(CampaignExtrasTest, FromTheMenuThroughAChapterAndAStageReadyPopupIntoTheStageAndBack) {
    // With stage 0 as the last one cleared, stage 1 is the next to play, and that is the button
    // tapped below.
    storeKey::set(storeKey::kLastClearStage, 0);
    openTitle();
    ASSERT_TRUE(settle());
    tapWidget(find(title->titleLayer, "btnPlay"));
    ASSERT_EQ(top()->getName(), "chapterSelect");
    // Each popup gets game time before its buttons are tapped; the stage-ready popup needs the
    // longest wait, 5.6 s.
    h.advance(1.0);
    tapWidget(find(find(top(), "sv"), "btnChapter0"));
    ASSERT_EQ(top()->getName(), "stageSelect");
    h.advance(1.0);
    tapWidget(find(find(top(), "sv"), "btn1"));
    ASSERT_EQ(top()->getName(), "stageReady");
    h.advance(5.6);
    tapWidget(find(top(), "btnPlay"));
    // The title is let go right at the tap here, unlike the launch of a saved game, which holds it
    // for a moment under its cover.
    EXPECT_EQ(gm()->titleLayer, nullptr);
    h.advance(2.2);
    HelloWorld* world = gm()->getWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->stageIndex, 1);
    // This value outlives the title and tells the next one to open the stage list instead of the
    // bare menu.
    EXPECT_EQ(gm()->nextScene, GameManager::kCampaignScene);
    // The battle's way out puts a new title up; it opens the stage's chapter list once.
    engine::Director::getInstance()->replaceScene(Title::scene());
    h.frames(2);
    // The fixture's pointer still names the replaced title, so it must be fetched anew before
    // top() is used again.
    title = dynamic_cast<Title*>(gm()->titleLayer);
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(top()->getName(), "stageSelect");
    // The list's tag is its chapter: stage 1 lies in chapter 0.
    EXPECT_EQ(top()->getTag(), 0);
}

}  // namespace
