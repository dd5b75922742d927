// The editor HUD's part of the action game's remnants: the sliding buttons,
// the auto-targeting switch, the key flags, the bomb and potion stocks and the
// warp its stage title reads. Only showBtns is reached, at the end of a story event, and menus is empty.
#include "common/GameManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"

using namespace engine;

void EditorHud::showBtns() { slideButtons(menus, kButtonSlide); }
void EditorHud::hideBtns() { slideButtons(menus, -kButtonSlide); }

bool EditorHud::warpStage(WarpStage& out) const {
    if (!world) return false;
    out = WarpStage{world->indexToWarp, world->stageIndex, world->isBossMap};
    return true;
}

void EditorHud::toggleAuto(bool showMessage) {
    if (world) flipAutoTargeting(world->isAutoTargetingOn, showMessage);
}

void EditorHud::keyDown(int key) { setKeyFlag(key, true); }
void EditorHud::keyUp(int key) { setKeyFlag(key, false); }

void EditorHud::useBomb() {
    GameManager* gm = GameManager::getInstance();
    const int count = gm->getBombCount();
    if (!gm->developer && count < 1) {
        suggestBombShop();
        return;
    }
    if (world) world->useBomb();
    if (!gm->developer) gm->setBombCount(count - 1);  // developer mode does not count
}

void EditorHud::usePotion() {
    GameManager* gm = GameManager::getInstance();
    const int count = gm->getPotionCount();
    if (!gm->developer && count < 1) {
        suggestPotionShop();
        return;
    }
    if (world) world->usePotion();
    if (!gm->developer) gm->setPotionCount(count - 1);
}
