/*
 * Carries requests from the main thread to one worker thread and brings the outcomes back. send
 * copies what a transfer needs into a Job, keeps the request in pending under a fresh id and wakes
 * the worker, whose loop feeds jobs to libcurl. A finished or refused exchange becomes a Result
 * queued on the scheduler, and deliver looks its id up in pending; an id no longer there means the
 * result is dropped. The worker handles ids, never an HttpRequest, and takes jobs, cancels and
 * stop under the mutex.
 */
#include "network/HttpClient.h"

#include <curl/curl.h>

#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "core/Director.h"
#include "core/Scheduler.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/ServerConfig.h"
#include "network/Url.h"

namespace engine::network {

namespace {
HttpClient* g_client = nullptr;
constexpr size_t kMaxHeaderLines = 200;

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::GET: return "GET";
        case HttpRequest::Type::POST: return "POST";
        case HttpRequest::Type::PUT: return "PUT";
        case HttpRequest::Type::DELETE: return "DELETE";
        default: return nullptr;
    }
}

// A self-contained copy of a request, so later changes to the HttpRequest on the main thread
// cannot reach the worker.
struct Job {
    uint64_t id = 0;
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::vector<std::string> headers;
    std::vector<char> body;
    long connectTimeout = 10, timeout = 30;
    size_t maxBytes = 0;
};

struct Result {
    uint64_t id = 0;
    bool ok = false;
    long code = 0;
    std::vector<char> data;
    std::vector<std::string> headers;
    std::string error;
};

// Must keep its address while the handle lives: libcurl holds raw pointers to it, its error
// buffer, its header list and its body. It is therefore heap-allocated, and only the unique_ptr
// moves.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::vector<char> data;
    std::vector<std::string> headers;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {0};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

// Gathers the body under the size limit. With maxBytes 1000 and 900 bytes held, a chunk of 100
// still fits while one of 101 stops the transfer; the flag lets finish report the limit instead of
// libcurl's write error.
size_t onBody(char* ptr, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->data.size() + n > t->job.maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->data.insert(t->data.end(), ptr, ptr + n);
    return n;
}

size_t onHeader(char* ptr, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(ptr, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // Lines past the cap, and the blank line that closes the headers, are dropped, yet the full n
    // is returned because a shorter count would abort the transfer.
    if (!line.empty() && t->headers.size() < kMaxHeaderLines) t->headers.push_back(std::move(line));
    return n;
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

struct HttpClient::Core : std::enable_shared_from_this<HttpClient::Core> {
    HttpClient* owner = nullptr;
    Scheduler* scheduler = nullptr;

    // Main thread only.
    std::unordered_map<uint64_t, HttpRequest*> pending;
    uint64_t nextId = 1;
    int connectTimeout = -1, timeout = -1;  // -1: from ServerConfig
    size_t maxBytes = 0;                    // 0: from ServerConfig
    bool running = false;

    // Shared with the worker.
    std::mutex mutex;
    std::deque<Job> jobs;
    std::vector<uint64_t> cancels;
    bool stop = false;
    CURLM* multi = nullptr;
    std::thread worker;

    void start() {
        multi = curl_multi_init();
        running = true;
        worker = std::thread([this] { run(); });
    }

    // Order matters: set stop, wake the worker out of its poll, join it, and only then clean up
    // the multi handle it was using. Clearing pending makes results already queued for the main
    // thread find no entry.
    void shutdown() {
        if (!running) return;
        running = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        curl_multi_wakeup(multi);
        worker.join();
        curl_multi_cleanup(multi);
        multi = nullptr;
        for (auto& entry : pending) entry.second->release();
        pending.clear();
    }

    // Runs on the worker, and on the main thread for refuse. The queued function holds a weak
    // pointer, so it does nothing once the core is gone.
    void post(std::shared_ptr<Result> result) {
        std::weak_ptr<Core> weak = shared_from_this();
        scheduler->performFunctionInMainThread([weak, result] {
            if (auto core = weak.lock()) core->deliver(*result);
        });
    }

    void deliver(Result& result) {
        auto it = pending.find(result.id);
        if (it == pending.end()) return;  // cancelled
        HttpRequest* request = it->second;
        // Erased before the callback runs, so the callback can send or cancel requests without
        // upsetting this lookup.
        pending.erase(it);
        if (request->isTargetGone()) {
            log("http: the target of %s is gone; response dropped", request->getUrl().c_str());
            request->release();
            return;
        }
        auto* response = new HttpResponse(request);
        response->setSucceed(result.ok);
        response->setResponseCode(result.code);
        response->setResponseData(std::move(result.data));
        response->setResponseHeaders(std::move(result.headers));
        response->setErrorBuffer(result.error);
        HttpClient* client = owner;
        // Copied because the callback may set another one on the request or destroy the client; no
        // member of the core is read after the call.
        HttpRequest::Callback callback = request->getCallback();
        request->release();
        if (callback) callback(client, response);
        // Drops the creator's reference; a callback that wants to keep the response must retain
        // it.
        response->release();
    }

    void startTransfer(std::unordered_map<CURL*, std::unique_ptr<Transfer>>& active, Job&& job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        CURL* e = t->easy = curl_easy_init();
        // Without a handle no completion message would ever come, so the failure is posted here;
        // otherwise the request would stay in pending.
        if (!e) {
            auto result = std::make_shared<Result>();
            result->id = t->job.id;
            result->error = "could not start the transfer";
            post(result);
            return;
        }
        curl_easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, t->job.connectTimeout);
        curl_easy_setopt(e, CURLOPT_TIMEOUT, t->job.timeout);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        for (const std::string& h : t->job.headers) t->headerList = curl_slist_append(t->headerList, h.c_str());
        switch (t->job.type) {
            case HttpRequest::Type::GET:
                curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
                break;
            case HttpRequest::Type::POST:
            case HttpRequest::Type::PUT:
            case HttpRequest::Type::DELETE:
                // PUT and DELETE go out as a POST with the method word replaced, so all three
                // share the body handling below.
                if (t->job.type != HttpRequest::Type::POST)
                    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, methodName(t->job.type));
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->job.body.size()));
                // libcurl does not copy these bytes; they stay valid in the Transfer's job. A null
                // pointer would make it ask a read callback for the body, hence the non-null
                // string when there is none.
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->job.body.empty() ? "" : t->job.body.data());
                // No "Expect: 100-continue" round trip for larger bodies.
                t->headerList = curl_slist_append(t->headerList, "Expect:");
                break;
            default:
                break;
        }
        if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
        curl_multi_add_handle(multi, e);
        active.emplace(e, std::move(t));
    }

    // Tests the size limit first, since going over it also shows up as a libcurl error. A 404
    // gives ok false and the error "HTTP status 404" but still carries its body; an oversized
    // reply carries none.
    void finish(Transfer& t, CURLcode code) {
        auto result = std::make_shared<Result>();
        result->id = t.job.id;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result->code);
        if (t.tooLarge) {
            result->error = "reply larger than " + std::to_string(t.job.maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            result->error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        } else if (result->code >= 400 || result->code <= 0) {
            result->error = "HTTP status " + std::to_string(result->code);
        } else {
            result->ok = true;
        }
        if (!t.tooLarge) result->data = std::move(t.data);
        result->headers = std::move(t.headers);
        post(result);
    }

    // Worker loop that drives every transfer. While it lives, the main thread's only libcurl call
    // on the multi handle is the wakeup, which may come from another thread.
    void run() {
        std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
        for (;;) {
            std::deque<Job> newJobs;
            std::vector<uint64_t> newCancels;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stop) break;
                newJobs.swap(jobs);
                newCancels.swap(cancels);
            }
            for (uint64_t id : newCancels) {
                for (auto it = active.begin(); it != active.end(); ++it) {
                    if (it->second->job.id == id) {
                        curl_multi_remove_handle(multi, it->first);
                        active.erase(it);
                        break;
                    }
                }
            }
            for (Job& job : newJobs) startTransfer(active, std::move(job));
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active.find(msg->easy_handle);
                if (it == active.end()) continue;
                // Copied first, as the message is no longer valid once its handle is removed.
                CURLcode code = msg->data.result;
                finish(*it->second, code);
                curl_multi_remove_handle(multi, it->first);
                active.erase(it);
            }
            // Waits for socket activity, a libcurl timer, a wakeup or one second. A wakeup sent
            // before the poll starts makes it return at once, so a job queued in between is not
            // delayed.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Handles leave the multi handle before their Transfers clean them up. Nothing is posted
        // for them.
        for (auto& entry : active) curl_multi_remove_handle(multi, entry.first);
        active.clear();
    }

    // Reports a refusal the way a failed transfer is reported, through pending and the queue, so
    // it can still be cancelled before its callback runs.
    void refuse(HttpRequest* request, const std::string& error) {
        uint64_t id = nextId++;
        request->retain();
        pending.emplace(id, request);
        auto result = std::make_shared<Result>();
        result->id = id;
        result->error = error;
        post(result);
    }
};

HttpClient* HttpClient::getInstance() {
    if (!g_client) {
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::atexit([] { HttpClient::destroyInstance(); });
        }
        g_client = new HttpClient();
    }
    return g_client;
}

void HttpClient::destroyInstance() {
    if (!g_client) return;
    HttpClient* client = g_client;
    g_client = nullptr;
    delete client;
}

// The core is already owned by a shared_ptr when start launches the thread, because post relies on
// shared_from_this.
HttpClient::HttpClient() : _core(std::make_shared<Core>()) {
    globalInit();
    _core->owner = this;
    _core->scheduler = Director::getInstance()->getScheduler();
    _core->start();
}

HttpClient::~HttpClient() {
    _core->shutdown();
    _core->owner = nullptr;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    Url url;
    std::string error;
    if (!Url::parse(request->getUrl(), url, &error) || (url.scheme != "http" && url.scheme != "https")) {
        if (error.empty()) error = "not an http address";
        log("http: refused \"%s\": %s", request->getUrl().c_str(), error.c_str());
        _core->refuse(request, "malformed URL: " + error);
        return;
    }
    if (!methodName(request->getRequestType())) {
        log("http: refused %s: no request method", request->getUrl().c_str());
        _core->refuse(request, "no request method");
        return;
    }
    Job job;
    job.id = _core->nextId++;
    job.url = request->getUrl();
    job.type = request->getRequestType();
    job.headers = request->getHeaders();
    job.body = request->getRequestData();
    job.connectTimeout = getTimeoutForConnect();
    job.timeout = getTimeoutForRead();
    job.maxBytes = _core->maxBytes ? _core->maxBytes : ServerConfig::httpMaxReplyBytes();
    // This reference belongs to the pending entry; deliver, cancel or shutdown gives it back.
    request->retain();
    _core->pending.emplace(job.id, request);
    {
        std::lock_guard<std::mutex> lock(_core->mutex);
        _core->jobs.push_back(std::move(job));
    }
    curl_multi_wakeup(_core->multi);
}

// Zero or a negative number goes back to the ServerConfig value: 5 is kept, while 0 is stored as
// -1 and read as unset.
void HttpClient::setTimeoutForConnect(int seconds) { _core->connectTimeout = seconds > 0 ? seconds : -1; }
int HttpClient::getTimeoutForConnect() const {
    return _core->connectTimeout > 0 ? _core->connectTimeout : ServerConfig::httpConnectTimeout();
}
void HttpClient::setTimeoutForRead(int seconds) { _core->timeout = seconds > 0 ? seconds : -1; }
int HttpClient::getTimeoutForRead() const {
    return _core->timeout > 0 ? _core->timeout : ServerConfig::httpTimeout();
}
void HttpClient::setMaxResponseSize(size_t bytes) { _core->maxBytes = bytes; }

// Removing the pending entry makes deliver drop a result already on its way; the id then tells the
// worker to abandon the transfer if it is active.
void HttpClient::cancel(HttpRequest* request) {
    for (auto it = _core->pending.begin(); it != _core->pending.end(); ++it) {
        if (it->second != request) continue;
        uint64_t id = it->first;
        it->second->release();
        _core->pending.erase(it);
        {
            std::lock_guard<std::mutex> lock(_core->mutex);
            _core->cancels.push_back(id);
        }
        curl_multi_wakeup(_core->multi);
        return;
    }
}

void HttpClient::cancelAllForTarget(const Ref* target) {
    // A null target must not match, since getTarget is also null for requests sent without one.
    if (!target) return;
    // Collected first because cancel erases from pending, which would break an iteration over it.
    std::vector<HttpRequest*> doomed;
    for (auto& entry : _core->pending)
        if (entry.second->getTarget() == target) doomed.push_back(entry.second);
    for (HttpRequest* request : doomed) cancel(request);
}

size_t HttpClient::pendingRequests() const { return _core->pending.size(); }

}  // namespace engine::network
