// Hiring on the units tab of the train popup: three offered soldiers, each
// hired once for the level-0 price of its type, renewed once per UTC day
// number (days since 1970 on the server clock) and on demand for gems. The
// offer ("KEY_SEARCH_UNITS") and its hired marks ("KEY_SEARCH_STATE") are
// stored and go to the server as field 7; a hire sends its save at once.
#include <cstdio>
#include <cstdlib>

#include "homebase/BattleHud.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace engine;

namespace {

constexpr int kSlots = 3;
constexpr std::time_t kDaySeconds = 86400;
// The 64 bytes suffice for any three 32-bit ints: at most 11 characters each, two commas and the
// terminator make 36.
std::string offerText(const int types[kSlots]) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d", types[0], types[1], types[2]);
    return text;
}

}  // namespace

// Gives the stored offer, or draws and stores a new one when either text is damaged. On return
// there are three types and exactly three marks, which is why callers index hired without a check.
void BattleHud::readHireOffer(int types[3], std::string& hired) {
    const std::string stored = storeKey::get(storeKey::kSearchUnits);
    hired = storeKey::get(storeKey::kSearchState);
    int count = 0;
    bool good = true;
    for (const Value& piece : GameManager::split(stored, ",")) {
        const std::string& text = piece.asString();
        char* end = nullptr;
        const long type = std::strtol(text.c_str(), &end, 10);
        // The count is tested first, so a fourth piece stops the loop before it could be written
        // past the array. Types filled in before a failure are overwritten by the new draw.
        if (count >= kSlots || text.empty() || *end != '\0' || !isArmySoldier(int(type))) {
            good = false;
            break;
        }
        types[count++] = int(type);
    }
    good = good && count == kSlots && hired.size() == kSlots;
    for (char mark : hired) good = good && (mark == '0' || mark == '1');
    if (good) return;
    log("BattleHud: the stored hire offer \"%s\" / \"%s\" is damaged; a new one is drawn", stored.c_str(),
        hired.c_str());
    for (int i = 0; i < kSlots; ++i) types[i] = getRandomUnit();
    hired = "000";
    // Stored at once, so the next read returns the same three soldiers instead of drawing again.
    storeKey::set(storeKey::kSearchUnits, offerText(types));
    storeKey::set(storeKey::kSearchState, hired);
}

// Draws three new types and clears the hired marks, so slots already used can be hired from again.
// It sends nothing itself. The popup is rebuilt at the end, so callers should not use its nodes
// afterwards.
void BattleHud::refreshSearchState() {
    int types[kSlots];
    for (int& type : types) type = getRandomUnit();
    storeKey::set(storeKey::kSearchUnits, offerText(types));
    storeKey::set(storeKey::kSearchState, std::string("000"));
    onTrainClick();  // every tab shows the new offer
}

void BattleHud::updateSearchState() {
    Node* popup = getChildByName(kTrainLayer);
    Node* units = popup ? popup->getChildByName("ndUnits") : nullptr;
    if (!units) return;
    int types[kSlots];
    std::string hired;
    readHireOffer(types, hired);
    for (int i = 0; i < kSlots; ++i) {
        Node* slot = find(units, "btnHire" + std::to_string(i));
        if (!slot) continue;
        // Picture and hired tag are made anew on each call, so the old ones must go or they would
        // pile up.
        slot->removeAllChildren();
        const Vec2 middle(slot->getContentSize().width / 2, slot->getContentSize().height / 2);
        if (Sprite* picture = world() ? world()->getSpriteForUnit(types[i]) : nullptr) {
            picture->setPosition(middle);
            slot->addChild(picture);
        }
        if (hired[i] == '1')
            if (Sprite* tag = Sprite::create("tagHired.png")) {
                tag->setName("sptHired");
                tag->setPosition(middle);
                slot->addChild(tag, 1);
            }
    }
}

void BattleHud::onHireClick(Ref* button) {
    auto* node = dynamic_cast<Node*>(button);
    const int slot = node ? node->getTag() : -1;
    if (slot < 0 || slot >= kSlots) {
        log("onHireClick: button tag %d names no hire slot", slot);
        return;
    }
    // Remembered for onHireUnitClick, which hires from this slot after the player confirms.
    hireIndex = slot;
    int types[kSlots];
    std::string hired;
    readHireOffer(types, hired);
    if (hired[slot] == '1') {
        showInstanceMessage(LanguageManager::getInstance()->getText("already hired"));
        return;
    }
    // hireOffer owns this temporary record and selectedUnitInfo merely points at it, so the
    // selection is set again right after the old record is replaced.
    hireOffer = std::make_unique<UnitInfo>();
    hireOffer->unitType = types[slot];
    selectedUnitInfo = hireOffer.get();
    showUnitTrainInfo(kHireOffer, types[slot], 0);
}

// Reads the offer again, checks mark, gold, lumber and room, and only then changes anything, so a
// refused hire costs nothing and leaves the offer open for another try.
void BattleHud::onHireUnitClick(Ref*) {
    GameManager* gm = GameManager::getInstance();
    LanguageManager* lang = LanguageManager::getInstance();
    if (!hireOffer || hireIndex < 0 || hireIndex >= kSlots) return;
    int types[kSlots];
    std::string hired;
    readHireOffer(types, hired);
    // The offer may have been renewed since the popup opened: the slot's soldier of now is hired.
    if (hired[hireIndex] == '1') {
        showInstanceMessage(lang->getText("already hired"));
        return;
    }
    const int type = types[hireIndex];
    // Priced from the table, whatever the labels say.
    const int gold = getUnitUpgradePriceGold(type, 0), lumber = getUnitUpgradePriceTree(type, 0);
    if (gold > gm->getCoin()) {
        showInstanceMessage(lang->getText("not enough gold"));
        return;
    }
    if (lumber > gm->getTree()) {
        showInstanceMessage(lang->getText("not enough lumber"));
        return;
    }
    if (int(unitInfoListInventory.size()) >= inventoryCountMax) {
        showInstanceMessage(lang->getText("inventory full"));
        return;
    }
    hired[hireIndex] = '1';
    storeKey::set(storeKey::kSearchState, hired);
    gm->addCoin(-gold);
    gm->addTree(-lumber);
    // Moving the pointer keeps the record at its address, so selectedUnitInfo stays valid while
    // ownership passes to the inventory. It also empties hireOffer, so a second click returns at
    // the first check.
    std::unique_ptr<UnitInfo> soldier = std::move(hireOffer);
    // The record was made when the popup opened; its type is set again because the offer may have
    // changed, and the price was taken from the current one.
    soldier->unitType = type;
    soldier->level = 0;
    soldier->unitState = Movable::kStateNormal;
    selectedUnitInfo = soldier.get();
    unitInfoListInventory.push_back(std::move(soldier));
    onTrainClick();
    if (selectedUnitInfo) showUnitTrainInfo(kInventorySoldier, type, 0);
    updateInventorySaveData();
    // Payment, soldier and hired mark go out in one save, so the server does not get one without
    // the others.
    std::vector<int> codes = {kGoldField, kTreeField, kInventoryField, kHireOfferField};
    saveUserData(codes);
}

void BattleHud::onRefreshHireClick() {
    GameManager* gm = GameManager::getInstance();
    const int price = hireRenewalPrice;
    if (price < 0) return;  // the layout states no price: logged when the tab was built
    // A balance equal to the price is enough. The gems are taken before the new offer is drawn,
    // and the save afterwards covers both.
    if (gm->getGem() < price) {
        showInstanceMessage(LanguageManager::getInstance()->getText("not enough gems"));
        return;
    }
    gm->addGem(-price);
    refreshSearchState();
    std::vector<int> codes = {kGemField, kHireOfferField};
    saveUserData(codes);
}

// Expects a valid trainLayer and does nothing while the units tab is hidden, so a daily renewal
// waits until the tab is seen.
void BattleHud::updateTrainLayer3(Node* trainLayer, std::time_t now, int secondsToMidnight) {
    Node* units = trainLayer->getChildByName("ndUnits");
    if (!units || !units->isVisible()) return;
    GameManager* gm = GameManager::getInstance();
    LanguageManager* lang = LanguageManager::getInstance();
    if (auto* description = dynamic_cast<ui::Text*>(units->getChildByName("lblHireDescription")))
        lang->setLocalizedStringNotKey(description, lang->getText("new soldiers") + " (" +
                                                        gm->getTimeLeftInString(secondsToMidnight) + ")");
    // Whole days since 1970: 172805 / 86400 gives day 2, and the number steps at midnight UTC. The
    // comparison is for a different day, not a later one, so a clock that moves back also renews
    // the offer.
    const int day = static_cast<int>(now / kDaySeconds);
    if (storeKey::get(storeKey::kLastHireRefreshDay) != day) {
        // Stored before the refresh, so the rebuilt popup finds today's number and does not draw a
        // second offer.
        storeKey::set(storeKey::kLastHireRefreshDay, day);
        refreshSearchState();  // builds the popup again
        // The rebuild may have replaced the nodes held in units, so nothing below may touch them
        // in this call.
        return;
    }
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // A chest counts as free from the very second its stored time is reached. One free chest of
    // the two is enough to light the red dot.
    const bool woodFree = server->getTimeTFromStr(storeKey::get(storeKey::kWoodChestNextFree)) <= now;
    const bool goldFree = server->getTimeTFromStr(storeKey::get(storeKey::kGoldChestNextFree)) <= now;
    Node* hero = units->getChildByName("btnHero");
    if (Node* dot = hero ? hero->getChildByName("imgRedDot") : nullptr) dot->setVisible(woodFree || goldFree);
}
