// Calls of the editor world and its HUD declared ahead of the code that fills
// them. Nothing in the editor reaches them: the world never fights while a map
// is edited.
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"

// Stand-in until "Legacy remnants VI" lands: no result popup yet; only the world's end of a game calls it,
// which the editor never reaches.
void EditorHud::showWinPopup(bool) {}
