/*
 * Runs HTTP GET and HEAD transfers on libcurl's multi interface, moved along by pump(), with
 * response bodies gathered in memory. start() creates a shared record, puts it in the active list
 * and gives its easy handle to curl. During a pump, curl's callbacks fill the record, ended
 * transfers get their outcome, and then progress and completion callbacks run from copies of the
 * list, so they may start or cancel requests. A record becomes finished first and done on delivery
 * or cancellation, which also takes it off the active list. Nothing here locks, so all calls
 * belong on one thread.
 */
#include "platform/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace engine {
namespace detail {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The plain record behind a handle. Curl's callbacks write only into it; user callbacks run
// from pump(), never from inside the library.
struct HttpRecord {
    std::uint64_t sequence = 0;
    HttpOptions options;
    HttpResponse response;
    HttpProgress progress;
    // The received count at the last progress callback; a differing progress.received means
    // another report is due.
    std::uint64_t reportedReceived = 0;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, SlistDeleter> requestHeaders;
    // Curl writes its message here while the transfer runs, so the buffer has to live as long as
    // the easy handle.
    char errorText[CURL_ERROR_SIZE] = {};
    // Set by onBody() so that finish() can name the limit instead of curl's general write error.
    bool bodyTooLarge = false;
    bool finished = false;  // outcome known, waiting for delivery
    bool done = false;      // delivered or cancelled
};

}  // namespace detail

namespace {

using detail::HttpRecord;

// Sizes are compared first because std::equal reads as many characters of b as a has. The casts
// matter because std::tolower is undefined for negative char values.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns a view into the same characters, so it must not outlive them. Line ends are cut at the
// back only, where curl's header lines carry them.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& record = *static_cast<HttpRecord*>(user);
    const std::size_t n = size * count;
    // The limit itself is allowed: with a limit of 10 and 8 bytes stored, a chunk of 2 is kept and
    // a chunk of 3 aborts the transfer without storing any of it.
    if (record.response.body.size() + n > record.options.maxBodyBytes) {
        record.bodyTooLarge = true;
        return 0;  // aborts the transfer with a write error
    }
    record.response.body.insert(record.response.body.end(), data, data + n);
    return n;
}

// Curl passes one header line per call, without a terminating null, so the length must come from
// size * count. Returning anything other than n would abort the transfer.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& record = *static_cast<HttpRecord*>(user);
    const std::size_t n = size * count;
    const std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        record.response.headers.clear();  // a new response (after a redirect or 100 Continue)
        return n;
    }
    // Splitting at the first colon keeps later ones in the value: "Host: a:80" gives "Host" and
    // "a:80". The blank line that ends the headers has no colon and is skipped.
    const auto colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        record.response.headers.push_back(
            {std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
    }
    return n;
}

// Only stores the numbers; reportProgress() calls the user later. Curl gives a total of 0 while
// the length is unknown, which keeps the fraction at 0; 50 of 200 bytes gives 0.25. Returning 0
// lets the transfer go on.
int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto& record = *static_cast<HttpRecord*>(user);
    record.progress.received = static_cast<std::uint64_t>(std::max<curl_off_t>(dlNow, 0));
    record.progress.expected = static_cast<std::uint64_t>(std::max<curl_off_t>(dlTotal, 0));
    record.progress.fraction =
        record.progress.expected > 0
            ? std::min(1.0, static_cast<double>(record.progress.received) /
                                static_cast<double>(record.progress.expected))
            : 0.0;
    return 0;
}

// One throwing callback must not cost the rest of the batch its delivery.
template <class Call>
void runCallback(const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        log::error("http ", what, " callback threw: ", e.what());
    }
}

class HttpService {
public:
    static HttpService& instance() {
        static HttpService service;
        return service;
    }

    HttpRequest start(std::string url, HttpHeaders headers, HttpOptions options, bool headOnly);
    void pump();
    void cancel(HttpRecord& record);
    void shutdown();
    std::size_t activeCount() const { return active_.size(); }

private:
    HttpService() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~HttpService() { shutdown(); }

    CURLM* multi();
    void configure(HttpRecord& record, const std::string& url, const HttpHeaders& headers,
                   bool headOnly);
    void collectFinished();
    void finish(HttpRecord& record, CURLcode code);
    void detach(HttpRecord& record);
    void reportProgress();

    struct MultiDeleter {
        void operator()(CURLM* m) const { curl_multi_cleanup(m); }
    };
    std::unique_ptr<CURLM, MultiDeleter> multi_;
    // Curl holds raw pointers to these records, so the entry here keeps a record alive during its
    // transfer even if the caller drops every handle.
    std::vector<std::shared_ptr<HttpRecord>> active_;  // in start order
    std::uint64_t nextSequence_ = 1;
};

// Created on first use and again after shutdown(); null if curl cannot create it.
CURLM* HttpService::multi() {
    if (!multi_) multi_.reset(curl_multi_init());
    return multi_.get();
}

HttpRequest HttpService::start(std::string url, HttpHeaders headers, HttpOptions options,
                               bool headOnly) {
    auto record = std::make_shared<HttpRecord>();
    record->sequence = nextSequence_++;
    record->options = std::move(options);
    // Listed before the checks below, so a request that cannot start still reaches its completion
    // callback through pump().
    active_.push_back(record);

    // A header with a line break would smuggle extra headers into the request.
    const bool badHeader = std::any_of(headers.begin(), headers.end(), [](const HttpHeader& h) {
        return h.name.empty() || hasLineBreak(h.name) || hasLineBreak(h.value) ||
               h.name.find(':') != std::string::npos;
    });
    record->easy.reset(curl_easy_init());
    if (badHeader || !record->easy || !multi()) {
        record->response.result = HttpResult::NetworkError;
        record->response.error = badHeader ? "invalid request header" : "cannot start a transfer";
        log::error("http ", headOnly ? "HEAD" : "GET", " not started: ", record->response.error);
        record->easy.reset();
        record->finished = true;  // delivered by the next pump, like any other completion
        return HttpRequest(record);
    }
    configure(*record, url, headers, headOnly);
    // This only registers the transfer; pump() does the work.
    curl_multi_add_handle(multi(), record->easy.get());
    return HttpRequest(record);
}

void HttpService::configure(HttpRecord& record, const std::string& url, const HttpHeaders& headers,
                            bool headOnly) {
    CURL* easy = record.easy.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // collectFinished() reads this pointer back to get from curl's handle to the record.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &record);
    // Keeps curl from using signals, which would affect the whole process. Numeric options are
    // passed as long because curl_easy_setopt is variadic and reads a long.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // An eleventh redirect makes curl fail the transfer, which finish() reports as a NetworkError.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, record.errorText);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, record.options.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, record.options.connectTimeoutMs);
    if (headOnly) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &record);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &record);
    // Curl calls the progress function only when this option is 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &record);
    // Curl copies each line into the list but does not copy the list itself, so the record owns it
    // until detach().
    for (const auto& h : headers) {
        const std::string line = h.name + ": " + h.value;
        // Appending returns the list's head (a new one for the first line), or null on failure
        // with the list untouched.
        curl_slist* head = curl_slist_append(record.requestHeaders.get(), line.c_str());
        if (head && !record.requestHeaders) record.requestHeaders.reset(head);
    }
    if (record.requestHeaders)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, record.requestHeaders.get());
}

// The order matters: the easy handle leaves the multi handle before it is destroyed, and the
// header list it points to is freed last. Does nothing for a record that is already detached.
void HttpService::detach(HttpRecord& record) {
    if (record.easy && multi_) curl_multi_remove_handle(multi_.get(), record.easy.get());
    record.easy.reset();
    record.requestHeaders.reset();
}

// Turns curl's result into the response. The status is read even on failure, so a body over the
// limit can give NetworkError together with status 200. A status of 404 gives HttpError with the
// text "HTTP/1.1 404", and the body received is kept. detach() comes last because the status is
// read from the easy handle.
void HttpService::finish(HttpRecord& record, CURLcode code) {
    HttpResponse& response = record.response;
    curl_easy_getinfo(record.easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        response.result = HttpResult::NetworkError;
        response.error =
            record.bodyTooLarge
                ? log::concat("body over ", record.options.maxBodyBytes, " bytes")
                : std::string(record.errorText[0] ? record.errorText : curl_easy_strerror(code));
    } else if (response.status >= 400) {
        response.result = HttpResult::HttpError;
        response.error = log::concat("HTTP/1.1 ", response.status);
    } else {
        response.result = HttpResult::Success;
    }
    // Set before reportProgress() runs in the same pump, so the last progress callback sees 1 even
    // if the length was never known.
    record.progress.fraction = 1.0;
    record.finished = true;
    detach(record);
}

// Needs an existing multi handle; pump() checks for it.
void HttpService::collectFinished() {
    int pending = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &pending)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRecord* record = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &record);
        ENGINE_ASSERT(record != nullptr, "transfer without its record");
        // The result is passed by value because finish() removes the handle from the multi handle,
        // after which the message is no longer valid.
        if (record) finish(*record, message->data.result);
    }
}

void HttpService::reportProgress() {
    // Compares with != rather than >, so a count that drops is reported too. A transfer without
    // any body bytes stays at 0 and is never reported.
    auto due = [](const std::shared_ptr<HttpRecord>& record) {
        return !record->done && record->options.onProgress &&
               record->progress.received != record->reportedReceived;
    };
    // Copy the list only when a callback will run (it may start or cancel requests): a pump
    // over transfers that received nothing allocates nothing.
    if (std::none_of(active_.begin(), active_.end(), due)) return;
    const auto snapshot = active_;
    for (const auto& record : snapshot) {
        // Checked again because an earlier callback in this loop may have cancelled this request.
        if (!due(record)) continue;
        record->reportedReceived = record->progress.received;
        runCallback("progress", [&] { record->options.onProgress(record->progress); });
    }
}

void HttpService::pump() {
    if (active_.empty()) return;
    // Without a multi handle there can still be requests that failed to start, and they are
    // delivered below.
    if (multi_) {
        int running = 0;
        curl_multi_perform(multi_.get(), &running);
        collectFinished();
    }
    reportProgress();  // includes the last bytes of transfers that finished just now
    // Deliver the completions present now, in start order. A callback may cancel a later
    // request of this batch (it is then skipped) or start new ones (they wait for a later pump).
    std::vector<std::shared_ptr<HttpRecord>> ready;
    for (const auto& record : active_) {
        if (record->finished && !record->done) ready.push_back(record);
    }
    // Done before any callback runs, since callbacks may change the active list. The ready list
    // keeps the records alive, and activeCount() no longer includes them.
    std::erase_if(active_, [](const auto& record) { return record->finished || record->done; });
    for (const auto& record : ready) {
        if (record->done) continue;
        // Set before the callback, so that cancel() from inside it returns at once and leaves the
        // response as it is.
        record->done = true;
        if (record->options.onComplete) {
            // Moved out of the record so that its captures are released after the call. A callback
            // that captured its own request handle would otherwise keep the record alive forever.
            auto callback = std::move(record->options.onComplete);
            record->options.onProgress = nullptr;
            runCallback("completion", [&] { callback(record->response); });
        }
    }
}

// Also works on a request that is finished but not yet delivered: its outcome becomes Cancelled
// and the callbacks are dropped. Headers and body received so far stay in the response. The caller
// must hold a reference to the record, because the erase at the end may release the list's one.
void HttpService::cancel(HttpRecord& record) {
    if (record.done) return;
    detach(record);
    record.done = true;
    record.finished = true;
    record.response.result = HttpResult::Cancelled;
    record.response.error = "cancelled";
    record.options.onComplete = nullptr;
    record.options.onProgress = nullptr;
    std::erase_if(active_, [&](const auto& r) { return r.get() == &record; });
}

void HttpService::shutdown() {
    // cancel() erases from the active list, so the loop needs a copy, which also keeps each record
    // alive during its call.
    const auto snapshot = active_;
    for (const auto& record : snapshot) cancel(*record);
    active_.clear();
    // Released only after the transfers have been detached from it, as curl requires.
    multi_.reset();
}

}  // namespace

const char* httpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "in progress";
        case HttpResult::Success:
            return "success";
        case HttpResult::NetworkError:
            return "network error";
        case HttpResult::HttpError:
            return "HTTP error";
        case HttpResult::Cancelled:
            return "cancelled";
    }
    return "unknown";
}

// For a repeated header the first one received wins. The view points into this response and is
// valid only as long as its headers are unchanged.
std::optional<std::string_view> HttpResponse::header(std::string_view name) const {
    for (const auto& h : headers) {
        if (equalsNoCase(h.name, name)) return std::string_view(h.value);
    }
    return std::nullopt;
}

HttpRequest::HttpRequest(std::shared_ptr<detail::HttpRecord> record) : record_(std::move(record)) {}

// False for an empty handle, and also for a request that has finished but still waits for pump()
// to deliver it.
bool HttpRequest::isDone() const {
    return record_ && record_->done;
}

HttpProgress HttpRequest::progress() const {
    return record_ ? record_->progress : HttpProgress{};
}

// The reference stays valid while a handle or the pump holds the record. An empty handle gives a
// shared response that stays InProgress.
const HttpResponse& HttpRequest::response() const {
    static const HttpResponse none;
    return record_ ? record_->response : none;
}

void HttpRequest::cancel() const {
    if (record_) HttpService::instance().cancel(*record_);
}

// An empty handle counts as done here, unlike in isDone(), so waiting on it ends instead of
// hanging.
WaitUntil HttpRequest::untilDone() const {
    // The predicate holds the record, not this handle, so the wait stays valid on its own.
    return WaitUntil([record = record_] { return !record || record->done; });
}

HttpRequest Http::get(std::string url, HttpHeaders headers, HttpOptions options) {
    return HttpService::instance().start(std::move(url), std::move(headers), std::move(options),
                                         false);
}

HttpRequest Http::head(std::string url, HttpHeaders headers, HttpOptions options) {
    return HttpService::instance().start(std::move(url), std::move(headers), std::move(options),
                                         true);
}

void Http::pump() {
    HttpService::instance().pump();
}

std::size_t Http::activeCount() {
    return HttpService::instance().activeCount();
}

void Http::shutdown() {
    HttpService::instance().shutdown();
}

}  // namespace engine
