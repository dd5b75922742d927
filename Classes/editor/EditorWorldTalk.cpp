// The action game's speech balloon on the editor world: a nine-slice box over
// the hero or an NPC with a pointer under it, its line typed one character a
// frame, a blinking "Next" once the line is out, a shaking variant for a
// "(yell)", and the story reactions of event 0 tied to the HUD's line number
// (an undead that runs off, zombies that stand up, a hero and an orc that
// turn to face each other). Only the editor HUD's one-off NPC message opens a
// balloon, and no screen shows one.
#include <algorithm>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "battle/WorldPieces.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

// Builds one balloon at a time and drives it from a per-frame update. Opening a line removes the
// old balloon, creates box, pointer and two labels, places and sizes them, then starts the update
// and the reactions for that line. The update follows the speaker, types the text and finally adds
// the prompt. imgTalkBox doubles as the sign that a balloon is open: the update and the removal do
// nothing while it is null. endEvent stops the update, removes the balloon and lets the world's
// step run again.
const char* const kYellMarker = "(yell)";
const char* const kPromptName = "TOUCH";
const char* const kPromptText = "Next";
constexpr int kPromptFontSize = 40;
constexpr float kPromptBlinkSeconds = 1;
// The two heights have different bases: the hero's is added to his position, the NPC's to the top
// of its bounding box.
constexpr float kAboveHero = 100, kAboveNpc = 5, kPointerAbove = 18;
// The width limit applies to the text as shown, after the label's scale; the padding comes on top,
// so a full line makes a box 630 wide.
constexpr float kMaxLineWidth = 600, kMinBoxWidth = 300, kBoxPadding = 30;
constexpr float kYellShake = 12, kYellStep = 0.07f, kYellScale = 1.4f;
constexpr int kYellShakes = 10;
const Color4B kMeasureColour(178, 78, 78, 255);

// Event 0's reactions, by the HUD's line.
constexpr int kStoryEvent = 0;
constexpr int kUndeadRunLine = 15;
constexpr int kFirstZombieLine = 16, kLastZombieLine = 21;
constexpr int kZombieGroups = 6;  // line 16 + k stands up the units at positions k, k + 6, ...
const Vec2 kUndeadRun(-150, 150);
constexpr float kUndeadRunSeconds = 5;
struct FaceTurn {
    int line;
    const char* npc;
    bool flipped;
};
const FaceTurn kFaceTurns[] = {{28, "hero", true}, {29, "orc", false}, {30, "hero", false}, {30, "orc", true}};

// The bounding box is in the parent's space, as is the position, so the result can be used
// directly for a box placed beside the NPC.
Vec2 headOf(const Node* npc) { return Vec2(npc->getPositionX(), npc->getBoundingBox().getMaxY()); }

}  // namespace

// With several NPCs of one name the first in the list wins; null means that none has it.
EnemyBase* EditorWorld::getNPC(const std::string& name) const {
    for (EnemyBase* npc : npcArray)
        if (npc->getName() == name) return npc;
    return nullptr;
}

// A whoseTalk of 0 means the hero speaks; any other value means an NPC, found by npcName or, if
// that is empty, the one last encountered.
void EditorWorld::showTalkText(std::string text, int whoseTalk, std::string npcName) {
    talkText = std::move(text);
    // Counts bytes of talkText, not characters, and starts over with each line.
    talkIndex = 0;
    // Must come before the new box is opened: the fields are about to be overwritten, and the old
    // box and pointer would stay on screen with nothing left to remove them.
    removeTalkBalloon();

    LanguageManager* language = LanguageManager::getInstance();
    Label* typed = language->getLocalizedLabel();
    Label* measure = language->getLocalizedLabel();
    // The box is opened only once both labels exist, so a failed label leaves no empty box behind.
    ui::ImageView* box = typed && measure ? worldPieces::openTalkBox(this, kTalkBoxZ, sptPointer) : nullptr;
    if (!box) {
        log("EditorWorld::showTalkText: no balloon for \"%s\"", talkText.c_str());
        return;
    }
    imgTalkBox = box;
    lblTalk = typed;
    lblTalk->setTextColor(Color4B::WHITE);
    talkingNpcName = npcName;

    if (whoseTalk == 0) {
        // The hero's line; no NPC speaks.
        talkingNPC = nullptr;
        if (!hero) log("EditorWorld::showTalkText: no hero on the map; the balloon stands at the origin");
        box->setPosition((hero ? hero->getPosition() : Vec2::ZERO) + Vec2(0, kAboveHero));
    } else {
        talkingNPC = npcName.empty() ? encounteredNPC : getNPC(npcName);
        if (!talkingNPC) log("EditorWorld::showTalkText: no NPC \"%s\"; the balloon stands at the origin", npcName.c_str());
        box->setPosition((talkingNPC ? headOf(talkingNPC) : Vec2::ZERO) + Vec2(0, kAboveNpc));
        // NPC lines are black, overriding the white set above for the hero.
        lblTalk->setTextColor(Color4B::BLACK);
    }
    if (sptPointer) {
        // Anchored at its top centre, the pointer hangs down from the point set next. For a hero
        // at y 200 the box stands at 300 and the pointer's top at 318.
        sptPointer->setAnchorPoint(Vec2(0.5f, 1));
        sptPointer->setPosition(box->getPosition() + Vec2(0, kPointerAbove));
    }
    // Only measures the line; it lives, hidden, with the balloon.
    lblTalkShadow = measure;
    lblTalkShadow->setTextColor(kMeasureColour);
    lblTalkShadow->setVisible(false);
    box->addChild(lblTalkShadow);

    const size_t yell = talkText.find(kYellMarker);
    if (yell != std::string::npos) {
        // Cuts the marker and all that follows, so "Stop(yell)" becomes "Stop". This happens
        // before measuring, so the marker neither widens the box nor gets typed.
        talkText.resize(yell);
        GameManager::getInstance()->shakeIt(box, kYellShake, kYellShakes, kYellStep);
        box->setScale(kYellScale);
    }

    const float scale = lblTalk->getScale();
    lblTalkShadow->setString(talkText);
    float w = lblTalkShadow->getContentSize().width * scale;
    const float lineWidth = (w > kMaxLineWidth ? kMaxLineWidth : w) / scale;
    lblTalkShadow->setWidth(lineWidth);
    lblTalk->setWidth(lineWidth);
    // Measured again because wrapping changes both sizes; the height from before the wrap would be
    // that of a single line.
    w = lblTalkShadow->getContentSize().width * scale;
    const float h = lblTalkShadow->getContentSize().height * scale;
    // A text 200 wide would need 230 and gets the minimum of 300; one 600 wide gets 630. The cast
    // drops any fraction.
    const float boxWidth = float(int(std::max(w + kBoxPadding, kMinBoxWidth)));
    box->setContentSize(Size(boxWidth, h + kBoxPadding));
    // Half the padding plus half the text height is the middle of the box: with h = 40 the box is
    // 70 high and the text sits at 35.
    const Vec2 textAt(boxWidth * 0.5f, kBoxPadding / 2 + h * 0.5f);
    lblTalkShadow->setPosition(textAt);
    lblTalk->setPosition(textAt);
    box->addChild(lblTalk);

    schedule(&EditorWorld::talkBoxUpdate);
    // Runs last because the undead's reaction also moves the new box and pointer.
    runStoryReactions();
}

void EditorWorld::runStoryReactions() {
    EditorHud* hud = GameManager::getInstance()->getEditorHud();
    if (!hud || hud->eventIndex != kStoryEvent) return;
    GameManager* gm = GameManager::getInstance();
    // This is the HUD's count of lines, not the world's own talkIndex, which counts bytes within
    // one line.
    const int line = hud->talkIndex;
    if (line == kUndeadRunLine) {
        for (EnemyBase* npc : npcArray) {
            if (npc->getName() != "undead") continue;
            npc->runAction(Sequence::create(MoveBy::create(kUndeadRunSeconds, kUndeadRun),
                                            CallFunc::create([this] { onUndeadMoveDone(); })));
            gm->runAnimation(npc, "lamingtonRun", true, false);
        }
        // Box and pointer get the same move as the undead, so that the balloon travels along with
        // its speaker.
        if (imgTalkBox) imgTalkBox->runAction(MoveBy::create(kUndeadRunSeconds, kUndeadRun));
        if (sptPointer) sptPointer->runAction(MoveBy::create(kUndeadRunSeconds, kUndeadRun));
    } else if (line >= kFirstZombieLine && line <= kLastZombieLine) {
        log("talkIndex: %d", line);
        int n = 0;
        for (EnemyBase* unit : unitsToCreateArray) {
            const int position = n++;
            if (position % kZombieGroups != line - kFirstZombieLine || !npcArray.contains(unit)) continue;
            unit->stopAllActions();
            if (unit->isEnemy)
                gm->runAnimation(unit, "zombieOrcAxeStand", true, false);
            else
                gm->runAnimation(unit, "zombieSwordsmanStand", true, false);
        }
    }
    for (const FaceTurn& turn : kFaceTurns) {
        if (turn.line != line) continue;
        for (EnemyBase* npc : npcArray)
            if (npc->getName() == turn.npc) npc->setFlippedX(turn.flipped);
    }
}

void EditorWorld::talkBoxUpdate(float) {
    if (!imgTalkBox) return;
    EditorHud* hud = GameManager::getInstance()->getEditorHud();
    // Without a HUD the line counts as 0. The NPC is looked up by name each frame, so one that has
    // left the list simply leaves the balloon where it is.
    if ((hud ? hud->talkIndex : 0) < kFollowedLines) {
        if (EnemyBase* npc = getNPC(talkingNpcName)) {
            imgTalkBox->setPosition(headOf(npc) + Vec2(0, kAboveNpc));
            if (sptPointer) sptPointer->setPosition(imgTalkBox->getPosition() + Vec2(0, kPointerAbove));
        }
    }

    const int length = int(talkText.size());
    const bool prompted = imgTalkBox->getChildByName(kPromptName) != nullptr;
    // For "Hi" the first frame shows nothing, the second "H", and the third falls through to add
    // the prompt. From then on the prompt's presence keeps this branch taken, so no second prompt
    // is made.
    if (talkIndex < length || prompted) {
        // One whole character a frame: a multi-byte character is never shown cut.
        if (lblTalk) lblTalk->setString(talkText.substr(0, size_t(talkIndex)));
        talkIndex += int(utf8::leadLength(talkText, size_t(talkIndex)));
        return;
    }
    Label* prompt = LanguageManager::getInstance()->getLocalizedLabel(kPromptText, Color4B::WHITE, kPromptFontSize);
    if (!prompt) return;
    prompt->enableShadow(Color4B::BLACK, Size(2, -2));
    prompt->setName(kPromptName);
    prompt->setVisible(false);
    prompt->setColor(Color3B::WHITE);
    const Size own = prompt->getContentSize();
    // Centred half its own size in from the right and below the box: an 80 by 40 prompt on a box
    // 300 wide stands at (260, -20).
    prompt->setPosition(Vec2(imgTalkBox->getContentSize().width - own.width / 2, -own.height / 2));
    imgTalkBox->addChild(prompt);
    prompt->runAction(RepeatForever::create(Blink::create(kPromptBlinkSeconds, 1)));
    // The typing branch shows the text before it advances, so the last character appears only
    // here.
    if (lblTalk) lblTalk->setString(talkText);
}

void EditorWorld::removeTalkBalloon() {
    if (!imgTalkBox) return;
    imgTalkBox->removeFromParent();
    // The pointer is removed separately from the box, while both labels are the box's children and
    // leave with it. Their fields are cleared below so that nothing uses them afterwards.
    if (sptPointer) sptPointer->removeFromParent();
    imgTalkBox = nullptr;
    sptPointer = nullptr;
    lblTalk = lblTalkShadow = nullptr;
}

void EditorWorld::onUndeadMoveDone() {
    GameManager* gm = GameManager::getInstance();
    for (EnemyBase* npc : npcArray)
        if (npc->getName() == "undead") gm->runAnimation(npc, "lamingtonStand", true, false);
}

void EditorWorld::endEvent() {
    isCameraInCustomMoving = false;
    extraCameraPos = Vec2::ZERO;
    // The update is stopped before its balloon goes. Clearing isInEvent then lets gravityUpdate
    // get past its early return, and eventDone stops the other event schedule.
    unschedule(&EditorWorld::talkBoxUpdate);
    removeTalkBalloon();
    isInEvent = false;
    eventDone();
}

void EditorWorld::changeToSuperAdin() {
    // Stopped before the ball is removed, so the schedule does not run on without it.
    unschedule(&EditorWorld::creatingStarToGreatBall);
    if (greatBall) {
        greatBall->removeFromParent();
        greatBall = nullptr;
    }
    addSuperEffectToAdin();
}

void EditorWorld::removeCharacter(EnemyBase* unit) {
    if (!unit) return;
    // The lists may hold the unit's last reference: keep it to the end of the frame.
    unit->retain();
    unit->autorelease();
    // The weapon is a node of its own, so it is detached separately and its field cleared.
    if (unit->sptWeapon) {
        unit->sptWeapon->removeFromParent();
        unit->sptWeapon = nullptr;
    }
    MovableArray.eraseObject(unit);
    heroArray.eraseObject(unit);
    enemyArray.eraseObject(unit);
    unit->removeFromParent();
}

void EditorWorld::showNPCDisposableTalk(const std::string& text) {
    if (EditorHud* hud = GameManager::getInstance()->getEditorHud()) hud->showSingleNPCMessage(text);
}
