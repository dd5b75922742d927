// The SDL_mixer backend behind the engine's AudioEngine, on SDL's dummy audio
// driver (no sound card needed): effects and music start, pause, stop and
// report whether they play; broken files play nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "SdlAudioBackend.h"
#include "audio/AudioEngine.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Two seconds of a quiet tone, 16-bit mono: long enough not to end during a test.
void writeTone(const std::string& path) {
    const uint32_t rate = 22050, samples = rate * 2, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(800 * std::sin(i * 0.06))));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = desktop::SdlAudioBackend::open();
        if (!backend) GTEST_SKIP() << "SDL's dummy audio driver is not available";
        AudioEngine::getInstance()->setBackend(std::unique_ptr<AudioBackend>(backend));
        tone = h.tempDir() + "/tone.wav";
        writeTone(tone);
        broken = h.tempDir() + "/broken.wav";
        std::ofstream(broken) << "RIFF but not a sound";
    }
    void TearDown() override { AudioEngine::getInstance()->reset(); }

    harness::Harness h;
    desktop::SdlAudioBackend* backend = nullptr;
    std::string tone, broken;
};

TEST_F(AudioTest, EffectsPlayPauseAndStop) {
    AudioEngine* audio = AudioEngine::getInstance();
    unsigned a = audio->playEffect(tone, true), b = audio->playEffect(tone, false, 1, -1, 0.5f);
    ASSERT_NE(a, AudioEngine::INVALID_ID);
    ASSERT_NE(b, AudioEngine::INVALID_ID);
    EXPECT_TRUE(backend->isActive(a));
    EXPECT_TRUE(backend->isActive(b));
    audio->pauseEffect(a);
    EXPECT_TRUE(backend->isActive(a)) << "a paused effect still holds its channel";
    audio->resumeEffect(a);
    audio->stopEffect(a);
    EXPECT_FALSE(backend->isActive(a));
    EXPECT_TRUE(backend->isActive(b)) << "stopping one effect leaves the other";
    // Unloading a file stops what plays it, before its data goes.
    audio->unloadEffect(tone);
    EXPECT_FALSE(backend->isActive(b));
    EXPECT_FALSE(backend->isActive(12345)) << "unknown ids are not active";
}

TEST_F(AudioTest, MoreEffectsThanChannelsKeepIdsApart) {
    AudioEngine* audio = AudioEngine::getInstance();
    std::vector<unsigned> ids;
    for (int i = 0; i < desktop::SdlAudioBackend::kChannels + 5; ++i) ids.push_back(audio->playEffect(tone));
    // The engine keeps at most its own number of effects; the ones it stopped are no longer active.
    size_t active = 0;
    for (unsigned id : ids) active += backend->isActive(id) ? 1 : 0;
    EXPECT_LE(active, AudioEngine::kMaxEffects);
    EXPECT_TRUE(backend->isActive(ids.back()));
    audio->stopAllEffects();
    for (unsigned id : ids) EXPECT_FALSE(backend->isActive(id));
}

TEST_F(AudioTest, MusicPlaysPausesAndStops) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic(tone, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0.25f);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// The decoder follows a file's content, not its name: the pack's music and effects are WAV data under the
// names the game asks for, ".mp3" included.
TEST_F(AudioTest, EverySoundOfThePackLoadsAsMusicAndAsAnEffect) {
    const std::string folder = std::string(MOSSBRAND_ASSETS_DIR) + "/sounds/";
    for (const char* name : {"tunewell-epic.mp3", "mayday.mp3", "arrowShoot.mp3", "helicopter.mp3", "woodHit.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(backend->preload(folder + name, AudioChannel::Music));
        EXPECT_TRUE(backend->preload(folder + name, AudioChannel::Effect));
    }
    const std::string named = h.tempDir() + "/tone.mp3";
    std::ifstream in(tone, std::ios::binary);
    std::ofstream(named, std::ios::binary) << in.rdbuf();
    AudioEngine::getInstance()->playBackgroundMusic(named, true);
    EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, UndecodableFilesPlayNothingAndSayWhy) {
    harness::LogCapture log;
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_EQ(audio->playEffect(broken), AudioEngine::INVALID_ID);
    audio->playBackgroundMusic(broken);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("cannot decode sound")) << "effect";
    EXPECT_TRUE(log.contains("cannot decode music")) << "music";
}

}  // namespace
