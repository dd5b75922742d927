/*
 * Sends each host request to the engine's activity or device through one static adapter, unless
 * install() has set another bridge.
 */
#include "core/HostBridge.h"

#include "platform/Device.h"
#include "platform/HostActivity.h"

using namespace engine;

namespace {
// The host's static methods by name and type signature; a method the host
// lacks answers false / nothing.
class ActivityHost : public HostBridge {
public:
    bool isVideoAvailable() override { return HostActivity::getInstance()->callBool("isVideoAvailable", "()Z"); }
    void showRewardedVideo() override { HostActivity::getInstance()->callVoid("showRewardedVideoAds", "()V"); }
    void logEvent(const std::string& event, const std::string& category, const std::string& label) override {
        HostActivity::getInstance()->callVoid("firebaseLog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                              {event, category, label});
    }
    int getDeviceLanguage() override { return Device::getLanguageNumber(); }
};

ActivityHost g_activity;
HostBridge* g_bridge = nullptr;
}  // namespace

// Chosen anew on each call, so a pointer kept from before install() still reaches the old bridge.
HostBridge* HostBridge::get() { return g_bridge ? g_bridge : &g_activity; }
// Only the pointer is kept: install null before destroying the bridge.
void HostBridge::install(HostBridge* bridge) { g_bridge = bridge; }
