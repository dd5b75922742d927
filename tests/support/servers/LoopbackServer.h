// LoopbackServer: the common part of the local servers: a TCP acceptor on
// 127.0.0.1 (port 0 picks a free ephemeral port) and one thread running the
// server's io_context. Subclasses take over each accepted socket.
#pragma once
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cstdint>
#include <memory>
#include <thread>

namespace loopback {

class LoopbackServer {
public:
    LoopbackServer();
    virtual ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds 127.0.0.1:port and starts serving; false when the port is taken.
    bool start(uint16_t port = 0);
    // Closes the acceptor and every connection and joins the thread. Subclasses call it in their destructor.
    void stop();
    uint16_t port() const { return _port; }
    bool isRunning() const { return _thread.joinable(); }

protected:
    virtual void onSocket(boost::asio::ip::tcp::socket socket) = 0;
    // Runs on the server thread just before it ends: close the connections.
    virtual void onStop() {}
    boost::asio::io_context& io() { return _io; }

private:
    void accept();

    boost::asio::io_context _io;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> _acceptor;
    std::thread _thread;
    uint16_t _port = 0;
};

}  // namespace loopback
