#pragma once
// HTTP: GET and HEAD to memory, driven by Http::pump() on the main thread (no threads).
//
//   auto request = engine::Http::get(url, {{"Pragma", "no-cache"}},
//                                    {.timeoutMs = 5000, .onComplete = [](const HttpResponse& r) {
//                                        if (r.ok()) use(r.body);
//                                    }});
//   ...each frame: engine::Http::pump();
//
// Contract:
//   - Requests are plain records; nothing runs until pump(). pump() moves the transfers on,
//     then delivers every completion present at that moment, in the order the requests were
//     started; a request started from a callback completes in a later pump.
//   - A network failure (no connection, time-out, bad URL) and an HTTP error status (>= 400)
//     are told apart by HttpResult; both carry error text for the player-facing dialog.
//   - After cancel() (or shutdown()) no callback of that request ever fires.
//   - Only http and https URLs are followed, redirects included.
//   - In a routine: co_await request.untilDone(); then read request.response().

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
    bool operator==(const HttpHeader&) const = default;
};
using HttpHeaders = std::vector<HttpHeader>;

enum class HttpResult : std::uint8_t {
    InProgress,
    Success,       // status below 400
    NetworkError,  // no HTTP answer: refused, unreachable, time-out, bad URL, body over limit
    HttpError,     // the server answered with a status of 400 or above
    Cancelled,
};
const char* httpResultName(HttpResult result);

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    long status = 0;                 // 0 without an HTTP answer
    HttpHeaders headers;             // of the final response, after redirects
    std::vector<std::uint8_t> body;  // empty for HEAD
    std::string error;               // empty on success

    bool ok() const { return result == HttpResult::Success; }
    /// First header with that name, compared without letter case.
    std::optional<std::string_view> header(std::string_view name) const;
    std::string_view bodyText() const {
        return {reinterpret_cast<const char*>(body.data()), body.size()};
    }
};

/// Progress of a running transfer, as of the last pump.
struct HttpProgress {
    std::uint64_t received = 0;  // body bytes so far
    std::uint64_t expected = 0;  // from Content-Length; 0 while unknown
    /// received / expected, 0 while unknown, 1 once done.
    double fraction = 0;
};

struct HttpOptions {
    /// Whole-transfer limit in ms; 0 means none (the login call sets none).
    long timeoutMs = 0;
    /// Connect-phase limit in ms; 0 uses the library default (300 s).
    long connectTimeoutMs = 0;
    /// A body over this many bytes fails the request as a network error.
    std::uint64_t maxBodyBytes = 256ull << 20;
    std::function<void(const HttpResponse&)> onComplete{};
    /// Called from pump() when the transfer has received more bytes, last before onComplete.
    std::function<void(const HttpProgress&)> onProgress{};
};

namespace detail {
struct HttpRecord;
}

/// Handle of one request. Copies share the request; it lives on while any copy or the pump
/// holds it.
class HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<detail::HttpRecord> record);

    bool empty() const { return !record_; }
    bool isDone() const;  // finished, failed or cancelled
    HttpProgress progress() const;
    /// The outcome; result InProgress until done.
    const HttpResponse& response() const;
    /// Stops the transfer; its callbacks never fire. Safe to call twice or on an empty handle.
    void cancel() const;
    /// Awaitable in a routine: resumes once the request is done (response().result then says
    /// how, Cancelled included, so a waiter is never left hanging).
    WaitUntil untilDone() const;

private:
    std::shared_ptr<detail::HttpRecord> record_;
};

class Http {
public:
    static HttpRequest get(std::string url, HttpHeaders headers = {}, HttpOptions options = {});
    static HttpRequest head(std::string url, HttpHeaders headers = {}, HttpOptions options = {});

    /// Moves transfers on without blocking and delivers completions (see the contract above).
    static void pump();
    /// Requests started and not yet delivered.
    static std::size_t activeCount();
    /// Cancels every request and frees the transfer machinery; the next request starts it again.
    static void shutdown();
};

}  // namespace engine
