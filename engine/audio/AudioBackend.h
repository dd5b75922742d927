// AudioBackend: what AudioEngine asks of the thing that makes sound. The
// engine resolves file names, keeps ids, volumes and pause state, and hands the
// backend full paths and final volumes (0..1, channel volume already applied).
// The default is NullAudioBackend (silent, records calls); the desktop host
// installs a real one with AudioEngine::setBackend. All calls come from the
// main thread.
#pragma once
#include <string>

namespace engine {

enum class AudioChannel { Music, Effect };

struct AudioPlayParams {
    bool loop = false;
    float volume = 1;  // 0..1
    float pitch = 1;   // 0.5..2
    float pan = 0;     // -1 (left) .. 1 (right)
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Loads `path` ahead of its first play; false when it cannot be decoded.
    virtual bool preload(const std::string& path, AudioChannel channel) = 0;
    virtual void unload(const std::string& path) = 0;
    // Starts `path` as sound `id` (never reused); false when it cannot be played.
    virtual bool play(unsigned id, const std::string& path, AudioChannel channel, const AudioPlayParams& params) = 0;
    virtual void stop(unsigned id) = 0;
    virtual void pause(unsigned id) = 0;
    virtual void resume(unsigned id) = 0;
    virtual void setVolume(unsigned id, float volume) = 0;
    // False once sound `id` has ended by itself (a sound played once reaching its end) or is unknown.
    virtual bool isActive(unsigned id) = 0;
};

}  // namespace engine
