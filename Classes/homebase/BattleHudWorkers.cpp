// Workers: one to four; each busy village object holds one until its job
// ends. The first is always there, three more open with progress (campaign
// stages, colosseum wins) or are bought together for gems in the worker popup;
// an action that finds no free worker offers to finish the job that ends
// first for gems. Every price here comes from the model and is written to its
// label; a press charges the model's price, never what a label says.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "actions/Actions.h"
#include "homebase/BattleHud.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "render/Sprite.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "ui/Widget.h"
#include "units/Movable.h"

using namespace engine;

namespace {

// How long the buy button stays disabled after a press, whether or not the purchase went through.
constexpr float kButtonLockSeconds = 1.0f;
constexpr const char* kWorkerBoughtField = "worker_bought=1";

// The progress p and the goal g of worker slots 1 to 3; a slot is open when p >= g.
struct WorkerSlot {
    // A function and not a stored number, so each count reads the store afresh and follows
    // progress made since the last one.
    int (*progress)();
    int goal;
};
// The store holds the last cleared stage counted from 0, hence the + 1: a stored 11 means 12
// stages and opens slot 1.
int stagesCleared() { return storeKey::get(storeKey::kLastClearStage) + 1; }
int colosseumWins() { return storeKey::get(storeKey::kArenaClearCount); }
// A stored 11 gives 0 and a stored 23 gives 12, which opens slot 3. Below 11 the result is
// negative, so the popup clamps it before showing it.
int stagesPastTheTwelfth() { return storeKey::get(storeKey::kLastClearStage) - 11; }
// Index i describes slot i + 1, because slot 0 has no goal. The counts below and the popup all
// walk this table, so a further row also needs its layout nodes, its condition text and a matching
// kMaxWorkers.
const WorkerSlot kSlots[] = {{stagesCleared, 12}, {colosseumWins, 20}, {stagesPastTheTwelfth, 12}};

// Every state but the normal one holds a worker, so a newly added unit state counts as busy unless
// it is excluded here.
bool isBusy(const Movable* object) { return object->unitState != Movable::kStateNormal; }

// The format must contain exactly one %d; a result longer than 63 characters is cut.
std::string numbered(const char* format, int n) {
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Centres a popup's root on the page.
void centre(Node* popup, const Size& page) {
    const Size box = popup->getContentSize();
    popup->setPosition(Vec2(page.width / 2 - box.width / 2, page.height / 2 - box.height / 2));
}

}  // namespace

// Counts by progress alone, leaving out a purchase and the special units. The popup repeats this
// count for its label, so the two must stay in step or the price shown and the price charged drift
// apart.
int BattleHud::workersOpenByProgress() {
    int open = 1;  // slot 0
    for (const WorkerSlot& slot : kSlots)
        if (slot.progress() >= slot.goal) ++open;
    return open;
}

// A purchase outranks everything and gives the full number at once. Otherwise a slot opens through
// its goal or through its mark in the special units text.
int BattleHud::workersAtLoad() {
    if (storeKey::get(storeKey::kWorkerBought)) return kMaxWorkers;
    const std::string special = storeKey::get(storeKey::kSpecialUnits);
    int open = 1;
    for (size_t i = 0; i < std::size(kSlots); ++i) {
        const size_t slot = i + 1;
        // Character n of the text stands for slot n, and a text too short for a slot leaves it to
        // progress. With "0100" slot 1 is open whatever its progress; a slot that is open both
        // ways still counts once.
        if (kSlots[i].progress() >= kSlots[i].goal || (slot < special.size() && special[slot] == '1')) ++open;
    }
    return open;
}

// Recounts from the buildings instead of adjusting a running number, so it can be called at any
// time. With three workers and two busy objects the label reads "1/3".
void BattleHud::updateAvailableWorkerCount() {
    int busy = 0;
    for (Movable* object : buildings)
        if (isBusy(object)) ++busy;
    availableWorkerCount = workerCount - busy;
    if (auto* label = find<ui::Text>(ndTopBar, "lblWorker"))
        label->setString(std::to_string(availableWorkerCount) + "/" + std::to_string(workerCount));
}

// Refreshes the count first, so the answer doesn't depend on an earlier update. A count below zero
// also means that no worker is free.
bool BattleHud::isWorkerAvailable() {
    updateAvailableWorkerCount();
    return availableWorkerCount > 0;
}

// Returns null and sets seconds to 0 when nothing is busy. The offer and its button both use it,
// so they choose the job by the same rule.
Movable* BattleHud::soonestJob(int& seconds) const {
    Movable* soonest = nullptr;
    for (Movable* object : buildings) {
        if (!isBusy(object)) continue;
        // The first busy object is taken without a comparison, so the value the caller passed in
        // is not used. On a tie the earlier object in the list stays.
        if (!soonest || object->buildingCompleteTimeLeft < seconds) {
            soonest = object;
            seconds = static_cast<int>(object->buildingCompleteTimeLeft);
        }
    }
    if (!soonest) seconds = 0;
    return soonest;
}

// ---------------------------------------------------------------- the no-worker offer

void BattleHud::showNotEnoughWorkerUseGem() {
    Node* offer = ui::LayoutLoader::createNode(kNoWorkerLayout);
    if (!offer) {
        log("BattleHud: no layout \"%s\"; no offer", kNoWorkerLayout);
        return;
    }
    addChild(offer);
    offer->setName("notEnoughWorker");
    setAsPopup(offer);
    centre(offer, size);
    if (auto* close = find<ui::Widget>(offer, "btnClose")) close->addClickEventListener([this](Ref*) { closePopup(); });
    if (auto* text = dynamic_cast<ui::Text*>(offer->getChildByName("lbl")))
        LanguageManager::getInstance()->setLocalizedString(text, "not enough worker use gem");
    if (auto* ok = find<ui::Widget>(offer, "btnOk")) {
        ok->addClickEventListener([this](Ref* sender) { onUseGemToFinishWorkerClick(sender); });
        // The label shows the price at the moment the offer opens. The press works out job and
        // price again, so a job that has run on meanwhile is charged for the time it has left
        // then.
        int seconds = 0;
        soonestJob(seconds);
        LayoutLookup::setNodeText(ok->getChildByName("lbl"),
                                  std::to_string(GameManager::getInstance()->getGemForTimeLeft(seconds)));
    }
}

void BattleHud::onUseGemToFinishWorkerClick(Ref*) {
    GameManager* gm = GameManager::getInstance();
    int seconds = 0;
    Movable* job = soonestJob(seconds);
    // The last job may have ended while the offer was open; then nothing is charged.
    if (!job) return;
    const int price = gm->getGemForTimeLeft(seconds);
    if (price > gm->getGem()) {
        showInstanceMessage(LanguageManager::getInstance()->getText("not enough gems"));
        return;
    }
    gm->addGem(-price);
    job->buildingCompleteTimeLeft = 0;  // the next tick completes it
    // Closed by name, so that the offer itself goes even if another popup lies above it.
    if (Node* offer = getChildByName("notEnoughWorker"))
        PageBase::closePopup(offer);
    else
        closePopup();
    std::vector<int> codes = {kGemField};
    saveUserData(codes);
}

// ---------------------------------------------------------------- the worker popup

void BattleHud::onWorkerClick() {
    Node* popup = ui::LayoutLoader::createNode(kWorkerPopupLayout);
    if (!popup) {
        log("BattleHud: no layout \"%s\"; no worker popup", kWorkerPopupLayout);
        return;
    }
    LanguageManager* language = LanguageManager::getInstance();
    addChild(popup);
    popup->setName("workerPopup");
    setAsPopup(popup);
    popup->setTag(0);
    centre(popup, size);
    for (const char* name : {"btnClose", "btnBlock"})
        if (auto* close = find<ui::Widget>(popup, name)) close->addClickEventListener([this](Ref*) { closePopup(); });
    Node* body = find(popup, "imgBody");
    if (auto* title = find<ui::Text>(body, "lblTitle")) language->setLocalizedString(title, "worker");

    const bool bought = storeKey::get(storeKey::kWorkerBought);
    int open = 1;
    // Runs from 0 to the table's size inclusive, since slot 0 is not in the table.
    for (int slot = 0; slot <= static_cast<int>(std::size(kSlots)); ++slot) {
        auto* condition = find<ui::Text>(body, numbered("lblCondition%d", slot));
        const std::string rule = language->getText(numbered("worker condition %d", slot));
        if (slot == 0) {
            if (condition) language->setLocalizedStringNotKey(condition, rule);
        } else {
            const WorkerSlot& s = kSlots[slot - 1];
            // Clamped for display: a stored stage of 30 shows slot 1 as (12/12) and not (31/12),
            // and a negative count shows as 0. Reaching the goal can still be tested on the
            // clamped value.
            const int progress = std::clamp(s.progress(), 0, s.goal);
            char line[256];
            std::snprintf(line, sizeof line, "%s(%d/%d)", rule.c_str(), progress, s.goal);
            if (condition) language->setLocalizedStringNotKey(condition, line);
            if (Node* clear = find(body, numbered("imgClear%d", slot))) clear->setVisible(progress >= s.goal || bought);
            if (progress >= s.goal) ++open;
        }
        // The layout node only marks the spot. Its position has to be read before it is removed.
        if (Node* place = find(body, numbered("img%d", slot))) {
            if (Sprite* worker = Sprite::createWithSpriteFrameName("workerAxeStand0.png")) {
                body->addChild(worker);
                worker->setPosition(place->getPosition());
            }
            place->removeFromParent();
        }
    }
    if (auto* buy = find<ui::Widget>(popup, "btnBuy")) {
        buy->addClickEventListener([this](Ref* sender) { onBuyWorkersClick(sender); });
        // With two workers open by progress the label shows the price of the two missing ones, 2 *
        // kGemsPerWorker.
        LayoutLookup::setNodeText(buy->getChildByName("lbl"), std::to_string((kMaxWorkers - open) * kGemsPerWorker));
        buy->setEnabled(open < kMaxWorkers);
        if (workerCount >= kMaxWorkers) buy->setVisible(false);
    }
    if (auto* orText = find<ui::Text>(popup, "lblOr")) {
        language->setLocalizedString(orText, "or");
        if (workerCount >= kMaxWorkers) orText->setVisible(false);
    }
}

void BattleHud::onBuyWorkersClick(Ref* sender) {
    GameManager* gm = GameManager::getInstance();
    // The lock keeps a quick second press from buying again before the first has been dealt with.
    // It is released by an action on the button itself.
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) {
        button->setEnabled(false);
        button->runAction(Sequence::create(DelayTime::create(kButtonLockSeconds),
                                           CallFuncN::create([](Node* node) {
                                               GameManager::getInstance()->enableButton(node);
                                           })));
    }
    // The model's price of the missing workers, the one the popup shows.
    const int price = (kMaxWorkers - workersOpenByProgress()) * kGemsPerWorker;
    if (gm->getGem() < price) {
        showInstanceMessage(LanguageManager::getInstance()->getText("not enough gems"));
        return;
    }
    gm->addGem(-price);
    // The stored mark and workerCount must both be set before the popup is opened again below,
    // because it reads them to show the ticks and hide the buy button.
    storeKey::set(storeKey::kWorkerBought, true);
    workerCount = kMaxWorkers;
    updateAvailableWorkerCount();
    // The old popup goes first; otherwise two nodes would carry the name "workerPopup".
    if (Node* popup = getChildByName("workerPopup")) PageBase::closePopup(popup);
    onWorkerClick();
    // The purchase goes into the record too, so that a download on another device restores it.
    std::vector<int> codes = {kGemField};
    saveUserData(codes, kWorkerBoughtField);
}
