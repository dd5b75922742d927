// Title: the server page and the server move. The game server runs twice
// (slot 0 and slot 1); the page marks the slot the client talks to and moves
// the account to the other one for kServerMovePrice gems. A move abandons the
// account on the old server and registers a new one on the new server after
// the restart; the title's battle button then uploads the progress, which
// lives on the device, to the new account.
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/Intro.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
const char* const kServerNames[] = {"alfred", "bungee"};
}  // namespace

void Title::showServerSelect(bool) {
    Node* popup = openPopup("ServerSelect.csb", "serverSelect", kPopupZOrder, false);
    if (!popup) return;
    layout.setText(popup, "lblTitle", "server select");
    layout.setText(popup, "lblDescription", "server tip");
    for (int slot = 0; slot < 2; ++slot) {
        if (ui::Widget* button = layout.onClick(popup, "btn" + std::to_string(slot),
                                                [this](Ref* sender) { onServerSelected(sender); }))
            layout.setText(button, "lbl", kServerNames[slot]);
    }
    if (ui::Widget* ok = layout.onClick(popup, "btnOk", [this](Ref*) { closePopup(); })) layout.setText(ok, "lbl", "close");
    // The slot the client really talks to: an odd stored value counts as the first server there too.
    const int slot = TolvaneServerManager::currentServerSlot();
    if (ui::Widget* move = layout.onClick(popup, "btnMoveServer", [this](Ref*) { onMoveServerClick(); })) {
        layout.setText(move, "lbl", "change server");
        move->setVisible(slot != 0);
        move->setEnabled(slot != selectedServer);
    }
    moveOnto(layout.node(popup, "imgCheck"), layout.node(popup, slot == 0 ? "btn0" : "btn1"));
}

void Title::onServerSelected(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    const int picked = button ? Intro::serverSlotOfButton(button->getName()) : -1;
    if (picked < 0) {
        log("Title: \"%s\" is no server button", button ? button->getName().c_str() : "(null)");
        return;
    }
    if (picked == 0) {
        showInstanceMessage(LanguageManager::getInstance()->getText("server is full"), 0);
        return;
    }
    log("server selected %d", picked);
    Node* popup = getChildByName("serverSelect");
    if (!popup) return;
    moveOnto(layout.node(popup, "imgCheck"), button);
    selectedServer = picked;
    if (ui::Widget* move = layout.widget(popup, "btnMoveServer")) {
        const bool moves = TolvaneServerManager::currentServerSlot() != picked;
        move->setVisible(moves);
        move->setEnabled(moves);
    }
}

void Title::onMoveServerClick() {
    GameManager* gm = GameManager::getInstance();
    if (gm->getGem() < kServerMovePrice) {
        showInstanceMessage(LanguageManager::getInstance()->getText("not enough gems"), 0);
        return;
    }
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    const std::string oldId = storeKey::get(storeKey::kSavedId);
    // The release leaves first, while the client still names the old account and talks to the old server.
    // Its reply comes after the restart: nothing waits for it.
    if (oldId != "-1") {
        server->saveUserDataUnwatched(std::string("buildings=") + kReleasedBuildings +
                                      "&name=" + TolvaneServerManager::formEncode(getRandomName()) +
                                      "&playid=" + TolvaneServerManager::formEncode(getRandomName()));
    } else {
        // Without an account there is nothing to release; a save would register a stray one.
        log("Title: server move without an account; nothing to release");
    }
    gm->addGem(-kServerMovePrice);
    storeKey::set(storeKey::kServerSlot, selectedServer);
    storeKey::set(storeKey::kPreviousId, oldId);
    storeKey::set(storeKey::kSavedId, "-1");
    storeKey::set(storeKey::kPlayerName, "");
    // The record id names the old record: the new server's account gets its own at registration.
    server->forgetRecordId();
    storeKey::store()->flush();
    server->setServerUrl();
    restartTheGame();
}
