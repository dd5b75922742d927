// The battle HUD's command ring, which the world asks to rebuild after a
// selection or a food change.
// Stand-in until Battle orders I lands: no command ring to rebuild yet; remove this file when that page defines it.
#include "battle/HelloWorld.h"

void HelloWorld::updateMenu() {}
