// Rewarded videos: a page asks with a video index telling which reward is
// meant; the host's completion is routed by the stored index, either to the
// page that asked or as the isVideoDone flag that polling pages consume.
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "core/Scheduler.h"
#include "heroes/HeroPage.h"
#include "hud/HudLayer.h"
#include "net/GameSharing.h"
#include "title/Title.h"

using namespace engine;

namespace {
// BattleHudContinue: the action game's first continue, completed on the battle HUD, whose pause popup
// then opens.
enum class VideoRoute { FlagOnly, BattleHud, BattleHudContinue, Title, HeroPage };

struct VideoEntry {
    int index;
    const char* category;  // analytics category, nullptr = no event
    const char* label;
    VideoRoute route;
};

const VideoEntry kVideos[] = {
    {1, nullptr, nullptr, VideoRoute::BattleHud},  // the action game's free coins and revive
    {3, nullptr, nullptr, VideoRoute::BattleHudContinue},
    {4, "support", "workers", VideoRoute::BattleHud},
    {5, "support", "sword", VideoRoute::BattleHud},
    {6, "support", "heli", VideoRoute::BattleHud},
    {7, "ticket", "", VideoRoute::Title},
    {8, "shield", "", VideoRoute::FlagOnly},
    {9, "store", "random", VideoRoute::FlagOnly},
    {10, "store", "unit", VideoRoute::FlagOnly},
    {11, "store", "gem", VideoRoute::FlagOnly},
    {12, nullptr, nullptr, VideoRoute::FlagOnly},
    {13, "pvp", "", VideoRoute::HeroPage},
    {14, "pvp", "", VideoRoute::HeroPage},
    {15, nullptr, nullptr, VideoRoute::FlagOnly},
};

const VideoEntry* findVideo(int index) {
    for (const VideoEntry& entry : kVideos)
        if (entry.index == index) return &entry;
    return nullptr;
}
}  // namespace

void GameManager::showVideo(int index) {
    videoIndex = index;
    const VideoEntry* entry = findVideo(index);
    if (entry && entry->category) GameSharing::firebaseLog("video", entry->category, entry->label);
    // Pause only when a video will really play: no completion would ever
    // resume music paused for a video that cannot be shown.
    if (GameSharing::isVideoAvailable()) {
        AudioEngine::getInstance()->pauseBackgroundMusic();
        _musicPausedForVideo = true;
    }
    GameSharing::showRewardedVideoAds();
}

void GameManager::showVideoDone() {
    // The host may report from its own thread; the pages are touched only on
    // the main thread, at the next frame.
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [] { GameManager::getInstance()->routeVideoDone(); });
}

void GameManager::routeVideoDone() {
    log("video done: %d", videoIndex);
    isVideoDone = true;
    const VideoEntry* entry = findVideo(videoIndex);
    VideoRoute route = entry ? entry->route : VideoRoute::FlagOnly;
    switch (route) {
        case VideoRoute::BattleHud:
            if (HudLayer* hud = getHudLayer()) hud->videoDone();
            break;
        case VideoRoute::BattleHudContinue:
            if (HudLayer* hud = getHudLayer()) {
                hud->reviveFromVideo();
                hud->showPauseLayer();
            }
            break;
        case VideoRoute::Title:
            if (titleLayer) titleLayer->onVideoDone();
            break;
        case VideoRoute::HeroPage:
            if (heroPage) heroPage->onPvpTicketVideoDone();
            break;
        case VideoRoute::FlagOnly: break;
    }
    AudioEngine::getInstance()->resumeBackgroundMusic();
    _musicPausedForVideo = false;
}

void GameManager::showVideoFailed() {
    Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
        GameManager* gm = GameManager::getInstance();
        if (HudLayer* hud = gm->getHudLayer()) hud->videoFailed();
        AudioEngine::getInstance()->resumeBackgroundMusic();
        gm->_musicPausedForVideo = false;
    });
}

void GameManager::onAppForeground() {
    // A video closed without a completion (cancelled, failed) leaves no other
    // way back to the music.
    if (!_musicPausedForVideo) return;
    _musicPausedForVideo = false;
    AudioEngine::getInstance()->resumeBackgroundMusic();
}
