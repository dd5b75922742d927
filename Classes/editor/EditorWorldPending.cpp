// Calls of the editor world and its HUD declared ahead of the code that fills
// them. Nothing in the editor reaches them: the world never fights while a map
// is edited.
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"

// Stand-in until "Legacy remnants VII" lands: no talk events yet. B forgets the first open page (in the B
// button's order), closes the newest popup and, when none is left, resumes the world.
void EditorHud::onBClick() {
    engine::Node** pages[] = {&buyLayer,        &abcLayer,       &selectDialog,   &doctorShopLayer,
                              &peterShopLayer,  &alchyShopLayer, &samShopLayer};
    bool forgot = false;
    for (engine::Node** page : pages) {
        if (!*page) continue;
        *page = nullptr;
        forgot = true;
        break;
    }
    if (!forgot) {
        if (shopLayer)
            shopLayer = inventoryLayer = nullptr;
        else if (menuLayer)
            menuLayer = nullptr;
        else if (inventoryLayer)
            inventoryLayer = nullptr;
    }
    closePopup();
    if (!firstPopup && world) {
        world->resumeLayer();
        world->isInEvent = false;
    }
}
