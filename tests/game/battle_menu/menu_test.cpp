// The battle menu: pausing and resuming, save and load hidden where a match
// cannot be kept, the slot lists read from the records' heads, saving into
// empty and used slots, loading at the saved difficulty, the two toggles and
// quitting to the title.
#include <ostream>
#include <string>

#include "audio/AudioEngine.h"
#include "battle/SavedMatchRecord.h"
#include "common/QuilLabel.h"
#include "game/battle_menu/BattleMenuFixture.h"
#include "net/MultiplayManager.h"
#include "platform/HostActivity.h"
#include "support/Mark.h"
#include "title/Title.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// A null node fails both casts and also gives "(none)", so a missing label shows up as a failed
// comparison and not as a crash.
std::string labelOf(Node* node) {
    if (auto* quil = dynamic_cast<QuilLabel*>(node)) return quil->getString();
    if (auto* text = dynamic_cast<ui::Text*>(node)) return text->getString();
    return "(none)";
}

TEST_F(BattleMenuTest, TheMenuPausesTheWorldAndContinueResumesIt) {
    ASSERT_TRUE(startStage(3));
    hud->onMenuClick();
    ASSERT_EQ(topName(), "menu");
    EXPECT_TRUE(world->isPaused);
    EXPECT_TRUE(shown("btnSave"));
    EXPECT_TRUE(shown("btnLoad"));
    // Several buttons have a child called "lbl", so the search starts at the button and not at the
    // popup.
    EXPECT_EQ(labelOf(ui::Helper::seekNodeByName(inTop("btnContinue"), "lbl")), "Resume");
    EXPECT_EQ(labelOf(ui::Helper::seekNodeByName(inTop("btnQuit"), "lbl")), "Exit");
    // Centred across the screen.
    EXPECT_FLOAT_EQ(top()->getPositionX() + top()->getContentSize().width / 2, hud->size.width / 2);
    tap("btnContinue");
    EXPECT_TRUE(hud->popupArray.empty());
    EXPECT_FALSE(world->isPaused);
}

struct MenuCase {
    const char* name;
    bool multiplay, colosseum;
    // What the menu must then do: whether save and load show, and whether the world stands still.
    bool savable, paused;
    friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }
};
class MenuKindTest : public BattleMenuTest, public ::testing::WithParamInterface<MenuCase> {};

// A multiplayer match runs on behind the menu; neither it nor the colosseum can be saved or loaded.
TEST_P(MenuKindTest, SaveAndLoadShowOnlyWhereAMatchCanBeKept) {
    const MenuCase& c = GetParam();
    ASSERT_TRUE(startStage(3));
    // Both flags have to be set before `onMenuClick`, which decides by them what the popup shows
    // and whether the world pauses.
    world->isMultiplay = c.multiplay;
    gm->isColosseum = c.colosseum;
    hud->onMenuClick();
    ASSERT_EQ(topName(), "menu");
    EXPECT_EQ(shown("btnSave"), c.savable);
    EXPECT_EQ(shown("btnLoad"), c.savable);
    EXPECT_TRUE(shown("btnContinue"));
    EXPECT_TRUE(shown("btnQuit"));
    EXPECT_EQ(world->isPaused, c.paused);
    // Put back before the fixture's tear-down, so the world does not end as a multiplayer match.
    world->isMultiplay = 0;
}

// The two outcomes are independent: the colosseum pauses like a single battle but still hides save
// and load.
INSTANTIATE_TEST_SUITE_P(Kinds, MenuKindTest,
                         ::testing::Values(MenuCase{"single", false, false, true, true},
                                           MenuCase{"multiplay", true, false, false, false},
                                           MenuCase{"colosseum", false, true, false, true}),
                         [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

struct SlotTextCase {
    int stage;
    const char* title;
    const char* shown;
    friend void PrintTo(const SlotTextCase& c, std::ostream* os) { *os << c.stage << " \"" << c.title << "\""; }
};
class SlotTextTest : public BattleMenuTest, public ::testing::WithParamInterface<SlotTextCase> {};

// Titles are cut to 6 bytes once the slot text reaches 7, never inside a character.
TEST_P(SlotTextTest, ATitleIsCutAtSixBytesOnACharacterBoundary) {
    const SlotTextCase& c = GetParam();
    // A sheet with a single row gives the stage its title, so the result does not hang on the
    // wording of the real language sheet. The key holds the stage index counted from 0, while the
    // shown number is one higher.
    LanguageManager::getInstance()->loadLanguageSheetFromString("key,english\r\nstage title " +
                                                                std::to_string(c.stage) + "," + c.title + "\r\n");
    EXPECT_EQ(HudLayer::slotText(c.stage), c.shown);
}

// The limit looks at number and title together: "1. abc" has 6 bytes and stays whole, "2. abcd"
// has 7 and gets the dots although its four letters all fit. "10. abc" reaches 7 through its
// second digit. A negative stage reads "Empty" even though the sheet has a title for it.
INSTANTIATE_TEST_SUITE_P(Titles, SlotTextTest,
                         ::testing::Values(SlotTextCase{0, "abc", "1. abc"}, SlotTextCase{1, "abcd", "2. abcd..."},
                                           SlotTextCase{2, "abcdef", "3. abcdef..."},
                                           SlotTextCase{2, "abcdefgh", "3. abcdef..."},
                                           SlotTextCase{3, "가나다", "4. 가나..."},       // 9 bytes: two whole letters
                                           SlotTextCase{4, "a가나", "5. a가..."},        // the second letter would end at 7
                                           SlotTextCase{9, "abc", "10. abc..."},         // a two-digit number
                                           SlotTextCase{-1, "abc", "Empty"}, SlotTextCase{-5, "abc", "Empty"}));

TEST_F(BattleMenuTest, TheSlotListsShowTheHeadsOfTheFourSlots) {
    ASSERT_TRUE(startStage(3));
    // Stage 0 after 95 seconds. Slot 1 is left unwritten on purpose, to stand for a slot never
    // used.
    storeSlot(0, "0,95,1,2,0.0000000,0.0000000", "0,,");
    storeSlot(2, "3,0,5,6,0.0000000,0.0000000", "3,,");  // hard, saved at once
    storeSlot(3, "x,12,5,6,0,0", "2,,");                  // a head that does not parse
    hud->onMenuClick();
    for (bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "save list" : "load list");
        // Either list opens over the same menu, and both must show the same texts, times and
        // tints. Only the enabled state differs.
        saving ? hud->onSaveClick() : hud->onLoadClick();
        ASSERT_EQ(topName(), saving ? "saveList" : "loadList");
        struct Expected {
            std::string text;
            bool timeShown;
            Color3B tint;
            bool loadable;
        };
        // Indexed by slot. A time of 0 hides the time label (slot 2), and the hard difficulty
        // tints the button red. A head that cannot be read looks exactly like an empty slot.
        const Expected expected[] = {
            {HudLayer::slotText(0), true, Color3B::WHITE, true},
            {"Empty", false, Color3B(200, 200, 200), false},
            {HudLayer::slotText(3), false, Color3B(215, 0, 0), true},
            {"Empty", false, Color3B(200, 200, 200), false},  // nothing of it is read
        };
        // Six bytes of the title are kept, and here the sixth is the space after "First", hence
        // the gap before the dots.
        EXPECT_EQ(HudLayer::slotText(0), "1. First ...");
        for (int slot = 0; slot < HudLayer::kSaveSlots; ++slot) {
            SCOPED_TRACE(slot);
            auto* button = widget("btnSlot" + std::to_string(slot));
            ASSERT_TRUE(button);
            EXPECT_EQ(button->getTag(), slot);
            EXPECT_EQ(labelOf(button->getChildByName("lblSlot")), expected[slot].text);
            EXPECT_EQ(button->getChildByName("lblTime")->isVisible(), expected[slot].timeShown);
            EXPECT_EQ(button->getColor(), expected[slot].tint);
            // Saving is possible into any slot, even one with an unreadable record, whereas
            // loading needs a head that parsed.
            EXPECT_EQ(button->isEnabled(), saving || expected[slot].loadable);
        }
        // 95 seconds are one minute and 35.
        EXPECT_EQ(labelOf(inTop("btnSlot0")->getChildByName("lblTime")), "01:35");
        // The red belongs to the button alone; the text on it stays white.
        auto* hard = dynamic_cast<QuilLabel*>(inTop("btnSlot2")->getChildByName("lblSlot"));
        EXPECT_EQ(hard->fontColor, Color3B::WHITE);
        // Closes just the list, so the second round finds the menu still open beneath.
        hud->closePopup();
    }
    EXPECT_EQ(topName(), "menu");
}

TEST_F(BattleMenuTest, SavingIntoAnEmptySlotIsImmediateAndReopensTheList) {
    ASSERT_TRUE(startStage(3));
    world->gold = 321;
    hud->onMenuClick();
    hud->onSaveClick();
    tap("btnSlot1");
    // The expected text is built from the world after the tap. That works because the open menu
    // keeps the world paused, so time and resources have not moved since the save.
    EXPECT_EQ(slotData(1), HudLayer::savedMatchText(*world, 3));
    EXPECT_EQ(storeKey::get(storeKey::kSavedMatchExtra, 1), HudLayer::savedMatchExtraText(*world));
    // The menu and one list: the reopened list replaces the old one and is not stacked on it.
    ASSERT_EQ(hud->popupArray.size(), 2u);
    EXPECT_EQ(topName(), "saveList");
    EXPECT_EQ(labelOf(inTop("btnSlot1")->getChildByName("lblSlot")), HudLayer::slotText(3));
    EXPECT_TRUE(widget("btnSlot1")->isEnabled());
    EXPECT_TRUE(world->isPaused);
}

TEST_F(BattleMenuTest, SavingIntoAUsedSlotAsksFirstAndCancelLeavesTheSlotDisabled) {
    ASSERT_TRUE(startStage(3));
    const std::string before = "1,10,0,0,0.0000000,0.0000000";
    storeSlot(0, before, "0,,");
    hud->onMenuClick();
    hud->onSaveClick();
    tap("btnSlot0");
    ASSERT_EQ(topName(), "overwriteConfirm");
    // Opening the question writes nothing; the old record must last until OK is tapped.
    EXPECT_EQ(slotData(0), before);
    tap("btnCancel");
    ASSERT_EQ(topName(), "saveList");
    // Cancel uncovers the very list that was tapped, whose button was switched off by the tap.
    // Only a newly built list reads the slots again and enables it.
    EXPECT_FALSE(widget("btnSlot0")->isEnabled()) << "until the list opens again";
    EXPECT_EQ(slotData(0), before);

    // The dim button closes the list alone; opened again, the slot can be tapped.
    harness::tap(Vec2(5, 5));
    ASSERT_EQ(topName(), "menu");
    hud->onSaveClick();
    ASSERT_TRUE(widget("btnSlot0")->isEnabled());
    tap("btnSlot0");
    tap("btnOk");
    EXPECT_EQ(slotData(0), HudLayer::savedMatchText(*world, 3));
    ASSERT_EQ(hud->popupArray.size(), 2u);
    EXPECT_EQ(topName(), "saveList");
}

TEST_F(BattleMenuTest, LoadingBuildsTheSavedStageAtItsDifficultyAndRestoresIt) {
    // The current stage is the fixture map itself, unlike in the other tests, because loading
    // builds the map of the stage named in the record.
    ASSERT_TRUE(startStage(kFixtureStage, HelloWorld::kHardMode));
    world->lastTick = 75;
    world->gold = 640;
    hud->saveCurrentStageData(1);
    // The marks tell the old world and HUD from their successors. Comparing pointers would not do,
    // since a new object can be given the address of a freed one.
    harness::mark(world);
    harness::mark(hud);

    hud->onMenuClick();
    hud->onLoadClick();
    tap("btnSlot1");
    ASSERT_EQ(topName(), "loadConfirm");
    // The popups are the menu at 0, the load list at 1 and the question at 2. `inTop` would search
    // the question, so the list is reached by its index.
    auto* tapped = dynamic_cast<ui::Widget*>(ui::Helper::seekNodeByName(hud->popupArray.at(1), "btnSlot1"));
    ASSERT_TRUE(tapped);
    EXPECT_FALSE(tapped->isEnabled());
    tap("btnOk");
    // The flag and the slot number live in the game manager, which outlasts the scene change and
    // hands them to the next world.
    EXPECT_TRUE(gm->isLoadingGame);
    EXPECT_EQ(gm->loadingSlot, 1);
    ASSERT_TRUE(ui::Helper::seekNodeByName(hud, "lblLoading"));
    EXPECT_TRUE(harness::isMarked(gm->getHudLayer())) << "the HUD leaves only after 0.07 s";
    h.advance(0.1);
    EXPECT_FALSE(harness::isMarked(gm->getHudLayer()));
    h.advance(4);
    // The pointer from before the load belongs to the old world and has to be fetched anew.
    world = gm->getWorld();
    ASSERT_TRUE(world);
    EXPECT_FALSE(harness::isMarked(world));
    EXPECT_EQ(world->gameMode, HelloWorld::kHardMode);
    EXPECT_EQ(world->difficultyMode, HelloWorld::kHardMode);
    EXPECT_EQ(world->gold, 640);
    // The new world has already been running for a while, so its time may be past the saved 75.
    // Gold is compared exactly.
    EXPECT_GE(world->lastTick, 75);
    EXPECT_FALSE(gm->isLoadingGame) << "taken by the new world";
}

TEST_F(BattleMenuTest, TheTogglesStoreTheVolumesAndMusicIsAppliedAtOnce) {
    ASSERT_TRUE(startStage(3));
    // Any volume above 0 counts as on, so 0.7 reads "Music On" though the toggle itself never sets
    // that value.
    gm->setMusicVolumn(0.7f);  // set elsewhere
    gm->setSoundVolumn(0);
    hud->onMenuClick();
    hud->onOptionClick();
    ASSERT_EQ(topName(), "optionPopup");
    EXPECT_EQ(labelOf(inTop("effect")), "Sound Off");
    EXPECT_EQ(labelOf(inTop("music")), "Music On");

    tap("btnMusic");
    EXPECT_EQ(gm->getMusicVolumn(), 0);
    EXPECT_EQ(labelOf(inTop("music")), "Music Off");
    tap("btnMusic");
    // Switching back on gives the fixed 0.3, not the 0.7 from before. Sound effects return at 1.0
    // instead.
    EXPECT_FLOAT_EQ(gm->getMusicVolumn(), 0.3f);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.3f);
    EXPECT_EQ(labelOf(inTop("music")), "Music On");

    tap("btnEffect");
    EXPECT_FLOAT_EQ(gm->getSoundVolumn(), 1.0f);
    EXPECT_EQ(labelOf(inTop("effect")), "Sound On");
    tap("btnEffect");
    EXPECT_EQ(gm->getSoundVolumn(), 0);
    // The volume is also in the store, so it is not just held by the manager.
    EXPECT_EQ(storeKey::get(storeKey::kSoundVolume), 0);
}

TEST_F(BattleMenuTest, QuitLogsTheStageAndFadesToTheTitle) {
    ASSERT_TRUE(startStage(5));
    // Calls logged while the stage started are dropped, so that exactly one is left to expect.
    HostActivity::getInstance()->clearCalls();
    hud->onMenuClick();
    tap("btnQuit");
    const auto calls = HostActivity::getInstance()->getCalls("logFB");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), "STAGE 5 QUIT");
    // The HUD is signed off at once, while the title appears only after the fade. From here on
    // `hud` must not be used.
    EXPECT_EQ(gm->getHudLayer(), nullptr);
    h.advance(2.2);
    Scene* scene = Director::getInstance()->getRunningScene();
    ASSERT_TRUE(scene);
    bool title = false;
    for (Node* child : scene->getChildren()) title |= dynamic_cast<Title*>(child) != nullptr;
    EXPECT_TRUE(title);
}

TEST_F(BattleMenuTest, QuittingAMatchForgetsTheOpponent) {
    ASSERT_TRUE(startStage(3));
    MultiplayManager* mm = MultiplayManager::getInstance();
    world->isMultiplay = 1;
    // The match manager is a singleton that outlives the battle, so what is set here would carry
    // over into the next match if quitting did not reset it.
    mm->isGameStarted = mm->enemyGameReady = true;
    mm->enemyRace = 1;
    mm->enemyName = "rival";
    mm->enemyTrophy = 1200;
    hud->onMenuClick();
    tap("btnQuit");
    EXPECT_FALSE(mm->isGameStarted);
    EXPECT_FALSE(mm->enemyGameReady);
    // -1 and the empty name stand for no opponent; 0 would not do for the race or the trophies,
    // being an ordinary value.
    EXPECT_EQ(mm->enemyRace, -1);
    EXPECT_EQ(mm->enemyName, "");
    EXPECT_EQ(mm->enemyTrophy, -1);
}

}  // namespace
