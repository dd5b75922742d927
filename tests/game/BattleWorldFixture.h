// BattleWorldTest: the shared set-up of the running-battle topics (battle_step,
// battle_clear, lockstep, hero_arena, fog_camera, user_maps, saved_match): a
// fresh engine and game state per test, the world2 fixture maps on the search
// path, and helpers to build a stage and put objects on it. Each topic derives
// its own fixture (BattleStepTest, LockstepTest, ...), so a test's name says
// where it belongs.
#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "battle/Fog.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "net/MultiplayManager.h"
#include "net/TolvaneServerManager.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"

class BattleWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::freshGame();
        engine::FileUtils::getInstance()->addSearchPath("world2");
        h.useAssetLayouts();
        gm = GameManager::getInstance();
        gm->nextScene = 0;
    }
    void TearDown() override {
        // The scene goes before the state it points into.
        engine::Director::getInstance()->reset();
        harness::freshGame();
    }

    // Builds the battle scene of `stage`, puts it on screen, runs its first frame and returns its world.
    HelloWorld* start(int stage, int gameMode = 0, bool multiplay = false) {
        engine::Scene* scene = HelloWorld::scene(stage, gameMode, multiplay);
        // The fixture maps hold no computer side, so a destroy-all objective is met at the set-up
        // check; tests of other behaviour keep the battle going with an objective never met.
        HelloWorld* built = gm->getWorld();
        if (built && !objectiveCounts) {
            built->clearConditionIndex = kObjectiveNeverMet;
            built->isGameClear = false;
        }
        h.run(scene);
        // Tests of other behaviour are not offered support: its popup would pause the world.
        if (built && !supportOffered) {
            built->stopActionByTag(HelloWorld::kSupportOfferActionTag);
            gm->isLoadingGame = false;  // what the offer's check does in any case
        }
        h.frames(1);
        world = gm->getWorld();
        return world;
    }

    // A map object of `side` at a world position, filed into its list by the next step.
    EnemyBase* place(int type, int side, engine::Vec2 at) {
        const bool building = gm->isThisBuilding(type);
        return world->createUnit(type, side, building, at, gm->getUnitName(type), 1, world->getSpriteNameForUnit(type));
    }

    // A multiplayer match whose start delay has passed. Unless peerKeepsPace is cleared, the peer
    // keeps pace: before every frame its mark stands at this world's last step, so the world never
    // waits for it (tests of the wait give their own marks).
    HelloWorld* startMatch(int stage) {
        TolvaneServerManager::getInstance()->onServerTime(std::time(nullptr));
        MultiplayManager* mm = MultiplayManager::getInstance();
        mm->setOwnStartSecond(double(std::time(nullptr) - 10));
        mm->setPeerStartSecond(double(std::time(nullptr) - 10));
        if (peerKeepsPace)
            engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, -1000, [this](float) {
                HelloWorld* w = gm->getWorld();
                MultiplayManager::PeerMark& mark = MultiplayManager::getInstance()->peerMark;
                if (!w) return;
                mark.known = true;
                mark.frame = w->gameFrameTimer - 1;
            });
        start(stage, 0, true);
        return world;
    }

    static constexpr int kObjectiveNeverMet = 2;
    bool objectiveCounts = false;  // true: the stage's own objective decides the battle
    bool supportOffered = false;   // true: the stage offers its support 1.5 s in, as in the game
    bool peerKeepsPace = true;     // false: the peer's marks are the test's to give
    harness::Harness h;
    GameManager* gm = nullptr;
    HelloWorld* world = nullptr;
};
