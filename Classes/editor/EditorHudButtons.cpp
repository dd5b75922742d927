// The action game's A and B buttons on the editor HUD. A answers or moves on
// the running talk event, else confirms the first open page in a fixed order;
// B gives an event's second answer, else forgets one page, closes the newest
// popup and, once none is left, resumes the world. Every touch on the editor
// runs A (the HUD's touch listener); in the editor no event runs and no page
// is open, so it runs through the whole chain and changes nothing.
//
// Confirmations that act later (the buy popup's purchase, the quest alert's
// answer) run as one tagged action on their own popup: a second A while one is
// pending is ignored, and a popup closed meanwhile takes its confirm with it.
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "legacy/Inventory.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

constexpr int kPendingConfirmTag = 1123;  // the delayed confirm running on its popup
constexpr float kConfirmBlinkSeconds = 0.5f;
constexpr float kResetBlinkSeconds = 0.8f;
constexpr int kResetBlinks = 4;

// The menu page's commands, by the selected entry's tag; other tags do nothing.
struct MenuCommand {
    int tag;
    void (*run)(EditorHud& hud);
};
const MenuCommand kMenuCommands[] = {
    {0, [](EditorHud& hud) { hud.showQuest(); }},     {1, [](EditorHud& hud) { hud.showMap(); }},
    {3, [](EditorHud& hud) { hud.showPVP(); }},       {4, [](EditorHud& hud) { hud.showPeterInsuranceShop(); }},
    {11, [](EditorHud& hud) { hud.onResetClick(); }},
};

// Runs `then` on `popup` after the action delay, tagged so that A can tell it is pending.
void confirmLater(Node* popup, const std::function<void()>& then) {
    Action* later = Sequence::create(DelayTime::create(ItemPages::kActionDelay), CallFunc::create(then));
    later->setTag(kPendingConfirmTag);
    popup->runAction(later);
}

}  // namespace

// ---------------------------------------------------------------- the A button

void EditorHud::onAClick() {
    if (inputShouldWait) return;
    if (world && world->isInEvent) {
        moveOnTalkWithA();
    } else if (goToNPCLayer) {
        // The tag holds the transport percentage: any moment of the trip counts.
        if (goToNPCLayer->getTag() >= 0) {
            GameManager::getInstance()->isTransported = true;
            showBIAndReplaceScene();
        }
    } else if (buyLayer) {
        confirmBuy();
    } else if (selectDialog) {
        // The first A is the answer; the alert's own action confirms it, once, a second later.
        if (selectDialog->getActionByTag(kPendingConfirmTag)) return;
        blink(selectDialog, "lblOptionA", kConfirmBlinkSeconds);
        confirmLater(selectDialog, [this] { selectSelectDialog(0); });
    } else if (abcLayer) {
        selectABCOption(selectedAbcOption);
    } else if (doctorShopLayer) {
        confirmDoctorShop();
    } else if (abDialog) {
        if (abDialog->getTag() == kResetDialog) {
            if (Node* yes = findNamed(abDialog, "lblOptionA"))
                yes->runAction(Sequence::create(Blink::create(kResetBlinkSeconds, kResetBlinks),
                                                DelayTime::create(kActionDelay),
                                                CallFunc::create([this] { processReset(); })));
        }
        abDialog = nullptr;  // the dialog itself stays on screen
    } else if (deadPopup) {
        onReviveByGem();
    } else if (alchyShopLayer) {
        // The alchemy room takes no A press.
    } else if (peterShopLayer) {
        onChoosedInsurancePlan(selectedPeterItem);
    } else if (samShopLayer) {
        selectSamShopItem(selectedSamShopItem);
    } else if (shopLayer) {
        selectShopItem(selectedInventorySlot);  // the shop page's cursor
    } else if (inventoryLayer) {
        selectInventorySlot(selectedInventorySlot);
    } else if (menuLayer) {
        if (!selectedMenu) return;
        for (const MenuCommand& command : kMenuCommands)
            if (command.tag == selectedMenu->getTag()) command.run(*this);
    }
}

void EditorHud::moveOnTalkWithA() {
    if (talkState == kQuestionShown) {
        answer = kAnswerA;
        talkState = kAnswered;
        talkIndex = 0;
        world->setQuest();
        return;
    }
    Node* box = world->imgTalkBox;
    if (box && !box->getChildByName("TOUCH")) {
        world->talkIndex = int(world->talkText.size());  // still typing: the whole line at once
        return;
    }
    isReadyToShowNextTalk = true;
}

void EditorHud::confirmBuy() {
    // One purchase a confirm: while the popup still waits for it, A is ignored.
    if (buyLayer->getActionByTag(kPendingConfirmTag)) return;
    if (!world) {
        log("EditorHud::confirmBuy: no world to price \"%s\"; ignored", buyLayer->getName().c_str());
        return;
    }
    const std::string name = buyLayer->getName();
    const int type = world->getItemType(name);
    if (!inventory || !inventory->isSlotAvailableForThisItem(name, getInventoryTypeForItemType(type), 1)) {
        showInstanceMessage(textOf("not enough inventory slot"), 0);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    if (gm->getCoin() < world->getItemPrice(type, name)) {
        showInstanceMessage(textOf("not enough money"), 0);
        gm->playSoundEffect(kNoMoneySound);
        return;
    }
    blink(buyLayer, "lblYes", kConfirmBlinkSeconds);
    // The purchase checks room and gold again when it runs.
    confirmLater(buyLayer, [this] { onBuyItemClick(); });
}

// ---------------------------------------------------------------- the B button

void EditorHud::onBClick() {
    if (world) {
        const int level = world->getHeroLevel(0);
        setExp(level, world->getHeroExp(0), world->getMaxExp(level));
    }
    if (inputShouldWait) return;
    if (world && world->isInEvent) {
        answerTalkWithB();
        return;
    }
    forgetOnePage();

    // The newest popup goes; a page or selection member that still names it, or a node inside it, would outlive it.
    Node* closing = secondPopup ? secondPopup : firstPopup;
    std::vector<Node**> inside;
    for (Node** page : pageMembers())
        if (isWithin(*page, closing)) inside.push_back(page);
    closePopup();
    for (Node** page : inside) *page = nullptr;
    if (!firstPopup && world) {
        world->resumeLayer();
        world->isInEvent = false;
    }
}

void EditorHud::answerTalkWithB() {
    if (eventIndex == kUnleavableEvent) return;
    if (talkState == kTalking) {
        // An event without a question ends at B; one with a question shows it. The sheet answers a key it
        // lacks with the key itself: that event asks nothing either.
        const std::string key = numbered("event%d_option_0", eventIndex);
        const std::string question = textOf(key);
        if (question.empty() || question == key) {
            endEvent();
        } else {
            talkState = kQuestionShown;
            isReadyToShowNextTalk = true;
        }
    } else if (talkState == kQuestionShown) {
        answer = kAnswerB;
        talkState = kAnswered;
        talkIndex = 0;
    } else {
        endEvent();
    }
}

void EditorHud::forgetOnePage() {
    const std::vector<Node**> pages = pageMembers();
    for (size_t i = 0; i < kForgottenFirst; ++i) {
        if (!*pages[i]) continue;
        *pages[i] = nullptr;
        return;
    }
    if (deadPopup) {
        onReviveByVideo();  // the popup stays, now with its close button
    } else if (shopLayer) {
        shopLayer = inventoryLayer = nullptr;
    } else if (mapLayer) {
        mapLayer = nullptr;
    } else if (menuLayer) {
        menuLayer = nullptr;
    } else if (inventoryLayer) {
        inventoryLayer = nullptr;
        if (world) world->updatePlayerStat();
    }
}

std::vector<Node**> EditorHud::pageMembers() {
    return {&abDialog, &buyLayer, &abcLayer, &selectDialog, &questLayer, &doctorShopLayer, &peterShopLayer,
            &alchyShopLayer, &samShopLayer,  // B forgets the first open one of these nine
            &deadPopup, &shopLayer, &mapLayer, &menuLayer, &inventoryLayer, &goToNPCLayer,
            // and the selections on the pages
            &selectedAbcOption, &selectedPeterItem, &selectedSamShopItem, &selectedShopItem, &selectedInventorySlot,
            &selectedDoctorShopItem, &selectedMenu, &sptCursor};
}

bool EditorHud::isWithin(const Node* node, const Node* root) {
    for (; node && root; node = node->getParent())
        if (node == root) return true;
    return false;
}
