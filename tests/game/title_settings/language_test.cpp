// The language popup: the check mark on the language in use (the device's
// when nothing is stored), the labels each in its own language, a choice and
// OK (stored, on disk, and every screen built again in that language), OK
// without a choice, and a stored number that is none of the nine.
#include <chrono>

#include "../title/TitleFixture.h"
#include "ui/LayoutLoader.h"
#include "common/QuilLabel.h"
#include "ui/Text.h"

namespace {

const char* const kColumns[] = {"english", "korean", "russian", "spanish", "french", "german", "turkish", "japanese",
                                "pt"};

// A sheet whose every cell says its key and column ("korean@pt"), for the keys the popup and the title's
// play button read.
std::string fixtureSheet() {
    std::string sheet = "key";
    for (const char* column : kColumns) sheet += std::string(",") + column;
    sheet += "\r\n";
    for (const char* key : {"korean", "english", "russian", "french", "spanish", "german", "turkish", "japanese",
                            "portuguese", "ok", "language", "play"}) {
        sheet += key;
        for (const char* column : kColumns) sheet += std::string(",") + key + "@" + column;
        sheet += "\r\n";
    }
    return sheet;
}

class TitleLanguageTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        LanguageManager::getInstance()->loadLanguageSheetFromString(fixtureSheet());
        signUpReturningPlayer();
        storeKey::set(storeKey::kServerSlot, 1);  // chosen on the first run
    }
    engine::Node* openLanguages() {
        if (!title) openTitle();
        title->onLanguageClick();
        return popup();
    }
    engine::Node* popup() { return title->getChildByName("languagePopup"); }
    engine::Node* check() { return find(popup(), "imgCheck"); }
    engine::Node* button(int tag) { return find(popup(), Title::kLanguageChoices[tag].button); }
    // The check mark stands on the button: the same place in the popup.
    bool checkOn(int tag) { return check()->getPosition() == button(tag)->getPosition(); }
    int stored() { return engine::UserDefault::getInstance()->getIntegerForKey("SelectedLanguage", -99); }
};

struct DeviceCase {
    const char* label;
    int device;
    int checkedTag;
    int storedNumber;
};
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.label; }

class DeviceLanguageTest : public TitleLanguageTest, public ::testing::WithParamInterface<DeviceCase> {};

// Nothing stored: the device's language when the game follows it, else English; from now on it is stored.
TEST_P(DeviceLanguageTest, TheFirstOpeningMarksAndStoresTheLanguageInUse) {
    host.setDeviceLanguage(GetParam().device);
    ASSERT_EQ(stored(), -99);
    ASSERT_NE(openLanguages(), nullptr);
    EXPECT_EQ(popup()->getTag(), -1);
    EXPECT_TRUE(checkOn(GetParam().checkedTag));
    EXPECT_EQ(stored(), GetParam().storedNumber);
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceLanguageTest,
                         ::testing::Values(DeviceCase{"Portuguese", 11, 1, 0},  // the game does not follow it
                                           DeviceCase{"Korean", 8, 0, 8}, DeviceCase{"Turkish", 15, 6, 15},
                                           DeviceCase{"English", 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// Each button reads its own language's column, whatever language is in use; most take the font "arial".
TEST_F(TitleLanguageTest, EachLabelIsInItsOwnLanguage) {
    storeKey::set(storeKey::kSelectedLanguage, 4);  // German in use
    ASSERT_NE(openLanguages(), nullptr);
    const char* const columns[] = {"korean", "english", "russian", "french", "spanish", "german", "turkish",
                                   "japanese", "pt"};
    for (int tag = 0; tag < 9; ++tag) {
        const Title::LanguageChoice& choice = Title::kLanguageChoices[tag];
        EXPECT_EQ(button(tag)->getTag(), tag);
        auto* label = dynamic_cast<engine::ui::Text*>(find(button(tag), "lbl"));
        ASSERT_NE(label, nullptr) << choice.button;
        EXPECT_EQ(label->getString(), std::string(choice.label) + "@" + columns[tag]) << choice.button;
        if (choice.arial) {
            EXPECT_EQ(label->getFontName(), "arial") << choice.button;
        }
    }
    EXPECT_EQ(LayoutLookup::nodeText(find(popup(), "lblTitle")), "language@german");
    EXPECT_EQ(LayoutLookup::nodeText(find(find(popup(), "btnOk"), "lbl")), "ok@german");
    EXPECT_TRUE(checkOn(5));
    EXPECT_EQ(stored(), 4);
}

struct ChoiceCase {
    int tag;
    int number;
};
class LanguageChoiceTest : public TitleLanguageTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoiceTest, AChoiceIsStoredByItsNumber) {
    ASSERT_NE(openLanguages(), nullptr);
    tapWidget(button(GetParam().tag));
    EXPECT_EQ(popup()->getTag(), GetParam().tag);
    EXPECT_TRUE(checkOn(GetParam().tag));
    tapWidget(find(popup(), "btnOk"));
    EXPECT_EQ(stored(), GetParam().number);
    EXPECT_EQ(gm()->titleLayer, nullptr);  // restarting
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageChoiceTest,
                         ::testing::Values(ChoiceCase{0, 8}, ChoiceCase{1, 0}, ChoiceCase{2, 7}, ChoiceCase{3, 2},
                                           ChoiceCase{4, 5}, ChoiceCase{5, 4}, ChoiceCase{6, 15}, ChoiceCase{7, 9},
                                           ChoiceCase{8, 11}),
                         [](const auto& info) { return "Tag" + std::to_string(info.param.tag); });

// The last press counts; OK stores it, on disk before the restart, and the title comes back in that language.
TEST_F(TitleLanguageTest, OkAfterAChoiceRestartsInThatLanguage) {
    openTitle();
    title->onSettingClick();
    tapWidget(find(title->getChildByName("settingPopup"), "btnLanguage"));
    ASSERT_NE(popup(), nullptr);
    tapWidget(button(6));
    tapWidget(button(8));
    EXPECT_TRUE(checkOn(8));
    holdBackgroundSaves();
    tapWidget(find(popup(), "btnOk"));
    EXPECT_EQ(stored(), 11);
    EXPECT_TRUE(engine::UserDefault::getInstance()->waitForWrites(std::chrono::seconds(10)));
    EXPECT_TRUE(title->popupArray.empty());
    ASSERT_NE(nextTitle(), nullptr);
    QuilLabel* play = nullptr;
    for (engine::Node* child : find(title->titleLayer, "btnPlay")->getChildren())
        if (auto* label = dynamic_cast<QuilLabel*>(child)) play = label;
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getString(), "play@pt");
}

TEST_F(TitleLanguageTest, OkWithoutAChoiceOnlyCloses) {
    storeKey::set(storeKey::kSelectedLanguage, 2);
    ASSERT_NE(openLanguages(), nullptr);
    tapWidget(find(popup(), "btnOk"));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(gm()->titleLayer, title);
    h.frames(2);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), title->getParent());
}

// The blocker closes the popup and drops the pending choice.
TEST_F(TitleLanguageTest, TheBlockerDropsAPendingChoice) {
    ASSERT_NE(openLanguages(), nullptr);
    tapWidget(button(3));
    harness::tap(engine::Vec2(40, 40));  // the blocker covers the screen around the popup
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(stored(), 0);
    ASSERT_NE(openLanguages(), nullptr);
    EXPECT_EQ(popup()->getTag(), -1);
    EXPECT_TRUE(checkOn(1));
}

// A stored number that is none of the nine: the mark stays where the layout has it.
TEST_F(TitleLanguageTest, AnUnknownStoredNumberLeavesTheMarkAlone) {
    storeKey::set(storeKey::kSelectedLanguage, 3);
    const engine::Vec2 authored =
        find(engine::ui::LayoutLoader::createNode("LanguagePopup.csb"), "imgCheck")->getPosition();
    ASSERT_NE(openLanguages(), nullptr);
    EXPECT_EQ(check()->getPosition(), authored);
    for (int tag = 0; tag < 9; ++tag) EXPECT_FALSE(checkOn(tag)) << tag;
}

}  // namespace
