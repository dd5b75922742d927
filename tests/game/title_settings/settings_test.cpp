// The settings popup: the two switches by stored volume, the identity lines,
// the community button by language, the network reset (its question, the
// keys, the store on disk before the restart, the name asked for afterwards),
// the restore (record, sign-in, the wait the poll ends) and the rename (its
// price, taken only when the server accepts the name). Also the options
// popup, which carries the same switches and which no button opens.
#include <chrono>
#include <optional>

#include "../title/TitleFixture.h"
#include "ui/LayoutLoader.h"
#include "audio/AudioEngine.h"
#include "common/Intro.h"
#include "common/QuilLabel.h"
#include "ui/ImageView.h"

namespace {

class TitleSettingsTest : public TitleTest {
protected:
    // A returning player's title with the settings popup open.
    engine::Node* openSettings(const std::map<std::string, std::string>& record = {}) {
        const loopback::PlayerRecords::Record added = server.players().add("Ann", record);
        id = added.id;
        storeKey::set(storeKey::kPlayerName, "Ann");
        storeKey::set(storeKey::kSavedId, id);
        storeKey::set(storeKey::kRecordId, added.rid);
        openTitle();
        // The first record query is answered (it stores the server's gems) before the test acts.
        EXPECT_TRUE(waitFor([&] { return tsm()->isInitUserDataReceived; }));
        EXPECT_TRUE(settle());
        title->onSettingClick();
        return settings();
    }
    engine::Node* settings() { return title->getChildByName("settingPopup"); }
    std::string textOf(engine::Node* root, const std::string& name) { return LayoutLookup::nodeText(find(root, name)); }
    std::string buttonText(const char* button) { return textOf(find(settings(), button), "lbl"); }
    std::string icon(const char* button) {
        auto* image = dynamic_cast<engine::ui::ImageView*>(find(find(settings(), button), "img"));
        return image ? image->getTextureFile() : "";
    }
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    std::string id;
};

// ---------------------------------------------------------------- switches

enum class Stored { Absent, Zero, Half, One, NotANumber };
struct SwitchCase {
    const char* label;
    Stored stored;
    int presses;
    bool on;                       // the state shown after the presses
    std::optional<float> written;  // what the store holds then (none: nothing written)
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.label; }

struct Switch {
    const char* button;
    const char* key;
    const char* onText;
    const char* offText;
    const char* onIcon;
    const char* offIcon;
};
const Switch kMusic{"btnMusic", "MusicVolumn", "music on", "music off", "iconMusic.png", "iconMusicOff.png"};
const Switch kSound{"btnSound", "SoundVolumn", "effect on", "effect off", "iconSound.png", "iconSoundOff.png"};

class SettingSwitchTest : public TitleSettingsTest,
                          public ::testing::WithParamInterface<std::tuple<bool, SwitchCase>> {};

// Any stored volume but exactly 0 is on, a text that is no number too; a press writes 0 or 1 only.
TEST_P(SettingSwitchTest, TheSwitchFollowsItsStoredVolume) {
    const bool music = std::get<0>(GetParam());
    const SwitchCase& c = std::get<1>(GetParam());
    const Switch& s = music ? kMusic : kSound;
    switch (c.stored) {
        case Stored::Absent: break;
        case Stored::Zero: store()->setFloatForKey(s.key, 0); break;
        case Stored::Half: store()->setFloatForKey(s.key, 0.5f); break;
        case Stored::One: store()->setFloatForKey(s.key, 1); break;
        case Stored::NotANumber: store()->setStringForKey(s.key, "loud"); break;
    }
    ASSERT_NE(openSettings(), nullptr);
    for (int i = 0; i < c.presses; ++i) tapWidget(find(settings(), s.button));
    EXPECT_EQ(buttonText(s.button), text(c.on ? s.onText : s.offText));
    EXPECT_EQ(icon(s.button), c.on ? s.onIcon : s.offIcon);
    if (c.written) {
        EXPECT_EQ(store()->getFloatForKey(s.key, -1), *c.written);
    }
    // The other switch is untouched.
    const Switch& other = music ? kSound : kMusic;
    EXPECT_EQ(buttonText(other.button), text(other.onText));
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, SettingSwitchTest,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(SwitchCase{"AbsentIsOn", Stored::Absent, 0, true, std::nullopt},
                                         SwitchCase{"AbsentPressedOnce", Stored::Absent, 1, false, 0.0f},
                                         SwitchCase{"ZeroIsOff", Stored::Zero, 0, false, std::nullopt},
                                         SwitchCase{"ZeroPressedOnce", Stored::Zero, 1, true, 1.0f},
                                         SwitchCase{"ZeroPressedTwice", Stored::Zero, 2, false, 0.0f},
                                         SwitchCase{"HalfIsOn", Stored::Half, 0, true, std::nullopt},
                                         SwitchCase{"HalfPressedOnce", Stored::Half, 1, false, 0.0f},
                                         SwitchCase{"OnePressedTwice", Stored::One, 2, true, 1.0f},
                                         SwitchCase{"TextIsOn", Stored::NotANumber, 0, true, std::nullopt},
                                         SwitchCase{"TextPressedOnce", Stored::NotANumber, 1, false, 0.0f})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) ? "Music_" : "Sound_") + std::get<1>(info.param).label;
    });

// The title music plays from the start; the music switch silences it at once and brings it back at full volume.
TEST_F(TitleSettingsTest, TheMusicSwitchReachesThePlayingMusic) {
    store()->setFloatForKey("MusicVolumn", 0.3f);
    ASSERT_NE(openSettings(), nullptr);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    ASSERT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.3f);
    clearAudioCalls();
    tapWidget(find(settings(), "btnMusic"));
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    tapWidget(find(settings(), "btnMusic"));
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"volume 0.000000", "volume 1.000000"}));
    // The effects switch leaves the music alone.
    tapWidget(find(settings(), "btnSound"));
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
}

// ---------------------------------------------------------------- identities and buttons

TEST_F(TitleSettingsTest, TheIdentityLinesShowTheAccount) {
    gm()->playerGPSID = "g:ann";
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_EQ(textOf(settings(), "lblGPSID"), "PLAY ID: [g:ann]");
    EXPECT_EQ(textOf(settings(), "lblID"), "Game ID: " + id);
    EXPECT_EQ(textOf(settings(), "lblName"), "Name: Ann");
    EXPECT_EQ(textOf(settings(), "lblVersion"), "Version: 4.25");
    EXPECT_EQ(textOf(settings(), "lblTitle"), text("setting"));
    EXPECT_EQ(buttonText("btnNetworkReset"), text("network reset"));
    EXPECT_EQ(buttonText("btnRestore"), text("restore"));
    EXPECT_EQ(buttonText("btnRename"), text("rename"));
    EXPECT_EQ(buttonText("btnLanguage"), text("language"));
    // The poll writes its restore codes into the free line.
    title->settingLog("Restore code: 4");
    EXPECT_EQ(textOf(settings(), "lblLog"), "Restore code: 4");
    // The close button and the blocker close it.
    tapWidget(find(settings(), "btnClose"));
    EXPECT_EQ(settings(), nullptr);
}

TEST_F(TitleSettingsTest, WithoutSignInOrAccountTheLinesSaySo) {
    openTitle();  // a new player: the name popup is up
    title->onSettingClick();
    ASSERT_NE(settings(), nullptr);
    EXPECT_EQ(textOf(settings(), "lblGPSID"), "PLAY ID: []");
    EXPECT_EQ(textOf(settings(), "lblID"), "Game ID: -1");
    EXPECT_EQ(textOf(settings(), "lblName"), "Name: unknown");
}

class CommunityButtonTest : public TitleSettingsTest, public ::testing::WithParamInterface<int> {};

// Only Korean players get the community button; the social button never shows.
TEST_P(CommunityButtonTest, TheCommunityButtonShowsInKoreanOnly) {
    storeKey::set(storeKey::kSelectedLanguage, GetParam());
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_EQ(find(settings(), "btnCommunity")->isVisible(), GetParam() == 8);
    EXPECT_FALSE(find(settings(), "btnFacebook")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, CommunityButtonTest, ::testing::Values(8, 0, 9, 11));

// ---------------------------------------------------------------- network reset

TEST_F(TitleSettingsTest, TheNetworkResetAsksFirst) {
    ASSERT_NE(openSettings(), nullptr);
    tapWidget(find(settings(), "btnNetworkReset"));
    engine::Node* box = title->getChildByName("messageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(title->getPopup(), box);
    EXPECT_EQ(textOf(box, "lblDescription"), text("network reset warning"));
    // "yes" stands where the layout puts "no", and the other way round.
    engine::Node* authored = engine::ui::LayoutLoader::createNode("MessageBox.csb");
    EXPECT_EQ(find(box, "btnYes")->getPosition(), find(authored, "btnNo")->getPosition());
    EXPECT_EQ(find(box, "btnNo")->getPosition(), find(authored, "btnYes")->getPosition());
    EXPECT_EQ(textOf(find(box, "btnYes"), "lbl"), text("yes"));
    tapWidget(find(box, "btnNo"));
    EXPECT_EQ(title->getChildByName("messageBox"), nullptr);
    EXPECT_EQ(title->getPopup(), settings());
    EXPECT_EQ(storeKey::get(storeKey::kSavedId), id);
}

// The eight keys, on disk before the restart (the background save is held off here, so only a flush writes);
// the next title asks for a name.
TEST_F(TitleSettingsTest, TheNetworkResetForgetsTheAccountAndStartsAgain) {
    storeKey::set(storeKey::kServerSlot, 1);  // chosen on the first run
    storeKey::set(storeKey::kPvp6Trophy, 1333);
    storeKey::set(storeKey::kPvp12Trophy, 999);
    storeKey::set(storeKey::kBattleTutorialDone, true);
    storeKey::set(storeKey::kIdExistCheckDone, true);
    storeKey::set(storeKey::kCoin, 4321);
    ASSERT_NE(openSettings(), nullptr);
    ASSERT_FALSE(storeKey::get(storeKey::kFirstLaunch));  // the title's start cleared it
    tapWidget(find(settings(), "btnNetworkReset"));
    holdBackgroundSaves();
    tapWidget(find(title->getChildByName("messageBox"), "btnYes"));

    EXPECT_EQ(storeKey::get(storeKey::kSavedId), "-1");
    EXPECT_EQ(storeKey::get(storeKey::kPlayerName), "");
    EXPECT_EQ(storeKey::get(storeKey::kRecordId), "_");
    EXPECT_EQ(storeKey::get(storeKey::kPvp6Trophy), 1000);
    EXPECT_EQ(storeKey::get(storeKey::kPvp12Trophy), 1000);
    EXPECT_FALSE(storeKey::get(storeKey::kBattleTutorialDone));
    EXPECT_TRUE(storeKey::get(storeKey::kFirstLaunch));
    EXPECT_FALSE(storeKey::get(storeKey::kIdExistCheckDone));
    EXPECT_EQ(storeKey::get(storeKey::kCoin), 4321);  // the progress stays
    EXPECT_TRUE(store()->waitForWrites(std::chrono::seconds(10)));
    EXPECT_EQ(gm()->titleLayer, nullptr);

    // At once a new intro, then a new title that asks for a name.
    h.frames(1);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_GT(running->getChildrenCount(), 0u);
    EXPECT_NE(dynamic_cast<Intro*>(running->getChildren().at(0)), nullptr);
    ASSERT_NE(nextTitle(), nullptr);
    EXPECT_NE(namePopup(), nullptr);
    EXPECT_EQ(title->nameHandleState, Title::kNameIdle);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requestsFor("/checkVersion").size() == 1u);  // the returning visit's only, none since
}

// ---------------------------------------------------------------- restore

TEST_F(TitleSettingsTest, TheRestoreFetchesTheRecordSignsInAndWaits) {
    ASSERT_NE(openSettings({{"gold", "777"}}), nullptr);
    engine::HostActivity::getInstance()->clearCalls();
    title->pause();  // the poll runs only when the test says
    const size_t before = requestsFor("/mb/getuserdata/").size();
    tapWidget(find(settings(), "btnRestore"));
    EXPECT_TRUE(storeKey::get(storeKey::kBattleDataInvalidate));
    EXPECT_TRUE(title->isAllUserDataRequested);
    EXPECT_EQ(engine::HostActivity::getInstance()->getCalls("signIn").size(), 1u);
    EXPECT_NE(title->getChildByName("btnIndicator"), nullptr);
    ASSERT_TRUE(settle());
    const auto asked = requestsFor("/mb/getuserdata/");
    ASSERT_EQ(asked.size(), before + 1);
    EXPECT_EQ(asked.back().form.at("gold"), "1");
    EXPECT_EQ(asked.back().form.at("hdck"), "1");
    EXPECT_EQ(storeKey::get(storeKey::kCoin), 777);
    EXPECT_TRUE(title->isAllUserDataArrived);
    EXPECT_NE(title->getChildByName("btnIndicator"), nullptr);  // until the poll says so
    title->resume();
    h.advance(0.1);
    EXPECT_EQ(title->getChildByName("btnIndicator"), nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{text("restore complete")});
    EXPECT_NE(settings(), nullptr);  // the popup stays
}

// ---------------------------------------------------------------- rename

struct RenameCase {
    const char* label;
    int gems;
    bool opens;     // the name popup opens
    bool taken;     // the server refuses the name
    int gemsAfter;  // after the poll has handled the answer
    const char* error = nullptr;  // the server answers this refusal of its limits instead
};
void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.label; }

class RenameTest : public TitleSettingsTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTest, TheRenameCostsItsPriceOnlyWhenTheServerTakesTheName) {
    const RenameCase& c = GetParam();
    server.players().add("Bea");
    storeKey::set(storeKey::kGem, c.gems);
    ASSERT_NE(openSettings({{"gem", std::to_string(c.gems)}}), nullptr);  // the first record query stores the gems
    ASSERT_EQ(gm()->getGem(), c.gems);
    tapWidget(find(settings(), "btnRename"));
    if (!c.opens) {
        EXPECT_EQ(namePopup(), nullptr);
        EXPECT_FALSE(title->isRename);
        EXPECT_EQ(toasts(), std::vector<std::string>{text("not enough gems")});
        return;
    }
    ASSERT_NE(namePopup(), nullptr);
    EXPECT_TRUE(title->isRename);
    EXPECT_TRUE(find(namePopup(), "btnClose")->isVisible());
    if (c.error) server.script("/mb/rename/", loopback::HttpReply::json(std::string("{\"error\":\"") + c.error + "\"}"));
    typeInto("tfName", c.taken ? "Bea" : "Ann Two");
    tapWidget(find(namePopup(), "btnOk"));
    // The answer comes with the game's clock held; the poll then handles it on game time.
    ASSERT_TRUE(harness::waitHeld([&] { return title->renameHandleState == Title::kRenameAnswered; }));
    ASSERT_TRUE(h.framesUntil([&] { return title->renameHandleState == Title::kRenameHandled; }, 2));
    ASSERT_TRUE(settle());
    h.advance(0.2);
    EXPECT_EQ(gm()->getGem(), c.gemsAfter);
    if (c.taken || c.error) {
        EXPECT_EQ(toasts(), std::vector<std::string>{text(c.error ? "network retry" : "same name exist")});
        EXPECT_NE(namePopup(), nullptr);  // for another try
        EXPECT_EQ(storeKey::get(storeKey::kPlayerName), "Ann");
        return;
    }
    EXPECT_EQ(storeKey::get(storeKey::kPlayerName), "Ann Two");
    EXPECT_EQ(namePopup(), nullptr);
    // The new gem count went to the server.
    loopback::PlayerRecords::Record record;
    ASSERT_TRUE(server.players().find(id, record));
    EXPECT_EQ(record.fields["gem"], std::to_string(c.gemsAfter));
}

INSTANTIATE_TEST_SUITE_P(Prices, RenameTest,
                         ::testing::Values(RenameCase{"OneGemShort", 99, false, false, 99},
                                           RenameCase{"ExactlyThePrice", 100, true, false, 0},
                                           RenameCase{"NameTaken", 150, true, true, 150},
                                           RenameCase{"TooManyRequests", 150, true, false, 150, "too many requests"}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- options popup

TEST_F(TitleSettingsTest, TheOptionsPopupFlipsItsSwitches) {
    store()->setFloatForKey("SoundVolumn", 0.5f);
    store()->setFloatForKey("MusicVolumn", 0);
    signUpReturningPlayer();
    openTitle();
    title->onOptionClick();
    engine::Node* popup = title->getChildByName("optionPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(title->getPopup(), popup);
    auto label = [&](const char* name) {
        auto* glyphs = dynamic_cast<QuilLabel*>(popup->getChildByName(name));
        return glyphs ? glyphs->getString() : std::string("(none)");
    };
    EXPECT_EQ(label("effect"), text("effect on"));
    EXPECT_EQ(label("music"), text("music off"));
    title->onEffectClick();
    EXPECT_EQ(store()->getFloatForKey("SoundVolumn", -1), 0.0f);
    EXPECT_EQ(label("effect"), text("effect off"));
    title->onEffectClick();
    EXPECT_EQ(store()->getFloatForKey("SoundVolumn", -1), 1.0f);
    title->onMusicClick();
    EXPECT_EQ(store()->getFloatForKey("MusicVolumn", -1), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(label("music"), text("music on"));
    // The back key closes it; the changes are stored already.
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(title->getChildByName("optionPopup"), nullptr);
    EXPECT_EQ(store()->getFloatForKey("MusicVolumn", -1), 1.0f);
}

// ---------------------------------------------------------------- layouts

// Every layout of these screens ships with the widget names they look up.
TEST_F(TitleSettingsTest, TheScreensLayoutsCarryTheirWidgets) {
    struct Layout {
        const char* file;
        std::vector<const char*> widgets;
    };
    const Layout layouts[] = {
        {"Setting.csb",
         {"lblTitle", "btnBlock", "btnClose", "btnMusic", "btnSound", "btnNetworkReset", "btnRestore", "btnRename",
          "btnCommunity", "btnFacebook", "lblGPSID", "btnLanguage", "lblVersion", "lblID", "lblName", "lblLog"}},
        {"LanguagePopup.csb",
         {"btnKorean", "btnEnglish", "btnRussian", "btnFrench", "btnSpanish", "btnGerman", "btnTurkish", "btnJapanese",
          "btnPt", "imgCheck", "btnOk", "lblTitle", "btnBlock"}},
        {"ServerSelect.csb", {"lblTitle", "lblDescription", "btn0", "btn1", "btnOk", "btnMoveServer", "imgCheck"}},
        {"ExitPopup.csb", {"btnNo", "btnYes", "lblAsk"}},
        {"DiscordPopup.csb", {"btnBlock", "btnClose", "btnInvitation", "btnOpen"}},
    };
    for (const Layout& layout : layouts) {
        engine::Node* root = engine::ui::LayoutLoader::createNode(layout.file);
        ASSERT_NE(root, nullptr) << layout.file;
        for (const char* widget : layout.widgets) EXPECT_NE(find(root, widget), nullptr) << layout.file << ": " << widget;
    }
    // The buttons that carry a label, the switches their icon too.
    const std::pair<const char*, std::vector<const char*>> labelled[] = {
        {"Setting.csb", {"btnMusic", "btnSound", "btnNetworkReset", "btnRestore", "btnRename", "btnLanguage"}},
        {"LanguagePopup.csb", {"btnKorean", "btnEnglish", "btnRussian", "btnFrench", "btnSpanish", "btnGerman",
                               "btnTurkish", "btnJapanese", "btnPt", "btnOk"}},
        {"ServerSelect.csb", {"btn0", "btn1", "btnOk", "btnMoveServer"}},
        {"ExitPopup.csb", {"btnNo", "btnYes"}},
        {"DiscordPopup.csb", {"btnInvitation", "btnOpen"}},
    };
    for (const auto& [file, buttons] : labelled) {
        engine::Node* root = engine::ui::LayoutLoader::createNode(file);
        for (const char* button : buttons) EXPECT_NE(find(find(root, button), "lbl"), nullptr) << file << ": " << button;
    }
    engine::Node* setting = engine::ui::LayoutLoader::createNode("Setting.csb");
    for (const char* button : {"btnMusic", "btnSound"}) EXPECT_NE(find(find(setting, button), "img"), nullptr);
    engine::Node* languages = engine::ui::LayoutLoader::createNode("LanguagePopup.csb");
    for (int tag = 0; tag < 9; ++tag)
        EXPECT_EQ(find(languages, Title::kLanguageChoices[tag].button)->getTag(), tag);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* frame : {"iconMusic.png", "iconMusicOff.png", "iconSound.png", "iconSoundOff.png",
                              "trollStand0.png", "verticalScrollBackground.png"})
        EXPECT_NE(frames->getSpriteFrameByName(frame), nullptr) << frame;
    EXPECT_NE(engine::AnimationCache::getInstance()->getAnimation("trollAttack"), nullptr);
}

}  // namespace
