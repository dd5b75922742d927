// Calls of the editor world and its HUD declared ahead of the code that fills
// them. Nothing in the editor reaches them: the world never fights while a map
// is edited, and the HUD holds no bag, health bar or experience bar.
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"

// Stand-in until "Legacy remnants II" lands: the view does not shake yet.
void EditorWorld::shakeScreen(int) {}

// Stand-in until "Legacy remnants VI" lands: no result popup yet; only the world's end of a game calls it,
// which the editor never reaches.
void EditorHud::showWinPopup(bool) {}

// Stand-in until "Legacy remnants I" lands: the editor HUD shows no experience or health bar.
void EditorHud::setExp(int, int, int) {}
void EditorHud::setEnergy(int, int) {}
