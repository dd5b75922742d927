// The hero page itself: building it, its per-frame poll, the rebuild of the
// deck slots and inventory cards from the store, the card order, the two
// stored forms of the lists and when they go to the server, closing, the shop.
#include "heroes/HeroPage.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "actions/Actions.h"
#include "army/ShopLayer.h"
#include "base/Log.h"
#include "common/CreateNode.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "common/TopBar.h"
#include "core/Director.h"
#include "net/TolvaneServerManager.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr const char* kPageLayout = "HeroPage.csb";
constexpr const char* kAlertLayout = "HeroAlert.csb";
constexpr int kLayoutZOrder = 4;
constexpr int kTopBarZOrder = 200;
const Vec2 kTopBarFromClose(-98, 3);
constexpr float kPvpButtonGrowSeconds = 0.3f, kPvpButtonStartScale = 0.2f;
// Card n is centred at card width * (n + 0.45), so cards 200 wide sit at x 90, 290 and 490. The
// slack adds 0.3 of a stride to the scrolling width after the last card.
constexpr float kCardY = 122, kCardStartFactor = 0.45f, kRowSlack = 0.3f;
const Vec2 kFigureFromCard(0, -45);
constexpr int kLevelLabelZOrder = 10;
constexpr int kButtonSound = 5;
// These values are stored under kHeroArrangeType and read back by updateHeroes, so renumbering
// them would change what an already stored choice means.
enum ArrangeType : int { kArrangeBySlot = 0, kArrangeByRarity = 1 };

}  // namespace

HeroPage* HeroPage::create() { return createNode<HeroPage>(); }

HeroPage::~HeroPage() {
    // Asks for an instance that already exists, so that destroying a page does not build a new
    // GameManager. The pointer is cleared only while it still names this page: closing or leaving
    // for the arena has cleared it already, and a newer page may have taken its place.
    GameManager* gm = GameManager::existingInstance();
    if (gm && gm->heroPage == this) gm->heroPage = nullptr;
}

std::string HeroPage::text(const char* key) const { return LanguageManager::getInstance()->getText(key); }

// The layout is centred by half the difference in size: a box 800 wide in a window 1280 wide gets
// x 240. Null means nothing was added to the page, so callers test the result. The name matters
// later, because close handlers look the popup up by it instead of keeping a pointer.
Node* HeroPage::openPopup(const char* file, const char* name, int zOrder, bool xOnly) {
    Node* popup = ui::LayoutLoader::createNode(file);
    if (!popup) {
        log("HeroPage: no layout \"%s\"", file);
        return nullptr;
    }
    addChild(popup, zOrder);
    popup->setName(name);
    setAsPopup(popup);
    const Size box = popup->getContentSize();
    const Size window = Director::getInstance()->getVisibleSize();
    popup->setPosition(Vec2(window.width / 2 - box.width / 2, xOnly ? 0 : window.height / 2 - box.height / 2));
    return popup;
}

bool HeroPage::init() {
    if (!PageBase::init()) return false;
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    size = Director::getInstance()->getVisibleSize();
    // Set only after the base init has succeeded, so a page that fails there is not registered.
    gm->heroPage = this;

    Node* page = ui::LayoutLoader::createNode(kPageLayout);
    if (page) {
        addChild(page, kLayoutZOrder);
        // heroLayout() finds the layout by this name. Without it updateHeroes and both sort
        // handlers would see no page and leave the slots and cards untouched.
        page->setName(kLayoutName);
        const Size box = page->getContentSize();
        page->setPosition(Vec2(size.width / 2 - box.width / 2, size.height / 2 - box.height / 2));

        if (auto* pvp = layout.onClick(page, "btnPvp", [this](Ref*) { onHeroPvpClick(); })) {
            pvp->setScale(kPvpButtonStartScale);
            pvp->runAction(EaseBackOut::create(ScaleTo::create(kPvpButtonGrowSeconds, 1.0f)));
        }
        for (int k = 0; k < kDeckCapacity; ++k)
            layout.onClick(page, "btnEquip" + std::to_string(k), [this](Ref* b) { onEquipedHeroClick(b); });
        if (Node* close = find(page, "btnClose")) {
            if (TopBar* bar = TopBar::create()) {
                page->addChild(bar, kTopBarZOrder);
                bar->setPosition(close->getPosition() + kTopBarFromClose);
            }
        }
        for (const char* name : {"btnClose", "btnBack"}) layout.onClick(page, name, [this](Ref*) { onCloseHeroPage(); });
        layout.onClick(page, "btnShop", [this](Ref*) { onHeroShopClick(); });
        if (Node* info = layout.onClick(page, "btnInfo", [this](Ref*) { onHeroDrawRateInfoClick(); }))
            layout.setText(info, "lbl", "information");
        // The row index is the chest number, 0 wood and 1 gold. These keys only fill the label;
        // Chest has its own minRank and maxRank, so a change of the ranks drawn needs a change
        // here too.
        const char* const kChestRanks[2][3] = {{"common hero", "good hero", "great hero"},
                                               {"great hero", "rare hero", "epic hero"}};
        for (int c = 0; c < 2; ++c) {
            Node* button = layout.onClick(page, "btnGacha" + std::to_string(c), [this](Ref* b) { onChestClick(b); });
            if (!button) continue;
            // Both chest buttons share one handler that receives just the button, so the tag
            // carries the chest number.
            button->setTag(c);
            layout.setPlainText(button, "lblDescription",
                                text(kChestRanks[c][0]) + ", " + text(kChestRanks[c][1]) + ", " + text(kChestRanks[c][2]));
        }
        if (Node* b = layout.onClick(page, "btnArrangeRarity", [this](Ref*) { onSortByRarity(); }))
            layout.setText(b, "lbl", "sort by rarity");
        if (Node* b = layout.onClick(page, "btnArrangeSlot", [this](Ref*) { onSortBySlot(); }))
            layout.setText(b, "lbl", "sort by slot");
        if (Node* b = layout.onClick(page, "btnFuse", [this](Ref*) { onFusionClick(); })) layout.setText(b, "lbl", "fusion");
        layout.setText(page, "lblTitle", "deck");
        layout.setText(page, "lblInventory", "inventory");
    } else {
        log("HeroPage: no layout \"%s\"; the page opens empty", kPageLayout);
    }

    if (!storeKey::get(storeKey::kHeroAlertNeverShow)) {
        if (Node* alert = ui::LayoutLoader::createNodeWithVisibleSize(kAlertLayout)) {
            addChild(alert, kLayoutZOrder);
            alert->setName("neverAlertHero");
            setAsPopup(alert);
            const Size box = alert->getContentSize();
            alert->setPosition(Vec2(size.width / 2 - box.width / 2, size.height / 2 - box.height / 2));
            layout.setText(alert, "lblDescription", "hero alert");
            // The two buttons are looked up under the background picture, or under the alert
            // itself when the layout has no such node.
            Node* back = find(alert, "imgBackground");
            if (Node* never = layout.onClick(back ? back : alert, "btnNever", [this](Ref*) { onNeverShowHeroAlertClick(); }))
                layout.setText(never, "lbl", "never show");
            // OK stores nothing, so the alert comes back the next time the page is built; the
            // never-show button is what sets the stored flag.
            if (Node* ok = layout.onClick(back ? back : alert, "btnOk", [this](Ref*) { closePopup(); }))
                layout.setText(ok, "lbl", "ok");
        } else {
            log("HeroPage: no layout \"%s\" for the hero alert", kAlertLayout);
        }
    }

    // Runs even when the layout failed to load, because it also fills the two lists that the
    // tutorial test below reads.
    updateHeroes();

    if (unitInfoListHeroDeck.empty() && unitInfoListHeroInventory.empty() &&
        !storeKey::get(storeKey::kHeroPageTutorialDone) && heroPageTutorialIndex == 0) {
        showHeroPageTutorial(text("hero tutorial 0"));
        // The first pick is free at once; without the clock there is no time to store (the chest stays unset).
        const std::time_t now = server->getCurrentTimeT();
        // The stored moment is one second in the past: with the clock at 1000 the time string is
        // that of 999, which is already over when the chest looks at it. A negative time means the
        // clock is not known.
        if (now >= 0) storeKey::set(storeKey::kWoodChestNextFree, TolvaneServerManager::getStrFromTime(now - 1));
    }

    // One poll at once, so the chest and arena state is handled before the first frame instead of
    // after it. A step of 0 adds nothing to a running wait.
    update(0);
    // Every frame, in place of the page base's 0.1 s tick.
    tickEveryFrame();
    return true;
}

void HeroPage::update(float dt) {
    if (isPollStopped) return;
    PageBase::update(dt);
    updateChests();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (server->isServerFailed) {
        // Lowered as soon as it is seen, so one failure gives one message and not one per frame.
        server->isServerFailed = false;
        showInstanceMessage(text("server fail try again"), 0);
        hideIndicator();
        // A failed arena request ends its wait.
        pvpWaitSeconds = -1;
        // With both request flags down, an arena reply that still arrives later is marked handled
        // by updatePvp and opens neither a panel nor a battle.
        isPvpFindMatchRequested = false;
        isPvpInfoRequested = false;
    }
    updatePvp(dt);
    if (isPollStopped) return;  // the arena battle replaced the scene
    if (isTimeReceivedForGacha) {
        // Lowered before the handler runs, so one time reply leads to one draw.
        // onTimeRecievedForGacha raises it, and the work waits for this poll instead of running
        // inside the network reply.
        isTimeReceivedForGacha = false;
        handleTimeReceivedForGacha();
    }
}

// ---------------------------------------------------------------- lists

void HeroPage::fill(HeroList& list, std::vector<UnitInfo> records) {
    // Destroys the old records, so raw pointers into the list, such as selectedUnitInfo or the
    // fusion lists, must not be used afterwards. The new records are separate copies in the same
    // order, owned by the list.
    list.clear();
    for (UnitInfo& record : records) list.push_back(std::make_unique<UnitInfo>(record));
}

// The store is the source here: a change made only to the lists in memory is lost, so a caller
// saves it first with the two SaveData methods. Calling this twice is harmless, since old figures
// and cards are removed before new ones are added.
void HeroPage::updateHeroes() {
    GameManager* gm = GameManager::getInstance();
    Node* page = heroLayout();
    selectedUnitInfo = nullptr;  // the records are replaced
    fill(unitInfoListHeroDeck, gm->getHeroDeck());
    fill(unitInfoListHeroInventory, gm->getHeroInventory());
    if (!page) return;

    int k = 0;
    for (const auto& hero : unitInfoListHeroDeck) {
        if (k >= kDeckCapacity) break;
        // A record with a negative type uses up no slot, because k moves on only for shown heroes.
        // With types -1 and 50 the hero of type 50 lands in btnEquip0, so a slot number is not
        // always an index into the list.
        if (hero->unitType < 0) continue;
        const std::string slotName = "btnEquip" + std::to_string(k);
        Node* slot = find(page, slotName);
        // The figure is a child of the page and not of the slot, so the one from the last rebuild
        // has to be removed by name or the two would overlap.
        page->removeChildByName("hero" + std::to_string(k));
        if (slot) {
            // Levels count from 0 in the records and from 1 on screen: level 0 reads LV.1.
            LayoutLookup::setNodeText(slot->getChildByName("lblLevel"), "LV." + std::to_string(hero->level + 1));
            slot->setColor(getRankColor(hero->rank));
            if (SkeletonAnimation* figure = gm->getHeroSpine(hero->unitType)) {
                figure->setName("hero" + std::to_string(k));
                figure->setAnimation(0, "idle", true);
                figure->setPosition(slot->getPosition() + kFigureFromCard);
                page->addChild(figure);
            }
        }
        ++k;
    }
    // Goes on from the first unused slot: with 5 heroes shown, slots 5 to 11 lose their old
    // figure, colour and level.
    for (; k < kDeckCapacity; ++k) {
        page->removeChildByName("hero" + std::to_string(k));
        if (Node* slot = find(page, "btnEquip" + std::to_string(k))) {
            LayoutLookup::setNodeText(slot->getChildByName("lblLevel"), "Empty");
            slot->setColor(Color3B::WHITE);
        }
    }

    auto* view = find<ui::ScrollView>(page, "svInventory");
    // Inventory cards are clones of deck slot 0, taken after that slot was filled above. They
    // start with its colour and level text, which is why both are set again on each card.
    auto* cardTemplate = find<ui::Widget>(page, "btnEquip0");
    if (view && cardTemplate) {
        // The scroll offset is read before the cards go and put back after the new width is set,
        // so a rebuild does not throw the player back to the start of the row.
        const float keptX = view->getInnerContainerPosition().x;
        view->removeAllChildren();
        const float cardWidth = cardTemplate->getContentSize().width;
        int card = 0;
        for (const auto& hero : unitInfoListHeroInventory) {
            if (hero->unitType < 0) continue;
            ui::Widget* button = cardTemplate->clone();
            // Tags number the cards shown, from 0, and a figure has its card's tag plus 100000:
            // card 3 goes with figure 100003. placeInventoryCards relies on this pairing to move
            // the two together.
            button->setTag(card);
            button->setName("card");
            button->setPosition(Vec2(cardWidth * (float(card) + kCardStartFactor), kCardY));
            button->addClickEventListener([this](Ref* b) { onHeroInInventoryClick(b); });
            button->setColor(getRankColor(hero->rank));
            if (Node* level = button->getChildByName("lblLevel")) {
                level->setLocalZOrder(kLevelLabelZOrder);
                LayoutLookup::setNodeText(level, "LV." + std::to_string(hero->level + 1));
            }
            view->addChild(button);
            if (SkeletonAnimation* figure = gm->getHeroSpine(hero->unitType)) {
                figure->setAnimation(0, "idle", true);
                figure->setPosition(button->getPosition() + kFigureFromCard);
                figure->setTag(kFigureTagBase + card);
                view->addChild(figure);
            }
            ++card;
        }
        // Ten records give 10.3 * 261 = 2688.3. The row is never narrower than the page, so a
        // short inventory still fills the view.
        const float rowWidth = (float(unitInfoListHeroInventory.size()) + kRowSlack) * kCardStride;
        view->setInnerContainerSize(Size(std::max(rowWidth, size.width), view->getContentSize().height));
        view->setInnerContainerPosition(Vec2(keptX, view->getInnerContainerPosition().y));
    }
    // The cards were just laid out in list order, which is the order by slot, so only the order by
    // rarity needs another pass.
    if (storeKey::get(storeKey::kHeroArrangeType) == kArrangeByRarity) onSortByRarity();

    if (Node* fuse = find(page, "btnFuse"))
        if (Node* dot = fuse->getChildByName("imgRedDot")) dot->setVisible(hasFusibleGroup(unitInfoListHeroInventory));
}

// Counts per pair of type and rank and stops at the first count of three; levels play no part.
// Three of type 50 at rank 1 give true, two at rank 1 plus one at rank 2 give false. The type and
// rank tests stand before the increment, so a hero that cannot be fused is not counted.
bool HeroPage::hasFusibleGroup(const HeroList& list) {
    std::map<std::pair<int, int>, int> counts;
    for (const auto& hero : list)
        if (hero->unitType >= 0 && hero->rank < kTopRank && ++counts[{hero->unitType, hero->rank}] >= 3) return true;
    return false;
}

// order[n] is the tag of the card that goes to place n: with {2, 0, 1} and cards 200 wide, card 2
// moves to x 90, card 0 to 290 and card 1 to 490. Tags stay as they are, so a moved card still
// stands for the same record.
void HeroPage::placeInventoryCards(const std::vector<int>& order) {
    auto* view = find<ui::ScrollView>(heroLayout(), "svInventory");
    auto* cardTemplate = find<ui::Widget>(heroLayout(), "btnEquip0");
    if (!view || !cardTemplate) return;
    const float cardWidth = cardTemplate->getContentSize().width;
    for (size_t n = 0; n < order.size(); ++n) {
        Node* card = view->getChildByTag(order[n]);
        if (!card) continue;
        card->setPosition(Vec2(cardWidth * (float(n) + kCardStartFactor), kCardY));
        if (Node* figure = view->getChildByTag(kFigureTagBase + order[n]))
            figure->setPosition(card->getPosition() + kFigureFromCard);
    }
}

void HeroPage::onSortByRarity() {
    storeKey::set(storeKey::kHeroArrangeType, int(kArrangeByRarity));
    // Card tags count the shown records (negative types have no card).
    std::vector<int> ranks;
    for (const auto& hero : unitInfoListHeroInventory)
        if (hero->unitType >= 0) ranks.push_back(hero->rank);
    std::vector<int> order;
    // Goes through the ranks from the top down and scans the cards in list order each time, so
    // heroes of equal rank keep their order. Ranks {1, 4, 1} give the order {1, 0, 2}.
    for (int rank = kTopRank; rank >= 0; --rank)
        for (size_t i = 0; i < ranks.size(); ++i)
            if (ranks[i] == rank) order.push_back(int(i));
    placeInventoryCards(order);
}

// The order built here is simply 0, 1, 2 and so on, which takes the cards back to where
// updateHeroes put them.
void HeroPage::onSortBySlot() {
    storeKey::set(storeKey::kHeroArrangeType, int(kArrangeBySlot));
    std::vector<int> order;
    int shown = 0;
    for (const auto& hero : unitInfoListHeroInventory)
        if (hero->unitType >= 0) order.push_back(shown++);
    placeInventoryCards(order);
}

// ---------------------------------------------------------------- stored forms and sends

std::string HeroPage::heroInventoryText(const HeroList& list) {
    std::string out = "_";
    char piece[64];
    for (const auto& hero : list) {
        // Type 50 at level 7 and rank 2 becomes "50/207_", and an empty list stays "_". The level
        // must stay below 100, or it would run into the rank. Two ints with their signs and
        // separators need at most 25 bytes, so the buffer holds them.
        std::snprintf(piece, sizeof piece, "%d/%d_", hero->unitType, hero->level + hero->rank * 100);
        out += piece;
    }
    return out;
}

std::string HeroPage::heroDeckText(const HeroList& list) {
    std::string out = "_";
    char piece[96];
    for (const auto& hero : list) {
        // The same packing as in the inventory, followed by the position; a fraction is cut off,
        // so 120.9 is stored as 120.
        std::snprintf(piece, sizeof piece, "%d/%d/%d/%d_", hero->unitType, hero->level + hero->rank * 100,
                      int(hero->x), int(hero->y));
        out += piece;
    }
    return out;
}

namespace {
std::vector<UnitInfo> copies(const HeroPage::HeroList& list) {
    std::vector<UnitInfo> out;
    for (const auto& hero : list) out.push_back(*hero);
    return out;
}
}  // namespace

// Writes the text form and the record form from the same list so that the two agree. It neither
// sends nor raises shouldSaveHeroInventoryInfo; that is left to the caller.
void HeroPage::updateHeroInventorySaveData() {
    storeKey::set(storeKey::kHeroInventoryText, heroInventoryText(unitInfoListHeroInventory));
    std::vector<UnitInfo> records = copies(unitInfoListHeroInventory);
    GameManager::getInstance()->saveHeroInventory(records);
}

void HeroPage::updateHeroDeckSaveData() {
    storeKey::set(storeKey::kHeroDeckText, heroDeckText(unitInfoListHeroDeck));
    std::vector<UnitInfo> records = copies(unitInfoListHeroDeck);
    GameManager::getInstance()->saveHeroDeck(records);
}

void HeroPage::sendFields(std::vector<int> codes) { TolvaneServerManager::getInstance()->saveUserData(codes); }

namespace {
// Accepts digits with an optional leading minus. The limit of 9 characters keeps the value within
// an int, so std::stoi cannot throw; a lone "-" or an empty text is refused, and then `out` is
// unchanged.
bool wholeNumber(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    size_t at = text[0] == '-' ? 1 : 0;
    if (at == text.size()) return false;
    for (size_t i = at; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    out = std::stoi(text);
    return true;
}

// The level limit of 99 is also what keeps level + rank * 100 reversible.
bool isHero(const UnitInfo& hero) {
    return hero.unitType >= UnitType::kFirstHero && hero.unitType <= UnitType::kLastHero && hero.level >= 0 &&
           hero.level <= 99 && hero.rank >= 0 && hero.rank <= HeroPage::kTopRank;
}
}  // namespace

std::vector<UnitInfo> HeroPage::readHeroList(const std::string& text, const char* from) {
    std::vector<UnitInfo> heroes;
    for (const Value& entry : GameManager::split(text, "_")) {
        const ValueVector fields = GameManager::split(entry.asString(), "/");
        if (fields.size() < 2) continue;
        int type = 0, levelAndRank = 0;
        UnitInfo hero;
        if (wholeNumber(fields[0].asString(), type) && wholeNumber(fields[1].asString(), levelAndRank)) {
            hero.unitType = type;
            // Undoes the packing: 207 gives level 7 and rank 2. Division and remainder keep the
            // sign, so -5 gives level -5 and -100 gives rank -1, and isHero refuses both.
            hero.level = levelAndRank % 100;
            hero.rank = levelAndRank / 100;
        }
        if (!isHero(hero)) {
            log("HeroPage: %s: \"%s\" is no hero; skipped", from, entry.asString().c_str());
            continue;
        }
        heroes.push_back(hero);
    }
    return heroes;
}

// Static, and based on the stored inventory instead of an open page's list; a page that is open
// shows the new heroes after its next updateHeroes.
void HeroPage::addToStoredInventory(const std::vector<UnitInfo>& heroes) {
    GameManager* gm = GameManager::getInstance();
    std::vector<UnitInfo> records = gm->getHeroInventory();
    for (const UnitInfo& hero : heroes) {
        if (!isHero(hero)) {
            log("HeroPage: hero %d (level %d, rank %d) cannot join the inventory; skipped", hero.unitType, hero.level,
                hero.rank);
            continue;
        }
        // Copies type, level and rank alone, so a position or other state of the given hero does
        // not enter the inventory.
        UnitInfo joined;
        joined.unitType = hero.unitType;
        joined.level = hero.level;
        joined.rank = hero.rank;
        records.push_back(joined);
    }
    HeroList list;
    fill(list, records);
    storeKey::set(storeKey::kHeroInventoryText, heroInventoryText(list));
    gm->saveHeroInventory(records);
    std::vector<int> codes{kHeroInventoryField};
    TolvaneServerManager::getInstance()->saveUserData(codes);
}

// Each flag is lowered as its code is queued, so a second call without new changes returns at once
// and sends nothing.
void HeroPage::checkChangesForHeroes() {
    if (!shouldSaveHeroDeckInfo && !shouldSaveHeroInventoryInfo) return;
    std::vector<int> codes;
    if (shouldSaveHeroDeckInfo) {
        shouldSaveHeroDeckInfo = false;
        codes.push_back(kHeroDeckField);
    }
    if (shouldSaveHeroInventoryInfo) {
        shouldSaveHeroInventoryInfo = false;
        codes.push_back(kHeroInventoryField);
    }
    sendFields(codes);
}

void HeroPage::clearVectors() {
    // Raw pointers go before the records they point to: the fusion lists refer to inventory
    // records that are freed a few lines further down.
    selectedUnitInfo = nullptr;
    unitInfoListHeroInventoryArrangedForFusion.clear();
    unitInfoListHeroSelectedForFusion.clear();
    unitInfoListHeroInventory.clear();
    unitInfoListHeroDeck.clear();
    pvp6RankInfoName.clear();
    pvp6RankInfoTrohpy.clear();
    pvp6RankInfoData.clear();
    pvp12RankInfoName.clear();
    pvp12RankInfoTrohpy.clear();
    pvp12RankInfoData.clear();
}

// ---------------------------------------------------------------- leaving, alert, shop

void HeroPage::onCloseHeroPage() {
    GameManager* gm = GameManager::getInstance();
    // Unregistered first, so that code reaching the page through GameManager no longer finds one
    // that is closing. closeThis comes last, and no member is touched after it.
    if (gm->heroPage == this) gm->heroPage = nullptr;
    checkChangesForHeroes();
    clearVectors();
    if (Node* parent = getParent())
        if (Node* train = parent->getChildByName("trainLayer")) train->setVisible(true);
    closeThis();
}

void HeroPage::onNeverShowHeroAlertClick() {
    storeKey::set(storeKey::kHeroAlertNeverShow, true);
    if (Node* alert = getChildByName("neverAlertHero")) closePopup(alert);
}

void HeroPage::onHeroShopClick() {
    // Finds the shop by the name given to it below, so a second click while it is open does
    // nothing.
    if (getChildByName("shopLayer")) return;
    GameManager::getInstance()->playSoundEffect(kButtonSound, 1.0f, 0.0f);
    ShopLayer* shop = ShopLayer::create();
    if (!shop) return;
    addChild(shop);
    shop->setName("shopLayer");
    if (Node* page = heroLayout()) page->setVisible(true);
    setAsPopup(shop);
    shop->hideTab(0);
}
