// The hero arena's versus bar ("PvpUI.csb"): both players' names and
// trophies, one energy bar per side, the start countdown (driven by the
// world's arena step) and the match timer (driven by the HUD's update). The
// same layout holds the arena's result panel "imgResult", hidden until the end.
#include <algorithm>
#include <string>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "hud/HudLayer.h"
#include "net/TolvaneServerManager.h"
#include "common/StoreKeys.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"

using namespace engine;

namespace {

constexpr float kBarWidth = 1000, kBarHeight = 115.82f;
constexpr float kLowEnergy = 0.3f;  // below this share of its maximum a bar turns red, for good
const Color3B kLowEnergyTint(248, 59, 7);
constexpr int kPvpZOrder = 5;
const char* const kNoName = "ME";  // shown for a player without a stored name

// One side's bar: width in proportion to the energy left. A side without maximum energy
// has no share to show: its bar is empty and keeps its colour.
void showEnergy(ui::ImageView* bar, float hp, float max) {
    if (!bar) return;
    if (max <= 0) {
        bar->setContentSize(Size(0, kBarHeight));
        return;
    }
    // Dead heroes may count below zero; the bar never turns inside out or overflows.
    const float width = std::clamp(hp * kBarWidth / max, 0.0f, kBarWidth);
    bar->setContentSize(Size(width, kBarHeight));
    if (hp / max < kLowEnergy) bar->setColor(kLowEnergyTint);
}

}  // namespace

void HudLayer::setPvpUI(int ownTotal, int opponentTotal) {
    playerHpMax = float(ownTotal);
    enemyHpMax = float(opponentTotal);
    Node* bar = ui::LayoutLoader::createNodeWithVisibleSize(kPvpLayout);
    if (!bar) {
        log("HUD layout %s could not be loaded: the arena runs without its bar", kPvpLayout);
        return;
    }
    addChild(bar, kPvpZOrder);
    bar->setPositionX(size.width / 2 - bar->getContentSize().width / 2);
    bar->setName("pvpUI");

    HelloWorld* world = GameManager::getInstance()->getWorld();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    const storeKey::IntKey& trophyKey = world && world->gameMode == HelloWorld::kArenaOfSix ? storeKey::kPvp6Trophy : storeKey::kPvp12Trophy;
    Node* names = layoutWidget<Node>(bar, kPvpLayout, "imgVSBack");
    // The opponent's name and trophies come from the server: they are only shown.
    const std::pair<const char*, std::string> texts[] = {
        {"lblPlayerName", storeKey::has(storeKey::kPlayerName) ? storeKey::get(storeKey::kPlayerName) : kNoName},
        {"lblEnemyName", server->pvpTargetName},
        {"lblPlayerTrophy", std::to_string(storeKey::get(trophyKey))},
        {"lblEnemyTrophy", std::to_string(server->pvpTargetTrophy)},
    };
    for (const auto& [name, text] : texts)
        if (auto* label = layoutWidget<ui::Text>(names, kPvpLayout, name)) label->setString(text);

    imgPvpPlayerEnergy = layoutWidget<ui::ImageView>(bar, kPvpLayout, "imgPlayerEnergy");
    imgPvpEnemyEnergy = layoutWidget<ui::ImageView>(bar, kPvpLayout, "imgEnemyEnergy");
    lblPvpCount = layoutWidget<ui::Text>(bar, kPvpLayout, "lblCount");
    lblVs = layoutWidget<ui::Text>(bar, kPvpLayout, "lblVs");
    if (Node* result = layoutWidget<Node>(bar, kPvpLayout, "imgResult")) result->setVisible(false);
}

void HudLayer::updatePvpUI(int own, int enemy) {
    showEnergy(imgPvpPlayerEnergy, float(own), playerHpMax);
    showEnergy(imgPvpEnemyEnergy, float(enemy), enemyHpMax);
}
