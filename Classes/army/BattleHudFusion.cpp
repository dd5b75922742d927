// Unit fusion on the upgrade tab of the train popup: two inventory soldiers
// of one type and level become one of the next level after the time the
// battle table gives, in up to four slots (one per barracks). A slot is its
// pair code (type + 1000 x level, -1 idle) and its end time in the settings
// store; every fusion save also sends the four slots as the record's
// "fusion" field, so a running fusion survives a reinstall.
#include <algorithm>
#include <cstdlib>

#include "actions/Actions.h"
#include "homebase/BattleHud.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// Idle is negative on purpose: the same -1 marks a slot without a fusion and a pick without a
// soldier, so callers test for a code below 0 before they decode it.
constexpr int kIdle = -1;
constexpr int kPairLevelStep = 1000;
// A record holds a level below 100: a pair must leave room for the level it makes.
constexpr int kMaxPairLevel = 98;
// An end time more than this many seconds ahead is treated by updateUpgrade as damaged and pulled
// back to now.
constexpr std::time_t kFarAhead = 1500000;
const Vec2 kSlotPicture(131, 145);
constexpr float kCardStep = 200;
constexpr int kTiltMin = 5, kTiltSpread = 8;
constexpr int kProcessingLevelZ = 10;
constexpr float kButtonLockSeconds = 1.0f;
const Color3B kGreyTab(166, 166, 166);

// Packs type and level into one number: type 7 at level 3 gives 7 + 1000 x 3 = 3007, and 3007
// splits back into 3007 % 1000 = 7 and 3007 / 1000 = 3. This holds while the type stays within 0
// to 999. Levels count from 0; the labels show level + 1.
int pairCode(const UnitInfo& r) { return r.unitType + kPairLevelStep * r.level; }
int typeOf(int code) { return code % kPairLevelStep; }
int levelOf(int code) { return code / kPairLevelStep; }

Node* upgradePage(Node* trainLayer) { return trainLayer ? trainLayer->getChildByName("ndUpgrade") : nullptr; }

// A missing node reads as idle, so a layout without one of the picks behaves as if nothing were
// chosen there.
int tagOf(Node* node) { return node ? node->getTag() : kIdle; }

}  // namespace

// ---------------------------------------------------------------- the slots

int BattleHud::fusionCode(int slot) {
    // Returns the slot's pair code after checking it, and repairs the store when the check fails.
    // Callers can decode a result of 0 or more without testing it again.
    const int code = storeKey::get(storeKey::kFusionCode, slot);
    if (code == kIdle) return kIdle;
    // The sign is tested first, because a negative code would give a negative type. The level
    // limit counts the result: 98007 would become level 99 and passes, while 99007 would become
    // level 100 and is made idle.
    if (code < 0 || !isArmySoldier(typeOf(code)) || levelOf(code) > kMaxPairLevel) {
        log("BattleHud: fusion slot %d holds the pair code %d, which names no soldier; made idle", slot, code);
        setFusion(slot, kIdle, 0);
        return kIdle;
    }
    return code;
}

std::time_t BattleHud::fusionEndTime(int slot) {
    return GameManager::getInstance()->getSavedTime(storeKey::kFusionEndTime.nameOf(slot).c_str());
}

// Writes the code and its end time together, so a slot does not pair a new code with the end time
// of an earlier fusion. Nothing is sent from here; the callers save to the server afterwards.
void BattleHud::setFusion(int slot, int code, std::time_t end) {
    storeKey::set(storeKey::kFusionCode, code, slot);
    GameManager::getInstance()->saveTime(storeKey::kFusionEndTime.nameOf(slot).c_str(), end);
}

// Builds the text that storeFusionText reads back: code/end pieces between underscores. With 3007
// ending at 5000 in slot 0 and the next slot idle it begins "_3007/5000_-1/0_". An idle slot is
// written with end 0, whatever time is still stored for it.
std::string BattleHud::fusionText() {
    GameManager* gm = GameManager::getInstance();
    std::string text = "_";
    for (int slot = 0; slot < kFusionSlots; ++slot) {
        const int code = storeKey::get(storeKey::kFusionCode, slot);
        const std::time_t end = code == kIdle ? 0 : gm->getSavedTime(storeKey::kFusionEndTime.nameOf(slot).c_str());
        text += std::to_string(code) + "/" + std::to_string(static_cast<long long>(end)) + "_";
    }
    return text;
}

// Takes the record's fusion text into the local slots, piece by piece in slot order. Slots the
// text does not reach keep what they hold, so an empty text changes nothing. Whether a code names
// a real soldier is left to fusionCode, which checks when the slot is read.
void BattleHud::storeFusionText(const std::string& text) {
    GameManager* gm = GameManager::getInstance();
    int slot = 0;
    for (const Value& piece : GameManager::split(text, "_")) {
        if (piece.asString().empty()) continue;
        // Surplus pieces are dropped here, before they could be stored under a slot number that
        // does not exist.
        if (slot >= kFusionSlots) break;
        ValueVector fields = GameManager::split(piece.asString(), "/");
        char* codeEnd = nullptr;
        char* timeEnd = nullptr;
        // A piece without exactly two fields leaves both texts empty and so fails the check below.
        // The texts are named variables because codeEnd and timeEnd point into them and are read
        // later.
        const std::string codeText = fields.size() == 2 ? fields[0].asString() : "";
        const std::string timeText = fields.size() == 2 ? fields[1].asString() : "";
        const long code = std::strtol(codeText.c_str(), &codeEnd, 10);
        const long long end = std::strtoll(timeText.c_str(), &timeEnd, 10);
        // The empty test is needed besides the end pointers: strtol reads "" as 0 and leaves its
        // pointer on the terminator, which would look like a valid code 0. Trailing characters, as
        // in "3007x", fail on the pointer.
        const bool good = !codeText.empty() && !timeText.empty() && *codeEnd == '\0' && *timeEnd == '\0' &&
                          code >= kIdle && code < 100 * kPairLevelStep && end >= 0;
        if (!good) {
            log("fusion: slot %d of the record reads \"%s\"; made idle", slot, piece.asString().c_str());
            storeKey::set(storeKey::kFusionCode, kIdle, slot);
            gm->saveTime(storeKey::kFusionEndTime.nameOf(slot).c_str(), 0);
        } else {
            storeKey::set(storeKey::kFusionCode, int(code), slot);
            gm->saveTime(storeKey::kFusionEndTime.nameOf(slot).c_str(), std::time_t(end));
        }
        // A damaged piece also uses up its slot number, so the pieces after it still land in their
        // own slots.
        ++slot;
    }
}

// ---------------------------------------------------------------- the page

void BattleHud::onUpgradeTabClick(Ref* tab) {
    Node* train = getChildByName(kTrainLayer);
    Node* page = upgradePage(train);
    auto* node = dynamic_cast<Node*>(tab);
    if (!page || !node) return;
    const int slot = node->getTag();
    if (slot < 0 || slot >= kFusionSlots) {
        log("onUpgradeTabClick: tab tag %d names no fusion slot", slot);
        return;
    }
    // The train layer's tag holds the selected fusion slot; the other methods of this page read it
    // back from there, clamped to the valid range.
    train->setTag(slot);
    Node* picks[] = {page->getChildByName("btnUpgrade0"), page->getChildByName("btnUpgrade1")};
    // An idle slot needs its picks emptied and shown again, since the tab selected before may have
    // left pictures there or hidden them behind a running fusion.
    if (fusionCode(slot) < 0) {
        for (Node* pick : picks) {
            if (!pick) continue;
            pick->setVisible(true);
            pick->removeChildByName("spt");
            if (Node* level = pick->getChildByName("lblLevel")) {
                level->setVisible(false);
                level->setLocalZOrder(1);
            }
        }
        if (Node* processing = page->getChildByName("imgProcessing")) processing->setVisible(false);
    }
    // Choices belong to the tab they were made on. Clearing the tags before the redraw puts the
    // soldiers back into the list.
    for (Node* pick : picks)
        if (pick) pick->setTag(kIdle);
    if (Node* start = page->getChildByName("btnUpgrade")) start->setVisible(false);
    updateUnitListForUpgrade();
}

// Redraws the whole page from three sources: the slot in the layer's tag, the pair codes in the
// picks' tags and the stored fusion. The click handlers change one of these and then call this
// method, so it holds no state of its own beyond them.
void BattleHud::updateUnitListForUpgrade() {
    Node* train = getChildByName(kTrainLayer);
    Node* page = upgradePage(train);
    if (!page) return;
    HelloWorld* w = world();
    const int slot = std::clamp(train->getTag(), 0, kFusionSlots - 1);
    Node* picks[] = {page->getChildByName("btnUpgrade0"), page->getChildByName("btnUpgrade1")};
    // A pick's tag is a pair code, not an inventory index, so it keeps its meaning when records
    // before it are erased.
    const int chosen[] = {tagOf(picks[0]), tagOf(picks[1])};
    for (int i = 0; i < 2; ++i) {
        Node* pick = picks[i];
        if (!pick) continue;
        Node* level = pick->getChildByName("lblLevel");
        // The picture is built once and kept while the pick stays chosen. That works because the
        // handlers fill a pick only when it is idle, and the redraw after it became idle has
        // removed the old picture.
        if (chosen[i] < 0) {
            pick->removeChildByName("spt");
            LayoutLookup::setNodeText(level, "");
        } else if (!pick->getChildByName("spt")) {
            if (Sprite* picture = w ? w->getSpriteForUnit(typeOf(chosen[i])) : nullptr) {
                picture->setName("spt");
                picture->setPosition(kSlotPicture);
                pick->addChild(picture);
            }
            LayoutLookup::setNodeText(level, "Lv." + std::to_string(levelOf(chosen[i]) + 1));
            if (level) level->setVisible(true);
        }
    }

    // Candidates: pairs of equal type and level, each record taken once, in inventory order.
    std::vector<bool> taken(unitInfoListInventory.size(), false);
    // Holds inventory indices two by two. With three soldiers of code 3007 and a single one of
    // code 2, the first two 3007 records are listed; the third and the single one have no partner
    // and get no card.
    std::vector<int> order;
    for (size_t i = 0; i < unitInfoListInventory.size(); ++i) {
        if (taken[i]) continue;
        const UnitInfo& a = *unitInfoListInventory[i];
        for (size_t j = i + 1; j < unitInfoListInventory.size(); ++j) {
            const UnitInfo& b = *unitInfoListInventory[j];
            if (taken[j] || b.unitType != a.unitType || b.level != a.level) continue;
            taken[i] = taken[j] = true;
            order.push_back(int(i));
            order.push_back(int(j));
            break;
        }
    }
    auto* list = find<ui::ScrollView>(page, "sv");
    auto* cardTemplate = dynamic_cast<ui::Widget*>(train->getChildByName("btnTemp"));
    if (list && cardTemplate) {
        list->setScrollBarEnabled(false);
        const Size view = list->getContentSize();
        const float width = cardTemplate->getContentSize().width + kCardStep * float(order.size());
        list->setInnerContainerSize(width > view.width ? Size(width, view.height) : view);
        list->removeAllChildren();
        // One flag per pick, so that each pick hides a single card. With four soldiers of code
        // 3007 and one pick set to 3007, three cards remain; with both picks set, two remain.
        bool matched[] = {false, false};
        int placed = 0;
        for (int index : order) {
            const UnitInfo& record = *unitInfoListInventory[index];
            if (record.unitType < 0) continue;
            const int code = pairCode(record);
            // The chosen ones leave the list while they are chosen.
            if (!matched[0] && chosen[0] == code) {
                matched[0] = true;
                continue;
            }
            if (!matched[1] && chosen[1] == code) {
                matched[1] = true;
                continue;
            }
            ui::Widget* card = cardTemplate->clone();
            card->setVisible(true);
            // The tag is the index into unitInfoListInventory that onUnitClickInUpgradeTab looks
            // up, so cards are valid only until the inventory changes and must then be rebuilt.
            card->setTag(index);
            card->addClickEventListener([this](Ref* c) { onUnitClickInUpgradeTab(c); });
            list->addChild(card);
            card->setPosition(Vec2(float(int(cardTemplate->getContentSize().width / 2)) + kCardStep * float(placed),
                                   view.height / 2));
            // With std::rand the dice gives 0 to 7, so cards lean by 5 to 12 degrees. A
            // randomSource, when set, replaces it and makes the tilt repeatable.
            const int dice = randomSource ? randomSource(kTiltSpread) : std::rand() % kTiltSpread;
            card->setRotation(-float(kTiltMin + dice));
            if (Sprite* picture = w ? w->getSpriteForUnit(record.unitType) : nullptr) {
                picture->setName("spt");
                picture->setPosition(Vec2(card->getContentSize().width / 2, card->getContentSize().height / 2));
                card->addChild(picture);
            }
            if (Node* level = card->getChildByName("lblLevel")) {
                LayoutLookup::setNodeText(level, "Lv." + std::to_string(record.level + 1));
                level->setLocalZOrder(1);
            }
            ++placed;
        }
        // The list was just refilled, so the scroll offset noted at the last card click is put
        // back; otherwise the player could lose their place after choosing.
        list->getInnerContainer()->setPosition(Vec2(svUpgardeX, 0));
    }

    for (int i = 0; i < kFusionSlots; ++i)
        if (Node* tab = page->getChildByName("btnTab" + std::to_string(i)))
            tab->setColor(i == slot ? Color3B::WHITE : kGreyTab);

    const int code = fusionCode(slot);
    // Resets the end time too: onFinishUpgradeClick clears only the code and relies on the redraw
    // for this.
    if (code < 0) setFusion(slot, kIdle, 0);
    const std::time_t end = fusionEndTime(slot);
    for (Node* pick : picks)
        if (pick) pick->setVisible(code < 0);
    Node* processing = page->getChildByName("imgProcessing");
    if (processing) {
        processing->setVisible(code >= 0);
        processing->removeChildByName("spt");
    }
    const std::time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
    // Exactly at the end, left is 0 and btnComplete is still shown here; updateUpgrade then swaps
    // it for btnFinish. The price below is taken from 0 when the end has passed, not from a
    // negative time.
    const long long left = static_cast<long long>(end - now);
    GameManager* gm = GameManager::getInstance();
    Node* complete = page->getChildByName("btnComplete");
    if (complete) {
        complete->setVisible(code >= 0 && left >= 0);
        LayoutLookup::setNodeText(complete->getChildByName("lbl"),
                                  std::to_string(gm->getGemForTimeLeft(int(std::max(0LL, left)))));
    }
    if (auto* finish = dynamic_cast<ui::Widget*>(page->getChildByName("btnFinish"))) {
        finish->setVisible(code >= 0 && left < 0);
        finish->addClickEventListener([this](Ref*) { onFinishUpgradeClick(); });
        setLocalizedStringForChildLbl(finish, "complete");
    }
    auto* start = dynamic_cast<ui::Widget*>(page->getChildByName("btnUpgrade"));
    if (code < 0) {
        // Both picks must hold the same code. The test against 0 is needed because two empty picks
        // are equal as well, both being -1.
        const bool ready = chosen[0] >= 0 && chosen[0] == chosen[1];
        if (start) {
            start->setVisible(ready);
            start->setEnabled(ready);
            setLocalizedStringForChildLbl(start, "upgrade");
        }
        if (complete) complete->setVisible(false);
    } else {
        if (start) start->setVisible(false);
        if (processing) {
            if (Sprite* picture = w ? w->getSpriteForUnit(typeOf(code)) : nullptr) {
                picture->setName("spt");
                picture->setPosition(kSlotPicture);
                processing->addChild(picture);
            }
            if (Node* level = processing->getChildByName("lblLevel")) {
                LayoutLookup::setNodeText(level, "Lv." + std::to_string(levelOf(code) + 1));
                level->setLocalZOrder(kProcessingLevelZ);
            }
        }
    }
    updateUI(0);  // last: the refresh may rebuild the popup
}

// ---------------------------------------------------------------- choosing, starting, finishing

void BattleHud::onUnitClickInUpgradeTab(Ref* card) {
    Node* train = getChildByName(kTrainLayer);
    Node* page = upgradePage(train);
    auto* node = dynamic_cast<Node*>(card);
    if (!page || !node) return;
    const int index = node->getTag();
    // The index comes from a card built earlier, so it is checked against the inventory as it is
    // now.
    if (index < 0 || index >= int(unitInfoListInventory.size())) return;
    // While the slot is running its picks are hidden, and a card click must not fill them unseen.
    if (fusionCode(std::clamp(train->getTag(), 0, kFusionSlots - 1)) >= 0) return;
    if (auto* list = dynamic_cast<ui::ScrollView*>(page->getChildByName("sv")))
        svUpgardeX = list->getInnerContainer()->getPositionX();
    const int code = pairCode(*unitInfoListInventory[index]);
    Node* first = page->getChildByName("btnUpgrade0");
    Node* second = page->getChildByName("btnUpgrade1");
    // Fills the first free pick, then the second. With both taken the click changes no choice. The
    // two may differ in type or level; the start button then stays hidden.
    if (first && first->getTag() < 0)
        first->setTag(code);
    else if (second && second->getTag() < 0)
        second->setTag(code);
    updateUnitListForUpgrade();
}

// Clicking a pick empties it; the redraw then removes its picture and returns the soldier's card
// to the list.
void BattleHud::onSlotClickInUpgradeTab(Ref* slot) {
    if (auto* node = dynamic_cast<Node*>(slot)) node->setTag(kIdle);
    updateUnitListForUpgrade();
}

// Starts the fusion: checks the choice again, removes two matching soldiers, stores code and end
// time, and saves inventory and fusion together. The refusals come before the first change, so a
// refused start costs nothing.
void BattleHud::onUpgradeClickInUpgradeTab() {
    Node* train = getChildByName(kTrainLayer);
    Node* page = upgradePage(train);
    if (!page) return;
    const int slot = std::clamp(train->getTag(), 0, kFusionSlots - 1);
    const int code = tagOf(page->getChildByName("btnUpgrade0"));
    if (code < 0 || code != tagOf(page->getChildByName("btnUpgrade1")) || fusionCode(slot) >= 0) return;
    if (!hasServerTime(true)) return;
    const int type = typeOf(code), level = levelOf(code);
    auto same = [&](const std::unique_ptr<UnitInfo>& r) { return r->unitType == type && r->level == level; };
    // Counted before anything is erased, because the picks hold codes, not records, and the
    // inventory may have changed since they were set. Erasing first could consume a single soldier
    // for nothing.
    if (std::count_if(unitInfoListInventory.begin(), unitInfoListInventory.end(), same) < 2) {
        log("onUpgradeClickInUpgradeTab: no two soldiers of pair code %d left; nothing starts", code);
        return;
    }
    int erased = 0;
    for (auto it = unitInfoListInventory.begin(); it != unitInfoListInventory.end() && erased < 2;) {
        if (!same(*it)) {
            ++it;
            continue;
        }
        // The list owns its records, so erasing one destroys it; a selection pointing at it has to
        // be dropped first.
        if (it->get() == selectedUnitInfo) selectedUnitInfo = nullptr;
        it = unitInfoListInventory.erase(it);
        ++erased;
    }
    const std::time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
    setFusion(slot, code, now + getUnitUpgradeTime(type, level));
    updateInventorySaveData();
    std::vector<int> codes = {kInventoryField};
    // Sent after both the slot and the inventory are updated, so one save carries the loss of the
    // two soldiers and the fusion that replaces them.
    saveUserData(codes, "fusion=" + fusionText());
    updateUnitListForUpgrade();
}

// Ends a running fusion for gems. It does not hand out the soldier: it only moves the end time to
// now, and the player still collects through onFinishUpgradeClick.
void BattleHud::onCompleteUpgradeClick(Ref* button) {
    if (auto* widget = dynamic_cast<ui::Widget*>(button)) {
        // Locked before the checks, so a quick second tap cannot pay twice; the timed action
        // unlocks the button on the refused paths as well.
        widget->setEnabled(false);
        widget->runAction(Sequence::create(
            DelayTime::create(kButtonLockSeconds),
            CallFunc::create([widget] { GameManager::getInstance()->enableButton(widget); })));
    }
    Node* train = getChildByName(kTrainLayer);
    if (!train) return;
    const int slot = std::clamp(train->getTag(), 0, kFusionSlots - 1);
    if (fusionCode(slot) < 0 || !hasServerTime(true)) return;
    GameManager* gm = GameManager::getInstance();
    const std::time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
    // The price of the time left now, whatever the label showed a moment ago.
    const int price = gm->getGemForTimeLeft(int(std::max<std::time_t>(0, fusionEndTime(slot) - now)));
    if (price > gm->getGem()) {
        showInstanceMessage(LanguageManager::getInstance()->getText("not enough gems"));
        return;
    }
    gm->addGem(-price);
    setFusion(slot, storeKey::get(storeKey::kFusionCode, slot), now);
    // Gems and fusion travel in one message, so the payment is not recorded without the shortened
    // time.
    TolvaneServerManager::getInstance()->saveUserData("gem=" + std::to_string(gm->getGem()) +
                                                      "&fusion=" + fusionText());
}

// Collects an ended fusion: code 3007 yields a soldier of type 7 at level 4. On an idle slot it
// adds nothing and just redraws the page.
void BattleHud::onFinishUpgradeClick() {
    Node* train = getChildByName(kTrainLayer);
    Node* page = upgradePage(train);
    if (!page) return;
    const int slot = std::clamp(train->getTag(), 0, kFusionSlots - 1);
    const int code = fusionCode(slot);
    const std::time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
    // Checked against the server clock even though the button shows only after the end, since the
    // button's state may be older than the stored time. An end equal to now counts as ended.
    if (code >= 0 && (!hasServerTime(true) || fusionEndTime(slot) > now)) {
        log("onFinishUpgradeClick: the fusion of slot %d has not ended", slot);
        return;
    }
    // Cleared before fusionText is built below, so the same save reports the slot idle and the new
    // soldier present. The code was read beforehand and is still needed for the record.
    storeKey::set(storeKey::kFusionCode, kIdle, slot);
    if (code >= 0) {
        // Two soldiers went in, one comes out: it joins even a full inventory.
        auto record = std::make_unique<UnitInfo>();
        record->unitType = typeOf(code);
        record->level = levelOf(code) + 1;
        unitInfoListInventory.push_back(std::move(record));
        updateInventorySaveData();
        std::vector<int> codes = {kInventoryField};
        saveUserData(codes, "fusion=" + fusionText());
        for (const char* name : {"btnUpgrade0", "btnUpgrade1"})
            if (Node* pick = page->getChildByName(name)) pick->setTag(kIdle);
    }
    updateUnitListForUpgrade();
}

// Keeps the countdown, the price and the two buttons of the selected slot current while the page
// is visible, and corrects an implausible end time on the way. Other slots are left alone until
// their tab is selected.
void BattleHud::updateUpgrade(Node* trainLayer, std::time_t now) {
    Node* page = upgradePage(trainLayer);
    if (!page || !page->isVisible()) return;
    const int slot = std::clamp(trainLayer->getTag(), 0, kFusionSlots - 1);
    const int code = fusionCode(slot);
    std::time_t end = fusionEndTime(slot);
    // A past end is raised to now, which does not hold up collecting, because onFinishUpgradeClick
    // accepts an end equal to now.
    if (code >= 0 && (end < now || end > now + kFarAhead)) {
        end = now;
        setFusion(slot, code, end);
    }
    if (code >= 0) {
        const int duration = getUnitUpgradeTime(typeOf(code), levelOf(code));
        // A fusion cannot have more time left than its full length. If the table gives 600 seconds
        // and the stored end is 900 ahead, the end becomes now + 600 and is stored.
        if (end - now > duration) {
            end = now + duration;
            setFusion(slot, code, end);
        }
    }
    if (code < 0) return;
    GameManager* gm = GameManager::getInstance();
    Node* complete = page->getChildByName("btnComplete");
    Node* finish = page->getChildByName("btnFinish");
    // Below one second left the countdown is over, and the buttons are swapped here without
    // rebuilding the list.
    if (end - now >= 1) {
        if (complete) {
            LayoutLookup::setNodeText(complete->getChildByName("lblTimeLeft"),
                                      gm->getTimeLeftInString(int(end - now)));
            LayoutLookup::setNodeText(complete->getChildByName("lbl"),
                                      std::to_string(gm->getGemForTimeLeft(int(end - now))));
        }
    } else {
        if (complete) complete->setVisible(false);
        if (finish) finish->setVisible(true);
    }
}
