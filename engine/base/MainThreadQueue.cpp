// Functions that other threads hand to the main thread.
#include "engine/base/MainThreadQueue.h"

namespace e2d {

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue instance;
    return instance;
}

void MainThreadQueue::post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
    }
    // The lock is not held while running, so a task may post freely.
    for (auto& task : batch)
        task();
    return batch.size();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

} // namespace e2d
