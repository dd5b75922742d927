// SdlAudioBackend: the engine's AudioBackend on SDL_mixer. Music files are
// streamed on SDL_mixer's music channel, effects are decoded once into chunks
// and played on mixer channels. Whether a sound still plays is asked of the
// mixer (Mix_Playing, which takes the mixer's own lock), so no state is shared
// with the audio thread and no callback runs there. Pitch is not supported by
// SDL_mixer: effects play at their own pitch (logged once). All calls come from
// the main thread.
#pragma once
#include <map>
#include <string>

#include "audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace desktop {

class SdlAudioBackend : public engine::AudioBackend {
public:
    static constexpr int kChannels = 40;

    // Opens the audio device; null (logged) when the machine has none.
    static SdlAudioBackend* open();
    ~SdlAudioBackend() override;

    bool preload(const std::string& path, engine::AudioChannel channel) override;
    void unload(const std::string& path) override;
    bool play(unsigned id, const std::string& path, engine::AudioChannel channel,
              const engine::AudioPlayParams& params) override;
    void stop(unsigned id) override;
    void pause(unsigned id) override;
    void resume(unsigned id) override;
    void setVolume(unsigned id, float volume) override;
    bool isActive(unsigned id) override;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* chunk(const std::string& path);
    Mix_Music* music(const std::string& path);
    // The mixer channel of effect `id`, or -1 when it no longer plays there.
    int channelOf(unsigned id) const;

    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<std::string, Mix_Music*> _music;
    std::map<unsigned, int> _effectChannels;
    unsigned _channelOwner[kChannels] = {};
    unsigned _musicId = 0;
    std::string _musicPath;
};

}  // namespace desktop
