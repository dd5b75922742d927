/*
 * Runs HttpClient against a GameServer on the loopback address and checks what reaches the
 * response callbacks. A test scripts a reply for a path, sends a request whose callback fills an
 * Outcome on the test's stack, then pumps frames until that Outcome is done. Replies scripted as
 * held wait at the server until released, which fixes the order of events without sleeping. The
 * client is a singleton, so the fixture destroys it after each test; otherwise limits set by one
 * test would carry over to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/Ref.h"
#include "core/Director.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "platform/LocalConfig.h"
#include "servers/GameServer.h"
#include "support/Harness.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;
using loopback::GameServer;
using loopback::HttpReply;

namespace {

// The defaults also mean that the callback has not run: a done that is still false is how tests
// show that nothing was delivered.
struct Outcome {
    bool done = false;
    bool ok = false;
    long code = 0;
    std::string body;
    std::string error;
    unsigned frame = 0;
    bool onMainThread = false;
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override {
        // Runs while the server and harness still exist. It also ends requests that a failed
        // assertion left in flight, whose callbacks refer to Outcomes of a test body that has
        // already returned.
        HttpClient::destroyInstance();
        engine::LocalConfig::getInstance()->clearOverrides();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(server.port()) + path; }

    // The caller owns the returned reference and must release it. The callback keeps `out` by
    // reference, so the Outcome has to live until the callback has run, the request is cancelled
    // or the client is destroyed. The thread id is captured here and compared in the callback, so
    // onMainThread is meaningful only if make() is called on the main thread.
    HttpRequest* make(const std::string& address, HttpRequest::Type type, Outcome& out, engine::Ref* target = nullptr) {
        auto* request = new HttpRequest();
        request->setUrl(address);
        request->setRequestType(type);
        request->setResponseCallback(target, [&out, main = std::this_thread::get_id()](HttpClient*,
                                                                                     HttpResponse* response) {
            out.onMainThread = std::this_thread::get_id() == main;
            out.done = true;
            out.ok = response->isSucceed();
            out.code = response->getResponseCode();
            out.body = response->getResponseDataString();
            out.error = response->getErrorBuffer();
            out.frame = engine::Director::getInstance()->getTotalFrames();
        });
        return request;
    }

    // The local reference is dropped right after sending, so the client must hold its own while
    // the request is in flight. An empty body leaves the request data unset.
    void send(const std::string& address, HttpRequest::Type type, Outcome& out, const std::string& body = "",
              engine::Ref* target = nullptr) {
        HttpRequest* request = make(address, type, out, target);
        if (!body.empty()) request->setRequestData(body);
        HttpClient::getInstance()->send(request);
        request->release();
    }

    harness::Harness h;
    GameServer server;
};

class Owner : public engine::Ref {};

TEST_F(HttpTest, ConcurrentRequestsAnsweredOutOfOrderReachTheirOwnHandlers) {
    // The first request is held until released; the second answers at once.
    server.script("/slow", HttpReply::json("{\"who\":\"slow\"}"));
    // /slow is the path that answers at once, and its reply goes to `fast`; `slow` gets the reply
    // of /held.
    Outcome slow, fast;
    GameServer& s = server;
    // The fields are status, body, content type and held; with held true the server keeps the
    // reply until release() is called for the path.
    s.script("/held", HttpReply{200, "{\"who\":\"held\"}", "application/json", true});
    send(url("/held"), HttpRequest::Type::GET, slow);
    // Once the server holds the first request, the second is certain to overlap it. Without this
    // wait the second could be answered before the first had even arrived.
    ASSERT_TRUE(harness::waitHeld([&] { return s.heldCount("/held") == 1; }));
    send(url("/slow"), HttpRequest::Type::GET, fast);
    ASSERT_TRUE(harness::pumpUntil([&] { return fast.done; }));
    EXPECT_FALSE(slow.done);
    EXPECT_EQ(fast.body, "{\"who\":\"slow\"}");
    // Frames keep running while the held reply is pending.
    unsigned before = engine::Director::getInstance()->getTotalFrames();
    h.frames(10);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), before + 10);
    EXPECT_FALSE(slow.done);
    EXPECT_EQ(s.release("/held"), 1u);
    ASSERT_TRUE(harness::pumpUntil([&] { return slow.done; }));
    EXPECT_TRUE(slow.ok);
    EXPECT_EQ(slow.body, "{\"who\":\"held\"}");
    EXPECT_GT(slow.frame, fast.frame);
    EXPECT_TRUE(slow.onMainThread && fast.onMainThread);
    EXPECT_EQ(HttpClient::getInstance()->pendingRequests(), 0u);
}

struct BodyCase {
    const char* name;
    std::string body;
};

TEST_F(HttpTest, BodiesComeThroughIntact) {
    std::string binary;
    // Each byte value once, beginning with zero: code that treated the body as a C string would
    // cut it to nothing.
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    const BodyCase cases[] = {{"empty", ""}, {"null", "null"}, {"not json", "<html>oops</html>"}, {"binary", binary}};
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.script("/body", HttpReply::text(c.body));
        Outcome out;
        send(url("/body"), HttpRequest::Type::GET, out);
        ASSERT_TRUE(harness::pumpUntil([&] { return out.done; }));
        EXPECT_TRUE(out.ok);
        EXPECT_EQ(out.code, 200);
        EXPECT_EQ(out.body, c.body);
    }
}

TEST_F(HttpTest, FailuresGiveSuccessFalseWithAnErrorText) {
    // HTTP 500.
    server.script("/boom", HttpReply::json("{\"error\":\"db\"}", 500));
    Outcome status;
    send(url("/boom"), HttpRequest::Type::GET, status);
    // Connection refused: a port nobody listens on.
    GameServer closed;
    ASSERT_TRUE(closed.start());
    std::string refusedUrl = "http://127.0.0.1:" + std::to_string(closed.port()) + "/time";
    closed.stop();
    Outcome refused;
    send(refusedUrl, HttpRequest::Type::GET, refused);
    // Time-out: the reply is held past the whole-exchange limit.
    HttpClient::getInstance()->setTimeoutForRead(1);
    // Nothing releases this reply, so the read limit of 1 set just above is what ends the request.
    server.script("/never", HttpReply{200, "late", "text/plain", true});
    Outcome timedOut;
    send(url("/never"), HttpRequest::Type::GET, timedOut);
    // Malformed address: refused before any network work.
    Outcome malformed;
    send("http://bad host/x", HttpRequest::Type::GET, malformed);
    // The server hangs up without an answer.
    server.script("/hangup", HttpReply{200, "", "text/plain", false, true});
    Outcome hangup;
    send(url("/hangup"), HttpRequest::Type::GET, hangup);

    ASSERT_TRUE(harness::pumpUntil(
        [&] { return status.done && refused.done && timedOut.done && malformed.done && hangup.done; }));
    for (const Outcome* o : {&status, &refused, &timedOut, &malformed, &hangup}) {
        EXPECT_FALSE(o->ok);
        EXPECT_FALSE(o->error.empty());
        EXPECT_TRUE(o->onMainThread);
    }
    // An error status still delivers its code and body, although the response counts as failed.
    EXPECT_EQ(status.code, 500);
    EXPECT_EQ(status.body, "{\"error\":\"db\"}");
    // Leaving off the first letter matches both "Timed out" and "timed out".
    EXPECT_NE(timedOut.error.find("imed out"), std::string::npos) << timedOut.error;
    EXPECT_NE(malformed.error.find("malformed URL"), std::string::npos);
}

TEST_F(HttpTest, TimeoutsComeFromTheSettingsWithDefaults) {
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForConnect(), 10);
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForRead(), 30);
    // The client already exists when the overrides are set, so the getters must look the settings
    // up when called. The connect limit becomes 3, while "oops" is not a number and leaves the
    // read limit at its default of 30.
    engine::LocalConfig::getInstance()->setOverride("http_connect_timeout", "3");
    engine::LocalConfig::getInstance()->setOverride("http_timeout", "oops");
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForConnect(), 3);
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForRead(), 30);
}

TEST_F(HttpTest, PostSendsTheBodyAsAFormAndPutKeepsItsMethod) {
    // The handler sees decoded form fields. With name=A%26B, form.at("name") is "A&B", while the
    // recorded request body keeps the %26; decoding before splitting at the ampersands would give
    // name=A and a stray B.
    server.apiMethod("saveuser", [](const std::map<std::string, std::string>& form, const loopback::HttpExchange&) {
        return HttpReply::json("{\"name\":\"" + form.at("name") + "\"}");
    });
    Outcome post, put;
    send(url("/mb/saveuser/"), HttpRequest::Type::POST, post, "id=-2&name=A%26B");
    // The request's own headers go out with it, a content type of its own included.
    HttpRequest* withHeaders = make(url("/api/nowhere/7"), HttpRequest::Type::PUT, put);
    withHeaders->setRequestData("{\"id\":7}");
    withHeaders->setHeaders({"Content-Type: application/json", "X-Mossbrand-Slot: 1"});
    HttpClient::getInstance()->send(withHeaders);
    withHeaders->release();
    ASSERT_TRUE(harness::pumpUntil([&] { return post.done && put.done; }));
    EXPECT_EQ(post.body, "{\"name\":\"A&B\"}");
    auto posts = server.requestsFor("/mb/saveuser/");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(posts[0].body, "id=-2&name=A%26B");
    auto puts = server.requestsFor("/api/nowhere/7");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].method, "PUT");
    EXPECT_EQ(puts[0].body, "{\"id\":7}");
    EXPECT_EQ(puts[0].headers["content-type"], "application/json");
    EXPECT_EQ(puts[0].headers["x-mossbrand-slot"], "1");
    EXPECT_EQ(put.code, 404);  // no route: the server's own answer comes through as a failure
    EXPECT_FALSE(put.ok);
}

TEST_F(HttpTest, DefaultRootRequestsAnswerWithTheServerClock) {
    server.setClock([] { return std::time_t(1709634030); });  // 2024-03-05 10:20:30 UTC
    Outcome time, version, unknown;
    send(url("/time"), HttpRequest::Type::GET, time);
    send(url("/checkVersion"), HttpRequest::Type::GET, version);
    send(url("/mb/nosuchmethod/"), HttpRequest::Type::POST, unknown, "id=1");
    ASSERT_TRUE(harness::pumpUntil([&] { return time.done && version.done && unknown.done; }));
    EXPECT_EQ(time.body, "2024-03-05 10:20:30");
    EXPECT_NE(version.body.find("\"time\":\"2024-03-05 10:20:30\""), std::string::npos);
    EXPECT_EQ(unknown.body, "{\"error\":\"unknown method\"}");
}

TEST_F(HttpTest, HugeReplyFailsInsteadOfFillingMemory) {
    // The reply of 100000 bytes is far over this limit of 4096. It must fail as a whole: the body
    // is expected to be empty, not the first 4096 bytes.
    HttpClient::getInstance()->setMaxResponseSize(4096);
    server.script("/huge", HttpReply::text(std::string(100000, 'x')));
    Outcome out;
    send(url("/huge"), HttpRequest::Type::GET, out);
    ASSERT_TRUE(harness::pumpUntil([&] { return out.done; }));
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.error.find("larger than"), std::string::npos);
    EXPECT_TRUE(out.body.empty());
}

TEST_F(HttpTest, ReplyForAGoneTargetOrACancelledRequestCallsNothing) {
    server.script("/a", HttpReply{200, "a", "text/plain", true});
    server.script("/b", HttpReply{200, "b", "text/plain", true});
    harness::LogCapture log;
    // The test holds the reference from new, and the release() below destroys the object only if
    // the request took none of its own. The expected log line therefore also shows that a request
    // does not keep its target alive.
    auto* page = new Owner();
    Outcome gone, cancelled, kept;
    send(url("/a"), HttpRequest::Type::GET, gone, "", page);
    HttpRequest* request = make(url("/b"), HttpRequest::Type::GET, cancelled);
    HttpClient::getInstance()->send(request);
    send(url("/time"), HttpRequest::Type::GET, kept);
    ASSERT_TRUE(harness::waitHeld([&] { return server.heldCount("/a") == 1 && server.heldCount("/b") == 1; }));
    page->release();  // the page goes away while its request is in flight
    HttpClient::getInstance()->cancel(request);
    request->release();
    server.release("/a");
    server.release("/b");
    // The page's reply arrives and is dropped; the cancelled request is no longer waited for.
    ASSERT_TRUE(harness::waitHeld([&] { return kept.done && HttpClient::getInstance()->pendingRequests() == 0; }));
    // Absence cannot be waited for, so extra frames give a stray callback the chance to show
    // itself.
    h.frames(30);
    EXPECT_FALSE(gone.done);
    EXPECT_FALSE(cancelled.done);
    EXPECT_TRUE(log.contains("is gone; response dropped"));
    EXPECT_EQ(HttpClient::getInstance()->pendingRequests(), 0u);
}

TEST_F(HttpTest, ShutdownWithRequestsInFlightIsClean) {
    Outcome a, b;
    server.script("/x", HttpReply{200, "x", "text/plain", true});
    server.script("/y", HttpReply{200, "y", "text/plain", true});
    send(url("/x"), HttpRequest::Type::GET, a);
    send(url("/y"), HttpRequest::Type::POST, b, "k=v");
    // Both requests must have reached the server before the client is destroyed, or the test would
    // not cover shutdown in mid-exchange.
    ASSERT_TRUE(harness::waitHeld([&] { return server.heldCount("/x") + server.heldCount("/y") == 2; }));
    HttpClient::destroyInstance();
    server.release("/x");
    server.release("/y");
    h.frames(30);
    EXPECT_FALSE(a.done);
    EXPECT_FALSE(b.done);
    // A fresh client works afterwards.
    Outcome again;
    send(url("/time"), HttpRequest::Type::GET, again);
    ASSERT_TRUE(harness::pumpUntil([&] { return again.done; }));
    EXPECT_TRUE(again.ok);
}

}  // namespace
