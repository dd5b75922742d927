// The raid panel's next match and surrender, in a raid against an empty base
// with a loopback game server that records the saves.
#include "SelectionPanelFixture.h"
#include "homebase/FindMatch.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "game/raid_hud/RaidHudFixture.h"
#include "ui/Button.h"

using namespace engine;

namespace {

class NextMatchTest : public RaidHudTest {
protected:
    ui::Button* findMatch() const { return dynamic_cast<ui::Button*>(find("btnFindMatch")); }
    bool matchmakingShows() const {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene) return false;
        for (Node* child : scene->getChildren())
            if (dynamic_cast<FindMatch*>(child)) return true;
        return false;
    }
};

// 30 gold and a price of 40: only the toast; the button is locked for a second either way.
TEST_F(NextMatchTest, WithTooLittleGoldOnlyToastsAndTheButtonComesBackAfterASecond) {
    gm->setCoin(30);
    gm->matchFindCount = 1;
    buildRaid();
    ui::Button* button = findMatch();
    ASSERT_NE(button, nullptr);
    tapWidget(button);
    EXPECT_EQ(toastText(hud), LanguageManager::getInstance()->getText("not enough gold"));
    EXPECT_EQ(gm->getCoin(), 30);
    EXPECT_EQ(gm->matchFindCount, 1);
    EXPECT_EQ(gm->getHudLayer(), hud);
    EXPECT_FALSE(button->isEnabled());
    h.advance(1.1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(matchmakingShows());
    EXPECT_TRUE(server.requestsFor("/mb/saveuser/").empty());
}

// The first next match of a series costs 20: paid from the stored gold, saved, recorded for a
// refund, counted, and the matchmaking fades in.
TEST_F(NextMatchTest, PaysItsPriceSavesItAndFadesToMatchmaking) {
    gm->setCoin(100);
    gm->matchFindCount = 0;
    buildRaid();
    hud->setGameSpeed(2);
    tapWidget(findMatch());
    EXPECT_EQ(gm->getCoin(), 80);
    EXPECT_EQ(gm->matchFindCount, 1);
    EXPECT_EQ(gm->matchFindPricePaid, 20);
    EXPECT_EQ(gm->nextScene, GameManager::kRaidScene);
    EXPECT_EQ(gm->getHudLayer(), nullptr);
    EXPECT_EQ(gm->getWorld(), nullptr);
    EXPECT_FLOAT_EQ(Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
    const auto saves = posts("saveuser");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].form.at("gold"), "80");
    h.advance(0.5);
    EXPECT_TRUE(matchmakingShows());
}

TEST_F(NextMatchTest, SurrenderGoesBackToTheOwnBase) {
    buildRaid();
    tapWidget(find("btnSurrender"));
    EXPECT_EQ(gm->nextScene, GameManager::kOwnBaseScene);
    h.advance(1.2);
    EXPECT_NE(gm->battleHud, nullptr);
    EXPECT_EQ(gm->currentStageIndex, GameManager::kOwnBaseScene);
}

}  // namespace
