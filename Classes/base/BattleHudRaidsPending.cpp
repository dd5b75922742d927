// Stand-ins for the raid pages of the base that are still to come.
#include "base/BattleHud.h"
#include "core/Layer.h"

using namespace engine;

// Stand-in until "Raids" lands: an empty popup named as the battle popup, so the ways to it can be followed.
void BattleHud::onBattleClick() {
    Layer* popup = Layer::create();
    addChild(popup, kArmyPopupZOrder);
    popup->setName("battlePopup");
    popup->setTag(0);
    setAsPopup(popup);
}
