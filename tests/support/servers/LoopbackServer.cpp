#include "servers/LoopbackServer.h"

#include <boost/asio/post.hpp>
#include <cstdio>
#include <future>

namespace loopback {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

LoopbackServer::LoopbackServer() = default;

LoopbackServer::~LoopbackServer() { stop(); }

bool LoopbackServer::start(uint16_t port) {
    if (isRunning()) return false;
    boost::system::error_code ec;
    auto acceptor = std::make_unique<tcp::acceptor>(_io);
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    acceptor->open(endpoint.protocol(), ec);
    if (!ec) acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor->bind(endpoint, ec);
    if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        std::fprintf(stderr, "loopback server: cannot listen on 127.0.0.1:%u: %s\n", port, ec.message().c_str());
        return false;
    }
    // Read back because port 0 lets the system choose a free one.
    _port = acceptor->local_endpoint().port();
    _acceptor = std::move(acceptor);
    // Clears the stopped state left by an earlier stop(), or run() would return at once. The
    // accept is queued before the thread starts because run() also returns when it has no work.
    _io.restart();
    accept();
    _thread = std::thread([this] { _io.run(); });
    return true;
}

void LoopbackServer::accept() {
    _acceptor->async_accept([this](boost::system::error_code ec, tcp::socket socket) {
        if (ec) return;  // closed by stop()
        onSocket(std::move(socket));
        accept();
    });
}

void LoopbackServer::stop() {
    if (!isRunning()) return;
    std::promise<void> done;
    asio::post(_io, [this, &done] {
        boost::system::error_code ignored;
        _acceptor->close(ignored);
        onStop();
        done.set_value();
    });
    done.get_future().wait();
    _io.stop();
    _thread.join();
    _acceptor.reset();
}

}  // namespace loopback
