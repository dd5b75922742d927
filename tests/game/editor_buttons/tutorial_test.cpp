// The action game's tutorial box on the editor HUD. Nothing in the editor
// builds it, so each test builds the talk box (hidden, with its label "lbl")
// and steps its typing every 0.05 s: one whole character a step, a touch that
// completes the text, then the how-to box with the step's picture (2 to 9) or
// its loop (1 and 10), and the end that removes the box.
#include <ostream>
#include <string>
#include <vector>

#include "EditorButtonsFixture.h"
#include "render/Label.h"
#include "support/Input.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

constexpr float kTypingSeconds = 0.05f;

class EditorTutorialTest : public EditorButtonsTest {
protected:
    void SetUp() override {
        EditorButtonsTest::SetUp();
        // Only the HUD's listener: a tap on the map must not paint under the box.
        world->listener->setEnabled(false);
    }
    void startBox(const std::string& text) {
        hud->tutorialNode = Node::create();
        hud->tutorialNode->setVisible(false);
        label = Label::createWithSystemFont("", "ari", 30);
        label->setName("lbl");
        hud->tutorialNode->addChild(label);
        hud->addChild(hud->tutorialNode, EditorHud::kTutorialZOrder);
        hud->talkText = text;
        hud->talkIndex = 0;
        hud->schedule(&EditorHud::talkBoxUpdate, kTypingSeconds);
    }
    void step() { h.frames(3); }  // 0.05 s
    void touch() { harness::tap(Vec2(400, 240)); }
    void typeOut() {
        for (int i = 0; i < 64 && hud->talkIndex <= int(hud->talkText.size()); ++i) step();
    }
    ui::ImageView* picture() const {
        return hud->tutorialHowTo ? hud->tutorialHowTo->getChildByName<ui::ImageView*>("imgContent") : nullptr;
    }
    Label* label = nullptr;
};

// The typing step used to advance one byte and show half characters; it now shows one whole character more a step.
TEST_F(EditorTutorialTest, TypesOneWholeCharacterAStep) {
    startBox("a\xC3\xB1\xE6\x97\xA5!");  // "a", a two-byte, a three-byte character, "!"
    const std::vector<std::string> shown = {"", "a", "a\xC3\xB1", "a\xC3\xB1\xE6\x97\xA5", "a\xC3\xB1\xE6\x97\xA5!"};
    for (const std::string& text : shown) {
        step();
        EXPECT_EQ(label->getString(), text);
        EXPECT_TRUE(hud->tutorialNode->isVisible()) << "the first step shows the box";
    }
    step();
    step();
    EXPECT_EQ(label->getString(), hud->talkText);
    EXPECT_EQ(hud->talkIndex, int(hud->talkText.size()) + 1);
}

TEST_F(EditorTutorialTest, ATouchWhileTypingCompletesTheTextAndOpensNothing) {
    startBox("a tutorial text that takes a while to type");
    step();
    step();
    touch();
    EXPECT_EQ(hud->talkIndex, int(hud->talkText.size()));
    EXPECT_TRUE(hud->tutorialNode->isVisible());
    EXPECT_EQ(hud->tutorialHowTo, nullptr);
    step();
    EXPECT_EQ(label->getString(), hud->talkText);
    touch();
    EXPECT_FALSE(hud->tutorialNode->isVisible());
    ASSERT_NE(hud->tutorialHowTo, nullptr);
    EXPECT_TRUE(hud->tutorialHowTo->isVisible());
}

TEST_F(EditorTutorialTest, AnEmptyTextGoesStraightOnToTheHowTo) {
    startBox("");
    touch();
    EXPECT_FALSE(hud->tutorialNode->isVisible());
    ASSERT_NE(hud->tutorialHowTo, nullptr);
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->getTextureFile(), "tutorial0.png") << "step 0 loads its own picture";
}

// Steps 2 to 9 show their own picture once, with no loop; so does step 0.
class EditorHowToPictureTest : public EditorTutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditorHowToPictureTest, ShowsTheStepsPicture) {
    startBox("ok");
    hud->tutorialIndex = GetParam();
    typeOut();
    touch();
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->getTextureFile(), "tutorial" + std::to_string(GetParam()) + ".png");
    EXPECT_FALSE(hud->isScheduled(&EditorHud::updateTutorialHowTo));
    // The how-to box: the 690 x 290 frame near the top, the picture at its centre.
    auto* frame = hud->tutorialHowTo->getChildByName<ui::ImageView*>("imgFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTextureFile(), "uiBox.png");
    EXPECT_EQ(frame->getContentSize(), Size(690, 290));
    EXPECT_EQ(frame->getPosition(), Vec2(400, 480 - 150));
    EXPECT_EQ(picture()->getPosition(), frame->getPosition());
}

INSTANTIATE_TEST_SUITE_P(Steps, EditorHowToPictureTest, ::testing::Values(0, 2, 5, 9));

// Steps 1 and 10 show a loop every 0.1 s that lasts 14 ticks; counts without a picture keep the last one.
struct LoopCase {
    int step;
    std::string cycle;  // the picture after each tick from count 0: a 1_1, b 1, c 10_0, d 10_1
    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << "step " << c.step; }
};

class EditorHowToLoopTest : public EditorTutorialTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(EditorHowToLoopTest, CyclesItsPictures) {
    startBox("ok");
    hud->tutorialIndex = GetParam().step;
    hud->tutorialHowToIndex = -1;  // the loop's first tick then shows count 0
    typeOut();
    touch();
    ASSERT_TRUE(hud->isScheduled(&EditorHud::updateTutorialHowTo));
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->getTextureFile(), "") << "no picture before the loop's first tick";
    const std::pair<const char*, char> letters[] = {
        {"tutorial1_1.png", 'a'}, {"tutorial1.png", 'b'}, {"tutorial10_0.png", 'c'}, {"tutorial10_1.png", 'd'}};
    std::string seen;
    for (int tick = 0; tick < 28; ++tick) {
        h.frames(6);  // 0.1 s
        char letter = '?';
        for (const auto& [file, l] : letters)
            if (picture()->getTextureFile() == file) letter = l;
        seen += letter;
    }
    EXPECT_EQ(seen, GetParam().cycle + GetParam().cycle);
    // Typing from the start again hides the box and stops the loop.
    hud->talkIndex = 0;
    step();
    EXPECT_FALSE(hud->tutorialHowTo->isVisible());
    EXPECT_FALSE(hud->isScheduled(&EditorHud::updateTutorialHowTo));
    EXPECT_TRUE(hud->tutorialNode->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Steps, EditorHowToLoopTest,
                         ::testing::Values(LoopCase{1, "aabbbbbbbbbbbb"}, LoopCase{10, "abcddddddddddd"}));

TEST_F(EditorTutorialTest, AStepAboveTenOnlyHidesTheTalkBox) {
    startBox("ok");
    hud->tutorialIndex = 11;
    typeOut();
    touch();
    EXPECT_FALSE(hud->tutorialNode->isVisible());
    ASSERT_NE(hud->tutorialHowTo, nullptr);
    EXPECT_TRUE(hud->tutorialHowTo->isVisible()) << "a box made by this tap is shown";
    EXPECT_EQ(picture()->getTextureFile(), "");
    // An existing box keeps its visibility.
    hud->tutorialHowTo->setVisible(false);
    hud->tutorialNode->setVisible(true);
    touch();
    EXPECT_FALSE(hud->tutorialHowTo->isVisible());
    EXPECT_FALSE(hud->isScheduled(&EditorHud::updateTutorialHowTo));
}

TEST_F(EditorTutorialTest, TheEndRemovesTheBoxAndStopsTyping) {
    startBox("ok");
    typeOut();
    hud->tutorialEnded = true;
    const auto children = hud->getChildrenCount();
    step();
    EXPECT_EQ(hud->tutorialNode, nullptr);
    EXPECT_EQ(hud->getChildrenCount(), children - 1);
    EXPECT_FALSE(hud->isScheduled(&EditorHud::talkBoxUpdate));
    touch();  // no box: only the A button runs
    EXPECT_EQ(hud->tutorialHowTo, nullptr);
}

}  // namespace
