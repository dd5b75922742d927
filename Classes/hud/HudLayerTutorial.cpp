// The tutorial of the first campaign stage: a talk box that types one
// instruction at a time behind a dimmer that holds the map, and, once the box
// is dismissed, a how-to panel with a picture; the player's own actions (the
// world's orders, buttons and units, through enterTutorialStep) move it on.
// Also the HUD's one-line toast and the multiplayer hacker report.
#include <string>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "common/TalkBox.h"
#include "hud/HudLayer.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

constexpr int kTalkFontSize = 60;
constexpr int kBytesPerTick = 2;  // 20 bytes a second at the 0.1 s tick
constexpr int kDimmerOpacity = 50;
constexpr int kLastStep = 11;     // its tap only hides the box: the map tap after it ends the tutorial

constexpr float kHowToTextFromTop = 320;
constexpr int kHowToFontSize = 34;

ui::ImageView* makeBox(Node* parent, const Vec2& at, int z) {
    auto* box = ui::ImageView::create("uiBox.png");
    if (box) {
        box->setPosition(at);
        parent->addChild(box, z);
    }
    return box;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void HudLayer::buildTutorial() {
    tutorialIndex = 0;
    tutorialNode = Node::create();
    tutorialNode->setName("tutorialNode");
    addChild(tutorialNode, kTutorialZOrder);

    const Vec2 centre(size.width / 2, size.height / 2);
    // While the box shows, the full-screen dimmer takes every touch: the map waits for the reader.
    if (ui::ImageView* dimmer = makeBox(tutorialNode, centre, -1)) {
        dimmer->setName("imgDimmer");
        dimmer->setTouchEnabled(true);
        dimmer->setScale(100, 100);
        dimmer->setColor(Color3B::BLACK);
        dimmer->setOpacity(kDimmerOpacity);
        dimmer->addClickEventListener([this](Ref*) { onTutorialBoxClick(); });
    }
    const Vec2 boxAt(size.width / 2, talkBox::kBoxY);
    if (ui::ImageView* box = talkBox::addBox(tutorialNode, boxAt, 0, [this] { onTutorialBoxClick(); }))
        box->setName("imgTalkBox");
    talkBox::addText(tutorialNode, boxAt, "", kTalkFontSize);
    if (Sprite* icon = Sprite::createWithSpriteFrameName("workerAxeStand0.png")) {
        icon->setName("sptIcon");
        GameManager::getInstance()->runAnimation(icon, "workerStand", true, false);
        icon->setPosition(Vec2(size.width / 2 - talkBox::kSpeakerOffset, talkBox::kBoxY));
        HelloWorld* world = GameManager::getInstance()->getWorld();
        icon->setScale(1 / (world ? world->imageScale : 0.5f));
        tutorialNode->addChild(icon);
    }

    talkIndex = 0;
    talkText = LanguageManager::getInstance()->getText("tutorial 0");
    schedule(&HudLayer::talkBoxUpdate, 0.1f);
}

void HudLayer::buildTutorialHowTo() {
    tutorialHowTo = talkBox::makeHowTo(size);
    tutorialHowTo->setVisible(false);  // a step's dismissal shows it
    addChild(tutorialHowTo, kTutorialZOrder);
    if (QuilLabel* text = QuilLabel::create("Tutorial", kHowToFontSize, Color3B(255, 255, 255), true)) {
        text->setName("lbl");
        text->setTextHAlignment(QuilLabel::kAlignCenter, true);
        text->setPosition(Vec2(size.width / 2, size.height - kHowToTextFromTop));
        text->setShadowEnabled(true, 0, true);
        if (text->lblNormal) text->lblNormal->enableShadow(Color4B(78, 78, 78, 255), Size(4, -4));
        text->setWidth(talkBox::kHowToFrameSize.width, true);
        tutorialHowTo->addChild(text);
    }
}

// ---------------------------------------------------------------- typing, dismissal, how-to

void HudLayer::talkBoxUpdate(float) {
    if (!tutorialNode) return;
    if (tutorialEnded) {
        unschedule(&HudLayer::talkBoxUpdate);
        tutorialNode->removeFromParent();
        tutorialNode = nullptr;
        return;
    }
    auto* text = tutorialNode->getChildByName<Label*>("lbl");
    if (talkIndex == 0) {
        tutorialNode->setVisible(true);
        if (text) text->setString("");
        if (tutorialHowTo) {
            tutorialHowTo->setVisible(false);
            unschedule(&HudLayer::updateTutorialHowTo);
        }
    }
    if (talkIndex <= int(talkText.size())) {
        talkBox::showTyped(text, talkText, talkIndex);
        talkIndex += kBytesPerTick;
    } else if (text && text->getString() != talkText) {
        text->setString(talkText);
    }
}

void HudLayer::onTutorialBoxClick() {
    if (!tutorialNode) return;
    if (talkIndex < int(talkText.size())) {
        talkIndex = int(talkText.size());  // the next tick shows the whole text
        return;
    }
    tutorialNode->setVisible(false);
    if (!tutorialHowTo) buildTutorialHowTo();
    if (tutorialIndex >= kLastStep) return;

    tutorialHowTo->setVisible(true);
    if (talkBox::isAnimatedHowTo(tutorialIndex)) {
        schedule(&HudLayer::updateTutorialHowTo, talkBox::kHowToLoopSeconds);
    } else if (auto* picture = tutorialHowTo->getChildByName<ui::ImageView*>("imgContent")) {
        picture->loadTexture(numbered("tutorial%d.png", tutorialIndex));
    }
    if (auto* text = tutorialHowTo->getChildByName<QuilLabel*>("lbl"))
        text->setString(LanguageManager::getInstance()->getText(numbered("tutorialHowTo%d", tutorialIndex)));
}

void HudLayer::updateTutorialHowTo(float) {
    if (!tutorialHowTo) return;
    const char* due = talkBox::nextHowToPicture(tutorialIndex, tutorialHowToIndex);
    if (auto* picture = tutorialHowTo->getChildByName<ui::ImageView*>("imgContent"); picture && due)
        picture->loadTexture(due);
}

Sprite* HudLayer::enterTutorialStep(int from, int to) {
    // A stage 0 that is no campaign stage (hell, colosseum) has no tutorial to move on.
    if (!tutorialNode || tutorialIndex != from) return nullptr;
    tutorialIndex = to;
    talkIndex = 0;
    talkText = LanguageManager::getInstance()->getText("tutorial " + std::to_string(to));
    auto* icon = tutorialNode->getChildByName<Sprite*>("sptIcon");
    if (icon) icon->stopAllActions();
    return icon;
}

// ---------------------------------------------------------------- instant messages

QuilLabel* HudLayer::showInstanceMessage(const std::string& text) {
    if (Node* previous = getChildByTag(kToastTag)) previous->removeFromParentAndCleanup(true);
    QuilLabel* toast = QuilLabel::create(text, 60, Color3B(255, 255, 255), true, false, QuilLabel::kAlignCenter, true);
    if (!toast) return nullptr;
    addChild(toast, kToastZOrder, kToastTag);
    toast->setPosition(Vec2(size.width / 2, -25));
    toast->runAction(Sequence::create(MoveBy::create(0.3f, Vec2(0, 360)), DelayTime::create(2.0f),
                                      MoveBy::create(0.3f, Vec2(0, -360)), RemoveSelf::create()));
    return toast;
}

void HudLayer::hackerReportAlert(float) { showInstanceMessage(LanguageManager::getInstance()->getText("hacker report")); }
