// The hero arena on the hero page, against the loopback game server: the
// 12-hero gate, the ranking panel, ticket refill and video tickets, the lock
// in the week's last minutes, a ranker's team, the match leaving for the
// battle, the weekly reward by tier, and the waits that must end.
#include "HeroPageFixture.h"
#include "core/Director.h"
#include "ui/Widget.h"

using namespace engine;

namespace {

class PvpPageTest : public HeroPageTest {
protected:
    // Six heroes of type 47 at rank 1 and six of type 50 at rank 2 make exactly the 12 the arena
    // asks for. The inventory stays empty.
    HeroPage* openWithFullDeck() {
        storeHeroes(heroes(47, 1, 6) + heroes(50, 2, 6), "");
        return open();
    }
    // The 6-hero panel opened through the mode choice and the server's ranking.
    Node* openPanel() {
        // Follows the player's path: arena button, mode choice, then the ranking reply that brings
        // up the panel. Returns null when the mode popup does not appear; the page must already be
        // open.
        page->onHeroPvpClick();
        Node* mode = page->getChildByName("heroPvpPopup");
        if (!mode) return nullptr;
        page->onPvpModeClick(in(mode, "btn0"));
        harness::pumpUntil([&] { return page->getChildByName("heroPvpDetail") != nullptr; });
        // The first ranking of a run also fetches the tickets: let that reply land too.
        settle();
        h.frames(1);
        return panel();
    }
    Node* panel() const { return page->getChildByName("heroPvpDetail"); }
    // Null when the panel has no such node or it is not a widget, so callers that use the result
    // directly must name one that exists.
    ui::Widget* widget(const std::string& name) const { return dynamic_cast<ui::Widget*>(in(panel(), name)); }
};

TEST_F(PvpPageTest, ElevenDeckHeroesDoNotOpenTheArena) {
    storeHeroes(heroes(47, 0, 11), "");
    ASSERT_NE(open(), nullptr);
    page->onHeroPvpClick();
    EXPECT_EQ(pageToast(), text("needs 12 heroes"));
    // An empty stack shows that the refusal comes before the mode choice, not after it.
    EXPECT_TRUE(stack().empty());
}

TEST_F(PvpPageTest, ThePanelOpensOnTheServersRankingWithTicketsAndTheOwnTeam) {
    ASSERT_NE(openWithFullDeck(), nullptr);
    // The heroes were written straight to the store, so the flag is raised by hand to make the
    // page treat its lists as changed.
    page->shouldSaveHeroDeckInfo = true;
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_EQ(saveNames().front(), "hdck") << "changed lists are sent before the arena";
    // The panel's tag and pvpNumber both hold the heroes per side, 6 here, while the own team
    // below shows all twelve deck places, counted from 0 to 11.
    EXPECT_EQ(panel()->getTag(), 6);
    EXPECT_EQ(page->pvpNumber, 6);
    EXPECT_EQ(gm->pvpOpenDate, 14);
    EXPECT_EQ(textIn(panel(), "lblTicket"), "3/3");
    EXPECT_FALSE(in(panel(), "lblTicketTimeLeft")->isVisible());
    EXPECT_EQ(textIn(in(panel(), "btnTitle"), "lbl"), "6 vs 6");
    EXPECT_NE(in(panel(), "hero11"), nullptr);
    EXPECT_EQ(in(panel(), "img_0"), nullptr);
    EXPECT_TRUE(widget("btnVideo")->isEnabled()) << "the first video is ready at once";
    EXPECT_TRUE(widget("btnPlay")->isEnabled());
}

TEST_F(PvpPageTest, RankingRowsNeedANameTrophiesAndADeck) {
    ASSERT_NE(openWithFullDeck(), nullptr);
    storeKey::set(storeKey::kPlayerName, std::string("Ann"));
    storeKey::set(storeKey::kPvp6Trophy, 1040);
    // The lists differ on purpose. Entry 1 has no name, and entry 3 has a name but neither
    // trophies nor a deck, so only entries 0 and 2 become rows. They keep their own numbers, 1 and
    // 3.
    page->pvp6RankInfoName = {"Bo", "", "Cy", "Di"};
    page->pvp6RankInfoTrohpy = {1200, 1100, 1050};
    // Type 200 is skipped without using up a place: 48, 49 and 64 take places 0 to 2. Nine of the
    // twelve type 50 heroes fill places 3 to 11 and the last three are left out. 49/405 means rank
    // 4, level 5, shown as LV.6.
    page->pvp6RankInfoData = {"_47/100_", "_", "_48/0_49/405_200/0_64/1_" + heroes(50, 0, 12)};
    // Ranks count from 0, so 4 is shown as "5." on the player's own button.
    page->pvp6MyRank = 4;
    page->showPvpInfo(6);
    auto* view = dynamic_cast<ui::ScrollView*>(in(panel(), "sv"));
    ASSERT_NE(view, nullptr);
    std::vector<std::string> rows;
    for (Node* row : view->getInnerContainer()->getChildren()) rows.push_back(LayoutLookup::nodeText(row->getChildByName("lbl")));
    EXPECT_EQ(rows, std::vector<std::string>({"1. Bo(1200)", "3. Cy(1050)"}));
    EXPECT_EQ(textIn(in(panel(), "btnMe"), "lbl"), "5. Ann(1040)");

    // The ranker's team: hero records only, at most 12 places.
    page->onRankerClick(view->getChildByTag(2));
    Node* team = page->getChildByName("pvpRankerInfo");
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(textIn(team, "lblName"), "3. Cy");
    EXPECT_EQ(textIn(team, "lblLevel_0"), "LV.1");
    EXPECT_EQ(textIn(team, "lblLevel_1"), "LV.6");
    EXPECT_EQ(in(team, "img_1")->getColor(), gm->getRankColor(4));
    EXPECT_EQ(textIn(team, "lblLevel_2"), "LV.2") << "type 200 is no hero";
    EXPECT_NE(in(team, "hero11"), nullptr);
    EXPECT_EQ(textIn(team, "lblLevel_11"), "LV.1");
    // A row past the full rows opens nothing.
    page->closePopup();
    // Tag 3 is the index of "Di", which is inside the name list but past the end of the trophies
    // and decks. The click has to respect the shortest list.
    Node* pastTheRows = Node::create();
    pastTheRows->setTag(3);
    page->onRankerClick(pastTheRows);
    EXPECT_EQ(page->getChildByName("pvpRankerInfo"), nullptr);
}

TEST_F(PvpPageTest, ARefillOwedTwoTicketsGivesOneAFrame) {
    ASSERT_NE(openWithFullDeck(), nullptr);
    ASSERT_NE(openPanel(), nullptr);
    tsm()->pvp6TicketCount = 1;
    // 7300 seconds are two refills of 3600 and 100 over. Each frame grants one ticket and moves
    // the start on by 3600, from now - 7300 to now - 3700 and then now - 100, so the remainder is
    // kept.
    tsm()->pvp6TicketRefillStartTime = std::to_string(now() - 7300);
    h.frames(1);
    EXPECT_EQ(tsm()->pvp6TicketCount, 2);
    h.frames(1);
    EXPECT_EQ(tsm()->pvp6TicketCount, 3);
    EXPECT_EQ(tsm()->pvp6TicketRefillStartTime, std::to_string(now() - 100));
    h.frames(1);
    EXPECT_EQ(textIn(panel(), "lblTicket"), "3/3");
    EXPECT_FALSE(in(panel(), "lblTicketTimeLeft")->isVisible());
}

TEST_F(PvpPageTest, AVideoTicketGoesPastTheMaximumAndTheNextWaitsAnHour) {
    ASSERT_NE(openWithFullDeck(), nullptr);
    ASSERT_NE(openPanel(), nullptr);
    // Opening the panel may already have caused saves, so only those after this count are
    // compared.
    const size_t before = saveCount();
    gm->videoIndex = 13;
    page->onPvpTicketVideoDone();
    h.frames(1);
    EXPECT_EQ(tsm()->pvp6TicketCount, 4);
    EXPECT_EQ(storeKey::get(storeKey::kLastPvp6TicketVideo), TolvaneServerManager::getStrFromTime(now()));
    // The video changes the count alone; the refill start time is not sent with it, unlike after a
    // match.
    EXPECT_EQ(saveNames(before), std::vector<std::string>({"pvp6Ticket"}));
    EXPECT_EQ(record()["pvp6Ticket"], "4");
    h.frames(1);
    EXPECT_EQ(textIn(panel(), "lblTicket"), "4/3");
    EXPECT_FALSE(widget("btnVideo")->isEnabled());
    EXPECT_TRUE(in(widget("btnVideo"), "lblTimeLeft")->isVisible());
    // Exactly one hour is enough to free the button again. The same hour would be worth a refill
    // if the count were below 3, but at 4 it must add nothing.
    clock += 3600;
    h.frames(1);
    EXPECT_TRUE(widget("btnVideo")->isEnabled());
    EXPECT_EQ(tsm()->pvp6TicketCount, 4) << "no refill above the maximum";
}

TEST_F(PvpPageTest, PlayIsLockedInTheWeeksLastFiveMinutes) {
    ASSERT_NE(openWithFullDeck(), nullptr);
    ASSERT_NE(openPanel(), nullptr);
    // Leaves 301 seconds of the week, one more than the lock's five minutes. The 2 seconds added
    // below leave 299, so the two checks stand on either side of the limit.
    clock += tsm()->getTimeLeftToSunday() - 301;
    h.frames(1);
    EXPECT_TRUE(widget("btnPlay")->isEnabled());
    clock += 2;
    h.frames(1);
    EXPECT_FALSE(widget("btnPlay")->isEnabled());
}

TEST_F(PvpPageTest, AMatchSpendsATicketAndBuildsTheArenaWithTheOpponentsDeck) {
    ASSERT_NE(openWithFullDeck(), nullptr);
    ASSERT_NE(openPanel(), nullptr);
    const size_t before = saveCount();
    page->onPlayPvpClick(widget("btnPlay"));
    EXPECT_TRUE(page->isPvpFindMatchRequested);
    // The world appears only after the server's reply and the change of scene, so the test pumps
    // until it exists instead of running a fixed number of frames.
    ASSERT_TRUE(harness::pumpUntil([&] { return gm->getWorld() != nullptr; }));
    h.frames(1);
    EXPECT_EQ(gm->heroPage, nullptr);
    HelloWorld* arena = gm->getWorld();
    EXPECT_EQ(arena->gameMode, 6);
    EXPECT_FALSE(tsm()->pvpTargetData.empty());
    EXPECT_FALSE(arena->enemyHeroList.empty()) << "the opponent's deck";
    // The deck holds twelve heroes, but the 6-hero mode puts only six of them in the list.
    EXPECT_EQ(arena->heroList.size(), 6u);
    EXPECT_EQ(tsm()->pvp6TicketCount, 2);
    settle();
    const std::vector<std::string> all = saves();
    ASSERT_GT(all.size(), before);
    // Going from a full 3 tickets to 2 starts the refill wait, so the save carries the start time
    // as well. The test's clock has not moved, which makes that time kStart.
    EXPECT_EQ(fieldsOf(all.back()), "pvp6Ticket=2&pvp6_refill_start_time=" + std::to_string(kStart));
}

TEST_F(PvpPageTest, NoOpponentEndsTheWaitWithNoTicketSpent) {
    ASSERT_NE(openWithFullDeck(), nullptr);
    ASSERT_NE(openPanel(), nullptr);
    // The request and its outcome are set by hand, without a server call; the next frame has to
    // notice them and end the wait.
    page->isPvpFindMatchRequested = true;
    page->pvpNetworkState = HeroPage::kPvpNoOpponent;
    h.frames(1);
    EXPECT_EQ(pageToast(), text("failed to find match"));
    EXPECT_FALSE(page->isPvpFindMatchRequested);
    EXPECT_EQ(tsm()->pvp6TicketCount, 3);
    EXPECT_EQ(gm->heroPage, page);
}

TEST_F(PvpPageTest, AReplyThatChangesNothingEndsTheWaitAfterTheTimeOut) {
    ASSERT_NE(openWithFullDeck(), nullptr);
    ASSERT_NE(openPanel(), nullptr);
    // The reply reports a result but names no opponent, so nothing in it can end the wait and only
    // the time limit is left.
    server.script("/mb/p6findmatch/", loopback::HttpReply::json("{\"result\":1}"));
    page->onPlayPvpClick(widget("btnPlay"));
    // Waits until no request is pending. Otherwise the check for still waiting could pass merely
    // because the reply had not come yet.
    ASSERT_TRUE(harness::waitHeld([&] { return network::HttpClient::getInstance()->pendingRequests() == 0; }));
    h.frames(2);
    EXPECT_TRUE(page->isPvpFindMatchRequested) << "still waiting";
    h.advance(page->pvpWaitLimit());
    EXPECT_EQ(pageToast(), text("server fail try again"));
    EXPECT_FALSE(page->isPvpFindMatchRequested);
    EXPECT_EQ(tsm()->pvp6TicketCount, 3);
    EXPECT_EQ(gm->heroPage, page);
}

TEST_F(PvpPageTest, NoTicketNoSearch) {
    ASSERT_NE(openWithFullDeck(), nullptr);
    ASSERT_NE(openPanel(), nullptr);
    tsm()->pvp6TicketCount = 0;
    // A start time of now means that no refill is due, so the count stays at 0 when the click is
    // handled.
    tsm()->pvp6TicketRefillStartTime = std::to_string(now());
    page->onPlayPvpClick(widget("btnPlay"));
    EXPECT_EQ(pageToast(), text("not enough ticket"));
    EXPECT_FALSE(page->isPvpFindMatchRequested);
}

// The reward text is what the page receives; the other fields are what it must add to the player's
// gems and keys.
struct RewardCase {
    const char* reward;
    int gems, goldKeys, woodKeys;
};
class PvpRewardTest : public PvpPageTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(PvpRewardTest, TheTierPaysAndTheTrophiesStartAgain) {
    const RewardCase& c = GetParam();
    ASSERT_NE(openWithFullDeck(), nullptr);
    storeKey::set(storeKey::kPvp12Trophy, 1333);
    // Starting from 10 shows that the prize is added to the gems and does not replace them.
    gm->setGem(10);
    page->pvp12Reward = c.reward;
    h.frames(1);
    // The text is emptied once handled, so a later frame does not pay it again. This and the
    // trophy reset to 1000 hold for texts that pay nothing too.
    EXPECT_TRUE(page->pvp12Reward.empty());
    EXPECT_EQ(storeKey::get(storeKey::kPvp12Trophy), 1000);
    EXPECT_EQ(gm->getGem(), 10 + c.gems);
    EXPECT_EQ(gm->getGoldKey(), c.goldKeys);
    EXPECT_EQ(gm->getWoodKey(), c.woodKeys);
    // In these cases no gems also means no keys, so there must be neither a popup nor a save.
    if (c.gems == 0) {
        EXPECT_EQ(page->getChildByName("pvpReward"), nullptr);
        EXPECT_EQ(saveCount(), 0u);
        return;
    }
    Node* popup = page->getChildByName("pvpReward");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textIn(popup, "lblGem"), std::to_string(c.gems));
    // One save for the whole prize, with the gems as its only field; the keys are checked on the
    // game manager above.
    EXPECT_EQ(saveNames(), std::vector<std::string>({"gem"}));
    EXPECT_EQ(record()["gem"], std::to_string(10 + c.gems));
}

// The cases sit at the edges of the tiers: first numbers 1 and 4 pay alike, 5 and 19 pay alike,
// and so do 20 and 49. The last four pay nothing: a middle number of 0, a first field that is no
// number, and texts with two or four fields instead of three.
INSTANTIATE_TEST_SUITE_P(Tiers, PvpRewardTest,
                         ::testing::Values(RewardCase{"0_100_1500", 300, 3, 0}, RewardCase{"1_100_1400", 200, 2, 0},
                                           RewardCase{"4_100_1400", 200, 2, 0}, RewardCase{"5_100_1300", 100, 1, 0},
                                           RewardCase{"19_100_1300", 100, 1, 0}, RewardCase{"20_100_1200", 50, 0, 3},
                                           RewardCase{"49_100_1200", 50, 0, 3}, RewardCase{"60_100_900", 30, 0, 2},
                                           RewardCase{"3_0_1000", 0, 0, 0}, RewardCase{"a_100_1000", 0, 0, 0},
                                           RewardCase{"3_100", 0, 0, 0}, RewardCase{"3_100_7_9", 0, 0, 0}));

}  // namespace
