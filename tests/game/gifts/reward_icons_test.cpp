// The reward popups and their flying icons: the hero slots, the resource row,
// the shares the icons carry, the one save after the last landing, and what a
// title that leaves with gems in the air credits.
#include "GiftsFixture.h"
#include "core/Scene.h"
#include "ui/Text.h"

namespace {

// The expected shares stand in icon order and add up to the amount. Whole division sets the common
// share and the last icon also takes the rest: 25 over 10 gives nine icons 2 each, 18 in all, and
// the last one 7.
struct ShareCase {
    int amount, icons;
    std::vector<int> shares;
};
void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.amount << " over " << c.icons; }

class IconSharesTest : public ::testing::TestWithParam<ShareCase> {};

// Catches a remainder dropped or put on the wrong icon: the tags add up to the prize.
TEST_P(IconSharesTest, TheLastIconCarriesTheRemainder) {
    EXPECT_EQ(RewardFlight::shares(GetParam().amount, GetParam().icons), GetParam().shares);
}

// 5 over 10 divides to 0, so nine icons carry nothing and the last carries all 5. A prize of 0
// still yields ten shares.
INSTANTIATE_TEST_SUITE_P(Amounts, IconSharesTest,
                         ::testing::Values(ShareCase{5, 5, {1, 1, 1, 1, 1}},
                                           ShareCase{100, 10, std::vector<int>(10, 10)},
                                           ShareCase{50, 10, std::vector<int>(10, 5)},
                                           ShareCase{25, 10, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
                                           ShareCase{5, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
                                           ShareCase{0, 10, std::vector<int>(10, 0)}));

class RewardPopupTest : public GiftsTest {
protected:
    // Returns the visible slots in child order, which the tests match by index against their
    // expected lists. The box must hold a ScrollView named "sv".
    std::vector<engine::Node*> slots(engine::Node* box) {
        std::vector<engine::Node*> found;
        auto* row = dynamic_cast<engine::ui::ScrollView*>(find(box, "sv"));
        for (engine::Node* child : row->getInnerContainer()->getChildren())
            if (child->getName() == "imgTemp" && child->isVisible()) found.push_back(child);
        return found;
    }
    // Icons are told apart by z order alone, each match adding 1. Another direct child of the
    // title at kIconZOrder would be counted too.
    int gemIconsFlying() {
        int count = 0;
        for (engine::Node* child : title->getChildren()) count += child->getLocalZOrder() == RewardFlight::kIconZOrder;
        return count;
    }
};

// levels and ranks run in parallel with one entry per expected slot, so both need the same length.
struct SlotCase {
    const char* units;
    std::vector<std::string> levels;
    std::vector<int> ranks;
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << '"' << c.units << '"'; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class HeroSlotsTest : public RewardPopupTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(HeroSlotsTest, OneSlotPerHeroWithItsLevelAndRankColour) {
    openPausedTitle();
    // The %s must reach the label unchanged, so the popup may not use this text as a format.
    ASSERT_NE(title->showUnitRewardPopup(GetParam().units, "verbatim %s text"), nullptr);
    engine::Node* box = popup(rewardPopup::kUnitPopupName);
    EXPECT_EQ(LayoutLookup::nodeText(find(box, "lblDescription")), "verbatim %s text");
    const std::vector<engine::Node*> found = slots(box);
    ASSERT_EQ(found.size(), GetParam().levels.size());
    for (size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(LayoutLookup::nodeText(find(found[k], "lblLevel")), GetParam().levels[k]);
        EXPECT_EQ(found[k]->getColor(), gm()->getRankColor(GetParam().ranks[k]));
    }
}

// The number after the slash is level + rank * 100, and the label shows the level plus one: 312 is
// rank 3, level 12, shown as LV.13. The empty pieces and the "x" make no slot.
INSTANTIATE_TEST_SUITE_P(Lists, HeroSlotsTest,
                         ::testing::Values(SlotCase{"_75/0", {"LV.1"}, {0}},  // the roulette's form
                                           SlotCase{"80/312_x_76/5", {"LV.13", "LV.6"}, {3, 0}}));

TEST_F(RewardPopupTest, AShortRowIsCentredAndALongOneScrolls) {
    openPausedTitle();
    title->showUnitRewardPopup("75/0_", "one");
    auto* row = dynamic_cast<engine::ui::ScrollView*>(find(popup(rewardPopup::kUnitPopupName), "sv"));
    const float width = row->getContentSize().width;
    // The cast cuts the fraction from the offset before 192 is added. With a width of 1001 the
    // offset is 404.5 - 110 = 294.5, cut to 294, and the slot stands at 486.
    EXPECT_FLOAT_EQ(slots(popup(rewardPopup::kUnitPopupName))[0]->getPositionX(),
                    192 + float(int((width - 192) / 2 - 110)));
    title->closePopup();
    title->showUnitRewardPopup("75/0_76/0_77/0_78/0_79/0_80/0_", "six");
    row = dynamic_cast<engine::ui::ScrollView*>(find(popup(rewardPopup::kUnitPopupName), "sv"));
    // Six slots lie five steps of 281 apart: 192 + 1405 + 140 = 1737.
    EXPECT_FLOAT_EQ(row->getInnerContainerSize().width, 192 + 281 * 5 + 140);
}

TEST_F(RewardPopupTest, TheGemPopupShowsOnlyGemsOnTheGoldRow) {
    openPausedTitle();
    title->showGemRewardPopup(25, "a gift");
    engine::Node* box = popup(Title::kGemPopupName);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTag(), 25);
    for (const char* hidden : {"imgGold", "lblGold", "imgTree", "lblTree"}) EXPECT_FALSE(find(box, hidden)->isVisible());
    EXPECT_EQ(find(box, "imgGem")->getPosition(), find(box, "imgGold")->getPosition());
    EXPECT_EQ(find(box, "lblGemCount")->getPosition(), find(box, "lblGold")->getPosition());
    EXPECT_EQ(LayoutLookup::nodeText(find(box, "lblGemCount")), "25");
}

// Catches a save per icon (and for a prize of 0, one per landing of nothing): one save, after the last.
TEST_F(RewardPopupTest, TheTotalsAreSavedOnceAfterTheLastGemLands) {
    openPausedTitle();
    // The second round starts with the 15 gems of the first, so the save count and gem total are
    // read afresh each time. A prize of 0 still flies ten icons and saves once.
    for (int amount : {15, 0}) {
        const size_t before = savesWith("gem=").size();
        const int gems = gm()->getGem();
        title->showPostPopup();  // the gem popup closes the popup beneath it too
        title->showGemRewardPopup(amount, "gift");
        title->closeGemRewardPopup();
        EXPECT_EQ(popup(Title::kGemPopupName), nullptr);
        EXPECT_EQ(popup(Title::kPostPopupName), nullptr);
        EXPECT_EQ(gemIconsFlying(), 10);
        h.advance(2.0);
        ASSERT_TRUE(settle());
        // Counted only after settling, so that a save sent too early would have arrived and be
        // seen.
        EXPECT_EQ(savesWith("gem=").size(), before) << amount;
        h.advance(0.2);
        ASSERT_TRUE(settle());
        EXPECT_EQ(gemIconsFlying(), 0);
        EXPECT_EQ(gm()->getGem(), gems + amount);
        EXPECT_EQ(title->gemRewardCount, 0);
        const std::vector<std::string> saves = savesWith("gem=");
        ASSERT_EQ(saves.size(), before + 1) << amount;
        EXPECT_NE(saves.back().find("gem=" + std::to_string(gems + amount) + "&gold=0&tree=0"), std::string::npos);
        EXPECT_EQ(serverField("gem"), std::to_string(gems + amount));
    }
}

// Catches gems lost in the air when the title leaves before they land.
TEST_F(RewardPopupTest, ATitleLeavingMidFlightCreditsEveryGemAndSavesOnce) {
    openPausedTitle();
    title->showGemRewardPopup(25, "gift");
    title->closeGemRewardPopup();
    h.advance(1.0);  // some icons still on their way, none landed
    EXPECT_EQ(gm()->getGem(), 0);
    h.run(engine::Scene::create());
    // Checked before any further frame: leaving the scene has to credit the gems itself.
    EXPECT_EQ(gm()->getGem(), 25);
    ASSERT_TRUE(settle());
    ASSERT_EQ(savesWith("gem=").size(), 1u);
    // The trailing & keeps a larger total such as 250 from matching.
    EXPECT_NE(savesWith("gem=")[0].find("gem=25&"), std::string::npos);
}

TEST_F(RewardPopupTest, AFewLandedBeforeTheTitleLeftAreNotCountedTwice) {
    openPausedTitle();
    title->showGemRewardPopup(25, "gift");
    title->closeGemRewardPopup();
    h.advance(1.95);  // the first icons are in
    const int landed = gm()->getGem();
    // Both bounds are needed to prove that the title leaves between two landings. If three icons
    // of 2 are in, leaving must add 19; adding the full 25 again would give 31.
    EXPECT_GT(landed, 0);
    EXPECT_LT(landed, 25);
    h.run(engine::Scene::create());
    EXPECT_EQ(gm()->getGem(), 25);
}

}  // namespace
