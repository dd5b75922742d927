// Touch and mouse handlers of the editor world, registered at fixed priority 1
// so they see every touch before the HUD's own listener (priority 10).
#include "editor/EditorWorld.h"

using namespace engine;

// Stand-in until "Map editor and user maps II" lands: no stroke, pan, selection or minimap jump yet.
void EditorWorld::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void EditorWorld::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void EditorWorld::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void EditorWorld::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

// Stand-in until "Map editor and user maps II" lands: no edge scrolling or right-button drag yet.
void EditorWorld::onMouseDown(EventMouse*) {}
void EditorWorld::onMouseUp(EventMouse*) {}
void EditorWorld::onMouseMove(EventMouse*) {}
