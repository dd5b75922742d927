// The action game's ways back into a lost stage on both HUDs: continue prices
// by count, the first continue asking rewarded video 3, the revive animation
// paying 2 s in at the count before it, the gem revive with enough and too few
// gems (the price read from the popup's own label), the video answer, the
// death revive's capped experience loss and the copied check point, the
// free-coin reward granted once or its failure message, the host's video
// routes 3 and the failure report, and the hero's immunity both worlds share.
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "common/StoreKeys.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "game/legacy_hud/LegacyHudFixtures.h"
#include "platform/HostActivity.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "support/Mark.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using namespace engine;
using TouchType = ui::Widget::TouchEventType;

namespace {

// The host's video stand-in: videos are available, each request is counted.
struct VideoHost {
    VideoHost() {
        HostActivity* host = HostActivity::getInstance();
        host->setMethod("isVideoAvailable", "()Z", [](const HostArgs&) { return HostValue{true}; });
        host->setMethod("showRewardedVideoAds", "()V", [this](const HostArgs&) {
            ++shown;
            return HostValue{};
        });
    }
    int shown = 0;
};

// The pieces of the revive screens, with the names the HUDs read; no screen of the game builds them.
ui::Layout* makeContinueOffer(Node* host) {
    ui::Layout* offer = ui::Layout::create();
    offer->setName("reviveLayer");
    ui::ImageView* pelk = ui::ImageView::create();
    pelk->setName("sptPelk");
    pelk->setPosition(Vec2(300, 200));
    offer->addChild(pelk);
    for (const char* name : {"btnContinue", "btnClose"}) {
        ui::Button* button = ui::Button::create();
        button->setName(name);
        offer->addChild(button);
    }
    host->addChild(offer);
    return offer;
}
Node* makeRevivePopup(const std::string& price) {
    Node* popup = Node::create();
    popup->setName("deadPopup");
    ui::Text* label = ui::Text::create(price, "Arial", 20);
    label->setName("lblGemPrice");
    popup->addChild(label);
    ui::Button* close = ui::Button::create();
    close->setName("btnClose");
    close->setVisible(false);
    popup->addChild(close);
    return popup;
}
ui::Button* makeFreeCoinButton(Node* host, Node*& panel) {
    panel = Node::create();
    host->addChild(panel);
    ui::Button* button = ui::Button::create();
    button->setName("btnFreeCoin");
    button->setPosition(Vec2(400, 100));
    panel->addChild(button);
    return button;
}
// The stored gold and gems, set through the game manager's own writers.
void setCoins(int coins) { GameManager::getInstance()->addCoin(coins - GameManager::getInstance()->getCoin()); }
void setGems(int gems) { GameManager::getInstance()->addGem(gems - GameManager::getInstance()->getGem()); }

std::string labelText(Node* node) {
    auto* label = dynamic_cast<Label*>(node);
    return label ? label->getString() : "(no label)";
}

// ---------------------------------------------------------------- prices

struct PriceCase {
    int continuesTaken, price;
    friend void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.continuesTaken << " taken"; }
};
class ContinuePriceTest : public ::testing::TestWithParam<PriceCase> {};

// 500 plus 100 a continue, at most 2,000 (reached at 15 taken); the first continue costs no coins.
TEST_P(ContinuePriceTest, GrowsByAHundredUpToTwoThousand) {
    EXPECT_EQ(StageRevive::continuePrice(GetParam().continuesTaken), GetParam().price);
}
INSTANTIATE_TEST_SUITE_P(Counts, ContinuePriceTest,
                         ::testing::Values(PriceCase{0, 0}, PriceCase{1, 600}, PriceCase{5, 1000},
                                           PriceCase{14, 1900}, PriceCase{15, 2000}, PriceCase{16, 2000},
                                           PriceCase{20, 2000}, PriceCase{INT_MAX, 2000}));

struct DeathCase {
    int experience, need, left;
    friend void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.experience << " of " << c.need; }
};
class DeathLossTest : public ::testing::TestWithParam<DeathCase> {};

// 30 % of the level's need is lost, at most 3,000, never below 0.
TEST_P(DeathLossTest, LosesThirtyPercentOfTheNeedAtMostThreeThousand) {
    EXPECT_EQ(StageRevive::experienceAfterDeath(GetParam().experience, GetParam().need), GetParam().left);
}
INSTANTIATE_TEST_SUITE_P(Cases, DeathLossTest,
                         ::testing::Values(DeathCase{500, 20000, 0}, DeathCase{5000, 1000, 4700},
                                           DeathCase{5000, 20000, 2000}, DeathCase{100, 1000, 0},
                                           DeathCase{1000, 10, 997}, DeathCase{1000, 7, 997},
                                           DeathCase{INT_MAX, INT_MAX, INT_MAX - 3000}, DeathCase{40, -10, 40}));

// ---------------------------------------------------------------- the editor HUD

class EditorReviveTest : public LegacyEditorHudBase {
protected:
    void SetUp() override {
        LegacyEditorHudBase::SetUp();
        gm->market = 1;
    }
    void openRevivePopup(const std::string& price) {
        Node* popup = makeRevivePopup(price);
        hud->addChild(popup);
        ASSERT_TRUE(hud->setAsPopup(popup));
        hud->deadPopup = popup;
    }
    std::string toast() const { return labelText(hud->getChildByName("lblInstanceMessage")); }

    VideoHost videos;
};

TEST_F(EditorReviveTest, TheFirstContinueAsksVideoThreeAndTakesNothing) {
    ui::Layout* offer = makeContinueOffer(hud);
    hud->reviveLayer = offer;
    setCoins(5000);
    hud->tryGameContinue(nullptr, TouchType::BEGAN);
    EXPECT_EQ(videos.shown, 0) << "only the ended event acts";
    hud->tryGameContinue(nullptr, TouchType::ENDED);
    EXPECT_EQ(videos.shown, 1);
    EXPECT_EQ(gm->videoIndex, StageRevive::kContinueVideo);
    h.advance(3);
    EXPECT_EQ(gm->getCoin(), 5000);
    EXPECT_EQ(hud->reviveCount, 0);
    EXPECT_EQ(hud->reviveLayer, offer) << "the offer waits for the video";
    EXPECT_NE(ui::Helper::seekNodeByName(offer, "btnContinue"), nullptr);

    // The watched video completes the continue without payment.
    world->isGameOver = true;
    world->pauseLayer();
    hud->reviveFromVideo();
    EXPECT_EQ(hud->reviveLayer, nullptr);
    EXPECT_EQ(hud->reviveCount, 1);
    EXPECT_EQ(gm->getCoin(), 5000);
    EXPECT_FALSE(world->isGameOver);
    EXPECT_FALSE(world->isPaused);
    offer->retain();
    h.advance(0.5);
    EXPECT_EQ(offer->getParent(), nullptr) << "the offer pops out and goes";
    offer->release();
}

// The coins go 2 s into the animation, at the price of the count before the continue; exactly the price
// is enough and leaves nothing.
TEST_F(EditorReviveTest, AContinuePaysTwoSecondsInAtTheOldCount) {
    ui::Layout* offer = makeContinueOffer(hud);
    hud->reviveLayer = offer;
    Node* pauseButton = Node::create();
    pauseButton->setVisible(false);
    hud->addChild(pauseButton);
    hud->pauseItem = pauseButton;
    hud->reviveCount = 2;
    setCoins(700);
    world->isGameOver = true;
    world->pauseLayer();

    Node* pelk = ui::Helper::seekNodeByName(offer, "sptPelk");
    const ssize_t before = offer->getChildrenCount();
    hud->tryGameContinue(nullptr, TouchType::ENDED);
    EXPECT_EQ(videos.shown, 0);
    EXPECT_EQ(ui::Helper::seekNodeByName(offer, "btnContinue"), nullptr);
    EXPECT_EQ(ui::Helper::seekNodeByName(offer, "btnClose"), nullptr);
    EXPECT_EQ(offer->getChildrenCount(), before - 2 + 1) << "both buttons gone, the gunner added";
    Sprite* gunner = nullptr;
    for (Node* child : offer->getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child)) gunner = sprite;
    ASSERT_NE(gunner, nullptr);
    EXPECT_FLOAT_EQ(gunner->getScale(), 4);
    EXPECT_EQ(gunner->getPosition(), Vec2(300, 200));
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(pelk)->getTextureFile(), "backLight.png");

    h.advance(1.95);
    EXPECT_EQ(gm->getCoin(), 700);
    EXPECT_EQ(hud->reviveCount, 2);
    EXPECT_EQ(hud->reviveLayer, offer);
    EXPECT_GT(pelk->getPositionY(), 240) << "the image is rising its 50 points, easing out";
    EXPECT_LT(pelk->getPositionY(), 250);
    h.advance(0.1);
    EXPECT_EQ(gm->getCoin(), 0);
    EXPECT_EQ(hud->reviveCount, 3);
    EXPECT_EQ(hud->reviveLayer, nullptr);
    EXPECT_TRUE(pauseButton->isVisible());
    EXPECT_FALSE(world->isGameOver);
    EXPECT_FALSE(world->isPaused);
}

TEST_F(EditorReviveTest, TooFewCoinsLeaveTheOfferAsItIs) {
    ui::Layout* offer = makeContinueOffer(hud);
    hud->reviveLayer = offer;
    hud->reviveCount = 2;
    setCoins(699);
    hud->tryGameContinue(nullptr, TouchType::ENDED);
    h.advance(3);
    EXPECT_EQ(gm->getCoin(), 699);
    EXPECT_EQ(hud->reviveCount, 2);
    EXPECT_EQ(hud->reviveLayer, offer);
    EXPECT_NE(ui::Helper::seekNodeByName(offer, "btnContinue"), nullptr);
}

TEST_F(EditorReviveTest, EnoughGemsReviveTheWorldWithTheHeroImmuneForTenSeconds) {
    openRevivePopup("30");
    Node* popup = hud->deadPopup;
    setGems(30);
    world->isGameOver = world->isInEvent = true;
    world->pauseLayer();
    hud->schedule([](float) {}, 0.1f, "updateResultPopup");  // the result count of the lost map

    hud->onReviveByGem();
    EXPECT_EQ(gm->getGem(), 0);
    EXPECT_FALSE(world->isGameOver);
    EXPECT_FALSE(world->isInEvent);
    EXPECT_FALSE(world->isPaused);
    EXPECT_FLOAT_EQ(world->indestructableTime, 10);
    EXPECT_FALSE(hud->isScheduled("updateResultPopup"));
    EXPECT_EQ(hud->deadPopup, nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(hud->firstPopup, nullptr);

    // The immunity counts down every 0.1 s and stops once it is used up.
    h.advance(5);
    EXPECT_NEAR(world->indestructableTime, 5, 0.15);
    h.advance(5.3);
    EXPECT_LT(world->indestructableTime, 0);
    EXPECT_FALSE(world->isScheduled(sideScroller::kImmortalKey));
}

TEST_F(EditorReviveTest, TooFewGemsToastAndKeepThePopup) {
    openRevivePopup("30");
    Node* popup = hud->deadPopup;
    setGems(29);
    world->isGameOver = true;
    hud->onReviveByGem();
    EXPECT_EQ(toast(), LanguageManager::getInstance()->getText("not enough gem"));
    EXPECT_EQ(gm->getGem(), 29);
    EXPECT_TRUE(world->isGameOver);
    EXPECT_EQ(hud->deadPopup, popup);
    EXPECT_EQ(popup->getParent(), hud);
}

// The price is the popup's own label: text that is no number costs nothing (kept as it always was); a
// negative number costs nothing too, rather than paying gems out.
TEST_F(EditorReviveTest, APriceThatIsNoNumberOrNegativeCostsNothing) {
    for (const char* price : {"free", "", "-50"}) {
        openRevivePopup(price);
        setGems(7);
        hud->onReviveByGem();
        EXPECT_EQ(gm->getGem(), 7) << '"' << price << '"';
        EXPECT_EQ(hud->deadPopup, nullptr) << '"' << price << '"';
    }
}

TEST_F(EditorReviveTest, TheVideoAnswerAsksVideoOneAndShowsClose) {
    openRevivePopup("30");
    hud->schedule([](float) {}, 0.1f, "updateResultPopup");
    hud->onReviveByVideo();
    EXPECT_EQ(videos.shown, 1);
    EXPECT_EQ(gm->videoIndex, StageRevive::kRewardVideo);
    EXPECT_TRUE(ui::Helper::seekNodeByName(hud->deadPopup, "btnClose")->isVisible());
    EXPECT_FALSE(hud->isScheduled("updateResultPopup"));
    EXPECT_NE(hud->deadPopup, nullptr) << "the popup waits for the video";
}

struct DeathReviveCase {
    int level, experience, left;
    friend void PrintTo(const DeathReviveCase& c, std::ostream* os) { *os << "level " << c.level; }
};
class EditorDeathReviveTest : public EditorReviveTest, public ::testing::WithParamInterface<DeathReviveCase> {};

// Level 30 needs 25,870 (the loss capped at 3,000), level 15 needs 6,715 (2,014.5 lost, the rest truncated).
TEST_P(EditorDeathReviveTest, CostsExperienceCopiesTheCheckPointAndLeavesTheScene) {
    ItemSheets::setHeroLevel(0, GetParam().level);
    ItemSheets::setHeroExp(0, GetParam().experience);
    storeKey::set(storeKey::kLastCheckPoint, "1_2_3");
    harness::mark(Director::getInstance()->getRunningScene());
    hud->onReviveByDead();
    EXPECT_EQ(ItemSheets::getHeroExp(0), GetParam().left);
    EXPECT_EQ(ItemSheets::getHeroLevel(0), GetParam().level);
    EXPECT_TRUE(gm->isReviving);
    EXPECT_EQ(storeKey::get(storeKey::kLastSavePoint), "1_2_3");
    h.advance(3);
    EXPECT_FALSE(harness::isMarked(Director::getInstance()->getRunningScene())) << "the scene is left";
    hud = gm->getEditorHud();
    world = hud ? hud->world : nullptr;
}
INSTANTIATE_TEST_SUITE_P(Levels, EditorDeathReviveTest,
                         ::testing::Values(DeathReviveCase{30, 500, 0}, DeathReviveCase{15, 5000, 2985}));

TEST_F(EditorReviveTest, FreeCoinsAskAVideoOutsideMarketEleven) {
    hud->onFreeCoin(nullptr, TouchType::BEGAN);
    EXPECT_EQ(videos.shown, 0);
    hud->onFreeCoin(nullptr, TouchType::ENDED);
    EXPECT_EQ(videos.shown, 1);
    EXPECT_EQ(gm->videoIndex, StageRevive::kRewardVideo);
    gm->market = 11;
    hud->onFreeCoin(nullptr, TouchType::ENDED);
    EXPECT_EQ(videos.shown, 1);
}

TEST_F(EditorReviveTest, TheFreeCoinRewardIsGrantedOnce) {
    Node* panel = nullptr;
    hud->btnFreeCoin = makeFreeCoinButton(hud, panel);
    hud->coinCount = 120;
    hud->expCount = 40;
    setCoins(1000);
    hud->closeVideoDone(0);
    EXPECT_EQ(gm->getCoin(), 1120);
    EXPECT_EQ(storeKey::get(storeKey::kGameExp), 40);
    EXPECT_EQ(hud->btnFreeCoin, nullptr);
    EXPECT_EQ(panel->getChildByName("btnFreeCoin"), nullptr);
    ASSERT_EQ(panel->getChildrenCount(), 1);
    Node* coin = panel->getChildren().at(0);
    EXPECT_EQ(coin->getPosition(), Vec2(360, 100));
    ASSERT_EQ(coin->getChildrenCount(), 2);
    EXPECT_EQ(labelText(coin->getChildren().at(0)), "+120");
    EXPECT_EQ(coin->getChildren().at(0)->getPosition(), Vec2(45, 19));
    EXPECT_EQ(labelText(coin->getChildren().at(1)), "EXP 40");

    // Later calls find no button and change nothing.
    hud->closeVideoDone(0);
    hud->closeVideoFailed(0);
    EXPECT_EQ(gm->getCoin(), 1120);
    EXPECT_EQ(storeKey::get(storeKey::kGameExp), 40);
    EXPECT_EQ(panel->getChildrenCount(), 1);
}

TEST_F(EditorReviveTest, AFailedVideoReplacesTheButtonAndGrantsNothing) {
    Node* panel = nullptr;
    hud->btnFreeCoin = makeFreeCoinButton(hud, panel);
    hud->coinCount = 120;
    hud->closeVideoFailed(0);
    EXPECT_EQ(hud->btnFreeCoin, nullptr);
    ASSERT_EQ(panel->getChildrenCount(), 1);
    EXPECT_EQ(labelText(panel->getChildren().at(0)), "ADS FAILED");
    EXPECT_EQ(panel->getChildren().at(0)->getPosition(), Vec2(400, 100));
    hud->closeVideoDone(0);
    EXPECT_EQ(gm->getCoin(), 0);
}

// ---------------------------------------------------------------- the battle HUD

class BattleReviveTest : public LegacyBattleHudBase {
protected:
    VideoHost videos;
};

TEST_F(BattleReviveTest, TheFirstContinueDoesNothingAndALaterOnePays) {
    ui::Layout* offer = makeContinueOffer(hud);
    hud->reviveLayer = offer;
    setCoins(600);
    hud->tryGameContinue(nullptr, TouchType::ENDED);
    h.advance(3);
    EXPECT_EQ(videos.shown, 0);
    EXPECT_EQ(hud->reviveLayer, offer);

    hud->reviveCount = 1;
    hud->tryGameContinue(nullptr, TouchType::ENDED);
    h.advance(2.05);
    EXPECT_EQ(gm->getCoin(), 0);
    EXPECT_EQ(hud->reviveCount, 2);
    EXPECT_EQ(hud->reviveLayer, nullptr);
}

TEST_F(BattleReviveTest, GemsReviveTheBattleWorld) {
    Node* popup = makeRevivePopup("12");
    hud->addChild(popup);
    hud->setAsPopup(popup);
    hud->deadPopup = popup;
    setGems(20);
    world->isGameOver = world->isInEvent = true;
    hud->onReviveByGem();
    EXPECT_EQ(gm->getGem(), 8);
    EXPECT_FALSE(world->isGameOver);
    EXPECT_FALSE(world->isInEvent);
    EXPECT_FLOAT_EQ(world->indestructableTime, 10);
    EXPECT_EQ(hud->deadPopup, nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);
    h.advance(10.3);
    EXPECT_LT(world->indestructableTime, 0);
    EXPECT_FALSE(world->isScheduled(sideScroller::kImmortalKey));

    // Too few gems: the HUD's own toast, and the popup stays.
    Node* again = makeRevivePopup("12");
    hud->addChild(again);
    hud->setAsPopup(again);
    hud->deadPopup = again;
    hud->onReviveByGem();
    auto* toast = dynamic_cast<QuilLabel*>(hud->getChildByTag(HudLayer::kToastTag));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getString(), LanguageManager::getInstance()->getText("not enough gem"));
    EXPECT_EQ(hud->deadPopup, again);
    EXPECT_EQ(gm->getGem(), 8);
}

// The battle HUD's death revive stores no experience and stays in the scene; the check point is copied as
// stored, or its default when none is stored.
TEST_F(BattleReviveTest, ADeathReviveCopiesTheCheckPointAndKeepsTheExperience) {
    ItemSheets::setHeroLevel(0, 3);
    ItemSheets::setHeroExp(0, 5000);
    hud->onReviveByDead();
    EXPECT_TRUE(gm->isReviving);
    EXPECT_EQ(ItemSheets::getHeroExp(0), 5000);
    EXPECT_EQ(storeKey::get(storeKey::kLastSavePoint), "0_4_2");
    EXPECT_EQ(gm->getWorld(), world);

    storeKey::set(storeKey::kLastCheckPoint, "2_x");
    hud->onReviveByDead();
    EXPECT_EQ(storeKey::get(storeKey::kLastSavePoint), "2_x");
}

// A watched video 3 completes the battle HUD's (empty) continue and opens its pause popup; a video the
// host could not show brings the failure message 0.1 s after it is reported.
TEST_F(BattleReviveTest, TheHostsVideoReportsReachTheBattleHud) {
    gm->showVideo(StageRevive::kContinueVideo);
    gm->showVideoDone();
    h.frames(1);
    EXPECT_NE(hud->pauseLayer, nullptr);

    Node* panel = nullptr;
    hud->btnFreeCoin = makeFreeCoinButton(hud, panel);
    gm->showVideo(StageRevive::kRewardVideo);
    EXPECT_TRUE(gm->isMusicPausedForVideo());
    gm->showVideoFailed();
    h.frames(1);
    EXPECT_FALSE(gm->isMusicPausedForVideo());
    EXPECT_NE(hud->btnFreeCoin, nullptr);
    h.advance(0.15);
    EXPECT_EQ(hud->btnFreeCoin, nullptr);
    ASSERT_EQ(panel->getChildrenCount(), 1);
    EXPECT_EQ(labelText(panel->getChildren().at(0)), "ADS FAILED");
}

// The game's experience grows while hero 0's level is below 100, within the int range.
TEST_F(BattleReviveTest, TheGamesExperienceStopsGrowingAtLevelOneHundred) {
    ItemSheets::setHeroLevel(0, 99);
    gm->addGameExp(30);
    EXPECT_EQ(storeKey::get(storeKey::kGameExp), 30);
    ItemSheets::setHeroLevel(0, 100);
    gm->addGameExp(30);
    EXPECT_EQ(storeKey::get(storeKey::kGameExp), 30);
    ItemSheets::setHeroLevel(0, 0);
    storeKey::set(storeKey::kGameExp, INT_MAX - 1);
    gm->addGameExp(30);
    EXPECT_EQ(storeKey::get(storeKey::kGameExp), INT_MAX);
}

}  // namespace
