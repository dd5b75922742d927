// HttpClient: sends HttpRequests without blocking the caller. One worker
// thread drives libcurl's multi interface for every request in flight; each
// finished exchange is handed back to the main thread through the Director's
// scheduler queue, where the request's callback runs. Replies may come in any
// order.
//
// Time-outs come from ServerConfig (10 s to connect, 30 s for the whole
// exchange by default) unless set here. A POST without a Content-Type header
// goes out as application/x-www-form-urlencoded.
//
// Lifetime: a response is dropped without any call when its request was
// cancelled, its target is gone, or the client was shut down
// (destroyInstance, also run at exit) before the main thread got to it. The
// next getInstance after a shutdown starts a fresh client.
#pragma once
#include <cstddef>
#include <memory>

namespace engine {
class Ref;
}

namespace engine::network {

class HttpRequest;

class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker, aborts every exchange in flight and drops their
    // responses. Safe to call at any time on the main thread.
    static void destroyInstance();

    // Takes a reference to the request until its callback has run (or it was dropped).
    void send(HttpRequest* request);

    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    // Whole exchange, connection included.
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    void setMaxResponseSize(size_t bytes);

    // Forgets the request: no callback will run for it.
    void cancel(HttpRequest* request);
    // Forgets every request whose target is `target`.
    void cancelAllForTarget(const Ref* target);
    // Requests sent whose callback has not run yet (main thread).
    size_t pendingRequests() const;

    struct Core;

private:
    HttpClient();
    ~HttpClient();
    std::shared_ptr<Core> _core;
};

}  // namespace engine::network
