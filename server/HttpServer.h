// HttpServer: an HTTP/1.1 server (Boost.Beast) that speaks the game server's
// protocol: form POSTs to "/<api>/<method>/" and plain routes ("GET /time").
//
// Replies come from, in order: intercept() (a subclass may take a request
// over: tests script and hold replies there), a route for the exact method
// and path, a route for the longest prefix of the path (REST paths such as
// "/api/users/<id>"), a game method registered for the api path (its form
// already decoded), else {"error":"not found"} with status 404. A game
// method registered with apiMethodLater answers through its Responder when
// its work is done (on a thread of its own, such as the password hashing).
//
// Bad requests get {"error": ...} with status 200, the form the game reads,
// and one log line each: an unknown game method, a form with a broken
// percent escape or a text that is no UTF-8 or holds a NUL, a body over
// bodyLimit (the connection then closes). A handler refuses a request the
// same way with HttpReply::refuse. Log lines name the method, the path and
// the client, never a body.
//
// Connections are kept alive between requests and closed after 60 s of
// silence. Each connection's handlers run on its own strand; handlers of
// different connections may run at once on the io threads, so routes and
// methods must be safe to call concurrently.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "server/Listener.h"
#include "server/Wire.h"

namespace server {

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string target;  // as received, query included
    std::string path;    // target without the query
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    Form form;            // the decoded fields of a urlencoded body (empty when it is none or broken)
    std::string peer;     // "address:port" of the client
    std::string address;  // the client's address alone
};

// True for an address of this machine's loopback (127.0.0.0/8, ::1, and IPv4 on loopback as ::ffff:127.x).
bool isLoopbackAddress(const std::string& address);
// Whether `request` may use an admin route: with no `adminToken` set, only from the loopback address; with
// one, only when it carries "Authorization: Bearer <token>" (from anywhere, loopback included, so that a
// proxy on the same machine does not open the route to everyone behind it).
bool isAdminRequest(const HttpRequest& request, const std::string& adminToken);

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Why the request was refused, for the log; empty for a normal answer.
    std::string refusal = {};

    static HttpReply json(const std::string& body, int status = 200) { return {status, body}; }
    static HttpReply text(const std::string& body, int status = 200) { return {status, body, "text/plain"}; }
    // {"error": text}: an answer the game shows, such as "same name exist".
    static HttpReply error(const std::string& text);
    // {"error": text} for a bad request, logged with `why`.
    static HttpReply refuse(const std::string& text, const std::string& why);
};

struct HttpSession;

// Answers one request, now or later, from any thread. The answer is logged
// as it goes: a refusal always, any other answer in verbose mode.
class Responder {
public:
    void send(HttpReply reply) const;
    // Ends the connection without an answer.
    void close() const;

private:
    friend class HttpServer;
    friend struct HttpSession;
    struct Context {
        std::string method, path, peer;
    };
    Responder(std::shared_ptr<HttpSession> session, std::shared_ptr<const Context> context)
        : _session(std::move(session)), _context(std::move(context)) {}
    std::shared_ptr<HttpSession> _session;
    std::shared_ptr<const Context> _context;
};

class HttpServer : public Listener {
public:
    using Route = std::function<HttpReply(const HttpRequest&)>;
    using Method = std::function<HttpReply(const Form& form, const HttpRequest&)>;
    // A method that answers later, through the responder, from whatever thread its work ends on.
    using LaterMethod = std::function<void(const Form& form, const HttpRequest&, const Responder&)>;
    static constexpr size_t kDefaultBodyLimit = 1u << 20;

    // `apiName` is the first path segment of game methods.
    explicit HttpServer(const std::string& apiName = "mb", unsigned threads = 1);
    ~HttpServer() override;

    void route(const std::string& method, const std::string& path, Route handler);
    // A route for every path that starts with `prefix` and goes on past it; the handler reads the rest
    // of request.path.
    void routePrefix(const std::string& method, const std::string& prefix, Route handler);
    void apiMethod(const std::string& name, Method handler);
    void apiMethodLater(const std::string& name, LaterMethod handler);
    // The largest request body taken (bytes); larger ones are refused unread.
    void setBodyLimit(size_t bytes) { _bodyLimit = bytes; }
    size_t bodyLimit() const { return _bodyLimit; }

    // Answers with the routes and methods, without intercept (used by subclasses that intercept).
    void answer(const HttpRequest& request, const Responder& responder) const;

protected:
    // True when the subclass has taken the request over (it answers through `responder`).
    virtual bool intercept(const HttpRequest& request, const Responder& responder) { return false; }

    void onSocket(boost::asio::ip::tcp::socket socket) override;
    void onStop() override;

private:
    friend struct HttpSession;
    void dispatch(HttpRequest request, const Responder& responder);

    const std::string _apiPrefix;
    size_t _bodyLimit = kDefaultBodyLimit;
    mutable std::shared_mutex _routesMutex;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const Route>> _routes;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const Route>> _prefixRoutes;
    struct GameMethod {
        Method now;
        LaterMethod later;
    };
    std::map<std::string, std::shared_ptr<const GameMethod>> _methods;
    std::mutex _sessionsMutex;
    std::vector<std::weak_ptr<HttpSession>> _sessions;
};

}  // namespace server
