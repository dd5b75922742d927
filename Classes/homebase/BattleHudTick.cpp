// The base's two periodic callbacks. The tick (update, every 0.1 s) runs the
// village jobs down and completes at most one a tick, hands a watched video to
// its reward, and once a second reports a failed request, credits the raid just
// played, acts on stored server replies and records where the figures stand.
// The display refresh (updateUI) raises the ban notice, shows the finish
// price and steps the counters; once a second it runs the army's upgrade
// timers, detects a new server day, lets the open popups refresh themselves
// and sets the red dots.
#include <algorithm>
#include <cstdint>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "homebase/BaseString.h"
#include "homebase/BattleHud.h"
#include "net/TolvaneServerManager.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"
#include "units/Movable.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr double kTreeLegalSeconds = 60, kTreeLegalSecondsPerMill = 60;
constexpr int kTreeLumber = 40, kTreeLumberPerMill = 120;
constexpr int kProgressMax = 100;
// A trophy total this high is no real one: it starts again from the start value.
constexpr int64_t kTrophyCeiling = 100001;
constexpr int kTrophyRestart = 1000;
constexpr int kInventoryBase = 50, kInventoryPerCastleLevel = 2;
constexpr int kMaxUnitLevel = 99;  // a stored record holds a level below 100
constexpr int kDaySeconds = 86400;
// The gauges' full size in the top bar.
constexpr float kGaugeWidth = 443.56f, kGaugeHeight = 128.9f;
constexpr int kVideoUnitDraw = 12, kVideoShield = 8, kVideoStoreFirst = 9, kVideoStoreLast = 11;

const char* const kServerFailText = "server fail try again";

bool isBusy(const Movable* object) { return object->unitState != Movable::kStateNormal; }

}  // namespace

int BattleHud::serverDayOfMonth(std::time_t t) {
    const std::string text = TolvaneServerManager::getStrFromTime(t);
    return (text[8] - '0') * 10 + (text[9] - '0');
}

bool BattleHud::hasServerTime(bool tell) {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (server->timeEstablished) return true;
    if (!server->isTimeRequestInFlight()) server->getHttpTime();
    if (tell) showInstanceMessage(LanguageManager::getInstance()->getText(kServerFailText));
    return false;
}

double BattleHud::getLegalJobLength(Movable* object) const {
    return legalJobLength(object->unitType, object->level, countOf(UnitType::kLumberMill));
}

double BattleHud::legalJobLength(int unitType, int level, int lumberMills) {
    if (unitType == UnitType::kBaseTree) return kTreeLegalSeconds + kTreeLegalSecondsPerMill * lumberMills;
    return getUnitUpgradeTime(unitType, level);
}

// ---------------------------------------------------------------- the tick

void BattleHud::update(float dt) {
    PageBase::update(dt);  // an indicator a reply asked to hide
    advanceJobs(dt);
    takeVideoReward();

    oneSecChecker += dt;
    if (oneSecChecker < 0) return;
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (server->isServerFailed) {
        // Told once per failure; the checker stays, so the next tick comes back here.
        server->isServerFailed = false;
        showInstanceMessage(LanguageManager::getInstance()->getText(kServerFailText));
        hideIndicator();
        return;
    }
    oneSecChecker -= 1.0f;
    creditRaidResult();
    if (networkStateGetData == kReplyApplied) {
        networkStateGetData = kReplyHandled;
        actOnReplies();
        if (isLeaving) return;
    }
    if (isLoadComplete) recordFigureTiles();
}

void BattleHud::advanceJobs(float dt) {
    // No job runs, and none stores a time, before the server clock has one.
    if (!TolvaneServerManager::getInstance()->timeEstablished) return;
    const std::time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
    if (jobTimesWaitForClock) {
        jobTimesWaitForClock = false;
        bool cut = false;
        for (Movable* object : buildings)
            if (isBusy(object)) cut |= baseString::restoreJobTime(object, now, getLegalJobLength(object), "loadData");
        if (cut) {
            updateBuildingsSaveData();
            std::vector<int> codes = {kBuildingsField};
            saveUserData(codes);
        }
    }
    GameManager* gm = GameManager::getInstance();
    for (size_t i = 0; i < buildings.size(); ++i) {
        Movable* object = buildings.at(i);
        if (!isBusy(object)) continue;
        object->buildingCompleteTimeLeft -= dt;
        object->maxEnergy = kProgressMax;
        const double legal = getLegalJobLength(object);
        if (object->buildingCompleteTimeLeft > legal) {
            // No job may take longer than a fresh one.
            object->buildingCompleteTimeLeft = legal;
            object->buildingCompleteTime = legal + double(now);
            updateBuildingsSaveData();
            std::vector<int> codes = {kBuildingsField};
            saveUserData(codes);
        }
        // A job of no length finishes in this tick: its bar shows it done.
        object->energy =
            legal > 0 ? static_cast<int>(kProgressMax - object->buildingCompleteTimeLeft * kProgressMax / legal)
                      : kProgressMax;
        object->updateEnergy();
        if (object->lblTimeLeft)
            object->lblTimeLeft->setString(
                gm->getTimeLeftInString(static_cast<int>(object->buildingCompleteTimeLeft)));
        if (object->buildingCompleteTimeLeft <= 0) {
            finishJob(object);
            break;  // one job a tick; the objects after it lose this tick's time
        }
    }
}

void BattleHud::finishJob(Movable* object) {
    GameManager* gm = GameManager::getInstance();
    HelloWorld* w = world();
    // The list may hold its last reference (a cut tree leaves it below).
    object->retain();
    object->stopAllActions();
    if (w) object->setSpriteFrame(w->getSpriteNameForUnit(object->unitType));
    for (Sprite* bar : {object->energyBar, object->energyBarContent, object->energyBarBack})
        if (bar) bar->setVisible(false);
    if (object->unitType == UnitType::kFarm) updateStatus(nullptr);
    if (object->lblTimeLeft) object->lblTimeLeft->removeFromParent();
    if (object->sptUpgradeArrow) object->sptUpgradeArrow->removeFromParent();
    object->lblTimeLeft = nullptr;
    object->sptUpgradeArrow = nullptr;

    std::vector<int> codes;
    const int state = object->unitState;
    if (state == Movable::kStateUpgrading) {
        object->level += 1;
        if (object->unitType == UnitType::kCastle) {
            storeKey::set(storeKey::kCastleLevel, object->level);
            inventoryCountMax = object->level * kInventoryPerCastleLevel + kInventoryBase;
        }
    }
    if (object->unitType == UnitType::kBaseTree) {
        object->stopAllActions();
        object->setScale(1.0f);
    }
    if (state != Movable::kStateTreeBeingCut) object->unitState = Movable::kStateNormal;
    if (state == Movable::kStateTreeBeingCut) {
        if (object->unitType == UnitType::kBaseTree) {
            const int gain = kTreeLumber + kTreeLumberPerMill * countOf(UnitType::kLumberMill);
            const int max = getMaxTree(storeKey::get(storeKey::kCastleLevel));
            const int lumber = gm->getTree();
            if (int64_t(lumber) + gain < max)
                gm->addTree(gain);
            else if (lumber < max)
                gm->setTree(max);
            codes.push_back(kTreeField);
            if (gm->getTree() >= max) showInstanceMessage(LanguageManager::getInstance()->getText("tree reached max"));
        }
        // The selection never refers to a removed object.
        if (object == selectedUnit && w) w->deselectAll();
        if (object == selectedUnit) selectedUnit = nullptr;
        if (w) w->setOccupy(object->getPosition(), 1, 1, false);
        buildings.eraseObject(object);
        if (w) w->removeCharacter(dynamic_cast<EnemyBase*>(object));
    }
    updateAvailableWorkerCount();
    updateBuildingsSaveData();
    codes.push_back(kBuildingsField);
    codes.push_back(kGemField);
    saveUserData(codes);
    object->release();
}

void BattleHud::takeVideoReward() {
    GameManager* gm = GameManager::getInstance();
    if (!gm->isVideoDone) return;
    gm->isVideoDone = false;
    log("is video done in bhud");
    const std::time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
    const int index = gm->videoIndex;
    if (index == kVideoUnitDraw)
        onUnitDrawVideoDone();
    else if (index == kVideoShield)
        onShieldVideoDone();
    else if (index >= kVideoStoreFirst && index <= kVideoStoreLast)
        onVideoStoreVideoDone(index, now);
}

void BattleHud::creditRaidResult() {
    GameManager* gm = GameManager::getInstance();
    if (gm->raidRewardTrophy == 0 && gm->raidRewardTree == 0 && gm->raidRewardGold == 0) return;
    // Trophies in 64 bits: the stored total and the change are both outside input.
    int64_t trophies = int64_t(storeKey::get(storeKey::kTrophy)) + gm->raidRewardTrophy;
    if (trophies >= kTrophyCeiling) trophies = kTrophyRestart;
    if (trophies < 0) trophies = 0;  // a loss never takes the total below nothing
    storeKey::set(storeKey::kTrophy, static_cast<int>(trophies));
    if (Node* trophy = find(hudLayer, "btnTrophy"))
        LayoutLookup::setNodeText(find(trophy, "lbl"), std::to_string(trophies));

    // Loot is 0 or more; it fills the stores up to the castle's limits, never past them.
    const int level = storeKey::get(storeKey::kCastleLevel);
    const int gold = gm->getCoin(), goldLimit = getMaxGold(level), goldLoot = std::max(0, gm->raidRewardGold);
    if (int64_t(gold) + goldLoot > goldLimit) {
        if (gold < goldLimit) gm->setCoin(goldLimit);
    } else {
        gm->addCoin(goldLoot);
    }
    const int lumber = gm->getTree(), lumberLimit = getMaxTree(level), lumberLoot = std::max(0, gm->raidRewardTree);
    if (int64_t(lumber) + lumberLoot > lumberLimit) {
        if (lumber < lumberLimit) gm->setTree(lumberLimit);
    } else {
        gm->addTree(lumberLoot);
    }
    TolvaneServerManager::getInstance()->saveUserData("gold=" + std::to_string(gm->getCoin()) +
                                                      "&tree=" + std::to_string(gm->getTree()) +
                                                      "&trophy=" + std::to_string(storeKey::get(storeKey::kTrophy)));
    gm->raidRewardGold = gm->raidRewardTree = gm->raidRewardTrophy = 0;
}

void BattleHud::actOnReplies() {
    GameManager* gm = GameManager::getInstance();
    if (isLoadAllUserDataRequested) {
        isLoadAllUserDataRequested = false;
        loadData();
        // A base without a castle may have asked for the record once more: it is not loaded yet.
        if (!isLoadAllUserDataRequested) {
            isLoadComplete = true;
            gm->isBattleDataLoadComplete = true;
            hideIndicator();
        }
        if (isLeaving) return;
    }
    actOnRaidReplies();
}

void BattleHud::startChosenRaid() {
    GameManager* gm = GameManager::getInstance();
    isLeaving = true;
    visitPricePaid = 0;
    if (HelloWorld* w = world()) w->removeUsedAssets();
    gm->battleHud = nullptr;
    gm->nextScene = GameManager::kRaidScene;
    removeUsedAssets();  // both callbacks go with the page's schedules
    Director::getInstance()->replaceScene(HelloWorld::scene(GameManager::kRaidScene, 0, false));
}

// ---------------------------------------------------------------- the display refresh

void BattleHud::updateUI(float dt) {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (server->isBannedUser) showBanNotice();

    if (btnComplete && btnComplete->getPositionY() > 0 && selectedUnit) {
        if (buildings.contains(selectedUnit) && isBusy(selectedUnit))
            LayoutLookup::setNodeText(find(btnComplete, "lblCount"),
                                      std::to_string(getGemPriceToFinish(selectedUnit)));
        else
            onUnitSelected(selectedUnit);  // the job has ended: the panel is built again
    }
    updateCounters();

    oneSecCheckerForUI -= dt;
    if (oneSecCheckerForUI > 0) return;
    oneSecCheckerForUI = 1.0f;
    int serverDay = 0;
    bool newDay = false;
    std::time_t now = -1;
    int secondsToNextDay = kDaySeconds;
    // Without the server clock nothing here is decided: no production, no timer, no day.
    if (server->timeEstablished) {
        now = server->getCurrentTimeT();
        secondsToNextDay = static_cast<int>(kDaySeconds - now % kDaySeconds);
        updateCollectButtons(now);
        updateArmyUpgrades(now);
        serverDay = serverDayOfMonth(now);
        newDay = checkServerDay(now);
        checkTrainLayerUI(now, secondsToNextDay);
        checkDailyMissionUI(newDay, secondsToNextDay);
        checkDefenceRecordPopupUI(now);
        checkBattlePopupUI(now);
        checkVideoStoreUI(now, newDay, secondsToNextDay);
    }
    updateRedDots(serverDay);
}

void BattleHud::updateCounters() {
    GameManager* gm = GameManager::getInstance();
    struct Counter {
        int stored;
        int* shown;
        ui::Text* label;
        const char* gauge;  // null: none
        int cap;
    };
    const Counter counters[] = {
        {gm->getGem(), &lastGemUpdated, lblGemInHud, nullptr, 0},
        {gm->getCoin(), &lastGoldUpdated, lblGoldInHud, "imgGoldGuage", getMaxGold()},
        {gm->getTree(), &lastTreeUpdated, lblTreeInHud, "imgTreeGuage", getMaxTree()},
    };
    for (const Counter& c : counters) {
        if (c.stored == *c.shown) continue;
        *c.shown = gm->makeNumberCloseTo(*c.shown, c.stored);
        if (c.label) c.label->setString(std::to_string(*c.shown));
        if (!c.gauge) continue;
        if (auto* gauge = find<ui::Widget>(ndTopBar, c.gauge)) {
            const float r = c.cap > 0 ? std::clamp(float(c.stored) / float(c.cap), 0.0f, 1.0f) : 1.0f;
            gauge->setContentSize(Size(r * kGaugeWidth, kGaugeHeight));
        }
    }
}

void BattleHud::updateArmyUpgrades(std::time_t now) {
    for (size_t i = 0; i < unitInfoListInventory.size(); ++i) {
        UnitInfo* record = unitInfoListInventory[i].get();
        if (record->unitState != Movable::kStateUpgrading) continue;
        const double left = record->endTime - double(now);
        if (left > 0) {
            const int legal = getUnitUpgradeTime(record->unitType, record->level);
            if (left > legal) {
                record->endTime = double(now) + legal;
                updateInventorySaveData();
                std::vector<int> codes = {kInventoryField};
                saveUserData(codes);
            }
            continue;
        }
        record->unitState = Movable::kStateNormal;
        record->level = std::min(record->level + 1, kMaxUnitLevel);
        if (reopenUnitTrainInfoRequested) {
            reopenUnitTrainInfoRequested = false;
            closePopup();
            if (selectedUnitInfo) showUnitTrainInfo(1, selectedUnitInfo->unitType, selectedUnitInfo->level);
            Node* train = getChildByName("trainLayer");
            Node* list = train ? ui::Helper::seekNodeByName(train, "svInventory") : nullptr;
            for (size_t k = 0; list && k < unitInfoListInventory.size(); ++k) {
                Node* item = ui::Helper::seekWidgetByTag(list, static_cast<int>(k));
                Node* level = item ? item->getChildByName("lblLevel") : nullptr;
                LayoutLookup::setNodeText(level, "Lv." + std::to_string(unitInfoListInventory[k]->level + 1));
            }
        }
        updateInventorySaveData();
        std::vector<int> codes = {kInventoryField, kGemField};
        saveUserData(codes);
    }
}

bool BattleHud::checkServerDay(std::time_t now) {
    const int serverDay = serverDayOfMonth(now);
    if (serverDay == storeKey::get(storeKey::kTodayInt)) return false;
    storeKey::set(storeKey::kTodayInt, serverDay);
    return true;
}

void BattleHud::updateRedDots(int serverDay) {
    if (serverDay > 0) {
        Node* daily = find(hudLayer, "btnDailyReward");
        if (Node* dot = daily ? find(daily, "imgRedDot") : nullptr)
            dot->setVisible(storeKey::get(storeKey::kDailyRewardReceivedDay) != serverDay);
    }
    // Missions 0 to 3: the colosseum, the day's campaign stage, a raid and a local battle.
    const storeKey::BoolKey missions[] = {storeKey::kDailyMissionArena, storeKey::kDailyMissionCampaign,
                                          storeKey::kDailyMissionNetworkBattle,
                                          storeKey::kDailyMissionLocalBattle};
    bool waiting = false;
    for (int i = 0; i < 4; ++i)
        waiting = waiting || (storeKey::get(missions[i]) && !storeKey::get(storeKey::kDailyMissionReceived, i));
    Node* mission = find(hudLayer, "btnMission");
    if (Node* dot = mission ? find(mission, "imgRedDot") : nullptr) dot->setVisible(waiting);
}

void BattleHud::showBanNotice() {
    if (getChildByName("banNotice")) return;  // shown once; both callbacks stop here
    Node* notice = ui::LayoutLoader::createNode(kBanNoticeLayout);
    if (notice) {
        addChild(notice, kBanNoticeZOrder);
        notice->setName("banNotice");
        setAsPopup(notice);
        const Size box = notice->getContentSize();
        notice->setPosition(Vec2(size.width / 2 - box.width / 2, size.height / 2 - box.height / 2));
        if (Node* no = find(notice, "btnNo")) no->removeFromParent();
        if (auto* yes = find<ui::Widget>(notice, "btnYes")) {
            yes->addClickEventListener([this](Ref*) { onBanMessageBoxClosed(); });
            setLocalizedStringForChildLbl(yes, "ok");
        }
        if (auto* text = find<ui::Text>(notice, "lblDescription"))
            LanguageManager::getInstance()->setLocalizedString(text, "banned description");
    } else {
        log("BattleHud: no layout \"%s\" for the ban notice", kBanNoticeLayout);
    }
    unschedule(kTickKey);
    unschedule(kUIKey);
}
