// Operations the world's set-up calls whose own topics have not landed yet
// (clear check, bird flight, command ring, building decorations). Each does
// nothing for now; remove an entry here when its topic's source defines it.
#include "battle/HelloWorld.h"

using namespace engine;

bool HelloWorld::checkClearGame() { return false; }
void HelloWorld::checkBirdFly() {}
void HelloWorld::updateMenu() {}
void HelloWorld::addDecoToBuilding(Movable*) {}
