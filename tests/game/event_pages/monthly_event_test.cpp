// The monthly event: the month's layout and decoration, the six rows by the
// month's parity with capped progress, the 100-gem rewards and the monthly
// hero (what the game server receives), the month's countdown, and the
// counters' reset in a new server month, also under an open popup.
#include <gtest/gtest.h>

#include "EventPagesFixture.h"
#include "core/ActionManager.h"
#include "core/Director.h"
#include "heroes/HeroPage.h"
#include "render/SpriteFrameCache.h"
#include "storage/FileUtils.h"
#include "support/LogCapture.h"
#include "ui/Text.h"
#include "units/UnitType.h"

namespace {

using engine::Node;

// The six rows of a month: attendance and event items, then the parity's kills and battles.
struct RowsCase {
    const char* time;
    int missions[6];
    int goals[6];
};
class MonthlyRows : public EventPagesTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(MonthlyRows, ShowTheParitysMissionsWithTheirGoals) {
    const RowsCase& c = GetParam();
    at(c.time);
    ASSERT_NE(openMonthly(), nullptr);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(row(i), nullptr);
        EXPECT_EQ(receiveOf(i)->getTag(), c.missions[i]);
        EXPECT_EQ(textIn(row(i), "lblProgress"), "0/" + std::to_string(c.goals[i]));
        EXPECT_EQ(textIn(row(i), "lblTitle"), text(("monthly event mission " + std::to_string(c.missions[i])).c_str()));
        EXPECT_EQ(textIn(row(i), "lblGemCount"), "100");
        EXPECT_FALSE(receiveOf(i)->isEnabled());
        EXPECT_FALSE(in(row(i), "btnTest")->isVisible());
        EXPECT_EQ(in(row(i), "imgIcon"), nullptr);  // the placeholder gives way to the mission's icon
    }
    EXPECT_EQ(row(6), nullptr);
    EXPECT_EQ(in(monthly->layer, "imgTemp"), nullptr);
    // Rows stand 360 apart from 180 below the top of a content at least six rows tall.
    auto* sv = dynamic_cast<engine::ui::ScrollView*>(in(monthly->layer, "sv"));
    const float top = sv->getInnerContainerSize().height;
    EXPECT_GE(top, 2160);
    EXPECT_EQ(row(0)->getPositionY(), top - 180);
    EXPECT_EQ(row(5)->getPositionY(), top - 180 - 5 * 360);
}
INSTANTIATE_TEST_SUITE_P(
    OddAndEvenMonths, MonthlyRows,
    ::testing::Values(RowsCase{"2026-02-10 12:00:00", {0, 1, 2, 4, 6, 8}, {12, 30, 200, 50, 150, 14}},
                      RowsCase{"2026-03-10 12:00:00", {0, 1, 3, 5, 7, 9}, {12, 30, 80, 150, 400, 40}}));

// Every month's page, the Santa page of December among them, finds each picture it loads in the pack.
class MonthlyPictures : public EventPagesTest, public ::testing::WithParamInterface<int> {};

TEST_P(MonthlyPictures, EveryPictureOfTheMonthsPageShips) {
    char time[32];
    std::snprintf(time, sizeof time, "2026-%02d-10 12:00:00", GetParam());
    at(time);
    // The image files' folder and the effect sheet, as the launch loads them.
    engine::FileUtils::getInstance()->addSearchPath(std::string(MOSSBRAND_ASSETS_DIR) + "/res");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("effect.plist");
    harness::LogCapture log;
    ASSERT_NE(openMonthly(), nullptr);
    // The engine's words for a picture it lacks: an image file, a sheet frame.
    for (const std::string& line : log.lines())
        for (const char* missing : {"TextureCache: image", "no frame named", "no sprite frame named"})
            EXPECT_EQ(line.find(missing), std::string::npos) << line;
}
INSTANTIATE_TEST_SUITE_P(EveryMonth, MonthlyPictures, ::testing::Range(1, 13));

// A counter past its goal shows the goal and a full bar; a taken one its check mark.
TEST_F(EventPagesTest, ProgressIsShownCappedAtTheGoal) {
    at("2026-02-10 12:00:00");
    keepCountersOfThisMonth();
    setProgress(2, 250);  // goblins, goal 200
    setProgress(4, 20);   // trolls, goal 50
    setProgress(6, -1);   // orc axes, taken
    ASSERT_NE(openMonthly(), nullptr);
    EXPECT_EQ(textIn(row(2), "lblProgress"), "200/200");
    EXPECT_EQ(in(row(2), "imgProgress")->getContentSize(), engine::Size(480, 84));
    EXPECT_TRUE(receiveOf(2)->isEnabled());
    EXPECT_EQ(textIn(row(3), "lblProgress"), "20/50");
    EXPECT_EQ(in(row(3), "imgProgress")->getContentSize(), engine::Size(192, 84));
    EXPECT_FALSE(receiveOf(3)->isEnabled());
    EXPECT_TRUE(receiveOf(3)->isVisible());
    EXPECT_FALSE(in(row(3), "imgCheck")->isVisible());
    EXPECT_EQ(textIn(row(4), "lblProgress"), "150/150");
    EXPECT_FALSE(receiveOf(4)->isVisible());
    EXPECT_TRUE(in(row(4), "imgCheck")->isVisible());
    EXPECT_EQ(textIn(accept(), "lblMission"), "(" + text("mission complete") + " 1/6)");
    EXPECT_FALSE(accept()->isEnabled());
}

// Taking a reward marks the mission, pays 100 gems and sends the new total; more kills leave it taken.
TEST_F(EventPagesTest, ARewardIsMarkedPaidAndSent) {
    at("2026-02-10 12:00:00");
    keepCountersOfThisMonth();
    gm->setGem(40);
    setProgress(0, 12);
    ASSERT_NE(openMonthly(), nullptr);
    ASSERT_TRUE(receiveOf(0)->isEnabled());
    tapWidget(receiveOf(0));
    h.frames(1);
    EXPECT_EQ(progress(0), -1);
    EXPECT_EQ(gm->getGem(), 140);
    EXPECT_FALSE(receiveOf(0)->isVisible());
    EXPECT_TRUE(in(row(0), "imgCheck")->isVisible());
    EXPECT_EQ(textIn(accept(), "lblMission"), "(" + text("mission complete") + " 1/6)");
    EXPECT_TRUE(tsm()->isThereSomethingToSaveForMonthlyEventProgress);
    EXPECT_EQ(gemSaves(), std::vector<std::string>({"gem=140"}));
    EXPECT_EQ(record()["gem"], "140");
    gm->addMonthlyEventProgress(0, 1);
    EXPECT_EQ(progress(0), -1);
}

// The six rewards, then the hero: twice a month, into the hero inventory (both stored forms) and to the
// server as "hivt"; after the second the month offers nothing more.
TEST_F(EventPagesTest, TheMonthlyHeroIsTakenTwiceAMonth) {
    at("2026-02-10 12:00:00");
    keepCountersOfThisMonth();
    std::vector<UnitInfo> inventory = gm->getUnitListFromString("47/201_");
    gm->saveHeroInventory(inventory);
    storeKey::set(storeKey::kHeroInventoryText, "_47/201_");
    const int shown[] = {0, 1, 2, 4, 6, 8};
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        for (int m : shown) setProgress(m, gm->getMonthlyEventProgressMax(m));
        monthly = nullptr;
        events = nullptr;
        openTitle();
        ASSERT_NE(openMonthly(), nullptr);
        for (int i = 0; i < 6; ++i) monthly->onReceiveRewardForItem(receiveOf(i));
        EXPECT_EQ(gm->getGem(), 600 * round);
        ASSERT_TRUE(accept()->isEnabled());
        EXPECT_EQ(textIn(accept(), "lblMission"), "(" + text("mission complete") + " 6/6)");
        settle();
        const size_t savesBefore = saves().size();
        monthly->onReceiveHeroClick(accept());
        EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventReceiveCount), round);
        for (int m = 0; m < 12; ++m) EXPECT_EQ(progress(m), 0) << m;
        EXPECT_EQ(monthlyText("lblRewardDescription"),
                  text("two time for the account") + "(" + std::to_string(round) + "/2)");
        settle();
        const std::vector<std::string> all = saves();
        ASSERT_EQ(all.size(), savesBefore + 1);
        const std::string expected = round == 1 ? "_47/201_67/0_" : "_47/201_67/0_67/0_";
        EXPECT_EQ(fieldsOf(all.back()), "hivt=" + expected);
        EXPECT_EQ(storeKey::get(storeKey::kHeroInventoryText), expected);
        EXPECT_EQ(gm->getHeroInventory().size(), size_t(1 + round));
        EXPECT_EQ(gm->getHeroInventory().back().unitType, UnitType::kHeroUndine);
        EXPECT_EQ(record()["hivt"], expected);
    }
    // The month is done: no hero button, every row checked and full.
    EXPECT_FALSE(accept()->isVisible());
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(receiveOf(i)->isVisible()) << i;
        EXPECT_TRUE(in(row(i), "imgCheck")->isVisible()) << i;
        EXPECT_EQ(in(row(i), "imgProgress")->getContentSize().width, 480) << i;
    }
    // A further click (the button hidden) gives nothing.
    monthly->onReceiveHeroClick(accept());
    EXPECT_EQ(gm->getHeroInventory().size(), 3u);
    // The next month starts over.
    at("2026-03-01 00:00:10");
    title->checkMonthlyEventAttend();
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventReceiveCount), 0);
}

// The popup builds on this month's counters: last month's are wiped before the rows are read.
TEST_F(EventPagesTest, ANewServerMonthResetsTheCountersBeforeTheRows) {
    at("2026-03-10 12:00:00");
    storeKey::set(storeKey::kMonthlyEventMonth, 2);
    storeKey::set(storeKey::kMonthlyEventReceiveCount, 2);
    setProgress(0, -1);
    setProgress(3, 500);
    ASSERT_NE(openMonthly(), nullptr);
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventMonth), 3);
    EXPECT_EQ(textIn(row(2), "lblProgress"), "0/80");
    EXPECT_TRUE(receiveOf(0)->isVisible());
    EXPECT_TRUE(accept()->isVisible());
    EXPECT_EQ(monthlyText("lblRewardDescription"), text("two time for the account") + "(0/2)");
}

// The title's poll resets the counters at the month's turn while the popup is open: a click on a row
// (or on the hero) built before it pays nothing.
TEST_F(EventPagesTest, AClickAfterTheMonthsResetPaysNothing) {
    at("2026-03-31 23:59:00");
    keepCountersOfThisMonth();
    gm->setGem(0);
    for (int m : {0, 1, 3, 5, 7}) setProgress(m, -1);
    setProgress(9, 40);
    ASSERT_NE(openMonthly(), nullptr);
    ASSERT_TRUE(receiveOf(5)->isEnabled());
    pass(120);
    title->checkMonthlyEventAttend();  // the poll's month check, now in April
    ASSERT_EQ(progress(9), 0);
    const size_t savesBefore = saves().size();
    monthly->onReceiveRewardForItem(receiveOf(5));
    EXPECT_EQ(gm->getGem(), 0);
    EXPECT_EQ(progress(9), 0);
    EXPECT_EQ(textIn(row(5), "lblProgress"), "0/40");
    EXPECT_EQ(saves().size(), savesBefore);

    // The same without the poll: the click itself finds the new month.
    at("2026-04-30 23:59:00");
    keepCountersOfThisMonth();
    for (int m : {0, 1, 2, 4, 6, 8}) setProgress(m, -1);
    events = nullptr;
    openTitle();
    ASSERT_NE(openMonthly(), nullptr);
    ASSERT_TRUE(accept()->isEnabled());
    pass(120);
    monthly->onReceiveHeroClick(accept());
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventReceiveCount), 0);
    EXPECT_TRUE(gm->getHeroInventory().empty());
    EXPECT_EQ(saves().size(), savesBefore);
}

// The countdown runs to the end of the opening month, every frame.
TEST_F(EventPagesTest, MonthlyCountdownRunsEveryFrame) {
    at("2026-03-31 22:59:30");
    ASSERT_NE(openMonthly(), nullptr);
    EXPECT_EQ(monthlyText("lblTimeLeft"), "01:00:30");
    clock += 1;
    h.frames(1);
    EXPECT_EQ(monthlyText("lblTimeLeft"), "01:00:29");
}

// The month's layout and decoration pieces.
struct LookCase {
    int month;
    const char* layout;        // the root's name
    const char* decoration;    // the pieces' picture after opening ("" keeps the layout's)
    bool tinted;               // the stone boxes of months 4 to 10
};
class MonthlyLook : public EventPagesTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MonthlyLook, IsTheMonthsLayoutAndDecoration) {
    const LookCase& c = GetParam();
    onTheTenthOf(c.month);
    ASSERT_NE(openMonthly(), nullptr);
    EXPECT_EQ(monthly->layer->getName(), c.layout);
    Node* deco = in(monthly->layer, "ndDeco");
    ASSERT_NE(deco, nullptr);
    ASSERT_FALSE(deco->getChildren().empty());
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    for (Node* piece : deco->getChildren()) {
        auto* image = dynamic_cast<engine::ui::ImageView*>(piece);
        ASSERT_NE(image, nullptr);
        if (*c.decoration) {
            EXPECT_EQ(image->getTextureFile(), c.decoration);
        }
        const engine::Size box = piece->getContentSize();
        if (c.month <= 10) {
            EXPECT_GT(actions->getNumberOfRunningActionsInTarget(piece), 0) << piece->getName();
        } else {
            EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(piece), 0) << piece->getName();
        }
        if (c.month >= 2 && c.month <= 10) {
            EXPECT_EQ(box.width, box.height) << piece->getName();
            if (box.width > 30) {
                EXPECT_GE(box.width, 70);
                EXPECT_LT(box.width, 100);
            }
        }
    }
    auto* back = dynamic_cast<engine::ui::ImageView*>(in(monthly->layer, "imgContentBack"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getTextureFile() == "uiBoxStoneWhite.png", c.tinted);
    if (c.month == 4) {
        EXPECT_EQ(back->getColor(), engine::Color3B(255, 177, 223));
        auto* title = dynamic_cast<engine::ui::Text*>(in(monthly->layer, "lblTitle"));
        EXPECT_EQ(title->getTextColor(), engine::Color4B(255, 52, 181, 255));
    }
    if (c.month == 7) {
        EXPECT_EQ(back->getColor(), engine::Color3B(240, 193, 103));
    }
    EXPECT_EQ(textIn(monthly->layer, "lblTitle"), text(gm->getUnitName(gm->getMonthlyHeroType()).c_str()));
    EXPECT_EQ(in(monthly->layer, "imgIcon"), nullptr);  // the hero's figure stands in its place
}
INSTANTIATE_TEST_SUITE_P(
    SomeMonths, MonthlyLook,
    ::testing::Values(LookCase{1, "salamanderPopup", "", false}, LookCase{2, "salamanderPopup", "waterSplash0.png", false},
                      LookCase{3, "salamanderPopup", "werewolfFurball.png", false},
                      LookCase{4, "salamanderPopup", "heart.png", true},
                      LookCase{7, "salamanderPopup", "eventItem7.png", true},
                      LookCase{11, "entPopup", "", false}, LookCase{12, "santaPopup", "", false}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return "Month" + std::to_string(info.param.month); });

// Heroes from outside (a server's list, a stored reward) join the inventory only when they are heroes.
TEST_F(EventPagesTest, HeroesOutOfRangeAreSkippedWithALogLine) {
    struct Bad {
        int type, level, rank;
    };
    const Bad bad[] = {{46, 0, 0}, {92, 0, 0}, {60, -1, 0}, {60, 100, 0}, {60, 0, -1}, {60, 0, 5}};
    std::vector<UnitInfo> heroes;
    for (const Bad& b : bad) {
        UnitInfo hero;
        hero.unitType = b.type;
        hero.level = b.level;
        hero.rank = b.rank;
        heroes.push_back(hero);
    }
    UnitInfo edge;
    edge.unitType = UnitType::kHeroGolem;
    edge.level = 99;
    edge.rank = 4;
    heroes.push_back(edge);
    harness::LogCapture log;
    HeroPage::addToStoredInventory(heroes);
    EXPECT_EQ(log.count("skipped"), 6);
    ASSERT_EQ(gm->getHeroInventory().size(), 1u);
    EXPECT_EQ(storeKey::get(storeKey::kHeroInventoryText), "_91/499_");
    settle();
    EXPECT_EQ(record()["hivt"], "_91/499_");
}

}  // namespace
