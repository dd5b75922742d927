// The main road of the campaign with its stories, by touches on the launched
// game: the title's first stage opens its story intro, the story is read to
// its end, the title comes back with the stage's ready popup, its play button
// starts the battle, the won battle's OK returns to the title. And the last
// road: a won stage 11 leads through stage 12's story to the end credits,
// which return to the title by themselves.
#include <functional>
#include <string>
#include <vector>

#include "LaunchedGameFixture.h"
#include "battle/HelloWorld.h"
#include "common/EndingCredit.h"
#include "core/Scene.h"
#include "common/StoreKeys.h"
#include "hud/HudLayer.h"
#include "support/Input.h"
#include "title/Title.h"
#include "ui/UIHelper.h"
#include "units/EnemyBase.h"

using namespace engine;

namespace {

// Lines of the pack's scripts: 32 in stage 0's story, 28 in stage 12's.
constexpr int kEventZeroLines = 32, kEventOneLines = 28;

class StoryRoadTest : public LaunchedGameTest {
protected:
    void SetUp() override {
        LaunchedGameTest::SetUp();
        // A returning player who never rates.
        storeKey::set(storeKey::kPlayerName, "Ann");
        const auto player = server.players().add("Ann");
        storeKey::set(storeKey::kSavedId, player.id);
        storeKey::set(storeKey::kRecordId, player.rid);
        storeKey::set(storeKey::kRatePopupNeverShow, true);
    }

    static Node* find(Node* root, const std::string& name) {
        return root ? ui::Helper::seekNodeByName(root, name) : nullptr;
    }
    template <class T>
    T* runningPage() const {
        Scene* running = Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (Node* child : running->getChildren())
            if (auto* page = dynamic_cast<T*>(child)) return page;
        return nullptr;
    }

    // Reads the running story to its end with touches: each touch finishes the line being typed or
    // goes on to the next. The lines shown, in order.
    std::vector<std::string> readTheStory() {
        HudLayer* hud = gm->getHudLayer();
        HelloWorld* world = gm->getWorld();
        std::vector<std::string> lines;
        if (!hud || !world) return lines;
        for (int touch = 0; touch < 400 && gm->getHudLayer() == hud; ++touch) {
            if (world->isInEvent && world->imgTalkBox && (lines.empty() || world->talkText != lines.back()))
                lines.push_back(world->talkText);
            harness::tap(Vec2(1100, 650));
            h.frames(2);
        }
        return lines;
    }

    // Wins the running campaign battle and confirms its win popup.
    void winAndConfirm() {
        HelloWorld* world = gm->getWorld();
        HudLayer* hud = gm->getHudLayer();
        ASSERT_TRUE(world && hud);
        world->stopActionByTag(HelloWorld::kSupportOfferActionTag);
        world->isGameClear = true;  // what the clear check sets when the objective is met
        Node* popup = nullptr;
        ASSERT_TRUE(playUntil([&] { return (popup = hud->getChildByName("winPopup")) != nullptr; }, 2));
        Node* ok = popup->getChildByName("btnOk");
        ASSERT_TRUE(playUntil([&] { return ok->isVisible(); }, 30));
        tapWidget(ok);
        EXPECT_NE(gm->getHudLayer(), hud) << "the battle's HUD has let go";
    }
};

TEST_F(StoryRoadTest, TheFirstStageGoesFromTheTitleThroughItsStoryIntoTheBattleAndBack) {
    h.run(Title::scene());
    Title* title = gm->titleLayer;
    ASSERT_NE(title, nullptr);
    h.advance(1.5);
    tapWidget(find(title->titleLayer, "btnPlay"));
    ASSERT_EQ(title->getPopup()->getName(), "chapterSelect");
    h.advance(1.0);
    tapWidget(find(find(title->getPopup(), "sv"), "btnChapter0"));
    ASSERT_EQ(title->getPopup()->getName(), "stageSelect");
    h.advance(1.0);
    tapWidget(find(find(title->getPopup(), "sv"), "btn0"));
    h.advance(2.2);

    HelloWorld* intro = gm->getWorld();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(gm->nextScene, GameManager::kStoryIntroScene);
    ASSERT_NE(gm->getHudLayer(), nullptr);
    EXPECT_EQ(gm->getHudLayer()->eventIndex, 0);
    const std::vector<std::string> told = readTheStory();
    EXPECT_EQ(int(told.size()), kEventZeroLines) << ::testing::PrintToString(told);
    EXPECT_FALSE(intro->isInEvent);

    h.advance(2.2);
    title = runningPage<Title>();
    ASSERT_NE(title, nullptr) << "the title is back";
    ASSERT_EQ(title->getPopup()->getName(), "stageReady");
    h.advance(5.6);
    Node* play = title->getPopup()->getChildByName("btnPlay");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getTag(), 0);
    tapWidget(play);
    h.advance(2.2);

    HelloWorld* battle = gm->getWorld();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(gm->nextScene, GameManager::kCampaignScene);
    EXPECT_EQ(battle->stageIndex, 0);
    ASSERT_NE(gm->getHudLayer(), nullptr);
    EXPECT_NE(gm->getHudLayer()->tutorialNode, nullptr) << "the battle of stage 0 with its tutorial";
    ASSERT_NO_FATAL_FAILURE(winAndConfirm());
    EXPECT_EQ(storeKey::get(storeKey::kLastClearStage), 0);
    h.advance(2.5);
    title = runningPage<Title>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(gm->getWorld(), nullptr);
    ASSERT_NE(title->getPopup(), nullptr);
    EXPECT_EQ(title->getPopup()->getName(), "stageSelect") << "back on the first chapter's stages";
}

TEST_F(StoryRoadTest, AWonStageElevenRunsThroughItsStoryToTheCreditsAndBackToTheTitle) {
    storeKey::set(storeKey::kLastClearStage, 10);
    gm->nextScene = GameManager::kCampaignScene;
    h.run(HelloWorld::scene(11, 0, false));
    h.frames(1);
    ASSERT_NO_FATAL_FAILURE(winAndConfirm());
    h.advance(2.2);

    HelloWorld* intro = gm->getWorld();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(gm->currentStageIndex, 12);
    EXPECT_EQ(gm->nextScene, GameManager::kStoryIntroScene);
    ASSERT_NE(gm->getHudLayer(), nullptr);
    EXPECT_EQ(gm->getHudLayer()->eventIndex, 1);
    const std::vector<std::string> told = readTheStory();
    EXPECT_EQ(int(told.size()), kEventOneLines) << ::testing::PrintToString(told);

    h.advance(2.2);
    EXPECT_NE(runningPage<EndingCredit>(), nullptr) << "the end credits";
    EXPECT_EQ(runningPage<Title>(), nullptr);
    h.advance(EndingCredit::kReturnSeconds + EndingCredit::kFadeSeconds);
    EXPECT_NE(runningPage<Title>(), nullptr) << "and the title after them";
}

}  // namespace
