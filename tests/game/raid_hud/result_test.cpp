// The raid result: the trophy rule on both sides of each threshold, the loot
// per star, the defence record as the game server receives it, the rewards
// for the own base, a local battle's first-clear reward, one result per
// battle, the stars of the HUD, and the result popup's timed reveal and OK.
#include <climits>
#include <ostream>
#include <string>

#include "RaidHudFixture.h"
#include "common/StoreKeys.h"
#include "support/LogCapture.h"
#include "ui/Button.h"

using namespace engine;

namespace {

struct TrophyCase {
    bool won;
    int gap;  // opponent's trophies minus the player's
    int playerChange;
    friend void PrintTo(const TrophyCase& c, std::ostream* os) {
        *os << (c.won ? "won" : "lost") << " at gap " << c.gap;
    }
};

class RaidTrophyTest : public ::testing::TestWithParam<TrophyCase> {};

// The player's change is minus the raided player's D, computed in single precision and clamped.
TEST_P(RaidTrophyTest, TheTrophyChangeFollowsTheGap) {
    const TrophyCase& c = GetParam();
    for (int player : {1000, 0, 3500}) {
        EXPECT_EQ(-HudLayer::raidDefenderTrophyChange(c.won, player, player + c.gap), c.playerChange)
            << "player at " << player;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, RaidTrophyTest,
    ::testing::Values(
        // Won: +10 against a weaker opponent, 1 + 0.3 x gap (gap capped at 100) against an equal or stronger one.
        TrophyCase{true, -100, 10}, TrophyCase{true, -1, 10}, TrophyCase{true, 0, 1}, TrophyCase{true, 3, 1},
        TrophyCase{true, 4, 2}, TrophyCase{true, 50, 16}, TrophyCase{true, 99, 30}, TrophyCase{true, 100, 31},
        TrophyCase{true, 101, 31}, TrophyCase{true, 5000, 31},
        // Lost: -10 against a stronger opponent, |0.3 x gap + 1| against an equal or weaker one, at most 100.
        TrophyCase{false, 200, -10}, TrophyCase{false, 1, -10}, TrophyCase{false, 0, -1}, TrophyCase{false, -5, 0},
        TrophyCase{false, -6, 0}, TrophyCase{false, -7, -1}, TrophyCase{false, -10, -2},
        TrophyCase{false, -336, -99}, TrophyCase{false, -337, -100}, TrophyCase{false, -340, -100},
        TrophyCase{false, -400, -100}));

TEST(RaidLootTest, AThirdOfThePoolPerStarAndAllOfItAtThree) {
    const int expected[] = {0, 330, 660, 1000};
    for (int stars = 0; stars <= 3; ++stars) EXPECT_EQ(HudLayer::raidLoot(1000, stars), expected[stars]) << stars;
    EXPECT_EQ(HudLayer::raidLoot(1001, 2), 660);
    EXPECT_EQ(HudLayer::raidLoot(-500, 2), 0) << "a negative pool reads as 0";
    EXPECT_EQ(HudLayer::raidLoot(-500, 3), 0);
    EXPECT_GT(HudLayer::raidLoot(INT_MAX, 2), 1000000000) << "no overflow before the rate";
}

class RaidResultTest : public RaidHudTest {
protected:
    // A raid against an opponent of `enemyTrophy` with the given pool, ended with `stars`.
    void endRaid(int stars, int enemyTrophy = 1000) {
        gm->raidEnemyTrophy = enemyTrophy;
        buildRaid();
        world->starCountForRaid = stars;
        hud->showRaidResult(true);
    }
    Node* title() { return inPopup("imgTitle"); }
    std::string titleText() {
        auto* label = dynamic_cast<ui::Text*>(title() ? title()->getChildByName("lbl") : nullptr);
        return label ? label->getString() : "(missing)";
    }
    int progress(int mission) { return storeKey::get(storeKey::kMonthlyEventProgress, mission); }
};

struct PostCase {
    const char* name;
    const char* playerName;  // null: never stored
    const char* savedId;     // null: never stored
    const char* recordId;    // null: never stored
    const char* enemyId;
    int stars, enemyTrophy;
    const char* body;
    int rewardGold, rewardTree, rewardTrophy;
    friend void PrintTo(const PostCase& c, std::ostream* os) { *os << c.name; }
};

class DefenceRecordTest : public RaidResultTest, public ::testing::WithParamInterface<PostCase> {};

// The body field by field, as the loopback server received it; the rewards wait for the own base.
TEST_P(DefenceRecordTest, TheRaidedPlayerHearsOfTheRaid) {
    const PostCase& c = GetParam();
    if (c.playerName) storeKey::set(storeKey::kPlayerName, std::string(c.playerName));
    if (c.savedId) storeKey::set(storeKey::kSavedId, std::string(c.savedId));
    if (c.recordId) storeKey::set(storeKey::kRecordId, std::string(c.recordId));
    gm->raidEnemyID = c.enemyId;
    gm->raidEnemyGold = 1000;
    gm->raidEnemyTree = 600;
    endRaid(c.stars, c.enemyTrophy);
    const auto received = posts("adddefencerecord");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, c.body);
    EXPECT_EQ(gm->raidRewardGold, c.rewardGold);
    EXPECT_EQ(gm->raidRewardTree, c.rewardTree);
    EXPECT_EQ(gm->raidRewardTrophy, c.rewardTrophy);
    EXPECT_EQ(progress(11), c.stars >= 1 ? 1 : 0) << "a won raid counts for the monthly raids";
}

INSTANTIATE_TEST_SUITE_P(
    Raids, DefenceRecordTest,
    ::testing::Values(
        PostCase{"WonWithTwoStars", "A&B=C d\xEB\xB2\xA8", "55", nullptr, "rival-7", 2, 1050,
                 "id=rival-7&enemyid=55&name=ABC d\xEB\xB2\xA8&trophy=-1&gold=-660&tree=-396&star=2", 660, 396, 16},
        PostCase{"WonWithThreeStarsTakesThePool", "Ann", "55", nullptr, "rival-7", 3, 900,
                 "id=rival-7&enemyid=55&name=Ann&trophy=-1&gold=-1000&tree=-600&star=3", 1000, 600, 10},
        PostCase{"LostPostsNothingTaken", "x=y&z", "55", nullptr, "r&1=2", 0, 1000,
                 "id=r12&enemyid=55&name=xyz&trophy=0&gold=0&tree=0&star=0", 0, 0, -1},
        PostCase{"NothingStoredSendsTheDefaults", nullptr, nullptr, nullptr, "rival-7", 1, 1000,
                 "id=rival-7&enemyid=-1&name=noname&trophy=-1&gold=-330&tree=-198&star=1", 330, 198, 1},
        // The server takes a record only from the raid's attacker: its key goes last.
        PostCase{"TheAttackersKeyGoesLast", "Ann", "55", "5fab0c", "rival-7", 3, 900,
                 "id=rival-7&enemyid=55&name=Ann&trophy=-1&gold=-1000&tree=-600&star=3&userrid=5fab0c", 1000, 600,
                 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The three-star timer, a late death or any later call finds the result given.
TEST_F(RaidResultTest, ASecondResultChangesNothing) {
    gm->raidEnemyGold = 1000;
    endRaid(1);
    ASSERT_EQ(posts("adddefencerecord").size(), 1u);
    const int gold = gm->raidRewardGold;
    world->starCountForRaid = 3;
    hud->showRaidResult(true);
    hud->showRaidResultWithSaveRecord();
    h.advance(0.5);
    EXPECT_EQ(server.requestsFor("/mb/adddefencerecord/").size(), 1u);
    EXPECT_EQ(gm->raidRewardGold, gold);
    EXPECT_EQ(progress(11), 1);
    EXPECT_EQ(hud->popupArray.size(), 1u);
}

TEST_F(RaidResultTest, WithoutSaveRecordOnlyThePopupShows) {
    buildRaid();
    world->starCountForRaid = 2;
    gm->raidRewardGold = -7;
    hud->showRaidResult(false);
    EXPECT_TRUE(popup());
    EXPECT_EQ(gm->raidRewardGold, -7);
    h.advance(0.3);
    EXPECT_TRUE(server.requestsFor("/mb/adddefencerecord/").empty());
}

TEST_F(RaidResultTest, StarsLightOneByOne) {
    buildRaid();
    Node* battle = find("ndBattle");
    ASSERT_TRUE(battle);
    Node* star = battle->getChildByName("imgStar1");
    ASSERT_TRUE(star);
    EXPECT_NE(star->getColor(), Color3B(255, 255, 255)) << "grey until earned";
    hud->showStarForRaid(1);
    EXPECT_FLOAT_EQ(star->getScale(), 0.1f);
    EXPECT_EQ(star->getColor(), Color3B(255, 255, 255));
    h.advance(0.35);
    EXPECT_FLOAT_EQ(star->getScale(), 1.0f);
    EXPECT_NE(battle->getChildByName("imgStar2")->getColor(), Color3B(255, 255, 255));
    hud->showStarForRaid(3);  // no such star: refused
}

// A local battle's first win pays 100 gold and 40 lumber per stage number and saves them;
// a later win pays nothing, and the stars stored are the latest win's.
TEST_F(RaidResultTest, ALocalBattlePaysItsFirstClearOnce) {
    gm->singlePlayStageIndex = 3;
    storeKey::set(storeKey::kCoin, 50);
    build(GameManager::kLocalBattleScene, GameManager::kLocalBattleScene);
    world->starCountForRaid = 3;
    hud->showRaidResult(true);
    EXPECT_EQ(gm->getCoin(), 350);
    EXPECT_EQ(gm->getTree(), 120);
    EXPECT_TRUE(storeKey::get(storeKey::kSinglePlayClear, 3));
    EXPECT_EQ(storeKey::get(storeKey::kSinglePlayStars, 3), 3);
    EXPECT_EQ(popupText("lblGold"), "300");
    EXPECT_EQ(popupText("lblTree"), "120");
    EXPECT_EQ(popupText("lblTrophy"), "0");
    const auto saves = posts("saveuser");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].form.at("gold"), "350");
    EXPECT_EQ(saves[0].form.at("tree"), "120");
    EXPECT_TRUE(server.requestsFor("/mb/adddefencerecord/").empty());

    // Again, with one star.
    build(GameManager::kLocalBattleScene, GameManager::kLocalBattleScene);
    world->starCountForRaid = 1;
    hud->showRaidResult(true);
    EXPECT_EQ(gm->getCoin(), 350);
    EXPECT_EQ(storeKey::get(storeKey::kSinglePlayStars, 3), 1);
    EXPECT_EQ(popupText("lblGold"), "0");
    EXPECT_EQ(popupText("lblTree"), "0");
    h.advance(0.3);
    EXPECT_EQ(server.requestsFor("/mb/saveuser/").size(), 1u);
}

TEST_F(RaidResultTest, ALostLocalBattleChangesNothing) {
    gm->singlePlayStageIndex = 3;
    build(GameManager::kLocalBattleScene, GameManager::kLocalBattleScene);
    hud->showRaidResult(true);
    EXPECT_FALSE(storeKey::has(storeKey::kSinglePlayClear, 3));
    EXPECT_EQ(gm->getCoin(), 0);
    EXPECT_EQ(popupText("lblTrophy"), "0");
    EXPECT_EQ(titleText(), LanguageManager::getInstance()->getText("lose"));
}

// When a piece of the popup appears: its name and the seconds after the result.
struct RevealStep {
    const char* name;
    float at;
};

class RaidPopupTest : public RaidResultTest {
protected:
    // Each piece is still transparent just before its time and showing just after.
    void expectReveal(const std::vector<RevealStep>& steps) {
        float now = 0;
        for (const RevealStep& step : steps) {
            h.advance(step.at - 0.05 - now);
            now = step.at - 0.05f;
            // "imgTitle/lbl": the title's own text, not OK's.
            const std::string name = step.name;
            Node* node = name == "imgTitle/lbl" ? title()->getChildByName("lbl") : inPopup(name);
            ASSERT_TRUE(node) << step.name;
            EXPECT_EQ(node->getOpacity(), 0) << step.name << " before " << step.at;
            h.advance(0.1);
            now += 0.1f;
            EXPECT_GT(node->getOpacity(), 0) << step.name << " after " << step.at;
        }
    }
};

TEST_F(RaidPopupTest, AWonRaidRevealsStarsTextsAndOkInTurn) {
    gm->raidEnemyGold = 1000;
    harness::LogCapture log;
    endRaid(2, 1050);
    ASSERT_TRUE(popup());
    EXPECT_FALSE(log.contains("HUD layout")) << "a shipped layout lacks a widget the raid needs";
    EXPECT_EQ(hud->getPopup(), popup());
    EXPECT_FLOAT_EQ(popup()->getPositionX(), hud->size.width / 2 - popup()->getContentSize().width / 2);
    EXPECT_EQ(titleText(), LanguageManager::getInstance()->getText("win"));
    EXPECT_EQ(popupText("lblReward"), LanguageManager::getInstance()->getText("reward"));
    EXPECT_EQ(popupText("lblTrophy"), "16");
    EXPECT_EQ(popupText("lblGold"), "660");
    expectReveal({{"imgStar0", 0.5f}, {"imgStar1", 0.8f}, {"imgTitle/lbl", 1.1f}, {"lblReward", 1.4f}, {"lblTrophy", 1.7f},
                  {"lblGold", 2.0f}, {"lblTree", 2.3f}, {"btnOk", 2.7f}});
    EXPECT_EQ(inPopup("imgStar2")->getOpacity(), 0) << "the star not earned stays out";
    EXPECT_FLOAT_EQ(inPopup("imgSwordL")->getRotation(), 360);
    EXPECT_FLOAT_EQ(inPopup("imgSwordR")->getRotation(), -360);
}

TEST_F(RaidPopupTest, ALostRaidDropsTheSwordsAndShowsOnlyItsTrophies) {
    endRaid(0, 1000);
    ASSERT_TRUE(popup());
    const float swordY = inPopup("imgSwordL")->getPositionY();
    expectReveal({{"imgTitle/lbl", 0.5f}, {"lblTrophy", 0.8f}, {"btnOk", 1.1f}});
    EXPECT_EQ(popupText("lblTrophy"), "-1");
    for (const char* hidden : {"lblReward", "lblGold", "lblTree"}) EXPECT_FALSE(inPopup(hidden)->isVisible()) << hidden;
    for (const char* star : {"imgStar0", "imgStar1", "imgStar2"}) EXPECT_EQ(inPopup(star)->getOpacity(), 0) << star;
    EXPECT_EQ(inPopup("imgSwordL")->getOpacity(), 0);
    EXPECT_FLOAT_EQ(inPopup("imgSwordL")->getPositionY(), swordY - 200);
}

TEST_F(RaidPopupTest, OkLeadsBackToTheOwnBase) {
    endRaid(1);
    auto* ok = dynamic_cast<ui::Button*>(inPopup("btnOk"));
    ASSERT_TRUE(ok);
    auto* caption = dynamic_cast<ui::Text*>(ok->getChildByName("lbl"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->getString(), LanguageManager::getInstance()->getText("ok"));
    hud->onOkFromRaidWinPopup(ok);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(gm->nextScene, GameManager::kOwnBaseScene);
    EXPECT_EQ(gm->getHudLayer(), nullptr);
    h.advance(1.2);
    EXPECT_EQ(gm->currentStageIndex, -1) << "the own base is built";
}

}  // namespace
