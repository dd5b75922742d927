/*
 * Lets a test script the game server's replies: intercept sees a request first, records it and
 * looks for a queued reply. That reply is sent at once, passed over for the server's own answer,
 * or parked with its responder until release. Scripts, parked requests and the record share one
 * mutex, which is not held while a reply is sent.
 */
#include "servers/GameServer.h"

#include <cstdio>
#include <cstdlib>

namespace loopback {

namespace {
std::shared_ptr<server::PlayerStore> memoryStore() {
    std::string error;
    auto store = server::PlayerStore::open(server::Database::kInMemory, error);
    if (!store) {
        std::fprintf(stderr, "loopback game server: no store in memory: %s\n", error.c_str());
        std::abort();
    }
    return store;
}
}  // namespace

GameServer::GameServer(const std::string& apiName, const server::Settings& settings)
    : server::GameServer(memoryStore(), 2, apiName, settings) {}

GameServer::~GameServer() { stop(); }

// True means the request was answered or parked here; false leaves it to the real server.
bool GameServer::intercept(const server::HttpRequest& request, const server::Responder& responder) {
    std::unique_lock<std::mutex> lock(_testMutex);
    _requests.push_back(request);
    auto scripted = _scripts.find(request.path);
    if (scripted == _scripts.end() || scripted->second.empty()) return false;
    // Copied, since the erase on the next line would leave a reference dangling.
    HttpReply reply = scripted->second.front();
    scripted->second.erase(scripted->second.begin());
    if (reply.hold) {
        _held[request.path].push_back(Held{responder, reply, request});
        return true;
    }
    if (reply.own) return false;
    lock.unlock();
    this->reply(Held{responder, reply, request});
    return true;
}

void GameServer::reply(const Held& held) const {
    if (held.reply.drop)
        held.responder.close();
    else if (held.reply.own)
        server::GameServer::answer(held.request, held.responder);
    else
        held.responder.send(held.reply);
}

void GameServer::onStop() {
    // The parked responders move to a local, so they are destroyed unanswered, after the base's
    // onStop and without the mutex held.
    decltype(_held) held;
    {
        std::lock_guard<std::mutex> lock(_testMutex);
        held.swap(_held);
    }
    server::GameServer::onStop();
}

void GameServer::script(const std::string& path, HttpReply reply) {
    std::lock_guard<std::mutex> lock(_testMutex);
    _scripts[path].push_back(std::move(reply));
}

// Takes the whole batch out first: a request arriving during the replies is parked anew and waits
// for the next release. Replies go out oldest first.
size_t GameServer::release(const std::string& path) {
    std::vector<Held> held;
    {
        std::lock_guard<std::mutex> lock(_testMutex);
        auto it = _held.find(path);
        if (it == _held.end()) return 0;
        held.swap(it->second);
        _held.erase(it);
    }
    for (const Held& one : held) reply(one);
    return held.size();
}

size_t GameServer::heldCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_testMutex);
    auto it = _held.find(path);
    return it == _held.end() ? 0 : it->second.size();
}

std::vector<HttpExchange> GameServer::requests() const {
    std::lock_guard<std::mutex> lock(_testMutex);
    return _requests;
}

std::vector<HttpExchange> GameServer::requestsFor(const std::string& path) const {
    std::vector<HttpExchange> out;
    for (const HttpExchange& e : requests())
        if (e.path == path) out.push_back(e);
    return out;
}

}  // namespace loopback
