/*
 * Keeps a table of callable entries keyed by name and signature, and a record of the calls made
 * through it. The typed call methods all go through invoke, which records the call, runs the entry
 * if there is one, and hands back a variant that they turn into the asked type or a default. The
 * desktop entries read LocalConfig each time they run. Some of them answer by calling the exported
 * natives, which post to the main thread and come back through the run methods to the registered
 * handlers. No lock guards the table, the record or the handlers.
 */
#include "platform/HostActivity.h"

#include "base/Log.h"
#include "core/Director.h"
#include "core/Scheduler.h"
#include "platform/HostNatives.h"
#include "platform/LocalConfig.h"

namespace engine {

// The instance is allocated once and never deleted, so the pointer stays valid until the process
// ends.
HostActivity* HostActivity::getInstance() {
    static HostActivity* instance = new HostActivity();
    return instance;
}

bool HostActivity::hasMethod(const std::string& name, const std::string& signature) const {
    return _methods.count({name, signature}) != 0;
}

HostValue HostActivity::invoke(const std::string& name, const std::string& signature, const HostArgs& args) {
    Call call{name, signature, args, false};
    auto it = _methods.find({name, signature});
    // An entry that holds an empty function counts as not found as well, because calling it would
    // throw std::bad_function_call.
    call.found = it != _methods.end() && it->second;
    // Recording comes before running: calls made from inside the method appear after their caller
    // in the record, and a method that throws is still listed.
    _calls.push_back(call);
    if (!call.found) return {};
    Method method = it->second;  // the method may replace itself
    return method(args);
}

void HostActivity::callVoid(const std::string& name, const std::string& signature, const HostArgs& args) {
    invoke(name, signature, args);
}

// There is no conversion between types. A method that returns the int 1 gives false here and a log
// line, while a missing method or an empty result gives false silently.
bool HostActivity::callBool(const std::string& name, const std::string& signature, const HostArgs& args) {
    HostValue v = invoke(name, signature, args);
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (!std::holds_alternative<std::monostate>(v)) log("host %s%s: result is not a boolean", name.c_str(), signature.c_str());
    return false;
}

int HostActivity::callInt(const std::string& name, const std::string& signature, const HostArgs& args) {
    HostValue v = invoke(name, signature, args);
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (!std::holds_alternative<std::monostate>(v)) log("host %s%s: result is not an int", name.c_str(), signature.c_str());
    return 0;
}

std::string HostActivity::callString(const std::string& name, const std::string& signature, const HostArgs& args) {
    HostValue v = invoke(name, signature, args);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (!std::holds_alternative<std::monostate>(v)) log("host %s%s: result is not a text", name.c_str(), signature.c_str());
    return "";
}

void HostActivity::setMethod(const std::string& name, const std::string& signature, Method method) {
    // Replaces an earlier entry for the same pair. The same name with another signature is a
    // separate entry, so overloads can live side by side.
    _methods[{name, signature}] = std::move(method);
}

void HostActivity::removeMethod(const std::string& name, const std::string& signature) {
    _methods.erase({name, signature});
}

void HostActivity::clearMethods() { _methods.clear(); }

// Filters by name alone, so calls with different signatures are mixed in the order they were made.
// The result is a copy and survives clearCalls, unlike the reference the overload without
// arguments returns.
std::vector<HostActivity::Call> HostActivity::getCalls(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : _calls)
        if (c.name == name) out.push_back(c);
    return out;
}

void HostActivity::installDesktopMethods() {
    // The lambdas copy this pointer, which stays valid because LocalConfig's instance is never
    // deleted. Each one looks its value up when called, so an override set after installation
    // still takes effect.
    LocalConfig* config = LocalConfig::getInstance();
    auto none = [](const HostArgs&) { return HostValue{}; };
    setMethod("isVideoAvailable", "()Z",
              [config](const HostArgs&) { return HostValue{config->getBool("host_video_available", true)}; });
    setMethod("showRewardedVideoAds", "()V", [config](const HostArgs&) {
        // The stand-in video reports "watched" after a delay of game time.
        float delay = static_cast<float>(config->getDouble("host_video_delay", 1.0, 0.0, 3600.0));
        // The counter gives each request its own key, hostVideo1, then hostVideo2, so two videos
        // pending at once under the same target do not share one.
        static int videoCounter = 0;
        std::string key = "hostVideo" + std::to_string(++videoCounter);
        // HostActivity is the target so that reset can cancel pending videos with
        // unscheduleAllForTarget.
        Director::getInstance()->getScheduler()->schedule([](float) { onVideoDone(); }, HostActivity::getInstance(),
                                                          0, 0, delay, key);
        return HostValue{};
    });
    setMethod("isGPGSupported", "()Z",
              [config](const HostArgs&) { return HostValue{config->getBool("host_gpg_available", true)}; });
    setMethod("signIn", "()V", [config](const HostArgs&) {
        std::string id = config->getString("host_player_id", "desktop-player");
        // The native copies the text before it returns, so a pointer into this local is enough
        // even though the handler runs from posted work.
        onSignInPlayStore(id.c_str());
        return HostValue{};
    });
    setMethod("getPlayerID", "()Ljava/lang/String;", [config](const HostArgs&) {
        return HostValue{config->getString("host_player_id", "desktop-player")};
    });
    setMethod("getPlayerName", "()Ljava/lang/String;", [config](const HostArgs&) {
        return HostValue{config->getString("host_player_name", "Desktop Player")};
    });
    setMethod("requestScoreFromLeaderboard", "()V", [](const HostArgs&) {
        callCppCallback();
        return HostValue{};
    });
    // A configured score outside the range, or one that is not a whole number, gives 0 rather than
    // the nearest bound.
    setMethod("collectScore", "()I",
              [config](const HostArgs&) { return HostValue{config->getInt("host_score", 0, -2147483647, 2147483647)}; });
    setMethod("exitGame", "()V", [](const HostArgs&) {
        Director::getInstance()->end();
        return HostValue{};
    });
    setMethod("openURL", "(Ljava/lang/String;)V", [](const HostArgs& args) {
        // The emptiness test must come first, since args[0] needs an element. get_if then gives
        // null for an argument that is not a text, and both cases log "(none)".
        const std::string* url = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
        log("open URL: %s", url ? url->c_str() : "(none)");
        return HostValue{};
    });
    // Ads, leaderboards, achievements and analytics have nothing to do on the desktop; the call record shows them.
    for (const char* name : {"showInterstitial", "showBanner", "hideBanner", "loadBanner", "openLeaderboardUI",
                             "showAchievements"})
        setMethod(name, "()V", none);
    for (const char* name : {"openLeaderboard", "submitScoreToLeaderboard", "openAchievement", "updateAchievement"})
        setMethod(name, "(I)V", none);
    setMethod("logFB", "(Ljava/lang/String;)V", none);
    setMethod("firebaseLog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", none);
}

void HostActivity::runVideoDone() {
    if (_onVideoDone) _onVideoDone();
}

void HostActivity::runSignIn(const std::string& playerId) {
    if (_onSignIn) _onSignIn(playerId);
}

void HostActivity::runScoreReady() {
    if (_onScoreReady) _onScoreReady();
}

// Besides emptying the tables, this drops video timers still waiting, so a video started before
// the reset cannot report to a handler registered after it.
void HostActivity::reset() {
    _methods.clear();
    _calls.clear();
    _onVideoDone = nullptr;
    _onSignIn = nullptr;
    _onScoreReady = nullptr;
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

}  // namespace engine
