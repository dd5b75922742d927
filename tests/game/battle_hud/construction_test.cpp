// The HUD's construction by mode: what each mode gets and shows, the raid
// deck bar from the stored decks, the next match's price, and a layout that
// lacks widgets.
#include <ostream>

#include "BattleHudFixture.h"
#include "common/QuilLabel.h"
#include "common/StoreKeys.h"
#include "events/EventDispatcher.h"
#include "net/MultiplayManager.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "support/LogCapture.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// Both table-driven and single tests here follow one path: inputs are put into the store, the game
// manager or the multiplayer manager, then build() runs the scene once, and the finished HUD tree
// is inspected. The inputs have to be in place before build(), because the HUD reads them while it
// is being constructed. Widgets are found by name through find() and shown(), or through the HUD's
// own pointers, where null means the piece was not made. Log captures are opened ahead of build()
// too, so that messages from construction are counted.
struct ModeCase {
    const char* name;
    int mode, stage;
    bool multiplay;
    bool resources, deckBar, menuButton;
    float timeBoxWidth, timeBoxX;  // 0: no time box
    int campaignPanel;             // 0 none, 1 hidden, 2 shown
    int rightBottomPanel;          // the same
    bool nextMatch, surrender, opponentLabels, tutorial;
    friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};

class HudModeTest : public BattleHudTest, public ::testing::WithParamInterface<ModeCase> {};

// Reads the panel's own flag only and ignores its parents, unlike shown(). A null panel gives 0,
// so the table can tell "not built" from "built but hidden".
int panelState(Node* panel) { return panel ? (panel->isVisible() ? 2 : 1) : 0; }

// Each mode builds exactly its row of the table; a wrong branch shows or hides a whole panel.
TEST_P(HudModeTest, BuildsWhatItsModeGets) {
    const ModeCase& c = GetParam();
    // Set for every row, including those without an opponent. The single-player rows then show
    // that the mode leaves the labels out, not that the names were empty.
    MultiplayManager::getInstance()->enemyID = "rival-id";
    MultiplayManager::getInstance()->enemyName = "Rival";
    harness::LogCapture log;
    ASSERT_NE(build(c.mode, c.stage, 0, c.multiplay), nullptr);
    ASSERT_TRUE(world->isSetStageDone);
    EXPECT_FALSE(log.contains("HUD layout")) << "a shipped layout lacks a widget the HUD needs";
    // The local battle (-4) counts as a raid too, although its row has no next match button.
    EXPECT_EQ(hud->isRaid, c.mode == -3 || c.mode == -4);

    // The label must exist in every mode, even where the resources are hidden; only its visibility
    // follows the table.
    ASSERT_NE(hud->lblGold, nullptr);
    EXPECT_EQ(hud->lblGold->isVisible(), c.resources);
    EXPECT_EQ(shown("imgResourceBack"), c.resources);
    EXPECT_EQ(shown("iconFood"), c.resources);

    // Six command buttons on the world layer, emptied by the stage set-up.
    for (int i = 0; i < HudLayer::kMenuSlots; ++i) {
        // These buttons are children of the world, so find(), which searches below the HUD, is not
        // used for them.
        Node* button = world->getChildByName("btnMenu" + std::to_string(i));
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->getLocalZOrder(), 10000);
        EXPECT_FALSE(button->isVisible());
    }

    EXPECT_EQ(hud->bottomUnitBar != nullptr, c.deckBar);
    EXPECT_EQ(find("btnMenu") != nullptr, c.menuButton);
    // The cast gives null both for a missing node and for one of another kind, so the branch below
    // catches either.
    auto* timeBox = dynamic_cast<ui::ImageView*>(find("imgTimeBack"));
    if (c.timeBoxWidth > 0) {
        ASSERT_NE(timeBox, nullptr);
        EXPECT_FLOAT_EQ(timeBox->getContentSize().width, c.timeBoxWidth);
        EXPECT_FLOAT_EQ(timeBox->getPositionX(), c.timeBoxX);
        ASSERT_NE(hud->lblTimer, nullptr);
        EXPECT_FLOAT_EQ(hud->lblTimer->getPositionX(), c.timeBoxX);
    } else {
        EXPECT_EQ(timeBox, nullptr);
        EXPECT_EQ(hud->lblTimer, nullptr);
    }
    EXPECT_EQ(panelState(hud->rightBottomPanelForCampaign), c.campaignPanel);
    EXPECT_EQ(panelState(hud->rightBottomPanel), c.rightBottomPanel);
    // shown() also checks every node above the button, so in the rows where this panel is hidden
    // both buttons count as not shown, whatever their own flags say.
    if (hud->rightBottomPanel) {
        EXPECT_EQ(shown("btnFindMatch"), c.nextMatch);
        EXPECT_EQ(shown("btnSurrender"), c.surrender);
    }
    if (hud->imgDragSelected) {
        EXPECT_FALSE(hud->imgDragSelected->isVisible());
    }

    // Only direct children of the HUD are looked at. Each match adds one, so 2 stands for the id
    // and the name, one label each.
    int opponentLabels = 0;
    for (Node* child : hud->getChildren())
        if (auto* label = dynamic_cast<Label*>(child))
            opponentLabels += label->getString() == "rival-id" || label->getString() == "Rival";
    EXPECT_EQ(opponentLabels, c.opponentLabels ? 2 : 0);
    EXPECT_EQ(hud->tutorialNode != nullptr, c.tutorial);

    // The keyboard and controller listeners and both periodic updates run in every mode.
    EventDispatcher* events = hud->getEventDispatcher();
    EXPECT_TRUE(events->hasEventListener(EventListener::Type::KEYBOARD));
    EXPECT_TRUE(events->hasEventListener(EventListener::Type::CONTROLLER));
    EXPECT_TRUE(hud->isScheduled(&HudLayer::update));
    EXPECT_TRUE(hud->isScheduled(&HudLayer::oneSecUpdate));
}

// Neighbouring rows differ in little, which pins each difference to its cause: stage 0 against
// stage 4 differs only in the tutorial, the multiplayer stage against stage 4 only in the opponent
// labels, and the raid against the local battle only in the next match button.
INSTANTIATE_TEST_SUITE_P(
    Modes, HudModeTest,
    ::testing::Values(
        ModeCase{"stage 0", 0, 0, false, true, false, true, 250, 245, 2, 1, false, false, false, true},
        ModeCase{"stage 4", 0, 4, false, true, false, true, 250, 245, 2, 1, false, false, false, false},
        ModeCase{"multiplayer stage", 0, 4, true, true, false, true, 250, 245, 2, 1, false, false, true, false},
        ModeCase{"raid", -3, -3, false, false, true, false, 440, 340, 1, 2, true, true, false, false},
        ModeCase{"local battle", -4, -4, false, false, true, false, 440, 340, 1, 2, false, true, false, false},
        ModeCase{"stage intro", 1, 0, false, true, false, false, 0, 0, 0, 0, false, false, false, false}));

TEST_F(BattleHudTest, MultiplayerStageHidesTheShowHideButtonAndMovesSelectAllThere) {
    build(0, 4, 0, true);
    Node* panel = hud->rightBottomPanelForCampaign;
    ASSERT_NE(panel, nullptr);
    // Both buttons are looked up inside the campaign panel, so a node of the same name elsewhere
    // in the HUD cannot be picked up.
    Node* showHide = ui::Helper::seekNodeByName(panel, "btnShowHide");
    Node* selectAll = ui::Helper::seekNodeByName(panel, "btnSelectAll");
    ASSERT_NE(showHide, nullptr);
    ASSERT_NE(selectAll, nullptr);
    EXPECT_FALSE(showHide->isVisible());
    EXPECT_EQ(selectAll->getPosition(), showHide->getPosition());
}

// Eight soldiers and two heroes: a card per soldier, 267.3 apart, the heroes after the soldiers in the list.
TEST_F(BattleHudTest, DeckBarShowsACardPerSoldierAndCarriesTheHeroesLast) {
    // Records end with "_" and their fields are split by "/", type first and level second. Of the
    // ten pieces here "bad/record" and the empty one are dropped, and the short "1/1" form is
    // accepted. That leaves types 1, 2, 4 and five times 1, which makes eight cards.
    storeKey::set(storeKey::kUnitDeckText,
                  std::string("1/1/0/0_2/3/0/0_bad/record__4/1/0/0_1/1_1/1_1/1_1/1_1/1_"));
    storeKey::set(storeKey::kHeroDeckText, std::string("47/1_50/2_"));
    harness::LogCapture log;
    build(-3, -3);
    auto* deck = dynamic_cast<ui::ScrollView*>(find("svDeck"));
    ASSERT_NE(deck, nullptr);
    std::vector<float> xs;
    for (Node* card : deck->getInnerContainer()->getChildren()) {
        // The tag is the card's index among the cards kept, so the dropped records leave no gap in
        // the numbering.
        EXPECT_EQ(card->getTag(), int(xs.size()));
        EXPECT_FLOAT_EQ(card->getPositionY(), 122.38f);
        xs.push_back(card->getPositionX());
    }
    ASSERT_EQ(xs.size(), 8u) << "a card per soldier, the template gone";
    // Each x is the one before plus 267.3: 137.05, then 404.35, then 671.65.
    EXPECT_FLOAT_EQ(xs[0], 137.05f);
    EXPECT_FLOAT_EQ(xs[1], 404.35f);
    EXPECT_FLOAT_EQ(xs[2], 671.65f);
    EXPECT_FLOAT_EQ(deck->getInnerContainerSize().width, 8 * 267.3f);
    // The content is exactly as high as the view, so the cards scroll sideways only.
    EXPECT_FLOAT_EQ(deck->getInnerContainerSize().height, deck->getContentSize().height);

    // Eight soldiers and two heroes share this list although only the soldiers have cards, so a
    // card's tag is also its index here.
    ASSERT_EQ(hud->deckUnitList.size(), 10u);
    const int types[] = {1, 2, 4, 1, 1, 1, 1, 1, 47, 50};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(hud->deckUnitList[i].unitType, types[i]) << i;
    EXPECT_EQ(hud->deckUnitList[1].level, 3);
    EXPECT_TRUE(hud->heroDeckUnitList.empty());
    EXPECT_TRUE(log.contains("bad/record")) << "the undecodable record is refused out loud";
}

// The rectangle a node covers on the screen.
Rect onScreen(Node* node) {
    // Two opposite corners are converted and then sorted with min and abs, so a node flipped by a
    // negative scale still gives a rectangle with a positive size.
    const Size box = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0)), b = node->convertToWorldSpace(Vec2(box.width, box.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}
// Bare containers do not count: their boxes can span the screen and would seem to cover cards
// although they draw nothing.
bool drawsSomething(Node* node) {
    return dynamic_cast<Sprite*>(node) || dynamic_cast<Label*>(node) || dynamic_cast<ui::Button*>(node) ||
           dynamic_cast<ui::ImageView*>(node) || dynamic_cast<ui::Text*>(node);
}
// Every shown picture and text of the HUD outside `except`, with where it lies.
void shownPieces(Node* node, Node* except, std::vector<std::pair<std::string, Rect>>& out) {
    // Returning here skips the children too, so a hidden or fully transparent node takes its whole
    // subtree out of the list.
    if (node == except || !node->isVisible() || node->getOpacity() == 0) return;
    // A node that is not listed itself is still searched below, since an empty-sized parent can
    // hold visible pictures.
    if (drawsSomething(node) && node->getContentSize().width > 0 && node->getContentSize().height > 0)
        out.emplace_back(node->getName(), onScreen(node));
    for (Node* child : node->getChildren()) shownPieces(child, except, out);
}

// The cards are the raid's only way to see the deck: each lies on the screen, clear of the minimap, the
// control groups, the time box and every other piece of the HUD.
TEST_F(BattleHudTest, EveryDeckCardShowsOnTheScreenUncovered) {
    // The leading "_" makes an empty first record, which gives no card. Four soldiers remain, and
    // the hero adds none.
    storeKey::set(storeKey::kUnitDeckText, std::string("_25/1/17/12_1/1/0/0_2/1/0/0_26/1/0/0_"));
    storeKey::set(storeKey::kHeroDeckText, std::string("47/1_"));
    build(-3, -3);
    ASSERT_NE(hud->bottomUnitBar, nullptr);
    auto* deck = dynamic_cast<ui::ScrollView*>(find("svDeck"));
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->getInnerContainer()->getChildrenCount(), 4u);
    std::vector<std::pair<std::string, Rect>> pieces;
    // The deck bar is left out, as the cards lie on it and would be reported as covered by their
    // own background.
    shownPieces(hud, hud->bottomUnitBar, pieces);
    // With an empty list the overlap loop below would pass without comparing anything.
    ASSERT_FALSE(pieces.empty());
    const Rect screen(Vec2::ZERO, hud->size);
    const Rect view = onScreen(deck);
    // The first cards the player sees before scrolling.
    for (Node* card : deck->getInnerContainer()->getChildren()) {
        const Rect at = onScreen(card);
        // A card whose centre lies outside the scroll view is out of sight until the player
        // scrolls, so its place is not judged.
        if (!view.containsPoint(Vec2(at.getMidX(), at.getMidY()))) continue;
        EXPECT_TRUE(screen.containsPoint(at.origin) && screen.containsPoint(Vec2(at.getMaxX(), at.getMaxY())))
            << "card " << card->getTag() << " leaves the screen";
        for (const auto& [name, rect] : pieces)
            EXPECT_FALSE(rect.intersectsRect(at)) << "card " << card->getTag() << " lies under \"" << name << "\"";
    }
    // The loop above skips cards outside the view, so it could pass without testing one. This
    // makes sure that at least the first card was tested.
    EXPECT_TRUE(view.containsPoint(Vec2(onScreen(deck->getInnerContainer()->getChildren().at(0)).getMidX(),
                                        onScreen(deck->getInnerContainer()->getChildren().at(0)).getMidY())))
        << "the first card shows before any scroll";
}

// No deck text is stored in this test. No cards at 267.3 each would make a container of width 0,
// so the width has to be raised to that of the view.
TEST_F(BattleHudTest, EmptyDecksGiveNoCards) {
    build(-4, -4);
    auto* deck = dynamic_cast<ui::ScrollView*>(find("svDeck"));
    ASSERT_NE(deck, nullptr);
    EXPECT_TRUE(deck->getInnerContainer()->getChildren().empty());
    // The container never gets narrower than the view itself.
    EXPECT_FLOAT_EQ(deck->getInnerContainerSize().width, deck->getContentSize().width);
    EXPECT_TRUE(hud->deckUnitList.empty());
}

// The expected price is 20 times 2 to the power of matchFindCount: 0 gives 20, 1 gives 40 and 4
// gives 320.
struct PriceCase {
    int matchFindCount;
    bool visiting;
    const char* price;
    bool shown;
};
class NextMatchPriceTest : public BattleHudTest, public ::testing::WithParamInterface<PriceCase> {};

// The price doubles with every match bought; a visit of a chosen player offers no next match.
TEST_P(NextMatchPriceTest, DoublesWithEachMatchBought) {
    const PriceCase& c = GetParam();
    gm->matchFindCount = c.matchFindCount;
    gm->isVisiting = c.visiting;
    build(-3, -3);
    auto* button = dynamic_cast<ui::Button*>(find("btnFindMatch"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isVisible(), c.shown);
    // Searched below the button, not over the whole HUD, so that another node of the same name is
    // not taken for the price. The text is checked even when the button is hidden.
    auto* price = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(button, "lblGold"));
    Node* coin = ui::Helper::seekNodeByName(button, "imgGold");
    ASSERT_NE(price, nullptr);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(price->getString(), c.price);
    // Coin first, 20 apart, the pair centred on the button.
    const float coinWidth = coin->getContentSize().width * coin->getScaleX();
    const float priceWidth = price->getContentSize().width * price->getScaleX();
    EXPECT_LT(coin->getPositionX(), price->getPositionX());
    // Positions are centres here. With a coin 40 wide and a price 60 wide the centres lie 20 + 20
    // + 30 = 70 apart.
    EXPECT_NEAR(price->getPositionX() - coin->getPositionX(), coinWidth / 2 + 20 + priceWidth / 2, 0.01);
    // The middle between the coin's left edge and the price's right edge has to be the middle of
    // the button, so a longer price moves the coin to the left as well.
    EXPECT_NEAR((coin->getPositionX() - coinWidth / 2 + price->getPositionX() + priceWidth / 2) / 2,
                button->getContentSize().width / 2, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Prices, NextMatchPriceTest,
                         ::testing::Values(PriceCase{0, false, "20", true}, PriceCase{1, false, "40", true},
                                           PriceCase{4, false, "320", true}, PriceCase{0, true, "20", false}));

// A layout without the widgets a piece needs: logged once by name, the piece skipped, the HUD built.
TEST_F(BattleHudTest, ALayoutLackingWidgetsIsReportedAndItsPiecesSkipped) {
    // The second argument puts this folder in front of the other search paths, so its layout is
    // found before the shipped one of the same name.
    FileUtils::getInstance()->addSearchPath("battle_hud", true);
    harness::LogCapture log;
    ASSERT_NE(build(-3, -3), nullptr);
    ASSERT_NE(hud->rightBottomPanel, nullptr);
    EXPECT_EQ(log.count("HUD layout RightBottomPanel.csb lacks ndBattle"), 1);
    EXPECT_EQ(log.count("lacks imgStar"), 0) << "what lies under a missing node is not reported again";
    // This widget is present but of another type, which gets a message of its own instead of
    // "lacks".
    EXPECT_EQ(log.count("HUD layout RightBottomPanel.csb: btnSurrender is not the kind of widget"), 1);
    // The rest of the same panel is still set up: this node is found and hidden as usual in a
    // raid.
    Node* mission = ui::Helper::seekNodeByName(hud->rightBottomPanel, "ndMission");
    ASSERT_NE(mission, nullptr);
    EXPECT_FALSE(mission->isVisible());
    EXPECT_TRUE(hud->isScheduled(&HudLayer::update));
    // Lets the scheduled updates run for half a second with the skipped pieces absent, since they
    // must cope with that as well.
    h.advance(0.5);
}

}  // namespace
