#include "heroes/HeroPage.h"

#include "base/Log.h"
#include "core/CreateNode.h"
#include "core/GameManager.h"
#include "core/NoticeBox.h"

HeroPage* HeroPage::create() { return createNode<HeroPage>(); }

HeroPage::~HeroPage() {
    GameManager* gm = GameManager::existingInstance();
    if (gm && gm->heroPage == this) gm->heroPage = nullptr;
}

bool HeroPage::init() {
    if (!PageBase::init()) return false;
    // Stand-in until Heroes and events I lands: the page says so and closes on OK.
    noticeBox::addComingSoon(this, _layout);
    return true;
}

void HeroPage::checkChangesForHeroes() {
    if (!shouldSaveHeroDeckInfo && !shouldSaveHeroInventoryInfo) return;
    engine::log("hero changes to send: deck %d inventory %d", shouldSaveHeroDeckInfo ? 1 : 0,
                shouldSaveHeroInventoryInfo ? 1 : 0);
    shouldSaveHeroDeckInfo = false;
    shouldSaveHeroInventoryInfo = false;
}
