// Shared set-up of the battle HUD tests: a fresh engine and game, the world
// fixture maps and the asset pack's HUD layouts on the search path, and a
// helper that builds the battle scene of a mode the way the game does.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "core/GameManager.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "hud/HudLayer.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "ui/UIHelper.h"

class BattleHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::freshGame();
        engine::FileUtils::getInstance()->addSearchPath("world");
        engine::FileUtils::getInstance()->addSearchPath("world2");
        h.useAssetLayouts();
        gm = GameManager::getInstance();
    }
    void TearDown() override {
        // The scene goes before the state it points into.
        engine::Director::getInstance()->reset();
        harness::freshGame();
    }

    // The battle scene of `mode` (GameManager's nextScene) for `stage`, on screen and entered.
    HudLayer* build(int mode, int stage, int gameMode = 0, bool multiplay = false) {
        gm->nextScene = mode;
        engine::Scene* scene = HelloWorld::scene(stage, gameMode, multiplay);
        h.run(scene);
        world = gm->getWorld();
        hud = gm->getHudLayer();
        return hud;
    }

    // A node of the HUD's tree (panels and popups included) by name, or null.
    engine::Node* find(const std::string& name) const { return engine::ui::Helper::seekNodeByName(hud, name); }
    // The node exists and shows: it and every node above it up to the HUD are visible.
    bool shown(const std::string& name) const {
        engine::Node* node = find(name);
        if (!node) return false;
        for (; node && node != hud; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    static size_t scheduledFor(const void* target) {
        return engine::Director::getInstance()->getScheduler()->scheduledCount(target);
    }

    harness::Harness h;
    GameManager* gm = nullptr;
    HelloWorld* world = nullptr;
    HudLayer* hud = nullptr;
};
