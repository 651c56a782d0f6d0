// The HTTP client on libcurl's multi interface. Every transfer runs on one
// worker thread, however many are in flight, so a burst of requests costs
// sockets, not threads; completions go through MainThreadQueue and each
// callback runs on the main thread.
//
// What a transfer may do is bounded, because the other end may be hostile:
// only http and https addresses are fetched; a reply body larger than its
// limit fails the request; a GET follows a redirect only to the same host
// (at most MAX_REDIRECTS times), and a POST follows none, so a call's body
// and credentials are never sent again to a place the caller did not name.
//
// Depends on: libcurl (loaded at the first request, see CurlLibrary), engine/base
// (Log, LoggableUrl, MainThreadQueue).
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace e2d {

struct CurlLibrary;

class HttpClient {
public:
    // For a request that sets no limit of its own.
    static constexpr size_t DEFAULT_MAX_BODY_BYTES = 4u << 20;
    static constexpr int MAX_REDIRECTS = 5;

    static HttpClient* getInstance();
    // Aborts running transfers, joins the worker and drops completions not yet
    // delivered; the next getInstance() builds a new client.
    static void destroyInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    // Starts the transfer now. A request without a usable URL fails through its callback.
    void send(std::shared_ptr<HttpRequest> request);

    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    // Limit for the whole transfer, connection included.
    void setTimeoutForRead(int seconds) { transferTimeout_ = seconds; }
    int getTimeoutForRead() const { return transferTimeout_; }

    // Transfers sent and not yet finished on the worker.
    size_t getRunningCount() const { return running_; }

    // True for an address this client fetches: http or https, with a host.
    static bool isFetchableUrl(const std::string& url);

    // One transfer in flight; defined and used by the worker alone.
    struct Transfer;

private:
    // Outlives the client inside queued completions, so a completion that
    // arrives after destroyInstance() knows not to call back.
    struct Liveness {
        std::atomic<bool> alive{true};
    };

    HttpClient();
    void workerLoop();
    void startPending();
    bool start(std::unique_ptr<Transfer> transfer);
    void finish(Transfer* transfer, int curlResult);
    bool followRedirect(Transfer* transfer, const std::string& location);
    void complete(Transfer* transfer);
    void dropTransfer(Transfer* transfer);
    bool ensureWorker();
    void failWithoutTransfer(std::shared_ptr<HttpRequest> request);

    std::atomic<int> connectTimeout_{10};
    std::atomic<int> transferTimeout_{30};
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> running_{0};
    std::shared_ptr<Liveness> liveness_ = std::make_shared<Liveness>();
    // Loaded at the first request.
    const CurlLibrary* curl_ = nullptr;
    // The multi handle; made at the first request, used by the worker alone
    // apart from the thread-safe wakeup.
    void* multi_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<HttpRequest>> pending_;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::thread worker_;
};

} // namespace e2d
