// The battle popup of the base: a search for a raid opponent (paid in gold,
// followed by a rest of kRestSeconds that gems can end), the way into the
// defence record, and the grid of the local battles against the computer's
// bases, each opened by winning the one before.
//
// The rest lives in GameManager (restingForBattleEndTime, server seconds) and
// is never saved. Its gem price is worked out from the time left at the press;
// the search's gold price is the layout's, read once when the popup is built.
#include <cstdio>

#include "actions/Actions.h"
#include "homebase/BattleHud.h"
#include "homebase/FindMatch.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "common/StoreKeys.h"
#include "core/Transition.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using namespace engine;

namespace {
constexpr int kBattlePopupZOrder = 4;
constexpr float kButtonLockSeconds = 1.0f;
constexpr float kSceneFadeSeconds = 0.3f;
// The local battle grid: three tiles a row.
constexpr float kColumnPitch = 272.43f, kRowPitch = 246.22f, kLeftOffset = 136.13f;
constexpr int kColumns = 3;
// Tag of a tile that opens no battle. Locked tiles and the closing tile keep it, and
// onLocalBattleClick refuses it because it is below 0.
constexpr int kNoStage = -1;
const Color3B kStarGrey(80, 80, 80);
}  // namespace

// Switches a tapped button off for kButtonLockSeconds, so that a double tap runs its handler once.
// The handlers call it before their own checks, so a refused tap locks the button too. A null
// sender, or one that is no widget, is ignored.
void BattleHud::lockButton(Ref* sender) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return;
    button->setEnabled(false);
    button->runAction(Sequence::create(DelayTime::create(kButtonLockSeconds),
                                       CallFunc::create([button] { GameManager::getInstance()->enableButton(button); })));
}

// Builds the popup from its layout and wires its buttons. With isLeaving set a change of scene is
// under way, so no popup is opened on top of it. Each button is tested before it is wired, so one
// absent from the layout leaves the others working.
void BattleHud::onBattleClick() {
    if (isLeaving) return;
    Node* popup = ui::LayoutLoader::createNode(kBattlePopupLayout);
    if (!popup) {
        log("BattleHud: no layout \"%s\" for the battle popup", kBattlePopupLayout);
        return;
    }
    addChild(popup, kBattlePopupZOrder);
    popup->setName(kBattlePopup);
    setAsPopup(popup);
    popup->setTag(0);
    const Size box = popup->getContentSize();
    // Centred by the lower left corner: on a screen 1000 wide, a box of 600 goes to x = 500 - 300
    // = 200.
    popup->setPosition(Vec2(size.width / 2 - box.width / 2, size.height / 2 - box.height / 2));
    moveTopBarTo(popup, false);

    for (const char* name : {"btnClose", "btnBlock"})
        if (auto* close = find<ui::Widget>(popup, name)) close->addClickEventListener([this](Ref*) { closePopup(); });
    if (auto* search = find<ui::Widget>(popup, "btnFindMatch")) {
        search->addClickEventListener([this](Ref* button) { onNetworkBattleClick(button); });
        setLocalizedStringForChildLbl(search, "find match");
        // A value below 0 means that the layout states no price; onNetworkBattleClick then starts
        // no search.
        searchPrice = layoutPrice(find(search, "lblGold"), "search price");
    }
    if (auto* rest = find<ui::Widget>(popup, "btnCompleteResting")) {
        rest->addClickEventListener([this](Ref* button) { onCompleteRestingClick(button); });
        LanguageManager* language = LanguageManager::getInstance();
        LayoutLookup::setNodeText(find(rest, "lblResting"), language->getText("resting"));
        LayoutLookup::setNodeText(find(rest, "lblComplete"), language->getText("complete"));
    }
    if (auto* rank = find<ui::Widget>(popup, "btnRank")) {
        rank->addClickEventListener([this](Ref*) { onDefenceRecordClick(); });
        setLocalizedStringForChildLbl(rank, "rank");
    }
    LanguageManager* language = LanguageManager::getInstance();
    LayoutLookup::setNodeText(find(popup, "lblSinglePlay"), language->getText("single play"));
    LayoutLookup::setNodeText(find(popup, "lblMultiPlay"), language->getText("multi play"));

    buildLocalBattleGrid(popup);

    oneSecCheckerForUI = 0;
    updateUI(0);
}

// Clones btnTemp once for each local battle and once more for the closing "coming soon" tile.
// Without the scroll view or the template the popup opens with no tiles added.
void BattleHud::buildLocalBattleGrid(Node* popup) {
    auto* view = find<ui::ScrollView>(popup, "svSinglePlay");
    auto* temp = view ? find<ui::Widget>(view, "btnTemp") : nullptr;
    if (!view || !temp) return;
    // Tiles run from 0 to kLocalBattleCount inclusive, so the last stands in row kLocalBattleCount
    // / kColumns and there is one row more than that. With 7 battles there are 8 tiles in 7 / 3 +
    // 1 = 3 rows.
    float height = float(kLocalBattleCount / kColumns + 1) * kColumnPitch;
    // Rows are placed downwards from this height, so it must be at least the view's own; otherwise
    // a short grid would start below the top edge.
    if (view->getContentSize().height > height) height = view->getContentSize().height;
    view->setInnerContainerSize(Size(view->getContentSize().width, height));
    view->setClippingEnabled(true);
    const float top = height - kColumnPitch / 2;
    for (int i = 0; i <= kLocalBattleCount; ++i) {
        ui::Widget* tile = temp->clone();
        if (!tile) continue;
        view->addChild(tile);
        // Unavailable until proven open; the real stage number is set at the end of the loop body.
        tile->setTag(kNoStage);
        tile->setVisible(true);
        // Tile 4 falls in column 4 % 3 = 1 and row 4 / 3 = 1, giving x = 272.43 + 136.13 = 408.56
        // and y = top - 246.22.
        tile->setPosition(Vec2(float(i % kColumns) * kColumnPitch + kLeftOffset, top - float(i / kColumns) * kRowPitch));
        const Vec2 centre(tile->getContentSize().width / 2, tile->getContentSize().height / 2);
        const bool comingSoon = i == kLocalBattleCount;
        // Battle 0 is open from the start, and testing for it first keeps index -1 from being
        // looked up. comingSoon rules out the closing tile even when the last battle has been won.
        const bool unlocked = !comingSoon && (i == 0 || storeKey::get(storeKey::kSinglePlayClear, i - 1));
        if (!unlocked) {
            // The clone carries the template's stars and number, which must not show behind the
            // lock. The continue below also leaves this tile without a click listener.
            tile->removeAllChildren();
            if (Sprite* mark = Sprite::create(comingSoon ? "comingSoon.png" : "iconLock.png")) {
                mark->setPosition(centre);
                tile->addChild(mark);
            }
            continue;
        }
        tile->addClickEventListener([this](Ref* clicked) { onLocalBattleClick(clicked); });
        const int stars = storeKey::get(storeKey::kSinglePlayStars, i);
        for (int j = 0; j < 3; ++j) {
            char name[16];
            std::snprintf(name, sizeof name, "imgStar%d", j);
            // With 2 stars, j = 0 and 1 stay white and j = 2 turns grey.
            if (Node* star = find(tile, name)) star->setColor(j >= stars ? kStarGrey : Color3B::WHITE);
        }
        // Stages count from 0 in the tag and the settings, from 1 on the label: tag 4 reads "5".
        tile->setTag(i);
        LayoutLookup::setNodeText(find(tile, "lbl"), std::to_string(i + 1));
    }
    // Removed only now, since the tiles above are all cloned from it.
    temp->removeFromParent();
}

// Shows either the search button or the rest button. A rest end of 0, which onCompleteRestingClick
// sets, lies before any present time and so brings the search back.
void BattleHud::checkBattlePopupUI(std::time_t now) {
    Node* popup = getChildByName(kBattlePopup);
    if (!popup) return;
    const std::time_t restEnd = static_cast<std::time_t>(GameManager::getInstance()->restingForBattleEndTime);
    Node* search = find(popup, "btnFindMatch");
    Node* rest = find(popup, "btnCompleteResting");
    // The end second still belongs to the rest: at now == restEnd the rest button shows 0 seconds
    // left, and the search returns a second later. onCompleteRestingClick draws the line at the
    // same place.
    const bool resting = now <= restEnd;
    if (search) search->setVisible(!resting);
    if (rest) rest->setVisible(resting);
    if (!resting || !rest) return;
    GameManager* gm = GameManager::getInstance();
    const int left = static_cast<int>(restEnd - now);
    LayoutLookup::setNodeText(find(rest, "lblRestingTimer"), gm->getTimeLeftInString(left));
    LayoutLookup::setNodeText(find(rest, "lblGem"), std::to_string(gm->getGemForTimeLeft(left)));
}

// Starts a search for an opponent. All the tests stand before the first change, so a refused tap
// costs no gold and starts no rest.
void BattleHud::onNetworkBattleClick(Ref* button) {
    lockButton(button);
    if (isLeaving) return;
    GameManager* gm = GameManager::getInstance();
    const int price = searchPrice;
    if (price < 0) return;  // the layout states no price: logged when it was read
    if (gm->getCoin() < price) {
        showInstanceMessage(LanguageManager::getInstance()->getText("not enough gold"));
        return;
    }
    if (unitInfoListDeck.empty()) {
        showInstanceMessage(LanguageManager::getInstance()->getText("not enough soliders"));
        return;
    }
    // The rest runs on the server clock: without it no search starts.
    if (!hasServerTime(true)) return;
    gm->addCoin(-price);
    gm->matchFindPricePaid = price;
    gm->isVisiting = false;
    // Set before the teardown, so that handlers testing it ignore taps while the scenes change.
    isLeaving = true;
    if (HelloWorld* w = world()) w->removeUsedAssets();
    gm->battleHud = nullptr;
    gm->nextScene = GameManager::kRaidScene;
    // The rest counts from the start of the search, not from the end of a raid.
    gm->restingForBattleEndTime = double(TolvaneServerManager::getInstance()->getCurrentTimeT()) + kRestSeconds;
    removeUsedAssets();
    gm->matchFindCount = 0;
    Scene* scene = Scene::create();
    if (FindMatch* matchmaking = FindMatch::create()) scene->addChild(matchmaking);
    Director::getInstance()->replaceScene(TransitionFade::create(kSceneFadeSeconds, scene));
}

void BattleHud::onCompleteRestingClick(Ref* button) {
    lockButton(button);
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (!server->timeEstablished) return;
    // Priced from the time left now: the label may show the price of a second ago.
    const std::time_t restEnd = static_cast<std::time_t>(gm->restingForBattleEndTime);
    const std::time_t now = server->getCurrentTimeT();
    // The rest may run out between the last refresh and the tap; then there is nothing to pay for.
    if (now > restEnd) return;
    const int price = gm->getGemForTimeLeft(static_cast<int>(restEnd - now));
    if (gm->getGem() < price) {
        showInstanceMessage(LanguageManager::getInstance()->getText("not enough gems"));
        return;
    }
    gm->addGem(-price);
    // Sends the new total, not the difference, so it has to follow addGem.
    server->saveUserData("gem=" + std::to_string(gm->getGem()));
    gm->restingForBattleEndTime = 0;
    oneSecCheckerForUI = 0;
    updateUI(0);
}

// Opens the battle whose number the tile carries as its tag. A sender that is no node counts as
// kNoStage and ends in the same refusal.
void BattleHud::onLocalBattleClick(Ref* tile) {
    auto* node = dynamic_cast<Node*>(tile);
    const int stage = node ? node->getTag() : kNoStage;
    if (stage < 0 || stage >= kLocalBattleCount) {
        log("not available");
        return;
    }
    if (isLeaving) return;
    log("go stage %d", stage);
    isLeaving = true;
    // Both scheduled calls stop before the assets go, so that neither works on a base being taken
    // down.
    unschedule(kTickKey);
    unschedule(kUIKey);
    GameManager* gm = GameManager::getInstance();
    if (HelloWorld* w = world()) w->removeUsedAssets();
    gm->battleHud = nullptr;
    removeUsedAssets();
    gm->isVisiting = false;
    gm->nextScene = GameManager::kLocalBattleScene;
    gm->singlePlayStageIndex = stage;
    Director::getInstance()->replaceScene(
        TransitionFade::create(kSceneFadeSeconds, HelloWorld::scene(gm->nextScene, 0, false)));
}
