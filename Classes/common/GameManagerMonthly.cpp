// The monthly event: twelve mission counters that start again with each
// server month, the featured heroes of the month and of the mid-month span,
// and the campaign stage of the daily mission. Months and days come from the
// server clock (UTC), never from the device.
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

const int kMissionGoals[GameManager::kMonthlyMissionCount] = {12, 30, 200, 80, 50, 150, 150, 400, 14, 40, 40, 50};
constexpr int kOtherMissionGoal = 100;

// Unit types by month 1-12.
const int kMonthHeroes[12] = {UnitType::kHeroSalamander, UnitType::kHeroUndine,     UnitType::kHeroLadyWerewolf,
                              UnitType::kHeroLadyBear,   UnitType::kHeroLadyLion,   UnitType::kHeroSavageArcher,
                              UnitType::kHeroMemeat,     UnitType::kHeroWatermelon, UnitType::kHeroMino,
                              UnitType::kHeroLamia,      UnitType::kHeroEnt,        UnitType::kHeroSanta};
// The hero of the span that starts on the 16th of month m (index m - 1).
const int kMidMonthHeroes[12] = {UnitType::kHeroSantadog, UnitType::kHeroPenguin,  UnitType::kHeroCatInBoots,
                                 UnitType::kHeroMole,     UnitType::kHeroToyMouse, UnitType::kHeroBatMonster,
                                 UnitType::kHeroParasite, UnitType::kHeroBabyMino, UnitType::kHeroKerberos,
                                 UnitType::kHeroChunja,   UnitType::kHeroGolem,    UnitType::kHeroRudolph};

}  // namespace

void GameManager::addMonthlyEventProgress(int index, int amount) const {
    if (index < 0 || index >= kMonthlyMissionCount) {
        log("monthly event: no mission %d", index);
        return;
    }
    int progress = storeKey::get(storeKey::kMonthlyEventProgress, index);
    if (progress >= 0) storeKey::set(storeKey::kMonthlyEventProgress, progress + amount, index);
}

void GameManager::resetMonthlyEventProgress(int receivedCount) const {
    storeKey::set(storeKey::kMonthlyEventMonth, TolvaneServerManager::getInstance()->getMonth());
    storeKey::set(storeKey::kMonthlyEventReceiveCount, receivedCount);
    for (int i = 0; i < kMonthlyMissionCount; ++i) storeKey::set(storeKey::kMonthlyEventProgress, 0, i);
}

int GameManager::getMonthlyEventProgressMax(int index) const {
    if (index < 0 || index >= kMonthlyMissionCount) return kOtherMissionGoal;
    return kMissionGoals[index];
}

void GameManager::checkIsNewMonthlyEvent() const {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // A device clock never resets the event.
    if (!server->timeEstablished) return;
    int stored = storeKey::get(storeKey::kMonthlyEventMonth);
    if (stored != server->getMonth()) resetMonthlyEventProgress(0);
}

int GameManager::getMonthlyHeroType() const {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // The month the server clock stands in now, not the one of its last answer.
    const int month = server->timeEstablished ? server->getMonth() : 0;
    if (month < 1 || month > 12) return -1;
    return kMonthHeroes[month - 1];
}

int GameManager::getMidMonthHeroType() const {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    const int month = server->timeEstablished ? server->getMonth() : 0;
    if (month < 1 || month > 12) return -1;
    // Up to the 15th the span began on the 16th of the month before.
    const int startMonth = server->getDay() >= 16 ? month : (month == 1 ? 12 : month - 1);
    return kMidMonthHeroes[startMonth - 1];
}

int GameManager::getDailyMissionCampaignStageIndex() const {
    const int last = storeKey::get(storeKey::kLastClearStage);
    // A damaged value below -1 still gives the first stage.
    if (last < 35) return last < 0 ? 0 : last + 1;
    int days = storeKey::get(storeKey::kDayCount);
    // A damaged negative count must not give a negative stage.
    int stage = days % 36;
    return stage < 0 ? stage + 36 : stage;
}
