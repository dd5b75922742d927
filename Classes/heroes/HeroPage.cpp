#include "heroes/HeroPage.h"

#include "core/CreateNode.h"
#include "base/Log.h"

HeroPage* HeroPage::create() { return createNode<HeroPage>(); }

void HeroPage::checkChangesForHeroes() {
    if (!shouldSaveHeroDeckInfo && !shouldSaveHeroInventoryInfo) return;
    engine::log("hero changes to send: deck %d inventory %d", shouldSaveHeroDeckInfo ? 1 : 0,
                shouldSaveHeroInventoryInfo ? 1 : 0);
    shouldSaveHeroDeckInfo = false;
    shouldSaveHeroInventoryInfo = false;
}
