// FaultProxy: the two-client test's own TCP proxy between each lockstep client
// and the relay. Every link (one a client) has a port of its own, where that
// client's local.cfg points its relay; bytes pass unchanged until the rule
// fires. The rule watches the WebSocket messages a client sends for its
// lockstep mark ("z<frame>_...") and fires on the first one at or past its
// frame, before that message passes. From then on the links it names are
//   held      nothing passes either way for holdSeconds, then everything held
//             passes in order (a pause: nothing is lost);
//   silenced  everything is dropped both ways, both connections left open
//             (a network gone quiet);
//   reset     both connections are closed at once with a reset (a link cut
//             that both ends notice).
// One thread serves every socket with poll(); it acts on the bytes as they
// come, so the rule fires on the message itself, whatever the machine's load.
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lockstep {

class FaultProxy {
public:
    enum class Fault { kNone, kHold, kSilence, kReset };
    struct Rule {
        int watchedLink = -1;  // the link whose marks fire it; -1: either
        int fromFrame = 0;     // the first mark frame that fires it
        Fault fault = Fault::kHold;
        std::vector<int> links;  // the links it acts on
        double holdSeconds = 0;  // kHold: wall time until the held bytes pass on
    };

    FaultProxy(int relayPort, int linkCount) : _relayPort(relayPort), _links(size_t(linkCount)) {
        if (pipe(_wake) != 0) return;
        for (Link& link : _links) {
            link.listener = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof at;
            if (link.listener < 0 || bind(link.listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
                listen(link.listener, 4) != 0 ||
                getsockname(link.listener, reinterpret_cast<sockaddr*>(&at), &length) != 0)
                return;
            link.port = ntohs(at.sin_port);
        }
        _thread = std::thread([this] { run(); });
    }
    ~FaultProxy() {
        _stop = true;
        if (_wake[1] >= 0 && write(_wake[1], "x", 1) < 0) {
        }
        if (_thread.joinable()) _thread.join();
        for (Conn& conn : _conns) closeConn(conn, false);
        for (Link& link : _links)
            if (link.listener >= 0) close(link.listener);
        for (int fd : _wake)
            if (fd >= 0) close(fd);
    }
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    bool started() const { return _thread.joinable(); }
    int port(int link) const { return _links[size_t(link)].port; }
    void arm(const Rule& rule) {
        std::lock_guard<std::mutex> lock(_mutex);
        _rule = rule;
        _armed = true;
    }
    bool fired() const { return _fired; }

private:
    using Clock = std::chrono::steady_clock;
    struct Link {
        int listener = -1;
        int port = 0;
        Fault fault = Fault::kNone;
        Clock::time_point holdUntil;
    };
    struct Conn {
        int link = 0;
        int client = -1, relay = -1;
        std::string fromClient;        // read from the client, not yet a whole message
        std::string message;           // the text of the message being assembled
        std::string messageBytes;      // its frames as they came
        bool upgraded = false;         // the client's upgrade request has passed
        std::string toRelay, toClient; // to write
        std::string heldToRelay, heldToClient;
        bool clientEnded = false, relayEnded = false;  // that side closed: read no more from it
    };

    void run() {
        for (;;) {
            std::vector<pollfd> fds;
            fds.push_back({_wake[0], POLLIN, 0});
            for (Link& link : _links) fds.push_back({link.listener, POLLIN, 0});
            for (Conn& conn : _conns) {
                const short clientIn = conn.clientEnded ? 0 : POLLIN, relayIn = conn.relayEnded ? 0 : POLLIN;
                fds.push_back({conn.client, short(clientIn | (conn.toClient.empty() ? 0 : POLLOUT)), 0});
                fds.push_back({conn.relay, short(relayIn | (conn.toRelay.empty() ? 0 : POLLOUT)), 0});
            }
            if (poll(fds.data(), nfds_t(fds.size()), waitMs()) < 0) continue;
            if (_stop) return;
            std::lock_guard<std::mutex> lock(_mutex);
            releaseHolds();
            for (size_t i = 0; i < _links.size(); ++i)
                if (fds[1 + i].revents & POLLIN) accept(int(i));
            const size_t first = 1 + _links.size();
            for (size_t i = 0; i < _conns.size() && first + 2 * i + 1 < fds.size(); ++i) {
                Conn& conn = _conns[i];
                const short ready = POLLIN | POLLHUP | POLLERR;
                if (conn.client >= 0 && !conn.clientEnded && (fds[first + 2 * i].revents & ready)) readClient(conn);
                if (conn.relay >= 0 && !conn.relayEnded && (fds[first + 2 * i + 1].revents & ready)) readRelay(conn);
                flush(conn);
            }
            std::erase_if(_conns, [](const Conn& conn) { return conn.client < 0 && conn.relay < 0; });
        }
    }

    // Until the next hold ends, or until something happens.
    int waitMs() {
        std::lock_guard<std::mutex> lock(_mutex);
        int wait = -1;
        for (const Link& link : _links)
            if (link.fault == Fault::kHold) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(link.holdUntil - Clock::now());
                const int ms = std::max(0, int(left.count()) + 1);
                wait = wait < 0 ? ms : std::min(wait, ms);
            }
        return wait;
    }

    void releaseHolds() {
        for (size_t i = 0; i < _links.size(); ++i) {
            Link& link = _links[i];
            if (link.fault != Fault::kHold || Clock::now() < link.holdUntil) continue;
            link.fault = Fault::kNone;
            for (Conn& conn : _conns)
                if (conn.link == int(i)) {
                    conn.toRelay += conn.heldToRelay;
                    conn.toClient += conn.heldToClient;
                    conn.heldToRelay.clear();
                    conn.heldToClient.clear();
                }
        }
    }

    void accept(int link) {
        const int client = ::accept(_links[size_t(link)].listener, nullptr, nullptr);
        if (client < 0) return;
        const int relay = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = htons(uint16_t(_relayPort));
        Conn conn;
        conn.link = link;
        conn.client = client;
        conn.relay = relay;
        if (relay < 0 || connect(relay, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
            _links[size_t(link)].fault == Fault::kReset) {
            closeConn(conn, true);
            return;
        }
        fcntl(client, F_SETFL, O_NONBLOCK);
        fcntl(relay, F_SETFL, O_NONBLOCK);
        _conns.push_back(std::move(conn));
    }

    static bool readSome(int fd, std::string& into) {
        char buffer[16384];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) into.append(buffer, size_t(n));
        return n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
    }

    void readClient(Conn& conn) {
        if (!readSome(conn.client, conn.fromClient)) {
            conn.clientEnded = true;
            return;
        }
        if (!conn.upgraded) {
            const size_t end = conn.fromClient.find("\r\n\r\n");
            if (end == std::string::npos) return;
            pass(conn, true, conn.fromClient.substr(0, end + 4));
            conn.fromClient.erase(0, end + 4);
            conn.upgraded = true;
        }
        // Whole frames only: a message passes (or not) once its last frame is in.
        for (;;) {
            size_t length = 0;
            std::string payload;
            if (!frameAt(conn.fromClient, length, payload)) return;
            const std::string frame = conn.fromClient.substr(0, length);
            conn.fromClient.erase(0, length);
            const unsigned char head = static_cast<unsigned char>(frame[0]);
            const int opcode = head & 0x0f;
            if (opcode >= 8) {  // control frames pass between the fragments of a message
                pass(conn, true, frame);
                continue;
            }
            conn.message += payload;
            conn.messageBytes += frame;
            if (!(head & 0x80)) continue;
            watch(conn);
            if (conn.client < 0) return;
            pass(conn, true, conn.messageBytes);
            conn.message.clear();
            conn.messageBytes.clear();
        }
    }

    void readRelay(Conn& conn) {
        std::string bytes;
        const bool open = readSome(conn.relay, bytes);
        if (!bytes.empty()) pass(conn, false, bytes);
        if (!open) conn.relayEnded = true;
    }

    // A client's frame at the front of `bytes`: its whole length and its payload, unmasked.
    static bool frameAt(const std::string& bytes, size_t& length, std::string& payload) {
        if (bytes.size() < 2) return false;
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
        uint64_t size = byte(1) & 0x7f;
        size_t at = 2;
        if (size == 126 || size == 127) {
            const size_t digits = size == 126 ? 2 : 8;
            if (bytes.size() < at + digits) return false;
            size = 0;
            for (size_t i = 0; i < digits; ++i) size = (size << 8) | byte(at + i);
            at += digits;
        }
        const bool masked = byte(1) & 0x80;
        const size_t maskAt = at;
        if (masked) at += 4;
        if (bytes.size() < at + size) return false;
        payload = bytes.substr(at, size_t(size));
        if (masked)
            for (size_t i = 0; i < payload.size(); ++i) payload[i] = char(payload[i] ^ bytes[maskAt + i % 4]);
        length = at + size_t(size);
        return true;
    }

    // A piece "z<frame>_..." at or past `from` among the "/"-joined pieces of `message`.
    static bool holdsMarkFrom(const std::string& message, int from) {
        size_t at = 0;
        for (;;) {
            if (at < message.size() && message[at] == 'z' && std::atoi(message.c_str() + at + 1) >= from) return true;
            const size_t slash = message.find('/', at);
            if (slash == std::string::npos) return false;
            at = slash + 1;
        }
    }

    // Fires the rule on the first mark of the watched link at or past its frame.
    void watch(Conn& conn) {
        if (!_armed || _fired || (_rule.watchedLink >= 0 && _rule.watchedLink != conn.link)) return;
        if (!holdsMarkFrom(conn.message, _rule.fromFrame)) return;
        _fired = true;
        for (int index : _rule.links) {
            Link& link = _links[size_t(index)];
            link.fault = _rule.fault;
            link.holdUntil = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(_rule.holdSeconds));
            if (_rule.fault == Fault::kReset)
                for (Conn& other : _conns)
                    if (other.link == index) closeConn(other, true);
        }
    }

    // Bytes on their way to the relay (`up`) or to the client, as the link's fault has it.
    void pass(Conn& conn, bool up, const std::string& bytes) {
        switch (_links[size_t(conn.link)].fault) {
            case Fault::kNone: (up ? conn.toRelay : conn.toClient) += bytes; break;
            case Fault::kHold: (up ? conn.heldToRelay : conn.heldToClient) += bytes; break;
            case Fault::kSilence:
            case Fault::kReset: break;
        }
    }

    static bool writeSome(int fd, std::string& bytes) {
        if (fd < 0) bytes.clear();
        if (bytes.empty()) return true;
        const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) bytes.erase(0, size_t(n));
        return n >= 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }

    void flush(Conn& conn) {
        if (!writeSome(conn.relay, conn.toRelay) || !writeSome(conn.client, conn.toClient)) return closeConn(conn, false);
        if (!conn.clientEnded && !conn.relayEnded) return;
        // A close is held like any byte: it passes when the hold ends.
        if (_links[size_t(conn.link)].fault == Fault::kHold) return;
        // A silenced link hides the relay's close from its client, as a network gone quiet would.
        if (_links[size_t(conn.link)].fault == Fault::kSilence && !conn.clientEnded) {
            closeSide(conn.relay, false);
            return;
        }
        // Otherwise the other side goes once what was on its way has passed (held bytes wait for the hold).
        const bool held = !conn.heldToRelay.empty() || !conn.heldToClient.empty();
        if (conn.toRelay.empty() && conn.toClient.empty() && !held) closeConn(conn, false);
    }

    static void closeSide(int& fd, bool reset) {
        if (fd < 0) return;
        if (reset) {
            linger hard{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        }
        close(fd);
        fd = -1;
    }
    static void closeConn(Conn& conn, bool reset) {
        closeSide(conn.client, reset);
        closeSide(conn.relay, reset);
    }

    const int _relayPort;
    std::vector<Link> _links;
    std::vector<Conn> _conns;  // the proxy thread's
    std::mutex _mutex;
    Rule _rule;
    bool _armed = false;
    std::atomic<bool> _fired{false}, _stop{false};
    int _wake[2] = {-1, -1};
    std::thread _thread;
};

}  // namespace lockstep
