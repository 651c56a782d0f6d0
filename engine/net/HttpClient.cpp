// The HTTP client: one libcurl easy handle on its own worker thread per request.
#include "engine/net/HttpClient.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/LoggableUrl.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/CurlLibrary.h"

namespace e2d {
namespace {

std::unique_ptr<HttpClient>& instanceSlot() {
    static std::unique_ptr<HttpClient> instance;
    return instance;
}

size_t appendBody(char* bytes, size_t size, size_t count, void* userData) {
    auto* body = static_cast<std::vector<char>*>(userData);
    body->insert(body->end(), bytes, bytes + size * count);
    return size * count;
}

// Lets destroyInstance() cut a long transfer short instead of waiting out its time-out.
int checkAbort(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(userData)->load() ? 1 : 0;
}

class HeaderList {
public:
    HeaderList(const CurlLibrary& curl, const std::vector<std::string>& lines) : curl_(curl) {
        for (const std::string& line : lines)
            list_ = curl_.curl_slist_append(list_, line.c_str());
    }
    ~HeaderList() { curl_.curl_slist_free_all(list_); }
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    curl_slist* get() const { return list_; }

private:
    const CurlLibrary& curl_;
    curl_slist* list_ = nullptr;
};

} // namespace

HttpClient* HttpClient::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new HttpClient());
    return slot.get();
}

void HttpClient::destroyInstance() {
    instanceSlot().reset();
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    liveness_->alive = false;
    aborting_ = true;
    std::vector<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        workers.swap(workers_);
    }
    for (Worker& worker : workers)
        worker.thread.join();
}

size_t HttpClient::getRunningCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count_if(workers_.begin(), workers_.end(),
                                             [](const Worker& worker) { return !worker.finished->load(); }));
}

void HttpClient::reapFinishedWorkers() {
    auto done = std::partition(workers_.begin(), workers_.end(),
                               [](const Worker& worker) { return !worker.finished->load(); });
    for (auto it = done; it != workers_.end(); ++it)
        it->thread.join();
    workers_.erase(done, workers_.end());
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (!request) return;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<Liveness> liveness = liveness_;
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
    if (request->getUrl().empty()) {
        response.setErrorBuffer("no URL");
        logTagged("http", "request \"%s\" has no URL", tag.c_str());
        return;
    }
    const CurlLibrary* library = CurlLibrary::get();
    if (!library) {
        response.setErrorBuffer("libcurl cannot be loaded");
        logTagged("http", "request \"%s\": libcurl cannot be loaded", tag.c_str());
        return;
    }
    const CurlLibrary& lib = *library;
    CURL* curl = lib.curl_easy_init();
    if (!curl) {
        response.setErrorBuffer("curl_easy_init failed");
        logTagged("http", "request \"%s\": curl_easy_init failed", tag.c_str());
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    HeaderList headers(lib, request->getHeaders());
    lib.curl_easy_setopt(curl, CURLOPT_URL, request->getUrl().c_str());
    lib.curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Time-outs through signals are not usable from several threads.
    lib.curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout_.load()));
    lib.curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(transferTimeout_.load()));
    lib.curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    lib.curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    lib.curl_easy_setopt(curl, CURLOPT_USERAGENT, "skyrift");
    lib.curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    lib.curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    lib.curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.responseData());
    lib.curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    lib.curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &aborting_);
    if (request->getRequestType() == HttpRequest::Type::POST) {
        const std::vector<char>& body = request->getRequestData();
        lib.curl_easy_setopt(curl, CURLOPT_POST, 1L);
        lib.curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        lib.curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    }

    CURLcode result = lib.curl_easy_perform(curl);
    long code = -1;
    if (result == CURLE_OK) lib.curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    lib.curl_easy_cleanup(curl);

    if (result != CURLE_OK) {
        response.setErrorBuffer(errorBuffer[0] ? errorBuffer : lib.curl_easy_strerror(result));
        logTagged("http", "request \"%s\" to %s failed: %s", tag.c_str(),
                  loggableUrl(request->getUrl()).c_str(), response.getErrorBuffer().c_str());
        return;
    }
    response.setResponseCode(code);
    if (code < 200 || code >= 300) {
        response.setErrorBuffer("HTTP " + std::to_string(code));
        logTagged("http", "request \"%s\" to %s answered HTTP %ld", tag.c_str(),
                  loggableUrl(request->getUrl()).c_str(), code);
        return;
    }
    response.setSucceed(true);
}

} // namespace e2d
