/*
 * Carries texts and events between one WebSocket client and the owner of the wrapper. connect
 * makes the client and names the wrapper as its delegate, so events come back through the on...
 * methods, which pass them to whichever callbacks are set. send picks its path by the client's
 * ready state, and onOpen empties the queue that send filled while connecting.
 */
#include "net/NetworkWebSocket.h"

using engine::network::WebSocket;

const std::vector<std::string> NetworkWebSocket::kProtocols = {"", "echo-protocol"};

std::unique_ptr<NetworkWebSocket> NetworkWebSocket::create(const std::string& url) {
    return std::unique_ptr<NetworkWebSocket>(new NetworkWebSocket(url));
}

NetworkWebSocket::~NetworkWebSocket() {
    // There is no client if connect was never called.
    if (_socket) _socket->close();
    // The client goes next; it drops whatever events it still had for us.
}

const char* NetworkWebSocket::errorName(const WebSocket::ErrorCode& error) {
    switch (error) {
        case WebSocket::ErrorCode::TIME_OUT: return "TIME_OUT";
        case WebSocket::ErrorCode::CONNECTION_FAILURE: return "CONNECTION_FAILURE";
        case WebSocket::ErrorCode::UNKNOWN: break;
    }
    return "UNKNOWN";
}

WebSocket::State NetworkWebSocket::getState() const {
    return _socket ? _socket->getReadyState() : WebSocket::State::CONNECTING;
}

bool NetworkWebSocket::connect() {
    // A further call replaces the client and destroys the one before it. The client is stored
    // before init runs, so getState and send already find it during the start.
    _socket = std::make_unique<WebSocket>();
    return _socket->init(*this, _url, &kProtocols);
}

bool NetworkWebSocket::send(const std::string& message) {
    if (!_socket) return true;
    switch (_socket->getReadyState()) {
        case WebSocket::State::OPEN: _socket->send(message); break;
        case WebSocket::State::CONNECTING: _pendingMessages.push_back(message); break;
        case WebSocket::State::CLOSING:
        case WebSocket::State::CLOSED: break;
    }
    return true;
}

bool NetworkWebSocket::close() {
    if (_socket && _socket->getReadyState() == WebSocket::State::OPEN) _socket->close();
    return true;
}

void NetworkWebSocket::onOpen(WebSocket*) {
    // What was sent while connecting reaches the server before anything the opened callback sends.
    std::list<std::string> pending;
    // The queue is moved to a local list first. send may put a text back into _pendingMessages if
    // the client still reports connecting, and looping over that same list would then never end.
    pending.swap(_pendingMessages);
    for (const std::string& message : pending) send(message);
    if (_onConnectionOpenedCallBack) _onConnectionOpenedCallBack();
}

void NetworkWebSocket::onMessage(WebSocket*, const WebSocket::Data& data) {
    // Building the string from pointer and length keeps zero bytes inside the data. It lives only
    // for this call, so a callback that needs the text later must copy it.
    if (_onMessageReceivedCallBack) _onMessageReceivedCallBack(std::string(data.bytes, data.len));
}

void NetworkWebSocket::onClose(WebSocket*) {
    if (_onConnectionClosedCallBack) _onConnectionClosedCallBack();
}

void NetworkWebSocket::onError(WebSocket*, const WebSocket::ErrorCode& error) {
    if (_onErrorOccurredCallBack) _onErrorOccurredCallBack(error);
}
