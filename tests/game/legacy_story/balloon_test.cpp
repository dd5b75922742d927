// The editor world's speech balloon: its wrap and minimum width, the "(yell)"
// variant, the typing by whole characters, the "Next" prompt, the story
// reactions of event 0 by the HUD's line, the end of an event, and the small
// NPC operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf8.h"
#include "game/legacy_story/StoryFrameFixture.h"
#include "render/Label.h"
#include "ui/ImageView.h"
#include "units/UnitType.h"

namespace {

using engine::Vec2;

// Calls the world's showTalkText directly and reads back the balloon, its labels and its pointer,
// stepping frames through `h` where a result comes from a scheduled update or an action. The tests
// of story reactions set hud->eventIndex and hud->talkIndex first, because the line and the event
// count at the moment the text is shown. Widths and heights are measured with the language
// manager's own label, so the expectations follow the font instead of fixed numbers.
class BalloonTest : public StoryFrameTest {
protected:
    // The width of `text` on one line, as the balloon's labels measure it.
    static float lineWidth(const std::string& text) {
        engine::Label* label = LanguageManager::getInstance()->getLocalizedLabel();
        label->setString(text);
        return label->getContentSize().width;
    }
    static float lineHeight() {
        engine::Label* label = LanguageManager::getInstance()->getLocalizedLabel();
        label->setString("Hg");
        return label->getContentSize().height;
    }
    // Counts the children by name instead of looking one up, so a prompt added twice gives 2 and
    // cannot pass for one. It needs an open balloon, as imgTalkBox is not checked here.
    int prompts() const {
        int n = 0;
        for (engine::Node* child : world->imgTalkBox->getChildren()) n += child->getName() == "TOUCH";
        return n;
    }
};

TEST_F(BalloonTest, ALongLineWrapsAt600PointsAndAShortOneStillGetsA300WideBalloon) {
    // Grows by whole words until one line is at least 700 wide, which is past the 600 limit
    // whatever the glyph widths are.
    std::string longLine;
    while (lineWidth(longLine) < 700) longLine += "word ";
    world->showTalkText(longLine, 0, "");
    ASSERT_TRUE(world->imgTalkBox && world->lblTalk && world->lblTalkShadow);
    const engine::Size measured = world->lblTalkShadow->getContentSize();
    EXPECT_LE(measured.width, 600.0f);
    // One and a half line heights separates one line from two without relying on the exact line
    // spacing.
    EXPECT_GT(measured.height, 1.5f * lineHeight()) << "the line wraps";
    // Only the width is cut to a whole number, after the 30 points of padding; the height keeps
    // its fraction. A text measured at 587.6 by 80.5 gives a box of 617 by 110.5.
    EXPECT_EQ(world->imgTalkBox->getContentSize().width, float(int(measured.width + 30)));
    EXPECT_EQ(world->imgTalkBox->getContentSize().height, measured.height + 30);
    EXPECT_EQ(world->lblTalk->getParent(), world->imgTalkBox);
    EXPECT_FALSE(world->lblTalkShadow->isVisible()) << "it only measures";

    world->showTalkText("Hi", 0, "");
    EXPECT_EQ(world->imgTalkBox->getContentSize().width, 300.0f);
    EXPECT_LT(world->lblTalkShadow->getContentSize().height, 1.5f * lineHeight()) << "one line";
    // The text sits at the middle of the minimum width, and half its height above a 15 point
    // bottom margin. With a text 40 high that is (150, 35) in a box of 300 by 70.
    EXPECT_EQ(world->lblTalk->getPosition(), Vec2(150, 15 + world->lblTalkShadow->getContentSize().height / 2));
}

TEST_F(BalloonTest, AYellCutsTheLineAndShakesTheBalloonAtScale1_4) {
    // The hero's line: no NPC to follow, so only the shake moves the balloon.
    world->showTalkText("Hello(yell)!", 0, "");
    ASSERT_TRUE(world->imgTalkBox);
    // The cut takes the marker and everything behind it, so the exclamation mark is lost too.
    EXPECT_EQ(world->talkText, "Hello");
    EXPECT_FLOAT_EQ(world->imgTalkBox->getScale(), 1.4f);
    // Read before any frame runs, because the shake soon moves the box away from this place.
    const Vec2 start = world->imgTalkBox->getPosition();
    EXPECT_EQ(start, Vec2(0, 100)) << "the editor has no hero: over the origin";
    h.frames(3);
    EXPECT_NE(world->imgTalkBox->getPositionX(), start.x) << "it shakes sideways";
    // Two seconds outlast both the shake and the typing of five characters, so the resting place
    // and the full text can be checked together.
    h.advance(2);
    EXPECT_EQ(world->imgTalkBox->getPosition(), start) << "and ends where it started";
    EXPECT_EQ(world->lblTalk->getString(), "Hello");
}

TEST_F(BalloonTest, TypingShowsOneWholeCharacterAFrameThenNextOnce) {
    const std::string line = "a\xC3\xB1\xED\x95\x9C\xF0\x9F\x98\x80z";  // 1, 2, 3, 4 and 1 bytes
    world->showTalkText(line, 0, "");
    std::vector<std::string> shown;
    std::vector<int> promptCounts;
    for (int frame = 0; frame < 8; ++frame) {
        h.frames(1);
        shown.push_back(world->lblTalk->getString());
        promptCounts.push_back(prompts());
    }
    // The first frame still shows nothing, then each frame adds one character, so the five
    // characters are complete in the sixth entry, which is also the first with a prompt. Typing by
    // bytes would show half a character in the third entry, which the validity check below would
    // reject.
    const std::vector<std::string> expected = {"", "a", "a\xC3\xB1", "a\xC3\xB1\xED\x95\x9C",
                                               "a\xC3\xB1\xED\x95\x9C\xF0\x9F\x98\x80", line, line, line};
    EXPECT_EQ(shown, expected);
    for (const std::string& s : shown) EXPECT_TRUE(engine::utf8::isValid(s));
    // The prompt comes on the first frame after the last character, and only once.
    EXPECT_EQ(promptCounts, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1}));
    // A finished balloon keeps running its frames; two more seconds show that they add no further
    // prompt.
    h.advance(2);
    EXPECT_EQ(prompts(), 1);
    auto* prompt = dynamic_cast<engine::Label*>(world->imgTalkBox->getChildByName("TOUCH"));
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->getString(), "Next");
    // The prompt hangs under the bottom right corner, its right edge flush with the box. A prompt
    // of 60 by 20 under a box 300 wide has its centre at (270, -10).
    EXPECT_EQ(prompt->getPosition(), Vec2(world->imgTalkBox->getContentSize().width - prompt->getContentSize().width / 2,
                                          -prompt->getContentSize().height / 2));
    EXPECT_GT(prompt->getNumberOfRunningActions(), 0u) << "it blinks";
}

TEST_F(BalloonTest, LineFifteenOfEventZeroRunsTheUndeadOffAndTheBalloonFollows) {
    EnemyBase* undead = npc("undead", 8, 8);
    hud->eventIndex = 0;
    hud->talkIndex = 15;
    // Taken before the line is shown, since the line itself starts the run and the end is checked
    // relative to this point.
    const Vec2 from = undead->getPosition();
    world->showTalkText("Behold", 1, "undead");
    h.frames(1);
    EXPECT_TRUE(showsAnimation(undead, "lamingtonRun"));
    h.advance(5.1);
    EXPECT_EQ(undead->getPosition(), from + Vec2(-150, 150));
    EXPECT_TRUE(showsAnimation(undead, "lamingtonStand")) << "it stands once there";
    // Worked out after the run, so it matches only if the balloon and pointer kept up with the
    // unit. For a head at (200, 300) the balloon is at (200, 305) and the pointer at (200, 323).
    const Vec2 head(undead->getPositionX(), undead->getBoundingBox().getMaxY());
    EXPECT_EQ(world->imgTalkBox->getPosition(), head + Vec2(0, 5));
    EXPECT_EQ(world->sptPointer->getPosition(), head + Vec2(0, 5 + 18));
}

TEST_F(BalloonTest, OutsideEventZeroTheLineNumbersMoveNobody) {
    EnemyBase* undead = npc("undead", 8, 8);
    const Vec2 from = undead->getPosition();
    hud->eventIndex = 1;
    // The same line number and text as in the run above; only the event differs, so the reaction
    // must depend on both indexes.
    hud->talkIndex = 15;
    world->showTalkText("Behold", 1, "undead");
    h.advance(1);
    EXPECT_EQ(undead->getPosition(), from);
    EXPECT_FALSE(showsAnimation(undead, "lamingtonRun"));
}

TEST_F(BalloonTest, ZombieLinesStandUpEverySixthNpcOfTheWaitingUnits) {
    // Twelve waiting units, all NPCs but the placed unit at position 5; lines 18 and 21 take positions 2, 8, 5, 11.
    world->unitsToCreateArray.clear();  // the map's own units, not yet filed
    std::vector<EnemyBase*> cast;
    for (int n = 0; n < 12; ++n)
        cast.push_back(n == 5 ? place(UnitType::kSwordman, 1 + n, 12) : npc("villager", 1 + n, 12));
    cast[8]->isEnemy = true;
    for (EnemyBase* unit : cast) ASSERT_TRUE(world->unitsToCreateArray.contains(unit));
    hud->eventIndex = 0;
    for (int line : {18, 21}) {
        hud->talkIndex = line;
        world->showTalkText("Rise", 0, "");
    }
    h.frames(1);  // the poses' first frames
    EXPECT_TRUE(showsAnimation(cast[2], "zombieSwordsmanStand"));
    EXPECT_TRUE(showsAnimation(cast[8], "zombieOrcAxeStand")) << "an enemy stands up as an orc";
    EXPECT_FALSE(showsAnimation(cast[5], "zombieSwordsmanStand")) << "not an NPC";
    EXPECT_TRUE(showsAnimation(cast[11], "zombieSwordsmanStand")) << "line 21 takes positions 5 and 11";
    for (int n : {0, 1, 3, 4, 6, 7, 9, 10}) EXPECT_FALSE(showsAnimation(cast[n], "zombieSwordsmanStand")) << n;
}

TEST_F(BalloonTest, LinesTwentyEightToThirtyTurnTheHeroAndTheOrc) {
    EnemyBase* heroNpc = npc("hero", 3, 3);
    EnemyBase* orc = npc("orc", 5, 3);
    hud->eventIndex = 0;
    struct Turn {
        int line;
        bool heroFlipped, orcFlipped;
    };
    for (const Turn& t : {Turn{28, true, false}, Turn{29, true, false}, Turn{30, false, true}, Turn{31, false, true}}) {
        hud->talkIndex = t.line;
        world->showTalkText("turn", 0, "");
        EXPECT_EQ(heroNpc->isFlippedX(), t.heroFlipped) << t.line;
        EXPECT_EQ(orc->isFlippedX(), t.orcFlipped) << t.line;
    }
}

TEST_F(BalloonTest, EndEventClosesTheBalloonAndGivesTheCameraBack) {
    world->isInEvent = true;
    world->isCameraInCustomMoving = true;
    world->extraCameraPos = Vec2(3, 4);
    world->showTalkText("Goodbye", 0, "");
    // An empty callback under the event's key, there only so that the test can see endEvent
    // unschedule it by name.
    world->schedule([](float) {}, "eventUpdate");
    h.frames(2);
    engine::Node* pointer = world->sptPointer;
    ASSERT_TRUE(pointer && world->imgTalkBox);
    // endEvent drops the pointer node, so the test holds its own reference to be able to ask for
    // the parent afterwards; the release must come after that last use.
    pointer->retain();
    world->endEvent();
    EXPECT_FALSE(world->imgTalkBox);
    EXPECT_FALSE(world->sptPointer);
    EXPECT_FALSE(world->lblTalk);
    EXPECT_FALSE(pointer->getParent());
    pointer->release();
    EXPECT_FALSE(world->isInEvent);
    EXPECT_FALSE(world->isCameraInCustomMoving);
    EXPECT_EQ(world->extraCameraPos, Vec2::ZERO);
    EXPECT_FALSE(world->isScheduled(&EditorWorld::talkBoxUpdate));
    EXPECT_FALSE(world->isScheduled("eventUpdate"));
    world->endEvent();  // again: nothing left to close
}

TEST_F(BalloonTest, ASecondLineReplacesTheFirstBalloon) {
    EnemyBase* orc = npc("orc", 4, 4);
    world->showTalkText("one", 1, "orc");
    EXPECT_EQ(world->talkingNPC, orc);
    // The balloon is over the NPC's head as soon as the line is shown, with no frame run in
    // between.
    EXPECT_EQ(world->imgTalkBox->getPosition(), Vec2(orc->getPositionX(), orc->getBoundingBox().getMaxY() + 5));
    EXPECT_EQ(world->lblTalk->getTextColor(), engine::Color4B::BLACK) << "an NPC's line is black";
    engine::Node* first = world->imgTalkBox;
    engine::Node* firstPointer = world->sptPointer;
    // Both nodes are replaced by the next line. Without these references they could be freed
    // before their parents are checked.
    first->retain();
    firstPointer->retain();
    world->showTalkText("two", 0, "");
    EXPECT_FALSE(first->getParent());
    EXPECT_FALSE(firstPointer->getParent());
    first->release();
    firstPointer->release();
    // The world's talkIndex is the second argument of showTalkText, 0 for the hero and 1 for an
    // NPC here; it is separate from hud->talkIndex, which counts the lines of an event.
    EXPECT_EQ(world->talkIndex, 0);
    EXPECT_EQ(world->lblTalk->getTextColor(), engine::Color4B::WHITE) << "the hero's line is white";
}

TEST_F(BalloonTest, NpcLookUpsAndRemovingACharacter) {
    EnemyBase* orc = npc("orc", 5, 5);
    EXPECT_EQ(world->getNPC("orc"), orc);
    EXPECT_EQ(world->getNPC("nobody"), nullptr);

    EnemyBase* unit = place(UnitType::kSwordman, 6, 6);
    // Filed by hand in all three arrays, so that the removal has something to take out of each.
    world->MovableArray.pushBack(unit);
    world->heroArray.pushBack(unit);
    world->enemyArray.pushBack(unit);
    engine::Sprite* weapon = engine::Sprite::create();
    // The weapon is a sibling of the unit in the sprite batch, not its child, so removing the unit
    // alone would leave it on the field.
    world->spriteBatch->addChild(weapon);
    unit->sptWeapon = weapon;
    world->removeCharacter(unit);
    EXPECT_FALSE(weapon->getParent());
    EXPECT_FALSE(world->MovableArray.contains(unit));
    EXPECT_FALSE(world->heroArray.contains(unit));
    EXPECT_FALSE(world->enemyArray.contains(unit));
    EXPECT_FALSE(unit->getParent());
    // Runs the world's updates once with the unit gone.
    h.frames(1);

    world->greatBall = engine::Node::create();
    world->spriteBatch->addChild(world->greatBall);
    // The ball and its scheduled callback have to end together, so both are set up before the
    // change.
    world->schedule(&EditorWorld::creatingStarToGreatBall);
    world->changeToSuperAdin();
    EXPECT_FALSE(world->greatBall);
    EXPECT_FALSE(world->isScheduled(&EditorWorld::creatingStarToGreatBall));
}

}  // namespace
