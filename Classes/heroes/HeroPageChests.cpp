// The hero page's two chests: a held key opens one first, a free pick comes
// once per interval of the server clock (asked for before it is given), and
// gems open one after a question. One weighted draw (rank, then type) serves
// them all; its result is a short show with "again" for gems. Also the
// draw-rate popup.
#include <cstdio>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "core/Director.h"
#include "common/ButtonLock.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "heroes/HeroPage.h"
#include "net/TolvaneServerManager.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// The values double as indices into kChests, as the tags of the chest buttons and as the digit in
// their names, btnGacha0 and btnGacha1, so they must stay 0 and 1.
enum ChestNumber : int { kWoodChest = 0, kGoldChest = 1 };

// Each row holds the lowest and highest rank, one weight per rank, the gem price, the cheaper
// "again" price, the free interval in seconds and the pictures. The weights add up to 100, so they
// read as percentages: rank 2 has 5 in the wood chest and 90 in the gold one. 86100 s is 23 h 55
// min, 603000 s is 6 days 23 h 30 min.
const HeroPage::Chest kChests[] = {
    {0, 2, {85, 10, 5}, 60, 50, 86100, "keyWood.png", "chestWoodClosed.png", "chestWoodOpen.png"},
    {2, 4, {90, 8, 2}, 300, 290, 603000, "keyGold.png", "chestGoldClosed.png", "chestGoldOpen.png"},
};

// The drawable heroes in draw order with their weights (sum 4974).
const std::vector<HeroPage::DrawableHero> kDrawable = {
    {47, 581}, {48, 881}, {49, 581}, {50, 781}, {51, 211}, {52, 211}, {53, 211}, {54, 211}, {55, 211},
    {56, 11},  {57, 211}, {58, 211}, {59, 23},  {60, 23},  {61, 14},  {62, 63},  {63, 525}, {64, 14}};
// Weights of types that are not drawn (shown nowhere yet); every other type weighs kOtherWeight.
const std::pair<int, int> kUndrawnWeights[] = {{65, 10}, {66, 14}, {67, 9},  {68, 14}, {69, 14}, {70, 14},
                                               {71, 23}, {72, 23}, {73, 23}, {74, 7},  {75, 14}, {76, 14}};
constexpr int kOtherWeight = 500;

const storeKey::TextKey& nextFreeKey(int chest) {
    return chest == kWoodChest ? storeKey::kWoodChestNextFree : storeKey::kGoldChestNextFree;
}
int heldKeys(int chest) {
    GameManager* gm = GameManager::getInstance();
    return chest == kWoodChest ? gm->getWoodKey() : gm->getGoldKey();
}
const Size kGemIconSize(97, 78), kKeyIconSize(31, 60);
constexpr float kAlignGap = 30, kAlignCentre = 422;

// The result show.
constexpr int kResultZOrder = 200;
constexpr float kChestY = 260, kCardLift = 200, kCardDrop = 500;
// Comes to 0.7 s. The buttons of the show add their own delays to it.
constexpr float kDrawDelay = 0.5f + 0.2f * 1;  // D for the one drawn hero
constexpr float kHeroFigureBelowCard = 60;
constexpr int kDrawRateZOrder = 200;
const Color3B kRateGrey(170, 170, 170);


// Swings a node without end; one round takes four steps, so 0.03 gives 0.12 s. The three angles
// must add up to zero, as 5, -10, 5 do, or the node would turn further with each round.
ActionInterval* shake(float a, float b, float c, float step) {
    return RepeatForever::create(Sequence::create(RotateBy::create(step, a), RotateBy::create(step * 2, b),
                                                  RotateBy::create(step, c)));
}

}  // namespace

// Any number other than kGoldChest gives the wood chest, so the index can't leave the table.
const HeroPage::Chest& HeroPage::chest(int number) { return kChests[number == kGoldChest ? 1 : 0]; }

const std::vector<HeroPage::DrawableHero>& HeroPage::drawableHeroes() { return kDrawable; }

std::vector<int> HeroPage::getPickPossibleHeroes() {
    std::vector<int> types;
    for (const DrawableHero& hero : kDrawable) types.push_back(hero.unitType);
    return types;
}

// Returns a raw weight, not a percentage: 581 for type 47, 10 for type 65, 500 for a type in
// neither table. pickHero reads kDrawable directly, so the undrawn weights don't affect the draw.
int HeroPage::getPickRate(int type) {
    for (const DrawableHero& hero : kDrawable)
        if (hero.unitType == type) return hero.weight;
    for (const auto& [undrawn, weight] : kUndrawnWeights)
        if (undrawn == type) return weight;
    return kOtherWeight;
}

// Gives a number from 0 to n - 1, or 0 when n is not positive. An injected randomSource may
// overshoot; its result is folded back, so with n = 100 a 250 becomes 50 and a -7 becomes 0. The
// weight walks in pickHero rely on this range.
int HeroPage::randomBelow(int n) {
    if (n <= 0) return 0;
    const int r = randomSource ? randomSource(n) : std::rand() % n;
    return r < 0 || r >= n ? r % n < 0 ? 0 : r % n : r;
}

// ---------------------------------------------------------------- the chests on the page

void HeroPage::updateChests() {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    GameManager* gm = GameManager::getInstance();
    // A negative time means that the server clock is not set yet. Both chests then show their
    // price or keys, with no countdown and no free pick.
    const std::time_t now = server->getCurrentTimeT();
    Node* page = heroLayout();
    for (int c = 0; c < 2; ++c) {
        const Chest& box = chest(c);
        std::string stored = storeKey::get(nextFreeKey(c));
        // Without the clock nothing is stored: a time counted from an unset clock would read as 1970.
        if (stored.empty() && now >= 0) {
            // A chest with no stored time starts with a full wait, not with a free pick.
            stored = TolvaneServerManager::getStrFromTime(now + box.freeInterval);
            storeKey::set(nextFreeKey(c), stored);
        }
        const bool known = now >= 0 && !stored.empty();
        // Seconds until the free pick. It is due at exactly zero as well as after; with an unknown
        // time the zero here is kept from counting as free by the test of known below.
        const long long left = known ? (long long)(server->getTimeTFromStr(stored) - now) : 0;
        const bool free = known && left <= 0;
        // The stored times above are filled in even when the page or the button is absent; only
        // the display is skipped.
        Node* button = page ? find(page, "btnGacha" + std::to_string(c)) : nullptr;
        if (!button) continue;
        // The dot follows the free pick alone, so it also shows while a held key takes over the
        // label.
        if (Node* dot = button->getChildByName("imgRedDot")) dot->setVisible(free);
        Node* label = button->getChildByName("lbl");
        auto* icon = dynamic_cast<ui::ImageView*>(button->getChildByName("imgIcon"));
        // The label's tag tells onChestClick which way to go: non-zero leads to the gem question,
        // zero to the free pick. The price set here is the default, and only the free case below
        // replaces it.
        if (label) label->setTag(box.price);
        const int keys = heldKeys(c);
        if (keys <= 0) {
            if (free) {
                LayoutLookup::setNodeText(label, text("free"));
                if (label) label->setTag(0);
            } else {
                LayoutLookup::setNodeText(label, std::to_string(box.price));
            }
            if (icon) {
                // One image view serves for both gem and key, so the size has to be set along with
                // the texture each time; the two pictures have different proportions.
                icon->loadTexture("gem.png", ui::TextureResType::PLIST);
                icon->ignoreContentAdaptWithSize(false);
                icon->setContentSize(kGemIconSize);
            }
        } else {
            LayoutLookup::setNodeText(label, std::to_string(keys));
            if (icon) {
                icon->loadTexture(box.keyPicture, ui::TextureResType::PLIST);
                icon->ignoreContentAdaptWithSize(false);
                icon->setContentSize(kKeyIconSize);
            }
        }
        // Runs after the text and the icon size are set, since the pair is centred by what it now
        // holds.
        if (icon && label) gm->alignToCenter(icon, label, kAlignGap, kAlignCentre, 0);
        if (Node* countdown = button->getChildByName("lblTimeLeft")) {
            countdown->setVisible(known && !free);
            if (known && !free)
                LayoutLookup::setNodeText(countdown,
                                          text("next free pick") + ": " + gm->getTimeLeftInStringHMS(int(left)));
        }
    }
}

// Tries a held key first, then gems, then the free pick. A key is therefore spent even when a free
// pick is due, and the free pick stays available for later.
void HeroPage::onChestClick(Ref* sender) {
    buttonLock::lock(sender);
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    const int c = button->getTag();
    if (c != kWoodChest && c != kGoldChest) {
        log("onChestClick: button tag %d names no chest", c);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    const Chest& box = chest(c);
    // The key is taken before the draw. pickHero only adds the hero to the inventory in memory, so
    // saving, sending and redrawing must follow it, in every path that draws.
    if (heldKeys(c) > 0) {
        if (c == kWoodChest)
            gm->addWoodKey(-1);
        else
            gm->addGoldKey(-1);
        pickHero(box.minRank, box.maxRank);
        updateHeroInventorySaveData();
        sendFields({kHeroInventoryField});
        updateHeroes();
        return;
    }
    Node* label = button->getChildByName("lbl");
    // A missing label also falls through to the free path, which does no harm to the timer:
    // handleTimeReceivedForGacha checks the stored time again.
    if (label && label->getTag() != 0) {
        const int price = std::atoi(LayoutLookup::nodeText(label).c_str());
        if (gm->getGem() < price)
            showInstanceMessage(text("not enough gems"), 0);
        else
            showChestOpenWithGemAskPopup(price);
        return;
    }
    // The answer to the time request comes later and carries no chest number, so the choice is
    // kept here for handleTimeReceivedForGacha.
    requestedChestType = c;
    requestTimeForGacha();
}

void HeroPage::requestTimeForGacha() {
    // Set before the request goes out, so that the flag is already up however soon the answer
    // comes.
    isTimeRequestedForGacha = true;
    TolvaneServerManager::getInstance()->getHttpTime();
}

// Second half of the free pick, run once the time is in. It trusts neither the label nor the
// earlier click, but compares the stored time with the clock again; an empty stored time counts as
// due.
void HeroPage::handleTimeReceivedForGacha() {
    if (requestedChestType != kWoodChest && requestedChestType != kGoldChest) return;
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    const std::time_t now = server->getCurrentTimeT();
    if (now < 0) return;
    const Chest& box = chest(requestedChestType);
    const storeKey::TextKey& key = nextFreeKey(requestedChestType);
    const std::string stored = storeKey::get(key);
    if (!stored.empty() && server->getTimeTFromStr(stored) - now > 0) return;  // not yet: the countdown shows again
    // Stored before the draw, so a second call for the same chest stops at the check above. The
    // interval counts from now and not from the old due time: a wood chest left alone for three
    // days still gives one pick.
    storeKey::set(key, TolvaneServerManager::getStrFromTime(now + box.freeInterval));
    pickHero(box.minRank, box.maxRank);
    updateHeroInventorySaveData();
    sendFields({kHeroInventoryField});
    updateHeroes();
}

// ---------------------------------------------------------------- gems

void HeroPage::showChestOpenWithGemAskPopup(int price) {
    // Kept for onConfirmChestOpenWithGem, which takes both the charge and the choice of chest from
    // it.
    chestOpenPrice = price;
    Node* popup = openPopup("GemRewardMessageBox.csb", "chestOpenWithGemAskPopup", 4);
    if (!popup) return;
    GameManager* gm = GameManager::getInstance();
    if (Node* back = find(popup, "imgBackground")) gm->rollOpenScroll(back);
    if (Node* ok = layout.onClick(popup, "btnOk", [this](Ref*) { onConfirmChestOpenWithGem(); }))
        layout.setText(ok, "lbl", "yes");
    if (Node* no = layout.onClick(popup, "btnNo", [this](Ref*) { closePopup(); })) {
        no->setVisible(true);
        layout.setText(no, "lbl", "no");
    }
    // The layout also has gold and tree entries, which this question doesn't use.
    for (const char* name : {"lblGold", "imgGold", "lblTree", "imgTree"})
        if (Node* node = find(popup, name)) node->setVisible(false);
    // The gold icon is hidden but still serves as a ruler: the gem icon and count move to its
    // height.
    Node* gold = find(popup, "imgGold");
    Node* count = find(popup, "lblGemCount");
    Node* gem = find(popup, "imgGem");
    if (gold && count && gem) {
        count->setPositionY(gold->getPositionY());
        gem->setPositionY(gold->getPositionY());
    }
    if (count) LayoutLookup::setNodeText(count, std::to_string(price));
    if (count && gem) gm->alignToCenter(gem, count, 50, popup->getContentSize().width / 2, 0);
    layout.setText(popup, "lblDescription", "use gem to open chest");
}

void HeroPage::onConfirmChestOpenWithGem() {
    GameManager* gm = GameManager::getInstance();
    // The question is closed first, so neither the message nor the result show opens with it still
    // there.
    if (Node* question = getChildByName("chestOpenWithGemAskPopup")) closePopup(question);
    // The gems may have gone since the question opened.
    if (gm->getGem() < chestOpenPrice) {
        showInstanceMessage(text("not enough gems"), 0);
        return;
    }
    gm->addGem(-chestOpenPrice);
    // The chest is worked out from the price alone: 60 is below the gold price of 300 and gives
    // wood, 300 gives gold. This holds only while the wood chest costs less than the gold one.
    const Chest& box = chest(chestOpenPrice < chest(kGoldChest).price ? kWoodChest : kGoldChest);
    pickHero(box.minRank, box.maxRank);
    updateHeroInventorySaveData();
    sendFields({kGemField, kHeroInventoryField});
    updateHeroes();
}

// ---------------------------------------------------------------- the draw and its show

void HeroPage::pickHero(int minRank, int maxRank) {
    // The top rank identifies the chest, and with it the weights: 2 gives wood, 4 gives gold.
    const Chest& box = chest(maxRank >= 3 ? kGoldChest : kWoodChest);
    int sum = 0;
    for (int rank = minRank; rank <= maxRank; ++rank) {
        // Weights are stored from the chest's own lowest rank on, so rank 3 of the gold chest is
        // entry 1. Ranks outside the table count as weight 0, here and in the walk below, which
        // keeps the sum and the walk in step.
        const int i = rank - box.minRank;
        if (i >= 0 && i < int(box.rankWeights.size())) sum += box.rankWeights[i];
    }
    // Walks the weights, taking each one off r until r falls inside one. With 85, 10, 5 and r =
    // 88, the first step leaves 3, which is below 10, so the rank is 1.
    int r = randomBelow(sum);
    int rank = minRank;
    for (int k = minRank; k <= maxRank; ++k) {
        const int i = k - box.minRank;
        const int weight = i >= 0 && i < int(box.rankWeights.size()) ? box.rankWeights[i] : 0;
        if (r < weight) {
            rank = k;
            break;
        }
        r -= weight;
    }
    log("picked: %d", rank);
    int typeSum = 0;
    for (const DrawableHero& hero : kDrawable) typeSum += hero.weight;
    // The same walk over the types, independent of rank and chest. With t = 1500, taking off 581
    // and 881 leaves 38, which is below 581, so the type is 49.
    int t = randomBelow(typeSum);
    int type = kDrawable.front().unitType;
    for (const DrawableHero& hero : kDrawable) {
        if (t < hero.weight) {
            type = hero.unitType;
            break;
        }
        t -= hero.weight;
    }
    auto record = std::make_unique<UnitInfo>();
    record->unitType = type;
    record->rank = rank;
    // The copy must come before the move, which leaves record empty; the show below reads only the
    // copy.
    const UnitInfo drawn = *record;
    // The hero is in the inventory before the show is built, so a popup that fails to open doesn't
    // lose it.
    unitInfoListHeroInventory.push_back(std::move(record));

    // The show, on the action clock.
    GameManager* gm = GameManager::getInstance();
    const Size window = Director::getInstance()->getVisibleSize();
    Node* popup = openPopup("ItemGet.csb", "itemGet", kResultZOrder, true);
    if (popup) {
        popup->setPositionY(0);
        Node* front = find(popup, "ndFront");
        // The card and the flash in the layout serve as patterns: clones are animated, and the
        // patterns are removed at the end.
        Node* cardTemplate = front ? front->getChildByName("imgTemp") : nullptr;
        Node* flashTemplate = front ? front->getChildByName("imgWhiteCard") : nullptr;
        const bool wood = minRank == 0;
        if (front) {
            // Cancels the popup's own x offset, so that positions worked out from the window width
            // fit the children of front.
            front->setPositionX(-popup->getPositionX());
            gm->addLightStormEffect(front);
            const Chest& shown = chest(wood ? kWoodChest : kGoldChest);
            const Vec2 chestAt(window.width / 2, kChestY);
            if (Sprite* closed = Sprite::createWithSpriteFrameName(shown.closedPicture)) {
                closed->setName("chestClosed");
                closed->setPosition(chestAt);
                front->addChild(closed);
                // The closed chest shrinks and shakes for 0.5 s and then hides, just as the open
                // one appears in the same place.
                closed->runAction(Sequence::create(ScaleTo::create(0.5f, 0.7f), Hide::create()));
                closed->runAction(shake(5, -10, 5, 0.03f));
            }
            if (Sprite* open = Sprite::createWithSpriteFrameName(shown.openPicture)) {
                open->setName("chestOpen");
                open->setPosition(chestAt);
                open->setVisible(false);
                open->setScale(0.8f);
                front->addChild(open);
                // The open chest shows at 0.5 s, hops until 0.8 s, rests until 1.8 s and has
                // shrunk away by 2.0 s. The growth to full size below runs alongside and ends at
                // 0.8 s, before the shrinking starts, so the two don't pull at the scale together.
                open->runAction(Sequence::create(DelayTime::create(0.5f), Show::create(),
                                                 JumpBy::create(0.3f, Vec2(), 100, 1), DelayTime::create(1.0f),
                                                 ScaleTo::create(0.2f, 0.1f), Hide::create()));
                open->runAction(Sequence::create(DelayTime::create(0.5f),
                                                 EaseBackOut::create(ScaleTo::create(0.3f, 1.0f))));
            }
            const Vec2 cardAt(window.width / 2, window.height / 2 + kCardLift);
            auto* cardWidget = dynamic_cast<ui::Widget*>(cardTemplate);
            auto* flashWidget = dynamic_cast<ui::Widget*>(flashTemplate);
            if (cardWidget) {
                ui::Widget* card = cardWidget->clone();
                card->setName("imgCard0");
                card->setColor(getRankColor(drawn.rank));
                // Starts kCardDrop below its final place, and the MoveBy below climbs the same
                // distance; the two must stay equal for the card to end at cardAt.
                card->setPosition(cardAt - Vec2(0, kCardDrop));
                card->setOpacity(0);
                front->addChild(card);
                if (Node* label = card->getChildByName("lbl")) {
                    label->setPosition(Vec2(card->getContentSize().width / 2, card->getContentSize().height / 2));
                    label->runAction(Sequence::create(DelayTime::create(0.8f), FadeOut::create(1.0f)));
                }
                // Waits 0.51 s so that the card comes out just after the chest has opened.
                card->runAction(Sequence::create(DelayTime::create(0.51f), FadeIn::create(0.1f)));
                card->runAction(Sequence::create(DelayTime::create(0.51f),
                                                 EaseBackOut::create(MoveBy::create(0.5f, Vec2(0, kCardDrop)))));
            }
            if (flashWidget) {
                ui::Widget* flash = flashWidget->clone();
                flash->setName("imgFlash0");
                flash->setPosition(cardAt - Vec2(0, kCardDrop));
                flash->setOpacity(0);
                front->addChild(flash, 1);
                // Subtracting 0.61 takes off the time already spent on the delay and the fade-in,
                // so the flash starts to fade at 1.6 s plus 0.1 s per rank. For rank 2 that is 1.8
                // s, and it is gone at 2.8 s.
                flash->runAction(Sequence::create(DelayTime::create(0.51f), FadeIn::create(0.1f),
                                                  DelayTime::create(1.6f + 0.1f * float(drawn.rank) - 0.61f),
                                                  FadeOut::create(1.0f)));
                flash->runAction(Sequence::create(DelayTime::create(0.51f),
                                                  EaseBackOut::create(MoveBy::create(0.5f, Vec2(0, kCardDrop)))));
                flash->runAction(shake(5, -10, 5, 0.05f));
            }
            if (SkeletonAnimation* figure = gm->getHeroSpine(drawn.unitType)) {
                figure->setName("hero");
                figure->setAnimation(0, "idle", true);
                figure->setPosition(cardAt - Vec2(0, kHeroFigureBelowCard));
                figure->setOpacity(0);
                // Order 2 puts the hero in front of the flash at 1 and the card at 0; the shadow
                // stays behind the hero at 1.
                front->addChild(figure, 2);
                figure->runAction(Sequence::create(DelayTime::create(1.1f), FadeIn::create(0.3f)));
                if (Sprite* shadow = Sprite::createWithSpriteFrameName("shadow.png")) {
                    shadow->setName("shadow");
                    shadow->setPosition(figure->getPosition());
                    shadow->setOpacity(0);
                    front->addChild(shadow, 1);
                    shadow->runAction(Sequence::create(DelayTime::create(1.1f), FadeIn::create(0.3f)));
                }
            }
        }
        if (auto* again = find<ui::Widget>(popup, "btnAgain")) {
            // Captures wood by value, because the click comes long after pickHero has returned.
            again->addClickEventListener([this, wood](Ref*) {
                if (wood)
                    onHeroWoodChestGachaAgainClick();
                else
                    onHeroGoldChestGachaAgainClick();
            });
            layout.setText(again, "lbl", "again");
            layout.setPlainText(again, "lblPickCount", "x1");
            again->setTag(1);
            layout.setPlainText(again, "lblPrice", std::to_string(chest(wood ? kWoodChest : kGoldChest).againPrice));
            // The layout position is remembered as the goal before the button is moved 700 to the
            // left. It slides in from 1.8 s to 2.1 s.
            const Vec2 place = again->getPosition();
            again->setOpacity(100);
            again->setPosition(place - Vec2(700, 0));
            again->runAction(Sequence::create(DelayTime::create(kDrawDelay + 1.1f),
                                              Spawn::create(MoveTo::create(0.3f, place), FadeIn::create(0.3f))));
        }
        if (auto* ok = find<ui::Widget>(popup, "btnOk")) {
            ok->addClickEventListener([this](Ref*) { onClosePickHero(); });
            ok->setOpacity(0);
            // Fades in from 2.8 s to 3.1 s, after the "again" button has arrived.
            ok->runAction(Sequence::create(DelayTime::create(kDrawDelay + 2.1f), FadeIn::create(0.3f)));
        }
        // Only now, when the clones have been made, can the patterns go; otherwise they would stay
        // visible beside the clones.
        if (cardTemplate) cardTemplate->removeFromParent();
        if (flashTemplate) flashTemplate->removeFromParent();
    }
    // Set even if the popup didn't open, since the inventory has changed either way.
    shouldSaveHeroInventoryInfo = true;
}

namespace {
// Draws again for the lower price, 50 or 290, without a question. With too few gems the current
// result stays open; otherwise it is closed first, because pickHero opens the next one under the
// same name, itemGet, by which it is looked up.
void drawAgain(HeroPage* page, int chestNumber) {
    GameManager* gm = GameManager::getInstance();
    const HeroPage::Chest& box = HeroPage::chest(chestNumber);
    if (gm->getGem() < box.againPrice) {
        page->showInstanceMessage(page->text("not enough gems"), 0);
        return;
    }
    if (Node* result = page->getChildByName("itemGet")) page->closePopup(result);
    gm->addGem(-box.againPrice);
    page->pickHero(box.minRank, box.maxRank);
    page->updateHeroInventorySaveData();
    page->sendFields({HeroPage::kGemField, HeroPage::kHeroInventoryField});
    page->updateHeroes();
}
}  // namespace

void HeroPage::onHeroWoodChestGachaAgainClick() { drawAgain(this, kWoodChest); }
void HeroPage::onHeroGoldChestGachaAgainClick() { drawAgain(this, kGoldChest); }

// Closing with the OK button is what moves the tutorial from step 1 to 2. Drawing again closes the
// result without coming through here, so the step waits until the last show is closed.
void HeroPage::onClosePickHero() {
    if (Node* result = getChildByName("itemGet")) closePopup(result);
    if (heroPageTutorialIndex == 1) {
        heroPageTutorialIndex = 2;
        if (Node* wood = find(heroLayout(), "btnGacha0")) wood->removeChildByName("arrow");
        showHeroPageTutorial(text("hero tutorial 1"));
    }
}

// ---------------------------------------------------------------- draw rates

void HeroPage::onHeroDrawRateInfoClick() {
    GameManager* gm = GameManager::getInstance();
    Node* popup = openPopup("HeroDrawRate.csb", "heroDrawRate", kDrawRateZOrder);
    if (!popup) return;
    if (Node* back = find(popup, "imgBackground")) gm->rollOpenScroll(back);
    layout.onClick(popup, "btnClose", [this](Ref*) { closePopup(); });
    if (Node* title = find(popup, "imgTitle")) layout.setText(title, "lbl", "draw rate");
    auto* view = find<ui::ScrollView>(popup, "sv");
    if (!view) return;
    const Size box = view->getContentSize();
    // Each hero takes two cells, so an eighth of the width gives four columns. At a width of 800 a
    // cell is 100 and the columns stand at 100, 300, 500 and 700.
    const float cell = float(int(box.width / 8));
    const int n = int(kDrawable.size());
    // Four heroes a row, each row two cells high: 18 heroes give 18 / 4 + 1 = 5 rows, or 10 cells.
    // A count divisible by four gets one spare row.
    const float content = float(n / 4 + 1) * cell * 2;
    if (content > box.height) view->setInnerContainerSize(Size(box.width, content));
    // Read back after the possible resize, as heights are counted from the bottom while y below
    // runs down from the top.
    const float h = view->getInnerContainerSize().height;
    int typeSum = 0;
    for (const DrawableHero& hero : kDrawable) typeSum += hero.weight;
    float x = cell, y = 1.5f * cell;
    LanguageManager* lang = LanguageManager::getInstance();
    for (const DrawableHero& hero : kDrawable) {
        bool owned = false;
        for (const HeroList* list : {&unitInfoListHeroDeck, &unitInfoListHeroInventory})
            for (const auto& record : *list) owned = owned || record->unitType == hero.unitType;
        const bool known = owned || storeKey::get(storeKey::kCollectionUnlocked, hero.unitType);
        const Vec2 at(x, h - y);
        if (SkeletonAnimation* figure = gm->getHeroSpine(hero.unitType)) {
            figure->setName("hero" + std::to_string(hero.unitType));
            figure->setAnimation(0, "idle", true);
            figure->setPosition(at);
            if (!known) figure->setColor(Color3B::BLACK);
            view->addChild(figure);
        }
        const std::string name = known ? lang->getText(gm->getUnitName(hero.unitType)) : "???";
        if (Label* label = lang->getLocalizedLabel(name.c_str(), Color4B::WHITE, 40)) {
            label->setName("name" + std::to_string(hero.unitType));
            label->enableOutline(Color4B::BLACK, 4);
            label->setPosition(at - Vec2(0, 30));
            view->addChild(label);
        }
        char share[32];
        // The share of the type alone, without the rank, so it holds for both chests: 581 of 4974
        // prints as (11.68%), 11 as (0.22%).
        std::snprintf(share, sizeof share, "(%.2f%%)", double(float(hero.weight) * 100.0f / float(typeSum)));
        if (Label* label = lang->getLocalizedLabel(share, Color4B(kRateGrey), 30)) {
            label->setName("rate" + std::to_string(hero.unitType));
            label->enableOutline(Color4B::BLACK, 3);
            label->setPosition(at - Vec2(0, 75));
            view->addChild(label);
        }
        x += 2 * cell;
        // At a width of 800, the step after the fourth column gives 900, which is past the edge
        // and starts the next row.
        if (x > box.width) {
            x = cell;
            y += 2 * cell;
        }
    }
    // Shows the top of the list first. With content 1000 high in a view of 600 the container sits
    // at -400; when everything fits, the offset is 0.
    view->setInnerContainerPosition(Vec2(0, box.height - h));
}
