// Shared set-up of the game core tests: a fresh engine and game state per
// test, the settings keys of these tests cleared, and a scripted host.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "core/GameManager.h"
#include "core/HostBridge.h"
#include "core/LanguageManager.h"
#include "storage/UserDefault.h"
#include "support/Harness.h"

class ScriptedHost : public HostBridge {
public:
    bool isVideoAvailable() override { return videoAvailable; }
    void showRewardedVideo() override { ++videosShown; }
    void logEvent(const std::string& event, const std::string& category, const std::string& label) override {
        events.push_back(event + "/" + category + "/" + label);
    }
    int getDeviceLanguage() override { return deviceLanguage; }

    bool videoAvailable = true;
    int videosShown = 0;
    int deviceLanguage = 0;
    std::vector<std::string> events;
};

inline void clearGameSettings() {
    static const char* const kKeys[] = {"MusicVolumn", "SoundVolumn", "SelectedLanguage", "coinCount",
                                        "KEY_GEM_COUNT", "KEY_TREE_COUNT", "KEY_WOOD_KEY_COUNT",
                                        "KEY_GOLD_KEY_COUNT", "KEY_CASTLE_LEVEL", "KEY_GOLDEN_TICKET"};
    for (const char* key : kKeys) engine::UserDefault::getInstance()->deleteValueForKey(key);
}

// What the audio engine was asked to do since the last clear.
inline std::vector<std::string>& audioCalls() { return engine::AudioEngine::getInstance()->calls; }

class GameCoreTest : public ::testing::Test {
protected:
    explicit GameCoreTest(float frameWidth = 2368, float frameHeight = 1334) : h(frameWidth, frameHeight) {}
    void SetUp() override {
        clearGameSettings();
        GameManager::destroyInstance();
        LanguageManager::destroyInstance();
        HostBridge::install(&host);
        audioCalls().clear();
    }
    void TearDown() override {
        HostBridge::install(nullptr);
        GameManager::destroyInstance();
        LanguageManager::destroyInstance();
        clearGameSettings();
    }
    GameManager* gm() { return GameManager::getInstance(); }

    harness::Harness h;
    ScriptedHost host;
};
