/*
 * Runs the application delegate as a host would and checks what a launch leaves behind: fit rule,
 * search paths, loaded sheets and tables, and the intro on screen. The tests go through launch()
 * and then call the delegate's background and foreground methods directly, or pass through the
 * host activity. Much of the state read lies in singletons, so a test that puts a title, HUD or
 * hero page into the game manager takes it out again at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "../core/GameCoreFixture.h"
#include "app/AppDelegate.h"
#include "core/Director.h"
#include "common/Intro.h"
#include "core/Scene.h"
#include "heroes/HeroPage.h"
#include "battle/HelloWorld.h"
#include "hud/HudLayer.h"
#include "platform/HostActivity.h"
#include "platform/HostNatives.h"
#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "storage/FileUtils.h"
#include "support/BareTitle.h"
#include "title/Title.h"
#include "units/UnitType.h"

using engine::Director;
using engine::ResolutionPolicy;
using engine::Size;

namespace {
struct FrameCase {
    float width, height;
    ResolutionPolicy rule;
    float visibleWidth, visibleHeight;
};

// The launch is a method and not part of the set-up, so a test can prepare things before it, as
// the rewarded video test does with the host activity.
class LaunchSequenceTest : public GameCoreTest {
protected:
    using GameCoreTest::GameCoreTest;
    // What the host does: context attributes, then the launch, then frames.
    void launch() {
        h.useAssetPack();
        // Starts with no search paths, so that the list found after the launch holds the launch's
        // own folders alone.
        engine::FileUtils::getInstance()->setSearchPaths({});
        app.initGLContextAttrs();
        // A failed assert leaves this helper only; the calling test goes on.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        h.frames(1);
    }
    AppDelegate app;
};

class LaunchTest : public LaunchSequenceTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    // The window size has to be known when the base is built. GetParam() can be called this early
    // because it is static and googletest sets the parameter before it makes the fixture.
    LaunchTest() : LaunchSequenceTest(GetParam().width, GetParam().height) {}
};

// The fit rule keeps the whole design area visible on both axes.
TEST_P(LaunchTest, FitRuleForTheFrame) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(AppDelegate::fitRuleForFrame(Size(c.width, c.height)), c.rule);
    launch();
    Size visible = Director::getInstance()->getVisibleSize();
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getResolutionPolicy(), c.rule);
    // For 2048 x 1536, fitting the width gives a height of 1536 x 2368 / 2048 = 1776; fitting the
    // height would show only about 1779 of the 2368 across. The tolerance takes up fractions such
    // as the 2890.33 of 2340 x 1080.
    EXPECT_NEAR(visible.width, c.visibleWidth, 1.0);
    EXPECT_NEAR(visible.height, c.visibleHeight, 1.0);
    // No tolerance downwards: a design area cut by half a unit would pass the checks above.
    EXPECT_GE(visible.width, 2368);
    EXPECT_GE(visible.height, 1334);
    EXPECT_EQ(gm()->originalSize, visible);
    EXPECT_EQ(gm()->size, visible);
}

// The frames are narrower than the design's shape, wider, and of exactly its shape at half size;
// the equal case goes to FIXED_HEIGHT.
INSTANTIATE_TEST_SUITE_P(Frames, LaunchTest,
                         ::testing::Values(FrameCase{2048, 1536, ResolutionPolicy::FIXED_WIDTH, 2368, 1776},
                                           FrameCase{2340, 1080, ResolutionPolicy::FIXED_HEIGHT, 2890, 1334},
                                           FrameCase{1184, 667, ResolutionPolicy::FIXED_HEIGHT, 2368, 1334}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

TEST_F(LaunchSequenceTest, PreparesEverythingAndShowsTheIntro) {
    launch();
    const std::vector<std::string> folders = {"UI",     "Language", "fonts",         "res",  "spine",
                                              "crossPromotion", "sounds", "useMapSetting", "Logo", "tilemap"};
    std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    // The loop indexes one list by the other's length. It compares place by place, so the order of
    // the folders counts as well.
    ASSERT_EQ(paths.size(), folders.size());
    for (size_t i = 0; i < folders.size(); ++i)
        EXPECT_NE(paths[i].find(folders[i]), std::string::npos) << paths[i];

    // The three sheets and the animations, found through the search path.
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"MossbrandNV.plist", "effect.plist", "MossbrandNumber.plist"})
        EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(sheet)) << sheet;
    for (const char* frame : {"whiteRect.png", "smoke0.png", "a.png", "coloncolon.png", "space.png"})
        EXPECT_TRUE(frames->hasSpriteFrame(frame)) << frame;
    for (const char* animation : {"workerStand", "workerGoldRun", "orc workerWoodAttack", "swordmanRun", "smoke"})
        EXPECT_TRUE(engine::AnimationCache::getInstance()->hasAnimation(animation)) << animation;

    const engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
    EXPECT_DOUBLE_EQ(Director::getInstance()->getAnimationInterval(), 1.0 / 60);

    GameManager* game = gm();
    EXPECT_EQ(game->totalThemeCount, 4);
    EXPECT_EQ(game->totalStage, 96);
    EXPECT_FALSE(game->showVPad);
    EXPECT_FALSE(game->developer);
    EXPECT_EQ(game->market, 1);
    EXPECT_EQ(game->versionCode, 313);
    EXPECT_STREQ(game->version, "4.25");
    EXPECT_EQ(game->originalSize, Size(2368, 1334));

    // The language sheet and the battle tables of the asset pack are loaded.
    EXPECT_FALSE(LanguageManager::getInstance()->languageTable.empty());
    EXPECT_FALSE(game->unitHPTable.empty());
    EXPECT_FALSE(game->castleStorageForCastleLevelTable.empty());
    EXPECT_GT(game->getUnitHP(UnitType::kSwordman, 1), 0);

    engine::Scene* scene = Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1);
    EXPECT_NE(dynamic_cast<Intro*>(scene->getChildren().at(0)), nullptr);
}

TEST_F(LaunchSequenceTest, BackgroundOnTitleOnlyStopsTheFrameLoop) {
    launch();
    Title* title = Title::create();
    HudLayer* hud = HudLayer::create();
    Director::getInstance()->getRunningScene()->addChild(title);
    Director::getInstance()->getRunningScene()->addChild(hud);
    gm()->titleLayer = title;
    gm()->setHudLayer(hud);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(hud->popupArray.empty());
    // The frame count must stand still over five harness frames, which shows that the loop itself
    // has stopped and not just that a flag is down.
    unsigned frames = Director::getInstance()->getTotalFrames();
    h.frames(5);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    gm()->titleLayer = nullptr;
    gm()->setHudLayer(nullptr);
}

TEST_F(LaunchSequenceTest, BackgroundDuringAStageOpensItsMenuOnlyInModeZero) {
    launch();
    gm()->nextScene = GameManager::kCampaignScene;
    h.run(HelloWorld::scene(1, HelloWorld::kNormalMode, false));
    HelloWorld* world = gm()->getWorld();
    HudLayer* hud = gm()->getHudLayer();
    ASSERT_TRUE(world && hud);

    // The same battle stays on screen and just nextScene changes, so the different outcome comes
    // from that field. This half goes first because it needs the popup list still empty.
    gm()->nextScene = GameManager::kOwnBaseScene;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(hud->popupArray.empty());
    EXPECT_FALSE(world->isPaused);

    gm()->nextScene = GameManager::kCampaignScene;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    ASSERT_EQ(hud->popupArray.size(), 1u);
    EXPECT_EQ(hud->getPopup()->getName(), "menu");
    EXPECT_TRUE(world->isPaused);
    // Takes the battle scene down while the game state it points into still exists.
    Director::getInstance()->reset();
}

TEST_F(LaunchSequenceTest, BackgroundSavesChangedHeroes) {
    launch();
    HeroPage* page = HeroPage::create();
    Director::getInstance()->getRunningScene()->addChild(page);
    page->shouldSaveHeroDeckInfo = true;
    gm()->heroPage = page;
    app.applicationDidEnterBackground();
    // Looked at before the return to the foreground: the flag has to be cleared by the background
    // call itself.
    EXPECT_FALSE(page->shouldSaveHeroDeckInfo);
    app.applicationWillEnterForeground();
    gm()->heroPage = nullptr;
}
}  // namespace

namespace {
// The launched game talks to the host activity: the request goes out with its
// analytics event and the host's native completion reaches the page that asked.
TEST_F(LaunchSequenceTest, RewardedVideoThroughTheHostActivity) {
    auto* activity = engine::HostActivity::getInstance();
    // Drops calls recorded earlier, so the counts of 1 below belong to this test.
    activity->reset();
    launch();
    activity->setMethod("isVideoAvailable", "()Z", [](const engine::HostArgs&) { return engine::HostValue{true}; });
    activity->setMethod("showRewardedVideoAds", "()V", [](const engine::HostArgs&) { return engine::HostValue{}; });
    activity->setMethod("firebaseLog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                        [](const engine::HostArgs&) { return engine::HostValue{}; });
    Title* title = BareTitle::create();
    Director::getInstance()->getRunningScene()->addChild(title);
    gm()->titleLayer = title;

    gm()->showVideo(7);
    ASSERT_EQ(activity->getCalls("showRewardedVideoAds").size(), 1u);
    auto logs = activity->getCalls("firebaseLog");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].args, (engine::HostArgs{std::string("video"), std::string("ticket"), std::string("")}));

    // The host reports from a thread of its own. After the join the call is over, yet the title's
    // flag is still down: the result waits for the game's frames and is not written from the
    // host's thread.
    std::thread hostThread([] { onVideoDone(); });
    hostThread.join();
    EXPECT_FALSE(title->isVideoDone);
    h.frames(2);
    EXPECT_TRUE(title->isVideoDone);
    gm()->titleLayer = nullptr;
    activity->reset();
}
}  // namespace
