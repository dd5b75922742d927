// Operations the world's set-up calls whose own topics have not landed yet
// (frame loop, fog update, minimap and camera, saved match restore, clear
// check, support offer, command ring, building decorations). Each does
// nothing for now; remove an entry here when its topic's source defines it.
#include "battle/HelloWorld.h"

using namespace engine;

void HelloWorld::gravityUpdate(float) {}
void HelloWorld::updateFog() {}
void HelloWorld::setMiniMap() {}
void HelloWorld::updateMiniMapForNonMoving() {}
void HelloWorld::moveScreen(Vec2) {}
void HelloWorld::scatterOutsideDecorations() {}
void HelloWorld::loadGame() {}
bool HelloWorld::checkClearGame() { return false; }
void HelloWorld::checkBirdFly() {}
void HelloWorld::updateMenu() {}
void HelloWorld::addDecoToBuilding(Movable*) {}
