// The title's colosseum: the day's ranking and the own row, the league bands,
// the free play and the tickets over a day, the hourly ticket video, and a
// league placement paid once even when the popup opens again.
#include "../title/TitleFixture.h"
#include <atomic>

#include "servers/BlockingClient.h"
#include "ui/ScrollView.h"

namespace {

using engine::Node;

// Plays the title's colosseum against a loopback server that holds one record, the player's own,
// with the device storing the same name, id and key. A test sets what it needs stored or scripted
// first, since opening the popup sends the requests and pays any placement.
class ColosseumTest : public TitleTest {
protected:
    // Reads `placement` into the server's record, so a derived fixture has to set it before
    // calling this.
    void SetUp() override {
        TitleTest::SetUp();
        const auto record = server.players().add("Ann", {{"arena_reward", placement}});
        storeKey::set(storeKey::kPlayerName, std::string("Ann"));
        storeKey::set(storeKey::kSavedId, record.id);
        storeKey::set(storeKey::kRecordId, record.rid);
        tsm()->requestedID = record.id;
        // The server's clock runs with the device's from the time goOnline sets (2026-03-10 12:00:00).
        server.setClock([this] { return serverNow.load(); });
        goOnline();
    }
    // The colosseum on a fresh title, its ranking and placement asked for and answered.
    Node* openColosseum() {
        if (!openTitle()) return nullptr;
        // The title's own first record query is answered before the popup pays anything.
        waitFor([&] { return tsm()->isInitUserDataReceived && settle(); });
        title->showColosseum();
        Node* popup = title->getChildByName("colosseum");
        // The baseline for the wait below: only a further placement request ends it, so one left
        // from an earlier opening in the same test does not count.
        const size_t asked = placementRequests();
        waitFor([&] { return placementRequests() > asked && settle(); });
        h.frames(3);
        return popup;
    }
    // The placement requests sent so far.
    size_t placementRequests() {
        size_t n = 0;
        // Adds 1 for a body that carries the field and 0 for any other getuserdata request.
        for (const auto& request : requestsFor("/mb/getuserdata/")) n += request.body.find("arena_reward=1") != std::string::npos;
        return n;
    }
    Node* colosseum() { return title ? title->getChildByName("colosseum") : nullptr; }
    std::string label(Node* root, const char* name) { return LayoutLookup::nodeText(find(root, name)); }
    // The visible rows from the top down: a higher y is higher on screen, so the sort is
    // descending. Empty when the view is not found.
    std::vector<Node*> rankRows(Node* popup) {
        std::vector<Node*> rows;
        auto* view = dynamic_cast<engine::ui::ScrollView*>(find(popup, "scView"));
        if (!view) return rows;
        for (Node* child : view->getChildren())
            if (child->isVisible()) rows.push_back(child);
        std::sort(rows.begin(), rows.end(), [](Node* a, Node* b) { return a->getPositionY() > b->getPositionY(); });
        return rows;
    }

    // Moves the device's clock and the server's together.
    void passTime(double seconds) {
        deviceSeconds += seconds;
        // The cast drops fractions of a second, so whole seconds are passed to keep the two clocks
        // in step.
        serverNow += std::time_t(seconds);
    }

    // The record's arena_reward, as "place_players" with the place counted from 0. "0" is no valid
    // placement, so nothing is paid by default.
    std::string placement = "0";
    // Atomic, so the server's clock callback can read it while the test moves it.
    std::atomic<std::time_t> serverNow{1773144000};  // 2026-03-10 12:00:00, as goOnline sets it
};

TEST_F(ColosseumTest, AFreshPlayerSeesOneTicketTheBeginnerLeagueAndAFreePlay) {
    Node* popup = openColosseum();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(popup, "lblTicketCount"), "1");
    EXPECT_EQ(label(popup, "lblLeague"), text("BEGINNER") + " #3");
    EXPECT_EQ(label(find(popup, "btnPlay"), "lblTicketCost"), text("free"));
    EXPECT_EQ(requestsFor("/mb/getarnrank/").size(), 1u);
    EXPECT_TRUE(rankRows(popup).empty());
    EXPECT_TRUE(find(popup, "lblRecommend")->isVisible());
    EXPECT_EQ(label(popup, "lblRecommend"), text("challenge arena"));
    EXPECT_EQ(label(find(popup, "imgYou"), "lblName"), text("play colosseum"));
    EXPECT_FALSE(find(find(popup, "imgYou"), "lblRecord")->isVisible());
    // Further frames with the popup open would show a request repeated by the update.
    h.frames(30);
    EXPECT_EQ(requestsFor("/mb/getarnrank/").size(), 1u) << "asked once an opening";
    EXPECT_EQ(title->getChildByName("colosseumReward"), nullptr);
}

TEST_F(ColosseumTest, TheRankingListsItsRowsAndTheOwnPlace) {
    // Each entry is name_seconds and ends with a comma. "you" counts from 0, so 4 is shown as
    // place 5, and 4 * 100 / 50 gives the 8%.
    server.script("/mb/getarnrank/",
                  loopback::HttpReply::json(R"({"names":"a_75,b_x,c_90,","total":50,"you":4})"));
    storeKey::set(storeKey::kColosseumScore, 80);
    Node* popup = openColosseum();
    ASSERT_NE(popup, nullptr);
    const auto rows = rankRows(popup);
    ASSERT_EQ(rows.size(), 2u) << "the entry without a number of seconds is skipped";
    EXPECT_EQ(label(rows[0], "lblName"), "1. a");
    EXPECT_EQ(label(rows[0], "lblRecord"), gm()->getTimeLeftInString(75));
    // The skipped entry takes no number either: c follows a as 2, not 3.
    EXPECT_EQ(label(rows[1], "lblName"), "2. c");
    EXPECT_EQ(label(rows[1], "lblRecord"), gm()->getTimeLeftInString(90));
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 610);
    EXPECT_EQ(label(find(popup, "imgYou"), "lblName"), "5. Ann (" + text("top") + "8%)");
    // The own time comes from the score stored on the device; the reply gives only the place.
    EXPECT_EQ(label(find(popup, "imgYou"), "lblRecord"), gm()->getTimeLeftInString(80));
}

TEST_F(ColosseumTest, APlaceOutsideTheTotalIsNoPlace) {
    // Place 7 of 3 players cannot be. The own row falls back to the invitation to play, and the
    // stored score of 80 is reset to 0.
    server.script("/mb/getarnrank/", loopback::HttpReply::json(R"({"names":"a_75,","total":3,"you":7})"));
    storeKey::set(storeKey::kColosseumScore, 80);
    Node* popup = openColosseum();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(find(popup, "imgYou"), "lblName"), text("play colosseum"));
    EXPECT_EQ(storeKey::get(storeKey::kColosseumScore), 0);
}

// One placement and the band it must fall in; `place` counts from 0, so 49 is the last of 50.
struct BandCase {
    int place, players, percent;
    const char* key;
    int tickets, gems;
};
class LeagueBandTest : public ::testing::TestWithParam<BandCase> {};
TEST_P(LeagueBandTest, PaysByPercentile) {
    const Title::LeagueBand band = Title::leagueBand(GetParam().place, GetParam().players);
    EXPECT_EQ(band.percent, GetParam().percent);
    EXPECT_STREQ(band.key, GetParam().key);
    EXPECT_EQ(band.tickets, GetParam().tickets);
    EXPECT_EQ(band.gems, GetParam().gems);
}
// The percentage is place * 100 / players, and a band's upper bound belongs to the next band:
// place 4 of 50 is 8% and still top 10, place 5 is exactly 10% and already top 30. The same step
// comes at 30% between places 14 and 15.
INSTANTIATE_TEST_SUITE_P(Raids, LeagueBandTest,
                         ::testing::Values(BandCase{0, 50, 0, "colosseum top 1", 20, 50},
                                           BandCase{4, 50, 8, "colosseum top 10", 12, 30},
                                           BandCase{5, 50, 10, "colosseum top 30", 6, 20},
                                           BandCase{14, 50, 28, "colosseum top 30", 6, 20},
                                           BandCase{15, 50, 30, "colosseum top 100", 1, 10},
                                           BandCase{49, 50, 98, "colosseum top 100", 1, 10}));

TEST(LeaguePlacementTest, OnlyAPlaceWithinItsPlayersCounts) {
    int place = -1, players = -1;
    EXPECT_TRUE(Title::readLeaguePlacement("4_50", place, players));
    EXPECT_EQ(place, 4);
    EXPECT_EQ(players, 50);
    // With places counted from 0, "50_50" is one past the last player, and "0_0" has no players to
    // divide by. Missing, extra or non-numeric parts are refused as well.
    for (const char* bad : {"", "0", "4", "4_50_1", "x_50", "4_y", "50_50", "-1_50", "0_0", "4_50x"})
        EXPECT_FALSE(Title::readLeaguePlacement(bad, place, players)) << bad;
}

class PaidPlacementTest : public ColosseumTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which copies it into the server's record.
        placement = "4_50";
        ColosseumTest::SetUp();
    }
};

TEST_F(PaidPlacementTest, IsPaidOnceAcrossTheReopen) {
    // Taken before the opening, because the opening itself pays the reward.
    const int gems = gm()->getGem();
    Node* popup = openColosseum();
    ASSERT_NE(popup, nullptr);
    Node* result = title->getChildByName("colosseumReward");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(label(result, "lblDescription"), text("colosseum top 10"));
    EXPECT_EQ(label(result, "lblRank"), text("rank") + " 5/50");
    // The popup shows one more than the band's percentage: 4 * 100 / 50 is 8, shown as 9.
    EXPECT_EQ(label(result, "lblPercent"), text("top") + " 9%");
    EXPECT_EQ(label(result, "lblTicketCount"), "12");
    EXPECT_EQ(label(result, "lblGemCount"), "30");
    // The fresh player's one ticket plus the band's 12.
    EXPECT_EQ(storeKey::get(storeKey::kGoldenTicket), 13);
    EXPECT_EQ(label(popup, "lblTicketCount"), "13");
    EXPECT_EQ(gm()->getGem(), gems + 30);
    EXPECT_TRUE(storeKey::get(storeKey::kGoldenTicketFree));
    waitFor([&] { return !requestsFor("/mb/saveuser/").empty(); });
    const std::string save = requestsFor("/mb/saveuser/").back().body;
    // The new totals and the cleared placement travel in one save, so the server does not keep a
    // placement whose reward is already in the totals.
    EXPECT_NE(save.find("gem=" + std::to_string(gems + 30) + "&arena_reward=0&golden_ticket=13&arena_clr_cnt=0"),
              std::string::npos)
        << save;

    // The server answers the placement again, as if the clearing save had not reached it.
    loopback::BlockingClient poster(server.port());
    poster.post("saveuser", "_id=" + storeKey::get(storeKey::kRecordId) + "&arena_reward=4_50");
    // Counted before the close, since closing reopens the colosseum and that asks for the
    // placement again.
    const size_t asked = placementRequests();
    title->onCloseColosseumResult();  // both popups close, the colosseum opens afresh
    waitFor([&] { return placementRequests() > asked && settle(); });
    h.frames(3);
    EXPECT_EQ(title->getChildByName("colosseumReward"), nullptr) << "not paid again";
    EXPECT_EQ(storeKey::get(storeKey::kGoldenTicket), 13);
    EXPECT_EQ(gm()->getGem(), gems + 30);
    EXPECT_EQ(childrenNamed("colosseum"), 1);
}

TEST_F(ColosseumTest, TheFreePlayAndTheTicketsOverADay) {
    // Opens the colosseum, reads the price on the button, then presses it and returns that price.
    // The calls build on each other: tickets and the free play carry over from one to the next.
    auto play = [&] {
        Node* popup = openColosseum();
        if (!popup) return std::string("(no popup)");
        const std::string cost = label(find(popup, "btnPlay"), "lblTicketCost");
        title->onPlayColosseum(find(popup, "btnPlay"));
        // No title layer means the play was accepted. The fade then has to finish, and the
        // fixture's pointer is cleared so that nothing uses the title that was left.
        if (!gm()->titleLayer) {
            h.advance(2.2);  // the fade to the battle runs out
            title = nullptr;
        }
        return cost;
    };
    EXPECT_EQ(play(), text("free"));
    EXPECT_EQ(storeKey::get(storeKey::kGoldenTicket), 1) << "the free play spends no ticket";
    EXPECT_TRUE(gm()->isColosseum);
    EXPECT_EQ(gm()->titleLayer, nullptr) << "left for the battle";

    EXPECT_EQ(play(), "1");
    EXPECT_EQ(storeKey::get(storeKey::kGoldenTicket), 0);

    // The label still asks for one ticket, but none is left, so the press is refused and the count
    // stays at 0 instead of going negative.
    EXPECT_EQ(play(), "1");
    EXPECT_EQ(storeKey::get(storeKey::kGoldenTicket), 0);
    EXPECT_NE(gm()->titleLayer, nullptr) << "no ticket: nothing starts";
    EXPECT_FALSE(storeKey::get(storeKey::kGoldenTicketFree));

    passTime(86400);  // the next server day
    EXPECT_EQ(play(), text("free"));
    EXPECT_EQ(gm()->titleLayer, nullptr);
}

// After a league result the label reads "free" on a day whose free play is used; that play is free too.
TEST_F(ColosseumTest, WhatTheLabelSaysIsWhatThePlayCosts) {
    // The two stored values disagree on purpose: today's free play is used, yet the free flag is
    // set. The flag decides, and the play clears it.
    storeKey::set(storeKey::kGoldenTicketFreeUsedDay, 10);  // goOnline's day, the 10th
    storeKey::set(storeKey::kGoldenTicketFree, true);
    Node* popup = openColosseum();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(find(popup, "btnPlay"), "lblTicketCost"), text("free"));
    title->onPlayColosseum(find(popup, "btnPlay"));
    EXPECT_EQ(gm()->titleLayer, nullptr);
    EXPECT_EQ(storeKey::get(storeKey::kGoldenTicket), 1);
    EXPECT_FALSE(storeKey::get(storeKey::kGoldenTicketFree));
    // Lets the fade to the battle run out before the test ends.
    h.advance(2.2);
}

TEST_F(ColosseumTest, ATicketVideoAnHour) {
    Node* popup = openColosseum();
    ASSERT_NE(popup, nullptr);
    auto* video = dynamic_cast<engine::ui::Widget*>(find(popup, "btnVideo"));
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->isEnabled());
    EXPECT_FALSE(find(popup, "lblTimerForVideo")->isVisible());
    // The request itself saves the time and starts the hour; the ticket comes only with
    // showVideoDone.
    title->onVideoForTicketClick();
    EXPECT_EQ(gm()->videoIndex, 7);
    h.frames(2);
    EXPECT_FALSE(video->isEnabled()) << "locked from the request, watched or not";
    EXPECT_EQ(label(popup, "lblTimerForVideo"), gm()->getTimeLeftInString(3600));
    passTime(1);
    h.frames(2);
    EXPECT_EQ(label(popup, "lblTimerForVideo"), gm()->getTimeLeftInString(3599));
    // A press during the lock must leave this time alone, or each press would start the hour
    // again.
    const std::time_t asked = gm()->getSavedTime(storeKey::kTicketVideoTime.name);
    title->onVideoForTicketClick();
    EXPECT_EQ(gm()->getSavedTime(storeKey::kTicketVideoTime.name), asked) << "the hour is not over";

    gm()->showVideoDone();  // the first video watched after all
    h.frames(3);
    // The reward is paid although the button is locked: 1 ticket plus 1.
    EXPECT_EQ(storeKey::get(storeKey::kGoldenTicket), 2);
    EXPECT_EQ(label(popup, "lblTicketCount"), "2");
    // With the second passed above, 3601 seconds since the request, so the hour is over.
    passTime(3600);
    h.frames(2);
    EXPECT_TRUE(video->isEnabled());
    host.videoAvailable = false;
    title->onVideoForTicketClick();
    EXPECT_EQ(toasts().back(), text("video not available"));
}

TEST_F(ColosseumTest, ALeagueResultInTheMessageBoxIsShown) {
    ASSERT_TRUE(openTitle());
    // Entries are separated by "|"; the league entry holds two numbers, 3 and 40.
    title->strMessageBox = "league_3_40|other_entry";
    title->onMessageBoxReceived();
    Node* box = title->getChildByName("messageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(label(box, "lblDescription").find("3"), std::string::npos);
    EXPECT_NE(label(box, "lblDescription").find("40"), std::string::npos);
    // No placeholder may remain: both numbers have been put into the text.
    EXPECT_EQ(label(box, "lblDescription").find("%d"), std::string::npos);
}

}  // namespace
