// Shared set-up of the game core tests: a fresh engine, settings store and
// game state per test, sound fixtures on the search path, and a scripted host.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/NullAudioBackend.h"
#include "core/GameManager.h"
#include "core/HostBridge.h"
#include "core/LanguageManager.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"
#include "support/FreshGame.h"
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

inline engine::NullAudioBackend* audioBackend() { return engine::AudioEngine::getInstance()->getNullBackend(); }

// What reached the audio backend since the last clear, one short line per
// call: "preload f", "music f loop", "effect f", "stop", "pause", "resume",
// "volume v" (file names without their folder).
inline std::vector<std::string> audioCalls() {
    using Op = engine::NullAudioBackend::Op;
    std::vector<std::string> lines;
    for (const auto& call : audioBackend()->calls()) {
        std::string file = call.path.substr(call.path.find_last_of('/') + 1);
        switch (call.op) {
            case Op::Preload: lines.push_back("preload " + file); break;
            case Op::Play:
                lines.push_back(call.channel == engine::AudioChannel::Music
                                    ? "music " + file + (call.params.loop ? " loop" : "")
                                    : "effect " + file);
                break;
            case Op::Stop: lines.push_back("stop"); break;
            case Op::Pause: lines.push_back("pause"); break;
            case Op::Resume: lines.push_back("resume"); break;
            case Op::SetVolume: lines.push_back("volume " + std::to_string(call.params.volume)); break;
            default: break;
        }
    }
    return lines;
}
inline void clearAudioCalls() { audioBackend()->clearCalls(); }

class GameCoreTest : public ::testing::Test {
protected:
    explicit GameCoreTest(float frameWidth = 2368, float frameHeight = 1334) : h(frameWidth, frameHeight) {}
    void SetUp() override {
        harness::freshGame();
        HostBridge::install(&host);
        engine::FileUtils::getInstance()->addSearchPath("sounds");
        clearAudioCalls();
    }
    void TearDown() override {
        HostBridge::install(nullptr);
        harness::freshGame();
    }
    GameManager* gm() { return GameManager::getInstance(); }

    harness::Harness h;
    ScriptedHost host;
};
