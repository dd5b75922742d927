#include "server/MultiplayRelay.h"

#include <algorithm>

#include "server/Log.h"

namespace server {

int MultiplayRelay::partnerOf(int client) const {
    std::lock_guard<std::mutex> lock(_relayMutex);
    auto it = _partners.find(client);
    return it == _partners.end() ? 0 : it->second;
}

void MultiplayRelay::pair(int a, int b) {
    log::verbose("relay: paired client %d (%s) with client %d (%s)", a, peerOf(a).c_str(), b, peerOf(b).c_str());
    _partners[a] = b;
    _partners[b] = a;
    send(a, "0" + _info[b]);
    send(b, "0" + _info[a]);
}

void MultiplayRelay::onFrame(int client, const std::string& data, bool binary) {
    if (data.size() > kMaxRelayFrame) {
        log::info("relay: refused a frame of %zu bytes from client %d (at most %zu)", data.size(), client,
                  kMaxRelayFrame);
        return;
    }
    std::lock_guard<std::mutex> lock(_relayMutex);
    auto partner = _partners.find(client);
    if (partner != _partners.end()) {
        int other = partner->second;
        if (data == "q") return;
        send(other, data, binary);
        if (!data.empty() && data[0] == '2') {
            _partners.erase(client);
            _partners.erase(other);
        }
        return;
    }
    if (data.size() > 1 && data[0] == 'a') {
        _info[client] = data.substr(1);
        std::vector<int> connected = clients();
        if (_waiting && _waiting != client && std::count(connected.begin(), connected.end(), _waiting)) {
            int other = _waiting;
            _waiting = 0;
            pair(other, client);
        } else {
            _waiting = client;
            log::verbose("relay: client %d waits for a quick match", client);
            send(client, kWaitingAlone);
        }
        return;
    }
    if (data.size() > 1 && data[0] == '0') {
        std::string payload = data.substr(1);
        size_t sep = payload.find('_');
        std::string room = payload.substr(0, sep);
        std::vector<int>& members = _rooms[room];
        if (members.size() >= 2) {
            log::verbose("relay: room \"%s\" is full; refused client %d", room.c_str(), client);
            send(client, "0err_0");
            return;
        }
        _info[client] = sep == std::string::npos ? "" : payload.substr(sep + 1);
        members.push_back(client);
        if (members.size() == 2)
            pair(members[0], members[1]);
        else
            send(client, kWaitingAlone);
    }
}

void MultiplayRelay::onClosed(int client) {
    std::lock_guard<std::mutex> lock(_relayMutex);
    if (_waiting == client) _waiting = 0;
    auto partner = _partners.find(client);
    if (partner != _partners.end()) {
        int other = partner->second;
        log::verbose("relay: client %d left its pair; told client %d", client, other);
        send(other, "2" + _info[client]);
        _partners.erase(other);
        _partners.erase(client);
    }
    for (auto& room : _rooms) room.second.erase(std::remove(room.second.begin(), room.second.end(), client), room.second.end());
    _info.erase(client);
}

}  // namespace server
