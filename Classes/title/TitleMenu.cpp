// Title: the main-menu buttons. Each runs its checks in a fixed order
// (beginner lock, online, account) and acts only when all pass; a failed
// check has already told the player why.
#include <cstdio>
#include <vector>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Transition.h"
#include "editor/EditorWorld.h"
#include "editor/UploadedMaps.h"
#include "net/ChatRoom.h"
#include "net/MultiplayLobby.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"
#include "common/StoreKeys.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
// Turns presses on the title's buttons into popups, scene changes and server requests. Three
// checks guard the handlers and return a bool: two show a short message on failure, while the
// account check opens the name registration. The handlers chain them so that the first failure
// stops the rest, and the player sees one reason at a time. A popup is created, added to the page
// and handed to setAsPopup; if its creation fails, the handler stops without a word. Handlers that
// build a world set GameManager's mode first, because the world reads it during construction.
constexpr int kButtonSound = 5;
// The editor's stage: its own template map, no campaign stage.
constexpr int kEditorStage = -5;
// Every field of the player record, for the new server after a server move.
const std::vector<int> kWholeRecordCodes = {0, 5, 1, 12, 2, 3, 4, 11, 14, 9, 10, 15, 13, 7};

void playButtonSound() { GameManager::getInstance()->playSoundEffect(kButtonSound, 1.0f, 0.0f); }
std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }
}  // namespace

// ---------------------------------------------------------------- checks

bool Title::passesOnlineCheck() {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // Both flags are needed: a known server time does not pass while the client counts as offline,
    // nor does an online client that has no server time yet.
    if (server->timeEstablished && !server->isOffline) return true;
    showInstanceMessage(text("network fail play offline"), 0);
    return false;
}

bool Title::passesRegistrationCheck() {
    const std::string savedId = storeKey::get(storeKey::kSavedId);
    // The server client gets the id before the test, so it also holds "-1", the value that stands
    // for no account on this device.
    TolvaneServerManager::getInstance()->requestedID = savedId;
    if (savedId != "-1") return true;
    // Back to idle first, so that the poll's registration step does not act on an older state
    // while the new registration is open.
    nameHandleState = kNameIdle;
    hideIndicator();
    closePopup();
    showRegisterName();
    return false;
}

bool Title::passesBeginnerLock() {
    const int limit = _registerNameLimitStage;
    // Reaching the limit is enough: with a limit of 5, a last cleared stage of 4 is locked and 5
    // passes.
    if (!isBeginnerLockOn || storeKey::get(storeKey::kLastClearStage) >= limit)
        return true;
    char stageKey[32];
    std::snprintf(stageKey, sizeof stageKey, "stage title 0_%d", limit);
    // Twelve stages make a chapter, and both shown numbers count from 1. A limit of 5 reads "1-6"
    // and takes its title from "stage title 0_5".
    showInstanceMessage(text("unlock condition") + "\n" + std::to_string(limit / 12 + 1) + "-" +
                            std::to_string(limit + 1) + " " + text(stageKey),
                        0);
    return false;
}

// ---------------------------------------------------------------- buttons

void Title::onMapClick() {
    showInstanceMessage(text("beta alert"), 0);
    // The editor reads the mode while it is built (its world takes touches only in this mode).
    GameManager::getInstance()->nextScene = GameManager::kCampaignScene;
    // The scene is an argument, so it is built before launchScene starts; setting the mode inside
    // launchScene would be too late for it.
    launchScene(GameManager::kCampaignScene, EditorWorld::scene(kEditorStage, false), kStageFadeSeconds);
}

void Title::onUploadedClick() {
    if (!passesOnlineCheck()) return;
    playButtonSound();
    UploadedMaps* maps = UploadedMaps::create();
    if (!maps) return;
    addChild(maps, kSmallPopupZOrder);
    maps->setName("uploaded");
    setAsPopup(maps);
    maps->setTag(0);
    // Half the page less half the popup: on a page 1280 wide, a popup 800 wide gets x 240.
    maps->setPosition(size.width / 2 - maps->getContentSize().width / 2,
                      size.height / 2 - maps->getContentSize().height / 2);
}

void Title::onHeroClick() {
    if (!passesBeginnerLock() || !passesRegistrationCheck()) return;
    // Set when the device switches to another account. The stored heroes are then out of date, so
    // the page waits: titleUpdate opens it once isHeroInfoArrived is set.
    if (storeKey::get(storeKey::kHeroInvalidate)) {
        storeKey::set(storeKey::kHeroInvalidate, false);
        getHeroInfoFromServer();
    } else {
        showHeroPage(true);
    }
}

void Title::onEventClick() {
    if (!passesBeginnerLock() || !passesOnlineCheck()) return;
    // Runs before the popup is created, so today's attendance is already counted when the popup is
    // built.
    checkMonthlyEventAttend();
    log("month: %d", TolvaneServerManager::getInstance()->getMonth());
    showEventPopup();
}

void Title::onServerSelect() { showServerSelect(false); }

void Title::onChatClick() {
    if (!passesBeginnerLock() || !passesOnlineCheck()) return;
    ChatRoom* room = ChatRoom::create();
    if (!room) return;
    addChild(room, kPopupZOrder, "chatPopup");
    setAsPopup(room);
}

void Title::onArenaClick() {
    if (!passesBeginnerLock() || !passesOnlineCheck()) return;
    playButtonSound();
    if (!passesRegistrationCheck()) return;
    showColosseum();
}

void Title::onMultiplayClick() {
    showInstanceMessage(text("beta alert"), 0);
    // Without the server clock both sides could not agree on a start second.
    if (!passesOnlineCheck()) return;
    playButtonSound();
    MultiplayLobby* lobby = MultiplayLobby::create();
    if (!lobby) return;
    addChild(lobby);
    lobby->setName("multiplayLobby");
    setAsPopup(lobby);
}

void Title::onMultiplayClickAndSearch() {
    onMultiplayClick();
    log("reopen");
    // onMultiplayClick returns nothing, so the lobby's presence under its name is what tells
    // whether it opened.
    auto* lobby = dynamic_cast<MultiplayLobby*>(getChildByName("multiplayLobby"));
    log("and start");
    if (!lobby) return;
    lobby->onStartClick(layout.node(lobby->getChildByName("multiplayReady"), "btnStart"));
}

void Title::onBattleClick(Ref* sender) {
    // _leaving comes first, so a second press during the fade neither shows a message nor builds a
    // second world.
    if (_leaving || !passesBeginnerLock() || !passesOnlineCheck()) return;
    if (storeKey::get(storeKey::kPreviousId) != "-1") {
        // After a server move the new server gets the whole record, once.
        storeKey::set(storeKey::kPreviousId, "-1");
        std::vector<int> codes = kWholeRecordCodes;
        TolvaneServerManager::getInstance()->saveUserData(codes);
    }
    playButtonSound();
    if (!passesRegistrationCheck()) return;
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
    _leaving = true;
    GameManager* gm = GameManager::getInstance();
    // The title is about to be replaced, so GameManager must not keep a pointer to it.
    gm->titleLayer = nullptr;
    gm->nextScene = GameManager::kOwnBaseScene;
    gm->isColosseum = false;
    // The world is built within this call, so nextScene and isColosseum must have their values by
    // now.
    Director::getInstance()->replaceScene(
        TransitionFade::create(kBaseFadeSeconds, HelloWorld::scene(GameManager::kOwnBaseScene, 0, false)));
}
