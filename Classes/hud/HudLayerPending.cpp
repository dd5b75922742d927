// Handlers the HUD's construction binds whose pages come with later work.
// Each is the smallest honest stand-in; the page that builds it replaces the
// stand-in here and names its own source in the header's file map.
#include "hud/HudLayer.h"

using namespace engine;

// Stand-ins until "Battle orders II" lands: the selection panel, the speed buttons, the next
// match, surrender and the deck cards do nothing yet.
void HudLayer::onSelectAllForces(Ref*) {}
void HudLayer::onDragSelectClick(Ref*) {}
void HudLayer::on2xFastClick(Ref*) {}
void HudLayer::on3xFastClick(Ref*) {}
void HudLayer::onSelectForcesInScreen(Ref*) {}
void HudLayer::onNextMatchClick(Ref*) {}
void HudLayer::onSurrenderClick(Ref*) {}
void HudLayer::onUnitInBottomDeckClick(Ref*) {}

// Stand-in until "Battle HUD V" lands: the story does not go on to its next line yet.
void HudLayer::readyToShowNextTalk() { isReadyToShowNextTalk = true; }
