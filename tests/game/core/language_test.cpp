/*
 * Checks how LanguageManager turns a CSV sheet into texts, picks language and font, and applies
 * both to labels and text widgets. The stored SelectedLanguage number, or the device language when
 * none is stored, gives a language type; the type selects the sheet column and the font, and the
 * font decides how an outline is drawn. Most tests load a small fixture sheet first, switch
 * language through the settings store and then ask again without reloading.
 */
#include <gtest/gtest.h>

#include "GameCoreFixture.h"
#include "render/Label.h"
#include "ui/Text.h"
#include "ui/Widget.h"
#include "storage/FileUtils.h"

using engine::UserDefault;

class LanguageSheetTest : public GameCoreTest {
protected:
    // The search path has to be added before the sheet is read. A failed ASSERT in SetUp makes
    // gtest skip the test body, so an unreadable sheet shows up as one clear failure and not as a
    // series of wrong texts.
    void SetUp() override {
        GameCoreTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("language");
        std::string sheet = engine::FileUtils::getInstance()->getStringFromFile("sheet.csv");
        ASSERT_FALSE(sheet.empty());
        lm()->loadLanguageSheetFromString(sheet);
    }
    LanguageManager* lm() { return LanguageManager::getInstance(); }
    // Writes the stored choice that the manager reads at its next call; the numbers used here are
    // 0 for English, 2 for French and 8 for Korean.
    void select(int language) { UserDefault::getInstance()->setIntegerForKey("SelectedLanguage", language); }
};

TEST_F(LanguageSheetTest, CellsQuotesLineBreaksAndBackquotes) {
    struct Case {
        int language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {0, "hello", "Hello"},
        {8, "hello", "annyeong"},
        {2, "hello", "Bonjour"},
        {0, "quoted", "one, two"},  // a quoted comma stays in its cell
        {8, "quoted", "hana"},      // and the cells after it keep their columns
        {2, "quoted", "un, deux"},
        {0, "lines", "first\nsecond\nthird"},
        {8, "lines", "il\ni"},
        {0, "comma", "a,b"},  // a backquote stands for a comma
        {2, "comma", "c,d"},
        {0, "hello2", "say hi"},  // a doubled quote is no escape: every quote toggles
        {0, "extra", "E"},
        {2, "extra", "F"},
        {0, "missing key", "missing key"},
    };
    for (const Case& c : cases) {
        select(c.language);
        EXPECT_EQ(lm()->getText(c.key), c.text) << c.key << " in " << c.language;
    }
}

// A row that ends early must not yield empty text: a language without a cell gets the key itself,
// just as an unknown key does.
TEST_F(LanguageSheetTest, ShortRowReturnsKeyForMissingColumns) {
    select(0);
    EXPECT_EQ(lm()->getText("short"), "Only english");
    select(8);
    EXPECT_EQ(lm()->getText("short"), "short");
    select(2);
    EXPECT_EQ(lm()->getText("short"), "short");
    // The cell beyond the header went nowhere.
    EXPECT_EQ(lm()->languageTable["extra"].asValueMap().size(), 3u);
}

TEST_F(LanguageSheetTest, LanguageChoiceAndFont) {
    struct Case {
        int selected;  // -1: none stored
        int device;
        int type;
        const char* column;
        const char* font;
    };
    // A stored choice comes before the device language, and unsupported device numbers become 0. A
    // stored number is kept as it is, so 3 stays type 3: its column falls back to english, but the
    // font does not follow, because only types 0 and 8 in this table get BMDOHYEON.ttf.
    const Case cases[] = {
        {-1, 0, 0, "english", "BMDOHYEON.ttf"},
        {-1, 8, 8, "korean", "BMDOHYEON.ttf"},
        {-1, 2, 2, "french", "Helveticas"},
        {-1, 9, 9, "japanese", "Helveticas"},
        {-1, 11, 0, "english", "BMDOHYEON.ttf"},  // a Portuguese device gets English
        {-1, 3, 0, "english", "BMDOHYEON.ttf"},   // an unsupported device language too
        {11, 0, 11, "pt", "Helveticas"},         // Portuguese only through the player's choice
        {3, 8, 3, "english", "Helveticas"},      // a stored unsupported number: English text, system font
        {0, 8, 0, "english", "BMDOHYEON.ttf"},
    };
    for (const Case& c : cases) {
        // "None stored" needs the key deleted, because 0 is itself a valid choice: the last case
        // stores 0 on a device set to 8 and must get English. Deleting also clears what the
        // previous case left.
        if (c.selected < 0)
            UserDefault::getInstance()->deleteValueForKey("SelectedLanguage");
        else
            select(c.selected);
        host.setDeviceLanguage(c.device);
        EXPECT_EQ(lm()->getLanguageType(), c.type) << c.selected << "/" << c.device;
        EXPECT_STREQ(LanguageManager::getColumnName(lm()->getLanguageType()), c.column);
        EXPECT_STREQ(lm()->getLocalizedFont(), c.font) << c.selected << "/" << c.device;
    }
}

// Built on GameCoreTest, not LanguageSheetTest, so that sheet.csv is not loaded first. Texts
// without a header, without rows or with a quote left open must be accepted and leave lookups
// returning their keys.
TEST_F(GameCoreTest, MissingOrEmptySheetLeavesKeys) {
    LanguageManager* lm = LanguageManager::getInstance();
    lm->loadLanguageSheet();  // not among the fixtures
    EXPECT_EQ(lm->getText("server select"), "server select");
    lm->loadLanguageSheetFromString("");
    lm->loadLanguageSheetFromString("\r\n\r\n\"");
    lm->loadLanguageSheetFromString("\n");
    EXPECT_EQ(lm->getText("new user"), "new user");
}

TEST_F(GameCoreTest, AssetSheetHasTheThreeColumns) {
    h.useAssetPack();
    engine::FileUtils::getInstance()->addSearchPath("Language");
    LanguageManager* lm = LanguageManager::getInstance();
    lm->loadLanguageSheet();
    // Since a missing cell gives back the key, a text that differs from the key shows that the
    // column is really filled for this language.
    for (int language : {0, 8, 2}) {
        UserDefault::getInstance()->setIntegerForKey("SelectedLanguage", language);
        std::string text = lm->getText("video not available");
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text, "video not available") << language;
    }
    UserDefault::getInstance()->setIntegerForKey("SelectedLanguage", 0);
    EXPECT_EQ(lm->getText("server tip"), "Choose the server nearest to you,\nthen press OK.");
    EXPECT_EQ(lm->getText("hero crazy bear"), "Crazy Bear");
}

TEST_F(LanguageSheetTest, LocalizedLabels) {
    using engine::Label;
    const engine::Color4B red(255, 0, 0, 255);
    select(8);
    // The label type follows the font: Korean has a font file and becomes a TTF label, while
    // French uses a system font and becomes a STRING_TEXTURE label.
    Label* korean = lm()->getLocalizedLabel("quoted", red, 30);
    ASSERT_NE(korean, nullptr);
    EXPECT_EQ(korean->getLabelType(), Label::LabelType::TTF);
    EXPECT_EQ(korean->getTTFConfig().fontFilePath, "BMDOHYEON.ttf");
    EXPECT_EQ(korean->getString(), "quoted");  // shown as given, no lookup
    EXPECT_EQ(korean->getTextColor(), red);

    select(2);
    // Without arguments the label is empty, white and of size 40.
    Label* french = lm()->getLocalizedLabel();
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(french->getLabelType(), Label::LabelType::STRING_TEXTURE);
    EXPECT_EQ(french->getSystemFontName(), "Helveticas");
    EXPECT_FLOAT_EQ(french->getSystemFontSize(), 40);
    EXPECT_EQ(french->getTextColor(), engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(french->getString(), "");

    // Unlike getLocalizedLabel, setLocalizedString takes a key and looks it up, falling back to
    // the key when the sheet lacks it.
    lm()->setLocalizedString(french, "lines");
    EXPECT_EQ(french->getString(), "premier\nsecond");
    EXPECT_EQ(french->getStringNumLines(), 2);
    lm()->setLocalizedString(french, "unknown key");
    EXPECT_EQ(french->getString(), "unknown key");
    // The cast picks the Label overload; a bare nullptr would fit the Text one as well.
    lm()->setLocalizedString(static_cast<engine::Label*>(nullptr), "lines");  // no label, nothing to do
}

TEST_F(LanguageSheetTest, TextWidgetsAndOutlineCopies) {
    using engine::ui::Text;
    struct Case {
        int language;
        const char* font;
        size_t copies;
    };
    // Four copies are expected only for the system font, where they stand in for the outline; the
    // two languages with a font file keep the widget's own outline.
    const Case cases[] = {{2, "Helveticas", 4}, {0, "BMDOHYEON.ttf", 0}, {8, "BMDOHYEON.ttf", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        select(c.language);
        Text* text = Text::create("", "Arial", 30);
        text->enableOutline(engine::Color4B(255, 255, 0, 255), 5);
        text->setLocalZOrder(4);
        lm()->setLocalizedString(text, "hello");
        EXPECT_EQ(text->getString(), c.language == 2 ? "Bonjour" : c.language == 8 ? "annyeong" : "Hello");
        EXPECT_EQ(text->getFontName(), c.font);
        EXPECT_FLOAT_EQ(text->getFontSize(), 30);
        ASSERT_EQ(static_cast<size_t>(text->getChildrenCount()), c.copies);
        // With copies the widget itself moves up by one, from 4 to 5; without them its order is
        // untouched.
        EXPECT_EQ(text->getLocalZOrder(), c.copies ? 5 : 4);
        if (!c.copies) {
            EXPECT_EQ(text->getLabel()->getOutlineSize(), 5);
            continue;
        }
        // A child placed at the parent's anchor point in points lies exactly over the parent, so
        // the offsets are measured from there. Their order matches the tags: 0 left, 1 right, 2
        // up, 3 down.
        const engine::Vec2 cover = text->getAnchorPointInPoints();
        const engine::Vec2 offsets[4] = {{-2, 0}, {2, 0}, {0, 2}, {0, -2}};  // e = 5 / 2 truncated
        for (int tag = 0; tag < 4; ++tag) {
            auto* copy = dynamic_cast<Text*>(text->getChildByTag(tag));
            ASSERT_NE(copy, nullptr) << tag;
            EXPECT_EQ(copy->getLocalZOrder(), -1);
            EXPECT_EQ(copy->getString(), "Bonjour");
            EXPECT_EQ(copy->getTextColor(), engine::Color4B::BLACK);
            EXPECT_NEAR(copy->getPositionX(), cover.x + offsets[tag].x, 1e-3);
            EXPECT_NEAR(copy->getPositionY(), cover.y + offsets[tag].y, 1e-3);
        }
        // Asked again: the copies are made anew, never piled up.
        lm()->setLocalizedStringNotKey(text, "Salut");
        // Four and not eight: the copies of the first call are gone, and the new ones carry the
        // new text.
        EXPECT_EQ(text->getChildrenCount(), 4);
        EXPECT_EQ(dynamic_cast<Text*>(text->getChildByTag(3))->getString(), "Salut");
    }
    // A plain widget without outline or children stays alone in every language.
    select(2);
    Text* plain = Text::create("", "Arial", 20);
    lm()->setLocalizedStringNotKey(plain, "x");
    EXPECT_EQ(plain->getChildrenCount(), 0);
    lm()->setLocalizedString(static_cast<Text*>(nullptr), "hello");
}

TEST_F(GameCoreTest, EnableButtonReenablesTheSender) {
    engine::ui::Widget* button = engine::ui::Widget::create();
    button->setEnabled(false);
    gm()->enableButton(button);
    EXPECT_TRUE(button->isEnabled());
    gm()->enableButton(nullptr);
    gm()->enableButton(engine::Node::create());  // not a widget: ignored
}
