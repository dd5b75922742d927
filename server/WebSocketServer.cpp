/*
 * Runs the WebSocket side of the server: an accepted socket becomes a session that reads the HTTP
 * upgrade, answers the handshake and then passes one message after another to the server's
 * callbacks. Outgoing messages go the other way: the client id is looked up under the lock, and
 * the work is posted to that session's executor, where a queue feeds one write at a time. The
 * server keeps only weak pointers; a session lives as long as a pending handler or a caller holds
 * it. Failures and finished closes meet in one ending step that reports an opened client once.
 */
#include "server/WebSocketServer.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>

#include "server/Log.h"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// One client's connection. Each asynchronous handler captures a shared pointer to it, so it is
// destroyed once no operation is pending and nobody else holds it. It must be owned by a
// shared_ptr before start() is called, as shared_from_this() needs that.
struct WebSocketSession : std::enable_shared_from_this<WebSocketSession> {
    WebSocketSession(WebSocketServer* owner, int clientId, tcp::socket socket)
        : server(owner), id(clientId), ws(std::move(socket)) {
        boost::system::error_code ec;
        // The error_code form does not throw when the client has already gone; `peer` then stays
        // empty.
        auto endpoint = beast::get_lowest_layer(ws).socket().remote_endpoint(ec);
        if (!ec) peer = endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
    }

    WebSocketServer* server;
    int id;
    std::string peer;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    struct Pending {
        // Shared, so a broadcast puts one string into every client's queue instead of a copy each.
        std::shared_ptr<const std::string> data;
        bool binary;
    };
    std::deque<Pending> writes;  // the front is being written while `writing`
    size_t queuedBytes = 0;      // of `writes`
    bool writing = false, closing = false, ended = false, isOpen = false;
    // A member because the asynchronous read and accept use it after start() has returned.
    http::request<http::string_body> upgrade;

    void start(const std::string& selected) {
        auto me = shared_from_this();
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws.read_message_max(server->maxFrame());
        auto readBuffer = std::make_shared<beast::flat_buffer>();
        // A client that connects but sends no complete upgrade request is dropped after 30
        // seconds.
        beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(30));
        http::async_read(ws.next_layer(), *readBuffer, upgrade, [me, readBuffer, selected](beast::error_code ec, size_t) {
            if (ec || !websocket::is_upgrade(me->upgrade)) return me->end();
            // From here the WebSocket stream's own timeouts apply; the 30 second timer left
            // running would cut the connection later.
            beast::get_lowest_layer(me->ws).expires_never();
            std::string offered(me->upgrade[http::field::sec_websocket_protocol]);
            me->server->onHandshake(me->id, offered);
            // An empty answer leaves the protocol header out, since a client that offered none
            // would refuse a handshake naming one.
            std::string answer = !selected.empty() && offered.find(selected) != std::string::npos ? selected : "";
            me->ws.set_option(websocket::stream_base::decorator([answer](websocket::response_type& res) {
                res.set(http::field::server, "mossbrand-server");
                if (!answer.empty()) res.set(http::field::sec_websocket_protocol, answer);
            }));
            me->ws.async_accept(me->upgrade, [me](beast::error_code ec2) {
                if (ec2) return me->end();
                // The order matters: the flag lets end() report the closing, opened() registers
                // the client and announces it, and only then does reading start, so no frame
                // arrives before onOpen.
                me->isOpen = true;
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
            // Without this the next message would be appended to the one just delivered.
            me->buffer.consume(me->buffer.size());
            me->server->onFrame(me->id, data, !me->ws.got_text());
            me->read();
        });
    }

    void write(std::shared_ptr<const std::string> data, bool binary) {
        if (ended || closing) return;
        const size_t limit = server->sendQueueLimit();
        // An empty queue takes a message of any size. With a limit of 100, a first message of 150
        // bytes is written, but one more byte while it is pending closes the client.
        if (!writes.empty() && queuedBytes + data->size() > limit) {
            log::info("client %d fell behind: %zu bytes unread would pass the %zu of its queue; closed", id,
                      queuedBytes + data->size(), limit);
            // The one being written stays until its write ends; the rest go now.
            writes.erase(writes.begin() + (writing ? 1 : 0), writes.end());
            // The pending write's handler still subtracts its own size, so that size has to stay
            // counted or the unsigned total would wrap.
            queuedBytes = writes.empty() ? 0 : writes.front().data->size();
            return end();
        }
        queuedBytes += data->size();
        writes.push_back({std::move(data), binary});
        // Beast allows one write at a time on a stream; while one runs, its handler picks up the
        // new entry.
        if (!writing) writeNext();
    }

    void writeNext() {
        if (writes.empty()) {
            writing = false;
            // A close asked for during a write happens here, after the queued messages have gone
            // out.
            if (closing) doClose();
            return;
        }
        writing = true;
        auto me = shared_from_this();
        const Pending& next = writes.front();
        ws.text(!next.binary);
        // The captured `data` keeps the bytes alive until the write is over, whatever happens to
        // the queue.
        ws.async_write(asio::buffer(*next.data), [me, data = next.data](beast::error_code ec, size_t) {
            me->queuedBytes -= data->size();
            me->writes.pop_front();
            if (ec) return me->end();
            me->writeNext();
        });
    }

    // The orderly way out: new messages are refused from now on, while those already queued are
    // still sent before the close frame.
    void close() {
        if (ended || closing) return;
        closing = true;
        if (!writing) doClose();
    }

    void doClose() {
        auto me = shared_from_this();
        ws.async_close(websocket::close_code::normal, [me](beast::error_code) { me->end(); });
    }

    // Closing the socket makes the pending operations fail, and their handlers then call end().
    void abort() {
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
    }

    // Reached from several handlers, as a failed read and a failed write can both arrive; `ended`
    // lets only the first through. A client whose handshake never finished is not reported as
    // closed.
    void end() {
        if (ended) return;
        ended = true;
        abort();
        if (isOpen) server->closed(id);
    }
};

WebSocketServer::WebSocketServer(unsigned threads) : Listener(threads) {}
// Stops while this class's members still exist, as sessions reach them through a plain pointer to
// the server.
WebSocketServer::~WebSocketServer() { stop(); }

void WebSocketServer::onSocket(tcp::socket socket) {
    std::string selected;
    int id;
    std::shared_ptr<WebSocketSession> session;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        id = _nextId++;
        selected = _selectedProtocol;
        session = std::make_shared<WebSocketSession>(this, id, std::move(socket));
        // Sessions that are gone are swept out here, at each new connection, so the list does not
        // grow with every client ever accepted.
        std::erase_if(_connecting, [](const std::weak_ptr<WebSocketSession>& s) { return s.expired(); });
        _connecting.push_back(session);
    }
    session->start(selected);
}

void WebSocketServer::onStop() {
    std::vector<std::weak_ptr<WebSocketSession>> sessions;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto& entry : _sessions) sessions.push_back(entry.second);
        // An opened session can stand in both lists; closing its socket twice does no harm, as
        // abort() ignores the error.
        sessions.insert(sessions.end(), _connecting.begin(), _connecting.end());
        _connecting.clear();
    }
    for (auto& weak : sessions)
        if (auto s = weak.lock()) s->abort();
}

void WebSocketServer::opened(int client, const std::shared_ptr<WebSocketSession>& session) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _sessions[client] = session;
    }
    log::verbose("client %d connected from %s", client, session->peer.c_str());
    // Called after the lock is released and the client registered, so onOpen may already send to
    // it; send() takes the same mutex.
    onOpen(client);
}

void WebSocketServer::closed(int client) {
    bool known;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        known = _sessions.erase(client) != 0;
    }
    // The client is out of the map before onClosed runs, so peerOf() gives "" for it there.
    if (!known) return;
    log::verbose("client %d disconnected", client);
    onClosed(client);
}

std::shared_ptr<WebSocketSession> WebSocketServer::find(int client) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _sessions.find(client);
    return it == _sessions.end() ? nullptr : it->second.lock();
}

std::string WebSocketServer::peerOf(int client) const {
    auto s = find(client);
    return s ? s->peer : std::string();
}

// Posting keeps the session's queue and flags to its own executor. An unknown or departed client
// is skipped silently, and write() drops the message if the session ends in between.
void WebSocketServer::queue(int client, std::shared_ptr<const std::string> data, bool binary) {
    if (auto s = find(client))
        asio::post(s->ws.get_executor(), [s, data = std::move(data), binary] { s->write(data, binary); });
}

void WebSocketServer::send(int client, const std::string& data, bool binary) {
    queue(client, std::make_shared<const std::string>(data), binary);
}

void WebSocketServer::broadcast(const std::string& data) {
    auto shared = std::make_shared<const std::string>(data);
    // Works on a snapshot of the ids, as queue() locks the mutex again for each client.
    for (int client : clients()) queue(client, shared, false);
}

void WebSocketServer::disconnect(int client) {
    if (auto s = find(client)) asio::post(s->ws.get_executor(), [s] { s->close(); });
}

void WebSocketServer::disconnectAll() {
    for (int client : clients()) disconnect(client);
}

// Counts clients whose handshake is done; those still connecting are left out.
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

// Holds for connections accepted afterwards; onSocket() has already copied the value for earlier
// ones.
void WebSocketServer::setSelectedProtocol(const std::string& protocol) {
    std::lock_guard<std::mutex> lock(_mutex);
    _selectedProtocol = protocol;
}

}  // namespace server
