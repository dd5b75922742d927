// Title: the launch of a multiplayer stage, where the multiplay lobby's
// countdown ends.
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "title/Title.h"

namespace {
constexpr int kButtonSound = 5;
constexpr int kNormalDifficulty = 0;
}  // namespace

void Title::goToMultiplayStage(int stage) {
    if (_leaving) return;
    GameManager* gm = GameManager::getInstance();
    gm->playSoundEffect(kButtonSound, 1.0f, 0.0f);
    // The world picks its map by the mode while it is built: a campaign stage's map, not a colosseum's.
    gm->nextScene = GameManager::kCampaignScene;
    gm->isColosseum = false;
    launchScene(GameManager::kCampaignScene, HelloWorld::scene(stage, kNormalDifficulty, true), kStageFadeSeconds);
}
