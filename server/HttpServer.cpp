/*
 * Runs each accepted socket as an HttpSession, which reads a request, hands it to dispatch() and
 * reads the next one only after the answer is written. A request is offered to intercept() first,
 * then to an exact route, the longest matching prefix route and last a game method. Handlers
 * answer through a Responder, from whichever thread they like, since it moves the work to the
 * session's executor. Pending operations and Responders keep a session alive; the server holds
 * weak pointers, just enough to close what is open when it stops.
 */
#include "server/HttpServer.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <chrono>
#include <optional>

#include <openssl/crypto.h>

#include "server/Log.h"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {
constexpr auto kIdleTimeout = std::chrono::seconds(60);
constexpr auto kWriteTimeout = std::chrono::seconds(30);
// After refusing a body unread, how long the rest of it is read and dropped so the client sees the answer.
constexpr auto kDrainTimeout = std::chrono::seconds(5);
constexpr unsigned kHeaderLimit = 16u << 10;
}  // namespace

bool isLoopbackAddress(const std::string& address) {
    boost::system::error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    // Text that is no address counts as remote. That covers the empty address of a session whose
    // peer could not be read.
    if (ec) return false;
    // On a dual-stack socket an IPv4 client appears as an IPv4-mapped IPv6 address; it is
    // unwrapped so that the IPv4 loopback range is recognized.
    if (ip.is_v6() && ip.to_v6().is_v4_mapped()) ip = asio::ip::make_address_v4(asio::ip::v4_mapped, ip.to_v6());
    return ip.is_loopback();
}

bool isAdminRequest(const HttpRequest& request, const std::string& adminToken) {
    // With no token set, being on this machine is what admits a request. Once a token is set the
    // address no longer counts, and local requests need the header too.
    if (adminToken.empty()) return isLoopbackAddress(request.address);
    auto header = request.headers.find("authorization");
    if (header == request.headers.end()) return false;
    const std::string expected = "Bearer " + adminToken;
    // The sizes must match first, because CRYPTO_memcmp reads expected.size() bytes from both
    // sides. Its time does not depend on where the bytes differ.
    return header->second.size() == expected.size() &&
           CRYPTO_memcmp(header->second.data(), expected.data(), expected.size()) == 0;
}

HttpReply HttpReply::error(const std::string& text) { return json("{\"error\":" + jsonText(text) + "}"); }

// The client gets `text` alone; `why` travels in the reply for the log line of Responder::send.
HttpReply HttpReply::refuse(const std::string& text, const std::string& why) {
    HttpReply reply = error(text);
    reply.refusal = why;
    return reply;
}

// One connection from accept to close. It must be owned by a shared_ptr before read() is called,
// since its operations use shared_from_this(); so the constructor starts nothing. `server` is a
// plain pointer and has to outlive the session's work.
struct HttpSession : std::enable_shared_from_this<HttpSession> {
    HttpSession(HttpServer* owner, tcp::socket socket) : server(owner), stream(std::move(socket)) {
        boost::system::error_code ec;
        auto endpoint = stream.socket().remote_endpoint(ec);
        if (!ec) {
            address = endpoint.address().to_string();
            peer = address + ":" + std::to_string(endpoint.port());
        }
    }

    HttpServer* server;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::string peer, address;
    bool keepAlive = false;
    // HTTP/1.1 in Beast's form, major * 10 + minor; it serves for a refusal sent before any
    // request was read whole.
    unsigned version = 11;
    bool answered = false;  // one answer per request, however many responders try

    void read() {
        // A parser handles one message, so each request gets a new one. The buffer stays, as it
        // may already hold the start of the next request.
        parser.emplace();
        parser->header_limit(kHeaderLimit);
        parser->body_limit(server->bodyLimit());
        answered = false;
        // Set once for header and body together, and it includes the idle wait between requests:
        // all of it has to fit in the 60 seconds.
        stream.expires_after(kIdleTimeout);
        auto me = shared_from_this();
        http::async_read_header(stream, buffer, *parser, [me](beast::error_code ec, size_t) {
            // The parser measures a declared length against the limit already.
            if (ec == http::error::body_limit) return me->refuseTooLarge();
            if (ec) return me->shut();
            http::async_read(me->stream, me->buffer, *me->parser, [me](beast::error_code ec2, size_t) {
                if (ec2 == http::error::body_limit) return me->refuseTooLarge();
                if (ec2) return me->shut();
                me->onRequest();
            });
        });
    }

    void onRequest() {
        // The handler may take its time, as one waiting for the hash threads does; respond() sets
        // a new limit for the write.
        stream.expires_never();
        auto req = parser->release();
        keepAlive = req.keep_alive();
        version = req.version();
        HttpRequest request;
        request.method = std::string(req.method_string());
        request.target = std::string(req.target());
        // "/time?x=1" gives "/time". Without a "?" find returns npos and substr keeps the whole
        // target.
        request.path = request.target.substr(0, request.target.find('?'));
        for (const auto& field : req) {
            std::string name(field.name_string());
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Names are lower-cased for lookups such as "authorization"; of several fields with
            // one name the last value stays.
            request.headers[name] = std::string(field.value());
        }
        request.body = std::move(req.body());
        auto type = request.headers.find("content-type");
        // Only the start is compared, so a parameter such as "; charset=UTF-8" may follow. A
        // broken form leaves request.form as it was; answer() parses the body of a game method
        // again and refuses it there.
        if (type != request.headers.end() && type->second.find("application/x-www-form-urlencoded") == 0) {
            if (auto form = parseForm(request.body)) request.form = std::move(*form);
        }
        request.peer = peer;
        request.address = address;
        // Made before the request is moved away, because the log lines of the Responder need these
        // texts later.
        auto context = std::make_shared<const Responder::Context>(Responder::Context{request.method, request.path, peer});
        server->dispatch(std::move(request), Responder(shared_from_this(), std::move(context)));
    }

    void respond(const HttpReply& reply) {
        // The first answer wins. A second one would overlap the write in progress on the same
        // stream.
        if (answered) return;
        answered = true;
        // Shared with the completion handler, because async_write refers to the message until it
        // is done.
        auto res = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(reply.status),
                                                                         version);
        res->set(http::field::server, "mossbrand-server");
        res->set(http::field::content_type, reply.contentType);
        res->keep_alive(keepAlive);
        res->body() = reply.body;
        // Sets the Content-Length from the body, so it has to come after the body is filled.
        res->prepare_payload();
        stream.expires_after(kWriteTimeout);
        auto me = shared_from_this();
        http::async_write(stream, *res, [me, res](beast::error_code ec, size_t) {
            if (ec) return me->shut();
            if (!me->keepAlive) return me->drainAndClose();
            me->read();
        });
    }

    void refuseTooLarge() {
        log::info("refused a request from %s: its body is over %zu bytes", peer.c_str(), server->bodyLimit());
        // The rest of the body is still unread and would be taken for the next request, so the
        // connection cannot be reused.
        keepAlive = false;
        respond(HttpReply::error("request too large"));
    }

    // Ends a connection that will take no more requests: our side first, then
    // whatever the client still sends is read and dropped, so a client still
    // writing its body reads the answer instead of a reset.
    void drainAndClose() {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        // Set once and not renewed by drain(), so a client that goes on sending is cut off after 5
        // seconds.
        stream.expires_after(kDrainTimeout);
        drain();
    }

    void drain() {
        auto me = shared_from_this();
        auto scratch = std::make_shared<std::array<char, 16384>>();
        stream.async_read_some(asio::buffer(*scratch), [me, scratch](beast::error_code ec, size_t) {
            if (ec) return me->shut();
            me->drain();
        });
    }

    void shut() {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.socket().close(ignored);
    }
};

void Responder::send(HttpReply reply) const {
    if (!reply.refusal.empty())
        log::info("refused %s %s from %s: %s", _context->method.c_str(), _context->path.c_str(),
                  _context->peer.c_str(), reply.refusal.c_str());
    else
        log::verbose("%s %s from %s: %d", _context->method.c_str(), _context->path.c_str(), _context->peer.c_str(),
                     reply.status);
    auto session = _session;
    // Runs at once when already on the session's executor and is queued there otherwise, so
    // `answered` and the stream are not touched from two threads.
    asio::dispatch(session->stream.get_executor(), [session, reply = std::move(reply)] { session->respond(reply); });
}

void Responder::close() const {
    auto session = _session;
    asio::dispatch(session->stream.get_executor(), [session] {
        // Marked as answered so that a send() arriving later does not write to the closed socket.
        session->answered = true;
        session->shut();
    });
}

HttpServer::HttpServer(const std::string& apiName, unsigned threads)
    : Listener(threads), _apiPrefix("/" + apiName + "/") {}

HttpServer::~HttpServer() { stop(); }

void HttpServer::route(const std::string& method, const std::string& path, Route handler) {
    std::unique_lock<std::shared_mutex> lock(_routesMutex);
    // Replaces an earlier handler of the same method and path. answer() holds its own shared_ptr,
    // so a replaced handler can still finish.
    _routes[{method, path}] = std::make_shared<const Route>(std::move(handler));
}

void HttpServer::routePrefix(const std::string& method, const std::string& prefix, Route handler) {
    std::unique_lock<std::shared_mutex> lock(_routesMutex);
    _prefixRoutes[{method, prefix}] = std::make_shared<const Route>(std::move(handler));
}

void HttpServer::apiMethod(const std::string& name, Method handler) {
    std::unique_lock<std::shared_mutex> lock(_routesMutex);
    // A GameMethod has either `now` or `later` set; answer() tests `later` to choose.
    _methods[name] = std::make_shared<const GameMethod>(GameMethod{std::move(handler), nullptr});
}

void HttpServer::apiMethodLater(const std::string& name, LaterMethod handler) {
    std::unique_lock<std::shared_mutex> lock(_routesMutex);
    _methods[name] = std::make_shared<const GameMethod>(GameMethod{nullptr, std::move(handler)});
}

void HttpServer::answer(const HttpRequest& request, const Responder& responder) const {
    std::shared_ptr<const Route> route, prefixRoute;
    std::shared_ptr<const GameMethod> method;
    const bool isApi = request.method == "POST" && request.path.compare(0, _apiPrefix.size(), _apiPrefix) == 0;
    std::string name;
    {
        std::shared_lock<std::shared_mutex> lock(_routesMutex);
        auto r = _routes.find({request.method, request.path});
        if (r != _routes.end()) route = r->second;
        size_t longest = 0;
        for (const auto& [key, handler] : _prefixRoutes) {
            const std::string& prefix = key.second;
            if (route || key.first != request.method || prefix.size() <= longest) continue;
            // The path must be longer than the prefix: with "/a/" and "/a/b/", the path "/a/b/c"
            // goes to "/a/b/", while "/a/" itself matches neither.
            if (request.path.size() > prefix.size() && request.path.compare(0, prefix.size(), prefix) == 0) {
                longest = prefix.size();
                prefixRoute = handler;
            }
        }
        if (!route) route = prefixRoute;
        if (!route && isApi) {
            name = request.path.substr(_apiPrefix.size());
            // One trailing slash is forgiven: with the prefix "/mb/", "/mb/login/" looks up
            // "login".
            if (!name.empty() && name.back() == '/') name.pop_back();
            auto m = _methods.find(name);
            if (m != _methods.end()) method = m->second;
        }
    }
    // The lock is released by now, so a slow handler does not hold up route() and the other
    // registrations.
    if (route) return responder.send((*route)(request));
    if (!isApi) return responder.send(HttpReply::json("{\"error\":\"not found\"}", 404));
    if (!method) return responder.send(HttpReply::refuse("unknown method", "no game method \"" + name + "\""));
    auto form = parseForm(request.body);
    if (!form) return responder.send(HttpReply::refuse("bad form", "broken percent escape in the form"));
    // This check covers game methods only; handlers set with route() or routePrefix() get the
    // request before it.
    for (const auto& [key, value] : *form)
        if (!isCleanText(key) || !isCleanText(value))
            return responder.send(HttpReply::refuse("bad text", "a field is no UTF-8 text or holds a NUL"));
    if (method->later) return method->later(*form, request, responder);
    responder.send(method->now(*form, request));
}

void HttpServer::dispatch(HttpRequest request, const Responder& responder) {
    // True means that intercept() has taken the request over, answer included.
    if (intercept(request, responder)) return;
    answer(request, responder);
}

void HttpServer::onSocket(tcp::socket socket) {
    auto session = std::make_shared<HttpSession>(this, std::move(socket));
    {
        std::lock_guard<std::mutex> lock(_sessionsMutex);
        // Ended sessions leave expired entries behind. They are swept out only from 64 entries on,
        // so a short list costs no scan.
        if (_sessions.size() >= 64) {
            std::erase_if(_sessions, [](const std::weak_ptr<HttpSession>& s) { return s.expired(); });
        }
        _sessions.push_back(session);
    }
    session->read();
}

void HttpServer::onStop() {
    std::vector<std::weak_ptr<HttpSession>> sessions;
    {
        std::lock_guard<std::mutex> lock(_sessionsMutex);
        // Swapped out so that the sessions are shut without the lock held; those already gone give
        // null from lock() and are skipped.
        sessions.swap(_sessions);
    }
    for (auto& weak : sessions)
        if (auto s = weak.lock()) s->shut();
}

}  // namespace server
