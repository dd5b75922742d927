// The reward boxes: the gem reward box's icons carry its amounts to the top
// bar, credited as each lands and saved once after the last; closed any other
// way, or left while icons fly, it credits everything at once. The lumber and
// gold boxes credit and save as they open.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "render/Sprite.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

class RewardTest : public EconomyBaseTest {
protected:
    // The tags of the icons flying now.
    std::vector<int> iconTags() const {
        std::vector<int> tags;
        for (const WeakPtr<RewardFlight>& flight : base->rewardFlights)
            if (const RewardFlight* f = flight.get())
                for (int share : f->sharesInFlight()) tags.push_back(share);
        return tags;
    }
    size_t savesNow() {
        settle();
        return saves().size();
    }
};

struct IconCase {
    int gems;
    std::vector<int> tags;
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << c.gems << " gems"; }

class IconTest : public RewardTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconTest, IconTagsAddUpToTheAmount) {
    const IconCase& c = GetParam();
    ASSERT_TRUE(openBase("7/0/14/15_"));
    base->showGemRewardMessageBox("reward", c.gems, 0, 0);
    Node* box = base->getChildByName("gemRewardMessageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(base->getPopup(), box);
    EXPECT_TRUE(ui::Helper::seekNodeByName(box, "imgGem")->isVisible()) << "the gem row shows even for 0";
    EXPECT_FALSE(ui::Helper::seekNodeByName(box, "imgGold")->isVisible());
    EXPECT_FALSE(ui::Helper::seekNodeByName(box, "lblTree")->isVisible());
    EXPECT_EQ(textIn(box, "lblGemCount"), std::to_string(c.gems));
    tapWidget(ui::Helper::seekNodeByName(box, "btnOk"));
    EXPECT_EQ(base->getChildByName("gemRewardMessageBox"), nullptr) << "closed at once";
    EXPECT_EQ(iconTags(), c.tags);
    EXPECT_EQ(gm->getGem(), 0) << "nothing before an icon lands";
    const size_t saved = savesNow();
    h.advance(2.1);
    EXPECT_EQ(base->rewardIconsInFlight(), 0);
    EXPECT_EQ(gm->getGem(), c.gems);
    const auto bodies = saves(saved + 1);
    ASSERT_EQ(bodies.size(), saved + 1) << "one save after the last icon";
    EXPECT_EQ(fieldsOf(bodies.back()), "gem=" + std::to_string(c.gems) + "&gold=0&tree=0");
}

INSTANTIATE_TEST_SUITE_P(Amounts, IconTest,
                         ::testing::Values(IconCase{0, std::vector<int>(10, 0)}, IconCase{1, {1}},
                                           IconCase{5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
                                           IconCase{25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}}),
                         [](const ::testing::TestParamInfo<IconCase>& info) {
                             return std::to_string(info.param.gems) + "Gems";
                         });

// Icons land on the action clock, 0.07 s apart after 1.4 s, each crediting its own share.
TEST_F(RewardTest, CreditsArriveAsTheIconsLand) {
    fund(100, 200, 3);
    ASSERT_TRUE(openBase("7/0/14/15_"));
    base->showGemRewardMessageBox("reward", 20, 1, 30);
    base->onCloseGemRewardMessageBox();
    EXPECT_EQ(base->rewardIconsInFlight(), 21) << "ten gems, one gold, ten lumber";
    const size_t saved = savesNow();
    h.advance(1.35);
    EXPECT_EQ(gm->getGem(), 3);
    h.advance(0.1);  // 1.45 s: the first of each has landed
    EXPECT_EQ(gm->getGem(), 5);
    EXPECT_EQ(gm->getCoin(), 101);
    EXPECT_EQ(gm->getTree(), 203);
    EXPECT_EQ(savesNow(), saved) << "not saved before the last";
    h.advance(0.7);
    EXPECT_EQ(gm->getGem(), 23);
    EXPECT_EQ(gm->getTree(), 230);
    EXPECT_EQ(base->gemRewardCount, 0);
    const auto bodies = saves(saved + 1);
    ASSERT_EQ(bodies.size(), saved + 1);
    EXPECT_EQ(fieldsOf(bodies.back()), "gem=23&gold=101&tree=230");
    EXPECT_EQ(record()["tree"], "230");
}

// The back key closes the box without its confirmation: everything is credited at once.
TEST_F(RewardTest, TheBackKeyCreditsEverything) {
    ASSERT_TRUE(openBase("7/0/14/15_"));
    base->showGemRewardMessageBox("reward", 7, 8, 9);
    const size_t saved = savesNow();
    harness::pressKey(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(base->getChildByName("gemRewardMessageBox"), nullptr);
    EXPECT_EQ(gm->getGem(), 7);
    EXPECT_EQ(gm->getCoin(), 8);
    EXPECT_EQ(gm->getTree(), 9);
    EXPECT_EQ(base->rewardIconsInFlight(), 0);
    const auto bodies = saves(saved + 1);
    EXPECT_EQ(fieldsOf(bodies.back()), "gem=7&gold=8&tree=9");
    h.advance(2.5);
    EXPECT_EQ(gm->getGem(), 7) << "credited once";
}

// Leaving the base with icons still flying credits the rest; a second box never drops the first's.
TEST_F(RewardTest, LeavingOrANewBoxCreditsWhatStillFlies) {
    ASSERT_TRUE(openBase("7/0/14/15_"));
    base->showGemRewardMessageBox("reward", 20, 0, 0);
    base->onCloseGemRewardMessageBox();
    h.advance(1.5);
    ASSERT_GT(gm->getGem(), 0);
    ASSERT_LT(gm->getGem(), 20);
    base->showGemRewardMessageBox("reward", 5, 0, 0);
    EXPECT_EQ(gm->getGem(), 20) << "the first box's rest";
    base->onCloseGemRewardMessageBox();
    h.advance(1.5);
    const size_t saved = savesNow();
    base->onBackClick();
    EXPECT_EQ(gm->getGem(), 25);
    const auto bodies = saves(saved + 1);
    EXPECT_EQ(fieldsOf(bodies.back()), "gem=25&gold=0&tree=0");
}

// The lumber and gold boxes credit and save as they open; their OK only closes them.
TEST_F(RewardTest, LumberAndGoldBoxesCreditAsTheyOpen) {
    fund(10, 20);
    ASSERT_TRUE(openBase("7/0/14/15_"));
    const size_t saved = savesNow();
    base->showTreeReward(300);
    EXPECT_EQ(gm->getTree(), 320);
    Node* box = base->getChildByName("treeRewardMessageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(textIn(box, "lblGemCount"), "300");
    EXPECT_EQ(textIn(box, "lblDescription"), text("reward"));
    EXPECT_EQ(ui::Helper::seekNodeByName(box, "imgGem"), nullptr) << "replaced by the lumber icon";
    EXPECT_FALSE(ui::Helper::seekNodeByName(box, "imgGold")->isVisible());
    tapWidget(ui::Helper::seekNodeByName(box, "btnOk"));
    EXPECT_EQ(base->getChildByName("treeRewardMessageBox"), nullptr);
    base->showGoldReward(40);
    EXPECT_EQ(gm->getCoin(), 50);
    harness::pressKey(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(gm->getCoin(), 50);
    // The two saves reach the server in the order the boxes opened.
    const std::vector<std::string> bodies = saves(saved + 2);
    ASSERT_EQ(bodies.size(), saved + 2);
    EXPECT_EQ(fieldsOf(bodies[saved]), "tree=320");
    EXPECT_EQ(fieldsOf(bodies[saved + 1]), "gold=50");
}

}  // namespace
