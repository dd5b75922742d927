// The hero arena's requests of both sizes: the ranking texts into the hero
// page's aligned lists, the tickets and the season reward fetched once a run
// (the reward cleared on the server once, as the page takes it), and the
// opponent search.
#include <ostream>

#include "OnlineRequestsFixture.h"
#include "support/LogCapture.h"

namespace {

using loopback::HttpReply;

// Adds a count of the ticket requests, which several tests need to show that a fetch happened once
// or not at all.
class HeroArenaRequestsTest : public OnlineRequestsTest {
protected:
    size_t ticketRequests() const {
        size_t n = 0;
        // The path also serves other requests, so the body decides. "Ticket=1" is part of both
        // "pvp6Ticket=1" and "pvp12Ticket=1", so both sizes are counted; each comparison adds 0 or
        // 1.
        for (const auto& r : server.requestsFor("/mb/getuserdata/")) n += r.body.find("Ticket=1") != std::string::npos;
        return n;
    }
};

// A row holds the "names" text of a reply and the three lists it must become. Players are
// separated by "," and a player's name, trophies and deck by "|". The lists must be equally long,
// since one index stands for the same player in all three.
struct RankingCase {
    const char* name;
    int heroes;
    const char* names;
    std::vector<std::string> rankNames;
    std::vector<int> trophies;
    std::vector<std::string> decks;
};

void PrintTo(const RankingCase& c, std::ostream* os) { *os << c.name; }

// Missing parts are filled in: "B|1100" adds an empty deck and "C" adds 0 trophies as well. A
// number must be valid to its end, so "12e3" gives 0 and not 12, while "-40" is accepted. An empty
// name becomes "Unknown" for twelve heroes only.
const RankingCase kRankings[] = {
    {"ShortEntryAddsToEveryList", 6, "A|1200|x,B|1100", {"A", "B"}, {1200, 1100}, {"x", ""}},
    {"NameOnly", 6, "A|1200|x,C", {"A", "C"}, {1200, 0}, {"x", ""}},
    {"TrophiesThatAreNoNumber", 6, "A|many|x,B|12e3|y,C|-40|z", {"A", "B", "C"}, {0, 0, -40}, {"x", "y", "z"}},
    {"SixHeroesEmptyNameStaysEmpty", 6, "|900|y", {""}, {900}, {"y"}},
    {"TwelveHeroesEmptyNameIsUnknown", 12, "|900|y,D|800|w", {"Unknown", "D"}, {900, 800}, {"y", "w"}},
    {"ATrailingSeparatorNamesNobody", 12, "D|800|w,", {"D"}, {800}, {"w"}},
    {"NoPlayers", 6, "", {}, {}, {}},
};

class HeroArenaRankingTest : public HeroArenaRequestsTest, public ::testing::WithParamInterface<RankingCase> {};

TEST_P(HeroArenaRankingTest, ListsStayAligned) {
    const RankingCase& c = GetParam();
    HeroPage* page = openHeroPage();
    // References, not copies: they are bound before the request and read again after the reply has
    // changed the page.
    auto& names = c.heroes == 6 ? page->pvp6RankInfoName : page->pvp12RankInfoName;
    auto& trophies = c.heroes == 6 ? page->pvp6RankInfoTrohpy : page->pvp12RankInfoTrohpy;
    auto& decks = c.heroes == 6 ? page->pvp6RankInfoData : page->pvp12RankInfoData;
    // An old entry has to vanish, which matters most in the NoPlayers row: an empty ranking must
    // clear the list.
    names = {"stale"};
    const std::string path = c.heroes == 6 ? "/mb/getp6rank/" : "/mb/getp12rank/";
    ASSERT_TRUE(exchange(path, std::string("{\"names\":\"") + c.names + "\"}",
                         [&] { c.heroes == 6 ? tsm()->getPvp6Rank() : tsm()->getPvp12Rank(); }));
    EXPECT_EQ(names, c.rankNames);
    EXPECT_EQ(trophies, c.trophies);
    EXPECT_EQ(decks, c.decks);
    EXPECT_EQ(page->pvpNetworkState, HeroPage::kPvpReplyApplied);
}

INSTANTIATE_TEST_SUITE_P(HeroArena, HeroArenaRankingTest, ::testing::ValuesIn(kRankings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroArenaRequestsTest, RankingStoresThePlaceTrophiesAndCount) {
    HeroPage* page = openHeroPage();
    // "you" holds place and trophies: "4|1180" puts 4 on the page and 1180 in the settings store.
    ASSERT_TRUE(exchange("/mb/getp12rank/", "{\"names\":\"A|1|x\",\"you\":\"4|1180\",\"total\":31}",
                         [&] { tsm()->getPvp12Rank(); }));
    EXPECT_EQ(page->pvp12MyRank, 4);
    EXPECT_EQ(page->pvp12TotalUserCount, 31);
    EXPECT_EQ(store()->getIntegerForKey("KEY_PVP12_TROPHY", 0), 1180);
    // Here -1 is the page's value before any ranking has come in, so the twelve-hero reply has not
    // reached the six-hero fields.
    EXPECT_EQ(page->pvp6MyRank, -1);  // the other size untouched
    EXPECT_FALSE(store()->hasKey("KEY_PVP6_TROPHY"));

    // A "you" without a trophy count leaves the stored trophies alone.
    ASSERT_TRUE(exchange("/mb/getp12rank/", "{\"you\":\"2\"}", [&] { tsm()->getPvp12Rank(); }));
    EXPECT_EQ(page->pvp12MyRank, 2);
    EXPECT_EQ(store()->getIntegerForKey("KEY_PVP12_TROPHY", 0), 1180);
}

TEST_F(HeroArenaRequestsTest, TicketsAndRewardAreFetchedOnceARunPerSize) {
    HeroPage* page = openHeroPage();
    tsm()->requestedID = "7";
    // Two rankings in a row stand for opening the page twice in one run; only the first may lead
    // to a ticket request.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(exchange("/mb/getp6rank/", "{\"names\":\"A|1|x\"}", [&] { tsm()->getPvp6Rank(); }));
        // The ticket request is sent as a result of the ranking reply, so it may still be on its
        // way when exchange returns.
        ASSERT_TRUE(harness::pumpUntil([&] { return ticketRequests() >= 1; }));
        settle();
    }
    EXPECT_EQ(ticketRequests(), 1u);
    // This flag is what limits the fetch to one a run. Each size has its own, so the twelve-hero
    // one is still raised until that ranking arrives below.
    EXPECT_FALSE(tsm()->shouldCheckPvp6Result);
    EXPECT_TRUE(tsm()->shouldCheckPvp12Result);
    EXPECT_TRUE(tsm()->shouldGetPvp6Info);
    // An empty ranking is enough to start the fetch; no player has to be listed.
    ASSERT_TRUE(exchange("/mb/getp12rank/", "{\"names\":\"\"}", [&] { tsm()->getPvp12Rank(); }));
    ASSERT_TRUE(harness::pumpUntil([&] { return ticketRequests() >= 2; }));
    EXPECT_EQ(server.requestsFor("/mb/getuserdata/").back().body,
              "id=7&pvp12Ticket=1&pvp12_refill_start_time=1&pvp_rwd_12=1");
    settle();
    EXPECT_EQ(page->pvpNetworkState, HeroPage::kPvpReplyApplied);
}

// A ranking that arrives after the page has gone keeps the once-a-run fetch for the next opening.
TEST_F(HeroArenaRequestsTest, RankingWithNoPageFetchesNothing) {
    ASSERT_TRUE(exchange("/mb/getp6rank/", "{\"names\":\"A|1|x\",\"you\":\"0|1300\"}", [&] { tsm()->getPvp6Rank(); }));
    settle();
    // The settle above gives a wrongly sent ticket request time to show up before none is counted.
    EXPECT_EQ(ticketRequests(), 0u);
    EXPECT_TRUE(tsm()->shouldCheckPvp6Result);
    EXPECT_EQ(store()->getIntegerForKey("KEY_PVP6_TROPHY", 0), 1300);  // the settings store may change
}

TEST_F(HeroArenaRequestsTest, AWaitingRewardIsClearedOnceAsThePageTakesIt) {
    HeroPage* page = openHeroPage();
    // With a record id stored, the clearing save names the player by "_id" alone, as the body
    // checked below shows.
    store()->setStringForKey("KEY_RID", "5fab");
    ASSERT_TRUE(exchange("/mb/getuserdata/",
                         "{\"pvp_rwd_6\":\"2_40_1350\",\"pvp6Ticket\":2,\"pvp6_refill_start_time\":\"1709632000\"}",
                         [&] { tsm()->getPvp6ResultAndTicket(); }));
    // Nobody calls for this save here: handling the reward reply sends it, so it has to be waited
    // for separately.
    ASSERT_TRUE(harness::waitHeld([&] { return server.requestsFor("/mb/saveuser/").size() >= 1; }));
    settle();
    // The page keeps the reward as received. Only the server's copy is overwritten with "_", so
    // the same reward is not handed out again.
    EXPECT_EQ(page->pvp6Reward, "2_40_1350");
    EXPECT_EQ(tsm()->pvp6TicketCount, 2);
    EXPECT_EQ(tsm()->pvp6TicketRefillStartTime, "1709632000");
    EXPECT_EQ(page->pvpNetworkState, HeroPage::kPvpReplyApplied);
    auto saves = server.requestsFor("/mb/saveuser/");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].body, "_id=5fab&pvp_rwd_6=_");

    // "_" is no reward: stored, nothing cleared. Without tickets the page keeps waiting.
    page->pvpNetworkState = HeroPage::kPvpRankAsked;
    // This reply has no ticket count, and the count is what moves the page on; a reward field
    // alone leaves it at kPvpRankAsked.
    ASSERT_TRUE(exchange("/mb/getuserdata/", "{\"pvp_rwd_6\":\"_\"}", [&] { tsm()->getPvp6ResultAndTicket(); }));
    EXPECT_EQ(page->pvp6Reward, "_");
    EXPECT_EQ(page->pvpNetworkState, HeroPage::kPvpRankAsked);
    EXPECT_EQ(server.requestsFor("/mb/saveuser/").size(), 1u);

    // With the page gone a reward is left on the server, unseen rewards are never cleared.
    gm()->heroPage = nullptr;
    ASSERT_TRUE(exchange("/mb/getuserdata/", "{\"pvp_rwd_12\":\"0_9_1500\",\"pvp12Ticket\":1}",
                         [&] { tsm()->getPvp12ResultAndTicket(); }));
    settle();
    EXPECT_EQ(server.requestsFor("/mb/saveuser/").size(), 1u);
    EXPECT_EQ(tsm()->pvp12TicketCount, 1);  // the client's own member
    // The page is only detached from the game manager; the fixture's holder still keeps it alive,
    // so it can be read here to show that nothing was written.
    EXPECT_EQ(page->pvp12Reward, "");
}

TEST_F(HeroArenaRequestsTest, ARefillStartThatIsNoSecondsIsKept) {
    openHeroPage();
    harness::LogCapture log;
    // Four forms that are refused: trailing letters, an empty text, a JSON number where a string
    // is expected, and a negative value.
    for (const char* refill : {"\"17096x\"", "\"\"", "1709632000", "\"-5\""}) {
        SCOPED_TRACE(refill);
        // Set again for each reply, so a value changed by one of them cannot hide behind the next.
        tsm()->pvp6TicketRefillStartTime = "1700000000";
        ASSERT_TRUE(exchange("/mb/getuserdata/",
                             std::string("{\"pvp6Ticket\":1,\"pvp6_refill_start_time\":") + refill + "}",
                             [&] { tsm()->getPvp6ResultAndTicket(); }));
        EXPECT_EQ(tsm()->pvp6TicketRefillStartTime, "1700000000");
        // A refused start time does not spoil the rest of the reply: the ticket count beside it is
        // still taken.
        EXPECT_EQ(tsm()->pvp6TicketCount, 1);
    }
    EXPECT_TRUE(log.contains("no decimal seconds"));
}

TEST_F(HeroArenaRequestsTest, OpponentSearchOutcomes) {
    HeroPage* page = openHeroPage();
    struct Outcome {
        const char* name;
        int heroes;
        const char* reply;
        int state;
        const char* target;  // pvpTargetName afterwards
        int trophy;
    };
    // The rows build on each other and must stay in this order. "Bea" and 1130 from the first
    // remain through the two searches that find nobody, and the last shows the fallbacks of a
    // found opponent: an empty name and 1000 trophies.
    const Outcome outcomes[] = {
        {"found", 6, "{\"data\":\"47/1_48/1_\",\"trophy\":1130,\"name\":\"Bea\"}", HeroPage::kPvpReplyApplied, "Bea",
         1130},
        {"six heroes, nobody: the page keeps waiting", 6, "{}", HeroPage::kPvpRankAsked, "Bea", 1130},
        {"twelve heroes, nobody", 12, "{\"error\":\"no match\"}", HeroPage::kPvpNoOpponent, "Bea", 1130},
        {"found without name or trophies", 12, "{\"data\":\"50/1_\"}", HeroPage::kPvpReplyApplied, "", 1000},
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.name);
        // Put back before each search, so "keeps waiting" in the second row is a state left alone
        // and not one left over from the first.
        page->pvpNetworkState = HeroPage::kPvpRankAsked;
        ASSERT_TRUE(exchange(o.heroes == 6 ? "/mb/p6findmatch/" : "/mb/p12findmatch/", o.reply,
                             [&] { o.heroes == 6 ? tsm()->findMatchForPvp6() : tsm()->findMatchForPvp12(); }));
        EXPECT_EQ(page->pvpNetworkState, o.state);
        EXPECT_EQ(tsm()->pvpTargetName, o.target);
        EXPECT_EQ(tsm()->pvpTargetTrophy, o.trophy);
    }
    EXPECT_EQ(tsm()->pvpTargetData, "50/1_");
}

// The whole road on the local server: a posted result ranks the player and is met by the next search.
TEST_F(HeroArenaRequestsTest, AResultRanksThePlayerOnTheLocalServer) {
    // A fixed clock keeps the server's day and season the same however long the test runs.
    server.setClock([] { return std::time_t(1709632830); });
    auto ann = server.players().add("Ann");
    store()->setStringForKey("KEY_RID", ann.rid);
    store()->setStringForKey("KEY_Name", "Ann");
    store()->setStringForKey("KEY_UNITS_HERO_DECK", "47/102/1/2_48/3_");
    // The client read its saved record id when it was set up, before this player existed, so
    // storing the key is not enough and the member is set too.
    tsm()->savedRID = ann.rid;
    // Before any team is posted the arena guard stands in.
    ASSERT_TRUE(exchange("", "", [&] { tsm()->findMatchForPvp6(); }));
    EXPECT_EQ(tsm()->pvpTargetName, "Arena Guard");
    ASSERT_TRUE(exchange("", "", [&] { tsm()->sendPvp6Result(1030); }));
    EXPECT_FALSE(tsm()->isServerFailed);

    HeroPage* page = openHeroPage();
    ASSERT_TRUE(exchange("", "", [&] { tsm()->getPvp6Rank(); }));
    // The ticket count arrives in a second reply that the ranking sets off, so the test waits for
    // the value itself.
    ASSERT_TRUE(harness::pumpUntil([&] { return tsm()->pvp6TicketCount == 3; }));  // a new player's full stock
    settle();
    EXPECT_EQ(page->pvp6RankInfoName, (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(page->pvp6RankInfoTrohpy, (std::vector<int>{1030}));
    EXPECT_EQ(page->pvp6RankInfoData, (std::vector<std::string>{"47/102/1/2_48/3_"}));
    // Places count from 0, so the only player in the ranking is at 0 while the total is 1.
    EXPECT_EQ(page->pvp6MyRank, 0);
    EXPECT_EQ(page->pvp6TotalUserCount, 1);
    EXPECT_EQ(page->pvp6Reward, "_");
    EXPECT_EQ(store()->getIntegerForKey("KEY_PVP6_TROPHY", 0), 1030);

    ASSERT_TRUE(exchange("", "", [&] { tsm()->findMatchForPvp6(); }));
    // Ann's is the only team posted, so the search returns her own in place of the guard, with the
    // deck that was stored when she sent her result.
    EXPECT_EQ(tsm()->pvpTargetName, "Ann");
    EXPECT_EQ(tsm()->pvpTargetData, "47/102/1/2_48/3_");
}

}  // namespace
