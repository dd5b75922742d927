// The action game's role-playing pages that only the editor HUD fills: the
// alchemy room's combination, the doctor's evolution with its confirm and the
// evolving sequence that pays for it, and Peter's insurance shop. No screen of
// the game opens them; what both HUDs share is in legacy/RolePages.
#include <climits>
#include <cstdio>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "legacy/Inventory.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// The pages are refreshed as a whole: each update method reads the stored state, the bag and the
// gold again and rewrites its widgets. The alchemy page also leaves its findings in members, among
// them the ingredient, the result and whether a combination can go ahead. The doctor's page goes
// through two stages: confirmDoctorShop checks the price and moves the page from doctorShopLayer
// to evolvingPage, then evolving counts up on a timer and takes the payment at the end. The
// insurance page pauses the world, wires its plans and starts with one selected.
constexpr const char* kEvolvingKey = "evolving";
constexpr float kFeeGap = 15;
constexpr float kCharacterScale = 4;
constexpr float kPlanCursorOffset = 50;
const Size kDoctorDescriptionSize(635, 68);

// Takes null so that a widget absent from the layout can be passed straight from findNamed.
void hide(Node* node) {
    if (node) node->setVisible(false);
}

// Puts a fresh icon (named "icon") at the box's centre in place of the last one.
Sprite* putIcon(Node* box, Sprite* icon) {
    if (!box) return nullptr;
    // The old icon goes before the new one is tested, so a null icon leaves the box empty instead
    // of showing the last item. Removal is by name, which is why an icon has to carry the name
    // "icon".
    box->removeChildByName("icon");
    if (!icon) return nullptr;
    icon->setPosition(Vec2(box->getContentSize().width / 2, box->getContentSize().height / 2));
    box->addChild(icon);
    return icon;
}

}  // namespace

// Also ends the event state, so that flag is down while a page is open.
void EditorHud::pausePageWorld() {
    if (!world) return;
    world->isInEvent = false;
    world->pauseLayer();
}

// ---------------------------------------------------------------- the alchemy room

void EditorHud::updateAlchyShop() {
    // Works in one direction: ingredient, its rank, the weapon one rank higher, that weapon's
    // price, then the verdict. Each step uses the one before, so the order has to stay.
    Node* page = alchyShopLayer;
    if (!page || !world) return;
    GameManager* gm = GameManager::getInstance();

    // The ingredient: the weapon being combined, else the bag's most expensive weapon (the first on a tie).
    const std::string combining = storeKey::get(storeKey::kAlchyCombiningItemName);
    const bool underWay = !combining.empty();
    // Stands when no combination is under way and the bag holds no weapon with a price above zero.
    // The rank then stays 0 and the result sought is the weapon of rank 1.
    std::string ingredient = kDefaultIngredient;
    int rank = 0;
    if (underWay) {
        ingredient = combining;
        rank = world->getWeaponStat(combining, "index");
    } else if (inventory) {
        int bestPrice = 0;
        for (int slot = 0; slot < inventory->getMaxSlotCount(); ++slot) {
            const std::string name = inventory->getItemName(slot);
            if (world->getItemType(name) != ItemSheets::kWeaponItem) continue;
            const int price = world->getWeaponStat(name, "price");
            // With prices 100, 300 and 300 the second weapon is kept, as the third is not dearer.
            // A weapon priced 0 never replaces the default.
            if (price <= bestPrice) continue;
            bestPrice = price;
            ingredient = name;
            rank = world->getWeaponStat(name, "index");
        }
    }
    alchyIngredientWeaponName = ingredient;
    setNodeText(findNamed(page, "lblCoin"), std::to_string(gm->getCoin()));

    // The result: the weapon of the next rank (the first by name when several share it).
    const long long nextRank = static_cast<long long>(rank) + 1;
    std::string result;
    // Goes through the whole table and keeps the smallest matching name, so the choice doesn't
    // depend on the order in which the table yields its entries.
    for (const auto& [name, entry] : world->weaponStatTable) {
        const std::string index = world->getItemStat(ItemSheets::kWeaponItem, name, "index");
        // An entry without an index is skipped rather than read as a number. The comparison is
        // made in long long, so a rank of INT_MAX looks for a value no int can equal and finds
        // nothing, instead of wrapping round.
        if (index.empty() || Value(index).asInt() != nextRank) continue;
        if (result.empty() || name < result) result = name;
    }
    // The cast loses nothing: a result exists only if some int index equalled nextRank. -1 stands
    // for no next weapon in the tests below.
    const int level = result.empty() ? -1 : static_cast<int>(nextRank);
    alchyNextWeaponLevel = level;
    alchyIngredientNextWeaponName = result;

    const int count = inventory ? inventory->getTotalItemCount(ingredient) : 0;
    char owned[256];
    // The size limit cuts a very long translated name short instead of writing past the buffer.
    std::snprintf(owned, sizeof owned, "%s(%d/%d)", textOf(ingredient).c_str(), count, kIngredientsToCombine);
    setNodeText(findNamed(page, "lblIngredientName"), owned);
    for (int i = 0; i < kIngredientsToCombine; ++i) {
        Sprite* icon = putIcon(findNamed(page, numbered("imgIngredient%d", i)), getIconSprite(ingredient));
        Node* picture = icon ? icon->getChildByName("sprite") : nullptr;
        // Icons beyond the number owned are dimmed: with one weapon in the bag, the first stays
        // bright and the later ones fade. While a combination is under way none is dimmed,
        // whatever the bag holds.
        if (picture && count < i + 1 && !underWay) picture->setOpacity(kDimmedOpacity);
    }

    Node* fee = findNamed(page, "lblFee");
    Node* feeCoin = findNamed(page, "sptCoinFee");
    Node* feeTitle = findNamed(page, "lblFeeTitle");
    int price = 0;
    if (level == -1) {
        setNodeText(findNamed(page, "lblDescription"), textOf("no next weapon"));
    } else {
        setNodeText(findNamed(page, "lblResultName"), textOf(result));
        putIcon(findNamed(page, "imgResult"), getIconSprite(result));
        price = Value(world->getItemStat(result, "price")).asInt();
        setNodeText(fee, std::to_string(price));
        if (feeTitle) gm->alignToCenter(fee, feeCoin, kFeeGap, feeTitle->getPositionX(), 0);
    }

    Node* verdict = findNamed(page, "lblResultDescription");
    // Cleared before the tests and raised in the last branch alone, so a refresh can't leave an
    // earlier page's readiness behind. The tests run in order of priority: missing ingredients are
    // reported before a missing next weapon, and that before missing gold. With all ingredients, a
    // price of 300 and 250 coins, the verdict is the lack of money.
    isReadyCombineInAlchyShop = false;
    if (count < kIngredientsToCombine && !underWay) {
        setNodeText(verdict, textOf("not enough ingredient"));
    } else if (level == -1) {
        hide(feeCoin);
        setNodeText(verdict, textOf("-"));
    } else if (gm->getCoin() < price) {
        setNodeText(verdict, textOf("not enough money"));
    } else {
        // An empty start time means the exchange has not begun, so the page invites it. Otherwise
        // the fee widgets are hidden.
        if (storeKey::get(storeKey::kAlchyCombineStartTime).empty()) {
            setNodeText(verdict, textOf("press a to make exchange"));
        } else {
            hide(fee);
            hide(feeTitle);
            hide(feeCoin);
        }
        isReadyCombineInAlchyShop = true;
    }
    setNodeText(findNamed(page, "lblGemCount"), std::to_string(gm->getGem()));
    changeGemToAnimation(findNamed(page, "sptGem"));
}

// ---------------------------------------------------------------- the doctor

void EditorHud::updateDoctorShop() {
    Node* page = doctorShopLayer;
    // doctorShopLayer is null while an evolution counts, so a refresh in that time returns here
    // and doesn't overwrite the percentage.
    if (!page) return;
    const Evolution evolution = readEvolution(storedTier());
    setNodeText(findNamed(page, "lblCoin"), std::to_string(GameManager::getInstance()->getCoin()));
    setNodeText(findNamed(page, "lblFee"), evolution.feeText);
    for (int i = 0; i < kDoctorIngredients; ++i) {
        auto* button = dynamic_cast<ui::Button*>(findNamed(page, numbered("btnSlot%d", i)));
        if (!button) continue;
        // The icon and count of the last refresh are children of the button; without this, each
        // refresh would stack another pair on top.
        button->removeAllChildren();
        const std::string& name = evolution.ingredient[i];
        const std::string frame = world && !name.empty() ? world->getItemStat(world->getItemType(name), name, "sprite")
                                                          : std::string();
        if (!frame.empty()) addSpriteToButton(frame, button, ui::TextureResType::PLIST);
        addCountLabel(button, evolution.countText[i]);
    }
    // Null means that nothing is missing. Otherwise it is the language key of the reason, which
    // serves directly as the description.
    const char* missing = missingForEvolution(evolution);
    if (ui::Text* description = textNamed(page, "lblDescription")) {
        description->setTextVerticalAlignment(TextVAlignment::CENTER);
        // The widget must stop fitting itself to its text before the fixed size is set; the
        // vertical centring needs a box taller than the text.
        description->ignoreContentAdaptWithSize(false);
        description->setContentSize(kDoctorDescriptionSize);
        description->setString(textOf(missing ? missing : "ready to evolution"));
    }
    const int heroLevel = ItemSheets::getHeroLevel(0);
    // Stays at INT_MAX because one more would overflow. The level line then shows the same tier on
    // both sides.
    const int nextTier = evolution.tier == INT_MAX ? INT_MAX : evolution.tier + 1;
    char level[256];
    // The hero's level is the same on both sides and the limit is what changes, as in "LV
    // 12/20->12/30". The temporary from readEvolution lives until the whole call ends, so its
    // c_str() stays valid while the text is written.
    std::snprintf(level, sizeof level, "LV %d/%s->%d/%s", heroLevel, evolution.maxLevelText.c_str(), heroLevel,
                  readEvolution(nextTier).maxLevelText.c_str());
    setNodeText(findNamed(page, "lblLevel"), level);
}

// Starts the count but takes nothing; gold, ingredients and tier change at the end of evolving.
void EditorHud::confirmDoctorShop() {
    Node* page = doctorShopLayer;
    if (!page) return;
    if (isScheduled(kEvolvingKey)) {
        log("EditorHud::confirmDoctorShop: an evolution is under way; confirm ignored");
        return;
    }
    if (missingForEvolution(readEvolution(storedTier()))) {
        blink(page, "lblDescription");
        return;
    }
    // Handing the page over takes it out of the shop's reach: a refresh or a second confirm finds
    // no page. evolving gives it back if the payment fails.
    doctorShopLayer = nullptr;
    evolvingPage = page;
    evolvingPercent = 0;
    schedule([this](float dt) { evolving(dt); }, kEvolvingTickSeconds, kEvolvingKey);
}

void EditorHud::evolving(float) {
    Node* page = evolvingPage.get();
    Node* description = findNamed(page, "lblDescription");
    ++evolvingPercent;
    if (evolvingPercent < kFullPercent) {
        setNodeText(description, numbered("%d%%", evolvingPercent));
        return;
    }
    // The timer stops before the outcome is known, so both the refusal and the payment run once
    // per count.
    unschedule(kEvolvingKey);
    // The gold or the bag may have changed while the evolution counted: the old tier's price is checked again.
    const Evolution evolution = readEvolution(storedTier());
    if (const char* missing = missingForEvolution(evolution)) {
        log("EditorHud::evolving: tier %d can no longer be paid (%s); nothing taken", evolution.tier, missing);
        setNodeText(description, textOf(missing));
        if (page) doctorShopLayer = page;  // the page stays open, ready for another try
        return;
    }
    // The price is in the local evolution, read before the tier moves on. Reading it again after
    // the next line would give the new tier's price.
    const int nextTier = evolution.tier == INT_MAX ? INT_MAX : evolution.tier + 1;
    storeKey::set(storeKey::kHeroTier, std::to_string(nextTier), 0);
    GameManager::getInstance()->addCoin(-evolution.fee);
    for (int i = 0; i < kDoctorIngredients; ++i)
        if (inventory && !evolution.ingredient[i].empty() && evolution.count[i] > 0)
            inventory->removeItem(evolution.ingredient[i], evolution.count[i]);
    // Comes after the loop, so that the bag is saved without the ingredients just spent.
    saveBag();
    // Only the counting page closes: not a popup opened over it, nor one left after it was closed; the world
    // stays paused under any popup still open.
    if (page && page == (secondPopup ? secondPopup : firstPopup)) closePopup();
    if (!firstPopup && world) world->resumeLayer();
}

// ---------------------------------------------------------------- the insurance shop

void EditorHud::showPeterInsuranceShop() {
    // Closes the popup in front through its cancel path before this page asks for a place.
    if (firstPopup) onBClick();
    Node* page = loadItemPage("PeterShop.csb", kPageZOrder);
    if (!page) return;
    // Follows the load test, so a missing layout leaves the world running.
    pausePageWorld();
    peterShopLayer = page;
    // The selection and the pending payment belong to one opening of the page and must not carry
    // over from the last.
    selectedPeterItem = nullptr;
    isPlanPaymentPending = false;
    GameManager* gm = GameManager::getInstance();
    LanguageManager* language = LanguageManager::getInstance();
    ropeAround(findNamed(page, "imgBack"));
    const std::pair<const char*, const char*> texts[] = {
        {"lblTitle", "peter insurance"}, {"lblDescription", "insurance desc"}, {"lblPlanTitle", "insurance plans"}};
    for (const auto& [name, key] : texts)
        if (ui::Text* text = textNamed(page, name)) language->setLocalizedString(text, key);
    GameManager::makeLabelShrink(textNamed(page, "lblDescription"));
    // The plan values serve both as the number in the widget's name and as the number in the
    // language key, so the enum, the layout and the texts have to keep the same numbering.
    for (int i = kFreePlan; i <= kGemPlan; ++i) {
        ui::Text* plan = textNamed(page, numbered("lblOption%d", i));
        if (!plan) continue;
        language->setLocalizedString(plan, numbered("insurance plan%d", i));
        plan->setTouchEnabled(true);
        plan->addClickEventListener([this](Ref* sender) { onChoosedInsurancePlan(sender); });
    }
    setNodeText(findNamed(page, "lblGemCount"), std::to_string(gm->getGem()));
    changeGemToAnimation(findNamed(page, "sptGem"));
    if (auto* character = dynamic_cast<Sprite*>(findNamed(page, "sptCharacter"))) {
        character->setSpriteFrame("peter0.png");
        gm->runAnimation(character, "peter", true, false);
        character->setScale(kCharacterScale);
    }
    if (Node* cursor = findNamed(page, "sptCursor")) {
        // The cursor stands 50 to the left of the first option's position.
        if (Node* first = findNamed(page, "lblOption0")) cursor->setPositionX(first->getPositionX() - kPlanCursorOffset);
        // The two moves cancel out, 5 left and 5 right in 0.4 s, so the endless rocking doesn't
        // make the cursor drift.
        cursor->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.2f, Vec2(-5, 0)), MoveBy::create(0.2f, Vec2(5, 0)))));
    }
    setNodeText(findNamed(page, "lblTip"), textOf("a to select b to cancel"));
    // Runs last, when the texts, listeners and cursor are in place, so the page opens with the
    // free plan chosen.
    selectPeterInsurancePlan(kFreePlan);
}
