// The battle HUD's command ring, which the world asks to rebuild after a
// selection or a food change. It does nothing until the HUD's command page
// lands; remove it here when that page defines it.
#include "battle/HelloWorld.h"

void HelloWorld::updateMenu() {}
