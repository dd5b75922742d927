// The video store ("VideoStore.csb", over the hidden world, with the top
// bar): three tabs, each a ladder of twelve steps climbed one rewarded video
// at a time, at most one video per tab every 300 s, all three back at step 0
// on every new server day (the daily missions' reset). A watched video is
// granted by the base tick at the tab's current step: lumber, gold, gems or
// a unit, through the reward boxes. While the store is closed the base's
// "btnVideoStore" lights its red dot when some tab has a video ready.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/PopupTabs.h"
#include "common/StoreKeys.h"
#include "homebase/BattleHud.h"
#include "net/GameSharing.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kPopupZOrder = 4;
constexpr int kBackgroundZOrder = -100, kIconZOrder = 100;
constexpr int kLaterStepOpacity = 150;
constexpr float kStepIconGap = 30, kReadyIconGap = 60, kUnitIconGap = 50;
constexpr int kFirstVideoIndex = 9;
// Steps 5 and 11 carry the ladders' big rewards; the others a pile of lumber or a few gems.
constexpr int kMiddleStep = 5, kLastStep = 11;
constexpr int kSmallLumber = 20, kBigLumber = 40, kUnitTabGold = 100, kSmallGems = 5, kBigGems = 20;

struct Tab {
    const char* panel;
    storeKey::IntKey step;
    storeKey::TimeRecord watched;
    void (BattleHud::*onStep)();
};
const Tab kTabs[BattleHud::kVideoTabs] = {
    {"ndTabRandom", storeKey::kVideoStoreRandomIndex, storeKey::kVideoStoreRandomWatchedTime,
     &BattleHud::onVideoRandomClick},
    {"ndTabUnit", storeKey::kVideoStoreUnitIndex, storeKey::kVideoStoreUnitWatchedTime, &BattleHud::onVideoUnitClick},
    {"ndTabGem", storeKey::kVideoStoreGemIndex, storeKey::kVideoStoreGemWatchedTime, &BattleHud::onVideoGemClick},
};

// The unit of the day, by the remainder of the counter over 11.
const int kUnitsOfTheDay[] = {UnitType::kGoblin,     UnitType::kSwordman,       UnitType::kArcher,
                              UnitType::kCatapult,   UnitType::kZombieSwordman, UnitType::kZombieOrcAxe,
                              UnitType::kOrcAxe,     UnitType::kOrcSpear,       UnitType::kTroll,
                              UnitType::kHelicopter, UnitType::kGoblinBomb};
constexpr int kUnitOfANegativeDay = 1;

enum Reward { kLumber, kGold, kGems, kUnit };

// What step `step` of `tab` gives, and how much.
Reward rewardOf(int tab, int step, int& amount) {
    const bool big = step == kMiddleStep || step == kLastStep;
    if (tab == BattleHud::kGemTab) {
        amount = big ? kBigGems : kSmallGems;
        return kGems;
    }
    amount = 1;
    if (step == kLastStep || (tab == BattleHud::kRandomTab && step == kMiddleStep)) return kUnit;
    if (step == kMiddleStep) {
        amount = kUnitTabGold;
        return kGold;
    }
    amount = step < kMiddleStep ? kSmallLumber : kBigLumber;
    return kLumber;
}

std::string text(const char* key) { return LanguageManager::getInstance()->getText(key); }
std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

Node* child(Node* parent, const std::string& name) { return parent ? parent->getChildByName(name) : nullptr; }

int tagValue(Node* label) {
    const std::string shown = LayoutLookup::nodeText(label);
    return std::atoi(shown.c_str());
}

}  // namespace

int BattleHud::getUnitIndexForVideoStore(int d) {
    const int r = d % int(std::size(kUnitsOfTheDay));
    return r >= 0 ? kUnitsOfTheDay[r] : kUnitOfANegativeDay;
}

int BattleHud::videoStoreStep(int tab) {
    if (tab < 0 || tab >= kVideoTabs) return kVideoSteps;
    const int stored = storeKey::get(kTabs[tab].step);
    if (stored >= 0 && stored <= kVideoSteps) return stored;
    const int clamped = std::clamp(stored, 0, kVideoSteps);
    log("BattleHud: video store step %d of tab %d is off the ladder; read as %d", stored, tab, clamped);
    return clamped;
}

// ---------------------------------------------------------------- opening the store and its tabs

void BattleHud::onVideoStoreClick() {
    HelloWorld* w = world();
    if (w) w->setVisible(false);
    Node* store = openLayoutPopup(kVideoStoreLayout, kVideoStorePopup, kPopupZOrder);
    if (!store) {
        if (w && popupArray.empty()) w->setVisible(true);
        return;
    }
    store->setTag(kRandomTab);
    if (Node* back = find(store, "imgBackground")) back->setLocalZOrder(kBackgroundZOrder);
    moveTopBarTo(store, true);
    if (auto* close = find<ui::Widget>(store, "btnClose")) {
        close->addClickEventListener([this](Ref*) { closePopup(); });
        close->setPositionY(close->getPositionY() + store->getPositionY());
    }
    for (int n = 0; n < kVideoTabs; ++n) {
        if (auto* tab = find<ui::Widget>(store, numbered("btnTab", n))) {
            tab->setTag(n);
            tab->addClickEventListener([this](Ref* sender) { onVideoTabClick(sender); });
        }
        if (Node* icon = find(store, numbered("imgTabIcon", n))) icon->setLocalZOrder(kIconZOrder);
    }
    if (Node* question = child(store, "lblQuestion")) question->setLocalZOrder(kIconZOrder);

    for (int tab = 0; tab < kVideoTabs; ++tab) {
        Node* panel = find(store, kTabs[tab].panel);
        auto handler = kTabs[tab].onStep;
        for (int i = 0; panel && i < kVideoSteps; ++i) {
            auto* step = find<ui::Widget>(panel, numbered("btnGem", i));
            if (!step) continue;
            step->addClickEventListener([this, handler](Ref*) { (this->*handler)(); });
            Node* amount = step->getChildByName("lblGold");
            if (!amount) continue;
            if (tab == kGemTab) {
                int gems = 0;
                rewardOf(kGemTab, i, gems);
                LayoutLookup::setNodeText(amount, std::to_string(gems));
            }
            // The number shown is the one the ready step shows again.
            amount->setTag(tagValue(amount));
        }
    }
    // The unit tab's last step shows the unit of the day, and the one after it.
    Node* lastUnit = child(find(store, kTabs[kUnitTab].panel), numbered("btnGem", kLastStep));
    const int day = storeKey::get(storeKey::kVideoStoreUnitDay);
    if (lastUnit && w) {
        if (Sprite* unit = w->getSpriteForUnit(getUnitIndexForVideoStore(day))) {
            GameManager::getInstance()->replaceImageWithSprite(lastUnit->getChildByName("imgIconGold"), unit);
            unit->setName("imgIconGold");
        }
        if (Sprite* next = w->getSpriteForUnit(getUnitIndexForVideoStore(day + 1)))
            GameManager::getInstance()->replaceImageWithSprite(lastUnit->getChildByName("imgNext"), next);
        if (auto* caption = dynamic_cast<ui::Text*>(lastUnit->getChildByName("lblNext")))
            LanguageManager::getInstance()->setLocalizedString(caption, "next");
    }
    onVideoTabClick(find(store, "btnTab0"));
}

void BattleHud::onVideoTabClick(Ref* sender) {
    Node* store = getChildByName(kVideoStorePopup);
    auto* pressed = dynamic_cast<Node*>(sender);
    if (!store || !pressed) return;
    const int tab = pressed->getTag();
    if (tab < 0 || tab >= kVideoTabs) {
        log("onVideoTabClick: tab %d is no tab of the store", tab);
        return;
    }
    store->setTag(tab);
    popupTabs::select(store, kVideoTabs, tab);
    for (int n = 0; n < kVideoTabs; ++n)
        if (Node* panel = find(store, kTabs[n].panel)) panel->setVisible(n == tab);

    const int s = videoStoreStep(tab);
    Node* panel = find(store, kTabs[tab].panel);
    GameManager* gm = GameManager::getInstance();
    for (int i = 0; panel && i < kVideoSteps; ++i) {
        auto* step = find<ui::Widget>(panel, numbered("btnGem", i));
        if (!step) continue;
        step->setEnabled(i == s);
        step->setOpacity(i > s ? kLaterStepOpacity : 255);
        // Only the steps taken carry the check mark (a ladder reset under another popup clears it here).
        if (auto* mark = dynamic_cast<ui::ImageView*>(step->getChildByName("img"))) {
            if (i < s) mark->loadTexture("check.png");
            mark->setVisible(i < s);
        }
        if (i != kMiddleStep && i != kLastStep)
            gm->alignToCenter(step->getChildByName("imgIconGold"), step->getChildByName("lblGold"), kStepIconGap,
                              step->getContentSize().width / 2, 0);
    }
    oneSecCheckerForUI = 0;  // the next refresh fills in the current step at once
}

// ---------------------------------------------------------------- asking for a video

namespace {

void askForVideo(BattleHud* hud, int tab) {
    if (!hud->hasServerTime(true)) return;  // no wait is counted, and no grant timed, without the clock
    int amount = 0;
    // The unit arrives when the video ends: it needs a place then.
    if (rewardOf(tab, BattleHud::videoStoreStep(tab), amount) == kUnit &&
        int(hud->unitInfoListInventory.size()) >= hud->inventoryCountMax) {
        hud->showInstanceMessage(text("inventory full"));
        return;
    }
    GameManager* gm = GameManager::getInstance();
    const std::time_t last = gm->getSavedTime(kTabs[tab].watched.name);
    const double elapsed = std::difftime(TolvaneServerManager::getInstance()->getCurrentTimeT(), last);
    if (elapsed > hud->videoStoreWaitForNextVideoTime) {
        log("on video click");
        if (GameSharing::isVideoAvailable()) {
            gm->showVideo(kFirstVideoIndex + tab);
            return;
        }
    }
    hud->showInstanceMessage(text("video not available"));
}

}  // namespace

void BattleHud::onVideoRandomClick() { askForVideo(this, kRandomTab); }
void BattleHud::onVideoUnitClick() { askForVideo(this, kUnitTab); }
void BattleHud::onVideoGemClick() { askForVideo(this, kGemTab); }

// ---------------------------------------------------------------- granting a watched video

void BattleHud::onVideoStoreVideoDone(int videoIndex, std::time_t now) {
    const int tab = videoIndex - kFirstVideoIndex;
    if (tab < 0 || tab >= kVideoTabs) return;
    GameManager* gm = GameManager::getInstance();
    gm->saveTime(kTabs[tab].watched.name, now);
    // A ladder reset while the video played grants step 0, as a player would expect of a new day.
    const int s = videoStoreStep(tab);
    if (s >= kVideoSteps) {
        log("BattleHud: tab %d of the video store has no step left; the video grants nothing", tab);
        return;
    }
    int amount = 0;
    // Each grant is saved once, after its credit: the lumber and gold boxes save as they credit, the gem box
    // when it is closed, the unit here.
    switch (rewardOf(tab, s, amount)) {
        case kLumber:
            showTreeReward(amount);
            break;
        case kGold:
            showGoldReward(amount);
            break;
        case kGems:
            showGemRewardMessageBox("reward", amount, 0, 0);
            break;
        case kUnit: {
            int unitType = 0;
            if (tab == kUnitTab) {
                const int day = storeKey::get(storeKey::kVideoStoreUnitDay);
                unitType = getUnitIndexForVideoStore(day);
                storeKey::set(storeKey::kVideoStoreUnitDay, day + 1);
            } else {
                unitType = getRandomUnit();
            }
            // A watched video always pays: the unit joins even an inventory that has filled meanwhile.
            auto record = std::make_unique<UnitInfo>();
            record->unitType = unitType;
            unitInfoListInventory.push_back(std::move(record));
            updateInventorySaveData();
            std::vector<int> codes = {kInventoryField};
            saveUserData(codes);
            HelloWorld* w = world();
            Sprite* picture = w ? w->getSpriteForUnit(unitType) : nullptr;
            if (Node* box = showSingleRewardBox(kUnitRewardBox, 1, picture))
                if (picture)
                    gm->alignToCenter(picture, find(box, "lblGemCount"), kUnitIconGap, box->getContentSize().width / 2,
                                      0);
            break;
        }
    }
    storeKey::set(kTabs[tab].step, s + 1);
    if (Node* store = getChildByName(kVideoStorePopup)) onVideoTabClick(find(store, numbered("btnTab", tab)));
}

// ---------------------------------------------------------------- once a second

void BattleHud::checkVideoStoreUI(std::time_t now, bool newDay, int secondsToNextDay) {
    GameManager* gm = GameManager::getInstance();
    Node* store = getChildByName(kVideoStorePopup);
    if (!store) {
        bool ready = false;
        for (int tab = 0; tab < kVideoTabs; ++tab)
            ready = ready ||
                    (videoStoreStep(tab) < kVideoSteps &&
                     std::difftime(now, gm->getSavedTime(kTabs[tab].watched.name)) > videoStoreWaitForNextVideoTime);
        Node* button = find(hudLayer, "btnVideoStore");
        if (Node* dot = button ? find(button, "imgRedDot") : nullptr) dot->setVisible(ready);
        return;
    }
    LayoutLookup::setNodeText(find(store, "lblTimer"), "RESET: " + gm->getTimeLeftInString(secondsToNextDay));
    // On the new day the store on top is built again on the reset ladders; one under another popup waits.
    if (newDay && !popupArray.empty() && popupArray.back() == store) {
        closePopup();
        onVideoStoreClick();
        store = getChildByName(kVideoStorePopup);
        if (!store) return;
    }
    const int tab = store->getTag();
    if (tab < 0 || tab >= kVideoTabs) return;
    const int s = videoStoreStep(tab);
    if (s >= kVideoSteps) return;
    Node* step = child(find(store, kTabs[tab].panel), numbered("btnGem", s));
    Node* amount = child(step, "lblGold");
    Node* icon = child(step, "imgIconGold");
    if (!step || !amount) return;
    const double elapsed = std::difftime(now, gm->getSavedTime(kTabs[tab].watched.name));
    const bool ready = elapsed > videoStoreWaitForNextVideoTime;
    if (icon) icon->setVisible(ready);
    const float centre = step->getContentSize().width / 2;
    if (ready) {
        gm->alignToCenter(icon, amount, kReadyIconGap, centre, 0);
        LayoutLookup::setNodeText(amount, std::to_string(amount->getTag()));
        if (Node* question = step->getChildByName("lblQuestion"))
            if (icon) question->setPosition(icon->getPosition());
    } else {
        amount->setPositionX(centre);
        LayoutLookup::setNodeText(amount,
                                  gm->getTimeLeftInString(static_cast<int>(videoStoreWaitForNextVideoTime - elapsed)));
    }
}
