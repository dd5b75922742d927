// H49B-TMP whole file
#include "editor/EditorHud.h"
#include "base/Log.h"
// Each of these HUD members writes one fixed line with its own name to the log and returns, so
// calling one changes no state of the HUD.
void EditorHud::showQuest() { engine::log("TMP showQuest"); }
void EditorHud::showMap() { engine::log("TMP showMap"); }
void EditorHud::onResetClick() { engine::log("TMP onResetClick"); }
void EditorHud::processReset() { engine::log("TMP processReset"); }
void EditorHud::onReviveByGem() { engine::log("TMP onReviveByGem"); }
void EditorHud::onReviveByVideo() { engine::log("TMP onReviveByVideo"); }
void EditorHud::showBIAndReplaceScene() { engine::log("TMP showBIAndReplaceScene"); }
void EditorHud::endEvent() { engine::log("TMP endEvent"); }
