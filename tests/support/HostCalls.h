// The addresses the tests' host has been asked to open.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "platform/HostActivity.h"

namespace harness {

// Gives the host an "openURL" method that opens nothing; the calls are recorded whether it has one or not.
inline void installOpenUrl() {
    engine::HostActivity::getInstance()->setMethod("openURL", "(Ljava/lang/String;)V",
                                                   [](const engine::HostArgs&) { return engine::HostValue{}; });
}

// The addresses of every "openURL" call since the host's calls were last cleared, in order.
inline std::vector<std::string> openedUrls() {
    std::vector<std::string> urls;
    for (const auto& call : engine::HostActivity::getInstance()->getCalls("openURL")) {
        const std::string* url = call.args.empty() ? nullptr : std::get_if<std::string>(&call.args[0]);
        urls.push_back(url ? *url : "(none)");
    }
    return urls;
}

}  // namespace harness
