// The command ring: six buttons on the world layer that float around the
// selected unit, each showing one command (an order, a build page, a unit to
// train or a building to place, with its caption and prices). The world
// fills the slots (HelloWorld::updateMenu and the build pages) and lays them
// out; a tap comes back here and runs the command. Also the price panel, the
// campaign panel's show/hide slide and the letterbox's button moves.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "core/Director.h"
#include "hud/HudLayer.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

enum class Kind { kOrder, kPage, kTrain, kBuild, kBack };

// One command of the ring: what it shows and what a tap calls.
struct CommandRow {
    int id;
    Kind kind;
    const char* look;     // the button's picture (orders and pages); null: the unit's icon
    int unitType;         // trained or placed (train and build commands)
    const char* caption;  // language key of the caption (train and build commands)
    void (HelloWorld::*handler)();  // orders and pages
};
const CommandRow kCommands[] = {
    {HudLayer::kMoveCommand, Kind::kOrder, "btnMove.png", -1, nullptr, &HelloWorld::onMoveClick},
    {HudLayer::kStopCommand, Kind::kOrder, "btnStop.png", -1, nullptr, &HelloWorld::onStopClick},
    {HudLayer::kAttackCommand, Kind::kOrder, "btnAttack.png", -1, nullptr, &HelloWorld::onAttackClick},
    {HudLayer::kGatherCommand, Kind::kOrder, "btnGather.png", -1, nullptr, &HelloWorld::onGatherClick},
    {HudLayer::kBuildPage, Kind::kPage, "btnBuild.png", -1, nullptr, &HelloWorld::onBuildingClick},
    {HudLayer::kAdvancedBuildPage, Kind::kPage, "btnBuildBetter.png", -1, nullptr, &HelloWorld::onBuildingBetterClick},
    {HudLayer::kTrainWorker, Kind::kTrain, nullptr, 0, "worker", nullptr},
    {HudLayer::kTrainSwordman, Kind::kTrain, nullptr, 1, "swordman", nullptr},
    {HudLayer::kTrainArcher, Kind::kTrain, nullptr, 2, "archer", nullptr},
    {HudLayer::kTrainHelicopter, Kind::kTrain, nullptr, 4, "helicopter", nullptr},
    {HudLayer::kTrainCatapult, Kind::kTrain, nullptr, 3, "catapult", nullptr},
    {HudLayer::kBuildCastle, Kind::kBuild, nullptr, 7, "castle", nullptr},
    {HudLayer::kBuildFarm, Kind::kBuild, nullptr, 9, "farm", nullptr},
    {HudLayer::kBuildBarracks, Kind::kBuild, nullptr, 6, "barracks", nullptr},
    {HudLayer::kBuildLumbermill, Kind::kBuild, nullptr, 10, "lumbermill", nullptr},
    {HudLayer::kBuildWatcherTower, Kind::kBuild, nullptr, 12, "watcher tower", nullptr},
    {HudLayer::kBuildFactory, Kind::kBuild, nullptr, 8, "factory", nullptr},
    {HudLayer::kBuildAirport, Kind::kBuild, nullptr, 5, "airport", nullptr},
    {HudLayer::kTrainOrcWorker, Kind::kTrain, nullptr, 45, "worker", nullptr},
    {HudLayer::kTrainOrcAxe, Kind::kTrain, nullptr, 23, "orc axe", nullptr},
    {HudLayer::kTrainOrcSpear, Kind::kTrain, nullptr, 24, "orc spear", nullptr},
    {HudLayer::kTrainGoblin, Kind::kTrain, nullptr, 25, "goblin", nullptr},
    {HudLayer::kTrainGoblinBomb, Kind::kTrain, nullptr, 26, "goblin bomb", nullptr},
    {HudLayer::kTrainTroll, Kind::kTrain, nullptr, 27, "troll", nullptr},
    {HudLayer::kTrainWizard, Kind::kTrain, nullptr, 40, "wizard", nullptr},
    {HudLayer::kBuildOrcHq, Kind::kBuild, nullptr, 29, "orc hq", nullptr},
    {HudLayer::kBuildOrcBunker, Kind::kBuild, nullptr, 28, "orc bunker", nullptr},
    {HudLayer::kBuildOrcBarracks, Kind::kBuild, nullptr, 42, "orc barracks", nullptr},
    {HudLayer::kBuildTrollHouse, Kind::kBuild, nullptr, 43, "orc troll house", nullptr},
    {HudLayer::kBuildTemple, Kind::kBuild, nullptr, 41, "temple", nullptr},
    {HudLayer::kBuildBarbecue, Kind::kBuild, nullptr, 46, "barbecue", nullptr},
    {HudLayer::kBackCommand, Kind::kBack, "btnStop.png", -1, nullptr, nullptr},
};

const CommandRow* findCommand(int id) {
    for (const CommandRow& row : kCommands)
        if (row.id == id) return &row;
    return nullptr;
}

// Caption backdrop: one line, or two when the caption wraps in its larger text area.
constexpr float kCaptionWidth = 238.28f, kCaptionLine = 49.56f, kCaptionTwoLines = 99.12f;
const Size kCaptionWrapArea(322.82f, 217.05f);

// The ring: 270 screen pixels around the point, 40 above it, fading in while it eases out.
constexpr float kRingRadius = 270, kRingLift = 40, kRingSeconds = 0.16f;
// A unit near an edge of the view gets its ring moved in, clear of the resource bar above and of the panels
// along the bottom, so that every command shows and takes its taps.
constexpr float kRingButtonHalf = 85, kSin60 = 0.8660254f, kRingTopClear = 130, kRingBottomClear = 120;
constexpr int kRingZOrder = 1000;
constexpr float kPi = 3.14f;  // the ring's angles use this value of pi

// Price panel.
constexpr float kPriceInfoSeconds = 3.0f, kPricePopSeconds = 0.2f, kPricePopFrom = 0.8f;

// Campaign panel slide.
constexpr float kPanelSlideSeconds = 0.3f, kPanelOpenY = 567.3f;

bool isPriced(int command) { return command >= HudLayer::kTrainWorker && command < HudLayer::kBackCommand; }

void showPart(Node* root, const char* name, bool visible) {
    if (Node* node = HudLayer::layoutNode(root, HudLayer::kMenuButtonLayout, name)) node->setVisible(visible);
}

void setNumber(Node* root, const char* name, int value) {
    if (auto* text = HudLayer::layoutWidget<ui::Text>(root, HudLayer::kMenuButtonLayout, name))
        text->setString(std::to_string(value));
}

void setRow(Node* panel, const char* label, const char* sprite, int value) {
    const bool shown = value >= 1;
    if (auto* text = dynamic_cast<QuilLabel*>(panel->getChildByName(label))) {
        text->setString(std::to_string(value));
        text->setVisible(shown);
    }
    if (Node* icon = panel->getChildByName(sprite)) icon->setVisible(shown);
}

}  // namespace

Node* HudLayer::commandButton(int slot) const {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world || slot < 0 || slot >= kMenuSlots) return nullptr;
    char name[16];
    std::snprintf(name, sizeof name, "btnMenu%d", slot);
    return world->getChildByName(name);
}

void HudLayer::setMenu(int slot, int command) {
    if (slot < 0 || slot >= kMenuSlots) {
        log("HudLayer::setMenu: slot %d refused", slot);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    if (gm->currentStageIndex == GameManager::kOwnBaseScene || !world) return;
    Node* root = commandButton(slot);
    auto* btn = layoutWidget<ui::Button>(root, kMenuButtonLayout, "btn");
    if (!btn) return;
    btn->setTag(command);
    root->setVisible(command != kNoCommand);

    if (Node* icon = btn->getChildByName("icon")) icon->removeFromParent();
    // Blank: the image file, not the sheet's frame of that name.
    btn->loadTextures("uiBox.png", "uiBox.png", "", ui::TextureResType::LOCAL);
    auto* caption = layoutWidget<ui::Text>(root, kMenuButtonLayout, "lbl");
    if (caption) caption->setString("");

    const CommandRow* row = findCommand(command);
    if (row && row->look) btn->loadTextures(row->look, row->look, "", ui::TextureResType::PLIST);
    if (row && row->caption && caption) LanguageManager::getInstance()->setLocalizedString(caption, row->caption);

    const bool priced = row && isPriced(command);
    for (const char* name : {"lblGold", "lblLumber", "imgGold", "imgLumber", "imgResourceBack", "imgTitleBack"})
        showPart(root, name, priced);
    if (caption) {
        caption->setVisible(!caption->getString().empty());
        caption->ignoreContentAdaptWithSize(true);
        const bool wraps = caption->getContentSize().width > kCaptionWidth;
        if (wraps) {
            log("size overflow %s", caption->getString().c_str());
            caption->setTextAreaSize(kCaptionWrapArea);
        }
        if (Node* back = layoutNode(root, kMenuButtonLayout, "imgTitleBack"))
            back->setContentSize(Size(kCaptionWidth, wraps ? kCaptionTwoLines : kCaptionLine));
    }
    if (!priced) return;
    setNumber(root, "lblGold", world->getGoldPriceForUnit(row->unitType));
    setNumber(root, "lblLumber", world->getLumberPriceForUnit(row->unitType));
    Sprite* icon = world->getSpriteForIcon(row->unitType);
    icon->setName("icon");
    icon->setPosition(Vec2(btn->getContentSize().width / 2, btn->getContentSize().height / 2));
    btn->addChild(icon);
}

void HudLayer::arrangeMenu(Vec2 position) {
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    if (gm->currentStageIndex == GameManager::kOwnBaseScene || !world) return;
    const float scale = world->layerScale;
    const float r = float(int(kRingRadius / scale));
    const Vec2 centre = ringCentreOnScreen(position + Vec2(0, kRingLift));
    for (int i = 0; i < kMenuSlots; ++i) {
        Node* button = commandButton(i);
        if (!button) continue;
        button->setPosition(centre);
        button->stopAllActions();
        button->setOpacity(0);
        button->runAction(FadeIn::create(kRingSeconds));
        // The buttons keep their size on the screen at every zoom.
        button->setScale(1 / scale);
        const float a = -(60.0f * float(i) - 120.0f) * kPi / 180.0f;
        button->runAction(EaseOut::create(MoveBy::create(kRingSeconds, Vec2(r * std::cos(a), r * std::sin(a))), 2));
        button->setLocalZOrder(kRingZOrder);
    }
}

Vec2 HudLayer::ringCentreOnScreen(Vec2 centre) const {
    Node* layer = commandButton(0) ? commandButton(0)->getParent() : nullptr;
    if (!layer) return centre;
    // The ring keeps its shape on the screen: kRingRadius across, the buttons' half size beyond.
    const float reachX = kRingRadius + kRingButtonHalf, reachY = kRingRadius * kSin60 + kRingButtonHalf;
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    Vec2 p = layer->convertToWorldSpace(centre);
    p.x = std::clamp(p.x, origin.x + reachX, origin.x + size.width - reachX);
    p.y = std::clamp(p.y, origin.y + kRingBottomClear + reachY, origin.y + size.height - kRingTopClear - reachY);
    return layer->convertToNodeSpace(p);
}

void HudLayer::onCommandClick(Ref* sender) {
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    if (!world) return;
    // Any command ends a placement first.
    world->removeBuildingTemplate();
    auto* button = dynamic_cast<Node*>(sender);
    const CommandRow* row = button ? findCommand(button->getTag()) : nullptr;
    if (!row) return;

    bool emptyRing = false;
    switch (row->kind) {
        case Kind::kOrder:
            (world->*row->handler)();
            emptyRing = true;
            break;
        case Kind::kPage:
            (world->*row->handler)();
            if (row->id == kBuildPage && world->stageIndex == 0 && tutorialIndex == 5) {
                // The tutorial's build step: farms next, with the money for one.
                if (Sprite* icon = enterTutorialStep(5, 6)) {
                    icon->setSpriteFrame("farm.png");
                    icon->setScale(1 / world->imageScale);
                }
                if (tutorialIndex == 6) {
                    world->addGold(400);
                    world->addLumber(200);
                }
            }
            break;
        case Kind::kTrain:
            world->tryCreateUnit(row->unitType);
            break;
        case Kind::kBuild:
            emptyRing = world->tryBuilding(row->unitType);
            break;
        case Kind::kBack:
            setMenu(0, kBuildPage);
            setMenu(1, kAdvancedBuildPage);
            for (int i = 2; i < kMenuSlots; ++i) setMenu(i, kNoCommand);
            world->selectedCommand = kNoCommand;
            if (rightBottomPanelForCampaign) {
                if (Node* mission = ui::Helper::seekNodeByName(rightBottomPanelForCampaign, "ndMission"))
                    mission->setVisible(true);
                if (Node* info = ui::Helper::seekNodeByName(rightBottomPanelForCampaign, "ndInfo"))
                    info->setVisible(false);
            }
            break;
    }
    if (!emptyRing) return;
    if (HudLayer* registered = gm->getHudLayer())
        for (int i = 0; i < kMenuSlots; ++i) registered->setMenu(i, kNoCommand);
}

// ---------------------------------------------------------------- price panel

void HudLayer::showPriceInfo(const std::string& description, int gold, int lumber, int food) {
    if (!priceInfo) return;
    priceInfo->stopAllActions();
    priceInfo->setVisible(true);
    priceInfo->setScale(kPricePopFrom);
    priceInfo->runAction(EaseBackOut::create(ScaleTo::create(kPricePopSeconds, 1.0f)));
    priceInfo->runAction(Sequence::create(DelayTime::create(kPriceInfoSeconds), CallFunc::create([this] {
                                              hidePriceInfo();
                                          })));
    if (auto* text = dynamic_cast<QuilLabel*>(priceInfo->getChildByName("lblDescription"))) {
        text->setString(description);
        text->setVisible(!description.empty());
    }
    setRow(priceInfo, "lblGold", "sptGold", gold);
    setRow(priceInfo, "lblLumber", "sptLumber", lumber);
    setRow(priceInfo, "lblFood", "sptFood", food);
}

void HudLayer::hidePriceInfo() {
    if (priceInfo) priceInfo->setVisible(false);
}

// ---------------------------------------------------------------- campaign panel and letterbox

void HudLayer::onShowMoreMenuClick(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    Node* panel = button ? button->getParent() : nullptr;
    if (!panel) return;
    const bool open = button->getTag() == 0;
    button->setTag(open ? 1 : 0);
    panel->stopAllActions();
    const float x = size.width - float(offsetRight);
    panel->runAction(EaseOut::create(MoveTo::create(kPanelSlideSeconds, Vec2(x, open ? kPanelOpenY : 0)), 2));
    if (Node* arrow = button->getChildByName("img"))
        arrow->runAction(RotateTo::create(kPanelSlideSeconds, open ? 0.0f : 180.0f));
}

void HudLayer::hideBtns() {
    slideButtons(menus, -kButtonSlide);
}

void HudLayer::showBtns() {
    slideButtons(menus, kButtonSlide);
}
