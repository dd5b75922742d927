// WebSocketServer: the common part of the WebSocket servers (relay, chat).
// Each client gets an id; subclasses react to opens, frames and closes (on
// the server's threads) and answer with send / broadcast / disconnect, which
// may be called from any thread. Idle clients are pinged and dropped when
// they stop answering.
//
// What a client has not read yet waits in its send queue, which holds at
// most sendQueueLimit bytes: a client that falls further behind is closed
// (with a log line), so one that never reads costs a bounded amount of
// memory. A broadcast queues one copy of its payload, shared by all clients.
#pragma once
#include <atomic>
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
    // Frames larger than this break the connection (kMaxFrame unless a server sets less).
    static constexpr size_t kMaxFrame = 16u << 20;
    void setMaxFrame(size_t bytes) { _maxFrame = bytes; }
    size_t maxFrame() const { return _maxFrame; }
    // The bytes a client's send queue may hold; a message that would take it past this closes the client.
    // A message to a client whose queue is empty always goes, whatever its size.
    static constexpr size_t kDefaultSendQueueLimit = 1u << 20;
    void setSendQueueLimit(size_t bytes) { _sendQueueLimit = bytes; }
    size_t sendQueueLimit() const { return _sendQueueLimit; }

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
    void queue(int client, std::shared_ptr<const std::string> data, bool binary);

    mutable std::mutex _mutex;
    int _nextId = 1;
    std::map<int, std::weak_ptr<WebSocketSession>> _sessions;
    std::vector<std::weak_ptr<WebSocketSession>> _connecting;  // accepted, not yet upgraded
    std::string _selectedProtocol;
    std::atomic<size_t> _maxFrame{kMaxFrame};
    std::atomic<size_t> _sendQueueLimit{kDefaultSendQueueLimit};
};

}  // namespace server
