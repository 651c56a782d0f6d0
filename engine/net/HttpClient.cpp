// The HTTP client: one libcurl multi handle driven by one worker thread.
//
// The worker owns every easy handle. send() only queues the request and wakes
// the worker; the worker adds queued requests to the multi handle, drives the
// transfers, and for each finished one posts the completion to the main thread.
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/base/LoggableUrl.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/CurlLibrary.h"

namespace e2d {

// One request on its way through the worker, kept across redirects: `url`, `easy` and `headers`
// are replaced for each hop, while `request`, `response` and the `redirects` count stay. libcurl
// holds raw pointers into it (the private pointer, `errorBuffer`, the write callback's data), so
// it lives on the heap behind a unique_ptr and its address stays the same while ownership moves.
struct HttpClient::Transfer {
    const CurlLibrary* curl = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::shared_ptr<HttpResponse> response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    int redirects = 0;
    size_t limit = DEFAULT_MAX_BODY_BYTES;
    bool overLimit = false;
    char errorBuffer[CURL_ERROR_SIZE] = {0};

    // The easy handle goes before the header list, because the handle refers to the list without
    // owning it. It must already be out of the multi handle by this point.
    ~Transfer() {
        if (!curl) return;
        if (easy) curl->curl_easy_cleanup(easy);
        curl->curl_slist_free_all(headers);
    }
};

namespace {

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

// Holding the pointer in a function-local static lets destroyInstance() empty the slot, after
// which the next getInstance() builds a new client.
std::unique_ptr<HttpClient>& instanceSlot() {
    static std::unique_ptr<HttpClient> instance;
    return instance;
}

// libcurl's write callback, run on the worker inside curl_multi_perform. It may be called many
// times for one reply, so the limit is checked against the body gathered so far plus the new
// piece.
size_t appendBody(char* bytes, size_t size, size_t count, void* userData) {
    auto* transfer = static_cast<HttpClient::Transfer*>(userData);
    std::vector<char>& body = transfer->response->responseData();
    const size_t length = size * count;
    // Compares with the room left rather than with a sum, so nothing can wrap around. With a limit
    // of 100 and 90 bytes held, the room is 10: a piece of 10 is kept and one of 11 ends the
    // transfer.
    if (length > transfer->limit - std::min(transfer->limit, body.size())) {
        transfer->overLimit = true;
        return 0; // libcurl ends the transfer with a write error
    }
    body.insert(body.end(), bytes, bytes + length);
    return length;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 are where char is signed. A null text gives an empty string.
std::string lowered(const char* text) {
    std::string out = text ? text : "";
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The scheme and host of an absolute URL, lower-cased; false when it has neither.
bool schemeAndHost(const CurlLibrary& curl, const std::string& url, std::string& scheme, std::string& host) {
    CURLU* parts = curl.curl_url();
    if (!parts) return false;
    bool ok = false;
    if (curl.curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* schemeText = nullptr;
        char* hostText = nullptr;
        if (curl.curl_url_get(parts, CURLUPART_SCHEME, &schemeText, 0) == CURLUE_OK &&
            curl.curl_url_get(parts, CURLUPART_HOST, &hostText, 0) == CURLUE_OK) {
            scheme = lowered(schemeText);
            host = lowered(hostText);
            ok = !host.empty();
        }
        // Both texts are allocated by libcurl and must go back through its own free. Whichever was
        // not fetched is still null, which curl_free accepts.
        curl.curl_free(schemeText);
        curl.curl_free(hostText);
    }
    curl.curl_url_cleanup(parts);
    return ok;
}

// Turns the response into a failure and drops any partial body, releasing its memory too. The
// response code is left alone, so a refused redirect still reports its 3xx status. It does not
// deliver anything: the caller still has to complete the request.
void fail(HttpResponse& response, const std::string& error, const std::string& tag, const std::string& url) {
    response.setSucceed(false);
    response.responseData().clear();
    response.responseData().shrink_to_fit();
    response.setErrorBuffer(error);
    logTagged("http", "request \"%s\" to %s failed: %s", tag.c_str(), loggableUrl(url).c_str(), error.c_str());
}

} // namespace

HttpClient* HttpClient::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new HttpClient());
    return slot.get();
}

void HttpClient::destroyInstance() {
    instanceSlot().reset();
}

// An address without a scheme, such as "example.com/a", does not parse here and is refused. The
// call loads libcurl when nothing has yet, and returns false where that fails.
bool HttpClient::isFetchableUrl(const std::string& url) {
    const CurlLibrary* curl = CurlLibrary::get();
    std::string scheme;
    std::string host;
    return curl && schemeAndHost(*curl, url, scheme, host) && (scheme == "http" || scheme == "https");
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // Completions already posted share this flag and outlive the client; they test it before
    // calling back, so none of them reaches a callback or creates a new client through
    // getInstance().
    liveness_->alive = false;
    stopping_ = true;
    // `stopping_` is set before the wake-up, so the worker sees it as soon as its wait ends.
    // Without the wake-up the join could last up to the full second of the poll.
    if (multi_) curl_->curl_multi_wakeup(multiOf(multi_));
    if (worker_.joinable()) worker_.join();
    // The worker is gone: whatever it left is cut short without a callback.
    for (std::unique_ptr<Transfer>& transfer : active_)
        curl_->curl_multi_remove_handle(multiOf(multi_), transfer->easy);
    // Easy handles are removed and cleaned up before the multi handle, the order libcurl asks for.
    active_.clear();
    pending_.clear();
    if (multi_) curl_->curl_multi_cleanup(multiOf(multi_));
}

// libcurl is loaded at the first request, not at start-up; a process that
// sends none never brings it in.
bool HttpClient::ensureWorker() {
    // Called with `mutex_` held, so two simultaneous senders cannot start two workers. The thread
    // comes last because workerLoop() uses `curl_` and `multi_` without checking them. If only
    // curl_multi_init failed, the next send tries it again.
    if (worker_.joinable()) return true;
    if (!curl_) curl_ = CurlLibrary::get();
    if (curl_ && !multi_) multi_ = curl_->curl_multi_init();
    if (!multi_) return false;
    worker_ = std::thread([this] { workerLoop(); });
    return true;
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (!request) return;
    // Counted before the request is queued: the worker may complete it at once, and its decrement
    // must not come before this increment.
    ++running_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!ensureWorker()) return failWithoutTransfer(std::move(request));
        pending_.push_back(std::move(request));
    }
    // The wake-up is not lost when the worker is not waiting yet: libcurl makes the next
    // curl_multi_poll return immediately.
    curl_->curl_multi_wakeup(multiOf(multi_));
}

// Without libcurl nothing can be sent; the request still completes, as a failure.
void HttpClient::failWithoutTransfer(std::shared_ptr<HttpRequest> request) {
    // Runs inside send() while `mutex_` is held, so the callback is posted rather than called
    // here; a callback that sent another request would otherwise lock the same mutex twice.
    auto response = std::make_shared<HttpResponse>(request);
    fail(*response, "libcurl could not be loaded", request->getTag(), request->getUrl());
    std::shared_ptr<Liveness> liveness = liveness_;
    request.reset();
    MainThreadQueue::getInstance().post([response, liveness] {
        HttpRequest* sent = response->getHttpRequest();
        if (liveness->alive && sent->getResponseCallback())
            sent->getResponseCallback()(HttpClient::getInstance(), response.get());
    });
    --running_;
}

// Each pass takes in new requests, advances all transfers without blocking, settles the finished
// ones and then sleeps until there is network activity, a wake-up or one second has passed.
void HttpClient::workerLoop() {
    while (!stopping_) {
        startPending();
        int stillRunning = 0;
        curl_->curl_multi_perform(multiOf(multi_), &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_->curl_multi_info_read(multiOf(multi_), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_->curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result is passed by value because finish() removes the easy handle from the
            // multi handle, which invalidates `message`.
            finish(transfer, message->data.result);
        }
        if (stopping_) break;
        curl_->curl_multi_poll(multiOf(multi_), nullptr, 0, 1000, nullptr);
    }
}

void HttpClient::startPending() {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The whole queue is taken in one swap, so the lock is not held while handles are set up
        // and send() hardly waits.
        requests.swap(pending_);
    }
    for (std::shared_ptr<HttpRequest>& request : requests) {
        auto transfer = std::make_unique<Transfer>();
        transfer->curl = curl_;
        // The URL and the response are taken from `request` before the move on the last step
        // empties it. A maximum of 0 in the request keeps the default limit.
        transfer->url = request->getUrl();
        transfer->response = std::make_shared<HttpResponse>(request);
        transfer->request = std::move(request);
        if (transfer->request->getMaxResponseBytes() > 0) transfer->limit = transfer->request->getMaxResponseBytes();
        start(std::move(transfer));
    }
}

// Sets up an easy handle for the transfer's current URL and hands it to the
// multi handle; a transfer that cannot start completes at once as a failure.
bool HttpClient::start(std::unique_ptr<Transfer> owned) {
    Transfer* transfer = owned.get();
    // Listed as active before anything can fail, since complete() finds and frees the transfer
    // through this list. After complete(), `transfer` and `request` no longer refer to anything
    // valid, so each failure branch returns at once.
    active_.push_back(std::move(owned));
    const HttpRequest& request = *transfer->request;
    if (transfer->url.empty()) {
        fail(*transfer->response, "no URL", request.getTag(), transfer->url);
        complete(transfer);
        return false;
    }
    if (!isFetchableUrl(transfer->url)) {
        fail(*transfer->response, "not an http or https address", request.getTag(), transfer->url);
        complete(transfer);
        return false;
    }
    transfer->easy = curl_->curl_easy_init();
    if (!transfer->easy) {
        fail(*transfer->response, "curl_easy_init failed", request.getTag(), transfer->url);
        complete(transfer);
        return false;
    }
    CURL* easy = transfer->easy;
    for (const std::string& line : request.getHeaders())
        transfer->headers = curl_->curl_slist_append(transfer->headers, line.c_str());
    // Lets workerLoop() get from a finished easy handle back to its transfer.
    curl_->curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
    curl_->curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl_->curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    // Keeps libcurl from using signals for its timeouts, which would disturb a process with
    // several threads.
    curl_->curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout_.load()));
    curl_->curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(transferTimeout_.load()));
    // Redirects are looked at here, one by one, never followed by libcurl itself.
    curl_->curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Refuses a reply whose announced length is already too large; appendBody() covers replies
    // that announce none.
    curl_->curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->limit));
    curl_->curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_->curl_easy_setopt(easy, CURLOPT_USERAGENT, "skyrift");
    curl_->curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_->curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_->curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
    if (request.getRequestType() == HttpRequest::Type::POST) {
        const std::vector<char>& body = request.getRequestData();
        curl_->curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy POSTFIELDS, so
        // the request held by the transfer must keep the data alive until the transfer ends.
        curl_->curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_->curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    }
    if (curl_->curl_multi_add_handle(multiOf(multi_), easy) != CURLM_OK) {
        fail(*transfer->response, "the transfer could not be started", request.getTag(), transfer->url);
        complete(transfer);
        return false;
    }
    return true;
}

// Settles one ended transfer on the worker: it is either completed or, for an accepted redirect,
// started again with a new handle.
void HttpClient::finish(Transfer* transfer, int curlResult) {
    curl_->curl_multi_remove_handle(multiOf(multi_), transfer->easy);
    HttpResponse& response = *transfer->response;
    const std::string& tag = transfer->request->getTag();
    const auto result = static_cast<CURLcode>(curlResult);
    // Tested before the general error, because a transfer stopped by appendBody() ends as a plain
    // write error and would hide the real reason.
    if (transfer->overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        fail(response, "reply body larger than " + std::to_string(transfer->limit) + " bytes", tag, transfer->url);
        return complete(transfer);
    }
    if (result != CURLE_OK) {
        fail(response, transfer->errorBuffer[0] ? transfer->errorBuffer : curl_->curl_easy_strerror(result), tag,
             transfer->url);
        return complete(transfer);
    }
    long code = -1;
    curl_->curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &code);
    response.setResponseCode(code);
    const char* location = nullptr;
    curl_->curl_easy_getinfo(transfer->easy, CURLINFO_REDIRECT_URL, &location);
    // A 3xx without a target, such as 304, falls through and is reported below as "HTTP 304".
    if (code >= 300 && code < 400 && location) {
        // True means the transfer was handed to start() again and may already be gone, so it must
        // not be touched. False means the failure is recorded and completion is still due.
        // `location` belongs to the easy handle; converting it to the std::string parameter copies
        // it before that handle is cleaned up.
        if (followRedirect(transfer, location)) return;
        return complete(transfer);
    }
    // Unlike the failures above, this keeps the body received, so the callback can read the
    // server's error reply.
    if (code < 200 || code >= 300) {
        response.setErrorBuffer("HTTP " + std::to_string(code));
        logTagged("http", "request \"%s\" to %s answered HTTP %ld", tag.c_str(),
                  loggableUrl(transfer->url).c_str(), code);
        return complete(transfer);
    }
    response.setSucceed(true);
    complete(transfer);
}

// A redirect is followed only by a GET, only to the host it was sent to and
// only a few times; anything else fails the request where it stands.
bool HttpClient::followRedirect(Transfer* transfer, const std::string& location) {
    HttpResponse& response = *transfer->response;
    const std::string& tag = transfer->request->getTag();
    std::string fromScheme;
    std::string fromHost;
    std::string toScheme;
    std::string toHost;
    const bool parsed =
        schemeAndHost(*curl_, transfer->url, fromScheme, fromHost) && schemeAndHost(*curl_, location, toScheme, toHost);
    std::string refusal;
    if (transfer->request->getRequestType() == HttpRequest::Type::POST) {
        refusal = "redirected; a POST is never sent again";
    } else if (!parsed || (toScheme != "http" && toScheme != "https")) {
        refusal = "redirected to an address that is not http or https";
    } else if (toHost != fromHost) {
        refusal = "redirected to another host";
    } else if (transfer->redirects >= MAX_REDIRECTS) {
        refusal = "too many redirects";
    }
    if (!refusal.empty()) {
        fail(response, refusal, tag, transfer->url);
        return false;
    }
    curl_->curl_easy_cleanup(transfer->easy);
    transfer->easy = nullptr;
    curl_->curl_slist_free_all(transfer->headers);
    // Nulled so that start() builds a fresh list from the request's headers and the destructor
    // cannot free the old one again.
    transfer->headers = nullptr;
    transfer->errorBuffer[0] = '\0';
    transfer->url = location;
    ++transfer->redirects;
    // The redirect's own body must not precede the next reply or count against its limit.
    response.responseData().clear();
    response.setResponseCode(-1);
    // Start() appends the transfer to the active list again; take it out first.
    auto it = std::find_if(active_.begin(), active_.end(),
                           [transfer](const std::unique_ptr<Transfer>& held) { return held.get() == transfer; });
    std::unique_ptr<Transfer> owned = std::move(*it);
    active_.erase(it);
    // The result is not needed: if the new hop cannot start, start() has already completed the
    // request as a failure.
    start(std::move(owned));
    return true;
}

// Posts the completion to the main thread and forgets the transfer here.
void HttpClient::complete(Transfer* transfer) {
    std::shared_ptr<HttpResponse> response = transfer->response;
    std::shared_ptr<Liveness> liveness = liveness_;
    // From here the response alone holds the request, so the request (and
    // whatever its callback holds) is let go on the main thread, after the
    // completion, not on this worker.
    dropTransfer(transfer);
    // While the client is shutting down, the request ends without a callback.
    if (!stopping_) {
        MainThreadQueue::getInstance().post([response, liveness] {
            HttpRequest* sent = response->getHttpRequest();
            if (!liveness->alive || !sent->getResponseCallback()) return;
            sent->getResponseCallback()(HttpClient::getInstance(), response.get());
        });
    }
    --running_;
}

// Erasing the entry destroys the transfer and with it the easy handle and headers, so a handle
// that was added to the multi handle must have been removed first.
void HttpClient::dropTransfer(Transfer* transfer) {
    auto it = std::find_if(active_.begin(), active_.end(),
                           [transfer](const std::unique_ptr<Transfer>& held) { return held.get() == transfer; });
    if (it == active_.end()) return;
    (*it)->request.reset();
    (*it)->response.reset();
    active_.erase(it);
}

} // namespace e2d
