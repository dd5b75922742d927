// AudioEngine: one background-music channel and any number of sound effects,
// each playing sound known by an id (never 0, never reused). Names are found
// through FileUtils; a missing file plays nothing and is logged once. Volumes
// are clamped to 0..1 (NaN is refused); an effect sounds at gain x effects
// volume, the music at the music volume. Ids that are unknown, stopped or
// finished are ignored by every call. At most kMaxEffects effects play at once:
// a new one stops the oldest effect played once (or, if all loop, the oldest).
// The sound itself comes from an AudioBackend: NullAudioBackend (silent,
// records calls) by default, a real one installed by the host.
// Main thread only.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "audio/AudioBackend.h"

namespace engine {

class NullAudioBackend;

class AudioEngine {
public:
    static constexpr unsigned INVALID_ID = 0;
    static constexpr size_t kMaxEffects = 32;

    static AudioEngine* getInstance();

    // Replaces the backend; whatever plays on the old one is stopped first.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return _backend.get(); }
    // The backend when it is the default null one, else nullptr (for tests).
    NullAudioBackend* getNullBackend() const;
    // Stops everything and goes back to a fresh null backend, volumes 1 and ids from 1.
    void reset();

    // Music. Starting music stops the music playing, even when the new file is
    // missing. Returns the music's id, or INVALID_ID when nothing plays.
    unsigned playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while music plays and is not paused.
    bool isBackgroundMusicPlaying();
    unsigned getBackgroundMusicId();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void preloadBackgroundMusic(const std::string& file);

    // Effects. `gain` 0..1 scales this effect under the effects volume; pitch is
    // clamped to 0.5..2 and pan to -1..1. Returns INVALID_ID when nothing plays.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }
    void preloadEffect(const std::string& file);
    // Stops the effects playing `file`, then lets the backend drop it.
    void unloadEffect(const std::string& file);

private:
    struct Sound {
        std::string path;
        bool loop = false;
        float gain = 1;
        bool paused = false;
    };

    AudioEngine();
    // The full path of a sound file, or "" (logged once) when it is missing.
    std::string resolve(const std::string& file) const;
    // Forgets sounds that have ended by themselves.
    void reap();
    unsigned nextId();
    void evictForNewEffect();
    void stopEverything();
    void preload(const std::string& file, AudioChannel channel);
    void setPaused(unsigned id, Sound& sound, bool paused);
    void setMusicPaused(bool paused);
    void setEffectPaused(unsigned id, bool paused);
    void setAllEffectsPaused(bool paused);

    std::unique_ptr<AudioBackend> _backend;
    std::map<unsigned, Sound> _effects;  // by id, so the oldest comes first
    unsigned _musicId = INVALID_ID;
    Sound _music;
    float _musicVolume = 1;
    float _effectsVolume = 1;
    unsigned _lastId = INVALID_ID;
};

}  // namespace engine
