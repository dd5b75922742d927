/*
 * Runs a TCP accept loop on a pool of io threads and hands each connected socket to onSocket.
 * start() binds the port before it starts the threads, accept() arms itself again after each
 * connection, and stop() joins the threads before it closes anything, so the teardown runs on the
 * caller's thread alone.
 */
#include "server/Listener.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>

#include "server/Log.h"

namespace server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

Listener::Listener(unsigned threads) : _threadCount(threads ? threads : 1) {}

// A subclass's onStop can no longer be reached from here, so a subclass that needs it must call
// stop() in its own destructor.
Listener::~Listener() { stop(); }

bool Listener::start(uint16_t port, const std::string& address) {
    if (isRunning()) return false;
    boost::system::error_code ec;
    const asio::ip::address ip = asio::ip::make_address(address, ec);
    if (ec) {
        log::info("cannot listen on \"%s\": not an IP address", address.c_str());
        return false;
    }
    auto acceptor = std::make_unique<tcp::acceptor>(_io);
    tcp::endpoint endpoint(ip, port);
    acceptor->open(endpoint.protocol(), ec);
    if (!ec) acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor->bind(endpoint, ec);
    if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        log::info("cannot listen on %s port %u: %s", address.c_str(), port, ec.message().c_str());
        return false;
    }
    // Read back from the socket, since port 0 lets the system pick one.
    _port = acceptor->local_endpoint().port();
    _address = address;
    _acceptor = std::move(acceptor);
    // A stopped io_context runs nothing until it is restarted; this lets start() follow stop().
    _io.restart();
    accept();
    for (unsigned i = 0; i < _threadCount; ++i) _threads.emplace_back([this] { _io.run(); });
    return true;
}

void Listener::accept() {
    _acceptor->async_accept(asio::make_strand(_io), [this](boost::system::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !_acceptor->is_open()) return;  // closed by stop()
        if (!ec) {
            onSocket(std::move(socket));
            return accept();
        }
        // Out of descriptors or the like: say so, and try again a little later rather than spin.
        log::info("cannot accept a connection on port %u: %s", _port, ec.message().c_str());
        // The handler holds its own timer, since destroying a timer cancels its wait.
        auto pause = std::make_shared<asio::steady_timer>(_io, std::chrono::milliseconds(100));
        pause->async_wait([this, pause](boost::system::error_code waited) {
            if (!waited && _acceptor && _acceptor->is_open()) accept();
        });
    });
}

void Listener::stop() {
    if (!isRunning()) return;
    // Because of the joins, stop() must not be called from an io thread.
    _io.stop();
    for (std::thread& t : _threads) t.join();
    _threads.clear();
    boost::system::error_code ignored;
    _acceptor->close(ignored);
    onStop();
    // Let the closed connections see their ends, so they let go of their sessions.
    _io.restart();
    while (_io.poll() > 0) {
    }
    _acceptor.reset();
}

}  // namespace server
