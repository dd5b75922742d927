// The train popup: its units tab over the hidden base (cards, counters, the
// hero figures, the hire slots), the locked fusion tab, the draw tab's names,
// the tabs' captions in the player's language, the red dots and where the draw
// tab's dot shows, and the server hearing of moved soldiers whenever the popup
// leaves after a move, however it leaves.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <typeinfo>
#include <vector>

#include "ArmyFixture.h"
#include "common/LanguageManager.h"
#include "core/Director.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/Input.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace engine;

namespace {

class TrainPopupTest : public ArmyTest {};

// Where a node's content lies on the screen.
Rect screenBox(Node* node) {
    const Size size = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2::ZERO), b = node->convertToWorldSpace(Vec2(size.width, size.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}
bool contains(const Rect& outer, const Rect& inner) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}
bool overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}
// The nodes that show, in the order the scene draws them (Node::visit: negative z-orders, the node, the rest).
void drawOrder(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < size_t(children.size()) && children.at(i)->getLocalZOrder() < 0; ++i) drawOrder(children.at(i), out);
    out.push_back(node);
    for (; i < size_t(children.size()); ++i) drawOrder(children.at(i), out);
}
// The names of what the scene draws over `node`'s box after it: pictures, buttons and texts that show, not
// the bare nodes that only hold them.
std::vector<std::string> drawnOver(Node* node) {
    std::vector<Node*> order;
    drawOrder(Director::getInstance()->getRunningScene(), order);
    const auto at = std::find(order.begin(), order.end(), node);
    std::vector<std::string> over;
    if (at == order.end()) return {"(the node is not drawn)"};
    const Rect box = screenBox(node);
    for (auto it = at + 1; it != order.end(); ++it) {
        Node* other = *it;
        if (typeid(*other) == typeid(Node) || other->getDisplayedOpacity() == 0) continue;
        if (overlaps(box, screenBox(other)))
            over.push_back(other->getName() + " in " + (other->getParent() ? other->getParent()->getName() : ""));
    }
    return over;
}

TEST_F(TrainPopupTest, OpensOnTheUnitsTabWithItsCardsAndCounters) {
    ASSERT_TRUE(openArmy("_1/0/-1/-1/0/0_2/1/-1/-1/0/0_3/2/-1/-1/0/0_", "_1/0/3/4_"));
    // A record that names no soldier gets no card and no place; the others keep their list index as tag.
    base->unitInfoListInventory.insert(base->unitInfoListInventory.begin() + 1, std::make_unique<UnitInfo>());
    base->onTrainClick();
    EXPECT_EQ(stack(), std::vector<std::string>{"trainLayer"});
    EXPECT_FALSE(world->isVisible()) << "the base hides under the popup";
    EXPECT_EQ(base->ndTopBar->getParent(), train()) << "the popup carries the top bar";
    EXPECT_TRUE(rootChild("ndUnits")->isVisible());
    EXPECT_FALSE(rootChild("ndUpgrade")->isVisible());
    EXPECT_FALSE(rootChild("ndGacha")->isVisible());
    EXPECT_FLOAT_EQ(rootChild("btnTab0")->getContentSize().height, 151.09f);
    EXPECT_FLOAT_EQ(rootChild("btnTab2")->getContentSize().height, 123.62f);
    EXPECT_EQ(rootChild("btnTab2")->getColor(), Color3B(166, 166, 166));

    EXPECT_EQ(textOf(in("ndUnits", "lblDeck")), text("deck") + "(1/14)");
    EXPECT_EQ(textOf(in("ndUnits", "lblInventory")), text("inventory") + "(4/50)");
    using Cards = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(cards("svInventory"), (Cards{{0, "Lv.1"}, {2, "Lv.2"}, {3, "Lv.3"}}));
    EXPECT_EQ(cards("svDeck"), (Cards{{0, "Lv.1"}}));
    auto* inventoryList = dynamic_cast<ui::ScrollView*>(in("ndUnits", "svInventory"));
    Node* second = inventoryList->getInnerContainer()->getChildren().at(1);
    EXPECT_FLOAT_EQ(second->getPositionX(), 289 + 153.05f);
    EXPECT_FLOAT_EQ(second->getPositionY(), 118.47f);
    // The card's frame carries the level's colour.
    bool tinted = false;
    for (Node* child : second->getChildren()) tinted = tinted || child->getColor() == Color3B(65, 154, 186);
    EXPECT_TRUE(tinted);
    // Three cards in a 1640-wide list: 289 x 4 is narrower, so the list keeps its own size.
    EXPECT_EQ(inventoryList->getInnerContainerSize(), inventoryList->getContentSize());

    Node* hero = in("ndUnits", "btnHero");
    int figures = 0;
    for (Node* child : hero->getChildren()) figures += dynamic_cast<SkeletonAnimation*>(child) != nullptr;
    EXPECT_EQ(figures, 3);
    EXPECT_EQ(hero->getChildByName("img0"), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(in("ndUnits", "btnHire" + std::to_string(i))->getChildren().empty()) << i;

    // One barracks: the fusion tab opens with one category; the draw tab names its units.
    EXPECT_TRUE(dynamic_cast<ui::Widget*>(rootChild("btnTab1"))->isEnabled());
    EXPECT_EQ(rootChild("sptLock"), nullptr);
    EXPECT_TRUE(in("ndUpgrade", "btnTab0")->isVisible());
    EXPECT_FALSE(in("ndUpgrade", "btnTab1")->isVisible());
    EXPECT_EQ(textOf(ui::Helper::seekNodeByName(rootChild("ndGacha"), "lbl0")), text("swordman"));
    EXPECT_EQ(textOf(ui::Helper::seekNodeByName(rootChild("ndGacha"), "lbl11")), text("wizard"));
}

TEST_F(TrainPopupTest, TheBasesTrainButtonOpensItAndItsCloseButtonClosesIt) {
    ASSERT_TRUE(openArmy("_"));
    h.advance(0.5);
    tapWidget(base->hudLayer->getChildByName("btnTrainBR"));
    ASSERT_EQ(stack(), std::vector<std::string>{"trainLayer"});
    tapWidget(rootChild("btnClose"));
    EXPECT_TRUE(stack().empty());
    EXPECT_TRUE(world->isVisible());
}

TEST_F(TrainPopupTest, AListWiderThanItsViewScrolls) {
    ASSERT_TRUE(openArmy("_1/0/-1/-1/0/0_1/0/-1/-1/0/0_1/0/-1/-1/0/0_1/0/-1/-1/0/0_1/0/-1/-1/0/0_1/0/-1/-1/0/0_"));
    base->onTrainClick();
    auto* list = dynamic_cast<ui::ScrollView*>(in("ndUnits", "svInventory"));
    // Six cards: 289 x 7 = 2023 is at least the view's 1640.
    EXPECT_EQ(list->getInnerContainerSize(), Size(2023, list->getContentSize().height));
}

TEST_F(TrainPopupTest, TheFusionTabIsLockedWithoutABarracks) {
    ASSERT_TRUE(openArmy("_", "_", kNoBarracks));
    base->onTrainClick();
    EXPECT_FALSE(dynamic_cast<ui::Widget*>(rootChild("btnTab1"))->isEnabled());
    ASSERT_NE(rootChild("sptLock"), nullptr);
    EXPECT_EQ(rootChild("sptLock")->getPosition(), rootChild("btnTab1")->getPosition() + Vec2(0, 61));
    EXPECT_FALSE(rootChild("imgTabIcon1")->isVisible());
    // Pressed anyway (a barracks the world does not have): the tab shows, with the toast.
    base->onTrainTabClick(rootChild("btnTab1"));
    EXPECT_TRUE(rootChild("ndUpgrade")->isVisible());
    EXPECT_EQ(toast(), text("build barracks first"));
}

// The train button lights for a free draw, a ready video or a free chest (also one due this second); the
// draw tab only for the first two.
TEST_F(TrainPopupTest, RedDotsFollowTheDrawAndChestTimers) {
    ASSERT_TRUE(openArmy("_"));
    Node* dot = base->hudLayer->getChildByName("btnTrainBR")->getChildByName("imgRedDot");
    h.advance(1.1);
    EXPECT_TRUE(dot->isVisible()) << "a new player's empty timers are all reached";
    const std::string later = TolvaneServerManager::getStrFromTime(kStart + 3600);
    storeKey::set(storeKey::kGachaNextFreeTime, later);
    storeKey::set(storeKey::kWoodChestNextFree, later);
    storeKey::set(storeKey::kGoldChestNextFree, later);
    gm->saveTime(storeKey::kVideoGachaWatchedTime.name, kStart);
    h.advance(1.1);
    EXPECT_FALSE(dot->isVisible());
    storeKey::set(storeKey::kGachaNextFreeTime, TolvaneServerManager::getStrFromTime(now()));
    h.advance(1.1);
    EXPECT_TRUE(dot->isVisible()) << "a free draw due this very second";
    storeKey::set(storeKey::kGachaNextFreeTime, later);
    base->onTrainClick();
    Node* tabDot = rootChild("btnTab2")->getChildByName("imgRedDot");
    storeKey::set(storeKey::kGoldChestNextFree, std::string(""));
    h.advance(1.1);
    EXPECT_TRUE(dot->isVisible()) << "the hero page's gold chest is free";
    EXPECT_FALSE(tabDot->isVisible()) << "the chests do not light the draw tab";
    EXPECT_TRUE(in("ndUnits", "btnHero")->getChildByName("imgRedDot")->isVisible());
    // A chest free from this very second lights the train button and the hero button alike.
    Node* heroDot = in("ndUnits", "btnHero")->getChildByName("imgRedDot");
    for (const storeKey::TextKey chest : {storeKey::kWoodChestNextFree, storeKey::kGoldChestNextFree}) {
        storeKey::set(storeKey::kWoodChestNextFree, later);
        storeKey::set(storeKey::kGoldChestNextFree, later);
        h.advance(1.1);
        EXPECT_FALSE(dot->isVisible()) << chest.name;
        EXPECT_FALSE(heroDot->isVisible()) << chest.name;
        storeKey::set(chest, TolvaneServerManager::getStrFromTime(now()));
        h.advance(1.1);
        EXPECT_TRUE(dot->isVisible()) << chest.name << " due this very second";
        EXPECT_TRUE(heroDot->isVisible()) << chest.name << " due this very second";
    }
    clock += 21601;  // past midnight too: the new day's offer builds the popup again
    h.advance(1.1);
    EXPECT_TRUE(rootChild("btnTab2")->getChildByName("imgRedDot")->isVisible()) << "the video draw is ready again";
}

// The draw tab's dot, lit for a new player's free draw, shows inside the tab's top-right corner whether the
// tab stands behind (tab 0 open) or in front, and nothing (the top bar above all) is drawn over it.
TEST_F(TrainPopupTest, TheDrawTabsDotShowsInItsTopRightCorner) {
    ASSERT_TRUE(openArmy("_"));
    base->onTrainClick();
    h.advance(1.1);
    Node* tab = rootChild("btnTab2");
    Node* dot = tab->getChildByName("imgRedDot");
    ASSERT_TRUE(dot->isVisible()) << "a new player's free draw lights it";
    for (const char* open : {"btnTab0", "btnTab2"}) {
        base->onTrainTabClick(rootChild(open));
        SCOPED_TRACE(open);
        const Rect tabBox = screenBox(tab), dotBox = screenBox(dot);
        EXPECT_TRUE(contains(tabBox, dotBox)) << "the dot stays inside the tab";
        EXPECT_GE(dotBox.getMidX(), tabBox.getMidX()) << "on the right";
        EXPECT_GE(dotBox.getMidY(), tabBox.getMidY()) << "at the top";
        EXPECT_TRUE(drawnOver(dot).empty()) << ::testing::PrintToString(drawnOver(dot));
    }
}

// ---------------------------------------------------------------- the tabs' captions

struct CaptionCase {
    const char* name;
    int language;             // the selected language
    const char* captions[3];  // of "btnTab0" to "btnTab2"
};
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class TabCaptionTest : public ArmyTest, public ::testing::WithParamInterface<CaptionCase> {};

// The tabs speak the player's language, and each caption fits its tab.
TEST_P(TabCaptionTest, TheTabsShowTheLanguagesTexts) {
    const CaptionCase& c = GetParam();
    storeKey::set(storeKey::kSelectedLanguage, c.language);
    LanguageManager::getInstance()->loadLanguageSheet();
    ASSERT_TRUE(openArmy("_"));
    base->onTrainClick();
    for (int i = 0; i < 3; ++i) {
        Node* tab = rootChild("btnTab" + std::to_string(i));
        ASSERT_NE(tab, nullptr) << i;
        Node* caption = tab->getChildByName("lbl");
        EXPECT_EQ(textOf(caption), c.captions[i]) << "tab " << i;
        EXPECT_TRUE(contains(screenBox(tab), screenBox(caption))) << "tab " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TabCaptionTest,
                         ::testing::Values(CaptionCase{"Japanese", 9, {"ユニット", "合成", "ガチャ"}},
                                           CaptionCase{"Russian", 7, {"Войска", "Слияние", "Призыв"}},
                                           CaptionCase{"German", 4, {"Einheiten", "Fusion", "Ziehen"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- saves when the popup leaves

enum class Leave { kCloseButton, kBackKey, kLeaveBase };
struct LeaveCase {
    const char* name;
    bool move;
    Leave leave;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class TrainSaveTest : public ArmyTest, public ::testing::WithParamInterface<LeaveCase> {};

// A soldier moved to the deck is in both stored strings at once (a restart finds it once), and the
// server hears of deck and inventory, in that order, once the popup has left by whatever way.
TEST_P(TrainSaveTest, TheServerHearsOfAMoveWhenThePopupLeaves) {
    const LeaveCase& c = GetParam();
    ASSERT_TRUE(openArmy("_1/0/-1/-1/0/0_2/0/-1/-1/0/0_"));
    base->onTrainClick();
    const size_t before = arrived().size();
    if (c.move) {
        base->onUnitInInventoryClick(card("svInventory", 0));
        base->onMoveToDeckUnitClick();
        EXPECT_EQ(storeKey::get(storeKey::kUnitInventoryText), "_2/0/-1/-1/0/0_");
        EXPECT_EQ(gm->getBattleUnitDeck().size(), 1u);
        EXPECT_EQ(storeKey::get(storeKey::kUnitDeckText).substr(0, 5), "_1/0/");
        EXPECT_EQ(stack(), (std::vector<std::string>{"trainLayer", "unitTrainLayer"}));
        EXPECT_EQ(arrived().size(), before) << "nothing is sent while the popup stays";
    }
    switch (c.leave) {
        case Leave::kCloseButton:
            if (c.move) base->closePopup();  // the info popup
            tapWidget(rootChild("btnClose"));
            break;
        case Leave::kBackKey:
            harness::pressKey(EventKeyboard::KeyCode::KEY_BACK);
            harness::pressKey(EventKeyboard::KeyCode::KEY_BACK);
            break;
        case Leave::kLeaveBase:
            base->onBackClick();
            break;
    }
    EXPECT_EQ(countOf("trainLayer"), 0);
    EXPECT_FALSE(base->shouldSaveDeckAndInventoryWhenExitTrainPopup);
    const std::string deckText = storeKey::get(storeKey::kUnitDeckText);
    // Waiting for the server runs frames: a base that has left is gone after them.
    const std::vector<std::string> fields = arrived();
    ASSERT_GE(fields.size(), before);
    std::vector<std::string> sent(fields.begin() + long(before), fields.end());
    if (!c.move) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "deck=" + deckText + "&inventory=_2/0/-1/-1/0/0_");
    EXPECT_EQ(record()["inventory"], "_2/0/-1/-1/0/0_");
}

INSTANTIATE_TEST_SUITE_P(Leaving, TrainSaveTest,
                         ::testing::Values(LeaveCase{"CloseButtonAfterAMove", true, Leave::kCloseButton},
                                           LeaveCase{"BackKeyAfterAMove", true, Leave::kBackKey},
                                           LeaveCase{"LeavingTheBaseAfterAMove", true, Leave::kLeaveBase},
                                           LeaveCase{"NoMove", false, Leave::kCloseButton}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
