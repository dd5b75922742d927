// The base tutorial: the talk box types two bytes a step and never shows a
// broken character, a tap completes or advances a line, the last tap pays
// the reward once and the box goes at the next step; a done tutorial adds
// nothing. The big worker's popup closes on a tap on its shade or its box.
#include <ostream>
#include <string>

#include "RewardsFixture.h"
#include "base/Utf8.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

class TutorialTest : public RewardsTest {
protected:
    // A new player's first base: the starting base and its tutorial.
    BattleHud* openStartingBase() { return openBase(); }
    Label* talk() const { return base->tutorialNode ? base->tutorialNode->getChildByName<Label*>("lbl") : nullptr; }
    std::string shown() const { return talk() ? talk()->getString() : "(no box)"; }
    int boxes(const char* name) const { return named(base, name); }
    static int named(Node* parent, const char* name) {
        int n = 0;
        for (Node* child : parent->getChildren()) n += child->getName() == name;
        return n;
    }
};

struct TypingCase {
    int language;  // the selected language: 0 English, 8 Korean
    bool multiByte;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << "language " << c.language; }

class TypingTest : public TutorialTest, public ::testing::WithParamInterface<TypingCase> {};

// Each step shows two more bytes, cut back to the last whole character (on a multi-byte line some steps must).
TEST_P(TypingTest, EachStepTypesTwoBytesAndNeverABrokenCharacter) {
    storeKey::set(storeKey::kSelectedLanguage, GetParam().language);
    ASSERT_TRUE(openStartingBase());
    ASSERT_NE(base->tutorialNode, nullptr);
    EXPECT_EQ(base->tutorialIndex, 0);
    const std::string line = text("battle tutorial 0");
    ASSERT_EQ(base->talkText, line);
    ASSERT_GT(line.size(), 60u);
    bool cutInside = false;
    for (int k = 0; k < 25; ++k) {
        h.advance(0.1);
        const std::string now = shown();
        const size_t typed = size_t(base->talkIndex - 2);
        ASSERT_TRUE(utf8::isValid(now)) << "step " << k;
        ASSERT_EQ(line.compare(0, now.size(), now), 0) << "step " << k;
        ASSERT_LE(now.size(), typed);
        ASSERT_LT(typed - now.size(), 4u) << "at most one character waits";
        cutInside = cutInside || now.size() < typed;
    }
    EXPECT_EQ(cutInside, GetParam().multiByte);
}

INSTANTIATE_TEST_SUITE_P(Languages, TypingTest, ::testing::Values(TypingCase{0, false}, TypingCase{8, true}));

// A tap on a typing line shows it whole; the next tap brings the next line, its icon and the pop.
TEST_F(TutorialTest, ATapCompletesThenAdvances) {
    ASSERT_TRUE(openStartingBase());
    Node* box = base->tutorialNode->getChildByName("imgTalkBox");
    ASSERT_NE(box, nullptr);
    h.advance(0.3);
    tapWidget(box);
    h.advance(0.1);
    EXPECT_EQ(shown(), text("battle tutorial 0")) << "the whole line at the next step";
    EXPECT_EQ(base->tutorialIndex, 0);
    tapWidget(box);
    EXPECT_EQ(base->tutorialIndex, 1);
    EXPECT_EQ(base->talkText, text("battle tutorial 1"));
    EXPECT_EQ(named(base->tutorialNode, "sptIcon"), 1) << "the first line's icon gave way";
    auto* icon = base->tutorialNode->getChildByName<Sprite*>("sptIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("mine.png")));
    EXPECT_FLOAT_EQ(icon->getScale(), 2.0f) << "the mine is a sheet frame at twice its size";
    EXPECT_NE(base->tutorialNode->getChildByName("sptPop"), nullptr);
    h.advance(0.6);
    EXPECT_EQ(base->tutorialNode->getChildByName("sptPop"), nullptr) << "the pop removes itself";
}

// After the eleventh line the tap pays 100 gems, 3000 gold and 3000 lumber once and the box goes.
TEST_F(TutorialTest, TheLastTapPaysTheRewardOnceAndTheBoxGoes) {
    ASSERT_TRUE(openStartingBase());
    for (int line = 0; line < BattleHud::kTutorialLines; ++line) {
        base->onTutorialBoxClick();  // complete
        base->onTutorialBoxClick();  // next
    }
    EXPECT_TRUE(storeKey::get(storeKey::kBattleTutorialDone));
    EXPECT_TRUE(base->tutorialEnded);
    Node* reward = popup("gemRewardMessageBox");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(textOf(in(reward, "lblGemCount")), "100");
    EXPECT_EQ(textOf(in(reward, "lblGold")), "3000");
    EXPECT_EQ(textOf(in(reward, "lblTree")), "3000");
    base->onTutorialBoxClick();
    EXPECT_EQ(boxes("gemRewardMessageBox"), 1) << "a tap before the box goes pays nothing more";
    h.advance(0.15);
    EXPECT_EQ(base->tutorialNode, nullptr);
    EXPECT_EQ(boxes("tutorialNode"), 0);
    tapWidget(in(reward, "btnOk"));
    h.advance(2.5);
    EXPECT_EQ(gm->getGem(), 100);
    EXPECT_EQ(gm->getCoin(), 3000);
    EXPECT_EQ(gm->getTree(), 3000);
}

// A done tutorial adds nothing to the page.
TEST_F(TutorialTest, ADoneTutorialAddsNothing) {
    storeKey::set(storeKey::kBattleTutorialDone, true);
    ASSERT_TRUE(openStartingBase());
    base->checkTutorial();
    EXPECT_EQ(base->tutorialNode, nullptr);
    EXPECT_EQ(boxes("tutorialNode"), 0);
}

// The big worker's popup: the text at once, the mirrored worker, closed by a tap on the shade or the box.
class BigWorkerTest : public TutorialTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BigWorkerTest, ATapOnTheShadeOrTheBoxClosesIt) {
    ASSERT_TRUE(openArmy("_"));
    base->showTutorialWithBigWorker("Every raid is listed here.");
    Node* explanation = popup("bigWorkerTutorial");
    ASSERT_NE(explanation, nullptr);
    EXPECT_EQ(stack(), (std::vector<std::string>{"bigWorkerTutorial"}));
    auto* label = explanation->getChildByName<Label*>("lbl");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Every raid is listed here.");
    auto* worker = explanation->getChildByName<SkeletonAnimation*>("workerBigStand");
    ASSERT_NE(worker, nullptr);
    EXPECT_FLOAT_EQ(worker->getScaleX(), -1.5f);
    EXPECT_FLOAT_EQ(worker->getScaleY(), 1.5f);
    tapWidget(explanation->getChildByName(GetParam()));
    EXPECT_EQ(popup("bigWorkerTutorial"), nullptr);
    EXPECT_TRUE(base->popupArray.empty());
}

INSTANTIATE_TEST_SUITE_P(Taps, BigWorkerTest, ::testing::Values("imgShade", "imgTalkBox"));

}  // namespace
