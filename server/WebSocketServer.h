// WebSocketServer: the common part of the WebSocket servers (relay, chat).
// Each client gets an id; subclasses react to opens, frames and closes (on
// the server's threads) and answer with send / broadcast / disconnect, which
// may be called from any thread. Idle clients are pinged and dropped when
// they stop answering.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Listener.h"

namespace server {

struct WebSocketSession;

class WebSocketServer : public Listener {
public:
    explicit WebSocketServer(unsigned threads = 1);
    ~WebSocketServer() override;

    void send(int client, const std::string& data, bool binary = false);
    void broadcast(const std::string& data);
    // Server-side close handshake with one client.
    void disconnect(int client);
    void disconnectAll();

    size_t clientCount() const;
    std::vector<int> clients() const;
    // The sub-protocol the server answers with when the client offers it (empty: none).
    void setSelectedProtocol(const std::string& protocol);
    // Frames larger than this break the connection.
    static constexpr size_t kMaxFrame = 16u << 20;

protected:
    // `offered` is the client's Sec-WebSocket-Protocol list.
    virtual void onHandshake(int client, const std::string& offered) {}
    virtual void onOpen(int client) {}
    virtual void onFrame(int client, const std::string& data, bool binary) {}
    virtual void onClosed(int client) {}
    // "address:port" of a connected client (empty when gone).
    std::string peerOf(int client) const;

    void onSocket(boost::asio::ip::tcp::socket socket) override;
    void onStop() override;

private:
    friend struct WebSocketSession;
    void opened(int client, const std::shared_ptr<WebSocketSession>& session);
    void closed(int client);
    std::shared_ptr<WebSocketSession> find(int client) const;

    mutable std::mutex _mutex;
    int _nextId = 1;
    std::map<int, std::weak_ptr<WebSocketSession>> _sessions;
    std::vector<std::weak_ptr<WebSocketSession>> _connecting;  // accepted, not yet upgraded
    std::string _selectedProtocol;
};

}  // namespace server
