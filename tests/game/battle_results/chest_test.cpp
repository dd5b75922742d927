// The campaign chest over the win popup: when a won stage offers it (its
// chapter's turn, 3 hours after the chapter's last chest, a set server clock,
// never in the colosseum), the offer using the chest up, the draws by table
// and seed, the gems saved once, the month's event item, and the popup's
// opening, rewards and OK through real taps.
#include <cstdlib>
#include <ostream>

#include "BattleResultsFixture.h"
#include "common/CampaignChest.h"
#include "support/Input.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

// Prepares a chapter's stored chest state, wins a stage and looks into the popup. The rewards come
// from std::rand, so a test that needs known draws seeds it right before onOpenCampaignChest;
// another draw in between would shift the sequence.
class ChestTest : public BattleResultsTest {
protected:
    // Stores the chapter's last chest time relative to kNow. Negative hours put it ahead of the
    // clock: -2 stores kNow + 7200.
    void chestTakenAgo(int chapter, double hours) {
        gm->saveTime(storeKey::kCampaignChestTime.nameOf(chapter).c_str(), kNow - std::time_t(hours * 3600));
    }
    // Null both when no chest was offered and after it was closed, so one helper serves both
    // checks.
    Node* chest() const { return hud ? hud->getChildByName(campaignChest::kName) : nullptr; }
    Node* inChest(const std::string& name) const {
        return chest() ? ui::Helper::seekNodeByName(chest(), name) : nullptr;
    }
    // The centre of a widget of the chest on the screen.
    Vec2 onScreen(Node* node) const {
        // The middle in the node's own space is converted through its parents, so the point is
        // right wherever the popup stands at that moment.
        const Size box = node->getContentSize();
        return node->convertToWorldSpace(Vec2(box.width / 2, box.height / 2));
    }
    // A won stage with the server clock at kNow.
    void win(int stage) {
        // The clock has to be set before the battle ends: a win without it offers no chest.
        setServerClock(kNow);
        startStage(stage);
        ASSERT_TRUE(world);
        world->endGame(true);
    }
    // A seed whose first three draws satisfy `wanted`.
    template <class Wanted>
    static unsigned seedWhere(Wanted wanted) {
        // Searches for a seed because the sequence std::rand gives for a seed differs between C
        // libraries. The search leaves the generator in use, so the caller must seed again with
        // the result. 0 is not among the seeds tried and means that none fitted.
        for (unsigned seed = 1; seed < 1000000; ++seed) {
            std::srand(seed);
            // Declarators in one declaration are evaluated from left to right, so a, b and c are
            // the first, second and third draw.
            const int a = std::rand() % 100, b = std::rand() % 100, c = std::rand() % 100;
            if (wanted(a, b, c)) return seed;
        }
        return 0;
    }
};

// Tries both ends of each range, where a shifted limit would show: 0 to 19 is gold, 20 to 49
// lumber, 50 to 89 the event item and 90 to 99 gems.
TEST(ChestDrawTest, TheDrawTableSplitsAHundredByReward) {
    const std::pair<int, campaignChest::Reward> cases[] = {
        {0, campaignChest::kGoldReward},       {19, campaignChest::kGoldReward},
        {20, campaignChest::kLumberReward},    {49, campaignChest::kLumberReward},
        {50, campaignChest::kEventItemReward}, {89, campaignChest::kEventItemReward},
        {90, campaignChest::kGemReward},       {99, campaignChest::kGemReward}};
    for (const auto& [draw, reward] : cases) EXPECT_EQ(campaignChest::rewardOf(draw), reward) << draw;
}

struct OfferCase {
    const char* name;
    int stage;
    int turn;           // the chapter's stored chest position
    double hoursAgo;    // since the chapter's last chest; negative: never taken
    bool clockSet;
    bool colosseum;
    bool won;
    bool offered;
    // One more than turn when the chest is offered, otherwise the same.
    int turnAfter;
    friend void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }
};

class ChestOfferTest : public ChestTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ChestOfferTest, AWonStageOnItsChaptersTurnOffersTheChestEveryThreeHours) {
    const OfferCase& c = GetParam();
    // Twelve stages make a chapter, so stage 13 is position 1 of chapter 1. A user map has a
    // negative stage and no chapter; chapter 0 stands in to check that its keys are left alone.
    const int chapter = c.stage >= 0 ? c.stage / 12 : 0;
    storeKey::set(storeKey::kCampaignChestStage, c.turn, chapter);
    if (c.hoursAgo >= 0) chestTakenAgo(chapter, c.hoursAgo);
    // The stage is started here without win(), which would set the clock in every case.
    if (c.clockSet) setServerClock(kNow);
    startStage(c.stage);
    ASSERT_TRUE(world);
    gm->isColosseum = c.colosseum;
    // Read before the end of the battle, as a win that offers nothing must leave this value as it
    // was, even where no time had been stored.
    const std::time_t before = gm->getSavedTime(storeKey::kCampaignChestTime.nameOf(chapter).c_str());
    world->endGame(c.won);
    EXPECT_EQ(chest() != nullptr, c.offered);
    EXPECT_EQ(storeKey::get(storeKey::kCampaignChestStage, chapter), c.turnAfter);
    const std::time_t after = gm->getSavedTime(storeKey::kCampaignChestTime.nameOf(chapter).c_str());
    EXPECT_EQ(after, c.offered ? kNow : before) << "the offer notes its time, whether opened or not";
    if (c.offered) {
        EXPECT_EQ(chest()->getLocalZOrder(), 200);
        EXPECT_FLOAT_EQ(chest()->getPositionX(), hud->size.width / 2 - chest()->getContentSize().width / 2);
        EXPECT_EQ(inChest("btnOpen")->getOpacity(), 0);
        for (const char* place : {"imgPos0", "imgPos1", "imgPos2"}) EXPECT_EQ(inChest(place)->getOpacity(), 0);
    }
}

// Stage 23 is position 11 of chapter 1, and its chest moves the turn to 12. Positions run from 0
// to 11, so no stage matches 12 and the chapter offers no further chest, which the case of stage
// 12 shows. The remaining refusals differ from the first case in one condition each.
INSTANTIATE_TEST_SUITE_P(
    Wins, ChestOfferTest,
    ::testing::Values(
        OfferCase{"stage_13_on_its_turn_after_4_hours", 13, 1, 4, true, false, true, true, 2},
        OfferCase{"the_same_win_after_2_hours", 13, 1, 2, true, false, true, false, 1},
        OfferCase{"out_of_turn", 13, 2, 4, true, false, true, false, 2},
        OfferCase{"the_first_chest_of_the_game", 0, 0, -1, true, false, true, true, 1},
        OfferCase{"the_chapters_last_stage", 23, 11, 5, true, false, true, true, 12},
        OfferCase{"after_the_chapters_last_chest", 12, 12, 5, true, false, true, false, 12},
        OfferCase{"a_colosseum_win", 13, 1, 4, true, true, true, false, 1},
        OfferCase{"a_lost_stage", 13, 1, 4, true, false, false, false, 1},
        OfferCase{"before_the_server_clock_is_known", 13, 1, 4, false, false, true, false, 1},
        OfferCase{"a_user_map", -5, 0, -1, true, false, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A chest time over an hour ahead (the clock was set back) starts the wait again from now.
TEST_F(ChestTest, AChestTimeFarAheadIsResetAndTheChapterWaits) {
    // Stage 13 is on its turn in chapter 1, so the stored time alone stands in the way of the
    // offer.
    storeKey::set(storeKey::kCampaignChestStage, 1, 1);
    chestTakenAgo(1, -2);  // two hours "in the future"
    win(13);
    EXPECT_EQ(chest(), nullptr);
    EXPECT_EQ(gm->getSavedTime(storeKey::kCampaignChestTime.nameOf(1).c_str()), kNow);
    // Exactly the full interval is left. Had the time two hours ahead been kept, the wait would
    // have been five hours and not three.
    EXPECT_EQ(gm->getTimeLeftForCampaignChest(1), GameManager::kCampaignChestInterval);
}

TEST_F(ChestTest, TheDrawsFollowRandAndAreGrantedAtOnce) {
    win(0);
    ASSERT_TRUE(chest());
    // The test draws with this seed first to work out what to expect, then seeds again so that the
    // popup gets the same three numbers. This holds as long as the popup takes one rand() per
    // reward, in order, and nothing else draws in between.
    const unsigned seed = 20240611;
    std::srand(seed);
    int gold = 0, lumber = 0, items = 0, gems = 0;
    const char* frames[3];
    for (const char*& frame : frames) {
        // A reward drawn twice counts twice: two gold draws and a gem draw give 300 gold and 10
        // gems.
        switch (campaignChest::rewardOf(std::rand() % 100)) {
            case campaignChest::kGoldReward: gold += 150; frame = "goldIcon.png"; break;
            case campaignChest::kLumberReward: lumber += 100; frame = "lumberIcon.png"; break;
            case campaignChest::kEventItemReward: ++items; frame = "uiBox.png"; break;
            case campaignChest::kGemReward: gems += 10; frame = "gemIcon.png"; break;
        }
    }
    std::srand(seed);
    hud->onOpenCampaignChest();
    // No time has been advanced since the chest was opened, so the grants do not depend on the
    // opening animation. The totals are compared directly because the player starts with nothing.
    EXPECT_EQ(gm->getCoin(), gold);
    EXPECT_EQ(gm->getTree(), lumber);
    EXPECT_EQ(gm->getGem(), gems);
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventProgress, 1), items);
    for (int i = 0; i < 3; ++i) {
        auto* shown = dynamic_cast<ui::ImageView*>(inChest("reward" + std::to_string(i)));
        ASSERT_TRUE(shown) << i;
        EXPECT_EQ(shown->getTextureFile(), frames[i]) << i;
        EXPECT_EQ(shown->getPosition(), inChest("imgPos" + std::to_string(i))->getPosition()) << i;
    }
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(inChest("imgChest"))->getTextureFile(), "chestWoodOpen.png");
}

TEST_F(ChestTest, ThreeGemDrawsAddThirtyGemsSavedOnce) {
    win(0);
    // About one seed in a thousand gives three draws of 90 or more, well within the range
    // searched.
    const unsigned seed = seedWhere([](int a, int b, int c) { return a >= 90 && b >= 90 && c >= 90; });
    ASSERT_NE(seed, 0u);
    std::srand(seed);
    hud->onOpenCampaignChest();
    EXPECT_EQ(gm->getGem(), 30);
    // Three grants of 10 gems end in a single save that carries the sum.
    const auto saves = posts("saveuser");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NE(saves[0].body.find("gem=30"), std::string::npos) << saves[0].body;
    // Waits for all requests, so a second save that arrived late would be counted as well.
    EXPECT_EQ(postsSoFar("saveuser"), 1u);
}

TEST_F(ChestTest, DrawsWithoutGemsSaveNothing) {
    win(0);
    const unsigned seed = seedWhere([](int a, int b, int c) { return a < 90 && b < 90 && c < 90; });
    std::srand(seed);
    hud->onOpenCampaignChest();
    EXPECT_EQ(gm->getGem(), 0);
    EXPECT_EQ(postsSoFar("saveuser"), 0u);
}

struct MonthCase {
    const char* name;
    // Picks the month: the picture's number is the month counted from 1, so March shows
    // eventItem3.png.
    std::time_t serverTime;
    const char* picture;
    Size size;  // 0 x 0: the layout's
    friend void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }
};

class EventItemTest : public ChestTest, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(EventItemTest, TheEventItemShowsTheMonthsPicture) {
    const MonthCase& c = GetParam();
    // Sets its own time and does not go through win(), which would put the clock back to kNow and
    // so to November.
    setServerClock(c.serverTime);
    startStage(0);
    world->endGame(true);
    ASSERT_TRUE(chest());
    auto* icon = dynamic_cast<ui::ImageView*>(inChest("imgIcon"));
    // Taken before the chest opens, because the icon shown with the reward may be given another
    // size.
    const Size layoutSize = icon->getContentSize();
    // The first draw alone has to be the event item, as only reward0 is looked at below.
    const unsigned seed = seedWhere([](int a, int, int) { return a >= 50 && a < 90; });
    std::srand(seed);
    hud->onOpenCampaignChest();
    // The search begins at reward0 and not at the popup, whose layout has an imgIcon of its own.
    auto* shown = dynamic_cast<ui::ImageView*>(ui::Helper::seekNodeByName(inChest("reward0"), "imgIcon"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getTextureFile(), c.picture);
    EXPECT_EQ(shown->getContentSize(), c.size.width > 0 ? c.size : layoutSize);
}

INSTANTIATE_TEST_SUITE_P(Months, EventItemTest,
                         ::testing::Values(MonthCase{"march", 1710000000, "eventItem3.png", Size(75, 76)},
                                           MonthCase{"december", 1702000000, "eventItem12.png", Size(73, 88)},
                                           MonthCase{"april_keeps_the_layouts_size", 1713000000,
                                                     "eventItem4.png", Size(0, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole popup through taps: the chest opens, the rewards come out one after another, OK rises
// into view and closes the chest, leaving the win popup.
TEST_F(ChestTest, TheChestOpensByTapAndItsOkLeavesTheWinPopup) {
    win(0);
    ASSERT_TRUE(chest());
    Node* ok = inChest("btnOk");
    // OK starts below its final place. The starting height is noted so that the rise of 650 can be
    // checked without knowing the layout's numbers.
    const float okY = ok->getPositionY();
    harness::tap(onScreen(inChest("btnOpen")));
    EXPECT_FALSE(dynamic_cast<ui::Widget*>(inChest("btnOpen"))->isEnabled()) << "the chest opens once";
    h.advance(1.3);
    EXPECT_EQ(inChest("reward0"), nullptr) << "still opening";
    h.advance(0.2);  // the opening took 1.4 s
    ASSERT_TRUE(inChest("reward2"));
    EXPECT_GT(inChest("reward0")->getOpacity(), 0);
    EXPECT_EQ(inChest("reward2")->getOpacity(), 0) << "the last shows a second later";
    h.advance(1.0);
    EXPECT_GT(inChest("reward2")->getOpacity(), 0);
    h.advance(0.8);
    EXPECT_FLOAT_EQ(ok->getPositionY(), okY + 650);
    // The point is worked out anew, since OK has moved since the chest was offered.
    harness::tap(onScreen(ok));
    EXPECT_EQ(chest(), nullptr);
    EXPECT_TRUE(winPopup());
    EXPECT_EQ(gm->getHudLayer(), hud);
}

TEST_F(ChestTest, AChestClosedUnopenedGivesNothingAndIsUsedUp) {
    storeKey::set(storeKey::kCampaignChestStage, 0, 0);
    win(0);
    ASSERT_TRUE(chest());
    // Closes the popup without opening it. The rewards are drawn on opening, so nothing is
    // granted, while the turn and the time were already stored when the win made the offer.
    hud->onOkCampaignChestClick();
    EXPECT_EQ(chest(), nullptr);
    EXPECT_EQ(gm->getCoin() + gm->getTree() + gm->getGem(), 0);
    EXPECT_EQ(storeKey::get(storeKey::kCampaignChestStage, 0), 1);
    EXPECT_EQ(gm->getTimeLeftForCampaignChest(0), GameManager::kCampaignChestInterval);
}

}  // namespace
