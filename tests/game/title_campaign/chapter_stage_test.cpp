// The campaign road on the title: chapter locks by difficulty and clear index,
// the difficulty button's cycle, the chests' dots and countdowns, the hero
// button's dot for a free chest draw, the stage list's locks, hint-video
// buttons and chest place, the stage-ready popup's timeline, and the launches
// into a stage.
#include "../title/TitleFixture.h"
#include "battle/HelloWorld.h"
#include "common/QuilLabel.h"
#include "render/Label.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

namespace {

// Base of the campaign suites. Helpers look popups up by name under the title on each call, so
// they follow a popup that was closed and opened again instead of holding an old pointer.
class CampaignTest : public TitleTest {
protected:
    // A returning player gets no name popup, so popupArray holds just the campaign popups a test
    // opens and its size can be checked directly. Sign-up comes before openTitle, because the
    // title decides at start-up which kind of player it has.
    void SetUp() override {
        TitleTest::SetUp();
        signUpReturningPlayer();
    }
    engine::Node* chapterButton(int chapter) {
        return find(find(title->getChildByName("chapterSelect"), "sv"), "btnChapter" + std::to_string(chapter));
    }
    // A card counts as open when it takes touches and its condition label is hidden. A missing
    // card, or one that is no widget, reads as closed, so a false result alone does not prove that
    // the card is there.
    bool chapterOpen(int chapter) {
        auto* button = dynamic_cast<engine::ui::Widget*>(chapterButton(chapter));
        // The first chapter has no condition to hide.
        return button && button->isTouchEnabled() && (chapter == 0 || !find(button, "lblCondition")->isVisible());
    }
    // The position counts from 0 to 11 within the open chapter's list. The stage index used
    // elsewhere is chapter * 12 + position, so position 5 of chapter 1 is stage 17.
    engine::Node* stageButton(int position) {
        return find(find(title->getChildByName("stageSelect"), "sv"), "btn" + std::to_string(position));
    }
    std::string stageTitle(int position) { return LayoutLookup::nodeText(find(stageButton(position), "lblTitle")); }
};

// ---------------------------------------------------------------- chapters

struct ChapterLockCase {
    int difficulty;
    // The keys are spelled out as they are stored, odd spellings included. Tidying one here would
    // write to a key the title does not read, and the row would then test an empty store.
    const char* clearKey;  // null: nothing stored
    int cleared;
    bool orcOpens, khalanOpens;
};

class ChapterLockTest : public CampaignTest, public ::testing::WithParamInterface<ChapterLockCase> {};

TEST_P(ChapterLockTest, ChaptersOpenByTheChosenDifficultysClearIndex) {
    const ChapterLockCase& c = GetParam();
    storeKey::set(storeKey::kDifficultyMode, c.difficulty);
    // With a null key nothing is written, so the title falls back on its own default for a player
    // who has cleared nothing.
    if (c.clearKey) engine::UserDefault::getInstance()->setIntegerForKey(c.clearKey, c.cleared);
    openTitle();
    title->showChapterSelect();
    EXPECT_TRUE(chapterOpen(0));
    EXPECT_EQ(chapterOpen(1), c.orcOpens);
    EXPECT_EQ(chapterOpen(2), c.khalanOpens);
    // Compares two booleans: the card must carry its real title exactly when the chapter is open,
    // so a locked card that gives its name away fails too.
    EXPECT_EQ(LayoutLookup::nodeText(find(chapterButton(1), "lblTitle")) == text("orc"), c.orcOpens);
}

// Clear indices count from 0 with twelve stages to a chapter, so 11 is the last stage of chapter 0
// and 23 the last of chapter 1. The rows stand on both sides of these edges: 10 keeps chapter 1
// shut and 11 opens it, 22 keeps chapter 2 shut and 23 opens it. Difficulty 0 has no such lock:
// both chapters are open with nothing stored.
INSTANTIATE_TEST_SUITE_P(
    Table, ChapterLockTest,
    ::testing::Values(ChapterLockCase{1, nullptr, 0, false, false},
                      ChapterLockCase{1, "KEY_HARD_MODE_CLEAR_STAGE", 10, false, false},
                      ChapterLockCase{1, "KEY_HARD_MODE_CLEAR_STAGE", 11, true, false},
                      ChapterLockCase{1, "KEY_HARD_MODE_CLEAR_STAGE", 22, true, false},
                      ChapterLockCase{1, "KEY_HARD_MODE_CLEAR_STAGE", 23, true, true},
                      ChapterLockCase{2, "KEY_EASY_MODE_CLEAR_STAGE", 11, true, false},
                      ChapterLockCase{2, "KEY_HARD_MODE_CLEAR_STAGE", 30, false, false},  // another difficulty's
                      ChapterLockCase{3, "KEY_HAD_MODE_CLEAR_STAGE", 23, true, true},
                      ChapterLockCase{0, nullptr, 0, true, true},
                      ChapterLockCase{0, "LastClearStage", -1, true, true}));

// The cards' "or" comes from the layout in English unless the title sets it.
TEST_F(CampaignTest, TheChapterCardsOrReadsInThePlayersLanguage) {
    for (int language : {8, 2}) {
        // Stored before the title opens, so that the cards are built in this language. The second
        // pass opens a new title for the same reason.
        engine::UserDefault::getInstance()->setIntegerForKey("SelectedLanguage", language);
        openTitle();
        title->showChapterSelect();
        const std::string shown = LayoutLookup::nodeText(find(chapterButton(1), "lblOr"));
        EXPECT_EQ(shown, text("or")) << language;
        // Without this check a lookup that fell back to English would satisfy the comparison above
        // and hide a missing translation.
        EXPECT_NE(shown, "or") << language;
    }
}

TEST_F(CampaignTest, TheDifficultyButtonGoesRoundTheWholeCycleAndRedrawsEachTime) {
    storeKey::set(storeKey::kDifficultyMode, 2);
    openTitle();
    title->showChapterSelect();
    // Modes in the order the presses reach them, starting from 2: 2 to 0, 0 to 3, 3 to 1 and 1
    // back to 2. The names run in the same press order, not by mode number, so names[1] belongs to
    // mode 3.
    const int expected[] = {0, 3, 1, 2};
    const char* names[] = {"normal mode", "hard mode", "hell mode", "easy mode"};
    for (int press = 0; press < 4; ++press) {
        tapWidget(find(title->getChildByName("chapterSelect"), "btnHardMode"));
        EXPECT_EQ(title->difficultyMode, expected[press]);
        EXPECT_EQ(storeKey::get(storeKey::kDifficultyMode), expected[press]);
        // A redraw must replace the popup: one child of that name and one entry in popupArray. If
        // redraws piled up, the back key would have to close one copy for every press.
        EXPECT_EQ(childrenNamed("chapterSelect"), 1);
        ASSERT_EQ(title->popupArray.size(), 1u);
        auto* name = dynamic_cast<engine::ui::Text*>(find(title->getChildByName("chapterSelect"), "lblTitle"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), text(names[press]));
    }
}

TEST_F(CampaignTest, AStoredDifficultyOutsideTheTableIsPlayedAsNormal) {
    storeKey::set(storeKey::kDifficultyMode, 7);
    openTitle();
    // The stored 7 is already replaced by 0 when the title has opened, before any popup reads the
    // mode.
    EXPECT_EQ(title->difficultyMode, 0);
    title->showChapterSelect();
    auto* name = dynamic_cast<engine::ui::Text*>(find(title->getChildByName("chapterSelect"), "lblTitle"));
    EXPECT_EQ(name->getString(), text("normal mode"));
}

TEST_F(CampaignTest, AReadyChestShowsItsDotAndAResttingOneItsCountdown) {
    openTitle();
    goOnline();
    // Chest times are measured against the server client's clock, so the test goes online before
    // it reads the time.
    const std::time_t now = tsm()->getCurrentTimeT();
    // A chest rests for 10800 seconds. Saved exactly that long ago, it is ready, which tests the
    // edge itself; saved 3600 seconds ago, the other one has 10800 - 3600 = 7200 seconds left, the
    // countdown expected below.
    gm()->saveTime(storeKey::kCampaignChestTime.nameOf(0).c_str(), now - 10800);
    gm()->saveTime(storeKey::kCampaignChestTime.nameOf(1).c_str(), now - 3600);
    title->showChapterSelect();
    EXPECT_TRUE(find(chapterButton(0), "imgRedDot")->isVisible());
    EXPECT_FALSE(find(chapterButton(0), "lblChestTimeLeft")->isVisible());
    EXPECT_FALSE(find(chapterButton(1), "imgRedDot")->isVisible());
    EXPECT_TRUE(find(chapterButton(1), "lblChestTimeLeft")->isVisible());
    EXPECT_EQ(LayoutLookup::nodeText(find(chapterButton(1), "lblChestTimeLeft")), gm()->getTimeLeftInString(7200));
}

struct HeroDotCase {
    // Also serves as the test's name suffix, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    int woodFreeIn, goldFreeIn;  // seconds from now to each chest's next free draw
    bool shown;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
    // instead of the struct's raw bytes.
    friend void PrintTo(const HeroDotCase& c, std::ostream* os) { *os << c.name; }
};

class HeroDotTest : public CampaignTest, public ::testing::WithParamInterface<HeroDotCase> {};

// The hero button's dot says a free chest draw is waiting: from the second it comes due.
TEST_P(HeroDotTest, TheHeroButtonsDotShowsOnceEitherChestIsFree) {
    const HeroDotCase& c = GetParam();
    // The server's clock is the one goOnline sets, so an answer that sets the time keeps it.
    server.setClock([] { return std::time_t(1773144000); });  // 2026-03-10 12:00:00 UTC
    openTitle();
    goOnline();
    const std::time_t now = tsm()->getCurrentTimeT();
    // The rows are offsets from this moment, stored as text. Checking the text first shows that
    // clock and format agree: an offset of -100 is then written as 11:58:20 on the same day.
    ASSERT_EQ(TolvaneServerManager::getStrFromTime(now), "2026-03-10 12:00:00");
    storeKey::set(storeKey::kWoodChestNextFree, TolvaneServerManager::getStrFromTime(now + c.woodFreeIn));
    storeKey::set(storeKey::kGoldChestNextFree, TolvaneServerManager::getStrFromTime(now + c.goldFreeIn));
    title->showChapterSelect();
    // The dot is set by the poll, which runs ten times a second, so it is not yet settled when the
    // popup opens. The wait stays well under one second because the both_resting row has a chest
    // that comes due after 1 second.
    h.advance(0.25);  // the title's poll
    engine::Node* dot = find(find(title->getChildByName("chapterSelect"), "btnHero"), "imgRedDot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->isVisible(), c.shown);
}

// An offset of 0 must already show the dot, while 1 second ahead must not. Each chest is due alone
// in some row, so a check that looked at just one of them would fail.
INSTANTIATE_TEST_SUITE_P(Chests, HeroDotTest,
                         ::testing::Values(HeroDotCase{"both_resting", 1, 60, false},
                                           HeroDotCase{"wood_due_now", 0, 60, true},
                                           HeroDotCase{"gold_due_now", 60, 0, true},
                                           HeroDotCase{"wood_due_before", -100, 60, true}),
                         [](const ::testing::TestParamInfo<HeroDotCase>& info) { return info.param.name; });

TEST_F(CampaignTest, AChapterTagOfThreeIsComingSoonAndOpensNothing) {
    openTitle();
    // A bare node is enough as sender, since the handler takes the chapter from its tag. This
    // reaches a chapter number for which the stage list has no stages.
    engine::Node* sender = engine::Node::create();
    sender->setTag(3);
    title->onChapterClick(sender);
    // The choice is recorded even though no list opens, so selectedChapter can hold 3 and is not
    // by itself a valid chapter for a stage lookup.
    EXPECT_EQ(title->selectedChapter, 3);
    EXPECT_EQ(title->getChildByName("stageSelect"), nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{text("coming soon")});
}

// ---------------------------------------------------------------- stage list

struct StageLockCase {
    int cleared;  // "LastClearStage"; below -1: nothing stored
    int chapter;
    // Equals cleared + 2 - chapter * 12, held between 1 and 12, with nothing stored counting as
    // -1. The lower bound means that a chapter's first stage is open even when the player has not
    // got that far.
    int open;     // positions 0 .. open - 1 are open
};

class StageLockTest : public CampaignTest, public ::testing::WithParamInterface<StageLockCase> {};

TEST_P(StageLockTest, StagesPastTheNextUnclearedOneShowQuestionMarksAndTakeNoTouch) {
    const StageLockCase& c = GetParam();
    // -1 is a value that can really be stored, so the mark for an untouched store has to lie below
    // it.
    if (c.cleared >= -1) storeKey::set(storeKey::kLastClearStage, c.cleared);
    openTitle();
    title->showStageSelect(c.chapter);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        auto* button = dynamic_cast<engine::ui::Widget*>(stageButton(i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTag(), c.chapter * 12 + i);
        const bool open = i < c.open;
        EXPECT_EQ(button->isTouchEnabled(), open);
        char key[32];
        std::snprintf(key, sizeof key, "stage title %d_%d", c.chapter, i);
        EXPECT_EQ(stageTitle(i), std::to_string(i + 1) + "." + (open ? text(key) : "???"));
    }
}

// Index 13 is tried on three chapters: 15 - 0 is cut to 12, 15 - 12 gives 3, and 15 - 24 is raised
// to 1. Index 35 on chapter 2 gives 13, cut to 12, so the last stage does not open a place past
// the end.
INSTANTIATE_TEST_SUITE_P(Table, StageLockTest,
                         ::testing::Values(StageLockCase{-2, 0, 1}, StageLockCase{-2, 2, 1}, StageLockCase{0, 0, 2},
                                           StageLockCase{13, 0, 12}, StageLockCase{13, 1, 3},
                                           StageLockCase{13, 2, 1}, StageLockCase{35, 2, 12}));

TEST_F(CampaignTest, TheListReadsTheChosenDifficultysClearIndex) {
    // The two indices must lead to different lists: 20 would open all twelve places, while 2 opens
    // positions 0 to 3. Position 4 being shut therefore proves which index was read.
    storeKey::set(storeKey::kLastClearStage, 20);
    storeKey::set(storeKey::kHardClearStage, 2);
    storeKey::set(storeKey::kDifficultyMode, 3);
    openTitle();
    title->showStageSelect(0);
    EXPECT_TRUE(dynamic_cast<engine::ui::Widget*>(stageButton(3))->isTouchEnabled());
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(stageButton(4))->isTouchEnabled());
}

struct ChestPlaceCase {
    int chapter;
    int stored;
    // A stored place from 0 to 11 is kept and anything else becomes the chapter's first allowed
    // place. That is 0, except in chapter 0, where it is 1 and a stored 0 is moved as well.
    int place;
};

class ChestPlaceTest : public CampaignTest, public ::testing::WithParamInterface<ChestPlaceCase> {};

TEST_P(ChestPlaceTest, TheChestPlaceIsNormalisedStoredBackAndShownThere) {
    const ChestPlaceCase& c = GetParam();
    storeKey::set(storeKey::kCampaignChestStage, c.stored, c.chapter);
    storeKey::set(storeKey::kLastClearStage, 35);
    openTitle();
    title->showStageSelect(c.chapter);
    // Opening the list writes the corrected place back, so later readers of the key get a usable
    // position. The loop then checks that one button alone carries the chest's time label.
    EXPECT_EQ(storeKey::get(storeKey::kCampaignChestStage, c.chapter), c.place);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(find(stageButton(i), "lblTimeLeft") != nullptr, i == c.place) << i;
}

INSTANTIATE_TEST_SUITE_P(Table, ChestPlaceTest,
                         ::testing::Values(ChestPlaceCase{0, 0, 1}, ChestPlaceCase{0, 12, 1}, ChestPlaceCase{0, -4, 1},
                                           ChestPlaceCase{0, 11, 11}, ChestPlaceCase{1, 0, 0}, ChestPlaceCase{1, 12, 0},
                                           ChestPlaceCase{1, -1, 0}, ChestPlaceCase{2, 40, 0}, ChestPlaceCase{2, 7, 7}));

TEST_F(CampaignTest, TheChestStandsBesideAVideoButtonAndShowsNoTimeWhenReady) {
    storeKey::set(storeKey::kCampaignChestStage, 5, 0);  // stage 5 has a hint video
    storeKey::set(storeKey::kCampaignChestStage, 5, 1);  // stage 17 has none
    openTitle();
    goOnline();
    gm()->saveTime(storeKey::kCampaignChestTime.nameOf(1).c_str(), tsm()->getCurrentTimeT() - 3600);
    title->showStageSelect(0);
    // The chest stands further left, at 940, where a video button needs the room, and at 1100 on a
    // stage without one. Chapter 0 has no chest time saved here, so its chest is ready and the
    // label stays hidden.
    EXPECT_FLOAT_EQ(find(stageButton(5), "imgCampaignChest")->getPositionX(), 940);
    EXPECT_FALSE(find(stageButton(5), "lblTimeLeft")->isVisible());
    // Both lists bear the name "stageSelect" and stageButton searches by it, so the first has to
    // go before the second opens.
    title->closePopup();
    title->showStageSelect(1);
    EXPECT_FLOAT_EQ(find(stageButton(5), "imgCampaignChest")->getPositionX(), 1100);
    EXPECT_TRUE(find(stageButton(5), "lblTimeLeft")->isVisible());
    EXPECT_EQ(LayoutLookup::nodeText(find(stageButton(5), "lblTimeLeft")), gm()->getTimeLeftInString(7200));
}

TEST_F(CampaignTest, VideoButtonsStandOnExactlyTheSeventeenStagesOfTheTable) {
    storeKey::set(storeKey::kLastClearStage, 35);
    openTitle();
    std::vector<int> withVideo;
    for (int chapter = 0; chapter < 3; ++chapter) {
        title->showStageSelect(chapter);
        for (int i = 0; i < 12; ++i)
            if (engine::Node* video = find(stageButton(i), "btnYoutube")) {
                EXPECT_EQ(video->getTag(), chapter * 12 + i);
                withVideo.push_back(video->getTag());
            }
        title->closePopup();
    }
    // The buttons are gathered in rising stage order, so one comparison catches a missing video,
    // an extra one and a wrong tag.
    EXPECT_EQ(withVideo, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 19, 20, 22, 23, 24, 25}));
}

// ---------------------------------------------------------------- stage-ready popup

TEST_F(CampaignTest, TheWorldMapPansRightForTheFirstThreeStagesAndLeftAfter) {
    openTitle();
    const float w = title->size.width, ht = title->size.height;
    // 2 and 3 lie on either side of the change of direction. Both rest at the centre for the first
    // second, are 940 to their own side after two, and end at the same point after three.
    for (int stage : {2, 3}) {
        SCOPED_TRACE(stage);
        title->showStageReady(stage);
        engine::Node* map = find(title->getChildByName("stageReady"), "worldMap");
        ASSERT_NE(map, nullptr);
        // Set as soon as the popup opens, not at launch. The next title uses this value to reopen
        // the right chapter.
        EXPECT_EQ(gm()->playedStageIndexForTitle, stage);
        h.advance(1.0);
        EXPECT_NEAR(map->getPositionX(), w / 2, 1);
        h.advance(1.0);
        EXPECT_NEAR(map->getPositionX(), w / 2 + (stage < 3 ? 940 : -940), 1);
        EXPECT_NEAR(map->getPositionY(), ht / 2 - 500, 1);
        EXPECT_NEAR(map->getScale(), 2.063281f, 0.001f);
        h.advance(1.0);
        EXPECT_NEAR(map->getPositionX(), w / 2 - 200, 1);
        EXPECT_NEAR(map->getPositionY(), ht / 2 + 400, 1);
        title->closePopup();
    }
}

TEST_F(CampaignTest, TheStoryIsTheStagesOwnAndRollsForATimeSetByItsHeight) {
    openTitle();
    // Deliberately at odds with the stage: 15 is chapter 1, position 3, and the story must come
    // from the stage number, not from the chapter last chosen.
    title->selectedChapter = 0;
    title->showStageReady(15);
    auto* story = dynamic_cast<QuilLabel*>(find(title->getChildByName("stageReady"), "lblStory"));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getString(), text("stage title story 1_3"));
    const float height = story->getSize().height;
    // The roll takes 40 seconds for a text 1500 high and one second more per further 100, so a
    // height of 2500 takes 50. It starts after a 2 second wait and covers height + 905, from -50
    // to height + 855, at an even speed, which is why half the time gives half the way.
    const float seconds = (height - 1500) / 100 + 40;
    EXPECT_FLOAT_EQ(story->getPositionY(), -50);
    h.advance(2.0 + seconds / 2);
    EXPECT_NEAR(story->getPositionY(), -50 + (height + 905) / 2, 2);
    h.advance(seconds / 2 + 0.1);
    EXPECT_NEAR(story->getPositionY(), height + 855, 0.5);
}

TEST_F(CampaignTest, ThePlayButtonAndTheBoardFadeInAfterThreeAndAHalfSeconds) {
    openTitle();
    title->showStageReady(4);
    engine::Node* popup = title->getChildByName("stageReady");
    engine::Node* play = find(popup, "btnPlay");
    h.advance(3.5);
    EXPECT_EQ(play->getOpacity(), 0);
    EXPECT_EQ(find(popup, "missionBoard")->getOpacity(), 0);
    // The fade is over by 5.55 seconds after opening. A test that taps the play button has to wait
    // at least that long first.
    h.advance(2.05);
    EXPECT_EQ(play->getOpacity(), 255);
    // The dimmer stops at 100 rather than 255, so the map behind it stays visible.
    EXPECT_EQ(find(popup, "dimmer")->getOpacity(), 100);
}

struct ObjectiveCase {
    int stage;
    std::vector<std::string> lines;
};

class ObjectiveTest : public CampaignTest, public ::testing::WithParamInterface<ObjectiveCase> {
protected:
    // The sheet is replaced before the test opens the title, so the board is built from these
    // texts. Stray %s and %d marks are in them to show that a translation is not handed to a
    // printf-style call, which would read arguments that were never passed.
    void SetUp() override {
        CampaignTest::SetUp();
        // Texts that are no formats: only a first "%d" takes the number.
        LanguageManager::getInstance()->loadLanguageSheetFromString(
            "key,english\r\nobjective survive,Hold %d min (%s %d%%)\r\nobjective build farm,Farms %d\r\n"
            "objective build barracks,Barracks %d\r\nobjective train swordsman,Swordmen %d\r\n"
            "objective destroy them all,Destroy %d\r\nobjective protect all,Protect %d\r\n");
    }
};

TEST_P(ObjectiveTest, TheMissionBoardListsTheObjectivesLines) {
    openTitle();
    title->showStageReady(GetParam().stage);
    engine::Node* popup = title->getChildByName("stageReady");
    std::vector<std::string> shown;
    // Stops at the first missing number, so the labels must be numbered from 0 without a gap. A
    // line too many is gathered as well and fails the comparison.
    for (int j = 0; engine::Node* line = find(popup, "lblObjective" + std::to_string(j)); ++j) {
        shown.push_back(LayoutLookup::nodeText(line));
        // The casts follow the layout's whole-number positions: the fraction is dropped before the
        // offsets are taken off. On a visible height of 1080 the first line stands at 720 and the
        // second at 620.
        EXPECT_FLOAT_EQ(line->getPositionX(), float(int(title->size.width - 740)));
        EXPECT_FLOAT_EQ(line->getPositionY(), float(int(title->size.height - 260) - 100 - 100 * j));
    }
    EXPECT_EQ(shown, GetParam().lines);
}

// Stage 1's text takes no number, so its %d stays as written. Stage 3 fills just the first mark
// with 20, and stage 4 checks that two lines keep their order.
INSTANTIATE_TEST_SUITE_P(Table, ObjectiveTest,
                         ::testing::Values(ObjectiveCase{1, {"Destroy %d"}},
                                           ObjectiveCase{3, {"Hold 20 min (%s %d%%)"}},
                                           ObjectiveCase{4, {"Protect 2", "Destroy 1"}}));

TEST_F(CampaignTest, ObjectiveCodeOneHasThreeLinesAndOtherCodesNone) {
    // The argument is an objective code, not a stage: code 3 gives a 10 minute hold, while stage 3
    // on the board above asks for 20. A code without lines gives an empty list.
    EXPECT_EQ(Title::objectiveLines(1).size(), 3u);
    EXPECT_EQ(Title::objectiveLines(3), std::vector<std::string>{LanguageManager::withNumber(text("objective survive"), 10)});
    EXPECT_TRUE(Title::objectiveLines(2).empty());
    EXPECT_TRUE(Title::objectiveLines(6).empty());
}

// ---------------------------------------------------------------- launches

TEST_F(CampaignTest, PlayLeavesForTheStageAtTheChosenDifficultyThroughATwoSecondFade) {
    storeKey::set(storeKey::kDifficultyMode, 3);
    // Index 11 opens just the first place of chapter 1, so the tap below lands on stage 12 and
    // would do nothing if the lock read another difficulty's index.
    storeKey::set(storeKey::kHardClearStage, 11);
    openTitle();
    title->showChapterSelect();
    title->showStageSelect(1);
    tapWidget(stageButton(0));
    ASSERT_NE(title->getChildByName("stageReady"), nullptr);
    // Waits out the popup's timeline, so that the play button has finished fading in before the
    // tap.
    h.advance(5.6);
    tapWidget(find(title->getChildByName("stageReady"), "btnPlay"));
    // The title lets go at once, before the fade starts: the global pointer, the key listener and
    // the popups are gone, so neither the back key nor a late server answer can act on a title
    // that is leaving.
    EXPECT_EQ(gm()->titleLayer, nullptr);
    EXPECT_EQ(title->listener, nullptr);
    EXPECT_TRUE(title->popupArray.empty());
    EXPECT_EQ(gm()->nextScene, GameManager::kCampaignScene);
    engine::TransitionFade* fade = fadeAfterAFrame();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 2.0f);
    // Runs just past the 2 second fade, after which the new world is in place and can be asked for
    // its stage and difficulty.
    h.advance(2.1);
    ASSERT_NE(gm()->getWorld(), nullptr);
    EXPECT_EQ(gm()->getWorld()->stageIndex, 12);
    EXPECT_EQ(gm()->getWorld()->difficultyMode, 3);
    EXPECT_EQ(gm()->playedStageIndexForTitle, 12);
}

TEST_F(CampaignTest, TheFirstStageStartsAtOnceWithItsStory) {
    storeKey::set(storeKey::kDifficultyMode, 2);
    openTitle();
    title->showStageSelect(0);
    tapWidget(stageButton(0));
    EXPECT_EQ(title->getChildByName("stageReady"), nullptr);
    // There is no popup to cover the list during the fade, so the button itself is disabled and a
    // second tap cannot launch the stage twice.
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(stageButton(0))->isEnabled());
    EXPECT_EQ(gm()->titleLayer, nullptr);
    EXPECT_EQ(title->listener, nullptr);
    EXPECT_EQ(gm()->nextScene, GameManager::kStoryIntroScene);
    h.advance(2.2);
    ASSERT_NE(gm()->getWorld(), nullptr);
    EXPECT_EQ(gm()->getWorld()->stageIndex, 0);
    EXPECT_EQ(gm()->getWorld()->difficultyMode, 2);
}

TEST_F(CampaignTest, BackFromAStageTheNewTitleReopensThatChaptersListOnce) {
    storeKey::set(storeKey::kLastClearStage, 20);
    openTitle();
    // Opening the popup is what records stage 17. The scene is then launched directly, without the
    // play button and its long fade-in.
    title->showStageReady(17);
    title->launchScene(GameManager::kCampaignScene, HelloWorld::scene(17, 0, false), 2.0f);
    h.advance(2.2);
    openTitle();
    ASSERT_NE(title->getChildByName("stageSelect"), nullptr);
    // 17 / 12 gives chapter 1. The new title resets the record to -1 when it uses it, so the third
    // title opens with no list.
    EXPECT_EQ(title->getChildByName("stageSelect")->getTag(), 1);
    EXPECT_EQ(gm()->playedStageIndexForTitle, -1);
    openTitle();
    EXPECT_EQ(title->getChildByName("stageSelect"), nullptr);
}

}  // namespace
