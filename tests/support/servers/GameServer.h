// GameServer: a local game server speaking the game's HTTP protocol: form
// POSTs to "/<api>/<method>/" and root GETs ("/time", "/checkVersion", ...),
// JSON or plain-text replies.
//
// Replies come from, in order: a scripted reply queued for the path (tests:
// `script`), a route for the exact method and path (`route`), a game method
// registered for the api path (`apiMethod`, the form already decoded), and
// otherwise 404 for unknown paths or {"error":"unknown method"} for unknown
// game methods. Adding a default request is one `apiMethod` call; the
// default account and record methods are PlayerRecords'.
// A scripted reply may be held until the test releases it, which makes slow
// replies and out-of-order answers exact without timing.
// Every request is recorded. All routes run on the server thread.
#pragma once
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "servers/LoopbackServer.h"
#include "servers/PlayerRecords.h"

namespace loopback {

struct HttpExchange {
    std::string method;  // "GET", "POST", ...
    std::string target;  // as received, query included
    std::string path;    // target without the query
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::map<std::string, std::string> form;  // decoded form fields of a urlencoded body
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Not answered until release(path) (or the server stops).
    bool hold = false;
    // Closes the connection without any answer.
    bool drop = false;

    static HttpReply json(const std::string& body, int status = 200) { return {status, body}; }
    static HttpReply text(const std::string& body, int status = 200) { return {status, body, "text/plain"}; }
};

class GameServer : public LoopbackServer {
public:
    using Route = std::function<HttpReply(const HttpExchange&)>;
    using FormMethod = std::function<HttpReply(const std::map<std::string, std::string>& form, const HttpExchange&)>;

    // `apiName` is the first path segment of game methods.
    explicit GameServer(const std::string& apiName = "mb");
    ~GameServer() override;

    void route(const std::string& method, const std::string& path, Route handler);
    void apiMethod(const std::string& name, FormMethod handler);
    // The next request for `path` gets `reply` (queued, oldest first).
    void script(const std::string& path, HttpReply reply);
    // Answers the requests held for `path`; returns how many there were.
    size_t release(const std::string& path);
    size_t heldCount(const std::string& path) const;

    // The default player records (registration, saves, record queries).
    PlayerRecords& players() { return _players; }

    std::vector<HttpExchange> requests() const;
    std::vector<HttpExchange> requestsFor(const std::string& path) const;

    // The server's clock (default: the real time); "/time" and "/checkVersion" use it.
    void setClock(std::function<std::time_t()> clock);
    std::time_t now() const;
    // YYYY-MM-DD HH:MM:SS in UTC.
    static std::string timeText(std::time_t t);
    static std::map<std::string, std::string> parseForm(const std::string& body);
    static std::string percentDecode(const std::string& text);

    struct Session;
    struct Held;

protected:
    void onSocket(boost::asio::ip::tcp::socket socket) override;
    void onStop() override;

private:
    friend struct Session;
    // Decides the reply; `held` when the reply waits for release.
    HttpReply handle(HttpExchange exchange, const std::shared_ptr<Session>& session, bool& held);
    void installDefaults();

    const std::string _apiName;
    mutable std::mutex _mutex;
    std::map<std::pair<std::string, std::string>, Route> _routes;
    std::map<std::string, FormMethod> _apiMethods;
    std::map<std::string, std::vector<HttpReply>> _scripts;
    std::map<std::string, std::vector<std::pair<std::shared_ptr<Session>, HttpReply>>> _held;  // kept open until released
    std::vector<HttpExchange> _requests;
    std::vector<std::weak_ptr<Session>> _sessions;
    std::function<std::time_t()> _clock;
    PlayerRecords _players;
};

}  // namespace loopback
