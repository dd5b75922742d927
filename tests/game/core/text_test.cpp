#include <gtest/gtest.h>

#include <cmath>

#include "GameCoreFixture.h"
#include "core/Node.h"

namespace {
std::vector<std::string> cellsOf(const std::string& text, const std::string& separators) {
    std::vector<std::string> out;
    for (const engine::Value& v : GameManager::split(text, separators)) out.push_back(v.asString());
    return out;
}
}  // namespace

TEST(Split, SemanticsTable) {
    struct Case {
        const char* text;
        const char* separators;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"", "_", {""}},
        {"a_", "_", {"a", ""}},
        {"1/2/3", "/", {"1", "2", "3"}},
        {"a,b", ",", {"a", "b"}},
        {"\"x,y\",z", ",", {"x,y", "z"}},
        {"a,\"b\"", ",", {"a", "\"b\""}},     // a last quoted cell without a comma keeps both quotes
        {"a,\"b,c\"", ",", {"a", "b,c\""}},   // with a comma it keeps its closing quote
        {"a\"b,c", ",", {"a\"b", "c"}},       // a quote inside a cell is an ordinary character
        {"\"ab\"c,d", ",", {"ab\"c", "d"}},   // the comma must follow the closing quote directly
        {"\"x,y\",\"u,v\",w", ",", {"x,y", "u,v", "w"}},
        {"\"a\",b", "/", {"\"a\",b"}},        // quotes count only for ","
        {"r1\r\nr2\r\n", "\r\n", {"r1", "r2", ""}},
        {"r1\nr2", "\r\n", {"r1", "2"}},      // every character ends a cell; a lone \n eats one more
        {"r1\rr2", "\r\n", {"r1", "2"}},
        {"r1\n", "\r\n", {"r1", ""}},         // ... but never reads past the end
        {"a|b||c", "|", {"a", "b", "", "c"}},
        {"a,b;c", ",;", {"a", "", ""}},    // the next cell starts after the whole separator string
    };
    for (const Case& c : cases) EXPECT_EQ(cellsOf(c.text, c.separators), c.cells) << c.text;
}

TEST_F(GameCoreTest, TimeStrings) {
    struct Case {
        int seconds;
        const char* left;
        const char* hms;
    };
    const Case cases[] = {
        {0, "00:00", "00:00:00"},
        {-5, "00:00", "00:00:00"},
        {61, "01:01", "00 01 01"},
        {62, "01:02", "00:01:02"},
        {3599, "59:59", "00 59 59"},
        {3600, "01:00:00", "01:00:00"},
        {86399, "23:59:59", "23 59 59"},
        {86400, "1D", "1D"},
        {90000, "1D 1H", "1D1H"},
        {172799, "1D 23H", "1D23H"},
        {172800, "2D 0H", "2D 0H"},
        {270000, "3D 3H", "3D 3H"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gm()->getTimeLeftInString(c.seconds), c.left) << c.seconds;
        EXPECT_EQ(gm()->getTimeLeftInStringHMS(c.seconds), c.hms) << c.seconds;
    }
}

TEST_F(GameCoreTest, CountingStep) {
    const int cases[][3] = {
        {0, 25000, 10000}, {24999, 25000, 25000}, {100, 95, 99}, {7, 7, 7}, {0, 10, 1},
        {0, 11, 10},       {25000, 0, 15000},     {1, 0, 0},     {-5, -3, -4},
        {2147483000, 2147483647, 2147483100},  // no overflow near the int limit
    };
    for (const auto& c : cases) EXPECT_EQ(gm()->makeNumberCloseTo(c[0], c[1]), c[2]) << c[0] << "->" << c[1];
}

TEST_F(GameCoreTest, StageObjectives) {
    const int objectives[] = {1, 0, 0, 4, 5, 5, 0, 0, 5, 0};
    for (int stage = 0; stage < 10; ++stage) EXPECT_EQ(gm()->getStageObjective(stage), objectives[stage]) << stage;
    gm()->isColosseum = true;
    EXPECT_EQ(gm()->getStageObjective(4), 0);
}

TEST_F(GameCoreTest, FontsByIndexAndLanguage) {
    struct Case {
        int index, language;
        const char* font;
    };
    const Case cases[] = {
        {0, 8, "NotoSansCJKjp-Bold.otf"}, {0, 0, "visitor1.ttf"}, {0, 2, "SourceHanSansKR-Bold.otf"},
        {1, 0, "bitdust1.ttf"},           {2, 0, "bitdust2.ttf"}, {3, 0, "Arial"},
        {4, 8, "visitor1.ttf"},           {5, 0, "BMDOHYEON.ttf"}, {-1, 0, "BMDOHYEON.ttf"},
    };
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->setIntegerForKey("SelectedLanguage", c.language);
        EXPECT_STREQ(gm()->getFont(c.index), c.font) << c.index << "/" << c.language;
    }
}

TEST_F(GameCoreTest, GeometryHelpers) {
    // Degrees with pi taken as 3.14: a quarter turn reads slightly above 90.
    EXPECT_NEAR(gm()->getAngle({0, 10}, {0, 0}), 1.5707963f * 180 / 3.14f, 1e-4);
    EXPECT_NEAR(gm()->getAngle({-1, 0}, {0, 0}), 3.1415927f * 180 / 3.14f, 1e-3);
    EXPECT_FLOAT_EQ(gm()->getDistance({3, 4}, {0, 0}), 5);

    engine::Node* icon = engine::Node::create();
    engine::Node* label = engine::Node::create();
    icon->setContentSize({40, 40});
    icon->setScale(0.5f);  // 20 wide
    icon->setPositionY(7);
    label->setContentSize({100, 30});  // 100 wide; pair = 20 + 10 + 100 = 130
    gm()->alignToCenter(icon, label, 10, 500, 3);
    EXPECT_FLOAT_EQ(icon->getPositionX(), 500 - 65 + 10 + 3);
    EXPECT_FLOAT_EQ(label->getPositionX(), 500 - 65 + 20 + 10 + 50 + 3);
    EXPECT_FLOAT_EQ(icon->getPositionY(), 7);
}
