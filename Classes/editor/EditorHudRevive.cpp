// The editor HUD's side of the action game's continue, revive and free-coin
// video (their shared code: hud/StageRevive): the first continue and the
// revive popup ask for rewarded videos, a continue revives the editor world,
// the gem revive brings it back with the hero immune, and a revive by death
// costs hero experience and leaves for the check point's scene.
#include "common/GameManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "hud/HudLayer.h"

namespace {
// The market whose builds show no free-coin video.
constexpr int kNoVideoMarket = 11;
}  // namespace

void EditorHud::reviveFromVideo() {
    completeContinue();
    ++reviveCount;
    GameManager::getInstance()->saveCoin();
}

void EditorHud::onFreeCoin(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    GameManager* gm = GameManager::getInstance();
    if (gm->market != kNoVideoMarket) gm->showVideo(kRewardVideo);
}

void EditorHud::onReviveByDead() {
    const int level = EditorWorld::getHeroLevel(0);
    const int need = EditorWorld::getMaxExp(level);
    const int experience = experienceAfterDeath(EditorWorld::getHeroExp(0), need);
    EditorWorld::setHeroExp(0, experience);
    GameManager* gm = GameManager::getInstance();
    gm->isReviving = true;
    if (HudLayer* battleHud = gm->getHudLayer()) battleHud->setExp(level, experience, need);
    copyCheckPointToSavePoint();
    showBIAndReplaceScene();
}

void EditorHud::askFirstContinueVideo() { GameManager::getInstance()->showVideo(kContinueVideo); }

void EditorHud::reviveContinuedWorld() {
    if (world) world->revive();
}

void EditorHud::askReviveVideo() { GameManager::getInstance()->showVideo(kRewardVideo); }

void EditorHud::reviveWorldForGems(int seconds) { reviveForGems(world, seconds); }

void EditorHud::resumeRevivedWorld() {
    if (world) world->resumeLayer();
}

void EditorHud::stopResultCount() { unschedule("updateResultPopup"); }
