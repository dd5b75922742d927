// A raid from end to end against the seeded opponents of the game server:
// the search, the raid and its result, the loot at the own base, the entry in
// the raided player's defence record, that player's revenge from it, and a
// visit from the ranking.
#include "RaidsFixture.h"

namespace {

using engine::Node;

class RaidRoadTest : public RaidsTest {};

TEST_F(RaidRoadTest, ASearchARaidItsLootTheRaidedRecordAndTheRevenge) {
    storeKey::set(storeKey::kPlayerName, std::string("Ann"));
    ASSERT_TRUE(openRaidBase());
    ASSERT_NE(search(), nullptr);
    harness::pumpUntil([&] { return gm->currentStageIndex == GameManager::kRaidScene; });
    ASSERT_EQ(gm->currentStageIndex, GameManager::kRaidScene);
    const auto raided = opponent("Mossy Hollow");
    ASSERT_EQ(gm->raidEnemyID, raided.id);
    HelloWorld* raid = gm->getWorld();
    HudLayer* hud = gm->getHudLayer();
    ASSERT_TRUE(raid && hud);

    // Three stars: the whole loot pool (half of the opponent's 800 gold and 400 lumber).
    raid->starCountForRaid = 3;
    hud->showRaidResult(true);
    EXPECT_EQ(requestStartingWith("adddefencerecord", "id=" + raided.id),
              "id=" + raided.id + "&enemyid=" + player.id + "&name=Ann&trophy=-1&gold=-400&tree=-200&star=3" +
                  "&userrid=" + player.rid);
    EXPECT_EQ(fieldOf(raided.id, "defence_record"), player.id + "/Ann/3/1/400/200_");
    EXPECT_EQ(fieldOf(raided.id, "gold"), "400");
    EXPECT_EQ(fieldOf(raided.id, "tree"), "200");
    hud->onOkFromRaidWinPopup(nullptr);
    h.advance(1.5);
    ASSERT_NE(gm->battleHud, nullptr) << "back at the own base";
    base = gm->battleHud;
    h.advance(1.1);
    EXPECT_EQ(gm->getCoin(), kGold - 100 + 400) << "the search's price paid, the loot credited";
    EXPECT_EQ(gm->getTree(), 200);
    base->onBackClick();
    h.advance(1.5);

    // The raided player's game: its record brings the entry, and it takes revenge on Ann.
    storeKey::set(storeKey::kSavedId, raided.id);
    storeKey::set(storeKey::kRecordId, raided.rid);
    tsm()->requestedID = raided.id;
    tsm()->getUserData("defence_record=1");
    harness::pumpUntil([] { return !storeKey::get(storeKey::kDefenceRecord).empty(); });
    EXPECT_EQ(storeKey::get(storeKey::kDefenceRecord), player.id + "/Ann/3/1/400/200_");
    gm->setCoin(50);
    ASSERT_TRUE(openRaidBase());
    Node* popup = openDefenceRecord();
    ASSERT_NE(popup, nullptr);
    const std::vector<Node*> shown = rows(in(popup, "svRecord"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(textOf(in(shown[0], "lblName")), "Ann");
    base->onRevengeClick(in(shown[0], player.id));
    harness::pumpUntil([&] { return gm->battleHud == nullptr; });
    h.advance(0.5);
    EXPECT_EQ(gm->currentStageIndex, GameManager::kRaidScene);
    EXPECT_EQ(gm->raidEnemyID, player.id);
    EXPECT_EQ(gm->raidEnemyName, "Ann");
    EXPECT_EQ(gm->raidEnemyGold, 0) << "a revenge carries no loot";
    EXPECT_EQ(gm->getCoin(), 40);
}

}  // namespace
