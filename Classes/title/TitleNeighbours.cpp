// Title: what the menu opens of other screens: the hero page, the monthly
// attendance and the event page.
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "heroes/EventPopup.h"
#include "heroes/HeroPage.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"
#include "common/StoreKeys.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
constexpr int kButtonSound = 5;
constexpr int kAttendanceTask = 0;
constexpr size_t kDateLength = 10;  // "YYYY-MM-DD" of a server time text
const char* const kHeroFields = "hdck=1&hivt=1&tree=1&gold=1&gem=1";
}  // namespace

// ---------------------------------------------------------------- heroes and events

void Title::getHeroInfoFromServer() {
    showIndicator();
    isHeroInfoRequested = true;
    TolvaneServerManager::getInstance()->getUserData(kHeroFields);
}

void Title::showHeroPage(bool) {
    GameManager::getInstance()->playSoundEffect(kButtonSound, 1.0f, 0.0f);
    HeroPage* page = HeroPage::create();
    if (!page) return;
    addChild(page);
    page->setName("heroPage");
    setAsPopup(page);
}

void Title::checkMonthlyEventAttend() {
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    gm->checkIsNewMonthlyEvent();
    // Attendance counts server days only: without the server clock there is no day to count.
    if (isMonthlyEventAttendChecked || !server->timeEstablished) return;
    isMonthlyEventAttendChecked = true;
    const int today = server->getDay();
    const std::string date = TolvaneServerManager::getStrFromTime(server->getCurrentTimeT()).substr(0, kDateLength);
    // The date tells the 5th of one month from the 5th of the next; a store from before it kept only the day.
    const std::string stored = storeKey::get(storeKey::kMonthlyEventAttendDate);
    const bool counted = stored.empty() ? storeKey::get(storeKey::kMonthlyEventAttendDay) == today : stored == date;
    if (counted) return;
    gm->addMonthlyEventProgress(kAttendanceTask, 1);
    storeKey::set(storeKey::kMonthlyEventAttendDay, today);
    storeKey::set(storeKey::kMonthlyEventAttendDate, date);
}

void Title::showEventPopup() {
    EventPopup* popup = EventPopup::create();
    if (!popup) return;
    addChild(popup, kPopupZOrder);
    popup->setName("eventPopup");
    setAsPopup(popup);
}

