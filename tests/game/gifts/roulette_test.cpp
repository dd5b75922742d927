// The mid-month roulette: the wheel's sectors, the spin on the harness clock,
// the free roll per server date, the video roll and its cool-down, and a prize
// that is paid whichever way the page leaves.
#include "GiftsFixture.h"
#include "core/Scene.h"
#include "heroes/HeroPage.h"
#include "heroes/RoulettePopup.h"
#include "support/FixedDice.h"

namespace {

struct AngleCase {
    float rotation;
    float reduced;
    const char* prize;
};
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.rotation; }

class RouletteSectorTest : public ::testing::TestWithParam<AngleCase> {};

// Catches a bound on the wrong side, a sector shifted, or a tenth lost to float noise.
TEST_P(RouletteSectorTest, TheReducedAnglePicksTheSector) {
    const AngleCase& c = GetParam();
    const float reduced = RoulettePopup::reduceAngle(c.rotation);
    EXPECT_FLOAT_EQ(reduced, c.reduced);
    EXPECT_STREQ(RoulettePopup::sectorAt(reduced).logLine, c.prize);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, RouletteSectorTest,
    ::testing::Values(AngleCase{12.5f, 12.5f, "lumber 100"}, AngleCase{12.4f, 12.4f, "gem 10"},
                      AngleCase{65.9f, 65.9f, "lumber 100"}, AngleCase{66, 66, "gold 50"},
                      AngleCase{115.5f, 115.5f, "rudolph"}, AngleCase{136.4f, 136.4f, "rudolph"},
                      AngleCase{136.5f, 136.5f, "gem 5"}, AngleCase{192.5f, 192.5f, "lumber 50"},
                      AngleCase{263.5f, 263.5f, "rudolph"}, AngleCase{286.5f, 286.5f, "gold 100"},
                      AngleCase{338.9f, 338.9f, "gold 100"}, AngleCase{339, 339, "gem 10"},
                      AngleCase{0, 0, "gem 10"}, AngleCase{1125.3f, 45.3f, "lumber 100"},
                      AngleCase{770, 50, "lumber 100"}, AngleCase{782.5f, 62.5f, "lumber 100"},
                      AngleCase{-10, -10, "gem 10"}));

TEST(RouletteCountdown, RunsToTheWindowsEnd) {
    EXPECT_EQ(RoulettePopup::timeLeft(15, 3, 100), 100);                  // ends with the day
    EXPECT_EQ(RoulettePopup::timeLeft(16, 4, 100), 100 + 28 * 86400);     // a 30-day month
    EXPECT_EQ(RoulettePopup::timeLeft(1, 2, 100), 100 + 14 * 86400);
    EXPECT_EQ(RoulettePopup::timeLeft(31, 1, 100), 100 + 14 * 86400);
}

class RouletteTest : public GiftsTest {
protected:
    void SetUp() override {
        GiftsTest::SetUp();
        openPausedTitle();
        setDay("2026-03-05 12:00:00");
        tsm()->isOffline = false;
    }
    // The server clock at `time`, from now on.
    void setDay(const std::string& time) { tsm()->setTime(time); }
    // A roulette on the title, as the event popup opens it, after its first frame.
    RoulettePopup* openRoulette() {
        roulette = RoulettePopup::create();
        roulette->randomSource = [this](int n) { return dice.next(n); };
        title->addChild(roulette, 200);
        roulette->setName("midMonthEventPopup");
        title->setAsPopup(roulette);
        h.frames(1);
        return roulette;
    }
    engine::ui::Widget* widget(const std::string& name) {
        return dynamic_cast<engine::ui::Widget*>(find(roulette->layer, name));
    }
    engine::Node* child(const std::string& name) { return roulette->getChildByName(name); }
    // A free spin of x = tenths / 10 degrees: the wheel stops at 770 + x.
    void spin(int tenths) {
        dice.set({tenths});
        tapWidget(widget("btnRoll"));
    }
    std::string heroText() { return "_" + std::to_string(gm()->getMidMonthHeroType()) + "/0_"; }

    RoulettePopup* roulette = nullptr;
    FixedDice dice;
};

TEST_F(RouletteTest, AFirstOpeningOffersTheFreeRollAndTheVideo) {
    openRoulette();
    EXPECT_TRUE(widget("btnRoll")->isEnabled());
    EXPECT_FALSE(find(roulette->layer, "lblRollTime")->isVisible());
    EXPECT_TRUE(widget("btnVideo")->isEnabled());
    EXPECT_FALSE(find(roulette->layer, "lblVideoTime")->isVisible());
    EXPECT_LT(widget("btnRollForVideo")->getPositionY(), -2000);
    EXPECT_EQ(find(roulette->layer, "btnTestLeft"), nullptr);
    EXPECT_EQ(find(roulette->layer, "imgRudolph0"), nullptr);  // the figures took the placeholders' places
    EXPECT_EQ(find(roulette->layer, "imgSanta"), nullptr);
}

TEST_F(RouletteTest, TheSpinTakesFiveAndAThirdSecondsThenOffersThePrize) {
    openRoulette();
    spin(300);  // 770 + 30 = 800: 80 degrees, 50 gold
    EXPECT_FALSE(widget("btnRoll")->isEnabled());
    h.advance(5.25);
    EXPECT_EQ(child(RoulettePopup::kRewardPopupName), nullptr);
    h.advance(0.1);
    engine::Node* prize = child(RoulettePopup::kRewardPopupName);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->getTag(), 50);  // gold is resource 0
    EXPECT_FLOAT_EQ(roulette->imgRoulette->getRotation(), 800);
    EXPECT_EQ(LayoutLookup::nodeText(find(prize, "lblGold")), "50");
    EXPECT_FALSE(find(prize, "lblGemCount")->isVisible());

    tapWidget(find(prize, "btnOk"));
    EXPECT_TRUE(roulette->popupArray.empty());  // the reward popup and the layout are closed
    h.advance(2.1);
    EXPECT_EQ(gm()->getCoin(), 50);
    EXPECT_TRUE(savesWith("gold=").empty());  // the adders store; the next save carries the totals
}

TEST_F(RouletteTest, NoCloseAndNoSecondSpinWhileTheWheelTurns) {
    openRoulette();
    spin(0);
    tapWidget(widget("btnClose"));
    tapWidget(widget("btnRoll"));
    EXPECT_EQ(title->getChildByName("midMonthEventPopup"), roulette);
    h.advance(5.4);
    EXPECT_NE(child(RoulettePopup::kRewardPopupName), nullptr);
}

// Catches heroes that reach only the record keys: the inventory text and the server get them too.
TEST_F(RouletteTest, TheHeroPrizeJoinsTheInventoryAndReachesTheServer) {
    storeKey::set(storeKey::kHeroInventoryText, "_");
    openRoulette();
    spin(760);  // 846: 126 degrees, the first hero sector
    h.advance(5.4);
    engine::Node* heroes = child(rewardPopup::kUnitPopupName);
    ASSERT_NE(heroes, nullptr);
    EXPECT_EQ(LayoutLookup::nodeText(find(heroes, "lblDescription")),
              text(gm()->getUnitName(gm()->getMidMonthHeroType())));
    tapWidget(find(heroes, "btnOk"));
    EXPECT_TRUE(roulette->popupArray.empty());
    ASSERT_TRUE(settle());
    EXPECT_EQ(storeKey::get(storeKey::kHeroInventoryText), heroText());
    ASSERT_EQ(gm()->getHeroInventory().size(), 1u);
    EXPECT_EQ(gm()->getHeroInventory()[0].unitType, gm()->getMidMonthHeroType());
    EXPECT_EQ(serverField("hivt"), heroText());
}

struct TornDownCase {
    int tenths;
    double seconds;  // when the page leaves: mid-spin, or with the reward popup up
    int gold, gems;
    bool hero;
};
void PrintTo(const TornDownCase& c, std::ostream* os) { *os << c.tenths << " at " << c.seconds << " s"; }

class RouletteTornDownTest : public RouletteTest, public ::testing::WithParamInterface<TornDownCase> {};

// Catches the prize lost when the back key closes the event popup during the spin or before OK.
TEST_P(RouletteTornDownTest, APrizeDecidedIsGrantedWhenThePageLeaves) {
    const TornDownCase& c = GetParam();
    storeKey::set(storeKey::kHeroInventoryText, "_");
    openRoulette();
    spin(c.tenths);
    h.advance(c.seconds);
    EXPECT_NE(roulette->prizeWaiting(), nullptr);
    title->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);  // closes the roulette
    EXPECT_EQ(title->getChildByName("midMonthEventPopup"), nullptr);
    EXPECT_EQ(gm()->getCoin(), c.gold);
    EXPECT_EQ(gm()->getGem(), c.gems);
    ASSERT_TRUE(settle());
    EXPECT_EQ(serverField("hivt"), c.hero ? heroText() : "");
    h.advance(6);  // nothing is paid twice
    EXPECT_EQ(gm()->getCoin(), c.gold);
    EXPECT_EQ(gm()->getGem(), c.gems);
}

INSTANTIATE_TEST_SUITE_P(Moments, RouletteTornDownTest,
                         ::testing::Values(TornDownCase{300, 2.0, 50, 0, false},     // 80: 50 gold, mid-spin
                                           TornDownCase{1000, 5.5, 0, 5, false},     // 150: 5 gems, popup up
                                           TornDownCase{2250, 3.0, 0, 0, true}));    // 275: the hero, mid-spin

// Catches the day of the month alone deciding: the 5th of a later month rolls again.
TEST_F(RouletteTest, TheFreeRollIsOncePerServerDate) {
    openRoulette();
    spin(300);
    EXPECT_EQ(storeKey::get(storeKey::kRouletteRollDay), 5);
    EXPECT_EQ(storeKey::get(storeKey::kRouletteRollDate), "2026-03-05");
    title->closePopup();  // the roulette

    openRoulette();
    EXPECT_FALSE(widget("btnRoll")->isEnabled());
    EXPECT_TRUE(find(roulette->layer, "lblRollTime")->isVisible());
    title->closePopup();

    setDay("2026-04-05 09:00:00");
    openRoulette();
    EXPECT_TRUE(widget("btnRoll")->isEnabled());
    EXPECT_FALSE(find(roulette->layer, "lblRollTime")->isVisible());
    title->closePopup();

    // An older install kept the day alone: the day decides.
    storeKey::set(storeKey::kRouletteRollDate, "");
    openRoulette();
    EXPECT_FALSE(widget("btnRoll")->isEnabled());
    title->closePopup();
    setDay("2026-04-06 09:00:00");
    openRoulette();
    EXPECT_TRUE(widget("btnRoll")->isEnabled());
}

TEST_F(RouletteTest, AWatchedVideoGivesASpinAndStartsSixHoursOfWaiting) {
    openRoulette();
    tapWidget(widget("btnVideo"));
    EXPECT_EQ(host.videosShown, 1);
    EXPECT_EQ(gm()->videoIndex, RoulettePopup::kVideoIndex);
    h.frames(2);
    EXPECT_LT(widget("btnRollForVideo")->getPositionY(), -2000);  // not watched to the end: nothing yet
    gm()->showVideoDone();
    h.frames(2);
    EXPECT_FLOAT_EQ(widget("btnRollForVideo")->getPositionY(), 220.55f);
    EXPECT_TRUE(storeKey::get(storeKey::kRouletteVideoRollWaiting));
    EXPECT_FALSE(widget("btnVideo")->isEnabled());
    EXPECT_EQ(widget("btnVideo")->getOpacity(), 100);
    EXPECT_TRUE(find(roulette->layer, "lblVideoTime")->isVisible());

    // Closed without spinning: the video's spin waits for the next opening.
    title->closePopup();
    openRoulette();
    EXPECT_FLOAT_EQ(widget("btnRollForVideo")->getPositionY(), 220.55f);
    // A free spin uses it up too.
    spin(300);
    EXPECT_LT(widget("btnRollForVideo")->getPositionY(), -2000);
    EXPECT_FALSE(storeKey::get(storeKey::kRouletteVideoRollWaiting));
    title->closePopup();

    deviceSeconds += 21600 - 5;
    openRoulette();
    EXPECT_FALSE(widget("btnVideo")->isEnabled());
    deviceSeconds += 10;
    h.frames(1);
    EXPECT_TRUE(widget("btnVideo")->isEnabled());
    EXPECT_EQ(widget("btnVideo")->getOpacity(), 255);
    EXPECT_FALSE(find(roulette->layer, "lblVideoTime")->isVisible());
}

TEST_F(RouletteTest, TheVideoSpinPaysLikeTheFreeOne) {
    storeKey::set(storeKey::kRouletteVideoRollWaiting, true);
    storeKey::set(storeKey::kRouletteRollDate, "2026-03-05");  // today's free spin is used
    openRoulette();
    dice.set({1000});
    tapWidget(widget("btnRollForVideo"));
    h.advance(5.4);
    engine::Node* prize = child(RoulettePopup::kRewardPopupName);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->getTag(), 2 * 10000 + 5);
    tapWidget(find(prize, "btnOk"));
    h.advance(2.1);
    EXPECT_EQ(gm()->getGem(), 5);
}

TEST_F(RouletteTest, TheWinterHeroStandsBesideTheWheelFromDecemberToFebruary) {
    for (const char* time : {"2026-12-20 10:00:00", "2026-02-03 10:00:00", "2026-03-20 10:00:00"}) {
        setDay(time);
        openRoulette();
        int winter = 0;
        const std::string name = gm()->getSpineFileName(RoulettePopup::kWinterHeroType);
        for (engine::Node* node : roulette->layer->getChildren()) winter += node->getName() == name;
        EXPECT_EQ(winter, std::string(time).substr(5, 2) == "03" ? 0 : 1) << time;
        title->closePopup();
    }
}

}  // namespace
