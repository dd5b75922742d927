// Shared set-up of the page and record tests: the game core fixture with the
// asset pack's sheets loaded, a fresh server client on a test clock, and the
// machine's time zone moved far from UTC (Kiritimati, UTC+14) so calendar
// code that leans on local time shows up.
#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "../core/GameCoreFixture.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "net/TolvaneServerManager.h"
#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "storage/UserDefault.h"
#include "support/ScopedEnv.h"

class PagesTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        h.useAssetPack();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* folder : {"UI", "res", "Language", "fonts", "sounds"}) files->addSearchPath(folder);
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet : {"MossbrandNV.plist", "effect.plist", "MossbrandNumber.plist"})
            frames->addSpriteFramesWithFile(sheet);
        engine::AnimationCache::getInstance()->addAnimationsWithFile("animations.plist");
        LanguageManager::getInstance()->loadLanguageSheet();
        TolvaneServerManager::setDeviceClock([this] { return deviceSeconds; });
        // Kiritimati is 14 hours ahead of UTC all year.
        std::time_t probe = 1767225600;  // 2026-01-01 00:00:00 UTC
        std::tm local{};
        localtime_r(&probe, &local);
        ASSERT_EQ(local.tm_hour, 14) << "the far time zone is not in effect";
    }
    void TearDown() override {
        GameCoreTest::TearDown();
        TolvaneServerManager::setDeviceClock(nullptr);
    }
    TolvaneServerManager* server() { return TolvaneServerManager::getInstance(); }
    // Anchors the server clock at the UTC moment of `text` (YYYY-MM-DD HH:MM:SS).
    void setServerTime(const std::string& text) { server()->setTime(text); }
    std::time_t utc(int y, int mo, int d, int hh = 0, int mm = 0, int ss = 0) {
        std::tm fields{};
        fields.tm_year = y - 1900;
        fields.tm_mon = mo - 1;
        fields.tm_mday = d;
        fields.tm_hour = hh;
        fields.tm_min = mm;
        fields.tm_sec = ss;
        return timegm(&fields);
    }
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // A scene run by the director, for pages that need to be on screen.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        h.run(scene);
        return scene;
    }

    harness::ScopedEnv zone{"TZ", "Pacific/Kiritimati"};
    double deviceSeconds = 1000000.0;
};
