// The battle HUD's copies of the action game's story pieces: the dialog pause
// with the touch buttons, the one-off NPC message, which ends through the
// story's endEvent, and its version of the intro.
#include <gtest/gtest.h>

#include "battle/HelloWorld.h"
#include "game/legacy_hud/LegacyHudFixtures.h"
#include "legacy/BrinholtButton.h"
#include "render/TextureCache.h"

namespace {

class BattleStoryTest : public LegacyBattleHudBase {};

TEST_F(BattleStoryTest, TheDialogPausesTheWorldAndTheTouchButtonsUntilItCloses) {
    // The maker hands out its own reference.
    BrinholtButton* fire = BrinholtButton::buttonWithTexture(
        engine::TextureCache::getInstance()->addImage("achievementIconEnabled.png"), BrinholtButton::kFire);
    hud->addChild(fire);
    hud->buttonArray.push_back(fire);
    hud->showDialog("title", "message", "OK");
    EXPECT_TRUE(world->isPaused);
    EXPECT_FALSE(fire->enabled);
    hud->messageBoxClosed(nullptr);
    EXPECT_FALSE(world->isPaused);
    EXPECT_TRUE(fire->enabled);
    hud->buttonArray.clear();
    fire->release();
}

TEST_F(BattleStoryTest, TheNpcMessageEndsTheFrameAfterItsFlagThroughTheStorysEnd) {
    hud->isSceneChanging = true;  // the story's end would leave the scene: keep it for the test
    world->showNPCDisposableTalk("A word");
    EXPECT_TRUE(world->isInEvent);
    EXPECT_EQ(hud->talkIndex, 0);
    EXPECT_TRUE(world->imgTalkBox);
    EXPECT_TRUE(hud->blackTop && hud->blackBottom);
    h.advance(0.5);
    EXPECT_TRUE(world->isInEvent);
    hud->isReadyToShowNextTalk = true;
    h.frames(1);
    EXPECT_FALSE(world->isInEvent);
    EXPECT_FALSE(world->imgTalkBox);
    EXPECT_FALSE(hud->blackTop);
    EXPECT_FALSE(hud->isScheduled(&HudLayer::onDisposableMessageEvent));
}

TEST_F(BattleStoryTest, TheIntroHidesTheActionLayoutAndStacksTheLoadingPanel) {
    engine::Node* layout = engine::Node::create();
    hud->addChild(layout);
    hud->hudLayer = layout;
    gm->nextScene = 0;
    hud->showIntro();
    EXPECT_FALSE(layout->isVisible());
    EXPECT_EQ(gm->nextScene, GameManager::kIntroBackdropScene);
    ASSERT_FALSE(hud->popupArray.empty());
    EXPECT_EQ(hud->popupArray.back()->getName(), "Intro");
    EXPECT_TRUE(hud->getChildByName("lblIntroStory"));
    hud->onStartClick();  // the battle HUD's start and loading do nothing
    hud->onLoading(1);
    EXPECT_FALSE(world->isInEvent);
}

}  // namespace
