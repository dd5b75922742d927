#include "core/HostBridge.h"

namespace {
class OfflineHost : public HostBridge {
public:
    bool isVideoAvailable() override { return false; }
    void showRewardedVideo() override {}
    void logEvent(const std::string&, const std::string&, const std::string&) override {}
    int getDeviceLanguage() override { return 0; }
};

OfflineHost g_offline;
HostBridge* g_bridge = nullptr;
}  // namespace

HostBridge* HostBridge::get() { return g_bridge ? g_bridge : &g_offline; }
void HostBridge::install(HostBridge* bridge) { g_bridge = bridge; }
