// Set-up of the fuzz targets that feed outside input to a real battle world:
// a fresh engine and game state with the world2 test fixtures on the search
// path, and a stage built and entered through the Director as the game does.
#pragma once
#include <ctime>

#include "FuzzSupport.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "common/GameManager.h"
#include "core/Scene.h"
#include "common/StoreKeys.h"
#include "net/MultiplayManager.h"
#include "net/TolvaneServerManager.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"

namespace fuzz {

inline void frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

// Drops the running scene and every game singleton; the game state comes back empty.
inline GameManager* freshGame() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    harness::freshGame();
    director->setOpenGLView(engine::GLView::createWithRect("Mossbrand", engine::Rect(0, 0, 2368, 1334)));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();
    files->setWritablePath(tempDir());
    files->setRootPaths({MOSSBRAND_FIXTURES_DIR});
    files->addSearchPath("world2");
    GameManager* gm = GameManager::getInstance();
    gm->nextScene = 0;
    return gm;
}

// An objective index no clear check ever meets.
constexpr int kObjectiveNeverMet = 2;

// Builds the battle scene of `stage`, runs its first frames and returns its world. A multiplayer
// match starts at once: its server start time lies in the past.
inline HelloWorld* enterStage(int stage, bool multiplay) {
    if (multiplay) {
        TolvaneServerManager::getInstance()->onServerTime(std::time(nullptr));
        MultiplayManager* mm = MultiplayManager::getInstance();
        mm->setOwnStartSecond(double(std::time(nullptr) - 10));
        mm->setPeerStartSecond(double(std::time(nullptr) - 10));
    }
    engine::Scene* scene = HelloWorld::scene(stage, 0, multiplay);
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world) __builtin_trap();  // the fixture stage must build
    // The fixture maps hold no computer side, so a destroy-all objective would end the battle at
    // its first check and every input would meet a finished world; this objective is never met.
    world->clearConditionIndex = kObjectiveNeverMet;
    world->isGameClear = false;
    engine::Director::getInstance()->replaceScene(scene);
    frames(2);
    if (world->isGameEnded) __builtin_trap();  // inputs must reach a battle that runs
    return world;
}

// The world a target keeps between inputs, made by the target's builder: built
// before the first input (so the engine's one-time cache set-up is not counted
// against it) and again after drop().
class KeptWorld {
public:
    using Builder = HelloWorld* (*)();
    explicit KeptWorld(Builder builder) : build(builder) {}
    HelloWorld* get() {
        if (!world) world = build();
        return world;
    }
    void drop() { world = nullptr; }

private:
    Builder build;
    HelloWorld* world = nullptr;
};

}  // namespace fuzz
