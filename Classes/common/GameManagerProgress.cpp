// The action game's stage progress (stars, mastery, the game's experience),
// the interstitial-ad counter and the game-controller buttons the host
// reports. Everything is kept in the settings store; saveCoin only flushes it.
#include <climits>

#include "base/Log.h"
#include "battle/ItemSheets.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "hud/HudLayer.h"
#include "storage/UserDefault.h"

namespace {

// Stage star counts are kept per theme, 24 stages a theme.
constexpr int kStagesPerTheme = 24;

// The host's key codes of the d-pad, which move the virtual keys.
constexpr int kDpadUp = 19, kDpadDown = 20, kDpadLeft = 21, kDpadRight = 22;

}  // namespace

void GameManager::saveCoin() { engine::UserDefault::getInstance()->flush(); }

void GameManager::addGameExp(int n) {
    if (ItemSheets::getHeroLevel(0) < kGameLevelCap) {
        const long long sum = (long long)storeKey::get(storeKey::kGameExp) + n;
        storeKey::set(storeKey::kGameExp, sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : int(sum));
    }
    saveCoin();
}

void GameManager::addMastery(int stage) {
    const int mastery = storeKey::get(storeKey::kStageMastery, stage);
    if (mastery < kMaxMastery) storeKey::set(storeKey::kStageMastery, mastery + 1, stage);
    saveCoin();
}

int GameManager::getTotalStarCount() const {
    long long sum = 0;
    for (int t = 0; t < totalThemeCount; ++t)
        for (int s = 0; s < kStagesPerTheme; ++s) sum += storeKey::get(storeKey::kStageStars, t, s);
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : int(sum);
}

void GameManager::showInterstitialAds() {
    const int steps = storeKey::get(storeKey::kAdsCounter);
    storeKey::set(storeKey::kAdsCounter, steps == INT_MAX ? 0 : steps + 1);
}

void GameManager::nativeControllerButtonEvent(int controller, int button, bool pressed, float, bool) {
    engine::log("controller %d button %d %s", controller, button, pressed ? "down" : "up");
    switch (button) {
        case kDpadUp: upPressed = pressed; return;
        case kDpadDown: downPressed = pressed; return;
        case kDpadLeft: leftPressed = pressed; return;
        case kDpadRight: rightPressed = pressed; return;
        case kPauseButton:
        case kMenuButton:
            if (!pressed && isInMiddleOfGame)
                if (HudLayer* hud = getHudLayer()) hud->showPauseLayer();
            return;
        default: return;
    }
}
