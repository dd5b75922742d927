// BattleSetupTest: the set-up of the battle set-up tests (scenes of every mode,
// stage maps and placement codes, the unit factory, tiles): a fresh engine, game
// state and multiplay channel per test, the world fixture maps on the search
// path, and helpers to build a scene of a mode and to find its parts.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "hud/HudLayer.h"
#include "net/MultiplayManager.h"
#include "render/SpriteBatchNode.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/LogCapture.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"

class BattleSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::freshGame();
        engine::FileUtils::getInstance()->addSearchPath("world");
        h.useAssetLayouts();
        srand(7);
    }
    void TearDown() override { harness::freshGame(); }
    GameManager* gm() { return GameManager::getInstance(); }
    HelloWorld* world() { return gm()->getWorld(); }

    // The scene of `mode` (GameManager's nextScene) for `stage`, run so that it has entered.
    engine::Scene* build(int mode, int stage, int gameMode = 0, bool multiplay = false) {
        gm()->nextScene = mode;
        engine::Scene* scene = HelloWorld::scene(stage, gameMode, multiplay);
        h.run(scene);
        return scene;
    }

    // The objects the stage builder made, of one type.
    std::vector<EnemyBase*> made(int type) {
        std::vector<EnemyBase*> found;
        for (EnemyBase* unit : world()->unitsToCreateArray)
            if (unit->unitType == type) found.push_back(unit);
        return found;
    }

    int gid(const char* layer, int x, int y) {
        return world()->getTileGIDAt(world()->theMap->getLayer(layer), engine::Vec2(float(x), float(y)));
    }

    harness::Harness h;
};
