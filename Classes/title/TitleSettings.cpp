// Title: the settings popup (music and effect switches, the player's
// identities, network reset, restore, rename, and the ways to the language
// popup and the community link) and the small options popup that carries the
// same two switches, built in code, which no button opens.
//
// A volume of exactly 0 is off, any other stored value on (a stored text that
// is no number reads as the default, 1: on); a switch stores 0 or 1 only.
#include <cstdio>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Layer.h"
#include "common/QuilLabel.h"
#include "common/StoreKeys.h"
#include "net/GameSharing.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Widget.h"
#include "common/TextColours.h"

using namespace engine;

namespace {
constexpr int kButtonSound = 5;
constexpr int kArenaStartTrophies = 1000;
const char* const kUnknownName = "unknown";

std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }
float flipped(float volume) { return volume == 0 ? 1.0f : 0.0f; }

// The two switches of the settings popup and their states.
struct SettingSwitch {
    const char* button;
    float (GameManager::*volume)() const;
    const char* onKey;
    const char* offKey;
    const char* onIcon;
    const char* offIcon;
};
const SettingSwitch kSettingSwitches[] = {
    {"btnMusic", &GameManager::getMusicVolumn, "music on", "music off", "iconMusic.png", "iconMusicOff.png"},
    {"btnSound", &GameManager::getSoundVolumn, "effect on", "effect off", "iconSound.png", "iconSoundOff.png"},
};

// The two switches of the options popup.
struct OptionSwitch {
    const char* label;  // the name of its label among the popup's children
    float dx;           // from the middle of the screen
    float (GameManager::*volume)() const;
    void (GameManager::*setVolume)(float);
    const char* onKey;
    const char* offKey;
    void (Title::*onClick)();
};
const OptionSwitch kOptionSwitches[] = {
    {"effect", -300, &GameManager::getSoundVolumn, &GameManager::setSoundVolumn, "effect on", "effect off",
     &Title::onEffectClick},
    {"music", 300, &GameManager::getMusicVolumn, &GameManager::setMusicVolumn, "music on", "music off",
     &Title::onMusicClick},
};
// The heading stands on the parchment, the switches' captions on the light small buttons.
const Color3B kOptionHeadingColor = textColour::kOnLight, kOptionTextColor = textColour::kOnLight;
constexpr float kOptionSwitchY = -100;
constexpr float kOptionHeadingY = 300;
const Size kOptionSwitchSize(500, 200);

// Flips one switch of the open options popup: the stored volume and the label's text. No sound is played.
void flipOption(PageBase* page, const OptionSwitch& option) {
    GameManager* gm = GameManager::getInstance();
    const float volume = (gm->*option.volume)();
    Node* popup = page->getPopup();
    auto* label = dynamic_cast<QuilLabel*>(popup ? popup->getChildByName(option.label) : nullptr);
    (gm->*option.setVolume)(flipped(volume));
    if (label) label->setString(text(volume == 0 ? option.onKey : option.offKey));
}
}  // namespace

// ---------------------------------------------------------------- settings popup

void Title::onSettingClick() {
    Node* popup = openPopup("Setting.csb", "settingPopup", kSmallPopupZOrder, false);
    if (!popup) return;
    layout.setText(popup, "lblTitle", "setting");
    for (const char* close : {"btnBlock", "btnClose"}) layout.onClick(popup, close, [this](Ref*) { closePopup(); });
    layout.onClick(popup, "btnMusic", [this](Ref*) { onMusicInSettingClick(); });
    layout.onClick(popup, "btnSound", [this](Ref*) { onSoundClick(); });
    struct Action {
        const char* button;
        const char* key;
        void (Title::*handler)();
    };
    static const Action kActions[] = {{"btnNetworkReset", "network reset", &Title::onNetworkResetClick},
                                      {"btnRestore", "restore", &Title::onRestoreClick},
                                      {"btnRename", "rename", &Title::onRenameClick},
                                      {"btnLanguage", "language", &Title::onLanguageClick}};
    for (const Action& action : kActions) {
        auto handler = action.handler;
        if (ui::Widget* button = layout.onClick(popup, action.button, [this, handler](Ref*) { (this->*handler)(); }))
            layout.setText(button, "lbl", action.key);
    }
    const bool korean = LanguageManager::getInstance()->getLanguageType() == kCommunityLanguage;
    if (ui::Widget* community = layout.onClick(popup, "btnCommunity", [this](Ref*) { onCommunityClick(); }))
        community->setVisible(korean);
    if (ui::Widget* social = layout.onClick(popup, "btnFacebook", [this](Ref*) { onFacebookClick(); }))
        social->setVisible(false);

    GameManager* gm = GameManager::getInstance();
    std::string name = storeKey::get(storeKey::kPlayerName);
    if (name.empty()) name = kUnknownName;
    layout.setPlainText(popup, "lblGPSID", "PLAY ID: [" + gm->playerGPSID + "]");
    layout.setPlainText(popup, "lblVersion", std::string("Version: ") + gm->version);
    layout.setPlainText(popup, "lblID", "Game ID: " + storeKey::get(storeKey::kSavedId));
    layout.setPlainText(popup, "lblName", "Name: " + name);
    updateSettingPopup();
}

void Title::updateSettingPopup() {
    Node* popup = getChildByName("settingPopup");
    if (!popup) return;
    GameManager* gm = GameManager::getInstance();
    for (const SettingSwitch& entry : kSettingSwitches) {
        Node* button = layout.node(popup, entry.button);
        if (!button) continue;
        const bool on = (gm->*entry.volume)() != 0;
        layout.setText(button, "lbl", on ? entry.onKey : entry.offKey);
        if (auto* icon = dynamic_cast<ui::ImageView*>(layout.node(button, "img")))
            icon->loadTexture(on ? entry.onIcon : entry.offIcon, ui::TextureResType::PLIST);
    }
}

void Title::onMusicInSettingClick() {
    GameManager* gm = GameManager::getInstance();
    gm->setMusicVolumn(flipped(gm->getMusicVolumn()));  // the playing music follows at once
    updateSettingPopup();
}

void Title::onSoundClick() {
    GameManager* gm = GameManager::getInstance();
    gm->setSoundVolumn(flipped(gm->getSoundVolumn()));
    updateSettingPopup();
}

// ---------------------------------------------------------------- account actions

void Title::onNetworkResetClick() {
    openConfirmBox("network reset warning", [this] { onNetworkResetConfirmClick(); });
}

void Title::onNetworkResetConfirmClick() {
    // In this order; the progress on the device stays.
    storeKey::set(storeKey::kSavedId, "-1");
    storeKey::set(storeKey::kPlayerName, "");
    storeKey::set(storeKey::kRecordId, "_");  // one character: no record id
    storeKey::set(storeKey::kPvp6Trophy, kArenaStartTrophies);
    storeKey::set(storeKey::kPvp12Trophy, kArenaStartTrophies);
    storeKey::set(storeKey::kBattleTutorialDone, false);
    storeKey::set(storeKey::kFirstLaunch, true);
    storeKey::set(storeKey::kIdExistCheckDone, false);
    restartTheGame();  // which flushes the store first
}

void Title::onRestoreClick() {
    storeKey::set(storeKey::kBattleDataInvalidate, true);
    isAllUserDataRequested = true;
    TolvaneServerManager::getInstance()->getAllUserData();
    // The sign-in result leads to the poll's platform id check.
    GameSharing::signIn();
    // The poll hides it with "restore complete" once the record is in.
    showIndicator();
}

void Title::onRenameClick() {
    if (GameManager::getInstance()->getGem() < kRenamePrice) {
        showInstanceMessage(text("not enough gems"), 0);
        return;
    }
    // The poll takes the price only once the server has accepted the name.
    isRename = true;
    showRegisterName();
}

// ---------------------------------------------------------------- options popup

void Title::onOptionClick() {
    GameManager::getInstance()->playSoundEffect(kButtonSound, 1.0f, 0.0f);
    Layer* popup = Layer::create();
    addChild(popup);
    popup->setName("optionPopup");
    setAsPopup(popup);
    const Vec2 middle(size.width / 2, size.height / 2);

    if (ui::Button* backdrop = ui::Button::create("uiBox.png", "", "", ui::TextureResType::PLIST)) {
        popup->addChild(backdrop);
        backdrop->setPosition(middle);
        backdrop->setScale(20);
        backdrop->setOpacity(100);
        backdrop->setColor(Color3B::BLACK);
        backdrop->addClickEventListener([this](Ref*) { closePopup(); });
    }
    if (ui::ImageView* panel = ui::ImageView::create("verticalScrollBackground.png", ui::TextureResType::PLIST)) {
        panel->setScale9Enabled(true);
        popup->addChild(panel);
        panel->setPosition(middle);
        panel->setTouchEnabled(true);  // a touch on the panel does not reach the backdrop
    }
    if (QuilLabel* heading =
            QuilLabel::create(text("option"), 100, kOptionHeadingColor, true, false, QuilLabel::kAlignCenter, false)) {
        popup->addChild(heading);
        heading->setPosition(middle + Vec2(0, kOptionHeadingY));
    }
    GameManager* gm = GameManager::getInstance();
    for (const OptionSwitch& option : kOptionSwitches) {
        const Vec2 at = middle + Vec2(option.dx, kOptionSwitchY);
        if (ui::Button* button = ui::Button::create("uiBoxSmall.png", "", "", ui::TextureResType::PLIST)) {
            button->setScale9Enabled(true);
            button->setContentSize(kOptionSwitchSize);
            popup->addChild(button);
            button->setPosition(at);
            auto handler = option.onClick;
            button->addClickEventListener([this, handler](Ref*) { (this->*handler)(); });
        }
        const bool on = (gm->*option.volume)() != 0;
        if (QuilLabel* label = QuilLabel::create(text(on ? option.onKey : option.offKey), 60, kOptionTextColor, true,
                                                 false, QuilLabel::kAlignCenter, false)) {
            popup->addChild(label);
            label->setName(option.label);
            label->setPosition(at);
        }
    }
}

void Title::onEffectClick() { flipOption(this, kOptionSwitches[0]); }

void Title::onMusicClick() { flipOption(this, kOptionSwitches[1]); }
