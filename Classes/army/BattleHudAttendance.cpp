// The attendance board ("AttendReward.csb"): sixteen slots claimed one a
// server day (a day of the month other than the last claim's), left to right,
// then from the first again. Thirteen pay 10 gems, three a special soldier.
// The board's whole state is two settings keys; the popup is rebuilt from
// them whenever it opens. Without the server clock the board shows but no
// slot can be claimed, so no day of 1970 is ever stored.
#include <cstdlib>
#include <string>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "homebase/BattleHud.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kPopupZOrder = 4;
constexpr int kSlotGems = 10;
constexpr float kFirstDelay = 0.3f, kDelayStep = 0.15f;
constexpr float kShrinkSeconds = 0.1f, kGrowSeconds = 0.3f, kSpinSeconds = 0.5f, kShrunk = 0.5f;
constexpr float kButtonLockSeconds = 1.0f;
const Color3B kEnabledColour = Color3B::WHITE, kDisabledColour = Color3B::GRAY;

// The soldier slots: the unit they give and the picture in place of the slot's image.
struct SoldierSlot {
    int slot, unitType;
    const char* frame;
    float scale;  // over the world's image scale
};
const SoldierSlot kSoldierSlots[] = {
    {6, UnitType::kTroll, "trollStand0.png", 0.5f},
    {13, UnitType::kZombieSwordman, "zombieHuman0.png", 0.7f},
    {15, UnitType::kGoblinBomb, "goblinBombStand0.png", 0.7f},
};

const SoldierSlot* soldierSlot(int slot) {
    for (const SoldierSlot& s : kSoldierSlots)
        if (s.slot == slot) return &s;
    return nullptr;
}

// Waits `delay`, shrinks to half and grows back with a back-out ease.
ActionInterval* popIn(float delay) {
    return Sequence::create(DelayTime::create(delay), ScaleTo::create(kShrinkSeconds, kShrunk),
                            EaseBackOut::create(ScaleTo::create(kGrowSeconds, 1.0f)));
}

void tint(Node* node, bool enabled) {
    if (!node) return;
    const Color3B colour = enabled ? kEnabledColour : kDisabledColour;
    if (auto* text = dynamic_cast<ui::Text*>(node))
        text->setTextColor(Color4B(colour.r, colour.g, colour.b, 255));
    else
        node->setColor(colour);
}

// "day 1" in the sheet's words, its first "1" replaced by `day`.
std::string dayText(int day) {
    std::string text = LanguageManager::getInstance()->getText("day 1");
    const size_t one = text.find('1');
    if (one == std::string::npos) return text + " " + std::to_string(day);
    return text.replace(one, 1, std::to_string(day));
}

}  // namespace

int BattleHud::attendCursor() {
    const std::string stored = storeKey::get(storeKey::kAttendCursor);
    const std::string first = stored.substr(0, stored.find('_'));
    char* end = nullptr;
    const long cursor = std::strtol(first.c_str(), &end, 10);
    if (first.empty() || *end != '\0' || cursor < 0) {
        log("BattleHud: the attendance cursor \"%s\" is no count; read as 0", stored.c_str());
        return 0;
    }
    return static_cast<int>(cursor % kAttendSlots);
}

void BattleHud::onDailyRewardClick() {
    Node* popup = openLayoutPopup(kAttendLayout, kAttendPopup, kPopupZOrder);
    if (!popup) return;
    GameManager* gm = GameManager::getInstance();
    LanguageManager* language = LanguageManager::getInstance();
    gm->showNode(popup, 0);
    for (const char* closer : {"btnClose", "btnBlock"})
        if (auto* widget = find<ui::Widget>(popup, closer))
            widget->addClickEventListener([this](Ref*) { closePopup(); });
    if (auto* title = find<ui::Text>(popup, "lblTitle")) language->setLocalizedString(title, "daily reward");

    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    const int cursor = attendCursor();
    // Before the server clock has a time no day is known, and no slot is open.
    const bool open = server->timeEstablished &&
                      serverDayOfMonth(server->getCurrentTimeT()) != storeKey::get(storeKey::kDailyRewardReceivedDay);
    HelloWorld* w = world();
    const float imageScale = w ? w->imageScale : 0.5f;
    float delay = kFirstDelay;
    for (int i = 0; i < kAttendSlots; ++i) {
        auto* button = find<ui::Button>(popup, "btn_" + std::to_string(i));
        if (!button) continue;
        button->addClickEventListener([this](Ref* sender) { onDailyRewardReceiveClick(sender); });
        button->setTag(i);
        Node* label = button->getChildByName("lbl");
        if (label) label->setLocalZOrder(1);
        const bool enabled = open && i == cursor;
        button->setEnabled(enabled);

        Node* picture = button->getChildByName("img");
        if (const SoldierSlot* soldier = soldierSlot(i)) {
            if (Sprite* figure = Sprite::createWithSpriteFrameName(soldier->frame)) {
                figure->setScale(soldier->scale / imageScale);
                figure->setName("sptUnit");
                if (picture) figure->setPosition(picture->getPosition());
                button->addChild(figure);
                if (picture) picture->removeFromParent();
                picture = figure;
            }
        }
        if (i < cursor) {
            // Claimed: a check mark pops in where the text was, one after the other.
            if (Sprite* check = Sprite::create("check.png")) {
                check->setName("sptCheck");
                if (label) check->setPosition(label->getPosition());
                button->addChild(check, 1);
                check->runAction(popIn(delay));
                delay += kDelayStep;
            }
            if (label) label->removeFromParent();
            label = nullptr;
        } else if (enabled) {
            setLocalizedStringForChildLbl(button, "receive");
        } else if (auto* text = dynamic_cast<ui::Text*>(label)) {
            language->setLocalizedStringNotKey(text, dayText(i + 1));
        }
        tint(label, enabled);
        tint(button->getChildByName("lblCount"), enabled);
        tint(picture, enabled);
        if (enabled) {
            button->runAction(popIn(delay));
            button->runAction(
                Sequence::create(DelayTime::create(delay), EaseBackOut::create(RotateBy::create(kSpinSeconds, 360))));
        }
    }
}

void BattleHud::onDailyRewardReceiveClick(Ref* ref) {
    auto* button = dynamic_cast<ui::Widget*>(ref);
    if (!button) return;
    button->setEnabled(false);
    button->runAction(Sequence::create(DelayTime::create(kButtonLockSeconds), CallFunc::create([button] {
                                           GameManager::getInstance()->enableButton(button);
                                       })));
    if (!hasServerTime(true)) return;
    const int slot = button->getTag();
    const int cursor = attendCursor();
    const int today = serverDayOfMonth(TolvaneServerManager::getInstance()->getCurrentTimeT());
    // Only today's slot, once: a board left open across a claim never pays twice.
    if (slot != cursor || today == storeKey::get(storeKey::kDailyRewardReceivedDay)) {
        log("onDailyRewardReceiveClick: slot %d is not open today (next %d); refused", slot, cursor);
        return;
    }
    std::vector<int> codes;
    if (const SoldierSlot* soldier = soldierSlot(slot)) {
        if (int(unitInfoListInventory.size()) >= inventoryCountMax) {
            showInstanceMessage(LanguageManager::getInstance()->getText("inventory full"));
            return;  // nothing credited, stored or sent: the slot stays open
        }
        auto record = std::make_unique<UnitInfo>();
        record->unitType = soldier->unitType;
        unitInfoListInventory.push_back(std::move(record));
        updateInventorySaveData();
        codes.push_back(kInventoryField);
    } else {
        GameManager::getInstance()->addGem(kSlotGems);
        codes.push_back(kGemField);
    }
    storeKey::set(storeKey::kDailyRewardReceivedDay, today);
    const std::string next = std::to_string((cursor + 1) % kAttendSlots);
    storeKey::set(storeKey::kAttendCursor, next + "_" + next);
    // Built again: the claimed slot shows its check mark and none is open.
    closePopupsFrom(kAttendPopup);
    onDailyRewardClick();
    saveUserData(codes);
}
