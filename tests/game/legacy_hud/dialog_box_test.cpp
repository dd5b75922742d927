// The action game's typewriter dialog box on its own (a plain layer as the
// caller) and through both HUDs' glue: the lines a text splits into, the
// typewriter's steps by whole characters, the advance by the last finger or a
// key, and the finish action that takes the box away.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "actions/CallFunc.h"
#include "core/Director.h"
#include "core/Layer.h"
#include "core/Scene.h"
#include "game/legacy_hud/LegacyHudFixtures.h"
#include "legacy/AwesomeDialogBox.h"
#include "render/Label.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/Input.h"
#include "ui/Button.h"

namespace {

using engine::Vec2;

// ---------------------------------------------------------------- splitting

struct SplitCase {
    const char* text;
    std::vector<std::string> lines;
};

std::ostream& operator<<(std::ostream& os, const SplitCase& c) { return os << '"' << c.text << '"'; }

class DialogSplitTest : public ::testing::TestWithParam<SplitCase> {};

// Lines are read as a text's lines: an empty piece between two bars, none after a trailing bar, none of
// an empty text.
TEST_P(DialogSplitTest, TextSplitsIntoLinesAtEveryBar) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(AwesomeDialogBox::split(c.text, '|'), c.lines);
    std::vector<std::string> out = {"kept"};
    std::vector<std::string> expected = c.lines;
    expected.insert(expected.begin(), "kept");
    EXPECT_EQ(AwesomeDialogBox::split(c.text, '|', out), expected);  // the second form appends
}

INSTANTIATE_TEST_SUITE_P(Lines, DialogSplitTest,
                         ::testing::Values(SplitCase{"no bar at all", {"no bar at all"}},
                                           SplitCase{"one||three", {"one", "", "three"}},
                                           SplitCase{"one|two|", {"one", "two"}},
                                           SplitCase{"", {}}));

// ---------------------------------------------------------------- the box on its own

class DialogBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::freshGame();
        LanguageManager::getInstance()->loadLanguageSheetFromString("key,english\r\ncontinue,Continue\r\n");
        auto* scene = engine::Scene::create();
        caller = engine::Layer::create();
        scene->addChild(caller);
        h.run(scene);
        box = AwesomeDialogBox::create();
        caller->addChild(box);
        done = engine::CallFunc::create([this] { ++finished; });
        done->retain();
    }
    void TearDown() override {
        done->release();
        engine::Director::getInstance()->reset();
        harness::freshGame();
    }

    void show(const char* text, bool withFinish = true) {
        box->ShowDialog(text, caller, withFinish ? done : nullptr);
        since = 0;
    }
    // Runs frames until `steps` typewriter steps have passed since the line began.
    void stepTo(int steps) {
        const int target = int(std::ceil(steps * AwesomeDialogBox::kTypeSeconds * 60 - 1e-3));
        h.frames(target - since);
        since = target;
    }
    // The advance by a tap, and a fresh count of steps for the line it may start.
    void tapAdvance() {
        harness::tap(Vec2(100, 100));
        since = 0;
    }
    std::string shown() const { return box->_labelTop->getString(); }
    bool prompt() const { return box->_blinkLabel->isVisible(); }

    harness::Harness h;
    engine::Layer* caller = nullptr;
    AwesomeDialogBox* box = nullptr;
    engine::CallFunc* done = nullptr;
    int finished = 0;
    int since = 0;  // frames run since the line began
};

// A line of n characters is complete after n + 1 steps, the first showing nothing; the prompt waits
// hidden until then and then blinks every 0.5 s.
TEST_F(DialogBoxTest, LineTypesACharacterAStepThenBlinksItsPrompt) {
    show("abc|de");
    EXPECT_EQ(box->_talkVec.size(), 2u);
    const char* expected[] = {"", "a", "ab"};
    for (int step = 1; step <= 3; ++step) {
        stepTo(step);
        EXPECT_EQ(shown(), expected[step - 1]) << step;
        EXPECT_TRUE(box->_isShowing);
        EXPECT_FALSE(prompt());
    }
    stepTo(4);
    EXPECT_EQ(shown(), "abc");
    EXPECT_FALSE(box->_isShowing);
    EXPECT_TRUE(prompt());
    h.advance(0.5);
    EXPECT_FALSE(prompt());
    h.advance(0.5);
    EXPECT_TRUE(prompt());
    EXPECT_EQ(box->_labelTop->getPosition(), Vec2(20, box->size.height * 7 / 8));

    tapAdvance();  // the next line
    EXPECT_EQ(box->_talkIndex, 1);
    EXPECT_FALSE(prompt());
    stepTo(3);
    EXPECT_EQ(shown(), "de");
    EXPECT_TRUE(prompt());
    EXPECT_EQ(finished, 0);
}

// An advance while typing only finishes the line, two steps later: no line is ever skipped.
TEST_F(DialogBoxTest, AdvanceWhileTypingCompletesTheLineTwoStepsLater) {
    show("abcdef|next");
    stepTo(2);
    EXPECT_EQ(shown(), "a");
    box->showNextTalk();
    EXPECT_EQ(box->_talkIndex, 0);
    stepTo(3);
    EXPECT_EQ(shown(), "abcde");
    EXPECT_FALSE(prompt());
    stepTo(4);
    EXPECT_EQ(shown(), "abcdef");
    EXPECT_TRUE(prompt());
    EXPECT_EQ(box->_talkIndex, 0);
}

// An empty line completes on its first step.
TEST_F(DialogBoxTest, EmptyLineGoesStraightToThePrompt) {
    show("|after");
    stepTo(1);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(prompt());
    EXPECT_FALSE(box->_isShowing);
}

// Two- and four-byte characters type whole, a step each (the earlier game stepped three bytes over
// anything from 128 up); an advance that lands inside a character never shows half of it.
TEST_F(DialogBoxTest, CharactersOfTwoAndFourBytesTypeWhole) {
    const std::string e = "\xC3\xA9", smile = "\xF0\x9F\x98\x80";
    const std::string line = e + smile + smile + e;
    show(line.c_str());
    const std::string expected[] = {"", e, e + smile, e + smile + smile};
    for (int step = 1; step <= 4; ++step) {
        stepTo(step);
        EXPECT_EQ(shown(), expected[step - 1]) << step;
    }
    stepTo(5);
    EXPECT_EQ(shown(), line);
    EXPECT_TRUE(prompt());

    // Three-byte last character: the advance puts the mark inside it.
    tapAdvance();
    box->ShowDialog("a\xED\x95\x9C", caller, done);
    since = 0;
    stepTo(1);
    box->showNextTalk();
    stepTo(2);
    EXPECT_EQ(shown(), "a");
    stepTo(3);
    EXPECT_EQ(shown(), "a\xED\x95\x9C");
}

// A stray continuation byte counts one step, so the step after it shows the next character whole.
TEST_F(DialogBoxTest, StrayContinuationByteCountsOne) {
    show("\x80z");
    stepTo(2);
    EXPECT_EQ(box->_charIndex, 2);
    stepTo(3);
    EXPECT_EQ(shown(), "\x80z");
    EXPECT_TRUE(prompt());
}

// The advance comes when the last finger lifts: a second finger down and up in between does nothing.
TEST_F(DialogBoxTest, OnlyTheLastFingerLiftedAdvances) {
    show("one|two");
    stepTo(5);
    ASSERT_TRUE(prompt());
    harness::touchDown(0, Vec2(100, 100));
    harness::touchDown(1, Vec2(300, 100));
    harness::touchUp(1, Vec2(300, 100));
    EXPECT_EQ(box->_talkIndex, 0);
    EXPECT_TRUE(prompt());
    harness::touchUp(0, Vec2(100, 100));
    EXPECT_EQ(box->_talkIndex, 1);
    EXPECT_EQ(box->touchCount, 0);
}

// A cancelled touch is no longer down: it asks for nothing, and the next tap still advances.
TEST_F(DialogBoxTest, CancelledTouchNeitherAdvancesNorBlocksTheNextTap) {
    show("one|two");
    stepTo(5);
    harness::touchDown(0, Vec2(100, 100));
    harness::touchCancel(0, Vec2(100, 100));
    EXPECT_EQ(box->_talkIndex, 0);
    tapAdvance();
    EXPECT_EQ(box->_talkIndex, 1);
}

// Taps before the dialog starts do nothing.
TEST_F(DialogBoxTest, TapsBeforeShowDialogDoNothing) {
    harness::tap(Vec2(100, 100));
    harness::tap(Vec2(100, 100));
    EXPECT_EQ(box->_talkIndex, -1);
    EXPECT_EQ(box->_charIndex, -1);
    EXPECT_EQ(box->touchCount, 0);
    show("x");
    EXPECT_EQ(box->_talkIndex, 0);
}

// The last advance hides the prompt, lets go of the touches and has the caller run the finish action.
TEST_F(DialogBoxTest, LastAdvanceRunsTheFinishActionOnce) {
    show("x");
    stepTo(2);
    tapAdvance();
    EXPECT_FALSE(prompt());
    EXPECT_EQ(box->listener, nullptr);
    h.frames(1);
    EXPECT_EQ(finished, 1);
    harness::tap(Vec2(100, 100));  // no longer listened to
    h.frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(box->getParent(), caller);  // removing it is the owner's
}

// Without a finish action the last advance only hides the prompt; the box still listens.
TEST_F(DialogBoxTest, WithoutFinishActionTheLastAdvanceOnlyHidesThePrompt) {
    show("x", false);
    stepTo(2);
    ASSERT_TRUE(prompt());
    tapAdvance();
    h.frames(2);
    EXPECT_FALSE(prompt());
    EXPECT_NE(box->listener, nullptr);
    EXPECT_EQ(finished, 0);
}

// An empty text has no line: the dialog finishes at once.
TEST_F(DialogBoxTest, EmptyTextFinishesAtOnce) {
    show("");
    EXPECT_FALSE(prompt());
    EXPECT_EQ(box->listener, nullptr);
    h.frames(1);
    EXPECT_EQ(finished, 1);
}

// ---------------------------------------------------------------- the HUDs' glue

// The glue, alike in both HUDs: open, advance to the end, and the box is gone with its finish action let go.
template <class Hud>
void runDialogThroughHud(Hud* hud, harness::Harness& h) {
    hud->showNextTalk();  // no box: nothing
    ASSERT_EQ(hud->dialogBox, nullptr);
    auto* button = engine::ui::Button::create();
    button->setPosition(Vec2(50, 50));
    hud->addChild(button);
    hud->menus.push_back(button);

    hud->showDialog("hi|there");
    AwesomeDialogBox* box = hud->dialogBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), hud);
    engine::FiniteTimeAction* done = box->_callback;
    ASSERT_NE(done, nullptr);
    done->retain();  // to watch it being let go
    h.advance(0.2);
    EXPECT_FLOAT_EQ(button->getPositionY(), 50 - LegacyHud::kButtonSlide);  // the buttons made room

    hud->showNextTalk();  // finishes the first line
    h.advance(0.3);
    hud->showNextTalk();  // the second line
    h.advance(0.5);
    EXPECT_EQ(box->_talkIndex, 1);
    EXPECT_EQ(hud->dialogBox, box);
    hud->showNextTalk();  // the end
    h.frames(2);
    EXPECT_EQ(hud->dialogBox, nullptr);
    for (engine::Node* child : hud->getChildren()) EXPECT_NE(dynamic_cast<AwesomeDialogBox*>(child), box);
    EXPECT_EQ(done->getReferenceCount(), 1u);  // only this test still holds the finish action
    done->release();
    hud->menus.clear();

    // The next dialog makes a new box.
    hud->showDialog("again");
    ASSERT_NE(hud->dialogBox, nullptr);
    EXPECT_EQ(hud->dialogBox->_talkIndex, 0);
}

class DialogBattleHudTest : public LegacyBattleHudBase {};

TEST_F(DialogBattleHudTest, HudOpensTheBoxAndTakesItAwayWhenItIsDone) { runDialogThroughHud(hud, h); }

// A second dialog on the open box starts it again and lets the first finish action go.
TEST_F(DialogBattleHudTest, SecondDialogRestartsTheOpenBox) {
    hud->showDialog("first|line");
    AwesomeDialogBox* box = hud->dialogBox;
    engine::FiniteTimeAction* first = box->_callback;
    first->retain();
    h.advance(0.5);
    hud->showDialog("second");
    EXPECT_EQ(hud->dialogBox, box);
    EXPECT_EQ(box->_talkVec, std::vector<std::string>{"second"});
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first->release();
}

// While a box is open a pressed key advances it and does nothing else; without one a key press does
// nothing, and the back key's release keeps its battle meaning.
TEST_F(DialogBattleHudTest, KeyPressAdvancesAnOpenBoxOnly) {
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_SPACE);
    EXPECT_EQ(hud->dialogBox, nullptr);
    EXPECT_TRUE(hud->popupArray.empty());

    hud->showDialog("typing along");
    AwesomeDialogBox* box = hud->dialogBox;
    h.advance(0.2);
    harness::holdKey(engine::EventKeyboard::KeyCode::KEY_SPACE);
    EXPECT_EQ(box->_charIndex, int(std::string("typing along").size()) - 1);
    harness::releaseKey(engine::EventKeyboard::KeyCode::KEY_SPACE);
    h.advance(0.2);
    EXPECT_EQ(box->_labelTop->getString(), "typing along");
    EXPECT_TRUE(hud->popupArray.empty());

    // A pending warp keeps the key from the box.
    world->indexToWarp = 3;
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_SPACE);
    EXPECT_EQ(box->_talkIndex, 0);
    world->indexToWarp = -9999;
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_SPACE);
    h.frames(1);
    EXPECT_EQ(hud->dialogBox, nullptr);  // the one line was dismissed
}

// The world's test call takes the box away through the HUD, which forgets it: a later key reaches nothing.
TEST_F(DialogBattleHudTest, WorldsTestCallRemovesAndForgetsTheBox) {
    hud->showDialog("x");
    world->testFunction();
    EXPECT_EQ(hud->dialogBox, nullptr);
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_SPACE);
    h.frames(1);
}

class DialogEditorHudTest : public LegacyEditorHudBase {};

TEST_F(DialogEditorHudTest, HudOpensTheBoxAndTakesItAwayWhenItIsDone) { runDialogThroughHud(hud, h); }

// While a box is open a key press advances it and does nothing else (the number key changes no weapon);
// the Y key's release skips the dialog.
TEST_F(DialogEditorHudTest, KeysGoToAnOpenBoxAndYSkipsIt) {
    hud->showDialog("a longer line|next");
    AwesomeDialogBox* box = hud->dialogBox;
    h.advance(0.2);
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_1);
    EXPECT_FALSE(world->isFired);
    EXPECT_EQ(box->_charIndex, int(std::string("a longer line").size()) - 1);
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_Y);
    EXPECT_EQ(hud->dialogBox, nullptr);
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_1);
    EXPECT_TRUE(world->isFired);  // with the box gone the key is the weapon's again
}

// The skip (the Y key's) removes an open box at once, its touch listener with it; without a box it does nothing.
TEST_F(DialogEditorHudTest, SkipRemovesTheBoxMidDialog) {
    hud->onDialogDone();
    hud->showDialog("one|two");
    h.advance(0.1);
    hud->onDialogDone();
    EXPECT_EQ(hud->dialogBox, nullptr);
    harness::tap(Vec2(100, 100));  // no box is listening any more
    h.frames(2);
}

}  // namespace
