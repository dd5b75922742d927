// The story events of the stage intros, driven the way a player drives them:
// lines typed a byte a frame and never drawn cut inside a character, a touch
// finishing a line and the next one going on, the end of a script or SKIP
// leaving once for the title's stage-ready popup or (after stage 12's story)
// for the end credits; shouted lines, the script's stage business, and the
// lines a translator can get wrong.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "StoryFixture.h"
#include "support/LogCapture.h"
#include "support/Mark.h"
#include "common/EndingCredit.h"
#include "render/Animation.h"
#include "render/AnimationFrame.h"
#include "render/Sprite.h"
#include "title/Title.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// The sprite shows a frame of animation `name`.
bool showsAnimation(Sprite* sprite, const char* name) {
    // A sprite counts as showing an animation when its current frame is any one of that
    // animation's frames, so the moment within the loop does not matter. An unknown name gives
    // false.
    Animation* animation = AnimationCache::getInstance()->getAnimation(name);
    if (!animation) return false;
    for (AnimationFrame* frame : animation->getFrames())
        if (sprite->isFrameDisplayed(frame->getSpriteFrame())) return true;
    return false;
}

// There are two zombie looks, and a unit in either of them counts as posed.
bool showsZombie(EnemyBase* unit) {
    return showsAnimation(unit, "zombie orc axeStand") || showsAnimation(unit, "zombie swordmanStand");
}

// Lines "hero>line <n>" for n below `count`.
std::vector<std::string> plainLines(int count) {
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n) lines.push_back("hero>line " + std::to_string(n));
    return lines;
}

}  // namespace

// ---------------------------------------------------------------- typing and touches

TEST_F(StoryTest, ALineIsTypedAByteAFrameAndGetsItsPromptTheFrameAfterItsLastByte) {
    useScript(0, {"hero>a\xED\x95\x9C"});  // "a" and a three-byte character
    openIntro(0);
    // waitForLine compares the whole text of the line, not the part typed so far, so it returns at
    // the start of the typing.
    ASSERT_TRUE(waitForLine("a\xED\x95\x9C"));
    while (world->talkIndex < 1) h.frames(1);
    // Frame by frame: no byte of the three-byte character is drawn before its last one.
    EXPECT_EQ(shown(), "");
    // The frames reach two, then three, then four bytes of the line, but the label stays at "a":
    // the bytes of the second character are held back until it can be drawn whole.
    const char* const typed[] = {"a", "a", "a"};
    for (const char* text : typed) {
        h.frames(1);
        EXPECT_EQ(shown(), text);
        EXPECT_FALSE(prompted());
    }
    // All four bytes, one for "a" and three for the other character, are counted now while the
    // label still shows only "a". The label is one frame behind the count, so the full text and
    // the prompt arrive together in the next frame.
    EXPECT_EQ(world->talkIndex, 4);
    h.frames(1);
    EXPECT_TRUE(prompted()) << "the prompt comes the frame after the last byte";
    EXPECT_EQ(shown(), "a\xED\x95\x9C");
    Node* prompt = box()->getChildByName("TOUCH");
    EXPECT_EQ(dynamic_cast<Label*>(prompt)->getString(), "Next");
    EXPECT_GT(prompt->getNumberOfRunningActions(), 0) << "it blinks";
}

TEST_F(StoryTest, ATouchCompletesTheLineBeingTypedAndTheNextTouchShowsTheNextLine) {
    useScript(0, {"hero>a line of some length", "orc>the second line"});
    openIntro(0);
    ASSERT_TRUE(waitForLine("a line of some length"));
    // Three frames type only a few of the line's 21 bytes, so the touch below falls in the middle
    // of the typing.
    h.frames(3);
    ASSERT_FALSE(prompted());
    touch();
    EXPECT_TRUE(prompted()) << "the whole line and its prompt in the next frame";
    EXPECT_EQ(shown(), "a line of some length");
    // The HUD's talkIndex counts the lines handed over, while the world's talkIndex counts the
    // bytes typed. It reads 1 while the first line shows, so a touch that completes a line must
    // not raise it.
    EXPECT_EQ(hud->talkIndex, 1) << "still on the first line";
    touch();
    EXPECT_EQ(world->talkText, "the second line");
    EXPECT_FALSE(prompted());
    EXPECT_EQ(world->talkingNpcName, "orc");
    EXPECT_EQ(hud->talkIndex, 2);
}

TEST_F(StoryTest, TheLetterboxComesInWithSkipOverTheBottomBar) {
    useScript(0, plainLines(2));
    openIntro(0);
    // The bars slide in, so their resting places can be compared only after the slide has ended.
    h.advance(0.7);
    ASSERT_NE(hud->blackTop, nullptr);
    ASSERT_NE(hud->blackBottom, nullptr);
    const Size screen = hud->size;
    EXPECT_EQ(hud->blackTop->getPosition(), Vec2(screen.width / 2, screen.height));
    EXPECT_EQ(hud->blackBottom->getPosition(), Vec2(screen.width / 2, 0));
    // The width is cut to a whole number before 20 is added: a screen 1280 wide gets a bar of
    // 1300.
    EXPECT_EQ(hud->blackTop->getContentSize(), Size(float(int(screen.width) + 20), 200));
    EXPECT_EQ(hud->blackTop->getColor(), Color3B::BLACK);
    auto* skip = dynamic_cast<ui::Text*>(hud->blackBottom->getChildByName("btnSkip"));
    ASSERT_NE(skip, nullptr);
    // Two nodes make up SKIP. This one takes the touch but is fully transparent, and lblSkip at
    // the same position draws the word. If they drifted apart, a tap on the visible word would
    // miss.
    EXPECT_TRUE(skip->isTouchEnabled());
    EXPECT_EQ(skip->getOpacity(), 0) << "the glyph label shows the word";
    ASSERT_NE(hud->blackBottom->getChildByName("lblSkip"), nullptr);
    EXPECT_EQ(hud->blackBottom->getChildByName("lblSkip")->getPosition(), skip->getPosition());
}

// ---------------------------------------------------------------- the way out

struct LeaveCase {
    // The name serves both as the suffix of the test's name and, through PrintTo, as the text of a
    // failure, so it is made of letters, digits and underscores only.
    const char* name;
    int stage;
    bool skipped;  // SKIP pressed, else the script runs out
    bool credits;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class StoryLeaveTest : public StoryTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(StoryLeaveTest, LeavesOnceForTheTitlesStageReadyPopupOrTheCreditsAfterStageTwelve) {
    const LeaveCase& c = GetParam();
    // Stage 12 plays event 1 and stage 0 plays event 0. The script has to be written under the
    // right event number, or the scene finds no line and leaves at once.
    const int event = c.stage == 12 ? 1 : 0;
    useScript(event, {"adin>first", "hero>last"});
    openIntro(c.stage);
    ASSERT_TRUE(waitForLine("first"));
    if (c.skipped) {
        // The tap position is worked out from the bar's place on the screen, so it is taken after
        // the bar has stopped moving.
        h.advance(0.7);  // the bars are in
        Node* skip = hud->blackBottom->getChildByName("btnSkip");
        const Size own = skip->getContentSize();
        const Vec2 centre = skip->convertToWorldSpace(Vec2(own.width / 2, own.height / 2));
        // The capture starts before the taps, so a second request for a scene change made by
        // either of them would be caught in the log.
        harness::LogCapture log;
        harness::tap(centre);
        harness::tap(centre);  // pressed twice before the scene changes
        h.frames(1);
        // The scene running after the first frame is kept, so that the third tap can be shown to
        // start no other one.
        Scene* fading = Director::getInstance()->getRunningScene();
        EXPECT_FALSE(log.contains("scene change is already pending")) << "one scene change asked for";
        harness::tap(centre);  // and again while the fade runs
        h.frames(1);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), fading);
        EXPECT_TRUE(world->isInEvent) << "SKIP leaves without ending the event";
    } else {
        finishAndGoOn();
        ASSERT_TRUE(waitForLine("last"));
        // The first touch completes "last" if it is still being typed, and the next asks for a
        // line that the script does not have. That request is what ends the event, unlike SKIP.
        finishAndGoOn();  // the script has no line after it
        EXPECT_FALSE(world->isInEvent);
        EXPECT_EQ(world->imgTalkBox, nullptr);
        EXPECT_EQ(hud->blackTop, nullptr) << "the bars are on their way out";
    }
    // The HUD is already unregistered when the change is asked for, but the world is checked only
    // after the fade, once the old scene is gone.
    EXPECT_EQ(gm->getHudLayer(), nullptr);
    EXPECT_EQ(gm->nextScene, GameManager::kCampaignScene);
    h.advance(2.2);
    EXPECT_EQ(gm->getWorld(), nullptr);
    if (c.credits) {
        EXPECT_NE(runningPage<EndingCredit>(), nullptr);
        EXPECT_EQ(runningPage<Title>(), nullptr);
        // Nothing is touched here: the credits' own waiting time plus their fade leads to the
        // title. This path returns before the popup checks, which hold only for the direct way to
        // the title.
        h.advance(EndingCredit::kReturnSeconds + EndingCredit::kFadeSeconds);
        EXPECT_NE(runningPage<Title>(), nullptr) << "the credits go back to the title by themselves";
        return;
    }
    Title* title = runningPage<Title>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(gm->titleLayer, title) << "no second title page was made";
    ASSERT_NE(title->getPopup(), nullptr);
    EXPECT_EQ(title->getPopup()->getName(), "stageReady");
    // The Play button carries the stage in its tag, so the popup has to be the one for the stage
    // whose story was just told.
    EXPECT_EQ(title->getPopup()->getChildByName("btnPlay")->getTag(), c.stage);
    EXPECT_EQ(gm->playedStageIndexForTitle, c.stage);
}

// Both ways out are run for both stages, since the destination depends on the stage alone and not
// on how the story was left.
INSTANTIATE_TEST_SUITE_P(Ways, StoryLeaveTest,
                         ::testing::Values(LeaveCase{"stage0_to_its_end", 0, false, false},
                                           LeaveCase{"stage0_skipped", 0, true, false},
                                           LeaveCase{"stage12_to_its_end", 12, false, true},
                                           LeaveCase{"stage12_skipped", 12, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryTest, AMissingScriptLeavesInTheFirstFrame) {
    // With no lines the sheet has no row for event 0 at all, so the first line asked for is
    // already missing and the scene takes the same way out as at the end of a script.
    useScript(0, {});
    openIntro(0);
    h.frames(1);
    EXPECT_EQ(gm->getHudLayer(), nullptr);
    EXPECT_FALSE(world->isInEvent);
    EXPECT_EQ(world->imgTalkBox, nullptr);
}

// ---------------------------------------------------------------- shouts and speakers

TEST_F(StoryTest, AShoutedLineShowsItsTextBeforeTheMarkerLargerAndStaysWhereItWasPlaced) {
    // The text is cut at "(yell)": the box types "Wait", and " and the rest" is dropped together
    // with the marker.
    useScript(0, {"orc>Wait(yell) and the rest", "hero>an ordinary line"});
    openIntro(0);
    ASSERT_TRUE(waitForLine("Wait"));
    EXPECT_TRUE(world->isTalkBoxInCustomMoving);
    EXPECT_FLOAT_EQ(box()->getScale(), 1.4f);
    EXPECT_GT(box()->getNumberOfRunningActions(), 0) << "it shakes";
    EnemyBase* orc = world->findActor("orc");
    ASSERT_NE(orc, nullptr);
    // The place is worked out before the orc is moved. Worked out afterwards it would lie 120
    // further right, and a box that wrongly followed the orc would pass.
    const Vec2 placed(orc->getPositionX(), orc->getBoundingBox().getMaxY() + 5);
    orc->setPosition(orc->getPosition() + Vec2(120, 0));
    h.advance(2);  // the shake has ended where it began
    EXPECT_EQ(box()->getPosition(), placed) << "the box did not follow the orc";
    EXPECT_EQ(shown(), "Wait");

    // The next line has to undo what the shout set: the custom-moving flag is cleared and the
    // scale goes back from 1.4 to 1, or the box would stay large and stop following its speaker.
    finishAndGoOn();
    ASSERT_TRUE(waitForLine("an ordinary line"));
    EXPECT_FALSE(world->isTalkBoxInCustomMoving);
    EXPECT_FLOAT_EQ(box()->getScale(), 1.0f);
    EnemyBase* hero = world->findActor("hero");
    hero->setPosition(hero->getPosition() + Vec2(0, 80));
    h.frames(1);
    EXPECT_EQ(box()->getPosition(), Vec2(hero->getPositionX(), hero->getBoundingBox().getMaxY() + 5))
        << "a spoken line follows its speaker";
    // The pointer is placed relative to the box, so it has to move along when the box follows the
    // hero.
    EXPECT_EQ(world->sptPointer->getPosition(), box()->getPosition() + Vec2(0, 18 * world->imageScale));
}

TEST_F(StoryTest, ABoxIsAtLeastThreeHundredWideAndWrapsAtSixHundredTwenty) {
    // The two lines test the two limits: "Hi" is far narrower than 300 and must be widened, and
    // 200 letters without a space must still be broken into rows.
    useScript(0, {"hero>Hi", "hero>" + std::string(200, 'w')});
    openIntro(0);
    ASSERT_TRUE(waitForLine("Hi"));
    EXPECT_FLOAT_EQ(box()->getContentSize().width, 300);
    finishAndGoOn();
    ASSERT_TRUE(waitForLine(std::string(200, 'w')));
    // The bound is 620 + 30 + 1 = 651, the last 1 being slack for rounding.
    EXPECT_LE(box()->getContentSize().width, 620 + 30 + 1);
    EXPECT_GT(box()->getContentSize().height, 2 * 30) << "the long line wraps onto more rows";
}

// Where a line of each form is shown, and that none of them breaks the scene.
enum class BoxPlace { kOverSpeaker, kMapCorner, kTopOfView, kPreviousBox };
// One form of script line with the text and the place expected for it. For kPreviousBox the text
// is left empty, because nothing new is typed.
struct LineCase {
    const char* name;
    std::string line;
    std::string text;  // what the box types
    BoxPlace place;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class StoryLineTest : public StoryTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(StoryLineTest, EachFormOfLineIsShownWhereItBelongsAndCompletes) {
    const LineCase& c = GetParam();
    // The line under test stands between two ordinary ones: the first leaves a finished box
    // behind, and the last shows that the script can go on.
    useScript(0, {"hero>before", c.line, "hero>after"});
    openIntro(0);
    ASSERT_TRUE(waitForLine("before"));
    // The mark tells the old box from a new one, which comparing the text alone could not do if a
    // new box were made with the same words.
    harness::mark(box());
    finishAndGoOn();
    h.frames(1);
    if (c.place == BoxPlace::kPreviousBox) {
        EXPECT_TRUE(harness::isMarked(box())) << "a line of neither form shows nothing";
        EXPECT_EQ(world->talkText, "before");
        // The unusable line is still counted as handed over. That is what lets the next touch
        // reach "after" instead of meeting the same line again.
        EXPECT_EQ(hud->talkIndex, 2);
        touch();  // the box is complete: the next touch goes on
        EXPECT_EQ(world->talkText, "after");
        return;
    }
    ASSERT_TRUE(waitForLine(c.text));
    if (world->isTalkBoxInCustomMoving) h.advance(2);  // a shout's shake ends where it began
    const Vec2 at = box()->getPosition();
    switch (c.place) {
        case BoxPlace::kOverSpeaker: {
            // The box stands 5 above the top of the speaker's bounding box, centred on the
            // speaker's x.
            EnemyBase* hero = world->findActor("hero");
            EXPECT_EQ(at, Vec2(hero->getPositionX(), hero->getBoundingBox().getMaxY() + 5));
            break;
        }
        // A speaker who is not on the map gives no position, so the box lands at the origin, with
        // the usual 5 added to its height.
        case BoxPlace::kMapCorner: EXPECT_EQ(at, Vec2(0, 5)); break;
        case BoxPlace::kTopOfView: {
            // In view, centred, below the top bar; no tail points at anybody.
            const Vec2 bottom = at * world->layerScale + world->getPosition();
            // The box lies in map coordinates, so its position is scaled and moved by the view to
            // get screen coordinates, and its height is scaled too. At scale 0.5 a box 100 high
            // takes up 50 on the screen.
            const float top = bottom.y + box()->getContentSize().height * world->layerScale;
            EXPECT_NEAR(bottom.x, world->size.width / 2, 0.5);
            EXPECT_GT(bottom.y, 0);
            EXPECT_LE(top, world->size.height - 200 + 0.5);
            EXPECT_FALSE(world->sptPointer->isVisible());
            EXPECT_TRUE(world->talkingNpcName.empty());
            break;
        }
        // This case has returned further up; it is listed so that the switch names every value of
        // BoxPlace.
        case BoxPlace::kPreviousBox: break;
    }
    // The wait is bounded at 200 frames, so a line that did not complete would fail the check
    // below instead of hanging the test.
    for (int frame = 0; frame < 200 && !prompted(); ++frame) h.frames(1);
    EXPECT_TRUE(prompted());
    EXPECT_EQ(shown(), c.text);
}

// "adin" and an empty name both count as narration. A shout marker at the very start leaves an
// empty text, which still has to complete. The invalid bytes are written as two literals because a
// hex escape takes in all hex digits after it, so "cd" would otherwise become part of the last
// byte.
INSTANTIATE_TEST_SUITE_P(
    Forms, StoryLineTest,
    ::testing::Values(LineCase{"spoken", "hero>hello", "hello", BoxPlace::kOverSpeaker},
                      LineCase{"narration", "adin>Once upon a time", "Once upon a time", BoxPlace::kTopOfView},
                      LineCase{"no_name", ">who said that", "who said that", BoxPlace::kTopOfView},
                      LineCase{"unknown_speaker", "ghost>boo", "boo", BoxPlace::kMapCorner},
                      LineCase{"neither_form", "a line without a mark", "", BoxPlace::kPreviousBox},
                      LineCase{"empty_after_the_shout", "hero>(yell)ignored", "", BoxPlace::kOverSpeaker},
                      LineCase{"invalid_bytes", "hero>ab\xFF\xFE" "cd", "ab\xFF\xFE" "cd", BoxPlace::kOverSpeaker}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- stage business

struct PoseCase {
    const char* name;
    int stage, event;
    // When set, map trees keep their looks. Event 1 does not spare them, so there a tree at a
    // posing position has to change as well.
    bool treesSkipped;
    std::vector<int> posingLines;  // the lines 16..21 that pose, in order
    friend void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }
};

class StoryPoseTest : public StoryTest, public ::testing::WithParamInterface<PoseCase> {};

// Line 16 + k freezes the units at positions k, k + 6, ... of the cast; actors (and in event 0
// trees) keep their looks but still count in the positions.
TEST_P(StoryPoseTest, EachPosingLineFreezesEverySixthUnitOfTheCast) {
    const PoseCase& c = GetParam();
    useScript(c.event, plainLines(22));
    openIntro(c.stage);
    ASSERT_TRUE(waitForLine("line 0"));
    h.frames(2);
    const auto& cast = world->unitsToCreateArray;
    // With at least eight units, positions 6 and 7 fall into the same groups as 0 and 1, so the
    // step of six is tested and not just the first unit of each group.
    ASSERT_GE(cast.size(), 8u);
    // The poses add up: a unit frozen by one line has to be still frozen at all later ones, so the
    // marks are kept across the loop.
    std::vector<bool> posed(cast.size(), false);
    for (int line = 16; line <= 21; ++line) {
        // Setting the index by hand and calling showTalkText jumps straight to the line under
        // test, without touching through the sixteen before it.
        hud->talkIndex = line;  // the line the driver hands over next
        world->showTalkText("a line", 0, "");
        h.frames(1);
        const bool poses = std::find(c.posingLines.begin(), c.posingLines.end(), line) != c.posingLines.end();
        for (size_t n = 0; n < cast.size(); ++n) {
            EnemyBase* unit = cast.at(n);
            const bool exempt =
                world->npcArray.contains(unit) || (c.treesSkipped && unit->unitType == UnitType::kMapTree);
            if (poses && int(n % 6) == line - 16 && !exempt) posed[n] = true;
            EXPECT_EQ(showsZombie(unit), posed[n]) << "line " << line << ", cast position " << n;
        }
    }
    // These counts make sure that the exemptions were put to use: with no tree or actor in the
    // cast, the loop above would pass without testing them.
    int trees = 0, actors = 0;
    for (size_t n = 0; n < cast.size(); ++n) {
        trees += cast.at(n)->unitType == UnitType::kMapTree;
        actors += world->npcArray.contains(cast.at(n));
        if (world->npcArray.contains(cast.at(n))) {
            EXPECT_FALSE(posed[n]) << "an actor never poses";
        }
    }
    EXPECT_GT(trees, 0) << "the cast has trees";
    EXPECT_GE(actors, 2);
}

INSTANTIATE_TEST_SUITE_P(Events, StoryPoseTest,
                         ::testing::Values(PoseCase{"event0", 0, 0, true, {16, 17, 18, 19, 20, 21}},
                                           // Line 17 of event 1 turns the undead instead.
                                           PoseCase{"event1", 12, 1, false, {16, 18, 19, 20, 21}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryTest, EventZeroWalksTheUndeadInAndTurnsTheHeroAndTheOrc) {
    useScript(0, plainLines(31));
    openIntro(0);
    ASSERT_TRUE(waitForLine("line 0"));
    EnemyBase* undead = world->findActor("undead");
    EnemyBase* hero = world->findActor("hero");
    EnemyBase* orc = world->findActor("orc");
    ASSERT_TRUE(undead && hero && orc);
    const Vec2 from = undead->getPosition();
    hud->talkIndex = 15;
    world->showTalkText("I come", 1, "undead");
    h.frames(1);
    EXPECT_TRUE(showsAnimation(undead, "wizardRun"));
    // The wait is a little over five seconds, so the walk and the change from running to standing
    // are both complete when they are checked.
    h.advance(5.1);
    EXPECT_EQ(undead->getPosition(), from + Vec2(-150, 150));
    EXPECT_TRUE(showsAnimation(undead, "wizardStand")) << "it stands once there";

    struct Turn { int line; bool heroRight, orcRight; };
    for (const Turn& t : {Turn{28, true, true}, Turn{29, true, false}, Turn{30, false, true}}) {
        hud->talkIndex = t.line;
        world->showTalkText("turn", 0, "");
        EXPECT_EQ(hero->isFlippedX(), t.heroRight) << t.line;
        EXPECT_EQ(orc->isFlippedX(), t.orcRight) << t.line;
    }
}

TEST_F(StoryTest, EventOneMarchesThePlayersUnitsOffAndBlowsTheUndeadUp) {
    useScript(1, plainLines(27));
    openIntro(12);
    ASSERT_TRUE(waitForLine("line 0"));  // line 0: the march
    // The army is taken from the whole cast by side, and each start is stored at the same index as
    // its unit. This is done before another frame runs, so the march is measured from its
    // beginning.
    std::vector<EnemyBase*> army;
    std::vector<Vec2> starts;
    for (EnemyBase* unit : world->unitsToCreateArray)
        if (unit->alliSide == Movable::kPlayerSide) {
            army.push_back(unit);
            starts.push_back(unit->getPosition());
            EXPECT_TRUE(world->npcArray.contains(unit)) << unit->getName() << " becomes an actor";
        }
    ASSERT_GE(army.size(), 3u);
    EnemyBase* undead = world->findActor("undead");
    ASSERT_NE(undead, nullptr);
    const Vec2 undeadFrom = undead->getPosition(), viewFrom = world->getPosition();
    h.frames(1);
    for (EnemyBase* unit : army) {
        // The hero uses the swordman's animations, so "hero" is looked up as "swordmanRun"; an
        // archer is looked up as "archerRun".
        const std::string run = (unit->getName() == "hero" ? std::string("swordman") : unit->getName()) + "Run";
        EXPECT_TRUE(showsAnimation(unit, run.c_str())) << unit->getName();
    }
    h.advance(8.1);
    // The view moves by (600, 600) while the army walks (-600, -600), so at scale 1 the army keeps
    // its place on the screen. The undead walks only 500 each way and so ends 100 short of the
    // army's distance on both axes.
    for (size_t i = 0; i < army.size(); ++i) EXPECT_EQ(army[i]->getPosition(), starts[i] + Vec2(-600, -600));
    EXPECT_EQ(undead->getPosition(), undeadFrom + Vec2(-500, -500));
    EXPECT_EQ(world->getPosition(), viewFrom + Vec2(600, 600));
    for (EnemyBase* unit : army) {
        if (unit->getName() == "hero") {
            EXPECT_TRUE(showsAnimation(unit, "swordmanStand"));
        } else if (unit->getName() == "archer") {
            EXPECT_TRUE(showsAnimation(unit, "archerStand"));
        }
    }
    EXPECT_TRUE(showsAnimation(undead, "wizardStand"));

    const ssize_t effects = world->batch->getChildrenCount();
    hud->talkIndex = 26;
    world->showTalkText("boom", 0, "");
    EXPECT_FALSE(undead->isVisible());
    EXPECT_EQ(world->batch->getChildrenCount(), effects + 1) << "one explosion for the one undead";
}
