// Random unit draws on the draw tab of the train popup: one soldier for a
// rewarded video (6 hours apart), one for 100 gems (free once every 84,600
// seconds) or eleven for 1000, and "again" at 90 and 900. The drawn soldiers
// join the inventory at level 0 and drop into "ItemGet.csb" card by card.
// The same weighted draw fills the hire offer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "homebase/BattleHud.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "net/GameSharing.h"
#include "net/TolvaneServerManager.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

// The draw table, in the order of the draw tab's labels.
const std::vector<BattleHud::DrawSlot> kDrawTable = {
    {1, 60, "swordman"}, {2, 60, "archer"},   {3, 24, "catapult"},  {4, 10, "helicopter"},
    {25, 36, "goblin"},  {26, 2, "goblin bomb"}, {23, 14, "orc axe"}, {24, 14, "orc spear"},
    {27, 2, "troll"},    {31, 2, "zombie"},   {30, 2, "zombie"},    {40, 1, "wizard"}};
// Must equal the sum of the weights in kDrawTable. Both the dice in getRandomUnit and the
// percentages in onTrainGachaInfoClick divide by it, so a changed weight or a new row needs a new
// sum here.
constexpr int kWeightSum = 227;

// These are the tags of the draw tab's buttons. The "again" button does not use them: its tag is
// the number of soldiers drawn.
enum DrawKind : int { kVideoDraw = 0, kSingleDraw = 1, kElevenDraw = 2 };
constexpr int kElevenCount = 11;
constexpr int kSinglePrice = 100, kElevenPrice = 1000, kSingleAgainPrice = 90, kElevenAgainPrice = 900;
constexpr std::time_t kFreeDrawWait = 84600;
constexpr int kVideoDrawIndex = 12;
constexpr int kItemGetZOrder = 200;

// The reveal's geometry and timing.
constexpr int kRowPlaces = 5;
constexpr float kColumnGap = 130, kRowGap = 65, kRowsLift = 200;
// A card's fall lasts kDropStart plus kDropStep for each card before it. All cards start together
// and land one after the other; the delays below count from a card's landing.
constexpr float kDropStart = 0.5f, kDropStep = 0.2f;
constexpr float kFlashDelay = 0.3f, kFlashIn = 0.3f, kFlashHold = 0.5f, kFlashOut = 1.0f;
constexpr float kPictureDelay = 0.6f, kPictureIn = 0.3f;
constexpr float kAgainDelay = 1.1f, kAgainSlide = 0.3f, kAgainFromLeft = 700, kOkDelay = 2.1f, kOkIn = 0.3f;
constexpr int kAgainStartOpacity = 100;
constexpr float kButtonLockSeconds = 1.0f;

constexpr int kRateFontSize = 24;
const Color4B kRateColor(170, 170, 170, 255), kRateOutline(0, 0, 0, 255);

std::string text(const char* key) { return LanguageManager::getInstance()->getText(key); }

}  // namespace

const std::vector<BattleHud::DrawSlot>& BattleHud::drawTable() { return kDrawTable; }

// Membership in the draw table is the whole test, so a row added for the draws also makes its unit
// type an army soldier here.
bool BattleHud::isArmySoldier(int unitType) {
    for (const DrawSlot& slot : kDrawTable)
        if (slot.unitType == unitType) return true;
    return false;
}

// The dice becomes 1..227 and is used up slot by slot, so a slot of weight w wins for exactly w
// values. With r = 60 the first slot leaves 0 and gives type 1; r = 61 leaves 1, which is below
// the archer's 60 and gives type 2; r = 227 runs down to the last row, type 40. A randomSource is
// handed 227 and has to answer 0..226.
int BattleHud::getRandomUnit() {
    int r = (randomSource ? randomSource(kWeightSum) : std::rand() % kWeightSum) + 1;
    for (const DrawSlot& slot : kDrawTable) {
        if (r < slot.weight) return slot.unitType;
        r -= slot.weight;
        if (r == 0) return slot.unitType;
    }
    return kDrawTable[0].unitType;  // a dice outside 0..226
}

namespace {

// A draw of `count` soldiers for `price` gems: refused with a toast without the gems or the room (checked first when
// `roomFirst`); a single draw is free while its free time has come, which also waives the gem check when
// `freeWaivesGems`, and then starts the next wait. True when it drew.
bool drawSoldiers(BattleHud* hud, int count, int price, bool roomFirst, bool freeWaivesGems) {
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // Room is needed for the whole draw: with 5 places left an eleven draw is refused, not cut
    // short.
    const bool roomy = hud->inventoryCountMax - int(hud->unitInfoListInventory.size()) >= count;
    if (roomFirst && !roomy) {
        hud->showInstanceMessage(text("inventory full"));
        return false;
    }
    const bool mayBeFree = count == 1;
    // Only a single draw depends on the clock, because only it can be free. An eleven draw goes on
    // without server time and never uses `now`.
    if (mayBeFree && !hud->hasServerTime(true)) return false;
    const std::time_t now = server->getCurrentTimeT();
    const bool free = mayBeFree && server->getTimeTFromStr(storeKey::get(storeKey::kGachaNextFreeTime)) < now;
    // Without `freeWaivesGems` the player must own the price even for a draw that then costs
    // nothing.
    if (gm->getGem() < price && !(free && freeWaivesGems)) {
        hud->showInstanceMessage(text("not enough gems"));
        return false;
    }
    // Reached with no room only when `roomFirst` is false, so a player short of both gems and room
    // is told about the gems. Nothing has been charged up to here.
    if (!roomy) {
        hud->showInstanceMessage(text("inventory full"));
        return false;
    }
    // A draw costs either the free time or the gems, never both. The next wait counts from this
    // draw, not from the moment the free time came, so free draws that were not used do not pile
    // up.
    if (free)
        storeKey::set(storeKey::kGachaNextFreeTime, TolvaneServerManager::getStrFromTime(now + kFreeDrawWait));
    else
        gm->addGem(-price);
    std::vector<int> types;
    // Each soldier is rolled on its own, so one draw can hold the same type several times.
    for (int i = 0; i < count; ++i) types.push_back(hud->getRandomUnit());
    hud->showItemGetAndAddToBag(types);
    return true;
}

}  // namespace

// Single and eleven draws are paid and shown at once through drawSoldiers. The video draw only
// starts the video here; its soldier comes later through onUnitDrawVideoDone.
void BattleHud::onTrainGachaClick(Ref* button) {
    auto* node = dynamic_cast<Node*>(button);
    if (!node) return;
    switch (node->getTag()) {
        case kVideoDraw:
            // The grant comes when the video ends; it needs a place then.
            if (inventoryCountMax - int(unitInfoListInventory.size()) <= 0) {
                showInstanceMessage(text("inventory full"));
                return;
            }
            if (GameSharing::isVideoAvailable())
                GameManager::getInstance()->showVideo(kVideoDrawIndex);
            else
                showInstanceMessage(text("video not available"));
            break;
        case kSingleDraw:
            // A single draw checks the room first and, while free, needs no gems. The eleven draw
            // below checks the gems first and is never free.
            if (!drawSoldiers(this, 1, kSinglePrice, true, true)) return;
            break;
        case kElevenDraw:
            if (!drawSoldiers(this, kElevenCount, kElevenPrice, false, false)) return;
            break;
        default:
            log("onTrainGachaClick: button tag %d names no draw", node->getTag());
            return;
    }
    std::vector<int> codes = {kGemField};
    saveUserData(codes);
}

// Repeats the last draw at the lower price. A tag of 1 means one soldier, which includes the
// result of a video draw, so "again" after a video costs gems; any other tag draws eleven.
void BattleHud::onTrainGachaAgainClick(Ref* button) {
    auto* again = dynamic_cast<ui::Widget*>(button);
    if (!again) return;
    again->setEnabled(false);
    // The lock keeps a second tap from drawing twice. After a refusal the button stays and opens
    // again after a second; after a draw the popups are rebuilt, so `again` is not touched once
    // drawSoldiers has run.
    again->runAction(Sequence::create(DelayTime::create(kButtonLockSeconds),
                                      CallFunc::create([again] { GameManager::getInstance()->enableButton(again); })));
    // The gems are counted even when the free time has come.
    const bool drew = again->getTag() == 1 ? drawSoldiers(this, 1, kSingleAgainPrice, false, false)
                                           : drawSoldiers(this, kElevenCount, kElevenAgainPrice, false, false);
    if (!drew) return;
    std::vector<int> codes = {kGemField};
    saveUserData(codes);
}

void BattleHud::onUnitDrawVideoDone() {
    // A watched video always pays: the soldier joins even an inventory that has filled meanwhile.
    const std::time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
    showItemGetAndAddToBag({getRandomUnit()});
    // updateGacha counts the wait for the next video from this time.
    GameManager::getInstance()->saveTime(storeKey::kVideoGachaWatchedTime.name, now);
}

// Callers settle the price and the room beforehand: this method adds every type it is given
// without looking at the capacity. The records go in first and are saved at the end whatever the
// popup does, so a missing layout costs the player only the animation.
void BattleHud::showItemGetAndAddToBag(const std::vector<int>& types) {
    GameManager* gm = GameManager::getInstance();
    for (int type : types) {
        auto record = std::make_unique<UnitInfo>();
        record->unitType = type;
        unitInfoListInventory.push_back(std::move(record));
    }
    // The train popup is built again with everything above it (an earlier result too), on the draw tab.
    onTrainClick();
    if (Node* train = getChildByName(kTrainLayer))
        if (Node* tab2 = train->getChildByName("btnTab2")) onTrainTabClick(tab2);

    Node* popup = ui::LayoutLoader::createNode(kItemGetLayout);
    if (popup) {
        addChild(popup, kItemGetZOrder);
        setAsPopup(popup);
        popup->setName("itemGet");
        popup->setPositionX(size.width / 2 - popup->getContentSize().width / 2);
        Node* front = find(popup, "ndFront");
        Node* cardTemplate = front ? front->getChildByName("imgTemp") : nullptr;
        Node* flashTemplate = front ? front->getChildByName("imgWhiteCard") : nullptr;
        if (front) {
            // Cancels the popup's centring offset, so the card positions below can be measured
            // from the HUD's left edge. A popup at x = 200 puts this node at -200.
            front->setPositionX(-popup->getPositionX());
            gm->addLightStormEffect(front);
        }
        // Both templates must be widgets, since they are cloned for each card. If one is missing,
        // no cards are dealt, but the count and the buttons are still set up.
        auto* cardWidget = dynamic_cast<ui::Widget*>(cardTemplate);
        auto* flashWidget = dynamic_cast<ui::Widget*>(flashTemplate);
        const int n = int(types.size());
        if (front && cardWidget && flashWidget && n > 0) {
            const Size card = cardWidget->getContentSize(), flash = flashWidget->getContentSize();
            // Up to five cards fill one row. Eleven cards give places = 5 and rows = (11 + 4) / 5
            // = 3; three cards give places = 3 and one row. The n > 0 check above keeps the
            // divisor from being 0.
            const int places = n < kRowPlaces ? n : kRowPlaces;
            const int rows = (n + places - 1) / places;
            for (int i = 0; i < n; ++i) {
                const int row = i / places, column = i % places;
                // The last row may be short and is centred by its own count: with eleven cards it
                // holds 11 % 5 = 1, and that card lands in the middle. A remainder of 0 means the
                // row is full.
                const int inRow = (row == rows - 1 && n % places != 0) ? n % places : places;
                // One gap fewer than cards: five cards 100 wide take 5 * 230 - 130 = 1020.
                const float rowWidth = float(inRow) * (card.width + kColumnGap) - kColumnGap;
                const Vec2 at(size.width / 2 - rowWidth / 2 + float(column) * (card.width + kColumnGap) +
                                  card.width / 2,
                              size.height / 2 + kRowsLift - (flash.height + kColumnGap) * float(rows - 1) / 2 +
                                  float(row) * (card.height + kRowGap));
                // The first card lands after 0.5 s, the eleventh after 2.5 s.
                const float t = kDropStart + kDropStep * float(i);

                ui::Widget* dropped = cardWidget->clone();
                dropped->setName("imgCard" + std::to_string(i));
                front->addChild(dropped);
                // The card starts a full screen height above its place, and the back-out ease lets
                // it overshoot a little before it settles.
                dropped->setPosition(at + Vec2(0, size.height));
                dropped->runAction(EaseBackOut::create(MoveTo::create(t, at)));
                // The picture stays invisible until 0.6 s after the landing, when the flash has
                // just reached full strength, so it appears behind the flash. Without a world, or
                // a sprite for the type, the card falls without a picture.
                if (Sprite* picture = world() ? world()->getSpriteForUnit(types[i]) : nullptr) {
                    picture->setName("spt");
                    picture->setPosition(Vec2(card.width / 2, card.height / 2));
                    dropped->addChild(picture);
                    picture->setOpacity(0);
                    picture->runAction(
                        Sequence::create(DelayTime::create(t + kPictureDelay), FadeIn::create(kPictureIn)));
                    // The first child is hidden and faded in with the same timing, so that it does
                    // not show on the card before its parent does.
                    if (!picture->getChildren().empty()) {
                        Node* first = picture->getChildren().at(0);
                        first->setOpacity(0);
                        first->runAction(
                            Sequence::create(DelayTime::create(t + kPictureDelay), FadeIn::create(kPictureIn)));
                    }
                }
                if (Node* label = dropped->getChildByName("lbl"))
                    label->runAction(Sequence::create(DelayTime::create(t + kFlashDelay), FadeOut::create(kFlashOut)));

                ui::Widget* white = flashWidget->clone();
                white->setName("imgFlash" + std::to_string(i));
                // Added after its card at the same depth, so the flash is drawn over it.
                front->addChild(white);
                white->setPosition(at);
                white->setOpacity(0);
                // Counted from the landing, the flash starts at 0.3 s, is full at 0.6 s, begins to
                // fade at 1.1 s and is gone at 2.1 s.
                white->runAction(Sequence::create(DelayTime::create(t + kFlashDelay), FadeIn::create(kFlashIn),
                                                  DelayTime::create(kFlashHold), FadeOut::create(kFlashOut)));
                // A shake of 0.2 s a round. The turns of 5, -10 and 5 degrees add up to 0, so the
                // flash does not drift however often it repeats.
                white->runAction(RepeatForever::create(Sequence::create(
                    RotateBy::create(0.05f, 5), RotateBy::create(0.1f, -10), RotateBy::create(0.05f, 5))));
            }
        }
        // One step past the last landing: 0.7 s for one card, 2.7 s for eleven. "Again" then comes
        // in at 3.8 s and "ok" at 4.8 s for eleven cards, after the last flash has ended at 4.6 s.
        const float last = kDropStart + kDropStep * float(n);
        layout.setPlainText(popup, "lblPickCount", "x" + std::to_string(n));
        if (auto* again = find<ui::Widget>(popup, "btnAgain")) {
            // onTrainGachaAgainClick reads this count to choose the size and price of the next
            // draw.
            again->setTag(n);
            again->addClickEventListener([this](Ref* b) { onTrainGachaAgainClick(b); });
            setLocalizedStringForChildLbl(again, "again");
            layout.setPlainText(again, "lblPrice", n == 1 ? std::to_string(kSingleAgainPrice)
                                                           : std::to_string(kElevenAgainPrice));
            // The layout's own position is the target; the button is moved 700 to the left, half
            // transparent, and slides back to it.
            const Vec2 place = again->getPosition();
            again->setPosition(place - Vec2(kAgainFromLeft, 0));
            again->setOpacity(kAgainStartOpacity);
            again->runAction(Sequence::create(DelayTime::create(last + kAgainDelay),
                                              Spawn::create(MoveTo::create(kAgainSlide, place),
                                                            FadeIn::create(kAgainSlide))));
        }
        if (auto* ok = find<ui::Widget>(popup, "btnOk")) {
            ok->addClickEventListener([this](Ref*) { closePopup(); });
            ok->setOpacity(0);
            ok->runAction(Sequence::create(DelayTime::create(last + kOkDelay), FadeIn::create(kOkIn)));
        }
        // The templates go only after all clones are made; left in place they would show as a
        // spare card and flash.
        if (cardTemplate) cardTemplate->removeFromParent();
        if (flashTemplate) flashTemplate->removeFromParent();
    } else {
        log("BattleHud: no layout \"%s\" for the draw's cards", kItemGetLayout);
    }

    // The inventory text is stored before the server save is asked for, with or without a popup.
    updateInventorySaveData();
    std::vector<int> codes = {kGoldField, kTreeField, kGemField, kInventoryField, kHireOfferField};
    saveUserData(codes);
}

// Writes each type's chance under its label on the draw tab. Label "lbl0" belongs to the first row
// of kDrawTable and so on, so the table's order must follow the layout. Type 1 shows 60 * 100 /
// 227 = 26.43%, the wizard 0.44%.
void BattleHud::onTrainGachaInfoClick() {
    Node* popup = getChildByName(kTrainLayer);
    Node* gacha = popup ? popup->getChildByName("ndGacha") : nullptr;
    if (!gacha) return;
    for (int i = 0; i < int(kDrawTable.size()); ++i) {
        Node* label = find(gacha, "lbl" + std::to_string(i));
        if (!label) continue;
        // An earlier rate is taken off first, so repeated taps do not stack labels.
        label->removeChildByName("drawRate");
        char rate[32];
        std::snprintf(rate, sizeof rate, "(%.2f%%)", double(kDrawTable[i].weight) * 100.0 / kWeightSum);
        Label* line = Label::createWithTTF(rate, "BMDOHYEON.ttf", kRateFontSize);
        if (!line) continue;
        line->setName("drawRate");
        line->setTextColor(kRateColor);
        line->enableOutline(kRateOutline, 3);
        line->setPosition(Vec2(label->getContentSize().width / 2, 0));
        label->addChild(line);
    }
}

// Refreshes the video and single draw buttons for the time `now`; it does nothing while the draw
// tab is hidden. It only reads the stored times: the draws themselves write them.
void BattleHud::updateGacha(Node* trainLayer, std::time_t now) {
    Node* gacha = trainLayer->getChildByName("ndGacha");
    if (!gacha || !gacha->isVisible()) return;
    GameManager* gm = GameManager::getInstance();
    const std::time_t watched = gm->getSavedTime(storeKey::kVideoGachaWatchedTime.name);
    // The wait must be fully over. With a wait of 21600 s and a video watched 1000 s ago, 20600 s
    // are left, which is 5 h 43 min 20 s.
    const bool videoReady = now - watched > videoGachaWaitForNextVideoTime;
    if (auto* video = dynamic_cast<ui::Widget*>(gacha->getChildByName("btn0"))) {
        LayoutLookup::setNodeText(video->getChildByName("lbl"),
                                  videoReady ? "READY"
                                             : gm->getTimeLeftInStringHMS(
                                                   int(videoGachaWaitForNextVideoTime - (now - watched))));
        // Set on every refresh, so the button opens by itself once the wait is over.
        video->setEnabled(videoReady);
        if (Node* dot = video->getChildByName("imgRedDot")) dot->setVisible(videoReady);
    }
    const std::time_t nextFree =
        TolvaneServerManager::getInstance()->getTimeTFromStr(storeKey::get(storeKey::kGachaNextFreeTime));
    const bool free = nextFree <= now;
    if (Node* single = gacha->getChildByName("btn1")) {
        if (Node* dot = single->getChildByName("imgRedDot")) dot->setVisible(free);
        // Only the text changes between free and the price. The button is not disabled during the
        // wait, because the draw can still be bought.
        LayoutLookup::setNodeText(single->getChildByName("lbl"), free ? text("free") : std::to_string(kSinglePrice));
        if (Node* left = single->getChildByName("lblTimeLeft")) {
            // The countdown is written only while nextFree lies after `now`, so the time left is
            // above 0.
            left->setVisible(!free);
            if (!free)
                LayoutLookup::setNodeText(left, text("next free pick") + ": " +
                                                    gm->getTimeLeftInStringHMS(int(nextFree - now)));
        }
    }
}
