// The main-loop queue: order across producer threads, actions queued while it runs, failures.
#include "engine/threads/main_loop_queue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tw::testing {
namespace {

TEST(MainLoopQueue, ProducersOnManyThreadsKeepTheirOrder) {
    MainLoopQueue q;
    constexpr int kThreads = 8, kPerThread = 2000;
    // One list per producer. The actions run inside runPending() on the main thread, so the lists
    // need no lock although eight threads queue work for them.
    std::vector<std::vector<int>> seen(kThreads);
    // Holds the producers back until all of them exist, so that they compete for the queue instead
    // of running one after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) q.enqueue([&seen, t, i] { seen[t].push_back(i); });
        });
    go = true;
    // Counts the actions run; the loop ends at 8 * 2000 = 16000.
    std::size_t ran = 0;
    // The main loop drains while the producers are still at work.
    while (ran < static_cast<std::size_t>(kThreads * kPerThread)) ran += q.runPending();
    for (auto& p : producers) p.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        // Order is promised per producer only; how the threads interleave is left open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST(MainLoopQueue, ActionsQueuedWhileRunningWaitAndFailuresDoNotStopTheRest) {
    MainLoopQueue q;
    std::vector<std::string> out;
    std::vector<std::string> errors;
    q.enqueue([&] {
        out.push_back("first");
        q.enqueue([&] { out.push_back("queued while running"); });
    });
    q.enqueue([] { throw std::runtime_error("boom"); });
    q.enqueue([&] { out.push_back("after failure"); });
    // Three actions were waiting when the run began, and the one that throws counts as run. The
    // fourth, queued by the first, is left for the next call.
    EXPECT_EQ(q.runPending([&](const char* e) { errors.push_back(e); }), 3u);
    EXPECT_EQ(out, (std::vector<std::string>{"first", "after failure"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
    q.runPending();
    EXPECT_EQ(out.back(), "queued while running");
}

}  // namespace
}  // namespace tw::testing
