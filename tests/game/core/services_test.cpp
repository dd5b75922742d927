/*
 * Checks GameManager as the shared service for currencies, sound and reward videos, against a
 * recording audio backend and a fake host. Currencies are compared with the settings store, and
 * sounds with the list of backend calls and their order. For videos, showVideo remembers an index,
 * showVideoDone reports completion, and the next frame sets the flags on the page that index
 * belongs to. The music pause around a video is followed through both ways of ending it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "GameCoreFixture.h"
#include "core/Scene.h"
#include "heroes/HeroPage.h"
#include "hud/HudLayer.h"
#include "support/BareTitle.h"
#include "title/Title.h"

using engine::UserDefault;

namespace {
bool contains(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}
}  // namespace

TEST_F(GameCoreTest, CurrenciesGoStraightThroughTheSettingsStore) {
    EXPECT_EQ(gm()->getCoin() + gm()->getGem() + gm()->getTree() + gm()->getWoodKey() + gm()->getGoldKey(), 0);
    gm()->setGem(3);
    // Nothing stops a balance at zero: 3 - 5 is stored as -2.
    gm()->addGem(-5);
    EXPECT_EQ(gm()->getGem(), -2);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("KEY_GEM_COUNT"), -2);
    UserDefault::getInstance()->setIntegerForKey("coinCount", 70);  // seen at once, nothing cached
    gm()->addCoin(30);
    EXPECT_EQ(gm()->getCoin(), 100);
    gm()->setTree(9);
    gm()->addTree(0);
    EXPECT_EQ(gm()->getTree(), 9);
    gm()->addWoodKey(2);
    gm()->addGoldKey(1);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("KEY_WOOD_KEY_COUNT"), 2);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("KEY_GOLD_KEY_COUNT"), 1);
}

TEST_F(GameCoreTest, ConstructionPreloadsAndAppliesStoredVolumes) {
    GameManager* first = gm();
    EXPECT_EQ(first, gm());
    EXPECT_FLOAT_EQ(first->getMusicVolumn(), 0.3f);  // the launch default is stored
    EXPECT_FLOAT_EQ(first->getSoundVolumn(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.3f);
    std::vector<std::string> preloads;
    // rfind with position 0 tests for a prefix, and "preload " has 8 characters, so substr(8)
    // leaves the bare file name.
    for (const std::string& call : audioCalls())
        if (call.rfind("preload ", 0) == 0) preloads.push_back(call.substr(8));
    // An ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_EQ(preloads.size(), 14u);
    EXPECT_EQ(preloads.front(), "att-sound1-2.wav");
    EXPECT_EQ(preloads.back(), "mayday.mp3");
    // -1 stands for no music started yet; after a start, currentBGM holds the audio engine's id of
    // the running track.
    EXPECT_EQ(first->currentBGM, -1);
    EXPECT_EQ(first->totalThemeCount, 7);
    EXPECT_EQ(first->raidEnemyHeroDeck, "enemyDeck");
    EXPECT_EQ(first->nextScene, 0);
    EXPECT_EQ(first->getWorld(), nullptr);
    EXPECT_EQ(first->getHudLayer(), nullptr);
    EXPECT_EQ(first->getEditorHud(), nullptr);
}

TEST_F(GameCoreTest, SoundsWithEffectsVolumeZero) {
    gm()->setSoundVolumn(0);
    clearAudioCalls();
    // At effects volume 0 the ids 2 to 10 make no backend call at all, instead of playing
    // silently. Ids 0 and 1 are music and do not depend on this volume.
    for (int id = 2; id <= 10; ++id) gm()->playSoundEffect(id, 1.0f, 0.1f);
    EXPECT_TRUE(audioCalls().empty());
    gm()->playSoundEffect(0, 1, 1);  // music still starts
    EXPECT_TRUE(contains(audioCalls(), "music tunewell-epic.mp3 loop"));
    EXPECT_EQ(static_cast<unsigned>(gm()->currentBGM), engine::AudioEngine::getInstance()->getBackgroundMusicId());
    // Music differs from effects here: at volume 0 the track is still started.
    gm()->setMusicVolumn(0);
    gm()->playSoundEffect(1, 1, 1);
    EXPECT_TRUE(contains(audioCalls(), "music mayday.mp3 loop"));
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0);
}

TEST_F(GameCoreTest, SoundIdsAndTheMusicChannel) {
    gm()->setSoundVolumn(0.5f);
    clearAudioCalls();
    // The ids run from 0 to 10, so 11 and -1 lie just outside and must do nothing.
    gm()->playSoundEffect(11, 1, 1);
    gm()->playSoundEffect(-1, 1, 1);
    EXPECT_TRUE(audioCalls().empty());
    gm()->playSoundEffect(5, 1, 1);
    gm()->playSoundEffect(10, 1, 1);
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"effect page-flip-1.wav", "effect zanyNagative.wav"}));
    // Id 4 may play one of several files, so 20 tries check the range and not a fixed name. Plain
    // string comparison is enough because the names differ in a single digit. The prefix test
    // skips the two effects recorded earlier, as the list was not cleared.
    for (int i = 0; i < 20; ++i) gm()->playSoundEffect(4, 1, 1);
    for (const std::string& call : audioCalls()) {
        if (call.rfind("effect att", 0) == 0) {
            EXPECT_TRUE(call >= "effect att-sound1-2.wav" && call <= "effect att-sound1-4.wav") << call;
        }
    }

    gm()->playSoundEffect(0, 1, 1);
    // Saved now because starting the next music overwrites currentBGM, and the stop call must
    // carry the old id.
    unsigned first = static_cast<unsigned>(gm()->currentBGM);
    clearAudioCalls();
    gm()->playSoundEffect(1, 1, 1);  // the first music stops before the second starts
    ASSERT_GE(audioCalls().size(), 2u);
    EXPECT_EQ(audioCalls()[0], "stop");
    EXPECT_EQ(audioBackend()->calls()[0].id, first);
    EXPECT_EQ(audioCalls()[1], "music mayday.mp3 loop");
    EXPECT_EQ(audioBackend()->sound(first), nullptr);
    // A volume change has to reach the track already playing and also be used for the one started
    // after it.
    gm()->setMusicVolumn(0.5f);
    unsigned second = static_cast<unsigned>(gm()->currentBGM);
    ASSERT_NE(audioBackend()->sound(second), nullptr);
    EXPECT_FLOAT_EQ(audioBackend()->sound(second)->params.volume, 0.5f);  // the running music
    gm()->playSoundEffect(0, 1, 1);
    unsigned third = static_cast<unsigned>(gm()->currentBGM);
    ASSERT_NE(audioBackend()->sound(third), nullptr);
    EXPECT_FLOAT_EQ(audioBackend()->sound(third)->params.volume, 0.5f);  // and the next one
}

class VideoRoutingTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        hud = HudLayer::create();
        title = BareTitle::create();
        heroes = HeroPage::create();
        // Live pages are in the running scene, which keeps them alive.
        engine::Scene* scene = engine::Scene::create();
        // The casts give the list one element type; with three different pointer types the loop
        // would not compile.
        for (engine::Node* page : {static_cast<engine::Node*>(hud), static_cast<engine::Node*>(title),
                                   static_cast<engine::Node*>(heroes)})
            scene->addChild(page);
        h.run(scene);
        gm()->setHudLayer(hud);
        gm()->titleLayer = title;
        gm()->heroPage = heroes;
    }
    void TearDown() override {
        // The manager's page pointers are cleared before the base class tears down, so that they
        // do not outlive the pages, which the scene keeps alive.
        gm()->setHudLayer(nullptr);
        gm()->titleLayer = nullptr;
        gm()->heroPage = nullptr;
        GameCoreTest::TearDown();
    }
    HudLayer* hud = nullptr;
    Title* title = nullptr;
    HeroPage* heroes = nullptr;
};

TEST_F(VideoRoutingTest, EachIndexLogsAndRoutes) {
    struct Case {
        int index;
        const char* event;  // "" = none
        char routedTo;      // 'h' battle HUD, 't' title, 'p' hero page, '-' flag only
    };
    // Indices 8 to 11 log an event but belong to no page, while 12, 15, 1 and 99 do not even log.
    // In these cases the manager's own flag is the only sign of completion.
    const Case cases[] = {
        {4, "video/support/workers", 'h'}, {5, "video/support/sword", 'h'}, {6, "video/support/heli", 'h'},
        {7, "video/ticket/", 't'},         {8, "video/shield/", '-'},       {9, "video/store/random", '-'},
        {10, "video/store/unit", '-'},     {11, "video/store/gem", '-'},    {12, "", '-'},
        {13, "video/pvp/", 'p'},           {14, "video/pvp/", 'p'},         {15, "", '-'},
        {1, "", '-'},                      {99, "", '-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        host.events.clear();
        // The flags stay set once a video is done, so without this reset the page from one case
        // would still look routed to in the next.
        hud->isVideoDone = title->isVideoDone = heroes->isVideoDoneForPvpTicket = false;
        gm()->isVideoDone = false;
        gm()->showVideo(c.index);
        EXPECT_EQ(host.videosShown > 0, true);
        // An empty event name means that no event is logged, not that an empty one is.
        EXPECT_EQ(host.events, c.event[0] ? std::vector<std::string>{c.event} : std::vector<std::string>{});
        gm()->showVideoDone();
        EXPECT_FALSE(gm()->isVideoDone);  // routed on the main thread at the next frame
        h.frames(1);
        EXPECT_TRUE(gm()->isVideoDone);
        EXPECT_EQ(hud->isVideoDone, c.routedTo == 'h');
        EXPECT_EQ(title->isVideoDone, c.routedTo == 't');
        EXPECT_EQ(heroes->isVideoDoneForPvpTicket, c.routedTo == 'p');
    }
    // The settings store is not cleared between the cases, so this is the total for the whole
    // table and not the result of its last row.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("KEY_GOLDEN_TICKET"), 2);
}

TEST_F(VideoRoutingTest, ClosedPagesOnlyGetTheFlagAndTheLastRequestWins) {
    gm()->titleLayer = nullptr;
    gm()->heroPage = nullptr;
    // Index 7 belongs to the title, but the manager has no title page now; completion must still
    // set its own flag and leave the page object alone.
    gm()->showVideo(7);
    gm()->showVideoDone();
    h.frames(1);
    EXPECT_TRUE(gm()->isVideoDone);
    EXPECT_FALSE(title->isVideoDone);

    // One completion follows two requests, and it goes to the HUD because index 5 replaced index
    // 13.
    gm()->showVideo(13);
    gm()->showVideo(5);
    gm()->showVideoDone();
    h.frames(1);
    EXPECT_TRUE(hud->isVideoDone);
    EXPECT_FALSE(heroes->isVideoDoneForPvpTicket);
}

TEST_F(VideoRoutingTest, CompletionFromAnotherThreadIsRoutedOnTheMainThread) {
    gm()->showVideo(6);
    // This local thread hides the fixture's host inside the test. Joining before the check means
    // that the completion has already been reported, so a flag that is still false shows it is
    // waiting for the main thread's next frame.
    std::thread host([] { GameManager::getInstance()->showVideoDone(); });
    host.join();
    EXPECT_FALSE(hud->isVideoDone);
    h.frames(1);
    EXPECT_TRUE(hud->isVideoDone);
}

TEST_F(VideoRoutingTest, MusicPausesOnlyForAVideoThatCanPlay) {
    gm()->playSoundEffect(0, 1, 1);
    clearAudioCalls();
    // With no video to show, neither a completion nor a return to the app would follow to resume
    // the music, so it must not be paused.
    host.videoAvailable = false;
    gm()->showVideo(9);
    EXPECT_FALSE(contains(audioCalls(), "pause"));
    EXPECT_FALSE(gm()->isMusicPausedForVideo());

    host.videoAvailable = true;
    gm()->showVideo(9);
    EXPECT_TRUE(contains(audioCalls(), "pause"));
    EXPECT_TRUE(audioBackend()->sound(static_cast<unsigned>(gm()->currentBGM))->paused);
    EXPECT_TRUE(gm()->isMusicPausedForVideo());
    // The player closes the video early: no completion, the app comes back.
    clearAudioCalls();
    gm()->onAppForeground();
    EXPECT_EQ(audioCalls(), std::vector<std::string>{"resume"});
    EXPECT_FALSE(gm()->isMusicPausedForVideo());
    // A second return to the foreground finds nothing paused by a video and must not resume again:
    // the list still holds one call.
    gm()->onAppForeground();
    EXPECT_EQ(audioCalls().size(), 1u);

    // The other way out: the completion, handled at the next frame, resumes the music without a
    // return to the foreground.
    gm()->showVideo(9);
    gm()->showVideoDone();
    h.frames(1);
    EXPECT_FALSE(gm()->isMusicPausedForVideo());
    EXPECT_FALSE(audioBackend()->sound(static_cast<unsigned>(gm()->currentBGM))->paused);
}
