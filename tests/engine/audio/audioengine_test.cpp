/*
 * Drives the audio engine through its public calls and checks what reaches a null backend, which
 * records the calls made to it and keeps a list of the live sounds. The engine picks ids, resolves
 * file names and works out volumes; the tests compare these with the backend's records. Calls are
 * looked up in the log, while the current state of a sound is looked up by its id, which gives
 * null once the sound is gone. Tests often clear the log after their setup, so that the checks
 * after it see only the calls under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/NullAudioBackend.h"
#include "storage/FileUtils.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

using namespace engine;
using Op = NullAudioBackend::Op;

namespace {

// Members are built in the order they are declared, so the harness and the log capture exist
// before the engine is asked for. Keep that order when adding members.
class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        // With this path registered, tests can pass bare file names.
        FileUtils::getInstance()->addSearchPath("audio");
    }
    // Gives the full path the backend is expected to receive for a bare name, since names are
    // resolved before they get there.
    static std::string path(const std::string& name) {
        return std::string(MOSSBRAND_FIXTURES_DIR) + "/audio/" + name;
    }
    int logLinesWith(const std::string& text) const { return logs.count(text); }
    // Asks the engine on each call instead of keeping a reference, so it follows a change of
    // backend. It needs a null backend in place at that moment, because the pointer is
    // dereferenced at once.
    NullAudioBackend& backend() { return *audio->getNullBackend(); }

    harness::Harness h;
    harness::LogCapture logs;
    AudioEngine* audio = AudioEngine::getInstance();
};

}  // namespace

TEST_F(Audio, OneMusicChannelStopsTheOldMusicBeforeTheNewStarts) {
    const unsigned a = audio->playBackgroundMusic("music-a.mp3", true);
    ASSERT_NE(a, AudioEngine::INVALID_ID);
    EXPECT_EQ(audio->getBackgroundMusicId(), a);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // This points at the backend's own entry, so it is read only before the next play, which ends
    // this sound.
    const NullAudioBackend::Sound* playing = backend().sound(a);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->path, path("music-a.mp3"));
    EXPECT_EQ(playing->channel, AudioChannel::Music);
    EXPECT_TRUE(playing->params.loop);
    EXPECT_FLOAT_EQ(playing->params.volume, 1.0f);

    // Dropping the first play from the log lets the indexes below count from the switch alone.
    backend().clearCalls();
    const unsigned b = audio->playBackgroundMusic("music-b.mp3", true);
    ASSERT_NE(b, a);
    // Exactly two calls, the stop first: in the other order both pieces would sound together for a
    // moment. The assert also guards the indexing below.
    ASSERT_EQ(backend().calls().size(), 2u);
    EXPECT_EQ(backend().calls()[0].op, Op::Stop);
    EXPECT_EQ(backend().calls()[0].id, a);
    EXPECT_EQ(backend().calls()[1].op, Op::Play);
    EXPECT_EQ(backend().calls()[1].id, b);
    EXPECT_EQ(backend().sounds().size(), 1u);

    audio->pauseBackgroundMusic();
    audio->pauseBackgroundMusic();  // a second pause is no new call
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(backend().sound(b)->paused);
    EXPECT_EQ(backend().callsOf(Op::Pause).size(), 1u);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(backend().sound(b)->paused);

    // Passing true asks for the file's data to be released as well, which shows up as the single
    // unload call.
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicId(), AudioEngine::INVALID_ID);
    EXPECT_TRUE(backend().sounds().empty());
    EXPECT_EQ(backend().callsOf(Op::Unload).size(), 1u);
    // Nothing playing: these are harmless and reach no backend.
    backend().clearCalls();
    audio->stopBackgroundMusic();
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(backend().calls().empty());
}

TEST_F(Audio, MusicVolumeAppliesNowAndToTheNextMusic) {
    const unsigned a = audio->playBackgroundMusic("music-a.mp3", true);
    // The volume belongs to the channel and not to the sound, so it changes the piece now playing
    // and is still in force when another replaces it.
    audio->setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(backend().sound(a)->params.volume, 0.5f);
    const unsigned b = audio->playBackgroundMusic("music-b.mp3", true);
    EXPECT_FLOAT_EQ(backend().sound(b)->params.volume, 0.5f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
}

TEST_F(Audio, MusicPlayedOnceEndsByItself) {
    // Without the second argument the music does not loop.
    const unsigned id = audio->playBackgroundMusic("music-a.mp3");
    EXPECT_FALSE(backend().sound(id)->params.loop);
    // Stands for the sound reaching its end. The engine has to forget the id by itself here, as
    // nobody calls stop.
    backend().finish(id);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicId(), AudioEngine::INVALID_ID);
}

TEST_F(Audio, VolumesAreClampedAndNaNIsRefused) {
    struct Case {
        float in, expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The order of the rows matters. The last one sends NaN and expects 0.75, the value set by the
    // row before it, which shows that a refused value leaves the old one in place.
    const Case cases[] = {{0.25f, 0.25f}, {-1, 0}, {2, 1}, {inf, 1}, {-inf, 0}, {0, 0}, {1, 1},
                          {0.75f, 0.75f}, {std::nanf(""), 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        audio->setBackgroundMusicVolume(c.in);
        audio->setEffectsVolume(c.in);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.expected);
        EXPECT_EQ(audio->getEffectsVolume(), c.expected);
    }
    // One line from each of the two setters, for the single NaN row.
    EXPECT_EQ(logLinesWith("NaN"), 2);
}

TEST_F(Audio, EffectsPlayAtGainTimesEffectsVolumeWithTheirOwnIds) {
    audio->setEffectsVolume(0.8f);
    // The arguments after the name are loop, pitch, pan and gain. The backend gets one volume
    // only, here 0.5 * 0.8 = 0.4.
    const unsigned hit = audio->playEffect("hit.wav", false, 1, 0, 0.5f);
    // Values out of range are pulled to the nearest limit: pitch 9 becomes 2, pan -3 becomes -1
    // and gain 7 becomes 1.
    const unsigned loud = audio->playEffect("click.wav", true, 9, -3, 7);
    // NaN has no nearest limit, so each of these falls back to its neutral value: pitch 1, pan 0
    // and gain 1.
    const unsigned odd = audio->playEffect("click.wav", false, std::nanf(""), std::nanf(""), std::nanf(""));
    ASSERT_NE(hit, AudioEngine::INVALID_ID);
    EXPECT_NE(hit, loud);
    EXPECT_NE(loud, odd);

    const auto plays = backend().callsOf(Op::Play);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].path, path("hit.wav"));
    EXPECT_EQ(plays[0].channel, AudioChannel::Effect);
    EXPECT_FALSE(plays[0].params.loop);
    EXPECT_FLOAT_EQ(plays[0].params.volume, 0.4f);
    EXPECT_TRUE(plays[1].params.loop);
    EXPECT_FLOAT_EQ(plays[1].params.volume, 0.8f);  // gain 7 is 1
    EXPECT_FLOAT_EQ(plays[1].params.pitch, 2.0f);
    EXPECT_FLOAT_EQ(plays[1].params.pan, -1.0f);
    EXPECT_FLOAT_EQ(plays[2].params.volume, 0.8f);
    EXPECT_FLOAT_EQ(plays[2].params.pitch, 1.0f);
    EXPECT_FLOAT_EQ(plays[2].params.pan, 0.0f);

    // A new effects volume reaches the effects already playing.
    audio->setEffectsVolume(0.5f);
    // The new volume is applied to each effect's own gain, not to its last result: 0.5 * 0.5 =
    // 0.25 for this one and 1 * 0.5 = 0.5 for the other. The engine must remember the gains for
    // that.
    EXPECT_FLOAT_EQ(backend().sound(hit)->params.volume, 0.25f);
    EXPECT_FLOAT_EQ(backend().sound(loud)->params.volume, 0.5f);
    // Music keeps its own volume.
    const unsigned music = audio->playBackgroundMusic("music-a.mp3", true);
    EXPECT_FLOAT_EQ(backend().sound(music)->params.volume, 1.0f);
}

TEST_F(Audio, EffectsPauseResumeAndStopOneOrAll) {
    const unsigned a = audio->playEffect("hit.wav", true);
    const unsigned b = audio->playEffect("click.wav", true);
    const unsigned music = audio->playBackgroundMusic("music-a.mp3", true);

    audio->pauseEffect(a);
    EXPECT_TRUE(backend().sound(a)->paused);
    EXPECT_FALSE(backend().sound(b)->paused);
    audio->pauseAllEffects();
    EXPECT_TRUE(backend().sound(b)->paused);
    EXPECT_EQ(backend().callsOf(Op::Pause).size(), 2u);  // a was paused already
    EXPECT_FALSE(backend().sound(music)->paused);
    // Pauses do not nest. This effect was paused alone and then included in the pause of all, yet
    // one resume brings it back.
    audio->resumeEffect(a);
    EXPECT_FALSE(backend().sound(a)->paused);
    audio->resumeAllEffects();
    EXPECT_FALSE(backend().sound(b)->paused);

    audio->stopEffect(a);
    EXPECT_EQ(backend().sound(a), nullptr);
    audio->stopAllEffects();
    EXPECT_EQ(backend().sound(b), nullptr);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());  // effects calls leave the music alone
}

TEST_F(Audio, UnknownStoppedAndFinishedIdsAreHarmless) {
    const unsigned done = audio->playEffect("hit.wav");
    const unsigned stopped = audio->playEffect("hit.wav");
    // This id is live but belongs to the music channel, so the effect calls below must check the
    // kind of sound and not just whether the id exists.
    const unsigned music = audio->playBackgroundMusic("music-a.mp3", true);
    // One effect has ended by itself and the next is stopped by a call, which covers both ways an
    // id can go stale.
    backend().finish(done);
    audio->stopEffect(stopped);
    backend().clearCalls();
    // -1 is what the game holds before its first music starts.
    for (unsigned id : {AudioEngine::INVALID_ID, static_cast<unsigned>(-1), 9999u, done, stopped, music}) {
        SCOPED_TRACE(id);
        audio->stopEffect(id);
        audio->pauseEffect(id);
        audio->resumeEffect(id);
    }
    EXPECT_TRUE(backend().calls().empty());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(Audio, MissingFilesPlayNothingAndAreLoggedOnce) {
    const unsigned music = audio->playBackgroundMusic("music-a.mp3", true);
    // Six requests for the same name, half of them preloads, may leave one log line in total, so
    // failures are remembered across both calls.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio->playEffect("no-such.wav"), AudioEngine::INVALID_ID);
        audio->preloadEffect("no-such.wav");
    }
    EXPECT_EQ(logLinesWith("no-such.wav"), 1);
    // A missing file is noticed before the backend is involved, so it gets no preload call.
    EXPECT_TRUE(backend().callsOf(Op::Preload).empty());

    // Asking for missing music still ends the old one: the channel follows the request.
    EXPECT_EQ(audio->playBackgroundMusic("no-such.mp3", true), AudioEngine::INVALID_ID);
    EXPECT_EQ(backend().sound(music), nullptr);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(logLinesWith("no-such.mp3"), 1);

    // A file the backend cannot decode is the same: no id, one line.
    backend().setUnplayable(path("broken.wav"));
    // The backend was told to refuse the full path, because that is the form it sees. Two effect
    // requests and one music request then share a single log line, so failures are remembered by
    // file and not by channel.
    EXPECT_EQ(audio->playEffect("broken.wav"), AudioEngine::INVALID_ID);
    EXPECT_EQ(audio->playEffect("broken.wav"), AudioEngine::INVALID_ID);
    EXPECT_EQ(audio->playBackgroundMusic("broken.wav"), AudioEngine::INVALID_ID);
    EXPECT_EQ(logLinesWith("broken.wav"), 1);
    // The earlier request for missing music had already ended the piece that was playing, and the
    // failed requests since then added nothing.
    EXPECT_TRUE(backend().sounds().empty());
}

TEST_F(Audio, PreloadAndUnload) {
    audio->preloadEffect("hit.wav");
    audio->preloadBackgroundMusic("music-a.mp3");
    const auto preloads = backend().callsOf(Op::Preload);
    ASSERT_EQ(preloads.size(), 2u);
    EXPECT_EQ(preloads[0].path, path("hit.wav"));
    EXPECT_EQ(preloads[0].channel, AudioChannel::Effect);
    EXPECT_EQ(preloads[1].channel, AudioChannel::Music);

    // Two sounds of the same file, one looping and one not, must both end when the file is
    // unloaded, while the sound of another file plays on.
    const unsigned a = audio->playEffect("hit.wav", true);
    const unsigned b = audio->playEffect("hit.wav");
    const unsigned other = audio->playEffect("click.wav", true);
    audio->unloadEffect("hit.wav");
    EXPECT_EQ(backend().sound(a), nullptr);
    EXPECT_EQ(backend().sound(b), nullptr);
    EXPECT_NE(backend().sound(other), nullptr);
    // The data is shared by both sounds, so it is released once and not once per sound.
    ASSERT_EQ(backend().callsOf(Op::Unload).size(), 1u);
    EXPECT_EQ(backend().callsOf(Op::Unload)[0].path, path("hit.wav"));
    // Data still in use by a playing sound must not be released, hence the stops come first.
    EXPECT_EQ(backend().calls().back().op, Op::Unload);  // after the stops
}

TEST_F(Audio, TooManyEffectsStopTheOldestPlayedOnce) {
    const unsigned loop = audio->playEffect("click.wav", true);
    std::vector<unsigned> once;
    // Counting starts at 1 because the looping effect already holds one place, so the loop fills
    // the limit exactly.
    for (size_t i = 1; i < AudioEngine::kMaxEffects; ++i) once.push_back(audio->playEffect("hit.wav"));
    EXPECT_EQ(backend().sounds().size(), AudioEngine::kMaxEffects);
    // One effect over the limit. The looping one is the oldest of all but is spared; the first of
    // those played once makes room, and the total stays the same.
    const unsigned extra = audio->playEffect("hit.wav");
    EXPECT_EQ(backend().sounds().size(), AudioEngine::kMaxEffects);
    EXPECT_NE(backend().sound(loop), nullptr);
    EXPECT_EQ(backend().sound(once.front()), nullptr);
    EXPECT_NE(backend().sound(extra), nullptr);

    // When every effect loops, the oldest goes.
    audio->stopAllEffects();
    std::vector<unsigned> loops;
    // The <= starts one effect more than the limit allows, so the last start pushes out the first.
    for (size_t i = 0; i <= AudioEngine::kMaxEffects; ++i) loops.push_back(audio->playEffect("click.wav", true));
    EXPECT_EQ(backend().sound(loops.front()), nullptr);
    EXPECT_NE(backend().sound(loops.back()), nullptr);
    EXPECT_EQ(backend().sounds().size(), AudioEngine::kMaxEffects);
}

namespace {
// Hands over what it was asked when the engine lets go of it.
struct WatchedBackend : NullAudioBackend {
    // The vector is borrowed, not owned, and has to outlive this backend, which writes to it while
    // being destroyed.
    explicit WatchedBackend(std::vector<Call>* out) : out(out) {}
    // The engine owns the backend and destroys it on replacement, so its log has to be copied out
    // here. The base part is still alive while this body runs, which keeps the log readable.
    ~WatchedBackend() override { out->assign(calls().begin(), calls().end()); }
    std::vector<Call>* out;
};
}  // namespace

TEST_F(Audio, ANewBackendTakesOverAfterTheOldOneIsSilenced) {
    std::vector<NullAudioBackend::Call> oldCalls;
    audio->setBackend(std::make_unique<WatchedBackend>(&oldCalls));
    const unsigned effect = audio->playEffect("hit.wav", true);
    const unsigned music = audio->playBackgroundMusic("music-a.mp3", true);

    auto fresh = std::make_unique<NullAudioBackend>();
    // The raw pointer is taken before the move, since the unique pointer is empty afterwards.
    NullAudioBackend* next = fresh.get();
    audio->setBackend(std::move(fresh));
    // Two plays and then two stops, the effect before the music. The stops have to reach the old
    // backend before it is destroyed, or only the plays would be in this copy.
    ASSERT_EQ(oldCalls.size(), 4u);
    EXPECT_EQ(oldCalls[2].op, Op::Stop);
    EXPECT_EQ(oldCalls[2].id, effect);
    EXPECT_EQ(oldCalls[3].op, Op::Stop);
    EXPECT_EQ(oldCalls[3].id, music);

    EXPECT_EQ(audio->getBackend(), next);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    const unsigned id = audio->playEffect("click.wav");
    EXPECT_NE(next->sound(id), nullptr);
    // Numbering carries on across backends, so an id kept from the old backend cannot refer to a
    // sound on the new one.
    EXPECT_GT(id, music);  // ids are never reused
}
