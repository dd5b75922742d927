/*
 * Loads layouts from files and from JSON strings, then checks the node tree that LayoutLoader
 * builds, the null results and the log lines. A whole layout is refused, with null and a logged
 * reason, when its text, version or root cannot be used. A bad member or node inside a usable
 * layout is logged while the rest is still built. Lookups by name or tag through Helper or the
 * fixture's seek() connect the built tree to the expected values, and the fixture's log record
 * supplies the reasons.
 */
#include "UiTestSupport.h"
#include "core/Director.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "ui/CheckBox.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"
#include "ui/TextField.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

TEST_F(UiTest, GoodLayoutBuildsEveryTypeWithItsNamesAndLooks) {
    Node* root = load("ui/good.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "popup");
    EXPECT_EQ(root->getContentSize(), Size(1000, 600));

    auto* block = seek<Layout>(root, "btnBlock");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getContentSize(), Size(1000, 600));  // sizePercent [1, 1]
    // A z order below 0 puts the block behind its siblings of z 0 and up.
    EXPECT_EQ(block->getLocalZOrder(), -1);
    EXPECT_EQ(block->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(block->getBackGroundColorOpacity(), 150);
    EXPECT_TRUE(block->isTouchEnabled());

    auto* bg = seek<ImageView>(root, "imgBackground");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), Size(800, 500));
    EXPECT_TRUE(bg->isScale9Enabled());
    EXPECT_EQ(bg->getCapInsets(), Rect(10, 5, 380, 10));
    // This is the middle of the 1000 by 600 root. The test with other root sizes below relies on
    // this place being kept as a share of the parent.
    EXPECT_EQ(bg->getPosition(), Vec2(500, 300));

    auto* title = seek<Text>(root, "lblTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hello");
    EXPECT_EQ(title->getFontSize(), 30);
    EXPECT_EQ(title->getTextColor(), Color4B(255, 255, 0, 255));
    EXPECT_EQ(title->getVirtualRenderer()->getOutlineSize(), 2);
    EXPECT_GT(title->getContentSize().width, 0);

    auto* btn = seek<Button>(root, "btnNew");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->getTag(), 7);
    EXPECT_EQ(btn->getTitleText(), "New");
    EXPECT_EQ(btn->getContentSize(), Size(200, 80));  // the normal picture's size
    EXPECT_EQ(btn->getPressedFile(), "ui/btnDown.png");
    ASSERT_NE(seek<Text>(btn, "lbl"), nullptr);
    EXPECT_EQ(seek<Text>(btn, "lbl")->getString(), "new user");

    auto* exist = seek<Button>(root, "btnExist");
    // The scale stays apart from the content size: the button reports 48 by 32 although a scale of
    // 2 shows it at 96 by 64.
    EXPECT_EQ(exist->getContentSize(), Size(48, 32));  // the sheet frame's size
    EXPECT_EQ(exist->getScale(), 2);

    auto* sv = seek<ScrollView>(root, "sv");
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(sv->getInnerContainerSize(), Size(300, 600));
    EXPECT_NE(sv->getChildByName("btnChapter0"), nullptr);  // children live in the container

    auto* lv = seek<ListView>(root, "lv");
    ASSERT_NE(lv, nullptr);
    EXPECT_EQ(lv->getItemCount(), 3);
    EXPECT_EQ(lv->getItemsMargin(), 10);

    auto* tf = seek<TextField>(root, "tfName");
    ASSERT_NE(tf, nullptr);
    EXPECT_TRUE(tf->isMaxLengthEnabled());
    EXPECT_EQ(tf->getMaxLength(), 8);
    // No text has been entered, so the displayed string is the placeholder.
    EXPECT_EQ(tf->getDisplayedString(), "name");

    EXPECT_EQ(seek<LoadingBar>(root, "pbLoading")->getPercent(), 40);
    EXPECT_TRUE(seek<CheckBox>(root, "cbSound")->isSelected());
    EXPECT_EQ(seek<Slider>(root, "sldVolume")->getPercent(), 30);

    auto* score = seek<TextBMFont>(root, "bmScore");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "123");
    EXPECT_GT(score->getContentSize().width, 0);  // measured with the stand-in font

    // A sprite has to be sought as a plain node and cast, because the widget lookups skip it, as
    // the last check of this test shows.
    auto* sprite = dynamic_cast<Sprite*>(Helper::seekNodeByName(root, "sprDeco"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getContentSize(), Size(48, 32));

    // Found through plain nodes; hidden widgets are found too.
    auto* deep = seek<ImageView>(root, "imgDeep");
    ASSERT_NE(deep, nullptr);
    EXPECT_FALSE(deep->isVisible());
    // Tag 7 was given to btnNew, so the lookup by tag must reach the very same object as the
    // lookup by name.
    EXPECT_EQ(Helper::seekWidgetByTag(root, 7), btn);
    EXPECT_EQ(Helper::seekWidgetByName(root, "sprDeco"), nullptr);  // a sprite is not a widget
}

// Resizing the root has to reach the children whose size or place is a percentage of it. The block
// at 100 percent takes the full visible size, and the background stays in the middle.
TEST_F(UiTest, LayoutLoadedAtTheVisibleSizeRelaysOutItsPercents) {
    Size visible = Director::getInstance()->getVisibleSize();
    Node* root = LayoutLoader::createNodeWithVisibleSize("ui/good.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), visible);
    EXPECT_EQ(seek(root, "btnBlock")->getContentSize(), visible);
    EXPECT_EQ(seek(root, "imgBackground")->getPosition(), Vec2(visible.width / 2, visible.height / 2));
    // A fixed size stays as authored.
    EXPECT_EQ(seek(root, "imgBackground")->getContentSize(), Size(800, 500));

    // An explicit size works the same way: half of 500 by 400 puts the background at (250, 200).
    // The .csb name is accepted here just like the .json name above.
    Node* sized = LayoutLoader::createNode("ui/good.csb", Size(500, 400));
    EXPECT_EQ(seek(sized, "imgBackground")->getPosition(), Vec2(250, 200));
}

// One faulty layout holds several mistakes, and each must cost only the member or node it sits in.
// The checks therefore look both at what was logged and at what was still built around it.
TEST_F(UiTest, UnknownTypesNegativeSizesAndWrongMembersAreLoggedAndRefused) {
    Node* root = load("ui/unknown_type.json");
    ASSERT_NE(root, nullptr);

    // The unknown type becomes a plain node keeping its name, place and children.
    Node* mystery = Helper::seekNodeByName(root, "ndMystery");
    ASSERT_NE(mystery, nullptr);
    // typeid on the dereferenced pointer compares the exact dynamic type. A dynamic_cast to Node
    // would also accept a widget or a sprite.
    EXPECT_EQ(typeid(*mystery), typeid(Node));
    EXPECT_EQ(mystery->getPosition(), Vec2(10, 20));
    EXPECT_NE(seek<Button>(mystery, "btnInside"), nullptr);
    EXPECT_TRUE(logs.contains("unknown node type \"ParticleGalaxy\""));

    auto* negative = seek<ImageView>(root, "imgNegative");
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->getContentSize(), Size(200, 80));  // its picture's size, not [-50, 20]
    EXPECT_TRUE(logs.contains("root/imgNegative: \"size\""));

    auto* wrong = seek<Text>(root, "lblWrongTypes");
    ASSERT_NE(wrong, nullptr);
    // A member of the wrong type is treated as if it were absent: text, font size, position, color
    // and tag all keep their defaults.
    EXPECT_EQ(wrong->getString(), "");
    EXPECT_EQ(wrong->getFontSize(), Text::kDefaultFontSize);
    EXPECT_EQ(wrong->getPosition(), Vec2::ZERO);
    EXPECT_EQ(wrong->getColor(), Color3B::WHITE);
    EXPECT_EQ(wrong->getOpacity(), 128);  // the good member next to the bad ones still applies
    EXPECT_EQ(wrong->getTag(), Node::INVALID_TAG);
    // Each refused member has its own log line, which begins with the node's path from the root,
    // so a mistake can be found in a large layout.
    for (const char* member : {"\"text\"", "\"fontSize\"", "\"position\"", "\"color\"", "\"tag\""})
        EXPECT_TRUE(logs.contains(std::string("root/lblWrongTypes: ") + member)) << member;

    auto* missing = seek<Button>(root, "btnMissingPicture");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(64, 64));  // a visible placeholder

    EXPECT_TRUE(logs.contains("a node must be an object"));
    // The node whose "type" is not a string is still created under its own name, unlike the child
    // that is not an object at all and has no name to keep.
    EXPECT_NE(Helper::seekNodeByName(root, "ndTypeNotString"), nullptr);
    EXPECT_TRUE(logs.contains("\"type\" must be a string"));
}

// One layout that cannot be used, with a piece of the log line that must explain why. The text is
// searched for inside the log, so it need not be the complete line.
struct BrokenFile {
    const char* name;
    const char* logged;
};

// GoogleTest finds this through the argument's type and prints the file name in its messages.
// Without it, the struct would be shown as raw bytes.
inline void PrintTo(const BrokenFile& f, std::ostream* os) { *os << f.name; }

// Adds a parameter to the common fixture, so the parameterized test keeps UiTest's set-up and its
// log record.
class BrokenLayout : public UiTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenLayout, GivesNullAndALogLine) {
    EXPECT_EQ(LayoutLoader::createNode(GetParam().name), nullptr);
    EXPECT_TRUE(logs.contains(GetParam().logged)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenLayout,
                         ::testing::Values(BrokenFile{"ui/garbage.json", "not a valid layout"},
                                           BrokenFile{"ui/truncated.csb", "not a valid layout"},
                                           BrokenFile{"ui/no_root.json", "no \"root\" node object"},
                                           BrokenFile{"ui/wrong_version.json", "unsupported layout version"},
                                           BrokenFile{"ui/NotThere.csb", "no layout file \"ui/NotThere.json\""}));

// One "hAlign" value, the alignment the text must end up with, and whether the loader must
// complain about the value.
struct AlignCase {
    const char* hAlign;
    TextHAlignment expected;
    bool logged;  // a value outside the three is logged and the default kept
};

inline void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.hAlign; }

class TextAlignment : public UiTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, HAlignNamesTheTextsHorizontalAlignment) {
    const AlignCase& c = GetParam();
    // The value is spliced between two raw string pieces. For "left" the text ends in "hAlign":
    // "left"}}, where the quote closes the value and the two braces close the root node and the
    // document.
    const std::string json = std::string(R"({"root": {"type": "Text", "name": "lbl", "text": "a", "size": [300, 40], )") +
                             R"("hAlign": ")" + c.hAlign + R"("}})";
    auto* text = dynamic_cast<Text*>(LayoutLoader::createNodeFromString(json, "align"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getTextHorizontalAlignment(), c.expected);
    // Comparing with the expected flag checks both directions: the three valid names must leave no
    // line about "hAlign", and "middle" must leave one.
    EXPECT_EQ(logs.contains("\"hAlign\""), c.logged);
}

INSTANTIATE_TEST_SUITE_P(Values, TextAlignment,
                         ::testing::Values(AlignCase{"left", TextHAlignment::LEFT, false},
                                           AlignCase{"center", TextHAlignment::CENTER, false},
                                           AlignCase{"right", TextHAlignment::RIGHT, false},
                                           AlignCase{"middle", TextHAlignment::LEFT, true}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) {
                             // The value becomes part of the test's name, which GoogleTest allows
                             // only if it is unique and made of letters, digits and underscores. A
                             // new row has to respect that.
                             return std::string(info.param.hAlign);
                         });

// The table separates the two outcomes: text that is not valid JSON, or whose top level is not an
// object, builds nothing, while a bad member under "root" is logged and the node still exists.
TEST_F(UiTest, LayoutTextEdgeCases) {
    struct Case {
        const char* json;
        bool built;
        const char* logged;
    };
    // The empty root object is the smallest layout that builds. 1e300 is a valid JSON number but
    // far beyond the range of a float, so the size is refused. A scale with three numbers is
    // refused for its count.
    const Case cases[] = {
        {"", false, "not a valid layout"},
        {"[1, 2, 3]", false, "must be a JSON object"},
        {"{\"root\": {}} trailing", false, "not a valid layout"},
        {"{\"root\": {}}", true, nullptr},
        {"{\"root\": {\"children\": 5}}", true, "\"children\" must be an array"},
        {"{\"root\": {\"size\": [1e300, 10]}}", true, "\"size\" must be"},
        {"{\"root\": {\"scale\": [1, 2, 3]}}", true, "\"scale\" must be"},
    };
    for (const Case& c : cases) {
        // Several rows expect the same message. Without clearing, the line logged by the first row
        // would satisfy the third one.
        logs.clear();
        Node* node = LayoutLoader::createNodeFromString(c.json, "case");
        EXPECT_EQ(node != nullptr, c.built) << c.json;
        // A null pointer here means that the row makes no claim about the log.
        if (c.logged) {
            EXPECT_TRUE(logs.contains(c.logged)) << c.json;
        }
    }
}

TEST_F(UiTest, DeepNestingIsCutOffNotRecursedWithoutEnd) {
    std::string json = "{\"root\": ";
    const int depth = 5000;
    // The root is n0 and every node holds the next one, so the number in a name is also its depth
    // below the root. The second loop closes as many arrays and objects as this one opened.
    for (int i = 0; i < depth; ++i) json += "{\"name\": \"n" + std::to_string(i) + "\", \"children\": [";
    for (int i = 0; i < depth; ++i) json += "]}";
    json += "}";
    Node* root = LayoutLoader::createNodeFromString(json, "deep");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(logs.contains("nested deeper than"));
    // The limit is inclusive: the node at depth kMaxDepth is kept and the next one is dropped. The
    // tree above the cut survives, so the result is not null.
    EXPECT_NE(Helper::seekNodeByName(root, "n" + std::to_string(LayoutLoader::kMaxDepth)), nullptr);
    EXPECT_EQ(Helper::seekNodeByName(root, "n" + std::to_string(LayoutLoader::kMaxDepth + 1)), nullptr);
}

// Only a .csb ending is replaced. A .json name passes through unchanged, and so does a name with
// .csb in the middle.
TEST_F(UiTest, CsbNamesReadTheirJsonStem) {
    EXPECT_EQ(LayoutLoader::layoutFileFor("UserSelect.csb"), "UserSelect.json");
    EXPECT_EQ(LayoutLoader::layoutFileFor("Brinholt_UI_Pause.json"), "Brinholt_UI_Pause.json");
    EXPECT_EQ(LayoutLoader::layoutFileFor("a.csb.bak"), "a.csb.bak");
}

// A caption's fit width: a text longer than its button (another language's word) is drawn in a smaller font
// that fits, a short one keeps its size, a wrapped text ignores it, and a clone keeps it.
TEST_F(UiTest, TextWiderThanItsFitWidthShrinksItsFont) {
    struct Case {
        const char* text;
        bool wraps;
        bool shrinks;
    };
    const Case cases[] = {
        {"OK", false, false},
        {"Entra\xC3\xAEnement des troupes", false, true},
        {"Entra\xC3\xAEnement des troupes", true, false},
    };
    for (const Case& c : cases) {
        // The layout gives a font size and a fit width but no text, so any shrinking seen below
        // must come from the later setString() call.
        Node* root = LayoutLoader::createNodeFromString(
            "{\"root\": {\"children\": [{\"type\": \"Text\", \"name\": \"lbl\", \"fontSize\": 40, "
            "\"fitWidth\": 200}]}}",
            "fit");
        ASSERT_NE(root, nullptr);
        auto* text = dynamic_cast<Text*>(Helper::seekNodeByName(root, "lbl"));
        ASSERT_NE(text, nullptr);
        // The line width is set before the string, so the text already counts as wrapped when its
        // font size is chosen. At 300 it is wider than the fit width of 200, which must then have
        // no effect.
        if (c.wraps) text->getVirtualRenderer()->setMaxLineWidth(300);
        text->setString(c.text);
        Label* label = text->getVirtualRenderer();
        // 40 is the size given in the layout. The comparison must be true only in the row that
        // shrinks, so "OK" and the wrapped text are also checked for keeping their size.
        EXPECT_EQ(label->getRenderingFontSize() < 40, c.shrinks) << c.text;
        if (!c.wraps) {
            EXPECT_LE(text->getContentSize().width, 200) << c.text;
            // The widget has to report the width of the shrunken label, not the width the text
            // would have at size 40.
            EXPECT_FLOAT_EQ(text->getContentSize().width, label->getContentSize().width) << c.text;
            auto* copy = dynamic_cast<Text*>(text->clone());
            ASSERT_NE(copy, nullptr);
            EXPECT_FLOAT_EQ(copy->getVirtualRenderer()->getRenderingFontSize(), label->getRenderingFontSize());
        }
    }
}
