/*
 * Runs the WebSocket side of a test server: each accepted socket becomes a Session that does the
 * HTTP upgrade, then reads frames in a loop and sends queued ones in order. A session reports to
 * its server through opened(), frame() and closed(), which update the shared records under _mutex
 * and then call the hooks onOpen, onFrame and onClosed. In the other direction, send() and
 * disconnect() look the session up by client id and post the work to io(). The server keeps only
 * weak pointers; pending handlers keep a session alive.
 */
#include "servers/WebSocketServer.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>

namespace loopback {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Holds a plain pointer to its server, so the server must outlive it. Each asynchronous handler
// captures a shared pointer to the session, which is freed once no handler or caller holds it.
struct WebSocketServer::Session : std::enable_shared_from_this<WebSocketServer::Session> {
    Session(WebSocketServer* owner, int clientId, tcp::socket socket)
        : server(owner), id(clientId), ws(std::move(socket)) {}

    WebSocketServer* server;
    int id;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    // Pairs of payload and binary flag; while writing is true, the front one is in flight.
    std::deque<std::pair<std::string, bool>> writes;
    bool writing = false, closing = false, ended = false;
    http::request<http::string_body> upgrade;

    void start(const std::string& selected) {
        auto me = shared_from_this();
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        // 16u << 20 is 16,777,216 bytes; a longer message fails the read, which ends the session.
        ws.read_message_max(16u << 20);
        auto readBuffer = std::make_shared<beast::flat_buffer>();
        http::async_read(ws.next_layer(), *readBuffer, upgrade, [me, readBuffer, selected](beast::error_code ec, size_t) {
            if (ec || !websocket::is_upgrade(me->upgrade)) return me->end();
            std::string offered(me->upgrade[http::field::sec_websocket_protocol]);
            {
                std::lock_guard<std::mutex> lock(me->server->_mutex);
                me->server->_lastOffered = offered;
            }
            // With "json" selected and "chat, json" offered the answer is "json". With no match
            // the answer stays empty, the header is left out and the handshake still goes ahead.
            std::string answer = !selected.empty() && offered.find(selected) != std::string::npos ? selected : "";
            me->ws.set_option(websocket::stream_base::decorator([answer](websocket::response_type& res) {
                res.set(http::field::server, "mossbrand-loopback");
                if (!answer.empty()) res.set(http::field::sec_websocket_protocol, answer);
            }));
            me->ws.async_accept(me->upgrade, [me](beast::error_code ec2) {
                if (ec2) return me->end();
                me->server->opened(me->id, me);
                me->read();
            });
        });
    }

    void read() {
        auto me = shared_from_this();
        ws.async_read(buffer, [me](beast::error_code ec, size_t) {
            if (ec) return me->end();
            std::string data = beast::buffers_to_string(me->buffer.data());
            // Without this, the next message would be appended to the one just handled.
            me->buffer.consume(me->buffer.size());
            me->server->frame(me->id, data, !me->ws.got_text());
            me->read();
        });
    }

    void write(std::string data, bool binary) {
        if (ended || closing) return;
        writes.emplace_back(std::move(data), binary);
        if (!writing) writeNext();
    }

    // Sends one message at a time, since the stream allows no overlapping writes. The front entry
    // stays queued until its handler runs because the buffer points into its string; appending to
    // a deque leaves that reference valid.
    void writeNext() {
        if (writes.empty()) {
            writing = false;
            if (closing) doClose();
            return;
        }
        writing = true;
        auto me = shared_from_this();
        ws.text(!writes.front().second);
        ws.async_write(asio::buffer(writes.front().first), [me](beast::error_code ec, size_t) {
            me->writes.pop_front();
            if (ec) return me->end();
            me->writeNext();
        });
    }

    // Messages already queued still go out: a running write leads back to writeNext(), which
    // closes once the queue is empty. Later write() calls are dropped.
    void close() {
        if (ended || closing) return;
        closing = true;
        if (!writing) doClose();
    }

    void doClose() {
        auto me = shared_from_this();
        ws.async_close(websocket::close_code::normal, [me](beast::error_code) { me->end(); });
    }

    void abort() {
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
    }

    // Read, write and close handlers can each arrive here; the flag lets only the first report the
    // closure.
    void end() {
        if (ended) return;
        ended = true;
        abort();
        server->closed(id);
    }
};

WebSocketServer::WebSocketServer() = default;
WebSocketServer::~WebSocketServer() { stop(); }

void WebSocketServer::onSocket(tcp::socket socket) {
    std::string selected;
    int id;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        id = _nextId++;
        selected = _selectedProtocol;
    }
    std::make_shared<Session>(this, id, std::move(socket))->start(selected);
}

void WebSocketServer::onStop() {
    std::map<int, std::weak_ptr<Session>> sessions;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Emptying the map first means closed() finds no entry for these clients, so onClosed is
        // not called for them.
        sessions.swap(_sessions);
    }
    for (auto& entry : sessions)
        if (auto s = entry.second.lock()) s->abort();
}

void WebSocketServer::opened(int client, const std::shared_ptr<Session>& session) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _sessions[client] = session;
    }
    // Called after the lock is released, so that a hook can call send() or clients(), which take
    // the same mutex.
    onOpen(client);
}

void WebSocketServer::frame(int client, const std::string& data, bool binary) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _received.push_back({client, data, binary});
    }
    onFrame(client, data, binary);
}

void WebSocketServer::closed(int client) {
    bool known;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        known = _sessions.erase(client) != 0;
    }
    // False for a client whose handshake failed, so onClosed follows only an earlier opened().
    if (known) onClosed(client);
}

std::shared_ptr<WebSocketServer::Session> WebSocketServer::find(int client) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _sessions.find(client);
    return it == _sessions.end() ? nullptr : it->second.lock();
}

void WebSocketServer::send(int client, const std::string& data, bool binary) {
    // The data is copied into the handler, so the caller's string may go away at once. An unknown
    // client is ignored.
    if (auto s = find(client)) asio::post(io(), [s, data, binary] { s->write(data, binary); });
}

void WebSocketServer::broadcast(const std::string& data) {
    // Works on a copy of the ids, without holding the lock; a client that leaves meanwhile is
    // skipped by send().
    for (int client : clients()) send(client, data);
}

void WebSocketServer::disconnect(int client) {
    if (auto s = find(client)) asio::post(io(), [s] { s->close(); });
}

void WebSocketServer::disconnectAll() {
    for (int client : clients()) disconnect(client);
}

size_t WebSocketServer::clientCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _sessions.size();
}

std::vector<int> WebSocketServer::clients() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<int> ids;
    for (auto& entry : _sessions) ids.push_back(entry.first);
    return ids;
}

std::vector<WebSocketServer::Frame> WebSocketServer::received() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _received;
}

void WebSocketServer::setSelectedProtocol(const std::string& protocol) {
    std::lock_guard<std::mutex> lock(_mutex);
    _selectedProtocol = protocol;
}

std::string WebSocketServer::lastOfferedProtocols() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lastOffered;
}

}  // namespace loopback
