// StoryTest: the story scenes of the stage intros (mode 1) on the small story
// maps of tests/fixtures/story, with the asset pack's frames, animations,
// layouts and title, a language sheet the test writes (the script lines it
// needs), and a loopback game server for the title that a story leads to.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "common/StoreKeys.h"
#include "game/LoopbackClient.h"
#include "hud/HudLayer.h"
#include "render/AnimationCache.h"
#include "render/Label.h"
#include "render/SpriteFrameCache.h"
#include "servers/GameServer.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/Input.h"
#include "ui/ImageView.h"
#include "ui/UIHelper.h"

class StoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        client.emplace(server);
        harness::freshGame();
        h.useAssetPack();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(std::string(MOSSBRAND_FIXTURES_DIR) + "/story");
        for (const char* folder : {"UI", "res", "Language", "fonts", "sounds", "spine", "tilemap"})
            files->addSearchPath(folder);
        for (const char* sheet : {"MossbrandNV.plist", "effect.plist", "MossbrandNumber.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        engine::AnimationCache::getInstance()->addAnimationsWithFile("animations.plist");
        // A returning player: the title a story leads to asks for no registration.
        storeKey::set(storeKey::kPlayerName, "Ann");
        const auto player = server.players().add("Ann");
        storeKey::set(storeKey::kSavedId, player.id);
        storeKey::set(storeKey::kRecordId, player.rid);
        gm = GameManager::getInstance();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        harness::freshGame();
        client.reset();
    }

    // The sheet: the key row, then "key,text" rows of `lines` (line n of event e is "event<e>_<n>").
    static void useScript(int event, const std::vector<std::string>& lines, const std::string& extraRows = "") {
        std::string sheet = "key,english\r\nnext,Next\r\n" + extraRows;
        for (size_t n = 0; n < lines.size(); ++n)
            sheet += "event" + std::to_string(event) + "_" + std::to_string(n) + "," + csvCell(lines[n]) + "\r\n";
        LanguageManager::getInstance()->loadLanguageSheetFromString(sheet);
    }
    static std::string csvCell(const std::string& text) {
        return text.find(',') == std::string::npos ? text : "\"" + text + "\"";
    }

    // The intro scene of `stage`, as the title and the win popup open it, entered.
    void openIntro(int stage) {
        gm->nextScene = GameManager::kStoryIntroScene;
        engine::Scene* scene = HelloWorld::scene(stage, 0, false);
        world = gm->getWorld();
        hud = gm->getHudLayer();
        h.run(scene);
    }

    engine::ui::ImageView* box() const { return world->imgTalkBox; }
    std::string shown() const { return world->lblTalk ? world->lblTalk->getString() : ""; }
    bool prompted() const { return box() && box()->getChildByName("TOUCH"); }
    // Frames until the world shows a line whose text is `text` (at most 2 s); false when it never does.
    bool waitForLine(const std::string& text) {
        for (int frame = 0; frame < 120; ++frame) {
            if (box() && world->talkText == text) return true;
            h.frames(1);
        }
        return false;
    }
    // A touch anywhere on the story scene, then its frame.
    void touch() {
        harness::tap(engine::Vec2(1100, 700));
        h.frames(1);
    }
    // Taps until the line shows its prompt, then once more for the next line.
    void finishAndGoOn() {
        if (!prompted()) touch();
        h.frames(1);
        touch();
    }
    // The scene running once a fade has ended, and its first child of type T.
    template <class T>
    T* runningPage() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* page = dynamic_cast<T*>(child)) return page;
        return nullptr;
    }

    loopback::GameServer server;
    std::optional<LoopbackClient> client;
    harness::Harness h;
    GameManager* gm = nullptr;
    HelloWorld* world = nullptr;
    HudLayer* hud = nullptr;
};
