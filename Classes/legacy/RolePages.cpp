/*
 * Opens the role-playing pages from their layout files, fills in their texts, and moves the
 * selection on whichever page is open. Opening a page stores its root node in a member, and the
 * d-pad code takes a non-null member to mean that the page is open. A press goes through press and
 * step, which ask GameManager for the neighbour of the selected node and pass it to that page's
 * select method. The transport popup runs on a timer, and a chosen insurance plan is paid from a
 * callback after its blink, so both look at the current state again when they fire.
 */
#include "legacy/RolePages.h"

#include <climits>
#include <cstdio>
#include <iterator>

#include "actions/Actions.h"
#include "base/Log.h"
#include "base/Value.h"
#include "battle/ItemSheets.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "legacy/Inventory.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// The timer is scheduled and stopped by this name, so both calls must use the same key.
constexpr const char* kTransportKey = "showGoToNPCProgress";

// Gems for a waiting time: the divisor of the first row whose bound the minutes stay below.
struct GemStep {
    int minutesBelow;
    float divisor;
};
// The rows must stay in ascending order, because the search stops at the first match. The bound
// itself belongs to the next row: 59 minutes divide by 3, 60 minutes by 4.
constexpr GemStep kGemSteps[] = {{60, 3.0f},    {120, 4.0f},   {180, 4.39f},  {240, 4.71f},  {360, 5.0f},
                                 {480, 5.1f},   {720, 5.33f},  {1440, 5.54f}, {2880, 7.51f}, {4320, 8.52f},
                                 {5760, 9.1f},  {7200, 9.56f}, {8640, 9.8f}};
// Used from 8640 minutes up, where no row matches.
constexpr float kLongestDivisor = 10.1f;
constexpr int kGemsAdded = 2;

// Combining time by rank: the first ranks take minutes, the middle ones hours, the rest days.
constexpr int kLastMinuteRank = 5, kLastHourRank = 17;
// These are long long, like the widened rank, so that a huge rank times 1440 does not overflow
// before it is clamped.
constexpr long long kMinutesPerRank = 5, kMinutesPerHour = 60, kMinutesPerDay = 60 * 24;

}  // namespace

// The cast gives null both for a missing node and for a node of another widget type, so callers
// need only one check.
ui::Text* RolePages::textNamed(Node* root, const std::string& name) {
    return dynamic_cast<ui::Text*>(findNamed(root, name));
}

// The pattern must hold exactly one int conversion. Results longer than 63 characters are cut off
// by snprintf.
std::string RolePages::numbered(const char* pattern, int number) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

std::string RolePages::tipText(const char* a, const char* b) {
    return "A." + textOf(a) + "   B." + textOf(b);
}

// ---------------------------------------------------------------- the alchemy room

void RolePages::showAlchyShop() {
    Node* page = loadItemPage("AlchyShop.csb", kPageZOrder);
    // Leaving before the world is paused means that a page that fails to load does not stop the
    // game behind it.
    if (!page) return;
    pausePageWorld();
    alchyShopLayer = page;
    LanguageManager* language = LanguageManager::getInstance();
    ropeAround(findNamed(page, "imgBack"));
    const std::pair<const char*, const char*> titles[] = {{"lblTitle", "alchy room"},
                                                          {"lblFeeTitle", "fee"},
                                                          {"lblDescriptionTitle", "description"},
                                                          {"lblDescription", "alchy description"}};
    for (const auto& [name, key] : titles)
        if (ui::Text* text = textNamed(page, name)) language->setLocalizedString(text, key);
    setNodeText(findNamed(page, "lblIngredient"), textOf("ingredient"));
    setNodeText(findNamed(page, "lblResult"), textOf("result"));
    // The gold is read once, on opening; nothing in this method keeps the label up to date
    // afterwards.
    setNodeText(findNamed(page, "lblCoin"), std::to_string(GameManager::getInstance()->getCoin()));
    changeCoinToAnimation(findNamed(page, "sptCoin"));
    changeCoinToAnimation(findNamed(page, "sptCoinFee"));
    setNodeText(findNamed(page, "lblTip"), tipText("combine", "cancel"));
    // Runs last, so an override finds the page member set and the fixed texts in place.
    updateAlchyShop();
}

// The quotient is cut down to a whole number before the fixed part is added: 100 minutes fall in
// the second row, 100 / 4 = 25, and 25 + 2 makes 27 gems.
int RolePages::getGemForMinute(int minutes) {
    float divisor = kLongestDivisor;
    for (const GemStep& step : kGemSteps) {
        if (minutes < step.minutesBelow) {
            divisor = step.divisor;
            break;
        }
    }
    const int gems = static_cast<int>(static_cast<float>(minutes) / divisor) + kGemsAdded;
    // Only negative minutes reach the lower limit: -6 / 3 + 2 is 0 and becomes 1, while 0 minutes
    // already cost 2.
    return gems <= 0 ? 1 : gems;
}

// The three stretches are counted from their own start: rank 5 takes 5 * 5 + 1 = 26 minutes, rank
// 6 one hour, rank 17 twelve hours (720), and rank 18 one day (1440).
int RolePages::getAlchyWeaponCombineMinutes(int level) {
    const long long rank = level;
    long long minutes;
    if (rank <= kLastMinuteRank)
        minutes = rank * kMinutesPerRank + 1;
    else if (rank <= kLastHourRank)
        minutes = (rank - kLastMinuteRank) * kMinutesPerHour;
    else
        minutes = (rank - kLastHourRank) * kMinutesPerDay;
    // A rank from a data file may be any int: the time stays within the int range.
    return static_cast<int>(minutes > INT_MAX ? INT_MAX : minutes < INT_MIN ? INT_MIN : minutes);
}

// ---------------------------------------------------------------- the doctor

void RolePages::showDoctorShop() {
    Node* page = loadItemPage("DoctorShop.csb", kPageZOrder);
    if (!page) return;
    pausePageWorld();
    doctorShopLayer = page;
    ropeAround(findNamed(page, "imgBack"));
    if (ui::Text* title = textNamed(page, "lblTitle")) LanguageManager::getInstance()->setLocalizedString(title, "evolution");
    setNodeText(findNamed(page, "lblCoin"), std::to_string(GameManager::getInstance()->getCoin()));
    changeCoinToAnimation(findNamed(page, "sptCoin"));
    // Only the fee's coin is scaled; the coin beside the player's gold keeps its size.
    if (Sprite* coin = changeCoinToAnimation(findNamed(page, "sptCoinFee"))) coin->setScale(kDoctorCoinScale);
    if (ui::Text* tip = textNamed(page, "lblTip")) {
        tip->setTextVerticalAlignment(TextVAlignment::BOTTOM);
        // The widget must stop fitting itself to its text first, or the fixed box set next and the
        // bottom alignment would have no effect.
        tip->ignoreContentAdaptWithSize(false);
        tip->setContentSize(Size(635, 46));
        tip->setString(tipText("evolution", "cancel"));
        // Two blinks a second, repeated for as long as the label exists.
        tip->runAction(RepeatForever::create(Blink::create(1.0f, 2)));
    }
    setNodeText(findNamed(page, "lblIngredient"), textOf("ingredient"));
    updateDoctorShop();
    // Starting on the first slot gives the d-pad a node to move from and fills in the item name.
    selectDoctorShopItem(findNamed(page, "btnSlot0"));
}

void RolePages::selectDoctorShopItem(Node* button) {
    if (!button) return;
    selectedDoctorShopItem = button;
    // The position is copied unchanged, so the frame and the buttons need parents with the same
    // coordinate space.
    if (Node* frame = findNamed(doctorShopLayer, "sptSelect")) frame->setPosition(button->getPosition());
    const int index = button->getTag();
    // The button's tag is the ingredient's index, 0 to 3; any other tag shows no name. The tier
    // and its row are read afresh on each selection, so the name follows a changed tier.
    const std::string name =
        index >= 0 && index < kDoctorIngredients ? readEvolution(storedTier()).ingredient[index] : std::string();
    // An empty slot clears the label instead of looking up an empty language key.
    setNodeText(findNamed(doctorShopLayer, "lblItemName"), name.empty() ? "" : textOf(name));
}

int RolePages::storedTier() {
    // The engine's number reading: no number is 0, a number past the int range the nearest int.
    return Value(storeKey::get(storeKey::kHeroTier, 0)).asInt();
}

// Returns a filled copy, so later changes to the stored tier do not touch it. The sheet's row key
// is the tier in decimal text.
RolePages::Evolution RolePages::readEvolution(int tier) const {
    Evolution evolution;
    evolution.tier = tier;
    evolution.row = std::to_string(tier);
    const ItemSheets* sheets = itemSheets();
    // Without sheets only the tier and row are set; the numbers stay 0 and the texts empty.
    if (!sheets) return evolution;
    // Captures the result by reference and reads its row on each call, so the row has to be set
    // before the first lookup.
    auto stat = [&](const std::string& column) { return sheets->getEvolutionStat(evolution.row, column); };
    evolution.maxLevelText = stat("max level");
    evolution.maxLevel = Value(evolution.maxLevelText).asInt();
    // The evolution fee is kept in the column called "bug".
    evolution.feeText = stat("bug");
    evolution.fee = Value(evolution.feeText).asInt();
    // The columns are numbered from 0: "ingredient 0" with "ingredient 0 count", up to "ingredient
    // 3".
    for (int i = 0; i < kDoctorIngredients; ++i) {
        evolution.ingredient[i] = stat(numbered("ingredient %d", i));
        evolution.countText[i] = stat(numbered("ingredient %d count", i));
        evolution.count[i] = Value(evolution.countText[i]).asInt();
    }
    return evolution;
}

// Only checks and takes nothing. The conditions are tested in a fixed order, so a player short of
// both gold and ingredients is told about the gold.
const char* RolePages::missingForEvolution(const Evolution& evolution) const {
    // Holding exactly the fee is enough.
    if (GameManager::getInstance()->getCoin() < evolution.fee) return "not enough money";
    if (ItemSheets::getHeroLevel(0) < evolution.maxLevel) return "need to reach max level";
    for (int i = 0; i < kDoctorIngredients; ++i) {
        const std::string& name = evolution.ingredient[i];
        // Without an inventory the count held is 0, so a named ingredient with a positive count is
        // reported as missing.
        const int held = inventory && !name.empty() ? inventory->getTotalItemCount(name) : 0;
        // A slot without a name asks for nothing, whatever its count says.
        if (!name.empty() && held < evolution.count[i]) return "not enough ingredient";
    }
    return nullptr;
}

// ---------------------------------------------------------------- the transport popup

void RolePages::showGoToNPC() {
    Node* page = loadItemPage("MoveToNPC.csb", transportZOrder());
    if (!page) return;
    goToNPCLayer = page;
    // The weak pointer lets the timer notice that the page is gone, which the plain pointer above
    // cannot tell it.
    transportPage = page;
    // The tag is the progress counter, so each opening starts again from 0.
    page->setTag(0);
    ropeAround(findNamed(page, "imgBack"));
    const std::pair<const char*, std::string> lines[] = {
        {"lbl0", textOf("transporting")}, {"lbl1", "0%"}, {"lbl2", textOf("please wait")}};
    for (const auto& [name, text] : lines)
        if (Label* label = changeTextWithLabel(textNamed(page, name), 0)) label->setString(text);
    // The timer belongs to the host, not to the page, and may outlive the page. A hundred ticks of
    // 0.09 s take about 9 s.
    itemHost()->schedule([this](float dt) { showGoToNPCProgress(dt); }, kTransportTickSeconds, kTransportKey);
}

void RolePages::showGoToNPCProgress(float) {
    Node* page = transportPage.get();
    // The page was closed before reaching 100, so the timer stops itself here.
    if (!page) {
        itemHost()->unschedule(kTransportKey);
        return;
    }
    const int percent = page->getTag() + 1;
    page->setTag(percent);
    setNodeText(findNamed(page, "lbl1"), numbered("%d%%", percent));
    // At 100 the percentage just written is replaced within the same call, so the last one the
    // player sees is 99%.
    if (percent < kFullPercent) return;
    // Without this the next tick would write 101% over the closing text.
    itemHost()->unschedule(kTransportKey);
    setNodeText(findNamed(page, "lbl0"), textOf("transported"));
    setNodeText(findNamed(page, "lbl1"), textOf("press a"));
    setNodeText(findNamed(page, "lbl2"), "");
}

// ---------------------------------------------------------------- the insurance plans

void RolePages::selectPeterInsurancePlan(int index) {
    Node* plan = findNamed(peterShopLayer, numbered("lblOption%d", index));
    if (!plan) return;
    // The first choice of a plan only moves the cursor; choosing the same plan again goes on to
    // confirm it. This test comes before the pending check, so the cursor can still move while a
    // plan blinks.
    if (plan != selectedPeterItem) {
        if (Node* cursor = findNamed(peterShopLayer, "sptCursor")) cursor->setPositionY(plan->getPositionY());
        selectedPeterItem = plan;
        return;
    }
    if (isPlanPaymentPending) {
        log("RolePages::selectPeterInsurancePlan: plan %d is being paid; confirm ignored", index);
        return;
    }
    // Checked before the blink so that a player short of gems is told at once. The free plan skips
    // it.
    if (index == kGemPlan && GameManager::getInstance()->getGem() < kGemPlanPrice) {
        showItemToast(textOf("not enough gem"));
        return;
    }
    // Set before the blink starts and cleared in onConfirmInsurancePlan, so further confirmations
    // in between start no second payment.
    isPlanPaymentPending = true;
    plan->runAction(Sequence::create(Blink::create(kPlanBlinkSeconds, 2),
                                     CallFunc::create([this, plan] { onConfirmInsurancePlan(plan); })));
}

// The tag is turned back into the number in the label's name, so "lblOption1" must carry tag 1. A
// null from the d-pad's search fails the cast and does nothing.
void RolePages::onChoosedInsurancePlan(Ref* plan) {
    if (auto* node = dynamic_cast<Node*>(plan)) selectPeterInsurancePlan(node->getTag());
}

void RolePages::onConfirmInsurancePlan(Ref* plan) {
    // Cleared before any return, so a plan can be confirmed again even when nothing was paid.
    isPlanPaymentPending = false;
    auto* node = dynamic_cast<Node*>(plan);
    if (!node || node->getTag() != kGemPlan) return;
    GameManager* gm = GameManager::getInstance();
    // The gems may have gone while the plan blinked.
    if (gm->getGem() < kGemPlanPrice) {
        showItemToast(textOf("not enough gem"));
        return;
    }
    gm->addGem(-kGemPlanPrice);
    setNodeText(findNamed(peterShopLayer, "lblGemCount"), std::to_string(gm->getGem()));
}

// ---------------------------------------------------------------- the d-pad

void RolePages::onLeftPress() {
    // The insurance page and the three-option dialog are left out, as their options are stacked
    // vertically. When several listed pages are open, the earlier one takes the step.
    static constexpr Page kOrder[] = {kSamPage, kShopPage, kInventoryPage, kDoctorPage, kMenuPage};
    press(kOrder, std::size(kOrder), &GameManager::findLeft, true);
}

void RolePages::onRightPress() {
    static constexpr Page kOrder[] = {kSamPage, kShopPage, kDoctorPage, kInventoryPage, kMenuPage};
    press(kOrder, std::size(kOrder), &GameManager::findRight, true);
}

void RolePages::onUpPress() {
    // The doctor page is in neither vertical order, so its selection moves only left and right.
    static constexpr Page kOrder[] = {kAbcPage, kSamPage, kPeterPage, kShopPage, kInventoryPage, kMenuPage};
    press(kOrder, std::size(kOrder), &GameManager::findUp, false);
}

void RolePages::onDownPress() {
    static constexpr Page kOrder[] = {kAbcPage, kPeterPage, kSamPage, kShopPage, kInventoryPage, kMenuPage};
    press(kOrder, std::size(kOrder), &GameManager::findDown, false);
}

void RolePages::press(const Page* order, int count, Finder find, bool sideways) {
    if (!isCursorReadyToMove) return;
    // Cleared even if no page takes the step. ThumbJoystick repeats its press calls while the
    // thumb moves, and this keeps a held direction to one step until a release.
    isCursorReadyToMove = false;
    // The three-option dialog's options lie one above the other.
    if (sideways && abcLayer) return;
    for (int i = 0; i < count; ++i)
        if (step(order[i], find)) return;
}

// Returns true once the page is open, even if the search finds no neighbour, so the press never
// falls through to a page beneath. The Sam, shop and inventory pages refuse while the three-option
// dialog is open.
bool RolePages::step(Page page, Finder find) {
    GameManager* gm = GameManager::getInstance();
    auto next = [gm, find](Node* from) { return (gm->*find)(from); };
    switch (page) {
        case kAbcPage:
            if (!abcLayer) return false;
            selectABCOption(next(selectedAbcOption));
            return true;
        case kSamPage:
            if (!samShopLayer || abcLayer) return false;
            selectSamShopItem(next(selectedSamShopItem));
            return true;
        case kPeterPage:
            if (!peterShopLayer) return false;
            onChoosedInsurancePlan(next(selectedPeterItem));
            return true;
        case kShopPage:
            if (!shopLayer || abcLayer) return false;
            // The shop and the inventory share one selected slot, so the search starts from the
            // same node on either page.
            selectShopItem(next(selectedInventorySlot));
            return true;
        case kInventoryPage:
            if (!inventoryLayer || abcLayer) return false;
            selectInventorySlot(next(selectedInventorySlot));
            return true;
        case kDoctorPage:
            if (!doctorShopLayer) return false;
            selectDoctorShopItem(next(selectedDoctorShopItem));
            return true;
        case kMenuPage:
            if (!menuLayer) return false;
            selectMenu(next(selectedMenu));
            return true;
    }
    return false;
}

void RolePages::selectMenu(Node* entry) {
    // A search that finds no neighbour leaves the marker and the selection where they are.
    if (!entry) return;
    if (Node* marker = findNamed(menuLayer, "sptSelect")) marker->setPosition(entry->getPosition());
    selectedMenu = entry;
}
