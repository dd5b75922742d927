// Handlers the HUD's construction binds whose pages come with later work.
// Each is the smallest honest stand-in; the page that builds it replaces the
// stand-in here and names its own source in the header's file map.
#include "hud/HudLayer.h"

using namespace engine;

// Stand-in until "Battle HUD V" lands: the story does not go on to its next line yet.
void HudLayer::readyToShowNextTalk() { isReadyToShowNextTalk = true; }

// Stand-in until "Legacy remnants III" lands: a warp shows no stage title yet.
void HudLayer::showStageTitle() {}
