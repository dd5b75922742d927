// EchoServer: a WebSocket server that sends every frame back as it came
// (text as text, binary as binary), for tests of the client.
#pragma once
#include "servers/WebSocketServer.h"

namespace loopback {

class EchoServer : public WebSocketServer {
public:
    ~EchoServer() override { stop(); }

protected:
    void onFrame(int client, const std::string& data, bool binary) override { send(client, data, binary); }
};

}  // namespace loopback
