// EchoServer: a WebSocket server that sends every frame back as it came
// (text as text, binary as binary), for tests of the client.
#pragma once
#include "servers/WebSocketServer.h"

namespace loopback {

class Echo : public server::WebSocketServer {
protected:
    void onFrame(int client, const std::string& data, bool binary) override { send(client, data, binary); }
};

using EchoServer = Recorded<Echo>;

}  // namespace loopback
