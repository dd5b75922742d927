// The stage title of a warp, as both HUDs play it: a dark iris opens, a white
// pistol spins and fires, a line is drawn under the title, and the title and
// the stage name fade in and out; every piece but the iris is gone after 4 s.
// The one level that asks for the player's name opens a typing box as well.
// Only the battle world's warp plays it, and nothing warps.
#include <algorithm>
#include <cstdio>

#include "actions/Actions.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "legacy/LegacyHud.h"
#include "render/DrawNode.h"
#include "render/Label.h"
#include "render/Sprite.h"

using namespace engine;

namespace {

const Color4B kTextColor(235, 235, 235, 255);
constexpr int kFontSize = 40;
// The iris.
constexpr float kIrisScale = 5, kIrisOpenScale = 15, kIrisSeconds = 0.5f;
// Texts: the title 20 above three quarters of the height, the stage name 2 under it.
constexpr float kTitleAbove = 20, kNameGap = 2;
constexpr float kTextDelay = 1.0f, kTextFadeIn = 0.5f, kTextHold = 1.5f, kTextFadeOut = 1.0f;
// The line: 4 under the title, 4 thick, full length in 0.5 s, drawn once longer than 10, with a
// 10-long tip after a 4-long gap.
constexpr float kLineDrop = 4, kLineThickness = 4, kLineGrowSeconds = 0.5f, kLineShownFrom = 10;
constexpr float kTipGap = 4, kTipLength = 10;
constexpr float kLineGrey = 235.0f / 255.0f;
// The pistol: a turn, the shot, the kick and its return, a wait, the fade.
const Vec2 kGunAnchor(0.2f, 0.3f), kGunOffset(-60, -13);
constexpr float kGunScale = 3, kSpinSeconds = 0.5f, kKickAngle = 30, kKickSeconds = 0.1f, kReturnSeconds = 0.4f;
constexpr float kGunHold = 2.0f, kGunFadeOut = 1.0f;
// The muzzle flash.
const Vec2 kFlashOffset(50, 15);
constexpr float kFlashDelay = 0.5f, kFlashFade = 0.05f, kFlashHold = 0.1f;
// The typing box: its text and the dark oval behind it.
constexpr int kTypingFont = 4, kTypingFontSize = 30, kTypingZ = 1, kOvalZ = 0;
constexpr int kOvalOpacity = 160;
constexpr float kOvalScaleX = 2, kOvalScaleY = 0.5f, kCursorSeconds = 1;
// Levels of the earlier game: the lobby, the seven lessons (the last named apart).
constexpr int kLobbyLevel = -1, kFirstLesson = -100, kLastLesson = -94;
const char* const kLineStepKey = "stageTitleLineUpdate";
const char* const kCursorKey = "typingCursorBlinking";

std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }

std::string keyed(const char* pattern, int n) {
    char key[48];
    std::snprintf(key, sizeof key, pattern, n);
    return text(key);
}

std::string numbered(const std::string& word, int n) { return word + " " + std::to_string(n); }

// A text past its room is cut at the last whole character within it.
void fit(std::string& s, size_t room, const char* what, int level) {
    if (s.size() <= room) return;
    const size_t kept = utf8::prefixLength(s, room);
    log("showStageTitle: the %s of level %d is %zu bytes, more than its %zu; cut to %zu", what, level, s.size(),
        room, kept);
    s.resize(kept);
}

Label* titleLabel(const std::string& s) {
    Label* label = LanguageManager::getInstance()->getLocalizedLabel(s.c_str(), kTextColor, kFontSize);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setOpacity(0);
    label->runAction(Sequence::create(DelayTime::create(kTextDelay), FadeIn::create(kTextFadeIn),
                                      DelayTime::create(kTextHold), FadeOut::create(kTextFadeOut),
                                      RemoveSelf::create()));
    return label;
}

}  // namespace

LegacyHud::StageTitleTexts LegacyHud::stageTitleTexts(int level, int stageIndex, bool isBossMap) {
    StageTitleTexts t;
    const bool plainStage = stageIndex < 0 || isBossMap;  // kept as the earlier game had it
    if (level == kLobbyLevel) t.stageName = text("stageLobby");
    else t.stageName = plainStage ? numbered(text("stage"), level + 1) : "BOSS";
    if (level >= kFirstLesson && level <= kLastLesson) {
        t.stageName = level == kLastLesson ? text("theLastLesson") : numbered(text("lesson"), level - kFirstLesson + 1);
        t.title = keyed("tutorialTitle%d", level - kFirstLesson);
    } else if (level == kTypingNameLevel) {
        t.stageName = text("stageTypeYourName");
        t.asksName = true;
        t.title = keyed("stageTitle%d", level);
    } else {
        t.title = keyed(plainStage ? "stageTitle%d" : "bossTitle%d", level);
    }
    fit(t.stageName, kStageNameBytes, "stage name", level);
    fit(t.title, kStageTitleBytes, "title", level);
    return t;
}

void LegacyHud::showStageTitle() {
    WarpStage warp;
    if (!warpStage(warp)) {
        log("showStageTitle: the HUD has no world to read the warp from; no title");
        return;
    }
    Node* host = legacyHost();
    const Size size = legacySize();
    const float w = size.width, h = size.height;

    if (Sprite* iris = Sprite::create("whiteBigCircle.png")) {
        iris->setColor(Color3B::BLACK);
        iris->setPosition(Vec2(w / 2, h / 2));
        iris->setScale(kIrisScale);
        host->addChild(iris, kStageTitleZ);
        iris->runAction(ScaleTo::create(kIrisSeconds, kIrisOpenScale));
    }
    hideBtns();
    host->setVisible(true);

    const StageTitleTexts texts = stageTitleTexts(warp.indexToWarp, warp.stageIndex, warp.isBossMap);
    if (texts.asksName) showTyping();

    const float y0 = h * 3 / 4 + kTitleAbove;
    Label* title = titleLabel(texts.title);
    title->setPosition(Vec2(w / 2, y0));
    host->addChild(title, kStageTitleZ);
    Label* name = titleLabel(texts.stageName);
    name->setPosition(Vec2(w / 2, y0 - title->getContentSize().height - kNameGap));
    host->addChild(name, kStageTitleZ);

    lineLength = std::max(title->getContentSize().width, name->getContentSize().width);
    currentLineLength = 0;

    // A title still running gives way: its line step would read the new pistol.
    host->unschedule(kLineStepKey);
    if (dnTitleLine) dnTitleLine->removeFromParentAndCleanup(true);
    if (sptWhiteGun) sptWhiteGun->removeFromParentAndCleanup(true);
    dnTitleLine = DrawNode::create(2);
    dnTitleLine->setPosition(title->getBoundingBox().origin + Vec2(0, -kLineDrop));
    host->addChild(dnTitleLine, kStageTitleZ);

    sptWhiteGun = Sprite::create("whiteGun.png");
    sptWhiteGun->setAnchorPoint(kGunAnchor);
    sptWhiteGun->setScale(kGunScale);
    sptWhiteGun->setPosition(dnTitleLine->getPosition() + kGunOffset);
    host->addChild(sptWhiteGun, kStageTitleZ);
    sptWhiteGun->runAction(Sequence::create(
        RotateBy::create(kSpinSeconds, 360), CallFunc::create([this] { whiteGunFired(); }),
        EaseOut::create(RotateBy::create(kKickSeconds, -kKickAngle), 2), RotateBy::create(kReturnSeconds, kKickAngle),
        DelayTime::create(kGunHold), FadeOut::create(kGunFadeOut)));

    if (Sprite* flash = Sprite::create("whiteGunFireEffect.png")) {
        flash->setAnchorPoint(Vec2(0, 0.5f));
        flash->setScale(kGunScale);
        flash->setOpacity(0);
        flash->setPosition(sptWhiteGun->getPosition() + kFlashOffset);
        host->addChild(flash, kStageTitleZ);
        flash->runAction(Sequence::create(DelayTime::create(kFlashDelay), FadeIn::create(kFlashFade),
                                          DelayTime::create(kFlashHold), FadeOut::create(kFlashFade),
                                          RemoveSelf::create()));
    }
}

void LegacyHud::whiteGunFired() {
    legacyHost()->schedule([this](float dt) { stageTitleLineUpdate(dt); }, kLineStepKey);
}

void LegacyHud::stageTitleLineUpdate(float dt) {
    if (!dnTitleLine || !sptWhiteGun) {
        legacyHost()->unschedule(kLineStepKey);
        return;
    }
    const Color4F color(kLineGrey, kLineGrey, kLineGrey, float(sptWhiteGun->getOpacity()) / 255);
    dnTitleLine->clear();
    if (currentLineLength > kLineShownFrom)
        dnTitleLine->drawSolidRect(Vec2::ZERO, Vec2(currentLineLength, kLineThickness), color);
    if (currentLineLength < lineLength)
        currentLineLength = std::min(lineLength, currentLineLength + lineLength * dt / kLineGrowSeconds);
    dnTitleLine->drawSolidRect(Vec2(currentLineLength + kTipGap, 0),
                               Vec2(currentLineLength + kTipGap + kTipLength, kLineThickness), color);
    if (sptWhiteGun->getOpacity() == 0) {
        sptWhiteGun->removeFromParentAndCleanup(true);
        dnTitleLine->removeFromParentAndCleanup(true);
        sptWhiteGun = nullptr;
        dnTitleLine = nullptr;
        legacyHost()->unschedule(kLineStepKey);
    }
}

void LegacyHud::showTyping() {
    Node* host = legacyHost();
    const Size size = legacySize();
    lblTyping = Label::createWithSystemFont("", GameManager::getInstance()->getFont(kTypingFont), kTypingFontSize);
    lblTyping->setPosition(Vec2(size.width / 2, size.height / 4));
    host->addChild(lblTyping, kTypingZ);
    if (Sprite* oval = Sprite::create("whiteBigCircle.png")) {
        oval->setColor(Color3B::BLACK);
        oval->setOpacity(kOvalOpacity);
        oval->setScaleX(kOvalScaleX);
        oval->setScaleY(kOvalScaleY);
        oval->setPosition(lblTyping->getPosition());
        host->addChild(oval, kOvalZ);
    }
    host->schedule([this](float dt) { typingCursorBlinking(dt); }, kCursorSeconds, kCursorKey);
}

void LegacyHud::typingCursorBlinking(float) {
    if (!lblTyping) return;
    const bool cursorOff = lblTyping->getString().size() == originalString.size();
    lblTyping->setString(cursorOff ? originalString + "_" : originalString);
}

void LegacyHud::typing(const std::string& key) {
    const bool erase = key == kTypingErase;
    if (originalString.size() >= kTypingBytes && !erase) return;
    if (erase) {
        // One byte, as the earlier game did: a character of several bytes goes over several keys.
        if (!originalString.empty()) originalString.pop_back();
    } else {
        originalString += key;
    }
    if (lblTyping) lblTyping->setString(originalString);
}
