// Shared set-up of the game core tests: a fresh engine, settings store and
// game state per test, sound fixtures on the search path, and a scripted host
// activity (videos, analytics) with the device language under the test's control.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/NullAudioBackend.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "platform/HostActivity.h"
#include "platform/LocalConfig.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/ScopedEnv.h"

// The host activity's video and analytics methods, answered from the fields
// below; analytics events are recorded as "event/category/label".
class ScriptedHost {
public:
    void install() {
        engine::HostActivity* activity = engine::HostActivity::getInstance();
        activity->reset();
        activity->setMethod("isVideoAvailable", "()Z",
                            [this](const engine::HostArgs&) { return engine::HostValue{videoAvailable}; });
        activity->setMethod("showRewardedVideoAds", "()V", [this](const engine::HostArgs&) {
            ++videosShown;
            return engine::HostValue{};
        });
        activity->setMethod("firebaseLog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                            [this](const engine::HostArgs& args) {
                                std::string line;
                                for (size_t i = 0; i < args.size(); ++i) {
                                    const std::string* text = std::get_if<std::string>(&args[i]);
                                    line += (i ? "/" : "") + (text ? *text : std::string("?"));
                                }
                                events.push_back(line);
                                return engine::HostValue{};
                            });
        setDeviceLanguage(0);
    }
    void uninstall() {
        engine::HostActivity::getInstance()->reset();
        engine::LocalConfig::getInstance()->clearOverrides();
    }
    // The device reports this language number (an unknown one reads as English).
    void setDeviceLanguage(int number) {
        engine::LocalConfig::getInstance()->setOverride("language", std::to_string(number));
    }

    bool videoAvailable = true;
    int videosShown = 0;
    std::vector<std::string> events;

private:
    // The device language comes from the setting alone, whatever the machine's locale.
    harness::ScopedEnv _lcAll{"LC_ALL", nullptr};
    harness::ScopedEnv _lcMessages{"LC_MESSAGES", nullptr};
    harness::ScopedEnv _lang{"LANG", nullptr};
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
        host.install();
        engine::FileUtils::getInstance()->addSearchPath("sounds");
        clearAudioCalls();
    }
    void TearDown() override {
        host.uninstall();
        harness::freshGame();
    }
    GameManager* gm() { return GameManager::getInstance(); }

    harness::Harness h;
    ScriptedHost host;
};
