/*
 * Runs client WebSocket connections on one io_context thread and brings their outcome back to the
 * main thread. init() builds a Session over a plain or TLS stream and posts start(); resolving,
 * connecting, the handshakes and a read loop follow as a chain of callbacks. Sends and closes are
 * posted to the same thread, so the running session needs no lock. Events return through emit(),
 * the scheduler and the Link to dispatch(), which moves the state and calls the delegate. Pending
 * operations hold shared pointers to their session, which goes away with the last of them.
 */
#include "network/WebSocket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cstdlib>
#include <deque>
#include <thread>

#include "base/Log.h"
#include "core/Director.h"
#include "core/Scheduler.h"
#include "network/ServerConfig.h"
#include "network/Url.h"

namespace engine::network {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {
constexpr size_t kMaxFrameBytes = 16u << 20;
// How long the peer may take to answer our close frame.
constexpr std::chrono::seconds kCloseHandshakeTimeout{5};

// The one worker thread of every socket.
class Service {
public:
    // Creates the service on first use, and again after destroy(). The flag outlives the instance,
    // so the exit handler is registered once however often that happens.
    static Service* get() {
        if (!s_instance) {
            static bool registered = false;
            if (!registered) {
                registered = true;
                std::atexit([] { WebSocket::shutdownAll(); });
            }
            s_instance = new Service();
        }
        return s_instance;
    }
    // Never creates the service, so a close or destructor that runs after shutdown does not start
    // a new thread.
    static Service* peek() { return s_instance; }
    static void destroy() {
        delete s_instance;
        s_instance = nullptr;
    }
    asio::io_context& io() { return _io; }

private:
    // The work guard keeps run() from returning while no operation is pending; without it the
    // thread could end before the first post, and later posts would not be executed.
    Service() : _work(asio::make_work_guard(_io)) {
        _thread = std::thread([this] { _io.run(); });
    }
    // stop() makes run() return without finishing what is pending. The join must come before _io
    // is destroyed, because the thread is still inside it, and so this must not run on the worker
    // thread itself.
    ~Service() {
        _work.reset();
        _io.stop();
        _thread.join();
    }
    static Service* s_instance;
    asio::io_context _io;
    asio::executor_work_guard<asio::io_context::executor_type> _work;
    std::thread _thread;
};
Service* Service::s_instance = nullptr;

enum class Kind { Open, Message, Error, Close };
}  // namespace

// A default-built event is a Close without payload; emit(Event{}) relies on that.
struct WebSocket::Event {
    Kind kind = Kind::Close;
    std::string payload;  // message bytes, or the chosen protocol for Open
    bool binary = false;
    ErrorCode error = ErrorCode::UNKNOWN;
};

// Owned jointly by the socket, its session and the queued events, so it outlasts whichever goes
// first. The worker reads only `scheduler`; `socket` is set, tested and cleared on the main
// thread, which needs no lock for it.
struct WebSocket::Link {
    WebSocket* socket = nullptr;  // main thread only
    Scheduler* scheduler = nullptr;
};

// Worker side of one connection. Runs only on the service thread.
struct WebSocket::Session : std::enable_shared_from_this<WebSocket::Session> {
    virtual ~Session() = default;
    virtual void start() = 0;
    virtual void write(std::string payload, bool binary) = 0;
    virtual void close() = 0;

    std::shared_ptr<Link> link;
    Url url;
    std::string protocols;  // non-empty names joined by ", "
    int connectTimeout = 10;
    // No frame, pong or ping for this long ends an open connection (TIME_OUT);
    // half way through the silence a ping asks the peer to answer.
    std::chrono::steady_clock::duration idleTimeout = std::chrono::seconds(30);
    bool closed = false;    // Close has been posted
    bool errorSent = false;

    // Close is the last event to pass: it sets `closed`, and later calls are dropped, so several
    // paths may each report the end and the delegate hears it once. The lambda holds the Link, not
    // the session, and can be delivered after the session is gone.
    void emit(Event event) {
        if (closed) return;
        if (event.kind == Kind::Close) closed = true;
        std::shared_ptr<Link> target = link;
        target->scheduler->performFunctionInMainThread([target, event] {
            if (target->socket) target->socket->dispatch(event);
        });
    }
    // Sends at most one Error, then Close; once Close has been posted neither goes out.
    void fail(ErrorCode code) {
        if (!closed && !errorSent) {
            errorSent = true;
            Event e;
            e.kind = Kind::Error;
            e.error = code;
            emit(e);
        }
        emit(Event{});
    }
};

namespace {

// The stream type changes only what happens between the TCP connect and the WebSocket handshake,
// in afterConnect(); the rest is common to both kinds.
template <class Stream>
struct SessionImpl : WebSocket::Session {
    using Self = SessionImpl<Stream>;
    // The extra arguments build the stream: the io_context alone for a plain one, the io_context
    // and the TLS context for a secure one.
    template <class... Args>
    explicit SessionImpl(asio::io_context& io, Args&&... args)
        : resolver(io), timer(io), ws(std::forward<Args>(args)...) {}

    tcp::resolver resolver;
    asio::steady_timer timer;
    websocket::stream<Stream> ws;
    beast::flat_buffer buffer;
    // Payload and binary flag of each frame. The front one is being written and must stay in place
    // until its handler runs, since async_write refers to its bytes; appending to a deque does not
    // move it.
    std::deque<std::pair<std::string, bool>> writes;
    // `closeRequested` records the wish to close, `closing` that the close frame has been started,
    // which comes later when writes are still queued.
    bool open = false, writing = false, closeRequested = false, closing = false, timedOut = false;

    std::shared_ptr<Self> self() { return std::static_pointer_cast<Self>(shared_from_this()); }

    void start() override {
        auto me = self();
        // One deadline covers the lookup, the connect and the handshakes together: with 10
        // seconds, a lookup of 4 leaves 6 for the rest.
        timer.expires_after(std::chrono::seconds(connectTimeout));
        timer.async_wait([me](beast::error_code ec) {
            // cancel() normally delivers an error here, but a wait that has already expired
            // arrives without one, so the flags are tested too.
            if (ec || me->open || me->closed) return;
            // Set before the cancel and the socket close below: they make the pending step end
            // with an error, and connectFailed() then reads the flag to report TIME_OUT.
            me->timedOut = true;
            me->resolver.cancel();
            beast::error_code ignored;
            beast::get_lowest_layer(me->ws).socket().close(ignored);
        });
        resolver.async_resolve(url.host, std::to_string(url.port),
                               [me](beast::error_code ec, tcp::resolver::results_type results) {
                                   if (ec) return me->connectFailed(ec);
                                   me->connect(results);
                               });
    }

    void connectFailed(beast::error_code ec) {
        timer.cancel();
        // A connection given up on request is no failure, so the delegate gets onClose without
        // onError.
        if (closeRequested) return emit(WebSocket::Event{});
        log("websocket %s://%s:%u: %s", url.scheme.c_str(), url.host.c_str(), url.port,
            timedOut ? "timed out" : ec.message().c_str());
        fail(timedOut ? WebSocket::ErrorCode::TIME_OUT : WebSocket::ErrorCode::CONNECTION_FAILURE);
    }

    void connect(const tcp::resolver::results_type& results) {
        // The timer or close() may have run after the lookup finished but before this handler,
        // when cancelling the resolver had no effect any more.
        if (closeRequested || timedOut) return connectFailed(asio::error::operation_aborted);
        auto me = self();
        // Switches off the tcp_stream's own time-out; the session timer and later the WebSocket
        // time-out option limit the waiting instead.
        beast::get_lowest_layer(ws).expires_never();
        beast::get_lowest_layer(ws).async_connect(results, [me](beast::error_code ec, tcp::endpoint) {
            if (ec) return me->connectFailed(ec);
            me->afterConnect();
        });
    }

    void afterConnect();

    void handshake() {
        auto me = self();
        std::string protocolList = protocols;
        ws.set_option(websocket::stream_base::decorator([protocolList](websocket::request_type& req) {
            req.set(http::field::user_agent, "mossbrand");
            if (!protocolList.empty()) req.set(http::field::sec_websocket_protocol, protocolList);
        }));
        ws.read_message_max(kMaxFrameBytes);
        std::string hostHeader = url.host;
        // Url keeps IPv6 hosts without brackets, but the Host header needs them: "::1" with port
        // 8105 becomes "[::1]:8105".
        if (url.host.find(':') != std::string::npos) hostHeader = "[" + url.host + "]";
        hostHeader += ":" + std::to_string(url.port);
        // The handshake fills this object while it runs, so the handler shares ownership of it.
        auto response = std::make_shared<websocket::response_type>();
        ws.async_handshake(*response, hostHeader, url.target, [me, response](beast::error_code ec) {
            if (ec) return me->connectFailed(ec);
            me->timer.cancel();
            if (me->closeRequested || me->timedOut) {
                me->closeRequested = true;
                me->open = true;
                return me->close();
            }
            me->open = true;
            // A peer that goes quiet but keeps the TCP connection (a vanished host, a dropped
            // network) is found by the keep-alive pings: it must answer within the idle time-out.
            websocket::stream_base::timeout opt{kCloseHandshakeTimeout, me->idleTimeout, true};
            me->ws.set_option(opt);
            WebSocket::Event e;
            e.kind = Kind::Open;
            e.payload = std::string((*response)[http::field::sec_websocket_protocol]);
            // Posted before the first read starts, so the Open event is queued ahead of any
            // Message.
            me->emit(e);
            me->read();
        });
    }

    // Each completed read delivers one whole message and starts the next, so one read is pending
    // at a time. Beast also handles incoming pings, pongs and close frames inside this operation,
    // which is why it must stay pending while the connection is open.
    void read() {
        auto me = self();
        ws.async_read(buffer, [me](beast::error_code ec, size_t) {
            if (ec) return me->readFailed(ec);
            WebSocket::Event e;
            e.kind = Kind::Message;
            e.binary = !me->ws.got_text();
            e.payload = beast::buffers_to_string(me->buffer.data());
            // async_read appends to the buffer; without this the next message would begin with the
            // bytes of this one.
            me->buffer.consume(me->buffer.size());
            me->emit(std::move(e));
            me->read();
        });
    }

    void readFailed(beast::error_code ec) {
        // From here on write() drops its frames, and close() no longer tries a close handshake.
        open = false;
        // `closed` means the close handshake was completed, whichever side began it. Once this
        // side has asked to close, any other error counts as a normal end too and raises no
        // onError.
        if (ec == websocket::error::closed || closing || closeRequested) return emit(WebSocket::Event{});
        const bool silent = ec == beast::error::timeout;
        if (silent)
            log("websocket %s:%u: no frame or pong for %.1f s; connection timed out", url.host.c_str(), url.port,
                std::chrono::duration<double>(idleTimeout).count());
        else
            log("websocket %s:%u: connection lost: %s", url.host.c_str(), url.port, ec.message().c_str());
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        fail(silent ? WebSocket::ErrorCode::TIME_OUT : WebSocket::ErrorCode::UNKNOWN);
    }

    // A stream allows one write at a time, so a frame that arrives during a write waits in the
    // queue until writeNext() reaches it.
    void write(std::string payload, bool binary) override {
        if (!open || closeRequested) return;
        writes.emplace_back(std::move(payload), binary);
        if (!writing) writeNext();
    }

    // Frames accepted before a close go out ahead of the close frame unless a write fails. With
    // two queued, close() returns early because `writing` is set; the handler of the second write
    // finds the queue empty and starts the close.
    void writeNext() {
        if (writes.empty()) {
            writing = false;
            if (closeRequested) close();
            return;
        }
        writing = true;
        auto me = self();
        // The text or binary mode belongs to the stream, so it is set again for each frame.
        ws.text(!writes.front().second);
        ws.async_write(asio::buffer(writes.front().first), [me](beast::error_code ec, size_t) {
            me->writes.pop_front();
            if (ec) {
                me->writes.clear();
                me->writing = false;
                return;  // the read side reports the broken link
            }
            me->writeNext();
        });
    }

    // May run more than once, from the main thread's post and again from writeNext(); `closing`
    // lets async_close start only once.
    void close() override {
        closeRequested = true;
        if (!open) {
            // Still connecting: abandon the attempt; its handler posts the close.
            resolver.cancel();
            beast::error_code ignored;
            beast::get_lowest_layer(ws).socket().close(ignored);
            return;
        }
        if (writing || closing) return;  // the last write completes the close
        closing = true;
        auto me = self();
        ws.async_close(websocket::close_code::normal, [me](beast::error_code) {
            // The pending read ends with `closed` (or an error) and posts the close.
            beast::error_code ignored;
            if (!me->ws.is_open()) beast::get_lowest_layer(me->ws).socket().close(ignored);
        });
    }
};

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

template <>
void SessionImpl<PlainStream>::afterConnect() {
    handshake();
}

template <>
void SessionImpl<TlsStream>::afterConnect() {
    auto me = self();
    // The server name has to be set before the TLS handshake, as a server with several hosts picks
    // its certificate by it.
    if (!SSL_set_tlsext_host_name(ws.next_layer().native_handle(), url.host.c_str()))
        return connectFailed(beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
    // verify_peer, set in init(), checks the certificate chain; this callback adds the check that
    // the certificate was issued for this host.
    ws.next_layer().set_verify_callback(asio::ssl::host_name_verification(url.host));
    ws.next_layer().async_handshake(asio::ssl::stream_base::client, [me](beast::error_code ec) {
        if (ec) return me->connectFailed(ec);
        me->handshake();
    });
}

struct TlsSession : SessionImpl<TlsStream> {
    // The base is built before `ctx`, so the context is used before the pointer is moved from.
    TlsSession(asio::io_context& io, std::shared_ptr<asio::ssl::context> context)
        : SessionImpl<TlsStream>(io, io, *context), ctx(std::move(context)) {}
    std::shared_ptr<asio::ssl::context> ctx;
};

}  // namespace

WebSocket::WebSocket() = default;

WebSocket::~WebSocket() {
    // Turns events already queued for this socket into no-ops; the posted lambda below keeps the
    // session alive until its close() has run.
    if (_link) _link->socket = nullptr;
    if (auto session = _session.lock()) {
        if (Service* service = Service::peek()) asio::post(service->io(), [session] { session->close(); });
    }
}

// Every step that can refuse comes before the members are set, so after a refusal init() may be
// called again. After a success it may not: `_started` is never reset, and an object serves one
// connection.
bool WebSocket::init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols,
                     const std::string& caFilePath) {
    if (_started) {
        log("websocket: init called twice for %s", _url.c_str());
        return false;
    }
    Url parsed;
    std::string error;
    if (!Url::parse(url, parsed, &error) || (parsed.scheme != "ws" && parsed.scheme != "wss")) {
        log("websocket: refused \"%s\": %s", url.c_str(), error.empty() ? "not a ws or wss address" : error.c_str());
        return false;
    }
    // The names "chat", "" and "v2" give "chat, v2".
    std::string protocolList;
    if (protocols) {
        for (const std::string& p : *protocols) {
            if (p.empty()) continue;
            if (!protocolList.empty()) protocolList += ", ";
            protocolList += p;
        }
    }

    Service* service = Service::get();
    std::shared_ptr<Session> session;
    if (parsed.secure()) {
        auto ctx = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
        beast::error_code ec;
        if (caFilePath.empty())
            ctx->set_default_verify_paths(ec);
        else
            ctx->load_verify_file(caFilePath, ec);
        if (ec) {
            log("websocket: cannot load trusted certificates (%s): %s", caFilePath.c_str(), ec.message().c_str());
            return false;
        }
        ctx->set_verify_mode(asio::ssl::verify_peer);
        session = std::make_shared<TlsSession>(service->io(), ctx);
    } else {
        session = std::make_shared<SessionImpl<PlainStream>>(service->io(), service->io());
    }
    _link = std::make_shared<Link>();
    _link->socket = this;
    _link->scheduler = Director::getInstance()->getScheduler();
    session->link = _link;
    session->url = parsed;
    session->protocols = protocolList;
    session->connectTimeout = ServerConfig::webSocketConnectTimeout();
    // The way through double seconds keeps fractions: 0.5 becomes 500 milliseconds.
    session->idleTimeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(ServerConfig::webSocketIdleTimeout()));
    _session = session;
    _delegate = &delegate;
    _url = url;
    _state = State::CONNECTING;
    _started = true;
    // The session must be filled in completely before this post, as the worker then reads it
    // without a lock. The lambda also keeps it alive, because the socket holds only a weak
    // pointer.
    asio::post(service->io(), [session] { session->start(); });
    return true;
}

// The state tested here is the one the main thread knows; the worker may have lost the link
// already, so Session::write() tests its own flag again.
void WebSocket::sendFrame(std::string payload, bool binary) {
    if (_state != State::OPEN) {
        log("websocket %s: not open; %zu bytes not sent", _url.c_str(), payload.size());
        return;
    }
    auto session = _session.lock();
    Service* service = Service::peek();
    if (!session || !service) return;
    asio::post(service->io(), [session, payload = std::move(payload), binary]() mutable {
        session->write(std::move(payload), binary);
    });
}

void WebSocket::send(const std::string& message) { sendFrame(message, false); }

void WebSocket::send(const unsigned char* binary, size_t length) {
    sendFrame(std::string(reinterpret_cast<const char*>(binary), length), true);
}

// CLOSING takes effect at once: sends are refused and messages still queued are dropped. A socket
// that was never started is CLOSED, so the call does nothing.
void WebSocket::close() {
    if (_state == State::CLOSING || _state == State::CLOSED) return;
    _state = State::CLOSING;
    auto session = _session.lock();
    Service* service = Service::peek();
    if (!session || !service) return;
    asio::post(service->io(), [session] { session->close(); });
}

// Each case returns right after its delegate call without touching a member, which allows the
// delegate to destroy the socket inside the callback. Keep it so when adding code.
void WebSocket::dispatch(const Event& event) {
    Delegate* delegate = _delegate;
    switch (event.kind) {
        case Kind::Open:
            // An Open that was still queued when close() was called finds CLOSING here and is not
            // reported.
            if (_state != State::CONNECTING) return;
            _state = State::OPEN;
            _protocol = event.payload;
            delegate->onOpen(this);
            return;
        case Kind::Message: {
            if (_state != State::OPEN) {
                log("websocket %s: frame after close dropped", _url.c_str());
                return;
            }
            Data data;
            // Points into the event, so the bytes are valid only during the callback; a delegate
            // that needs them longer must copy them.
            data.bytes = event.payload.data();
            data.len = event.payload.size();
            data.isBinary = event.binary;
            delegate->onMessage(this, data);
            return;
        }
        case Kind::Error:
            if (_state == State::CLOSED) return;
            delegate->onError(this, event.error);
            return;
        case Kind::Close:
            if (_state == State::CLOSED) return;
            _state = State::CLOSED;
            delegate->onClose(this);
            return;
    }
}

void WebSocket::shutdownAll() { Service::destroy(); }

}  // namespace engine::network
