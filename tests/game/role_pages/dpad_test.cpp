// The d-pad over the role-playing pages: the neighbour search on a page of
// buttons, one step a press on the open page in its order, the shared re-arm
// on any release, and the menu page's marker.
#include "RolePagesFixture.h"
#include "ui/Button.h"

using namespace engine;

namespace {

// A page of buttons for the search (the editor window is 800 x 480):
//
//   y 400   a(100)        b(300)
//   y 300   c(100)                      d(500, wide: 440-560)
//   y 200   e(100)  f(200, invisible)   g(300, tag 101)   t(400, touch text)   x(600, plain text)
//   y 100   h(350)
class NeighbourTest : public RolePagesTest {
protected:
    void SetUp() override {
        RolePagesTest::SetUp();
        page = Node::create();
        hud->addChild(page);
        add("a", {100, 400});
        add("b", {300, 400});
        add("c", {100, 300});
        add("d", {500, 300}, {120, 60});
        add("e", {100, 200});
        add("f", {200, 200})->setVisible(false);
        add("g", {300, 200})->setTag(GameManager::kFirstUnselectableTag);
        add("h", {350, 100});
        for (auto [name, x, touch] : {std::tuple{"t", 400.f, true}, std::tuple{"x", 600.f, false}}) {
            ui::Text* text = ui::Text::create(name, "visitor1.ttf", 30);
            text->ignoreContentAdaptWithSize(false);
            text->setContentSize(Size(60, 60));
            text->setName(name);
            text->setPosition(Vec2(x, 200));
            text->setTouchEnabled(touch);
            page->addChild(text);
        }
    }
    ui::Button* add(const char* name, Vec2 at, Size size = Size(60, 60)) {
        ui::Button* button = ui::Button::create("uiBox.png", "", "", ui::TextureResType::PLIST);
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(size);
        button->setName(name);
        button->setTag(0);
        button->setPosition(at);
        page->addChild(button);
        return button;
    }
    Node* at(const char* name) const { return page->getChildByName(name); }
    static std::string nameOf(Node* node) { return node ? node->getName() : "none"; }

    Node* page = nullptr;
};

struct SearchCase {
    const char* from;
    const char* direction;
    const char* found;
};

class NeighbourSearchTest : public NeighbourTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(NeighbourSearchTest, TheNearestSelectableSiblingThatWay) {
    using Find = Node* (GameManager::*)(Node*) const;
    const std::pair<std::string, Find> finders[] = {{"left", &GameManager::findLeft},
                                                    {"right", &GameManager::findRight},
                                                    {"up", &GameManager::findUp},
                                                    {"down", &GameManager::findDown}};
    for (const auto& [direction, find] : finders)
        if (direction == GetParam().direction) {
            EXPECT_EQ(nameOf((gm->*find)(at(GetParam().from))), GetParam().found);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Page, NeighbourSearchTest,
    ::testing::Values(SearchCase{"a", "right", "b"},      // straight ahead
                      SearchCase{"b", "left", "a"},
                      SearchCase{"a", "down", "c"},
                      SearchCase{"c", "up", "a"},
                      SearchCase{"e", "right", "t"},      // past the invisible one and tag 101
                      SearchCase{"t", "right", "d"},      // not the plain text: the wide one above, across
                      SearchCase{"c", "right", "d"},
                      SearchCase{"b", "right", "h"},      // nothing straight: across from the nearest step
                      SearchCase{"h", "up", "e"},         // across: leftwards before rightwards
                      SearchCase{"a", "left", "none"},    // the screen edge
                      SearchCase{"h", "down", "none"},
                      SearchCase{"d", "up", "b"}),
    [](const ::testing::TestParamInfo<SearchCase>& info) {
        return std::string(info.param.from) + "_" + info.param.direction;
    });

TEST_F(NeighbourTest, ANodeWithoutAParentHasNoNeighbour) {
    Node* lone = ui::Button::create("uiBox.png", "", "", ui::TextureResType::PLIST);
    EXPECT_EQ(gm->findLeft(lone), nullptr);
    EXPECT_EQ(gm->findUp(nullptr), nullptr);
}

// ---------------------------------------------------------------- the d-pad over the open page

class DPadTest : public RolePagesTest {
protected:
    void openDoctor() {
        hud->showDoctorShop();
        ASSERT_NE(hud->doctorShopLayer, nullptr);
    }
    Node* slot(int i) const { return on(hud->doctorShopLayer, "btnSlot" + std::to_string(i)); }
};

TEST_F(DPadTest, AHeldDirectionMovesOnceAndAnyReleaseRearmsAll) {
    openDoctor();
    hud->onRightPress();
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(1));
    hud->onRightPress();  // still held
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(1));
    hud->onUpRelease();  // any release
    hud->onRightPress();
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(2));
    hud->onLeftRelease();
    hud->onLeftPress();
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(1));
}

TEST_F(DPadTest, TheDoctorMovesOnlySidewaysAndStaysAtItsLastButton) {
    openDoctor();
    hud->selectDoctorShopItem(slot(3));
    hud->onRightPress();  // no neighbour
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(3));
    EXPECT_FALSE(hud->isCursorReadyToMove);
    hud->onRightRelease();
    hud->onUpPress();
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(3));
    hud->onUpRelease();
    hud->onDownPress();
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(3));
}

TEST_F(DPadTest, SidewaysWithTheThreeOptionDialogOpenIsConsumed) {
    openDoctor();
    hud->abcLayer = Node::create();  // any open dialog
    hud->onRightPress();
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(0));
    EXPECT_FALSE(hud->isCursorReadyToMove);
    hud->abcLayer = nullptr;
    hud->onRightPress();  // not re-armed yet
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(0));
}

TEST_F(DPadTest, APressWithNoPageOpenOnlyConsumesThePress) {
    hud->onUpPress();
    EXPECT_FALSE(hud->isCursorReadyToMove);
    hud->onDownRelease();
    EXPECT_TRUE(hud->isCursorReadyToMove);
}

TEST_F(DPadTest, UpAndDownMoveThePlansAndTheDialogsOptions) {
    hud->showPeterInsuranceShop();
    ASSERT_NE(hud->peterShopLayer, nullptr);
    Node* second = on(hud->peterShopLayer, "lblOption1");
    hud->onLeftPress();  // the plans lie one above the other
    hud->onLeftRelease();
    EXPECT_EQ(hud->selectedPeterItem, on(hud->peterShopLayer, "lblOption0"));
    hud->onDownPress();
    hud->onDownRelease();
    EXPECT_EQ(hud->selectedPeterItem, second);
    EXPECT_FALSE(hud->isPlanPaymentPending);  // a step only moves: it never confirms
    // Over the shop, the three-option dialog takes up and down first.
    hud->showABCDialog("title", "first", "second", "third");
    ASSERT_NE(hud->abcLayer, nullptr);
    hud->onDownPress();
    hud->onDownRelease();
    EXPECT_EQ(hud->selectedAbcOption, on(hud->abcLayer, "btn1"));
    EXPECT_EQ(hud->selectedPeterItem, second);
}

TEST_F(DPadTest, TheMenuPageMovesItsMarker) {
    Node* menu = Node::create();
    Node* marker = Node::create();
    marker->setName("sptSelect");
    menu->addChild(marker);
    ui::Button* entries[2];
    for (int i = 0; i < 2; ++i) {
        entries[i] = ui::Button::create("uiBox.png", "", "", ui::TextureResType::PLIST);
        entries[i]->setTag(i);
        entries[i]->setPosition(Vec2(200, 400 - 100 * i));
        menu->addChild(entries[i]);
    }
    hud->addChild(menu);
    hud->menuLayer = menu;
    hud->selectMenu(entries[0]);
    EXPECT_EQ(marker->getPosition(), entries[0]->getPosition());
    hud->onDownPress();
    EXPECT_EQ(hud->selectedMenu, entries[1]);
    EXPECT_EQ(marker->getPosition(), entries[1]->getPosition());
    hud->selectMenu(nullptr);
    EXPECT_EQ(hud->selectedMenu, entries[1]);
}

}  // namespace
