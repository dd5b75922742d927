// The right-bottom corner's buttons and the control groups: the 2x and 3x
// game-speed switches with their markers, select all, select on screen and
// drag select, the raid panel's next match and surrender, the raid deck's
// cards, and five control-group slots beside the minimap that remember a set
// of the player's units and call them back with the view centred on them.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "homebase/FindMatch.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "core/Transition.h"
#include "hud/HudLayer.h"
#include "net/TolvaneServerManager.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using namespace engine;

namespace {

constexpr float kButtonLockSeconds = 1.0f;
constexpr float kMatchmakingFadeSeconds = 0.3f;

// The control-group row: right of the minimap frame, 10 apart; the delete button after it.
constexpr float kShortcutRowInset = 20, kShortcutGap = 10, kDeleteOffset = 10, kDeleteScale = 0.5f;
constexpr int kDeleteShortcutTag = HudLayer::kShortcutCount;
const Size kGroupIconSize(80, 80);
const Color3B kChosenSlot(0, 255, 0), kOtherSlot(255, 255, 255);
constexpr const char* kNoSelectedUnits = "no selected units";  // shown as it stands, not from the sheet

std::string text(const char* key) { return LanguageManager::getInstance()->getText(key); }

void setShown(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// The integer value of a whole decimal text, or -1.
int wholeNumber(const std::string& digits) {
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    return error == std::errc() && stop == end && value >= 0 ? value : -1;
}

std::string joined(const std::vector<int>& ids) {
    std::string out;
    for (size_t i = 0; i < ids.size(); ++i) out += (i ? "|" : "") + std::to_string(ids[i]);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- game speed

void HudLayer::toggleGameSpeed(int speed) {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world) return;
    const char* file = kCampaignPanelLayout;
    Node* own = layoutNode(rightBottomPanelForCampaign, file, speed == 2 ? "img2xSelected" : "img3xSelected");
    Node* other = layoutNode(rightBottomPanelForCampaign, file, speed == 2 ? "img3xSelected" : "img2xSelected");
    setShown(other, false);
    const bool on = world->gameSpeed != speed;
    world->gameSpeed = on ? speed : 1;
    setShown(own, on);
    Director::getInstance()->getScheduler()->setTimeScale(float(world->gameSpeed));
}

void HudLayer::on2xFastClick(Ref*) { toggleGameSpeed(2); }

void HudLayer::on3xFastClick(Ref*) { toggleGameSpeed(3); }

// ---------------------------------------------------------------- selection buttons

void HudLayer::onSelectAllForces(Ref*) {
    showInstanceMessage(text("select all"));
    setShown(imgDragSelected, false);
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->selectAllForces();
}

void HudLayer::onSelectForcesInScreen(Ref*) {
    showInstanceMessage(text("select screen"));
    setShown(imgDragSelected, false);
    if (HelloWorld* world = GameManager::getInstance()->getWorld()) world->onSelectForcesInScreen();
}

void HudLayer::onDragSelectClick(Ref*) {
    if (!imgDragSelected) return;
    imgDragSelected->setVisible(!imgDragSelected->isVisible());
    if (imgDragSelected->isVisible()) showInstanceMessage(text("drag to select"));
}

// ---------------------------------------------------------------- the raid panel

void HudLayer::onNextMatchClick(Ref* sender) {
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    button->setEnabled(false);
    button->runAction(Sequence::create(DelayTime::create(kButtonLockSeconds),
                                       CallFunc::create([button] { GameManager::getInstance()->enableButton(button); })));

    auto* label = layoutWidget<ui::Text>(button, kRightBottomPanelLayout, "lblGold");
    const int price = label ? wholeNumber(label->getString()) : -1;
    if (price < 0) {
        log("HudLayer::onNextMatchClick: the price \"%s\" is no number; refused",
            label ? label->getString().c_str() : "");
        return;
    }
    GameManager* gm = GameManager::getInstance();
    if (gm->getCoin() < price) {
        showInstanceMessage(text("not enough gold"));
        return;
    }
    gm->addCoin(-price);
    TolvaneServerManager::getInstance()->saveUserData("gold=" + std::to_string(gm->getCoin()));
    // The time scale outlives the scene.
    setGameSpeed(1.0f);
    removeListener();  // every schedule and listener of the HUD, and the world's assets
    gm->setHudLayer(nullptr);
    gm->matchFindPricePaid = price;
    ++gm->matchFindCount;
    gm->nextScene = GameManager::kRaidScene;
    Scene* scene = Scene::create();
    if (FindMatch* matchmaking = FindMatch::create()) scene->addChild(matchmaking);
    Director::getInstance()->replaceScene(TransitionFade::create(kMatchmakingFadeSeconds, scene));
}

void HudLayer::onSurrenderClick(Ref*) { goToBattleScene(); }

// The cards only show the deck: soldiers are dropped by a tap on the ground.
void HudLayer::onUnitInBottomDeckClick(Ref*) {}

// ---------------------------------------------------------------- control groups

Node* HudLayer::shortcutSlot(int index) const {
    char name[24];
    std::snprintf(name, sizeof name, "btnShortcut%d", index);
    return getChildByName(name);
}

void HudLayer::initShortcuts(Vec2 startPos) {
    float x = startPos.x + kShortcutRowInset;
    const char* file = kShortcutButtonLayout;
    for (std::string& group : shortcutList) group.clear();
    for (int i = 0; i < kShortcutCount; ++i) {
        Node* slot = numberedLayout(file, "btnShortcut%d", i);
        if (!slot) return;
        addChild(slot);
        slot->setPosition(Vec2(x, startPos.y));
        if (auto* btn = layoutWidget<ui::Button>(slot, file, "btn")) {
            x += btn->getContentSize().width * btn->getScaleX() + kShortcutGap;
            btn->setTag(i);
            btn->addClickEventListener([this](Ref* sender) { onShortcutClick(sender); });
        }
        if (auto* index = layoutWidget<ui::Text>(slot, file, "lblIndex")) index->setString(std::to_string(i + 1));
        if (auto* count = layoutWidget<ui::Text>(slot, file, "lblCount")) count->setString("0");
    }
    auto* remove = ui::Button::create("btnStop.png", "", "", ui::TextureResType::PLIST);
    if (!remove) return;
    remove->setName("deleteShortcut");
    remove->setScale(kDeleteScale);
    remove->setAnchorPoint(Vec2(0, 0));
    remove->setVisible(false);
    remove->setPosition(Vec2(x + kDeleteOffset, startPos.y + kDeleteOffset));
    remove->setTag(kDeleteShortcutTag);
    remove->addClickEventListener([this](Ref* sender) { onShortcutDeleteClick(sender); });
    addChild(remove);
}

void HudLayer::showEmptyShortcut(int index) {
    Node* slot = shortcutSlot(index);
    const char* file = kShortcutButtonLayout;
    setShown(layoutNode(slot, file, "lblPlus"), true);
    setShown(layoutNode(slot, file, "img"), false);
    if (auto* count = layoutWidget<ui::Text>(slot, file, "lblCount")) count->setString("0");
    if (Node* btn = layoutNode(slot, file, "btn")) btn->setColor(kOtherSlot);
}

void HudLayer::onShortcutClick(Ref* sender) {
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    auto* tapped = dynamic_cast<Node*>(sender);
    if (!world || !tapped) return;
    setShown(getChildByName("deleteShortcut"), true);
    const int index = tapped->getTag();
    if (index < 0 || index >= kShortcutCount) return;
    Node* slot = shortcutSlot(index);
    const char* file = kShortcutButtonLayout;

    // The ids of the group's units still alive on the player's side, in stored order.
    std::vector<int> live;
    for (const Value& piece : GameManager::split(shortcutList[index], "|")) {
        const int id = wholeNumber(piece.asString());
        if (id >= 0 && HelloWorld::findUnitByID(world->heroArray, id)) live.push_back(id);
    }

    if (live.empty() && shortcutList[index].empty() && !world->selectedArray.empty()) {
        // Make the group from the selection.
        std::vector<int> ids;
        for (EnemyBase* unit : world->selectedArray) ids.push_back(unit->unitID);
        shortcutList[index] = joined(ids);
        setShown(layoutNode(slot, file, "lblPlus"), false);
        if (auto* count = layoutWidget<ui::Text>(slot, file, "lblCount")) count->setString(std::to_string(ids.size()));
        if (auto* icon = layoutWidget<ui::ImageView>(slot, file, "img")) {
            const int type = world->selectedArray.front()->unitType;
            if (HelloWorld::isHero(type))
                icon->loadTexture("hh.png");
            else
                icon->loadTexture(world->getSpriteNameForUnit(type), ui::TextureResType::PLIST);
            icon->ignoreContentAdaptWithSize(false);
            icon->setContentSize(kGroupIconSize);
            icon->setVisible(true);
        }
    } else if (live.empty()) {
        // An empty slot with nothing selected, or a group whose units are all gone (kept until deleted).
        showInstanceMessage(kNoSelectedUnits);
        showEmptyShortcut(index);
        selectedShortcut = index;
        return;
    } else {
        // Recall the group and centre the view on its last unit; the dead drop out of it.
        world->deselectAll();
        Vec2 last;
        for (int id : live)
            if (EnemyBase* unit = HelloWorld::findUnitByID(world->heroArray, id)) {
                world->selectUnit(unit);
                last = unit->getPosition();
            }
        world->moveScreen(-last * world->layerScale + Vec2(size.width / 2, size.height / 2));
        shortcutList[index] = joined(live);
        setShown(layoutNode(slot, file, "lblPlus"), false);
        if (auto* count = layoutWidget<ui::Text>(slot, file, "lblCount")) count->setString(std::to_string(live.size()));
    }
    for (int i = 0; i < kShortcutCount; ++i)
        if (Node* btn = layoutNode(shortcutSlot(i), file, "btn")) btn->setColor(i == index ? kChosenSlot : kOtherSlot);
    selectedShortcut = index;
}

void HudLayer::onShortcutDeleteClick(Ref*) {
    if (selectedShortcut < 0) return;
    setShown(getChildByName("deleteShortcut"), false);
    showEmptyShortcut(selectedShortcut);
    shortcutList[selectedShortcut].clear();
    selectedShortcut = -1;
}
