// The audit's rules, each shown on a small layout that breaks it (and a clean
// one that breaks none): a covered button, an overflowing caption, grey text
// on a grey panel, a text past the screen's edge, a missing picture, a
// character the font lacks, two texts on one spot, two buttons over each
// other, a picture too big for its button, a button past the edge and a popup
// that lets taps through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Director.h"
#include "core/GLView.h"
#include "core/Scene.h"
#include "screens/ScreenAudit.h"
#include "storage/FileUtils.h"
#include "support/Harness.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/UIHelper.h"

namespace {

// A dark screen with one panel: a title and an OK button with its caption. Each case adds to the
// panel's children (`extra`), replaces the caption or the title's colour.
struct RuleCase {
    const char* name = "";
    const char* rule = "";    // the one rule the layout breaks ("" for none)
    const char* widget = "";  // the widget the finding names
    std::string caption = "OK";
    std::string titleColour = "[255, 255, 255]";
    std::string panelColour = "[20, 24, 32]";
    std::string extra;       // more children of the panel
    std::string screenExtra; // more children of the screen
    bool auditPopup = false; // audit the node "popup" as a popup over the page
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

std::string layoutFor(const RuleCase& c) {
    return R"({"version": 1, "root": {"type": "Panel", "name": "screen", "size": [2368, 1334],
      "backgroundColor": [30, 40, 60], "children": [
        {"type": "Panel", "name": "panel", "position": [684, 367], "size": [1000, 600],
         "backgroundColor": )" +
           c.panelColour + R"(, "children": [
           {"type": "Text", "name": "lblTitle", "text": "Settings", "fontSize": 60, "textColor": )" +
           c.titleColour + R"(, "position": [500, 480]},
           {"type": "Button", "name": "btnOk", "size": [300, 100], "position": [500, 150], "children": [
              {"type": "Panel", "name": "face", "sizePercent": [1, 1], "backgroundColor": [30, 100, 50]},
              {"type": "Text", "name": "lbl", "text": ")" +
           c.caption + R"(", "fontSize": 44, "textColor": [255, 255, 255], "positionPercent": [0.5, 0.5]}]})" +
           c.extra + R"(]})" + c.screenExtra + R"(]}})";
}

class AuditRuleTest : public ::testing::TestWithParam<RuleCase> {
protected:
    // A page listens to its buttons (the audit passes over buttons nobody listens to).
    static void listenToEveryButton(engine::Node* node) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(node)) button->addClickEventListener([](engine::Ref*) {});
        for (engine::Node* child : node->getChildren()) listenToEveryButton(child);
    }
    void SetUp() override {
        h.useAssetPack();  // fonts and their fallbacks as the game has them
        engine::FileUtils::getInstance()->addSearchPath("fonts");
        engine::FileUtils::getInstance()->addSearchPath(MOSSBRAND_FIXTURES_DIR);
    }
    // The findings of one audit of `layout`, shown on a scene of its own.
    std::vector<screens::Finding> auditOf(const RuleCase& c) {
        engine::Node* root = engine::ui::LayoutLoader::createNodeFromString(layoutFor(c), c.name);
        EXPECT_NE(root, nullptr);
        if (!root) return {};
        listenToEveryButton(root);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(root);
        h.run(scene);
        engine::Node* popup = c.auditPopup ? engine::ui::Helper::seekNodeByName(root, "popup") : nullptr;
        return audit.audit(popup);
    }
    harness::Harness h;
    screens::ScreenAudit audit;
};

TEST_P(AuditRuleTest, EachFaultIsFoundAndNamed) {
    const RuleCase& c = GetParam();
    const screens::Where where{c.name, "2368x1334", "english"};
    std::vector<std::string> lines;
    bool named = false;
    for (const screens::Finding& f : auditOf(c)) {
        lines.push_back(f.line(where));
        named = named || (f.rule == c.rule && f.widget == c.widget);
    }
    if (std::string(c.rule).empty()) {
        EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
        return;
    }
    EXPECT_TRUE(named) << "expected " << c.rule << " on " << c.widget << ", got " << ::testing::PrintToString(lines);
    // Only the rule the layout breaks.
    for (const screens::Finding& f : auditOf(c)) EXPECT_EQ(f.rule, c.rule) << f.line(where);
}

RuleCase breaking(const char* name, const char* rule, const char* widget) {
    RuleCase c;
    c.name = name;
    c.rule = rule;
    c.widget = widget;
    return c;
}
RuleCase withCaption(RuleCase c, const std::string& caption) {
    c.caption = caption;
    return c;
}
RuleCase withTitleColour(RuleCase c, const std::string& colour, const std::string& panel) {
    c.titleColour = colour;
    c.panelColour = panel;
    return c;
}
RuleCase withExtra(RuleCase c, const std::string& extra) {
    c.extra = "," + extra;
    return c;
}
RuleCase withScreenExtra(RuleCase c, const std::string& extra, bool popup = false) {
    c.screenExtra = "," + extra;
    c.auditPopup = popup;
    return c;
}

// A list in the screen's lower right corner whose last button reaches 30 below its bottom (and the screen's).
std::string scrolledList(bool clipping) {
    return std::string(R"({"type": "ScrollView", "name": "svList", "position": [2000, 0], "size": [300, 400],
                           "innerSize": [300, 400], "direction": "vertical", "clipping": )") +
           (clipping ? "true" : "false") + R"(, "children": [
                             {"type": "Button", "name": "btnLast", "size": [300, 100], "position": [150, 20],
                              "children": [{"type": "Panel", "name": "face", "sizePercent": [1, 1],
                                            "backgroundColor": [30, 100, 50]}]}]})";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AuditRuleTest,
    ::testing::Values(
        breaking("Clean", "", ""),
        // A touchable panel drawn over the button takes its taps.
        withExtra(breaking("CoveredButton", "button-covered", "screen/panel/btnOk"),
                  R"({"type": "Panel", "name": "cover", "position": [400, 120], "size": [200, 60],
                      "touchEnabled": true, "backgroundColor": [90, 90, 90], "backgroundOpacity": 30})"),
        withCaption(breaking("OverflowingCaption", "text-outside-box", "screen/panel/btnOk/lbl"),
                    "A caption much wider than its button"),
        withTitleColour(breaking("GreyOnGrey", "low-contrast", "screen/panel/lblTitle"), "[136, 136, 136]",
                        "[119, 119, 119]"),
        withScreenExtra(breaking("TextPastTheEdge", "text-off-screen", "screen/lblEdge"),
                        R"({"type": "Text", "name": "lblEdge", "text": "Off the right edge", "fontSize": 50,
                            "position": [2368, 100]})"),
        withExtra(breaking("MissingPicture", "picture-missing", "screen/panel/imgGone"),
                  R"({"type": "ImageView", "name": "imgGone", "image": "nowhere.png", "position": [150, 480]})"),
        withExtra(breaking("MissingGlyph", "glyph-missing", "screen/panel/lblOdd"),
                  "{\"type\": \"Text\", \"name\": \"lblOdd\", \"text\": \"odd \xf4\x8f\xbf\xbd\", "
                  "\"fontSize\": 40, \"position\": [500, 330]}"),
        withExtra(breaking("TextsOnOneSpot", "text-overlap", "screen/panel/lblOver"),
                  R"({"type": "Text", "name": "lblOver", "text": "100", "fontSize": 60, "position": [520, 480]})"),
        withExtra(breaking("ButtonsOverEachOther", "button-overlap", "screen/panel/btnMore"),
                  R"({"type": "Button", "name": "btnMore", "size": [300, 100], "position": [700, 170],
                      "children": [{"type": "Panel", "name": "face", "sizePercent": [1, 1],
                                    "backgroundColor": [30, 100, 50]}]})"),
        withExtra(breaking("PictureTooBigForItsButton", "picture-outside-button", "screen/panel/btnIcon/imgIcon"),
                  R"({"type": "Button", "name": "btnIcon", "size": [200, 60], "position": [150, 150], "children": [
                        {"type": "ImageView", "name": "imgIcon", "image": "ui/bar.png", "position": [100, 30]}]})"),
        withScreenExtra(breaking("ButtonPastTheEdge", "button-off-screen", "screen/btnEdge"),
                        R"({"type": "Button", "name": "btnEdge", "size": [300, 100], "position": [2300, 1200],
                            "children": [{"type": "Panel", "name": "face", "sizePercent": [1, 1],
                                          "backgroundColor": [30, 100, 50]}]})"),
        // A list at the screen's bottom edge, its last button half scrolled out of it: cut by the list, on
        // the screen. Without the list's clipping the same button is drawn past the edge.
        withScreenExtra(breaking("ButtonHalfScrolledOutOfItsList", "", ""), scrolledList(true)),
        withScreenExtra(breaking("ButtonPastTheEdgeOfAnUnclippedList", "button-off-screen", "screen/svList/btnLast"),
                        scrolledList(false)),
        // The popup covers only the panel; the page's button beside it still takes taps.
        withScreenExtra(breaking("PopupLettingTapsThrough", "reachable-behind", "screen/btnPage"),
                        R"({"type": "Button", "name": "btnPage", "size": [300, 100], "position": [300, 200],
                            "children": [{"type": "Panel", "name": "face", "sizePercent": [1, 1],
                                          "backgroundColor": [30, 100, 50]}]},
                           {"type": "Panel", "name": "popup", "position": [1700, 900], "size": [400, 300],
                            "touchEnabled": true, "backgroundColor": [20, 24, 32]})",
                        true)),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Every finding's line names the page, the size, the language, the widget and the rule.
TEST(AuditFindingTest, ALineNamesPageSizeLanguageWidgetAndRule) {
    const screens::Finding f{"low-contrast", "screen/panel/lblTitle", "\"Settings\" #888888 on #777777"};
    EXPECT_EQ(f.line({"title-settings", "2368x1334", "german"}),
              "page title-settings, 2368x1334, german: screen/panel/lblTitle: low-contrast: \"Settings\" #888888 on "
              "#777777");
}

// The WCAG ratio's fixed points: black on white 21, equal colours 1, mid grey on white about 3.95.
TEST(AuditFindingTest, ContrastIsTheWcagRatio) {
    EXPECT_NEAR(screens::contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(screens::contrastRatio({119, 119, 119}, {119, 119, 119}), 1.0, 1e-9);
    EXPECT_NEAR(screens::contrastRatio({128, 128, 128}, {255, 255, 255}), 3.95, 0.01);
}

}  // namespace
