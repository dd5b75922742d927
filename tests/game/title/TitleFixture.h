// Shared set-up of the title tests: the game core fixture (a scripted host
// activity) with the asset pack's layouts, sheets, language sheet and
// skeletons, and a real loopback game server on an ephemeral port that the
// server client talks to. Title visits start the way the intro starts them:
// a new scene holding a new title page, run by the director.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "../core/GameCoreFixture.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LayoutLookup.h"
#include "core/Scene.h"
#include "core/Transition.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"
#include "network/HttpClient.h"
#include "platform/LocalConfig.h"
#include "render/AnimationCache.h"
#include "render/Label.h"
#include "render/SpriteFrameCache.h"
#include "servers/ChatServer.h"
#include "servers/GameServer.h"
#include "support/Input.h"
#include "support/Wait.h"
#include "title/Title.h"
#include "ui/TextField.h"
#include "ui/UIHelper.h"
#include "ui/Widget.h"

class TitleTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        h.useAssetPack();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* folder : {"UI", "res", "Language", "fonts", "sounds", "spine", "tilemap"})
            files->addSearchPath(folder);
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet : {"MossbrandNV.plist", "effect.plist", "MossbrandNumber.plist"})
            frames->addSpriteFramesWithFile(sheet);
        engine::AnimationCache::getInstance()->addAnimationsWithFile("animations.plist");
        LanguageManager::getInstance()->loadLanguageSheet();
        ASSERT_TRUE(server.start());
        auto* config = engine::LocalConfig::getInstance();
        config->setOverride("server_host", "127.0.0.1");
        config->setOverride("game_port", std::to_string(server.port()));
        config->setOverride("game_port_alt", std::to_string(server.port()));
        // The chat button's room talks to a chat server of the test's own.
        ASSERT_TRUE(chat.start());
        config->setOverride("chat_port", std::to_string(chat.port()));
        TolvaneServerManager::setDeviceClock([this] { return deviceSeconds; });
        gm()->versionCode = 313;
        gm()->version = "4.25";
    }
    void TearDown() override {
        settle();
        engine::network::HttpClient::destroyInstance();
        TolvaneServerManager::setDeviceClock(nullptr);
        GameCoreTest::TearDown();
    }

    TolvaneServerManager* tsm() { return TolvaneServerManager::getInstance(); }

    // A title visit: a new scene with a new title page, entered.
    Title* openTitle() {
        engine::Scene* scene = Title::scene();
        h.run(scene);
        title = scene->getChildrenCount() ? dynamic_cast<Title*>(scene->getChildren().at(0)) : nullptr;
        return title;
    }
    // After a restart (through the intro): frames until the next title page is up and is GameManager's
    // title; that page, or null.
    Title* nextTitle() {
        auto running = [] {
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            return scene && scene->getChildrenCount() ? dynamic_cast<Title*>(scene->getChildren().at(0)) : nullptr;
        };
        waitFor([&] { return running() && gm()->titleLayer == running(); });
        title = gm()->titleLayer == running() ? running() : nullptr;
        return title;
    }
    // From here on only a flush writes the store file: what is pending is written now, background saves wait an
    // hour. Then waitForWrites tells whether the code under test flushed.
    void holdBackgroundSaves() {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setWriteDelayForTests(std::chrono::hours(1));
        store->flush();
        ASSERT_TRUE(store->waitForWrites(std::chrono::seconds(10)));
    }
    // A returning player with an account on the loopback server.
    std::string signUpReturningPlayer(const std::string& name = "Ann") {
        const auto player = server.players().add(name);
        storeKey::set(storeKey::kPlayerName, name);
        storeKey::set(storeKey::kSavedId, player.id);
        storeKey::set(storeKey::kRecordId, player.rid);
        return player.id;
    }
    // The server clock set and the client online: what the menu's online check asks.
    void goOnline() {
        tsm()->setTime("2026-03-10 12:00:00");
        tsm()->isOffline = false;
    }

    // Frames until every request sent so far has been answered and handled.
    bool settle() {
        return harness::waitHeld([] { return engine::network::HttpClient::getInstance()->pendingRequests() == 0; });
    }
    bool waitFor(const std::function<bool()>& condition) { return harness::pumpUntil(condition); }
    std::vector<loopback::HttpExchange> requestsFor(const std::string& path) { return server.requestsFor(path); }

    engine::Node* find(engine::Node* root, const std::string& name) {
        return root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr;
    }
    int childrenNamed(const std::string& name) {
        int count = 0;
        for (engine::Node* child : title->getChildren()) count += child->getName() == name;
        return count;
    }
    // The texts of the toasts showing now, oldest first.
    std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (engine::Node* child : title->getChildren())
            if (child->getName() == "lblInstanceMessage") texts.push_back(LayoutLookup::nodeText(child));
        return texts;
    }
    std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }
    std::string lblID() { return title->lblID ? title->lblID->getString() : ""; }

    // A tap on the middle of a widget, in design units.
    void tapWidget(engine::Node* widget) {
        ASSERT_NE(widget, nullptr);
        const engine::Size box = widget->getContentSize();
        harness::tap(widget->convertToWorldSpace(engine::Vec2(box.width / 2, box.height / 2)));
    }
    // After the frame that starts it, the fade the director runs now (null when none).
    engine::TransitionFade* fadeAfterAFrame() {
        h.frames(1);
        return dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    }
    engine::Node* namePopup() { return title->getChildByName("namePopup"); }
    void typeInto(const char* field, const std::string& typed) {
        auto* input = dynamic_cast<engine::ui::TextField*>(find(namePopup(), field));
        ASSERT_NE(input, nullptr) << field;
        input->setString(typed);
    }

    loopback::GameServer server;
    loopback::ChatServer chat;
    double deviceSeconds = 1700000000.0;
    Title* title = nullptr;
};
