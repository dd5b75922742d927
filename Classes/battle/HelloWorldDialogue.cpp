// The world's side of the story events: each line of a script in a speech box
// over its speaker, typed one byte a frame, a shouted line shaken and enlarged,
// the blinking continue prompt, and the stage business that the two scripts
// tie to their line numbers (walks, turns, zombie poses, the explosion). In a
// story scene the game step does nothing, so everything here moves by timed
// actions. The HUD's event driver (HudLayerStory.cpp) calls in, line by line.
#include <algorithm>
#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "battle/HelloWorld.h"
#include "battle/WorldPieces.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "hud/HudLayer.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "ui/ImageView.h"
#include "ui/Scale9Sprite.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

const char* const kShoutMarker = "(yell)";
const char* const kPromptName = "TOUCH";
constexpr float kSpeakerGap = 5;         // the box's bottom over the speaker's head
constexpr float kTailOffset = 18;        // x imageScale: the tail's top over the box's bottom
constexpr float kMinBoxWidth = 300, kBoxPadding = 30, kMaxTextWidth = 620, kMeasurePadding = 10;
constexpr float kShoutShake = 12, kShoutStep = 0.07f, kShoutScale = 1.4f;
constexpr int kShoutShakes = 10;
constexpr int kPromptFontSize = 40;
constexpr float kPromptBlinkSeconds = 1;
constexpr float kTopMargin = 20;  // screen pixels between the top bar and a speakerless box
const Color4B kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255), kMeasureColour(178, 78, 78, 255);
const Color3B kNarrationBox(78, 78, 78);

// The cast's map trees, which event 0's zombie poses leave alone.
constexpr int kZombieLines = 6;  // each posing line takes every sixth unit of the cast
constexpr int kFirstZombieLine = 16;  // line 16 + k poses the units at positions k, k + 6, ...
constexpr int kExplosionSound = 9;

// What a script line does on the story map.
enum Business { kUndeadWalkBy, kZombiePose, kFace, kMarchOut, kUndeadExplodes };
struct StageBusiness {
    int event, firstLine, lastLine;
    Business what;
    const char* actor;  // kFace: who turns
    bool flipped;       // kFace: true faces right; kZombiePose: true skips map trees
};
// Tested in order; line 30 of event 0 turns both of its actors.
const StageBusiness kStageBusiness[] = {
    {0, 15, 15, kUndeadWalkBy, nullptr, false},
    {0, 16, 21, kZombiePose, nullptr, true},
    {0, 28, 28, kFace, "hero", true},
    {0, 29, 29, kFace, "orc", false},
    {0, 30, 30, kFace, "hero", false},
    {0, 30, 30, kFace, "orc", true},
    {1, 0, 0, kMarchOut, nullptr, false},
    {1, 7, 7, kFace, "undead", true},
    {1, 14, 14, kFace, "undead", false},
    {1, 17, 17, kFace, "undead", true},
    {1, 16, 16, kZombiePose, nullptr, false},
    {1, 18, 21, kZombiePose, nullptr, false},
    {1, 26, 26, kUndeadExplodes, nullptr, false},
};

// Event 0's undead walks on at line 15; event 1's player units march off at line 0.
const Vec2 kUndeadWalk(-150, 150);
constexpr float kUndeadWalkSeconds = 5;
const Vec2 kMarch(-600, -600), kUndeadMarch(-500, -500), kViewMarch(600, 600);
constexpr float kMarchSeconds = 8;

Vec2 headOf(Node* actor) { return Vec2(actor->getPositionX(), actor->getBoundingBox().getMaxY()); }

}  // namespace

EnemyBase* HelloWorld::findActor(const std::string& name) const {
    for (EnemyBase* actor : npcArray)
        if (actor->getName() == name) return actor;
    return nullptr;
}

void HelloWorld::showTalkText(std::string text, int whoseTalk, std::string npcName) {
    talkText = std::move(text);
    talkIndex = 0;
    removeTalkBox();
    log("text: %s", talkText.c_str());

    ui::ImageView* box = worldPieces::openTalkBox(this, kTalkBoxZ, sptPointer);
    if (!box) return;
    imgTalkBox = box;

    LanguageManager* language = LanguageManager::getInstance();
    lblTalk = language->getLocalizedLabel();
    // Measures the whole line on a label that is never shown.
    Label* measure = language->getLocalizedLabel();
    if (!lblTalk || !measure) {
        // Without a box the next touch goes on.
        log("story line: no label for \"%s\"", talkText.c_str());
        removeTalkBox();
        return;
    }
    lblTalk->setScale(imageScale);
    lblTalk->setTextColor(kWhite);
    talkingNpcName = whoseTalk == 1 ? npcName : "";

    if (!talkingNpcName.empty()) {
        // An actor the map lacks leaves the box at the map's corner; the line is still typed.
        EnemyBase* speaker = findActor(talkingNpcName);
        if (!speaker) log("story line: no actor \"%s\" on the map", talkingNpcName.c_str());
        box->setPosition((speaker ? headOf(speaker) : Vec2::ZERO) + Vec2(0, kSpeakerGap));
        lblTalk->setTextColor(kBlack);
    }

    measure->setScale(imageScale);
    measure->setTextColor(kMeasureColour);

    const size_t shout = talkText.find(kShoutMarker);
    isTalkBoxInCustomMoving = shout != std::string::npos;
    if (isTalkBoxInCustomMoving) {
        talkText.resize(shout);
        GameManager::getInstance()->shakeIt(box, kShoutShake, kShoutShakes, kShoutStep);
        box->setScale(kShoutScale);
    }

    measure->setString(talkText);
    const float scale = lblTalk->getScale();
    const float width = measure->getContentSize().width * scale + kMeasurePadding;
    const float wrap = std::min(width, kMaxTextWidth) / measure->getScale();
    measure->setWidth(wrap);
    lblTalk->setWidth(wrap);
    const float tw = measure->getContentSize().width * scale, th = measure->getContentSize().height * scale;
    const float boxWidth = std::max(float(int(tw + kBoxPadding)), kMinBoxWidth);
    box->setContentSize(Size(boxWidth, th + kBoxPadding));
    lblTalk->setPosition(Vec2(boxWidth / 2, kBoxPadding / 2 + th / 2));
    box->addChild(lblTalk);

    if (talkingNpcName.empty()) {
        // Narration and nameless lines would stand at the world's origin, out of sight: the top of the view,
        // on a darkened box that carries their white text.
        box->setPosition(speakerlessBoxPlace());
        if (Node* picture = box->getImageRenderer()) picture->setColor(kNarrationBox);  // not its text
        if (sptPointer) sptPointer->setVisible(false);
    }
    if (sptPointer) {
        sptPointer->setAnchorPoint(Vec2(0.5f, 1));
        sptPointer->setPosition(box->getPosition() + Vec2(0, kTailOffset * imageScale));
    }

    schedule(&HelloWorld::talkBoxUpdate);
    runStageBusiness();
}

Vec2 HelloWorld::speakerlessBoxPlace() const {
    if (!imgTalkBox) return Vec2::ZERO;
    const float drawnHeight = imgTalkBox->getContentSize().height * imgTalkBox->getScaleY() * getScaleY();
    const Vec2 screen(size.width / 2, size.height - float(kLetterboxHeight) - kTopMargin - drawnHeight);
    return toWorldPoint(screen);
}

void HelloWorld::runStageBusiness() {
    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    if (!hud) return;
    GameManager* gm = GameManager::getInstance();
    const int line = hud->talkIndex;
    for (const StageBusiness& row : kStageBusiness) {
        if (row.event != hud->eventIndex || line < row.firstLine || line > row.lastLine) continue;
        switch (row.what) {
            case kUndeadWalkBy:
                for (EnemyBase* actor : npcArray) {
                    if (actor->getName() != "undead") continue;
                    gm->runAnimation(actor, "wizardRun", true, false);
                    actor->runAction(Sequence::create(MoveBy::create(kUndeadWalkSeconds, kUndeadWalk),
                                                      CallFunc::create([this] { onUndeadMoveDone(); })));
                }
                if (imgTalkBox) imgTalkBox->runAction(MoveBy::create(kUndeadWalkSeconds, kUndeadWalk));
                if (sptPointer) sptPointer->runAction(MoveBy::create(kUndeadWalkSeconds, kUndeadWalk));
                break;
            case kZombiePose: {
                int n = 0;
                for (EnemyBase* unit : unitsToCreateArray) {
                    const int position = n++;
                    if (position % kZombieLines != line - kFirstZombieLine) continue;
                    if (npcArray.contains(unit) || (row.flipped && unit->unitType == UnitType::kMapTree)) continue;
                    unit->stopAllActions();
                    gm->runAnimation(unit, unit->isEnemy ? "zombie orc axeStand" : "zombie swordmanStand", true, false);
                }
                break;
            }
            case kFace:
                for (EnemyBase* actor : npcArray)
                    if (actor->getName() == row.actor) actor->setFlippedX(row.flipped);
                break;
            case kMarchOut: {
                for (EnemyBase* unit : unitsToCreateArray) {
                    if (unit->alliSide != Movable::kPlayerSide) continue;
                    if (!npcArray.contains(unit)) npcArray.pushBack(unit);
                    const std::string name = unit->getName() == "hero" ? "swordman" : unit->getName();
                    gm->runAnimation(unit, (name + "Run").c_str(), true, false);
                    unit->runAction(Sequence::create(MoveBy::create(kMarchSeconds, kMarch),
                                                     CallFunc::create([this] { onNPCMoveDone(); })));
                }
                for (EnemyBase* actor : npcArray) {
                    if (actor->getName() != "undead") continue;
                    gm->runAnimation(actor, "wizardRun", true, false);
                    actor->runAction(Sequence::create(MoveBy::create(kMarchSeconds, kUndeadMarch),
                                                      CallFunc::create([this] { onUndeadMoveDone(); })));
                }
                runAction(MoveBy::create(kMarchSeconds, kViewMarch));
                break;
            }
            case kUndeadExplodes:
                for (EnemyBase* actor : npcArray) {
                    if (actor->getName() != "undead") continue;
                    gm->playSoundEffect(kExplosionSound, 1.0f, 0.0f);
                    runEffect(kFastExplosionEffect, actor->getPosition());
                    actor->setVisible(false);
                }
                break;
        }
    }
}

void HelloWorld::talkBoxUpdate(float) {
    if (!imgTalkBox) return;
    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    const int hudLine = hud ? hud->talkIndex : 0;
    if (!isTalkBoxInCustomMoving) {
        if (talkingNpcName.empty()) {
            imgTalkBox->setPosition(speakerlessBoxPlace());
        } else if (hudLine <= kFollowedLines) {
            if (EnemyBase* speaker = findActor(talkingNpcName)) {
                imgTalkBox->setPosition(headOf(speaker) + Vec2(0, kSpeakerGap));
                if (sptPointer) sptPointer->setPosition(imgTalkBox->getPosition() + Vec2(0, kTailOffset * imageScale));
            }
        }
    }

    const int length = int(talkText.size());
    const bool prompted = imgTalkBox->getChildByName(kPromptName) != nullptr;
    if (talkIndex < length || prompted) {
        // The cut never falls inside a character: a partly typed one shows with its last byte.
        const size_t shown = utf8::prefixLength(talkText, size_t(std::max(talkIndex, 0)));
        if (lblTalk) lblTalk->setString(talkText.substr(0, shown));
        if (talkIndex <= length) ++talkIndex;
        return;
    }
    Label* prompt = LanguageManager::getInstance()->getLocalizedLabel(
        LanguageManager::getInstance()->getText("next").c_str(), kWhite, kPromptFontSize);
    if (!prompt) return;
    // It stands under the box, on the map: outlined so it reads on grass, sand or snow alike.
    prompt->enableOutline(kBlack, 3);
    prompt->enableShadow(kBlack, Size(2, -2));
    imgTalkBox->addChild(prompt);
    prompt->setName(kPromptName);
    prompt->setScale(imageScale);
    prompt->setVisible(false);
    prompt->setColor(Color3B::WHITE);
    const Size own = prompt->getContentSize();
    prompt->setPosition(Vec2(imgTalkBox->getContentSize().width - own.width / 2, -own.height / 2));
    prompt->runAction(RepeatForever::create(Blink::create(kPromptBlinkSeconds, 1)));
    if (lblTalk) lblTalk->setString(talkText);
}

bool HelloWorld::isTalkTyping() const { return imgTalkBox && !imgTalkBox->getChildByName(kPromptName); }

void HelloWorld::finishTalkTyping() { talkIndex = int(talkText.size()); }

void HelloWorld::onUndeadMoveDone() {
    GameManager* gm = GameManager::getInstance();
    for (EnemyBase* actor : npcArray)
        if (actor->getName() == "undead") gm->runAnimation(actor, "wizardStand", true, false);
}

void HelloWorld::onNPCMoveDone() {
    GameManager* gm = GameManager::getInstance();
    for (EnemyBase* actor : npcArray) {
        if (actor->getName() == "hero") gm->runAnimation(actor, "swordmanStand", true, false);
        if (actor->getName() == "archer") gm->runAnimation(actor, "archerStand", true, false);
    }
}

void HelloWorld::endEvent() {
    unschedule(&HelloWorld::talkBoxUpdate);
    removeTalkBox();
    isInEvent = false;
}

void HelloWorld::removeTalkBox() {
    if (!imgTalkBox) return;
    imgTalkBox->removeFromParent();
    imgTalkBox = nullptr;
    lblTalk = nullptr;
    if (sptPointer) sptPointer->removeFromParent();
    sptPointer = nullptr;
}

void HelloWorld::showNPCDisposableTalk(const std::string& text) {
    if (HudLayer* hud = GameManager::getInstance()->getHudLayer()) hud->showSingleNPCMessage(text);
}
