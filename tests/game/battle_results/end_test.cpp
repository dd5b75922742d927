// The end of a battle: it acts once, stops the step and every unit, opens the
// result popup outside raids and local battles, sets the day's mission keys by
// mode on a win, and in the colosseum counts the clear and sends the time only
// when it beats the best; the world's pause for the HUD's popups, inert in a
// multiplayer stage.
#include <ostream>

#include "BattleResultsFixture.h"
#include "actions/Actions.h"
#include "render/ProgressTimer.h"
#include "ui/Button.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// One end of a battle: the mode and marks before it, the outcome, and the mission keys and popup
// expected afterwards. The rows below fill the flags by position: colosseum, fromDailyMission,
// won, then arena, localBattle, networkBattle, campaign and popup.
struct DailyCase {
    const char* name;
    int mode;            // GameManager::nextScene
    bool colosseum;
    bool fromDailyMission;
    bool won;
    bool arena, localBattle, networkBattle, campaign;  // the keys set afterwards
    bool popup;          // the win popup opened
    friend void PrintTo(const DailyCase& c, std::ostream* os) { *os << c.name; }
};

class DailyMissionTest : public BattleResultsTest, public ::testing::WithParamInterface<DailyCase> {};

// Stage 40 is never the day's mission stage (that is "LastClearStage" + 1 while below 35).
TEST_P(DailyMissionTest, AWinSetsTheMissionKeysOfItsMode) {
    const DailyCase& c = GetParam();
    startStage(40);
    ASSERT_TRUE(world);
    // The battle starts as a campaign stage, and the mode and marks are set just before the end.
    // endGame goes by what they say at that moment, so one set-up serves the local battle and the
    // raid too.
    gm->nextScene = c.mode;
    gm->isColosseum = c.colosseum;
    gm->isThisCampaignFromDailyMission = c.fromDailyMission ? 1 : 0;
    world->endGame(c.won);
    EXPECT_EQ(storeKey::get(storeKey::kDailyMissionArena), c.arena);
    EXPECT_EQ(storeKey::get(storeKey::kDailyMissionLocalBattle), c.localBattle);
    EXPECT_EQ(storeKey::get(storeKey::kDailyMissionNetworkBattle), c.networkBattle);
    EXPECT_EQ(storeKey::get(storeKey::kDailyMissionCampaign), c.campaign);
    EXPECT_EQ(winPopup() != nullptr, c.popup);
    // A win uses the daily mission's mark up and sets it to 0; after a loss it stays 1.
    EXPECT_EQ(gm->isThisCampaignFromDailyMission, c.fromDailyMission && !c.won ? 1 : 0);
    EXPECT_EQ(gm->isColosseum, c.colosseum && !c.won) << "a colosseum win clears the mark";
}

// A plain campaign win sets no key at all, because stage 40 is not the day's. The colosseum runs
// in the campaign scene but sets the arena key and not the campaign one. The local battle and the
// raid set their keys without opening the popup.
INSTANTIATE_TEST_SUITE_P(
    Modes, DailyMissionTest,
    ::testing::Values(
        DailyCase{"campaign", GameManager::kCampaignScene, false, false, true, false, false, false, false, true},
        DailyCase{"campaign_of_the_daily_mission", GameManager::kCampaignScene, false, true, true, false, false,
                  false, true, true},
        DailyCase{"daily_mission_lost", GameManager::kCampaignScene, false, true, false, false, false, false, false,
                  true},
        DailyCase{"colosseum", GameManager::kCampaignScene, true, false, true, true, false, false, false, true},
        DailyCase{"colosseum_lost", GameManager::kCampaignScene, true, false, false, false, false, false, false,
                  true},
        DailyCase{"local_battle", GameManager::kLocalBattleScene, false, false, true, false, true, false, false,
                  false},
        DailyCase{"raid", GameManager::kRaidScene, false, false, true, false, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleResultsTest, TheDaysMissionStageCountsAsTheCampaignMission) {
    // With stage 4 cleared last, the day's stage is 4 + 1 = 5. Winning it counts even though the
    // battle was not started from the daily mission.
    storeKey::set(storeKey::kLastClearStage, 4);
    startStage(5);
    world->endGame(true);
    EXPECT_TRUE(storeKey::get(storeKey::kDailyMissionCampaign));
}

TEST_F(BattleResultsTest, TheEndStopsTheStepAndEveryUnitOnceAndNamesTheLoser) {
    startStage(4);
    EnemyBase* own = place(UnitType::kSwordman, Movable::kPlayerSide, Vec2(300, 300));
    EnemyBase* enemy = place(UnitType::kZombieOrcAxe, Movable::kEnemySide, Vec2(600, 300));
    h.frames(1);  // filed into the side lists
    ASSERT_TRUE(world->heroArray.contains(own));
    ASSERT_TRUE(world->enemyArray.contains(enemy));
    // The moves last ten seconds and the probe keeps repeating, so both are still at work when the
    // battle ends. Their absence below is therefore the doing of endGame and not of their running
    // out.
    own->runAction(MoveBy::create(10, Vec2(100, 0)));
    enemy->runAction(MoveBy::create(10, Vec2(100, 0)));
    own->schedule([](float) {}, 1.0f, "probe");
    world->endGame(false);
    EXPECT_TRUE(world->isGameEnded);
    EXPECT_TRUE(world->isGameOver);
    EXPECT_FALSE(world->isScheduled("gravityUpdate"));
    EXPECT_EQ(own->getNumberOfRunningActions(), 0);
    EXPECT_EQ(enemy->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(own->isScheduled("probe"));
    // The enemy is paused too: what it starts now stands still.
    enemy->runAction(MoveBy::create(1, Vec2(100, 0)));
    // The action added after the end would move the enemy 50 points in the half second if only its
    // earlier actions had been stopped.
    const Vec2 enemyAt = enemy->getPosition();
    h.advance(0.5);
    EXPECT_EQ(enemy->getPosition(), enemyAt);
    Node* popup = winPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getTag(), 0) << "a loss";

    world->endGame(true);  // a victory right after the defeat changes nothing
    EXPECT_TRUE(world->isGameOver);
    EXPECT_EQ(winPopup(), popup);
    // Counts all children by name, because getChildByName returns a single match and would not
    // reveal a second popup.
    int popups = 0;
    for (Node* child : hud->getChildren()) popups += child->getName() == "winPopup";
    EXPECT_EQ(popups, 1);
}

TEST_F(BattleResultsTest, AWinLeavesTheWorldNotOverAndItsPopupTagged) {
    startStage(4);
    world->endGame(true);
    EXPECT_FALSE(world->isGameOver);
    ASSERT_TRUE(winPopup());
    // The tag carries the outcome to the popup: 1 for a win, 0 for a loss.
    EXPECT_EQ(winPopup()->getTag(), 1);
    EXPECT_EQ(hud->isWon, true);
}

// ---- the colosseum's score

struct ScoreCase {
    const char* name;
    int best;     // stored best, 0 none
    // Kept and sent in whole seconds, with the fraction dropped: 200.5 becomes 200.
    float time;   // the battle's game time
    bool sent;
    int stored;   // the best afterwards
    friend void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }
};

// Each case is a won colosseum battle; a lower time is the better score.
class ColosseumScoreTest : public BattleResultsTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ColosseumScoreTest, OnlyAFasterClearOfMoreThanAMinuteIsSentAndKept) {
    const ScoreCase& c = GetParam();
    // For 0 the key is left unset, so the case is a player who has no best yet and not one with a
    // stored zero.
    if (c.best) storeKey::set(storeKey::kColosseumScore, c.best);
    // Starts above zero to show that the win adds one to the count. It does so in each case, also
    // where the time is too slow or too short to be sent.
    storeKey::set(storeKey::kArenaClearCount, 6);
    startStage(3);
    gm->isColosseum = true;
    // Set directly, so the test need not play minutes of battle. It has to happen before endGame,
    // which takes the score from it.
    world->gameTimer = c.time;
    world->endGame(true);
    EXPECT_EQ(storeKey::get(storeKey::kColosseumScore), c.stored);
    EXPECT_EQ(storeKey::get(storeKey::kArenaClearCount), 7);
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventProgress, 8), 1);
    if (c.sent) {
        const auto sent = posts("arnsv");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0].body.find("score=" + std::to_string(c.stored)), std::string::npos) << sent[0].body;
        // The wait ends with the score's reply, at the HUD's next tick.
        EXPECT_TRUE(harness::pumpUntil([&] { return !find("btnIndicator") && !hud->hideIndicatorRequested; }));
    } else {
        EXPECT_EQ(postsSoFar("arnsv"), 0u);
        EXPECT_EQ(find("btnIndicator"), nullptr) << "nothing to wait for";
    }
}

// A time equal to the best is not sent. The minute is a strict limit on the time before its
// fraction is dropped: 60 is refused, while 60.5 passes and is stored as 60. A refused first clear
// leaves the best at 0.
INSTANTIATE_TEST_SUITE_P(Clears, ColosseumScoreTest,
                         ::testing::Values(ScoreCase{"first_clear", 0, 200.5f, true, 200},
                                           ScoreCase{"faster_than_the_best", 250, 200, true, 200},
                                           ScoreCase{"slower_than_the_best", 150, 200, false, 150},
                                           ScoreCase{"as_fast_as_the_best", 200, 200, false, 200},
                                           ScoreCase{"within_a_minute", 0, 45, false, 0},
                                           ScoreCase{"exactly_a_minute", 0, 60, false, 0},
                                           ScoreCase{"just_over_a_minute", 0, 60.5f, true, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- pause and resume

TEST_F(BattleResultsTest, PauseStopsTheStepUnitsAndTrainingUntilResumed) {
    startStage(4);
    EnemyBase* barracks = place(UnitType::kBarracks, Movable::kPlayerSide, Vec2(400, 400));
    EnemyBase* farm = place(UnitType::kFarm, Movable::kPlayerSide, Vec2(400, 700));  // feeds the swordman
    EnemyBase* enemy = place(UnitType::kZombieOrcAxe, Movable::kEnemySide, Vec2(900, 400));
    h.frames(1);
    world->setAfterBuildingProcess(barracks);  // finished: it trains
    world->setAfterBuildingProcess(farm);
    // Plenty of both, so the cost of the swordman cannot be what keeps it from being trained.
    world->gold = world->lumber = 5000;
    world->selectedArray.clear();
    // tryCreateUnit works on the selection, so the barracks is made the only selected unit.
    world->selectedArray.pushBack(barracks);
    world->tryCreateUnit(1);
    ASSERT_EQ(barracks->btns.size(), 1u) << "a swordman in training";
    // The training entry is a button of the barracks, and its dial shows the progress. The pointer
    // is read before the resume only, as the entry may go once the training is finished.
    auto* dial = dynamic_cast<ProgressTimer*>(barracks->btns.front()->getChildByName("timer"));
    ASSERT_TRUE(dial);
    // Half a second of this two-second move passes before the pause. Three quarters of the way are
    // left, so the enemy would visibly move on if the pause did not hold it.
    enemy->runAction(MoveBy::create(2, Vec2(200, 0)));
    h.advance(0.5);

    world->pauseLayer();
    EXPECT_TRUE(world->isPaused);
    // The values to compare with are taken after pauseLayer, so the comparisons cover exactly the
    // paused time.
    const float time = world->gameTimer;
    const Vec2 enemyAt = enemy->getPosition();
    const size_t units = world->heroArray.size();
    const float dialShows = dial->getPercentage();
    h.advance(30);  // far longer than a swordman's training
    EXPECT_EQ(dial->getPercentage(), dialShows) << "its dial stood still";
    EXPECT_EQ(world->gameTimer, time);
    EXPECT_EQ(enemy->getPosition(), enemyAt);
    EXPECT_EQ(world->heroArray.size(), units) << "training stood still";

    world->resumeLayer();
    EXPECT_FALSE(world->isPaused);
    // The same 30 seconds that changed nothing during the pause now bring the swordman out, which
    // shows that they are long enough for the check above to mean something.
    h.advance(30);
    EXPECT_GT(world->gameTimer, time);
    EXPECT_NE(enemy->getPosition(), enemyAt);
    EXPECT_GT(world->heroArray.size(), units) << "the swordman came out";
}

TEST_F(BattleResultsTest, PauseIsInertInAMultiplayerStageAndResumeAlwaysClears) {
    // Uses the real time and not kNow, because the start seconds below come from the same clock.
    // Both sides began ten seconds ago, so the match counts as under way.
    TolvaneServerManager::getInstance()->onServerTime(std::time(nullptr));
    // A match that has begun: the map's actions run on the lockstep's steps.
    MultiplayManager::getInstance()->setOwnStartSecond(double(std::time(nullptr) - 10));
    MultiplayManager::getInstance()->setPeerStartSecond(double(std::time(nullptr) - 10));
    startStage(4, HelloWorld::kNormalMode, true);
    EnemyBase* enemy = place(UnitType::kZombieOrcAxe, Movable::kEnemySide, Vec2(900, 400));
    h.frames(1);
    // Without a match that has begun, the enemy could stand still for another reason and the check
    // of the pause would prove nothing.
    ASSERT_TRUE(world->isMultiplayStarted);
    enemy->runAction(MoveBy::create(2, Vec2(200, 0)));
    const Vec2 enemyAt = enemy->getPosition();
    world->pauseLayer();
    EXPECT_FALSE(world->isPaused);
    h.advance(0.5);
    EXPECT_NE(enemy->getPosition(), enemyAt) << "the peer's world runs on: so does this one";
    // Set by hand, since pauseLayer does not set it in a multiplayer stage. resumeLayer clears it
    // whatever the mode, so a flag that was set some other way cannot stay behind.
    world->isPaused = true;
    world->resumeLayer();
    EXPECT_FALSE(world->isPaused);
}

}  // namespace
