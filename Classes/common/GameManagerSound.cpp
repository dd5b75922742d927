// Numbered sounds and the single music channel. Ids 0 and 1 are looped music
// (starting one stops the other); 2 to 10 are one-shot effects, silenced when
// the effects setting is 0.
#include <cstdio>
#include <cstdlib>

#include "audio/AudioEngine.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"

using namespace engine;

namespace {
// Covers both music tracks and every file that playSoundEffect can pick, random variants included.
// A sound added to the tables below needs an entry here too if it is to be loaded ahead of its
// first use.
const char* const kPreloadOrder[] = {
    "att-sound1-2.wav", "att-sound1-3.wav", "att-sound1-4.wav", "woodHitSmall.wav", "woodHit.wav",
    "DdalKack.wav",     "zanyNagative.wav", "pencilShort.wav",  "helicopter.mp3",   "page-flip-1.wav",
    "explosionDoong.wav", "arrowShoot.mp3", "tunewell-epic.mp3", "mayday.mp3",
};

// Files of the fixed effects 2 and 5 to 10 (3 and 4 draw their file at random).
const char* const kEffectFiles[] = {
    nullptr, nullptr, "DdalKack.wav", nullptr, nullptr, "page-flip-1.wav", "arrowShoot.mp3",
    "pencilShort.wav", "helicopter.mp3", "explosionDoong.wav", "zanyNagative.wav",
};
// The index is the sound id itself, so id 0 plays the first track and id 1 the second.
const char* const kMusicFiles[] = {"tunewell-epic.mp3", "mayday.mp3"};
constexpr int kLastSoundId = 10;

bool isMusicFile(const std::string& file) { return file == kMusicFiles[0] || file == kMusicFiles[1]; }
}  // namespace

// Music and effects share one list, so each name is tested to choose between the engine's two
// preload calls.
void GameManager::preLoadAllSoundEffect() {
    AudioEngine* audio = AudioEngine::getInstance();
    for (const char* file : kPreloadOrder) {
        if (isMusicFile(file))
            audio->preloadBackgroundMusic(file);
        else
            audio->preloadEffect(file);
    }
}

void GameManager::playSoundEffect(int soundId, float, float) {
    bool music = soundId == 0 || soundId == 1;
    // The effects setting is tested for non-music ids only, so music starts even when effects are
    // silenced.
    if (!music && getSoundVolumn() <= 0) return;
    // This range check has to come before any table lookup: kEffectFiles ends at index 10, and a
    // negative id would read in front of it.
    if (soundId < 0 || soundId > kLastSoundId) return;
    AudioEngine* audio = AudioEngine::getInstance();
    if (music) {
        audio->stopBackgroundMusic();
        currentBGM = static_cast<int>(audio->playBackgroundMusic(kMusicFiles[soundId], true));
        // The stored volume is applied on every start. At volume 0 the track is started all the
        // same, so a later setMusicVolumn acts on a running track.
        audio->setBackgroundMusicVolume(getMusicVolumn());
        // Music started again ends any pause left by a video.
        _musicPausedForVideo = false;
        return;
    }
    std::string file;
    if (soundId == 3) {
        file = (std::rand() % 2 == 0) ? "woodHitSmall.wav" : "woodHit.wav";
    } else if (soundId == 4) {
        char name[32];
        // The remainder 0 to 2 plus 2 gives file numbers 2 to 4; a random value of 7 leaves 1 and
        // picks att-sound1-3.wav.
        std::snprintf(name, sizeof name, "att-sound1-%d.wav", std::rand() % 3 + 2);
        file = name;
    } else {
        // The null entries 0, 1, 3 and 4 are never read here, since those ids were handled above;
        // building a string from null would be undefined behaviour.
        file = kEffectFiles[soundId];
    }
    // The stored effects volume is not passed on. It works as an on/off switch in the check at the
    // top, so settings of 0.3 and 1.0 lead to the same call.
    audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

float GameManager::getMusicVolumn() const { return storeKey::get(storeKey::kMusicVolume); }
float GameManager::getSoundVolumn() const { return storeKey::get(storeKey::kSoundVolume); }

void GameManager::setMusicVolumn(float volume) {
    storeKey::set(storeKey::kMusicVolume, volume);
    AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

// Nothing is sent to the audio engine: playSoundEffect reads the setting anew for each effect, so
// the change counts from the next one.
void GameManager::setSoundVolumn(float volume) { storeKey::set(storeKey::kSoundVolume, volume); }
