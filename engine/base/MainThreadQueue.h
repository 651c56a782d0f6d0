// Functions that other threads hand to the main thread. Any thread may post;
// the scheduler drains the queue once per frame on the main thread. The HTTP
// client's completions and the Java side's answers arrive this way.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace e2d {

class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    // Safe from any thread.
    void post(std::function<void()> task);
    // Main thread only. Runs what was queued when the drain began, in order;
    // tasks posted while draining wait for the next drain, so a task that
    // re-posts itself cannot stall a frame. Returns the number run.
    size_t drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace e2d
