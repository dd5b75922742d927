/*
 * Sends one opponent search when the screen is built, then polls the shared match state in
 * GameManager on a short tick until it can leave. The server side reports through that state and
 * through the server manager's failure flag; update turns either into a raid scene or into a
 * refund with a message. The cancel button, the message's button and the back key all leave
 * through onCancelClick. The _leaving flag makes sure that only one exit replaces the scene.
 */
#include "homebase/FindMatch.h"

#include <cstdlib>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/LayoutLookup.h"
#include "common/StoreKeys.h"
#include "core/Transition.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerKeyboard.h"
#include "net/TolvaneServerManager.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
constexpr float kBackFadeSeconds = 1.0f;
// The stored trophies of a player who never had any: the search asks with none.
constexpr int kNoTrophies = 0;

// A null root gives null without a log line, so a missing button is reported once and not again
// for its label.
Node* child(Node* root, const char* name) {
    Node* node = root ? ui::Helper::seekNodeByName(root, name) : nullptr;
    if (root && !node) log("FindMatch: the layout has no \"%s\"", name);
    return node;
}

void setLocalized(Node* node, const std::string& key) { LayoutLookup::setNodeText(node, LanguageManager::getInstance()->getText(key)); }
}  // namespace

FindMatch* FindMatch::create() { return createNode<FindMatch>(); }

// Covers a screen destroyed without passing through either exit; after an exit this does nothing.
FindMatch::~FindMatch() { removeListener(); }

// A missing layout doesn't fail the scene: the search still runs, and the back key still leads
// out.
bool FindMatch::init() {
    if (!Layer::init()) return false;
    size = Director::getInstance()->getWinSize();
    LanguageManager* language = LanguageManager::getInstance();
    if (Node* layout = ui::LayoutLoader::createNode(kLayout)) {
        addChild(layout);
        layout->setPositionX(size.width / 2 - layout->getContentSize().width / 2);
        if (auto* cancel = dynamic_cast<ui::Widget*>(child(layout, "btnCancel"))) {
            cancel->addClickEventListener([this](Ref*) { onCancelClick(); });
            setLocalized(child(cancel, "lbl"), "cancel");
        }
        LayoutLookup::setNodeText(child(layout, "lblDescription"), language->getText("find match") + "...");
        // The remainder is 0 to kTipCount - 1, so with five tips the keys run from "tip0" to
        // "tip4".
        setLocalized(child(layout, "lblTip"), "tip" + std::to_string(std::rand() % kTipCount));
    } else {
        log("FindMatch: no layout \"%s\"", kLayout);
    }

    GameManager* gm = GameManager::getInstance();
    // Set before the request goes out, so that it can't overwrite an answer.
    gm->raidMatchState = GameManager::kRaidSearching;
    // A failure reported before this search is no answer to it.
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    server->isServerFailed = false;
    const int trophy = storeKey::has(storeKey::kTrophy) ? storeKey::get(storeKey::kTrophy) : kNoTrophies;
    server->findMatch(trophy);

    listener = EventListenerKeyboard::create();
    // This screen holds its own reference beside the dispatcher's; removeListener gives it back.
    listener->retain();
    listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void FindMatch::onEnter() {
    Layer::onEnter();
    // The wait's second counts from here: a fade into this scene runs its first half over the old one.
    if (!_leaving && !isScheduled("update")) schedule([this](float dt) { update(dt); }, kTickSeconds, "update");
}

void FindMatch::update(float dt) {
    // Once below zero it stays there, so from then on each tick looks at the match state.
    minTime -= dt;
    if (minTime > 0 || _leaving) return;
    GameManager* gm = GameManager::getInstance();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (gm->raidMatchState == GameManager::kRaidOpponentFound) {
        gm->raidMatchState = GameManager::kRaidStarted;
        // The search was answered, so its price is spent and must not be refunded later.
        gm->matchFindPricePaid = 0;
        // Set before the scene is replaced, so a cancel or back key during the change can't
        // replace it again.
        _leaving = true;
        removeListener();
        unschedule("update");
        gm->nextScene = GameManager::kRaidScene;
        Director::getInstance()->replaceScene(HelloWorld::scene(GameManager::kRaidScene, 0, false));
        return;
    }
    // No opponent, or no answer at all (the request's time-out bounds the wait): the same message.
    const bool unanswered = gm->raidMatchState == GameManager::kRaidSearching && server->isServerFailed;
    if (gm->raidMatchState == GameManager::kRaidNoOpponent || unanswered) {
        server->isServerFailed = false;
        // Leaving the searching and no-opponent states keeps the next tick from refunding again
        // and stacking a second message. The tick itself goes on until the player leaves.
        gm->raidMatchState = GameManager::kRaidStarted;
        refundSearch();
        showErrorMessage();
    }
}

// The rest ends even when no price was recorded. With 100 gold and a recorded price of 40 the
// player gets 140, and "gold=140" is saved.
void FindMatch::refundSearch() {
    GameManager* gm = GameManager::getInstance();
    gm->restingForBattleEndTime = 0;
    if (gm->matchFindPricePaid <= 0) return;
    gm->addCoin(gm->matchFindPricePaid);
    // Cleared so that the same price can't be paid back twice.
    gm->matchFindPricePaid = 0;
    TolvaneServerManager::getInstance()->saveUserData("gold=" + std::to_string(gm->getCoin()));
}

void FindMatch::showErrorMessage() {
    Node* box = ui::LayoutLoader::createNode(kMessageLayout);
    if (!box) {
        log("FindMatch: no layout \"%s\" for the failure message", kMessageLayout);
        return;
    }
    addChild(box, kMessageZOrder);
    box->setName("findMatchFailed");
    // Centred on the screen, over the wait screen's text and its cancel button.
    const Size laid = box->getContentSize();
    box->setPosition(Vec2(size.width / 2 - laid.width / 2, size.height / 2 - laid.height / 2));
    // The shared message box has two buttons; here there is nothing to decline, so only the
    // confirming one stays.
    if (Node* no = child(box, "btnNo")) no->setVisible(false);
    if (auto* yes = dynamic_cast<ui::Widget*>(child(box, "btnYes"))) {
        yes->addClickEventListener([this](Ref*) { onCancelClick(); });
        setLocalized(child(yes, "lbl"), "ok");
    }
    setLocalized(child(box, "lblDescription"), "failed to find match");
}

void FindMatch::onCancelClick() {
    // The first caller wins; later presses during the fade do nothing.
    if (_leaving) return;
    _leaving = true;
    removeListener();
    unschedule("update");
    GameManager* gm = GameManager::getInstance();
    gm->nextScene = GameManager::kOwnBaseScene;
    Director::getInstance()->replaceScene(TransitionFade::create(
        kBackFadeSeconds, HelloWorld::scene(GameManager::kOwnBaseScene, 0, false), Color3B::BLACK));
}

void FindMatch::onKeyReleased(EventKeyboard::KeyCode key, Event*) {
    if (key == EventKeyboard::KeyCode::KEY_BACK) onCancelClick();
}

// May be called repeatedly: both exits and the destructor do so, and the null pointer marks the
// work as done.
void FindMatch::removeListener() {
    if (!listener) return;
    getEventDispatcher()->removeEventListener(listener);
    // Released after the removal, so that the pointer handed to the dispatcher is still valid.
    listener->release();
    listener = nullptr;
}
