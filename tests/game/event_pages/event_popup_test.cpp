// The event list: the month's banner from its template, the mid-month banner
// with its hero, the countdowns on the server clock, and the close on a lost
// connection.
#include <gtest/gtest.h>

#include "EventPagesFixture.h"
#include "render/Sprite.h"
#include "render/Texture2D.h"
#include "heroes/RoulettePopup.h"

namespace {

using engine::Node;

// The monthly banner of each month: the template it is cloned from, the image its "imgIcon" shows, its hero.
struct MonthCase {
    int month;
    const char* templateName;
    const char* icon;  // "" for the templates without a month image
    int hero;
    int midMonthHero;  // on the 10th: the span that began on the 16th of the month before
    const char* midMonthSprite;
};
class MonthlyBanner : public EventPagesTest, public ::testing::WithParamInterface<MonthCase> {};

// A wrong row of the template, image or hero table shows the wrong event to every player that month.
TEST_P(MonthlyBanner, IsTheMonthsTemplateWithItsImageAndHero) {
    const MonthCase& c = GetParam();
    onTheTenthOf(c.month);
    ASSERT_NE(openEvents(), nullptr);
    Node* monthlyBanner = banner("btnMonthly");
    ASSERT_NE(monthlyBanner, nullptr);
    Node* model = events->layer->getChildByName(c.templateName);
    ASSERT_NE(model, nullptr);
    // The clone carries its template's look; each template has a colour of its own.
    EXPECT_EQ(monthlyBanner->getColor(), model->getColor());
    EXPECT_EQ(gm->getMonthlyHeroType(), c.hero);
    EXPECT_EQ(textIn(monthlyBanner, "lblTitle"), text(gm->getUnitName(c.hero).c_str()));
    auto* icon = dynamic_cast<engine::ui::ImageView*>(in(monthlyBanner, "imgIcon"));
    if (*c.icon) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getTextureFile(), c.icon);
    } else if (icon) {
        EXPECT_EQ(icon->getTextureFile(), dynamic_cast<engine::ui::ImageView*>(in(model, "imgIcon"))->getTextureFile());
    }
    // The templates stay where the layout keeps them, out of sight.
    EXPECT_EQ(model->getParent(), events->layer);
    EXPECT_GT(model->getPositionX() - model->getContentSize().width / 2, events->layer->getContentSize().width);

    Node* midMonth = banner("btnMidMonth");
    ASSERT_NE(midMonth, nullptr);
    EXPECT_EQ(textIn(midMonth, "lblTitle"), text(gm->getUnitName(c.midMonthHero).c_str()));
    int figures = 0;
    for (Node* child : midMonth->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            if (sprite->getTexture() && sprite->getTexture()->getName() == c.midMonthSprite) ++figures;
        }
    }
    EXPECT_EQ(figures, 3);
}
INSTANTIATE_TEST_SUITE_P(
    EveryMonth, MonthlyBanner,
    ::testing::Values(MonthCase{1, "btnSalamanderTemp", "", 66, 75, "rudolphSprite.png"},
                      MonthCase{2, "btnSalamanderTemp", "eventBannerUndine.png", 67, 76, "santadogSprite.png"},
                      MonthCase{3, "btnSalamanderTemp", "eventBannerLadyWerewolf.png", 71, 77, "penguinSprite.png"},
                      MonthCase{4, "btnSalamanderTemp", "eventBannerLadyBear.png", 73, 78, "catinbootsSprite.png"},
                      MonthCase{5, "btnSalamanderTemp", "eventBannerLadyLion.png", 72, 79, "moleSprite.png"},
                      MonthCase{6, "btnSalamanderTemp", "eventBannerSavageArcher.png", 81, 80, "toyMouseSprite.png"},
                      MonthCase{7, "btnSalamanderTemp", "eventBannerMemeat.png", 83, 82, "batMonsterSprite.png"},
                      MonthCase{8, "btnSalamanderTemp", "eventBannerWatermelon.png", 85, 84, "parasiteSprite.png"},
                      MonthCase{9, "btnSalamanderTemp", "eventBannerMino.png", 87, 86, "babyminoSprite.png"},
                      MonthCase{10, "btnSalamanderTemp", "eventBannerLamia.png", 89, 88, "kerberosSprite.png"},
                      MonthCase{11, "btnEntTemp", "", 65, 90, "chunjaSprite.png"},
                      MonthCase{12, "btnSantaTemp", "", 74, 91, "golemSprite.png"}),
    [](const ::testing::TestParamInfo<MonthCase>& info) { return "Month" + std::to_string(info.param.month); });

// The countdowns at fixed server times: the month's end and the mid-month span's (the 15th, or the 14th
// of the next month from the 16th on).
struct CountdownCase {
    const char* time;
    const char* monthly;
    const char* midMonth;
};
class Countdowns : public EventPagesTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdowns, RunToTheEndsOfTheMonthAndOfTheSpan) {
    const CountdownCase& c = GetParam();
    at(c.time);
    ASSERT_NE(openEvents(), nullptr);
    EXPECT_EQ(textIn(banner("btnMonthly"), "lblTimeLeft"), std::string("(") + c.monthly + ")");
    EXPECT_EQ(textIn(banner("btnMidMonth"), "lblTimeLeft"), std::string("(") + c.midMonth + ")");
}
INSTANTIATE_TEST_SUITE_P(
    AroundMonthEndsAndMidMonth, Countdowns,
    ::testing::Values(CountdownCase{"2026-03-31 22:59:30", "01:00:30", "14D 1H"},  // last day of a 31-day month
                      CountdownCase{"2026-02-28 23:59:59", "00:01", "14D 0H"},      // February has 28 days
                      CountdownCase{"2026-04-01 00:00:00", "30D 0H", "15D 0H"},     // first of a 30-day month
                      CountdownCase{"2026-03-15 18:00:00", "16D 6H", "06:00:00"},   // the span's last evening
                      CountdownCase{"2026-03-16 00:00:00", "16D 0H", "30D 0H"},     // the next span's first second
                      CountdownCase{"2026-06-30 21:54:51", "02:05:09", "14D 2H"},   // 7509 s left
                      CountdownCase{"2026-12-31 23:00:00", "01:00:00", "14D 1H"}));

// The countdowns follow the clock once a second, with the day of the opening.
TEST_F(EventPagesTest, CountdownsTickOnceASecond) {
    at("2026-03-31 23:59:57");
    ASSERT_NE(openEvents(), nullptr);
    EXPECT_EQ(textIn(banner("btnMonthly"), "lblTimeLeft"), "(00:03)");
    pass(1.0);
    EXPECT_EQ(textIn(banner("btnMonthly"), "lblTimeLeft"), "(00:02)");
    pass(0.5);
    EXPECT_EQ(textIn(banner("btnMonthly"), "lblTimeLeft"), "(00:02)");  // not every frame
    pass(0.5);
    EXPECT_EQ(textIn(banner("btnMonthly"), "lblTimeLeft"), "(00:01)");
    // Past the month's end the popup's month is over: its banner goes.
    pass(3.0);
    EXPECT_FALSE(banner("btnMonthly")->isVisible());
}

// The banners sit 180 and 540 below the top of a content at least as tall as the view.
TEST_F(EventPagesTest, BannersStackFromTheTopOfTheScrollContent) {
    at("2026-05-10 12:00:00");
    ASSERT_NE(openEvents(), nullptr);
    engine::ui::ScrollView* sv = listView();
    ASSERT_NE(sv, nullptr);
    const float top = sv->getInnerContainerSize().height;
    EXPECT_EQ(top, std::max(sv->getContentSize().height, 720.0f));
    EXPECT_EQ(banner("btnMonthly")->getPosition(), engine::Vec2(EventPopup::kBannerX, top - 180));
    EXPECT_EQ(banner("btnMidMonth")->getPosition(), engine::Vec2(EventPopup::kBannerX, top - 540));
    EXPECT_FALSE(in(events->layer, "lblNoEvent")->isVisible());
    EXPECT_EQ(sv->getChildrenCount(), 2);
}

// Without a server clock no hero names an event: the list says so.
TEST_F(EventPagesTest, NoHeroNoBannerAndNoEventShows) {
    tsm()->timeEstablished = false;
    ASSERT_NE(openEvents(), nullptr);
    EXPECT_EQ(listView()->getChildrenCount(), 0);
    Node* none = in(events->layer, "lblNoEvent");
    EXPECT_TRUE(none->isVisible());
    EXPECT_EQ(LayoutLookup::nodeText(none), text("no event"));
}

// A lost connection closes the list and the event popup on it within a second, without a message.
TEST_F(EventPagesTest, GoingOfflineClosesTheListAndItsEventPopup) {
    at("2026-05-10 12:00:00");
    ASSERT_NE(openMonthly(), nullptr);
    EXPECT_EQ(title->getPopup(), events);
    EXPECT_EQ(events->getPopup(), monthly);
    tsm()->isOffline = true;
    pass(1.0);
    EXPECT_EQ(title->getChildByName("eventPopup"), nullptr);
    EXPECT_TRUE(title->popupArray.empty());
    EXPECT_EQ(title->getChildByTag(PageBase::kToastTag), nullptr);
}

// The close button and the backdrop close the list; the monthly popup's close returns to the list.
TEST_F(EventPagesTest, ClosersPopOnlyTheirOwnPopup) {
    at("2026-05-10 12:00:00");
    ASSERT_NE(openMonthly(), nullptr);
    tapWidget(in(monthly->layer, "btnClose"));
    h.frames(1);
    EXPECT_EQ(events->getChildByName("monthlyEventPopup"), nullptr);
    EXPECT_EQ(title->getPopup(), events);
    // A tap beside the list's panel lands on the backdrop.
    harness::tap(engine::Vec2(20, 20));
    h.frames(1);
    EXPECT_EQ(title->getChildByName("eventPopup"), nullptr);
}

// The mid-month banner opens the roulette over the list; a lost connection then closes both within a second.
TEST_F(EventPagesTest, MidMonthBannerOpensTheRouletteOverTheList) {
    at("2026-05-20 12:00:00");
    ASSERT_NE(openEvents(), nullptr);
    events->onMidMonthEventClick();
    Node* roulette = events->getChildByName("midMonthEventPopup");
    ASSERT_NE(dynamic_cast<RoulettePopup*>(roulette), nullptr);
    EXPECT_EQ(events->getPopup(), roulette);
    EXPECT_EQ(title->getPopup(), events);
    tsm()->isOffline = true;
    pass(1.0);
    EXPECT_EQ(title->getChildByName("eventPopup"), nullptr);
    EXPECT_TRUE(title->popupArray.empty());
}

}  // namespace
