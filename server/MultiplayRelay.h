// MultiplayRelay: the multiplay server. It pairs two clients and then
// relays every frame of one to the other, unchanged.
//   "a<name>_<trophies>_<id>"   quick match: the first client waits and gets
//                               the empty join frame "0"; the second is paired
//                               with it and each gets the join frame "0" + the
//                               other's text. So the client that heard "0"
//                               alone first is the pair's host.
//   "0<room>_<name>"            enter a named room: the first member gets "0"
//                               too; a third client gets "0err_0".
//   "q"                         the host closes the room: not relayed.
//   "2..." (quit)               relayed, then the pair is dissolved.
// A client that disconnects while paired makes the relay send its partner the
// quit frame "2" + the text it matched with. Frames of unpaired clients other
// than the above are dropped, and so is every frame longer than kMaxRelayFrame,
// with a log line.
//
// Silence. A paired client is in its match from its start second ("3" with a
// number) or its first command batch (any frame that is not a lobby frame); a
// player in a match sends at least every second. One that stays silent for
// kSilenceLimit has lost its link: its partner gets the quit frame as if it had
// disconnected, and its own connection is closed. When the partner has itself
// been silent for half the limit, the network between them is what failed:
// both are closed and neither is told (neither wins).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/WebSocketServer.h"

namespace server {

class MultiplayRelay : public WebSocketServer {
public:
    MultiplayRelay();
    ~MultiplayRelay() override;

    // The partner of a client, 0 when unpaired.
    int partnerOf(int client) const;

    // The game's own limit on a frame; a longer one is nobody's.
    static constexpr size_t kMaxRelayFrame = 64 * 1024;
    // The join frame of a client that waits alone.
    static constexpr const char* kWaitingAlone = "0";
    // The game's ping limit: a client in a match silent this long has lost its link.
    static constexpr double kSilenceLimit = 5.001;
    // How often the relay looks for silent clients (wall time).
    static constexpr double kSilenceCheckSeconds = 0.25;

    // The clock the silence rule reads, in seconds (steady by default; tests pass their own, which
    // must be safe to read from the relay's threads).
    using Clock = std::function<double()>;
    void setClock(Clock clock);
    // Applies the silence rule now (the relay's timer calls it; tests may too).
    void checkSilence();

protected:
    void onFrame(int client, const std::string& data, bool binary) override;
    void onClosed(int client) override;

private:
    void pair(int a, int b);
    // Ends the pair of `client` (under _relayMutex): neither is watched any more.
    void dissolve(int client);
    double now() const;
    // Under _relayMutex: starts the silence timer unless it runs.
    void armSilenceTimer();

    mutable std::mutex _relayMutex;
    std::map<int, int> _partners;
    std::map<int, std::string> _info;  // the quick-match text or room name of each client
    int _waiting = 0;
    std::map<std::string, std::vector<int>> _rooms;
    std::map<int, double> _lastHeard;  // clients in a match: when their last frame came
    Clock _clock;
    struct SilenceTimer;
    std::unique_ptr<SilenceTimer> _timer;
};

}  // namespace server
