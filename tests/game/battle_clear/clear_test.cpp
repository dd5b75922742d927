// The clear check of the stage objectives, defeat without buildings (one at its
// last point of energy still stands), the periodic check, the raid stars with
// the raid result they open, and the support offer at the start of a stage.
#include <optional>
#include <ostream>

#include "game/BattleWorldFixture.h"
#include "game/LoopbackClient.h"
#include "hud/HudLayer.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Drives a running battle world through its clear check and reads back the flags, objective lines
// and stars it leaves. The cases start a battle, then override the objective or the stage index on
// the live world, since start() comes first. Most of them place units and let two frames pass
// before judging, because a placed unit first waits to enter. The check is reached by a direct
// call, through removeDeadUnit(), or through the battle's own 60 s timer. The support offer cases
// work on the HUD's popup stack instead, comparing the number of offers before and after.
ui::Text* line(HelloWorld* world, int index) { return world->objectiveLine(index); }

class BattleClearTest : public BattleWorldTest {};

// The raid's stars and result: the result posts its defence record, here to a loopback server.
class RaidClearTest : public BattleClearTest {
protected:
    // The order matters: the server has to run before the client is built on it, and both stand
    // before the battle starts. If the server does not start, the assertion leaves here with the
    // optional still empty, and the reset in TearDown() then does nothing.
    void SetUp() override {
        ASSERT_TRUE(server.start());
        client.emplace(server);
        BattleClearTest::SetUp();
    }
    // Takes things down in the reverse order of SetUp(), so the loopback client is still in place
    // while the battle goes away.
    void TearDown() override {
        BattleClearTest::TearDown();
        client.reset();
    }
    // A star is lit when its node has the full white colour. A missing node reads as unlit, so
    // only a true answer also proves that the star exists.
    static bool lit(HudLayer* hud, const char* star) {
        Node* node = ui::Helper::seekNodeByName(hud->rightBottomPanel, star);
        return node && node->getColor() == Color3B(255, 255, 255);
    }
    static Node* resultPopup(HudLayer* hud) { return ui::Helper::seekNodeByName(hud, "raidResultPopup"); }

    loopback::GameServer server;
    std::optional<LoopbackClient> client;
};

TEST_F(BattleClearTest, DestroyAllIsMetWhenTheLastComputerUnitDiesAndEndsTheBattleAtTheNextStep) {
    start(2);
    world->clearConditionIndex = 0;
    // Side 0 is the player and side 1 the computer, here and in the cases below.
    place(UnitType::kCastle, 0, Vec2(150, 150));
    EnemyBase* enemy = place(UnitType::kSwordman, 1, Vec2(500, 300));
    EXPECT_FALSE(world->checkClearGame());  // still waiting to enter
    h.frames(2);
    EXPECT_FALSE(world->checkClearGame());
    EXPECT_TRUE(world->isRevealingMap);  // one computer unit left lifts the fog
    ASSERT_TRUE(line(world, 0));
    EXPECT_EQ(line(world, 0)->getString(), LanguageManager::getInstance()->getText("objective destroy them all"));

    // removeDeadUnit() runs the clear check itself, so the clear is known as soon as it returns.
    // The end of the battle follows only with the world's next step, hence the single frame
    // between the two expectations.
    world->removeDeadUnit(enemy);
    EXPECT_TRUE(world->isGameClear);
    EXPECT_FALSE(world->isGameEnded);
    h.frames(1);
    EXPECT_TRUE(world->isGameEnded);
}

TEST_F(BattleClearTest, AnEmptyComputerSideWinsAtTheSetUpCheck) {
    // Has to be set before start(), because the check under test runs during the set-up. Both
    // flags are then read without a single frame in between.
    objectiveCounts = true;
    start(2);
    EXPECT_TRUE(world->isGameClear);
    EXPECT_TRUE(world->isGameEnded);
}

TEST_F(BattleClearTest, LosingTheLastBuildingEndsTheBattleWithoutAClear) {
    start(2);
    world->clearConditionIndex = 0;
    EnemyBase* castle = place(UnitType::kCastle, 0, Vec2(150, 150));
    place(UnitType::kSwordman, 1, Vec2(500, 300));
    h.frames(2);
    // The castle was placed after start(), so the test itself records that the battle began with a
    // building.
    world->isBuildingExistWhenStartTheGame = true;
    world->removeDeadUnit(castle);
    // Unlike a clear, the defeat ends the battle within removeDeadUnit(), with no further step.
    EXPECT_TRUE(world->isGameEnded);
    EXPECT_FALSE(world->isGameClear);
    // The computer's swordman still lives, so a later check does not turn the lost battle into a
    // clear.
    EXPECT_FALSE(world->checkClearGame());
}

struct LastBuildingCase {
    const char* name;
    int energy;  // the player's only building's, when the player's soldier dies
    bool lost;
    friend void PrintTo(const LastBuildingCase& c, std::ostream* os) { *os << c.name; }
};
class LastBuildingTest : public BattleClearTest, public ::testing::WithParamInterface<LastBuildingCase> {};

// A building stands down to its last point of energy: a death leaves the battle lost only once none has any.
TEST_P(LastBuildingTest, ABuildingWithEnergyLeftKeepsTheBattleGoing) {
    start(2);
    world->clearConditionIndex = 0;
    EnemyBase* castle = place(UnitType::kCastle, 0, Vec2(150, 150));
    EnemyBase* soldier = place(UnitType::kSwordman, 0, Vec2(250, 250));
    place(UnitType::kSwordman, 1, Vec2(500, 300));
    h.frames(2);
    world->isBuildingExistWhenStartTheGame = true;
    // The castle stays on the map in both cases and only the soldier is removed, so its energy
    // alone decides. With 0 the standing castle no longer counts and the battle is lost; with 1 it
    // goes on.
    castle->energy = GetParam().energy;
    world->removeDeadUnit(soldier);
    EXPECT_EQ(world->isGameEnded, GetParam().lost);
    EXPECT_FALSE(world->isGameClear);
}

INSTANTIATE_TEST_SUITE_P(Energy, LastBuildingTest,
                         ::testing::Values(LastBuildingCase{"one_point_left", 1, false},
                                           LastBuildingCase{"none_left", 0, true}),
                         [](const ::testing::TestParamInfo<LastBuildingCase>& info) { return info.param.name; });

struct TutorialCase {
    int farms, barracks, swordmen;
    bool met;
    friend void PrintTo(const TutorialCase& c, std::ostream* os) {
        *os << c.farms << " farms " << c.barracks << " barracks " << c.swordmen << " swordmen";
    }
};
class TutorialObjectiveTest : public BattleWorldTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialObjectiveTest, AllThreeCountsMustHoldAtTheSameCheck) {
    const TutorialCase c = GetParam();
    start(2);
    world->clearConditionIndex = 1;
    place(UnitType::kCastle, 1, Vec2(550, 350));  // a computer side, so nothing else ends the battle
    // x runs on through all three loops so that no two units share a spot. With 3 farms, 2
    // barracks and 5 swordmen, the farms stand at 100 to 220, the barracks at 280 and 340, and the
    // swordmen from 400 to 520.
    float x = 100;
    for (int i = 0; i < c.farms; ++i, x += 60) place(UnitType::kFarm, 0, Vec2(x, 100));
    for (int i = 0; i < c.barracks; ++i, x += 60) place(UnitType::kBarracks, 0, Vec2(x, 100));
    for (int i = 0; i < c.swordmen; ++i, x += 30) place(UnitType::kSwordman, 0, Vec2(x, 250));
    h.frames(2);
    EXPECT_EQ(world->checkClearGame(), c.met);
    EXPECT_EQ(world->isGameClear, c.met);
    const Color4B gold(245, 213, 71, 255);
    const int counts[] = {c.farms, c.barracks, c.swordmen}, needs[] = {2, 1, 4};
    for (int i = 0; i < 3; ++i) {
        ui::Text* label = line(world, i);
        ASSERT_TRUE(label);
        // The count is shown as it is, not capped at the need: three farms read "(3/2)", one farm
        // "(1/2)".
        EXPECT_NE(label->getString().find("(" + std::to_string(counts[i]) + "/" + std::to_string(needs[i]) + ")"),
                  std::string::npos)
            << label->getString();
        EXPECT_EQ(label->getTextColor() == gold, counts[i] >= needs[i]) << "line " << i;
        // A met line gets its check mark once, however often the check runs.
        world->checkClearGame();
        EXPECT_EQ(label->getChildrenCount(), counts[i] >= needs[i] ? 1u : 0u) << "line " << i;
    }
}

// The three unmet cases each fall short in exactly one count, so every count is shown to matter
// alone. The last case has one more of each than needed and is still met.
INSTANTIATE_TEST_SUITE_P(Counts, TutorialObjectiveTest,
                         ::testing::Values(TutorialCase{2, 1, 4, true}, TutorialCase{2, 1, 3, false},
                                           TutorialCase{1, 1, 4, false}, TutorialCase{2, 0, 4, false},
                                           TutorialCase{3, 2, 5, true}));

TEST_F(BattleClearTest, AFarmStillBeingRaisedDoesNotCountAsBuilt) {
    start(2);
    world->clearConditionIndex = 1;
    place(UnitType::kCastle, 1, Vec2(550, 350));
    EnemyBase* farm = place(UnitType::kFarm, 0, Vec2(100, 100));
    place(UnitType::kFarm, 0, Vec2(160, 100));
    place(UnitType::kBarracks, 0, Vec2(220, 100));
    for (int i = 0; i < 4; ++i) place(UnitType::kSwordman, 0, Vec2(100 + 30.f * i, 250));
    h.frames(2);
    // The units match the needs exactly, so this one flag decides: 1 of 2 farms while it is false,
    // 2 of 2 once it is true again.
    farm->isBuildingComplete = false;
    EXPECT_FALSE(world->checkClearGame());
    farm->isBuildingComplete = true;
    EXPECT_TRUE(world->checkClearGame());
}

struct SurviveCase {
    int objective;
    float seconds;  // time that must be passed
};
class SurviveObjectiveTest : public BattleWorldTest, public ::testing::WithParamInterface<SurviveCase> {};

// The periodic check runs every 60 s of battle time, so a survive stage clears at the first check after its time.
TEST_P(SurviveObjectiveTest, ClearsAtTheFirstPeriodicCheckAfterItsTime) {
    const SurviveCase c = GetParam();
    // A translation may carry any conversion: only the first %d takes the minutes.
    gm->currentStageIndex = 2;
    start(2);
    LanguageManager::getInstance()->loadLanguageSheetFromString(
        "key,english\r\nobjective survive,Hold %s for %d minutes\r\n");
    world->clearConditionIndex = c.objective;
    place(UnitType::kCastle, 1, Vec2(550, 350));
    h.frames(2);
    // Both values are set together, or the interval would already be over and a check would run
    // too early. For the 600 s objective the last check lies at 590: 20 s later the timer is at
    // 610, past the objective but short of the next check at 650, and 41 s more bring it to 651.
    world->gameTimer = world->lastTimeCheck = c.seconds - 10;  // a check has just run
    h.advance(20);                                             // past the objective's time, no check yet
    EXPECT_GT(world->gameTimer, c.seconds);
    EXPECT_FALSE(world->isGameEnded);
    h.advance(41);  // the next check
    EXPECT_TRUE(world->isGameClear);
    EXPECT_TRUE(world->isGameEnded);
    EXPECT_EQ(line(world, 0)->getString(), "Hold %s for " + std::to_string(int(c.seconds / 60)) + " minutes");
}

INSTANTIATE_TEST_SUITE_P(Objectives, SurviveObjectiveTest,
                         ::testing::Values(SurviveCase{3, 600}, SurviveCase{4, 1200}));

TEST_F(BattleClearTest, ProtectAllShowsTwoLinesAndClearsLikeDestroyAll) {
    start(2);
    world->clearConditionIndex = 5;
    // No computer unit was placed, so the first check already succeeds, and that same call fills
    // both lines.
    EXPECT_TRUE(world->checkClearGame());
    LanguageManager* lang = LanguageManager::getInstance();
    EXPECT_EQ(line(world, 0)->getString(), lang->getText("objective protect all"));
    EXPECT_EQ(line(world, 1)->getString(), lang->getText("objective destroy them all"));
}

TEST_F(RaidClearTest, RaidStarsLightAndTheThirdOpensTheResultOnce) {
    start(2);
    HudLayer* hud = gm->getHudLayer();
    ASSERT_TRUE(hud);
    place(UnitType::kSwordman, 0, Vec2(100, 250));
    EnemyBase* castle = place(UnitType::kCastle, 1, Vec2(450, 250));
    EnemyBase* farm = place(UnitType::kFarm, 1, Vec2(250, 300));
    EnemyBase* soldier = place(UnitType::kSwordman, 1, Vec2(350, 150));
    h.frames(2);
    // Makes sure all three have entered; a check on a side still waiting would count stars for
    // units that are merely not there yet.
    ASSERT_EQ(world->enemyArray.size(), 3u);
    gm->currentStageIndex = -3;  // the opponent's base stands before the raid counts
    EXPECT_FALSE(world->checkClearGame());
    EXPECT_EQ(world->starCountForRaid, 0);
    world->removeDeadUnit(soldier);
    world->removeDeadUnit(castle);
    EXPECT_EQ(world->starCountForRaid, 2);  // buildings left, but neither a castle nor a unit
    EXPECT_TRUE(lit(hud, "imgStar0"));
    EXPECT_TRUE(lit(hud, "imgStar1"));
    EXPECT_FALSE(lit(hud, "imgStar2"));
    // The third star needs the computer's last building gone, whatever its type; the farm alone
    // was holding it back.
    world->removeDeadUnit(farm);
    EXPECT_EQ(world->starCountForRaid, 3);
    EXPECT_TRUE(lit(hud, "imgStar2"));
    EXPECT_TRUE(world->isGameClear);
    // The third star does not open the result within the same call; it follows a moment later,
    // here within 0.2 s.
    EXPECT_EQ(resultPopup(hud), nullptr);
    h.advance(0.2);
    EXPECT_NE(resultPopup(hud), nullptr);
    EXPECT_TRUE(hud->isRaidResultShown);
}

TEST_F(BattleClearTest, ALocalBattleCountsAnOrcBunkerAsTheCastle) {
    start(2);
    place(UnitType::kSwordman, 0, Vec2(100, 250));
    place(UnitType::kOrcBunker, 1, Vec2(550, 350));
    h.frames(2);
    gm->currentStageIndex = -4;
    gm->nextScene = -4;
    world->checkClearGame();
    // An ordinary building would leave two stars, as the farm does in the raid case above.
    EXPECT_EQ(world->starCountForRaid, 1);  // no units; the bunker keeps the castle star
}

TEST_F(RaidClearTest, ARaidSideLeftWithoutUnitsShowsItsResultOnce) {
    start(2);
    gm->currentStageIndex = -3;
    HudLayer* hud = gm->getHudLayer();
    place(UnitType::kCastle, 1, Vec2(550, 350));
    h.frames(2);
    world->checkClearGame();
    EXPECT_EQ(resultPopup(hud), nullptr);  // the raid has not started
    // The player has no unit on the map, but that ends the raid only once it has started. The
    // result then opens within the check itself, and the second call must not stack another one.
    hud->isRaidStarted = true;
    world->checkClearGame();
    world->checkClearGame();
    EXPECT_EQ(hud->popupArray.size(), 1u);
    EXPECT_NE(resultPopup(hud), nullptr);
}

// Support offers on the HUD's popup stack.
size_t offersOpen(HudLayer* hud) {
    size_t open = 0;
    for (engine::Node* popup : hud->popupArray) open += popup->getName() == "supportOffer";
    return open;
}

struct OfferCase {
    int stage, gameMode;
    bool multiplay, colosseum;
    bool offered, loadingCleared;
    friend void PrintTo(const OfferCase& c, std::ostream* os) {
        *os << "stage " << c.stage << " mode " << c.gameMode << (c.multiplay ? " multiplay" : "")
            << (c.colosseum ? " colosseum" : "");
    }
};
class SupportOfferTest : public BattleWorldTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(SupportOfferTest, OfferedInSinglePlayCampaignStagesOfTheUsualDifficulties) {
    const OfferCase c = GetParam();
    start(2);
    HudLayer* hud = gm->getHudLayer();
    ASSERT_TRUE(hud);
    // The stack may already hold an offer, so the cases compare with this count instead of
    // expecting zero.
    const size_t before = offersOpen(hud);
    world->stageIndex = c.stage;
    world->gameMode = c.gameMode;
    world->isMultiplay = c.multiplay;
    gm->isColosseum = c.colosseum;
    gm->isLoadingGame = false;
    world->checkBirdFly();
    EXPECT_EQ(offersOpen(hud) - before, c.offered ? 1u : 0u);
    // The second call looks only at the loading flag: whether checkBirdFly() lowers it, which is
    // independent of whether an offer was made.
    gm->isLoadingGame = true;
    world->checkBirdFly();
    EXPECT_EQ(gm->isLoadingGame, !c.loadingCleared);
}

// Stage 2 gets the offer in modes 0, 2 and 3. Stage 0 is refused in the campaign but offered in
// the colosseum, and colosseum stage 25 is the one case that leaves the loading flag raised.
INSTANTIATE_TEST_SUITE_P(Modes, SupportOfferTest,
                         ::testing::Values(OfferCase{2, 0, false, false, true, true},
                                           OfferCase{2, 2, false, false, true, true},
                                           OfferCase{2, 3, false, false, true, true},
                                           OfferCase{2, 1, false, false, false, true},   // hell
                                           OfferCase{2, 0, true, false, false, true},    // multiplay
                                           OfferCase{0, 0, false, false, false, true},   // the tutorial
                                           OfferCase{24, 0, false, false, false, true},  // story stages
                                           OfferCase{25, 0, false, true, false, false},
                                           OfferCase{0, 0, false, true, true, true}));  // colosseum

TEST_F(BattleClearTest, TheSupportOfferComesOneAndAHalfSecondsAfterTheSetUp) {
    supportOffered = true;
    start(2);
    HudLayer* hud = gm->getHudLayer();
    ASSERT_TRUE(hud);
    const size_t before = offersOpen(hud);
    // The two advances bracket the delay: nothing at 1.3 s, the offer at 1.6 s.
    h.advance(1.3);
    EXPECT_EQ(offersOpen(hud), before);
    h.advance(0.3);
    EXPECT_EQ(offersOpen(hud), before + 1);
    EXPECT_TRUE(world->isPaused);
}

}  // namespace
