// WebSocketServer: the common part of the local WebSocket servers. Each
// client gets an id; subclasses react to opens, frames and closes (on the
// server thread) and answer with send / broadcast / disconnect, which may be
// called from any thread. Every received frame is recorded.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "servers/LoopbackServer.h"

namespace loopback {

class WebSocketServer : public LoopbackServer {
public:
    struct Frame {
        int client;
        std::string data;
        bool binary;
    };

    WebSocketServer();
    ~WebSocketServer() override;

    void send(int client, const std::string& data, bool binary = false);
    void broadcast(const std::string& data);
    // Server-side close handshake with one client.
    void disconnect(int client);
    void disconnectAll();

    size_t clientCount() const;
    std::vector<int> clients() const;
    std::vector<Frame> received() const;
    // The sub-protocol the server answers with when the client offers it (empty: none).
    void setSelectedProtocol(const std::string& protocol);
    // The protocol list the last client offered.
    std::string lastOfferedProtocols() const;

    struct Session;

protected:
    virtual void onOpen(int client) {}
    virtual void onFrame(int client, const std::string& data, bool binary) {}
    virtual void onClosed(int client) {}

    void onSocket(boost::asio::ip::tcp::socket socket) override;
    void onStop() override;

private:
    friend struct Session;
    void opened(int client, const std::shared_ptr<Session>& session);
    void frame(int client, const std::string& data, bool binary);
    void closed(int client);
    std::shared_ptr<Session> find(int client) const;

    mutable std::mutex _mutex;
    int _nextId = 1;
    std::map<int, std::weak_ptr<Session>> _sessions;
    std::vector<Frame> _received;
    std::string _selectedProtocol;
    std::string _lastOffered;
};

}  // namespace loopback
