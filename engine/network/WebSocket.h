// WebSocket: a client connection (ws:// or wss:// with OpenSSL) on Boost.Beast.
// One worker thread serves every socket; the four delegate events arrive on
// the main thread through the Director's scheduler queue:
//   onOpen      the handshake succeeded;
//   onMessage   a text or binary frame (zero length allowed) while open;
//   onError     TIME_OUT (no connection within ServerConfig's
//               ws_connect_timeout, or an open connection on which nothing,
//               not even the pong to our keep-alive ping, arrived within
//               ws_idle_timeout), CONNECTION_FAILURE (refused, unreachable,
//               TLS or handshake refused) or UNKNOWN (the link broke);
//               always followed by onClose;
//   onClose     the connection is over (closed by either side or failed).
// The sub-protocol list may hold empty names, which are not sent; a server
// that picks no protocol is accepted. Frames that arrive after close() are
// dropped, and so are sends while not open. Destroying the socket closes it
// and drops every event still pending: the delegate hears nothing more.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine::network {

class WebSocket {
public:
    enum class State { CONNECTING, OPEN, CLOSING, CLOSED };
    enum class ErrorCode { TIME_OUT = 0, CONNECTION_FAILURE = 1, UNKNOWN = 2 };

    struct Data {
        const char* bytes = "";
        size_t len = 0;
        bool isBinary = false;
    };

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onOpen(WebSocket* ws) = 0;
        virtual void onMessage(WebSocket* ws, const Data& data) = 0;
        virtual void onClose(WebSocket* ws) = 0;
        virtual void onError(WebSocket* ws, const ErrorCode& error) = 0;
    };

    WebSocket();
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Starts connecting. False (and no event) when the address is malformed or
    // the socket was started before. `caFilePath` empty: the system's trusted
    // certificates check a wss server.
    bool init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols = nullptr,
              const std::string& caFilePath = "");

    void send(const std::string& message);
    void send(const unsigned char* binary, size_t length);
    // Closes the connection (a connection still being opened is abandoned);
    // onClose follows.
    void close();
    void closeAsync() { close(); }

    State getReadyState() const { return _state; }
    const std::string& getUrl() const { return _url; }
    // The sub-protocol the server picked, empty when none.
    const std::string& getProtocol() const { return _protocol; }

    // Stops the worker thread and abandons every connection (at exit, and for tests).
    static void shutdownAll();

    struct Event;
    struct Link;
    struct Session;

private:
    void dispatch(const Event& event);
    void sendFrame(std::string payload, bool binary);

    Delegate* _delegate = nullptr;
    State _state = State::CLOSED;
    std::string _url;
    std::string _protocol;
    bool _started = false;
    // Main-thread link through which the worker's events reach this socket;
    // cleared on destruction so that late events find nobody.
    std::shared_ptr<Link> _link;
    // The worker's side; held weakly so that the worker alone decides when it ends.
    std::weak_ptr<Session> _session;
};

}  // namespace engine::network
