// BattleHud: construction and set-up, entry into the base, the popup stack and
// the top bar, the toast, the back key, the ways out of the base and the ban
// notice's close.
#include "homebase/BattleHud.h"

#include <iterator>

#include "actions/Actions.h"
#include "battle/HelloWorld.h"
#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "core/Scene.h"
#include "common/StoreKeys.h"
#include "core/Transition.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerKeyboard.h"
#include "heroes/HeroPage.h"
#include "net/GameSharing.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "units/Movable.h"

using namespace engine;

namespace {

// The top bar is laid out on the 1334-high design screen.
constexpr float kDesignHeight = 1334;
constexpr float kTopBarInPopupX = -130;
constexpr float kTopBarSlideSeconds = 1.0f, kTopBarEaseRate = 2.0f;
constexpr float kBackFadeSeconds = 1.0f;
constexpr float kWorkerIconScale = 0.6f;
constexpr int kBanVideoIndex = 4;

// The toast: a label over a stretched backing, sliding up from below the screen and back.
constexpr int kToastSize = 60;
constexpr float kToastStartY = -25, kToastRise = 160, kToastSlideSeconds = 0.3f, kToastStaySeconds = 2.0f;
constexpr float kToastBackInset = 400, kToastBackHeight = 120;

// The base's buttons: where each sits, what it runs and the language key of its child label.
struct ButtonEntry {
    const char* name;
    bool inTopBar;
    void (BattleHud::*onClick)();
    const char* labelKey;  // null: no label
};
const ButtonEntry kButtons[] = {
    {"btnBattle", false, &BattleHud::onBattleClick, "battle"},
    {"btnVideoStore", false, &BattleHud::onVideoStoreClick, "shop"},
    {"btnShop", false, &BattleHud::onShopClick, "shop"},
    {"btnTrainBR", false, &BattleHud::onTrainBRClick, "train"},
    {"btnOk", false, &BattleHud::onOkClick, nullptr},
    {"btnCancel", false, &BattleHud::onCancelClick, nullptr},
    {"btnInfo", false, &BattleHud::onInfoClick, "info"},
    {"btnCutTree", false, &BattleHud::onCutTreeClick, "cut"},
    {"btnComplete", false, &BattleHud::onCompleteClick, "complete"},
    {"btnBack", false, nullptr, nullptr},  // onBackClick returns the title page
    {"btnPopulation", true, &BattleHud::onPopulationClick, nullptr},
    {"btnUpgrade", false, &BattleHud::onUpgradeClick, "upgrade"},
    {"btnMission", false, &BattleHud::onMissionClick, "daily mission"},
    {"btnTrain", false, &BattleHud::onTrainClick, "training"},
    {"btnDefence", false, &BattleHud::onDefenceRecordClick, "log"},
    {"btnDailyReward", false, &BattleHud::onDailyRewardClick, "daily"},
    {"btnGold", true, &BattleHud::onMoreGoldClick, nullptr},
    {"btnTree", true, &BattleHud::onMoreTreeClick, nullptr},
    {"btnWorker", true, &BattleHud::onWorkerClick, nullptr},
};

// Whether `node` is `ancestor` or lies under it.
bool isUnder(Node* node, Node* ancestor) {
    for (Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

}  // namespace

BattleHud* BattleHud::create() { return createNode<BattleHud>(); }

BattleHud::BattleHud() = default;

BattleHud::~BattleHud() {
    if (keyListener) {
        getEventDispatcher()->removeEventListener(keyListener);
        keyListener->release();
    }
    if (ndTopBar) ndTopBar->release();
    // A page dropped without leaving (a test's, a failed scene) must not stay reachable.
    GameManager* gm = GameManager::existingInstance();
    if (gm && gm->battleHud == this) gm->battleHud = nullptr;
}

HelloWorld* BattleHud::world() { return GameManager::getInstance()->getWorld(); }

bool BattleHud::init() {
    // PageBase schedules the 0.1 s tick that runs update().
    if (!PageBase::init()) return false;
    GameManager* gm = GameManager::getInstance();
    gm->battleHud = this;
    gm->setHudLayer(nullptr);
    gm->titleLayer = nullptr;

    hudLayer = ui::LayoutLoader::createNodeWithVisibleSize(kLayout);
    if (!hudLayer) {
        // Without its layout the base still loads and ticks; it has no buttons.
        log("BattleHud: no layout \"%s\"; the base has no buttons", kLayout);
        hudLayer = Node::create();
        hudLayer->setContentSize(size);
    }
    addChild(hudLayer, kLayoutZOrder);
    hudLayer->setName("hudLayer");
    ndTopBar = find(hudLayer, "ndTopBar");
    if (ndTopBar) {
        ndTopBar->retain();
        ndTopBar->setPositionY(size.height - kDesignHeight);
    }
    bindLayout();

    lblGemInHud = find<ui::Text>(ndTopBar, "lblGem");
    lblGoldInHud = find<ui::Text>(ndTopBar, "lblGold");
    lblTreeInHud = find<ui::Text>(ndTopBar, "lblTree");
    lastGemUpdated = gm->getGem();
    if (lblGemInHud) lblGemInHud->setString(std::to_string(lastGemUpdated));
    // One below the stores: the first refresh writes the gold and lumber labels and gauges.
    lastGoldUpdated = gm->getCoin() - 1;
    if (lblGoldInHud) lblGoldInHud->setString(std::to_string(gm->getCoin()));
    lastTreeUpdated = gm->getTree() - 1;
    if (lblTreeInHud) lblTreeInHud->setString(std::to_string(gm->getTree()));

    if (Node* icon = find(ndTopBar, "imgWorkerIcon")) {
        if (Sprite* worker = Sprite::createWithSpriteFrameName("workerAxeStand0.png")) {
            icon->getParent()->addChild(worker);
            const HelloWorld* w = world();
            worker->setScale(kWorkerIconScale / (w ? w->imageScale : 0.5f));
            worker->setPosition(icon->getPosition());
            worker->setName("sptWorkerIcon");
        }
        icon->removeFromParent();
    }

    showIndicator();
    keyListener = EventListenerKeyboard::create();
    keyListener->retain();  // the page drops it when it leaves, whoever else dropped it
    keyListener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener, this);
    return true;
}

void BattleHud::bindLayout() {
    for (const ButtonEntry& entry : kButtons) {
        Node* root = entry.inTopBar ? ndTopBar : hudLayer;
        auto* button = find<ui::Widget>(root, entry.name);
        if (!button) continue;
        if (entry.onClick) {
            auto handler = entry.onClick;
            button->addClickEventListener([this, handler](Ref*) { (this->*handler)(); });
        } else {
            button->addClickEventListener([this](Ref*) { onBackClick(); });
        }
        if (entry.labelKey) setLocalizedStringForChildLbl(button, entry.labelKey);
    }
    btnComplete = find<ui::Button>(hudLayer, "btnComplete");

    // The train button's red dot wobbles and now and then runs out and bounces back.
    Node* train = find(hudLayer, "btnTrainBR");
    if (Node* dot = train ? find(train, "imgRedDot") : nullptr) {
        GameManager::getInstance()->makeItSiluk(dot);
        const float w = train->getContentSize().width;
        dot->runAction(RepeatForever::create(Sequence::create(
            EaseInOut::create(MoveBy::create(0.5f, Vec2(-w, 0)), 2.0f),
            EaseBounceOut::create(MoveBy::create(1.0f, Vec2(w, 0))), DelayTime::create(2.0f))));
    }
}

void BattleHud::setLocalizedStringForChildLbl(Node* button, const std::string& key) {
    auto* label = button ? dynamic_cast<ui::Text*>(button->getChildByName("lbl")) : nullptr;
    if (!label) {
        log("BattleHud: \"%s\" has no label \"lbl\" for \"%s\"", button ? button->getName().c_str() : "(none)",
            key.c_str());
        return;
    }
    LanguageManager::getInstance()->setLocalizedString(label, key);
}

// ---------------------------------------------------------------- entry

void BattleHud::onInitComplete() {
    isInitCompleteCalled = true;
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // Jobs and days run on the server clock: ask for it when the base opens without one.
    if (!server->timeEstablished && !server->isTimeRequestInFlight()) server->getHttpTime();
    if (!storeKey::get(storeKey::kBattleDataInvalidate) || gm->isBattleDataLoadComplete) {
        loadData();
        // A base without a castle may have asked for the server's copy: it loads when that comes.
        if (!isLoadAllUserDataRequested) {
            isLoadComplete = true;
            hideIndicator();
        }
        return;
    }
    // The stored base is stale: the tick loads it once the server's copy has been stored.
    isLoadAllUserDataRequested = true;
    server->getAllUserData();
}

void BattleHud::onHeroClick() {
    HeroPage* page = HeroPage::create();
    if (!page) return;
    addChild(page);
    page->setName("heroPage");
    if (Node* train = getChildByName("trainLayer")) train->setVisible(false);
    setAsPopup(page);
}

// ---------------------------------------------------------------- popups and the top bar

void BattleHud::moveTopBarTo(Node* parent, bool slide) {
    if (!ndTopBar || !parent) return;
    if (ndTopBar->getParent() != parent) {
        // Where the bar shows across the screen now: it stays there unless it slides.
        Node* old = ndTopBar->getParent();
        const float screenX = old ? old->convertToWorldSpace(ndTopBar->getPosition()).x : ndTopBar->getPositionX();
        ndTopBar->removeFromParentAndCleanup(false);
        parent->addChild(ndTopBar);
        ndTopBar->setPositionX(screenX - parent->convertToWorldSpace(Vec2::ZERO).x);
    }
    ndTopBar->stopAllActions();
    // At the top of the screen wherever the popup stands; sliding, to the same place across the screen in every
    // popup (a popup centred by its width stands off the page's left edge, and the bar must not shift with it).
    const float y = size.height - kDesignHeight - parent->getPositionY();
    ndTopBar->setPositionY(y);
    if (slide)
        ndTopBar->runAction(EaseInOut::create(
            MoveTo::create(kTopBarSlideSeconds, Vec2(kTopBarInPopupX - parent->getPositionX(), y)), kTopBarEaseRate));
}

void BattleHud::closePopup() {
    log("closePopup");
    if (!popupArray.empty()) {
        Node* top = popupArray.back();
        // A gem reward box closed without its confirmation (the back key) credits what it holds.
        if (top->getName() == "gemRewardMessageBox" && rewardIconsInFlight() == 0) settleGemReward();
        top->retain();  // kept until it has left its parent
        popupArray.popBack();
        // The bar leaves with its popup: into the popup below, or home.
        if (ndTopBar && isUnder(ndTopBar, top)) {
            if (popupArray.empty()) {
                moveTopBarTo(hudLayer, true);
                ndTopBar->stopAllActions();
                ndTopBar->runAction(EaseInOut::create(
                    MoveTo::create(kTopBarSlideSeconds, Vec2(0, ndTopBar->getPositionY())), kTopBarEaseRate));
            } else {
                moveTopBarTo(popupArray.back(), true);
            }
        }
        log("closePopup success");
        top->removeFromParent();
        // The train popup leaving after a move, by any way but a rebuild: the server hears of it.
        if (top->getName() == kTrainLayer && !isRebuildingTrainLayer) sendArmyIfMoved();
        top->release();
    }
    if (popupArray.empty())
        if (HelloWorld* w = world()) w->setVisible(true);
}

void BattleHud::showInstanceMessage(const std::string& text) {
    removeChildByTag(kToastLabelTag);
    removeChildByTag(kToastBackTag);
    const int popups = static_cast<int>(popupArray.size());
    const Vec2 position(size.width / 2, kToastStartY);
    auto slide = [] {
        return Sequence::create(MoveBy::create(kToastSlideSeconds, Vec2(0, kToastRise)),
                                DelayTime::create(kToastStaySeconds),
                                MoveBy::create(kToastSlideSeconds, Vec2(0, -kToastRise)), RemoveSelf::create());
    };
    if (QuilLabel* label = QuilLabel::create(text, kToastSize, Color3B::WHITE, true, false,
                                             QuilLabel::kAlignCenter, true)) {
        addChild(label, popups + 202, kToastLabelTag);
        label->setName("lblInstanceMessage");
        label->setPosition(position);
        label->runAction(slide());
    }
    if (Sprite* back = Sprite::create("messageBack.png")) {
        const Size picture = back->getContentSize();
        if (picture.width > 0 && picture.height > 0)
            back->setScale((size.width - kToastBackInset) / picture.width, kToastBackHeight / picture.height);
        addChild(back, popups + 201, kToastBackTag);
        back->setPosition(position);
        back->runAction(slide());
    }
}

// ---------------------------------------------------------------- the back key and leaving

void BattleHud::onKeyReleased(EventKeyboard::KeyCode key, Event*) {
    if (key != EventKeyboard::KeyCode::KEY_BACK) return;
    if (!popupArray.empty())
        closePopup();
    else
        onBackClick();
}

Title* BattleHud::onBackClick() {
    if (isLeaving) return nullptr;
    isLeaving = true;
    GameManager* gm = GameManager::getInstance();
    if (HelloWorld* w = world()) w->removeUsedAssets();
    gm->battleHud = nullptr;
    removeUsedAssets();
    Scene* scene = Scene::create();
    Title* title = Title::create();
    if (title) scene->addChild(title);
    Director::getInstance()->replaceScene(TransitionFade::create(kBackFadeSeconds, scene));
    return title;
}

void BattleHud::removeUsedAssets() {
    settleGemReward();  // a reward still open or flying is credited before the page goes
    sendArmyIfMoved();  // leaving the base with the train popup open after a move
    unscheduleAllCallbacks();
    popupArray.clear();
    removeAllChildren();
    if (ndTopBar) {
        ndTopBar->release();
        ndTopBar = nullptr;
    }
    hudLayer = nullptr;
    btnComplete = nullptr;
    lblGemInHud = lblGoldInHud = lblTreeInHud = nullptr;
    tutorialNode = nullptr;
    selectedUnit = nullptr;
    selectedUnitInfo = nullptr;
    selectionButtons.clear();
    buildings.clear();
    unitsDeck.clear();
    unitsHeroDeck.clear();
    unitInfoListHeroDeck.clear();
    unitInfoListDeck.clear();
    unitInfoListInventory.clear();
    unitInfoListHeroInventory.clear();
    topRankIDs.clear();
    topRankNames.clear();
    topRankTrophys.clear();
    if (keyListener) {
        getEventDispatcher()->removeEventListener(keyListener);
        keyListener->release();
        keyListener = nullptr;
    }
}

void BattleHud::onBanMessageBoxClosed() {
    onBackClick();
    log("on video click");
    if (GameSharing::isVideoAvailable())
        GameManager::getInstance()->showVideo(kBanVideoIndex);
    else
        showInstanceMessage(LanguageManager::getInstance()->getText("video not available"));
}

// ---------------------------------------------------------------- level colours

namespace {
// Colour by level 0 to 6; any other level is red.
const Color3B kLevelColors[] = {{255, 255, 255}, {65, 154, 186}, {111, 180, 40}, {28, 192, 185},
                                {215, 172, 79},  {168, 83, 45},  {236, 116, 10}};
}  // namespace

Color3B BattleHud::getCardColorForLevel(int level) {
    if (level < 0 || level >= int(std::size(kLevelColors))) return Color3B(213, 0, 0);
    return kLevelColors[level];
}
