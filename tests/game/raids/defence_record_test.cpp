// The defence record popup: the raids suffered (damaged entries skipped), the
// top players and the own place, revenge and visits that start a loot-free
// raid on their own reply only, refunds when they fail, and the shield for
// gems or a video from the game server.
#include "RaidsFixture.h"

namespace {

using engine::Node;

// Shares one path among these tests: openRaidBase() sets up the base, openDefenceRecord() returns
// the popup or null, and in() finds a node in it by name. Records put in the store beforehand are
// what the popup's rows are built from.
class DefenceRecordTest : public RaidsTest {};

TEST_F(DefenceRecordTest, RowsShowTheNewestFirstAndSkipDamagedEntries) {
    // Entries end in "_" and hold six fields split by "/": attacker id, name, stars, trophies,
    // gold, lumber. Dropped here are "x" and "bad/entry" (too few fields), "three" (no number) and
    // "Di_Di", whose underscore cuts the entry into pieces of two and five fields. Ann, Bo and Eve
    // remain, and as new entries stand at the end, Eve comes first.
    storeKey::set(storeKey::kDefenceRecord,
                  std::string("a1/Ann/2/5/120/30_x_b2/Bo/9/1/2/3_bad/entry_c3/Cy/1/2/three/4_d4/Di_Di/0/1/2/3_"
                              "e5/Eve/0/7/8/9_"));
    ASSERT_TRUE(openRaidBase());
    Node* popup = openDefenceRecord();
    ASSERT_NE(popup, nullptr);
    const std::vector<Node*> shown = rows(in(popup, "svRecord"));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(textOf(in(shown[0], "lblName")), "Eve");
    EXPECT_EQ(textOf(in(shown[1], "lblName")), "Bo");
    EXPECT_EQ(textOf(in(shown[2], "lblName")), "Ann");
    // Star images count from 0, so Ann's two stars light imgStar0 and imgStar1 and leave imgStar2
    // grey. Bo's 9 becomes 3, which lights imgStar2 as well.
    EXPECT_FALSE(isGrey(in(shown[2], "imgStar1")));
    EXPECT_TRUE(isGrey(in(shown[2], "imgStar2")));
    EXPECT_FALSE(isGrey(in(shown[1], "imgStar2"))) << "stars clamp to three";
    EXPECT_EQ(textOf(in(shown[2], "lblTrophy")), "5");
    EXPECT_EQ(textOf(in(shown[2], "lblGold")), "120");
    EXPECT_EQ(textOf(in(shown[2], "lblTree")), "30");
    EXPECT_NE(in(shown[2], "a1"), nullptr) << "the revenge button is named after the attacker";
    EXPECT_FALSE(in(popup, "lblRecordNone")->isVisible());
}

// The first opening of the record brings the big worker's explanation over it, once.
TEST_F(DefenceRecordTest, TheBigWorkerExplainsTheRecordOnce) {
    ASSERT_TRUE(openRaidBase());
    // Clicks directly instead of calling openDefenceRecord(), because the explanation, not the
    // record, must be the topmost popup afterwards.
    base->onDefenceRecordClick();
    harness::waitHeld([&] { return base->networkStateGetData == BattleHud::kReplyApplied; });
    h.advance(1.1);
    ASSERT_FALSE(base->popupArray.empty());
    Node* explanation = base->popupArray.back();
    EXPECT_EQ(explanation->getName(), "bigWorkerTutorial");
    EXPECT_TRUE(storeKey::get(storeKey::kDefenceRecordTutorialDone));
    EXPECT_EQ(LayoutLookup::nodeText(explanation->getChildByName("lbl")), text("battle record tutorial"));
    // Tapping the shade closes the explanation alone; the record popup below it must still be open
    // and become the last entry of popupArray.
    tapWidget(explanation->getChildByName("imgShade"));
    EXPECT_EQ(base->popupArray.back()->getName(), BattleHud::kDefenceRecordPopup);
    base->closePopup();
    // The flag stored by the first opening is what keeps the explanation away now.
    ASSERT_NE(openDefenceRecord(), nullptr);
    EXPECT_EQ(popup("bigWorkerTutorial"), nullptr) << "explained once";
}

TEST_F(DefenceRecordTest, AnEmptyRecordSaysSo) {
    ASSERT_TRUE(openRaidBase());
    Node* popup = openDefenceRecord();
    ASSERT_NE(popup, nullptr);
    // The label and the rows exclude each other: one valid entry hides lblRecordNone, and an empty
    // list shows it.
    EXPECT_TRUE(rows(in(popup, "svRecord")).empty());
    EXPECT_TRUE(in(popup, "lblRecordNone")->isVisible());
    EXPECT_EQ(textOf(in(popup, "lblRecordNone")), text("defence record none"));
}

TEST_F(DefenceRecordTest, TheTopPlayersAndTheOwnPlace) {
    storeKey::set(storeKey::kTrophy, 300);
    storeKey::set(storeKey::kPlayerName, std::string("Ann"));
    ASSERT_TRUE(openRaidBase());
    Node* popup = openDefenceRecord();
    ASSERT_NE(popup, nullptr);
    const std::vector<Node*> shown = rows(in(popup, "svTopRank"));
    ASSERT_EQ(shown.size(), size_t(seeded) + 1);
    EXPECT_EQ(textOf(in(shown[0], "lblName")), "1. Greywater Fort");
    EXPECT_EQ(textOf(in(shown[0], "lblTrophy")), "1160");
    // Seeded at 40, 200, 360 ...: four are ahead of 300... no, six are; the player is seventh.
    EXPECT_EQ(textOf(in(popup, "lblMyName")), std::to_string(base->myRank + 1) + ".Ann");
    // myRank counts from 0, so it equals the number of players ahead. Of the seeded opponents only
    // those at 40 and 200 are below 300, which leaves seeded - 2 ahead; the label adds 1 to get
    // the place people read.
    EXPECT_EQ(base->myRank, seeded - 2);
    EXPECT_EQ(textOf(in(popup, "lblMyTrophy")), "300");
}

// One ranking, highest trophies first, with the player's own trophies and the expected place
// counted from 0.
struct RankCase {
    std::vector<int> listed;
    int mine;
    int rank;
};
class OwnRankTest : public ::testing::TestWithParam<RankCase> {};
TEST_P(OwnRankTest, IsThePlaceAfterTheLastPlayerAhead) {
    EXPECT_EQ(BattleHud::ownRank(GetParam().listed, GetParam().mine), GetParam().rank);
}
// The cases cover both ends, a tie, an empty list and a place in the middle. With 800 against 900,
// 800, 700 only the 900 is ahead, so the rank is 1: an equal score does not push the player down.
// An empty list gives 0.
INSTANTIATE_TEST_SUITE_P(Raids, OwnRankTest,
                         ::testing::Values(RankCase{{900, 800, 700}, 1000, 0}, RankCase{{900, 800, 700}, 100, 3},
                                           RankCase{{900, 800, 700}, 800, 1}, RankCase{{}, 50, 0},
                                           RankCase{{900, 800, 700, 600}, 650, 3}));

TEST_F(DefenceRecordTest, ARevengeRaidsTheAttackerWithoutLoot) {
    const auto fort = opponent("Greywater Fort");
    storeKey::set(storeKey::kDefenceRecord, fort.id + "/Greywater Fort/3/1/300/100_");
    ASSERT_TRUE(openRaidBase());
    Node* popup = openDefenceRecord();
    ASSERT_NE(popup, nullptr);
    // The handler learns whom to raid from the name of the clicked node, which is the attacker's
    // id. The price and isVisiting change at the click, before a reply has come.
    base->onRevengeClick(in(popup, fort.id));
    EXPECT_EQ(gm->getCoin(), kGold - BattleHud::kRevengePrice);
    EXPECT_TRUE(gm->isVisiting);
    // With the player's key, so that the server opens the revenge as a raid of this player.
    EXPECT_EQ(requestStartingWith("getuserdata", "id=" + fort.id),
              "id=" + fort.id + "&name=1&trophy=1&gold=1&tree=1&hdck=1&heropos=1&deck=1&buildings=1&shield_end=1" +
                  "&userrid=" + player.rid);
    // battleHud turns null when the base is left, which shows that the reply was accepted. The
    // raid scene is checked half a second later.
    harness::pumpUntil([&] { return gm->battleHud == nullptr; });
    h.advance(0.5);
    EXPECT_EQ(gm->currentStageIndex, GameManager::kRaidScene);
    EXPECT_EQ(gm->raidEnemyName, "Greywater Fort");
    // The request asks for gold and tree like any other, so the zeros come from the visit's own
    // rule.
    EXPECT_EQ(gm->raidEnemyGold, 0);
    EXPECT_EQ(gm->raidEnemyTree, 0);
}

TEST_F(DefenceRecordTest, AVisitRaidsATopPlayer) {
    const auto fort = opponent("Greywater Fort");
    ASSERT_TRUE(openRaidBase());
    Node* popup = openDefenceRecord();
    ASSERT_NE(popup, nullptr);
    // The ranking names its visit button after the listed player's id, just as the record does
    // with its revenge button, so both handlers can read the target from the node.
    Node* visit = in(rows(in(popup, "svTopRank"))[0], fort.id);
    ASSERT_NE(visit, nullptr);
    base->onVisitTopRankerClick(visit);
    EXPECT_EQ(gm->getCoin(), kGold - BattleHud::kVisitPrice);
    harness::pumpUntil([&] { return gm->battleHud == nullptr; });
    EXPECT_EQ(gm->raidEnemyID, fort.id);
    EXPECT_EQ(gm->raidEnemyGold, 0);
    EXPECT_TRUE(gm->isVisiting);
}

// A revenge that fails gives its gold back (saved) and starts nothing, not even on a later reply.
struct FailedVisit {
    const char* name;
    loopback::HttpReply reply;  // status 0: the target is nobody the server knows
    int times = 1;              // a dropped connection is tried twice
};
// DefenceRecordTest already brings the gtest fixture base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class FailedVisitTest : public DefenceRecordTest, public ::testing::WithParamInterface<FailedVisit> {};

TEST_P(FailedVisitTest, IsRefundedAndStartsNoRaid) {
    storeKey::set(storeKey::kDefenceRecord, std::string("9999/Ghost/1/1/2/3_"));
    ASSERT_TRUE(openRaidBase());
    Node* popup = openDefenceRecord();
    ASSERT_NE(popup, nullptr);
    // With status 0 nothing is scripted, and the request for id 9999 reaches the real server,
    // which does not know it.
    if (GetParam().reply.status)
        for (int i = 0; i < GetParam().times; ++i) server.script("/mb/getuserdata/", GetParam().reply);
    base->onRevengeClick(in(popup, "9999"));
    EXPECT_EQ(gm->getCoin(), kGold - 10);
    // isVisitRequested falls once the failure has been handled, and the refund is checked after
    // that.
    harness::pumpUntil([&] { return !base->isVisitRequested; });
    h.advance(1.1);
    EXPECT_FALSE(base->isVisitRequested);
    EXPECT_EQ(gm->getCoin(), kGold);
    EXPECT_FALSE(gm->isVisiting);
    // The last save must carry the refunded balance; otherwise the gold would be back in memory
    // but not on the server.
    EXPECT_EQ(fieldsOf(saves(1).back()), "gold=500");
    // An unrelated reply later starts nothing.
    tsm()->getUserData("gem=1");
    harness::waitHeld([&] { return base->networkStateGetData == BattleHud::kReplyApplied; });
    h.advance(1.1);
    EXPECT_NE(gm->battleHud, nullptr);
    EXPECT_NE(gm->currentStageIndex, GameManager::kRaidScene);
}

// "Error" carries an id and a name beside its error, so a reply that looks like a player must
// still count as failed. "Dropped" needs two scripted replies, because with one the second try
// would get a real answer.
INSTANTIATE_TEST_SUITE_P(
    Raids, FailedVisitTest,
    ::testing::Values(FailedVisit{"Error", loopback::HttpReply::json(R"({"error":"busy","id":"9999","name":"G"})")},
                      FailedVisit{"Unknown", loopback::HttpReply{0, ""}},
                      FailedVisit{"Dropped", loopback::HttpReply{200, "", "application/json", false, true}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefenceRecordTest, AVisitStartsOnItsOwnReplyOnly) {
    const auto fort = opponent("Greywater Fort");
    storeKey::set(storeKey::kDefenceRecord, fort.id + "/Fort/1/1/2/3_");
    ASSERT_TRUE(openRaidBase());
    Node* popup = openDefenceRecord();
    ASSERT_NE(popup, nullptr);
    // The last argument holds this reply back until release(), so that other replies can overtake
    // it.
    server.script("/mb/getuserdata/",
                  loopback::HttpReply{200, R"({"id":")" + fort.id + R"(","name":"Fort","gold":10,"tree":10})",
                                      "application/json", true});
    base->onRevengeClick(in(popup, fort.id));
    harness::waitHeld([&] { return server.heldCount("/mb/getuserdata/") == 1; });
    // Other replies of the base come first: the ranking's and the record's.
    base->onDefenceRecordClick();
    harness::waitHeld([&] { return base->networkStateGetData == BattleHud::kReplyApplied; });
    h.advance(1.1);
    EXPECT_NE(gm->battleHud, nullptr) << "the ranking's reply starts no raid";
    tsm()->getUserData("gem=1");
    harness::waitHeld([&] { return base->networkStateGetData == BattleHud::kReplyApplied; });
    h.advance(1.1);
    EXPECT_NE(gm->battleHud, nullptr) << "the record's reply starts no raid";
    // The request must stay pending while other replies pass. Clearing it on any of them would
    // lose the visit already paid for.
    EXPECT_TRUE(base->isVisitRequested);
    server.release("/mb/getuserdata/");
    harness::pumpUntil([&] { return gm->battleHud == nullptr; });
    EXPECT_EQ(gm->raidEnemyID, fort.id);
}

TEST_F(DefenceRecordTest, ShieldsForGemsComeFromTheServer) {
    ASSERT_TRUE(openRaidBase());
    Node* popup = openDefenceRecord();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(in(popup, "lblShieldLeft")), text("expired"));
    press(in(popup, "btnBuyShieldGem"));
    // The gems go at the press, before the reply, and the request carries the balance left, not
    // the price.
    EXPECT_EQ(gm->getGem(), kGems - 100);
    const auto asked = posts("addshield");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, "_id=" + player.rid + "&id=" + player.id + "&hour=24&gem=" + std::to_string(kGems - 100));
    harness::waitHeld([&] { return base->networkStateGetData == BattleHud::kReplyApplied; });
    h.advance(1.1);
    EXPECT_FALSE(base->addShieldRequested);
    EXPECT_EQ(base->shieldEndTimeT, now() + 24 * 3600);
    EXPECT_EQ(textOf(in(popup, "lblShieldLeft")), gm->getTimeLeftInString(24 * 3600));
    // The server keeps the balance sent with the request, so the purchase is recorded there
    // without a separate save.
    EXPECT_EQ(fieldOf(player.id, "gem"), std::to_string(kGems - 100));
}

TEST_F(DefenceRecordTest, AFailedGemShieldGivesTheGemsBack) {
    ASSERT_TRUE(openRaidBase());
    Node* popup = openDefenceRecord();
    ASSERT_NE(popup, nullptr);
    // Dropped twice: the client tries a dropped keep-alive connection once more.
    for (int i = 0; i < 2; ++i) server.script("/mb/addshield/", loopback::HttpReply{200, "", "application/json", false, true});
    press(in(popup, "btnBuyShieldGem"));
    harness::waitHeld([&] { return base->networkStateGetData == BattleHud::kReplyApplied; });
    h.advance(2.1);
    EXPECT_FALSE(base->addShieldRequested);
    // The 100 gems were taken at the press, so a full balance here proves the refund; the last
    // save must carry it too.
    EXPECT_EQ(gm->getGem(), kGems);
    EXPECT_EQ(fieldsOf(saves(1).back()), "gem=" + std::to_string(kGems));
}

TEST_F(DefenceRecordTest, TheVideoShieldOpensInAShieldsLastHour) {
    ASSERT_TRUE(openRaidBase());
    Node* popup = openDefenceRecord();
    ASSERT_NE(popup, nullptr);
    auto* video = dynamic_cast<engine::ui::Widget*>(in(popup, "btnPlayForShield"));
    ASSERT_NE(video, nullptr);
    // The end is set by hand and the time is passed in, so the limit can be tried without moving
    // the clock. Exactly 3600 s left keeps the button off, 3599 s turns it on, and an expired
    // shield leaves it on.
    base->shieldEndTimeT = now() + 3600;
    base->checkDefenceRecordPopupUI(now());
    EXPECT_FALSE(video->isEnabled());
    base->checkDefenceRecordPopupUI(now() + 1);
    EXPECT_TRUE(video->isEnabled()) << "3599 s left";
    base->checkDefenceRecordPopupUI(now() + 3601);
    EXPECT_TRUE(video->isEnabled());
    EXPECT_EQ(textOf(in(popup, "lblShieldLeft")), text("expired"));
    // The watched video asks for six hours and takes no gems.
    base->checkDefenceRecordPopupUI(now());
    gm->videoIndex = 8;
    // Marks the video as watched; the running frames notice this and send the request, with no
    // button pressed.
    gm->isVideoDone = true;
    h.advance(0.2);
    const auto asked = posts("addshield");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(fieldsOf(asked[0].body), "hour=6&gem=" + std::to_string(kGems));
    harness::waitHeld([&] { return base->networkStateGetData == BattleHud::kReplyApplied; });
    h.advance(1.1);
    // Six hours from now, not seven: the hour set by hand above existed in the client alone and is
    // replaced by the reply's value.
    EXPECT_EQ(base->shieldEndTimeT, now() + 6 * 3600);
    EXPECT_EQ(gm->getGem(), kGems);
}

TEST_F(DefenceRecordTest, ReadsDamagedRecordsWithoutHarm) {
    // Six empty fields, letters in place of numbers and a number too large for an int each drop
    // their entry. A readable number out of range does not: -4 stars become 0 and the entry stays.
    // The doubled "_" at the end adds nothing.
    const auto entries = BattleHud::readDefenceRecord("/////_a/b/c/d/e/f_1/n/-4/1/1/1_2/n/1/99999999999/1/1__");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].attackerId, "1");
    EXPECT_EQ(entries[0].stars, 0) << "clamped from -4";
    EXPECT_TRUE(BattleHud::readDefenceRecord("").empty());
    EXPECT_TRUE(BattleHud::readDefenceRecord("_").empty());
}

}  // namespace
