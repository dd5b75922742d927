// The daily missions: four kinds of battle to win once a day (a colosseum
// battle, the day's campaign stage, a raid, a local battle), each paying 5
// gems when claimed in "DailyMission.csb"; an open mission's button goes
// straight to its battle. The battle world's end of battle sets the done
// flags; the first display refresh of a new server day clears every mission,
// every claim and the video store's three ladders. Also the popup opening
// the daily loops share.
#include <cstdio>
#include <string>

#include "homebase/BattleHud.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"
#include "ui/Widget.h"

using namespace engine;

namespace {

constexpr int kPopupZOrder = 4;
constexpr int kStagesPerChapter = 12;

// The done flag of each mission, by its index.
const storeKey::BoolKey kMissionDone[BattleHud::kMissionCount] = {
    storeKey::kDailyMissionArena, storeKey::kDailyMissionCampaign, storeKey::kDailyMissionNetworkBattle,
    storeKey::kDailyMissionLocalBattle};

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// The row button of `stage` in the title's open stage list: a direct row of its scroll view, or null.
ui::Widget* stageRow(Title* title, int stage) {
    Node* list = title->getChildByName("stageSelect");
    auto* scroll = list ? dynamic_cast<ui::ScrollView*>(ui::Helper::seekNodeByName(list, "sv")) : nullptr;
    if (!scroll) return nullptr;
    for (Node* row : scroll->getInnerContainer()->getChildren())
        if (row->getTag() == stage) return dynamic_cast<ui::Widget*>(row);
    return nullptr;
}

}  // namespace

Node* BattleHud::openLayoutPopup(const char* layoutFile, const char* name, int zOrder) {
    Node* popup = ui::LayoutLoader::createNode(layoutFile);
    if (!popup) {
        log("BattleHud: no layout \"%s\"; no popup \"%s\"", layoutFile, name);
        return nullptr;
    }
    addChild(popup, zOrder);
    popup->setName(name);
    setAsPopup(popup);
    const Size box = popup->getContentSize();
    popup->setPosition(Vec2(size.width / 2 - box.width / 2, size.height / 2 - box.height / 2));
    return popup;
}

bool BattleHud::isMissionDone(int mission) {
    if (mission < 0 || mission >= kMissionCount) return false;
    return storeKey::get(kMissionDone[mission]);
}

void BattleHud::onMissionClick() {
    if (Node* mission = find(hudLayer, "btnMission"))
        if (Node* dot = find(mission, "imgRedDot")) dot->setVisible(false);
    Node* popup = openLayoutPopup(kDailyMissionLayout, kDailyMissionPopup, kPopupZOrder);
    if (!popup) return;
    moveTopBarTo(popup, true);
    for (const char* closer : {"btnClose", "btnBlock"})
        if (auto* widget = find<ui::Widget>(popup, closer))
            widget->addClickEventListener([this](Ref*) { closePopup(); });
    LanguageManager* language = LanguageManager::getInstance();
    if (auto* title = find<ui::Text>(popup, "lblTitle")) language->setLocalizedString(title, "daily mission");
    // The next refresh writes the time left.
    LayoutLookup::setNodeText(find(popup, "lblTimeLeft"), "Awesome Mossbrand!");

    for (int i = 0; i < kMissionCount; ++i) {
        if (auto* text = find<ui::Text>(popup, numbered("lblMission", i)))
            language->setLocalizedString(text, numbered("daily mission ", i));
        auto* button = find<ui::Widget>(popup, numbered("btn", i));
        if (!button) continue;
        button->setTag(i);
        button->addClickEventListener([this](Ref* sender) { onDailyMissionClick(sender); });
        if (isMissionDone(i)) {
            button->setVisible(!storeKey::get(storeKey::kDailyMissionReceived, i));
            setLocalizedStringForChildLbl(button, "receive");
        } else {
            setLocalizedStringForChildLbl(button, "challenge");
        }
    }
}

void BattleHud::onDailyMissionClick(Ref* sender) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return;
    // Not enabled again: the popup is built afresh whenever it opens.
    button->setEnabled(false);
    const int mission = button->getTag();
    if (mission < 0 || mission >= kMissionCount) {
        log("onDailyMissionClick: button tag %d names no mission", mission);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    if (isMissionDone(mission)) {
        // The claim flag is tested before anything is paid: a second press pays nothing.
        if (storeKey::get(storeKey::kDailyMissionReceived, mission)) return;
        storeKey::set(storeKey::kDailyMissionReceived, true, mission);
        gm->addGem(kMissionGems);
        char body[32];
        std::snprintf(body, sizeof body, "gem=%d", gm->getGem());
        TolvaneServerManager::getInstance()->saveUserData(std::string(body));
        button->setVisible(false);
        return;
    }
    switch (mission) {
        case kMissionArena:
            if (Title* title = onBackClick()) title->onArenaClick();
            break;
        case kMissionCampaign: {
            Title* title = onBackClick();
            if (!title) return;
            // The battle started from here counts for the mission whatever its stage.
            gm->isThisCampaignFromDailyMission = 1;
            const int stage = gm->getDailyMissionCampaignStageIndex();
            title->showChapterSelect();
            title->showStageSelect(stage / kStagesPerChapter);
            gm->nextScene = GameManager::kCampaignScene;
            ui::Widget* row = stageRow(title, stage);
            // A row that is missing, or locked at the chosen difficulty, is not pressed: the player stays on the list.
            if (!row || !row->isTouchEnabled()) {
                log("onDailyMissionClick: the stage list has no open row of stage %d; the player stays on it", stage);
                return;
            }
            title->onStageClick(row);
            break;
        }
        case kMissionRaid:
        case kMissionLocalBattle:
            closePopupsFrom(kDailyMissionPopup);
            onBattleClick();
            break;
        default:
            break;
    }
}

void BattleHud::checkDailyMissionUI(bool isNewDay, int secondsToMidnight) {
    GameManager* gm = GameManager::getInstance();
    if (Node* popup = getChildByName(kDailyMissionPopup))
        LayoutLookup::setNodeText(find(popup, "lblTimeLeft"), "(" + gm->getTimeLeftInString(secondsToMidnight) + ")");
    if (!isNewDay) return;
    for (int i = 0; i < kMissionCount; ++i) {
        storeKey::set(kMissionDone[i], false);
        storeKey::set(storeKey::kDailyMissionReceived, false, i);
    }
    // The ladders start again with the missions; checkVideoStoreUI, later in this refresh, reopens the store.
    storeKey::set(storeKey::kVideoStoreRandomIndex, 0);
    storeKey::set(storeKey::kVideoStoreUnitIndex, 0);
    storeKey::set(storeKey::kVideoStoreGemIndex, 0);
    // An open popup is built again, with the claims already cleared.
    if (closePopupsFrom(kDailyMissionPopup)) onMissionClick();
}
