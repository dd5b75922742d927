// Listener: the common part of the servers: a TCP acceptor on one address
// (port 0 picks a free port) and a small pool of threads running the
// server's io_context. Every accepted socket is bound to a strand of its own,
// so one connection's handlers never run at once even with several threads;
// subclasses take each socket over in onSocket.
#pragma once
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace server {

class Listener {
public:
    // `threads` run the io_context (at least one).
    explicit Listener(unsigned threads = 1);
    virtual ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Binds address:port and starts serving; false (with a log line) when the
    // address is not one of this machine's or the port is taken.
    bool start(uint16_t port = 0, const std::string& address = "127.0.0.1");
    // Stops the threads, closes the acceptor and every connection. Requests
    // being handled run to their end; their answers may not go out.
    // Subclasses call it in their destructor.
    void stop();
    uint16_t port() const { return _port; }
    const std::string& address() const { return _address; }
    bool isRunning() const { return !_threads.empty(); }

protected:
    virtual void onSocket(boost::asio::ip::tcp::socket socket) = 0;
    // Runs on the thread that calls stop(), after the io threads have ended
    // (so it may touch every connection): close the connections.
    virtual void onStop() {}
    boost::asio::io_context& io() { return _io; }

private:
    void accept();

    boost::asio::io_context _io;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> _acceptor;
    std::vector<std::thread> _threads;
    const unsigned _threadCount;
    uint16_t _port = 0;
    std::string _address;
};

}  // namespace server
