// ReplyWait: the wait of a page for a server reply it polls once a second.
// Some replies set no state the page could see (a map reply with neither a
// map nor an error, an upload answered with another error): after the
// client's own time-out and a little more, the page stops waiting, so its
// loading indicator never stays up for good. A failed request ends the wait
// at once (takeClientFailure).
#pragma once
#include "network/ServerConfig.h"

class ReplyWait {
public:
    // Seconds past the client's time-out of a whole exchange.
    static constexpr int kGraceSeconds = 5;

    // A request failed or its reply was unreadable: the server client's flags are cleared (the page
    // reports the failure its own way) and true is returned.
    static bool takeClientFailure();

    void start() { _seconds = 0; }
    void stop() { _seconds = -1; }
    bool waiting() const { return _seconds >= 0; }
    // One second of the poll; true (and the wait over) when no reply can still come.
    bool secondPassed() {
        if (!waiting()) return false;
        if (++_seconds < engine::network::ServerConfig::httpTimeout() + kGraceSeconds) return false;
        stop();
        return true;
    }

private:
    int _seconds = -1;
};
