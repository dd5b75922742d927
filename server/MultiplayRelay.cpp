/*
 * Pairs clients by quick match or by room, then passes frames between the two. onFrame looks for a
 * partner first: a paired client's frame is relayed, and only an unpaired client's frame is read
 * as a request to join. _relayMutex guards the pairs, texts, rooms and times, since frames,
 * closings and the timer may run on different threads; pair, dissolve, now and armSilenceTimer
 * expect it held. The first match frame puts a client into _lastHeard, which starts the timer that
 * runs checkSilence until no client is watched.
 */
#include "server/MultiplayRelay.h"

#include <algorithm>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstring>

#include "server/Log.h"

namespace server {

namespace {

// A frame that shows its sender is in its match: its start second, or any command batch. The lobby's
// frames (join, message, quit, the ready "3", the quick match, the room's close) do not.
bool startsMatch(const std::string& data) {
    if (data.empty()) return false;
    // "3" alone is the ready frame, while "35" is a start second and counts.
    if (data[0] == '3') return data.size() > 1;
    // strchr also finds the terminator, so a frame that begins with a zero byte does not count as
    // a match frame.
    return std::strchr("012aq", data[0]) == nullptr;
}

}  // namespace

struct MultiplayRelay::SilenceTimer {
    explicit SilenceTimer(boost::asio::io_context& io) : timer(io) {}
    boost::asio::steady_timer timer;
    bool armed = false;
};

MultiplayRelay::MultiplayRelay() = default;

// The io threads must end here, while the members their handlers use still exist.
MultiplayRelay::~MultiplayRelay() { stop(); }

void MultiplayRelay::setClock(Clock clock) {
    std::lock_guard<std::mutex> lock(_relayMutex);
    _clock = std::move(clock);
}

double MultiplayRelay::now() const {
    if (_clock) return _clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int MultiplayRelay::partnerOf(int client) const {
    std::lock_guard<std::mutex> lock(_relayMutex);
    auto it = _partners.find(client);
    return it == _partners.end() ? 0 : it->second;
}

// Both texts must be in _info beforehand. A client that sent "aBob_10_7" has "Bob_10_7" there, and
// its partner receives "0Bob_10_7".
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
        // A match frame is needed to begin the watch; after that a lobby frame counts as a sign of
        // life too. Two players still in the lobby may stay quiet for as long as they like.
        if (_lastHeard.count(client) || startsMatch(data)) {
            _lastHeard[client] = now();
            armSilenceTimer();
        }
        if (data == "q") return;
        send(other, data, binary);
        // The quit frame goes out before the pair ends, so the partner still learns of it.
        if (!data.empty() && data[0] == '2') dissolve(client);
        return;
    }
    if (data.size() > 1 && data[0] == 'a') {
        _info[client] = data.substr(1);
        std::vector<int> connected = clients();
        // The waiting client must still be connected and must not be the sender: one that asks
        // twice simply goes on waiting and does not meet itself.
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
        // "0den_Ann" gives room "den" and text "Ann". Without "_" the whole payload is the room
        // and the text is empty.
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

// The partner's number is copied first because the entry it comes from is erased before its last
// use. For an unpaired client nothing happens.
void MultiplayRelay::dissolve(int client) {
    auto partner = _partners.find(client);
    if (partner == _partners.end()) return;
    const int other = partner->second;
    _partners.erase(other);
    _partners.erase(client);
    _lastHeard.erase(other);
    _lastHeard.erase(client);
}

void MultiplayRelay::onClosed(int client) {
    std::lock_guard<std::mutex> lock(_relayMutex);
    if (_waiting == client) _waiting = 0;
    auto partner = _partners.find(client);
    if (partner != _partners.end()) {
        int other = partner->second;
        log::verbose("relay: client %d left its pair; told client %d", client, other);
        // The quit frame needs the leaver's text and the pair, so it is sent before dissolve and
        // before _info forgets the client.
        send(other, "2" + _info[client]);
        dissolve(client);
    }
    for (auto& room : _rooms) room.second.erase(std::remove(room.second.begin(), room.second.end(), client), room.second.end());
    _info.erase(client);
}

// ---------------------------------------------------------------- silence

void MultiplayRelay::armSilenceTimer() {
    if (!_timer) _timer = std::make_unique<SilenceTimer>(io());
    // At most one wait is pending, however many frames ask for one.
    if (_timer->armed) return;
    _timer->armed = true;
    _timer->timer.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(kSilenceCheckSeconds)));
    _timer->timer.async_wait([this](const boost::system::error_code& ec) {
        if (ec) return;
        {
            // The lock is dropped before checkSilence, which takes it itself; std::mutex cannot be
            // locked twice by one thread.
            std::lock_guard<std::mutex> lock(_relayMutex);
            _timer->armed = false;
        }
        checkSilence();
        std::lock_guard<std::mutex> lock(_relayMutex);
        if (!_lastHeard.empty()) armSilenceTimer();
    });
}

void MultiplayRelay::checkSilence() {
    std::lock_guard<std::mutex> lock(_relayMutex);
    const double at = now();
    // The silent clients are collected first because dissolve erases from _lastHeard, which must
    // not happen while the loop walks over it.
    std::vector<int> silent;
    for (const auto& [client, heard] : _lastHeard)
        if (at - heard >= kSilenceLimit) silent.push_back(client);
    for (int client : silent) {
        if (!_lastHeard.count(client)) continue;  // closed with its partner already
        const double quiet = at - _lastHeard[client];
        auto partner = _partners.find(client);
        const int other = partner == _partners.end() ? 0 : partner->second;
        auto otherHeard = _lastHeard.find(other);
        // A partner heard of lately still plays: it is told, as if the silent one had left.
        const bool otherPlays = otherHeard == _lastHeard.end() || at - otherHeard->second < kSilenceLimit / 2;
        if (other && otherPlays) {
            log::info("relay: client %d silent for %.1f s in its match; told client %d", client, quiet, other);
            send(other, "2" + _info[client]);
        } else if (other) {
            log::info("relay: clients %d and %d both silent in their match; closed both", client, other);
            disconnect(other);
        }
        disconnect(client);
        // With the pair gone, onClosed finds no partner for this client and sends no second quit
        // frame.
        dissolve(client);
        // Needed for a client without a partner, for which dissolve returns early; left in, it
        // would be found silent again at each check.
        _lastHeard.erase(client);
    }
}

}  // namespace server
