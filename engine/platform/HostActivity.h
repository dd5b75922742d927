// HostActivity: the calls the game makes to the host program (the app's
// activity on a phone): rewarded videos, sign-in, leaderboards, analytics,
// opening a web page, exit. The game names a static method of the host by
// name and type signature ("isVideoAvailable", "()Z"); a method the host
// lacks is skipped and the call gives its default (nothing, false, 0, the
// empty text). Every call is recorded, found or not.
//
// The desktop host fills the method table from LocalConfig (installDesktop-
// Methods); tests replace single methods with setMethod.
//
// The other direction, the host calling the game, goes through the exported
// C functions onVideoDone, onSignInPlayStore and callCppCallback (see
// HostNatives.h): each posts its work to the main thread, where the handler
// that the game registered here runs.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using HostValue = std::variant<std::monostate, bool, int, std::string>;
using HostArgs = std::vector<HostValue>;

class HostActivity {
public:
    using Method = std::function<HostValue(const HostArgs&)>;

    struct Call {
        std::string name;
        std::string signature;
        HostArgs args;
        bool found = false;
    };

    static HostActivity* getInstance();

    bool hasMethod(const std::string& name, const std::string& signature) const;
    void callVoid(const std::string& name, const std::string& signature, const HostArgs& args = {});
    bool callBool(const std::string& name, const std::string& signature, const HostArgs& args = {});
    int callInt(const std::string& name, const std::string& signature, const HostArgs& args = {});
    std::string callString(const std::string& name, const std::string& signature, const HostArgs& args = {});

    void setMethod(const std::string& name, const std::string& signature, Method method);
    void removeMethod(const std::string& name, const std::string& signature);
    void clearMethods();
    // The desktop stand-ins, configured by LocalConfig:
    //   host_video_available (yes), host_video_delay (1.0 s until "watched"),
    //   host_gpg_available (yes), host_player_id ("desktop-player"),
    //   host_player_name ("Desktop Player"), host_score (0).
    void installDesktopMethods();

    const std::vector<Call>& getCalls() const { return _calls; }
    // Calls of one method, in order.
    std::vector<Call> getCalls(const std::string& name) const;
    void clearCalls() { _calls.clear(); }

    // Handlers of the natives; run on the main thread.
    void setOnVideoDone(std::function<void()> handler) { _onVideoDone = std::move(handler); }
    void setOnSignIn(std::function<void(const std::string& playerId)> handler) { _onSignIn = std::move(handler); }
    void setOnScoreReady(std::function<void()> handler) { _onScoreReady = std::move(handler); }
    void runVideoDone();
    void runSignIn(const std::string& playerId);
    void runScoreReady();

    // No methods, no calls, no handlers (tests).
    void reset();

private:
    HostActivity() = default;
    HostValue invoke(const std::string& name, const std::string& signature, const HostArgs& args);

    std::map<std::pair<std::string, std::string>, Method> _methods;
    std::vector<Call> _calls;
    std::function<void()> _onVideoDone;
    std::function<void(const std::string&)> _onSignIn;
    std::function<void()> _onScoreReady;
};

}  // namespace engine
