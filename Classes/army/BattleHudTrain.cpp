// The train popup of the base page: its three tabs (units, fusion, draws),
// the deck and inventory cards of the units tab, the save of deck and
// inventory when the popup leaves after a move, the red dots of the base's
// train button and of the draw tab, and the once-a-second refresh of the open
// popup, fanned out to the tabs (hiring, fusion and draws have their own
// topic files).
//
// Every rebuild closes the popup named "trainLayer" with every popup above it
// and builds it again on tab 0; only a close that leaves it closed counts as
// leaving, and that is when the server hears of moved soldiers.
#include <algorithm>
#include <cstdlib>

#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "homebase/BattleHud.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kTabCount = 3;
// These indices are compared with the tag of the pressed tab button in onTrainTabClick, so the
// layout's "btnTab0" to "btnTab2" must carry the tags 0 to 2; a button with another tag would hide
// all three contents.
constexpr int kUnitsTab = 0, kFusionTab = 1, kDrawTab = 2;
// The language keys of the captions of "btnTab0" to "btnTab2".
const char* const kTabCaptions[kTabCount] = {"units tab", "fusion", "draws tab"};
const Size kSelectedTab(250.35f, 151.09f), kOtherTab(250.35f, 123.62f);
const Color3B kGreyTab(166, 166, 166);
// Card number n of a row stands at x = n * 289 + 153.05, so the first three stand at 153.05,
// 442.05 and 731.05. The same spacing sizes the scrolling area of the lists.
constexpr float kCardSpacing = 289, kCardX = 153.05f, kCardY = 118.47f;
const Vec2 kLockOffset(0, 61);
constexpr float kLockScale = 0.5f, kBarracksTabScale = 0.7f;

// The hero button's three figures: knight, spearman, assassin.
const int kHeroFigures[] = {UnitType::kHeroKnight, UnitType::kHeroSpearman, UnitType::kHeroAssassin};

// Gives the translated caption with its count, such as "Deck(12/30)" for a count of 12 and a
// maximum of 30. Text that does not fit the 160 bytes is cut short, not written past the end.
std::string counted(const char* key, int count, int max) {
    char text[160];
    std::snprintf(text, sizeof text, "%s(%d/%d)", LanguageManager::getInstance()->getText(key).c_str(), count, max);
    return text;
}

}  // namespace

// ---------------------------------------------------------------- opening and the tabs

void BattleHud::onTrainBRClick() { onTrainClick(); }

// Searches from the top of the stack, so of two popups with one name the upper is found. With
// popups A, "trainLayer" and an info popup, the index is 1 and the info popup closes before
// "trainLayer", while A stays. Returns false, with nothing closed, when the name is not open;
// callers use that to tell whether there was anything to rebuild.
bool BattleHud::closePopupsFrom(const std::string& name) {
    // The size itself stands for "not found", as no popup can have that index.
    size_t at = popupArray.size();
    for (size_t i = popupArray.size(); i-- > 0;)
        if (popupArray.at(i)->getName() == name) {
            at = i;
            break;
        }
    if (at == popupArray.size()) return false;
    while (popupArray.size() > at) closePopup();
    return true;
}

// Reads a price out of a layout label, accepting only a text that is a whole number from 0 to
// 1000000. "120" gives 120, while "120 gems", an empty text and "-5" give -1. Callers must treat a
// negative result as no price and sell nothing on it.
int BattleHud::layoutPrice(Node* label, const char* what) {
    const std::string text = LayoutLookup::nodeText(label);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // `end` still at the start means no digits were read, and anything but the terminator at `end`
    // means text follows the number. A number too big for long comes back from strtol as the
    // largest long, so the upper limit refuses it too.
    if (!label || end == text.c_str() || *end != '\0' || value < 0 || value > 1000000) {
        log("BattleHud: the layout's %s \"%s\" is no price; refused", what, text.c_str());
        return -1;
    }
    return static_cast<int>(value);
}

// Builds the whole popup afresh and ends by selecting tab 0. It serves as the opening, as the
// rebuild after a soldier moves and as the tap on tab 0, so it must work both with and without a
// train popup open. Pointers to the old popup or its children are stale afterwards.
void BattleHud::onTrainClick() {
    // A rebuild: the open popup and whatever stands above it go first, and that is no leaving.
    isRebuildingTrainLayer = true;
    // The flag is raised only around this close, so that the old popup's going is not taken for
    // the player leaving and the army is not sent to the server on every rebuild.
    closePopupsFrom(kTrainLayer);
    isRebuildingTrainLayer = false;

    HelloWorld* w = world();
    if (w) w->setVisible(false);
    svUpgardeX = 0;
    Node* popup = ui::LayoutLoader::createNode(kTrainLayout);
    if (!popup) {
        log("BattleHud: no layout \"%s\" for the train popup", kTrainLayout);
        // The world was hidden a few lines up for a popup that now will not come. It is shown
        // again only when no other popup remains open over it.
        if (w && popupArray.empty()) w->setVisible(true);
        return;
    }
    // From here until the flag is cleared, checkTrainLayerUI leaves the popup alone, so no refresh
    // runs over tabs and cards that do not exist yet.
    isBuildingTrainLayer = true;
    addChild(popup, kArmyPopupZOrder);
    popup->setName(kTrainLayer);
    setAsPopup(popup);
    const Size box = popup->getContentSize();
    popup->setPosition(Vec2(size.width / 2 - box.width / 2, size.height / 2 - box.height / 2));
    moveTopBarTo(popup, true);

    if (auto* close = dynamic_cast<ui::Widget*>(popup->getChildByName("btnClose"))) {
        close->addClickEventListener([this](Ref*) { onCloseTrainPopup(); });
        // Adds the popup's own y, so this has to follow the centring above. With a layout 100
        // taller than the screen the popup stands at y = -50 and the button moves down by 50.
        close->setPositionY(close->getPositionY() + popup->getPositionY());
    } else {
        find(popup, "btnClose");  // logged once
    }
    auto* tab0 = dynamic_cast<ui::Widget*>(popup->getChildByName("btnTab0"));
    // Tab 0 rebuilds the popup through onTrainClick, while tabs 1 and 2 only switch what is shown.
    // That is why it has a listener of its own.
    if (tab0) tab0->addClickEventListener([this](Ref*) { onTrainTab0Click(); });
    for (int i = 0; i < kTabCount; ++i)
        if (Node* tab = popup->getChildByName("btnTab" + std::to_string(i)))
            setLocalizedStringForChildLbl(tab, kTabCaptions[i]);

    Node* units = find(popup, "ndUnits");
    Node* upgrade = find(popup, "ndUpgrade");
    Node* gacha = find(popup, "ndGacha");

    // The hero button and its three figures.
    if (auto* hero = units ? find<ui::Widget>(units, "btnHero") : nullptr) {
        hero->addClickEventListener([this](Ref*) { onHeroClick(); });
        setLocalizedStringForChildLbl(hero, "hero");
        for (int i = 0; i < 3; ++i) {
            // The layout's "img0" to "img2" only mark places: each figure takes the position of
            // its image. The image is removed after its position has been read, and also when no
            // figure could be made.
            Node* place = hero->getChildByName("img" + std::to_string(i));
            if (!place) continue;
            if (SkeletonAnimation* figure = GameManager::getInstance()->getHeroSpine(kHeroFigures[i])) {
                hero->addChild(figure, 0);
                figure->setAnimation(0, "idle", true);
                figure->setPosition(place->getPosition());
            }
            place->removeFromParent();
        }
    }

    // Tab 1 locks without a barracks in the village, whatever its state.
    int barracks = 0;
    // Each comparison adds 0 or 1, so this counts the barracks. The count decides the lock on tab
    // 1 and how many category tabs the fusion tab shows.
    for (Movable* object : buildings) barracks += object->unitType == UnitType::kBarracks;
    const float imageScale = w ? w->imageScale : 0.5f;
    for (const char* name : {"btnTab1", "btnTab2"})
        if (auto* tab = dynamic_cast<ui::Widget*>(popup->getChildByName(name)))
            tab->addClickEventListener([this](Ref* sender) { onTrainTabClick(sender); });
    if (barracks == 0) {
        if (Node* icon = popup->getChildByName("imgTabIcon1")) icon->setVisible(false);
        if (auto* tab1 = dynamic_cast<ui::Widget*>(popup->getChildByName("btnTab1"))) {
            if (Sprite* lock = Sprite::create("iconLock.png")) {
                popup->addChild(lock);
                lock->setName("sptLock");
                lock->setPosition(tab1->getPosition() + kLockOffset);
                // Dividing by the image scale keeps the intended size whatever scale the pictures
                // are made for: at 0.5, also the fallback without a world, the lock gets scale 1
                // and the barracks picture below 1.4.
                lock->setScale(kLockScale / imageScale);
            }
            tab1->setEnabled(false);
        }
    }

    // The fusion tab: one category tab per barracks, up to four.
    if (upgrade) {
        layout.onClick(upgrade, "btnUpgrade", [this](Ref*) { onUpgradeClickInUpgradeTab(); });
        layout.onClick(upgrade, "btnComplete", [this](Ref* b) { onCompleteUpgradeClick(b); });
        layout.setText(upgrade, "lblTitle", "upgrade");
        layout.setText(upgrade, "lblDescription", "choose unit to upgrade");
        for (int i = 0; i < 2; ++i)
            layout.onClick(upgrade, "btnUpgrade" + std::to_string(i), [this](Ref* b) { onSlotClickInUpgradeTab(b); });
        for (int i = 0; i < kFusionSlots; ++i) {
            // The category tabs share the names "btnTab0" and up with the popup's main tabs.
            // Looking only among the children of "ndUpgrade" keeps the two sets apart.
            auto* tab = dynamic_cast<ui::Widget*>(upgrade->getChildByName("btnTab" + std::to_string(i)));
            if (!tab) {
                find(upgrade, "btnTab" + std::to_string(i));  // logged once
                continue;
            }
            tab->addClickEventListener([this](Ref* b) { onUpgradeTabClick(b); });
            if (Sprite* picture = w ? w->getSpriteForUnit(UnitType::kBarracks) : nullptr) {
                tab->addChild(picture);
                picture->setScale(kBarracksTabScale / imageScale);
                picture->setPosition(Vec2(tab->getContentSize().width / 2, tab->getContentSize().height / 2));
            }
            // All category tabs get their listener and picture, then only the first ones show:
            // with two barracks "btnTab0" and "btnTab1" are visible and the others hidden.
            tab->setVisible(i < barracks);
        }
        // Presses the first category by code, so the fusion tab has a chosen category before the
        // player ever opens it.
        if (Node* first = upgrade->getChildByName("btnTab0")) onUpgradeTabClick(first);
    }

    // The draw tab: the units a draw gives, with their pictures.
    if (gacha) {
        if (auto* info = find<ui::Widget>(gacha, "btnInfo")) {
            info->addClickEventListener([this](Ref*) { onTrainGachaInfoClick(); });
            setLocalizedStringForChildLbl(info, "draw rate");
        }
        const std::vector<DrawSlot>& slots = drawTable();
        // Entry i of the draw table belongs to the label "lbl" + i, so the table's order has to
        // match the layout's. An entry without a label is skipped with its picture.
        for (int i = 0; i < int(slots.size()); ++i) {
            auto* label = find<ui::Text>(gacha, "lbl" + std::to_string(i));
            if (!label) continue;
            LanguageManager::getInstance()->setLocalizedString(label, slots[i].labelKey);
            Sprite* picture = w ? w->getSpriteForUnit(slots[i].unitType) : nullptr;
            if (picture && label->getParent()) {
                label->getParent()->addChild(picture);
                picture->setPosition(label->getPosition() + Vec2(0, picture->getContentSize().height / 2));
            }
            label->setLocalZOrder(1);
        }
        layout.setText(gacha, "lblWizardDescription", "wizard burn tree");
        for (int i = 0; i < 3; ++i)
            layout.onClick(gacha, "btn" + std::to_string(i), [this](Ref* b) { onTrainGachaClick(b); });
    }
    // Must be cleared before the tab is selected, since the refresh at the end of onTrainTabClick
    // would otherwise pass over the new popup.
    isBuildingTrainLayer = false;

    if (tab0) onTrainTabClick(tab0);  // last: its refresh may rebuild this popup
}

void BattleHud::onTrainTab0Click() { onTrainClick(); }

// Resizes and tints the tab buttons, shows the content that matches the pressed tag and refreshes
// it. Only the units tab fills its lists here; the fusion and draw contents were wired by
// onTrainClick and are just made visible.
void BattleHud::onTrainTabClick(Ref* sender) {
    auto* pressed = dynamic_cast<Node*>(sender);
    Node* popup = getChildByName(kTrainLayer);
    if (!pressed || !popup) return;
    const int tab = pressed->getTag();
    for (int i = 0; i < kTabCount; ++i) {
        auto* button = dynamic_cast<ui::Widget*>(popup->getChildByName("btnTab" + std::to_string(i)));
        if (!button) continue;
        button->setContentSize(i == tab ? kSelectedTab : kOtherTab);
        button->setColor(i == tab ? Color3B::WHITE : kGreyTab);
        if (i == kDrawTab)
            if (Node* question = popup->getChildByName("lblQuestion"))
                question->setLocalZOrder(button->getLocalZOrder());
    }
    const struct {
        const char* name;
        int tab;
    } kContents[] = {{"ndUnits", kUnitsTab}, {"ndUpgrade", kFusionTab}, {"ndGacha", kDrawTab}};
    for (const auto& content : kContents)
        if (Node* node = popup->getChildByName(content.name)) node->setVisible(content.tab == tab);

    if (tab == kUnitsTab) {
        if (Node* units = popup->getChildByName("ndUnits")) {
            layout.setPlainText(units, "lblDeck", counted("deck", getFoodInUse(), getFoodMax()));
            layout.setPlainText(units, "lblInventory", counted("inventory", int(unitInfoListInventory.size()),
                                                               inventoryCountMax));
            layout.setText(units, "lblHire", "hire");
            if (auto* refresh = find<ui::Widget>(units, "btnRefresh")) {
                refresh->addClickEventListener([this](Ref*) { onRefreshHireClick(); });
                setLocalizedStringForChildLbl(refresh, "refresh");
                // Taken from the label each time the units tab is filled. A label that holds no
                // valid price leaves -1 here.
                hireRenewalPrice = layoutPrice(refresh->getChildByName("lblGem"), "hire renewal price");
            }
            auto* cardTemplate = dynamic_cast<ui::Widget*>(popup->getChildByName("btnTemp"));
            auto* deckList = find<ui::ScrollView>(units, "svDeck");
            auto* inventoryList = find<ui::ScrollView>(units, "svInventory");
            for (ui::ScrollView* list : {deckList, inventoryList})
                if (list) list->removeAllChildren();
            // `placed` is the card's position in the row, `tag` the index of its record in the
            // list. They differ once a record has been skipped, so the tap handlers must go by the
            // tag and never by the position.
            auto addCard = [&](ui::ScrollView* list, int placed, int tag, int type, int level, bool deck) {
                if (!cardTemplate || !list) return;
                ui::Widget* card = cardTemplate->clone();
                card->setVisible(true);
                card->setTag(tag);
                if (deck)
                    card->addClickEventListener([this](Ref* c) { onUnitInDeckClick(c); });
                else
                    card->addClickEventListener([this](Ref* c) { onUnitInInventoryClick(c); });
                list->addChild(card);
                card->setPosition(Vec2(placed * kCardSpacing + kCardX, kCardY));
                const Vec2 middle(card->getContentSize().width / 2, card->getContentSize().height / 2);
                if (Sprite* frame = Sprite::create("uiBox.png")) {
                    frame->setColor(getCardColorForLevel(level));
                    frame->setPosition(middle);
                    card->addChild(frame);
                }
                if (Sprite* picture = world() ? world()->getSpriteForUnit(type) : nullptr) {
                    picture->setPosition(middle);
                    card->addChild(picture, 1);
                }
                if (Node* label = card->getChildByName("lblLevel")) {
                    // Levels are stored from 0 and shown from 1: a stored level 0 reads "Lv.1".
                    LayoutLookup::setNodeText(label, "Lv." + std::to_string(level + 1));
                    label->setLocalZOrder(2);
                }
            };
            // Leaves room for one card more than there are, but never less than the visible width.
            // Four cards ask for 289 * 5 = 1445: a view 1000 wide scrolls over 1445, a view 1600
            // wide keeps 1600.
            auto extent = [](ui::ScrollView* list, int cards) {
                if (!list) return;
                const Size view = list->getContentSize();
                const float inner = kCardSpacing * float(cards + 1);
                list->setInnerContainerSize(inner >= view.width ? Size(inner, view.height) : view);
            };
            int deckCards = 0;
            // The cards are drawn from the figures in unitsDeck, but a tap looks its index up in
            // unitInfoListDeck. Both lists must therefore stay in the same order, or a card would
            // open another soldier.
            for (int i = 0; i < int(unitsDeck.size()); ++i) {
                Movable* figure = unitsDeck.at(i);
                addCard(deckList, deckCards++, i, figure->unitType, figure->level, true);
            }
            extent(deckList, deckCards);
            int inventoryCards = 0;
            for (int i = 0; i < int(unitInfoListInventory.size()); ++i) {
                const UnitInfo& record = *unitInfoListInventory[i];
                // The tag still counts the skipped record. Records of types 3, -1 and 5 give two
                // cards, at places 0 and 1, with the tags 0 and 2.
                if (record.unitType < 0) continue;  // no card and no place
                addCard(inventoryList, inventoryCards++, i, record.unitType, record.level, false);
            }
            extent(inventoryList, inventoryCards);
            for (int i = 0; i < 3; ++i)
                layout.onClick(units, "btnHire" + std::to_string(i), [this](Ref* b) { onHireClick(b); });
            updateSearchState();
        }
    }
    if (tab == kFusionTab) {
        HelloWorld* w = world();
        bool barracks = false;
        if (w)
            for (EnemyBase* unit : w->heroArray) barracks = barracks || unit->unitType == UnitType::kBarracks;
        // The tab has already been switched by now; without a barracks in the world the message
        // appears and the refresh is left out.
        if (!barracks) {
            showInstanceMessage(LanguageManager::getInstance()->getText("build barracks first"));
            return;
        }
    }
    // Resets the once-a-second counter so that the refresh comes with this call and not up to a
    // second later.
    oneSecCheckerForUI = 0;
    updateUI(0);  // last: the refresh may rebuild the popup
}

// ---------------------------------------------------------------- closing and the saves

void BattleHud::onCloseTrainPopup() {
    closePopup();  // the train popup's leaving sends what moved
    updateHero();
}

// To be called once both lists have their new content and before the popup is rebuilt. It only
// writes the strings and raises the flag; the server hears of it in sendArmyIfMoved, so ten moves
// in one visit cost one save.
void BattleHud::armyMoved() {
    // Both lists are written at once: a restart never finds a soldier in both or in neither.
    updateInventorySaveData();
    updateDeckSaveData(true);
    shouldSaveDeckAndInventoryWhenExitTrainPopup = true;
}

void BattleHud::sendArmyIfMoved() {
    if (!shouldSaveDeckAndInventoryWhenExitTrainPopup) return;
    // Lowered before anything is sent, so a second call without a new move sends nothing. After a
    // visit without moves the method returns at its first line.
    shouldSaveDeckAndInventoryWhenExitTrainPopup = false;
    updateInventorySaveData();
    updateDeckSaveData(true);
    std::vector<int> codes = {kDeckField, kInventoryField};
    saveUserData(codes);
}

// ---------------------------------------------------------------- red dots and the refresh

void BattleHud::checkTrainLayerUI(std::time_t now, int secondsToMidnight) {
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    const std::time_t watched = gm->getSavedTime(storeKey::kVideoGachaWatchedTime.name);
    // Strictly more than the wait has to pass: with a wait of 300 and a video watched at 1000, the
    // next is ready at 1301, not at 1300. The free draw and the chests are ready at the very
    // second stored.
    const bool videoReady = now - watched > videoGachaWaitForNextVideoTime;
    const std::time_t nextFree = server->getTimeTFromStr(storeKey::get(storeKey::kGachaNextFreeTime));
    const bool freeDrawReady = nextFree - now <= 0;
    const bool woodChestReady = server->getTimeTFromStr(storeKey::get(storeKey::kWoodChestNextFree)) - now <= 0;
    const bool goldChestReady = server->getTimeTFromStr(storeKey::get(storeKey::kGoldChestNextFree)) - now <= 0;
    // The dot on the base's button is set before the checks for the popup, so it stays right while
    // the train popup is closed or being built. It also covers the two chests, which the dot on
    // the draw tab leaves out.
    Node* train = hudLayer ? hudLayer->getChildByName("btnTrainBR") : nullptr;
    if (Node* dot = train ? train->getChildByName("imgRedDot") : nullptr)
        dot->setVisible(videoReady || freeDrawReady || woodChestReady || goldChestReady);
    // A popup still being built is refreshed once it stands.
    if (isBuildingTrainLayer) return;
    if (Node* popup = getChildByName(kTrainLayer))
        updateTrainLayer(popup, now, watched, nextFree, videoReady, secondsToMidnight, freeDrawReady, woodChestReady,
                         goldChestReady);
}

// The unnamed parameters are the two draw times and the two chest states, which no step here uses.
// The steps run in a fixed order, because the third can replace the popup; nothing may touch
// `popup` after it until the check below has passed.
void BattleHud::updateTrainLayer(Node* popup, std::time_t now, std::time_t, std::time_t, bool videoReady,
                                 int secondsToMidnight, bool freeDrawReady, bool, bool) {
    updateTrainLayer1(popup);
    if (!popup->getChildByName("ndUnits")) return;
    updateTrainLayer2(popup, freeDrawReady, videoReady);
    updateTrainLayer3(popup, now, secondsToMidnight);
    // A new day's offer has built the popup again: the next second refreshes that one.
    if (getChildByName(kTrainLayer) != popup) return;
    updateUpgrade(popup, now);
    updateGacha(popup, now);
}

void BattleHud::updateTrainLayer2(Node* popup, bool freeDrawReady, bool videoReady) {
    Node* tab = popup->getChildByName("btnTab2");
    if (Node* dot = tab ? tab->getChildByName("imgRedDot") : nullptr) dot->setVisible(freeDrawReady || videoReady);
}
