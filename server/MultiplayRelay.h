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
#pragma once
#include <map>
#include <string>
#include <vector>

#include "server/WebSocketServer.h"

namespace server {

class MultiplayRelay : public WebSocketServer {
public:
    ~MultiplayRelay() override { stop(); }

    // The partner of a client, 0 when unpaired.
    int partnerOf(int client) const;

    // The game's own limit on a frame; a longer one is nobody's.
    static constexpr size_t kMaxRelayFrame = 64 * 1024;
    // The join frame of a client that waits alone.
    static constexpr const char* kWaitingAlone = "0";

protected:
    void onFrame(int client, const std::string& data, bool binary) override;
    void onClosed(int client) override;

private:
    void pair(int a, int b);

    mutable std::mutex _relayMutex;
    std::map<int, int> _partners;
    std::map<int, std::string> _info;  // the quick-match text or room name of each client
    int _waiting = 0;
    std::map<std::string, std::vector<int>> _rooms;
};

}  // namespace server
