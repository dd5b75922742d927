#include "hud/HudLayer.h"

#include <cstdio>

#include "base/Log.h"
#include "core/CreateNode.h"
#include "core/GameManager.h"
#include "render/Label.h"
#include "render/Sprite.h"

using namespace engine;

namespace {
constexpr int kObjectiveLines = 3;

Label* makeLabel(Node* parent, const char* name) {
    Label* label = Label::create();
    label->setName(name);
    parent->addChild(label);
    return label;
}
}  // namespace

HudLayer* HudLayer::create() { return createNode<HudLayer>(); }

bool HudLayer::init() {
    if (!Layer::init()) return false;
    const int mode = GameManager::getInstance()->nextScene;
    isRaid = mode == GameManager::kLocalBattleScene || mode == GameManager::kRaidScene;
    // The labels and the objective lines the world writes from the first step on.
    lblGold = makeLabel(this, "lblGold");
    lblLumber = makeLabel(this, "lblLumber");
    lblFood = makeLabel(this, "lblFood");
    lblTimer = makeLabel(this, "lblTimer");
    lblPvpCount = makeLabel(this, "lblPvpCount");
    rightBottomPanelForCampaign = Node::create();
    rightBottomPanelForCampaign->setName("rightBottomPanelForCampaign");
    addChild(rightBottomPanelForCampaign);
    Node* mission = Node::create();
    mission->setName("ndMission");
    rightBottomPanelForCampaign->addChild(mission);
    for (int i = 0; i < kObjectiveLines; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "lblCondition%d", i);
        makeLabel(mission, name);
    }
    return true;
}

HudLayer::~HudLayer() {
    // Never leave GameManager pointing at a HUD that is gone.
    GameManager* gm = GameManager::existingInstance();
    if (gm && gm->getHudLayer() == this) gm->setHudLayer(nullptr);
}

void HudLayer::onMenuClick() {
    GameManager::getInstance()->playSoundEffect(3);
    isMenuOpen = true;
}

void HudLayer::videoDone() {
    int index = GameManager::getInstance()->videoIndex;
    if (index >= 4 && index <= 6) isSupportVideoDone = true;
}

void HudLayer::setMenu(int slot, int command) {
    if (slot < 0 || slot >= kMenuSlots) {
        log("HudLayer::setMenu: slot %d refused", slot);
        return;
    }
    menuCommands[slot] = command;
}

// Stand-in until Battle HUD V lands: the story event is only remembered.
void HudLayer::showEvent(int index, bool) { eventIndex = index; }

// Stand-in until Battle HUD V lands: no story talk to advance by touch yet.
void HudLayer::addListener() {}
// Stand-in until Battle HUD V lands: no end credits on the HUD yet.
void HudLayer::showCredit() {}
// Stand-in until Battle HUD II lands: the raid is marked; the opponent's base is built by the raid page.
void HudLayer::setRaid() { isRaid = true; }
// Stand-in until Battle orders II lands: no control-group buttons yet, only their emptied list.
void HudLayer::initShortcuts(Vec2) {
    for (std::string& s : shortcutList) s.clear();
}
