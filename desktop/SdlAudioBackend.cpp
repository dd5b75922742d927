/*
 * Plays the engine's sounds through SDL_mixer, with open() as the way to get a working object and
 * the destructor undoing what open() started. Files are loaded on first use by chunk() and music()
 * and kept by path until unload() or the end. Music is tracked by one id and path; an effect is
 * tracked by two tables, id to channel and channel to latest owner, which channelOf() compares to
 * tell whether an id still holds its channel. The calls that take an id look at the music id first
 * and then at the effects.
 */
#include "SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Log.h"

namespace desktop {

namespace {
int mixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudioBackend* SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("desktop: no audio (%s); the game is silent", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("desktop: the audio device did not open (%s); the game is silent", Mix_GetError());
        // Each early return takes down what was started before it, in reverse order.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer must have as many channels as _channelOwner has places, since channel numbers
    // index that array.
    Mix_AllocateChannels(kChannels);
    return new SdlAudioBackend();
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the sounds are freed, and they are freed before the device closes,
    // because the mixer reads their memory while it plays.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, music] : _music) Mix_FreeMusic(music);
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path) {
    auto found = _chunks.find(path);
    if (found != _chunks.end()) return found->second;
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    // A failed load is not stored, so the next call tries the file again, while the message is
    // logged once per path.
    if (!loaded) {
        engine::logOnce("desktop-sound:" + path, "desktop: cannot decode sound " + path + ": " + Mix_GetError());
        return nullptr;
    }
    _chunks[path] = loaded;
    return loaded;
}

namespace {

// SDL_mixer picks a music decoder by the file's extension first; a file whose content is of another kind (the pack's
// synthesised WAV loops keep the ".mp3" names the game asks for) is opened by what its first bytes say.
Mix_Music* loadMusicByContent(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    char magic[12] = {};
    const size_t got = SDL_RWread(file, magic, 1, sizeof magic);
    // Back to the start, since the decoder has to read the header that was just examined.
    SDL_RWseek(file, 0, RW_SEEK_SET);
    Mix_MusicType type = MUS_NONE;
    // A WAV file has RIFF at byte 0 and WAVE at byte 8, with a size between them, so all 12 bytes
    // must have been read.
    if (got == sizeof magic && std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
        type = MUS_WAV;
    else if (got >= 4 && std::memcmp(magic, "OggS", 4) == 0)
        type = MUS_OGG;
    // Unknown content goes back to SDL_mixer's own choice by path, which opens the file itself, so
    // this handle is closed first.
    if (type == MUS_NONE) {
        SDL_RWclose(file);
        return Mix_LoadMUS(path.c_str());
    }
    return Mix_LoadMUSType_RW(file, type, 1);  // frees the file, loaded or not
}

}  // namespace

Mix_Music* SdlAudioBackend::music(const std::string& path) {
    auto found = _music.find(path);
    if (found != _music.end()) return found->second;
    Mix_Music* loaded = loadMusicByContent(path);
    if (!loaded) {
        engine::logOnce("desktop-music:" + path, "desktop: cannot decode music " + path + ": " + Mix_GetError());
        return nullptr;
    }
    _music[path] = loaded;
    return loaded;
}

bool SdlAudioBackend::preload(const std::string& path, engine::AudioChannel channel) {
    return channel == engine::AudioChannel::Music ? music(path) != nullptr : chunk(path) != nullptr;
}

void SdlAudioBackend::unload(const std::string& path) {
    if (auto found = _chunks.find(path); found != _chunks.end()) {
        // A chunk may not be freed while a channel plays it.
        for (int c = 0; c < kChannels; ++c)
            if (Mix_GetChunk(c) == found->second) Mix_HaltChannel(c);
        Mix_FreeChunk(found->second);
        _chunks.erase(found);
    }
    if (auto found = _music.find(path); found != _music.end()) {
        // Music that is the current track is halted and forgotten before its memory goes; other
        // music is just freed.
        if (_musicPath == path) {
            Mix_HaltMusic();
            _musicId = 0;
            _musicPath.clear();
        }
        Mix_FreeMusic(found->second);
        _music.erase(found);
    }
}

bool SdlAudioBackend::play(unsigned id, const std::string& path, engine::AudioChannel channel,
                           const engine::AudioPlayParams& params) {
    if (channel == engine::AudioChannel::Music) {
        Mix_Music* m = music(path);
        if (!m) return false;
        Mix_VolumeMusic(mixVolume(params.volume));
        // SDL_mixer counts plays: 1 plays once, -1 loops forever.
        if (Mix_PlayMusic(m, params.loop ? -1 : 1) != 0) {
            engine::log("desktop: music %s did not start: %s", path.c_str(), Mix_GetError());
            return false;
        }
        _musicId = id;
        _musicPath = path;
        return true;
    }
    Mix_Chunk* c = chunk(path);
    if (!c) return false;
    int ch = Mix_PlayChannel(-1, c, params.loop ? -1 : 0);
    // A channel number past kChannels would index outside _channelOwner, so such a sound is halted
    // and refused.
    if (ch < 0 || ch >= kChannels) {
        engine::log("desktop: effect %s did not start: %s", path.c_str(), Mix_GetError());
        if (ch >= 0) Mix_HaltChannel(ch);
        return false;
    }
    if (params.pitch != 1) engine::logOnce("desktop-pitch", "desktop: effects play at their own pitch");
    Mix_Volume(ch, mixVolume(params.volume));
    float pan = std::clamp(params.pan, -1.0f, 1.0f);
    // Pan becomes a left and a right level: -1 gives 254 and 0, 0 gives 127 and 127, 1 gives 0 and
    // 254.
    Mix_SetPanning(ch, Uint8(std::lround(127 * (1 - pan))), Uint8(std::lround(127 * (1 + pan))));
    _effectChannels[id] = ch;
    // This overwrites the former owner. If effect 7 ended on channel 3 and effect 9 now gets it,
    // channelOf(7) finds owner 9 and returns -1.
    _channelOwner[ch] = id;
    return true;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    auto found = _effectChannels.find(id);
    if (found == _effectChannels.end()) return -1;
    int ch = found->second;
    // A channel taken by a later effect means this one has ended.
    return _channelOwner[ch] == id ? ch : -1;
}

void SdlAudioBackend::stop(unsigned id) {
    // _musicId 0 means no music, so id 0 must not match it.
    if (id != 0 && id == _musicId) {
        Mix_HaltMusic();
        _musicId = 0;
        _musicPath.clear();
        return;
    }
    int ch = channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
    _effectChannels.erase(id);
}

void SdlAudioBackend::pause(unsigned id) {
    if (id != 0 && id == _musicId) return Mix_PauseMusic();
    if (int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}

void SdlAudioBackend::resume(unsigned id) {
    if (id != 0 && id == _musicId) return Mix_ResumeMusic();
    if (int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}

void SdlAudioBackend::setVolume(unsigned id, float volume) {
    if (id != 0 && id == _musicId) {
        Mix_VolumeMusic(mixVolume(volume));
        return;
    }
    if (int ch = channelOf(id); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

bool SdlAudioBackend::isActive(unsigned id) {
    // Paused sounds count as active, so a pause does not make the engine take the sound for ended.
    if (id != 0 && id == _musicId) return Mix_PlayingMusic() != 0 || Mix_PausedMusic() != 0;
    int ch = channelOf(id);
    if (ch < 0) {
        // Ended effects leave _effectChannels when they are asked about, which keeps the table
        // from growing.
        _effectChannels.erase(id);
        return false;
    }
    if (Mix_Playing(ch) || Mix_Paused(ch)) return true;
    _effectChannels.erase(id);
    return false;
}

}  // namespace desktop
