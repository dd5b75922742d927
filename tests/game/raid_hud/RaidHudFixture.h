// RaidHudTest: raids and local battles over the battle world set-up, with the
// open raid maps of tests/fixtures/raid_hud, the asset pack's HUD layouts and a
// loopback game server that records every post (the defence record, saves).
// build() makes the scene of a mode the way the game does, with the
// opponent's texts set beforehand in GameManager.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/BattleWorldFixture.h"
#include "game/LoopbackClient.h"
#include "hud/HudLayer.h"
#include "support/Wait.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

class RaidHudTest : public BattleWorldTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        client.emplace(server);
        BattleWorldTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("raid_hud", true);
        // The asset pack's battle tables: the opponent's units get their statistics by level.
        engine::FileUtils::getInstance()->addSearchPath(std::string(MOSSBRAND_ASSETS_DIR) + "/Language");
        gm->loadBattleData();
        // An opponent whose base is empty unless a test gives it one.
        gm->raidEnemyID = "rival-7";
        gm->raidEnemyName = "Rival";
        gm->raidEnemyBuildings.clear();
        gm->raidEnemyDeck.clear();
        gm->raidEnemyHeroDeck.clear();
        gm->raidEnemyHeroPos.clear();
    }
    void TearDown() override {
        BattleWorldTest::TearDown();
        client.reset();
    }

    // The battle scene of `mode` (-3 raid, -4 local battle) on screen, entered and stepped once.
    HudLayer* build(int mode, int stage) {
        gm->nextScene = mode;
        h.run(HelloWorld::scene(stage, 0, false));
        h.frames(1);
        world = gm->getWorld();
        hud = gm->getHudLayer();
        return hud;
    }
    HudLayer* buildRaid() { return build(GameManager::kRaidScene, GameManager::kRaidScene); }

    // A node of the HUD's tree (panels and popups included) by name, or null.
    engine::Node* find(const std::string& name) const { return engine::ui::Helper::seekNodeByName(hud, name); }
    engine::Node* popup() const { return find("raidResultPopup"); }
    engine::Node* inPopup(const std::string& name) const {
        engine::Node* root = popup();
        return root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr;
    }
    std::string popupText(const std::string& name) const {
        auto* text = dynamic_cast<engine::ui::Text*>(inPopup(name));
        return text ? text->getString() : "(missing)";
    }

    // The posts the server received for a game method, waiting up to a few seconds for `count`.
    std::vector<loopback::HttpExchange> posts(const std::string& method, size_t count = 1) {
        const std::string path = "/mb/" + method + "/";
        harness::waitHeld([&] { return server.requestsFor(path).size() >= count; });
        return server.requestsFor(path);
    }

    loopback::GameServer server;
    std::optional<LoopbackClient> client;
    HudLayer* hud = nullptr;
};
