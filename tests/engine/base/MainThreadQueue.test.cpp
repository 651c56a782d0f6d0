#include "engine/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using e2d::MainThreadQueue;

namespace {

TEST(MainThreadQueueTest, RunsInOrderAndDefersTasksPostedWhileDraining) {
    MainThreadQueue& queue = MainThreadQueue::getInstance();
    queue.drain();
    std::vector<int> order;
    queue.post([&] { order.push_back(1); });
    queue.post([&] {
        order.push_back(2);
        queue.post([&] { order.push_back(3); });
    });
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(MainThreadQueueTest, PostsFromManyThreadsAllRunOnTheDrainingThread) {
    MainThreadQueue& queue = MainThreadQueue::getInstance();
    queue.drain();
    constexpr int threads = 8, perThread = 500;
    std::atomic<int> ran{0};
    std::atomic<int> offThread{0};
    const auto mainId = std::this_thread::get_id();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < perThread; ++i) {
                queue.post([&] {
                    ++ran;
                    if (std::this_thread::get_id() != mainId) ++offThread;
                });
            }
        });
    }
    // Drain while the workers are still posting, with a deadline so a lost task fails instead of hanging.
    size_t drained = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ran < threads * perThread && std::chrono::steady_clock::now() < deadline) {
        drained += queue.drain();
        std::this_thread::yield();
    }
    for (auto& w : workers)
        w.join();
    drained += queue.drain();
    EXPECT_EQ(drained, static_cast<size_t>(threads * perThread));
    EXPECT_EQ(ran.load(), threads * perThread);
    EXPECT_EQ(offThread.load(), 0);
}

} // namespace
