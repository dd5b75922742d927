// The campaign chest over the win popup. Each chapter of 12 stages offers a
// chest on the stage whose turn it is, at most once every 3 hours: the offer
// itself notes the time and moves the turn on, so a chest closed unopened is
// used up. The popup, the opening and the draws are campaignChest's, which the
// title's chest shop shares.
#include <vector>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/CampaignChest.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "hud/HudLayer.h"
#include "net/TolvaneServerManager.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
constexpr int kStagesPerChapter = 12;
constexpr float kOkJumpHeight = 200;
constexpr int kGemField = 0;  // the saveuser field code of the gems
}  // namespace

bool HudLayer::offerCampaignChest() {
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    // A user map (and any other negative stage) belongs to no chapter.
    if (!world || world->stageIndex < 0) return false;
    const int stage = world->stageIndex;
    const int chapter = stage / kStagesPerChapter;
    const int place = stage - kStagesPerChapter * chapter;
    const int turn = storeKey::get(storeKey::kCampaignChestStage, chapter);
    // Also sets a stored time far ahead back to now, and counts as not ready while the server clock is unset.
    const int timeLeft = gm->getTimeLeftForCampaignChest(chapter);
    if (timeLeft > 0 || place != turn || gm->isColosseum) return false;

    gm->saveTime(storeKey::kCampaignChestTime.nameOf(chapter).c_str(),
                 TolvaneServerManager::getInstance()->getCurrentTimeT());
    storeKey::set(storeKey::kCampaignChestStage, turn + 1, chapter);
    log("campaign chest of chapter %d offered on stage %d", chapter, stage);

    Node* popup = campaignChest::create(
        size, [this](Ref* sender) { onOpenCampaignChestClick(sender); }, [this](Ref*) { onOkCampaignChestClick(); });
    if (popup) addChild(popup, kResultZOrder);
    return true;
}

void HudLayer::onOpenCampaignChestClick(Ref* sender) {
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
    campaignChest::runOpening(getChildByName(campaignChest::kName), [this] { onOpenCampaignChest(); });
}

void HudLayer::onOpenCampaignChest() {
    if (campaignChest::giveRewards(getChildByName(campaignChest::kName), kOkJumpHeight) > 0) {
        // Gems are saved to the server at once; gold, lumber and the event item wait for the next save.
        std::vector<int> fields{kGemField};
        TolvaneServerManager::getInstance()->saveUserData(fields);
    }
}

void HudLayer::onOkCampaignChestClick() {
    if (Node* popup = getChildByName(campaignChest::kName)) popup->removeFromParentAndCleanup(true);
}
