// The battle the game-step benchmark measures: a headless engine, the asset
// pack's battle tables, a generated 100 x 100 stage and a population of units
// that walk, gather gold and fight, half on each side. The builder checks its
// own workload and says what is missing, so a benchmark never times an empty
// world; the tests run that check on an empty world and on a real one.
#pragma once
#include <string>

class HelloWorld;

namespace benchworld {

constexpr int kStage = 7;
constexpr float kStep = 1.0f / 60;

// What the population holds after its first step (buildings not counted).
struct Census {
    int units = 0;      // alive, on either side
    int walking = 0;    // on a move order with a route
    int gathering = 0;  // workers on the gold run
    int fighting = 0;   // on an attack-move or attacking a target
    int energy = 0;     // the hit points of every unit
};

// Builds the stage on the running engine with `assetsDir` on the search path
// and the generated map in the writable folder
// (empty: no asset pack, for the tests of the check). Null when the stage was
// not built; `error` says why. With `gameSpeed` 0 the caller runs the steps
// (step() below); otherwise the world steps in every frame of the Director's
// main loop at that game speed, as in play.
HelloWorld* buildWorld(const std::string& assetsDir, std::string& error, int gameSpeed = 0);

// Places `units` units, half a side each, 30 % workers at a gold mine, 40 %
// walkers sent across the map and 30 % fighters sent at each other in the
// middle, and runs one step so that they are filed and under way.
void populate(HelloWorld* world, int units);

// One game step as a frame at game speed 1 runs it: the world's step, then the
// engine's timers and actions (attack swings and hits) advanced by the same time.
void step(HelloWorld* world);

Census census(HelloWorld* world);

// Empty when the world holds the `units` asked for, all alive, with walkers,
// gatherers and fighters at work; otherwise the reason, for SkipWithError.
std::string checkWorkload(HelloWorld* world, int units);

}  // namespace benchworld
