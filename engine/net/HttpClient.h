// The HTTP client on libcurl. Each request gets its own worker thread at
// send(), so requests never wait behind each other; the completion goes
// through MainThreadQueue and the callback runs on the main thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace e2d {

class HttpClient {
public:
    static HttpClient* getInstance();
    // Aborts running transfers, joins the workers and drops completions not yet
    // delivered; the next getInstance() builds a new client.
    static void destroyInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    // Starts the transfer now. A request without a URL fails through its callback.
    void send(std::shared_ptr<HttpRequest> request);

    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    // Limit for the whole transfer, connection included.
    void setTimeoutForRead(int seconds) { transferTimeout_ = seconds; }
    int getTimeoutForRead() const { return transferTimeout_; }

    // Transfers started and not yet finished on their worker.
    size_t getRunningCount() const;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    // Outlives the client inside queued completions, so a completion that
    // arrives after destroyInstance() knows not to call back.
    struct Liveness {
        std::atomic<bool> alive{true};
    };

    HttpClient();
    void perform(const std::shared_ptr<HttpRequest>& request, HttpResponse& response) const;
    void reapFinishedWorkers();

    std::atomic<int> connectTimeout_{10};
    std::atomic<int> transferTimeout_{30};
    std::atomic<bool> aborting_{false};
    std::shared_ptr<Liveness> liveness_ = std::make_shared<Liveness>();
    mutable std::mutex mutex_;
    std::vector<Worker> workers_;
};

} // namespace e2d
