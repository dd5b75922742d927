// Title: the ways out of the game. The exit popup that the back key opens on
// the bare title, the exit and update actions of the poll's notices, and the
// buttons that open outside pages: the store page, the community pages, the
// maker's social and video pages and the cross-promoted game. Every link goes
// to the host through GameSharing::openURL; the title stays as it is.
//
// The addresses are machine settings (local.cfg or MOSSBRAND_LINK_...), with
// placeholders of our own on a name reserved for examples until a machine
// names the real pages. An empty setting opens nothing and says so.
#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "net/GameSharing.h"
#include "platform/LocalConfig.h"
#include "render/Sprite.h"
#include "title/Title.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
struct LinkSetting {
    Title::Link link;
    const char* key;
    const char* placeholder;
};
// One for each Title::Link.
const LinkSetting kLinks[] = {
    {Title::kStorePage, "link_store_page", "https://store.mossbrand.example/mossbrand"},
    {Title::kCommunityPage, "link_community_page", "https://community.mossbrand.example/ko"},
    {Title::kChatInvitation, "link_chat_invitation", "https://chat.mossbrand.example/invite/mossbrand"},
    {Title::kChatChannel, "link_chat_channel", "https://chat.mossbrand.example/channels/mossbrand/general"},
    {Title::kSocialPage, "link_social_page", "https://social.mossbrand.example/quorvel"},
    {Title::kVideoChannel, "link_video_channel", "https://video.mossbrand.example/quorvel"},
    {Title::kOtherGame, "link_other_game", "https://store.mossbrand.example/quorvel-skyward"},
};

// The exit popup's buttons rise into place and fade in, "no" first.
constexpr float kRise = 100;
constexpr float kRiseSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.4f;
constexpr float kNoDelay = 0.5f;
constexpr float kYesDelay = 1.2f;
constexpr float kTrollScale = 2;
// The cross promotion's box sits this far above the middle of its popup; the picture fills 70 % of its width.
constexpr float kCrossBoxRise = 250;
constexpr float kCrossPictureShare = 0.7f;

const LinkSetting* linkEntry(Title::Link link) {
    for (const LinkSetting& entry : kLinks)
        if (entry.link == link) return &entry;
    return nullptr;
}

void enterLater(Node* button, float delay) {
    if (!button) return;
    button->setOpacity(0);
    button->setPositionY(button->getPositionY() - kRise);
    button->runAction(Sequence::create(DelayTime::create(delay), MoveBy::create(kRiseSeconds, Vec2(0, kRise))));
    button->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(kFadeInSeconds)));
}
}  // namespace

const char* Title::linkSetting(Link link) {
    const LinkSetting* entry = linkEntry(link);
    return entry ? entry->key : "";
}

std::string Title::linkAddress(Link link) {
    const LinkSetting* entry = linkEntry(link);
    if (!entry) return "";
    return LocalConfig::getInstance()->getString(entry->key, entry->placeholder);
}

void Title::openLink(Link link) {
    const std::string address = linkAddress(link);
    if (address.empty()) {
        log("Title: no address in the setting \"%s\"; nothing opened", linkSetting(link));
        return;
    }
    GameSharing::openURL(address);
}

// ---------------------------------------------------------------- exit popup

void Title::showExitPopup() {
    Node* popup = openPopup("ExitPopup.csb", "exitPopup", kSmallPopupZOrder, false);
    if (!popup) return;
    if (ui::Widget* no = layout.onClick(popup, "btnNo", [this](Ref*) { closePopup(); })) {
        layout.setText(no, "lbl", "no");
        enterLater(no, kNoDelay);
    }
    if (ui::Widget* yes = layout.onClick(popup, "btnYes", [this](Ref*) { onExitClick(); })) {
        layout.setText(yes, "lbl", "yes");
        enterLater(yes, kYesDelay);
    }
    if (Sprite* troll = Sprite::createWithSpriteFrameName("trollStand0.png")) {
        popup->addChild(troll);
        troll->setAnchorPoint(Vec2(0.5f, 0));
        troll->setScale(kTrollScale);
        troll->setPosition(popup->getContentSize().width / 2, popup->getContentSize().height / 2);
        GameManager::getInstance()->runAnimation(troll, "trollAttack", true, false);
    }
    layout.setText(popup, "lblAsk", "exit game");
}

// Everything the player keeps is in the settings store already.
void Title::onExitClick() { GameManager::getInstance()->exitGame(); }

void Title::onUpdateClick() { openLink(kStorePage); }

// ---------------------------------------------------------------- community and social links

void Title::onCommunityClick() {
    if (LanguageManager::getInstance()->getLanguageType() == kCommunityLanguage)
        openLink(kCommunityPage);
    else
        showDiscordPopup();
}

void Title::showDiscordPopup() {
    Node* popup = openPopup("DiscordPopup.csb", "discordPopup", kSmallPopupZOrder, false);
    if (!popup) return;
    for (const char* close : {"btnBlock", "btnClose"}) layout.onClick(popup, close, [this](Ref*) { closePopup(); });
    // The popup stays open after a link.
    if (ui::Widget* invite = layout.onClick(popup, "btnInvitation", [this](Ref*) { onDiscordInvitationClick(); }))
        layout.setText(invite, "lbl", "invitation");
    if (ui::Widget* open = layout.onClick(popup, "btnOpen", [this](Ref*) { onDiscordOpenClick(); }))
        layout.setText(open, "lbl", "open");
}

void Title::onDiscordInvitationClick() { openLink(kChatInvitation); }
void Title::onDiscordOpenClick() { openLink(kChatChannel); }
void Title::onFacebookClick() { openLink(kSocialPage); }
void Title::onYoutubeChannelClick() { openLink(kVideoChannel); }

// ---------------------------------------------------------------- cross promotion

void Title::onCrossClick() {
    Node* box = openConfirmBox("game by quorvel", [this] { goToCross(); });
    if (!box) return;
    const Vec2 at(box->getContentSize().width / 2, box->getContentSize().height / 2 + kCrossBoxRise);
    Sprite* frame = Sprite::createWithSpriteFrameName("uiBox.png");
    if (frame) {
        box->addChild(frame);
        frame->setPosition(at);
    }
    if (crossSpriteName.empty()) {
        log("Title: no cross-promotion picture named");
        return;
    }
    Sprite* picture = Sprite::create(crossSpriteName);
    if (!picture) return;
    box->addChild(picture);
    picture->setPosition(at);
    const float width = picture->getContentSize().width;
    if (frame && width > 0) picture->setScale(kCrossPictureShare * frame->getContentSize().width / width);
}

void Title::goToCross() { openLink(kOtherGame); }
