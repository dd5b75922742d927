// The step's passes of the copied battle simulation (bodies against tiles,
// fighting, missiles, breakable objects) and the hero table they read. In
// the editor their lists stay empty, so the step only calls them.
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"

namespace {
constexpr int kHeroMaxHP = 60;
}  // namespace

// Stand-in until "Editor world II" lands: no attack orders, tile collisions, missiles or breakable objects yet;
// the lists these passes walk stay empty in the editor.
void EditorWorld::attackNearHero(EnemyBase*) {}
void EditorWorld::checkForAndResolveCollisions(Movable*) {}
bool EditorWorld::checkMovableMissileCollision(Movable*) { return false; }
void EditorWorld::chasingMissileUpdate(float) {}
void EditorWorld::enemyUpdate(float) {}
void EditorWorld::missileUpdate(float) {}
void EditorWorld::missileEffectUpdate(float) {}
void EditorWorld::enemyFireLoop(float) {}
void EditorWorld::destructableUpdate(float) {}
void EditorWorld::gravityUpdateForStraight(float) {}
void EditorWorld::gravityUpdateForCustomMoving(float) {}
void EditorWorld::gravityUpdateForFlyingOrSwimingEnemies(float) {}

// Stand-in until "Editor world II" lands: every hero slot has the hero table's 60 hit points.
int EditorWorld::getHeroMaxHP(int) { return kHeroMaxHP; }

// Stand-in until "Legacy remnants VI" lands: no result popup yet; only the world's end of a game calls it,
// which the editor never reaches.
void EditorHud::showWinPopup(bool) {}
