// The story frame of the action game on the editor HUD: the dialog pause, the
// one-off NPC message framed by the letterbox, the end of an event, the intro
// with its loading bar, the ending told as a chat log, the credits, and the
// brand image that closes each of them with a new editor scene. Nothing in
// the editor starts any of them: the editor world never enters an event.
#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

// Intro.
constexpr const char* kIntroLayout = "Intro.csb";
constexpr int kIntroZOrder = 5;
constexpr int kIntroStage = -2;  // GameManager::currentStageIndex of the intro stage, and its nextScene
constexpr float kIntroHandOverSeconds = 48;  // the story's scroll time less 2 s
constexpr float kLoadingSeconds = 3;
constexpr float kPromptBlinkSeconds = 1;
constexpr int kPromptBlinks = 2;
constexpr float kStartBlinkSeconds = 1;
constexpr int kStartBlinks = 4;

// Brand image.
constexpr int kBrandZOrder = 9;
// The square hangs by its bottom edge. It starts with its top 714 below the screen's top and
// slides up by its own side of 750, which ends with its bottom at that 714 and its top 36 above
// the screen.
constexpr float kBrandSide = 750, kBrandTopGap = 714, kBrandSlideSeconds = 0.5f, kBrandEaseRate = 2;
const Rect kBrandCaps(3, 3, 744, 744);
constexpr float kBrandLogoScale = 2;

// Ending.
constexpr float kEndingFrameSide = 750, kEndingFrameTopGap = 375;
constexpr int kEndingBackZOrder = -1;
constexpr float kEndingFirstGap = 90;   // the first line's top below the screen's top
constexpr float kEndingBottomGap = 700;  // the newest line never goes below H - 700
constexpr float kEndingMargin = 10;
constexpr float kEndingSeconds = 1;
const Size kNarrationBar(800, 40);
const Color3B kNarrationBarColour(78, 78, 78);
const Color4B kNarrationText(228, 228, 228, 255);
constexpr float kNarrationScale = 0.35f;
constexpr float kPortraitLeftX = 80, kPortraitRightX = 670, kPortraitDrop = 80, kPortraitScale = 4;
constexpr int kSpeakerNameSize = 40;
constexpr float kBubbleTextWidth = 66, kBubblePadding = 10, kBubbleTextTop = 5, kPointerInset = 3;
const Color4B kBubbleText(78, 78, 78, 255);
constexpr float kShyFlipSeconds = 0.3f;

// One row per voice of the ending. A line that matches no row is narration and gets a bar instead
// of a portrait.
struct EndingSpeaker {
    const char* prefix;
    const char* nameKey;
    const char* portrait;  // sprite frame
    bool rightSide;
};
// Tested in this order, each anywhere in the line; the line loses as many characters as the prefix has.
const EndingSpeaker kEndingSpeakers[] = {
    {"system>", "system", "cumputer.png", false},
    {"mom>", "mom", "questGirl.png", false},
    {"adin>", "adin", "adin_idle_front_0.png", true},
};

// Credits.
constexpr int kCreditCount = 5;
constexpr int kCreditFontSize = 40;
constexpr float kCreditWidth = 680, kCreditTopGap = 457;
constexpr int kCreditZOrder = 9;
// Credit i begins to fade in at 1 + 3i seconds and is gone at 4 + 3i, exactly when the next one
// starts, so they can share one place on screen.
constexpr float kCreditLeadSeconds = 1, kCreditStepSeconds = 3, kCreditFadeSeconds = 1, kCreditHoldSeconds = 1;
// The last of the five credits is gone at 1 + 3 x 4 + 3 = 16 s, which leaves 3 s of empty screen
// before the brand image.
constexpr float kCreditsHandOverSeconds = 19;
// These credits take their second line from a key with "_1" added, such as "credit1_1".
bool isTwoLineCredit(int i) { return i == 1 || i == 2; }

// The node's box in its parent's space, grown by every descendant's.
Rect boxWithChildren(const Node* node) {
    // The union is made in the node's own space and transformed afterwards, so the node's scale
    // applies to its children too. A face 20 high at scale 4, with a bubble reaching 10 below it,
    // gives (20 + 10) x 4 = 120.
    Rect own(0, 0, node->getContentSize().width, node->getContentSize().height);
    for (const Node* child : node->getChildren()) own = own.unionWithRect(boxWithChildren(child));
    return node->getNodeToParentTransform().applyToRect(own);
}

// `text` without its first `count` characters (whole UTF-8 characters, never a split one).
std::string dropCharacters(const std::string& text, int count) {
    size_t at = 0;
    // The step is the byte length of the character at that place, so a count of 4 turns "mom>hi"
    // into "hi" and a multi-byte character counts as one. The loop stops early when the text is
    // shorter than the count.
    for (int i = 0; i < count && at < text.size(); ++i) at += utf8::leadLength(text, at);
    return text.substr(at);
}

}  // namespace

// ---------------------------------------------------------------- dialog pause and NPC message

void EditorHud::showDialog(const char*, const char*, const char*) {
    // Stops touches and the world together; messageBoxClosed undoes both, so each call needs its
    // closing. The arguments are not used.
    if (touchListener) touchListener->setEnabled(false);
    if (world) world->pauseLayer();
}

void EditorHud::messageBoxClosed(Node*) {
    if (world) world->resumeLayer();
    if (touchListener) touchListener->setEnabled(true);
}

void EditorHud::showSingleNPCMessage(const std::string& text) {
    // Lowered before the polling starts, because a flag left up by an earlier talk would end this
    // message on the first tick.
    isReadyToShowNextTalk = false;
    if (world) world->isInEvent = true;
    talkIndex = 0;
    // Polls on every frame until isReadyToShowNextTalk goes up, and then endEvent stops the
    // polling.
    schedule(&EditorHud::onDisposableMessageEvent);
    if (world) world->showTalkText(text, 1, "");
    showBlackTopAndBottom();
}

void EditorHud::onDisposableMessageEvent(float) {
    if (!isReadyToShowNextTalk) return;
    // The signal is used up here, so it can't count for the next talk as well.
    isReadyToShowNextTalk = false;
    endEvent();
}

void EditorHud::endEvent() {
    // Harmless when the event was not a single message, as there is then no such callback to stop.
    unschedule(&EditorHud::onDisposableMessageEvent);
    hideBlackTopAndBottom();
    if (world) world->endEvent();
    isThisEventQuest = false;
    if (sptTalkBox) {
        sptTalkBox->removeFromParent();
        // The pointer is cleared with the removal, so a second endEvent doesn't touch a box that
        // has left the HUD.
        sptTalkBox = nullptr;
    }
}

void EditorHud::showBlackTopAndBottom() {
    // The SKIP caption has no action here.
    slideLetterboxIn(nullptr, true);
    hideBtns();
}

void EditorHud::hideBlackTopAndBottom() {
    // The buttons come back only if slideLetterboxOut reports true.
    if (slideLetterboxOut()) showBtns();
}

// ---------------------------------------------------------------- intro

void EditorHud::showIntro() {
    hideBtns();
    showIntroStory();
    // Read by letsReplaceScene when the brand image has finished its slide. onStartClick changes
    // it to 0 if the player starts sooner.
    GameManager::getInstance()->nextScene = kIntroStage;
    // Runs beside the loading bar, not after it: the bar is full after about 3 s while the story
    // goes on for 48.
    scheduleOnce([this](float) { showBIAndReplaceScene(); }, kIntroHandOverSeconds, "introHandOver");
    if (Node* intro = openPopup(kIntroLayout, kIntroZOrder, "Intro"))
        intro->setPositionX(size.width / 2 - intro->getContentSize().width / 2);
    schedule(&EditorHud::onLoading);
}

void EditorHud::onLoading(float dt) {
    loadingTime += dt;
    // A negative loadingTime works as a delay: the time counts up to zero before the first text is
    // shown.
    if (loadingTime < 0) return;
    // With 3 s for the whole bar, 1.5 s gives half of kFullPercent.
    int percent = int(loadingTime * kFullPercent / kLoadingSeconds);
    // Looked up again on each tick, because the popup may have closed since the last; without it
    // the time still counts and the widgets are skipped.
    auto* label = dynamic_cast<ui::Text*>(firstPopup ? ui::Helper::seekWidgetByName(firstPopup, "lblLoading") : nullptr);
    char text[32];
    std::snprintf(text, sizeof text, "LOADING... %d%%", std::min(percent, kFullPercent));
    if (label) label->setString(text);
    // The test is for more than full, so a tick that lands exactly on full still shows the loading
    // text and the next one brings the prompt.
    if (percent > kFullPercent) {
        percent = kFullPercent;
        // Without this the next tick would write the loading text over the prompt and start
        // another blink.
        unschedule(&EditorHud::onLoading);
        if (label) {
            label->setString("PRESS A TO CONTINUE");
            label->runAction(RepeatForever::create(Blink::create(kPromptBlinkSeconds, kPromptBlinks)));
        }
    }
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(firstPopup ? ui::Helper::seekWidgetByName(firstPopup, "pbLoading")
                                                             : nullptr))
        bar->setPercent(float(percent));
}

void EditorHud::onStartClick() {
    if (isInScene) return;
    GameManager* gm = GameManager::getInstance();
    // Works on the intro stage alone. The event flag raised at the end of this method makes a
    // second press stop here.
    if (gm->currentStageIndex != kIntroStage || !world || world->isInEvent) return;
    gm->nextScene = 0;
    Node* label = getChildByName("lblPressStart");
    if (label) {
        // The label may already be running an action; stopping it and restoring full opacity lets
        // the new blink start from a fully visible text.
        label->stopAllActions();
        label->setOpacity(255);
        label->runAction(Sequence::create(Blink::create(kStartBlinkSeconds, kStartBlinks),
                                          CallFunc::create([this] { showBIAndReplaceScene(); })));
    } else {
        // Nothing to blink: the brand image comes after the same second.
        scheduleOnce([this](float) { showBIAndReplaceScene(); }, kStartBlinkSeconds, "startHandOver");
    }
    world->isInEvent = true;
}

// ---------------------------------------------------------------- brand image and the next scene

void EditorHud::showBIAndReplaceScene() {
    // Several paths can lead here, such as the intro's timer and the start key. The first one
    // wins, and later ones neither stack a second image nor replace the scene twice.
    if (isBrandImageShown) {
        log("EditorHud::showBIAndReplaceScene: the brand image already shows; the scene is being replaced");
        return;
    }
    ui::ImageView* brand = ui::ImageView::create("res/258_gray_rect.png", ui::TextureResType::LOCAL);
    if (!brand) return;
    // Raised only once the image exists, so a failed load doesn't block a later call.
    isBrandImageShown = true;
    brand->setScale9Enabled(true);
    brand->setCapInsets(kBrandCaps);
    brand->setContentSize(Size(kBrandSide, kBrandSide));
    brand->setAnchorPoint(Vec2(0.5f, 0));
    brand->setName("brandImage");
    addChild(brand, kBrandZOrder);
    if (Sprite* logo = Sprite::create("title_bi.png")) {
        logo->setPosition(Vec2(kBrandSide / 2, kBrandSide / 2));
        logo->setScale(kBrandLogoScale);
        // As a child the logo slides along with the square and needs no action of its own.
        brand->addChild(logo);
    }
    brand->setPosition(Vec2(size.width / 2, size.height - kBrandTopGap - kBrandSide));
    // The ease with rate 2 starts fast and slows towards the end. The scene changes only after the
    // slide, and the image removes itself last.
    brand->runAction(Sequence::create(EaseOut::create(MoveBy::create(kBrandSlideSeconds, Vec2(0, kBrandSide)), kBrandEaseRate),
                                      CallFunc::create([this] { letsReplaceScene(); }), RemoveSelf::create()));
}

void EditorHud::letsReplaceScene() {
    removeListener();
    // nextScene is read now, after the slide, so a value written while the image was moving still
    // counts.
    Director::getInstance()->replaceScene(EditorWorld::scene(GameManager::getInstance()->nextScene, false));
}

// ---------------------------------------------------------------- ending

void EditorHud::showEnding(int ending) {
    // The HUD itself stays visible: the log is its child.
    for (Sprite* bar : {blackTop, blackBottom})
        if (bar) bar->setVisible(false);
    for (ui::Button* button : menus) button->setVisible(false);

    if (ui::ImageView* frame = ui::ImageView::create("whiteRect.png", ui::TextureResType::LOCAL)) {
        const Size own = frame->getContentSize();
        frame->setScale9Enabled(true);
        // Keeps a 3-unit edge unstretched on each side when the small picture is blown up to the
        // frame's size.
        frame->setCapInsets(Rect(3, 3, own.width - 6, own.height - 6));
        frame->setContentSize(Size(kEndingFrameSide, kEndingFrameSide));
        frame->setColor(Color3B::BLACK);
        frame->setPosition(Vec2(size.width / 2, size.height - kEndingFrameTopGap));
        // The log entries use the same z-order, where the order of adding decides what is in
        // front. The black frame therefore has to be added before the first line.
        addChild(frame, kEndingBackZOrder, "EndingFrame");
    }
    endingIndex = ending;
    lastEndingTalkY = int(size.height - kEndingFirstGap);
    schedule(&EditorHud::updateEnding, kEndingSeconds);
    // The timer's first tick comes a second later, so this call puts the first line on screen at
    // once.
    updateEnding(0);
}

void EditorHud::updateEnding(float) {
    char key[48];
    // Ending 1 starting at talk 0 reads "ending1_0", then "ending1_1" and so on.
    std::snprintf(key, sizeof key, "ending%d_%d", endingIndex, endingTalkIndex);
    std::string text = textOf(key);
    const EndingSpeaker* speaker = nullptr;
    for (const EndingSpeaker& row : kEndingSpeakers) {
        if (text.find(row.prefix) == std::string::npos) continue;
        speaker = &row;
        text = dropCharacters(text, int(std::string(row.prefix).size()));
        break;
    }
    // The first empty line without a speaker ends the log, so the texts need no stored length; a
    // gap in their numbering would cut the ending short.
    if (!speaker && text.empty()) {
        unschedule(&EditorHud::updateEnding);
        return;
    }
    LanguageManager* language = LanguageManager::getInstance();

    if (!speaker) {
        Sprite* bar = Sprite::create("whiteRect.png");
        // The talk index has not moved yet, so the same line is tried again on the next tick.
        if (!bar) return;
        bar->setStretchEnabled(true);
        bar->setContentSize(kNarrationBar);
        bar->setColor(kNarrationBarColour);
        bar->setAnchorPoint(Vec2(0.5f, 1));
        bar->setPosition(Vec2(size.width / 2, float(lastEndingTalkY)));
        addChild(bar, kEndingBackZOrder);
        endingTalkArray.pushBack(bar);
        if (Label* line = language->getLocalizedLabel()) {
            line->setTextColor(kNarrationText);
            line->setString(text);
            line->setScale(kNarrationScale);
            line->setPosition(Vec2(kNarrationBar.width / 2, kNarrationBar.height / 2));
            bar->addChild(line);
        }
        ++endingTalkIndex;
        // A text that fits inside the bar takes 40 + 10 = 50 from the height left; a taller one
        // takes more, because the box includes the text.
        lastEndingTalkY -= int(boxWithChildren(bar).size.height + kEndingMargin);
        return;
    }

    Sprite* portrait = Sprite::createWithSpriteFrameName(speaker->portrait);
    if (!portrait) return;
    const bool right = speaker->rightSide;
    portrait->setAnchorPoint(Vec2(0.5f, 1));
    portrait->setPosition(Vec2(right ? kPortraitRightX : kPortraitLeftX, float(lastEndingTalkY) - kPortraitDrop));
    // The name, bubble and text added below are children of the portrait and grow with it: a text
    // width of 66 covers 264 on screen.
    portrait->setScale(kPortraitScale);
    addChild(portrait, kEndingBackZOrder);
    endingTalkArray.pushBack(portrait);
    // Measured without the portrait's scale, which is the space its children are placed in.
    const Size face = portrait->getContentSize();

    Label* name = language->getLocalizedLabel(textOf(speaker->nameKey).c_str(), Color4B::WHITE, kSpeakerNameSize);
    if (name) {
        name->setAnchorPoint(Vec2(right ? 1.0f : 0.0f, 1));
        // On the right side the name ends 10 before the portrait's left edge; on the left side it
        // starts 10 after its right edge. The talk so runs towards the middle of the screen from
        // both sides.
        name->setPosition(Vec2(right ? -kEndingMargin : face.width + kEndingMargin, face.height));
        portrait->addChild(name);
    }
    const Vec2 nameAt = name ? name->getPosition() : Vec2(face.width + kEndingMargin, face.height);
    const float nameHeight = name ? name->getContentSize().height : 0;

    // The marker replaces speech: a line containing it shows the emoticon and none of its text.
    if (text.find("shyface") != std::string::npos) {
        if (Sprite* shy = Sprite::createWithSpriteFrameName("emoticonShyFace.png")) {
            const float half = shy->getContentSize().width / 2;
            shy->setAnchorPoint(Vec2(0.5f, 1));
            shy->setPosition(Vec2(right ? nameAt.x - half : nameAt.x + half, nameAt.y - nameHeight - kEndingMargin));
            // Ends after 0.9 s with the picture flipped; the sequence isn't repeated.
            shy->runAction(Sequence::create(DelayTime::create(kShyFlipSeconds), FlipX::create(true),
                                            DelayTime::create(kShyFlipSeconds), FlipX::create(false),
                                            DelayTime::create(kShyFlipSeconds), FlipX::create(true)));
            portrait->addChild(shy);
        }
    } else if (auto* bubble = ui::ImageView::create("talkBoxFrame.png", ui::TextureResType::PLIST)) {
        Label* said = language->getLocalizedLabel();
        if (said) {
            said->setTextColor(kBubbleText);
            said->setString(text);
            // The width is set only for a long text, which then wraps. A short one keeps its
            // natural width, so its bubble stays narrow.
            if (said->getContentSize().width > kBubbleTextWidth) said->setWidth(kBubbleTextWidth);
        }
        const Size textSize = said ? said->getContentSize() : Size::ZERO;
        const Size own = bubble->getContentSize();
        bubble->setScale9Enabled(true);
        bubble->setCapInsets(Rect(3, 3, own.width - 6, own.height - 6));
        // The padding is shared by both sides: a text of 40 x 12 gets a bubble of 50 x 22, with 5
        // free all round.
        bubble->setContentSize(Size(textSize.width + kBubblePadding, textSize.height + kBubblePadding));
        bubble->setAnchorPoint(Vec2(right ? 1.0f : 0.0f, 1));
        bubble->setPosition(Vec2(nameAt.x, nameAt.y - nameHeight));
        portrait->addChild(bubble);
        const Vec2 at = bubble->getPosition();
        const float width = bubble->getContentSize().width;
        if (Sprite* pointer = Sprite::createWithSpriteFrameName("talkBoxPointer.png")) {
            const float half = pointer->getContentSize().height / 2;
            // Turned by 90 degrees, the pointer extends sideways by its height, so half of that
            // height places it beside the bubble. The inset of 3 pushes it over the edge so that
            // no gap shows.
            pointer->setPosition(Vec2(right ? at.x + half - kPointerInset : at.x - half + kPointerInset,
                                      at.y - kBubbleTextTop));
            pointer->setRotation(right ? -90.0f : 90.0f);
            portrait->addChild(pointer);
        }
        if (said) {
            // Centred across the bubble, with its top 5 below the bubble's top, which matches half
            // the padding. Adding it after the bubble and pointer keeps it in front of them.
            said->setPosition(Vec2(right ? at.x - width / 2 : at.x + width / 2, at.y - kBubbleTextTop - textSize.height / 2));
            portrait->addChild(said);
        }
    }

    ++endingTalkIndex;
    lastEndingTalkY -= int(boxWithChildren(portrait).size.height + kEndingMargin);
    // While there is room, the entry stays where it was placed. lastEndingTalkY only goes down, so
    // once this limit is passed each later spoken line is laid out by the loop below.
    if (float(lastEndingTalkY) >= size.height - kEndingBottomGap) return;
    // The log is full: the newest line sits on the bottom line and the older ones move up.
    float y = size.height - kEndingBottomGap;
    // Runs from the newest entry to the oldest, building upwards. Entries hang from their top,
    // hence the added height: with a newest entry 200 high and one of 100 before it, the tops come
    // to H - 500 and H - 390. The index is signed so that the loop can end below zero.
    for (ssize_t i = endingTalkArray.size() - 1; i >= 0; --i) {
        Sprite* entry = endingTalkArray.at(i);
        const float height = boxWithChildren(entry).size.height;
        entry->setPositionY(y + height);
        y += height + kEndingMargin;
    }
}

// ---------------------------------------------------------------- credits

void EditorHud::showCredit() {
    // onStartClick and onSelectClick return at once while this is set, so those keys don't
    // interrupt the credits.
    isInScene = true;
    const char* font = LanguageManager::getInstance()->getLocalizedFont();
    for (int i = 0; i < kCreditCount; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "credit%d", i);
        std::string text = textOf(key);
        if (isTwoLineCredit(i)) text += "\n" + textOf(std::string(key) + "_1");
        ui::Text* credit = ui::Text::create(text, font, kCreditFontSize);
        if (!credit) continue;
        // A height of 0 leaves the text free to grow downwards while it wraps at the given width.
        credit->setTextAreaSize(Size(kCreditWidth, 0));
        credit->setTextHorizontalAlignment(TextHAlignment::CENTER);
        credit->enableShadow(Color4B::BLACK, Size(2, -2));
        // Starts invisible; otherwise all the credits would lie over each other until their fades
        // began.
        credit->setOpacity(0);
        credit->setPosition(Vec2(size.width / 2, size.height - kCreditTopGap));
        credit->setName(key);
        addChild(credit, kCreditZOrder);
        // The actions are all started together, and the delay of 3 s per index puts them in turn:
        // credit 2 waits 1 + 6 = 7 s, is fully visible from 8 to 9 and is gone at 10.
        credit->runAction(Sequence::create(DelayTime::create(kCreditLeadSeconds), DelayTime::create(kCreditStepSeconds * float(i)),
                                           FadeIn::create(kCreditFadeSeconds), DelayTime::create(kCreditHoldSeconds),
                                           FadeOut::create(kCreditFadeSeconds)));
    }
    // Set well before the hand-over, because letsReplaceScene takes its target from here and an
    // earlier value would lead elsewhere.
    GameManager::getInstance()->nextScene = 0;
    scheduleOnce([this](float) { showBIAndReplaceScene(); }, kCreditsHandOverSeconds, "creditsHandOver");
}
