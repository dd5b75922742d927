// Shared set-up of the map editor tests: a fresh engine and game state per
// test, the asset pack's sheets, layouts and language sheet, and the editor
// fixture templates (tests/fixtures/editor, 20 x 20 with one object of each
// family) or the shipped 70 x 70 template ("tilemap"). The window is 800 x
// 480 unless a test asks for another.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "net/TolvaneServerManager.h"
#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/Sounds.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXTiledMap.h"

class EditorTest : public ::testing::Test {
protected:
    static constexpr const char* kFixtureTemplate = "editor";      // 20 x 20, every family of the unit layer
    static constexpr const char* kShippedTemplate = "tilemap";     // the asset pack's empty 70 x 70 template

    explicit EditorTest(float windowWidth = 800, float windowHeight = 480) : h(windowWidth, windowHeight) {}

    void SetUp() override {
        resetSingletons();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setRootPaths({MOSSBRAND_FIXTURES_DIR, MOSSBRAND_ASSETS_DIR});
        for (const char* folder : {"UI", "Language", "res", "sounds"}) files->addSearchPath(folder);
        for (const char* sheet : {"MossbrandNV.plist", "effect.plist", "MossbrandNumber.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        engine::AnimationCache::getInstance()->addAnimationsWithFile("animations.plist");
        LanguageManager::getInstance()->loadLanguageSheet();
        gm = GameManager::getInstance();
        gm->nextScene = 0;
        srand(39);
    }
    void TearDown() override {
        // The scene goes before the state it points into.
        engine::Director::getInstance()->reset();
        resetSingletons();
    }
    static void resetSingletons() { harness::freshGame(); }

    // Builds the editor scene on the templates of `folder`, puts it on screen and runs its first frame.
    EditorWorld* open(const char* folder = kFixtureTemplate, int stage = -5) {
        engine::FileUtils::getInstance()->addSearchPath(folder, true);
        engine::Scene* scene = EditorWorld::scene(stage, false);
        hud = gm->getEditorHud();
        h.run(scene);
        world = hud ? hud->world : nullptr;
        return world;
    }

    // The object of `list` nearest to the centre of a tile (within a tile), or null.
    EnemyBase* nearTile(const engine::Vector<EnemyBase*>& list, int x, int y) const {
        const engine::Vec2 centre = world->getPositionFromTileCoordinate(x, y);
        EnemyBase* best = nullptr;
        float bestDistance = EditorWorld::kTileSize;
        for (EnemyBase* unit : list) {
            const float d = unit->getPosition().distance(centre);
            if (d < bestDistance) {
                best = unit;
                bestDistance = d;
            }
        }
        return best;
    }

    int decoAt(int x, int y) const { return world->getDecoGid(engine::Vec2(float(x), float(y))); }

    // The centre of a tile of the map, in screen points (where a finger touches it).
    engine::Vec2 onScreen(int x, int y) const { return world->getPositionFromTileCoordinate(x, y) + world->getPosition(); }
    // The object carrying a tile's tag, or null.
    EnemyBase* taggedAt(int x, int y) const {
        return dynamic_cast<EnemyBase*>(world->spriteBatch->getChildByTag(x + y * world->mapSizeWidth));
    }
    int objectCount() const {
        int n = 0;
        for (engine::Node* child : world->spriteBatch->getChildren()) n += dynamic_cast<EnemyBase*>(child) != nullptr;
        return n;
    }
    static int soundsPlayed(const std::string& file) { return harness::soundsPlayed(file); }
    static constexpr const char* kDragSound = "pencilShort.wav";

    harness::Harness h;
    GameManager* gm = nullptr;
    EditorWorld* world = nullptr;
    EditorHud* hud = nullptr;
};

// The shipped 70 x 70 template on a 2368 x 1334 screen, with its first frame run.
class EditorShippedTest : public EditorTest {
protected:
    EditorShippedTest() : EditorTest(2368, 1334) {}
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_NE(open(kShippedTemplate), nullptr);
        h.frames(1);
    }
};
