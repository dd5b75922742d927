// loopback::GameServer: the real game server (server/GameServer.h) with a
// store in memory, on an ephemeral port of 127.0.0.1, plus what tests need
// to steer it:
//   script(path, reply)  the next request for `path` gets `reply` (queued,
//                        oldest first) instead of the server's own answer;
//                        a reply may be held until release(path), or drop
//                        the connection without an answer; heldOwnAnswer()
//                        holds the server's own answer instead;
//   requests()           every request received, in order.
// Everything else (routes, game methods, players(), setClock, the settings
// and their limits) is the real server's.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/GameServer.h"

namespace loopback {

using HttpExchange = server::HttpRequest;
using PlayerRecords = server::PlayerStore;

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Not answered until release(path) (or the server stops).
    bool hold = false;
    // Closes the connection without any answer.
    bool drop = false;
    // The server's own answer (routes and game methods, worked out on release) in place of this reply's.
    bool own = false;

    static HttpReply json(const std::string& body, int status = 200) { return {status, body}; }
    static HttpReply text(const std::string& body, int status = 200) { return {status, body, "text/plain"}; }
    // The real answer, held until release(path): the request is seen in flight, then handled as usual.
    static HttpReply heldOwnAnswer() {
        HttpReply reply;
        reply.hold = true;
        reply.own = true;
        return reply;
    }
    operator server::HttpReply() const { return server::HttpReply{status, body, contentType}; }
};

class GameServer : public server::GameServer {
public:
    explicit GameServer(const std::string& apiName = "mb", const server::Settings& settings = {});
    ~GameServer() override;

    void script(const std::string& path, HttpReply reply);
    // Answers the requests held for `path`; returns how many there were.
    size_t release(const std::string& path);
    size_t heldCount(const std::string& path) const;

    std::vector<HttpExchange> requests() const;
    std::vector<HttpExchange> requestsFor(const std::string& path) const;

protected:
    bool intercept(const server::HttpRequest& request, const server::Responder& responder) override;
    void onStop() override;

private:
    struct Held {
        server::Responder responder;
        HttpReply reply;
        server::HttpRequest request;
    };
    void reply(const Held& held) const;

    mutable std::mutex _testMutex;
    std::map<std::string, std::vector<HttpReply>> _scripts;
    std::map<std::string, std::vector<Held>> _held;
    std::vector<HttpExchange> _requests;
};

}  // namespace loopback
