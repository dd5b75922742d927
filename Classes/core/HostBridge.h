// HostBridge: what the game asks of the host app (rewarded videos, analytics
// events, the device language). By default it goes to the engine's host
// activity and device; tests install a scripted one.
#pragma once
#include <string>

class HostBridge {
public:
    virtual ~HostBridge() = default;
    virtual bool isVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;
    virtual void logEvent(const std::string& event, const std::string& category, const std::string& label) = 0;
    // The device language as a language number (0 English, 2 French, 8 Korean, ...).
    virtual int getDeviceLanguage() = 0;

    // Never null.
    static HostBridge* get();
    // Not owned; null restores the default.
    static void install(HostBridge* bridge);
};
