// Test views of the WebSocket servers: Recorded<S> is the server S that also
// keeps every frame it received and the protocols the last client offered,
// so tests can wait for a frame to arrive or check the handshake.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "server/WebSocketServer.h"

namespace loopback {

struct Frame {
    int client;
    std::string data;
    bool binary;
};

template <class Server>
class Recorded : public Server {
public:
    ~Recorded() override { this->stop(); }

    std::vector<Frame> received() const {
        std::lock_guard<std::mutex> lock(_recordMutex);
        return _received;
    }
    std::string lastOfferedProtocols() const {
        std::lock_guard<std::mutex> lock(_recordMutex);
        return _lastOffered;
    }

protected:
    void onHandshake(int client, const std::string& offered) override {
        {
            std::lock_guard<std::mutex> lock(_recordMutex);
            _lastOffered = offered;
        }
        Server::onHandshake(client, offered);
    }
    void onFrame(int client, const std::string& data, bool binary) override {
        {
            std::lock_guard<std::mutex> lock(_recordMutex);
            _received.push_back({client, data, binary});
        }
        Server::onFrame(client, data, binary);
    }

private:
    mutable std::mutex _recordMutex;
    std::vector<Frame> _received;
    std::string _lastOffered;
};

}  // namespace loopback
