// Two small controls at the bottom centre of the battle HUD: the disassemble
// button, which slides up for a selected building and opens a confirm /
// cancel pair (confirming takes down a building of the player's for a third
// of its price), and the cancel-building button of a placement. The
// disassemble buttons are made on first use and parked below the screen
// when hidden; each placement makes a cancel-building button of its own.
#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "hud/HudLayer.h"
#include "net/MultiplayManager.h"
#include "ui/Button.h"

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.3f;
constexpr float kBottomMargin = 20, kPairGap = 20;
constexpr int kRefundShare = 3;  // a third of each price comes back

// The HUD's button `name`, made from `frame` with its click handler when missing.
ui::Button* findOrMake(HudLayer* hud, const char* name, const char* frame, void (HudLayer::*handler)()) {
    if (auto* existing = dynamic_cast<ui::Button*>(hud->getChildByName(name))) return existing;
    auto* button = ui::Button::create(frame, "", "", ui::TextureResType::PLIST);
    button->setName(name);
    button->addClickEventListener([hud, handler](Ref*) { (hud->*handler)(); });
    hud->addChild(button);
    return button;
}

// From below the middle of a HUD `hudWidth` wide up to its place at `x`, 20 above the bottom edge.
void slideUp(ui::Button* button, float x, float hudWidth) {
    const float h = button->getContentSize().height;
    button->stopAllActions();
    button->setPosition(Vec2(hudWidth / 2, -h));
    button->runAction(MoveTo::create(kSlideSeconds, Vec2(x, h / 2 + kBottomMargin)));
}

void park(HudLayer* hud, const char* name) {
    Node* button = hud->getChildByName(name);
    if (!button) return;
    button->stopAllActions();
    button->runAction(
        MoveTo::create(kSlideSeconds, Vec2(hud->size.width / 2, -button->getContentSize().height)));
}

}  // namespace

void HudLayer::showDisassembleButton() {
    ui::Button* button = findOrMake(this, "btnDisassemble", "btnDisassemble.png", &HudLayer::onDisassembleClick);
    slideUp(button, size.width / 2, size.width);
}

void HudLayer::onDisassembleClick() {
    showDisassembleConfirmButtons();
    hideDisassembleButton();
}

void HudLayer::showDisassembleConfirmButtons() {
    ui::Button* confirm =
        findOrMake(this, "btnDisassembleConfirm", "btnOk.png", &HudLayer::onDisassembleConfirmClick);
    ui::Button* cancel = findOrMake(this, "btnDisassembleCancel", "btnStop.png", &HudLayer::onDisassembleCancelClick);
    slideUp(confirm, size.width / 2 - confirm->getContentSize().width / 2 - kPairGap, size.width);
    slideUp(cancel, size.width / 2 + cancel->getContentSize().width / 2 + kPairGap, size.width);
}

void HudLayer::hideDisassembleButton() { park(this, "btnDisassemble"); }

void HudLayer::hideDisassembleConfirmButtons() {
    park(this, "btnDisassembleConfirm");
    park(this, "btnDisassembleCancel");
}

void HudLayer::onDisassembleConfirmClick() {
    hideDisassembleConfirmButtons();
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world || world->selectedArray.empty()) return;
    EnemyBase* building = world->selectedArray.front();
    // Only a live building of the player's comes down; a neutral one, or one that has died
    // meanwhile, refunds nothing.
    if (building->alliSide != Movable::kPlayerSide || !building->isBuilding || building->isDead ||
        !world->heroArray.contains(building)) {
        log("HudLayer::onDisassembleConfirmClick: the selection is no building of the player's; nothing taken down");
        return;
    }
    if (world->isMultiplay) MultiplayManager::getInstance()->deadUnit(building->unitID, -1, 0, 0);
    world->addGold(world->getGoldPriceForUnit(building->unitType) / kRefundShare);
    world->addLumber(world->getLumberPriceForUnit(building->unitType) / kRefundShare);
    world->removeDeadUnit(building);
}

void HudLayer::onDisassembleCancelClick() { hideDisassembleConfirmButtons(); }

void HudLayer::showCancelBuildingButton() {
    auto* button = ui::Button::create("btnStop.png", "", "", ui::TextureResType::PLIST);
    button->setName("btnCancelBuilding");
    button->addClickEventListener([this](Ref*) { onCancelBuildingClick(); });
    button->setPosition(Vec2(size.width / 2, button->getContentSize().height / 2 + kBottomMargin));
    addChild(button);
}

void HudLayer::onCancelBuildingClick() {
    if (Node* button = getChildByName("btnCancelBuilding")) button->removeFromParent();
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world) return;
    world->selectCommand(kNoCommand);
    world->removeBuildingTemplate();
}
