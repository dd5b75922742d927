// The support offer: 1.5 s into a campaign stage (and a colosseum battle) the
// world offers three packs of troops. A pack is paid by a rewarded video, or
// in the colosseum by a golden ticket; the world spawns the granted pack at
// the map's support points at its next step. Also the HUD's resume from a
// popup and the watched video's hand-over to update.
#include <algorithm>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "core/Layer.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "common/StoreKeys.h"
#include "hud/HudLayer.h"
#include "net/GameSharing.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "common/TextColours.h"

using namespace engine;

namespace {

// Builds the offer as one popup layer over a paused world and routes each choice through the
// pressed widget's tag, which holds the pack number. showSupportOffer pauses the world;
// onResumeClick, reached from the backdrop, the close button and a paid ticket, closes the popup
// and resumes it, so the two must stay paired. A video choice only starts the video: videoDone
// later checks the manager's videoIndex and raises isVideoDone. A ticket grants the pack at once,
// with the same numbering, pack plus HelloWorld::kFirstSupportVideo.
constexpr int kOfferSound = 3;
// Language type 5 (spanish in the language table): its longer caption moves the pieces of a card.
constexpr int kSpanishLanguage = 5;
const Color3B kTitleGrey(45, 45, 45);
// The captions stand on the light small buttons.
const Color3B kTextGrey = textColour::kOnLight;

constexpr float kBackdropScale = 20, kBackdropRise = 100;
constexpr uint8_t kBackdropOpacity = 100;
// Only the width grows. Open, the panel reaches 1049 to either side of the centre, which holds the
// outer cards, whose far edges stand at 560 + 260 = 820.
const Size kPanelStart(308, 1270), kPanelOpen(2098, 1270);
constexpr float kPanelOpenSeconds = 0.3f, kPanelEaseRate = 2;
constexpr float kTitleRise = 400;
constexpr int kTitleSize = 60;

// Cards: centre x of card i is W/2 + 560 (i - 1).
constexpr float kCardSpacing = 560, kCardRise = 60;
const Size kCardSize(520, 520);
constexpr int kCardZOrder = 99;
constexpr float kChoiceDrop = 320;
// The colosseum's two buttons under a card, and the caption beside them.
const Size kChoiceButtonSize(160, 110);
// Offsets from the card's centre. The caption starts at the card's left edge (-260, half of 520);
// the video button covers -70 to 90 and the ticket button 100 to 260, ending on the card's right
// edge. That leaves 190 for the caption, so a change to one button's width or place affects the
// others.
constexpr float kCaptionX = -260, kVideoX = 10, kTicketX = 180;
constexpr float kChoiceIconScale = 0.8f, kCaptionScale = 0.4f;
// The two shifts add up to 110, the height of a choice button, so the caption gets a line of its
// own above the buttons instead of the space to their left.
constexpr float kSpanishCaptionRise = 48, kSpanishButtonDrop = 62;
// Elsewhere one select button with the caption and the video icon.
const Size kSelectSize(520, 150);
constexpr int kSelectTextSize = 50;
constexpr float kSelectTextX = 70, kSpanishSelectShift = 40;
const Vec2 kSelectIcon(150, 75);
// The colosseum's ticket count, top right, with its icon to the left.
const Vec2 kTicketCountOffset(860, 550);
constexpr int kTicketCountSize = 50;
constexpr float kTicketIconGap = 50;
// The close button.
const Vec2 kCloseOffset(800, 400);
constexpr float kCloseScale = 0.45f;

// The tag is how the click handlers learn the pack: the card and the buttons of one pack carry the
// same tag, and packOf reads it back. Returns null when no button was made.
ui::Button* smallButton(Node* parent, const Size& size, const Vec2& at, int tag, const std::string& name) {
    ui::Button* button = HudLayer::addSmallButton(parent, size, at, name);
    if (button) button->setTag(tag);
    return button;
}

// A missing sprite frame leaves the button without its picture but still usable.
void addIcon(Node* parent, const char* frame, const Vec2& at, float scale) {
    if (Sprite* icon = Sprite::createWithSpriteFrameName(frame)) {
        icon->setPosition(at);
        icon->setScale(scale);
        parent->addChild(icon);
    }
}

// The troop pictures of a pack on its card.
void addPackPictures(HelloWorld* world, Node* card, int pack, int stage) {
    // The pack decides how many entries are read below: four for pack 0, six for pack 1 and two
    // for the rest, so the array must hold at least that many.
    const int* types = HelloWorld::supportPackTypes(pack, stage);
    if (!world || !types) return;
    const float w = kCardSize.width, h = kCardSize.height;
    // A type without a sprite leaves its place empty; the others keep theirs, since positions come
    // from the index.
    auto picture = [&](int type, const Vec2& at) {
        if (Sprite* sprite = world->getSpriteForUnit(type)) {
            sprite->setPosition(at);
            card->addChild(sprite);
        }
    };
    switch (pack) {
        case 0:
            // One row on the card's middle line, at x 125, 215, 305 and 395 of its 520.
            for (int j = 0; j < 4; ++j) picture(types[j], Vec2(w / 2 - 135 + 90 * float(j), h / 2));
            break;
        case 1:
            // Two rows of three at x 180, 260 and 340: entries 0 to 2 at y 330, entries 3 to 5 at
            // y 190.
            for (int j = 0; j < 3; ++j) {
                picture(types[j], Vec2(w / 2 - 80 + 80 * float(j), h / 2 + 70));
                picture(types[3 + j], Vec2(w / 2 - 80 + 80 * float(j), h / 2 - 70));
            }
            break;
        default:
            // The helicopter (wizard) above, the catapult (troll) below it.
            picture(types[1], Vec2(150, 350));
            picture(types[0], Vec2(300, 200));
            break;
    }
}

// Returns the sender's tag as a pack number, or -1 when the sender is no widget or the tag is out
// of range. It is more than a lookup: it first disables the pressed widget, so a second tap on the
// same button cannot spend another ticket or ask for another video.
int packOf(Ref* sender) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return -1;
    button->setEnabled(false);
    const int pack = button->getTag();
    return pack >= 0 && pack < HelloWorld::kSupportPacks ? pack : -1;
}

}  // namespace

// Each piece on the layer is created behind a null check, so one that cannot be made is left out
// and the rest still comes up. The method returns with the world paused and leaves everything
// further to the listeners. Without a world the offer still shows, only without troop pictures.
void HudLayer::showSupportOffer() {
    GameManager* gm = GameManager::getInstance();
    LanguageManager* language = LanguageManager::getInstance();
    HelloWorld* world = gm->getWorld();
    gm->playSoundEffect(kOfferSound);
    if (world) world->pauseLayer();

    const float W = size.width, H = size.height;
    const bool spanish = language->getLanguageType() == kSpanishLanguage;
    Layer* offer = Layer::create();
    offer->setName("supportOffer");
    // Making the layer the current popup is what ties it to closePopup in onResumeClick; the
    // pieces below are its children and go with it.
    setAsPopup(offer);
    addChild(offer, kPopupBaseZOrder);

    if (auto* backdrop = ui::Button::create("uiBox.png", "", "", ui::TextureResType::PLIST)) {
        backdrop->setName("btnBackdrop");
        scaleToCover(backdrop, kBackdropScale, size);
        backdrop->setColor(Color3B::BLACK);
        backdrop->setOpacity(kBackdropOpacity);
        backdrop->setPressedActionEnabled(false);
        backdrop->setPosition(Vec2(W / 2, H / 2 + kBackdropRise));
        backdrop->addClickEventListener([this](Ref*) { onResumeClick(); });
        offer->addChild(backdrop);
    }
    if (auto* panel = ui::Button::create("horizontalScrollBackground.png", "", "", ui::TextureResType::PLIST)) {
        panel->setName("panel");
        panel->setScale9Enabled(true);
        panel->setContentSize(kPanelStart);
        // The panel is a button without a listener, so a tap on it chooses nothing, and zero zoom
        // keeps it from growing when pressed.
        panel->setZoomScale(0);
        panel->setPosition(Vec2(W / 2, H / 2));
        panel->runAction(EaseInOut::create(ResizeTo::create(kPanelOpenSeconds, kPanelOpen), kPanelEaseRate));
        offer->addChild(panel);
    }
    if (QuilLabel* title = QuilLabel::create(language->getText("choose support"), kTitleSize, kTitleGrey, true, false,
                                             QuilLabel::kAlignCenter, false)) {
        title->setPosition(Vec2(W / 2, H / 2 + kTitleRise));
        offer->addChild(title);
    }

    const int stage = gm->currentStageIndex;
    const std::string caption = language->getText("select support");
    for (int i = 0; i < HelloWorld::kSupportPacks; ++i) {
        const std::string n = std::to_string(i);
        const float cx = W / 2 + kCardSpacing * float(i - 1);
        ui::Button* card = smallButton(offer, kCardSize, Vec2(cx, H / 2 + kCardRise), i, "card" + n);
        // Without its card a pack gets no choice buttons either, so it cannot be picked unseen.
        if (!card) continue;
        offer->reorderChild(card, kCardZOrder);
        card->setTitleColor(Color3B::BLACK);
        // The card itself counts as the video choice, in the colosseum too; only the ticket button
        // spends a ticket.
        card->addClickEventListener([this](Ref* sender) { onSupportSelected(sender); });
        addPackPictures(world, card, i, stage);

        const float y = H / 2 - kChoiceDrop;
        if (gm->isColosseum) {
            const float captionY = y + (spanish ? kSpanishCaptionRise : 0);
            const float buttonY = y - (spanish ? kSpanishButtonDrop : 0);
            // Made at size 520 / 3 = 173 and scaled by 0.4, the caption shows at about 69. Its
            // anchor is the left middle, so longer text grows to the right, towards the buttons.
            if (QuilLabel* label = QuilLabel::create(caption, int(kCardSize.height / 3), kTextGrey, true, false,
                                                     QuilLabel::kAlignLeft, false)) {
                label->setScale(kCaptionScale);
                label->setAnchorPoint(Vec2(0, 0.5f));
                label->setPosition(Vec2(cx + kCaptionX, captionY));
                offer->addChild(label);
            }
            if (ui::Button* video = smallButton(offer, kChoiceButtonSize, Vec2(cx + kVideoX, buttonY), i, "btnVideo" + n)) {
                addIcon(video, "videoIcon.png", Vec2(kChoiceButtonSize.width / 2, kChoiceButtonSize.height / 2),
                        kChoiceIconScale);
                video->addClickEventListener([this](Ref* sender) { onSupportSelected(sender); });
            }
            if (ui::Button* ticket =
                    smallButton(offer, kChoiceButtonSize, Vec2(cx + kTicketX, buttonY), i, "btnTicket" + n)) {
                addIcon(ticket, "goldenTicket.png", Vec2(kChoiceButtonSize.width / 2, kChoiceButtonSize.height / 2),
                        kChoiceIconScale);
                ticket->addClickEventListener([this](Ref* sender) { onSupportSelectedByTicket(sender); });
            }
        } else if (ui::Button* select = smallButton(offer, kSelectSize, Vec2(cx, y), i, "btnSelect" + n)) {
            if (QuilLabel* label = QuilLabel::create(caption, kSelectTextSize, kTextGrey, true, false,
                                                     QuilLabel::kAlignCenter, false)) {
                // The caption's centre is at 260 + 70 = 330 on the 520 wide button, right of the
                // middle to leave room for the icon at x 150; Spanish moves it back to 290.
                label->setPosition(Vec2(kSelectSize.width / 2 + kSelectTextX - (spanish ? kSpanishSelectShift : 0),
                                        kSelectSize.height / 2));
                select->addChild(label);
            }
            addIcon(select, "videoIcon.png", kSelectIcon, 1);
            select->addClickEventListener([this](Ref* sender) { onSupportSelected(sender); });
        }
    }

    if (gm->isColosseum) {
        // A stored count below zero is shown as 0, which agrees with the ticket handler refusing
        // it.
        const int tickets = std::max(0, int(storeKey::get(storeKey::kGoldenTicket)));
        if (QuilLabel* count = QuilLabel::create(std::to_string(tickets), kTicketCountSize, Color3B::WHITE, true, false,
                                                 QuilLabel::kAlignRight, false)) {
            const Vec2 at(W / 2 + kTicketCountOffset.x, H / 2 + kTicketCountOffset.y);
            count->setName("lblTickets");
            count->setAnchorPoint(Vec2(1, 0.5f));
            count->setPosition(at);
            offer->addChild(count);
            if (Sprite* icon = Sprite::createWithSpriteFrameName("goldenTicket.png")) {
                const float iconWidth = icon->getContentSize().width * icon->getScaleX();
                // Half the label's width is part of the shift, so a longer count pushes the icon
                // further left.
                icon->setPosition(at - Vec2(count->totalWidth / 2 + iconWidth / 2 + kTicketIconGap, 0));
                offer->addChild(icon);
            }
        }
    }

    if (auto* close = ui::Button::create("btnStop.png", "", "", ui::TextureResType::PLIST)) {
        close->setName("btnClose");
        close->setScale(kCloseScale);
        close->setPosition(Vec2(W / 2 + kCloseOffset.x, H / 2 + kCloseOffset.y));
        close->addClickEventListener([this](Ref*) { onResumeClick(); });
        offer->addChild(close);
    }
}

// Asks for the video and grants nothing itself; this method neither closes the offer nor resumes
// the world. The number it passes lies in the range videoDone looks for.
void HudLayer::onSupportSelected(Ref* sender) {
    log("on vido click");
    const int pack = packOf(sender);
    if (pack < 0) return;
    if (GameSharing::isVideoAvailable())
        GameManager::getInstance()->showVideo(pack + HelloWorld::kFirstSupportVideo);
    else
        showInstanceMessage(LanguageManager::getInstance()->getText("video not available"));
}

void HudLayer::onSupportSelectedByTicket(Ref* sender) {
    const int pack = packOf(sender);
    if (pack < 0) return;
    // A count stored below zero is no ticket.
    const int tickets = storeKey::get(storeKey::kGoldenTicket);
    if (tickets < 1) {
        showInstanceMessage(LanguageManager::getInstance()->getText("not enough ticket"));
        return;
    }
    // The ticket is taken before the pack is granted, and the popup closes last, so the world
    // already has its pack waiting when it starts to step again.
    storeKey::set(storeKey::kGoldenTicket, tickets - 1);
    if (HelloWorld* world = GameManager::getInstance()->getWorld())
        world->getSupportFromVideo(pack + HelloWorld::kFirstSupportVideo);
    onResumeClick();
}

// The popup closes even when there is no world left to resume.
void HudLayer::onResumeClick() {
    closePopup();
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->resumeLayer();
}

// Other videos can set the same videoIndex, so only numbers from kFirstSupportVideo up to, but not
// including, kFirstSupportVideo + kSupportPacks raise the flag; pack 2, for example, arrives as
// kFirstSupportVideo + 2.
void HudLayer::videoDone() {
    const int index = GameManager::getInstance()->videoIndex;
    if (index >= HelloWorld::kFirstSupportVideo && index < HelloWorld::kFirstSupportVideo + HelloWorld::kSupportPacks)
        isVideoDone = true;
}
