// LaunchedGameTest: the game launched on its asset pack the way the host
// launches it (search folders, sheets, the first frame), talking to a
// loopback game server. The road tests play from here with real touches.
#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "app/AppDelegate.h"
#include "core/Director.h"
#include "core/GameManager.h"
#include "game/LoopbackClient.h"
#include "servers/GameServer.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"

class LaunchedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        client.emplace(server);
        harness::freshGame();
        // What the host does: the pack's folders, the launch, a first frame.
        h.useAssetPack();
        engine::FileUtils::getInstance()->setSearchPaths({});
        app.initGLContextAttrs();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        h.frames(1);
        gm = GameManager::getInstance();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        harness::freshGame();
        client.reset();
    }

    loopback::GameServer server;
    std::optional<LoopbackClient> client;
    harness::Harness h;
    AppDelegate app;
    GameManager* gm = nullptr;
};
