// The hero arena's result panel: the trophy rule, the weekly reset mark, the
// result posted only on the day the arena was opened, both decks on their
// slots with the fallen faded (no more heroes than the arena holds, bad
// opponent records skipped without a slot), and the OK to the base or title.
#include <ostream>

#include "BattleResultsFixture.h"
#include "homebase/BattleHud.h"
#include "common/LanguageManager.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/LogCapture.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// One row of the trophy rule: the outcome, both sides' trophies before the battle and the signed
// change expected for the own side. The name also becomes the suffix of the test, so it must be
// unique among the rows and made of letters, digits and underscores.
struct TrophyCase {
    const char* name;
    bool won;
    int own, opponent;
    int change;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const TrophyCase& c, std::ostream* os) { *os << c.name; }
};

// Built on the plain GoogleTest base and not on the battle fixture: the rule is a static function
// of HudLayer, so no world or server has to start.
class ArenaTrophyTest : public ::testing::TestWithParam<TrophyCase> {};

TEST_P(ArenaTrophyTest, TheChangeDependsOnWhoWasStronger) {
    const TrophyCase& c = GetParam();
    EXPECT_EQ(HudLayer::arenaTrophyChange(c.won, c.own, c.opponent), c.change);
}

// A gap of one trophy is enough to count as stronger: 1000 beating 1001 gives 10, while equal
// trophies give 3. Losses mirror this: 1001 losing to 1000 costs 10, and a loss to an equal or
// stronger opponent costs 3.
INSTANTIATE_TEST_SUITE_P(Results, ArenaTrophyTest,
                         ::testing::Values(TrophyCase{"won_against_stronger", true, 1000, 1001, 10},
                                           TrophyCase{"won_against_equal", true, 1000, 1000, 3},
                                           TrophyCase{"won_against_weaker", true, 1020, 1000, 3},
                                           TrophyCase{"lost_against_stronger", false, 1000, 1020, -3},
                                           TrophyCase{"lost_against_equal", false, 1000, 1000, -3},
                                           TrophyCase{"lost_against_weaker", false, 1001, 1000, -10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts an arena from stored data and reads the result panel back through the node tree. The text
// helpers give "(missing)" when the panel, the node or its type is not as expected, so a changed
// layout fails a comparison instead of dereferencing null.
class ArenaResultTest : public BattleResultsTest {
protected:
    // An arena of `mode` with the own deck `own` (as its text and as the world's records) and the
    // opponent's `opponent`, its countdown over.
    void startArena(int mode, const std::vector<std::pair<int, int>>& own, const std::string& opponent,
                    int opponentTrophy = 1000) {
        // The clock comes first because pvpOpenDate below is taken from the server's getDay(). The
        // battle then ends on the day it was opened unless a test changes that date.
        setServerClock(kNow);
        std::string text;
        storeKey::set(storeKey::kHeroDeckCount, int(own.size()));
        for (size_t i = 0; i < own.size(); ++i) {
            const std::string record = storeKey::kHeroDeckRecord.nameOf(int(i));
            storeKey::setField(record, storeKey::kUnitTypeField, own[i].first);
            storeKey::setField(record, storeKey::kLevelAndRankField, own[i].second);
            // The deck is stored twice, as fields under a key for every hero and as one text, and
            // both must list the same heroes in the same order. {47, 1} and {48, 102} become
            // "47/1_48/102_".
            text += std::to_string(own[i].first) + "/" + std::to_string(own[i].second) + "_";
        }
        storeKey::set(storeKey::kHeroDeckText, text);
        storeKey::set(storeKey::kPlayerName, "Aster");
        TolvaneServerManager* server = TolvaneServerManager::getInstance();
        server->pvpTargetData = opponent;
        server->pvpTargetName = "Rival";
        server->pvpTargetTrophy = opponentTrophy;
        gm->pvpOpenDate = server->getDay();
        gm->nextScene = GameManager::kStoryIntroScene;  // as the hero page opens it
        // The decks, the opponent and the scene are in place before the world starts. The mode
        // goes in where other battles pass their difficulty, and again through setPvpMode; the HUD
        // is fetched afterwards because it belongs to the new battle.
        start(1, mode);
        world->setPvpMode(mode);
        hud = gm->getHudLayer();
        hud->pvpTimeLeftToStart = 0;  // the countdown is over: the heroes enter the side lists
        h.frames(2);
    }
    Node* result() const { return find("imgResult"); }
    std::string resultText(const std::string& name) const {
        auto* text = dynamic_cast<ui::Text*>(result() ? ui::Helper::seekNodeByName(result(), name) : nullptr);
        return text ? text->getString() : "(missing)";
    }
    // The text of a slot's level label. The format takes the slot's number: "img_%d" with 1 names
    // the own slot "img_1", and "imgEnemy_%d" the opponent's. The label has to be a direct child
    // of the slot, and the name has to fit in 23 characters, as snprintf cuts the rest.
    std::string level(const char* slotFormat, int n) const {
        char name[24];
        std::snprintf(name, sizeof name, slotFormat, n);
        Node* slot = result() ? ui::Helper::seekNodeByName(result(), name) : nullptr;
        auto* text = dynamic_cast<ui::Text*>(slot ? slot->getChildByName("lblLevel_5") : nullptr);
        return text ? text->getString() : "(missing)";
    }
    // The slot itself, for checks on its colour and on the explosion laid over it; null when the
    // panel or the slot is not found.
    Node* slot(const char* slotFormat, int n) const {
        char name[24];
        std::snprintf(name, sizeof name, slotFormat, n);
        return result() ? ui::Helper::seekNodeByName(result(), name) : nullptr;
    }
    // Counts the skeleton figures of both sides together. They are direct children of the panel,
    // beside the slots and not inside them, so a search of one level is enough. The panel must
    // exist.
    int figures() const {
        int n = 0;
        for (Node* child : result()->getChildren()) n += dynamic_cast<SkeletonAnimation*>(child) != nullptr;
        return n;
    }
};

// 1100 trophies beat 1200, a stronger opponent, so the change is +10: the panel keeps 1100 beside
// the "+10", while the store and the post carry 1110.
TEST_F(ArenaResultTest, AWinShowsBothSidesTheChangeAndPostsTheNewTrophies) {
    storeKey::set(storeKey::kPvp6Trophy, 1100);
    // A week has 604800 seconds, so this mark is above any possible time left and cannot read as
    // one of an earlier week.
    storeKey::set(storeKey::kPvp6LastTimeLeft, 900000);  // this week's mark: no reset
    startArena(6, {{47, 1}, {48, 102}}, "47/3_", 1200);
    world->endGame(true);
    ASSERT_TRUE(result());
    EXPECT_TRUE(result()->isVisible());
    EXPECT_EQ(result()->getParent(), hud->getChildByName("pvpUI"));
    EXPECT_EQ(result()->getLocalZOrder(), 1000);
    EXPECT_TRUE(ui::Helper::seekNodeByName(result(), "lblWin")->isVisible());
    EXPECT_FALSE(ui::Helper::seekNodeByName(result(), "lblLose")->isVisible());
    EXPECT_EQ(resultText("lblWin"), LanguageManager::getInstance()->getText("win"));
    EXPECT_EQ(resultText("lblPlayerName"), "Aster");
    EXPECT_EQ(resultText("lblTrophyPlayer"), "1100") << "the trophies before the change";
    EXPECT_EQ(resultText("lblEnemyName"), "Rival");
    EXPECT_EQ(resultText("lblTrophyEnemy"), "1200");
    EXPECT_EQ(resultText("lblTrophyUpDownPlayer"), "+10");
    auto* change = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(result(), "lblTrophyUpDownPlayer"));
    EXPECT_EQ(change->getTextColor(), Color4B(0, 255, 0, 255));
    EXPECT_EQ(storeKey::get(storeKey::kPvp6Trophy), 1110);
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventProgress, 9), 1);
    // The label shows the stored level plus one. In 102 the hundreds hold the rank and the rest
    // the level, so the second hero is "Lv.3" and its slot has the colour of rank 1.
    EXPECT_EQ(level("img_%d", 0), "Lv.2");
    EXPECT_EQ(level("img_%d", 1), "Lv.3");
    EXPECT_EQ(slot("img_%d", 1)->getColor(), gm->getRankColor(1));
    EXPECT_EQ(level("imgEnemy_%d", 0), "Lv.4");
    // Two own heroes and one opponent.
    EXPECT_EQ(figures(), 3);
    // OK grows in after a second (looked at before the wait for the post, which runs frames).
    auto* ok = dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(result(), "btnOk"));
    EXPECT_EQ(ok->getOpacity(), 0);
    h.advance(1.4);
    EXPECT_EQ(ok->getOpacity(), 255);
    EXPECT_FLOAT_EQ(ok->getScale(), 1);
    const auto sent = posts("p6sv");
    ASSERT_EQ(sent.size(), 1u);
    // The ampersands on both sides make the match exact: a longer number that begins with 1110
    // would not pass.
    EXPECT_NE(sent[0].body.find("&trophy=1110&"), std::string::npos) << sent[0].body;
}

// 1020 trophies lose to 1000, a weaker opponent, so 10 are taken and 1010 are stored and posted.
TEST_F(ArenaResultTest, ALossAgainstAWeakerOpponentCostsTenShownInRed) {
    storeKey::set(storeKey::kPvp12Trophy, 1020);
    storeKey::set(storeKey::kPvp12LastTimeLeft, 900000);
    // Mode 12 selects its own trophy key, week mark and post. The deck need not be full: one hero
    // a side is enough for a result.
    startArena(12, {{47, 1}}, "47/1_", 1000);
    world->endGame(false);
    EXPECT_TRUE(ui::Helper::seekNodeByName(result(), "lblLose")->isVisible());
    EXPECT_FALSE(ui::Helper::seekNodeByName(result(), "lblWin")->isVisible());
    EXPECT_EQ(resultText("lblTrophyUpDownPlayer"), "-10");
    auto* change = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(result(), "lblTrophyUpDownPlayer"));
    EXPECT_EQ(change->getTextColor(), Color4B(255, 0, 0, 255));
    EXPECT_EQ(storeKey::get(storeKey::kPvp12Trophy), 1010);
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventProgress, 10), 0) << "only a win counts";
    const auto sent = posts("p12sv");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("&trophy=1010&"), std::string::npos) << sent[0].body;
}

TEST_F(ArenaResultTest, AResultOfALaterServerDayStaysLocal) {
    startArena(6, {{47, 1}}, "47/1_");
    // The arena now counts as opened the day before. This holds back the post alone; the trophies
    // and the month's count still change.
    gm->pvpOpenDate = TolvaneServerManager::getInstance()->getDay() - 1;
    world->endGame(true);
    // No trophies were stored, so the count starts at 1000, and beating an equal opponent adds 3.
    EXPECT_EQ(storeKey::get(storeKey::kPvp6Trophy), 1003);
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventProgress, 9), 1);
    // postsSoFar waits until no request is pending, so a zero cannot be a post that is still on
    // its way.
    EXPECT_EQ(postsSoFar("p6sv"), 0u);
}

// One state of the stored week mark and what a win makes of it. trophyShown is the count after a
// possible reset but before the win's change, trophyAfter the count with the change added.
struct WeekCase {
    const char* name;
    int mark;      // the stored mark relative to the seconds left in the week now; kNone: never stored
    int trophyShown;
    int trophyAfter;
    bool markMoves;
    friend void PrintTo(const WeekCase& c, std::ostream* os) { *os << c.name; }
};
// Lies far outside the offsets the cases use, so it cannot be taken for a real mark such as -1.
constexpr int kNone = -999999;

// Adds the parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base beside the one ArenaResultTest has.
class WeeklyMarkTest : public ArenaResultTest, public ::testing::WithParamInterface<WeekCase> {};

// The seconds left to the week's end only fall within a week: a mark below them is of an earlier week.
TEST_P(WeeklyMarkTest, ANewWeekStartsTheTrophiesAgainFromAThousand) {
    const WeekCase& c = GetParam();
    storeKey::set(storeKey::kPvp6Trophy, 1200);
    startArena(6, {{47, 1}}, "47/1_", 1200);
    // Read after startArena, which sets the server clock this is counted from. The device clock
    // stands still, so endGame finds the same number and the exact comparison of the marks holds.
    const int left = TolvaneServerManager::getInstance()->getTimeLeftToSunday();
    if (c.mark != kNone) storeKey::set(storeKey::kPvp6LastTimeLeft, left + c.mark);
    world->endGame(true);
    EXPECT_EQ(resultText("lblTrophyPlayer"), std::to_string(c.trophyShown));
    EXPECT_EQ(storeKey::get(storeKey::kPvp6Trophy), c.trophyAfter);
    EXPECT_EQ(storeKey::get(storeKey::kPvp6LastTimeLeft), c.markMoves ? left : left + c.mark);
}

// The opponent has 1200. A mark one second below the time left starts a new week: 1200 drops to
// 1000, the opponent is now the stronger one, and the win gives 1010. With an equal or higher mark
// 1200 meets 1200 and becomes 1203. A missing mark is written without a reset.
INSTANTIATE_TEST_SUITE_P(Marks, WeeklyMarkTest,
                         ::testing::Values(WeekCase{"none_yet", kNone, 1200, 1203, true},
                                           WeekCase{"of_an_earlier_week", -1, 1000, 1010, true},
                                           WeekCase{"of_this_week", 0, 1200, 1203, false},
                                           WeekCase{"earlier_this_week", 3600, 1200, 1203, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaResultTest, FallenHeroesAreFadedWithAnExplosionOnTheirSlot) {
    startArena(6, {{47, 1}, {48, 1}, {49, 1}}, "47/1_48/1_");
    // The heroes are in the side lists because startArena ran frames after the countdown; before
    // that there would be nobody to remove.
    ASSERT_EQ(world->heroArray.size(), 3u);
    // The second hero and the opponent's first fall.
    for (EnemyBase* hero : std::vector<EnemyBase*>(world->heroArray.begin(), world->heroArray.end()))
        if (hero->getTag() == 1) world->removeCharacter(hero);
    // The loop walks a copy, so removeCharacter may change the side list meanwhile. Tags count the
    // places in the deck from 0.
    for (EnemyBase* hero : std::vector<EnemyBase*>(world->enemyArray.begin(), world->enemyArray.end()))
        if (hero->getTag() == 0) world->removeCharacter(hero);
    world->endGame(false);
    // A fallen hero's slot has a child of this name and a standing hero's has none. The slot has
    // to exist, as it is dereferenced unchecked.
    auto fallen = [&](const char* format, int n) { return slot(format, n)->getChildByName("sptFallen") != nullptr; };
    EXPECT_FALSE(fallen("img_%d", 0));
    EXPECT_TRUE(fallen("img_%d", 1));
    EXPECT_FALSE(fallen("img_%d", 2));
    EXPECT_TRUE(fallen("imgEnemy_%d", 0));
    EXPECT_FALSE(fallen("imgEnemy_%d", 1));
    // A fallen figure is drawn at opacity 100 of 255. One fell on each side, which makes two.
    int faded = 0;
    for (Node* child : result()->getChildren())
        if (dynamic_cast<SkeletonAnimation*>(child)) faded += child->getOpacity() == 100;
    EXPECT_EQ(faded, 2);
    Node* blast = slot("img_%d", 1)->getChildByName("sptFallen");
    // The explosion is attached at once but transparent, which is why the look-ups by name above
    // work before it can be seen.
    EXPECT_EQ(blast->getOpacity(), 0);
    h.advance(0.6);
    EXPECT_EQ(blast->getOpacity(), 255) << "the explosion shows after half a second";
}

// The layout has twelve slots a side; a 6-hero arena fills six, whatever the deck holds.
TEST_F(ArenaResultTest, ASixHeroArenaShowsSixHeroesInTheTwelveSlotLayout) {
    // The capture begins before the battle, so it covers the arena's start as well as its end,
    // wherever the line is logged.
    harness::LogCapture log;
    startArena(6, {{47, 4}, {48, 4}, {49, 4}, {50, 4}, {51, 4}, {52, 4}, {53, 4}, {54, 4}}, "47/4_");
    world->endGame(true);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(level("img_%d", n), "Lv.5") << n;
    EXPECT_EQ(level("img_%d", 6), "Lv.1") << "as the layout has it";
    // Six own figures and one opponent: the seventh and eighth heroes of the deck get neither a
    // slot nor a figure.
    EXPECT_EQ(figures(), 7);
    EXPECT_TRUE(log.contains("more heroes than the arena's 6"));
}

// The opponent's deck is the server's: what does not decode is skipped and takes no slot.
TEST_F(ArenaResultTest, BadOpponentRecordsAreSkippedWithoutUsingASlot) {
    // The underscores split this into "47/3", "junk", "-1/0", an empty piece and "48/2". The first
    // and the last decode, so 48 takes slot 1 although its place in the deck is 4.
    startArena(6, {{47, 1}}, "47/3_junk_-1/0__48/2_");
    world->endGame(true);
    EXPECT_EQ(level("imgEnemy_%d", 0), "Lv.4");
    EXPECT_EQ(level("imgEnemy_%d", 1), "Lv.3");
    EXPECT_EQ(level("imgEnemy_%d", 2), "Lv.1");
    // Both stand: the world tagged them with their places in the deck (0 and 4).
    EXPECT_EQ(slot("imgEnemy_%d", 0)->getChildByName("sptFallen"), nullptr);
    // Whether a hero stands has to be looked up by its place in the deck. By slot number, this one
    // would be sought under tag 1, which no hero has, and would show as fallen.
    EXPECT_EQ(slot("imgEnemy_%d", 1)->getChildByName("sptFallen"), nullptr);
}

TEST_F(ArenaResultTest, OkFromTheBaseReturnsToItsTrainPopupAndHeroPage) {
    startArena(6, {{47, 1}}, "47/1_");
    gm->isPvpFromBHUD = true;
    gm->isColosseum = true;
    world->endGame(true);
    auto* ok = dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(result(), "btnOk"));
    // The handler is called directly, without a tap, so the button's delayed appearance does not
    // have to be waited for.
    hud->onPvpResultOk(ok);
    // A disabled button takes no second tap while the return is under way.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(gm->isPvpFromBHUD);
    EXPECT_FALSE(gm->isColosseum);
    EXPECT_EQ(gm->nextScene, GameManager::kOwnBaseScene);
    EXPECT_EQ(gm->titleLayer, nullptr);
    ASSERT_TRUE(gm->battleHud);
    EXPECT_NE(gm->battleHud->getChildByName("trainLayer"), nullptr);
    EXPECT_NE(gm->battleHud->getChildByName("heroPage"), nullptr);
    // Gives the delayed part of the return time to run before the stage index is looked at.
    h.advance(1.2);
    EXPECT_EQ(gm->currentStageIndex, -1);
}

TEST_F(ArenaResultTest, OkFromTheTitleReturnsToItsChaptersAndHeroPage) {
    storeKey::set(storeKey::kSavedId, "1001");  // a registered player: the hero page opens
    startArena(6, {{47, 1}}, "47/1_");
    world->endGame(false);
    hud->onPvpResultOk(ui::Helper::seekNodeByName(result(), "btnOk"));
    // The manager has let go of the HUD, so the checks below ask the manager and no longer use the
    // fixture's hud pointer, which find() and result() go through.
    EXPECT_EQ(gm->getHudLayer(), nullptr);
    h.advance(2.2);
    ASSERT_TRUE(gm->titleLayer);
    EXPECT_TRUE(gm->titleLayer->getChildByName("chapterSelect"));
    EXPECT_TRUE(gm->titleLayer->getChildByName("heroPage"));
    EXPECT_EQ(gm->getWorld(), nullptr);
}

}  // namespace
