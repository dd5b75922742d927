// NullAudioBackend: the silent default backend. It records every call (the
// newest kMaxCalls of them) and keeps the state a real mixer would have, so
// tests can assert what played, at which volume, looped or not, paused or not.
// A sound never ends by itself here; finish(id) ends one as its last sample would.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    enum class Op { Preload, Unload, Play, Stop, Pause, Resume, SetVolume };
    struct Call {
        Op op;
        unsigned id = 0;         // 0 for preload and unload
        std::string path;        // preload, unload, play
        AudioChannel channel = AudioChannel::Effect;
        AudioPlayParams params;  // play; params.volume also for SetVolume
    };
    struct Sound {
        std::string path;
        AudioChannel channel;
        AudioPlayParams params;  // volume follows setVolume
        bool paused = false;
    };
    static constexpr size_t kMaxCalls = 10000;

    bool preload(const std::string& path, AudioChannel channel) override;
    void unload(const std::string& path) override;
    bool play(unsigned id, const std::string& path, AudioChannel channel, const AudioPlayParams& params) override;
    void stop(unsigned id) override;
    void pause(unsigned id) override;
    void resume(unsigned id) override;
    void setVolume(unsigned id, float volume) override;
    bool isActive(unsigned id) override;

    const std::deque<Call>& calls() const { return _calls; }
    std::vector<Call> callsOf(Op op) const;
    void clearCalls() { _calls.clear(); }
    // The sounds playing (or paused) now, by id; nullptr when `id` is not one.
    const Sound* sound(unsigned id) const;
    const std::map<unsigned, Sound>& sounds() const { return _sounds; }
    void finish(unsigned id) { _sounds.erase(id); }
    // Makes play and preload of `path` fail, as an undecodable file would.
    void setUnplayable(const std::string& path) { _unplayable.push_back(path); }

private:
    void record(Call call);
    bool playable(const std::string& path) const;

    std::deque<Call> _calls;
    std::map<unsigned, Sound> _sounds;
    std::vector<std::string> _unplayable;
};

}  // namespace engine
