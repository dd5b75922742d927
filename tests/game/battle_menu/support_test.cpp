// The support offer: three packs by the stage's race column, a video choice
// asked of the host or refused with a toast, a watched video granted through
// the HUD's update (troops, the offer closed, the world resumed, the menu
// again), the colosseum's golden tickets, and the backdrop that closes it all.
#include <map>
#include <ostream>
#include <string>

#include "common/QuilLabel.h"
#include "game/battle_menu/BattleMenuFixture.h"
#include "platform/HostActivity.h"

using namespace engine;

namespace {

// Replaces the host's two video methods with lambdas that work on the fixture's own members, read
// at each call: a test steers the host through `videoAvailable`, even after SetUp, and reads the
// outcome from `videosShown`.
class SupportTest : public BattleMenuTest {
protected:
    void SetUp() override {
        BattleMenuTest::SetUp();
        HostActivity* host = HostActivity::getInstance();
        host->setMethod("isVideoAvailable", "()Z", [this](const HostArgs&) { return HostValue{videoAvailable}; });
        host->setMethod("showRewardedVideoAds", "()V", [this](const HostArgs&) {
            ++videosShown;
            return HostValue{};
        });
    }
    // The offer of a stage whose map has the six support points the largest pack needs.
    void offer(int stage) {
        // A failed ASSERT here returns from this helper alone; the calling test runs on.
        ASSERT_TRUE(startStage(stage));
        // Tops the map up to six and keeps the points it already has. The x comes from the count,
        // so an empty array gets 200, 260 and on to 500, and one with two points goes on at 320.
        while (world->supportPointArray->count() < 6)
            world->supportPointArray->addControlPoint(Vec2(200 + 60 * float(world->supportPointArray->count()), 200));
        hud->showSupportOffer();
        ASSERT_EQ(topName(), "supportOffer");
    }
    // Units of the player's side by type, filed or about to be.
    std::map<int, int> ownUnits() const {
        std::map<int, int> count;
        for (EnemyBase* unit : world->heroArray) ++count[unit->unitType];
        // Units of both sides wait in this list, so the side is checked here. Counting it as well
        // makes the result the same before and after a new unit is filed.
        for (EnemyBase* unit : world->unitsToCreateArray)
            if (unit->alliSide == Movable::kPlayerSide) ++count[unit->unitType];
        return count;
    }
    std::string toast() const {
        auto* label = dynamic_cast<QuilLabel*>(hud->getChildByTag(HudLayer::kToastTag));
        return label ? label->getString() : "";
    }

    bool videoAvailable = true;
    int videosShown = 0;
};

struct RaceCase {
    int stage;
    std::map<int, int> pack1;  // the troops of pack 1 by type
    friend void PrintTo(const RaceCase& c, std::ostream* os) { *os << "stage " << c.stage; }
};
class SupportRaceTest : public SupportTest, public ::testing::WithParamInterface<RaceCase> {};

// Stages 12 to 24 bring orcs, the others humans; the pack is spawned at the next step.
TEST_P(SupportRaceTest, APackBringsTheTroopsOfTheStagesRaceColumn) {
    const RaceCase& c = GetParam();
    offer(c.stage);
    EXPECT_TRUE(world->isPaused);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shown("card" + std::to_string(i))) << i;
    EXPECT_EQ(inTop("card1")->getChildrenCount(), 6u) << "three pictures of each type";
    const std::map<int, int> before = ownUnits();
    // Pack i goes by video index 4 + i, so 5 is pack 1, whose pictures were counted on card1.
    world->getSupportFromVideo(5);
    h.frames(1);
    std::map<int, int> added = ownUnits();
    // operator[] creates a lacking type at zero, so a type that vanished would show as negative.
    // With {0: 5} before and {0: 5, 1: 3, 2: 3} after, this leaves {0: 0, 1: 3, 2: 3}, and the
    // next loop drops the zero.
    for (auto& [type, n] : before) added[type] -= n;
    for (auto it = added.begin(); it != added.end();) it = it->second == 0 ? added.erase(it) : std::next(it);
    EXPECT_EQ(added, c.pack1);
}

// The stages sit on both sides of each border: 11 and 12, then 24 and 25.
INSTANTIATE_TEST_SUITE_P(Stages, SupportRaceTest,
                         ::testing::Values(RaceCase{11, {{1, 3}, {2, 3}}}, RaceCase{12, {{25, 3}, {26, 3}}},
                                           RaceCase{24, {{25, 3}, {26, 3}}}, RaceCase{25, {{1, 3}, {2, 3}}}));

TEST_F(SupportTest, AVideoChoiceAsksTheHostForThePacksVideo) {
    offer(4);
    ASSERT_TRUE(shown("btnSelect2"));
    EXPECT_EQ(inTop("btnVideo0"), nullptr) << "no ticket buttons outside the colosseum";
    tap("btnSelect2");
    EXPECT_EQ(videosShown, 1);
    EXPECT_EQ(gm->videoIndex, 6);
    EXPECT_FALSE(widget("btnSelect2")->isEnabled());
    EXPECT_EQ(topName(), "supportOffer") << "the offer waits for the video";
    EXPECT_EQ(toast(), "");
}

TEST_F(SupportTest, WithoutAVideoTheChoiceToastsAndStaysDisabled) {
    videoAvailable = false;
    offer(4);
    tap("card0");
    EXPECT_EQ(videosShown, 0);
    EXPECT_EQ(toast(), LanguageManager::getInstance()->getText("video not available"));
    EXPECT_FALSE(widget("card0")->isEnabled());
    EXPECT_TRUE(widget("card1")->isEnabled());
    EXPECT_EQ(topName(), "supportOffer");
}

TEST_F(SupportTest, AWatchedVideoGrantsThePackClosesTheOfferAndReopensTheMenu) {
    offer(4);
    // operator[] on the returned copy gives 0 when the stage has no unit of type 0, so the sum
    // below holds either way.
    const int workers = ownUnits()[0];
    tap("btnSelect0");
    gm->showVideoDone();  // the host's completion, routed at the next frame
    h.advance(0.25);      // and taken by the HUD's next update
    EXPECT_FALSE(hud->isVideoDone);
    // The count of one proves that the offer went: the top popup would be "menu" even with the
    // offer still beneath it.
    ASSERT_EQ(hud->popupArray.size(), 1u);
    EXPECT_EQ(topName(), "menu");
    EXPECT_TRUE(world->isPaused);
    h.frames(1);
    EXPECT_EQ(ownUnits()[0], workers + 4);
    // Resume closes that menu, and the battle goes on with the troops.
    tap("btnContinue");
    EXPECT_TRUE(hud->popupArray.empty());
    EXPECT_FALSE(world->isPaused);
}

TEST_F(SupportTest, OnlySupportVideosWaitForTheUpdate) {
    ASSERT_TRUE(startStage(4));
    for (int index : {1, 3, 7, 4, 6}) {
        gm->videoIndex = index;
        hud->isVideoDone = false;
        hud->videoDone();
        EXPECT_EQ(hud->isVideoDone, index >= 4 && index <= 6) << index;
    }
    // Index 6 leaves the flag set; clearing it keeps a later HUD update from taking it for a
    // watched video.
    hud->isVideoDone = false;
}

TEST_F(SupportTest, TheBackdropClosesTheOfferWithoutTroops) {
    offer(4);
    harness::tap(Vec2(5, hud->size.height - 5));
    EXPECT_TRUE(hud->popupArray.empty());
    EXPECT_FALSE(world->isPaused);
    EXPECT_EQ(world->finishedVideo, -1);
}

struct TicketCase {
    const char* name;
    bool stored;
    int tickets;
    bool bought;
    int left;
    const char* shownCount;
    friend void PrintTo(const TicketCase& c, std::ostream* os) { *os << c.name; }
};
class TicketTest : public SupportTest, public ::testing::WithParamInterface<TicketCase> {};

TEST_P(TicketTest, AGoldenTicketBuysAPackAtOnceInTheColosseum) {
    const TicketCase& c = GetParam();
    // Without a stored value the key's default counts, which is one ticket; a stored 0 is a
    // different case and means none.
    if (c.stored) storeKey::set(storeKey::kGoldenTicket, c.tickets);
    // Set before the offer opens, because the offer picks its buttons by it: video and ticket
    // buttons here, `btnSelect` ones elsewhere.
    gm->isColosseum = true;
    offer(0);
    EXPECT_EQ(inTop("btnSelect1"), nullptr);
    EXPECT_TRUE(shown("btnVideo1"));
    auto* count = dynamic_cast<QuilLabel*>(inTop("lblTickets"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getString(), c.shownCount);
    tap("btnTicket1");
    EXPECT_EQ(int(storeKey::get(storeKey::kGoldenTicket)), c.left);
    if (c.bought) {
        EXPECT_TRUE(hud->popupArray.empty());
        EXPECT_FALSE(world->isPaused);
        // A ticket ends the way a watched video does, with 4 + 1 = 5 as the finished index, though
        // the host showed nothing.
        EXPECT_EQ(world->finishedVideo, 5);
        EXPECT_EQ(videosShown, 0);
    } else {
        EXPECT_EQ(topName(), "supportOffer");
        EXPECT_FALSE(widget("btnTicket1")->isEnabled());
        EXPECT_TRUE(widget("btnTicket0")->isEnabled());
        EXPECT_EQ(toast(), "You have no golden ticket.");
        EXPECT_EQ(world->finishedVideo, -1);
    }
}

// Display and store part below zero: -3 shows as "0", buys nothing and stays -3, while 2 shows as
// "2" and drops to 1.
INSTANTIATE_TEST_SUITE_P(Tickets, TicketTest,
                         ::testing::Values(TicketCase{"none_stored_counts_one", false, 0, true, 0, "1"},
                                           TicketCase{"two", true, 2, true, 1, "2"},
                                           TicketCase{"none_left", true, 0, false, 0, "0"},
                                           TicketCase{"below_zero_is_none", true, -3, false, -3, "0"}),
                         [](const ::testing::TestParamInfo<TicketCase>& info) { return std::string(info.param.name); });

TEST_F(SupportTest, TheLastTicketIsSpentOnceAndTheNextChoiceIsRefused) {
    gm->isColosseum = true;
    offer(0);
    tap("btnTicket0");
    EXPECT_EQ(int(storeKey::get(storeKey::kGoldenTicket)), 0);
    // The purchase closed the offer, so it is opened again on the same stage; offer() would start
    // the stage anew. The stored 0 now counts instead of the default one.
    hud->showSupportOffer();
    tap("btnTicket2");
    EXPECT_EQ(toast(), "You have no golden ticket.");
    EXPECT_EQ(int(storeKey::get(storeKey::kGoldenTicket)), 0);
}

}  // namespace
