// BattleResultsTest: the end of a battle outside raids (endGame, the win
// popup and its OK paths, the rate prompt, the hero arena's result panel, the
// campaign chest) over the battle world set-up, with the asset pack's HUD and
// title layouts, a loopback game server that records every post, and a
// server clock the test sets (the device clock stands still unless a test
// moves it).
#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "common/StoreKeys.h"
#include "game/BattleWorldFixture.h"
#include "game/LoopbackClient.h"
#include "hud/HudLayer.h"
#include "network/HttpClient.h"
#include "platform/HostActivity.h"
#include "support/Wait.h"
#include "ui/UIHelper.h"

class BattleResultsTest : public BattleWorldTest {
protected:
    // Tuesday 14 November 2023, 22:13:20 UTC.
    static constexpr std::time_t kNow = 1700000000;
    // The world fixture's stage map the results are played on; tests give the world the stage they need.
    static constexpr int kFixtureStage = 2;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        client.emplace(server);
        BattleWorldTest::SetUp();
        TolvaneServerManager::setDeviceClock([this] { return deviceSeconds; });
        engine::HostActivity::getInstance()->clearCalls();
    }
    void TearDown() override {
        BattleWorldTest::TearDown();
        TolvaneServerManager::setDeviceClock(nullptr);
        client.reset();
    }

    void setServerClock(std::time_t t) { TolvaneServerManager::getInstance()->onServerTime(t); }

    // A campaign-like battle on the fixture map, running as stage `stage` at `difficulty`; it goes on
    // until the test ends it.
    HelloWorld* startStage(int stage, int difficulty = HelloWorld::kNormalMode, bool multiplay = false) {
        gm->nextScene = GameManager::kCampaignScene;
        start(kFixtureStage, difficulty, multiplay);
        if (!world) return nullptr;
        world->stageIndex = stage;
        gm->currentStageIndex = stage;
        hud = gm->getHudLayer();
        return world;
    }

    // A node of the HUD's tree by name, or null.
    engine::Node* find(const std::string& name) const {
        return hud ? engine::ui::Helper::seekNodeByName(hud, name) : nullptr;
    }
    engine::Node* winPopup() const { return hud ? hud->getChildByName("winPopup") : nullptr; }
    engine::Node* inPopup(const std::string& name) const {
        engine::Node* popup = winPopup();
        return popup ? popup->getChildByName(name) : nullptr;
    }
    // Runs the count-up until OK shows (at most 10 s of ticks); false when it never does.
    bool countUpToOk() {
        for (int tick = 0; tick < 100; ++tick) {
            engine::Node* ok = inPopup("btnOk");
            if (ok && ok->isVisible()) return true;
            h.advance(0.1);
        }
        return false;
    }

    // The posts the server received for a game method, waiting a few seconds for `count` of them.
    std::vector<loopback::HttpExchange> posts(const std::string& method, size_t count = 1) {
        const std::string path = "/mb/" + method + "/";
        harness::waitHeld([&] { return server.requestsFor(path).size() >= count; });
        return server.requestsFor(path);
    }
    // Lets every request in flight arrive at the server (and its reply come back).
    void settle() {
        harness::waitHeld([] { return engine::network::HttpClient::getInstance()->pendingRequests() == 0; });
    }
    // The posts of a method that arrived, once every request sent has arrived.
    size_t postsSoFar(const std::string& method) {
        settle();
        return server.requestsFor("/mb/" + method + "/").size();
    }

    double deviceSeconds = 5000;
    loopback::GameServer server;
    std::optional<LoopbackClient> client;
    HudLayer* hud = nullptr;
};
