// The unit info popup of the base page ("unitTrainLayer"): one soldier's
// figures with the buttons that act on it, as a hire offer (kind 0), an
// inventory soldier (1) or a deck soldier (2); and the soldier actions: to
// the deck and back, firing after a question, and finishing a stored upgrade
// for gems. Each action that changes a list writes both list strings at once
// and rebuilds the train popup, then shows the soldier again where it went.
#include <algorithm>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/ButtonLock.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "homebase/BattleHud.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

const Vec2 kDeckSpotFromBuilding(0, -200);
constexpr const char* kFireQuestionLayout = "MessageBox.csb";
constexpr const char* kFireQuestion = "fireQuestion";

// The record `wanted` of `list`, or the end.
template <class List>
auto findRecord(List& list, const UnitInfo* wanted) {
    // Compares addresses, not contents, so two soldiers of the same type and level are still told
    // apart. A record that has gone from the list gives the end, which callers must check before
    // they use the result.
    return std::find_if(list.begin(), list.end(), [wanted](const auto& r) { return r.get() == wanted; });
}

}  // namespace

// The tag was set when the card was made, so it is only good as long as the list has not changed
// since; the moves below rebuild the train popup for that reason. An index outside the list is
// logged and opens nothing.
void BattleHud::onUnitInDeckClick(Ref* card) {
    auto* node = dynamic_cast<Node*>(card);
    const int index = node ? node->getTag() : -1;
    if (index < 0 || index >= int(unitInfoListDeck.size())) {
        log("onUnitInDeckClick: card %d names no deck record", index);
        return;
    }
    // A plain pointer to a record the list owns. It stays good when the record moves to the other
    // list, as only the owning pointer moves, but not once the record is destroyed.
    selectedUnitInfo = unitInfoListDeck[index].get();
    showUnitTrainInfo(kDeckSoldier, selectedUnitInfo->unitType, selectedUnitInfo->level);
}

void BattleHud::onUnitInInventoryClick(Ref* card) {
    auto* node = dynamic_cast<Node*>(card);
    const int index = node ? node->getTag() : -1;
    if (index < 0 || index >= int(unitInfoListInventory.size())) {
        log("onUnitInInventoryClick: card %d names no inventory record", index);
        return;
    }
    selectedUnitInfo = unitInfoListInventory[index].get();
    showUnitTrainInfo(kInventorySoldier, selectedUnitInfo->unitType, selectedUnitInfo->level);
}

// Builds one popup for all three kinds: every button gets its handler, then `kind` decides which
// are visible and where they stand. The level is counted from 0 and shown one higher.
void BattleHud::showUnitTrainInfo(int kind, int unitType, int level) {
    // An info popup still open goes first, with whatever stands above it, so there is never a
    // second one under the same name for the lookups to confuse.
    if (getChildByName(kUnitInfoLayer)) closePopupsFrom(kUnitInfoLayer);
    Node* popup = ui::LayoutLoader::createNode(kUnitInfoLayout);
    if (!popup) {
        log("BattleHud: no layout \"%s\" for the unit info", kUnitInfoLayout);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    LanguageManager* lang = LanguageManager::getInstance();
    addChild(popup, kArmyPopupZOrder);
    popup->setName(kUnitInfoLayer);
    setAsPopup(popup);
    popup->setPositionX(size.width / 2 - popup->getContentSize().width / 2);
    popup->setTag(kind);
    for (const char* name : {"btnClose", "btnBlock"}) layout.onClick(popup, name, [this](Ref*) { closePopup(); });

    Node* mark = find(popup, "btnUpgrade");
    if (mark) mark->setVisible(false);
    // The layout's upgrade button is never shown here; only its place is used, for the one button
    // that matters most. Without it the place falls back to the origin.
    const Vec2 markAt = mark ? mark->getPosition() : Vec2();

    auto* hire = find<ui::Widget>(popup, "btnHire");
    if (hire) {
        hire->addClickEventListener([this](Ref* b) { onHireUnitClick(b); });
        hire->setVisible(kind == kHireOffer);
        layout.setText(hire, "lblTitle", "hire");
        layout.setPlainText(hire, "lblGold", std::to_string(getUnitUpgradePriceGold(unitType, level)));
        layout.setPlainText(hire, "lblTree", std::to_string(getUnitUpgradePriceTree(unitType, level)));
    }
    struct Action {
        const char* name;
        int kind;
        const char* title;
        void (BattleHud::*onClick)();
    };
    // Ties each button to the kind it is visible for: an inventory soldier can go to the deck or
    // be fired, a deck soldier can only be taken off it, and a hire offer shows none of the three.
    const Action kActions[] = {{"btnMoveToDeck", kInventorySoldier, "move to deck", &BattleHud::onMoveToDeckUnitClick},
                               {"btnRemoveFromDeck", kDeckSoldier, "remove from deck",
                                &BattleHud::onRemoveFromDeckUnitClick},
                               {"btnFire", kInventorySoldier, "fire", &BattleHud::onFireUnitClick}};
    for (const Action& action : kActions) {
        auto* button = find<ui::Widget>(popup, action.name);
        if (!button) continue;
        // Copied out because the table is local and gone by the time the button is pressed; the
        // listener must hold the member pointer itself and not refer to `action`.
        auto handler = action.onClick;
        button->addClickEventListener([this, handler](Ref*) { (this->*handler)(); });
        button->setVisible(kind == action.kind);
        layout.setText(button, "lblTitle", action.title);
    }
    if (auto* complete = find<ui::Widget>(popup, "btnComplete")) {
        complete->addClickEventListener([this](Ref* b) { onCompleteUnitTrainClick(b); });
        // Offered only for an inventory soldier whose upgrade is still running; there is nothing
        // to finish otherwise.
        complete->setVisible(kind == kInventorySoldier && selectedUnitInfo &&
                             selectedUnitInfo->unitState == Movable::kStateUpgrading);
        complete->setPosition(markAt);
        // Nothing writes this price: it is the layout's, read here once per popup.
        upgradeFinishPrice = layoutPrice(complete->getChildByName("lblCount"), "upgrade finish price");
    }
    for (const char* name : {"ndUpgradeTime", "ndUpgradeTimer", "lblAttackAdd", "lblHPAdd"})
        if (Node* node = find(popup, name)) node->setVisible(false);

    // The unit's name doubles as its language key, and the same name followed by " desc" is the
    // key of its description.
    const std::string unitName = gm->getUnitName(unitType);
    layout.setPlainText(popup, "lblHP", std::to_string(gm->getUnitHP(unitType, level)));
    layout.setPlainText(popup, "lblLevel", "Lv." + std::to_string(level + 1));
    layout.setPlainText(popup, "lblName", lang->getText(unitName));
    layout.setPlainText(popup, "lblDesc", lang->getText(unitName + " desc"));
    layout.setPlainText(popup, "lblAttack", std::to_string(gm->getUnitATT(unitType, level)));
    const int foodType = selectedUnitInfo ? selectedUnitInfo->unitType : unitType;
    layout.setPlainText(popup, "lblPopulation", std::to_string(gm->getFoodUseForUnit(foodType)));
    if (Node* back = find(popup, "imgIconBack"))
        if (Sprite* picture = world() ? world()->getSpriteForUnit(unitType) : nullptr) {
            popup->addChild(picture);
            picture->setPosition(back->getPosition());
        }

    // The main button takes the hidden upgrade button's place; an inventory soldier shows two.
    Node* move = find(popup, "btnMoveToDeck");
    Node* remove = find(popup, "btnRemoveFromDeck");
    Node* fire = find(popup, "btnFire");
    if (kind == kHireOffer && hire) hire->setPosition(markAt);
    if (kind == kInventorySoldier && move) {
        // The firing button must take the moving button's place before that one moves on to the
        // hire button's place. The other way round, both would end up on the hire button's place,
        // one over the other.
        if (fire) fire->setPosition(move->getPosition());
        if (hire) move->setPosition(hire->getPosition());
    }
    if (kind == kDeckSoldier && remove) remove->setPosition(markAt);

    oneSecCheckerForUI = 0;
    updateUI(0);  // last: the refresh may rebuild the popups
}

void BattleHud::onMoveToDeckUnitClick() {
    UnitInfo* record = selectedUnitInfo;
    auto at = findRecord(unitInfoListInventory, record);
    if (!record || at == unitInfoListInventory.end()) {
        log("onMoveToDeckUnitClick: the shown soldier is not in the inventory");
        return;
    }
    // Filling the deck exactly is allowed: with 27 of 30 food in use a soldier of 3 goes in, a
    // soldier of 4 is refused. The check comes before the lists are touched, so a refusal changes
    // nothing.
    if (getFoodInUse() + GameManager::getInstance()->getFoodUseForUnit(record->unitType) > getFoodMax()) {
        showInstanceMessage(LanguageManager::getInstance()->getText("not enough food"));
        return;
    }
    // Ownership is taken out of the slot before the slot is erased; erasing first would destroy
    // the soldier. `record` still points at the same object afterwards.
    std::unique_ptr<UnitInfo> moved = std::move(*at);
    unitInfoListInventory.erase(at);
    addUnitToDeck(std::move(moved));
    armyMoved();
    // The rebuild closes the info popup along with the train popup beneath it, so the soldier has
    // to be shown again after it, not before.
    onTrainClick();
    showUnitTrainInfo(kDeckSoldier, record->unitType, record->level);
}

// Takes ownership of the record and files it in one of the two lists on every path. The caller
// must already have taken it out of the inventory, or it would be listed twice. Saving is left to
// the caller.
void BattleHud::addUnitToDeck(std::unique_ptr<UnitInfo> owned) {
    UnitInfo* record = owned.get();
    HelloWorld* w = world();
    EnemyBase* figure = getUnitFromInfo(record);
    // Deck record i and figure i are one soldier: a record that makes no figure stays in the inventory.
    if (!figure || !w) {
        log("addUnitToDeck: unit type %d makes no figure; kept in the inventory", record->unitType);
        unitInfoListInventory.push_back(std::move(owned));
        return;
    }
    unitInfoListDeck.push_back(std::move(owned));
    updateUnitInfoInList();
    Movable* near = nullptr;
    // Looks for a barracks first and takes the castle only when there is none. With neither, the
    // figure and the record keep the position they came with.
    for (int wanted : {UnitType::kBarracks, UnitType::kCastle}) {
        for (EnemyBase* unit : w->heroArray)
            if (unit->unitType == wanted) {
                near = unit;
                break;
            }
        if (near) break;
    }
    if (near) {
        figure->setPosition(near->getPosition() + kDeckSpotFromBuilding);
        // The tile the base's reader takes back, until the tick records where the soldier stands.
        const Vec2 tile = w->getCoordinateFromPosition(figure->getPosition());
        record->x = tile.x;
        record->y = tile.y;
    }
    w->addUnit(figure, true);
    figure->stop();
    // The figure goes to the end of its list just as its record went to the end of
    // unitInfoListDeck, which keeps both at the same index.
    unitsDeck.pushBack(figure);
}

void BattleHud::onRemoveFromDeckUnitClick() {
    UnitInfo* record = selectedUnitInfo;
    auto at = findRecord(unitInfoListDeck, record);
    if (!record || at == unitInfoListDeck.end()) {
        log("onRemoveFromDeckUnitClick: the shown soldier is not on the deck");
        return;
    }
    // A full inventory refuses the soldier: with a maximum of 20, the 20th still fits and the 21st
    // does not.
    if (int(unitInfoListInventory.size()) >= inventoryCountMax) {
        showInstanceMessage(LanguageManager::getInstance()->getText("inventory full"));
        return;
    }
    // Worked out before either list is changed, because the same index finds the soldier's figure
    // in unitsDeck and `at` is no longer valid after the erase.
    const size_t index = size_t(at - unitInfoListDeck.begin());
    Movable* figure = index < unitsDeck.size() ? unitsDeck.at(index) : nullptr;
    if (figure) figure->retain();  // the list may hold its last reference
    if (figure) unitsDeck.erase(index);
    // The move leaves an empty pointer in the deck's slot, so the erase has to follow before
    // anything reads the list.
    unitInfoListInventory.push_back(std::move(*at));
    unitInfoListDeck.erase(at);
    armyMoved();
    onTrainClick();
    showUnitTrainInfo(kInventorySoldier, figure ? figure->unitType : record->unitType,
                      figure ? figure->level : record->level);
    if (figure) {
        // The figure leaves the world last, after its type and level have been read for the info
        // popup. The release then gives back the reference taken above; without it the figure
        // would never be freed.
        if (HelloWorld* w = world()) w->removeCharacter(dynamic_cast<EnemyBase*>(figure));
        figure->release();
    }
}

// The question opens over the info popup. "No" and a tap beside it close only the question, so the
// player is back at the soldier; nothing is removed before "Yes".
void BattleHud::onFireUnitClick() {
    Node* question = ui::LayoutLoader::createNode(kFireQuestionLayout);
    if (!question) {
        log("BattleHud: no layout \"%s\" for the fire question", kFireQuestionLayout);
        return;
    }
    addChild(question, kArmyPopupZOrder);
    question->setName(kFireQuestion);
    setAsPopup(question);
    const Size box = question->getContentSize();
    question->setPosition(Vec2(size.width / 2 - box.width / 2, size.height / 2 - box.height / 2));
    for (const char* name : {"btnBlock", "btnNo"}) layout.onClick(question, name, [this](Ref*) { closePopup(); });
    if (Node* no = find(question, "btnNo")) setLocalizedStringForChildLbl(no, "no");
    if (auto* yes = layout.onClick(question, "btnYes", [this](Ref*) { onConfirmFireClick(); }))
        setLocalizedStringForChildLbl(yes, "yes");
    layout.setText(question, "lblDescription", "fire ask");
}

void BattleHud::onConfirmFireClick() {
    auto at = findRecord(unitInfoListInventory, selectedUnitInfo);
    if (!selectedUnitInfo || at == unitInfoListInventory.end()) {
        log("onConfirmFireClick: the shown soldier is not in the inventory");
        closePopup();
        return;
    }
    unitInfoListInventory.erase(at);
    // The erase above destroyed the record. The pointer has to be cleared before onTrainClick,
    // whose refresh runs at once and could otherwise reach freed memory.
    selectedUnitInfo = nullptr;  // it is gone
    onTrainClick();
    // Firing does not go through armyMoved: the deck is unchanged, so only the inventory is
    // written, and it is sent right away instead of when the popup is left.
    updateInventorySaveData();
    std::vector<int> codes = {kInventoryField};
    saveUserData(codes);
}

void BattleHud::onCompleteUnitTrainClick(Ref* button) {
    buttonLock::lock(button);
    GameManager* gm = GameManager::getInstance();
    const int price = upgradeFinishPrice;
    // A price of -1 means the layout's label was refused by layoutPrice; the press then does
    // nothing, so no upgrade is finished for free.
    if (price < 0 || !selectedUnitInfo || selectedUnitInfo->unitState != Movable::kStateUpgrading) return;
    // Tested before the gems are taken, since the new end time below is read from the server's
    // clock.
    if (!hasServerTime(true)) return;
    if (gm->getGem() < price) {
        showInstanceMessage(LanguageManager::getInstance()->getText("not enough gems"));
        return;
    }
    gm->addGem(-price);
    // The upgrade is not completed here: its end is moved to the present and the state stays as it
    // is. A player with exactly the price can pay and is left with 0 gems.
    selectedUnitInfo->endTime = double(TolvaneServerManager::getInstance()->getCurrentTimeT());
    reopenUnitTrainInfo();
    std::vector<int> codes = {kGemField};
    saveUserData(codes);
}

// Only asks for the popup to be opened again and makes the next refresh due at once. The popup is
// not replaced inside this call, which runs from a press on one of its own buttons.
void BattleHud::reopenUnitTrainInfo() {
    oneSecCheckerForUI = 0;
    reopenUnitTrainInfoRequested = true;
}
