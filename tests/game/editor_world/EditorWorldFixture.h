// Shared set-up of the editor world tests: a fresh engine and game state per
// test, the fixture frame sheet of fixed sizes (tests/fixtures/editor_world,
// loaded first so its sizes win) before the asset pack's sheets, and the
// world fixture templates: 20 x 20 with the player's castle at (2, 2) and
// farm at (8, 2), trees to plant at (0, 0), (5, 10), (6, 10) and (15, 15),
// and a cover layer with tiles at (0, 0) and (3, 0); "no_cover" and
// "no_deco" lack one layer each. The window is 800 x 480 unless a test asks
// for another.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"

class EditorWorldFixture {
public:
    static constexpr const char* kTemplates = "editor_world";
    static constexpr const char* kNoCover = "editor_world/no_cover";
    static constexpr const char* kNoDeco = "editor_world/no_deco";
    static constexpr int kMapTiles = 20;

    explicit EditorWorldFixture(float windowWidth = 800, float windowHeight = 480) : h(windowWidth, windowHeight) {}

    void setUp() {
        harness::freshGame();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setRootPaths({MOSSBRAND_FIXTURES_DIR, MOSSBRAND_ASSETS_DIR});
        for (const char* folder : {"UI", "Language", "res"}) files->addSearchPath(folder);
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("editor_world/editorWorldFrames.plist");
        for (const char* sheet : {"MossbrandNV.plist", "effect.plist", "MossbrandNumber.plist"})
            frames->addSpriteFramesWithFile(sheet);
        engine::AnimationCache::getInstance()->addAnimationsWithFile("animations.plist");
        LanguageManager::getInstance()->loadLanguageSheet();
        gm = GameManager::getInstance();
        gm->nextScene = 0;
        srand(41);
    }
    void tearDown() {
        // The scene goes before the state it points into.
        engine::Director::getInstance()->reset();
        harness::freshGame();
    }

    // Builds the editor scene on the template of `folder` and runs its first frame.
    EditorWorld* open(const char* folder = kTemplates) {
        engine::FileUtils::getInstance()->addSearchPath(folder, true);
        engine::Scene* scene = EditorWorld::scene(-5, false);
        hud = gm->getEditorHud();
        h.run(scene);
        world = hud ? hud->world : nullptr;
        return world;
    }

    // A unit of the player's side (or `side`) placed at the centre of tile (x, y), not yet filed.
    EnemyBase* place(int type, int x, int y, int side = Movable::kPlayerSide, bool building = false) {
        return world->createUnit(type, side, building, world->getPositionFromTileCoordinate(x, y), "unit", 1,
                                 "workerAxeStand0.png");
    }

    int decoAt(int x, int y) const { return world->getDecoGid(engine::Vec2(float(x), float(y))); }

    harness::Harness h;
    GameManager* gm = nullptr;
    EditorWorld* world = nullptr;
    EditorHud* hud = nullptr;
};

class EditorWorldTest : public ::testing::Test, public EditorWorldFixture {
protected:
    void SetUp() override { setUp(); }
    void TearDown() override { tearDown(); }
};
