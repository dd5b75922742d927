/*
 * Checks that clone() gives a separate tree with the look, layout and children of its source,
 * while the listeners stay behind. The first two tests clone widgets loaded from ui/good.csb or
 * built in code, then compare the copy's getters with fixed values or with the original's. The
 * last test needs no layout: it visits a text with a recording renderer in place of a real one and
 * compares the positions of names in that record.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "render/Label.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

TEST_F(UiTest, CloneKeepsNamesTagsLayoutAndLooksButNotListeners) {
    Node* root = load("ui/good.csb");
    auto* bg = seek<ImageView>(root, "imgBackground");
    auto* original = seek<Button>(root, "btnNew");
    int clicks = 0, touches = 0;
    original->addClickEventListener([&](Ref*) { ++clicks; });
    original->addTouchEventListener([&](Ref*, Widget::TouchEventType) { ++touches; });
    // These looks are set on the live button after loading, so the copy has to take them from the
    // widget as it is now and not from the layout it came from.
    original->setColor(Color3B(10, 20, 30));
    original->setOpacity(99);
    original->setTitleColor(Color3B::RED);

    auto* copy = dynamic_cast<Button*>(original->clone());
    // Everything below dereferences the copy, so a null clone or one of another type has to end
    // the test here.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "btnNew");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getContentSize(), original->getContentSize());
    EXPECT_EQ(copy->getPosition(), original->getPosition());
    EXPECT_EQ(copy->getAnchorPoint(), original->getAnchorPoint());
    EXPECT_EQ(copy->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(copy->getOpacity(), 99);
    EXPECT_EQ(copy->getNormalFile(), "ui/btn.png");
    EXPECT_EQ(copy->getPressedFile(), "ui/btnDown.png");
    EXPECT_EQ(copy->getTitleText(), "New");
    EXPECT_EQ(copy->getTitleColor(), Color3B::RED);
    EXPECT_EQ(copy->getTitleFontSize(), 24);
    EXPECT_TRUE(copy->isTouchEnabled());
    auto* lbl = seek<Text>(copy, "lbl");
    ASSERT_NE(lbl, nullptr);
    // Distinct pointers show that the child was cloned too. A shared child would pass the text
    // checks below just as well.
    EXPECT_NE(lbl, seek<Text>(original, "lbl"));
    EXPECT_EQ(lbl->getString(), "new user");
    EXPECT_EQ(lbl->getFontSize(), 20);

    // The copy takes taps of its own but calls nothing that was bound to the original.
    copy->setPosition(Vec2(700, 700));
    scene->addChild(copy);
    harness::tap(Vec2(700, 700));
    // The original's lambdas count into these locals by reference, so a listener carried over by
    // clone() would show up here.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(touches, 0);
    // A listener of the copy's own proves that the tap at (700, 700) does reach it. Without this,
    // the zeros above could simply mean that nothing was hit.
    int copyClicks = 0;
    copy->addClickEventListener([&](Ref*) { ++copyClicks; });
    harness::tap(Vec2(700, 700));
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(clicks, 0);

    // A whole subtree: the nine-slice image with its text and buttons.
    auto* bgCopy = dynamic_cast<ImageView*>(bg->clone());
    ASSERT_NE(bgCopy, nullptr);
    EXPECT_TRUE(bgCopy->isScale9Enabled());
    EXPECT_EQ(bgCopy->getCapInsets(), bg->getCapInsets());
    EXPECT_EQ(bgCopy->getContentSize(), Size(800, 500));
    EXPECT_EQ(bgCopy->getChildrenCount(), bg->getChildrenCount());
    auto* titleCopy = seek<Text>(bgCopy, "lblTitle");
    ASSERT_NE(titleCopy, nullptr);
    EXPECT_EQ(titleCopy->getTextColor(), Color4B(255, 255, 0, 255));
    // The outline belongs to the label that the text draws with, not to the text widget, so it is
    // read through the virtual renderer.
    EXPECT_EQ(titleCopy->getVirtualRenderer()->getOutlineSize(), 2);
    EXPECT_EQ(titleCopy->getContentSize(), seek<Text>(bg, "lblTitle")->getContentSize());
}

TEST_F(UiTest, CloneCopiesPlainChildrenScrollContentsAndListItems) {
    auto* text = Text::create("abc", "Arial", 18);
    // Giving an area also stops the text from sizing itself to its string. The copy needs both the
    // 300 by 60 size and that switched-off flag, or "abc" would decide its size.
    text->setTextAreaSize(Size(300, 60));
    auto* sprite = Sprite::createWithSpriteFrameName("icon.png");
    sprite->setName("spr");
    text->addChild(sprite);
    auto* copy = dynamic_cast<Text*>(text->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), Size(300, 60));
    EXPECT_FALSE(copy->isIgnoreContentAdaptWithSize());
    auto* spriteCopy = dynamic_cast<Sprite*>(copy->getChildByName("spr"));
    ASSERT_NE(spriteCopy, nullptr);
    EXPECT_EQ(spriteCopy->getContentSize(), Size(48, 32));
    // Renderers are not children: the copy has exactly the one tree child.
    EXPECT_EQ(copy->getChildrenCount(), 1);

    Node* root = load("ui/good.csb");
    auto* sv = seek<ScrollView>(root, "sv");
    auto* svCopy = dynamic_cast<ScrollView*>(sv->clone());
    ASSERT_NE(svCopy, nullptr);
    EXPECT_EQ(svCopy->getInnerContainerSize(), sv->getInnerContainerSize());
    EXPECT_NE(svCopy->getChildByName("btnChapter0"), nullptr);
    EXPECT_EQ(svCopy->getChildrenCount(), 1);

    auto* lv = seek<ListView>(root, "lv");
    auto* lvCopy = dynamic_cast<ListView*>(lv->clone());
    ASSERT_NE(lvCopy, nullptr);
    // Item 2 is dereferenced next, and getItem() gives null past the end, so a wrong count must
    // stop the test.
    ASSERT_EQ(lvCopy->getItemCount(), 3);
    EXPECT_EQ(lvCopy->getItem(2)->getName(), "row2");
    // An item's place depends on the margin and on the heights of the items before it, so equal
    // places for the last row cover the copied list settings too.
    EXPECT_EQ(lvCopy->getItem(2)->getPosition(), lv->getItem(2)->getPosition());
}

namespace {

// Names of the nodes drawn, in order.
class DrawOrder : public engine::Renderer {
public:
    // Only records the visit and draws nothing. A node without a name goes in as "?", which keeps
    // its place in the order but cannot match a name looked up below.
    void drawNode(engine::Node* node, const engine::AffineTransform&) override {
        order.push_back(node->getName().empty() ? "?" : node->getName());
    }
    std::vector<std::string> order;
};

}  // namespace

// A child behind a widget (z below 0: a text's outline copies, a glow behind a button) is drawn before the
// widget's own picture or text; a child in front after it.
TEST_F(UiTest, ChildrenBehindAWidgetAreDrawnBeforeItsOwnRenderer) {
    Text* text = Text::create("Bonjour", "", 40);
    // The text's own label is named so that it can be told apart from other nodes in the record.
    text->getVirtualRenderer()->setName("renderer");
    Text* behind = Text::create("Bonjour", "", 40);
    behind->setName("behind");
    Text* front = Text::create("!", "", 40);
    front->setName("front");
    // The front child is added first on purpose: the order must come from the z values 1 and -1,
    // not from the order of adding.
    text->addChild(front, 1);
    text->addChild(behind, -1);
    DrawOrder drawn;
    text->visit(&drawn, engine::AffineTransform::IDENTITY);
    // Gives the index of the first match, or order.size() when the name was not drawn. That is why
    // the renderer's index is first checked against the size.
    auto at = [&](const char* name) {
        return std::find(drawn.order.begin(), drawn.order.end(), name) - drawn.order.begin();
    };
    ASSERT_LT(at("renderer"), ssize_t(drawn.order.size()));
    EXPECT_LT(at("behind"), at("renderer"));
    EXPECT_LT(at("renderer"), at("front"));
}
