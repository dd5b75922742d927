// The story pieces both HUDs carry: the popping talk text, the letterbox bars
// with their SKIP caption and the intro's backdrop and story text. The HUDs
// decide what a story does with them.
#include <cstdint>

#include "actions/Actions.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "legacy/LegacyHud.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "ui/Text.h"

using namespace engine;

namespace {

constexpr int kTalkFontSize = 30;
constexpr float kTalkAboveCentre = 75, kTalkRise = 50, kTalkPopSeconds = 0.4f, kTalkHoldSeconds = 2;
// A rate of 8 makes the easing steep: the label shoots up and settles when it pops, then lingers
// and snaps away when it shrinks.
constexpr float kTalkEaseRate = 8, kTalkSmallScale = 0.1f;
constexpr float kTalkOutOfSight = 1000, kTalkOutOfSightSeconds = 0.01f;
constexpr float kTalkHideSeconds = 0.5f, kTalkHideRise = 40;

constexpr float kBarExtraWidth = 20, kBarInSeconds = 0.6f, kBarOutShift = 80, kBarOutSeconds = 1.0f;
constexpr int kBarZOrder = 5;
constexpr int kSkipFontSize = 80;
constexpr float kSkipRightMargin = 60, kSkipDrop = 50;

constexpr int kIntroZOrder = 1;
constexpr float kBackdropScale = 50, kBackdropDelay = 1, kBackdropFadeSeconds = 2;
constexpr uint8_t kBackdropOpacity = 150;
constexpr int kStoryFontSize = 30;
constexpr float kStoryMargin = 150, kStoryScrollSeconds = 50;

}  // namespace

// Two sequences run side by side on the one label, one scaling and one moving; their pop, hold and
// shrink times are equal, which keeps them in step. A null text counts as an empty one.
void LegacyHud::showTalk(const char* text) {
    const std::string shown = text ? text : "";
    if (!talkLabel) {
        talkLabel = Label::createWithSystemFont(shown, GameManager::getInstance()->getFont(0), kTalkFontSize);
        if (!talkLabel) return;
        talkLabel->enableShadow(Color4B::BLACK, Size(2, -2), 0);
        legacyHost()->addChild(talkLabel);
    }
    const Size screen = legacySize();
    // Must come before the reset below: a move left over from the last call would go on shifting
    // the label away from its new start.
    talkLabel->stopAllActions();
    talkLabel->setString(shown);
    // The moves are relative, so they need this fixed start. On a screen 720 high the label goes
    // from 435 up to 485, back to 435, then to 1435.
    talkLabel->setPosition(Vec2(screen.width / 2, screen.height / 2 + kTalkAboveCentre));
    talkLabel->setScale(kTalkSmallScale);
    talkLabel->runAction(Sequence::create(EaseOut::create(ScaleTo::create(kTalkPopSeconds, 1.0f), kTalkEaseRate),
                                          DelayTime::create(kTalkHoldSeconds),
                                          EaseIn::create(ScaleTo::create(kTalkPopSeconds, kTalkSmallScale),
                                                         kTalkEaseRate)));
    // The shrunken label is parked out of sight until the next call brings it back.
    talkLabel->runAction(Sequence::create(EaseOut::create(MoveBy::create(kTalkPopSeconds, Vec2(0, kTalkRise)), kTalkEaseRate),
                                          DelayTime::create(kTalkHoldSeconds),
                                          EaseIn::create(MoveBy::create(kTalkPopSeconds, Vec2(0, -kTalkRise)), kTalkEaseRate),
                                          MoveBy::create(kTalkOutOfSightSeconds, Vec2(0, kTalkOutOfSight))));
}

// Fade and rise run together as separate actions. The label stays a child of the host and
// talkLabel keeps pointing at it.
void LegacyHud::hideTalk() {
    if (!talkLabel) return;
    talkLabel->runAction(FadeOut::create(kTalkHideSeconds));
    talkLabel->runAction(MoveBy::create(kTalkHideSeconds, Vec2(0, kTalkHideRise)));
}

void LegacyHud::slideLetterboxIn(const std::function<void()>& onSkip, bool systemFontCaption) {
    const Size screen = legacySize();
    const float barWidth = float(int(screen.width) + int(kBarExtraWidth));
    const Size bar(barWidth, kLetterboxHeight);
    Sprite* top = Sprite::create("whiteRect.png");
    Sprite* bottom = Sprite::create("whiteRect.png");
    // Both sprites are checked before either field is set, so a failed load leaves blackTop and
    // blackBottom as they were.
    if (!top || !bottom) return;
    blackTop = top;
    blackBottom = bottom;
    Node* host = legacyHost();
    for (Sprite* sprite : {top, bottom}) {
        host->addChild(sprite, kBarZOrder);
        sprite->setStretchEnabled(true);  // the picture fills the bar
        sprite->setContentSize(bar);
        sprite->setColor(Color3B::BLACK);
    }
    top->setName("blackTop");
    top->setAnchorPoint(Vec2(0.5f, 1));
    // The anchor is the bar's top edge: on a screen 720 high it slides from 920 to 720, and the
    // bar then covers 520 to 720. The bottom bar mirrors this from its lower edge.
    top->setPosition(Vec2(screen.width / 2, screen.height + kLetterboxHeight));
    top->runAction(MoveBy::create(kBarInSeconds, Vec2(0, -kLetterboxHeight)));
    bottom->setName("blackBottom");
    bottom->setAnchorPoint(Vec2(0.5f, 0));
    bottom->setPosition(Vec2(screen.width / 2, -kLetterboxHeight));
    bottom->runAction(MoveBy::create(kBarInSeconds, Vec2(0, kLetterboxHeight)));

    ui::Text* skip = ui::Text::create("SKIP", LanguageManager::getInstance()->getLocalizedFont(), kSkipFontSize);
    // Without the touch target the bars still slide in, but with no caption.
    if (!skip) return;
    skip->setName("btnSkip");
    bottom->addChild(skip);
    const Size own = skip->getContentSize();
    // Coordinates are the bar's own. A text 160 wide in a 1300 bar is centred at 1300 - 80 - 60 =
    // 1160, its right edge 60 short of the bar's end.
    skip->setPosition(Vec2(barWidth - own.width * skip->getScaleX() / 2 - kSkipRightMargin,
                           kLetterboxHeight / 2 + own.height * skip->getScaleY() / 2 - kSkipDrop));
    skip->setTouchEnabled(true);
    // The callback is copied into the listener, because the reference may be dead by the time of a
    // click.
    if (onSkip) skip->addClickEventListener([onSkip](Ref*) { onSkip(); });
    skip->setOpacity(0);  // the caption below shows the word
    if (QuilLabel* shown = QuilLabel::create("SKIP", kSkipFontSize, Color3B::WHITE, systemFontCaption, false,
                                             QuilLabel::kAlignCenter, false)) {
        shown->setName("lblSkip");
        shown->setPosition(skip->getPosition());
        bottom->addChild(shown);
    }
}

bool LegacyHud::slideLetterboxOut() {
    if (!blackTop || !blackBottom) return false;
    blackTop->runAction(Sequence::create(MoveBy::create(kBarOutSeconds, Vec2(0, kBarOutShift)), RemoveSelf::create()));
    blackBottom->runAction(
        Sequence::create(MoveBy::create(kBarOutSeconds, Vec2(0, -kBarOutShift)), RemoveSelf::create()));
    // The fields are cleared at once, while the sprites are still sliding, so a second call
    // returns false and does not start the exit twice. RemoveSelf takes the bars away later, with
    // the caption as their child.
    blackTop = blackBottom = nullptr;
    return true;
}

void LegacyHud::showIntroStory() {
    const Size screen = legacySize();
    Node* host = legacyHost();
    Sprite* backdrop = Sprite::createWithSpriteFrameName("icon_frame.png");
    if (backdrop) {
        backdrop->setColor(Color3B::BLACK);
        backdrop->setScale(kBackdropScale);
        backdrop->setOpacity(0);
        // Centre of a square as wide as the screen that hangs from its top edge: 720 - 640 = 80 on
        // a 1280 x 720 screen.
        backdrop->setPosition(Vec2(screen.width / 2, screen.height - screen.width / 2));
        host->addChild(backdrop, kIntroZOrder);
        backdrop->runAction(
            Sequence::create(DelayTime::create(kBackdropDelay), FadeTo::create(kBackdropFadeSeconds, kBackdropOpacity)));
    }
    LanguageManager* language = LanguageManager::getInstance();
    Label* story = Label::createWithSystemFont(language->getText("intro story desc"), language->getLocalizedFont(),
                                               kStoryFontSize);
    if (!story) return;
    // The wrapping width has to be set before the content height is read for the scroll distance
    // below.
    story->setWidth(screen.width - kStoryMargin);
    story->setAnchorPoint(Vec2(0.5f, 1));
    // Its top edge starts below the bottom of a landscape screen.
    story->setPosition(Vec2(screen.width / 2, screen.height - screen.width));
    story->setName("lblIntroStory");
    host->addChild(story, kIntroZOrder);
    // On 1280 x 720 the top edge starts at -560. A text 600 high moves 1880 and ends with its
    // lower edge at 720, just past the top. The time is fixed, so a longer text scrolls faster.
    story->runAction(MoveBy::create(kStoryScrollSeconds, Vec2(0, story->getContentSize().height + screen.width)));
}
