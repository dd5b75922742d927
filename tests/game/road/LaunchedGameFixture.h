// LaunchedGameTest: the game launched on its asset pack the way the host
// launches it (search folders, sheets, the first frame), talking to a
// loopback game server. The road tests play from here with real touches.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/AppDelegate.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "game/LoopbackClient.h"
#include "servers/GameServer.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/Input.h"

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

    static engine::Vec2 centreOf(engine::Node* widget) {
        const engine::Size box = widget->getContentSize();
        return widget->convertToWorldSpace(engine::Vec2(box.width / 2, box.height / 2));
    }
    // A tap on the middle of a widget, then its frame.
    void tapWidget(engine::Node* widget) {
        ASSERT_NE(widget, nullptr);
        harness::tap(centreOf(widget));
        h.frames(1);
    }
    // Runs frames until `done` holds, at most `seconds` of frames; false when it never did.
    bool playUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < harness::framesFor(seconds); ++frame) {
            if (done()) return true;
            h.frames(1);
        }
        return done();
    }

    loopback::GameServer server;
    std::optional<LoopbackClient> client;
    harness::Harness h;
    AppDelegate app;
    GameManager* gm = nullptr;
};
