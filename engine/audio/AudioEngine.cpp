/*
 * Turns requests by file name into backend calls on numbered sounds, and keeps its own record of
 * what plays. A play request resolves the name, takes a new id, and stores the sound only once the
 * backend has accepted it. The backend does not report endings, so most methods call reap() first
 * to drop finished sounds before they act on the records. Volumes are stored here and multiplied
 * out before they reach the backend.
 */
#include "audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "audio/NullAudioBackend.h"
#include "base/Log.h"
#include "storage/FileUtils.h"

namespace engine {

namespace {

// `value` limited to lo..hi; NaN gives `fallback`.
float limit(float value, float lo, float hi, float fallback) {
    // NaN needs its own test because its comparisons are false and clamp would hand it back;
    // infinities simply end at a bound.
    if (std::isnan(value)) return fallback;
    return std::clamp(value, lo, hi);
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    // Allocated once and never deleted, so the engine stays usable while other static objects are
    // destroyed at exit.
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

AudioEngine::AudioEngine() : _backend(std::make_unique<NullAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Must come before the swap: the recorded ids belong to the old backend, and the new one has
    // never heard of them.
    stopEverything();
    // A null argument selects a fresh silent backend, so _backend is never left empty. Numbering
    // goes on from _lastId; only reset() restarts it.
    _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

NullAudioBackend* AudioEngine::getNullBackend() const { return dynamic_cast<NullAudioBackend*>(_backend.get()); }

void AudioEngine::reset() {
    setBackend(nullptr);
    _musicVolume = 1;
    _effectsVolume = 1;
    _lastId = INVALID_ID;
}

void AudioEngine::stopEverything() {
    stopAllEffects();
    stopBackgroundMusic();
}

std::string AudioEngine::resolve(const std::string& file) const {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    // The file name is part of the key, so each missing file gets its own single log line.
    if (path.empty()) logOnce("missing-sound:" + file, "AudioEngine: sound file not found: " + file);
    return path;
}

void AudioEngine::reap() {
    // Erasing returns the following iterator, so the walk goes on without touching the removed
    // entry.
    for (auto it = _effects.begin(); it != _effects.end();)
        it = _backend->isActive(it->first) ? std::next(it) : _effects.erase(it);
    // Only the id is cleared; _music keeps its path, which stopBackgroundMusic can still use to
    // unload the data.
    if (_musicId != INVALID_ID && !_backend->isActive(_musicId)) _musicId = INVALID_ID;
}

unsigned AudioEngine::nextId() {
    // Unsigned overflow wraps to 0, which is INVALID_ID, so that value is stepped over and 1 comes
    // next.
    if (++_lastId == INVALID_ID) ++_lastId;
    return _lastId;
}

// ---------------------------------------------------------------------------
// music

unsigned AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // Runs before the lookup, so a missing or unplayable file leaves silence, not the earlier
    // music.
    stopBackgroundMusic();
    std::string path = resolve(file);
    if (path.empty()) return INVALID_ID;
    const unsigned id = nextId();
    AudioPlayParams params;
    params.loop = loop;
    params.volume = _musicVolume;
    if (!_backend->play(id, path, AudioChannel::Music, params)) {
        logOnce("unplayable-sound:" + path, "AudioEngine: cannot play music " + path);
        return INVALID_ID;
    }
    _musicId = id;
    _music = Sound{path, loop, 1, false};
    return id;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    reap();
    // Tests the path and not the id, so the data of music that has already ended can still be
    // released.
    if (releaseData && !_music.path.empty()) _backend->unload(_music.path);
    if (_musicId == INVALID_ID) return;
    _backend->stop(_musicId);
    _musicId = INVALID_ID;
}

void AudioEngine::setPaused(unsigned id, Sound& sound, bool paused) {
    // The backend hears only real changes; pausing a paused sound sends nothing.
    if (sound.paused == paused) return;
    if (paused)
        _backend->pause(id);
    else
        _backend->resume(id);
    sound.paused = paused;
}

void AudioEngine::setMusicPaused(bool paused) {
    reap();
    if (_musicId != INVALID_ID) setPaused(_musicId, _music, paused);
}

void AudioEngine::pauseBackgroundMusic() { setMusicPaused(true); }
void AudioEngine::resumeBackgroundMusic() { setMusicPaused(false); }

bool AudioEngine::isBackgroundMusicPlaying() {
    reap();
    return _musicId != INVALID_ID && !_music.paused;
}

unsigned AudioEngine::getBackgroundMusicId() {
    reap();
    return _musicId;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Refused here, so the old volume stays in force and limit() never needs its fallback.
    if (std::isnan(volume)) return logOnce("audio-nan-music-volume", "AudioEngine: refused a NaN music volume");
    _musicVolume = limit(volume, 0, 1, _musicVolume);
    reap();
    // The stored volume also serves the next music; this call only adjusts the one playing now.
    if (_musicId != INVALID_ID) _backend->setVolume(_musicId, _musicVolume);
}

void AudioEngine::preload(const std::string& file, AudioChannel channel) {
    std::string path = resolve(file);
    if (!path.empty() && !_backend->preload(path, channel))
        logOnce("unplayable-sound:" + path, "AudioEngine: cannot load " + path);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) { preload(file, AudioChannel::Music); }

// ---------------------------------------------------------------------------
// effects

void AudioEngine::evictForNewEffect() {
    if (_effects.size() < kMaxEffects) return;
    // The map is ordered by id and ids count up, so the first match is the oldest effect that does
    // not loop. With loops 1 and 2 and a one-time effect 3, effect 3 is stopped.
    auto victim = std::find_if(_effects.begin(), _effects.end(), [](const auto& e) { return !e.second.loop; });
    if (victim == _effects.end()) victim = _effects.begin();
    _backend->stop(victim->first);
    _effects.erase(victim);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    std::string path = resolve(file);
    if (path.empty()) return INVALID_ID;
    // Finished effects are dropped first, so they do not count towards kMaxEffects and cost a
    // playing one its place.
    reap();
    evictForNewEffect();
    const float effectGain = limit(gain, 0, 1, 1);
    const unsigned id = nextId();
    AudioPlayParams params;
    params.loop = loop;
    // A gain of 0.5 under an effects volume of 0.4 plays at 0.2.
    params.volume = effectGain * _effectsVolume;
    params.pitch = limit(pitch, 0.5f, 2.0f, 1);
    params.pan = limit(pan, -1, 1, 0);
    if (!_backend->play(id, path, AudioChannel::Effect, params)) {
        logOnce("unplayable-sound:" + path, "AudioEngine: cannot play effect " + path);
        return INVALID_ID;
    }
    // The gain is stored without the effects volume, so setEffectsVolume can compute the product
    // afresh: raising the volume to 0.8 gives 0.4 for a gain of 0.5.
    _effects[id] = Sound{path, loop, effectGain, false};
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    auto it = _effects.find(id);
    if (it == _effects.end()) return;
    _backend->stop(id);
    _effects.erase(it);
}

void AudioEngine::setEffectPaused(unsigned id, bool paused) {
    reap();
    if (auto it = _effects.find(id); it != _effects.end()) setPaused(id, it->second, paused);
}

void AudioEngine::pauseEffect(unsigned id) { setEffectPaused(id, true); }
void AudioEngine::resumeEffect(unsigned id) { setEffectPaused(id, false); }

void AudioEngine::stopAllEffects() {
    for (const auto& e : _effects) _backend->stop(e.first);
    _effects.clear();
}

void AudioEngine::setAllEffectsPaused(bool paused) {
    reap();
    // Effects already in the wanted state are skipped by setPaused. Resuming all also resumes
    // effects that were paused one by one.
    for (auto& [id, sound] : _effects) setPaused(id, sound, paused);
}

void AudioEngine::pauseAllEffects() { setAllEffectsPaused(true); }
void AudioEngine::resumeAllEffects() { setAllEffectsPaused(false); }

void AudioEngine::setEffectsVolume(float volume) {
    if (std::isnan(volume)) return logOnce("audio-nan-effects-volume", "AudioEngine: refused a NaN effects volume");
    _effectsVolume = limit(volume, 0, 1, _effectsVolume);
    reap();
    for (const auto& [id, sound] : _effects) _backend->setVolume(id, sound.gain * _effectsVolume);
}

void AudioEngine::preloadEffect(const std::string& file) { preload(file, AudioChannel::Effect); }

void AudioEngine::unloadEffect(const std::string& file) {
    // Looks the path up directly instead of through resolve(), so unloading a missing file is
    // silent.
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) return;
    for (auto it = _effects.begin(); it != _effects.end();) {
        // Compares resolved paths, so two names that lead to the same file stop the same effects.
        if (it->second.path == path) {
            _backend->stop(it->first);
            it = _effects.erase(it);
        } else {
            ++it;
        }
    }
    _backend->unload(path);
}

}  // namespace engine
