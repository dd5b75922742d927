/*
 * Simulates playback with two separate records: a bounded log of calls and a map of the sounds now
 * present. Calls that change something are logged before they are carried out, so failed plays and
 * calls on unknown ids show up as well. The map alone decides whether a sound is active.
 */
#include "audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

void NullAudioBackend::record(Call call) {
    // Dropping the oldest entry first keeps the log at kMaxCalls or fewer.
    if (_calls.size() >= kMaxCalls) _calls.pop_front();
    _calls.push_back(std::move(call));
}

bool NullAudioBackend::playable(const std::string& path) const {
    return std::find(_unplayable.begin(), _unplayable.end(), path) == _unplayable.end();
}

bool NullAudioBackend::preload(const std::string& path, AudioChannel channel) {
    record({Op::Preload, 0, path, channel, {}});
    return playable(path);
}

void NullAudioBackend::unload(const std::string& path) { record({Op::Unload, 0, path, AudioChannel::Effect, {}}); }

bool NullAudioBackend::play(unsigned id, const std::string& path, AudioChannel channel,
                            const AudioPlayParams& params) {
    record({Op::Play, id, path, channel, params});
    // A refused play is in the log but leaves no sound behind, so isActive stays false for its id.
    if (!playable(path)) return false;
    _sounds[id] = Sound{path, channel, params, false};
    return true;
}

void NullAudioBackend::stop(unsigned id) {
    record({Op::Stop, id, "", AudioChannel::Effect, {}});
    _sounds.erase(id);
}

void NullAudioBackend::pause(unsigned id) {
    record({Op::Pause, id, "", AudioChannel::Effect, {}});
    // An unknown id changes nothing; find avoids the empty entry that indexing with [] would
    // create.
    if (auto it = _sounds.find(id); it != _sounds.end()) it->second.paused = true;
}

void NullAudioBackend::resume(unsigned id) {
    record({Op::Resume, id, "", AudioChannel::Effect, {}});
    if (auto it = _sounds.find(id); it != _sounds.end()) it->second.paused = false;
}

void NullAudioBackend::setVolume(unsigned id, float volume) {
    AudioPlayParams params;
    params.volume = volume;
    record({Op::SetVolume, id, "", AudioChannel::Effect, params});
    if (auto it = _sounds.find(id); it != _sounds.end()) it->second.params.volume = volume;
}

// Not logged, so the engine's frequent polling does not push other calls out of the log. Paused
// sounds count as active.
bool NullAudioBackend::isActive(unsigned id) { return _sounds.count(id) != 0; }

std::vector<NullAudioBackend::Call> NullAudioBackend::callsOf(Op op) const {
    std::vector<Call> out;
    for (const auto& c : _calls)
        if (c.op == op) out.push_back(c);
    return out;
}

const NullAudioBackend::Sound* NullAudioBackend::sound(unsigned id) const {
    auto it = _sounds.find(id);
    // The pointer refers to the map's own entry: it stays valid while other sounds come and go,
    // but not after this one is stopped or finished.
    return it == _sounds.end() ? nullptr : &it->second;
}

}  // namespace engine
