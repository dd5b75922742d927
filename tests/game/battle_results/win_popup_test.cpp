// The win popup: its rows and their count-up pace, the like button of user
// maps, and the OK paths: where each kind of battle leads, which clear index
// it raises, what reaches the game server, the multiplay channel closed, and
// the rate prompt with its three buttons.
#include <ostream>

#include "BattleResultsFixture.h"
#include "core/Director.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "core/Scheduler.h"
#include "net/MultiplayManager.h"
#include "title/Title.h"
#include "ui/Button.h"

using namespace engine;

namespace {

// A lookup that found nothing, or found a node that isn't a QuilLabel, gives "(missing)". The
// comparison then fails with a readable text instead of crashing on a null pointer.
std::string shownText(Node* node) {
    auto* label = dynamic_cast<QuilLabel*>(node);
    return label ? label->getString() : "(missing)";
}

class WinPopupTest : public BattleResultsTest {
protected:
    // A failed ASSERT in here returns from this helper only, so the calling test goes on. When no
    // popup came up, the helper's failure is the first one to read, whatever follows it in the
    // test.
    void endWith(bool won, int stage = 40) {
        startStage(stage);
        ASSERT_TRUE(world);
        world->endGame(won);
        ASSERT_TRUE(winPopup());
    }
    // Looks the button up anew on each call and gives null if it is absent or no Button. Tests
    // that dereference the result rely on endWith or countUpToOk having succeeded before.
    ui::Button* ok() { return dynamic_cast<ui::Button*>(inPopup("btnOk")); }
    // Takes the target as a bare address, so the route test can ask about a world or HUD that the
    // game state has already replaced.
    static size_t scheduledFor(const void* target) {
        return Director::getInstance()->getScheduler()->scheduledCount(target);
    }
};

TEST_F(WinPopupTest, TheRowsStartHiddenUnderTheTitleOfTheResult) {
    endWith(false);
    EXPECT_EQ(shownText(inPopup("lblResultTitle")), LanguageManager::getInstance()->getText("mission failed"));
    const char* rows[] = {"lblTimeTitle", "sptTime", "lblTime", "lblGoldTitle", "sptGold", "lblGold", "lblLumberTitle",
                          "sptLumber", "lblLumber", "lblProduceTitle", "sptPopulation", "lblProduce", "lblKillTitle",
                          "sptKilled", "lblKill"};
    for (const char* name : rows) {
        ASSERT_TRUE(inPopup(name)) << name;
        EXPECT_FALSE(inPopup(name)->isVisible()) << name;
    }
    EXPECT_EQ(shownText(inPopup("lblTime")), "00:00:00");
    EXPECT_EQ(shownText(inPopup("lblGold")), "0/0");
    ASSERT_TRUE(ok());
    EXPECT_FALSE(ok()->isVisible());
    EXPECT_EQ(inPopup("btnLike"), nullptr) << "no like button outside user maps";
    EXPECT_EQ(winPopup()->getLocalZOrder(), 200);
    EXPECT_EQ(hud->resultPopup, winPopup());
    // Ending the battle logs exactly one event, and its first argument carries both the stage and
    // the result.
    auto events = HostActivity::getInstance()->getCalls("logFB");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0].args.at(0)), "STAGE 40 LOSE");
    // A lost battle's flag tips over after 1.5 s.
    Node* flag = inPopup("sptFlag");
    ASSERT_TRUE(flag);
    // Brackets the delay: at 1.4 s the flag must still stand upright, and at 1.4 + 0.7 = 2.1 s it
    // must already lie at -90. The turn itself may therefore take up to 0.6 s after the 1.5 s
    // wait.
    h.advance(1.4);
    EXPECT_FLOAT_EQ(flag->getRotation(), 0);
    h.advance(0.7);
    EXPECT_FLOAT_EQ(flag->getRotation(), -90);
}

// Each call shows one thing or counts one row; totals that are exact multiples of the step take a
// call more, a total of 0 finishes on the first count, and a finished row's spent amount goes on rising.
TEST_F(WinPopupTest, TheRowsCountUpOneStepPerTick) {
    endWith(true);
    // The totals are set after the battle has ended and the popup is up. The rows still show them,
    // because the count reads the world's fields while it runs and not when the popup is built.
    world->gameTimer = 95;
    world->totalUsedGold = 2500;
    world->totalEarnedGold = 0;
    world->totalUsedLumber = 0;
    world->totalEarnedLumber = 2000;
    world->totalProducedUnit = 10;
    world->totalKillUnit = 3;
    struct Call {
        const char* label;  // shown after the call, with this text ("" for a title or value just shown)
        const char* text;
    };
    // The time of 95 s climbs by 30 and is cut to the total: 30, 60, 90, 95. Earned lumber of 2000
    // reaches its total on call 11, but the row finishes on call 12, hence the repeated "0/2000".
    // Produced units, counted by 5, repeat their 10 for the same reason. The 3 kills are reached
    // in a single count.
    const Call calls[] = {
        {"lblTimeTitle", ""},   {"lblTime", "00:00:00"}, {"lblTime", "00:30"},     {"lblTime", "01:00"},
        {"lblTime", "01:30"},   {"lblTime", "01:35"},    {"lblGold", "0/0"},        {"lblGold", "1000/0"},
        {"lblGold", "2000/0"},  {"lblLumber", "0/1000"}, {"lblLumber", "0/2000"},   {"lblLumber", "0/2000"},
        {"lblProduce", "0"},    {"lblProduce", "5"},     {"lblProduce", "10"},      {"lblProduce", "10"},
        {"lblKill", "0"},       {"lblKill", "3"},
    };
    int n = 0;
    for (const Call& call : calls) {
        // Counted from 1, so the number in a failure's trace is the call number that the comments
        // here use.
        ++n;
        SCOPED_TRACE(n);
        // Checked before each call, the eighteenth included, so the OK may appear only through the
        // very last count.
        EXPECT_FALSE(ok()->isVisible());
        // The method is called by hand and the harness clock stands still in this loop, so the
        // scheduled run of the same method adds no counts of its own.
        hud->updateResultPopup(0.1f);
        ASSERT_TRUE(inPopup(call.label)->isVisible()) << call.label;
        if (*call.text) {
            EXPECT_EQ(shownText(inPopup(call.label)), call.text) << call.label;
        }
    }
    // The time row finished on call 6; gold showed its title on that call and 1000 spent, 0 earned on call 8.
    EXPECT_TRUE(inPopup("sptKilled")->isVisible());
    // The gold row was left on call 8 at 1000 spent, because its earned total of 0 was done at
    // once. The spent side went on to 2000 on call 9 and was then cut to 2500.
    EXPECT_EQ(shownText(inPopup("lblGold")), "2500/0") << "spent kept rising while later rows counted";
    EXPECT_EQ(shownText(inPopup("lblTime")), "01:35");
    EXPECT_TRUE(ok()->isVisible());
    // The count that finishes the kill row also takes the method off the schedule, so nothing goes
    // on ticking behind the finished popup.
    EXPECT_FALSE(hud->isScheduled(&HudLayer::updateResultPopup));
}

TEST_F(WinPopupTest, TheScheduleDrivesTheCountUpAtATickATenthOfASecond) {
    endWith(true);
    world->gameTimer = 10;  // every row finishes on its first count, which also shows the next row's title
    EXPECT_TRUE(hud->isScheduled(&HudLayer::updateResultPopup));
    // The first tick shows the time title, then each of the five rows needs one tick to show its
    // value and one to count it: 1 + 5 * 2 = 11. The extra 0.05 s keeps the check half a tick away
    // from the tenth and the eleventh tick, so rounding in the clock can't tip it.
    h.advance(1.05);  // 10 ticks: the last row's value shows, its count is the 11th
    EXPECT_TRUE(inPopup("lblKill")->isVisible());
    EXPECT_FALSE(ok()->isVisible());
    h.advance(0.1);
    EXPECT_TRUE(ok()->isVisible());
    EXPECT_FALSE(hud->isScheduled(&HudLayer::updateResultPopup));
}

TEST_F(WinPopupTest, TheLikeButtonOfAUserMapTogglesAndTheOkSendsItOnce) {
    // The map's ID is set before the battle ends, and stage -5 is what makes this a user map.
    gm->playedMapID = "map-17";
    endWith(true, -5);
    auto* like = dynamic_cast<ui::Button*>(inPopup("btnLike"));
    ASSERT_TRUE(like);
    EXPECT_EQ(like->getTag(), 0);
    hud->onLikeClick();
    EXPECT_EQ(like->getTag(), 1);
    EXPECT_EQ(like->getColor(), Color3B(0, 255, 0));
    hud->onLikeClick();
    EXPECT_EQ(like->getTag(), 0);
    EXPECT_EQ(like->getColor(), Color3B(255, 255, 255));
    // This third click leaves the like switched on. The tag holds the state, 1 for liked and 0 for
    // not, and the value of like in the request below follows it.
    hud->onLikeClick();
    ASSERT_TRUE(countUpToOk());
    hud->onOkFromWinPopup(ok());
    const auto sent = posts("setusmpresult");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("_id=map-17&like=1&dislike=0&success=1&fail=0"), std::string::npos) << sent[0].body;
    // The ID is emptied once the result has been sent, so it doesn't linger for a later battle.
    EXPECT_TRUE(gm->playedMapID.empty());
    EXPECT_EQ(storeKey::get(storeKey::kLastClearStage), -1) << "a user map raises nothing";
}

// ---- where the OK leads

struct RouteCase {
    // Also serves as the suffix of the generated test's name, so it must be unique in the table
    // and hold only letters, digits and underscores.
    const char* name;
    int stage;
    int difficulty;
    bool won;
    bool multiplay;
    bool colosseum;
    int lastClearBefore;      // "LastClearStage" before
    // Compared by address with the keys in the test's loop, so it has to point at the storeKey
    // object itself and not at a copy.
    const storeKey::IntKey* raised;  // the key that holds the stage afterwards, or null
    // Whether a saveuser request with the stage as stage_clr_idx is expected. In the table this
    // goes with the rows that raise kLastClearStage; a clear in another difficulty is stored but
    // not sent.
    bool sendsField14;
    bool toStoryIntro;        // stage 12's intro, else the title
    // Lets the test framework print a failing case by its name instead of dumping the bytes of the
    // struct.
    friend void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }
};

class OkRouteTest : public WinPopupTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(OkRouteTest, TheOkRecordsTheClearAndLeadsOn) {
    const RouteCase& c = GetParam();
    storeKey::set(storeKey::kLastClearStage, c.lastClearBefore);
    // Stage 12's story has a line to show, so its scene stays.
    LanguageManager::getInstance()->loadLanguageSheetFromString("key,english\r\nevent1_0,adin>The end\r\n");
    MultiplayManager* mm = MultiplayManager::getInstance();
    if (c.multiplay) {
        TolvaneServerManager::getInstance()->onServerTime(std::time(nullptr));
        mm->gameStartedTime = double(std::time(nullptr) - 10);
    }
    startStage(c.stage, c.difficulty, c.multiplay);
    ASSERT_TRUE(world);
    gm->isColosseum = c.colosseum;
    // Set in single-player rows too. There it must still be true after the OK, which shows that
    // the channel is closed for multiplayer stages only.
    mm->isConnected = true;  // as a running match's channel
    world->endGame(c.won);
    ASSERT_TRUE(countUpToOk());
    // Both pointers are kept before the click, because the game state lets go of this world and
    // HUD as soon as the OK is handled.
    HelloWorld* ended = world;
    HudLayer* leaving = hud;
    hud->onOkFromWinPopup(ok());
    EXPECT_FALSE(ok()->isEnabled());
    // Stage 12's intro registers its own world and HUD at once.
    EXPECT_NE(gm->getHudLayer(), leaving);
    EXPECT_NE(gm->getWorld(), ended);
    EXPECT_EQ(scheduledFor(leaving), 0u);
    EXPECT_EQ(scheduledFor(ended), 0u);
    EXPECT_EQ(mm->isConnected, !c.multiplay) << "a multiplayer stage closes its channel";

    // All four clear indexes are checked, so a clear written to the wrong one fails too. For
    // stage_11_won_in_hell the hell index becomes 11, kLastClearStage keeps its 10, and the easy
    // and hard ones stay at -1, their value when unset.
    for (const storeKey::IntKey* key : {&storeKey::kLastClearStage, &storeKey::kHellClearStage,
                                        &storeKey::kEasyClearStage, &storeKey::kHardClearStage}) {
        const int before = key == &storeKey::kLastClearStage ? c.lastClearBefore : -1;
        EXPECT_EQ(storeKey::get(*key), key == c.raised ? c.stage : before) << key->name;
    }
    if (c.sendsField14) {
        const auto saves = posts("saveuser");
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_NE(saves[0].body.find("stage_clr_idx=" + std::to_string(c.stage)), std::string::npos) << saves[0].body;
    } else {
        EXPECT_EQ(postsSoFar("saveuser"), 0u);
    }

    h.advance(2.2);  // the fade
    if (c.toStoryIntro) {
        EXPECT_EQ(gm->nextScene, GameManager::kStoryIntroScene);
        EXPECT_EQ(gm->currentStageIndex, 12);
        ASSERT_TRUE(gm->getWorld());
        // Holds for the wins in hell, easy and hard as well: the difficulty of the battle just won
        // isn't carried into the intro's world.
        EXPECT_EQ(gm->getWorld()->difficultyMode, HelloWorld::kNormalMode);
    } else {
        EXPECT_NE(gm->titleLayer, nullptr) << "the title screen";
        EXPECT_EQ(gm->getWorld(), nullptr);
        EXPECT_EQ(gm->getHudLayer(), nullptr);
    }
    EXPECT_EQ(gm->isThisCampaignFromDailyMission, 0);
}

// Only addresses are taken here, so the table doesn't depend on the keys having been initialised
// before this file's statics.
const storeKey::IntKey* const kNormal = &storeKey::kLastClearStage;
const storeKey::IntKey* const kHell = &storeKey::kHellClearStage;
const storeKey::IntKey* const kEasy = &storeKey::kEasyClearStage;
const storeKey::IntKey* const kHard = &storeKey::kHardClearStage;

// Difficulty 0 raises the normal index, 1 hell, 2 easy and 3 hard. The two rows that win stage 5
// again cover both sides of the limit: with 7 or with 5 already cleared, nothing is written or
// sent. A multiplayer win raises nothing in normal mode but does raise the hard index.
INSTANTIATE_TEST_SUITE_P(
    Battles, OkRouteTest,
    ::testing::Values(
        RouteCase{"stage_11_won", 11, 0, true, false, false, 10, kNormal, true, true},
        RouteCase{"stage_11_won_in_hell", 11, 1, true, false, false, 10, kHell, false, true},
        RouteCase{"stage_11_won_easy", 11, 2, true, false, false, 10, kEasy, false, true},
        RouteCase{"stage_11_won_hard", 11, 3, true, false, false, 10, kHard, false, true},
        RouteCase{"stage_11_lost", 11, 0, false, false, false, 10, nullptr, false, false},
        RouteCase{"an_earlier_stage_won_again", 5, 0, true, false, false, 7, nullptr, false, false},
        RouteCase{"the_last_cleared_stage_won_again", 5, 0, true, false, false, 5, nullptr, false, false},
        RouteCase{"colosseum_won", 7, 0, true, false, true, 3, kNormal, true, false},
        RouteCase{"multiplayer_won", 5, 0, true, true, false, -1, nullptr, false, false},
        RouteCase{"multiplayer_lost", 5, 0, false, true, false, -1, nullptr, false, false},
        RouteCase{"multiplayer_won_hard", 5, 3, true, true, false, -1, kHard, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the rate prompt

struct RateCase {
    const char* name;
    const char* button;
    bool neverShowAfter;
    bool opensStore;
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class RatePromptTest : public WinPopupTest, public ::testing::WithParamInterface<RateCase> {};

// Every button leaves as the direct OK does: the clear recorded and sent, the channel closed.
TEST_P(RatePromptTest, EachButtonLeavesWithTheClearRecordedAndSent) {
    const RateCase& c = GetParam();
    // The market decides whether the OK asks for a rating first. It has to be set before the OK is
    // handled.
    gm->market = 1;
    endWith(true, 5);
    ASSERT_TRUE(countUpToOk());
    hud->onOkFromWinPopup(ok());
    Node* prompt = hud->getChildByName("ratePopup");
    ASSERT_TRUE(prompt) << "market 1 asks for a rating first";
    // With the prompt open the OK has done nothing else: the HUD is still registered and the clear
    // index is still unset. Recording, sending and leaving all wait for one of the prompt's
    // buttons.
    EXPECT_EQ(gm->getHudLayer(), hud) << "nothing has left yet";
    EXPECT_EQ(storeKey::get(storeKey::kLastClearStage), -1);
    for (const char* name : {"btnRateNow", "btnRateLater", "btnRateNever"}) ASSERT_TRUE(prompt->getChildByName(name));
    auto* button = dynamic_cast<ui::Button*>(prompt->getChildByName(c.button));
    // One handler serves all three buttons and tells them apart by the node it is given.
    hud->onReivewPopupButtonClick(button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(storeKey::get(storeKey::kRatePopupNeverShow), c.neverShowAfter);
    EXPECT_EQ(HostActivity::getInstance()->getCalls("openURL").size(), c.opensStore ? 1u : 0u);
    EXPECT_EQ(storeKey::get(storeKey::kLastClearStage), 5);
    const auto saves = posts("saveuser");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NE(saves[0].body.find("stage_clr_idx=5"), std::string::npos);
    // The HUD is unregistered at once, while the title appears only after the fade that the next
    // line lets pass.
    EXPECT_EQ(gm->getHudLayer(), nullptr);
    h.advance(2.2);
    EXPECT_NE(gm->titleLayer, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RatePromptTest,
                         ::testing::Values(RateCase{"rate_now", "btnRateNow", false, true},
                                           RateCase{"later", "btnRateLater", false, false},
                                           RateCase{"never_show", "btnRateNever", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinPopupTest, AfterNeverShowTheOkLeavesAtOnce) {
    gm->market = 1;
    // This is the flag that btnRateNever stores. With it set, market 1 alone no longer brings up
    // the prompt.
    storeKey::set(storeKey::kRatePopupNeverShow, true);
    endWith(true, 5);
    ASSERT_TRUE(countUpToOk());
    hud->onOkFromWinPopup(ok());
    EXPECT_EQ(hud->getChildByName("ratePopup"), nullptr);
    EXPECT_EQ(gm->getHudLayer(), nullptr);
}

// Joins two paths that are tested apart above: the prompt puts off the OK, and stage 11 leads to
// the story instead of the title. The clear must be stored by the button's handler, before the
// fade brings in stage 12.
TEST_F(WinPopupTest, StageElevenWonThroughThePromptStillRecordsItsClearBeforeTheStory) {
    gm->market = 2;
    endWith(true, 11);
    ASSERT_TRUE(countUpToOk());
    hud->onOkFromWinPopup(ok());
    hud->onReivewPopupButtonClick(hud->getChildByName("ratePopup")->getChildByName("btnRateLater"));
    EXPECT_EQ(storeKey::get(storeKey::kLastClearStage), 11);
    EXPECT_EQ(gm->nextScene, GameManager::kStoryIntroScene);
    h.advance(2.2);
    EXPECT_EQ(gm->currentStageIndex, 12);
}

}  // namespace
