// The HTTP client: one libcurl easy handle on its own worker thread per request.
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/LoggableUrl.h"
#include "engine/base/MainThreadQueue.h"

namespace e2d {
namespace {

std::unique_ptr<HttpClient>& instanceSlot() {
    static std::unique_ptr<HttpClient> instance;
    return instance;
}

// libcurl may call this many times per transfer, each with the next piece of the body. Returning
// fewer bytes than it offered would make it fail the transfer.
size_t appendBody(char* bytes, size_t size, size_t count, void* userData) {
    auto* body = static_cast<std::vector<char>*>(userData);
    body->insert(body->end(), bytes, bytes + size * count);
    return size * count;
}

// Lets destroyInstance() cut a long transfer short instead of waiting out its time-out.
int checkAbort(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes libcurl end the transfer with an error.
    return static_cast<const std::atomic<bool>*>(userData)->load() ? 1 : 0;
}

// Owns the header list for one transfer. libcurl keeps the pointer without copying the list, so
// this object has to live until the transfer is over.
class HeaderList {
public:
    explicit HeaderList(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            list_ = curl_slist_append(list_, line.c_str());
    }
    ~HeaderList() { curl_slist_free_all(list_); }
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    curl_slist* get() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

} // namespace

HttpClient* HttpClient::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new HttpClient());
    return slot.get();
}

void HttpClient::destroyInstance() {
    // Blocks until the destructor has joined every worker.
    instanceSlot().reset();
}

HttpClient::HttpClient() {
    // Not thread-safe in libcurl, so done once before any worker exists.
    static std::once_flag globalInit;
    // Also covers a client rebuilt after destroyInstance(), so the global set-up runs once per
    // process.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::~HttpClient() {
    // Clearing this first silences completions already queued. The abort flag must be set before
    // the joins, or they could wait for a transfer's full time-out.
    liveness_->alive = false;
    aborting_ = true;
    std::vector<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Takes the list under the lock, so that joining happens without holding it.
        workers.swap(workers_);
    }
    for (Worker& worker : workers)
        worker.thread.join();
}

size_t HttpClient::getRunningCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Finished workers stay in the list until the next send() reaps them, so the flags are counted
    // rather than the entries: three entries with one finished give 2.
    return static_cast<size_t>(std::count_if(workers_.begin(), workers_.end(),
                                             [](const Worker& worker) { return !worker.finished->load(); }));
}

void HttpClient::reapFinishedWorkers() {
    // The caller holds mutex_. Running workers move to the front and finished ones to the back,
    // where they are joined before being erased, because destroying a joinable std::thread ends
    // the program. The join is short, as the flag is the last thing a worker sets.
    auto done = std::partition(workers_.begin(), workers_.end(),
                               [](const Worker& worker) { return !worker.finished->load(); });
    for (auto it = done; it != workers_.end(); ++it)
        it->thread.join();
    workers_.erase(done, workers_.end());
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (!request) return;
    // Shared because the Worker entry moves about inside the vector, while the thread needs one
    // fixed place to write to.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<Liveness> liveness = liveness_;
    // Held until the new worker is in the list. Workers do not take this mutex, so joining them
    // under it cannot deadlock.
    std::lock_guard<std::mutex> lock(mutex_);
    reapFinishedWorkers();
    std::thread thread([this, request, finished, liveness]() mutable {
        auto response = std::make_shared<HttpResponse>(request);
        perform(request, *response);
        // From here the response alone holds the request, so the request (and
        // whatever its callback holds) is let go on the main thread, after the
        // completion, not on this worker.
        request.reset();
        if (!aborting_) {
            // The completion captures the response and the liveness flag but not `this`, since it
            // may run after the client is gone.
            MainThreadQueue::getInstance().post([response, liveness] {
                HttpRequest* sent = response->getHttpRequest();
                if (!liveness->alive || !sent->getResponseCallback()) return;
                sent->getResponseCallback()(HttpClient::getInstance(), response.get());
            });
        }
        *finished = true;
    });
    workers_.push_back(Worker{std::move(thread), finished});
}

void HttpClient::perform(const std::shared_ptr<HttpRequest>& request, HttpResponse& response) const {
    const std::string& tag = request->getTag();
    // An early return still leads to a completion: send() posts the response whatever happened
    // here, with the error text already set.
    if (request->getUrl().empty()) {
        response.setErrorBuffer("no URL");
        logTagged("http", "request \"%s\" has no URL", tag.c_str());
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.setErrorBuffer("curl_easy_init failed");
        logTagged("http", "request \"%s\": curl_easy_init failed", tag.c_str());
        return;
    }
    // libcurl writes here through a plain pointer, so the buffer has to outlast the handle.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    HeaderList headers(request->getHeaders());
    curl_easy_setopt(curl, CURLOPT_URL, request->getUrl().c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Time-outs through signals are not usable from several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Both limits are read as the transfer starts, so a later change affects only requests that
    // have not reached this point. A transfer limit of 0 means none in libcurl.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout_.load()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(transferTimeout_.load()));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "skyrift");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.responseData());
    // libcurl calls the progress function only when NOPROGRESS is off; without this line
    // checkAbort would never run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &aborting_);
    if (request->getRequestType() == HttpRequest::Type::POST) {
        const std::vector<char>& body = request->getRequestData();
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets the body hold zero bytes, which would otherwise end it early.
        // libcurl does not copy the body either; the worker's hold on the request keeps it alive
        // during the transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    }

    CURLcode result = curl_easy_perform(curl);
    // The status is read before cleanup frees the handle. A transfer that fails returns below
    // without setting a response code.
    long code = -1;
    if (result == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);

    if (result != CURLE_OK) {
        // libcurl does not fill the buffer for every error, so the general text for the result
        // code takes over when it is empty.
        response.setErrorBuffer(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
        logTagged("http", "request \"%s\" to %s failed: %s", tag.c_str(),
                  loggableUrl(request->getUrl()).c_str(), response.getErrorBuffer().c_str());
        return;
    }
    response.setResponseCode(code);
    // An answer outside 2xx keeps its code and whatever body arrived, but is not marked as
    // succeeded: a 404 gives code 404 and the error "HTTP 404".
    if (code < 200 || code >= 300) {
        response.setErrorBuffer("HTTP " + std::to_string(code));
        logTagged("http", "request \"%s\" to %s answered HTTP %ld", tag.c_str(),
                  loggableUrl(request->getUrl()).c_str(), code);
        return;
    }
    response.setSucceed(true);
}

} // namespace e2d
