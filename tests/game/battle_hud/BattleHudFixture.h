// BattleHudTest: the battle HUD's set-up over the shared battle world one
// (fresh engine and game, the asset pack's HUD layouts), with the world
// fixture maps of every mode on the search path and a helper that builds the
// battle scene of a mode the way the game does.
#pragma once
#include <string>

#include "core/Scheduler.h"
#include "game/BattleWorldFixture.h"
#include "hud/HudLayer.h"
#include "ui/UIHelper.h"

class BattleHudTest : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("world");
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

    HudLayer* hud = nullptr;
};
