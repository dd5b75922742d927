// The editor HUD's part of the action game's remnants: the sliding buttons,
// the auto-targeting switch, the key flags and the bomb and potion stocks.
// Only showBtns is reached, at the end of a story event, and menus is empty.
#include "core/GameManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"

using namespace engine;

void EditorHud::showBtns() { slideButtons(menus, kButtonSlide); }
void EditorHud::hideBtns() { slideButtons(menus, -kButtonSlide); }

void EditorHud::toggleAuto(bool showMessage) {
    if (world) flipAutoTargeting(world->isAutoTargetingOn, showMessage);
}

void EditorHud::keyDown(int key) { setKeyFlag(key, true); }
void EditorHud::keyUp(int key) { setKeyFlag(key, false); }

namespace {

// One use from a stock: uncounted in developer mode, else the shop is suggested when none is left.
void useFromStock(EditorHud* hud, int (GameManager::*count)() const, void (GameManager::*setCount)(int),
                  void (EditorWorld::*use)(), void (LegacyHud::*suggestShop)()) {
    GameManager* gm = GameManager::getInstance();
    const bool counted = !gm->developer;
    const int left = (gm->*count)();
    if (counted && left < 1) {
        (hud->*suggestShop)();
        return;
    }
    if (hud->world) (hud->world->*use)();
    if (counted) (gm->*setCount)(left - 1);
}

}  // namespace

void EditorHud::useBomb() {
    useFromStock(this, &GameManager::getBombCount, &GameManager::setBombCount, &EditorWorld::useBomb,
                 &LegacyHud::suggestBombShop);
}

void EditorHud::usePotion() {
    useFromStock(this, &GameManager::getPotionCount, &GameManager::setPotionCount, &EditorWorld::usePotion,
                 &LegacyHud::suggestPotionShop);
}
