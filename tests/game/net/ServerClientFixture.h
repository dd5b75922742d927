// Shared set-up of the game server client tests: a fresh engine, settings
// store, game state and server client per test, talking to a real loopback
// game server on an ephemeral port, with the device clock under the test's
// control.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "homebase/BattleHud.h"
#include "base/Vector.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "heroes/HeroPage.h"
#include "hud/HudLayer.h"
#include "net/TolvaneServerManager.h"
#include "network/HttpClient.h"
#include "platform/LocalConfig.h"
#include "servers/GameServer.h"
#include "storage/UserDefault.h"
#include "support/BareTitle.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/ScopedEnv.h"
#include "support/Wait.h"
#include "title/Title.h"

class ServerClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        auto* config = engine::LocalConfig::getInstance();
        config->setOverride("server_host", "127.0.0.1");
        config->setOverride("game_port", std::to_string(server.port()));
        TolvaneServerManager::setDeviceClock([this] { return deviceTime; });
        harness::freshGame();
    }
    void TearDown() override {
        GameManager* gm = GameManager::getInstance();
        gm->titleLayer = nullptr;
        gm->heroPage = nullptr;
        gm->battleHud = nullptr;
        gm->setHudLayer(nullptr);
        harness::freshGame();
        engine::network::HttpClient::destroyInstance();
        engine::LocalConfig::getInstance()->clearOverrides();
        TolvaneServerManager::setDeviceClock(nullptr);
    }

    TolvaneServerManager* tsm() { return TolvaneServerManager::getInstance(); }
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    GameManager* gm() { return GameManager::getInstance(); }

    // Runs frames until every reply sent so far has been handled.
    bool settle() {
        return harness::waitHeld([] { return engine::network::HttpClient::getInstance()->pendingRequests() == 0; });
    }
    bool waitForRequests(size_t count) {
        return harness::waitHeld([&] { return server.requests().size() >= count; });
    }
    // The one request sent so far, once its reply has been handled; false when there is not exactly one.
    bool onlyRequest(loopback::HttpExchange& out) {
        if (!waitForRequests(1)) return false;
        settle();
        auto requests = server.requests();
        if (requests.size() != 1) return false;
        out = requests[0];
        return true;
    }

    // A title page registered with GameManager, as the title does in init
    // (without its screen and poll: these tests look at what the replies write).
    Title* openTitle() {
        title = BareTitle::create();
        holder.pushBack(title);
        gm()->titleLayer = title;
        return title;
    }

    harness::Harness h;
    loopback::GameServer server;
    double deviceTime = 1700000000.25;
    Title* title = nullptr;
    engine::Vector<engine::Node*> holder;
};

// Sets TZ for the life of the object.
class ScopedTimeZone : public harness::ScopedEnv {
public:
    explicit ScopedTimeZone(const char* zone) : ScopedEnv("TZ", zone) {}
};
