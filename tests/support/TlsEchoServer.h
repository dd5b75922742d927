// TlsEchoServer: a wss:// echo server for tests of the client's TLS path. It
// makes a throw-away self-signed certificate for 127.0.0.1 and writes it (as
// PEM) where the test can hand it to the client as the trusted certificate.
#pragma once
#include <memory>
#include <string>

#include "servers/LoopbackServer.h"

namespace harness {

class TlsEchoServer : public loopback::LoopbackServer {
public:
    // `certificateFile` receives the server's certificate.
    explicit TlsEchoServer(const std::string& certificateFile);
    ~TlsEchoServer() override;
    bool ready() const { return _ready; }

    struct Impl;

protected:
    void onSocket(boost::asio::ip::tcp::socket socket) override;

private:
    std::unique_ptr<Impl> _impl;
    bool _ready = false;
};

}  // namespace harness
