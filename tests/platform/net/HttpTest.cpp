/*
 * Runs the HTTP client against a real server on the loopback address, so transfers, redirects,
 * refusals, cancelling and shutdown are checked end to end. Requests advance and callbacks arrive
 * on the test's own thread through Http::pump, called directly, by pumpUntilDone, or in the last
 * test by the engine's frame step. The server answers on other threads, and the "/held" route
 * blocks there until the test releases it, which keeps a transfer open for the time-out, cancel
 * and shutdown cases. Tests that need a sure, immediate failure use a header with a line break,
 * which is refused before any transfer. A separate table covers URI escaping.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/net/Http.h"
#include "platform/net/NetServices.h"
#include "platform/net/UriEscape.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::Http;
using engine::HttpOptions;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResult;

namespace {

// A cpp-httplib server on a free loopback port, run on its own thread for the test's life.
class LocalHttpServer {
public:
    // Routes are registered before the listening thread starts. Binding happens on the
    // constructing thread, so port_ is set before url() can be called, and the wait at the end
    // means a test never connects to, or stops, a server that isn't running yet.
    LocalHttpServer() {
        server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Echo", req.get_header_value("X-Probe"));
            res.set_content("hello body", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'b'), "application/octet-stream");
        });
        server_.Get("/Puzzle.zip", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(6000, 'z'), "application/zip");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        // Blocks a server thread until releaseHeld() is called. The 20-second cap ends the wait
        // even if a test never releases it, and the predicate handles spurious wake-ups and a
        // release that came before the request.
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: waiting handlers are let go first so they don't hold up the stop for as
    // long as 20 seconds, stop() makes listen_after_bind() return, and only then can the join
    // finish.
    ~LocalHttpServer() {
        releaseHeld();
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void releaseHeld() {
        {
            // Set under the mutex so that a handler that has just found the flag false, but isn't
            // yet asleep, can't miss the notification.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    // Guarded by mutex_. It is never set back, so after one release each later "/held" request
    // answers at once.
    bool release_ = false;
};

// Pumps until the request is done (bounded, so a broken pump fails instead of hanging).
void pumpUntilDone(const HttpRequest& request) {
    for (int i = 0; i < 20000 && !request.isDone(); ++i) {
        Http::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion in a helper leaves only the helper; the calling test carries on with its
    // own checks.
    ASSERT_TRUE(request.isDone());
}

// A loopback port that was free a moment ago and has no listener now.
int freeClosedPort() {
    // Port 0 lets the system choose a free port. The acceptor closes when it goes out of scope,
    // after the number has been read, so later connections there are refused.
    asio::io_context io;
    asio::ip::tcp::acceptor probe(io, {asio::ip::address_v4::loopback(), 0});
    return probe.local_endpoint().port();
}

class HttpTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the client drops its transfers while the
    // server is still up.
    void TearDown() override { Http::shutdown(); }
    LocalHttpServer server;
};

}  // namespace

TEST_F(HttpTest, GetSendsHeadersAndDeliversStatusHeadersBodyAndProgress) {
    std::optional<HttpResponse> delivered;
    std::vector<engine::HttpProgress> progress;
    auto request =
        Http::get(server.url("/big"), {},
                  {.onComplete = [&](const HttpResponse& r) { delivered = r; },
                   .onProgress = [&](const engine::HttpProgress& p) { progress.push_back(p); }});
    // Started before the first pump, so both requests are in flight together and pumping for one
    // also advances the other.
    auto hello = Http::get(server.url("/hello"), {{"X-Probe", "probe-value"}});
    pumpUntilDone(request);
    pumpUntilDone(hello);

    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->result, HttpResult::Success);
    EXPECT_EQ(delivered->status, 200);
    EXPECT_EQ(delivered->body.size(), 100000u);
    EXPECT_EQ(delivered->header("content-length"), "100000");
    EXPECT_DOUBLE_EQ(request.progress().fraction, 1.0);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().received, 100000u);
    // Strictly greater, not equal: a progress report is expected only when more bytes have
    // arrived.
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GT(progress[i].received, progress[i - 1].received);
    }

    EXPECT_TRUE(hello.response().ok());
    EXPECT_EQ(hello.response().bodyText(), "hello body");
    EXPECT_EQ(hello.response().header("x-echo"), "probe-value");
    EXPECT_EQ(Http::activeCount(), 0u);
}

// httplib answers HEAD through the GET route, so the 6000-byte handler supplies the length while
// no body is sent.
TEST_F(HttpTest, HeadGivesContentLengthWithoutABody) {
    auto request =
        Http::head(server.url("/Puzzle.zip"),
                   {{"Cache-Control", "max-age=0, no-cache, no-store"}, {"Pragma", "no-cache"}});
    pumpUntilDone(request);
    const auto& r = request.response();
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_EQ(r.header("Content-Length"), "6000");
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpTest, RedirectsAreFollowedAndOnlyTheFinalHeadersKept) {
    auto request = Http::get(server.url("/redirect"));
    pumpUntilDone(request);
    EXPECT_TRUE(request.response().ok());
    EXPECT_EQ(request.response().bodyText(), "hello body");
    // The redirect reply carries Location and the final one doesn't, so finding it here would mean
    // headers of both replies had been merged.
    EXPECT_FALSE(request.response().header("Location"));
}

TEST_F(HttpTest, FailuresAreToldApartByKind) {
    struct Case {
        const char* name;
        std::string url;
        HttpOptions options;
        HttpResult expected;
        long status;
    };
    // HttpError means a full reply with a failing status; NetworkError covers the rest. Status
    // stays 0 when no reply came, but the over-limit row keeps 200 because the status line arrives
    // before the 100000-byte body passes the 1000-byte limit. The time-out row gives up after 200
    // ms while the handler would wait up to 20 seconds.
    const Case cases[] = {
        {"HTTP 404", server.url("/missing"), {}, HttpResult::HttpError, 404},
        {"refused",
         "http://127.0.0.1:" + std::to_string(freeClosedPort()) + "/x",
         {},
         HttpResult::NetworkError,
         0},
        {"body over limit",
         server.url("/big"),
         {.maxBodyBytes = 1000},
         HttpResult::NetworkError,
         200},
        {"time-out", server.url("/held"), {.timeoutMs = 200}, HttpResult::NetworkError, 0},
        {"file scheme refused", "file:///etc/passwd", {}, HttpResult::NetworkError, 0},
        {"malformed URL", "http://[::1", {}, HttpResult::NetworkError, 0},
    };
    for (const auto& c : cases) {
        auto request = Http::get(c.url, {}, c.options);
        pumpUntilDone(request);
        const auto& r = request.response();
        EXPECT_EQ(r.result, c.expected) << c.name << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_FALSE(r.error.empty()) << c.name;
    }
    // The time-out row's handler is still waiting on the server side; this lets it finish.
    server.releaseHeld();
}

TEST_F(HttpTest, HeaderWithALineBreakIsRefused) {
    // Sent as it stands, this value would end its own line and add a second header to the request.
    // Status 0 shows that no reply was received.
    auto request = Http::get(server.url("/hello"), {{"X-Probe", "a\r\nX-Injected: 1"}});
    pumpUntilDone(request);
    EXPECT_EQ(request.response().result, HttpResult::NetworkError);
    EXPECT_EQ(request.response().status, 0);
}

TEST_F(HttpTest, CompletionsOfOnePumpArriveInStartOrderAndCancelledOnesNeverFire) {
    // Requests refused at start complete together at the next pump, so the batch is certain.
    std::vector<int> order;
    // Declared ahead of the requests because the second one's callback captures both by reference;
    // third is filled in before the first pump runs that callback.
    HttpRequest third;
    HttpRequest startedInCallback;
    // The id is captured by value, since the callback runs after this lambda has returned.
    auto bad = [&](int id) {
        return Http::get(
            server.url("/hello"), {{"Bad\n", "x"}},
            {.onComplete = [&order, id](const HttpResponse&) { order.push_back(id); }});
    };
    auto first = bad(1);
    auto second =
        Http::get(server.url("/hello"), {{"Bad\n", "x"}}, {.onComplete = [&](const HttpResponse&) {
                      // Runs in the middle of the batch. Request 3 is already due but is cancelled
                      // before its turn, and request 5 is started too late for this pump, so the
                      // first pump gives 1, 2, 4 and the next adds 5.
                      order.push_back(2);
                      third.cancel();
                      startedInCallback = bad(5);
                  }});
    third = bad(3);
    auto fourth = bad(4);
    Http::pump();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(third.response().result, HttpResult::Cancelled);
    EXPECT_FALSE(startedInCallback.isDone());
    Http::pump();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(HttpTest, AThrowingCallbackDoesNotCostTheOthersTheirDelivery) {
    testing_support::ScopedLogCapture logs;
    bool secondDelivered = false;
    auto first =
        Http::get(server.url("/hello"), {{"Bad\n", "x"}},
                  {.onComplete = [](const HttpResponse&) { throw std::runtime_error("boom"); }});
    auto second = Http::get(server.url("/hello"), {{"Bad\n", "x"}},
                            {.onComplete = [&](const HttpResponse&) { secondDelivered = true; }});
    // Both completions fall in this one pump, so the exception must be caught and logged per
    // callback for the second to be reached.
    Http::pump();
    EXPECT_TRUE(secondDelivered);
    EXPECT_TRUE(logs.contains("boom"));
}

TEST_F(HttpTest, CancelStopsARunningTransferAndItsCallback) {
    bool fired = false;
    auto request = Http::get(server.url("/held"), {},
                             {.onComplete = [&](const HttpResponse&) { fired = true; }});
    // Gives the transfer a chance to get going, so that cancel() meets a running request.
    for (int i = 0; i < 20; ++i) Http::pump();
    request.cancel();
    // A second cancel must change nothing.
    request.cancel();
    server.releaseHeld();
    // The server has now been allowed to answer, so these pumps give a late reply time to reach
    // the callback if cancelling had left it connected.
    for (int i = 0; i < 50; ++i) {
        Http::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(fired);
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.response().result, HttpResult::Cancelled);
    EXPECT_EQ(Http::activeCount(), 0u);
}

TEST_F(HttpTest, ShutdownCancelsEverythingAndHttpWorksAgainAfterwards) {
    bool fired = false;
    auto held = Http::get(server.url("/held"), {},
                          {.onComplete = [&](const HttpResponse&) { fired = true; }});
    Http::pump();
    // The caller's handle outlives the shutdown and must read as cancelled. Pumping afterwards is
    // allowed, and the next get() works without any explicit restart.
    Http::shutdown();
    server.releaseHeld();
    Http::pump();
    EXPECT_FALSE(fired);
    EXPECT_EQ(held.response().result, HttpResult::Cancelled);

    auto again = Http::get(server.url("/hello"));
    pumpUntilDone(again);
    EXPECT_TRUE(again.response().ok());
}

namespace {
// Coroutine parameters by value: the handle outlives the caller's copy.
engine::Routine fetch(HttpRequest request, HttpResponse* out) {
    // The copy held here shares its state with the caller's handle, so a cancel() made there also
    // wakes this wait. The response is copied to out only after that, so out must live until the
    // routine ends.
    co_await request.untilDone();
    *out = request.response();
}
}  // namespace

TEST_F(HttpTest, RoutineResumesWhenTheRequestIsDoneOrCancelled) {
    engine::Scheduler scheduler;
    HttpResponse got, cancelledGot;
    auto request = Http::get(server.url("/hello"));
    auto doomed = Http::get(server.url("/held"));
    auto handle = scheduler.start(fetch(request, &got));
    auto cancelledHandle = scheduler.start(fetch(doomed, &cancelledGot));
    // Cancelled after its routine has started, so the wait has to end through the cancel and not
    // through a reply.
    doomed.cancel();
    // Each turn acts as one frame. Pumping before the Update segment lets a routine see a
    // completion in the same frame.
    for (int i = 0; i < 20000 && (handle.isRunning() || cancelledHandle.isRunning()); ++i) {
        engine::clock::beginFrame(16'667);
        Http::pump();
        scheduler.runSegment(engine::Segment::Update);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(got.result, HttpResult::Success);
    EXPECT_EQ(got.bodyText(), "hello body");
    EXPECT_EQ(cancelledGot.result, HttpResult::Cancelled);
}

TEST(UriEscape, EncodesEverythingOutsideTheUnreservedSet) {
    // Escaping works byte by byte with upper-case hex, so a two-byte UTF-8 character becomes two
    // escapes. The last row gives its length explicitly, because a plain C string would stop at
    // the leading zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a+b/c=", "a%2Bb%2Fc%3D"},
        {"sp ace&q?#%", "sp%20ace%26q%3F%23%25"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("\0\xFF", 2), "%00%FF"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(engine::uriEscapeDataString(in), out) << in;
}

TEST_F(HttpTest, TheFrameLoopPumpsCompletionsOnceRegistered) {
    testing_support::EngineHarness engine;
    engine::registerNetFrameServices();
    auto request = Http::get(server.url("/hello"), {{"Bad\n", "x"}});  // completes at the next pump
    EXPECT_FALSE(request.isDone());
    // No direct pump here: the completion can only come from the services registered with the
    // frame loop.
    engine.step();
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.response().result, HttpResult::NetworkError);
}
