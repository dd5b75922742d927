// The editor HUD's talk text, dialog pause, one-off NPC message with its
// letterbox, and the end of an event.
#include <gtest/gtest.h>

#include "events/EventListenerTouchAllAtOnce.h"
#include "game/legacy_story/StoryFrameFixture.h"
#include "render/Label.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace {

using engine::Vec2;

// Checks what the HUD does around a conversation: the popping text, the one-off message, the
// letterbox and the dialog pause. A message runs through two objects: the HUD opens the world's
// balloon and sets its isInEvent, then a scheduled check waits for isReadyToShowNextTalk and ends
// the event in both. A button in hud->menus shows whether the on-screen controls slid away and
// came back.
class HudTalkTest : public StoryFrameTest {
protected:
    // One on-screen button in the HUD's menus, to see the buttons slide.
    engine::ui::Button* addMenuButton() {
        auto* button = engine::ui::Button::create();
        button->setPosition(Vec2(100, 100));
        hud->addChild(button);
        // Being a child puts the button on screen, but it is this list that the letterbox goes
        // through to slide the buttons.
        hud->menus.push_back(button);
        return button;
    }
};

TEST_F(HudTalkTest, ASecondTalkRestartsThePopWithTheNewText) {
    const float x = hud->size.width / 2, y = hud->size.height / 2 + 75;
    hud->showTalk("first");
    engine::Label* label = hud->talkLabel;
    ASSERT_TRUE(label);
    // Lets the first pop reach full size, so that the drop back to 0.1 below can only come from a
    // restart.
    h.advance(1);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    hud->showTalk("second");
    EXPECT_EQ(hud->talkLabel, label) << "made once, then reused";
    EXPECT_EQ(label->getString(), "second");
    EXPECT_FLOAT_EQ(label->getScale(), 0.1f);
    EXPECT_EQ(label->getPosition(), Vec2(x, y));
    h.advance(0.4);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    EXPECT_NEAR(label->getPositionY(), y + 50, 0.01);
    // 2.85 s after the second call in all. The label has shrunk again and moved 1000 up, but stays
    // the HUD's child so the next talk can reuse it.
    h.advance(2.45);
    EXPECT_FLOAT_EQ(label->getScale(), 0.1f);
    EXPECT_NEAR(label->getPositionY(), y + 1000, 0.01) << "parked out of sight";
    EXPECT_EQ(label->getParent(), hud);
}

TEST_F(HudTalkTest, HideTalkFadesTheTextOutWhileItRises) {
    hud->hideTalk();  // nothing shown yet: nothing happens
    EXPECT_FALSE(hud->talkLabel);
    hud->showTalk("bye");
    h.advance(0.5);
    const float y = hud->talkLabel->getPositionY();
    hud->hideTalk();
    h.advance(0.5);
    EXPECT_EQ(hud->talkLabel->getOpacity(), 0);
    EXPECT_NEAR(hud->talkLabel->getPositionY(), y + 40, 0.01);  // the pop itself holds still meanwhile
}

TEST_F(HudTalkTest, TheNpcMessageEndsTheFrameAfterItsFlag) {
    engine::ui::Button* button = addMenuButton();
    // Any value but 0, to make the reset by the message visible.
    hud->talkIndex = 7;
    hud->showSingleNPCMessage("Hello there");
    EXPECT_TRUE(world->isInEvent);
    EXPECT_EQ(hud->talkIndex, 0);
    ASSERT_TRUE(world->imgTalkBox);
    ASSERT_TRUE(hud->blackTop && hud->blackBottom);
    h.advance(0.6);
    EXPECT_EQ(hud->blackTop->getPositionY(), hud->size.height);
    EXPECT_EQ(hud->blackBottom->getPositionY(), 0);
    // The slide is 1300 points down, from 100 to -1200.
    EXPECT_EQ(button->getPositionY(), 100 - 1300) << "the buttons hide";
    h.advance(1);
    EXPECT_TRUE(world->isInEvent) << "until the line is read";

    hud->isReadyToShowNextTalk = true;
    // Setting the flag changes nothing by itself; the scheduled check sees it in the next frame,
    // clears it and ends the event.
    EXPECT_TRUE(world->isInEvent);
    h.frames(1);
    EXPECT_FALSE(hud->isReadyToShowNextTalk);
    EXPECT_FALSE(world->isInEvent);
    EXPECT_FALSE(world->imgTalkBox);
    EXPECT_FALSE(hud->blackTop);
    EXPECT_FALSE(hud->isScheduled(&EditorHud::onDisposableMessageEvent));
    // The HUD forgets its bar pointers at once while the nodes are still sliding out, so the bars
    // are looked up by name once the slide is over.
    h.advance(1.1);
    EXPECT_FALSE(hud->getChildByName("blackTop")) << "the bars slid out and went";
    EXPECT_FALSE(hud->getChildByName("blackBottom"));
    EXPECT_EQ(button->getPositionY(), 100) << "the buttons are back";
}

TEST_F(HudTalkTest, TheLetterboxSkipCaptionHasNoActionAndNoBarsMeansNothingToHide) {
    engine::ui::Button* button = addMenuButton();
    hud->hideBlackTopAndBottom();
    // Long enough for a wrongly started slide to show, since the button would leave 100.
    h.advance(0.2);
    EXPECT_EQ(button->getPositionY(), 100) << "no bars: the buttons do not come back up";

    hud->showBlackTopAndBottom();
    ASSERT_TRUE(hud->blackBottom);
    engine::Node* skip = hud->blackBottom->getChildByName("btnSkip");
    ASSERT_TRUE(skip);
    EXPECT_EQ(skip->getOpacity(), 0);
    EXPECT_TRUE(hud->blackBottom->getChildByName("lblSkip"));
    // The width is cut to a whole number before 20 is added, so a HUD 750.5 wide gets bars of 770.
    EXPECT_EQ(hud->blackTop->getContentSize(), engine::Size(float(int(hud->size.width) + 20), 200));
}

TEST_F(HudTalkTest, EndEventRemovesTheEventsTalkBoxAndClearsTheQuestFlag) {
    hud->isThisEventQuest = true;
    hud->sptTalkBox = engine::Sprite::create();
    hud->addChild(hud->sptTalkBox);
    engine::Sprite* box = hud->sptTalkBox;
    // Keeps the box alive past endEvent, so that its parent can still be read.
    box->retain();
    world->isInEvent = true;
    hud->endEvent();
    EXPECT_FALSE(hud->sptTalkBox);
    EXPECT_FALSE(box->getParent());
    box->release();
    EXPECT_FALSE(hud->isThisEventQuest);
    EXPECT_FALSE(world->isInEvent);
    hud->endEvent();  // without a talk box
}

TEST_F(HudTalkTest, TheDialogPausesTheWorldAndTheHudsTouchesUntilItCloses) {
    ASSERT_TRUE(hud->touchListener);
    hud->showDialog("title", "message", "OK");
    EXPECT_TRUE(world->isPaused);
    EXPECT_FALSE(hud->touchListener->isEnabled());
    hud->messageBoxClosed(nullptr);
    EXPECT_FALSE(world->isPaused);
    EXPECT_TRUE(hud->touchListener->isEnabled());
    // A close without a dialog before still resumes.
    world->pauseLayer();
    hud->messageBoxClosed(nullptr);
    EXPECT_FALSE(world->isPaused);
}

TEST_F(HudTalkTest, TheWorldHandsItsDisposableTalkToTheHud) {
    world->showNPCDisposableTalk("Once");
    EXPECT_TRUE(world->isInEvent);
    EXPECT_TRUE(hud->isScheduled(&EditorHud::onDisposableMessageEvent));
    // The text comes back to the world's own balloon, though the HUD runs the message.
    EXPECT_EQ(world->talkText, "Once");
}

}  // namespace
