/*
 * Looks the world up through the game manager on each call and keeps no pointer to it.
 */
#include "units/UnitMap.h"

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"

UnitMap* UnitMap::current() {
    GameManager* gm = GameManager::getInstance();
    if (HelloWorld* world = gm->getWorld()) return world;
    if (EditorHud* hud = gm->getEditorHud()) return hud->world;
    return nullptr;
}
