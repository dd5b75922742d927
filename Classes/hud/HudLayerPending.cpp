// Calls of the battle HUD declared ahead of the page that fills them. Each is
// the smallest honest stand-in; the page that builds it replaces the stand-in
// here and names its own source in the header's file map.
#include "hud/HudLayer.h"

// Stand-in until "Legacy remnants III" lands: a warp shows no stage title yet.
void HudLayer::showStageTitle() {}
