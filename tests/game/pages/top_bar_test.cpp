/*
 * Drives the bar that shows gold, lumber and gems: how its numbers count toward a new total, how
 * its gauges fill, and which shop its buttons open. Totals are set through gm(), and the bar
 * catches up tick by tick as the harness advances time. For clicks, the place of the bar in the
 * node tree decides the result: on a page a new shop is pushed as a popup, inside a shop that shop
 * changes tab, and elsewhere nothing opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "army/ShopLayer.h"
#include "common/CreateNode.h"
#include "common/PageBase.h"
#include "common/TopBar.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "title/Title.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using engine::Node;

namespace {

// Adds nothing to PageBase, so a popup found on it during a test comes from the bar.
class Page : public PageBase {
public:
    static Page* create() { return createNode<Page>(); }
};

class TopBarTest : public PagesTest {
protected:
    // The placement pages use: page -> one of its layout nodes -> bar.
    TopBar* placeOn(Node* page) {
        Node* layout = Node::create();
        page->addChild(layout);
        TopBar* bar = TopBar::create();
        layout->addChild(bar);
        return bar;
    }
    // The shown values of `label` over `ticks` ticks of 0.1 s.
    std::vector<int> shown(engine::ui::Text* label, int ticks) {
        // Each value is read after its tick, so the first entry is already one step on. std::stoi
        // stops at the first character that is not a digit, so the label has to show plain digits.
        std::vector<int> values;
        for (int i = 0; i < ticks; ++i) {
            h.advance(TopBar::kTickSeconds);
            values.push_back(std::stoi(label->getString()));
        }
        return values;
    }
};

// Each tick moves by the largest power of ten below the remaining gap, and by 1 at the end. From
// 120 to 12345 the gap is 12225, so the steps are 10000, 1000 twice, 100 twice, 10 twice and then
// ones, 12 ticks in all. Further ticks leave the reached total alone.
TEST_F(TopBarTest, GoldCountsUpInSteps) {
    engine::Scene* scene = runScene();
    gm()->setCoin(120);
    TopBar* bar = TopBar::create();
    scene->addChild(bar);
    ASSERT_NE(bar->lblGoldInHud, nullptr);
    EXPECT_EQ(bar->lblGoldInHud->getString(), "120");
    EXPECT_EQ(bar->getChildByName("topBar"), bar->ndTopBar);
    EXPECT_EQ(bar->ndTopBar->getLocalZOrder(), 4);
    h.advance(TopBar::kTickSeconds);
    EXPECT_EQ(bar->lastGoldUpdated, 120);
    gm()->setCoin(12345);
    EXPECT_EQ(shown(bar->lblGoldInHud, 11),
              (std::vector<int>{10120, 11120, 12120, 12220, 12320, 12330, 12340, 12341, 12342, 12343, 12344}));
    EXPECT_EQ(shown(bar->lblGoldInHud, 2), (std::vector<int>{12345, 12345}));
}

// Counting down takes the same steps, and a gap that is itself a power of ten takes the next
// smaller one: at 100 the step is 10, at 10 it is 1. That gives 4 + 9 + 10 = 23 ticks.
TEST_F(TopBarTest, GemsCountDownInTwentyThreeSteps) {
    engine::Scene* scene = runScene();
    gm()->setGem(500);
    TopBar* bar = TopBar::create();
    scene->addChild(bar);
    gm()->setGem(0);
    std::vector<int> expected = {400, 300, 200, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10,
                                 9,   8,   7,   6,   5,  4,  3,  2,  1,  0};
    EXPECT_EQ(shown(bar->lblGemInHud, 23), expected);
}

TEST_F(TopBarTest, GaugesFollowTheStorageCap) {
    // Gold at three times the cap must stop at the full gauge width rather than grow past it.
    // Lumber is set to half its cap by integer division, so its width gets a tolerance of a whole
    // unit.
    const int cap = gm()->getMaxGold();
    ASSERT_GT(cap, 0);
    engine::Scene* scene = runScene();
    gm()->setCoin(cap * 3);
    gm()->setTree(gm()->getMaxTree() / 2);
    TopBar* bar = TopBar::create();
    scene->addChild(bar);
    h.advance(TopBar::kTickSeconds);  // the first tick draws both gauges
    Node* gold = engine::ui::Helper::seekNodeByName(bar->ndTopBar, "imgGoldGuage");
    Node* tree = engine::ui::Helper::seekNodeByName(bar->ndTopBar, "imgTreeGuage");
    EXPECT_NEAR(gold->getContentSize().width, TopBar::kGaugeWidth, 1e-3);
    EXPECT_NEAR(gold->getContentSize().height, TopBar::kGaugeHeight, 1e-3);
    EXPECT_NEAR(tree->getContentSize().width, TopBar::kGaugeWidth / 2, 1.0);
}

// The button string is both the node name looked up in the layout and the suffix of the test name,
// so it must be unique and made of characters GoogleTest accepts there.
struct BarButton {
    const char* button;
    bool lumber;  // scrolled to the lumber packs
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BarButton; without it a failing case would be printed as raw bytes.
void PrintTo(const BarButton& c, std::ostream* os) { *os << c.button; }

class TopBarButtonTest : public TopBarTest, public ::testing::WithParamInterface<BarButton> {};

// The building tab of `shop` is hidden.
bool buildingTabHidden(ShopLayer* shop) {
    Node* tab = engine::ui::Helper::seekNodeByName(shop->ndShopLayer, "btnTab0");
    Node* icon = engine::ui::Helper::seekNodeByName(shop->ndShopLayer, "imgTabIcon0");
    // A node that is not found gives false, so a renamed tab or icon fails the test instead of
    // passing as hidden.
    return tab && icon && !tab->isVisible() && !icon->isVisible();
}

// Each amount, tapped through its real button, opens the shop on the resource tab of its page,
// scrolled to its packs; off the base the building tab is hidden.
TEST_P(TopBarButtonTest, TapOpensTheShopOnItsPacksOnItsPage) {
    engine::Scene* scene = runScene();
    Page* page = Page::create();
    scene->addChild(page);
    TopBar* bar = placeOn(page);
    h.frames(1);
    Node* button = engine::ui::Helper::seekNodeByName(bar->ndTopBar, GetParam().button);
    ASSERT_NE(button, nullptr);
    // The tap takes world coordinates, so the centre of the button is converted from the button's
    // own space.
    harness::tap(button->convertToWorldSpace(
        engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
    auto* shop = dynamic_cast<ShopLayer*>(page->getPopup());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 201);
    EXPECT_EQ(shop->currentTab, ShopLayer::kResourceTab);
    EXPECT_TRUE(buildingTabHidden(shop));
    h.advance(0.5);
    auto* sv = dynamic_cast<engine::ui::ScrollView*>(engine::ui::Helper::seekNodeByName(shop->ndShopLayer, "sv"));
    ASSERT_NE(sv, nullptr);
    // The inner container moves left, hence the minus sign, and cannot go further than the content
    // overhangs the view: content 1000 wide in a view of 800 stops at -200 even if
    // kLumberScrollMax is larger.
    const float lumberX =
        -std::min(ShopLayer::kLumberScrollMax, sv->getInnerContainerSize().width - sv->getContentSize().width);
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionX(), GetParam().lumber ? lumberX : 0.0f);

    // The handler is called directly, so the shop already lying over the bar cannot take the
    // touch. The first shop stays in popupArray, which makes two.
    bar->onGemClick();  // a second shop, as on the phone
    EXPECT_EQ(page->popupArray.size(), 2u);
    EXPECT_EQ(static_cast<ShopLayer*>(page->getPopup())->currentTab, ShopLayer::kResourceTab);
}

INSTANTIATE_TEST_SUITE_P(Buttons, TopBarButtonTest,
                         ::testing::Values(BarButton{"btnGold", false}, BarButton{"btnTree", true},
                                           BarButton{"btnGem", false}),
                         [](const ::testing::TestParamInfo<BarButton>& info) { return std::string(info.param.button); });

TEST_F(TopBarTest, OnTheTitleTheBuildingTabIsHidden) {
    engine::Scene* scene = runScene();
    Title* title = Title::create();
    scene->addChild(title);
    gm()->titleLayer = title;
    TopBar* bar = placeOn(title);
    bar->onTreeClick();
    auto* shop = dynamic_cast<ShopLayer*>(title->getPopup());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(buildingTabHidden(shop));
    EXPECT_EQ(shop->currentTab, ShopLayer::kResourceTab);
    // The title belongs to this test's scene, so gm() must not keep pointing at it afterwards.
    gm()->titleLayer = nullptr;
}

TEST_F(TopBarTest, InsideTheShopItSwitchesThatShop) {
    engine::Scene* scene = runScene();
    ShopLayer* shop = ShopLayer::create();
    ASSERT_NE(shop, nullptr);
    scene->addChild(shop);
    TopBar* bar = TopBar::create();
    shop->ndShopLayer->addChild(bar);
    // Starting on the building tab makes the change visible: the resource tab checked below then
    // comes from the click.
    shop->currentTab = ShopLayer::kBuildingTab;
    bar->onGoldClick();
    EXPECT_EQ(shop->currentTab, ShopLayer::kResourceTab);
    EXPECT_EQ(shop->popupArray.size(), 1u) << "only its own layout: no second shop";
}

TEST_F(TopBarTest, OffAPageItDoesNothing) {
    harness::LogCapture logs;
    engine::Scene* scene = runScene();
    TopBar* bar = placeOn(scene);  // grandparent is the scene, no page
    const auto children = scene->getChildrenCount();
    bar->onGoldClick();
    EXPECT_EQ(bar->getShopLayer(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_TRUE(logs.contains("not placed on a page"));
    // A bar with no parent at all must also give a null shop, not follow a missing parent.
    TopBar* loose = TopBar::create();
    EXPECT_EQ(loose->getShopLayer(), nullptr);
}

TEST_F(TopBarTest, RewardIconsAddTheirTag) {
    TopBar* bar = TopBar::create();
    Node* icon = Node::create();
    // The tag carries the amount of the reward. Each call adds it to the total, so two lumber
    // calls with 25 give 50; the checks count on all three totals starting at 0.
    icon->setTag(25);
    bar->addGem(icon);
    bar->addGold(icon);
    bar->addLumber(icon);
    bar->addLumber(icon);
    EXPECT_EQ(gm()->getGem(), 25);
    EXPECT_EQ(gm()->getCoin(), 25);
    EXPECT_EQ(gm()->getTree(), 50);
}

}  // namespace
