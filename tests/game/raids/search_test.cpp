// The battle popup of the base: a search paid in gold opens the wait screen,
// which raids the seeded opponent nearest in trophies or, when the search
// fails, says so, gives the gold back and ends the rest; the rest and its gem
// price; the sixteen local battles opening one by one.
#include "RaidsFixture.h"
#include "base/WeakPtr.h"
#include "core/Transition.h"

namespace {

using engine::Node;

class SearchTest : public RaidsTest {};

TEST_F(SearchTest, ASearchPaysStartsTheRestAndRaidsTheNearestOpponent) {
    ASSERT_TRUE(openRaidBase());
    Node* popup = battlePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(in(popup, "lblGold")), "100");
    EXPECT_TRUE(in(popup, "btnFindMatch")->isVisible());
    EXPECT_FALSE(in(popup, "btnCompleteResting")->isVisible());
    press(in(popup, "btnFindMatch"));
    EXPECT_EQ(gm->getCoin(), kGold - 100);
    EXPECT_EQ(gm->matchFindPricePaid, 100);
    EXPECT_EQ(gm->restingForBattleEndTime, double(now()) + 600);
    EXPECT_EQ(gm->battleHud, nullptr);
    h.framesUntil([] { return waitScreen() != nullptr; }, 10);
    FindMatch* screen = waitScreen();
    ASSERT_NE(screen, nullptr);
    // The stay is timed on exact frames first: waiting for the request runs frames of its own.
    h.advance(0.5);
    EXPECT_EQ(waitScreen(), screen) << "the wait screen stays up a second, whenever the reply comes";
    // A player who never had trophies searches with none.
    const auto asked = posts("findmatch");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(fieldsOf(asked[0].body), "trophy=0");
    harness::pumpUntil([&] { return gm->currentStageIndex == GameManager::kRaidScene; });
    EXPECT_EQ(gm->currentStageIndex, GameManager::kRaidScene);
    EXPECT_EQ(gm->raidEnemyName, "Mossy Hollow") << "the seeded base nearest to 0 trophies";
    EXPECT_EQ(gm->raidEnemyGold, 400) << "half of its 800 gold";
    EXPECT_FALSE(gm->isVisiting);
    EXPECT_EQ(gm->matchFindPricePaid, 0);
    EXPECT_NE(gm->getHudLayer(), nullptr);
}

// A search that finds nobody: the message, the gold back (saved), the rest over, no raid; OK leads home.
struct FailedSearch {
    const char* name;
    loopback::HttpReply reply;  // scripted; status 0: the real server answers an unknown player
    int times = 1;              // a dropped connection is tried twice
};

class FailedSearchTest : public SearchTest, public ::testing::WithParamInterface<FailedSearch> {
protected:
    // The message's panel stands in the middle of the screen, whole.
    static void expectCentredOnScreen(Node* panel) {
        ASSERT_NE(panel, nullptr);
        const engine::Size screen = engine::Director::getInstance()->getWinSize();
        const engine::Size box = panel->getContentSize();
        const engine::Vec2 low = panel->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = panel->convertToWorldSpace(engine::Vec2(box.width, box.height));
        EXPECT_NEAR((low.x + high.x) / 2, screen.width / 2, 1);
        EXPECT_NEAR((low.y + high.y) / 2, screen.height / 2, 1);
        EXPECT_GE(low.x, 0);
        EXPECT_GE(low.y, 0);
        EXPECT_LE(high.x, screen.width);
        EXPECT_LE(high.y, screen.height);
    }
};

TEST_P(FailedSearchTest, GivesTheGoldBackAndEndsTheRest) {
    ASSERT_TRUE(openRaidBase());
    if (GetParam().reply.status)
        for (int i = 0; i < GetParam().times; ++i) server.script("/mb/findmatch/", GetParam().reply);
    else
        tsm()->requestedID = "77";  // nobody of that id: the server refuses the search
    ASSERT_NE(search(), nullptr);
    harness::pumpUntil([] { return waitScreen() && waitScreen()->getChildByName("findMatchFailed"); });
    h.advance(1.1);
    Node* message = waitScreen() ? waitScreen()->getChildByName("findMatchFailed") : nullptr;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(textOf(in(message, "lblDescription")), text("failed to find match"));
    EXPECT_FALSE(in(message, "btnNo")->isVisible());
    expectCentredOnScreen(in(message, "imgBackground"));
    EXPECT_EQ(gm->getCoin(), kGold);
    EXPECT_EQ(gm->restingForBattleEndTime, 0);
    EXPECT_EQ(gm->matchFindPricePaid, 0);
    EXPECT_NE(gm->currentStageIndex, GameManager::kRaidScene);
    const auto saved = saves(1);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(fieldsOf(saved.back()), "gold=500");
    tapWidget(in(message, "btnYes"));
    h.advance(1.5);
    EXPECT_NE(gm->battleHud, nullptr) << "back at the own base";
    EXPECT_EQ(gm->getCoin(), kGold) << "paid back once";
}

INSTANTIATE_TEST_SUITE_P(
    Raids, FailedSearchTest,
    ::testing::Values(FailedSearch{"NoOpponent", loopback::HttpReply::json(R"({"error":"no match"})")},
                      FailedSearch{"Refused", loopback::HttpReply{0, ""}},
                      FailedSearch{"Dropped", loopback::HttpReply{200, "", "application/json", false, true}, 2},
                      FailedSearch{"NoDocument", loopback::HttpReply::text("not json")}),
    [](const auto& info) { return std::string(info.param.name); });

// The raid HUD's next match records its price the same way: a failed search gives it back.
TEST_F(SearchTest, AFailedNextMatchGivesItsPriceBack) {
    gm->setCoin(10);
    gm->matchFindPricePaid = 40;
    server.script("/mb/findmatch/", loopback::HttpReply::json(R"({"error":"no match"})"));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(FindMatch::create());
    h.run(scene);
    harness::pumpUntil([] { return waitScreen() && waitScreen()->getChildByName("findMatchFailed"); });
    EXPECT_EQ(gm->getCoin(), 50);
    EXPECT_EQ(gm->matchFindPricePaid, 0);
    EXPECT_EQ(fieldsOf(saves(1).back()), "gold=50");
}

// The screen's second counts from when it shows, after the base's fade, however soon the opponent comes.
TEST_F(SearchTest, TheWaitScreenShowsItsWholeSecondWhenTheOpponentComesAtOnce) {
    ASSERT_TRUE(openRaidBase());
    // The request's own answer would come at its own time: it is held, and the opponent is found at once.
    server.script("/mb/findmatch/", loopback::HttpReply{200, R"({"error":"no match"})", "application/json", true});
    press(in(battlePopup(), "btnFindMatch"));
    h.frames(1);  // the fade to the wait screen starts
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    ASSERT_EQ(fade->getInScene()->getChildrenCount(), 1u);
    engine::WeakPtr<FindMatch> screen(dynamic_cast<FindMatch*>(fade->getInScene()->getChildren().at(0)));
    ASSERT_TRUE(screen);
    EXPECT_EQ(gm->raidMatchState, GameManager::kRaidSearching);
    gm->raidMatchState = GameManager::kRaidOpponentFound;
    int hidden = 0, shown = 0;
    for (; screen && !screen->isRunning() && hidden < 120; ++hidden) h.frames(1);
    ASSERT_TRUE(screen && screen->isRunning());
    EXPECT_GT(hidden, 0) << "the fade comes first";
    for (; screen && screen->isRunning() && shown < 600; ++shown) h.frames(1);
    EXPECT_EQ(gm->currentStageIndex, GameManager::kRaidScene);
    EXPECT_GE(shown, harness::framesFor(1.0)) << "shown " << shown << " frames";
    EXPECT_LE(shown, harness::framesFor(1.2));
    server.release("/mb/findmatch/");
}

TEST_F(SearchTest, ACancelledSearchKeepsThePriceAndTheRest) {
    ASSERT_TRUE(openRaidBase());
    server.script("/mb/findmatch/", loopback::HttpReply{200, "{}", "application/json", true});
    ASSERT_NE(search(), nullptr);
    h.advance(1.2);
    waitScreen()->onCancelClick();
    h.advance(1.5);
    ASSERT_NE(gm->battleHud, nullptr);
    EXPECT_EQ(gm->getCoin(), kGold - 100);
    EXPECT_GT(gm->restingForBattleEndTime, 0);
    server.release("/mb/findmatch/");
}

TEST_F(SearchTest, RefusedSearchesTakeNothing) {
    gm->setCoin(99);
    ASSERT_TRUE(openRaidBase());
    Node* popup = battlePopup();
    press(in(popup, "btnFindMatch"));
    EXPECT_EQ(toast(), text("not enough gold"));
    EXPECT_EQ(gm->getCoin(), 99);
    h.advance(1.1);  // the button's lock
    gm->setCoin(100);
    base->unitInfoListDeck.clear();
    press(in(popup, "btnFindMatch"));
    EXPECT_EQ(toast(), text("not enough soliders"));
    EXPECT_EQ(gm->getCoin(), 100);
    EXPECT_EQ(gm->restingForBattleEndTime, 0);
    EXPECT_NE(gm->battleHud, nullptr);
}

TEST_F(SearchTest, ALayoutPriceThatIsNoNumberRefusesTheSearch) {
    ASSERT_TRUE(openRaidBase());
    Node* popup = battlePopup();
    base->searchPrice = BattleHud::layoutPrice(nullptr, "search price");
    press(in(popup, "btnFindMatch"));
    EXPECT_EQ(gm->getCoin(), kGold);
    EXPECT_NE(gm->battleHud, nullptr);
}

TEST_F(SearchTest, TheRestShowsAtOnceAndEndsForItsPriceNow) {
    gm->restingForBattleEndTime = double(now()) + 600;
    ASSERT_TRUE(openRaidBase());
    Node* popup = battlePopup();
    Node* rest = in(popup, "btnCompleteResting");
    EXPECT_TRUE(rest->isVisible()) << "at once, not a second later";
    EXPECT_FALSE(in(popup, "btnFindMatch")->isVisible());
    EXPECT_EQ(textOf(in(rest, "lblGem")), std::to_string(gm->getGemForTimeLeft(600)));
    EXPECT_EQ(textOf(in(rest, "lblRestingTimer")), gm->getTimeLeftInString(600));
    clock += 540;
    h.advance(1.05);
    EXPECT_EQ(textOf(in(rest, "lblGem")), std::to_string(gm->getGemForTimeLeft(60)));
    // The label is a second behind at worst; the price is the time left at the press.
    LayoutLookup::setNodeText(in(rest, "lblGem"), "0");
    clock += 30;
    press(rest);
    EXPECT_EQ(gm->getGem(), kGems - gm->getGemForTimeLeft(30));
    EXPECT_EQ(gm->restingForBattleEndTime, 0);
    EXPECT_TRUE(in(popup, "btnFindMatch")->isVisible()) << "at once";
    EXPECT_FALSE(rest->isVisible());
    const auto saved = saves(1);
    EXPECT_EQ(fieldsOf(saved.back()), "gem=" + std::to_string(gm->getGem()));
}

TEST_F(SearchTest, TheRestEndsTheSecondAfterItsEnd) {
    gm->restingForBattleEndTime = double(now()) + 2;
    ASSERT_TRUE(openRaidBase());
    Node* popup = battlePopup();
    clock += 2;
    h.advance(1.05);
    EXPECT_TRUE(in(popup, "btnCompleteResting")->isVisible()) << "the end's own second still rests";
    clock += 1;
    h.advance(1.05);
    EXPECT_FALSE(in(popup, "btnCompleteResting")->isVisible());
    EXPECT_TRUE(in(popup, "btnFindMatch")->isVisible());
}

TEST_F(SearchTest, TooFewGemsLeaveTheRest) {
    gm->setGem(1);
    gm->restingForBattleEndTime = double(now()) + 600;
    ASSERT_TRUE(openRaidBase());
    press(in(battlePopup(), "btnCompleteResting"));
    EXPECT_EQ(toast(), text("not enough gems"));
    EXPECT_EQ(gm->getGem(), 1);
    EXPECT_GT(gm->restingForBattleEndTime, 0);
}

// ---------------------------------------------------------------- local battles

std::vector<Node*> tiles(Node* popup) {
    std::vector<Node*> found;
    auto* view = dynamic_cast<engine::ui::ScrollView*>(engine::ui::Helper::seekNodeByName(popup, "svSinglePlay"));
    if (view)
        for (Node* child : view->getChildren()) found.push_back(child);
    return found;
}

TEST_F(SearchTest, LocalBattlesOpenOneAfterTheOther) {
    ASSERT_TRUE(openRaidBase());
    Node* popup = battlePopup();
    std::vector<Node*> grid = tiles(popup);
    ASSERT_EQ(grid.size(), 17u);
    for (Node* tile : grid) EXPECT_TRUE(tile->isVisible()) << "the hidden template is gone";
    EXPECT_EQ(grid[0]->getTag(), 0);
    EXPECT_EQ(textOf(in(grid[0], "lbl")), "1");
    for (int i = 1; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid[size_t(i)]->getTag(), -1);
        EXPECT_EQ(in(grid[size_t(i)], "lbl"), nullptr) << "locked: only the lock";
    }
    EXPECT_EQ(grid[16]->getTag(), -1) << "coming soon";
    // Placed three a row from the top.
    EXPECT_FLOAT_EQ(grid[4]->getPositionX(), 272.43f + 136.13f);
    EXPECT_FLOAT_EQ(grid[0]->getPositionY() - grid[4]->getPositionY(), 246.22f);
    base->closePopup();

    storeKey::set(storeKey::kSinglePlayClear, true, 0);
    storeKey::set(storeKey::kSinglePlayStars, 2, 0);
    popup = battlePopup();
    grid = tiles(popup);
    ASSERT_EQ(grid.size(), 17u);
    EXPECT_EQ(grid[1]->getTag(), 1) << "stage 2 opens once stage 1 is won";
    EXPECT_EQ(grid[2]->getTag(), -1);
    EXPECT_FALSE(isGrey(in(grid[0], "imgStar0")));
    EXPECT_FALSE(isGrey(in(grid[0], "imgStar1")));
    EXPECT_TRUE(isGrey(in(grid[0], "imgStar2")));
    EXPECT_TRUE(isGrey(in(grid[1], "imgStar0")));

    base->onLocalBattleClick(grid[2]);
    EXPECT_NE(gm->battleHud, nullptr) << "a locked tile does nothing";
    base->onLocalBattleClick(grid[1]);
    EXPECT_EQ(gm->battleHud, nullptr);
    EXPECT_EQ(gm->nextScene, GameManager::kLocalBattleScene);
    EXPECT_EQ(gm->singlePlayStageIndex, 1);
    h.advance(1.0);
    EXPECT_EQ(gm->currentStageIndex, GameManager::kLocalBattleScene);
}

}  // namespace
