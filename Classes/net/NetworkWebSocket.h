// NetworkWebSocket: the adapter between the engine's WebSocket client and the
// game's two real-time channels, the multiplay channel (MultiplayManager) and
// the chat room (ChatRoom). It keeps the address, owns one client, turns the
// client's four events into four replaceable callbacks, and holds back texts
// sent while the client is still connecting: they go out in order as soon as
// the connection opens, before the opened callback runs. It knows nothing of
// what it carries.
//
// A plain object, owned by whoever created it. One wrapper serves one
// connection: create, connect once, set the callbacks, send, close. Texts sent
// before connect, or once the client is closing or closed, are dropped
// without a word. Destroying the wrapper closes its client and drops every
// event still on its way: a destroyed wrapper never calls back. (A callback
// must not destroy its own wrapper; owners retire it and free it later.)
#pragma once
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "network/WebSocket.h"

class NetworkWebSocket : public engine::network::WebSocket::Delegate {
public:
    using Socket = engine::network::WebSocket;
    using MessageRecivedCallBack = std::function<void(const std::string& message)>;
    using ConnectionClosedCallBack = std::function<void()>;
    using ErrorOccurredCallBack = std::function<void(const Socket::ErrorCode& error)>;
    using ConnectionOpenedCallBack = std::function<void()>;

    // An empty name first, then "echo-protocol": the list both servers are offered.
    static const std::vector<std::string> kProtocols;

    // A wrapper for `url`; it does not connect yet.
    static std::unique_ptr<NetworkWebSocket> create(const std::string& url);
    ~NetworkWebSocket() override;
    NetworkWebSocket(const NetworkWebSocket&) = delete;
    NetworkWebSocket& operator=(const NetworkWebSocket&) = delete;

    // The names both channels log for the client's error codes: "TIME_OUT", "CONNECTION_FAILURE", "UNKNOWN".
    static const char* errorName(const Socket::ErrorCode& error);

    std::string getUrl() const { return _url; }
    Socket* getSocket() const { return _socket.get(); }
    // The client's ready state; connecting while there is no client yet.
    Socket::State getState() const;

    // Makes the client and starts connecting. False when the client refuses the
    // address or cannot start; whether the server is reached is told later by
    // the opened or the error event.
    bool connect();
    // Sends at once when open, holds the text while connecting, drops it otherwise. Always true.
    bool send(const std::string& message);
    // Asks an open client to close; does nothing otherwise. Always true.
    bool close();

    void setOnMessageReceivedCallBack(const MessageRecivedCallBack& callback) { _onMessageReceivedCallBack = callback; }
    void setOnConnectionClosedCallBack(const ConnectionClosedCallBack& callback) {
        _onConnectionClosedCallBack = callback;
    }
    void setOnErrorOccurredCallBack(const ErrorOccurredCallBack& callback) { _onErrorOccurredCallBack = callback; }
    void setOnConnectionOpenedCallBack(const ConnectionOpenedCallBack& callback) {
        _onConnectionOpenedCallBack = callback;
    }

    void onOpen(Socket* ws) override;
    void onMessage(Socket* ws, const Socket::Data& data) override;
    void onClose(Socket* ws) override;
    void onError(Socket* ws, const Socket::ErrorCode& error) override;

private:
    explicit NetworkWebSocket(const std::string& url) : _url(url) {}

    std::unique_ptr<Socket> _socket;
    const std::string _url;
    std::list<std::string> _pendingMessages;  // sent while connecting, oldest first
    MessageRecivedCallBack _onMessageReceivedCallBack;
    ConnectionClosedCallBack _onConnectionClosedCallBack;
    ErrorOccurredCallBack _onErrorOccurredCallBack;
    ConnectionOpenedCallBack _onConnectionOpenedCallBack;
};
