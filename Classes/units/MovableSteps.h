// The parts of a unit's game step that live in the topic sources of Movable:
// each is called by Movable::moveNew or Movable::stopNew and works on the
// unit's public members.
#pragma once
#include <string>

class Movable;
namespace engine {
class Sprite;
}

namespace unitsteps {
// Gold trip while the worker gathers gold; true when the step ends here.
bool goldTripStep(Movable& worker, float dt);
// Lumber trip while the worker gathers lumber; true when the step ends here.
bool lumberTripStep(Movable& worker, float dt);
// A worker that stops with a build order puts the building up.
void startConstruction(Movable& worker);
// Timed production and attack set by the stage script for computer-side objects.
void runStageScript(Movable& unit, float dt);

// The first campaign stage's tutorial (world stage 0 with a battle HUD that built one): when the
// HUD is at step `from`, it moves to step `to` (HudLayer::enterTutorialStep) and the tutorial
// icon ("sptIcon", its actions stopped) is returned; null otherwise.
engine::Sprite* advanceTutorial(int from, int to);
}  // namespace unitsteps
