// What the silent audio backend of the tests has been asked to play.
#pragma once
#include <string>

#include "audio/AudioEngine.h"
#include "audio/NullAudioBackend.h"

namespace harness {

// How often a sound file (any path ending in it) has been played since the engine's audio was reset.
inline int soundsPlayed(const std::string& file) {
    int n = 0;
    for (const auto& call :
         engine::AudioEngine::getInstance()->getNullBackend()->callsOf(engine::NullAudioBackend::Op::Play))
        n += call.path.find(file) != std::string::npos;
    return n;
}

}  // namespace harness
