// The side passes and the cover layer of the orders-and-combat topic, which
// the game step calls every step. They do nothing until that topic lands;
// remove an entry here when its source defines it.
#include "battle/HelloWorld.h"

void HelloWorld::enemyUpdate(float) {}
void HelloWorld::missileUpdate(float) {}
void HelloWorld::enemyFireLoop(float) {}
void HelloWorld::destructableUpdate() {}
void HelloWorld::setStageCoverOpacity(int) {}
