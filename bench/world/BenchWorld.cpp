/*
 * Sets up a stage from a generated map, fills it with units through the game's own createUnit and
 * order calls, advances it and counts what the units are doing. buildWorld comes first, then
 * populate, then step as often as wanted. Each of them works on the one Director, FileUtils and
 * GameManager of the process. census reads the two side lists that a world step fills, and
 * checkWorkload compares its counts with the number of units asked for.
 */
#include "BenchWorld.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "MapXml.h"
#include "base/Ref.h"
#include "base/Vector.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "common/GameManager.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "storage/FileUtils.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

namespace benchworld {

namespace {

// The clear check must not end the battle while it is measured.
constexpr int kObjectiveNeverMet = 2;

// Soil everywhere and a few groves of trees for the routes to go around.
std::string mapXML() {
    // The layer number is the index in the name list, so 0 is soil and 2 is deco; the other two
    // stay empty with gid 0. Groves stand in the columns 5, 22, 39, 56, 73 and 90, four tiles high
    // in every 13 rows: y 0 to 3, 13 to 16 and so on.
    return bench::mapXml({"soil", "stage", "deco", "unit"}, [](int layer, int x, int y) {
        if (layer == 0) return 1;
        if (layer == 2 && x % 17 == 5 && y % 13 < 4) return 49;
        return 0;
    });
}

bool isUnit(const EnemyBase* object) { return !object->isBuilding; }

}  // namespace

HelloWorld* buildWorld(const std::string& assetsDir, std::string& error, int gameSpeed) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(engine::GLView::createWithRect("bench", engine::Rect(0, 0, 2368, 1334)));

    // The generated stage goes into the writable folder, ahead of the asset pack on the search path.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The writable path must be set before the call, as the stage is written below it.
    const std::filesystem::path dir = std::filesystem::path(files->getWritablePath()) / "bench-world";
    std::error_code ec;
    // The error code is not looked at here: without the folder the write below fails and reports
    // it.
    std::filesystem::create_directories(dir, ec);
    char name[32];
    std::snprintf(name, sizeof name, "stage%d.tmx", kStage);
    // The stream is a temporary that closes at the end of this condition, so the file is complete
    // before the stage is loaded.
    if (!(std::ofstream(dir / name) << mapXML())) {
        error = "cannot write the stage map into " + dir.string();
        return nullptr;
    }
    std::vector<std::string> roots{dir.string()};
    if (!assetsDir.empty()) roots.push_back(assetsDir);
    files->setRootPaths(roots);

    GameManager* gm = GameManager::getInstance();
    gm->nextScene = 0;
    engine::Scene* scene = HelloWorld::scene(kStage, 0, false);
    HelloWorld* world = gm->getWorld();
    if (!scene || !world) {
        error = "the stage was not built";
        return nullptr;
    }
    // Set before the scene's first frame, so no frame runs with the stage's own objective.
    world->clearConditionIndex = kObjectiveNeverMet;
    world->isGameClear = false;
    director->replaceScene(scene);
    director->mainLoop(kStep);
    // At speed 0 the world's timer is taken off because step() calls the handler itself; its
    // scheduler update would otherwise fire the timer too and move the world twice.
    if (gameSpeed > 0)
        world->gameSpeed = gameSpeed;
    else
        world->unschedule("gravityUpdate");  // the caller runs the steps, one at a time
    return world;
}

void populate(HelloWorld* world, int units) {
    GameManager* gm = GameManager::getInstance();
    // Seeded from the unit count, so a repeated run of one build places the same crowd again.
    std::mt19937 rng(static_cast<unsigned>(units) + 1);
    std::uniform_real_distribution<float> anywhere(150, 4850);
    auto make = [&](int type, int side, engine::Vec2 at) {
        return world->createUnit(type, side, gm->isThisBuilding(type), at, gm->getUnitName(type), 1,
                                 world->getSpriteNameForUnit(type));
    };
    EnemyBase* castles[2] = {make(UnitType::kCastle, 0, {600, 600}), make(UnitType::kCastle, 1, {4400, 4400})};
    // Mines carry side 2, which neither army has. mines[side] is the one 500 pixels from that
    // side's castle.
    EnemyBase* mines[2] = {make(UnitType::kGoldMine, 2, {1100, 600}), make(UnitType::kGoldMine, 2, {3900, 4400})};
    (void)castles;
    world->gravityUpdateHandler(kStep);  // files the buildings, so the workers find their castle

    for (int side = 0; side < 2; ++side) {
        // Side 0 takes the odd unit: 7 units are split 4 and 3.
        const int count = units / 2 + (side == 0 ? units % 2 : 0);
        for (int i = 0; i < count; ++i) {
            // With 50 units a side, i 0 to 14 are workers, 15 to 34 walkers and 35 to 49 fighters.
            // A side needs at least 4 units to hold all three kinds: with 3 the kinds are 0, 3 and
            // 6, and nobody fights. With none the loop is skipped, so nothing is divided by zero.
            const int kind = i * 10 / count;  // 0-2 workers, 3-6 walkers, 7-9 fighters
            if (kind < 3) {
                const engine::Vec2 home = side ? engine::Vec2(4200, 4100) : engine::Vec2(800, 900);
                // Rows of 20, 20 pixels apart: i 45 stands at an offset of (100, 40). After 200
                // workers the places repeat.
                EnemyBase* worker =
                    make(UnitType::kWorker, side, home + engine::Vec2(float(i % 20) * 20, float(i / 20 % 10) * 20));
                if (worker && mines[side]) worker->gatherGold(mines[side]);
            } else if (kind < 7) {
                EnemyBase* walker = make(UnitType::kSwordman, side, {anywhere(rng), anywhere(rng)});
                if (!walker) continue;
                engine::Vector<EnemyBase*> troop;
                troop.pushBack(walker);
                world->moveTo(troop, engine::Vec2(anywhere(rng), anywhere(rng)));
            } else {
                // Two fronts a few hundred pixels apart, so both sides notice each other and close in.
                const float x = 2500 + (side ? 200.0f : -200.0f) + float(i % 10) * 20 * (side ? 1.0f : -1.0f);
                // Ranks of ten reach back from the fronts at x 2300 and 2700: i 37 stands at x
                // 2160 on side 0 and 2840 on side 1, both at y 1560.
                EnemyBase* fighter =
                    make(side ? UnitType::kOrcAxe : UnitType::kSwordman, side, {x, 1500 + float(i / 10 % 100) * 20});
                // The goal is the other side's front on the fighter's own row, so the two lines
                // must meet.
                if (fighter) fighter->attackDdangTo(engine::Vec2(side ? 2300 : 2700, fighter->getPositionY()));
            }
        }
    }
    world->gravityUpdateHandler(kStep);  // files them into the side lists
}

void step(HelloWorld* world) {
    world->gravityUpdateHandler(kStep);
    engine::Director::getInstance()->getScheduler()->update(kStep);
    // No main loop runs here to empty the pool, so objects released by a step would pile up.
    engine::AutoreleasePool::getInstance()->clear();
}

Census census(HelloWorld* world) {
    Census c;
    for (auto* list : {&world->heroArray, &world->enemyArray})
        for (EnemyBase* u : *list) {
            // A unit without energy can still be in its list; it counts as dead.
            if (!isUnit(u) || u->energy < 1) continue;
            ++c.units;
            c.energy += u->energy;
            if (u->unitAct == Movable::kActMove) ++c.walking;
            // A flag beside unitAct, so one worker can count as both walking and gathering, and
            // the three numbers need not add up to units.
            if (u->isGatheringGold) ++c.gathering;
            if (u->unitAct == Movable::kActAttackMove || u->unitAct == Movable::kActAttack) ++c.fighting;
        }
    return c;
}

// Takes null, so the result of buildWorld can be passed on unchecked. `units` must be the number
// given to populate.
std::string checkWorkload(HelloWorld* world, int units) {
    if (!world) return "no world";
    const Census c = census(world);
    char why[160];
    if (c.units != units) {
        std::snprintf(why, sizeof why, "%d units alive of the %d placed",
                      c.units, units);
        return why;
    }
    if (units == 0) return "the world is empty";
    if (c.walking == 0 || c.gathering == 0 || c.fighting == 0) {
        std::snprintf(why, sizeof why, "not at work: %d walking, %d gathering gold, %d fighting", c.walking,
                      c.gathering, c.fighting);
        return why;
    }
    return "";
}

}  // namespace benchworld
