// The editor HUD's intro (loading bar, prompt, start request), the ending log
// (speakers, sides, restacking, its end), the credits, and the brand image
// that hands each over to a new editor scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/legacy_story/StoryFrameFixture.h"
#include "render/Label.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

namespace {

using engine::Vec2;

// Follows the intro, the ending log and the credits up to the point where the brand image replaces
// the editor scene. The link between scenes is gm->nextScene: it is set before the hand-over, and
// the next HUD's world takes it as its stageIndex. Tests of a hand-over call markHud first and
// hudReplaced afterwards, and they reach the new HUD through gm. Timed steps are checked just
// before and just after their moment.
class IntroTest : public StoryFrameTest {
protected:
    engine::ui::Text* loadingText() const {
        return dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(hud->firstPopup, "lblLoading"));
    }
    // -1 lies outside the bar's range, so a missing bar cannot pass for an empty one.
    float loadingPercent() const {
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(engine::ui::Helper::seekWidgetByName(hud->firstPopup, "pbLoading"));
        return bar ? bar->getPercent() : -1;
    }
    // A press-start label of the HUD, blinking as the intro would have it.
    engine::Label* addPressStart() {
        engine::Label* label = engine::Label::createWithSystemFont("PRESS START", "Arial", 30);
        label->setName("lblPressStart");
        // A value from the middle of a blink: a refused start request leaves it at 80, an accepted
        // one raises it to 255.
        label->setOpacity(80);
        hud->addChild(label);
        return label;
    }
};

TEST_F(IntroTest, TheBarLoadsFromTheLeadInTo100PercentThenAsksForA) {
    hud->showIntro();
    ASSERT_TRUE(hud->firstPopup) << "the intro layout takes the first popup slot";
    ASSERT_TRUE(loadingText());
    EXPECT_EQ(gm->nextScene, -2);
    // The panel is placed by its left edge and still centred: 600 wide on a HUD of 750 it starts
    // at 75.
    EXPECT_EQ(hud->firstPopup->getPositionX(), hud->size.width / 2 - hud->firstPopup->getContentSize().width / 2);
    h.advance(1.95);
    EXPECT_EQ(loadingText()->getString(), "LOADING...") << "the layout's own text through the 2 s lead-in";
    EXPECT_EQ(loadingPercent(), 0);

    int highest = -1, frames = 0;
    // Steps one frame at a time, so that each percentage shown is compared with the bar and with
    // the highest so far. Texts without a number, like the lead-in's, fail the scan and are
    // skipped.
    while (loadingText()->getString() != "PRESS A TO CONTINUE") {
        h.frames(1);
        ++frames;
        int p = -1;
        if (std::sscanf(loadingText()->getString().c_str(), "LOADING... %d%%", &p) == 1) {
            EXPECT_GE(p, highest);
            highest = p;
            EXPECT_EQ(loadingPercent(), float(p));
        }
        // 300 frames are 5 s at 60 a second; a loader that never finishes fails here instead of
        // looping for good.
        ASSERT_LT(frames, 300);
    }
    EXPECT_EQ(highest, 100);
    // The prompt comes once the bar has been full for a moment: 3 s of loading after the 2 s lead-in.
    EXPECT_NEAR(harness::framesFor(1.95) + frames, 5 * 60, 3);
    EXPECT_EQ(loadingText()->getString(), "PRESS A TO CONTINUE");
    EXPECT_EQ(loadingPercent(), 100);
    EXPECT_GT(loadingText()->getNumberOfRunningActions(), 0u) << "it blinks";
    EXPECT_FALSE(hud->isScheduled(&EditorHud::onLoading));
}

TEST_F(IntroTest, TheStoryScrollsAndTheIntroHandsOverAfter48Seconds) {
    hud->showIntro();
    engine::Node* story = hud->getChildByName("lblIntroStory");
    ASSERT_TRUE(story);
    EXPECT_EQ(story->getPositionY(), hud->size.height - hud->size.width);
    // The hand-over replaces the HUD, so the brand image is looked up on the old one.
    EditorHud* old = markHud();
    h.advance(47.9);
    EXPECT_FALSE(old->getChildByName("brandImage"));
    h.advance(0.2);
    EXPECT_TRUE(old->getChildByName("brandImage"));
    h.advance(0.6);
    EXPECT_TRUE(hudReplaced());
    // showIntro set nextScene to -2 and no start request changed it, so an intro left alone leads
    // to itself again.
    EXPECT_EQ(gm->getEditorHud()->world->stageIndex, -2) << "the next editor scene is the intro stage";
}

TEST_F(IntroTest, AStartRequestActsOnceAndOnlyOnTheIntroStage) {
    engine::Label* label = addPressStart();
    // The three conditions for a start are broken one at a time, with the other two met: the wrong
    // stage, then a scene playing, then a running event.
    gm->currentStageIndex = -5;
    hud->onStartClick();
    EXPECT_FALSE(world->isInEvent) << "not the intro stage";
    gm->currentStageIndex = -2;
    hud->isInScene = true;
    hud->onStartClick();
    EXPECT_FALSE(world->isInEvent) << "the credits play";
    hud->isInScene = false;
    world->isInEvent = true;
    hud->onStartClick();
    EXPECT_EQ(label->getOpacity(), 80) << "the world is in an event";
    world->isInEvent = false;

    gm->nextScene = -2;
    // The accepted request sets isInEvent, the same flag that refused the request before, and this
    // is what makes the second click below do nothing.
    hud->onStartClick();
    EXPECT_TRUE(world->isInEvent);
    EXPECT_EQ(gm->nextScene, 0);
    EXPECT_EQ(label->getOpacity(), 255);
    // A second request that got through would add actions to the label, so an equal count shows
    // that it was dropped.
    const auto blinking = label->getNumberOfRunningActions();
    hud->onStartClick();
    EXPECT_EQ(label->getNumberOfRunningActions(), blinking) << "a second request does nothing";
    EditorHud* old = markHud();
    h.advance(0.95);
    EXPECT_FALSE(old->getChildByName("brandImage"));
    h.advance(0.1);
    ASSERT_TRUE(old->getChildByName("brandImage"));
    h.advance(0.6);
    EXPECT_TRUE(hudReplaced());
    EXPECT_EQ(gm->getEditorHud()->world->stageIndex, 0);
}

TEST_F(IntroTest, WithoutAPressStartLabelTheBrandImageComesAfterTheSameSecond) {
    gm->currentStageIndex = -2;
    hud->onStartClick();
    EXPECT_TRUE(world->isInEvent);
    h.advance(0.95);
    EXPECT_FALSE(hud->getChildByName("brandImage"));
    h.advance(0.1);
    EXPECT_TRUE(hud->getChildByName("brandImage"));
}

TEST_F(IntroTest, TheBrandImageSlidesUpOnceAndTheSceneIsReplaced) {
    EditorHud* old = markHud();
    gm->nextScene = 0;
    old->showBIAndReplaceScene();
    auto* brand = dynamic_cast<engine::ui::ImageView*>(old->getChildByName("brandImage"));
    ASSERT_TRUE(brand);
    EXPECT_EQ(brand->getContentSize(), engine::Size(750, 750));
    // Read before any frame, so this is where the slide starts: on a HUD 1334 high, y is 1334 -
    // 714 - 750 = -130.
    EXPECT_EQ(brand->getPosition(), Vec2(old->size.width / 2, old->size.height - 714 - 750));
    old->showBIAndReplaceScene();
    int brands = 0;
    // A lookup by name would stop at the first match, so the children are counted to find a second
    // image.
    for (engine::Node* child : old->getChildren()) brands += child->getName() == "brandImage";
    EXPECT_EQ(brands, 1) << "one hand-over at a time";
    h.advance(0.45);
    EXPECT_FALSE(hudReplaced());
    h.advance(0.1);
    EXPECT_TRUE(hudReplaced());
}

// ---------------------------------------------------------------- ending

class EndingTest : public StoryFrameTest {
protected:
    void SetUp() override {
        StoryFrameTest::SetUp();
        useFixtureSheet();
    }
    // The label among `entry`'s children whose text is `text`, or null.
    static engine::Label* labelOf(engine::Node* entry, const std::string& text) {
        for (engine::Node* child : entry->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == text) return label;
        return nullptr;
    }
    // The name and the text are labels, so an image view among the children can only be the
    // bubble.
    static bool hasBubble(engine::Node* entry) {
        for (engine::Node* child : entry->getChildren())
            if (dynamic_cast<engine::ui::ImageView*>(child)) return true;
        return false;
    }
};

TEST_F(EndingTest, SpeakersTakeTheirSidesTheLogRestacksAndEndsAtTheEmptyLine) {
    auto* button = engine::ui::Button::create();
    hud->addChild(button);
    hud->menus.push_back(button);
    hud->showEnding(0);
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(hud->isVisible()) << "the log is the HUD's child";
    EXPECT_TRUE(hud->getChildByName("EndingFrame"));
    ASSERT_EQ(hud->endingTalkArray.size(), 1u) << "the first line at once";
    engine::Sprite* narration = hud->endingTalkArray.at(0);
    EXPECT_TRUE(labelOf(narration, "The valley was quiet again."));
    EXPECT_EQ(narration->getPositionY(), float(int(hud->size.height - 90)));
    // The height less 90 is cut to a whole number and the next line goes 50 lower: on a HUD 1334
    // high, 1244 and then 1194.
    EXPECT_EQ(hud->lastEndingTalkY, int(hud->size.height - 90) - 50);

    // The first line came at once and one more follows each second, which makes five; the extra
    // 0.05 s steps past the fourth tick.
    h.advance(4.05);
    ASSERT_EQ(hud->endingTalkArray.size(), 5u);
    struct Line {
        const char* name;
        const char* text;  // "" for the shy face
        float x;
    };
    const Line lines[] = {{"System", "All clear.", 80}, {"Mom", "Welcome home.", 80}, {"Adin", "I am back.", 670},
                          {"Adin", "", 670}};
    for (size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        // Entry 0 is the narration, which has no portrait, so the table starts at entry 1.
        engine::Sprite* portrait = hud->endingTalkArray.at(n + 1);
        EXPECT_EQ(portrait->getPositionX(), lines[n].x);
        EXPECT_FLOAT_EQ(portrait->getScale(), 4.0f);
        engine::Label* name = labelOf(portrait, lines[n].name);
        ASSERT_TRUE(name);
        // 100 only tells the two sides apart. A name on the right is anchored at its right end and
        // so extends inwards from the edge.
        EXPECT_EQ(name->getAnchorPoint().x, lines[n].x > 100 ? 1.0f : 0.0f);
        if (*lines[n].text) {
            EXPECT_TRUE(labelOf(portrait, lines[n].text));
            EXPECT_TRUE(hasBubble(portrait));
        } else {
            EXPECT_FALSE(hasBubble(portrait)) << "a shy face has no bubble";
            EXPECT_EQ(portrait->getChildrenCount(), 2) << "the name and the emoticon";
        }
    }
    // The log is full: the newest line's bottom sits on H - 700, each older one 10 above the next.
    float below = hud->size.height - 700;
    // Goes from the newest line to the oldest, with a signed index so that the loop can end below
    // 0. The boxes include the children, as a name or bubble may reach beyond its portrait: if one
    // line's box tops out at 720, the older one must start at 730.
    for (ssize_t n = 4; n >= 0; --n) {
        const engine::Rect box = boxWithChildren(hud->endingTalkArray.at(size_t(n)));
        EXPECT_NEAR(box.getMinY(), below, 0.01) << n;
        below = box.getMaxY() + 10;
    }

    h.advance(1);  // the empty line
    EXPECT_FALSE(hud->isScheduled(&EditorHud::updateEnding));
    // With the update still running, three more lines would have come in this time.
    h.advance(3);
    EXPECT_EQ(hud->endingTalkArray.size(), 5u);
}

TEST_F(EndingTest, APrefixInsideTheLineStillCutsItsFirstCharacters) {
    hud->showEnding(1);
    ASSERT_EQ(hud->endingTalkArray.size(), 1u);
    EXPECT_TRUE(labelOf(hud->endingTalkArray.at(0), "Mom"));
    // The speaker's prefix is found in the middle of the line, but its length is cut from the
    // front: "mom>" has 4 characters, so "Hi m" goes and "om>there" stays.
    EXPECT_TRUE(labelOf(hud->endingTalkArray.at(0), "om>there")) << "\"Hi mom>there\" loses 4 characters";
    h.advance(1.05);
    EXPECT_FALSE(hud->isScheduled(&EditorHud::updateEnding));
}

TEST_F(EndingTest, AMissingKeyShowsAsNarrationAndTheLogGoesOn) {
    hud->showEnding(7);
    // The key is made of the ending's number and the line's index. A key without a text comes back
    // as itself, which is not empty and so does not end the log.
    EXPECT_TRUE(labelOf(hud->endingTalkArray.at(0), "ending7_0")) << "the key itself";
    h.advance(1.05);
    EXPECT_TRUE(labelOf(hud->endingTalkArray.at(1), "ending7_1"));
    EXPECT_TRUE(hud->isScheduled(&EditorHud::updateEnding)) << "only an empty line ends it";
}

// ---------------------------------------------------------------- credits

TEST_F(EndingTest, TheCreditsShowOneAfterAnotherThenTheBrandImageHandsOver) {
    EditorHud* old = markHud();
    // Any stage but 0, to make the reset by showCredit visible.
    gm->nextScene = 5;
    hud->showCredit();
    // The same flag makes onStartClick refuse while the credits play.
    EXPECT_TRUE(hud->isInScene);
    EXPECT_EQ(gm->nextScene, 0);
    auto credit = [&](int i) {
        return dynamic_cast<engine::ui::Text*>(old->getChildByName("credit" + std::to_string(i)));
    };
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(credit(i)) << i;
    EXPECT_EQ(credit(0)->getString(), "Mossbrand");
    EXPECT_EQ(credit(1)->getString(), "Design\nThe team");
    EXPECT_EQ(credit(2)->getString(), "Art\nBy rule");
    EXPECT_EQ(credit(4)->getString(), "The end");
    EXPECT_EQ(credit(3)->getPosition(), Vec2(old->size.width / 2, old->size.height - 457));
    // Each fades in at 1 + 3 i seconds, in full a second later, gone two seconds after that.
    double now = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // For i = 2 this is 7: still clear at 6.95, full at 8.05. The advances are relative, so
        // `now` carries the time already run, and the next wait is 10 - 0.05 - 8.05 = 1.9 s.
        const double in = 1 + 3 * i;
        h.advance(in - 0.05 - now);
        EXPECT_EQ(credit(i)->getOpacity(), 0);
        h.advance(1.1);
        EXPECT_EQ(credit(i)->getOpacity(), 255);
        now = in + 1.05;
    }
    // The last credit comes in at 13 s and is gone by 16, and the brand image follows at 19. `now`
    // is 14.05 here, so this stops at 18.95, just before it.
    h.advance(19 - 0.05 - now);
    EXPECT_EQ(credit(4)->getOpacity(), 0);
    EXPECT_FALSE(old->getChildByName("brandImage"));
    h.advance(0.1);
    EXPECT_TRUE(old->getChildByName("brandImage"));
    h.advance(0.6);
    EXPECT_TRUE(hudReplaced());
    EXPECT_EQ(gm->getEditorHud()->world->stageIndex, 0);
    // The flag belongs to the HUD that played the credits; the new one starts without it, so a
    // start request is not held back by it.
    EXPECT_FALSE(gm->getEditorHud()->isInScene);
}

}  // namespace
