// The base tutorial: on a new player's starting base a talk box at the
// bottom of the screen types eleven lines, each with a popping icon; a tap
// shows the rest of a line at once or moves to the next. After the last line
// the gem reward box pays 100 gems, 3000 gold and 3000 lumber, and the
// tutorial never returns. The page stays usable meanwhile. Also the big
// worker's one-off explanation popup (the defence record's).
#include <string>

#include "actions/Actions.h"
#include "homebase/BattleHud.h"
#include "common/GameManager.h"
#include "common/Picture.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "common/TalkBox.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

constexpr int kTutorialZOrder = 200;
constexpr const char* kTypingKey = "talkBoxUpdate";
constexpr float kTypingSeconds = 0.1f;
constexpr int kBytesPerStep = 2;
constexpr int kTalkFontSize = 80, kExplanationFontSize = 60;
constexpr int kRewardGems = 100, kRewardGold = 3000, kRewardLumber = 3000;
// The pop of each new icon: the effect sheet's explosion, once.
constexpr int kPopZOrder = 5;
constexpr float kPopSeconds = 0.56f;
// The big worker's popup.
constexpr int kShadeOpacity = 50;
constexpr float kShadeScale = 100, kFigureScale = 1.5f, kFigureY = 210;

// Each line's icon: a picture file or a frame of the loaded sheets, at a scale.
struct LineIcon {
    const char* picture;
    PictureSource source;
    float scale;
};
const LineIcon kLineIcons[BattleHud::kTutorialLines] = {
    {"swordIcon.png", PictureSource::kFile, 1},      {"mine.png", PictureSource::kFrame, 2},
    {"lumberIcon.png", PictureSource::kFile, 1},     {"barracks.png", PictureSource::kFrame, 2},
    {"archerAttack0.png", PictureSource::kFrame, 2}, {"btnBuild.png", PictureSource::kFile, 1},
    {"watcherTower.png", PictureSource::kFrame, 2},  {"handIcon.png", PictureSource::kFile, 1},
    {"btnAttack.png", PictureSource::kFile, 1},      {"iconShield.png", PictureSource::kFile, 1},
    {"iconStar.png", PictureSource::kFile, 1},
};

}  // namespace

void BattleHud::checkTutorial() {
    if (storeKey::get(storeKey::kBattleTutorialDone) || tutorialNode) return;
    tutorialNode = Node::create();
    tutorialNode->setName("tutorialNode");
    addChild(tutorialNode, kTutorialZOrder);
    const Vec2 at(size.width / 2, talkBox::kBoxY);
    if (ui::ImageView* box = talkBox::addBox(tutorialNode, at, 0, [this] { onTutorialBoxClick(); }))
        box->setName("imgTalkBox");
    talkBox::addText(tutorialNode, at, "", kTalkFontSize);
    talkIndex = 0;
    tutorialIndex = -1;
    tutorialEnded = false;
    talkText.clear();
    onTutorialBoxClick();  // line 0
    schedule([this](float dt) { talkBoxUpdate(dt); }, kTypingSeconds, kTypingKey);
}

void BattleHud::onTutorialBoxClick() {
    // Once the reward is given a tap before the box has gone gives nothing more.
    if (!tutorialNode || tutorialEnded) return;
    if (talkIndex < int(talkText.size())) {
        talkIndex = int(talkText.size());  // the next typing step shows the whole line
        return;
    }
    ++tutorialIndex;
    if (tutorialIndex >= kTutorialLines) {
        showGemRewardMessageBox("battle tutorial reward", kRewardGems, kRewardGold, kRewardLumber);
        tutorialEnded = true;
        storeKey::set(storeKey::kBattleTutorialDone, true);
        return;
    }
    talkIndex = 0;
    talkText = LanguageManager::getInstance()->getText("battle tutorial " + std::to_string(tutorialIndex));
    tutorialNode->removeChildByName("sptIcon");
    const LineIcon& line = kLineIcons[tutorialIndex];
    Sprite* icon = picture::sprite(line.picture, line.source);
    if (!icon) return;
    const Vec2 at(size.width / 2 - talkBox::kSpeakerOffset, talkBox::kBoxY);
    icon->setScale(line.scale);
    icon->setPosition(at);
    icon->setName("sptIcon");
    tutorialNode->addChild(icon);
    if (Sprite* pop = Sprite::createWithSpriteFrameName("explosion0.png")) {
        pop->setName("sptPop");
        pop->setPosition(at);
        tutorialNode->addChild(pop, kPopZOrder);
        GameManager::getInstance()->runAnimation(pop, "explosion", false, false);
        pop->runAction(Sequence::create(DelayTime::create(kPopSeconds), RemoveSelf::create()));
    }
}

void BattleHud::talkBoxUpdate(float) {
    if (!tutorialNode || tutorialEnded) {
        unschedule(kTypingKey);
        if (tutorialNode) tutorialNode->removeFromParent();
        tutorialNode = nullptr;
        return;
    }
    if (talkIndex == 0) tutorialNode->setVisible(true);
    auto* label = tutorialNode->getChildByName<Label*>("lbl");
    if (talkIndex <= int(talkText.size())) {
        talkBox::showTyped(label, talkText, talkIndex);
        talkIndex += kBytesPerStep;
    } else if (label && label->getString() != talkText) {
        label->setString(talkText);
    }
}

void BattleHud::showTutorialWithBigWorker(const std::string& text) {
    Node* popup = Node::create();
    popup->setName("bigWorkerTutorial");
    addChild(popup, kTutorialZOrder);
    setAsPopup(popup);
    if (auto* shade = ui::ImageView::create("uiBox.png")) {
        shade->setName("imgShade");
        shade->setTouchEnabled(true);
        shade->setScale(kShadeScale);
        shade->setColor(Color3B::BLACK);
        shade->setOpacity(kShadeOpacity);
        shade->setPosition(Vec2(size.width / 2, size.height / 2));
        shade->addClickEventListener([this](Ref*) { closePopup(); });
        popup->addChild(shade, -1);
    }
    const Vec2 at(size.width / 2, talkBox::kBoxY);
    if (ui::ImageView* box = talkBox::addBox(popup, at, 0, [this] { closePopup(); })) box->setName("imgTalkBox");
    talkBox::addText(popup, at, text, kExplanationFontSize);
    if (auto* worker = SkeletonAnimation::createWithJsonFile("workerBigStand.json", "workerBigStand.atlas", 1.0f)) {
        worker->setName("workerBigStand");
        worker->setAnimation(0, "idle", true);
        worker->setScaleX(-kFigureScale);  // mirrored: the worker faces the text
        worker->setScaleY(kFigureScale);
        worker->setPosition(Vec2(size.width / 2 - talkBox::kSpeakerOffset, kFigureY));
        popup->addChild(worker);
    }
}
